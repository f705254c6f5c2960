/*
 * Shows one of three code lists in a grid, chosen by giOpcionMenu when the window is built.
 * ConsultaDelModo gives the title and the query, a QueryModel runs it on goBaseDatos, and the grid
 * displays that model. The opener must have set the menu mode and opened the database before the
 * constructor runs.
 */
#include "frm_consultas.h"

#include <QApplication>
#include <utility>

#include "shared_state.h"
#include "tabla_codigos.h"
#include "twips.h"
#include "ventanas.h"

namespace {

struct Consulta {
  const char* caption;
  esquema::ConsultaCodigos consulta;
};

// The three consults; each yields the columns codigo and descrip.
Consulta ConsultaDelModo(jet::Database& db, int modo) {
  // Modes 2 and 3 have their own list; any other value, not just one bank mode, falls to the
  // banks.
  switch (modo) {
    case 2:
      return {"Paises", esquema::TablaCodigos(db, "976").Nombres({1, 4}, {1, 36}, true)};
    case 3:
      return {"UIT", esquema::TablaCodigos(db, "404").ImportesPorFecha({1, 12})};
    default:
      return {"Bancos", esquema::TablaCodigos(db, "004").Nombres({1, 2}, {1, 36}, false, "00")};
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
  Consulta c = ConsultaDelModo(*goBaseDatos, giOpcionMenu);
  setWindowTitle(c.caption);
  // The SQL and its parameters are moved out of `c`, so `c.consulta` must not be used afterwards.
  // The window owns the model and the grid receives a plain pointer, so Dta1_ must not be replaced
  // while the grid still shows it.
  Dta1_ = std::make_unique<jet::QueryModel>(*goBaseDatos, std::move(c.consulta.sql), std::move(c.consulta.params));
  grdBancos->SetSource(Dta1_.get());
  const bool modoUit = giOpcionMenu == 3;
  grdBancos->Columns("codigo").SetCaption(modoUit ? "Fecha" : "Código");
  grdBancos->Columns("descrip").SetCaption(modoUit ? "Valor" : "Descripción");
  grdBancos->Columns("codigo").SetWidth(1500);
  grdBancos->Columns("descrip").SetWidth(4400);
  // An empty result disables the grid and selects no row, since row 0 does not exist then.
  grdBancos->SetEnabled(grdBancos->RowCount() > 0);
  if (grdBancos->RowCount() > 0) grdBancos->SetRow(0);
}

void FrmConsultas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The constructor disables the grid when there are no rows; the focus is then left where Qt puts
  // it.
  if (grdBancos->Enabled()) grdBancos->setFocus();
}
