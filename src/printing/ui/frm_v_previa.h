// frmVPrevia "Vista Preliminar del Impuesto a la Renta": the older declaration preview, a thin
// view over its model (VPrevia): the page shown on the shared page widget inside the grey frame
// picFondo, moved by the two bars; the toolbar's "Pag Anterior", "Pag Sgt", "Imprimir" and
// "Salir" with the page indicator. It prints through the one renderer, on the default printer
// or as a PDF into the folder of the setting ImpresoraPDF. No menu or window opens it.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "frm_preview.h"
#include "mod_objetos.h"
#include "v_previa.h"

class QLineEdit;
class QPushButton;
class QScrollBar;

namespace printing {

class FrmVPrevia final : public QDialog, public ModObjetos::Ventana {
 public:
  using Ejecuta = std::function<void(QDialog&)>;
  // `imprime` prints a print run's pages (the renderer on the destination of AbreDestino when
  // empty); `ejecuta` runs the window modally (exec when empty).
  explicit FrmVPrevia(QWidget* parent = nullptr, Ejecuta ejecuta = {}, VPrevia::Imprime imprime = {});

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;
  // Loads (Form_Load), then runs modally.
  void MuestraModal() override;
  // The load alone: the preview run and page 1 shown, the controls placed.
  void Carga();

  VPrevia& Modelo() { return modelo_; }

  // The controls, by their names.
  QWidget* picFondo;
  PaginaVista* picPrevia;
  QScrollBar* hsbPrevia;
  QScrollBar* vsbPic;
  QWidget* tlbPrevia;
  std::array<QPushButton*, 4> botones;  // toolbar buttons 2 to 5
  QWidget* espaciador;                  // toolbar button 1
  QLineEdit* txtPag;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Boton(int indice);
  void Aplica();

  VPrevia modelo_;
  ModObjetos::MiembrosPublicos miembros_;
  Ejecuta ejecuta_;
  bool aplicando_ = false;
};

}  // namespace printing
