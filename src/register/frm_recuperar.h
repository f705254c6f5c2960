// The recovery window: shows the sent copy chosen in the list of sent copies and, on
// "&Recuperar", brings it back as the working declaration (ModRecuperar). It stays open until
// "&Salir".
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "basic_controls.h"
#include "text_box.h"

// The row of the list of sent copies that the recovery works on, as the list shows it.
struct CopiaEnviada {
  std::string ruc;
  std::string razon;
  std::string norden;
  std::string fechaEnvio;
  std::string correl;
};

class FrmRecuperar : public QDialog {
 public:
  explicit FrmRecuperar(CopiaEnviada copia, QWidget* parent = nullptr);

  // Loads the window (placement and the copy's data) and shows it until "&Salir".
  void MuestraModal();
  void Form_Load();
  void CmdGrabar_Click();
  void CmdCancelar_Click();

  // The utility component's precondition: the recovery goes on only when it holds.
  std::function<bool()> PermiteProceso;

  ui::Frame* Frame1;
  ui::Label* Label3;
  std::array<ui::Label*, 4> Label1;  // elements 0, 2 and 3
  ui::TextBox* TxtRuc;
  ui::TextBox* TxtRazon;
  ui::TextBox* TxtNOrden;
  ui::TextBox* TxtFechaE;
  ui::CommandButton* CmdGrabar;
  ui::CommandButton* CmdCancelar;

 private:
  void reject() override;  // neither Escape nor the window manager closes it

  CopiaEnviada copia_;
};
