// frmDetalleRegalias: one royalty owed to a domiciled beneficiary (TMPF909REGALIAS), by the
// beneficiary's document and the contract's date: one beneficiary may have several contracts.
#include "codigos_tabla.h"
#include "entrada_documento.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const FrmEntradaDetalle&;
namespace doc = documento;

// The comparison is on text, so the leading zero counts: "06" matches and "6" would not. Two rules
// below join it with && before their own test, so for another document type neither the RUC check
// nor the comparison with the declarant's number can fail.
bool EsRuc(F f) { return f.Texto("cboTipoDoc") == "06"; }

}  // namespace

// Each rule pairs a predicate that is true when the entry is wrong with its message and the
// control concerned. Narrower tests come after the ones they build on: a date with gaps before its
// range, an empty number before its validity, an empty amount before a zero one. Val gives 0 for
// empty text too, so with the rules taken in order a missing amount meets its own message before
// the one for 0.
const DescriptorEntrada& EntradaRegalias() {
  // Built once, at the first call. The lambdas capture nothing and read the window they are given,
  // and gsPeriodo is read each time the range rule runs, not when the descriptor is built: with
  // "2009" the upper limit passed is 31/12/2009.
  static const DescriptorEntrada d{
      .clave = "frmDetalleRegalias",
      .ventana = "frmDetalleRegalias",
      .titulo = "Registro de Detalle de Regalías a Beneficiarios Domiciliados",
      .marco = "Regalía a Beneficiario Domiciliado",
      .ayuda = 1053,
      .tabla = "TMPF909REGALIAS",
      .campos =
          {
              {.control = "mkeFecContrato", .etiqueta = "Fecha de Contrato :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_contrato", .clave = true, .miembro = "sFechaContrato",
               .fechaInvalida = "La Fecha no es Válida."},
              {.control = "cboTipoDoc", .etiqueta = "Tipo de Documento :", .tipo = TipoEntrada::Combo,
               .columna = "tip_documento", .clave = true, .marcaCambio = false, .miembro = "sTipDocumento",
               .llena = doc::Tipos(89, false), .codigoItem = CodigoItem::TipoDocumento,
               .alElegir = [](FrmEntradaDetalle& f) { doc::TipoElegido(f, "cboTipoDoc", "txtNumDoc", "txtDescDoc"); },
               .valor = [](F f) { return doc::CodigoTipo(f, "cboTipoDoc"); }},
              {.control = "txtDescDoc", .etiqueta = "", .marcaCambio = false, .prepara = doc::SoloLectura},
              {.control = "txtNumDoc", .etiqueta = "Número de Documento :", .largo = 15, .columna = "num_documento",
               .escribe = Escribe::Recortado, .clave = true, .marcaCambio = false, .miembro = "sNumDocumento",
               .prepara = doc::Numero("cboTipoDoc")},
              {.control = "txtNomBeneficiario", .etiqueta = "Nombre Beneficiario Domiciliado :", .largo = 40,
               .columna = "des_ape_nom", .escribe = Escribe::Recortado, .prepara = doc::Nombre(true)},
              {.control = "txtMontoDevengado", .etiqueta = "Monto Devengado (S/.) :", .largo = 12,
               .columna = "mto_regalia", .derecha = true, .prepara = doc::Importe,
               .valor = doc::ImporteCorto("txtMontoDevengado")},
          },
      .reglas =
          {
              {[](F f) { return doc::Incompleta(f, "mkeFecContrato"); }, "Registre correctamente la fecha .",
               "mkeFecContrato"},
              {[](F f) { return !goUtil->ValidaFechaRango(f.Texto("mkeFecContrato"), "01/01/1900", "31/12/" + gsPeriodo); },
               "La fecha registrada no es Válida.", "mkeFecContrato"},
              {[](F f) { return f.Texto("cboTipoDoc").empty(); }, "Debe seleccionar el tipo de documento.",
               "cboTipoDoc"},
              {[](F f) { return f.Trim("txtNumDoc").empty(); }, "Registre el número de documento.", "txtNumDoc"},
              {[](F f) {
                 // Val turns the code "06" into 6, so NumeroDocValido gets the code as a plain
                 // number's text, without the zero that EsRuc compares with.
                 return !codigos_tabla::NumeroDocValido(vb::NumberText(vb::Val(f.Texto("cboTipoDoc"))),
                                                        f.Texto("txtNumDoc"));
               },
               "El número de documento es incorrecto.", "txtNumDoc"},
              {[](F f) { return EsRuc(f) && !goUtil->ValidaRuc(f.Texto("txtNumDoc")); },
               "El número de RUC es incorrecto.", "txtNumDoc"},
              {[](F f) { return EsRuc(f) && f.Trim("txtNumDoc") == f.Ruc(); },
               "El número de RUC no puede ser igual al del declarante.", "txtNumDoc"},
              {[](F f) { return f.Trim("txtNomBeneficiario").empty(); }, "Registre el nombre del beneficiario.",
               "txtNomBeneficiario"},
              {[](F f) { return f.Trim("txtMontoDevengado").empty(); }, "Registre el monto devengado.",
               "txtMontoDevengado"},
              {[](F f) { return vb::Val(f.Trim("txtMontoDevengado")) == 0; }, "El monto devengado debe ser mayor a 0.",
               "txtMontoDevengado"},
          },
      .modificadoAlCargar = true,
      .focoLimpio = "mkeFecContrato",
  };
  // The field controls keep references to the CampoEntrada they are made from, so the descriptor
  // must outlive the windows; the static object does.
  return d;
}

}  // namespace anexos
