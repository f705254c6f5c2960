/*
 * Builds the hooks that entry window descriptors plug into their fields: list fillers, key filters
 * and converters from control text to database values. Names captured as string views are not
 * copied into the closures, so their text must outlive them, as string literals do. A key filter
 * lets EnterMueve take the key first and drops a refused key by setting it to 0.
 */
#include "entrada_documento.h"

#include "combos.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos::documento {

std::function<void(ui::ComboBox&)> Tipos(int posicionMarca, bool blancoPrimero) {
  return [=](ui::ComboBox& l) { combos::LlenaTipoDocLargo(l, posicionMarca, blancoPrimero ? 1 : 0); };
}

std::function<void(ui::ComboBox&)> Parametros(std::string_view tabla, int longitud, int columnaOrden) {
  return [=](ui::ComboBox& l) { combos::LlenaComboParam(l, tabla, {}, longitud, 1, 1, 0, columnaOrden); };
}

void TipoElegido(FrmEntradaDetalle& f, std::string_view tipo, std::string_view numero, std::string_view descripcion) {
  ui::ComboBox* l = f.Combo(tipo);
  const TipoDocItem t = f.TipoDoc(tipo);
  ui::TextBox* n = f.Caja(numero);
  n->SetMaxLength(t.Blanco() ? 15 : t.largo);
  // A number typed under the previous type may not fit the new one, so each choice starts it
  // afresh.
  n->SetText("");
  const std::string item = l->ListIndex() < 0 ? std::string() : l->List(l->ListIndex());
  // The description starts at character 8 of the item; with nothing chosen the item is empty and
  // so is the description.
  f.PonTexto(descripcion, vb::Mid(item, 8, 60));
}

std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Numero(std::string_view tipo) {
  return [tipo](FrmEntradaDetalle& f, ui::TextBox& t) {
    t.KeyPress = [&f, tipo](int& k) {
      if (EnterMueve(k)) return;
      k = Mayuscula(k);
      const bool digito = k >= '0' && k <= '9';
      if (k == 8 || digito) return;
      // The type is looked up at each key, so a new choice applies at once: letters A to Z pass
      // only while tipoDato is 0, digits and backspace (8) for every type.
      if (f.TipoDoc(tipo).tipoDato != 0 || k < 'A' || k > 'Z') k = 0;
    };
  };
}

std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Nombre(bool persona) {
  return [persona](FrmEntradaDetalle&, ui::TextBox& t) {
    t.KeyPress = [persona](int& k) {
      if (EnterMueve(k)) return;
      k = Mayuscula(k);
      if (!goUtil->TeclaLetra(k, persona)) k = 0;
    };
  };
}

void Codigo(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    k = Mayuscula(k);
    if (k != '-') k = goUtil->TeclaAlfanumerica(k, false, false);
  };
}

void Importe(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    k = goUtil->FiltraNumerico(k, false, false, false);
  };
}

void SoloLectura(FrmEntradaDetalle&, ui::TextBox& t) {
  t.SetEnabled(false);
  FondoBoton(&t);
}

jet::Value CodigoTipo(const FrmEntradaDetalle& f, std::string_view tipo) {
  const TipoDocItem t = f.TipoDoc(tipo);
  // A blank type becomes an empty value, not code 0.
  return t.Blanco() ? jet::Value() : jet::Value(t.codigo);
}

jet::Value CodigoNumero(const FrmEntradaDetalle& f, std::string_view lista) {
  const std::string c = f.Texto(lista);
  return c.empty() ? jet::Value() : jet::Value(static_cast<int>(vb::Val(c)));
}

std::function<jet::Value(const FrmEntradaDetalle&)> ImporteCorto(std::string_view control) {
  return [control](const FrmEntradaDetalle& f) { return jet::Value(FrmEntradaDetalle::NumeroCorto(f.Texto(control))); };
}

bool Incompleta(const FrmEntradaDetalle& f, std::string_view fecha) {
  // The mask shows '_' where a character is missing, so "12/__/2009" is incomplete.
  return f.Texto(fecha).find('_') != std::string::npos;
}

}  // namespace anexos::documento
