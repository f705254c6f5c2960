// Every layout of the printed declaration, its lists, its annex and assistant pages and the older
// preview, walked with the data its page reads it with over a full declaration: every reference
// a page names resolves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "clave_declaracion.h"
#include "contexto_declaracion.h"
#include "declaracion_completa.h"
#include "family_fixture.h"
#include "listas_declaracion.h"
#include "paginas_adic_deduc.h"
#include "paginas_asistente.h"
#include "paginas_declaracion.h"
#include "plantilla.h"
#include "shared_state.h"
#include "v_previa.h"

namespace {

using esquema::ClaveDeclaracion;
using printing::Datos;
using printing::Plantilla;

constexpr const char* kRuc = "20100066603";

class Referencias : public ::testing::Test {
 protected:
  // The order matters: the context is loaded from the rows Llena has just stored. The default
  // variant has its three options on, so the donations are there.
  void SetUp() override {
    ResetSharedState();
    goBaseDatos = fx_.Open();
    prueba::DeclaracionCompleta(*goBaseDatos, clave_).Llena({});
    contexto_ = printing::CargaContexto(*goBaseDatos, clave_);
  }
  void TearDown() override { ResetSharedState(); }

  // Resolves every reference of the layout; a failure names the page and the references.
  void Comprueba(std::string_view pagina, const Plantilla& plantilla, const Datos& datos) {
    // Counted so that a walk that visits no layout fails the test instead of passing with nothing
    // checked.
    ++visitadas_;
    for (const std::string& r : printing::ReferenciasSinResolver(plantilla, datos))
      ADD_FAILURE() << "página " << pagina << ": " << r;
  }
  // The callback holds the fixture's pointer, so it must not be kept after the test ends.
  printing::VisitaPlantilla Visita() {
    return [this](std::string_view nombre, const Plantilla& p, const Datos& d) { Comprueba(nombre, p, d); };
  }

  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  const ClaveDeclaracion clave_ = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  printing::ContextoDeclaracion contexto_;
  int visitadas_ = 0;
};

TEST_F(Referencias, EveryLayoutOfTheDeclarationsPagesResolvesAgainstAFullDeclaration) {
  Datos datos = printing::DatosDeclaracion(contexto_);
  // The donations give the row count for the layouts checked directly below, 55 with the default
  // variant. The assertion stops the test if there are none, since row references need a row to be
  // read from.
  datos.filas = static_cast<int>(contexto_.donaciones.size());
  ASSERT_GT(datos.filas, 0);
  for (const printing::PlantillaNombrada& p : printing::PlantillasDeclaracion())
    Comprueba(p.nombre, *p.plantilla, datos);
  for (const printing::PlantillaNombrada& p : printing::PlantillasComplementaria())
    Comprueba(p.nombre, *p.plantilla, datos);
  // Unlike the loops above, these walks take the database and the callback, and hand over each
  // layout together with the data it is to be checked with.
  printing::RecorreListas(*goBaseDatos, contexto_, Visita());
  printing::RecorreListasCasillas(*goBaseDatos, contexto_, Visita());
  printing::RecorreAdicDeduc(*goBaseDatos, contexto_, Visita());
  printing::RecorreAsistentes(*goBaseDatos, contexto_, Visita());
  EXPECT_GT(visitadas_, 0);
}

TEST_F(Referencias, EveryLayoutOfTheOlderPreviewResolvesAgainstAFullDeclaration) {
  printing::VPrevia v([](const printing::Documento&, const std::string&) { return print::Result{}; });
  v.sRuc = kRuc;
  v.sPeriodo = "2009";
  v.sFormulario = "0917";
  // The layouts are walked straight from the three key fields, without loading the form or
  // printing. The sent copy's fields keep their defaults.
  v.RecorrePlantillas(Visita());
  EXPECT_GT(visitadas_, 0);
}

}  // namespace
