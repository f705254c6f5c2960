// The box rows a save writes into DET (the boxes of TxtValor and the 74 boxes the form keeps in
// other controls) and the order number of a sent copy. The form's other controls are read from
// the model, by the catalogue's names; its answers by the answers' table (respuestas.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "modelo.h"

namespace declaracion {

// A range of box numbers, both ends included.
struct RangoCasillas {
  int desde, hasta;
};

// The detail boxes that assistant windows write into DET themselves and the save keeps.
const std::vector<RangoCasillas>& CasillasConservadas();

// The rectification answers, read once where a rule needs them.
struct Alcance {
  int rectifica = -1;  // OptRectifica: 0 "No", 1 "Si", -1 none
  bool renta = false;  // ChkRenta ticked
  bool itf = false;    // ChkITF ticked
  bool RentaEnAlcance() const { return rectifica == 0 || (rectifica == 1 && renta); }
  bool ItfEnAlcance() const { return rectifica == 0 || (rectifica == 1 && itf); }
};
Alcance LeeAlcance(const Modelo& m);

// What the box rows need besides the model and the form.
struct DatosCasillas {
  std::string ruc;         // taxpayer number of the save, trimmed
  std::string sRuc;        // the form's sRuc, trimmed
  std::string periodo, formulario;
  // Stores the version-date box (GrabaFechaVersion); false when its write failed.
  std::function<bool()> grabaFechaVersion;
};

// Deletes the declaration's box rows (sparing the kept detail ranges; for a rectification of
// the ITF alone everything but the ITF boxes), empties the ITF boxes of a rectification of the
// income tax alone, stores the boxes of vCasillas in scope, clears a hidden Amazon sub-tab
// and stores the 74 boxes of the box table. A write the database refuses throws jet::Error
// (a box without a value is no failure).
void GrabaCasillas(jet::Database& db, Modelo& m, const DatosCasillas& d);

// The order number of a sent copy: HCAB.norden from part 1 (null for 0) and box 806 of HDET
// from part 2 (added, edited, or deleted when part 2 is empty).
void RegistraNumeroOrden(jet::Database& db, const std::string& ruc, const std::string& periodo,
                         const std::string& formulario, const std::string& correl, std::string_view parte1,
                         std::string_view parte2);

}  // namespace declaracion
