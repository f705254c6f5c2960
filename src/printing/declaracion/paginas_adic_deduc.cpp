#include "paginas_adic_deduc.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "database.h"
#include "paginas_anexos.h"
#include "plantilla.h"
#include "recordset.h"
#include "vb.h"

namespace printing {
namespace {

using A = Alineacion;
constexpr std::string_view kPicMonto = "###,###,###,##0";

// An amount right-aligned to 16 under the picture of these pages; `fila` names a slot.
constexpr Pieza Monto(int x, int y, std::string_view fuente, int fila = -1, bool omiteVacio = false) {
  return PiezaTexto({.x = static_cast<std::int16_t>(x), .y = static_cast<std::int16_t>(y), .fuente = fuente,
                     .formato = kPicMonto, .ancho = 16, .alineacion = A::Derecha, .omiteVacio = omiteVacio,
                     .fila = fila});
}

// One concept row: its box and slot, its concept and legal-basis lines, the y of its first
// line and its height (the frame from 50 above the first line).
struct Concepto {
  std::int16_t casilla;
  int slot;
  std::array<std::string_view, 4> lineas;
  int y;
  int alto;
};

// Section I (box 103): page A, then page B.
constexpr Concepto kAdicionesA[] = {
    {520, 0, {"Mayor depreciación como consecuencia de revaluaciones ", "voluntarias.", "Base Legal : Inc. I) del Artículo 44", {}}, 890, 810},
    {521, 1, {"Depreciaciones de activo fijo en exceso.", "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley ", "Imp. a la Renta y Artículo 22 del Reglamento", {}}, 1700, 810},
    {522, 2, {"Mermas y desmedros de existencias no sustentados.", "Base Legal:Inc f) del Artículo 37 del TUO de la Ley del Imp.a la Renta", {}, {}}, 2510, 540},
    {523, 3, {"Adiciones por arrendamiento financiero.", "Base Legal : D.Leg 299 y modificatorias", {}, {}}, 3050, 540},
    {524, 4, {"La amortización de llaves, marcas,patentes,procedimientos de ", "fabricación, juanillos y otros activos intangibles similares.", "Base Legal:Inc.g) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}}, 3590, 810},
    {525, 5, {"Agregados para lo señalado en el Artículo 63 en empresas de ", "construcción o similares.", "Base Legal : Artículo 63 del TUO de la Ley del Imp. a la Renta", {}}, 4400, 810},
    {526, 6, {"Gastos Personales y de sustento del contribuyente y sus famil.", "Base Legal:Inc.a) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}, {}}, 5210, 540},
    {527, 7, {"El Impuesto a la Renta.", "Base Legal:Inc.b) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}, {}}, 5750, 540},
    {528, 8, {"Multas, recargos, intereses moratorios y sanciones.", "Base Legal:Inc.c) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}, {}}, 6290, 540},
    {529, 9, {"Donaciones y cualquier acto de liberalidad.", "Base Legal:Inc.d) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}, {}}, 6830, 540},
    {530, 10, {"Sumas Invertidas en adquisición de bienes o mejoras de ", "carácter permanente cargado a gastos.", "Base Legal : Inc. e) del Artículo 44 y Artículo 41 ", "del TUO de la Ley del Imp. a la Renta"}, 7370, 1080},
    {531, 11, {"Las asignaciones destinadas a la constitución de reservas o", "provisiones cuya deducción no admite la Ley del Imp.a la Renta", "Base Legal:Inc.f) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}}, 8450, 810},
    {532, 12, {"Parte que exceda el porcentaje usual de comisiones ", "mercantiles originadas en el exterior", "Base Legal:Inc.h) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}}, 9260, 810},
    {533, 13, {"Gastos cuya documentación sustentatoria no cumpla con los ", "requisitos y caract. establecidas en el Regl. de Comp. de Pago", "Base Legal:Inc j) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}}, 10070, 810},
    {534, 14, {"El Impuesto General a las Ventas que grava el retiro de bienes", "Base Legal:Inc k) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}, {}}, 10880, 540},
    {535, 15, {"Impuesto a la Renta de Terceros asumido por el contribuyente.", "Base Legal : Artículo 47 del TUO de la Ley del Imp. a la Renta", {}, {}}, 11420, 540},
    {536, 16, {"La parte de los intereses que no excede el monto de ", "los ingresos por intereses exonerados.", "Base Legal:Inc.a) del Artículo 37 del TUO de la Ley del Imp.a la Renta", {}}, 11960, 810},
    {537, 17, {"Castigos por deudas incobrables que incumplen con", "los requisitos legales.", "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del ", "Imp. a la Renta  e Inc. g) del Artículo 21 del Reglamento"}, 12770, 1080},
    {538, 18, {"Provisiones por deudas de cobranza dudosa que incumplen con ", "los requisitos legales.", "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del  ", "Imp. a la Renta e Inc. f) del Artículo 21 del Reglamento"}, 13850, 1080},
};
constexpr Concepto kAdicionesB[] = {
    {539, 19, {"Exceso de remuneraciones al Directorio(6% de la ", "utilidad comercial)", "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Imp.", "a la Renta e Inc. l) del Artículo 21 del Reglamento"}, 620, 1080},
    {540, 20, {"Exceso de gastos de Representación (0.5% ingresos  brutos,", "límite 40 UIT)", "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Imp. a la ", "Renta e Inc. m) del Artículo 21 del Reglamento"}, 1700, 1080},
    {541, 21, {"Exceso de viáticos cargados a gastos.", "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del ", "Imp. a la Renta y  Artículo 21 del Reglamento", {}}, 2780, 810},
    {542, 22, {"Exceso de Gastos sustentados con boleta de venta.", "Base Legal : Artículo 37 del TUO de la Ley del Imp. a la Renta e ", "Inc. ñ) del Artículo 21 del Reglamento", {}}, 3590, 810},
    {543, 23, {"Gastos no devengados cargados a resultados.", "Base Legal:Inc.a) del Artículo 57 del TUO de la Ley del Imp.a la Renta", {}, {}}, 4400, 540},
    {544, 24, {"Gastos de ejercicios anteriores.", "Base Legal:Inc.a) del Artículo 57 del TUO de la Ley del Imp.a la Renta", {}, {}}, 4940, 540},
    {545, 25, {"Costos y/o Gastos pagados sin utilizar Medios de Pago. ", "Base Legal: artículo 8° de la Ley 28194", {}, {}}, 5480, 540},
    {590, 27, {"Ajustes por aplicación de las normas de Precios de Transferencia", "Base Legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta.", {}, {}}, 6020, 540},
    {546, 26, {"Otros", {}, {}, {}}, 6560, 540},
};
// Section II (box 105), page B.
constexpr Concepto kDeducciones[] = {
    {547, 0, {"Depreciaciones de activo fijo.", "Base Legal : Inc. f) del Artículo 37, 39 y 40  ", "del TUO de la Ley del Impuesto a la Renta y Artículo 22 del Reglamento", {}}, 8450, 810},
    {548, 1, {"Deducciones por arrendamiento financiero.", "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC", {}, {}}, 9260, 540},
    {549, 2, {"La amortización de llaves, marcas,patentes,procedimientos de", "fabricación,juanillos y otros activos intangibles similares.", "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "e Inc. a) del Artículo 25 del Reglamento"}, 9800, 1080},
    {550, 3, {"Deducciones  para lo señalado en el Artículo 63 ", "en empresas de construcción o similares.", "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta ", "y Artículo 36 del Reglamento"}, 10880, 1080},
    {551, 4, {"Dividendos percibidos.", "Artículo 24-B del TUO de la Ley del Impuesto a la Renta", {}, {}}, 11960, 540},
    {552, 5, {"Ingresos financieros exonerados neto.", "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta ", "e Inc. p) del Artículo 21 del Reglamento", {}}, 12500, 810},
    {553, 6, {"Deducciones por personal con discapacidad empleado.", "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta.", {}, {}}, 13310, 540},
    {600, 8, {"Ajustes por aplicación de las normas de Precios de Transferencia", "Base Legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta.", {}, {}}, 13850, 540},
    {554, 7, {"Otros", {}, {}, {}}, 14390, 270},
};

// The row rule: the lines at x 300, 270 apart; the row's frame; the amount on the first line;
// the amount's frame.
template <class S>
constexpr void Filas(S& s, std::span<const Concepto> filas, std::string_view fuente) {
  for (const Concepto& f : filas) {
    int y = f.y;
    for (std::string_view l : f.lineas) {
      if (l.empty()) break;
      s.Pon(PiezaLiteral(300, y, l));
      y += kAltoFila;
    }
    const int marco = f.y - kTextoSobreMarco;
    s.Pon(PiezaMarco(150, marco, 11000, marco + f.alto));
    s.Pon(Monto(9000, f.y, fuente, f.slot));
    s.Pon(PiezaMarco(8900, marco, 11000, marco + f.alto));
  }
}
// A total row: its label, frame, amount and the amount's frame.
template <class S>
constexpr void Total(S& s, std::string_view etiqueta, std::string_view fuente, int y, int alto) {
  s.Pon(PiezaLiteral(300, y, etiqueta));
  s.Pon(PiezaMarco(150, y - kTextoSobreMarco, 11000, y - kTextoSobreMarco + alto));
  s.Pon(Monto(9000, y, fuente));
  s.Pon(PiezaMarco(8900, y - kTextoSobreMarco, 11000, y - kTextoSobreMarco + alto));
}
// A section's title row, the rule under it and the amount column's heading, from frame top `marco`.
template <class S>
constexpr void Cabecera(S& s, std::string_view titulo, int marco) {
  s.Pon(PiezaLiteral(300, marco + kTextoSobreMarco, titulo, true, 9));
  s.Pon(PiezaMarco(150, marco, 11000, marco + kAltoFila));
  marco += kAltoFila;
  s.Pon(PiezaMarco(150, marco, 11000, marco));
  s.Pon(PiezaLiteral(9400, marco + kTextoSobreMarco, "    Monto", true));
  s.Pon(PiezaMarco(8900, marco, 11000, marco + kAltoFila));
}

constexpr auto kPiezasA = ArmaPiezas([](auto& s) {
  Cabecera(s, "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)", 300);
  Filas(s, kAdicionesA, "adicion");
});
constexpr auto kPiezasB = ArmaPiezas([](auto& s) {
  s.Pon(PiezaLiteral(9400, 350, "    Monto", true));
  s.Pon(PiezaMarco(8900, 300, 11000, 570));
  Filas(s, kAdicionesB, "adicion");
  Total(s, "TOTAL ADICIONES", "total103", 7100, 540);
});
constexpr auto kPiezasII = ArmaPiezas([](auto& s) {
  Cabecera(s, "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)", 7860);
  Filas(s, kDeducciones, "deduccion");
  Total(s, "TOTAL DEDUCCIONES", "total105", 14660, 270);
});
constexpr Plantilla kPaginaA{.piezas = kPiezasA};
constexpr Plantilla kPaginaB{.piezas = kPiezasB};
constexpr Plantilla kSeccionII{.piezas = kPiezasII};

// Section V: the years of the loss carry-forward, their two boxes and the text y.
struct Anio {
  std::string_view anio;
  int casillaSaldo;
  std::string_view saldo;  // the value names of the two boxes
  std::string_view compensacion;
  int y;
};
constexpr Anio kAnios[] = {
    {"2002", 881, "casilla:881", "casilla:885", 890},  {"2003", 882, "casilla:882", "casilla:886", 1160},
    {"2004", 883, "casilla:883", "casilla:887", 1430}, {"2005", 884, "casilla:884", "casilla:888", 1700},
    {"2006", 889, "casilla:889", "casilla:890", 1970}, {"2007", 891, "casilla:891", "casilla:892", 2240},
    {"2008", 893, "casilla:893", "casilla:894", 2510},
};
constexpr auto kPiezasC = ArmaPiezas([](auto& s) {
  s.Pon(PiezaLiteral(300, 350, "V.-  ASISTENTE DE LA CASILLA 108 (Pérdida Tributaria compensable de ejercicios anteriores)", true, 9));
  s.Pon(PiezaMarco(150, 300, 10000, 570));
  s.Pon(PiezaMarco(3400, 570, 10000, 840));
  s.Pon(PiezaLiteral(3600, 620, "Saldo de pérdidas al 31/12/2009", true));
  s.Pon(PiezaMarco(150, 570, 10000, 570));
  s.Pon(PiezaLiteral(7200, 620, "Compensación de Pérdidas", true));
  s.Pon(PiezaMarco(150, 570, 10000, 840));
  s.Pon(PiezaMarco(7000, 570, 10000, 840));
  for (const Anio& a : kAnios) {
    s.Pon(PiezaLiteral(300, a.y, a.anio));
    s.Pon(Monto(5150, a.y, a.saldo));
    s.Pon(Monto(8100, a.y, a.compensacion));
  }
  s.Pon(PiezaLiteral(300, 2780, "Total"));
  s.Pon(Monto(5150, 2780, "saldoTotal"));
  s.Pon(PiezaTexto({.x = 8100, .y = 2780, .fuente = "casilla108", .ancho = 16, .alineacion = A::Derecha,
                    .omiteVacio = true}));
});
constexpr Plantilla kPaginaC{.piezas = kPiezasC};

// Sections VI to VIII: each a title row and its box rows, the next one right below.
constexpr FilaCasilla kCasilla476[] = {{"Ingresos Inafectos", 430}, {"Ingresos exonerados", 431}};
constexpr FilaCasilla kCasilla477[] = {{"Ingresos Afectos", 432}, {"Ingresos exonerados", 433}};
constexpr FilaCasilla kCasilla486[] = {
    {"Participación de los Trabajadores", 434},
    {"Participación Comunidad Laboral", 435},
    {"Participación Patrimonial de los Trabajadores", 436},
    {"Investigación Científica y Tecnológica", 437},
    {"Distribución Legal de la Renta Neta, ACM", 438},
};
constexpr Campo kTituloVI[] = {
    {.x = 300, .y = 350, .texto = "VI.- ASISTENTE DE LA CASILLA 476 (Otros Ingresos no gravados)", .negrita = true, .tamano = 9}};
constexpr Campo kTituloVII[] = {{.x = 300, .y = 1160,
                                 .texto = "VII.- ASISTENTE DE LA CASILLA 477 (Enajen. de val. y bienes del act. f.)",
                                 .negrita = true, .tamano = 9}};
constexpr Campo kTituloVIII[] = {
    {.x = 300, .y = 1970, .texto = "VIII.- ASISTENTE DE LA CASILLA 486 (Distribución Legal)", .negrita = true, .tamano = 9}};
constexpr Marco kMarcoVI[] = {{150, 300, 8500, 570}};
constexpr Marco kMarcoVII[] = {{150, 1110, 8500, 1380}};
constexpr Marco kMarcoVIII[] = {{150, 1920, 8500, 2190}};
constexpr BloqueCasillas kFilasVI[] = {{570, kCasilla476, TipoFila::Balance}};
constexpr BloqueCasillas kFilasVII[] = {{1380, kCasilla477, TipoFila::Balance}};
constexpr BloqueCasillas kFilasVIII[] = {{2190, kCasilla486, TipoFila::Balance}};
constexpr Plantilla kSeccionVI{kTituloVI, kMarcoVI, {}, {}, 0, 0, kFilasVI};
constexpr Plantilla kSeccionVII{kTituloVII, kMarcoVII, {}, {}, 0, 0, kFilasVII};
constexpr Plantilla kSeccionVIII{kTituloVIII, kMarcoVIII, {}, {}, 0, 0, kFilasVIII};

// The stored values of the sub-boxes, by slot, and their total in whole units.
struct Subcasillas {
  std::array<std::string, 28> valores{};
  std::int64_t total = 0;
};
Subcasillas Lee(jet::Database& db, const ContextoDeclaracion& c, std::string_view rango, int desde, int otra,
                int slotOtra) {
  Subcasillas s;
  const auto donde = c.clave.Donde();
  jet::Recordset rs = db.OpenSnapshot(
      "SELECT CASILLA, I_VALOR FROM " + c.clave.Tabla("DET") + " WHERE " + donde.sql + std::string(rango), donde.params);
  for (; !rs.Eof(); rs.MoveNext()) {
    const int n = static_cast<int>(vb::RoundHalfEven(vb::Val(rs["CASILLA"].toText())));
    const std::string valor = rs["I_VALOR"].toText();
    s.valores[static_cast<std::size_t>(n == otra ? slotOtra : n - desde)] = valor;
    s.total += Unidades(valor);
  }
  return s;
}

}  // namespace

std::int16_t pAsistenteAdicDeduc(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c, std::int16_t hoja,
                                 const ListaOtros& otros) {
  Maqueta maqueta(comandos);
  const Subcasillas adiciones =
      Lee(db, c, " AND ((VAL(CASILLA) >= 520 AND VAL(CASILLA) <= 546) OR VAL(CASILLA) = 590)", 520, 590, 27);
  Subcasillas deducciones;
  Datos datos;
  datos.valor = [&](std::string_view nombre) -> std::string {
    return std::to_string(nombre == "total103" ? adiciones.total : deducciones.total);
  };
  datos.valorFila = [&](int slot, std::string_view nombre) -> std::string {
    return (nombre == "adicion" ? adiciones : deducciones).valores[static_cast<std::size_t>(slot)];
  };
  maqueta.Sigue(kPaginaA, datos, hoja);
  hoja = SiguienteHoja(hoja);
  maqueta.Escribe(kPaginaB, datos, hoja);
  deducciones = Lee(db, c, " AND ((VAL(CASILLA) >= 547 AND VAL(CASILLA) <= 554) OR VAL(CASILLA) = 600)", 547, 600, 8);
  maqueta.Sigue(kSeccionII, datos, hoja);
  if (otros) {
    hoja = otros(103, hoja);
    hoja = otros(105, hoja);
  }
  return EscribePerdidasYDistribucion(comandos, c, hoja);
}

std::int16_t EscribePerdidasYDistribucion(Comandos& comandos, const ContextoDeclaracion& c, std::int16_t hoja) {
  std::int64_t saldos = 0;
  for (const Anio& a : kAnios) saldos += Unidades(c.Casilla(a.casillaSaldo));
  Datos datos;
  datos.valor = [&](std::string_view nombre) -> std::string {
    if (nombre.starts_with("casilla:")) return c.Casilla(static_cast<int>(vb::Val(nombre.substr(8))));
    if (nombre == "saldoTotal") return std::to_string(saldos < 0 ? -saldos : saldos);
    // Box 108: "0" when empty, its absolute value when a number, nothing otherwise.
    const std::string v = vb::Trim(c.Casilla(108));
    if (v.empty()) return "0";
    const std::optional<double> n = vb::ToNumber(v);
    return n ? vb::Format(std::abs(*n), kPicMonto) : std::string();
  };
  datos.casilla = [&c](int n) { return c.Casilla(n); };
  Maqueta maqueta(comandos);
  hoja = SiguienteHoja(hoja);
  maqueta.Escribe(kPaginaC, datos, hoja);
  hoja = SiguienteHoja(hoja);
  maqueta.Escribe(kSeccionVI, datos, hoja);
  maqueta.Sigue(kSeccionVII, datos, hoja);
  maqueta.Sigue(kSeccionVIII, datos, hoja);
  return hoja;
}

}  // namespace printing
