// A stand-in family installation in a temporary folder for the benchmarks, brought up to date
// by the set-up program; removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "familia.h"
#include "module1.h"

struct FamiliaBench {
  std::filesystem::path root;
  std::filesystem::path carpeta;

  explicit FamiliaBench(bool setup = true) {
    std::random_device rd;
    root = std::filesystem::temp_directory_path() / ("dc917-bench-" + std::to_string(rd()));
    carpeta = root / "GVX";
    familia::Instalacion inst;
    inst.carpeta = carpeta;
    inst.configuracion = root / "DC000.INI";
    setenv("DC000_INI", inst.configuracion.c_str(), 1);
    familia::Instala(inst, DC917_ENV917);
    if (setup) Module1::Main();
  }
  ~FamiliaBench() { std::filesystem::remove_all(root); }
  FamiliaBench(const FamiliaBench&) = delete;
  FamiliaBench& operator=(const FamiliaBench&) = delete;

  std::filesystem::path Base() const { return carpeta / "DC000.MDB"; }
};
