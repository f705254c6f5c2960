// The main window: menus, toolbar and status bar; every command opens its window modally.
// The declaration form, the print chooser and the lists of declarations live above the shell:
// the commands open them through the openers of ModObjetos (mod_objetos.h), where the program
// registers them at start. The consult and the about box are the shell's own.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "barra_estado.h"

class MDIFrm : public QMainWindow {
 public:
  // Makes its status bar the program's (goBarraEstado) while it exists.
  MDIFrm();
  ~MDIFrm() override;

  // The load event: form and year, placement, settings, database, help file, status bar and
  // version. False when the database could not be opened: the program then ends. What needs
  // no window (settings, database) runs once the window has painted itself: opening the
  // database shows nothing, and done before the window is mapped it made the start both longer
  // and larger. Once loaded, the event loop's first pass builds the declaration window ahead
  // (ModObjetos::PreparaDeclaracion).
  bool Load();

  void MostrarHelp();
  void IniciaVersion();
  // The address of the version page for the current version.
  std::string DireccionVersion() const;

  // Command handlers, by the menu item's name.
  void mnuNueva_Click();
  void mnuModificar_Click();
  void mnuEliminar_Click();
  void mnuImprimir_Click();
  void mnuSalir_Click();
  void mnuRegistrar_Click();
  void mnuEliminar1_Click();
  void Recuperar_Click();
  void mnuImprimir1_Click();
  void mnuDocIdent_Click();
  void mnupais_Click();
  void mnuUIT_Click();
  void mnuAcercade_Click();
  void Verificar_Click();
  // Toolbar button by its number, 1 to 10.
  void tlbMenu_ButtonClick(int boton);
  // The pointer over the toolbar at horizontal position x (pixels, toolbar coordinates).
  void tlbMenu_MouseMove(int x);

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void LimpiaNombre();
  // The reference-data consult in mode 1 (banks), 2 (countries) or 3 (UIT), by giOpcionMenu.
  void AbreConsulta(std::int16_t modo);
  QAction* Item(QMenu* padre, const char* nombre, const char* caption, void (MDIFrm::*handler)());

 public:
  BarradeEstadoGVX* BarradeEstadoGVX1;
  QToolBar* tlbMenu;
  QWidget* Picture2;
  // Menu items by name ("mnuNueva", ...), and the toolbar's buttons 1 to 10.
  std::map<std::string, QAction*> menu;
  std::vector<QAction*> botones;

 private:
};
