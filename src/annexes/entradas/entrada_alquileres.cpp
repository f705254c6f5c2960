// frmDetalleAlquileres: one rental the declarant paid (TMPF909ALQUILER), by the lessor's
// identity document (type and number).
#include "codigos_tabla.h"
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

// Gives the type's two-character code, so a RUC is compared as "06", not "6"; the text is empty
// while no type is chosen.
std::string Tipo(F f) { return f.Texto("CmbTipDoc245"); }

// The number box: a key before a type is chosen is refused with its message; then digits only
// for a digits type, letters and digits (upper-cased) for another; Enter moves on.
void Numero(FrmEntradaDetalle& f, ui::TextBox& t) {
  // The handler keeps a reference to the form, so the form must outlive the box's use of it. The
  // type is read again at each key, so a new choice takes effect without preparing the box again.
  t.KeyPress = [&f](int& k) {
    // Tested before EnterMueve, so that Enter too is refused while no type is chosen: the user
    // gets the message and lands on the type combo, not on the next field.
    if (Tipo(f).empty()) {
      k = 0;
      f.Mensaje("Tipo de Documento Inválido");
      f.Foco("CmbTipDoc245");
      return;
    }
    // An Enter that has been dealt with must not reach the filters below, which are meant for
    // typed characters.
    if (EnterMueve(k)) return;
    k = f.TipoDoc("CmbTipDoc245").tipoDato != 0 ? goUtil->FiltraNumerico(k, false, false, false)
                                                 : goUtil->TeclaAlfanumerica(k, false, false);
    k = Mayuscula(k);
  };
}

// A type chosen: the number takes its length and is emptied, its name shown; a choice the user
// makes moves on to the number.
void TipoElegido(FrmEntradaDetalle& f) {
  doc::TipoElegido(f, "CmbTipDoc245", "txtNumDoc", "txtDescDoc");
  // During a load or a clearing the choice comes from code, so the focus is left alone; a cleared
  // form has the type combo as its focoLimpio. The number is also checked for being enabled,
  // because a disabled widget cannot take the focus.
  if (!f.bCargando && !f.bLimpiando && f.Habilitado("txtNumDoc")) f.Foco("txtNumDoc");
}

// Guards the two rules that make sense for a RUC alone, its own validation and the comparison with
// the declarant's; other document types pass both untouched.
bool EsRuc(F f) { return Tipo(f) == "06"; }

}  // namespace

// The type and number together are the row's key. The rules go from the number's presence and the
// type to the number's form for that type, and then to the RUC checks, so the later ones can count
// on a type and a number. The amount is trimmed and formatted with a picture ending in 0, so "
// 1500 " gives "1500" and a zero would give "0", not an empty text.
const DescriptorEntrada& EntradaAlquileres() {
  using namespace ModObjetos::miembros;
  // Built once, at the first call, and shared by every window that uses it. Whatever depends on
  // the current declaration must therefore stay inside the lambdas, which read it from the form
  // they are given.
  static const DescriptorEntrada d{
      .clave = "frmDetalleAlquileres",
      .ventana = "frmDetalleAlquileres",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel}},
      .titulo = "Registro de Detalle de Alquileres",
      .marco = "Alquiler",
      .ayuda = 1031,
      .tabla = "TMPF909ALQUILER",
      .campos =
          {
              {.control = "txtNombresAlquiler",
               .etiqueta = "Apellidos y nombres, denominación o razón social de la persona que le alquila  o "
                           "sub-alquila el bien mueble o inmueble :",
               .largo = 40, .columna = "des_nom_razon", .escribe = Escribe::Recortado, .prepara = doc::Nombre(true)},
              {.control = "CmbTipDoc245", .etiqueta = "Tipo :", .tipo = TipoEntrada::Combo, .columna = "tipo_doc",
               .clave = true, .miembro = "sTipoDoc", .elemento = 0, .llena = doc::Tipos(89, false),
               .codigoItem = CodigoItem::TipoDocumento, .alElegir = TipoElegido,
               .valor = [](F f) { return doc::CodigoTipo(f, "CmbTipDoc245"); }},
              {.control = "txtDescDoc", .etiqueta = "Descripción del  Tipo de Documento :", .largo = 40,
               .marcaCambio = false, .prepara = doc::SoloLectura},
              {.control = "txtNumDoc", .etiqueta = "Número de Documento :", .largo = 15, .columna = "nro_doc",
               .clave = true, .miembro = "sNumDoc", .elemento = 1, .prepara = Numero},
              {.control = "txtMontoAnual", .etiqueta = "Monto  anual del alquiler (S/.) :", .largo = 12,
               .columna = "mto_alquiler", .derecha = true, .prepara = doc::Importe,
               .valor = [](F f) { return jet::Value(vb::Format(vb::Trim(f.Texto("txtMontoAnual")), "##############0")); }},
          },
      .reglas =
          {
              regla::Requerido("txtNumDoc", "Número de Documento Inválido", "txtNumDoc"),
              {[](F f) { return Tipo(f).empty(); }, "Tipo de Documento Inválido", "CmbTipDoc245"},
              {[](F f) { return !codigos_tabla::NumeroDocValido(Tipo(f), f.Texto("txtNumDoc")); },
               "Número de Documento Inválido", "txtNumDoc"},
              {[](F f) { return EsRuc(f) && !goUtil->ValidaRuc(f.Texto("txtNumDoc")); }, "Número de RUC es Invalido",
               "txtNumDoc"},
              {[](F f) { return EsRuc(f) && f.Trim("txtNumDoc") == f.Ruc(); },
               "No puede registrar alquiler con el número de RUC del declarante", "txtNumDoc"},
              regla::Requerido("txtNombresAlquiler", "Ingrese Nombres o Razón Social", "txtNombresAlquiler"),
              regla::Requerido("txtMontoAnual", "Debe ingresar el monto anual del alquiler", "txtMontoAnual"),
              regla::DistintoDeCero("txtMontoAnual", "El monto anual del alquiler debe ser mayor a 0.", "txtMontoAnual"),
          },
      .grabar = "Aceptar",
      .salir = "Salir",
      .alta =
          {
              .focoLimpio = "CmbTipDoc245",
          },
  };
  return d;
}

}  // namespace anexos
