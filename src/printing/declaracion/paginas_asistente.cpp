/*
 * Prints the assistant page of one box, chosen by its number from a constant table whose entries
 * list the page's parts in print order. The layouts are built at compile time, with the movement
 * grids generated from one list of nine asset classes and the payment grids from a month count.
 * For each part the rows are queried, summed and wrapped in callbacks, which the layout engine
 * asks for each value while it writes. Those callbacks refer to the rows just read, so a part must
 * be written or visited before its rows go out of scope. The walk over all layouts takes the same
 * reading path but begins no page.
 */
#include "paginas_asistente.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database.h"
#include "paginas_anexos.h"
#include "plantilla.h"
#include "recordset.h"
#include "vb.h"

namespace printing {
namespace {

using A = Alineacion;
constexpr std::string_view kPicCelda = "#,###,###,##0";
// Two decimals, for the depreciation percentage; the money columns take the whole-number picture
// above.
constexpr std::string_view kPicTasa = "###,##0.00";

// A value of a row (an asset class, a month) right-aligned in `ancho` under a picture; a
// retirement comes formatted, and without an item when empty.
constexpr Pieza Cifra(int x, int y, Referencia valor, int fila, std::string_view formato = kPicCelda) {
  // A retirement's text already carries its format, so a second picture would be applied to
  // formatted text; the same flag drops the piece when the value is empty.
  const bool retiro = valor.forma == Forma::Retiro;
  return PiezaTexto({.x = static_cast<std::int16_t>(x),
                     .y = static_cast<std::int16_t>(y),
                     .valor = valor,
                     .formato = retiro ? std::string_view() : formato,
                     .ancho = 14,
                     .alineacion = A::Derecha,
                     .omiteVacio = retiro,
                     .fila = fila});
}
// A block's or grid's total: bold, right-aligned to 19.
constexpr Pieza Suma(int x, int y) {
  // No row is set here, because DatosParte answers Dato::Total only for a negative row.
  return PiezaTexto({.x = static_cast<std::int16_t>(x),
                     .y = static_cast<std::int16_t>(y),
                     .valor = Dato::Total,
                     .formato = kPicCelda,
                     .ancho = 19,
                     .alineacion = A::Derecha,
                     .negrita = true});
}
// A literal followed by the fiscal year (Dato::Periodo, or Dato::PeriodoBlanco with a blank after it).
constexpr Pieza ConAnio(int x, int y, std::string_view texto, bool negrita = false, Dato anio = Dato::Periodo) {
  return PiezaTexto({.x = static_cast<std::int16_t>(x),
                     .y = static_cast<std::int16_t>(y),
                     .texto = texto,
                     .valor = anio,
                     .negrita = negrita});
}

// ---- The asset and depreciation movements -------------------------------------------------

// The nine asset classes: their label lines, row top within the grid and row height.
struct ClaseActivo {
  // Label lines from the top; the first empty one ends the label.
  std::array<std::string_view, 3> lineas;
  // Offset from the grid's top, equal to the sum of the heights before it: the fourth class starts
  // at 1080 + 810 = 1890.
  int desde;
  int alto;
};
// The position is also the database key: Lee asks for CLASEACT i + 1 to fill row i, so moving an
// entry would print its amounts beside another class's label.
constexpr ClaseActivo kClases[] = {
    {{"Terrenos", {}, {}}, 0, 540},
    {{"Edificios y", "otras construc.", {}}, 540, 540},
    {{"Maquinaria,", "Equipo y otras", "unid. de explot."}, 1080, 810},
    {{"Unidades de", "Transporte", {}}, 1890, 540},
    {{"Muebles y", "Enseres", {}}, 2430, 540},
    {{"Equipos Diversos", {}, {}}, 2970, 540},
    {{"Unidades de", "Reemplazo", {}}, 3510, 540},
    {{"Unidades", "por recibir", {}}, 4050, 540},
    {{"Trabajos", "en curso", {}}, 4590, 540},
};
// The sum of the class heights, eight of 540 and one of 810. The total line hangs from it, so a
// changed height in kClases must be carried over here.
constexpr int kAltoRejilla = 5130;

// The left and right edges of one frame in a row. Spans may overlap or enclose others, as column
// rules are made by laying frames over each other.
struct Tramo {
  int x1, x2;
};
// One amount column: x is where its 14-character, right-aligned cell starts, not where the digits
// end.
struct ColumnaRejilla {
  int x;
  Referencia valor;  // the column of the movement table
  std::string_view formato = kPicCelda;
};

// A grid of the nine classes from top `g`: every label line first, then class by class its
// row frames and its amounts on its last line.
template <class S>
constexpr void Rejilla(S& s, int g, std::span<const Tramo> tramos, std::span<const ColumnaRejilla> columnas,
                       bool maquinariaSinComa = false) {
  // The optional flag changes one word: the third class then reads "Maquinaria" without its comma,
  // as the second table of the asset pages prints it. The class is recognised by its address in
  // kClases, so the loop must go by reference and not by copy.
  for (const ClaseActivo& c : kClases)
    for (std::size_t k = 0; k < c.lineas.size() && !c.lineas[k].empty(); ++k)
      s.Pon(PiezaLiteral(350, g + c.desde + kTextoSobreMarco + kAltoFila * static_cast<int>(k),
                         maquinariaSinComa && &c == &kClases[2] && k == 0 ? "Maquinaria" : c.lineas[k]));
  // The index doubles as the data row of each amount, so this count has to agree with kClases and
  // with the nine rows Lee reads.
  for (int i = 0; i < 9; ++i) {
    const ClaseActivo& c = kClases[i];
    const int arriba = g + c.desde;
    for (const Tramo& t : tramos) s.Pon(PiezaMarco(t.x1, arriba, t.x2, arriba + c.alto));
    // 220 above the row's bottom is 320 below the top of a 540 row and 590 below the top of the
    // 810 row. One-line labels therefore have their amount a line lower than the label.
    for (const ColumnaRejilla& col : columnas) s.Pon(Cifra(col.x, arriba + c.alto - 220, col.valor, i, col.formato));
  }
}
// The total line under a grid of top `g`: the label, the total, the line's frame.
template <class S>
constexpr void TotalRejilla(S& s, int g, const Campo& etiqueta, int xTotal, int derecha) {
  // The label is copied so that its y can be set from the grid; whatever y the caller gave is
  // overwritten. For a grid at 8940 the line's frame starts at 8940 + 5130 = 14070.
  Campo e = etiqueta;
  e.y = static_cast<std::int16_t>(g + kAltoRejilla + kTextoSobreMarco);
  s.Pon(PiezaTexto(e));
  s.Pon(Suma(xTotal, g + kAltoRejilla + kTextoSobreMarco));
  s.Pon(PiezaMarco(300, g + kAltoRejilla, derecha, g + kAltoRejilla + kAltoFila));
}
// The title (the box's, bold) and the subtitle bands of the movement pages.
template <class S>
constexpr void Titulos(S& s) {
  // The title is a value and not a literal, which lets one layout serve several boxes: the text
  // comes from the box's entry in kAsistentes.
  s.Pon(PiezaTexto({.x = 350, .y = 620, .valor = Dato::Titulo, .negrita = true}));
  s.Pon(PiezaMarco(300, 570, 11000, 840));
  s.Pon(ConAnio(370, 890, "Valor Histórico al 31/12/", true));
  s.Pon(PiezaMarco(300, 840, 11000, 1110));
}
// Has no y of its own, since TotalRejilla places it, and takes the box number from the entry being
// printed.
constexpr Campo kEtiquetaCasilla{.x = 4650,
                                 .texto = "TOTAL Casilla ",
                                 .valor = Dato::Casilla,
                                 .ancho = 14,
                                 .alineacion = A::Derecha,
                                 .negrita = true};

// The heading rows common to the second tables.
template <class S>
constexpr void ClaseDeActivo(S& s, int y1, int y2, int marco1, int marco2) {
  // Both text lines and the frame come from the caller because the heading stands at different
  // heights above the first and the second tables and in the box 417 blocks.
  s.Pon(PiezaLiteral(350, y1, "Clase de Activo"));
  s.Pon(PiezaLiteral(350, y2, "     Fijo"));
  s.Pon(PiezaMarco(300, marco1, 2050, marco2));
}
template <class S>
constexpr void AdicionesRevaluacion(S& s) {
  // The heading fills 7860 to 8940, and 8940 is the top that both callers give their second grid;
  // moving one means moving the other.
  ClaseDeActivo(s, 8180, 8450, 7860, 8940);
  s.Pon(PiezaLiteral(2950, 7910, "ADICIONES"));
  s.Pon(PiezaMarco(2050, 7860, 5050, 8130));
  // This wider frame also encloses the group to the right of the additions, whose own title each
  // page adds itself.
  s.Pon(PiezaMarco(2050, 7860, 9550, 8130));
  s.Pon(PiezaLiteral(2150, 8180, "Incremento "));
  s.Pon(PiezaLiteral(2150, 8450, "por revaluac."));
  s.Pon(PiezaLiteral(2150, 8720, "voluntaria"));
  s.Pon(PiezaMarco(2050, 8130, 3550, 8940));
  s.Pon(PiezaLiteral(3650, 8720, "    Otras"));
  s.Pon(PiezaMarco(2050, 8130, 5050, 8940));
}
template <class S>
constexpr void SaldosFinales(S& s, Dato anio) {
  // The year's form is a parameter because the depreciation page prints a blank after it and the
  // asset page does not.
  s.Pon(PiezaLiteral(8150, 8180, "  Saldos   "));
  s.Pon(PiezaLiteral(8150, 8450, " Finales al "));
  s.Pon(ConAnio(8150, 8720, " 31/12/", false, anio));
  s.Pon(PiezaMarco(8050, 8130, 9550, 8940));
}
template <class S>
constexpr void SaldosIniciales(S& s) {
  // Heading of the first table, 1110 to 2190, which is where the first grid begins.
  ClaseDeActivo(s, 1430, 1700, 1110, 2190);
  s.Pon(PiezaLiteral(2150, 1430, " Saldos inic."));
  s.Pon(ConAnio(2150, 1700, "al 01/01/"));
  s.Pon(PiezaMarco(2050, 1110, 3550, 2190));
}

// Boxes 317, 380, 381, 382.
constexpr Tramo kTramosActivo[] = {{300, 2050}, {2050, 3550}, {3550, 5050}, {5050, 6550}, {5050, 8050}, {300, 9550}};
// The first half of a movement row. Both tables of the page print the same nine database rows,
// split into two sets of columns.
constexpr ColumnaRejilla kActivo1[] = {{2050, Columna{"SaldoIni"}},
                                       {3550, Columna{"AdiCompMej"}},
                                       {5050, Columna{"AdiAportes"}},
                                       {6500, Columna{"AdiCosto"}},
                                       {8050, Columna{"AdiIncMayorVal"}}};
// The two retirement columns go through Cifra's preformatted path. SaldoFin, the last column, is
// the one Total adds up.
constexpr ColumnaRejilla kActivo2[] = {{2050, Columna{"AdiIncRevVol"}},
                                       {3550, Columna{"AdiOtras"}},
                                       {5050, Columna{"RetVentas"}.Retiro()},
                                       {6500, Columna{"RetOtros"}.Retiro()},
                                       {8050, Columna{"SaldoFin"}}};
// Two stacked tables: the first grid runs from 2190 to 7320 and the second from 8940 to 14070.
// Only the second has a total line, since the closing balance stands there.
constexpr auto kPiezasActivo = ArmaPiezas([](auto& s) {
  Titulos(s);
  SaldosIniciales(s);
  s.Pon(PiezaLiteral(5800, 1160, "ADICIONES"));
  s.Pon(PiezaMarco(3550, 1110, 9550, 1380));
  s.Pon(PiezaLiteral(3650, 1700, "  Compras y  "));
  s.Pon(PiezaLiteral(3650, 1970, "   Mejoras  "));
  s.Pon(PiezaLiteral(5150, 1970, "   Aportes"));
  s.Pon(PiezaMarco(5050, 1380, 6550, 2190));
  s.Pon(PiezaLiteral(6650, 1430, " Reorganiz. de Sociedades"));
  s.Pon(PiezaMarco(6550, 1380, 9550, 1650));
  s.Pon(PiezaLiteral(6650, 1970, "    Costo"));
  s.Pon(PiezaMarco(6550, 1650, 8050, 2190));
  s.Pon(PiezaLiteral(8150, 1700, " Incremento"));
  s.Pon(PiezaLiteral(8150, 1970, " Mayor valor"));
  s.Pon(PiezaMarco(8050, 1650, 9550, 2190));
  Rejilla(s, 2190, kTramosActivo, kActivo1);
  AdicionesRevaluacion(s);
  s.Pon(PiezaLiteral(6100, 7910, "RETIROS"));
  s.Pon(PiezaMarco(5050, 7860, 8050, 8130));
  s.Pon(PiezaLiteral(5150, 8720, "   Ventas"));
  s.Pon(PiezaLiteral(6650, 8720, "    Otros"));
  s.Pon(PiezaMarco(6550, 8130, 8050, 8940));
  SaldosFinales(s, Dato::Periodo);
  Rejilla(s, 8940, kTramosActivo, kActivo2, true);
  // The 19-character total starts at 7550, 500 left of the 14-character closing balance column at
  // 8050, to make room for its five extra characters.
  TotalRejilla(s, 8940, kEtiquetaCasilla, 7550, 9550);
});
// Shared by boxes 317, 380, 381 and 382; what differs between them is the title, the box number
// and the rows read.
constexpr Plantilla kActivo{.piezas = kPiezasActivo};

// Boxes 328, 383.
constexpr Tramo kTramosDepreciacion1[] = {{300, 2050},  {2050, 3550}, {3550, 5050}, {5050, 6550},
                                          {5050, 8050}, {5050, 9550}, {300, 11000}};
// Six columns instead of the asset page's five, hence the frames out to 11000. Deprec is the one
// column with a picture of its own, as it holds a rate and not an amount.
constexpr ColumnaRejilla kDepreciacion1[] = {{2050, Columna{"SaldoIni"}},      {3550, Columna{"Deprec"}, kPicTasa},
                                             {5050, Columna{"CarDPSaldoIni"}}, {6500, Columna{"CarDPCompMej"}},
                                             {8050, Columna{"CarDPCosto"}},    {9500, Columna{"CarDPIncMayorVal"}}};
constexpr ColumnaRejilla kDepreciacion2[] = {{2050, Columna{"CarDPIncRevVol"}},
                                             {3550, Columna{"CarDPOtras"}},
                                             {5050, Columna{"CarDPTotCarPer"}},
                                             {6500, Columna{"RetVentas"}.Retiro()},
                                             {8050, Columna{"SaldoFin"}}};
// Same two-table structure as the asset page, with the same title, opening balance and revaluation
// headings, but with a rate column and the charges of the period in place of some additions.
constexpr auto kPiezasDepreciacion = ArmaPiezas([](auto& s) {
  Titulos(s);
  SaldosIniciales(s);
  s.Pon(PiezaLiteral(8000, 1160, "ADICIONES"));
  s.Pon(PiezaMarco(6550, 1110, 11000, 1380));
  s.Pon(PiezaLiteral(3650, 1970, "  % Deprec."));
  s.Pon(PiezaMarco(3550, 1110, 5050, 2190));
  s.Pon(PiezaLiteral(5150, 1730, "De Saldos "));
  s.Pon(PiezaLiteral(5150, 1970, "Iniciales "));
  s.Pon(PiezaMarco(5050, 1110, 6550, 2190));
  s.Pon(PiezaLiteral(8150, 1430, " Reorganiz. de Sociedades"));
  s.Pon(PiezaLiteral(6650, 1700, "Compras  Mej."));
  s.Pon(PiezaLiteral(6650, 1970, "y Aportes"));
  s.Pon(PiezaMarco(6550, 1380, 8050, 2190));
  s.Pon(PiezaMarco(8050, 1380, 11000, 1650));
  s.Pon(PiezaLiteral(8150, 1700, "   Costo   "));
  s.Pon(PiezaMarco(9550, 1650, 11000, 2190));
  s.Pon(PiezaLiteral(9650, 1700, " Incremento"));
  s.Pon(PiezaLiteral(9650, 1970, " Mayor valor"));
  Rejilla(s, 2190, kTramosDepreciacion1, kDepreciacion1);
  AdicionesRevaluacion(s);
  s.Pon(PiezaLiteral(5150, 8180, " Total"));
  s.Pon(PiezaLiteral(5150, 8450, "Cargos del"));
  s.Pon(PiezaLiteral(5150, 8720, " periodo"));
  s.Pon(PiezaLiteral(6650, 8180, " Retiros"));
  s.Pon(PiezaLiteral(6650, 8450, "por Ventas"));
  s.Pon(PiezaLiteral(6650, 8720, " y otros"));
  s.Pon(PiezaMarco(6550, 8130, 8050, 8940));
  SaldosFinales(s, Dato::PeriodoBlanco);
  Rejilla(s, 8940, kTramosActivo, kDepreciacion2);
  TotalRejilla(s, 8940, kEtiquetaCasilla, 7550, 9550);
});
constexpr Plantilla kDepreciacion{.piezas = kPiezasDepreciacion};

// The box 417 page: the block of box 417, and 7020 twips lower the block of box 428.
constexpr Tramo kTramosAjustado[] = {{300, 2050}, {2050, 3550}};
constexpr ColumnaRejilla kAjustado[] = {{2050, Columna{"SaldoFin"}}};
// D is added to each y of the block, so one description gives both halves of the page.
template <int D>
struct BloqueAjustado {
  template <class S>
  static constexpr void Arma(S& s, std::string_view titulo, std::string_view etiqueta) {
    s.Pon(PiezaLiteral(350, 620 + D, titulo, true));
    s.Pon(PiezaMarco(300, 570 + D, 11000, 840 + D));
    s.Pon(ConAnio(350, 890 + D, "Valor Ajustado al 31/12/", true));
    s.Pon(PiezaMarco(300, 840 + D, 11000, 1110 + D));
    ClaseDeActivo(s, 1160 + D, 1430 + D, 1110 + D, 1920 + D);
    s.Pon(PiezaLiteral(2150, 1160 + D, " Saldos"));
    s.Pon(PiezaLiteral(2150, 1430 + D, "Finales al"));
    s.Pon(ConAnio(2150, 1700 + D, "31/12/"));
    s.Pon(PiezaMarco(2050, 1110 + D, 3550, 1920 + D));
    Rejilla(s, 1920 + D, kTramosAjustado, kAjustado);
    // The label's literal already names the box, because both blocks are printed under the entry
    // of box 417 and Dato::Casilla would give 417 in the second one too.
    TotalRejilla(s, 1920 + D, {.x = 400, .texto = etiqueta, .ancho = 14, .alineacion = A::Derecha, .negrita = true},
                 1550, 3550);
  }
};
constexpr auto kPiezas417 = ArmaPiezas([](auto& s) {
  BloqueAjustado<0>::Arma(s, "V.-  ASISTENTE DE LA CASILLA 417 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
                          "TOTAL Cas. 417");
});
// The first block's grid ends at 1920 + 5130 = 7050 with its total line below; this one starts at
// 570 + 7020 = 7590. They are separate layouts because each has its own rows and its own total.
constexpr auto kPiezas428 = ArmaPiezas([](auto& s) {
  BloqueAjustado<7020>::Arma(
      s, "VI.-  ASISTENTE DE LA CASILLA 428 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, MAQUINARIA Y  EQUIPO)",
      "TOTAL Cas. 428");
});
constexpr Plantilla kBloque417{.piezas = kPiezas417};
constexpr Plantilla kBloque428{.piezas = kPiezas428};

// ---- The monthly payments -----------------------------------------------------------------

// The title and subtitle rows of a payment grid from frame top `b`, each framed from 300 to
// `derecha`; the subtitle followed by the fiscal year when `conAnio`.
template <class S>
constexpr void TitulosPago(S& s, int b, std::string_view titulo, std::string_view subtitulo, bool conAnio,
                           int derecha) {
  s.Pon(PiezaLiteral(350, b + kTextoSobreMarco, titulo, true));
  s.Pon(PiezaMarco(300, b, derecha, b + kAltoFila));
  // b is a copy, so the caller's own y does not move; each caller adds the two title rows itself
  // before it draws the column heading.
  b += kAltoFila;
  s.Pon(conAnio ? ConAnio(370, b + kTextoSobreMarco, subtitulo, true)
                : PiezaLiteral(370, b + kTextoSobreMarco, subtitulo, true));
  s.Pon(PiezaMarco(300, b, derecha, b + kAltoFila));
}
// The label is looked up by slot, so it carries the year as well as the month, such as 01-2011 for
// slot 13 of fiscal year 2010.
constexpr Pieza Mes(int y, int fila) {
  return PiezaTexto({.x = 400, .y = static_cast<std::int16_t>(y), .valor = Dato::Mes, .fila = fila});
}
constexpr Pieza Etiqueta(int x, int y, std::string_view texto, int ancho, A alineacion) {
  return PiezaTexto({.x = static_cast<std::int16_t>(x), .y = static_cast<std::int16_t>(y), .texto = texto,
                     .ancho = ancho, .alineacion = alineacion, .negrita = true});
}

// The two-column grid of boxes 131 and 130: a month and one amount, `saluti`.
struct Sencilla {
  // The texts of one grid; mes1 and mes2 are the two heading lines over the months, monto1 and
  // monto2 those over the amounts.
  std::string_view titulo, subtitulo, mes1, mes2, monto1, monto2;
};
template <class S>
constexpr void GrillaSencilla(S& s, int b, const Sencilla& g, int filas) {
  // The row count must equal the part's number of slots. With fewer rows here, the months left out
  // would still be added into the printed total.
  TitulosPago(s, b, g.titulo, g.subtitulo, false, 9400);
  b += 2 * kAltoFila;
  s.Pon(PiezaLiteral(350, b + 50, g.mes1));
  s.Pon(PiezaLiteral(335, b + 320, g.mes2));
  s.Pon(PiezaMarco(300, b, 1250, b + 540));
  s.Pon(PiezaLiteral(1310, b + 50, g.monto1));
  s.Pon(PiezaLiteral(1310, b + 320, g.monto2));
  s.Pon(PiezaMarco(1250, b, 2900, b + 540));
  s.Pon(PiezaMarco(300, b, 2900, b + 540));
  b += 540;
  for (int k = 0; k < filas; ++k, b += kAltoFila) {
    s.Pon(Mes(b + 50, k));
    s.Pon(Cifra(1300, b + 50, Columna{"saluti"}, k));
    s.Pon(PiezaMarco(300, b, 1250, b + kAltoFila));
    s.Pon(PiezaMarco(300, b, 2900, b + kAltoFila));
  }
  // After the loop b stands just below the last month, so the total row follows whatever the
  // number of months.
  s.Pon(Etiqueta(400, b + 50, "TOTAL", 8, A::Izquierda));
  s.Pon(Suma(770, b + 50));
  s.Pon(PiezaMarco(300, b, 1250, b + kAltoFila));
  s.Pon(PiezaMarco(300, b, 2900, b + kAltoFila));
}

constexpr auto kPiezas131 = ArmaPiezas([](auto& s) {
  GrillaSencilla(s, 840, {"ASISTENTE DE LA CASILLA 131", "Pagos del ITAN", " Mes de", "  Pago", "    Monto", "    Pago"},
                 14);
});
// Stands below the box 128 grid on the same page. At a row height of 270 that grid, with two title
// rows, a 540 heading, 16 months and a total, ends at 6510, which leaves one free row before 6780.
constexpr auto kPiezas130 = ArmaPiezas([](auto& s) {
  GrillaSencilla(s, 6780,
                 {"ASISTENTE DE LA CASILLA 130", "Retenciones renta de tercera categoría", "  Mes", "Retención",
                  "  Monto de", " la Retención"},
                 16);
});

// Box 128's columns: header lines (one when the second is empty), header frame, cell x and source.
struct ColumnaPago {
  int x1;
  std::string_view linea1;
  // Not read when linea2 is empty; such columns give 0.
  int x2;
  std::string_view linea2;
  int desde, hasta;
  // Where the amount's cell starts, independent of the heading frame, since right-aligned text may
  // begin left of its column.
  int xCelda;
  Referencia valor;
};
// The month must stay first: the row loop skips the first entry and prints the month through Mes,
// without a number picture. The last column is computed from the row and not read.
constexpr ColumnaPago kColumnas128[] = {
    {350, " Mes de", 350, "  Pago", 300, 1150, 400, Dato::Mes},
    {1250, "Utilización", 1250, "saldo a favor", 1150, 2600, 1150, Columna{"saluti"}},
    {2700, "Compensación", 2700, "    SFMB", 2600, 4050, 2600, Columna{"compen"}},
    {4150, "Compensación", 4150, "    ITAN", 4050, 5500, 4050, Columna{"pago_iean"}},
    {5600, "Compensación", 5800, "LEY 28843", 5500, 6900, 5450, Columna{"pago_iean_r"}},
    {6950, "Otros créditos", 0, {}, 6900, 8400, 6900, Columna{"otrcre"}},
    {8850, "Monto", 8850, "Pagado", 8400, 9800, 8350, Columna{"pago_r"}},
    {10300, "Total", 0, {}, 9800, 11300, 9850, Dato::TotalFila},
};
// Two columns have no frame of their own: 1150 to 2600 and 4050 to 5500 are closed by the edges of
// their neighbours and the outer frame.
constexpr Tramo kTramos128[] = {{300, 1150}, {2600, 4050}, {5500, 6900}, {6900, 8400},
                                {8400, 9800}, {9800, 11300}, {300, 11300}};
constexpr auto kPiezas128 = ArmaPiezas([](auto& s) {
  int b = 840;
  TitulosPago(s, b, "XII.-  ASISTENTE DE LA CASILLA 128 (Pagos a cuenta mensuales del Ejercicio)",
              "PAGOS A CUENTA DEL IMPUESTO A LA RENTA DEL EJERCICIO ", true, 9400);
  b += 2 * kAltoFila;
  for (const ColumnaPago& c : kColumnas128) {
    s.Pon(PiezaLiteral(c.x1, b + 50, c.linea1));
    if (!c.linea2.empty()) s.Pon(PiezaLiteral(c.x2, b + 320, c.linea2));
    s.Pon(PiezaMarco(c.desde, b, c.hasta, b + 540));
  }
  s.Pon(PiezaMarco(300, b, 11300, b + 540));
  b += 540;
  // Sixteen rows match the sixteen slots of this part in kPartes128.
  for (int k = 0; k < 16; ++k, b += kAltoFila) {
    s.Pon(Mes(b + 50, k));
    for (const ColumnaPago& c : std::span(kColumnas128).subspan(1)) s.Pon(Cifra(c.xCelda, b + 50, c.valor, k));
    for (const Tramo& t : kTramos128) s.Pon(PiezaMarco(t.x1, b, t.x2, b + kAltoFila));
  }
  s.Pon(Etiqueta(7000, b + 50, "TOTAL IMPORTE", 14, A::Derecha));
  s.Pon(Suma(9300, b + 50));
  s.Pon(PiezaMarco(300, b, 11300, b + kAltoFila));
});

// Box 127's block under box 130: its heading and four box rows.
constexpr FilaCasilla kFilas127[] = {
    {"Saldo a favor del ejercicio 2008", 202},
    {"(-) Saldo a favor del ejercicio 2008 aplicado en el ejercicio 2009", 203},
    {"(-) Saldo a favor del ejercicio 2008 aplicado en el ejercicio 2010", 204},
    {"", 127},
};
constexpr Campo kCampos127[] = {{.x = 300, .y = 12770, .texto = "Saldos a favor no aplicado del ejercicio anterior",
                                 .negrita = true, .tamano = 9}};
constexpr Marco kMarcos127[] = {{150, 12720, 11000, 12990}};
// The rows start at 12990, the heading frame's bottom, and take their amounts from the context's
// boxes, so this part needs no query.
constexpr BloqueCasillas kBloques127[] = {{12990, kFilas127, TipoFila::Determinacion}};

constexpr auto kPiezas126 = ArmaPiezas([](auto& s) {
  int b = 840;
  TitulosPago(s, b, "XI .-  ASISTENTE DE LA CASILLA 126 ",
              "(PAGOS A CUENTA DEL IMPUESTO A LA RENTA ACREDITADOS CONTRA EL ITAN) ", true, 11000);
  b += 2 * kAltoFila;
  s.Pon(PiezaLiteral(350, b + 50, " Mes de"));
  s.Pon(PiezaLiteral(350, b + 320, "  Pago"));
  s.Pon(PiezaMarco(300, b, 1250, b + 540));
  s.Pon(PiezaLiteral(1300, b + 50, "Pago Efectivo"));
  s.Pon(PiezaLiteral(3100, b + 50, "Total "));
  s.Pon(PiezaMarco(2900, b, 4950, b + 540));
  s.Pon(PiezaMarco(300, b, 4950, b + 540));
  b += 540;
  // Nine rows for slots 4 to 12, April to December of the fiscal year.
  for (int k = 0; k < 9; ++k, b += kAltoFila) {
    s.Pon(Mes(b + 50, k));
    // Asks for the computed cell and not for the column saluti, so that a month with no row in the
    // table prints 0.
    s.Pon(Cifra(1300, b + 50, Dato::Pagado, k));
    s.Pon(Cifra(3250, b + 50, Dato::PorFactor, k));
    s.Pon(PiezaMarco(300, b, 1250, b + kAltoFila));
    s.Pon(PiezaMarco(2900, b, 4950, b + kAltoFila));
    s.Pon(PiezaMarco(300, b, 4950, b + kAltoFila));
  }
  s.Pon(Etiqueta(350, b + 50, "TOTAL IMPORTE ", 14, A::Derecha));
  s.Pon(Suma(2700, b + 50));
  s.Pon(PiezaMarco(300, b, 4950, b + kAltoFila));
});

constexpr Plantilla k126{.piezas = kPiezas126};
constexpr Plantilla k128{.piezas = kPiezas128};
constexpr Plantilla k130{.piezas = kPiezas130};
constexpr Plantilla k127{.campos = kCampos127, .marcos = kMarcos127, .bloques = kBloques127};
constexpr Plantilla k131{.piezas = kPiezas131};

// ---- The dispatch table -------------------------------------------------------------------

// How a part of a page reads its values and what its total adds.
enum class Lectura : std::uint8_t {
  // Matches CASILLA and CLASEACT in the movement table, one query for each class.
  Movimientos,  // the nine classes of a box in a movement table; the closing balances
  Pagos,        // a month a slot of one assistant kind; `saluti`
  Pagos128,     // the same; the row totals of the six amounts
  PagosItan,    // the same; the paid amounts times their factor
  Casillas,     // the declaration's box values only
};
// One layout with the way its data is read. It points to its layout without owning it, which works
// because the layouts are constants of static duration.
struct Parte {
  Lectura lectura;
  const Plantilla* plantilla;
  // The payment readings query the ACTA table, and here only the kind goes into the condition.
  std::string_view tabla = {};  // Movimientos: the family; Pagos: the kind (TIPO_ASIST)
  std::string_view casilla = {};  // Movimientos: the box whose rows are read
  // Slots past 12 run into the following year: 13 is its January and 16 its April.
  int primerSlot = 0;           // Pagos: the first slot (1 is January of the fiscal year) and how many
  int cuantos = 0;
};
struct Asistente {
  std::string_view casilla;
  // Empty where the layout prints its own literal title, as for 417, 126, 128 and 131.
  std::string_view titulo;
  std::span<const Parte> partes;
};

// Holds a one-part array with static storage for the entry's span to point to. The texts are
// template arguments by reference, which is why the box numbers and table families below are named
// constants and not literals.
template <std::string_view const& Casilla, std::string_view const& Familia, const Plantilla& P>
struct Movimiento {
  static constexpr Parte kPartes[] = {{Lectura::Movimientos, &P, Familia, Casilla}};
};
constexpr std::string_view k317 = "317", k380 = "380", k381 = "381", k382 = "382", k328 = "328", k383 = "383";
constexpr std::string_view kMovIme = "F909MOV_IME", kMovDa = "F909MOVDA_IME";
constexpr Parte kPartes417[] = {{Lectura::Movimientos, &kBloque417, kMovIme, "417"},
                                {Lectura::Movimientos, &kBloque428, kMovDa, "428"}};
// Kind 7, slots 4 to 12; the nine must agree with the rows drawn in kPiezas126.
constexpr Parte kPartes126[] = {{Lectura::PagosItan, &k126, "7", {}, 4, 9}};
// Three parts written down one page: the monthly payments, the withholdings of box 130, then the
// box 127 rows. Each has its own rows and total.
constexpr Parte kPartes128[] = {{Lectura::Pagos128, &k128, "4", {}, 1, 16},
                                {Lectura::Pagos, &k130, "8", {}, 1, 16},
                                {Lectura::Casillas, &k127}};
// Fourteen slots from 3: March of the fiscal year to April of the next, since 3 + 13 = 16.
constexpr Parte kPartes131[] = {{Lectura::Pagos, &k131, "9", {}, 3, 14}};

// The order here is the order in which RecorreAsistentes visits and CasillasAsistente lists the
// boxes. A box added here is printable and listed with no other change.
constexpr Asistente kAsistentes[] = {
    {k317, "IX.-  ASISTENTE DE LA CASILLA 317 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
     Movimiento<k317, kMovIme, kActivo>::kPartes},
    {k380, "IX.-  ASISTENTE DE LA CASILLA 380 (MOVIMIENTO DE INVERSIONES INMOBILIARIAS)",
     Movimiento<k380, kMovIme, kActivo>::kPartes},
    {k381, "IX.-  ASISTENTE DE LA CASILLA 381 (MOVIMIENTO DE ACTIVOS ADQUIRIDOS EN ARRENDAMIENTO FINANCIERO)",
     Movimiento<k381, kMovIme, kActivo>::kPartes},
    {k382, "IX.-  ASISTENTE DE LA CASILLA 382 (MOVIMIENTO DE INMUEBLES, MAQUINARIA Y  EQUIPO)",
     Movimiento<k382, kMovIme, kActivo>::kPartes},
    {k328, "X .-  ASISTENTE DE LA CASILLA 328 (MOV. DE LA DEPREC. ACUMULADA INMUEBLES, MAQUINARIA Y  EQUIPO)",
     Movimiento<k328, kMovDa, kDepreciacion>::kPartes},
    {k383,
     "X .-  ASISTENTE DE LA CASILLA 383 (MOV. DE LA DEPREC.INVER.INMOB, ACTIVOS ADQUIRIDOS EN ARREND. FINANC. E IME "
     "ACUM.)",
     Movimiento<k383, kMovDa, kDepreciacion>::kPartes},
    {"417", {}, kPartes417},
    {"126", {}, kPartes126},
    {"128", {}, kPartes128},
    {"131", {}, kPartes131},
};
// Derived from the table at compile time, so the published list cannot differ from what pAsistente
// finds.
constexpr auto kCasillas = [] {
  std::array<std::string_view, std::size(kAsistentes)> c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = kAsistentes[i].casilla;
  return c;
}();

// ---- Reading and the values of a part -----------------------------------------------------

using Fila = std::map<std::string, std::string, std::less<>>;

// A column that was not read gives an empty text, the same as a blank one; code that must tell
// them apart looks at Lecturas::campos. The name must be spelled as it was when stored, because
// this lookup is case-sensitive.
std::string De(const Fila& fila, std::string_view columna) {
  const auto it = fila.find(columna);
  return it == fila.end() ? std::string() : it->second;
}

// The columns a part's layout names in its rows.
std::vector<std::string> Columnas(const Plantilla& p) {
  std::vector<std::string> columnas;
  for (const Pieza& pieza : p.piezas) {
    // Frames carry no value, and other origins are worked out elsewhere. Names are kept once,
    // since a grid repeats each column for all nine classes.
    if (pieza.esMarco || pieza.campo.valor.origen != Origen::Columna) continue;
    const std::string_view f = pieza.campo.valor.columna;
    if (std::find(columnas.begin(), columnas.end(), f) == columnas.end()) columnas.emplace_back(f);
  }
  return columnas;
}

// The rows of one part, by class or slot, with the columns the layout names (and the factor).
struct Lecturas {
  // Tells a column the table lacks from one that is merely blank.
  std::set<std::string> campos;  // the table's columns, upper case
  std::vector<Fila> filas;
  // Whether a row was found for the slot; without it, a missing month and a blank amount would
  // look alike.
  std::vector<bool> hay;
  std::vector<std::string> meses;  // slot labels
  std::int64_t total = 0;
};

Lecturas Lee(jet::Database& db, const ContextoDeclaracion& c, const Parte& parte) {
  Lecturas l;
  // Leaves everything empty: no rows, no columns and so a total of 0.
  if (parte.lectura == Lectura::Casillas) return l;
  const bool pagos = parte.lectura != Lectura::Movimientos;
  const int filas = pagos ? parte.cuantos : 9;
  l.filas.resize(static_cast<std::size_t>(filas));
  l.hay.resize(static_cast<std::size_t>(filas));
  std::vector<std::string> columnas = Columnas(*parte.plantilla);
  // A fixed list replaces the layout's columns because the computed cells need amounts and the
  // factor that no piece names.
  if (pagos) columnas = {"saluti", "compen", "pago_iean", "pago_iean_r", "otrcre", "pago_r", "factor"};
  const auto donde = c.clave.Donde();
  // The key's condition comes first, so its parameters must precede the two added for each row.
  // For payments, parte.tabla is the kind and not a table name.
  const std::string sql = "SELECT * FROM " + c.clave.Tabla(pagos ? "ACTA" : parte.tabla) + " WHERE " + donde.sql +
                          (pagos ? " AND PER_PAG = ? AND TIPO_ASIST = ?" : " AND CASILLA = ? AND CLASEACT = ?");
  const std::string anio = c.clave.Periodo();
  const std::string siguiente = vb::NumberText(vb::Val(anio) + 1);
  for (int i = 0; i < filas; ++i) {
    // Starts again from the key's parameters on each turn; adding to the shared list would leave
    // the previous row's values in it.
    jet::Params params = donde.params;
    if (pagos) {
      const int slot = parte.primerSlot + i;
      // For fiscal year 2010, slot 14 gives (14 - 1) % 12 + 1 = 2, so the label is 02-2011 and the
      // period searched is 201102.
      const std::string mes = vb::Format(static_cast<double>((slot - 1) % 12 + 1), "00");
      const std::string& a = slot > 12 ? siguiente : anio;
      // Stored before the query, so a month without a row still prints its label.
      l.meses.push_back(mes + "-" + a);
      params.emplace_back(a + mes);
      params.emplace_back(std::string(parte.tabla));
    } else {
      params.emplace_back(std::string(parte.casilla));
      params.emplace_back(std::to_string(i + 1));
    }
    jet::Recordset rs = db.OpenSnapshot(sql, params);
    // Column names are taken from the first result even when it has no rows, since every query of
    // the part selects from the same table.
    if (l.campos.empty())
      for (std::size_t k = 0; k < rs.FieldCount(); ++k) l.campos.insert(vb::UCase(rs.Fields(k).Name()));
    // A missing row stays as an empty map at its index, which keeps the later rows beside their
    // own labels. Where several rows match, the first is used.
    if (rs.Eof()) continue;
    l.hay[static_cast<std::size_t>(i)] = true;
    // Columns the table does not have are skipped, as asking the recordset for them would fail.
    // Values are stored under the layout's spelling, which De later looks up.
    for (const std::string& col : columnas)
      if (l.campos.contains(vb::UCase(col))) l.filas[static_cast<std::size_t>(i)][col] = rs[col].toText();
  }
  return l;
}

// The computed cells of a payment row.
std::int64_t TotalFila(const Fila& f) {
  std::int64_t t = 0;
  // The six amounts only; the factor is read into the same row but must not be added.
  for (const char* col : {"saluti", "compen", "pago_iean", "pago_iean_r", "otrcre", "pago_r"}) t += Unidades(De(f, col));
  return t;
}
// Rounds month by month. Total adds these rounded figures, so the printed total agrees with the
// printed column.
std::int64_t PorFactor(const Fila& f) { return PagadoPorFactor(Unidades(De(f, "saluti")), De(f, "factor")); }

std::int64_t Total(const Parte& parte, const Lecturas& l) {
  std::int64_t t = 0;
  for (const Fila& f : l.filas) {
    switch (parte.lectura) {
      // SaldoFin is in the row only if the part's layout names it, so a movement layout without
      // that column would total 0.
      case Lectura::Movimientos: t += Unidades(De(f, "SaldoFin")); break;
      case Lectura::Pagos: t += Unidades(De(f, "saluti")); break;
      case Lectura::Pagos128: t += TotalFila(f); break;
      case Lectura::PagosItan: t += PorFactor(f); break;
      case Lectura::Casillas: break;
    }
  }
  // A negative sum is printed as 0: rows of 300 and -500 give 0 and not -200. The rows themselves
  // keep their sign.
  return std::max<std::int64_t>(t, 0);
}

// The values of one part: the page's texts and total, the rows' columns and worked-out cells,
// the declaration's boxes.
Datos DatosParte(const ContextoDeclaracion& c, const Asistente& a, const Lecturas& l, std::int64_t total) {
  // The callbacks hold references to the context, the entry and the rows, and only the total is
  // copied. The result must not outlive the Lecturas it was made from.
  Datos datos;
  datos.dato = [&c, &a, &l, total](Dato d, int fila) -> std::optional<std::string> {
    // A negative row means a value of the page as a whole. Each case returns, so a page request
    // cannot reach the row index below.
    if (fila < 0) {
      switch (d) {
        case Dato::Total:
          return std::to_string(total);
        case Dato::Titulo:
          return std::string(a.titulo);
        case Dato::Casilla:
          return std::string(a.casilla);
        case Dato::Periodo:
          return c.clave.Periodo();
        case Dato::PeriodoBlanco:
          return c.clave.Periodo() + " ";
        default:
          return std::nullopt;
      }
    }
    if (fila >= static_cast<int>(l.filas.size())) return std::nullopt;
    const Fila& f = l.filas[static_cast<std::size_t>(fila)];
    switch (d) {
      case Dato::Mes:
        // Movement parts have rows but no month labels, so the two lengths are checked separately.
        if (fila >= static_cast<int>(l.meses.size())) return std::nullopt;
        return l.meses[static_cast<std::size_t>(fila)];
      case Dato::TotalFila:
        return std::to_string(TotalFila(f));
      case Dato::Pagado:
        // A month with no row reads 0; a row that exists gives its text as stored, even when
        // blank.
        return l.hay[static_cast<std::size_t>(fila)] ? De(f, "saluti") : "0";
      case Dato::PorFactor:
        return std::to_string(PorFactor(f));
      default:
        return std::nullopt;
    }
  };
  datos.columna = [&l](int fila, std::string_view columna) -> std::optional<Celda> {
    // An unknown column gives no value at all, while a known one asked for without a row gives an
    // empty cell. The column test therefore comes first.
    if (!l.campos.contains(vb::UCase(columna)) || fila >= static_cast<int>(l.filas.size())) return std::nullopt;
    if (fila < 0) return Celda{};
    return Celda{De(l.filas[static_cast<std::size_t>(fila)], columna), false};
  };
  datos.casilla = [&c](int n) -> std::optional<std::string> {
    // Keeps numbers outside the declaration's range away from the context's box lookup.
    if (n < 1 || n > ContextoDeclaracion::kUltimaCasilla) return std::nullopt;
    return c.Casilla(n);
  };
  return datos;
}

}  // namespace

void RecorreAsistentes(jet::Database& db, const ContextoDeclaracion& c, const VisitaPlantilla& visita) {
  for (const Asistente& a : kAsistentes)
    for (const Parte& parte : a.partes) {
      const Lecturas l = Lee(db, c, parte);
      // The rows live for this turn of the loop only, so the visitor must use the data during the
      // call and not keep it.
      visita(a.casilla, *parte.plantilla, DatosParte(c, a, l, Total(parte, l)));
    }
}

// The span points to a constant of static duration, so callers may keep it.
std::span<const std::string_view> CasillasAsistente() { return kCasillas; }

// Multiplies in integers to avoid binary fractions for plain decimals. 1250 by 0.015: the factor
// becomes 150, the product 187500, and (187500 + 5000) / 10000 gives 19 for 18.75.
std::int64_t PagadoPorFactor(std::int64_t pagado, std::string_view factor) {
  // The factor in ten-thousandths: a plain decimal is read digit by digit; any other number
  // through its value.
  const std::string f = vb::Trim(factor);
  // Wider than 64 bits because the scaled product can pass their limit: an amount of 10^15 by a
  // factor of 1 is already 10^19.
  __int128 diezMil = 0;
  std::size_t i = 0;
  // The sign is set aside and applied at the end, so that digits and rounding work on the
  // magnitude.
  const bool negativo = !f.empty() && f[0] == '-';
  if (!f.empty() && (f[0] == '-' || f[0] == '+')) ++i;
  const std::size_t inicio = i;
  while (i < f.size() && f[i] >= '0' && f[i] <= '9') diezMil = diezMil * 10 + (f[i++] - '0');
  // Plain so far if there was a digit or a point comes next, which admits forms such as .5. Empty
  // text is not plain and goes through vb::ToNumber below.
  bool llano = i > inicio || (i < f.size() && f[i] == '.');
  int decimales = 0;
  if (i < f.size() && f[i] == '.') {
    ++i;
    for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i) {
      // Four decimals are kept and the fifth rounds: 1.00005 gives 10001. Later digits are only
      // counted, so they cannot round a second time.
      if (decimales < 4) diezMil = diezMil * 10 + (f[i] - '0');
      else if (decimales == 4 && f[i] >= '5') diezMil += 1;
      ++decimales;
    }
  }
  // Pads to four decimals: 1.5 has been read as 15 and becomes 15000.
  for (; decimales < 4; ++decimales) diezMil *= 10;
  // Anything left over, such as an exponent, makes the text not plain, and the digits gathered so
  // far are discarded.
  llano = llano && i == f.size();
  if (!llano) {
    const std::optional<double> n = vb::ToNumber(f);
    if (!n) return 0;
    diezMil = static_cast<__int128>(vb::RoundHalfAwayFromZero(std::abs(*n) * 10000.0));
    // The sign comes from the converted number, which read the whole text, so the flag negativo is
    // not applied on this path.
    if (*n < 0) diezMil = -diezMil;
  } else if (negativo) {
    diezMil = -diezMil;
  }
  const __int128 producto = static_cast<__int128>(pagado) * diezMil;
  // Half is added to the magnitude so that ties go away from zero on both sides; -18.75 gives -19,
  // the mirror of the positive case.
  const __int128 absoluto = producto < 0 ? -producto : producto;
  const __int128 unidades = (absoluto + 5000) / 10000;
  return static_cast<std::int64_t>(producto < 0 ? -unidades : unidades);
}

std::int16_t pAsistente(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                        std::string_view casilla, bool /*bandera: changes nothing*/, std::int16_t hoja) {
  const auto it = std::find_if(std::begin(kAsistentes), std::end(kAsistentes),
                               [&](const Asistente& a) { return a.casilla == casilla; });
  // A box without an assistant writes nothing, not even a page break, and the index comes back
  // unchanged.
  if (it == std::end(kAsistentes)) return hoja;
  hoja = SiguienteHoja(hoja);
  // One break for the whole box, before any reading: its parts share the page, and if a query
  // throws, the page has already been begun.
  comandos.NuevaHoja();
  // A single Maqueta serves all the parts, so each continues on the same page after the one before
  // it.
  Maqueta maqueta(comandos);
  for (const Parte& parte : it->partes) {
    const Lecturas l = Lee(db, c, parte);
    const std::int64_t total = Total(parte, l);
    const Datos datos = DatosParte(c, *it, l, total);
    maqueta.Sigue(*parte.plantilla, datos, hoja);
  }
  return hoja;
}

}  // namespace printing
