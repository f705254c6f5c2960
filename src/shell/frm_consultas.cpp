#include "frm_consultas.h"

#include <QApplication>

#include "shared_state.h"
#include "twips.h"
#include "ventanas.h"

namespace {

struct Consulta {
  const char* caption;
  const char* sql;
  const char* numero;
};

// The three consults; each yields the columns codigo and descrip.
Consulta ConsultaDelModo(int modo) {
  switch (modo) {
    case 2:
      return {"Paises",
              "SELECT Mid(Argumento,1,4) AS codigo, Mid(Funcion,1,36) AS descrip FROM PARAM WHERE Numero = ? ORDER BY 2",
              "976"};
    case 3:
      return {"UIT",
              "SELECT Mid(Argumento,7,2) || '/' || Mid(Argumento,5,2) || '/' || \"Left\"(Argumento,4) AS codigo, "
              "Val(Mid(Funcion,1,12)) AS descrip FROM PARAM WHERE Numero = ? ORDER BY 1 DESC",
              "404"};
    default:
      return {"Bancos",
              "SELECT Mid(Argumento,1,2) AS codigo, Mid(Funcion,1,36) AS descrip FROM PARAM "
              "WHERE Numero = ? AND Trim(Argumento) <> '00'",
              "004"};
  }
}

}  // namespace

FrmConsultas::FrmConsultas(QWidget* mdi)
    : QDialog(mdi), grdBancos(new ui::ListGrid(this)), CmdSalir(new QPushButton("&Salir", this)) {
  setObjectName("FrmConsultas");
  setWindowTitle("Consultas");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  grdBancos->setObjectName("grdBancos");
  grdBancos->setGeometry(ui::TwipsToPixels(300), ui::TwipsToPixels(225), ui::TwipsToPixels(6315),
                         ui::TwipsToPixels(2910));
  CmdSalir->setObjectName("CmdSalir");
  CmdSalir->setGeometry(ui::TwipsToPixels(5310), ui::TwipsToPixels(3240), ui::TwipsToPixels(1305),
                        ui::TwipsToPixels(375));
  connect(CmdSalir, &QPushButton::clicked, this, &QDialog::accept);

  // Load.
  setFixedSize(ui::TwipsToPixels(7065), ui::TwipsToPixels(4140));
  ventanas::CentraForm(this);
  // The hourglass while the rows are read, also when reading them fails.
  ventanas::RelojDeArena reloj;
  const Consulta c = ConsultaDelModo(giOpcionMenu);
  setWindowTitle(c.caption);
  gsSQL = c.sql;
  Dta1_ = std::make_unique<jet::QueryModel>(*goBaseDatos, gsSQL, jet::Params{c.numero});
  grdBancos->SetSource(Dta1_.get());
  const bool modoUit = giOpcionMenu == 3;
  grdBancos->Columns("codigo").SetCaption(modoUit ? "Fecha" : "Código");
  grdBancos->Columns("descrip").SetCaption(modoUit ? "Valor" : "Descripción");
  grdBancos->Columns("codigo").SetWidth(1500);
  grdBancos->Columns("descrip").SetWidth(4400);
  grdBancos->SetEnabled(grdBancos->RowCount() > 0);
  if (grdBancos->RowCount() > 0) grdBancos->SetRow(0);
}

void FrmConsultas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (grdBancos->Enabled()) grdBancos->setFocus();
}
