/*
 * Hosts the location picker with an accept and a cancel button, and keeps the accepted code in
 * elegido_. The constructor passes zone and code to the picker; afterwards cmdAccion_Click alone
 * decides whether the window closes.
 */
#include "frm_ubigeo.h"

#include "codigos_tabla.h"
#include "modal_host.h"
#include "twips.h"

namespace {

constexpr int kMensajeSinUbigeo = 39;

// The zone text the picker takes: a "1" at the zone's position among ten.
std::string TextoZona(const std::string& zona) { return zona == "1" ? "1000000000" : "0100000000"; }

}  // namespace

FrmUbigeo::FrmUbigeo(const std::string& zona, const std::string& codigo, QWidget* parent)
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
    // `i` is captured by value, so each button keeps its own index after the loop has ended.
    cmdAccion[i]->Click = [this, i] { cmdAccion_Click(i); };
  }

  // Load.
  if (zona == "1" || zona == "2") {
    // Both picker settings get the same text: zone "2" sends "0100000000" to each, before and
    // again after the two selections.
    const std::string texto = TextoZona(zona);
    UbigeoGVX1->SetRegionAmazonia(texto);
    UbigeoGVX1->SetZonaFrontera(texto);
    UbigeoGVX1->SetSelAmazonia("A");
    UbigeoGVX1->SetSelFrontera("A");
    UbigeoGVX1->SetRegionAmazonia(texto);
    UbigeoGVX1->SetZonaFrontera(texto);
  }
  // The code is set last, once any zone restriction is in place.
  if (!codigo.empty()) UbigeoGVX1->SetCodigoUbigeo(codigo);
}

// QDialog sends Escape and close requests through this virtual method, so an empty body keeps the
// window open.
void FrmUbigeo::reject() {}

void FrmUbigeo::cmdAccion_Click(std::size_t index) {
  if (index == 1) {
    // The qualified call goes past the empty override above; a plain reject() would leave the
    // window open.
    QDialog::reject();
    return;
  }
  // Stored before the check, so after a refused Aceptar elegido_ holds an empty text, and a later
  // Cancelar does not reset it. Openers must treat empty like no choice.
  elegido_ = UbigeoGVX1->CodigoUbigeo();
  if (elegido_->empty()) {
    ui::MsgBox(codigos_tabla::MensajeError(kMensajeSinUbigeo), ui::vbCritical, windowTitle().toStdString());
    return;
  }
  accept();
}
