// Where the end-to-end scripts click in the declaration window: the window is built on this
// display (laid out, never mapped) at the size the real one has, its tabs set as the clicks will
// set them, and the centre of each named element is printed relative to the window, one "x y"
// line each. The real window lays its widgets out the same way, so the script clicks there.
// Nothing is opened or written: the layout does not depend on the declaration shown.
// usage: geometria DB WIDTH HEIGHT ELEMENT...   where ELEMENT is NAME(i) of a control, NAME:t
// for tab t of a tab control as its bar shows it now (the tab is then made the current one),
// or NAME=t, which makes tab t current and prints nothing.
#include <QApplication>
#include <QTabBar>
#include <iostream>
#include <string>

#include "controles.h"
#include "frm911.h"
#include "shared_state.h"
#include "tab_control.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 5) {
    std::cerr << "uso: geometria BASE ANCHO ALTO ELEMENTO...\n";
    return 2;
  }
  goBaseDatos = jet::Database::Open(argv[1]);
  gsPeriodo = "2009";
  gsFormulario = "0917";
  Frm911 ventana(goBaseDatos.get());
  ventana.setAttribute(Qt::WA_DontShowOnScreen);
  ventana.setMinimumSize(0, 0);
  ventana.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  ventana.resize(std::stoi(argv[2]), std::stoi(argv[3]));
  ventana.show();
  QApplication::processEvents();
  for (int i = 4; i < argc; ++i) {
    const std::string elemento = argv[i];
    QPoint centro(-1, -1);
    if (const auto dos = elemento.find_first_of(":="); dos != std::string::npos) {
      const auto& d = declaracion::BuscaControl(elemento.substr(0, dos));
      auto* pestanas = ventana.Vistas().Como<ui::TabControl>(d.id, 0);
      const int tab = std::stoi(elemento.substr(dos + 1));
      if (!pestanas) return 1;
      QTabBar* barra = pestanas->tabBar();
      centro = barra->mapTo(&ventana, barra->tabRect(tab).center());
      pestanas->SetTab(tab);
      QApplication::processEvents();
      if (elemento[dos] == '=') continue;
    } else {
      const auto parentesis = elemento.find('(');
      const auto& d = declaracion::BuscaControl(elemento.substr(0, parentesis));
      const int indice = parentesis == std::string::npos ? d.primero : std::stoi(elemento.substr(parentesis + 1));
      if (QWidget* w = ventana.Vistas().De(d.id, indice)) centro = w->mapTo(&ventana, w->rect().center());
    }
    QApplication::processEvents();
    std::cout << centro.x() << " " << centro.y() << "\n";
  }
  ventana.hide();
  return 0;
}
