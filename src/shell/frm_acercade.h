// The about box.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

// Keeps plain pointers to the child widgets, which Qt deletes with the dialog.
class FrmAcercade : public QDialog {
 public:
  explicit FrmAcercade(QWidget* mdi);

  QLabel* Text2;
  QLabel* Text1;
  QLabel* Text3;
  QLabel* txtVersion;
  QLabel* Text4;
  QPushButton* cmdAceptar;
};
