/*
 * Opens the trial balance windows through the ModObjetos functions and checks what the user would
 * see. An opener holds the test until its modal dialog closes, so the check is queued first with
 * AlAbrirse and runs inside the dialog's event loop; vista_ then proves that it ran. The database
 * and the plan reach the openers through globals, not arguments.
 */
#include "registro_balance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMetaObject>
#include <functional>
#include <string>

#include "balance_prueba.h"
#include "combo_box.h"
#include "folder_chooser.h"
#include "frm_detalle_balance.h"
#include "frm_transferencia.h"
#include "mod_objetos.h"

namespace {

using namespace balance::prueba;

class RegistroBalance : public BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    balance::RegistraBalance();
  }

  // Once the modal window the opener shows is up, `mira` looks at it and closes it.
  template <class Ventana>
  void AlAbrirse(std::function<void(Ventana&)> mira) {
    // Must be called before the opener, whose event loop runs the queued call. `mira` is captured
    // by copy because this function has returned by then.
    QMetaObject::invokeMethod(
        qApp,
        [this, mira] {
          auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          auto* ventana = dynamic_cast<Ventana*>(modal);
          // An ASSERT here would return from the lambda before the dialog is closed.
          EXPECT_NE(ventana, nullptr);
          if (ventana) {
            mira(*ventana);
            vista_ = true;
          }
          // Closed in any case, so that a failure cannot leave the test waiting.
          if (modal && modal->isVisible()) modal->done(QDialog::Rejected);
        },
        Qt::QueuedConnection);
  }

  bool vista_ = false;
};

TEST_F(RegistroBalance, TheOpenersShowTheTrialBalanceWindowsOnTheOpenDeclaration) {
  goBaseDatos = std::move(db_);
  gsPlan = "1";
  FilaBalance(*goBaseDatos, {{"codigo", "101"}, {"descrip", "Caja"}, {"saldos_ini_d", "5"}});
  AlAbrirse<frmDetalleBalance>([](frmDetalleBalance& f) {
    EXPECT_EQ(f.cboCuentas->Text(), "101   Caja");
    EXPECT_EQ(f.txtSaldoIni[0]->Text(), "5");
    EXPECT_TRUE(f.txtSaldoIni[0]->Enabled()) << "a balance account of plan 1";
    f.cmdCerrar->click();
  });
  ModObjetos::AbreDetalleBalance("101", Declaracion());
  EXPECT_TRUE(vista_);

  // Cleared, or the first window's visit would satisfy the second check.
  vista_ = false;
  AlAbrirse<frmTransferencia>([](frmTransferencia& f) {
    EXPECT_EQ(f.DirDirectorio->ExpectedFile(), kArchivo);
    f.cmCancelar->click();
  });
  ModObjetos::AbreTransferencia(kRuc, "EMPRESA", Declaracion());
  EXPECT_TRUE(vista_);
}

TEST_F(RegistroBalance, WithoutADatabaseNothingOpensAndTheErrorIsShown) {
  // This test leaves goBaseDatos unset and queues no check, as no dialog should appear.
  host_.ExpectExact("Error Número : 91\nVariable de objeto o bloque With no establecida",
                    "Error al Abrir frmDetalleBalance", ui::vbCritical);
  ModObjetos::AbreDetalleBalance("101", Declaracion());
}

}  // namespace
