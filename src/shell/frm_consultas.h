// The reference-data consult: banks, countries or UIT values, by the menu mode giOpcionMenu.
#pragma once

#include <QDialog>
#include <QPushButton>
#include <memory>

#include "list_grid.h"
#include "query_model.h"

class FrmConsultas : public QDialog {
 public:
  explicit FrmConsultas(QWidget* mdi);

  ui::ListGrid* grdBancos;
  QPushButton* CmdSalir;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<jet::QueryModel> Dta1_;
};
