/*
 * Builds a temporary installation for one test and removes it afterwards. The constructor copies
 * the database and workgroup file from the template for the requested state, points DC000_INI at a
 * settings file of its own, and has InstalaFamilia complete the tree. The other methods work on
 * those copies, leaving the templates untouched. Environment, working directory and shared state
 * belong to the whole process, so the destructor puts the first two back and resets the third.
 */
#include "family_fixture.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

#include "shared_state.h"

namespace testutils {

FamilyFixture::FamilyFixture(Estado estado) : previous_cwd_(std::filesystem::current_path()) {
  const std::filesystem::path plantilla = Plantilla(estado);
  std::random_device rd;
  root_ = std::filesystem::temp_directory_path() / ("dc917-test-" + std::to_string(rd()) + std::to_string(rd()));
  system_ = root_ / "GVX";
  std::filesystem::create_directories(system_ / "TMP");
  std::filesystem::create_directories(system_ / "RPT");
  settings_ = root_ / "config" / "DC000.INI";
  std::filesystem::create_directories(settings_.parent_path());
  if (const char* old = std::getenv("DC000_INI")) {
    had_previous_ini_ = true;
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    previous_ini_ = old;
  }
  setenv("DC000_INI", settings_.c_str(), 1);
  // The stand-in keeps the database and workgroup file it finds, and lays out the rest.
  for (const char* archivo : {"DC000.MDB", "DC000.MDW"})
    std::filesystem::copy_file(plantilla / archivo, system_ / archivo);
  InstalaFamilia(system_, settings_);
  ResetSharedState();
}

FamilyFixture::~FamilyFixture() {
  ResetSharedState();
  // The error_code overloads keep a failed cleanup from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::current_path(previous_cwd_, ec);
  if (had_previous_ini_) setenv("DC000_INI", previous_ini_.c_str(), 1);
  else unsetenv("DC000_INI");
  std::filesystem::remove_all(root_, ec);
}

void FamilyFixture::WriteSettings(const std::string& text) const {
  std::ofstream out(settings_, std::ios::binary | std::ios::trunc);
  out << text;
}

void FamilyFixture::Actualiza() const {
  std::filesystem::copy_file(Plantilla(Estado::Actualizada) / "DC000.MDB", databaseFile(),
                             std::filesystem::copy_options::overwrite_existing);
}

std::unique_ptr<jet::Database> FamilyFixture::Open() const {
  jet::OpenOptions options;
  options.workgroup = workgroupFile();
  options.user = kUser;
  options.password = kPassword;
  return jet::Database::Open(databaseFile(), options);
}

}  // namespace testutils
