// The family installation brought up to date by the set-up program, opened as the program's
// database, with taxpayers of three users and helpers that store working declarations and
// sent copies in every table of a declaration.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <map>
#include <string>
#include <vector>

#include "barra_estado.h"
#include "clave_declaracion.h"
#include "family_fixture.h"
#include "list_grid.h"
#include "filas_declaracion.h"
#include "mod_objetos.h"
#include "registro.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "volcado.h"

namespace registro_prueba {

using esquema::ClaveDeclaracion;

// Taxpayers: two of ANA, one of O'BRIEN (a quote in the user's name), one without a CONT row;
// the family's demo taxpayer belongs to USUARIO1.
inline constexpr const char* kRucA = "20000000001";
inline constexpr const char* kRucB = "20000000002";
inline constexpr const char* kRucC = "20000000003";
inline constexpr const char* kRucSinCont = "20000000004";

inline ClaveDeclaracion Trabajo(const std::string& ruc, const std::string& periodo = "2009",
                                const std::string& formulario = "0917") {
  return ClaveDeclaracion::Trabajo(ruc, periodo, formulario);
}
inline ClaveDeclaracion Enviada(const std::string& ruc, const std::string& correl) {
  return ClaveDeclaracion::Enviada(ruc, "2009", "0917", correl);
}

class RegistroPrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    goBaseDatos = fx_.Open();
    goBarraEstado = &barra_;
    gsPeriodo = "2009";
    gsFormulario = "0917";
    gsUsuario = "ANA";
    for (const auto& [usuario, tipo] : std::vector<std::pair<std::string, std::string>>{
             {"ANA", "1"}, {"O'BRIEN", "1"}, {"JEFE", "0"}})
      db().Execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {usuario, tipo});
    Contribuyente(kRucA, "ALFA S.A.", "ANA");
    Contribuyente(kRucB, "BETA S.R.L.", "O'BRIEN");
    Contribuyente(kRucC, "GAMMA E.I.R.L.", "ANA");
  }
  void TearDown() override { ModObjetos::QuitaRegistros(); }

  jet::Database& db() { return *goBaseDatos; }

  void Contribuyente(const std::string& ruc, const std::string& nombre, const std::string& usuario) {
    db().Execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, ?, ?, ?)", {ruc, nombre, usuario});
  }
  // The header of a working declaration, with its state (Null for none).
  void Cabecera(const ClaveDeclaracion& clave, const jet::Value& estado) {
    testutils::InsertaFilas(db(), "CAB", clave, 1, 1, {{"ESTADO", estado}});
  }
  // The header of a sent copy.
  void CabeceraEnviada(const ClaveDeclaracion& clave, const jet::Value& norden, const vb::Date& enviada,
                       const std::string& control) {
    testutils::InsertaFilas(db(), "HCAB", clave, 1, 1,
                            {{"NORDEN", norden}, {"FEC_ENV", jet::Value(enviada)}, {"CONTROL", control}});
  }
  // `filas` rows, from row `desde`, in every table of the declaration (working or sent), and
  // its header unless it has one.
  void Declaracion(const ClaveDeclaracion& clave, int desde = 1, int filas = 2, bool cabecera = true) {
    for (const std::string& tabla : registro::TablasDeclaracion(clave.Historica())) {
      const bool esCabecera = jet::SameName(tabla, "CAB") || jet::SameName(tabla, "HCAB");
      if (esCabecera && !cabecera) continue;
      testutils::InsertaFilas(db(), tabla, clave, desde, esCabecera ? 1 : filas);
    }
  }

  // Presses the action button of a list in delete mode and answers its question (Yes and No,
  // No the default) with `respuesta`; declined, nothing changes.
  void Elimina(QPushButton* accion, const std::string& pregunta, const std::string& titulo, int respuesta) {
    host_.ExpectExact(pregunta, titulo, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, respuesta);
    const auto antes = testutils::Volcado(db());
    accion->click();
    if (respuesta != ui::vbYes) {
      EXPECT_EQ(testutils::Volcado(db()), antes) << "declined";
    }
  }

  // After "&Salir" the window is closed and the status bar shows no taxpayer, only the year and
  // the form.
  void EsperaSalida(const QDialog& ventana) {
    EXPECT_EQ(ventana.result(), QDialog::Accepted);
    EXPECT_EQ(barra_.numdoc(), "");
    EXPECT_EQ(barra_.razonsocial(), "");
    EXPECT_EQ(barra_.periodo_ejercicio(), "2009");
    EXPECT_EQ(barra_.formulario(), "0917");
  }

  // Rows of the declaration in a table of its kind.
  long long Filas(const std::string& tabla, const ClaveDeclaracion& clave) {
    const auto [donde, params] = clave.Donde();
    return db().Lookup("SELECT count(*) FROM " + tabla + " WHERE " + donde, params).toInt();
  }
  // Rows of the declaration in every table of its kind, by table.
  std::map<std::string, long long> FilasPorTabla(const ClaveDeclaracion& clave) {
    std::map<std::string, long long> filas;
    for (const std::string& tabla : registro::TablasDeclaracion(clave.Historica())) filas[tabla] = Filas(tabla, clave);
    return filas;
  }
  static std::map<std::string, long long> Todas(const ClaveDeclaracion& clave, long long filas) {
    std::map<std::string, long long> todas;
    for (const std::string& tabla : registro::TablasDeclaracion(clave.Historica()))
      todas[tabla] = jet::SameName(tabla, "CAB") || jet::SameName(tabla, "HCAB") ? std::min(filas, 1LL) : filas;
    return todas;
  }

  // The declaration form, as the lists open it: each opening is recorded with the list's
  // state at that moment, and `alAbrir` runs while the form is open.
  struct Apertura {
    std::int16_t iAccion = -1;
    std::string sRuc, sRazon;
    bool bHistorico = false;
    std::string sCorrel, sNumControl;
    bool listaHabilitada = false;
    friend bool operator==(const Apertura&, const Apertura&) = default;
    friend void PrintTo(const Apertura& a, std::ostream* os) {
      *os << "{" << a.iAccion << ", " << a.sRuc << ", " << a.sRazon << ", " << a.bHistorico << ", " << a.sCorrel
          << ", " << a.sNumControl << ", list enabled " << a.listaHabilitada << "}";
    }
  };
  class Frm911Falso : public ModObjetos::Ventana {
   public:
    explicit Frm911Falso(RegistroPrueba& prueba) : prueba_(prueba) {}
    void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override {
      if (nombre == "iAccion") apertura_.iAccion = std::get<std::int16_t>(valor);
      else if (nombre == "sRuc") apertura_.sRuc = std::get<std::string>(valor);
      else if (nombre == "sRazon") apertura_.sRazon = std::get<std::string>(valor);
      else if (nombre == "bHistorico") apertura_.bHistorico = std::get<bool>(valor);
      else if (nombre == "sCorrel") apertura_.sCorrel = std::get<std::string>(valor);
      else if (nombre == "sNumControl") apertura_.sNumControl = std::get<std::string>(valor);
      else ADD_FAILURE() << "member " << nombre;
    }
    void MuestraModal() override {
      apertura_.listaHabilitada = prueba_.lista_ && prueba_.lista_->isEnabled();
      prueba_.aperturas_.push_back(apertura_);
      if (prueba_.alAbrir_) prueba_.alAbrir_();
    }
    ModObjetos::Miembro Lee(std::string_view) const override { return std::string(); }

   private:
    RegistroPrueba& prueba_;
    Apertura apertura_;
  };
  void RegistraFrm911(QWidget* lista) {
    lista_ = lista;
    ModObjetos::RegistraDeclaracion(
        [this] { return ModObjetos::Declaracion{std::make_unique<Frm911Falso>(*this), nullptr}; });
  }

  testutils::FamilyFixture fx_{testutils::Estado::Actualizada};
  testutils::ScriptedModalHost host_;
  BarradeEstadoGVX barra_;
  QWidget* lista_ = nullptr;
  std::vector<Apertura> aperturas_;
  std::function<void()> alAbrir_;
};

// Runs `accion` on the first modal dialog named `nombre` as soon as it is shown, from its own
// event loop.
class AlMostrar : public QObject {
 public:
  AlMostrar(std::string nombre, std::function<void(QDialog&)> accion)
      : nombre_(std::move(nombre)), accion_(std::move(accion)) {
    QApplication::instance()->installEventFilter(this);
  }
  ~AlMostrar() override { QApplication::instance()->removeEventFilter(this); }
  int veces() const { return veces_; }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialogo = qobject_cast<QDialog*>(watched);
    if (dialogo && event->type() == QEvent::Show && dialogo->objectName().toStdString() == nombre_) {
      ++veces_;
      QMetaObject::invokeMethod(dialogo, [this, dialogo] { accion_(*dialogo); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
  std::string nombre_;
  std::function<void(QDialog&)> accion_;
  int veces_ = 0;
};

// A list window on screen shows every visible column of its grid side by side, the last one's
// right edge within the grid's view, no sideways scrolling; or, when they are wider together
// than the screen, the window is as wide as the screen.
inline ::testing::AssertionResult MuestraSusColumnas(const QWidget& ventana, const ui::ListGrid& grilla) {
  if (!ventana.isVisible()) return ::testing::AssertionFailure() << "the window is not shown";
  int derecha = 0;
  for (int i = 0; i < grilla.horizontalHeader()->count(); ++i)
    if (!grilla.isColumnHidden(i))
      derecha = std::max(derecha, grilla.columnViewportPosition(i) + grilla.columnWidth(i));
  const int vista = grilla.viewport()->width();
  if (derecha <= vista && grilla.horizontalScrollBar()->maximum() == 0) return ::testing::AssertionSuccess();
  const int pantalla = ventana.screen()->availableGeometry().width();
  if (ventana.frameGeometry().width() >= pantalla) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the columns reach " << derecha << " px, the grid shows " << vista
                                       << " px; the window is " << ventana.frameGeometry().width()
                                       << " px wide on a screen of " << pantalla << " px";
}

}  // namespace registro_prueba
