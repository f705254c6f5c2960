// The inconsistency list viewer: shows the list file read-only, prints it, and records with
// Aceptar that the user saw it (gsMarcaConsist = "A"). Aceptar is the only way out. The opener
// owns the window and shows it modally.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "imprime_inconsistencias.h"

class FrmConsist : public QDialog {
 public:
  explicit FrmConsist(QWidget* parent = nullptr);

  QLabel* Label1;
  QPlainTextEdit* TxtPreliminar;
  QPushButton* cmdImprimir;
  QPushButton* CmdGrabar;

  // What Imprimir does: the list to the default printer (tests print elsewhere).
  std::function<void()> Imprime = [] { ModFuncion::ImprimeInconsistencias(); };

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void reject() override;  // neither Escape nor the window manager closes it

 private:
  void AbreAlTamanoDeLaLista();
  bool cursorPuesto_ = false;
};

// Registers the viewer with the modal host under its name, so that the checks, which have no
// windows, open it (ui::ShowModalWindow("FrmConsist", ...)): shown modally until Aceptar.
void RegistraFrmConsist();
