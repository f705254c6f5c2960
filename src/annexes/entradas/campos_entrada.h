// The controls of an entry window's fields, one small class per field kind (a text box, a date
// box, an option array, a list, a row of check boxes), made by a factory where each kind is
// registered: the window asks the factory for each field of its descriptor and then treats
// every control alike (its value, a loaded value, emptied, cleared for the next row, locked as
// a key).
#pragma once

#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check_box.h"
#include "combo_box.h"
#include "descriptor_entrada.h"
#include "option_button.h"

namespace anexos {

// What a control is made with: its window (the descriptor's hooks get it), where it goes, what
// its change runs, and the width of an average letter.
struct Montaje {
  FrmEntradaDetalle& ventana;
  std::function<void(QWidget*)> enFila;  // in the frame's rows, its label beside it
  std::function<void(QWidget*)> arriba;  // above the frame (a captioned option box)
  std::function<void()> cambio;          // the field's change: the window's rules for it
  int letra = 0;
};

class ControlCampo {
 public:
  explicit ControlCampo(const CampoEntrada& c) : c_(c) {}
  virtual ~ControlCampo() = default;
  ControlCampo(const ControlCampo&) = delete;
  ControlCampo& operator=(const ControlCampo&) = delete;

  const CampoEntrada& Campo() const { return c_; }
  virtual QWidget* Widget() const = 0;
  // The field's value: a box's text, the chosen option's, list item's or check box's code.
  virtual std::string Texto() const = 0;
  // A loaded value (a choice by its code; an unknown code chooses nothing new).
  virtual void Pon(const std::string& valor) = 0;
  // Emptied because the row to change is not stored.
  virtual void Vacia() = 0;
  // Cleared for the next row. The lists are cleared after every other field, the later first
  // (a list's rules may choose in an earlier one's).
  virtual void Limpia() = 0;
  virtual bool LimpiaAlFinal() const { return false; }
  // Locked as a key field.
  virtual void Bloquea() = 0;
  // Runs once the window holds the control (a box's own input from the descriptor).
  virtual void Prepara() {}

 protected:
  const CampoEntrada& c_;
};

// The factory of field controls by kind.
class FabricaCampos {
 public:
  using Crea = std::function<std::unique_ptr<ControlCampo>(const CampoEntrada&, Montaje&)>;
  // The factory with every kind the entry windows use.
  static const FabricaCampos& Comun();
  void Registra(TipoEntrada tipo, Crea crea);
  // A control of the field's kind; std::logic_error for a kind not registered.
  std::unique_ptr<ControlCampo> Hace(const CampoEntrada& c, Montaje& m) const;

 private:
  std::map<TipoEntrada, Crea> tipos_;
};

// The kinds whose controls the window reaches by kind.
class CampoOpciones : public ControlCampo {
 public:
  CampoOpciones(const CampoEntrada& c, Montaje& m);
  QWidget* Widget() const override { return caja_; }
  std::string Texto() const override;
  void Pon(const std::string& valor) override;
  void Vacia() override;
  void Limpia() override;
  void Bloquea() override;
  ui::OptionArray& Arreglo() { return arreglo_; }

 private:
  QWidget* caja_ = nullptr;
  ui::OptionArray arreglo_;
};

class CampoCombo : public ControlCampo {
 public:
  CampoCombo(const CampoEntrada& c, Montaje& m);
  QWidget* Widget() const override { return lista_; }
  std::string Texto() const override;
  void Pon(const std::string& valor) override;
  void Vacia() override;
  void Limpia() override;
  bool LimpiaAlFinal() const override { return true; }
  void Bloquea() override;
  ui::ComboBox& Lista() const { return *lista_; }
  TipoDocItem TipoDoc() const;  // the chosen document type (the blank item when none)
  // Chooses item `indice` (-1 none); a locked list then holds that item.
  void EligeIndice(int indice);
  // The item whose code is `codigo` (a document type compared as a number); -1 none.
  int Indice(std::string_view codigo) const;
  // Locked: it shows its item and the user's choice goes back to it.
  void Traba(bool trabado);
  bool Trabado() const { return trabado_.has_value(); }

 private:
  FrmEntradaDetalle& ventana_;
  ui::ComboBox* lista_ = nullptr;
  std::optional<int> trabado_;
};

class CampoMarcas : public ControlCampo {
 public:
  CampoMarcas(const CampoEntrada& c, Montaje& m);
  QWidget* Widget() const override { return caja_; }
  std::string Texto() const override;
  void Pon(const std::string& valor) override;
  void Vacia() override {}
  void Limpia() override;
  void Bloquea() override;
  ui::CheckBox* Marca(int i) const;

 private:
  QWidget* caja_ = nullptr;
  std::vector<ui::CheckBox*> cajas_;
  bool marcando_ = false;  // while a tick clears the other boxes
};

}  // namespace anexos
