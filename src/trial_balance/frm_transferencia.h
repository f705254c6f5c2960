// The trial balance's import window "Importar": the folder that holds the import file (with a
// mark whether the file is there), the counts of transferred and rejected lines, "&Aceptar" to
// import (balance::Importacion) and "&Salir", which also stops an import between two lines.
// The declaration and its taxpayer come from the declaration form that opens the window, the
// chart from gsPlan; the import fills that declaration's working trial balance alone.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "basic_controls.h"
#include "clave_declaracion.h"
#include "folder_chooser.h"
#include "vb.h"

namespace jet {
class Database;
}

class frmTransferencia : public QDialog {
 public:
  // The import window of declaration `clave`.
  frmTransferencia(jet::Database& db, esquema::ClaveDeclaracion clave, QWidget* parent = nullptr);

  // The taxpayer the import is for (the open declaration's), before the window is shown.
  void SetContribuyente(const std::string& ruc, const std::string& razonSocial);

  ui::Frame* Frame2;
  ui::Label* Label1;
  ui::Frame* Frame1;              // "Directorio :"
  ui::FolderChooser* DirDirectorio;
  ui::Frame* Frame3;              // "Resultados de la importación"
  ui::Label* lblTransferidos;
  ui::Label* lblRechazados;
  ui::CommandButton* cmdTransferir;  // "&Aceptar"
  ui::CommandButton* cmCancelar;     // "&Salir"

  // The error file of the current or last import.
  std::string sArcErr;
  // Date and time for the error file's header (tests); the system's when empty.
  std::function<vb::Date()> reloj;

  bool Importando() const { return importando_; }

 protected:
  void reject() override;  // only Salir closes it

 private:
  void cmdTransferir_Click();
  void cmCancelar_Click();
  void MuestraConteo(int transferidos, int rechazados);

  jet::Database& db_;
  esquema::ClaveDeclaracion clave_;
  std::string ruc_;
  std::string razonSocial_;
  bool importando_ = false;
  bool cancelar_ = false;
};
