// The data port of the declaration form on the shared database. Every read takes the key of
// the declaration the model holds at that moment: the taxpayer number (trimmed), document
// type 6, the fiscal year and form number of the shared state and, when the form shows a sent
// copy, that copy's correlative in the history tables.
#pragma once

#include "database.h"
#include "modelo.h"
#include "puerto_datos.h"

namespace declaracion {

class PuertoDatosJet final : public PuertoDatos {
 public:
  PuertoDatosJet(jet::Database& db, const Modelo& m) : db_(db), m_(m) {}

  std::vector<FilaDetalle> FilasDetalle(int desde, int hasta) override;
  std::vector<FilaAsistente> FilasAsistente(std::string_view tipo) override;
  std::vector<FilaMovimiento> FilasMovimiento(Movimiento tabla, std::string_view casilla) override;

 private:
  jet::Database& db_;
  const Modelo& m_;
};

}  // namespace declaracion
