// The box rows a save writes into DET (the boxes of TxtValor and the 74 boxes the form keeps in
// other controls) and the order number of a sent copy. The form's controls outside the box
// array are read through `FormaGrabacion`, by their names in the form.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "database.h"
#include "modelo.h"

namespace declaracion {

// The form's controls that the save reads or clears besides the model's boxes and members.
// Option arrays answer the selected index (-1 for none); check boxes 0 or 1 (an array takes
// its index); texts are those of text boxes, combos, the masked date and the payment control's
// properties ("codigobanco", "numerocheque"); an element of a text-box array is named with its
// index after the name ("TxtNumOrdenE0", "TxtNumOrdenE1").
class FormaGrabacion {
 public:
  virtual ~FormaGrabacion() = default;
  virtual int Opcion(std::string_view arreglo) const = 0;
  virtual void QuitaOpcion(std::string_view arreglo) = 0;
  virtual int Check(std::string_view control, int indice = -1) const = 0;
  virtual std::string Texto(std::string_view control) const = 0;
  virtual void SetTexto(std::string_view control, std::string texto) = 0;
  virtual bool TabHabilitada(std::string_view pestanas, int tab) const = 0;
  virtual bool TabVisible(std::string_view pestanas, int tab) const = 0;
  virtual bool FrameVisible(std::string_view marco) const = 0;
  virtual bool OpcionHabilitada(std::string_view arreglo, int indice) const = 0;
  // Shows a tab of a tab control; puts the focus on a control.
  virtual void SeleccionaTab(std::string_view pestanas, int tab) = 0;
  virtual void Foco(std::string_view control) = 0;
  // The form's caption, the title of the save's messages.
  virtual std::string Titulo() const = 0;
};

// The rectification answers, read once where a rule needs them.
struct Alcance {
  int rectifica = -1;  // OptRectifica: 0 "No", 1 "Si", -1 none
  bool renta = false;  // ChkRenta ticked
  bool itf = false;    // ChkITF ticked
  bool RentaEnAlcance() const { return rectifica == 0 || (rectifica == 1 && renta); }
  bool ItfEnAlcance() const { return rectifica == 0 || (rectifica == 1 && itf); }
};
Alcance LeeAlcance(const FormaGrabacion& f);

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
void GrabaCasillas(jet::Database& db, Modelo& m, FormaGrabacion& f, const DatosCasillas& d);

// The order number of a sent copy: HCAB.norden from part 1 (null for 0) and box 806 of HDET
// from part 2 (added, edited, or deleted when part 2 is empty).
void RegistraNumeroOrden(jet::Database& db, const std::string& ruc, const std::string& periodo,
                         const std::string& formulario, const std::string& correl, std::string_view parte1,
                         std::string_view parte2);

}  // namespace declaracion
