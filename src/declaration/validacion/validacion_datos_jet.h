// The checks' data port on the shared database: counts, sums and look-ups over the working
// tables of the open declaration and the code table of tax units, every value a bound
// parameter. A database error is raised as jet::Error.
#pragma once

#include "database.h"
#include "validacion.h"

namespace declaracion {

class DatosValidacionJet final : public DatosValidacion {
 public:
  explicit DatosValidacionJet(jet::Database& db) : db_(db) {}

  // COUNT(*) of each data control's selection.
  long Registros(std::string_view datos, const esquema::ClaveDeclaracion& clave) override;
  long CuentaMineras(const esquema::ClaveDeclaracion& clave, std::string_view tipo) override;
  long Donaciones(const esquema::ClaveDeclaracion& clave) override;
  std::string Uit(std::string_view anio) override;
  std::vector<std::optional<std::string>> SaldosContrapartes(const esquema::ClaveDeclaracion& clave,
                                                             const std::vector<std::string>& casillas) override;
  std::optional<double> SumaPorcentajes(const esquema::ClaveDeclaracion& clave) override;
  bool BalanceConDatos(const esquema::ClaveDeclaracion& clave) override;
  SumasBalance SumaBalance(const esquema::ClaveDeclaracion& clave) override;

 private:
  long Cuenta(std::string_view sql, const jet::Params& params = {});
  jet::Database& db_;
};

}  // namespace declaracion
