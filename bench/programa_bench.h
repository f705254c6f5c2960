// The program's shared state over a stand-in family: the shared database open, the utility
// component made, the year and form set, as the windows expect them; cleared afterwards.
#pragma once

#include <memory>

#include "cutilitario.h"
#include "database.h"
#include "familia_bench.h"
#include "shared_state.h"

struct ProgramaBench : FamiliaBench {
  ProgramaBench() {
    ResetSharedState();
    goBaseDatos = jet::Database::Open(FamiliaBench::Base());
    goUtil = std::make_unique<cUtilitario>();
    gsPeriodo = "2009";
    gsFormulario = "0917";
  }
  ~ProgramaBench() { ResetSharedState(); }
};
