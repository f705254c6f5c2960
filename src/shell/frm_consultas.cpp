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
  resize(ui::SizeInTwips(7065, 4140));
  ui::PlaceInTwips(grdBancos, 300, 225, 6315, 2910);
  ui::AnchorInParent(grdBancos, ui::kGrow);
  CmdSalir->setObjectName("CmdSalir");
  ui::PlaceInTwips(CmdSalir, 5310, 3240, 1305, 375);
  ui::AnchorInParent(CmdSalir, ui::kBottomRight);
  connect(CmdSalir, &QPushButton::clicked, this, &QDialog::accept);

  // Load.
  ui::OpenResizableInTwips(this, 7065, 4140);
  ventanas::CentraForm(this);
  // The hourglass while the rows are read, also when reading them fails.
  ventanas::RelojDeArena reloj;
  const Consulta c = ConsultaDelModo(giOpcionMenu);
  setWindowTitle(c.caption);
  Dta1_ = std::make_unique<jet::QueryModel>(*goBaseDatos, c.sql, jet::Params{c.numero});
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
