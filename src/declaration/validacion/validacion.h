// The checks of the declaration form: the whole-declaration check in its two modes (stop at the
// first inconsistency, for the save; list every one into the message file Mens.txt, for the
// validate command), the validate command itself, the check of the identification tab that
// keeps the user there until its questions are answered, and the small date and box-pair
// checks.
//
// The checks read the form's model: box texts and states, the declared controls and the
// answer fields. What the model does not hold yet (texts of named controls, the enabled state
// of option buttons, frames and tabs, ChkITF) they read through the view port
// `VistaFormulario`; the working tables and the code tables through the data port
// `DatosValidacion`. They change nothing but the selected tabs, the focus and the shared state
// the rules name (gsArchivoSalida, gsMarcaConsist, giEstadoValidacion); what they found they
// return (`ResultadoValidacion`).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cadena.h"
#include "calculos.h"
#include "clave_declaracion.h"
#include "controles.h"
#include "modelo.h"
#include "monto_exacto.h"

namespace declaracion {

// ---- What the checks read ----

// The selected element of a question, -1 when none is: one of the stored answers (respuestas.h),
// whose element 0 is "No" and 1 "Si" unless its coding says otherwise; std::out_of_range for a
// control that is no answer.
int Respuesta(const Modelo& m, Control pregunta);

// The frames of the Amazon sub-tab whose enabled state the checks read: "Acogimiento a la Ley
// de la Amazonía" (holds OptLeyAmazonia) and "Contribuyentes ubicados en la Amazonía" (holds
// OptUbicAmazonia).
enum class MarcoAmazonia : std::uint8_t { LeyAmazonia, UbicAmazonia };

// What the checks read of the form that its model does not hold, and the one change they make
// outside it: the validate command shows the frame of the debt tab.
class VistaFormulario {
 public:
  virtual ~VistaFormulario() = default;
  // The text of a text box or combo (the selected item's), the reorganisation date's mask
  // ("__/__/____" while empty).
  virtual std::string Texto(Control c) const = 0;
  // Whether the control of that text takes the focus (a disabled one does not).
  virtual bool Habilitado(Control c) const = 0;
  virtual int ChkITF() const = 0;  // 1 ticked
  virtual bool OpcionHabilitada(Control pregunta, int indice) const = 0;
  virtual bool MarcoHabilitado(MarcoAmazonia marco) const = 0;
  virtual bool PestanaHabilitada(Control pestanas, int tab) const = 0;
  virtual void MuestraMarcoDeuda() = 0;
};

// The view as plain values, for whoever drives the form without a window (the box driver,
// tests): texts empty, ChkITF clear, everything enabled unless listed.
class VistaSimple final : public VistaFormulario {
 public:
  std::map<Control, std::string> textos;
  std::set<Control> deshabilitados;
  int chkITF = 0;
  std::set<std::pair<Control, int>> opcionesDeshabilitadas;
  std::set<MarcoAmazonia> marcosDeshabilitados;
  std::set<std::pair<Control, int>> pestanasDeshabilitadas;
  bool marcoDeudaVisible = false;

  std::string Texto(Control c) const override;
  bool Habilitado(Control c) const override { return !deshabilitados.contains(c); }
  int ChkITF() const override { return chkITF; }
  bool OpcionHabilitada(Control pregunta, int indice) const override {
    return !opcionesDeshabilitadas.contains({pregunta, indice});
  }
  bool MarcoHabilitado(MarcoAmazonia marco) const override { return !marcosDeshabilitados.contains(marco); }
  bool PestanaHabilitada(Control pestanas, int tab) const override {
    return !pestanasDeshabilitadas.contains({pestanas, tab});
  }
  void MuestraMarcoDeuda() override { marcoDeudaVisible = true; }
};


// The working tables and code tables the checks count and sum. `clave` is the check's own key
// of a working declaration: its taxpayer number, fiscal year and form.
class DatosValidacion {
 public:
  virtual ~DatosValidacion() = default;
  // Rows of the selection of the data control named `datos` ("dtaMermas"): an annex register's
  // working rows (of its kind of operation), the partners' or the hydrocarbon annexes'.
  // std::out_of_range for another name.
  virtual long Registros(std::string_view datos, const esquema::ClaveDeclaracion& clave) = 0;
  // Working mining concessions: without stability agreement (tipo "1"), with it (any other).
  virtual long CuentaMineras(const esquema::ClaveDeclaracion& clave, std::string_view tipo) = 0;
  // The declaration's working donation rows.
  virtual long Donaciones(const esquema::ClaveDeclaracion& clave) = 0;
  // The tax unit in force for the year: the amount of the latest year of code table 404 not
  // after it, as the text of a number ("3550"); "" when there is none.
  virtual std::string Uit(std::string_view anio) = 0;
  // The balances (column saldo; nullopt for Null) of the declaration's counterparty rows of the
  // boxes given, other than the consolidated rows (document type 99), in the table's order.
  virtual std::vector<std::optional<std::string>> SaldosContrapartes(const esquema::ClaveDeclaracion& clave,
                                                                     const std::vector<std::string>& casillas) = 0;
  // The sum of the partners' percentages (each read as its leading number); nullopt when the
  // declaration has no partner row.
  virtual std::optional<double> SumaPorcentajes(const esquema::ClaveDeclaracion& clave) = 0;
  // The working trial balance: whether some row holds an opening, movement or transfer amount,
  // and the totals of its fourteen amount columns.
  virtual bool BalanceConDatos(const esquema::ClaveDeclaracion& clave) = 0;
  virtual SumasBalance SumaBalance(const esquema::ClaveDeclaracion& clave) = 0;
};

// Without a database the checks find no rows, no tax unit, no partners and an empty trial
// balance.
class DatosSinBase final : public DatosValidacion {
 public:
  long Registros(std::string_view, const esquema::ClaveDeclaracion&) override { return 0; }
  long CuentaMineras(const esquema::ClaveDeclaracion&, std::string_view) override { return 0; }
  long Donaciones(const esquema::ClaveDeclaracion&) override { return 0; }
  std::string Uit(std::string_view) override { return {}; }
  std::vector<std::optional<std::string>> SaldosContrapartes(const esquema::ClaveDeclaracion&,
                                                             const std::vector<std::string>&) override {
    return {};
  }
  std::optional<double> SumaPorcentajes(const esquema::ClaveDeclaracion&) override { return std::nullopt; }
  bool BalanceConDatos(const esquema::ClaveDeclaracion&) override { return false; }
  SumasBalance SumaBalance(const esquema::ClaveDeclaracion&) override { return {}; }
};

// ---- The checks ----

// The form as the checks see it.
struct Validador {
  Formulario& f;  // the model and the declaration's key (fiscal year, form)
  VistaFormulario& vista;
  DatosValidacion& datos;
  std::string titulo{kTituloFrm911};  // the form's caption: the title of its message boxes
  // The tax units the checks looked up last (form-level, kept between runs).
  std::string sUitEjercicio{};
  std::string sUitPeriodo{};
};

// What a check found: whether it passed; whether it found an inconsistency it counts (the
// listing mode: one written to the message file; a box-pair check: its failure); and the
// message of the last inconsistency found, when it gives one.
struct ResultadoValidacion {
  bool valida = true;
  bool inconsistencias = false;
  std::optional<std::string> mensaje{};
  bool operator==(const ResultadoValidacion&) const = default;
};

// Whether the income-tax part, and the ITF part, are in scope: not rectifying, or rectifying
// that concept.
bool RentaEnAlcance(const Modelo& m);
bool ItfEnAlcance(const Modelo& m, const VistaFormulario& vista);

// The whole-declaration check. sTipo "2": stops at the first inconsistency, shows and writes
// nothing; `valida` says whether none was found, `mensaje` holds the one found. Any other
// value: writes every inconsistency, one a line, into gsRutaSistema + "Mens.txt" (made anew),
// with `inconsistencias` when it wrote one and `mensaje` the last one, and runs the final
// document checks; `valida` is False only when the check could not run to its end (no taxpayer
// chosen, a document check failed, the message file could not be written or a database error,
// each reported in a message box).
// In the stop-at-first mode a database error is not reported here: jet::Error reaches the
// caller (the save), which gives up.
ResultadoValidacion ValidaDeclaracion(Validador& v, std::string_view sTipo);

// The tax-unit look-ups: the declared year into sUitEjercicio, the year given into sUitPeriodo.
void CargaUitEjercicio(Validador& v);
void CargaUitPeriodo(Validador& v, std::string_view anio);

// The validate command: the check in its listing mode, the notices and answers a new
// declaration needs, the cheque data, the viewer FrmConsist (through the modal host) or the
// message that there is nothing to show; giEstadoValidacion 2 when it runs to its end. The
// result is the check's.
ResultadoValidacion CmdValidar_Click(Validador& v);

// The identification-tab check: the first unanswered question of the identification tab is
// shown in a message box, its tab and sub-tab are selected and the focus put where the user
// has to act; False then, True when every question is answered.
bool ValidaContForm1(Validador& v);

// What the main tab control runs when it gets the focus: with a tab other than the
// identification tab selected and the income tax in scope, the identification-tab check.
// False when the check failed (tab 0 is then selected, so running it again does nothing).
bool ValidaAlEntrarPestana(Validador& v);

// ---- Small checks ----

// A masked date "dd/mm/yyyy" inside the year `psAnno`; between 01/01/1850 and today.
bool ValidaPer_Ann(std::string_view texto, std::string_view psAnno);
bool ValidaPer(std::string_view texto);

// Box n and its inflation-adjusted box n + 100: when both hold different amounts, asks whether
// to adjust; No empties box n + 100, puts the focus there and gives False.
bool ConfirmaAjuste(Modelo& m, int n, std::string_view titulo);

// Boxes a and b filled together or not at all; box a needs exactly one of b and c. A failure
// is not valid and counts as an inconsistency, with its message when `mensaje` is not 0.
ResultadoValidacion ValidaParCasillas(const Modelo& m, int a, int b, int mensaje);
ResultadoValidacion ValidaCasillaAlterna(const Modelo& m, int a, int b, int mensaje, int c);

}  // namespace declaracion
