// The key of one declaration: taxpayer number (RUC, document type 6), fiscal year and form,
// and whether it is the working declaration or one sent copy (its correlative). A sent copy's
// rows are in the history ("H") tables, each with CORREL; a working declaration's rows are in
// the stored tables. The key gives the table of a family that holds its rows and the condition
// that selects them, so that no caller joins the key into SQL by hand. Its texts are used
// exactly as given (callers that store trimmed numbers trim them first).
#pragma once

#include <string>
#include <string_view>

#include "database.h"

namespace esquema {

// The document type of a taxpayer number (RUC): every declaration's and taxpayer's TIP_DOC_D.
inline constexpr int kTipoDocRuc = 6;

// The last column of every working table: with the stored key it names the declaration a working
// row belongs to: "" (its default) for the working declaration, the correlative for a sent copy
// open in a form. So the working declaration open in one program and one of its sent copies open
// in another never share a working row.
inline constexpr std::string_view kMarcaTrabajo = "correl";

class ClaveDeclaracion {
 public:
  // A working declaration with every text empty.
  ClaveDeclaracion() = default;
  static ClaveDeclaracion Trabajo(std::string ruc, std::string periodo, std::string formulario);
  static ClaveDeclaracion Enviada(std::string ruc, std::string periodo, std::string formulario, std::string correl);
  // The declaration a window was opened for: the sent copy `correl` when `enviada`, else the
  // working declaration.
  static ClaveDeclaracion Abierta(std::string ruc, std::string periodo, std::string formulario, bool enviada,
                                  std::string correl);

  const std::string& Ruc() const { return ruc_; }
  const std::string& Periodo() const { return periodo_; }
  const std::string& Formulario() const { return formulario_; }
  const std::string& Correl() const { return correl_; }  // "" for a working declaration
  // True for a sent copy: its tables are the history ones.
  bool Historica() const { return historica_; }

  // The table that holds this declaration's rows of a family, named by its stem or any of its
  // tables ("DET", "HDET", "MOV_IME", "F909MOV_IME", "TMPF909CASEF"): the stored table for a
  // working declaration, the history table for a sent copy. std::invalid_argument for a name
  // of no family.
  std::string Tabla(std::string_view familia) const;

  // The condition that selects this declaration's rows in the tables Tabla() names:
  // "TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?", and for a sent copy
  // " AND CORREL = ?", with its values in that order. With an alias, each column is named
  // through it ("s.TIP_DOC_D = 6 AND s.DOC_ID_D = ? ...").
  struct Condicion {
    std::string sql;
    jet::Params params;
  };
  Condicion Donde(std::string_view alias = {}) const;
  // The condition that selects this declaration's rows in a working table (TMP...): the
  // condition of its stored key and " AND correl = ?" with MarcaTrabajo(), through the alias as
  // above. A working declaration and each of its sent copies have rows of their own there.
  Condicion DondeTrabajo(std::string_view alias = {}) const;
  // The working tables' mark of this declaration's rows: "" for a working declaration, the
  // correlative for a sent copy.
  std::string MarcaTrabajo() const { return historica_ ? correl_ : std::string(); }
  // The condition that selects the declaration's taxpayer in a table keyed by the taxpayer
  // alone (CONT): "TIP_DOC_D = 6 AND DOC_ID_D = ?" with its number, through the alias as above.
  Condicion Contribuyente(std::string_view alias = {}) const;

  // The key's columns and their values for an insert of one of this declaration's rows:
  // columnas "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO" (", CORREL" for a sent copy), marcas
  // "?, ?, ?, ?" (one mark per column) and the values in that order.
  struct Insercion {
    std::string columnas;
    std::string marcas;
    jet::Params params;
  };
  Insercion Valores() const;
  // The same for a row of a working table: the stored key's four columns and the mark.
  Insercion ValoresTrabajo() const;

  bool operator==(const ClaveDeclaracion&) const = default;

 private:
  std::string ruc_, periodo_, formulario_, correl_;
  bool historica_ = false;
};

}  // namespace esquema
