/*
 * Builds the shared checks as ReglaEntrada values whose function answers true when the field
 * fails, so each test reads as the opposite of its rule's name. The field is read from the entry
 * handed over when the check runs, not when the rule is built. The control's name is captured as a
 * view, so the text behind it must outlive the rule, as a literal does.
 */
#include "reglas_entrada.h"

#include "entrada_detalle.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos::regla {

namespace {

ReglaEntrada Falla(std::function<bool(const EntradaDetalle&)> falla, std::string_view mensaje, std::string_view foco) {
  return ReglaEntrada{.falla = std::move(falla), .mensaje = mensaje, .foco = foco};
}

}  // namespace

ReglaEntrada Requerido(std::string_view control, std::string_view mensaje, std::string_view foco) {
  return Falla([control](const EntradaDetalle& f) { return f.Trim(control).empty(); }, mensaje, foco);
}

ReglaEntrada Elegido(std::string_view control, std::string_view mensaje, std::string_view foco) {
  return Falla([control](const EntradaDetalle& f) { return f.Texto(control).empty(); }, mensaje, foco);
}

ReglaEntrada DistintoDeCero(std::string_view control, std::string_view mensaje, std::string_view foco) {
  // Val gives 0 for an empty or non-numeric text, so such a field fails too.
  return Falla([control](const EntradaDetalle& f) { return vb::Val(f.Trim(control)) == 0; }, mensaje, foco);
}

ReglaEntrada MayorQueCero(std::string_view control, std::string_view mensaje, std::string_view foco) {
  // A text of "-5" fails here but passes DistintoDeCero.
  return Falla([control](const EntradaDetalle& f) { return vb::Val(f.Trim(control)) <= 0; }, mensaje, foco);
}

ReglaEntrada RucValido(std::string_view control, std::string_view mensaje, std::string_view foco) {
  // goUtil must be set before the check runs; the text goes to it untrimmed.
  return Falla([control](const EntradaDetalle& f) { return !goUtil->ValidaRuc(f.Texto(control)); }, mensaje, foco);
}

ReglaEntrada DistintoDelDeclarante(std::string_view control, std::string_view mensaje, std::string_view foco) {
  return Falla([control](const EntradaDetalle& f) { return f.Trim(control) == f.Ruc(); }, mensaje, foco);
}

ReglaEntrada FechaRegistrada(std::string_view control, std::string_view mensaje, std::string_view foco) {
  // Only the untouched mask fails: "12/__/____" passes here and is caught by FechaCompleta.
  return Falla([control](const EntradaDetalle& f) { return f.Texto(control) == "__/__/____"; }, mensaje, foco);
}

ReglaEntrada FechaCompleta(std::string_view control, std::string_view mensaje, std::string_view foco) {
  // The bare mask fails this test as well, so FechaRegistrada has to be listed earlier for its own
  // message to appear.
  return Falla([control](const EntradaDetalle& f) { return f.Texto(control).find('_') != std::string::npos; },
               mensaje, foco);
}

ReglaEntrada FechaValida(std::string_view control, std::string_view mensaje, std::string_view foco) {
  return Falla([control](const EntradaDetalle& f) { return !vb::ParseDmy(f.Texto(control)); }, mensaje, foco);
}

ReglaEntrada FechaEnRango(std::string_view control, std::string_view mensaje, std::string_view foco) {
  return Falla(
      [control](const EntradaDetalle& f) {
        // gsPeriodo is read at each check, so the limits follow the open year: "2020" gives
        // 01/01/2020 to 31/12/2020.
        return !goUtil->ValidaFechaRango(f.Texto(control), "01/01/" + gsPeriodo, "31/12/" + gsPeriodo);
      },
      mensaje, foco);
}

}  // namespace anexos::regla
