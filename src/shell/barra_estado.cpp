/*
 * Keeps the status bar's values as plain members and rewrites the four labels from them after
 * every change, so the getters give back raw values without the labels' prefixes. Each setter
 * stores its value and calls Muestra. ActualizaBarraEstado runs a whole taxpayer through those
 * setters on the shared bar.
 */
#include "barra_estado.h"

#include "shared_state.h"

BarradeEstadoGVX::BarradeEstadoGVX(QWidget* parent)
    : QStatusBar(parent),
      documento_(new QLabel(this)),
      nombre_(new QLabel(this)),
      ejercicio_(new QLabel(this)),
      form_(new QLabel(this)) {
  setObjectName("BarradeEstadoGVX1");
  setSizeGripEnabled(false);
  documento_->setMinimumWidth(150);
  nombre_->setMinimumWidth(260);
  addWidget(documento_);
  // The stretch of 1 gives the name all the spare width; the permanent widgets stay at the right,
  // where temporary messages do not cover them.
  addWidget(nombre_, 1);
  addPermanentWidget(ejercicio_);
  addPermanentWidget(form_);
  Muestra();
}

void BarradeEstadoGVX::setEsruc(int v) {
  esruc_ = v;
  Muestra();
}
void BarradeEstadoGVX::setNumdoc(std::string v) {
  numdoc_ = std::move(v);
  Muestra();
}
void BarradeEstadoGVX::setRazonsocial(std::string v) {
  razonsocial_ = std::move(v);
  Muestra();
}
void BarradeEstadoGVX::setPeriodo_ejercicio(std::string v) {
  periodo_ = std::move(v);
  Muestra();
}
void BarradeEstadoGVX::setFormulario(std::string v) {
  formulario_ = std::move(v);
  Muestra();
}

// An empty value blanks its label, prefix included. With esruc_ 1, number "123" shows as "RUC:
// 123"; with 0, as "Doc.: 123".
void BarradeEstadoGVX::Muestra() {
  const QString tipo = esruc_ ? QStringLiteral("RUC: ") : QStringLiteral("Doc.: ");
  documento_->setText(numdoc_.empty() ? QString() : tipo + QString::fromStdString(numdoc_));
  nombre_->setText(QString::fromStdString(razonsocial_));
  ejercicio_->setText(periodo_.empty() ? QString() : QStringLiteral("Ejercicio ") + QString::fromStdString(periodo_));
  form_->setText(formulario_.empty() ? QString() : QStringLiteral("Formulario ") + QString::fromStdString(formulario_));
}

namespace barra_estado {

void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                          const std::string& formulario) {
  if (!goBarraEstado) return;
  // Puts the flag back to 1, whatever an earlier setEsruc left.
  goBarraEstado->setEsruc(1);
  goBarraEstado->setNumdoc(ruc);
  goBarraEstado->setRazonsocial(nombre);
  goBarraEstado->setPeriodo_ejercicio(periodo);
  goBarraEstado->setFormulario(formulario);
}

}  // namespace barra_estado
