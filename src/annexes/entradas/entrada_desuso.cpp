// frmDetalleDesuso: one fixed asset retired for disuse or obsolescence (TMPF915DESUSO), backed
// by a technical report: keyed by the asset type, the report's number and the document of who
// issued it; the value at retirement and the date of the disuse.
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "validaciones.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

}  // namespace

// Builds the descriptor on the first call and hands out the same object ever after, so a caller
// may keep the reference but sees no later change to it. The work is in the two lists joined by
// doc::Une: the blocks shared with other windows (report, document, issuer) stand between the
// fields and checks of this window alone.
const DescriptorEntrada& EntradaDesuso() {
  using namespace ModObjetos::miembros;
  // The key fields take their values from the opener by position: asset type 0, report number 1,
  // document type 2 and, since CamposDocumento(2) adds one, document number 3. A key put in
  // between shifts these numbers, and the opener must follow. The order of the checks matters too:
  // a date such as "12/0_/2020" is caught as incomplete before the checks that need a whole date,
  // and the amount is tested against zero only after it is known to be filled in.
  static const DescriptorEntrada d{
      .clave = "frmDetalleDesuso",
      .ventana = "frmDetalleDesuso",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel}},
      .titulo = "Registro de Detalle de Desuso u Obsolescencia ",
      .ayuda = 1050,
      .tabla = "TMPF915DESUSO",
      .campos = doc::Une<CampoEntrada>({
          {
              {.control = "cboInformeElabPor", .etiqueta = "Tipo de activo:", .tipo = TipoEntrada::Combo,
               .columna = "cod_activo", .clave = true, .marcaCambio = false, .miembro = "stipActivo", .elemento = 0,
               .llena = doc::Parametros("848", 170)},
          },
          doc::CamposInforme(true, 1),
          doc::CamposDocumento(2),
          doc::CamposEmisor(),
          {
              {.control = "txtBien", .etiqueta = "Valor del bien  a la fecha del retiro :", .largo = 12,
               .columna = "mto_bien", .derecha = true, .prepara = doc::Importe, .valor = doc::ImporteCorto("txtBien")},
              {.control = "mkeFecDesuso", .etiqueta = "Fecha del desuso u obsolecencia :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_desuso", .fechaInvalida = "La Fecha no es Válida."},
          },
      }),
      .reglas = doc::Une<ReglaEntrada>({
          {
              regla::Elegido("cboInformeElabPor", "Debe seleccionar el tipo de activo.", "cboInformeElabPor"),
          },
          doc::ReglasInforme("La Fecha registrada no es Válida.", "La fecha registrada no es Válida."),
          doc::ReglasDocumento("cboTipoDoc", "txtNumDoc", "El número de RUC no debe ser igual al RUC del declarante."),
          {
              regla::Requerido("txtDesNomRazon", "Registre los nombres o razón social .", "txtDesNomRazon"),
              regla::Requerido("txtNumColegiatura", "Debe registrar el número de colegiatura.", "txtNumColegiatura"),
              {[](F f) { return doc::Incompleta(f, "mkeFecDesuso"); }, "Registre correctamente la fecha .",
               "mkeFecDesuso"},
              // Worded so in the window.
              regla::FechaValida("mkeFecDesuso", "La registrada Fecha no es Válida.", "mkeFecDesuso"),
              regla::FechaEnRango("mkeFecDesuso", "La fecha registrada no es Válida.", "mkeFecDesuso"),
              {[](F f) { return !validaciones::FechaNoPosterior(f.Texto("mkeFecDesuso")); },
               "La fecha del desuso u obsolescencia no puede ser mayor a la fecha actual", "mkeFecDesuso"},
              regla::Requerido("txtBien", "Registre el valor del bien a la fecha de retiro.", "txtBien"),
              regla::DistintoDeCero("txtBien", "El valor del bien a la fecha de retiro debe ser mayor a 0.", "txtBien"),
          },
      }),
      .errorBajoTitulo = true,
      .carga =
          {
              .modificadoAlCargar = true,
          },
      .alta =
          {
              .focoLimpio = "cboInformeElabPor",
          },
  };
  // The lambdas held in the descriptor keep views of the control names, not copies. That holds
  // here because the names passed in are string literals, which last as long as the program.
  return d;
}

}  // namespace anexos
