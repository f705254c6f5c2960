// The status bar of the main window: the taxpayer the user works on (RUC and name), the
// fiscal year and the form number. Other windows read the taxpayer back from it.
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
