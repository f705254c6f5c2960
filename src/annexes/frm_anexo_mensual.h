// The window of a monthly assistant (FrmAnexo128, FrmAnexo130, FrmAnexo131, FrmAnexo126),
// built from its descriptor and mirroring its model (asistente_mensual.h). Opened by the
// detail-window dispatcher by its key: the dispatcher sets the public members, MuestraModal
// loads the months from TMPACTA and runs the window, and the dispatcher reads back sTotal or
// dTotal. Aceptar writes the rows and closes; Cancelar closes without writing; a failed write
// is reported and the window stays open. A sent copy is read-only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "asistente_mensual.h"
#include "basic_controls.h"
#include "entorno.h"
#include "mod_objetos.h"
#include "text_box.h"
#include "ventana_asistente.h"

namespace anexos {

class FrmAnexoMensual : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  explicit FrmAnexoMensual(const DescriptorAsistente& d, Entorno entorno = {}, QWidget* parent = nullptr);

  // ---- The detail contract ----
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;  // loads, then runs the window
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  // Public members.
  std::string sRuc;
  std::int16_t iAccion = 0;
  bool bHistorico = false;
  std::string sCorrel;
  std::string sCasilla;
  std::string sTotal;
  double dTotal = 0;

  // The loading: caption, captions, the months from TMPACTA, read-only for a sent copy, the
  // result as loaded. Runs when the window opens and again after an import.
  void Form_Load();

  const AsistenteMensual& Modelo() const { return modelo_; }

  // The cell of month `indice` in the column of control array `control` (nullptr when the
  // window has no such cell).
  ui::TextBox* Celda(std::string_view control, int indice) const;

  // Controls, by their established names (arrays by element).
  std::map<int, ui::Label*> Label1;
  ui::Label* Label2 = nullptr;  // the total's caption of FrmAnexo130
  std::map<int, ui::Label*> lblA131;
  std::map<int, ui::TextBox*> TxtTotal;  // month totals of FrmAnexo128
  ui::TextBox* total = nullptr;          // TxtTotalImp of FrmAnexo128, TxtTotal of the others
  ui::CommandButton* CmdImportar = nullptr;  // only where the assistant imports
  ui::CommandButton* CmdGrabar;
  ui::CommandButton* cmdCerrar;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void Construye();
  // Opens at the room its content asks for (or the screen's, when smaller); the user may
  // enlarge it, the cells growing with it.
  void Abre();
  void CmdGrabar_Click();
  void CmdImportar_Click();
  void Celda_Change(int indice, std::size_t columna);
  void Refresca();
  void ResultadoDeCarga();
  void EnfocaInicial();

  const DescriptorAsistente& d_;
  Entorno entorno_;
  AsistenteMensual modelo_;
  ModObjetos::MiembrosPublicos miembros_;
  std::vector<std::map<int, ui::TextBox*>> columnas_;  // by column, then month
  bool refrescando_ = false;
  bool activada_ = false;
};

}  // namespace anexos
