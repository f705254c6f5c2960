// The main window: menus, toolbar and status bar; every command opens its window modally.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <functional>
#include <map>
#include <string>

#include "barra_estado.h"

class MDIFrm : public QMainWindow {
 public:
  // The windows that the commands open. Each window's own part of the program registers it;
  // a command whose window is not registered does nothing.
  struct Ventanas {
    std::function<void()> AbreDeclaracionNueva;          // the declaration form, new declaration
    std::function<void(int iOpcion)> FrmContAbrir;       // working declarations: 1 modify, 3 delete
    std::function<void()> FrmContAbrirEnv;               // sent declarations (mode in giOpcionMenu, gbRecupera)
    std::function<void(bool historico)> AbreImpresion;   // the print chooser
    std::function<void(QWidget* mdi)> FrmConsultas;      // reference-data consult (mode in giOpcionMenu)
    std::function<void(QWidget* mdi)> FrmAcercade;       // the about box
  };

  explicit MDIFrm(Ventanas ventanas);

  // The load event: form and year, placement, settings, database, help file, status bar and
  // version. False when the database could not be opened: the program then ends.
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

  BarradeEstadoGVX* BarradeEstadoGVX1;
  QToolBar* tlbMenu;
  QWidget* Picture2;
  // Menu items by name ("mnuNueva", ...), and the toolbar's buttons 1 to 10.
  std::map<std::string, QAction*> menu;
  std::vector<QAction*> botones;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void LimpiaNombre();
  QAction* Item(QMenu* padre, const char* nombre, const char* caption, void (MDIFrm::*handler)());
  void Abre(const std::function<void()>& ventana);

  Ventanas ventanas_;
  std::string helpFile_;
};

namespace ModFuncion {
// The status bar that ActualizaBarraEstado writes to (the main window's).
void EstableceBarraEstado(BarradeEstadoGVX* barra);
// Sets the status bar: RUC flag, RUC, name, year and form number, in this order.
void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                          const std::string& formulario);
}  // namespace ModFuncion
