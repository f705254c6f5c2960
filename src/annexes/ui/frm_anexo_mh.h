// The annex window of one mining concession (frmDetalleMineras) or one hydrocarbon block
// (frmDetalleHidrocarburos): one window for both descriptors (anexos_mh.h), a thin view over the
// annex model. Its widgets come from the descriptor's box table; one binder sets them from the
// model after each user event (text, Enabled, Locked, Visible, MaxLength, background, focus)
// and hands the user's typing, keys, focus and clicks to the model; Qt's signals run no rule.
// The dispatcher sets the members of its key's contract; MuestraModal opens the annex as its
// Form_Load does and runs the window, which closes through "&Grabar" (a changed annex written)
// or "&Salir".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "anexos_mh.h"
#include "basic_controls.h"
#include "entorno.h"
#include "masked_date.h"
#include "mod_objetos.h"
#include "option_button.h"
#include "text_box.h"
#include "ventana_asistente.h"

namespace anexos {

class FrmAnexoMH : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  FrmAnexoMH(const DescriptorMH& d, Entorno entorno, QWidget* parent = nullptr);

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;  // Form_Load, then the window runs
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  // The opening: the members into the model, then the annex opened as its window opens it.
  void Form_Load();

  AnexoMH& Modelo() { return modelo_; }
  ui::TextBox* Caja(int caja) const;             // TxtValor(caja); nullptr when it has none
  ui::MaskedDate* Fecha(int control) const;      // kFirma, kVigencia
  ui::OptionButton* Opcion(int i) const { return opciones_[i != 0]; }
  ui::Frame* marcoSistema = nullptr;
  ui::Label* titulo = nullptr;                   // lblTab2(0)
  ui::CommandButton* grabar = nullptr;           // CmdGrabar
  ui::CommandButton* salir = nullptr;            // CmdCancelar
  int HelpContextID = 0;

 private:
  void Construye();
  void Refresca();  // the widgets from the model
  void Tecla(int caja, int& tecla);
  void DobleClic(int caja);
  void TrasVentana(int caja);
  void Grabar_Click();
  void Salir_Click();
  bool eventFilter(QObject* o, QEvent* e) override;

  const DescriptorMH& d_;
  Entorno entorno_;
  AnexoMH modelo_;
  ModObjetos::MiembrosPublicos miembros_;
  // The members as the dispatcher sets them, with their contract's types.
  std::string sRuc_, sCorrel_, sNumAnexo_, codigo_;
  std::int16_t iAccion_ = 1;
  bool bHistorico_ = false, bActivaRei_ = false, extra_ = false;
  std::map<int, ui::TextBox*> cajas_;
  std::map<int, ui::Label*> rotulosCajas_;
  ui::MaskedDate* firma_ = nullptr;
  ui::MaskedDate* vigencia_ = nullptr;
  std::vector<ui::Label*> rotulosConvenio_;
  ui::OptionButton* opciones_[2] = {nullptr, nullptr};
  ui::OptionArray optSistema_;
  bool aplicando_ = false;
  int focoAplicado_ = kSinFoco;
};

}  // namespace anexos
