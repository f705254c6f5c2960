// The stored rows the box calculations read: detail boxes of the open declaration, the monthly
// rows of the payment assistants and the asset-movement rows. The program reads them from the
// shared database (PuertoDatosJet), which is handed the declaration key when it is made.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reglas_casillas.h"  // Unidades, the reading of stored amounts

namespace declaracion {

// One detail box row of the declaration: the box number (numeric value of CASILLA) and its
// stored value text (empty when the row holds none).
struct FilaDetalle {
  int casilla = 0;
  std::string valor;
};

// One monthly row of a payment assistant: the period (four-digit year and two-digit month) and
// its amount columns as stored.
struct FilaAsistente {
  std::string perPag;
  std::string saluti, compen, otrcre, pagoR, pagoIean, pagoIeanR;
};

// One asset-movement row of a box: the asset class as stored and the closing balance.
struct FilaMovimiento {
  std::string claseAct;
  std::string saldoFin;
};

// The asset-movement tables: fixed assets (boxes 317, 380 to 382) and their accumulated
// depreciation (boxes 328, 383).
enum class Movimiento { Activos, Depreciacion };

class PuertoDatos {
 public:
  virtual ~PuertoDatos() = default;
  // The detail box rows of the open declaration whose box number lies in [desde, hasta]; for a
  // sent copy, the rows of that copy only.
  virtual std::vector<FilaDetalle> FilasDetalle(int desde, int hasta) = 0;
  // The working monthly rows of the assistant of type `tipo` ("4", "7", "8", "9") whose period
  // text lies between `desde` and `hasta` ("200901", "201004"), in period order.
  virtual std::vector<FilaAsistente> FilasAsistente(std::string_view tipo, std::string_view desde,
                                                    std::string_view hasta) = 0;
  // The movement rows of box `casilla` (as given, "317") of the open declaration or sent copy.
  virtual std::vector<FilaMovimiento> FilasMovimiento(Movimiento tabla, std::string_view casilla) = 0;
};

}  // namespace declaracion
