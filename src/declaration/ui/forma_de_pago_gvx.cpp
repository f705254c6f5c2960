/*
 * Builds the payment group box and keeps its controls matched to formapago_ and codigobanco_. A
 * user's choice updates the member, then Cambio redraws through Muestra and calls Change. While
 * code fills the controls, poniendo_ is true and their handlers do nothing. The cheque number has
 * no member of its own and is read from its text box.
 */
#include "forma_de_pago_gvx.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "combo_box.h"
#include "option_button.h"
#include "text_box.h"

FormaDePagoGVX::FormaDePagoGVX(QWidget* parent)
    : ui::Control<QGroupBox>(parent),
      efectivo_(new ui::OptionButton),
      cheque_(new ui::OptionButton),
      banco_(new ui::ComboBox),
      numero_(new ui::TextBox),
      monto_(new QLabel) {
  setObjectName("FormaDePagoGVX1");
  setTitle("Forma de Pago");
  efectivo_->SetCaption("EFECTIVO");
  cheque_->SetCaption("CHEQUE");
  auto* opciones = new QWidget;  // the two options exclude each other in a container of their own
  auto* fila = new QHBoxLayout(opciones);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->addWidget(efectivo_);
  fila->addWidget(cheque_);
  fila->addStretch();
  numero_->SetMaxLength(20);
  monto_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(opciones, 0, 0, 1, 2);
  rejilla->addWidget(new QLabel("Banco"), 1, 0);
  rejilla->addWidget(banco_, 1, 1);
  rejilla->addWidget(new QLabel("Número de Cheque"), 2, 0);
  rejilla->addWidget(numero_, 2, 1);
  rejilla->addWidget(new QLabel("IMPORTE A PAGAR"), 3, 0);
  rejilla->addWidget(monto_, 3, 1);
  rejilla->setColumnStretch(1, 1);

  efectivo_->Click = [this] {
    if (poniendo_) return;
    formapago_ = "E";
    Cambio();
  };
  cheque_->Click = [this] {
    if (poniendo_) return;
    formapago_ = "C";
    Cambio();
  };
  banco_->Click = [this] {
    if (poniendo_) return;
    const int i = banco_->ListIndex();
    // Relies on the list having the order of bancos_: index 0 takes the first code, and no
    // selection (-1) stores an empty one.
    codigobanco_ = i >= 0 && i < static_cast<int>(bancos_.size()) ? bancos_[static_cast<std::size_t>(i)].first : "";
    Cambio();
  };
  numero_->Change = [this] {
    if (!poniendo_) Cambio();
  };
  Muestra();
}

void FormaDePagoGVX::SetBancos(std::vector<std::pair<std::string, std::string>> bancos) {
  bancos_ = std::move(bancos);
  // Refilling the list must not pass for a user's choice, which would overwrite codigobanco_.
  // Muestra then selects the kept code again if the new banks include it.
  poniendo_ = true;
  banco_->Clear();
  for (const auto& [codigo, nombre] : bancos_) banco_->AddItem(codigo + "  " + nombre);
  poniendo_ = false;
  Muestra();
}

void FormaDePagoGVX::setFormapago(std::string_view valor) {
  formapago_ = valor == "E" || valor == "C" ? std::string(valor) : "X";
  Muestra();
}

void FormaDePagoGVX::setCodigobanco(std::string_view codigo) {
  codigobanco_ = std::string(codigo);
  Muestra();
}

std::string FormaDePagoGVX::numerocheque() const { return numero_->Text(); }

void FormaDePagoGVX::setNumerocheque(std::string_view numero) {
  // Holds back Change while the text is set. Muestra is not needed, as no other control depends on
  // the number.
  poniendo_ = true;
  numero_->SetText(numero);
  poniendo_ = false;
}

void FormaDePagoGVX::setMontopago(std::string_view monto) {
  montopago_ = std::string(monto);
  monto_->setText(QString::fromStdString(montopago_));
}

// Shows the properties: the option of the payment form, the bank, and the cheque's controls
// open only for a cheque.
void FormaDePagoGVX::Muestra() {
  poniendo_ = true;
  efectivo_->SetValue(formapago_ == "E");
  cheque_->SetValue(formapago_ == "C");
  const auto it = std::find_if(bancos_.begin(), bancos_.end(), [&](const auto& b) { return b.first == codigobanco_; });
  // A code found third in bancos_ gives index 2. An unknown one gives -1, and codigobanco_ stays
  // as it was.
  banco_->SetListIndex(it == bancos_.end() ? -1 : static_cast<int>(it - bancos_.begin()));
  poniendo_ = false;
  // Closing these controls clears neither, so the bank and number reappear when cheque is chosen
  // again.
  banco_->SetEnabled(formapago_ == "C");
  numero_->SetEnabled(formapago_ == "C");
}

void FormaDePagoGVX::Cambio() {
  // Redrawn first, so that a Change listener finds the controls already matching the new values.
  Muestra();
  if (Change) Change();
}
