// The box driver's annex lines: button, grid and dblclick through the form's controller, their
// refusals, and the program run on a stored declaration printing the detail calls, the
// messages and the sections' states.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "family_fixture.h"
#include "formulario911.h"
#include "interprete.h"
#include "lineas_anexos.h"
#include "shared_state.h"
#include "corrida_casillas.h"

using prueba::Corre;
using prueba::Corrida;
using prueba::Lee;

namespace {

using declaracion::Control;

// Aplica gives nullopt for a line it applied and the reason as text for one it refused. The form
// has no database behind it.
TEST(CasillasAnexos, AnnexLinesThatCannotApplyAreRefusedWithTheReason) {
  ResetSharedState();
  std::ostringstream salida;
  casillas::HostConsola host(salida);
  ui::SetModalHost(&host);
  declaracion::Formulario911 form(nullptr);
  casillas::Interprete interprete(form.m, host);
  // cmdAlquileres does have a button 0, so this reason comes from the controller not being given
  // yet; the check must run before Controlador is called.
  EXPECT_EQ(interprete.Aplica("button cmdAlquileres=0"),
            std::optional<std::string>("las secciones de anexo no están disponibles"));
  interprete.Controlador(&form.controlador());
  struct Caso {
    const char* linea;
    const char* motivo;
  };
  // An index has two refusals: x is no number, while 3 is a number with no such button. A grid's
  // rows run from -1 to its count less one, so with 0 rows both ends read -1.
  const Caso casos[] = {
      {"button nada=0", "el control nada no existe"},
      {"button grdAlquileres=0", "grdAlquileres no es un arreglo de botones"},
      {"button cmdAlquileres", "se esperaba button NOMBRE=índice"},
      {"button cmdAlquileres=x", "\"x\" no es un índice"},
      {"button cmdAlquileres=3", "cmdAlquileres no tiene el botón 3"},
      {"button CmdGrabar=0", "CmdGrabar no tiene manejador"},
      {"grid cmdAlquileres=0", "cmdAlquileres no es una grilla"},
      {"grid grdAlquileres=0", "grdAlquileres tiene 0 filas (fila -1 a -1)"},
      {"grid grdAlquileres", "se esperaba grid NOMBRE=fila"},
      {"dblclick grdPricipalesSocios", "grdPricipalesSocios no tiene manejador"},
  };
  for (const Caso& c : casos) EXPECT_EQ(interprete.Aplica(c.linea), std::optional<std::string>(c.motivo)) << c.linea;
  form.m.SetEnabled(Control::cmdAlquileres, 1, false);
  EXPECT_EQ(interprete.Aplica("button cmdAlquileres=1"),
            std::optional<std::string>("cmdAlquileres(1) está deshabilitado"));
  // Applied: a row change of the vehicles' grid marks the declaration.
  EXPECT_EQ(interprete.Aplica("grid grdVehiculos=-1"), std::nullopt);
  EXPECT_TRUE(form.m.AlgunCambio);
  // The host is a local of this test, so the pointer to it is cleared before it goes away.
  ui::SetModalHost(nullptr);
  ResetSharedState();
}

TEST(CasillasAnexos, TheHelpNamesTheAnnexLines) {
  const std::string ayuda = casillas::Ayuda();
  for (const char* parte : {"button NOMBRE=i", "grid NOMBRE=fila", "dblclick NOMBRE", "DETALLE clave", "ANEXO"})
    EXPECT_NE(ayuda.find(parte), std::string::npos) << parte;
}

TEST(CasillasAnexosPrograma, ButtonsGridsAndQuestionsOfAStoredDeclarationPrintWhatTheyDid) {
  testutils::FamilyFixture family{testutils::Estado::Actualizada};
  {
    auto db = family.Open();
    // The two numbers tell the rows apart: grid row 1 is the second one, which the button then
    // opens as [6|2], document type 6 and number 2.
    for (const char* nro : {"1", "2"})
      db->Execute("INSERT INTO F909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc) VALUES (6, "
                  "'20100066603', '2009', '0917', 6, ?)",
                  {nro});
  }
  // A reply stands before the option line whose question it answers. The first, no, keeps the
  // rents; the second, yes, lets them go, which leaves the grid with 0 rows.
  const Corrida c = Corre("--ini --ruc 20100066603 abrir",
                          "option OptAlquileres=1\n"
                          "button cmdAlquileres=0\n"
                          "grid grdAlquileres=1\n"
                          "button cmdAlquileres=1\n"
                          "reply no\n"
                          "option OptAlquileres=0\n"
                          "reply yes\n"
                          "option OptAlquileres=0\n");
  ASSERT_EQ(c.estado, 0) << c.errores << c.salida;
  const char* const esperadas[] = {
      "DETALLE frmDetalleAlquileres iAccion=1 ruc=20100066603 [|||]\n",
      "MSG [No disponible] La opción Nuevo de la sección Alquileres Pagados aún no está disponible. -> Aceptar\n",
      "DETALLE frmDetalleAlquileres iAccion=2 ruc=20100066603 [6|2]\n",
      ("Usted tiene registrado detalle de gastos por alquileres. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar? -> No\n"),
      "¿Desea continuar? -> Si\n",
      "AlgunCambio=1\n",
      "ANEXO cmdAlquileres --- grdAlquileres - filas=0 fila=-1\n",
  };
  std::size_t desde = 0;
  for (const char* linea : esperadas) {
    const std::size_t en = c.salida.find(linea, desde);
    EXPECT_NE(en, std::string::npos) << linea << c.salida;
    // The next search starts here, so the lines must come in this order with others allowed
    // between. One not found leaves the start where it was, and the rest are still looked for.
    if (en != std::string::npos) desde = en;
  }
  // Option 0 closes the section, so its button line is refused; that ends the program with status
  // 3 and the reason on its error output.
  const Corrida cerrada = Corre("--ini --ruc 20100066603 abrir", "option OptAlquileres=0\nbutton cmdAlquileres=0\n");
  EXPECT_EQ(cerrada.estado, 3);
  EXPECT_NE(cerrada.errores.find("cmdAlquileres(0) está deshabilitado"), std::string::npos) << cerrada.errores;
}

}  // namespace
