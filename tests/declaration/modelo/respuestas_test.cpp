// The answers' table: each answer is written in its box as its coding says, and a control that
// is no answer is refused.
#include "respuestas.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "modelo.h"

namespace {

using declaracion::Codificacion;
using declaracion::CodigoRespuesta;
using declaracion::Control;
using declaracion::Modelo;
using declaracion::RespuestaDe;

// Each case walks its codes in order on one new Modelo, so the -1 entry is read before anything is
// selected and later entries replace earlier ones.
TEST(RespuestasTest, EachAnswerIsWrittenInItsBoxAsItsCodingSays) {
  struct Caso {
    Control control;
    int indice;  // the check box's element, -1 for an option array
    std::vector<std::pair<int, std::string>> codigos;  // element chosen (-1 none; a check box: 0, 1) -> box
  };
  // The code need not equal the element: optSistema writes "A" for element 0 and "B" for element
  // 1. A cleared check box gives "0", while an option array with nothing chosen gives "".
  const Caso casos[] = {
      {Control::OptMineria, -1, {{-1, ""}, {0, "0"}, {1, "1"}}},
      {Control::OptZona, -1, {{-1, ""}, {0, "0"}, {1, "1"}}},
      {Control::OptPlan, -1, {{-1, ""}, {1, "1"}, {2, "2"}}},
      {Control::OptDecPagMonExt, -1, {{-1, ""}, {1, "1"}, {2, "2"}}},
      {Control::optSistema, -1, {{-1, ""}, {0, "A"}, {1, "B"}}},
      {Control::OptArrastre2005, -1, {{-1, ""}, {0, "0"}, {1, "1"}}},
      {Control::chkItanPagos, 1, {{0, "0"}, {1, "1"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(declaracion::Def(c.control).nombre);
    Modelo m;
    const auto& r = RespuestaDe(c.control, c.indice);
    for (const auto& [elegido, codigo] : c.codigos) {
      // For a check box, elegido is the value to store and indice picks the element; for an option
      // array, elegido is itself the element.
      if (c.indice >= 0) m.SetCheck(c.control, c.indice, elegido);
      else if (elegido < 0) m.QuitaOpcion(c.control);
      else m.SeleccionaOpcion(c.control, elegido);
      EXPECT_EQ(CodigoRespuesta(m, r), codigo) << elegido;
    }
  }
}

TEST(RespuestasTest, OneRowPerBoxAndNoneForWhatIsNoAnswer) {
  std::set<int> casillas;
  for (const auto& r : declaracion::Respuestas()) EXPECT_TRUE(casillas.insert(r.casilla).second) << r.casilla;
  EXPECT_EQ(RespuestaDe(Control::chkItanPagos, 0).casilla, 826);
  EXPECT_EQ(RespuestaDe(Control::chkItanPagos, 1).casilla, 828);
  // Without an index the check array matches neither of its two rows, so the lookup throws instead
  // of picking one.
  EXPECT_THROW(RespuestaDe(Control::chkItanPagos), std::out_of_range);
  EXPECT_THROW(RespuestaDe(Control::CmdGrabar), std::out_of_range);
  EXPECT_THROW(RespuestaDe(Control::ChkRenta), std::out_of_range);
}

}  // namespace
