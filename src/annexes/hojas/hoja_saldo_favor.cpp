// frmSaldoFavorEjercAnt, box 127: the credit balance of 2008 (box 202) less what 2009 and 2010
// applied of it (boxes 203 and 204), stored as boxes 202 to 204; box 127 is derived from them.
#include "hoja_casillas.h"
#include "vb.h"

namespace anexos {
namespace {

// Every box on this sheet is an element of the one control array TxtValor, with the box number as
// its index. The ids therefore follow from the box numbers, and .id and .casilla must name the
// same number in each field below.
constexpr Id Valor(int casilla) { return {"TxtValor", casilla}; }
constexpr Id kSaldo = Valor(202);
constexpr Id k2009 = Valor(203);
constexpr Id k2010 = Valor(204);
constexpr Id kCasilla127 = Valor(127);

// Box 127 = 202 - (203 + 204), "0" below zero, empty while the three are.
void Calcula(HojaCasillas& h) {
  // The texts are tested, not the amounts, so that a typed zero differs from an untouched sheet:
  // with 202 holding "0" the result is "0", and with all three blank it is blank.
  if (h.Texto(kSaldo).empty() && h.Texto(k2009).empty() && h.Texto(k2010).empty()) {
    h.SetTexto(kCasilla127, "");
    return;
  }
  // With 1000 in 202, 300 in 203 and 200 in 204 the result is 500. With 800 and 300 it would be
  // -100 and is shown as "0".
  const double r = h.Valor(kSaldo) - (h.Valor(k2009) + h.Valor(k2010));
  h.SetTexto(kCasilla127, r >= 0 ? vb::Format(r, "###,###,###,##0") : std::string("0"));
}

// Catches the case that Calcula's floor of "0" hides: 700 + 400 against 1000 shows 0 in box 127
// but is refused here. Equal amounts pass, since the balance may be used up entirely. An empty
// optional means no objection.
std::optional<std::string> AplicadoMayorQueSaldo(const HojaCasillas& h) {
  if (h.Valor(k2009) + h.Valor(k2010) > h.Valor(kSaldo))
    return std::string(" La casilla 202 no puede ser menor a la suma de la casilla 203 + 204.");
  return std::nullopt;
}

DescriptorHoja Construye() {
  using namespace ModObjetos::miembros;
  // With no editing picture the box keeps what is typed, and the last member, 11, becomes its
  // MaxLength.
  constexpr Pictures kSinFormato{{}, 0, {}, 11};  // typed and shown as plain digits
  // Designated initializers must keep the order in which DescriptorHoja declares its members, so a
  // new entry can't go just anywhere. Box 127 is locked, has no .casilla and lies outside .rangos,
  // because Calcula rewrites it from the other three.
  return {
      .clave = "frmAnexo127",
      .ventana = "frmSaldoFavorEjercAnt",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, {"sTotal", Fuente::TotalFormato}}, Da::STotal},
      .titulo = "Detalle Casilla 127 - Saldo a favor no  aplicado del ejercicio anterior",
      .ayuda = 1032,
      .rotulos = {{{"lblCompras", 32}, "Saldo a favor no aplicado del ejercicio anterior", EstiloRotulo::Titulo, 0, 0, 3},
                  {{"lblTab3B", 2}, "Saldo a favor del ejercicio 2008", EstiloRotulo::Descripcion, 1, 0},
                  {{"lblTab3B", 1}, "202", EstiloRotulo::Casilla, 1, 1},
                  {{"lblTab3B", 40}, "( - ) Saldo a favor del ejercicio 2008 aplicado en el ejercicio 2009",
                   EstiloRotulo::Descripcion, 2, 0},
                  {{"lblTab3B", 7}, "203", EstiloRotulo::Casilla, 2, 1},
                  {{"lblTab3B", 17}, "( - ) Saldo a favor del ejercicio 2008 aplicado en el ejercicio 2010",
                   EstiloRotulo::Descripcion, 3, 0},
                  {{"lblTab3B", 5}, "204", EstiloRotulo::Casilla, 3, 1},
                  {{"Label1"}, "Total :", EstiloRotulo::Derecha, 4, 0},
                  {{"lblTab3B", 0}, "127", EstiloRotulo::Casilla, 4, 1}},
      .campos = {{.id = kSaldo, .casilla = 202, .fila = 1, .columna = 2, .pictures = kSinFormato},
                 {.id = k2009, .casilla = 203, .fila = 2, .columna = 2, .pictures = kSinFormato},
                 {.id = k2010, .casilla = 204, .fila = 3, .columna = 2, .pictures = kSinFormato},
                 {.id = kCasilla127, .fila = 4, .columna = 2, .pictures = kSinFormato, .estado = Estado::Bloqueado}},
      .rangos = {{202, 204}},
      .picCarga = kPicEdicion,
      .calcula = Calcula,
      .reglas = {{AplicadoMayorQueSaldo}},
      .enviada = {Estado::Bloqueado, false},
      .aceptar = {{"cmdAccion", 0}, "Aceptar"},
      .salir = {{"cmdAccion", 1}, "&Salir"},
      .resultado = {"sTotal", kCasilla127, kPicCasilla, ResultadoHoja::AlSalir::EntranteEnPicture},
  };
}

}  // namespace

const DescriptorHoja& HojaSaldoFavorEjercAnt() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const DescriptorHoja kHoja = Construye();
  return kHoja;
}

}  // namespace anexos
