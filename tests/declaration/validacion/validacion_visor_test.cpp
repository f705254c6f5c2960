// Validar with the real viewer, offscreen: the list the check wrote is what the viewer shows, and
// its Aceptar is what the command reads afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "frm_consist.h"
#include "modal_host.h"
#include "validacion_prueba.h"

namespace {

// Opens the registered windows; a message box would need somebody to answer it.
class HostVentanas final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest& request) override {
    ADD_FAILURE() << "unexpected message: " << request.text;
    return ui::vbOK;
  }
};

// Closes the viewer that a modal loop is showing, as its user would with Aceptar.
void AceptaElVisor(QString& mostrado) {
  QTimer::singleShot(0, [&mostrado] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* visor = dynamic_cast<FrmConsist*>(w);
      if (!visor || !visor->isVisible()) continue;
      mostrado = visor->TxtPreliminar->toPlainText();
      visor->CmdGrabar->click();
      return;
    }
    ADD_FAILURE() << "the viewer is not shown";
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialogo = dynamic_cast<QDialog*>(w); dialogo && dialogo->isVisible()) dialogo->done(0);
  });
}

TEST(ValidacionVisor, ValidarShowsTheListInTheViewerUntilAceptar) {
  prueba::Declaracion d;
  d.Texto(declaracion::Control::TxtTelefono, "123");
  d.Pon({{180, ""}});
  HostVentanas host;
  ui::SetModalHost(&host);
  RegistraFrmConsist();
  QString mostrado;
  AceptaElVisor(mostrado);
  declaracion::CmdValidar_Click(d.v);
  EXPECT_EQ(mostrado.toStdString(),
            "Identificación-Datos Generales : Ingrese su número de teléfono o un número de referencia\n"
            "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)\n");
  EXPECT_EQ(gsMarcaConsist, "A");
  EXPECT_EQ(giEstadoValidacion, 2);
  ui::RegisterModalWindow("FrmConsist", {});
  ui::SetModalHost(nullptr);
}

}  // namespace
