// The family installations the tests start from, made once per test run and copied by each
// test: a set-up run, or the stand-in laying out a family, costs far more than copying its
// two files. ctest makes them with `hace_plantillas` before the first test that needs them
// and names their folder in DC917_PLANTILLAS; a test program started by hand makes its own
// once, in a folder removed when it ends.
#pragma once

#include <filesystem>

namespace testutils {

// What a test's family holds.
enum class Estado {
  Instalada,   // as the family ships it: the tables present before set-up, the demo taxpayer
  Actualizada  // after the set-up run: every table, the code tables, the charts of accounts
};

// The workgroup account of every test family.
inline constexpr const char* kUsuarioPrueba = "gvxadmin";
inline constexpr const char* kClavePrueba = "test-pass";

// The workgroup password of the templates is derived with this many iterations (stored in the
// file, read by every log-on as the production count is): the check itself runs whole.
inline constexpr int kIteracionesPrueba = 16;

// Lays out a family with the test account in the system folder `sistema`, its settings in
// `configuracion`; a database or workgroup file already there is kept. Throws on failure.
void InstalaFamilia(const std::filesystem::path& sistema, const std::filesystem::path& configuracion);

// Makes the templates under `carpeta` (replacing what is there). Throws on failure.
void HacePlantillas(const std::filesystem::path& carpeta);

// The folder holding the database and workgroup file of a family in that state.
std::filesystem::path Plantilla(Estado estado);

}  // namespace testutils
