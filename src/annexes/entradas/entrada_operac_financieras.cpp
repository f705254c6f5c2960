// frmOperacFinancieras: one contract under which financial operations were administered
// (TMPF915OPERFIN): kind 1, the declarant's own administered by another, or kind 2, a third
// party's administered by the declarant (sIndTipo). Each kind is numbered on its own
// (correl_cont, highest + 1); the row is found by its number and the other party's document,
// which cannot change once stored.
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

// The term: a fixed one opens the end date; an indefinite one clears and closes it. Neither
// chosen (a cleared entry) leaves the end date as it was.
void Plazo(FrmEntradaDetalle& f) {
  const std::string plazo = f.Texto("optPlazoDuracion");
  if (plazo == "0") {
    f.Estado("mkeFecFinContrato", true);
  } else if (plazo == "1") {
    f.Estado("mkeFecFinContrato", false);
    f.PonTexto("mkeFecFinContrato", "");
  }
}

bool Indefinido(F f) { return f.Texto("optPlazoDuracion") == "1"; }

}  // namespace

const DescriptorEntrada& EntradaOperacFinancieras() {
  using namespace ModObjetos::miembros;
  static const DescriptorEntrada d{
      .clave = "frmOperacFinancieras",
      .ventana = "frmOperacFinancieras",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, E("sIndTipo", 0), E("sCorrContrato", 1)}},
      .titulo = "Operacion financiera",
      .marco = "Operacion",
      .ayuda = 1051,
      .tabla = "TMPF915OPERFIN",
      .campos = doc::Une<CampoEntrada>({
          doc::CamposDocumento(2),
          {
              {.control = "txtDesNomRazon", .etiqueta = "Apellidos y nombres / Razón Social :", .largo = 40,
               .columna = "des_nom_razon", .prepara = doc::Nombre(true)},
              {.control = "mkeFecContrato", .etiqueta = "Fecha Inicio de Contrato  :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_ini_contrato", .fechaInvalida = "La Fecha no es Válida."},
              {.control = "optPlazoDuracion", .etiqueta = "¿ Plazo de Duración Indefinido ? :",
               .tipo = TipoEntrada::Opciones, .columna = "ind_plazo", .marcaCambio = false,
               .opciones = {"No", "Si"}, .codigos = {"0", "1"}, .alElegir = Plazo, .enFila = true},
              {.control = "mkeFecFinContrato", .etiqueta = "Fecha fin de Contrato :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_fin_contrato", .fechaInvalida = "La Fecha no es Válida.",
               .escribeSi = [](F f) { return !Indefinido(f); }},
          },
      }),
      .reglas = doc::Une<ReglaEntrada>({
          doc::ReglasDocumento("cboTipoDoc", "txtNumDoc", "El número de RUC no debe ser igual al RUC del declarante."),
          {
              regla::Requerido("txtDesNomRazon", "Registre los nombres o razón social .", "txtDesNomRazon"),
              {[](F f) { return doc::Incompleta(f, "mkeFecContrato"); }, "Registre correctamente la fecha .",
               "mkeFecContrato"},
              {[](F f) { return !goUtil->ValidaFechaRango(f.Texto("mkeFecContrato"), "01/01/1950", "31/12/" + gsPeriodo); },
               "La Fecha no es Válida.", "mkeFecContrato"},
              regla::Elegido("optPlazoDuracion", "Seleccione si el plazo de duración es o no indefinido ."),
              {[](F f) { return !Indefinido(f) && doc::Incompleta(f, "mkeFecFinContrato"); },
               "Registre correctamente la fecha de fin del contrato.", "mkeFecFinContrato"},
              // The end before the start or past 2099; the focus goes to the start, as the window had it.
              {[](F f) {
                 return !Indefinido(f) &&
                        !goUtil->ValidaFechaRango(f.Texto("mkeFecFinContrato"), f.Texto("mkeFecContrato"), "31/12/2099");
               },
               "La fecha de fin del contrato no es válida.", "mkeFecContrato"},
          },
      }),
      .deMiembros = {{"ind_tipo_oper", "sIndTipo", true}},
      .errorBajoTitulo = true,
      .carga =
          {
              // The end date opens with a fixed term only.
              .alCargar = [](FrmEntradaDetalle& f) { f.Estado("mkeFecFinContrato", false); },
              .modificadoAlCargar = true,
          },
      .alta =
          {
              .correlativo = "correl_cont",
              .miembroCorrelativo = "sCorrContrato",
              .focoLimpio = "cboTipoDoc",
          },
  };
  return d;
}

}  // namespace anexos
