// The declaration's pages written through the report file's writer and read back into the page
// model, for both charts of accounts, working and sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contexto_declaracion.h"
#include "documento.h"
#include "escritor.h"
#include "lector.h"
#include "paginas_declaracion.h"
#include "plantilla.h"

namespace {

using printing::Clase;
using printing::Documento;
using printing::Elemento;

// The chart goes into box 870 as text, and the other boxes stay empty until a test fills them. A
// sent copy's key takes one part more than a working copy's, and the control and order numbers are
// set for the sent copy alone.
printing::ContextoDeclaracion Contexto(const std::string& plan, bool enviada) {
  printing::ContextoDeclaracion c;
  c.clave = enviada ? esquema::ClaveDeclaracion::Enviada("20100066603", "2009", "0917", "1")
                    : esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");
  c.razonSocial = "ACME S.A.";
  c.casillas[870] = plan;
  if (enviada) {
    c.numControl = "4567";
    c.numOrden = "";  // a sent copy without its order number
  }
  return c;
}

// What one run produced: the raw lines as the writer gave them, the same lines parsed into pages,
// and the last page index that the identification sheet returned.
struct Hojas {
  Documento documento;
  std::vector<std::string> lineas;
  std::int16_t ultima = 0;
};

// Each line is kept and parsed as the writer hands it over, so both views come from a single run.
// The four sheets share one writer and their order fixes the page indexes: 0 for the balance, 1
// for the equity and income, 2 for the tax determination, 3 for the identification, with donations
// from 4 on.
Hojas Escribe(const printing::ContextoDeclaracion& c) {
  Hojas h;
  printing::Escritor escritor([&](std::string_view l) {
    h.lineas.emplace_back(l);
    printing::LeeLinea(l, h.documento);
  });
  printing::EscribeHojaBalance(escritor, c);
  printing::EscribeHojaResultados(escritor, c);
  printing::EscribeHojaDeterminacion(escritor, c);
  h.ultima = printing::EscribeHojaIdentificacion(escritor, c);
  return h;
}

// Gives a reference into the document, so the Hojas that holds it has to outlive the result; the
// tests keep it in a local. A page without items is absent from the map, and the static empty
// vector gives such a lookup something lasting to refer to.
const std::vector<Elemento>& Pagina(const Documento& d, std::int16_t pagina) {
  static const std::vector<Elemento> kNinguno;
  const auto it = d.PorPagina().find(pagina);
  return it == d.PorPagina().end() ? kNinguno : it->second;
}

// The texts at x on a page, top to bottom as written.
std::vector<std::string> Columna(const Documento& d, std::int16_t pagina, std::int16_t x) {
  // Frames are left out, and x has to match exactly: a box number's text is at 6050 while its
  // frame starts at 6000. Headings that share the x are included, so callers allow for them in
  // their indexes.
  std::vector<std::string> textos;
  for (const Elemento& e : Pagina(d, pagina))
    if (e.clase == Clase::Texto && e.x == x) textos.push_back(e.texto);
  return textos;
}

// Compares the whole text, blanks included, and gives null when nothing matches. Of a text printed
// twice on a page, such as "Valor Histórico", it reaches the first one; Columna or Pagina finds
// the rest.
const Elemento* Texto(const Documento& d, std::int16_t pagina, const std::string& texto) {
  for (const Elemento& e : Pagina(d, pagina))
    if (e.clase == Clase::Texto && e.texto == texto) return &e;
  return nullptr;
}

// Both ends of a range are included and the ranges keep the order given, so a box out of numeric
// order is written as a range of one: {300, 302}, {304, 304}, {303, 303} gives 300, 301, 302, 304,
// 303.
std::vector<std::string> Numeros(std::initializer_list<std::pair<int, int>> tramos) {
  std::vector<std::string> v;
  for (auto [desde, hasta] : tramos)
    for (int n = desde; n <= hasta; ++n) v.push_back(std::to_string(n));
  return v;
}

// Rows are 270 apart, which ties the expected positions together. The second chart has 32 asset
// rows against 22, so its asset total sits 2700 lower, at 11180 instead of 8480. On page index 1
// it has 12 equity rows against 13, and what follows them moves up by 270.
TEST(HojaDeclaracion, BoxesOfEachChartInTheirOrderAndPlaces) {
  struct Caso {
    const char* plan;
    std::vector<std::string> cajas0;  // the box numbers of page index 0, top to bottom
    std::vector<std::string> cajas1;
    int ultimoActivo;     // text y of "TOTAL ACTIVO NETO"
    int ultimoPasivo;     // text y of "TOTAL PASIVO"
    int patrimonio;       // text y of "TOTAL PASIVO Y PATRIMONIO"
    int resultados;       // text y of the income statement's title
    int ultimaPerdida;    // text y of box 493
  };
  // The 27 income boxes are the same in both charts; the gaps between the ranges, such as 465 and
  // 474, are numbers that the page does not print.
  const auto resultados = Numeros({{461, 464}, {466, 473}, {475, 478}, {480, 481}, {483, 487}, {489, 490}, {492, 493}});
  // The first list is taken by value because it is extended; the shared income list is left as it
  // was for the other chart.
  auto con = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // "TOTAL PASIVO" is 3510 below "TOTAL ACTIVO NETO" in both charts although their boxes differ:
  // the first has a heading of two rows and 11 boxes, the second a heading of one row and 12
  // boxes, 13 rows either way.
  const Caso casos[] = {
      {"1",
       Numeros({{300, 302}, {304, 304}, {303, 303}, {305, 308}, {310, 311}, {313, 317}, {328, 328}, {325, 327}, {329, 333},
                {335, 342}}),
       con(Numeros({{344, 350}, {352, 356}, {358, 358}}), resultados), 8480, 11990, 4130, 4670, 12500},
      {"2", Numeros({{359, 390}, {401, 412}}), con(Numeros({{414, 416}, {418, 426}}), resultados), 11180, 14690, 3860,
       4400, 12230},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.plan);
    const Hojas h = Escribe(Contexto(c.plan, false));
    // Comparing the whole column catches a missing, repeated or misplaced box, which a search for
    // single numbers would not.
    EXPECT_EQ(Columna(h.documento, 0, 6050), c.cajas0);
    EXPECT_EQ(Columna(h.documento, 1, 6050), c.cajas1);
    // Four pages and no fifth, because Contexto leaves box 819 unset and the identification sheet
    // then adds no page of donations.
    EXPECT_EQ(h.documento.PorPagina().size(), 4u);
    // Page index 0 is not ended by a break: each later page opens with its own.
    EXPECT_EQ(std::count(h.lineas.begin(), h.lineas.end(), "pNuevaHoja"), 3);
    EXPECT_TRUE(h.lineas.front().starts_with("pPos|300|350|KOBAL|True|16|0|"));
    // The ASSERT ends the test before the next line would read through a null pointer.
    ASSERT_NE(Texto(h.documento, 0, "TOTAL ACTIVO NETO"), nullptr);
    EXPECT_EQ(Texto(h.documento, 0, "TOTAL ACTIVO NETO")->y, c.ultimoActivo);
    ASSERT_NE(Texto(h.documento, 0, "TOTAL PASIVO"), nullptr);
    EXPECT_EQ(Texto(h.documento, 0, "TOTAL PASIVO")->y, c.ultimoPasivo);
    ASSERT_NE(Texto(h.documento, 1, "TOTAL PASIVO Y PATRIMONIO"), nullptr);
    EXPECT_EQ(Texto(h.documento, 1, "TOTAL PASIVO Y PATRIMONIO")->y, c.patrimonio);
    const Elemento* titulo = Texto(h.documento, 1, "II.-Estado de Pérdidas y Ganancias-Valores Históricos");
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->y, c.resultados);
    EXPECT_EQ(Texto(h.documento, 1, "Importe")->x, 6900);
    // The column heading "Importe" stands one row of 270 below the title.
    EXPECT_EQ(Texto(h.documento, 1, "Importe")->y, c.resultados + 270);
    const auto cajas = Columna(h.documento, 1, 6050);
    // Stays 0 if box 493 is not on the page, which matches neither chart's expected position and
    // so fails the comparison below.
    std::int16_t y493 = 0;
    for (const Elemento& e : Pagina(h.documento, 1))
      if (e.x == 6050 && e.texto == "493") y493 = e.y;
    EXPECT_EQ(y493, c.ultimaPerdida);
    // The loss row's frames end 220 below its text.
    bool marco = false;
    // A text sits 50 below the top of its 270-high row and therefore 220 above its bottom: box 493
    // at 12500 has a frame that ends at 12720 in the first chart.
    for (const Elemento& e : Pagina(h.documento, 1))
      marco |= e.clase == Clase::Rectangulo && e.x == 6400 && e.y2 == c.ultimaPerdida + 220;
    EXPECT_TRUE(marco);
  }
}

TEST(HojaDeclaracion, LiabilitiesHeadingByChart) {
  {
    const Hojas h = Escribe(Contexto("1", false));
    // One row below "TOTAL ACTIVO NETO": 8480 + 270. The second chart's 11450 further down follows
    // from 11180 in the same way.
    EXPECT_EQ(Texto(h.documento, 0, "PASIVO")->y, 8750);
    // "Valor Histórico" heads both the assets and the liabilities.
    EXPECT_EQ(Columna(h.documento, 0, 6400), (std::vector<std::string>{"Valor Histórico", "Valor Histórico"}));
    // Packs x and y into one number so that a single comparison checks both and their order: 6500
    // and 2540 become 650002540. The second date, at 9020, is one row below "PASIVO".
    std::vector<int> fechas;
    for (const Elemento& e : Pagina(h.documento, 0))
      if (e.texto == "Al 31 Dic. de 2009") fechas.push_back(e.x * 100000 + e.y);
    EXPECT_EQ(fechas, (std::vector<int>{6500 * 100000 + 2540, 6500 * 100000 + 9020}));
    EXPECT_EQ(Texto(h.documento, 0, "V.Histórico 31 Dic 2009"), nullptr);
  }
  {
    const Hojas h = Escribe(Contexto("2", false));
    EXPECT_EQ(Texto(h.documento, 0, "PASIVO")->y, 11450);
    // The second chart joins the label and the date in one text on the heading's own row. It needs
    // no row for the date, and "Valor Histórico" at 6400 is left to the assets alone.
    const Elemento* v = Texto(h.documento, 0, "V.Histórico 31 Dic 2009");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->x, 6100);
    EXPECT_EQ(v->y, 11450);
    EXPECT_EQ(Columna(h.documento, 0, 6400), std::vector<std::string>{"Valor Histórico"});
  }
}

TEST(HojaDeclaracion, OnlyTheExactTextOneChoosesTheFirstChart) {
  // "01" and the two padded values would count as 1 if box 870 were trimmed or read as a number.
  // They print the second chart, and so does an empty box.
  for (const char* plan : {"2", " 1", "01", "", "1 "}) {
    // The brackets make leading and trailing blanks visible in a failure message.
    SCOPED_TRACE(std::string("[") + plan + "]");
    const Hojas h = Escribe(Contexto(plan, false));
    // The first box of each page is enough to tell the charts apart: 359 and 414 here, 300 and 344
    // in the first chart.
    EXPECT_EQ(Columna(h.documento, 0, 6050).front(), "359");
    EXPECT_EQ(Columna(h.documento, 1, 6050).front(), "414");
  }
}

TEST(HojaDeclaracion, TitleBlockAndTheSentCopysNumbers) {
  // The title block has to come out the same for both copies; the area beside the balance heading,
  // checked last, is where they differ.
  for (const bool enviada : {false, true}) {
    SCOPED_TRACE(enviada);
    const Hojas h = Escribe(Contexto("1", enviada));
    const Documento& d = h.documento;
    struct Esperado {
      std::string texto;
      int x, y, tamano;
      bool negrita;
    };
    // Leading and trailing blanks belong to the texts, as in "I.-Balance General ", because Texto
    // compares them whole. The page shows 917 where the key holds "0917".
    const Esperado titulo[] = {
        {"KOBAL", 300, 350, 16, true},
        {"917", 550, 1330, 12, true},
        {"DECLARACION PAGO ANUAL IMPUESTO A LA RENTA", 3000, 400, 9, true},
        {"TERCERA CATEGORIA", 4100, 600, 11, true},
        {"Ejercicio gravable 2009", 4300, 850, 7, false},
        {"20100066603", 3500, 1170, 8, true},
        {"ACME S.A.", 3500, 1450, 8, true},
        {" N° DE TELEFONO", 8700, 1170, 8, false},
        {"1.-  ESTADOS FINANCIEROS", 300, 1730, 9, true},
        {"I.-Balance General ", 300, 2000, 8, false},
    };
    for (const Esperado& e : titulo) {
      const Elemento* t = Texto(d, 0, e.texto);
      ASSERT_NE(t, nullptr) << e.texto;
      EXPECT_EQ(t->x, e.x) << e.texto;
      EXPECT_EQ(t->y, e.y) << e.texto;
      EXPECT_EQ(t->tamano, e.tamano) << e.texto;
      EXPECT_EQ(t->negrita, e.negrita) << e.texto;
    }
    // An empty telephone still has its item.
    bool telefono = false;
    for (const Elemento& e : Pagina(d, 0)) telefono |= e.clase == Clase::Texto && e.x == 9000 && e.y == 1450 && e.texto.empty();
    EXPECT_TRUE(telefono);

    // The area right of the balance sheet's heading holds the sent copy's numbers only.
    std::vector<std::string> area;
    // The window covers the two rows from 1950 up to, but not including, 2490. Items of either
    // class are gathered, so a stray frame would show in the working copy as well as a stray text.
    for (const Elemento& e : Pagina(d, 0))
      if (e.x >= 8500 && e.y >= 1950 && e.y < 2490)
        area.push_back(e.clase == Clase::Texto ? e.texto
                                               : "[" + std::to_string(e.x) + " " + std::to_string(e.y) + " " +
                                                     std::to_string(e.x2) + " " + std::to_string(e.y2) + "]");
    // The comparison follows the order of the items: both labels with their numbers, then the
    // lower frame before the upper one. Each number fills ten places, so "4567" gets six blanks
    // and the empty order number prints as ten.
    if (enviada)
      EXPECT_EQ(area, (std::vector<std::string>{"Nro.Control:", "      4567", "Nro. Orden:", "          ",
                                                "[8500 2220 11000 2490]", "[8500 1950 11000 2220]"}));
    else
      EXPECT_TRUE(area.empty());
  }
}

TEST(HojaDeclaracion, AmountsAsStoredInEveryRow) {
  printing::ContextoDeclaracion c = Contexto("1", false);
  // The values cover the cases of an amount: negative, an explicit zero, longer than the 16-place
  // field, and text that is not a number. Boxes not set here are empty.
  c.casillas[300] = "-1500";
  c.casillas[301] = "0";
  c.casillas[342] = "1234567890123";
  c.casillas[467] = "-20";
  c.casillas[466] = "ABC";
  const Hojas h = Escribe(c);
  const auto importes0 = Columna(h.documento, 0, 6500);
  // The headings' date first, then the assets: 22 rows, the liabilities' date, 11 rows.
  ASSERT_EQ(importes0.size(), 1u + 22u + 1u + 11u);
  // A negative amount takes 17 places, its closing parenthesis one past the field, so that its
  // last digit lines up with the positive ones. Box 301 prints its stored 0, while the empty box
  // 302 prints 16 blanks.
  EXPECT_EQ(importes0[1], "          (1,500)");
  EXPECT_EQ(importes0[2], "               0");
  EXPECT_EQ(importes0[3], std::string(16, ' '));
  EXPECT_EQ(importes0.back(), "1,234,567,890,123");
  const auto importes1 = Columna(h.documento, 1, 6500);
  // The equity's date, 13 rows, then the 27 income rows.
  ASSERT_EQ(importes1.size(), 1u + 13u + 27u);
  // One date and 13 equity amounts come first. The income boxes then run 461, 462, 463, 464, 466,
  // 467, so offset 4 is box 466 and offset 5 is box 467. The text "ABC" is printed as it stands,
  // aligned right.
  EXPECT_EQ(importes1[1 + 13 + 4], "             ABC");
  EXPECT_EQ(importes1[1 + 13 + 5], "             (20)");
  // At x 300 the 13 equity labels are followed by the income title, then the income labels, which
  // gives the same offsets 4 and 5 for boxes 466 and 467.
  const auto etiquetas = Columna(h.documento, 1, 300);
  EXPECT_EQ(etiquetas[13 + 1 + 5], "                                     Pérdida");
  EXPECT_EQ(etiquetas[13 + 1 + 4].find("Utilidad"), 37u);
}

// An item of a page: its text, or a frame as "[x1 y1 x2 y2]".
std::string Cosa(const Elemento& e) {
  // A text carries its position after an at sign, as in "100 @8550,620", so one string comparison
  // checks both content and place.
  if (e.clase == Clase::Texto) return e.texto + " @" + std::to_string(e.x) + "," + std::to_string(e.y);
  return "[" + std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.x2) + " " + std::to_string(e.y2) +
         "]";
}

// The items of page index 2 within rows desde..hasta (frame tops 300 + 270 r).
std::vector<std::string> Filas(const Documento& d, int desde, int hasta) {
  // An item belongs to the row where its y falls, so a tall frame is listed under the row it
  // starts on and not under those it crosses. Row 39 covers y from 10830 up to 11100.
  std::vector<std::string> v;
  for (const Elemento& e : Pagina(d, 2))
    if (e.y >= 300 + 270 * desde && e.y < 300 + 270 * (hasta + 1)) v.push_back(Cosa(e));
  return v;
}

TEST(HojaDeterminacion, SectionsBoxesAndRowsInPlace) {
  printing::ContextoDeclaracion c = Contexto("1", false);
  c.casillas[100] = "1500";
  c.casillas[101] = "-1500";
  c.casillas[181] = "0";
  const Hojas h = Escribe(c);
  const Documento& d = h.documento;
  // The boxes at 8550, top to bottom: the standard rows, 161 of the balance block, the ITF
  // column; no mark there for a payment in cash.
  EXPECT_EQ(Columna(d, 2, 8550), (std::vector<std::string>{"100", "101", "103", "105", "106", "107", "120", "108",
                                                            "150", "110", "113", "111", "610", "123", "136", "134",
                                                            "126", "125", "504", "127", "128", "130", "124", "129",
                                                            "506", "131", "279", "161", "565", "143", "163", "164",
                                                            "165", "181", "155", "156", "157", "158", "159", "160"}));
  // Shows the pattern of a plain row: label and full-width frame, box number and its cell, amount
  // and its cell. For row 1 the frames start at 300 + 270 = 570 and the texts at 620.
  EXPECT_EQ(Filas(d, 0, 2), (std::vector<std::string>{
                                "2.-  DETERMINACION DEL IMPUESTO A LA RENTA @300,350",
                                "[150 300 11000 570]",
                                "Utilidad antes de adiciones y deducciones @300,620",
                                "[150 570 11000 840]",
                                "100 @8550,620",
                                "[8500 570 8900 840]",
                                "           1,500 @9000,620",
                                "[8900 570 11000 840]",
                                "Pérdida antes de adiciones y deducciones @300,890",
                                "[150 840 11000 1110]",
                                "101 @8550,890",
                                "[8500 840 8900 1110]",
                                "          (1,500) @9000,890",
                                "[8900 840 11000 1110]",
                            }));
  // A heading row: its label and the row's frame.
  EXPECT_EQ(Filas(d, 17, 17), (std::vector<std::string>{"Créditos sin Devolución @300,4940", "[150 4890 11000 5160]"}));
  // Rows 13 and 34 are gaps between blocks: no text or frame starts on them.
  EXPECT_TRUE(Filas(d, 13, 13).empty());
  EXPECT_TRUE(Filas(d, 34, 34).empty());
  // The last two-column row: bold label at 3300, both columns' boxes.
  EXPECT_EQ(Filas(d, 45, 45), (std::vector<std::string>{
                                  "IMPORTE A PAGAR @3300,12500",
                                  "[150 12450 11000 12720]",
                                  "180 @6050,12500",
                                  "[8500 12450 8900 12720]",
                                  "                 @6500,12500",
                                  "[8900 12450 11000 12720]",
                                  "181 @8550,12500",
                                  "               0 @9000,12500",
                              }));
  const Elemento* importe = Texto(d, 2, "IMPORTE A PAGAR");
  EXPECT_TRUE(importe->negrita);
  // Row 39 has no ITF box: its six items and the two vertical rules that start on it.
  EXPECT_EQ(Filas(d, 39, 39).size(), 8u);
  // Both rules are frames that start at 150 and whose right edges draw the vertical lines at 6000
  // and 6400. They run over seven rows, 39 to 45: 10830 + 7 * 270 = 12720.
  const auto fila39 = Filas(d, 39, 39);
  EXPECT_EQ(std::count(fila39.begin(), fila39.end(), "[150 10830 6000 12720]"), 1);
  EXPECT_EQ(std::count(fila39.begin(), fila39.end(), "[150 10830 6400 12720]"), 1);
  // The section's title and its two column headings are a single text, spaced by 40 and 15 blanks,
  // so a change in the spacing makes this lookup give null.
  const Elemento* titulo4 = Texto(d, 2, "4.- DEUDA TRIBUTARIA" + std::string(40, ' ') + "Imp. Renta 3ra." +
                                            std::string(15, ' ') + "ITF");
  ASSERT_NE(titulo4, nullptr);
  EXPECT_EQ(titulo4->y, 300 + 270 * 35 + 50);
  EXPECT_EQ(titulo4->tamano, 9);
}

TEST(HojaDeterminacion, CoefficientOptionAndPayment) {
  struct Caso {
    const char* coeficiente;
    const char* opcion;
    const char* banco;
    const char* cheque;
    const char* nombre;
    std::vector<std::string> coeficienteFila;  // row 14
    const char* opcionImpresa;
    int seccion5;  // row of section 5's title
  };
  // Already in the form Cosa gives, position included: row 14 starts at 300 + 270 * 14 = 4080 and
  // its text is 50 lower.
  const std::string kEtiqueta610 =
      "Cálculo coeficiente ó porcentaje-Pagos a cuenta mensual del Impto. a la Renta @300,4130";
  // A coefficient that is empty or all blanks leaves out the amount's item altogether, though its
  // frame stays. Section 5 starts on row 47 for cash and on row 49 for a cheque, whose two extra
  // rows push it down.
  const Caso casos[] = {
      {"0.0150", "1", "", "", "",
       {"610 @8550,4130", kEtiqueta610, "          0.0150 @9000,4130", "[8500 4080 8900 4350]",
        "[150 4080 11000 4350]", "[8900 4080 11000 4350]"},
       "    1", 47},
      {"   ", "", "02", "", "",
       {"610 @8550,4130", kEtiqueta610, "[8500 4080 8900 4350]", "[150 4080 11000 4350]", "[8900 4080 11000 4350]"},
       "     ", 49},
      {"", "2", "09", "000123", "BANCO NUEVO",
       {"610 @8550,4130", kEtiqueta610, "[8500 4080 8900 4350]", "[150 4080 11000 4350]", "[8900 4080 11000 4350]"},
       "    2", 49},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.banco);
    printing::ContextoDeclaracion c = Contexto("2", true);
    c.casillas[610] = k.coeficiente;
    c.casillas[137] = k.opcion;
    c.codigoBanco = k.banco;
    c.numCheque = k.cheque;
    c.nombreBanco = k.nombre;
    const Hojas h = Escribe(c);
    const Documento& d = h.documento;
    EXPECT_EQ(Filas(d, 14, 14), k.coeficienteFila);
    bool opcion = false;
    // The option is searched by position as well as text, since in the second case it is five
    // blanks. It stands 150 below the top of row 36, at 10170, not the usual 50.
    for (const Elemento& e : Pagina(d, 2)) opcion |= e.x == 5200 && e.y == 300 + 270 * 36 + 150 && e.texto == k.opcionImpresa;
    EXPECT_TRUE(opcion);
    const Elemento* marca = Texto(d, 2, " X ");
    ASSERT_NE(marca, nullptr);
    // The same mark goes under the cheque column or the cash column of row 46, at y 12770.
    EXPECT_EQ(marca->x, c.PagoCheque() ? 8550 : 6050);
    EXPECT_EQ(marca->y, 300 + 270 * 46 + 50);
    const Elemento* itf = Texto(d, 2, "5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS");
    ASSERT_NE(itf, nullptr);
    EXPECT_EQ(itf->y, 300 + 270 * k.seccion5 + 50);
    EXPECT_EQ(Texto(d, 2, "Número de Cheque") != nullptr, c.PagoCheque());
    if (c.PagoCheque()) {
      // The cheque's number blank when it has none, the bank's name blank without its row.
      const std::vector<std::string> cheque = Filas(d, 47, 48);
      // Rows 47 and 48 exist for a cheque alone. The texts of both rows come before their frames,
      // and each value is set right in 16 places, so an empty cheque number is 16 blanks.
      EXPECT_EQ(cheque, (std::vector<std::string>{
                            "Número de Cheque @300,13040", "012 @8550,13040",
                            printing::Alinea(k.cheque, 16, printing::Alineacion::Derecha) + " @9000,13040",
                            "Banco @300,13310", "015 @6050,13310",
                            printing::Alinea(k.banco, 16, printing::Alineacion::Derecha) + " @6500,13310",
                            printing::Alinea(k.nombre, 16, printing::Alineacion::Derecha) + " @9000,13310",
                            "[150 12990 6000 13260]", "[8500 12990 8900 13260]", "[8900 12990 11000 13260]",
                            "[150 13260 6000 13530]", "[6000 13260 6400 13530]", "[6400 13260 8500 13530]",
                            "[8500 13260 11000 13530]"}));
    }
  }
}

// The answer of a row of page index 3: the text at 9000 on row r.
std::string Respuesta(const Documento& d, int r) {
  // The marker returned at the end tells a row without an answer item from one whose answer is
  // printed as blanks; the cases below depend on that difference.
  for (const Elemento& e : Pagina(d, 3))
    if (e.clase == Clase::Texto && e.x == 9000 && e.y == 350 + 270 * r) return e.texto;
  return "(nada)";
}

TEST(HojaIdentificacion, AnswersByTheirRules) {
  // Holds 15 blanks, one short of the field, so that a one-letter answer completes it to 16;
  // substr(1) leaves 14 for "SI" and "NO".
  const std::string b16(15, ' ');
  struct Caso {
    int casilla;
    const char* valor;
    int fila;
    std::string impreso;
  };
  // An empty box does not mean the same everywhere: 803 prints "NO", 810, 811, 816 and 860 print
  // 16 blanks, and 880 and 580 print no item. Answers longer than 16 places, such as the 19 digits
  // of box 227, are not cut.
  const Caso casos[] = {
      {803, "1", 2, b16.substr(1) + "SI"},  {803, "", 2, b16.substr(1) + "NO"},   {803, "2", 2, b16.substr(1) + "NO"},
      {217, "1", 5, b16.substr(1) + "SI"},  {5, "1", 12, b16.substr(1) + "SI"},
      {816, "1", 11, " MONEDA NACIONAL"},   {816, "2", 11, "MONEDA EXTRANJERA"},  // longer than its field: whole
      {816, "3", 11, std::string(16, ' ')}, {816, "", 11, std::string(16, ' ')},
      {810, "", 18, std::string(16, ' ')},  {810, "1", 18, b16.substr(1) + "SI"}, {809, "0", 19, b16.substr(1) + "NO"},
      {860, "", 21, std::string(16, ' ')},
      {811, "0", 22, "          ZONA 1"},   {811, "1", 22, "          ZONA 2"},   {811, "", 22, std::string(16, ' ')},
      {880, "1", 15, b16 + "A"},            {880, "2", 15, b16 + "B"},            {880, " ", 15, "(nada)"},
      {880, "", 15, "(nada)"},
      {580, "", 16, "(nada)"},
      {210, "0917", 3, "            0917"},
      {227, "1234567890123456789", 38, "1234567890123456789"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::to_string(k.casilla) + "=" + k.valor);
    printing::ContextoDeclaracion c = Contexto("1", false);
    c.casillas[static_cast<std::size_t>(k.casilla)] = k.valor;
    // Both assignments hang on the if, joined by a comma. With the other two parts filled, the
    // case shows that an empty box 580 alone suppresses the whole address.
    if (k.casilla == 580) c.casillas[581] = "@x", c.casillas[582] = ".pe";
    const Hojas h = Escribe(c);
    EXPECT_EQ(Respuesta(h.documento, k.fila), k.impreso);
  }
  printing::ContextoDeclaracion c = Contexto("1", false);
  c.casillas[580] = "ana";
  c.casillas[581] = "@x";
  c.casillas[582] = ".pe";
  c.ubicacion = "LORETO - MAYNAS - IQUITOS Y ALREDEDORES DEL RIO";
  const Hojas h = Escribe(c);
  EXPECT_EQ(Respuesta(h.documento, 16), "        ana@x.pe");
  // Row 16 prints its answer without a cell frame at 8900, at y 4620; row 15, at 4350, shows that
  // its neighbour does have one.
  bool celda16 = false, celda15 = false;
  for (const Elemento& e : Pagina(h.documento, 3)) {
    celda16 |= e.clase == Clase::Rectangulo && e.x == 8900 && e.y == 300 + 270 * 16;
    celda15 |= e.clase == Clase::Rectangulo && e.x == 8900 && e.y == 300 + 270 * 15;
  }
  EXPECT_FALSE(celda16);
  EXPECT_TRUE(celda15);
  const Elemento* u = nullptr;
  for (const Elemento& e : Pagina(h.documento, 3))
    if (e.x == 6700) u = &e;
  ASSERT_NE(u, nullptr);
  // The location is cut to its first 40 characters, and the blank that falls on the 40th place is
  // kept.
  EXPECT_EQ(u->texto, "LORETO - MAYNAS - IQUITOS Y ALREDEDORES ");
  EXPECT_EQ(u->y, 350 + 270 * 24);
  // Headings bold, section title 9 points; the last row is box 227 at row 38.
  EXPECT_TRUE(Texto(h.documento, 3, "DONACIONES")->negrita);
  EXPECT_EQ(Texto(h.documento, 3, "6.-  IDENTIFICACION")->tamano, 9);
  EXPECT_EQ(Texto(h.documento, 3, "Inf. Donaciones:")->y, 350 + 270 * 38);
  EXPECT_EQ(Columna(h.documento, 3, 8550),
            (std::vector<std::string>{"210", "216", "221", "222", "224", "812", "280", "281", "282", "283", "223", "199",
                                      "201", "227"}));
  // Box 819 is not "1" here, so the sheet adds no donations page and returns its own index.
  EXPECT_EQ(h.ultima, 3);
  EXPECT_EQ(h.documento.PorPagina().count(4), 0u);
}

TEST(HojaIdentificacion, DonationsFiftyToAPageWithTitleAndHeaderOnEach) {
  for (const int cuantas : {0, 2, 50, 51, 101}) {
    SCOPED_TRACE(cuantas);
    printing::ContextoDeclaracion c = Contexto("2", true);
    c.casillas[819] = "1";
    for (int i = 0; i < cuantas; ++i)
      c.donaciones.push_back({"20" + std::to_string(100000000 + i), "BENEFICIARIO " + std::to_string(i), "05/03/2009",
                              std::to_string(1000 + i)});
    const Hojas h = Escribe(c);
    // Box 819 is "1", so one page is written even for an empty list. Otherwise the division rounds
    // up: 51 rows give (51 + 49) / 50 = 2 and 101 give 3, which makes the last index 6.
    const int hojas = cuantas <= 50 ? 1 : (cuantas + 49) / 50;
    EXPECT_EQ(h.ultima, 3 + hojas);
    int filas = 0;
    for (int p = 4; p < 4 + hojas; ++p) {
      ASSERT_NE(Texto(h.documento, static_cast<std::int16_t>(p), "DETALLE DE DONACIONES"), nullptr) << p;
      ASSERT_NE(Texto(h.documento, static_cast<std::int16_t>(p), " Número de RUC"), nullptr) << p;
      // Counts rows by their amounts. The sum over the pages has to equal the donations given, so
      // a heading printed at 9400 would be counted as a row and fail the test.
      const auto montos = Columna(h.documento, static_cast<std::int16_t>(p), 9400);
      EXPECT_LE(montos.size(), 50u);
      filas += static_cast<int>(montos.size());
    }
    EXPECT_EQ(filas, cuantas);
    // With no donations the columns below are empty, and front() on them would be undefined.
    if (cuantas == 0) continue;
    const auto fila0 = Columna(h.documento, 4, 250);
    EXPECT_EQ(fila0.front(), " 20100000000");
    EXPECT_EQ(Texto(h.documento, 4, "  05/03/2009")->y, 1160);
    EXPECT_EQ(Texto(h.documento, 4, "BENEFICIARIO 0")->x, 2200);
    // The amount is set right in 12 places without a thousands separator, unlike the amounts of
    // the boxes.
    EXPECT_EQ(Columna(h.documento, 4, 9400).front(), "        1000");
    if (cuantas > 50) {
      // The 51st starts the next page at the first row's place.
      EXPECT_EQ(Texto(h.documento, 5, "BENEFICIARIO 50")->y, 1160);
    }
  }
}

}  // namespace

