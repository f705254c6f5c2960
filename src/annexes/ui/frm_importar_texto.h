// The window of the text-file imports (frmImportarCasEF, frmImportarSocios) over the headless
// engine (importa_texto.h): the folder that holds the file, with the file shown when it lies
// there; the running counts of added, modified and rejected lines; "&Aceptar" runs the import,
// "&Salir" closes. At the end the error report is shown when a line was rejected or updated.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "basic_controls.h"
#include "entorno.h"
#include "folder_chooser.h"
#include "importa_texto.h"
#include "mod_objetos.h"
#include "ventana_asistente.h"

namespace anexos {

class FrmImportarTexto : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  FrmImportarTexto(const DescriptorImportacionTexto& d, Entorno entorno, QWidget* parent = nullptr);

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  // Load: the caption, the expected file, the folder, the tax unit, the help topic.
  void Form_Load();
  // Aceptar: the import from the chosen folder; how it ended.
  ImportaTexto::Resultado cmdTransferir_Click();

  ui::Frame* Frame1;       // the top frame
  ui::Label* Label1;
  ui::Frame* Frame2;       // "Directorio :"
  ui::FolderChooser* DirDirectorio;  // its file list is flFiles
  ui::Frame* Frame3;       // "Resultados de la Importación"
  ui::Label* lblTransferidos;
  ui::Label* lblModificados;
  ui::Label* lblRechazados;
  ui::CommandButton* cmdTransferir;  // "&Aceptar"
  ui::CommandButton* cmCancelar;     // "&Salir"
  int HelpContextID = 0;

  // Date and time of the report's header (tests); the system's when empty.
  std::function<std::pair<std::string, std::string>()> reloj;

 private:
  void MuestraCuenta(const Contadores& cuenta);

  const DescriptorImportacionTexto& d_;
  Entorno entorno_;
  std::map<std::string, ModObjetos::Miembro, std::less<>> valores_;
  ModObjetos::MiembrosPublicos miembros_;
  std::string uit_ = "0";
};

}  // namespace anexos
