#include <QApplication>

#include "frm_acercade.h"
#include "frm_consultas.h"
#include "inicio.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("dc917");
  MDIFrm::Ventanas ventanas;
  ventanas.FrmConsultas = [](QWidget* mdi) {
    FrmConsultas consulta(mdi);
    consulta.exec();
  };
  ventanas.FrmAcercade = [](QWidget* mdi) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FrmAcercade acerca(mdi);
    QApplication::restoreOverrideCursor();
    acerca.exec();
  };
  return ModGen00::Main(std::move(ventanas));
}
