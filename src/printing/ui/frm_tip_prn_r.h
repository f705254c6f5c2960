// FrmTipPrnR: the print chooser. It lists the working declarations of the year and form (or,
// with bHistorico, their sent copies, the newest first) on the register's list window; for the
// row chosen, "&Preliminar" (also a double click or Enter in the grid) writes its report and
// opens the page-range dialog, "&Imprimir" writes it and prints it whole; "Con Anexos" adds the
// annexes. Every click registers a new report. The grid comes back to the row chosen.
#pragma once

#include <functional>

#include "check_box.h"
#include "impresion_declaracion.h"
#include "ventana_lista.h"

namespace printing {

class FrmTipPrnR final : public registro::VentanaLista {
 public:
  explicit FrmTipPrnR(QWidget* parent = nullptr);

  void Form_Load() override;
  bool Historico() const;

  // Shows the page-range dialog and returns when it has closed.
  std::function<void(const DialogoRango&)> AbreRango;

  ui::CheckBox* ChkAnexo;

 protected:
  registro::Consulta ConsultaLista() const override;
  void ConfiguraColumnas() override;
  void Accion(int index) override;
  std::string TextoError(int numero, std::string_view descripcion) const override;
  void MuestraEnBarra(const std::string& ruc, const std::string& nombre) override;
  bool eventFilter(QObject* objeto, QEvent* evento) override;

 private:
  FilaImpresion FilaActual() const;

  bool bHistorico_ = false;
};

// Registers the chooser with the shell's opener (ModObjetos::AbreImpresion).
void RegistraImpresion();

}  // namespace printing
