// gvxfamilia FOLDER [ENV917]: lays out a stand-in family installation in FOLDER and writes the
// settings file (DC000_INI, else the user's configuration folder) when there is none.
#include <QCoreApplication>
#include <iostream>

#include "familia.h"
#include "profile.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::cerr << "uso: gvxfamilia CARPETA [env917.txt]\n";
    return 2;
  }
  familia::Instalacion inst;
  inst.carpeta = std::filesystem::absolute(argv[1]);
  inst.configuracion = profile::SettingsFilePath();
  const std::filesystem::path envio = argc == 3 ? std::filesystem::path(argv[2])
                                                : std::filesystem::path(DC917_ENV917);
  const bool habia_configuracion = std::filesystem::exists(inst.configuracion);
  const std::string error = familia::Instala(inst, envio);
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "Instalación en " << inst.carpeta.string() << "\n";
  if (habia_configuracion) {
    // The settings already there are left as they are: say where they point, which need not be
    // the folder just laid out.
    const auto clave = [&inst](const char* nombre) {
      return profile::GetPrivateProfileString("Options", nombre, "", inst.configuracion);
    };
    std::cout << "Se conservó la configuración existente " << inst.configuracion.string()
              << ": carpeta del sistema \"" << clave("SysPath") << "\", base de datos \"" << clave("DBPath")
              << clave("DBName") << "\"\n";
  } else {
    std::cout << "Configuración escrita en " << inst.configuracion.string() << "\n";
  }
  return 0;
}
