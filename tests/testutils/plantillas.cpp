/*
 * Builds two copies of a database and its workgroup file, one taken right after a family is laid
 * out and one after the set-up run, and answers with the folder of the state asked for. Both
 * copies come from one working installation, so the first must be taken before the set-up run
 * changes that database. A request is served from the folder named in DC917_PLANTILLAS or, without
 * it, from a set that this process makes on first need.
 */
#include "plantillas.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>

#include "database.h"
#include "familia.h"
#include "module1.h"
#include "shared_state.h"

namespace testutils {
namespace fs = std::filesystem;
namespace {

// Indexed by the numeric value of Estado, so the order must follow the enum: Instalada is 0 and
// gives "instalada", Actualizada is 1 and gives "actualizada".
constexpr const char* kCarpetas[] = {"instalada", "actualizada"};
constexpr const char* kArchivos[] = {"DC000.MDB", "DC000.MDW"};
// Written last: a folder without it was left half made.
constexpr const char* kHecha = "HECHA";

fs::path Subcarpeta(const fs::path& raiz, Estado estado) { return raiz / kCarpetas[static_cast<int>(estado)]; }

// The settings file named while the templates are made, and the one before it, put back after.
class ConfiguracionTemporal {
 public:
  explicit ConfiguracionTemporal(const fs::path& archivo) {
    // The old value is copied before setenv, which may invalidate the pointer getenv gave. When
    // the variable was unset, previa_ stays empty and the destructor removes the variable instead
    // of leaving an empty one.
    if (const char* antes = std::getenv("DC000_INI")) previa_ = antes;
    setenv("DC000_INI", archivo.c_str(), 1);
  }
  ~ConfiguracionTemporal() {
    if (previa_) setenv("DC000_INI", previa_->c_str(), 1);
    else unsetenv("DC000_INI");
  }

 private:
  std::optional<std::string> previa_;
};

void CopiaArchivos(const fs::path& de, const fs::path& a) {
  fs::create_directories(a);
  for (const char* archivo : kArchivos) fs::copy_file(de / archivo, a / archivo, fs::copy_options::overwrite_existing);
}

// A copied database file must hold everything: nothing may be left in its write-ahead log.
void CompruebaSinDiario(const fs::path& carpeta) {
  for (const char* resto : {"DC000.MDB-wal", "DC000.MDB-shm", "DC000.MDB-journal"}) {
    if (fs::exists(carpeta / resto)) throw std::runtime_error("template database left " + (carpeta / resto).string());
  }
}

// This process's own templates, when no test run made them.
class PlantillasPropias {
 public:
  PlantillasPropias() {
    std::random_device rd;
    // HacePlantillas clears the folder it is given, so the random numbers in the name keep
    // processes that run side by side out of each other's templates.
    raiz_ = fs::temp_directory_path() / ("dc917-plantillas-" + std::to_string(rd()) + std::to_string(rd()));
    HacePlantillas(raiz_);
  }
  ~PlantillasPropias() {
    std::error_code ec;
    fs::remove_all(raiz_, ec);
  }
  const fs::path& raiz() const { return raiz_; }

 private:
  fs::path raiz_;
};

}  // namespace

void InstalaFamilia(const fs::path& sistema, const fs::path& configuracion) {
  familia::Instalacion inst;
  inst.carpeta = sistema;
  inst.configuracion = configuracion;
  inst.cuentaGrupo = kUsuarioPrueba;
  inst.claveGrupo = kClavePrueba;
  inst.iteracionesClave = kIteracionesPrueba;
  const std::string error = familia::Instala(inst, DC917_ENV917);
  if (!error.empty()) throw std::runtime_error("family stand-in: " + error);
}

void HacePlantillas(const fs::path& carpeta) {
  std::error_code ec;
  fs::remove_all(carpeta, ec);
  const fs::path trabajo = carpeta / "trabajo";
  const fs::path sistema = trabajo / "GVX";
  const fs::path configuracion = trabajo / "DC000.INI";
  fs::create_directories(trabajo);
  // Lives until the function ends, so DC000_INI is put back even when a later step throws.
  const ConfiguracionTemporal usa(configuracion);

  InstalaFamilia(sistema, configuracion);
  CompruebaSinDiario(sistema);
  CopiaArchivos(sistema, Subcarpeta(carpeta, Estado::Instalada));

  {
    // This block ends before the log check and the second copy, so that db is destroyed, and its
    // files closed, by then.
    jet::OpenOptions opciones;
    opciones.workgroup = sistema / "DC000.MDW";
    opciones.user = kUsuarioPrueba;
    opciones.password = kClavePrueba;
    auto db = jet::Database::Open(sistema / "DC000.MDB", opciones);
    const bool hecha = Module1::ActualizaBaseDatos(*db, sistema.string());
    // Done before hecha is tested, so that a run answering false does not leave its shared state
    // behind either.
    ResetSharedState();
    if (!hecha) throw std::runtime_error("the set-up run failed on the template");
  }
  CompruebaSinDiario(sistema);
  CopiaArchivos(sistema, Subcarpeta(carpeta, Estado::Actualizada));
  fs::remove_all(trabajo);
  // Reached only with both copies in place, since a failure while laying out, setting up or
  // copying throws earlier.
  std::ofstream(carpeta / kHecha) << "\n";
}

fs::path Plantilla(Estado estado) {
  // An empty value counts as unset.
  if (const char* run = std::getenv("DC917_PLANTILLAS"); run && *run) {
    const fs::path raiz(run);
    if (!fs::exists(raiz / kHecha))
      throw std::runtime_error("DC917_PLANTILLAS names " + raiz.string() + ", which holds no templates");
    return Subcarpeta(raiz, estado);
  }
  // Constructed by the first call that gets here and destroyed at normal program exit, which
  // removes the folder. If the construction throws, the next call tries again.
  static const PlantillasPropias propias;
  return Subcarpeta(propias.raiz(), estado);
}

}  // namespace testutils
