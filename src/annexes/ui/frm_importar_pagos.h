// The payment import windows (FrmImportar for box 128, frmImportAnticipo for box 131) over the
// headless import (importa_pagos.h). The user names the folder that holds the compressed file
// (typed, or picked when the program gives a folder chooser); the file list shows whether the
// expected file is there; Aceptar runs the import with its progress and messages and leaves in
// gbImportado whether rows were replaced; Salir closes. The window stays open after an import.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QProgressBar>
#include <filesystem>
#include <map>
#include <string>

#include "basic_controls.h"
#include "entorno.h"
#include "importa_pagos.h"
#include "text_box.h"

namespace anexos {

class FrmImportarPagos : public QDialog {
 public:
  FrmImportarPagos(const DescriptorImportacion& d, Entorno entorno, QWidget* parent = nullptr);

  // The expected archive name for gsRuc, as the window's loading derived it.
  const std::string& NombreEsperado() const { return esperado_; }
  // Sets the folder (as choosing it does) and shows whether it holds the expected file.
  void SetCarpeta(const std::filesystem::path& carpeta);

  ui::Frame* Frame1;
  std::map<int, ui::Label*> Label1;
  ui::TextBox* DirList;               // the chosen folder
  ui::CommandButton* cmdCarpeta;      // "&Examinar...", where the program gives a chooser
  QListWidget* flListaFiles;          // the expected file, when the folder holds it
  ui::CommandButton* CmdGrabar;       // "&Aceptar": import
  ui::CommandButton* CmdCancelar;     // "&Salir"
  ui::Frame* Frame3;                  // progress
  ui::Label* lblbar1;
  QProgressBar* pbar1;

  // Runs the import from the chosen folder (Aceptar); how it ended.
  ImportaPagos::Fin CmdGrabar_Click();

 protected:
  void reject() override;  // Escape does not close it

 private:
  void DirList_Change();
  void cmdCarpeta_Click();
  void Avanza(int valor, const std::string& texto);

  const DescriptorImportacion& d_;
  Entorno entorno_;
  std::string esperado_;
};

}  // namespace anexos
