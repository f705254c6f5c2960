// A family installation in a temporary folder, laid out by the family stand-in: system folder
// with TMP, RPT and 0917, a settings file (pointed to by DC000_INI), a workgroup file with one
// account, and the database with the tables the family ships before set-up, or, for
// Estado::Actualizada, the database as the set-up run leaves it. The database and workgroup
// file are copies of the test run's templates. The user's own files are never touched.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "database.h"
#include "plantillas.h"

namespace testutils {

class FamilyFixture {
 public:
  explicit FamilyFixture(Estado estado = Estado::Instalada);
  ~FamilyFixture();
  FamilyFixture(const FamilyFixture&) = delete;
  FamilyFixture& operator=(const FamilyFixture&) = delete;

  const std::filesystem::path& root() const { return root_; }
  const std::filesystem::path& systemFolder() const { return system_; }
  const std::filesystem::path& settingsFile() const { return settings_; }
  std::filesystem::path databaseFile() const { return system_ / "DC000.MDB"; }
  std::filesystem::path workgroupFile() const { return system_ / "DC000.MDW"; }
  static constexpr const char* kUser = kUsuarioPrueba;
  static constexpr const char* kPassword = kClavePrueba;

  // Writes the settings file anew with these lines (section [Options] is the caller's).
  void WriteSettings(const std::string& text) const;
  // Puts the database as the set-up run leaves it (a copy of the template); it must not be open.
  void Actualiza() const;
  // Opens the fixture's database through the workgroup account.
  std::unique_ptr<jet::Database> Open() const;

 private:
  std::filesystem::path root_;
  std::filesystem::path system_;
  std::filesystem::path settings_;
  std::string previous_ini_;
  bool had_previous_ini_ = false;
  std::filesystem::path previous_cwd_;
};

}  // namespace testutils
