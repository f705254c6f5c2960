// The payment control of the declaration's debt tab: how the amount to pay is paid, cash
// ("E") or cheque ("C"), "X" while neither is chosen; for a cheque, the bank and the cheque's
// number. The amount to pay is shown, never typed. The properties are texts, as the form keeps
// them in its boxes 599, 015 and 012: formapago, codigobanco, numerocheque, montopago.
//
// Setting a property raises nothing; a change by the user raises Change once it is made.
#pragma once

#include <QGroupBox>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control.h"

class QLabel;

namespace ui {
class ComboBox;
class OptionButton;
class TextBox;
}  // namespace ui

class FormaDePagoGVX : public ui::Control<QGroupBox> {
 public:
  explicit FormaDePagoGVX(QWidget* parent = nullptr);

  // The banks to choose from: code and name.
  void SetBancos(std::vector<std::pair<std::string, std::string>> bancos);

  // "E", "C" or "X"; any other text is taken as "X".
  const std::string& formapago() const { return formapago_; }
  void setFormapago(std::string_view valor);
  // A code that is not among the banks is kept as it is and shown as no bank.
  const std::string& codigobanco() const { return codigobanco_; }
  void setCodigobanco(std::string_view codigo);
  std::string numerocheque() const;
  void setNumerocheque(std::string_view numero);
  const std::string& montopago() const { return montopago_; }
  void setMontopago(std::string_view monto);

  std::function<void()> Change;

 private:
  void Muestra();
  void Cambio();

  ui::OptionButton* efectivo_;
  ui::OptionButton* cheque_;
  ui::ComboBox* banco_;
  ui::TextBox* numero_;
  QLabel* monto_;
  std::vector<std::pair<std::string, std::string>> bancos_;
  std::string formapago_ = "X";
  std::string codigobanco_;
  std::string montopago_;
  bool poniendo_ = false;  // a property is being set: the controls' events are not the user's
};
