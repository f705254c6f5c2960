// frmDetVehiculos: one vehicle of the vehicle annex (TMPF909VEHIC), by category and plate.
// After each stored vehicle the declaration form's vehicle list is read again.
#include "frm_entrada_detalle.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

bool Tiene(const std::string& s, char c) { return s.find(c) != std::string::npos; }

// Enter is handled first because EnterMueve zeroes the key. The hyphen skips the alphanumeric
// filter; other keys become whatever that filter returns.
void Placa(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    k = Mayuscula(k);
    if (k != '-') k = goUtil->TeclaAlfanumerica(k, false, true);
  };
}

// TeclaLetra is only asked yes or no here, so the key kept is the uppercase one. Outer spaces stay
// while typing and go when the box loses the focus.
void Marca(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    k = Mayuscula(k);
    if (!goUtil->TeclaLetra(k, true)) k = 0;
  };
  t.LostFocus = [&t] { t.SetText(vb::Trim(t.Text())); };
}

// The year: digits; once four are typed, a year after the fiscal year is said at once.
void Anho(FrmEntradaDetalle& f, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    k = goUtil->FiltraNumerico(k, false, false, false);
  };
  // The handler already on the box is kept and run first; replacing it outright would lose what it
  // does.
  auto previo = t.Change;
  t.Change = [previo, &f, &t] {
    if (previo) previo();
    // Shorter text is a year still being typed, so it is not judged. With gsPeriodo 2020, "202"
    // passes quietly and "2021" gives the message; the text is left as typed.
    if (t.Text().size() == 4 && vb::Val(t.Text()) > vb::Val(gsPeriodo)) {
      f.Mensaje("El año no es válido.");
      t.SetFocus();
    }
  };
}

// The percentage: two decimals shown, at most three whole digits, never above 100.
void Porcentaje(FrmEntradaDetalle&, ui::TextBox& t) {
  // The limit is raised to 6 before the text is set, since KeyPress may have left it at 3 and
  // "100.00" needs six characters.
  t.GotFocus = [&t] {
    t.SetMaxLength(6);
    t.SetText(vb::Format(t.Text(), "###.#0"));
  };
  t.LostFocus = [&t] {
    t.SetMaxLength(6);
    t.SetText(vb::Format(t.Text(), "##0.#0"));
  };
  t.KeyPress = [&t](int& k) {
    if (EnterMueve(k)) return;
    k = goUtil->FiltraNumerico(k, true, false, false);
    if (k == '.' && Tiene(t.Text(), '.')) {
      k = 0;
      return;
    }
    // The key arrives before the text changes, so a point being typed now must be tested as well
    // as one already there. After "12" the limit is 3; typing the point makes it 6.
    t.SetMaxLength(k == '.' || Tiene(t.Text(), '.') ? 6 : 3);
  };
  auto previo = t.Change;
  t.Change = [previo, &t] {
    if (previo) previo();
    // "150" becomes "100.00". If setting the text raises Change again, 100 is not above 100, so it
    // ends there.
    if (!t.Text().empty() && vb::Val(t.Text()) > 100) t.SetText("100.00");
  };
}

}  // namespace

const DescriptorEntrada& EntradaVehiculos() {
  using namespace ModObjetos::miembros;
  // Built on the first call and kept, so the returned reference stays valid. The rules read
  // gsPeriodo when they run, so the fiscal year is not frozen here.
  static const DescriptorEntrada d{
      .clave = "frmDetVehiculos",
      .ventana = "frmDetVehiculos",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}},
      .titulo = "Detalle de Vehículos",
      .ayuda = 1044,
      .tabla = "TMPF909VEHIC",
      .fijas = {{"SEMANA", jet::Value(0), false}},
      .campos =
          {
              {.control = "optCategVeh", .etiqueta = "Categoría", .tipo = TipoEntrada::Opciones,
               .columna = "cod_categ", .clave = true, .marcaCambio = false, .miembro = "sCategoria", .elemento = 0,
               .opciones = {"A2 : de 1,051 a 1,500 cc.", "A3 : de 1,501 a 2,000 cc.", "A4 : más de 2,000 cc."},
               .codigos = {"A2", "A3", "A4"}},
              {.control = "txtPlaca", .etiqueta = "Placa :", .largo = 20, .columna = "des_placa", .clave = true,
               .miembro = "sPlaca", .elemento = 1, .prepara = Placa},
              {.control = "txtMarca", .etiqueta = "Marca :", .largo = 40, .columna = "des_marca",
               .escribe = Escribe::Recortado, .prepara = Marca},
              {.control = "MkeAnho", .etiqueta = "Año de Adquisición :", .largo = 4, .columna = "anho_adquisic",
               .marcaCambio = false, .prepara = Anho},
              {.control = "txtSaldo", .etiqueta = "Porcentaje de Depreciación Acumulado : (%)", .largo = 6,
               .columna = "por_deprec", .escribe = Escribe::Recortado, .derecha = true, .prepara = Porcentaje},
          },
      .reglas =
          {
              regla::Elegido("optCategVeh", "Debe Seleccionar la Categoría del Vehículo."),
              regla::Requerido("txtPlaca", "Debe Ingresar la placa del Vehículo", "txtPlaca"),
              regla::Requerido("txtMarca", "Debe Ingresar la marca del Vehículo", "txtMarca"),
              {[](const EntradaDetalle& f) {
                 const std::string a = f.Texto("MkeAnho");
                 // The year may be left empty. Otherwise, with gsPeriodo 2020, 1800 and 2020 pass
                 // while 1799 and 2021 are refused.
                 if (a.empty()) return false;
                 return a.size() != 4 || !goUtil->EsNumerico(a, 0, 0, 0) || vb::Val(a) < 1800 ||
                        vb::Val(a) > vb::Val(gsPeriodo);
               },
               "El año de Adquisición no es válido.", "MkeAnho"},
              {[](const EntradaDetalle& f) {
                 const std::string p = f.Trim("txtSaldo");
                 // An empty percentage passes, but a typed 0 is refused, as is text that Val reads
                 // as 0.
                 return !p.empty() && (vb::Val(p) <= 0 || vb::Val(p) > 100);
               },
               "El porcentaje de Depreciación debe ser mayor que 0 y menor o igual a 100%.", "txtSaldo"},
          },
      .grabar = "&Aceptar",
  };
  return d;
}

}  // namespace anexos
