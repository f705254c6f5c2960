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
  // A payment by cheque: the bank's code (empty for cash), the cheque's number (empty when
  // Null) and the bank's short name from the banks' code table (empty without its row).
  std::string codigoBanco;
  std::string numCheque;
  std::string nombreBanco;
  // The fiscal address's location (box 812) as "department - province - district".
  std::string ubicacion;
  // The donations, when box 819 is "1": beneficiary's RUC, name, date ("dd/mm/yyyy") and
  // amount as stored.
  struct Donacion {
    std::string ruc, nombre, fecha, monto;
  };
  std::vector<Donacion> donaciones;
  // The stored value text of boxes 1 to 899, exactly as stored; empty without a row. The
  // identification answers (boxes 5, 28, 802 ... 878) are read here by their number too.
  std::vector<std::string> casillas = std::vector<std::string>(kUltimaCasilla + 1);

  static constexpr int kUltimaCasilla = 899;
  bool Historica() const { return clave.Historica(); }
  const std::string& Casilla(int n) const;
  // Box 870 holds the chart of accounts: exactly "1" is the first one.
  bool PrimerPlan() const { return Casilla(870) == "1"; }
  bool PagoCheque() const { return !codigoBanco.empty(); }
  bool ConDonaciones() const { return Casilla(819) == "1"; }
};

// Loads the declaration of `clave`: its box rows of DET (HDET for a sent copy) in box order,
// a row whose box reads 0 or past 899 skipped; the taxpayer's name from CONT; from the header
// (CAB, or HCAB for a sent copy) the cheque payment's bank and number and, for a sent copy, its
// control and order numbers; the bank's name and the fiscal address's location from PARAM;
// the donations from F911DONAC (HF911DONAC) when box 819 is "1". A database error is thrown to
// the caller.
ContextoDeclaracion CargaContexto(jet::Database& db, const esquema::ClaveDeclaracion& clave);

}  // namespace printing
