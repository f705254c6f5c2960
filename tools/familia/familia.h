// A stand-in for the family's installation, for running and testing on a machine without
// it: the system folder with its TMP, RPT and 0917 folders, the workgroup file with one
// account, the shared database with the tables the family ships before set-up (and a demo
// taxpayer), the list of tables to send, and the settings file that points at them.
#pragma once

#include <filesystem>
#include <string>

namespace familia {

struct Instalacion {
  std::filesystem::path carpeta;        // the system folder
  std::filesystem::path configuracion;  // the settings file to write
  std::string usuario = "USUARIO1";     // the family's current user
  std::string cuentaGrupo = "gvxadmin"; // workgroup account
  std::string claveGrupo;               // its password; a random one when empty
  int iteracionesClave = 0;             // the password's derivation count; 0: the production one
};

inline constexpr const char* kRucDemo = "20100066603";
inline constexpr const char* kNombreDemo = "EMPRESA DEMOSTRACION S.A.C.";

// Lays out the installation; an existing database, workgroup or settings file is kept.
// `envio` is the list of tables to send that the installation ships. Returns an error text,
// or "" when all went well.
std::string Instala(const Instalacion& inst, const std::filesystem::path& envio);

}  // namespace familia
