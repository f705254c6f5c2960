// frmDetalleDonaciones: one donation of box 227 (TMPF911DONAC), by beneficiary RUC and date.
#include "entrada_documento.h"
#include "frm_entrada_detalle.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

// Filters keys only: digits and Backspace (8) pass. The length is limited by the field, and
// whether the RUC is valid is left to the checks made on the whole text.
void Ruc(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    if (!((k >= '0' && k <= '9') || k == 8)) k = 0;
  };
}

// Handles keys exactly as documento::Nombre(true) does, but is a separate function, so a change
// there does not reach this box.
void Nombre(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    // Upper-casing comes before the test, so TeclaLetra judges the character that will be stored.
    k = Mayuscula(k);
    if (!goUtil->TeclaLetra(k, true)) k = 0;
  };
}

// The amount: digits and one point; 12 characters without it, 15 with it; stored as typed.
void Monto(FrmEntradaDetalle&, ui::TextBox& t) {
  // ConUnPunto sets the limit only when a key arrives, so the box needs one from the start. Twelve
  // digits fill it; a point then lifts the limit to 15, which leaves room for the point and two
  // decimals.
  t.SetMaxLength(12);
  t.KeyPress = [&t](int& k) { documento::ConUnPunto(t, k, 12, 15); };
}

}  // namespace

// Needs no list of document types: `fijas` writes type 6 in the row, and the beneficiary is known
// by RUC alone.
const DescriptorEntrada& EntradaDonaciones() {
  using namespace ModObjetos::miembros;
  // The RUC and the date form the key, taken from the opener as elements 0 and 1, so one
  // beneficiary may have several donations on different dates, but a second one on the same date
  // meets the `duplicado` message. The amount has no `valor` function, so its trimmed text is what
  // is stored: "0500.50" keeps its zeros, unlike an amount passed through ImporteCorto. In the
  // checks, presence comes before validity for each field, so an empty box gets the message that
  // asks for it and not one that calls it wrong.
  static const DescriptorEntrada d{
      .clave = "frmDetalleDonaciones",
      .ventana = "frmDetalleDonaciones",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel}},
      .titulo = "Detalle de Donaciones -  Casilla 227",
      .marco = "Registro del Detalle de Donaciones",
      .ayuda = 1043,
      .tabla = "TMPF911DONAC",
      .fijas = {{"tip_documento", jet::Value(6)}},
      .campos =
          {
              {.control = "txtNumRUC", .etiqueta = "RUC de la entidad beneficiaria : ", .largo = 11,
               .columna = "num_documento", .escribe = Escribe::Recortado, .clave = true, .marcaCambio = false,
               .derecha = true, .miembro = "sRucDonante", .elemento = 0, .prepara = Ruc},
              {.control = "txtNombres", .etiqueta = "Nombre o denominación de la entidad beneficiaria : ",
               .largo = 40, .columna = "des_nom_razon", .escribe = Escribe::Recortado, .prepara = Nombre},
              {.control = "mkeFecDonacion", .etiqueta = "Fecha de Donación : ", .tipo = TipoEntrada::Fecha,
               .columna = "fec_donacion", .clave = true, .miembro = "sFecDonacion", .elemento = 1,
               .fechaInvalida = "La Fecha no es Válida."},
              {.control = "txtMontoDonacion", .etiqueta = "Monto de la Donación : ", .largo = 12,
               .columna = "mto_donacion", .escribe = Escribe::Recortado, .derecha = true, .prepara = Monto},
          },
      .reglas =
          {
              regla::Requerido("txtNumRUC", "Debe registrar el número de RUC "),
              regla::RucValido("txtNumRUC", "El  número de RUC registrado no es válido"),
              regla::DistintoDelDeclarante("txtNumRUC", "El  número de RUC registrado no debe ser igual al RUC del declarante."),
              regla::Requerido("txtNombres", "Debe registrar Apellidos y Nombres, o Razón Social"),
              regla::FechaRegistrada("mkeFecDonacion", "Debe registrar la Fecha de Donación."),
              regla::FechaCompleta("mkeFecDonacion", "La Fecha de Donación No es Válida "),
              regla::FechaValida("mkeFecDonacion", "La Fecha de donación no es Válida "),
              regla::FechaEnRango("mkeFecDonacion", "La Fecha de Donación Registrada No es Válida"),
              regla::Requerido("txtMontoDonacion", "Debe registrar el monto de la donación"),
              regla::DistintoDeCero("txtMontoDonacion", "El monto de la donación No puede ser 0. "),
          },
      .alta =
          {
              .duplicado = "Ya existe registrada una donación para ese número de RUC y Fecha",
              .focoTrasLimpiar = true,
          },
  };
  // The object is static, so the reference stays good after the return and each call gives the
  // same one.
  return d;
}

}  // namespace anexos
