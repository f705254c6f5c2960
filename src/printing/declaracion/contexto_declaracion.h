// What the printed declaration's pages read, loaded once per report: the declaration's key,
// its stored box values, and for a sent copy its control and order numbers. The pages read
// this object, never shared state.
#pragma once

#include <string>
#include <vector>

#include "clave_declaracion.h"

namespace jet {
class Database;
}

namespace printing {

struct ContextoDeclaracion {
  esquema::ClaveDeclaracion clave;
  std::string razonSocial;
  std::string numControl;  // sent copy: the CONTROL of its header row
  std::string numOrden;    // sent copy: the NORDEN of its header row, empty when Null
  // Cheque payment: the bank's code and the cheque's number, read by the payment block.
  std::string codigoBanco;
  std::string numCheque;
  // The stored value text of boxes 1 to 899, exactly as stored; empty without a row. The
  // identification answers (boxes 5, 28, 802 ... 878) are read here by their number too.
  std::vector<std::string> casillas = std::vector<std::string>(kUltimaCasilla + 1);

  static constexpr int kUltimaCasilla = 899;
  bool Historica() const { return clave.Historica(); }
  const std::string& Casilla(int n) const;
  // Box 870 holds the chart of accounts: exactly "1" is the first one.
  bool PrimerPlan() const { return Casilla(870) == "1"; }
};

// Loads the declaration of `clave`: its box rows of DET (HDET for a sent copy) in box order,
// a row whose box reads 0 or past 899 skipped; the taxpayer's name from CONT; for a sent copy
// the control and order numbers from HCAB. A database error is thrown to the caller.
ContextoDeclaracion CargaContexto(jet::Database& db, const esquema::ClaveDeclaracion& clave);

}  // namespace printing
