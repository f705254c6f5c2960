// frmDetalleRegalias: one royalty owed to a domiciled beneficiary (TMPF909REGALIAS), by the
// beneficiary's document and the contract's date: one beneficiary may have several contracts.
#include "codigos_tabla.h"
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

}  // namespace

// A royalty is identified by the contract's date together with the beneficiary's document, and no
// running number is assigned. The date comes first on the form but takes element 2, because the
// document's fields are numbered from 0. Moving fields on the form therefore does not call for
// renumbering their elements.
const DescriptorEntrada& EntradaRegalias() {
  using namespace ModObjetos::miembros;
  // An incomplete date has its own rule, listed ahead of the range, so that it can be told apart
  // from a complete date out of bounds. The upper bound is put together from gsPeriodo when the
  // rule runs, so the kept table follows a change of period: at "2015", a contract of 2016 is
  // refused. The amount likewise has two rules, one for an empty box and one for a zero.
  static const DescriptorEntrada d{
      .clave = "frmDetalleRegalias",
      .ventana = "frmDetalleRegalias",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel}},
      .titulo = "Registro de Detalle de Regalías a Beneficiarios Domiciliados",
      .marco = "Regalía a Beneficiario Domiciliado",
      .ayuda = 1053,
      .tabla = "TMPF909REGALIAS",
      .campos = doc::Une<CampoEntrada>({
          {
              {.control = "mkeFecContrato", .etiqueta = "Fecha de Contrato :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_contrato", .clave = true, .miembro = "sFechaContrato", .elemento = 2,
               .fechaInvalida = "La Fecha no es Válida."},
          },
          doc::CamposDocumento(0),
          {
              {.control = "txtNomBeneficiario", .etiqueta = "Nombre Beneficiario Domiciliado :", .largo = 40,
               .columna = "des_ape_nom", .escribe = Escribe::Recortado, .prepara = doc::Nombre(true)},
              {.control = "txtMontoDevengado", .etiqueta = "Monto Devengado (S/.) :", .largo = 12,
               .columna = "mto_regalia", .derecha = true, .prepara = doc::Importe,
               .valor = doc::ImporteCorto("txtMontoDevengado")},
          },
      }),
      .reglas = doc::Une<ReglaEntrada>({
          {
              {[](F f) { return doc::Incompleta(f, "mkeFecContrato"); }, "Registre correctamente la fecha .",
               "mkeFecContrato"},
              {[](F f) { return !goUtil->ValidaFechaRango(f.Texto("mkeFecContrato"), "01/01/1900", "31/12/" + gsPeriodo); },
               "La fecha registrada no es Válida.", "mkeFecContrato"},
          },
          doc::ReglasDocumento("cboTipoDoc", "txtNumDoc", "El número de RUC no puede ser igual al del declarante."),
          {
              regla::Requerido("txtNomBeneficiario", "Registre el nombre del beneficiario.", "txtNomBeneficiario"),
              regla::Requerido("txtMontoDevengado", "Registre el monto devengado.", "txtMontoDevengado"),
              regla::DistintoDeCero("txtMontoDevengado", "El monto devengado debe ser mayor a 0.", "txtMontoDevengado"),
          },
      }),
      .carga =
          {
              .modificadoAlCargar = true,
          },
      .alta =
          {
              .focoLimpio = "mkeFecContrato",
          },
  };
  // The table is built on the first call, and later calls return the same one.
  return d;
}

}  // namespace anexos
