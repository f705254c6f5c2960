/*
 * Builds a small modal dialog with a masked year box and an amount box and wires their behaviour
 * in the constructor. Muestra centres the window and hands it to the Entorno, which runs it. The
 * year is checked while it is being typed, against the fiscal year in gsPeriodo, and activating
 * the window puts the cursor back in that box.
 */
#include "frm_perdida_ejerc_ant.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "frm_entrada_detalle.h"
#include "modal_host.h"
#include "no_paste.h"
#include "shared_state.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos {

FrmPerdidaEjercAnt::FrmPerdidaEjercAnt(Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent), entorno_(std::move(entorno)) {
  setObjectName("frmPerdidaEjercAnt");
  setWindowTitle(QString::fromUtf8("Pérdida tributaria compensable de Ejercicios anteriores"));
  auto* capa = new QVBoxLayout(this);
  auto* marco = new ui::Frame(this);
  marco->SetCaption("Año e Importe");
  capa->addWidget(marco);
  auto* rejilla = new QGridLayout(marco);

  MkeAnho = new ui::MaskedDate(this, "####", '_');
  MkeAnho->setObjectName("MkeAnho");
  ui::BlockPaste(*MkeAnho);
  MkeAnho->setFixedWidth(ventanas::AnchoPromedioLetra(this) * 6);
  MkeAnho->KeyPress = [](int& k) { EnterMueve(k); };
  // Four digits typed: a year from 1950 to the fiscal year, else the message and the focus back.
  MkeAnho->Change = [this] {
    // Unfilled positions hold the '_' given to the mask, so "202_" leaves here and no message
    // interrupts the typing.
    const std::string anio = MkeAnho->Text();
    if (anio.find('_') != std::string::npos) return;
    const double valor = vb::Val(anio);
    // Both ends are accepted: with a gsPeriodo of 2023, 1950 and 2023 pass while 1949 and 2024
    // bring the message.
    if (valor >= 1950 && valor <= vb::Val(gsPeriodo)) return;
    ui::MsgBox("El año no es válido.", ui::vbCritical, windowTitle().toStdString());
    MkeAnho->SetFocus();
  };
  rejilla->addWidget(new QLabel(QString::fromUtf8("Año :"), marco), 0, 0);
  rejilla->addWidget(MkeAnho, 0, 1, Qt::AlignLeft);

  // The amount: 12 digits until it is first left, 15 with its separators from then on.
  txtImporte = new ui::TextBox(this);
  txtImporte->setObjectName("txtImporte");
  txtImporte->setAlignment(Qt::AlignRight);
  PreparaImporte(*txtImporte, {"###########0", 12, "###,###,###,##0", 15});
  txtImporte->SetMaxLength(12);
  rejilla->addWidget(new QLabel(QString::fromUtf8("Importe de la pérdida consignada en la DDJJ Anual : "), marco), 1, 0);
  rejilla->addWidget(txtImporte, 1, 1, Qt::AlignLeft);

  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  aceptar = new ui::CommandButton(this);
  aceptar->setObjectName("cmdAccion_0");
  aceptar->SetCaption("&Aceptar");
  salir = new ui::CommandButton(this);
  salir->setObjectName("cmdAccion_1");
  salir->SetCaption("&Salir");
  salir->Click = [this] { Cierra(false); };
  botones->addWidget(aceptar);
  botones->addWidget(salir);
  capa->addLayout(botones);
  Salida(salir);
}

void FrmPerdidaEjercAnt::Muestra() {
  ventanas::CentraForm(this);
  entorno_.Ejecuta(*this);
}

void FrmPerdidaEjercAnt::changeEvent(QEvent* e) {
  VentanaAsistente::changeEvent(e);
  // Qt sends ActivationChange on gaining and on losing activation, and isActiveWindow keeps the
  // focus move to the first case. Coming back from another window therefore also returns the
  // cursor to the year.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) MkeAnho->SetFocus();
}

}  // namespace anexos
