// A full working declaration in the stand-in family's database: every box 1 to 899 (the first
// chart, donations answered yes), a cheque payment and 50 donations; what the printed
// declaration's benchmarks read.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "clave_declaracion.h"
#include "database.h"
#include "familia_bench.h"
#include "filas_declaracion.h"

inline const esquema::ClaveDeclaracion kClaveLlena = esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917");

struct DeclaracionLlena : FamiliaBench {
  std::unique_ptr<jet::Database> db = jet::Database::Open(FamiliaBench::Base());
  DeclaracionLlena() {
    db->Execute("BEGIN");
    for (int n = 1; n <= 899; ++n) {
      char casilla[4];
      std::snprintf(casilla, sizeof casilla, "%03d", n);
      const std::string valor = n == 870 || n == 819 ? "1" : std::to_string(n * 1000 - 450000);
      testutils::InsertaFilas(*db, "DET", kClaveLlena, n, 1, {{"CASILLA", casilla}, {"I_VALOR", valor}});
    }
    testutils::InsertaFilas(*db, "CAB", kClaveLlena, 1, 1, {{"BCOLIBRAD", "09"}, {"NROCHEQUE", "123"}});
    testutils::InsertaFilas(*db, "F911DONAC", kClaveLlena, 1, 50);
    db->Execute("COMMIT");
  }
  static DeclaracionLlena& Una() {
    static DeclaracionLlena d;
    return d;
  }
};
