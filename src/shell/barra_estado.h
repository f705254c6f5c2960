// The status bar of the main window: the taxpayer the user works on (RUC and name), the
// fiscal year and the form number. Other windows read the taxpayer back from it
// (goBarraEstado).
#pragma once

#include <QLabel>
#include <QStatusBar>
#include <string>

class BarradeEstadoGVX : public QStatusBar {
 public:
  explicit BarradeEstadoGVX(QWidget* parent = nullptr);

  int esruc() const { return esruc_; }
  void setEsruc(int v);
  const std::string& numdoc() const { return numdoc_; }
  void setNumdoc(std::string v);
  const std::string& razonsocial() const { return razonsocial_; }
  void setRazonsocial(std::string v);
  const std::string& periodo_ejercicio() const { return periodo_; }
  void setPeriodo_ejercicio(std::string v);
  const std::string& formulario() const { return formulario_; }
  void setFormulario(std::string v);
  const std::string& semana() const { return semana_; }

 private:
  void Muestra();

  int esruc_ = 1;
  std::string numdoc_, razonsocial_, periodo_, formulario_, semana_;
  QLabel* documento_;
  QLabel* nombre_;
  QLabel* ejercicio_;
  QLabel* form_;
};

namespace barra_estado {
// Sets the main window's status bar (goBarraEstado; nothing without one): RUC flag, RUC, name,
// year and form number, in this order.
void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                          const std::string& formulario);
}  // namespace barra_estado
