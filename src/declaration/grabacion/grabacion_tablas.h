// The stored rows a save writes besides the box rows: the copy-back of the 24 working detail
// tables into their stored tables, the monthly assistant rows (TMPACTA into ACTA) and the
// header row CAB. Every function here writes through the open database and lets a database
// error (jet::Error) through: the save runs them inside one transaction, so a failure leaves
// the last saved declaration as it was.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "database.h"

namespace declaracion {

// What the copy-back reads of the form, taken by the save when it starts.
struct CondicionesCopia {
  std::string ruc;         // taxpayer number of the save, trimmed
  std::string sRuc;        // the form's sRuc: Doc_id_d of F909DETVAR
  std::string periodo;     // gsPeriodo
  std::string formulario;  // gsFormulario
  bool renta = false;            // the income-tax part is in scope
  bool donaciones = false;       // donations answered "Si", box 227 enabled and not blank
  bool balance = false;          // trial balance answered "Si" (OptActEco)
  bool mineria = false;          // OptMineria "Si"
  bool hidrocarburos = false;    // OptHidrocarburos "Si"
  bool hidrocarburosSiHabilitado = false;  // the "Si" option of OptHidrocarburos is enabled
  std::string plan;        // gsPlan: "1" closing account 891, "2" account 89, else no closing row
  std::array<std::string, 4> resultado;  // the texts of boxes 240 to 243 as shown
};

// The annex tables whose nro_anexo the copy-back numbers hold one byte: "" when every annex
// number it would write fits, otherwise the message that names the annex (nothing is
// written; the save refuses before it starts writing).
std::string AnexosExcedidos(jet::Database& db, const CondicionesCopia& c);

// Replaces the declaration's rows of the 24 stored detail tables by their working rows, each
// table under its condition, in the fixed order of the save (removals first, even when the
// condition fails). The working tables are only read.
void CopiaTablasTrabajo(jet::Database& db, const CondicionesCopia& c);

// The monthly assistant rows: stamps the factor of the 16 payment periods on the working rows
// (periods 1 to 15 get 1, period 16 gets 0), deletes the declaration's ACTA rows and, when
// `renta`, copies every working row. Returns the total of box 284 (the law 28843 compensation
// of kind "4", each partial sum rounded half away from zero) when `renta`, nothing otherwise.
std::optional<long long> GrabaActa(jet::Database& db, const std::string& ruc, const std::string& periodo,
                                   const std::string& formulario, bool renta);

// The header row CAB of the working declaration: inserted with its key on the first save,
// otherwise the same row edited.
struct Cabecera {
  std::string sRuc, periodo, formulario;
  std::string fecPro;       // today "dd/mm/yyyy"
  std::string formapago;    // "C" cheque, "E" cash, "X" none
  std::string codigobanco, numerocheque;
  std::string saldoDeuda;   // SaldoDeudaTrib: "" or the amount "###,###,###,##0"
  bool consistente = true;  // the whole-declaration check passed: estado 0, else 9
  std::string rectifica;    // "1", "0" or ""
};
void GrabaCabecera(jet::Database& db, const Cabecera& c);

}  // namespace declaracion
