#include "frm_ubigeo.h"

#include "codigos_tabla.h"
#include "modal_host.h"
#include "shared_state.h"
#include "twips.h"

namespace {

constexpr int kMensajeSinUbigeo = 39;

// The zone text the picker takes: a "1" at the zone's position among ten.
std::string TextoZona(const std::string& zona) { return zona == "1" ? "1000000000" : "0100000000"; }

}  // namespace

FrmUbigeo::FrmUbigeo(QWidget* parent)
    : QDialog(parent),
      UbigeoGVX1(new UbigeoGVX(this)),
      cmdAccion{new ui::CommandButton(this), new ui::CommandButton(this)} {
  setObjectName("frmUbigeo");
  setWindowTitle(" ");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  move(ui::TwipsToPixelsX(1860), ui::TwipsToPixelsY(1665));
  ui::FixSizeInTwips(this, 4635, 3705);

  UbigeoGVX1->setObjectName("UbigeoGVX1");
  ui::PlaceInTwips(UbigeoGVX1, 0, 0, 4635, 2985);
  const char* const captions[] = {"&Aceptar", "&Cancelar"};
  const int lefts[] = {1800, 3120};
  for (std::size_t i = 0; i < cmdAccion.size(); ++i) {
    cmdAccion[i]->setObjectName(QString("cmdAccion_%1").arg(i));
    cmdAccion[i]->SetCaption(captions[i]);
    cmdAccion[i]->setGeometry(ui::TwipsToPixelsX(lefts[i]), ui::TwipsToPixelsY(3180), ui::TwipsToPixelsX(1305),
                              ui::TwipsToPixelsY(375));
    cmdAccion[i]->Click = [this, i] { cmdAccion_Click(i); };
  }

  // Load.
  if (gsZonaSolicitada == "1" || gsZonaSolicitada == "2") {
    const std::string zona = TextoZona(gsZonaSolicitada);
    UbigeoGVX1->SetRegionAmazonia(zona);
    UbigeoGVX1->SetZonaFrontera(zona);
    UbigeoGVX1->SetSelAmazonia("A");
    UbigeoGVX1->SetSelFrontera("A");
    UbigeoGVX1->SetRegionAmazonia(zona);
    UbigeoGVX1->SetZonaFrontera(zona);
  }
  if (!gsUbigeo.empty()) UbigeoGVX1->SetCodigoUbigeo(gsUbigeo);
}

void FrmUbigeo::reject() {}

void FrmUbigeo::cmdAccion_Click(std::size_t index) {
  if (index == 1) {
    QDialog::reject();
    return;
  }
  gsUbigeo = UbigeoGVX1->CodigoUbigeo();
  if (gsUbigeo.empty()) {
    ui::MsgBox(codigos_tabla::MensajeError(kMensajeSinUbigeo), ui::vbCritical, windowTitle().toStdString());
    return;
  }
  accept();
}
