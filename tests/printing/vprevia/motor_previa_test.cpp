// The older preview's page engine: commands by exact name, the two output modes, the file lines
// from the elements as passed, the conversions and the errors that end a run, and what paper
// receives through the one renderer.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "motor_previa.h"
#include "recording_sink.h"
#include "renderizador.h"

namespace printing {
namespace {

using S = std::string;

// Each test gets a fresh engine writing into its own temporary folder. Registration is replaced by
// a callback that logs its arguments, so a test can tell whether a report was registered, with
// what and how often.
class MotorPreviaTest : public ::testing::Test {
 protected:
  MotorPreviaTest() {
    motor_.carpeta = carpeta_.path().toStdString();
    motor_.sCodReporte = "RPJ917";
    motor_.sRuc = "20100066603";
  }
  // Reads in binary mode so that the CR LF pairs and the single-byte accents reach the comparison
  // unchanged.
  std::string Archivo() {
    std::ifstream in(motor_.carpeta / motor_.Archivo(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::size_t Archivos() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(motor_.carpeta),
                                                  std::filesystem::directory_iterator()));
  }
  // The mode is set before the run starts. Inside the tests this member hides the free function of
  // the same name, which is why the renderer is called there as printing::Imprime.
  void Imprime() {
    motor_.sModoImpresion = "IMPRIMIR";
    motor_.EmpiezaImpresion();
  }

  QTemporaryDir carpeta_;
  std::vector<std::string> registros_;
  std::string nombre_ = "00000003.PRN";
  // Reads nombre_ when it is called, not when the engine is built, so a test can still clear it
  // after construction to play a failed registration.
  MotorPrevia motor_{[this](std::string_view cod, std::int16_t tipo, std::string_view ruc) {
    registros_.push_back(S(cod) + "/" + std::to_string(tipo) + "/" + S(ruc));
    return nombre_;
  }};
};

TEST_F(MotorPreviaTest, OnlyTheExactNamesAreCarriedOutInEitherMode) {
  // Near misses of the real names: wrong case, a trailing blank, an empty name, and a number where
  // the name should be. They must be passed over without an error.
  const Comando otros[] = {
      {S("ppos"), 1, 2, S("a"), false, 8, 0}, {S("PPOS"), 1, 2, S("a"), false, 8, 0},
      {S("pcuadro"), 1, 2, 3, 4, 0},          {S(""), 1},
      {S("Fin ")},                            {5, 1, 2, S("a"), false, 8, 0},
  };
  for (const char* modo : {"Picprevia", "IMPRIMIR"}) {
    motor_.sModoImpresion = modo;
    for (const Comando& c : otros) EXPECT_NO_THROW(motor_.pImpritext(c)) << modo;
  }
  EXPECT_EQ(motor_.Previa().Elementos(), 0u);
  EXPECT_EQ(motor_.Impreso().Elementos(), 0u);
  EXPECT_TRUE(registros_.empty());
  EXPECT_EQ(Archivos(), 0u);
}

TEST_F(MotorPreviaTest, PreviewDrawsOnDemandPagesAndWritesNothing) {
  motor_.pImpritext({S("Cabecera"), 4});
  motor_.pImpritext({S("pPos"), 300, 350, S("TITULO"), true, 9, 0});
  // Two pages ahead, and a rectangle on a page no text opened: both kept.
  motor_.pImpritext({S("pPos"), 300, 350, S("LEJOS"), false, 8, 2});
  motor_.pImpritext({S("pCuadro"), 150, 300, 6000, 840, 7});
  motor_.pImpritext({S("pNuevaHoja")});
  motor_.pImpritext({S("Fin")});
  EXPECT_TRUE(registros_.empty());
  EXPECT_EQ(Archivos(), 0u);
  EXPECT_EQ(motor_.Impreso().Elementos(), 0u);
  const auto& paginas = motor_.Previa().PorPagina();
  // Pages are keyed by number with no filling in between: 0, 2 and 7 make three entries, not
  // eight.
  ASSERT_EQ(paginas.size(), 3u);
  EXPECT_EQ(paginas.at(0).front(), (Elemento{Clase::Texto, 300, 350, 0, 0, 9, true, "TITULO"}));
  EXPECT_EQ(paginas.at(2).front().texto, "LEJOS");
  EXPECT_EQ(paginas.at(7).front(), (Elemento{Clase::Rectangulo, 150, 300, 6000, 840, 0, false, {}}));
}

TEST_F(MotorPreviaTest, PrintWritesTheFileFromTheElementsAsPassedAndDrawsOnlyForPaper) {
  Imprime();
  motor_.pImpritext({S("Cabecera"), 4});
  motor_.pImpritext({S("pPos"), 2600, 350, S("PASIVO"), true, 8, 0});
  // Elements of mixed types. The file keeps 2600.5 as passed while paper rounds it to 2600, and
  // both 0 and the text "false" come out as False. In the next command the bar inside a|b is
  // written as byte A6, since a bar separates the fields of a line.
  motor_.pImpritext({S("pPos"), 2600.5, S("351"), S("Valor Histórico"), 0, 8, 0});
  motor_.pImpritext({S("pPos"), 10, 20, S("a|b"), S("false"), 8.0, 1});
  motor_.pImpritext({S("pCuadro"), 150, 300, 6000, 840, 0});
  motor_.pImpritext({S("pNuevaHoja")});
  motor_.pImpritext({S("pCuadro"), 150.5, 301.5, 6000, 840, 1});
  motor_.pImpritext({S("Fin")});
  ASSERT_EQ(registros_, std::vector<std::string>{"RPJ917/6/20100066603"});
  // Fin leaves no line. The literal after \xA6 is split because b is a hex digit and would be read
  // as part of the escape.
  EXPECT_EQ(Archivo(),
            "<!nHojas!>4<!/nHojas!>\r\n"
            "<!Color!> &H00FFFFC0&<!/Color!>\r\n"
            "<!Orientacion!> V<!/Orientacion!>\r\n"
            "pPos|2600|350|PASIVO|TRUE|8|0|\r\n"
            "pPos|2600.5|351|Valor Hist\xF3rico|False|8|0|\r\n"
            "pPos|10|20|a\xA6"
            "b|False|8|1|\r\n"
            "pCuadro|150|300|6000|840|0|\r\n"
            "pNuevaHoja\r\n"
            "pCuadro|150.5|301.5|6000|840|1|\r\n");
  EXPECT_EQ(motor_.Previa().Elementos(), 0u);

  // Paper: two sheets split by the break; conversions rounded half to even.
  print::RecordingSink sink;
  ASSERT_TRUE(printing::Imprime(motor_.Impreso(), std::nullopt, sink).ok());
  ASSERT_EQ(sink.Documents().size(), 1u);
  const auto& hojas = sink.Documents().front();
  ASSERT_EQ(hojas.size(), 2u);
  // Sheets on paper follow the breaks, not the page element: a|b was sent for page 1 but comes
  // before pNuevaHoja, so it counts among the four items of the first sheet.
  ASSERT_EQ(hojas[0].items.size(), 4u);
  EXPECT_EQ(hojas[0].items[0].text, "PASIVO");
  EXPECT_TRUE(hojas[0].items[0].font.bold);
  EXPECT_EQ(hojas[0].items[0].font.name, "Courier New");
  EXPECT_EQ(hojas[0].items[1].at, QPointF(2600, 351));
  EXPECT_FALSE(hojas[0].items[1].font.bold);
  EXPECT_EQ(hojas[0].items[3].kind, print::RecordingSink::Item::Kind::Box);
  ASSERT_EQ(hojas[1].items.size(), 1u);
  EXPECT_EQ(hojas[1].items[0].at, QPointF(150, 302));
}

TEST_F(MotorPreviaTest, BadElementsEndTheRunBeforeTheirLine) {
  struct Caso {
    Comando comando;
    int error;
  };
  // Too few elements, values that cannot be converted, and numbers outside 16 bits. The range
  // applies after rounding: 32767.5 goes to the even 32768 and -32768.6 to -32769, both out of
  // range.
  const Caso casos[] = {
      {{S("pPos"), 1, 2, S("a"), false, 8}, kErrSubindice},
      {{S("pCuadro"), 1, 2, 3, 4}, kErrSubindice},
      {{S("pPos"), S("x"), 2, S("a"), false, 8, 0}, kErrTipos},
      {{S("pPos"), 1, 2, S("a"), S("quizas"), 8, 0}, kErrTipos},
      {{S("pPos"), 40000, 2, S("a"), false, 8, 0}, kErrDesbordamiento},
      {{S("pCuadro"), 1, 2, 3, -32768.6, 0}, kErrDesbordamiento},
      {{S("pCuadro"), 1, 2, 3, 4, 32767.5}, kErrDesbordamiento},
      {{S("Cabecera")}, kErrSubindice},
      {{}, kErrSubindice},
  };
  Imprime();
  motor_.pImpritext({S("Cabecera"), 4});
  // One run takes all the cases in turn, so an error must leave the engine able to judge the next
  // command.
  for (const Caso& c : casos) {
    try {
      motor_.pImpritext(c.comando);
      ADD_FAILURE() << "sin error: " << c.error;
    } catch (const ErrorPrevia& e) {
      EXPECT_EQ(e.numero(), c.error);
      EXPECT_FALSE(std::string(e.what()).empty());
    }
  }
  motor_.Abandona();
  EXPECT_EQ(Archivo(), "<!nHojas!>4<!/nHojas!>\r\n<!Color!> &H00FFFFC0&<!/Color!>\r\n<!Orientacion!> V<!/Orientacion!>\r\n");
  EXPECT_EQ(motor_.Impreso().Elementos(), 0u);
}

TEST_F(MotorPreviaTest, ConversionsOfTheElements) {
  EXPECT_EQ(ComoEntero(2.5), 2);
  EXPECT_EQ(ComoEntero(3.5), 4);
  EXPECT_EQ(ComoEntero(-2.5), -2);
  EXPECT_EQ(ComoEntero(S(" 12 ")), 12);
  EXPECT_EQ(ComoEntero(true), -1);
  EXPECT_EQ(ComoEntero(Valor{}), 0);
  EXPECT_EQ(ComoEntero(32767), 32767);
  EXPECT_EQ(ComoEntero(-32768), -32768);
  EXPECT_EQ(ComoEntero(-32768.5), -32768);
  EXPECT_TRUE(ComoLogico(S("TRUE")));
  EXPECT_TRUE(ComoLogico(-1));
  EXPECT_FALSE(ComoLogico(0.0));
  EXPECT_FALSE(ComoLogico(S("False")));
  EXPECT_EQ(ComoTexto(2600.5), "2600.5");
  EXPECT_EQ(ComoTexto(true), "True");
  EXPECT_EQ(ComoTexto(Valor{}), "");
}

TEST_F(MotorPreviaTest, WithoutARegisteredNameTheRunEndsAndNoFileIsMade) {
  nombre_.clear();
  Imprime();
  try {
    motor_.pImpritext({S("Cabecera"), 4});
    ADD_FAILURE() << "sin error";
  } catch (const ErrorPrevia& e) {
    EXPECT_TRUE(e.informado());
  }
  EXPECT_EQ(Archivos(), 0u);
  // After the failed registration a further drawing command throws again instead of going on
  // without a file.
  EXPECT_THROW(motor_.pImpritext({S("pPos"), 1, 2, S("a"), false, 8, 0}), ErrorPrevia);
}

}  // namespace
}  // namespace printing
