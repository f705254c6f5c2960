// FrmAnexo108, box 108: the losses of 2002 to 2008 still open and what of each this year
// compensates, stored as boxes 881 to 894; the total compensation goes back to box 108.
#include <array>

#include "hoja_casillas.h"
#include "vb.h"

namespace anexos {
namespace {

// Builds the sheet for carrying forward seven years of losses and supplies the functions that work
// on it. Construye lays out fourteen amount cells and two totals and hands Calcula, HayPerdidas
// and the four rules to the descriptor as callbacks. They share no variables: what they know comes
// from the HojaCasillas they receive, through cell texts, cell states and the values of boxes 106
// and 107. This constant is also the distance between a year's balance and its compensation, so
// the box table, the year labels and the loops depend on it.
constexpr int kAnios = 7;  // 2002 to 2008
// Index 0 to 6 is a balance and 7 to 13 the compensation of the same year. For 2006, Monto(4) is
// box 889 in row 2 + 4 % 7 = 6, column 1, and Monto(11) is box 890 in row 6, column 2.
constexpr Id Monto(int i) { return {"TxtMonto", i}; }
constexpr Id kTotal{"TxtTotal"};
// This total, not kTotal, is the one handed back as dTotal and held against box 106.
constexpr Id kTotalCP{"TxtTotalCP"};

// The box of each cell: the balances of 2002 to 2005 are 881 to 884 and their compensations
// 885 to 888; from 2006 on a year's two boxes follow each other.
constexpr std::array<int, 2 * kAnios> kCasillas = {881, 882, 883, 884, 889, 891, 893,
                                                   885, 886, 887, 888, 890, 892, 894};

// Shared by the two rules that look for blank cells. A string_view does not convert by itself to
// the optional string they return, hence the explicit std::string there.
constexpr std::string_view kTodas =
    "Deberá ingresar información en todas las casillas. En caso no tener información que registrar, consigne "
    "cero (0)";

// Adds one column: desde is 0 for the balances or kAnios for the compensations. Another start
// would mix the two columns.
double Suma(const HojaCasillas& h, int desde) {
  double suma = 0;
  for (int i = desde; i < desde + kAnios; ++i) suma += h.Valor(Monto(i));
  return suma;
}

// The totals, and the compensation column: typed when the year has a net income (box 106),
// else locked and repeating the balances.
void Calcula(HojaCasillas& h) {
  h.SetTexto(kTotal, vb::Format(Suma(h, 0), kPicMuestra));
  h.SetTexto(kTotalCP, vb::Format(Suma(h, kAnios), kPicMuestra));
  const bool renta = h.Numero("sValor106") != 0;
  for (int i = 0; i < kAnios; ++i) {
    const Id compensacion = Monto(i + kAnios);
    // Leaving the cell alone keeps the compensation as it was sent; going on would change its
    // state and could overwrite it with the balance.
    if (h.EstadoDe(compensacion) == Estado::Deshabilitado) continue;  // a sent copy
    h.SetEstado(compensacion, renta ? Estado::Editable : Estado::Bloqueado);
    if (!renta) h.SetTexto(compensacion, h.Texto(Monto(i)));
  }
}

// With no balance of 2002 to 2006 there is nothing to check.
bool HayPerdidas(const HojaCasillas& h) {
  for (int i = 0; i < 5; ++i) {
    if (!h.Texto(Monto(i)).empty()) return true;
  }
  return false;
}

// Goes year by year and stops at the first failure, testing for a blank balance before comparing.
// Equal amounts pass: with a balance of 1000 for 2005 (i = 3), a compensation of 1000 is accepted
// and 1001 returns the message for 2002 + 3 = 2005.
std::optional<std::string> SaldosYCompensaciones(const HojaCasillas& h) {
  for (int i = 0; i < kAnios; ++i) {
    if (h.Texto(Monto(i)).empty()) return std::string(kTodas);
    if (h.Valor(Monto(i + kAnios)) > h.Valor(Monto(i)))
      return "La Compensación de pérdidas consignadas para el año " + std::to_string(2002 + i) +
             " no puede ser mayor que el saldo de pérdidas de dicho año ";
  }
  return std::nullopt;
}

std::optional<std::string> CompensacionesLlenas(const HojaCasillas& h) {
  for (int i = kAnios; i < 2 * kAnios; ++i) {
    if (h.Texto(Monto(i)).empty()) return std::string(kTodas);
  }
  return std::nullopt;
}

std::optional<std::string> Perdida2002Vencida(const HojaCasillas& h) {
  if (h.Valor(Monto(0)) > 0 && !(h.Valor(Monto(1)) > 0))
    return std::string(
        "El saldo de las pérdidas del ejercicio 2002 no puede ser compensado luego de transcurrido cuatro (4) "
        "ejercicios posteriores a su generación, consigne 0. ");
  return std::nullopt;
}

// Reads the total as Calcula left it in the cell, so Calcula has to run first. With 1000 in box
// 106 and 0 in box 107, a total of 1200 is refused and 1000 passes; a positive box 107 lifts the
// limit.
std::optional<std::string> TopeRentaNeta(const HojaCasillas& h) {
  const double renta = h.Numero("sValor106");
  if (renta > 0 && h.Valor(kTotalCP) > renta && !(h.Numero("sValor107") > 0))
    return std::string(
        "El total de compensación de pérdidas no puede ser mayor que la Renta Neta del ejercicio (Casilla 106)");
  return std::nullopt;
}

DescriptorHoja Construye() {
  using namespace ModObjetos::miembros;
  DescriptorHoja d{
      .clave = "frmAnexo108",
      .ventana = "FrmAnexo108",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, {"sValor106", Fuente::Numero, 0},
                            {"sValor107", Fuente::Numero, 1}},
                           Da::DTotal},
      .titulo = "Asistente de Cálculo de Casilla 108",
      .ayuda = 1045,
      .marco = "fraDeduccion",
      .rotulos = {{{"Label2"}, "DETERMINACION DE LA PERDIDA COMPENSABLE", EstiloRotulo::Titulo, 0, 0, 3},
                  {{"lbl117", 0}, "Ejercicio", EstiloRotulo::Cabecera, 1, 0},
                  {{"lbl117", 1}, " Saldo de pérdidas  al 31/12/2009", EstiloRotulo::Cabecera, 1, 1},
                  {{"lbl117", 2}, "Compensación de Pérdidas", EstiloRotulo::Cabecera, 1, 2},
                  {{"lblTotal"}, "Total", EstiloRotulo::Plano, 2 + kAnios, 0}},
      .campos = {},
      .rangos = {{881, 894}},
      .picCarga = kPicMuestra,
      .ceroEnBlanco = true,
      .calcula = Calcula,
      .validaSi = HayPerdidas,
      .reglas = {{SaldosYCompensaciones}, {CompensacionesLlenas, 0}, {Perdida2002Vencida}, {TopeRentaNeta}},
      .enviada = {Estado::Deshabilitado, true},
      .aceptar = {{"CmdGrabar"}, "&Aceptar"},
      .salir = {{"cmdCancelar"}, "&Cancelar"},
      .resultado = {"dTotal", kTotalCP, {}, ResultadoHoja::AlSalir::ComoSeCargo},
  };
  // Sized by kAnios: a larger kAnios without a new year here leaves an empty label, a smaller one
  // does not compile.
  static constexpr std::array<std::string_view, kAnios> kEjercicios = {"2002", "2003", "2004", "2005",
                                                                       "2006", "2007", "2008"};
  // Row 0 is the title and row 1 the headings, so the years take rows 2 to 8 and the totals row 9.
  for (int i = 0; i < kAnios; ++i)
    d.rotulos.push_back({{"lblEjercicio", i}, kEjercicios[static_cast<std::size_t>(i)], EstiloRotulo::Plano, 2 + i, 0});
  // Balances first, then the compensations, each column top to bottom.
  for (int i = 0; i < 2 * kAnios; ++i)
    d.campos.push_back({.id = Monto(i),
                        .casilla = kCasillas[static_cast<std::size_t>(i)],
                        .fila = 2 + i % kAnios,
                        .columna = 1 + i / kAnios,
                        .pictures = kPicturesImporte,
                        .estado = i < kAnios ? Estado::Editable : Estado::Bloqueado});
  d.campos.push_back({.id = kTotal, .tipo = TipoCampo::Total, .fila = 2 + kAnios, .columna = 1});
  d.campos.push_back({.id = kTotalCP, .tipo = TipoCampo::Total, .fila = 2 + kAnios, .columna = 2});
  return d;
}

}  // namespace

const DescriptorHoja& HojaAnexo108() {
  static const DescriptorHoja kHoja = Construye();
  return kHoja;
}

}  // namespace anexos
