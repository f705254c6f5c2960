/*
 * Prints the worksheets behind boxes 103, 105, 108, 476, 477 and 486 of the declaration. Constant
 * tables of concepts, years and boxes are laid out into templates at compile time, and at run time
 * Datos objects answer each template's requests for box values and totals. The additions and
 * deductions are read from the database into Subcasillas, while the loss and distribution pages
 * take their boxes from the context. The page index is handed from step to step, so the drawing
 * order fixes the page numbers. A separate walk gives a visitor the same templates with the same
 * data.
 */
#include "paginas_adic_deduc.h"

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "database.h"
#include "filas.h"
#include "paginas_anexos.h"
#include "plantilla.h"
#include "recordset.h"
#include "vb.h"

namespace printing {
namespace {

using A = Alineacion;
// Also used by DatosPerdidas to format box 108, so that its total looks like the amounts above it:
// 1234567 becomes 1,234,567 and zero stays 0.
constexpr std::string_view kPicMonto = "###,###,###,##0";

// An amount right-aligned to 16 under the picture of these pages.
constexpr Pieza Monto(int x, int y, Referencia valor) {
  // The casts are needed because braces do not accept an int variable for a 16-bit field. The
  // largest y used here, 14660, fits well within that range.
  return PiezaTexto({.x = static_cast<std::int16_t>(x),
                     .y = static_cast<std::int16_t>(y),
                     .valor = valor,
                     .formato = kPicMonto,
                     .ancho = 16,
                     .alineacion = A::Derecha});
}

// One concept row: its box, its concept and legal-basis lines, the y of its first line and its
// height (the frame from 50 above the first line).
struct Concepto {
  std::int16_t casilla;
  // Filled from the front: Filas stops at the first empty line, so any text after a gap would not
  // be printed.
  std::array<std::string_view, 4> lineas;
  int y;
  // Rows are stacked by hand, so y plus alto must give the y of the next row: 520 has 890 + 810 =
  // 1700, where 521 starts. It is normally 270 for each line of text. Changing one height means
  // moving every row below it, and the total as well.
  int alto;
};

// Section I (box 103): page A, then page B.
constexpr Concepto kAdicionesA[] = {
    {520,
     {"Mayor depreciación como consecuencia de revaluaciones ",
      "voluntarias.",
      "Base Legal : Inc. I) del Artículo 44",
      {}},
     890,
     810},
    {521,
     {"Depreciaciones de activo fijo en exceso.",
      "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley ",
      "Imp. a la Renta y Artículo 22 del Reglamento",
      {}},
     1700,
     810},
    {522,
     {"Mermas y desmedros de existencias no sustentados.",
      "Base Legal:Inc f) del Artículo 37 del TUO de la Ley del Imp.a la Renta",
      {},
      {}},
     2510,
     540},
    {523, {"Adiciones por arrendamiento financiero.", "Base Legal : D.Leg 299 y modificatorias", {}, {}}, 3050, 540},
    {524,
     {"La amortización de llaves, marcas,patentes,procedimientos de ",
      "fabricación, juanillos y otros activos intangibles similares.",
      "Base Legal:Inc.g) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {}},
     3590,
     810},
    {525,
     {"Agregados para lo señalado en el Artículo 63 en empresas de ",
      "construcción o similares.",
      "Base Legal : Artículo 63 del TUO de la Ley del Imp. a la Renta",
      {}},
     4400,
     810},
    {526,
     {"Gastos Personales y de sustento del contribuyente y sus famil.",
      "Base Legal:Inc.a) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {},
      {}},
     5210,
     540},
    {527,
     {"El Impuesto a la Renta.", "Base Legal:Inc.b) del Artículo 44 del TUO de la Ley del Imp.a la Renta", {}, {}},
     5750,
     540},
    {528,
     {"Multas, recargos, intereses moratorios y sanciones.",
      "Base Legal:Inc.c) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {},
      {}},
     6290,
     540},
    {529,
     {"Donaciones y cualquier acto de liberalidad.",
      "Base Legal:Inc.d) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {},
      {}},
     6830,
     540},
    {530,
     {"Sumas Invertidas en adquisición de bienes o mejoras de ", "carácter permanente cargado a gastos.",
      "Base Legal : Inc. e) del Artículo 44 y Artículo 41 ", "del TUO de la Ley del Imp. a la Renta"},
     7370,
     1080},
    {531,
     {"Las asignaciones destinadas a la constitución de reservas o",
      "provisiones cuya deducción no admite la Ley del Imp.a la Renta",
      "Base Legal:Inc.f) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {}},
     8450,
     810},
    {532,
     {"Parte que exceda el porcentaje usual de comisiones ",
      "mercantiles originadas en el exterior",
      "Base Legal:Inc.h) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {}},
     9260,
     810},
    {533,
     {"Gastos cuya documentación sustentatoria no cumpla con los ",
      "requisitos y caract. establecidas en el Regl. de Comp. de Pago",
      "Base Legal:Inc j) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {}},
     10070,
     810},
    {534,
     {"El Impuesto General a las Ventas que grava el retiro de bienes",
      "Base Legal:Inc k) del Artículo 44 del TUO de la Ley del Imp.a la Renta",
      {},
      {}},
     10880,
     540},
    {535,
     {"Impuesto a la Renta de Terceros asumido por el contribuyente.",
      "Base Legal : Artículo 47 del TUO de la Ley del Imp. a la Renta",
      {},
      {}},
     11420,
     540},
    {536,
     {"La parte de los intereses que no excede el monto de ",
      "los ingresos por intereses exonerados.",
      "Base Legal:Inc.a) del Artículo 37 del TUO de la Ley del Imp.a la Renta",
      {}},
     11960,
     810},
    {537,
     {"Castigos por deudas incobrables que incumplen con", "los requisitos legales.",
      "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del ",
      "Imp. a la Renta  e Inc. g) del Artículo 21 del Reglamento"},
     12770,
     1080},
    {538,
     {"Provisiones por deudas de cobranza dudosa que incumplen con ", "los requisitos legales.",
      "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del  ",
      "Imp. a la Renta e Inc. f) del Artículo 21 del Reglamento"},
     13850,
     1080},
};
// Starts at 620 because page B has only the amount heading above it, in a frame that ends at 570.
// Box 590 is printed between 545 and 546 although its number lies outside their range, which is
// why Lee takes one extra box. The last row ends at 6560 + 540 = 7100, the y given to the total.
constexpr Concepto kAdicionesB[] = {
    {539,
     {"Exceso de remuneraciones al Directorio(6% de la ", "utilidad comercial)",
      "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Imp.",
      "a la Renta e Inc. l) del Artículo 21 del Reglamento"},
     620,
     1080},
    {540,
     {"Exceso de gastos de Representación (0.5% ingresos  brutos,", "límite 40 UIT)",
      "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Imp. a la ",
      "Renta e Inc. m) del Artículo 21 del Reglamento"},
     1700,
     1080},
    {541,
     {"Exceso de viáticos cargados a gastos.",
      "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del ",
      "Imp. a la Renta y  Artículo 21 del Reglamento",
      {}},
     2780,
     810},
    {542,
     {"Exceso de Gastos sustentados con boleta de venta.",
      "Base Legal : Artículo 37 del TUO de la Ley del Imp. a la Renta e ",
      "Inc. ñ) del Artículo 21 del Reglamento",
      {}},
     3590,
     810},
    {543,
     {"Gastos no devengados cargados a resultados.",
      "Base Legal:Inc.a) del Artículo 57 del TUO de la Ley del Imp.a la Renta",
      {},
      {}},
     4400,
     540},
    {544,
     {"Gastos de ejercicios anteriores.",
      "Base Legal:Inc.a) del Artículo 57 del TUO de la Ley del Imp.a la Renta",
      {},
      {}},
     4940,
     540},
    {545,
     {"Costos y/o Gastos pagados sin utilizar Medios de Pago. ", "Base Legal: artículo 8° de la Ley 28194", {}, {}},
     5480,
     540},
    {590,
     {"Ajustes por aplicación de las normas de Precios de Transferencia",
      "Base Legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta.",
      {},
      {}},
     6020,
     540},
    {546, {"Otros", {}, {}, {}}, 6560, 540},
};
// Section II (box 105), page B.
constexpr Concepto kDeducciones[] = {
    {547,
     {"Depreciaciones de activo fijo.",
      "Base Legal : Inc. f) del Artículo 37, 39 y 40  ",
      "del TUO de la Ley del Impuesto a la Renta y Artículo 22 del Reglamento",
      {}},
     8450,
     810},
    {548,
     {"Deducciones por arrendamiento financiero.", "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC", {}, {}},
     9260,
     540},
    {549,
     {"La amortización de llaves, marcas,patentes,procedimientos de",
      "fabricación,juanillos y otros activos intangibles similares.",
      "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta",
      "e Inc. a) del Artículo 25 del Reglamento"},
     9800,
     1080},
    {550,
     {"Deducciones  para lo señalado en el Artículo 63 ", "en empresas de construcción o similares.",
      "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta ", "y Artículo 36 del Reglamento"},
     10880,
     1080},
    {551, {"Dividendos percibidos.", "Artículo 24-B del TUO de la Ley del Impuesto a la Renta", {}, {}}, 11960, 540},
    {552,
     {"Ingresos financieros exonerados neto.",
      "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta ",
      "e Inc. p) del Artículo 21 del Reglamento",
      {}},
     12500,
     810},
    {553,
     {"Deducciones por personal con discapacidad empleado.",
      "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta.",
      {},
      {}},
     13310,
     540},
    {600,
     {"Ajustes por aplicación de las normas de Precios de Transferencia",
      "Base Legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta.",
      {},
      {}},
     13850,
     540},
    {554, {"Otros", {}, {}, {}}, 14390, 270},
};

// The row rule: the lines at x 300, 270 apart; the row's frame; the amount on the first line;
// the amount's frame.
template <class S>
constexpr void Filas(S& s, std::span<const Concepto> filas) {
  // For box 522, with y 2510 and height 540, the two lines stand at 2510 and 2780 and the frames
  // run from 2460 to 3000, which is where the frame of box 523 begins.
  for (const Concepto& f : filas) {
    int y = f.y;
    for (std::string_view l : f.lineas) {
      if (l.empty()) break;
      s.Pon(PiezaLiteral(300, y, l));
      y += kAltoFila;
    }
    // Taken from f.y and not from y, which the loop above has already moved past the last line.
    const int marco = f.y - kTextoSobreMarco;
    // The height comes from the table and not from the lines printed, so a row may be taller than
    // its text, as box 546 is with one line in 540.
    s.Pon(PiezaMarco(150, marco, 11000, marco + f.alto));
    s.Pon(Monto(9000, f.y, Casilla{f.casilla}));
    s.Pon(PiezaMarco(8900, marco, 11000, marco + f.alto));
  }
}
// A total row: its label, frame, amount and the amount's frame.
template <class S>
constexpr void Total(S& s, std::string_view etiqueta, Dato total, int y, int alto) {
  // The y is that of the text, as in Concepto, so a total can take the y where the last row ends
  // and its frame closes up with that row. Here the amount is a Dato, worked out from the rows,
  // and not a stored box.
  s.Pon(PiezaLiteral(300, y, etiqueta));
  s.Pon(PiezaMarco(150, y - kTextoSobreMarco, 11000, y - kTextoSobreMarco + alto));
  s.Pon(Monto(9000, y, total));
  s.Pon(PiezaMarco(8900, y - kTextoSobreMarco, 11000, y - kTextoSobreMarco + alto));
}
// A section's title row, the rule under it and the amount column's heading, from frame top `marco`.
template <class S>
constexpr void Cabecera(S& s, std::string_view titulo, int marco) {
  // From top 300 the title stands at 350 in a frame down to 570, and the amount heading takes the
  // next frame, down to 840. The first concept row must therefore have its text at 890. From 7860
  // the same steps lead to 8450, the first y of kDeducciones.
  s.Pon(PiezaLiteral(300, marco + kTextoSobreMarco, titulo, true, 9));
  s.Pon(PiezaMarco(150, marco, 11000, marco + kAltoFila));
  marco += kAltoFila;
  // A frame whose top and bottom are equal is drawn as a single horizontal line.
  s.Pon(PiezaMarco(150, marco, 11000, marco));
  s.Pon(PiezaLiteral(9400, marco + kTextoSobreMarco, "    Monto", true));
  s.Pon(PiezaMarco(8900, marco, 11000, marco + kAltoFila));
}

// Being constexpr, the whole layout is worked out by the compiler; nothing is computed from the
// tables while printing.
constexpr auto kPiezasA = ArmaPiezas([](auto& s) {
  Cabecera(s, "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)", 300);
  Filas(s, kAdicionesA);
});
// Page B continues section I, so it repeats only the amount heading and leaves out the section
// title that Cabecera would draw.
constexpr auto kPiezasB = ArmaPiezas([](auto& s) {
  s.Pon(PiezaLiteral(9400, 350, "    Monto", true));
  s.Pon(PiezaMarco(8900, 300, 11000, 570));
  Filas(s, kAdicionesB);
  Total(s, "TOTAL ADICIONES", Dato::TotalAdiciones, 7100, 540);
});
// Shares the sheet with page B, so it has to start below it: the frame of the additions total ends
// at 7050 + 540 = 7590 and this title begins at 7860. Rows added to page B would have to push all
// of this down.
constexpr auto kPiezasII = ArmaPiezas([](auto& s) {
  Cabecera(s, "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)", 7860);
  Filas(s, kDeducciones);
  Total(s, "TOTAL DEDUCCIONES", Dato::TotalDeducciones, 14660, 270);
});
constexpr Plantilla kPaginaA{.piezas = kPiezasA};
constexpr Plantilla kPaginaB{.piezas = kPiezasB};
// Kept apart from kPaginaB, though on the same sheet, so that the deductions can be read between
// drawing the two.
constexpr Plantilla kSeccionII{.piezas = kPiezasII};

// Section V: the years of the loss carry-forward, their two boxes and the text y.
struct Anio {
  std::string_view anio;
  int saldo;  // the two boxes
  int compensacion;
  int y;
};
// The box numbers follow no single step: 2002 to 2005 pair 881 with 885 and so on, up to 884 with
// 888, while from 2006 the two boxes are neighbours, as 889 and 890. They must be listed and
// cannot be computed from the year. The last y, 2510, plus 270 gives the 2780 of the total row.
constexpr Anio kAnios[] = {
    {"2002", 881, 885, 890},  {"2003", 882, 886, 1160}, {"2004", 883, 887, 1430}, {"2005", 884, 888, 1700},
    {"2006", 889, 890, 1970}, {"2007", 891, 892, 2240}, {"2008", 893, 894, 2510},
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
  // Year rows get no frames of their own, only the year and its two amounts.
  for (const Anio& a : kAnios) {
    s.Pon(PiezaLiteral(300, a.y, a.anio));
    s.Pon(Monto(5150, a.y, Casilla{a.saldo}));
    s.Pon(Monto(8100, a.y, Casilla{a.compensacion}));
  }
  s.Pon(PiezaLiteral(300, 2780, "Total"));
  s.Pon(Monto(5150, 2780, Dato::SaldoPerdidas));
  // Not built with Monto, because DatosPerdidas returns box 108 already formatted, or an empty
  // text that omiteVacio is there to handle.
  s.Pon(PiezaTexto({.x = 8100,
                    .y = 2780,
                    .valor = Dato::PerdidaCompensable,
                    .ancho = 16,
                    .alineacion = A::Derecha,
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
constexpr Campo kTituloVI[] = {{.x = 300,
                                .y = 350,
                                .texto = "VI.- ASISTENTE DE LA CASILLA 476 (Otros Ingresos no gravados)",
                                .negrita = true,
                                .tamano = 9}};
constexpr Campo kTituloVII[] = {{.x = 300, .y = 1160,
                                 .texto = "VII.- ASISTENTE DE LA CASILLA 477 (Enajen. de val. y bienes del act. f.)",
                                 .negrita = true, .tamano = 9}};
constexpr Campo kTituloVIII[] = {
    {.x = 300, .y = 1970, .texto = "VIII.- ASISTENTE DE LA CASILLA 486 (Distribución Legal)", .negrita = true, .tamano = 9}};
constexpr Marco kMarcoVI[] = {{150, 300, 8500, 570}};
// Starts where section VI ends: its rows begin at 570 and two of them at 270 each reach 1110. In
// the same way section VII reaches 1380 + 540 = 1920, the top of section VIII. A row added to one
// section shifts the title, frame and rows of those after it.
constexpr Marco kMarcoVII[] = {{150, 1110, 8500, 1380}};
constexpr Marco kMarcoVIII[] = {{150, 1920, 8500, 2190}};
constexpr BloqueCasillas kFilasVI[] = {{570, kCasilla476, TipoFila::Balance}};
constexpr BloqueCasillas kFilasVII[] = {{1380, kCasilla477, TipoFila::Balance}};
constexpr BloqueCasillas kFilasVIII[] = {{2190, kCasilla486, TipoFila::Balance}};
constexpr Plantilla kSeccionVI{.campos = kTituloVI, .marcos = kMarcoVI, .bloques = kFilasVI};
constexpr Plantilla kSeccionVII{.campos = kTituloVII, .marcos = kMarcoVII, .bloques = kFilasVII};
constexpr Plantilla kSeccionVIII{.campos = kTituloVIII, .marcos = kMarcoVIII, .bloques = kFilasVIII};

// Listed in printing order. RecorreAdicDeduc picks the data for each entry by comparing these
// pointers, so an entry must point to the named constant and not to a copy.
constexpr PlantillaNombrada kPlantillas[] = {
    {"paginaA", &kPaginaA},     {"paginaB", &kPaginaB},       {"seccionII", &kSeccionII},     {"paginaC", &kPaginaC},
    {"seccionVI", &kSeccionVI}, {"seccionVII", &kSeccionVII}, {"seccionVIII", &kSeccionVIII},
};

// The stored values of the sub-boxes of one box, by box number, and their total in whole units.
struct Subcasillas {
  // Holds the text as stored, for printing; a box with no row has no entry, which DatosSubcasillas
  // turns into an empty text.
  std::map<int, std::string> valores;
  std::int64_t total = 0;
};
// The declaration's box rows from box `desde` to `hasta` and box `otra`.
Subcasillas Lee(jet::Database& db, const ContextoDeclaracion& c, int desde, int hasta, int otra) {
  Subcasillas s;
  esquema::Filas det(db, "DET", c.clave);
  // The single box is written as a range from itself to itself, so both cases go through the same
  // query code.
  const esquema::Entre rangos[] = {{"CASILLA", desde, hasta}, {"CASILLA", otra, otra}};
  // Each range is passed to Donde alone and runs as its own query; the results gather in the same
  // map and total. Without rows the loop does nothing and the total stays 0.
  for (const esquema::Entre& rango : rangos) {
    const auto donde = det.Donde({}, std::span(&rango, 1));
    jet::Recordset rs =
        db.OpenSnapshot("SELECT CASILLA, I_VALOR FROM " + det.Tabla() + " WHERE " + donde.sql, donde.params);
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string valor = rs["I_VALOR"].toText();
      // The box number is read as text and parsed, so that it can serve as the integer key the
      // lookups use.
      s.valores[static_cast<int>(vb::Val(rs["CASILLA"].toText()))] = valor;
      // The total is summed from the rows read here and does not come from a stored total box.
      s.total += Unidades(valor);
    }
  }
  return s;
}

// The values of pages A, B and section II: the sub-boxes and their totals.
Datos DatosSubcasillas(const Subcasillas& adiciones, const Subcasillas& deducciones) {
  // Both lookups capture the two arguments by reference, so these must outlive the returned
  // object. It also means that values filled in later are seen, which pAsistenteAdicDeduc relies
  // on for the deductions.
  Datos datos;
  datos.casilla = [&](int n) -> std::optional<std::string> {
    // These ranges must agree with the ones passed to Lee and with the boxes in the concept
    // tables; a box outside them gets no answer even if it was read.
    const bool adicion = (n >= 520 && n <= 546) || n == 590;
    const bool deduccion = (n >= 547 && n <= 554) || n == 600;
    if (!adicion && !deduccion) return std::nullopt;
    const Subcasillas& s = adicion ? adiciones : deducciones;
    const auto it = s.valores.find(n);
    // A known box without a row gives an empty text, which is distinct from the nullopt returned
    // above for a box that does not belong to these pages.
    return it == s.valores.end() ? std::string() : it->second;
  };
  datos.dato = [&](Dato d, int) -> std::optional<std::string> {
    if (d == Dato::TotalAdiciones) return std::to_string(adiciones.total);
    if (d == Dato::TotalDeducciones) return std::to_string(deducciones.total);
    return std::nullopt;
  };
  return datos;
}

// The values of pages C and D: the context's boxes, the balances' sum and box 108.
Datos DatosPerdidas(const ContextoDeclaracion& c) {
  // Summed once and captured by value, whereas the context is captured by reference and must
  // outlive the returned object.
  std::int64_t saldos = 0;
  for (const Anio& a : kAnios) saldos += Unidades(c.Casilla(a.saldo));
  Datos datos;
  datos.casilla = [&c](int n) -> std::optional<std::string> {
    // Keeps numbers outside the context's boxes from reaching its lookup.
    if (n < 1 || n > ContextoDeclaracion::kUltimaCasilla) return std::nullopt;
    return c.Casilla(n);
  };
  datos.dato = [&c, saldos](Dato d, int) -> std::optional<std::string> {
    // Printed without a sign: balances of -300 and -200 add up to -500 and show as 500.
    if (d == Dato::SaldoPerdidas) return std::to_string(saldos < 0 ? -saldos : saldos);
    if (d != Dato::PerdidaCompensable) return std::nullopt;
    // Box 108: "0" when empty, its absolute value when a number, nothing otherwise.
    const std::string v = vb::Trim(c.Casilla(108));
    if (v.empty()) return "0";
    // For example, "-1500" gives 1,500, while a text that is not a number gives an empty result.
    const std::optional<double> n = vb::ToNumber(v);
    return n ? vb::Format(std::abs(*n), kPicMonto) : std::string();
  };
  return datos;
}

}  // namespace

// Takes the index of the sheet on which page A is drawn and returns the index of the last page
// written.
std::int16_t pAsistenteAdicDeduc(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c, std::int16_t hoja,
                                 const ListaOtros& otros) {
  Maqueta maqueta(comandos);
  const Subcasillas adiciones = Lee(db, c, 520, 546, 590);
  // Still empty when datos is built, but datos refers to this very object, so it must be filled in
  // place and not replaced by another variable.
  Subcasillas deducciones;
  const Datos datos = DatosSubcasillas(adiciones, deducciones);
  maqueta.Sigue(kPaginaA, datos, hoja);
  hoja = SiguienteHoja(hoja);
  maqueta.Escribe(kPaginaB, datos, hoja);
  // Must come before section II is drawn, since its amounts and its total are looked up at that
  // moment. Pages A and B ask only for additions, so they do not need it.
  deducciones = Lee(db, c, 547, 554, 600);
  maqueta.Sigue(kSeccionII, datos, hoja);
  // The callback is optional. Each call returns the last page it reached, and that index must be
  // carried into the next call or pages would be numbered twice.
  if (otros) {
    hoja = otros(103, hoja);
    hoja = otros(105, hoja);
  }
  return EscribePerdidasYDistribucion(comandos, c, hoja);
}

std::int16_t EscribePerdidasYDistribucion(Comandos& comandos, const ContextoDeclaracion& c, std::int16_t hoja) {
  const Datos datos = DatosPerdidas(c);
  Maqueta maqueta(comandos);
  // The index received is that of a page already used, so it is advanced before page C and again
  // before the sheet of sections VI to VIII. Starting from 5, page C is 6 and the sections share
  // 7, which is returned.
  hoja = SiguienteHoja(hoja);
  maqueta.Escribe(kPaginaC, datos, hoja);
  hoja = SiguienteHoja(hoja);
  maqueta.Escribe(kSeccionVI, datos, hoja);
  // Uses the same index as section VI, because the three sections have their positions set for one
  // sheet.
  maqueta.Sigue(kSeccionVII, datos, hoja);
  maqueta.Sigue(kSeccionVIII, datos, hoja);
  return hoja;
}

// Reads both groups before the first visit, unlike the printing order, since nothing is drawn
// between them. All the data are locals, so the visitor must not keep the Datos after this
// returns.
void RecorreAdicDeduc(jet::Database& db, const ContextoDeclaracion& c, const VisitaPlantilla& visita) {
  const Subcasillas adiciones = Lee(db, c, 520, 546, 590);
  const Subcasillas deducciones = Lee(db, c, 547, 554, 600);
  const Datos subcasillas = DatosSubcasillas(adiciones, deducciones);
  const Datos perdidas = DatosPerdidas(c);
  // Any template not named in the comparison gets the loss data, so a new one that shows additions
  // or deductions must be added to the condition as well as to kPlantillas.
  for (const PlantillaNombrada& p : kPlantillas)
    visita(p.nombre, *p.plantilla,
           p.plantilla == &kPaginaA || p.plantilla == &kPaginaB || p.plantilla == &kSeccionII ? subcasillas : perdidas);
}

}  // namespace printing
