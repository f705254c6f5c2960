/*
 * Checks the payment boxes that are totalled from monthly database rows and shown in parentheses.
 * Rows go into a test port, which is handed to a Formulario together with a declaration key; each
 * calculation then picks the rows of its own type and range of months, adds them up and writes the
 * box number it is given. The year in the key sets those ranges. The tests also cover rounding,
 * running without a database, and repeated runs that must not raise a change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculos.h"
#include "formulario_prueba.h"

namespace {

using declaracion::FilaAsistente;
using declaracion::Formulario;
using declaracion::Modelo;

// Monthly rows by assistant type, as the working table holds them.
using Fila = std::pair<std::string, FilaAsistente>;

// Callers must keep the returned port in a variable that outlives the form, because the form
// receives only its address and reads the rows when a calculation runs.
prueba::PuertoPrueba PuertoActa(std::vector<Fila> filas) {
  prueba::PuertoPrueba puerto;
  puerto.asistente = std::move(filas);
  return puerto;
}

// Only the year varies between tests; it is what shifts the range of months that each box accepts.
esquema::ClaveDeclaracion Clave(std::string anio) {
  return esquema::ClaveDeclaracion::Trabajo("20100070970", std::move(anio), "0917");
}

// Fills the first amount column and leaves the other five blank, so the row yields the same total
// for a box that adds one column and for box 128, which adds six.
Fila Saluti(std::string tipo, std::string periodo, std::string saluti) {
  return {std::move(tipo), {std::move(periodo), std::move(saluti), "", "", "", "", ""}};
}

// One set of rows is judged by four boxes at once, so a row picked up by the wrong box shows as an
// extra amount there.
struct Caso {
  const char* nombre;
  const char* anio;
  std::vector<Fila> filas;
  const char* c128;
  const char* c130;
  const char* c131;
  const char* c126;
};

TEST(CalcPagos, BoxesAreTheParenthesisedTotalsOfTheirTypeAndPeriods) {
  // For year 2009, type 4 feeds 128 and type 8 feeds 130, both from 200901 to 201004; type 9 feeds
  // 131 from 200903 to 201004; type 7 feeds 126 from 200904 to 200912. No matching row gives a
  // blank, while matching rows without amounts give "(0)". A total of -500 + 200 is floored at
  // "(0)". For 2010 the first range becomes 201001 to 201104, so 100 + 150 count and the months on
  // either side do not.
  const std::vector<Caso> casos{
      {"no rows at all", "2009", {}, "", "", "", ""},
      {"rows of other types or outside every range leave the boxes blank",
       "2009",
       {Saluti("5", "200901", "100"), Saluti("4", "201005", "100"), Saluti("8", "200812", "100"),
        Saluti("9", "200902", "100"), Saluti("7", "200903", "100"), Saluti("7", "201001", "100")},
       "", "", "", ""},
      {"rows with empty amounts show (0)",
       "2009",
       {Saluti("4", "200901", ""), Saluti("8", "200901", ""), Saluti("9", "200903", ""), Saluti("7", "200904", "")},
       "(0)", "(0)", "(0)", "(0)"},
      {"a negative total is floored at (0)",
       "2009",
       {Saluti("4", "200901", "-500"), Saluti("4", "200902", "200"), Saluti("7", "200905", "-1")},
       "(0)", "", "", "(0)"},
      {"first and last period of each range count",
       "2009",
       {Saluti("4", "200901", "1"), Saluti("4", "201004", "1000"), Saluti("8", "200901", "2"),
        Saluti("8", "201004", "2000"), Saluti("9", "200903", "3"), Saluti("9", "201004", "3000"),
        Saluti("7", "200904", "4"), Saluti("7", "200912", "4000")},
       "(1,001)", "(2,002)", "(3,003)", "(4,004)"},
      {"the fiscal year moves every period",
       "2010",
       {Saluti("4", "200912", "7"), Saluti("4", "201001", "100"), Saluti("4", "201104", "150"),
        Saluti("4", "201105", "9")},
       "(250)", "", "", ""},
      {"amounts are read as box texts",
       "2009",
       {Saluti("8", "200906", "1,250"), Saluti("8", "200907", "(250)")},
       "", "(1,000)", "", ""},
  };
  for (const Caso& c : casos) {
    Modelo m;
    for (int n : {128, 130, 131, 126}) m.SetTexto(n, "(999)");  // every run replaces the box
    auto puerto = PuertoActa(c.filas);
    Formulario f{m, &puerto, Clave(c.anio)};
    declaracion::Calcular128(f, 128);
    declaracion::Calcular130(f, 130);
    declaracion::Calcular131(f, 131);
    declaracion::Calcular126(f, 126);
    EXPECT_EQ(m.Texto(128), c.c128) << c.nombre;
    EXPECT_EQ(m.Texto(130), c.c130) << c.nombre;
    EXPECT_EQ(m.Texto(131), c.c131) << c.nombre;
    EXPECT_EQ(m.Texto(126), c.c126) << c.nombre;
  }
}

TEST(CalcPagos, Box128AddsSixColumnsEachRoundedTheOthersOnlyTheFirst) {
  const FilaAsistente fila{"200903", "100.4", "100.6", "10", "20", "30", "40"};
  // The type 7 row needs its own month: 200903, used by the others, lies before the range of box
  // 126. Its five trailing amounts must not show up in the "(101)".
  auto puerto =
      PuertoActa({{"4", fila}, {"8", fila}, {"9", fila}, {"7", {"200904", "100.6", "5", "5", "5", "5", "5"}}});
  Modelo m;
  Formulario f{m, &puerto, Clave("2009")};
  declaracion::Calcular128(f, 128);
  declaracion::Calcular130(f, 130);
  declaracion::Calcular131(f, 131);
  declaracion::Calcular126(f, 126);
  EXPECT_EQ(m.Texto(128), "(301)");  // 100 + 101 + 10 + 20 + 30 + 40
  EXPECT_EQ(m.Texto(130), "(100)");
  EXPECT_EQ(m.Texto(131), "(100)");
  EXPECT_EQ(m.Texto(126), "(101)");
}

TEST(CalcPagos, WithoutADatabaseTheBoxesAreBlankAndAnUnchangedResultRaisesNothing) {
  Modelo m;
  m.SetTexto(128, "(1,000)");
  std::vector<int> cambios;
  // Attached after the seed text, so only the writes of the calculations are recorded.
  m.Change = [&](int n) { cambios.push_back(n); };
  // A null port stands for having no database, and the old amount must be erased and not kept.
  Formulario sinDatos{m, nullptr, Clave("2009")};
  declaracion::Calcular128(sinDatos, 128);
  EXPECT_EQ(m.Texto(128), "");

  auto puerto = PuertoActa({Saluti("4", "200901", "1000")});
  Formulario f{m, &puerto, Clave("2009")};
  declaracion::Calcular128(f, 128);
  declaracion::Calcular128(f, 128);
  EXPECT_EQ(m.Texto(128), "(1,000)");
  // One change for erasing the old amount and one for writing the new; the third run finds the
  // same text and raises nothing.
  EXPECT_EQ(cambios, (std::vector<int>{128, 128}));
}

}  // namespace
