// frmDetalleDesmedros: one destruction of impaired goods (TMPF909DESMEDROS), numbered within the
// declaration (num_corr_desm, highest + 1). Done before a notary (a RUC and names) or a justice
// of the peace (the court's identification); once stored only its dates and amount change.
#include <chrono>

#include "codigos_tabla.h"
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "validaciones.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

// Notario and Juez are both false while nothing is chosen, so neither one's rules fire then, and
// the rule on the choice itself gives the message. They also decide, through escribeSi, which of
// the identity columns apply.
bool Notario(F f) { return f.Texto("cboDestruccionEfectuada") == "1"; }
bool Juez(F f) { return f.Texto("cboDestruccionEfectuada") == "2"; }

// Before whom: a justice of the peace is identified by the court; a notary (or nothing chosen
// yet) by a RUC, the only document type it may have.
void AnteQuien(FrmEntradaDetalle& f) {
  // The two branches undo each other, so the user can change the choice back and forth in a new
  // row. This one returns early because the lines after it would turn the RUC fields on again.
  if (Juez(f)) {
    // Index -1 leaves the combo with no selection. Type, number and names are all emptied as well
    // as disabled, so nothing entered for a notary stays in view beside a court.
    f.EligeIndice("cboTipoDocumento", -1);
    f.Estado("cboTipoDocumento", false);
    f.PonTexto("txtNumDoc", "");
    f.PonTexto("txtNombres", "");
    f.Estado("txtNumDoc", false);
    f.Estado("txtNombres", false);
    f.Estado("txtJuzgado", true);
    return;
  }
  // The combo is enabled only for the moment in which code chooses "06", and is disabled again
  // straight after, so the user sees the RUC type but cannot change it. This also runs when the
  // choice is still empty, so the form starts out in the notary's layout.
  f.Estado("cboTipoDocumento", true);
  f.Elige("cboTipoDocumento", "06");
  f.Estado("cboTipoDocumento", false, true);
  FondoBoton(f.Combo("cboTipoDocumento"), false);
  // Enabled explicitly because an earlier choice of the justice of the peace leaves both boxes
  // disabled.
  f.Estado("txtNumDoc", true);
  f.Estado("txtNombres", true);
  // Drops a court typed before the change to a notary, so that it does not linger in a box the
  // user can no longer edit.
  f.PonTexto("txtJuzgado", "");
  f.Estado("txtJuzgado", false);
}

// Calendar days from the notice to the destruction.
long Dias(F f) {
  // Turns a date into its count of days since the epoch, so the subtraction is right across the
  // ends of months and years. From 25 February to 5 March it gives 8 days in a common year and 9
  // in a leap year.
  const auto dia = [](const vb::Date& d) {
    return std::chrono::sys_days(std::chrono::year(d.year) / d.month / d.day).time_since_epoch().count();
  };
  // Both parsed dates are dereferenced without a test, so both boxes must hold valid dates before
  // this is called; the rules for incomplete and invalid dates have to stay ahead of the one that
  // uses it. A notice on the 1st and a destruction on the 9th give 8, which is accepted; the 8th
  // gives 7, which is refused. A destruction before the notice gives a negative number and fails
  // the same test.
  return dia(*vb::ParseDmy(f.Texto("mkeFecDestrucc"))) - dia(*vb::ParseDmy(f.Texto("mkeFecComKobal")));
}

}  // namespace

// The identity fields are marked soloNuevo, while the two dates and the amount are not, which is
// what keeps a stored row's identity fixed. The rules follow the screen: the choice, then the
// notary's or the court's data, the dates and the amount. The type is compared as a number, so
// "06" counts as 6. A court identification is padded with dashes to 20 characters and refused if
// nothing but dashes results, as with "---". Without a notary the value functions yield type 0 and
// a number of fifteen zeros, not the content of the boxes.
const DescriptorEntrada& EntradaDesmedros() {
  using namespace ModObjetos::miembros;
  // One descriptor serves every opening of the window, so it holds no row's data: the lambdas get
  // the form as an argument and read the current texts from it. The row's own number is not a
  // visible field; the alta block links the column num_corr_desm to the member sNumDesmedro, which
  // the contract lists as element 4.
  static const DescriptorEntrada d{
      .clave = "frmDetalleDesmedros",
      .ventana = "frmDetalleDesmedros",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, E("sIndDestrucc", 0), E("sTipDocumento", 1),
                            E("sNumDocumento", 2), E("sIndJuzPaz", 3), E("sNumDesmedro", 4)}},
      .titulo = "Registro de Detalle de Desmedros",
      .marco = "Desmedro",
      .ayuda = 1050,
      .tabla = "TMPF909DESMEDROS",
      .campos =
          {
              {.control = "cboDestruccionEfectuada", .etiqueta = "Destrucción efectuada ante :",
               .tipo = TipoEntrada::Combo, .columna = "ind_destruccion", .marcaCambio = false,
               .llena = doc::Parametros("839", 20), .alElegir = AnteQuien,
               .valor = [](F f) { return doc::CodigoNumero(f, "cboDestruccionEfectuada"); }, .soloNuevo = true},
              {.control = "cboTipoDocumento", .etiqueta = "Tipo de Documento :", .tipo = TipoEntrada::Combo,
               .columna = "tip_documento", .marcaCambio = false, .escribeSi = Notario,
               .llena = doc::Tipos(89, false), .codigoItem = CodigoItem::TipoDocumento,
               .alElegir =
                   [](FrmEntradaDetalle& f) { doc::TipoElegido(f, "cboTipoDocumento", "txtNumDoc", "txtDescDoc"); },
               .valor = [](F f) { return Notario(f) ? doc::CodigoTipo(f, "cboTipoDocumento") : jet::Value(0); },
               .soloNuevo = true},
              {.control = "txtDescDoc", .etiqueta = "", .largo = 25, .marcaCambio = false,
               .prepara = doc::SoloLectura},
              {.control = "txtNumDoc", .etiqueta = "Número de Documento :", .largo = 15, .columna = "num_documento",
               .marcaCambio = false, .escribeSi = Notario, .prepara = doc::Numero("cboTipoDocumento"),
               .valor = [](F f) { return jet::Value(Notario(f) ? f.Trim("txtNumDoc") : std::string(15, '0')); },
               .soloNuevo = true},
              {.control = "txtNombres", .etiqueta = "Apellidos y Nombres :", .largo = 40, .columna = "des_ape_nom",
               .escribe = Escribe::Recortado, .derecha = true, .escribeSi = Notario, .prepara = doc::Nombre(true),
               .soloNuevo = true},
              {.control = "txtJuzgado", .etiqueta = "Identificación Juzgado de Paz :", .largo = 20,
               .columna = "id_juzg_paz", .escribe = Escribe::Recortado, .derecha = true, .escribeSi = Juez,
               .prepara = doc::Nombre(false), .soloNuevo = true},
              {.control = "mkeFecComKobal", .etiqueta = "Fecha de Comunicación Previa a KOBAL :",
               .tipo = TipoEntrada::Fecha, .columna = "fec_com_kobal",
               .fechaInvalida = "La Fecha de comunicación previa a KOBAL no es Válida.", .enterMueve = false},
              {.control = "mkeFecDestrucc", .etiqueta = "Fecha de Destrucción :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_destruccion", .fechaInvalida = "La Fecha de destrucción no es Válida.",
               .enterMueve = false},
              {.control = "txtImporteDesmedro", .etiqueta = "Importe del Desmedro en S/. :", .largo = 12,
               .columna = "mto_desmedro", .derecha = true, .prepara = doc::Importe,
               .valor = doc::ImporteCorto("txtImporteDesmedro")},
          },
      .reglas =
          {
              regla::Elegido("cboDestruccionEfectuada", "Debe seleccionar ante quien fue efectuada la destrucción.", "cboDestruccionEfectuada"),
              {[](F f) { return Notario(f) && f.Texto("cboTipoDocumento").empty(); },
               "Debe seleccionar el tipo de documento.", "cboTipoDocumento"},
              {[](F f) { return Notario(f) && f.Trim("txtNumDoc").empty(); }, "Registre el número de documento.",
               "txtNumDoc"},
              {[](F f) { return Notario(f) && f.Trim("txtNombres").empty(); }, "Registre los apellidos y nombres.",
               "txtNombres"},
              {[](F f) {
                 return Notario(f) && !codigos_tabla::NumeroDocValido(
                                          vb::NumberText(vb::Val(f.Texto("cboTipoDocumento"))), f.Texto("txtNumDoc"));
               },
               "El número de documento es incorrecto.", "txtNumDoc"},
              {[](F f) { return Notario(f) && vb::Val(f.Texto("cboTipoDocumento")) != 6; },
               "El tipo de documento debe ser RUC.", "cboTipoDocumento"},
              {[](F f) { return Notario(f) && !goUtil->ValidaRuc(f.Texto("txtNumDoc")); },
               "El número de RUC es incorrecto.", "txtNumDoc"},
              {[](F f) { return Notario(f) && f.Trim("txtNumDoc") == f.Ruc(); },
               "El número de RUC no debe ser igual al RUC del declarante.", "txtNumDoc"},
              {[](F f) { return Juez(f) && f.Trim("txtJuzgado").empty(); }, "Registre la identificación Juzgado de Paz.",
               "txtJuzgado"},
              {[](F f) { return Juez(f) && goUtil->RellenaTexto(f.Trim("txtJuzgado"), 20, "-") == std::string(20, '-'); },
               "La identificación Juzgado de Paz es inválida.", "txtJuzgado"},
              {[](F f) { return doc::Incompleta(f, "mkeFecComKobal"); },
               "Registre correctamente la fecha de comunicación previa a KOBAL.", "mkeFecComKobal"},
              regla::FechaValida("mkeFecComKobal", "La fecha de comunicación previa a KOBAL no es Válida.", "mkeFecComKobal"),
              regla::FechaEnRango("mkeFecComKobal", "La fecha de comunicación previa a KOBAL no es Válida.", "mkeFecComKobal"),
              {[](F f) { return doc::Incompleta(f, "mkeFecDestrucc"); }, "Registre correctamente la fecha de destrucción.",
               "mkeFecDestrucc"},
              regla::FechaValida("mkeFecDestrucc", "La fecha de destrucción no es Válida.", "mkeFecDestrucc"),
              {[](F f) { return !validaciones::FechaNoPosterior(f.Texto("mkeFecDestrucc")); },
               "La fecha de destrucción no es Válida.", "mkeFecDestrucc"},
              {[](F f) { return Dias(f) < 8; },
               "La Fecha de Destrucción deberá ser MAYOR ó IGUAL a 8 días de la Fecha de comunicación previa a KOBAL."},
              regla::Requerido("txtImporteDesmedro", "Registre el importe del desmedro.", "txtImporteDesmedro"),
              regla::DistintoDeCero("txtImporteDesmedro", "El importe del desmedro debe ser mayor a 0.", "txtImporteDesmedro"),
          },
      .carga =
          {
              .modificadoAlCargar = true,
          },
      .alta =
          {
              .correlativo = "num_corr_desm",
              .miembroCorrelativo = "sNumDesmedro",
              .focoLimpio = "cboDestruccionEfectuada",
          },
  };
  return d;
}

}  // namespace anexos
