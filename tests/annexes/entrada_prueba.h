// What the list and entry windows' tests share: a window run by a script instead of a modal
// loop, and storing an entry that a check refuses.
#pragma once

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>
#include <type_traits>

#include "anexos_prueba.h"
#include "avisos_prueba.h"
#include "entorno.h"
#include "esquema.h"
#include "filas.h"
#include "frm_entrada_detalle.h"
#include "mod_objetos.h"
#include "registro_anexos.h"
#include "scripted_modal_host.h"
#include "vb.h"

namespace anexos::prueba {

// A value of a column's type, different for each `n`.
inline jet::Value ValorDe(const jet::FieldDef& campo, int n) {
  switch (campo.type) {
    case jet::dbText: return jet::Value(std::to_string(n));
    case jet::dbDate: return jet::Value(vb::Date{2009, 1, 1 + n % 28});
    default: return jet::Value(n);
  }
}

// A row of the register beyond what `dados` gives: each column of the row's key and each
// required column a value of its type, the declaration's key left to the repository.
inline esquema::Igualdades Fila(const esquema::Filas& filas, esquema::Igualdades dados, int n) {
  const esquema::Familia* f = esquema::BuscaFamilia(filas.Familia());
  const esquema::Familia& familia = f ? *f : *esquema::BuscaSoloTrabajo(filas.Familia());
  const jet::TableDef& def = esquema::DefTabla(filas.Tabla());
  std::set<std::string> dadas;
  for (const auto& [columna, valor] : dados) dadas.insert(vb::UCase(columna));
  for (const jet::FieldDef& campo : def.fields) {
    const std::string nombre = vb::UCase(campo.name);
    // The declaration's key (with a working table's mark) comes from the repository.
    if (dadas.contains(nombre) || nombre == "TIP_DOC_D" || nombre == "DOC_ID_D" || nombre == "PERIODO" ||
        nombre == "FORMULARIO" || nombre == vb::UCase(esquema::kMarcaTrabajo))
      continue;
    const bool clave = std::ranges::any_of(familia.claveFila, [&](const std::string& c) { return vb::UCase(c) == nombre; });
    if (clave || campo.required) dados.emplace_back(campo.name, ValorDe(campo, n));
  }
  return dados;
}

// Runs a window as shown, painted once, and then driven by `guion` instead of its modal loop,
// on the test's notices.
template <class Ventana = QDialog>
Entorno Guion(std::function<void(std::type_identity_t<Ventana>&)> guion) {
  Entorno e = ConAvisos();
  e.ejecuta = [guion = std::move(guion)](QDialog& d) {
    d.show();
    QApplication::processEvents();
    guion(dynamic_cast<Ventana&>(d));
  };
  return e;
}

// The committed changes the detail windows tell (the test's notices unless others are given),
// as the tables they name, while it lives.
class Oidos {
 public:
  explicit Oidos(esquema::Avisos& avisos = Avisos()) : avisos_(avisos) {
    oyente_ = avisos.Escucha([this](std::span<const esquema::Aviso> lote) {
      for (const esquema::Aviso& a : lote) {
        const esquema::Familia* f = esquema::BuscaFamilia(a.familia);
        tablas.push_back(!f ? a.familia : a.copia == esquema::Copia::Trabajo ? f->trabajo : a.clave.Tabla(f->raiz));
      }
    });
  }
  ~Oidos() { avisos_.Deja(oyente_); }
  Oidos(const Oidos&) = delete;
  Oidos& operator=(const Oidos&) = delete;

  std::vector<std::string> tablas;  // the table each notice names, in order

 private:
  esquema::Avisos& avisos_;
  int oyente_ = 0;
};

// An entry window loaded as the dispatcher leaves it: the declarant, the action (a byte when the
// window's contract says so), no sent copy, and the key members given.
inline std::unique_ptr<FrmEntradaDetalle> AbreEntrada(const DescriptorEntrada& d, int accion,
                                                      const std::map<std::string, std::string>& claves,
                                                      bool accionByte = false) {
  auto f = std::make_unique<FrmEntradaDetalle>(d, ConAvisos());
  f->SetMiembro("sRuc", std::string(kRuc));
  f->SetMiembro("iAccion", accionByte ? ModObjetos::Miembro(std::uint8_t(accion)) : ModObjetos::Miembro(std::int16_t(accion)));
  f->SetMiembro("bHistorico", false);
  f->SetMiembro("sCorrel", std::string());
  for (const auto& [m, v] : claves) f->SetMiembro(m, v);
  f->Form_Load();
  return f;
}

// Steps of an entry, in order: a list's item chosen by its code, an option chosen by its index
// ("optDesc" "1"), a click on a check box of an array by its index (it toggles), or a text put
// into a box.
using Pasos = std::vector<std::pair<std::string, std::string>>;

inline void Pon(FrmEntradaDetalle& f, const Pasos& pasos) {
  for (const auto& [control, texto] : pasos) {
    if (f.Combo(control) != nullptr) {
      f.Elige(control, texto);
    } else if (ui::OptionArray* o = f.Opciones(control)) {
      (*o)(std::stoi(texto)).SetValue(true);
    } else if (f.Marca(control, 0) != nullptr) {
      ui::CheckBox* m = f.Marca(control, std::stoi(texto));
      m->SetValue(m->Value() == ui::vbChecked ? ui::vbUnchecked : ui::vbChecked);
    } else {
      f.PonTexto(control, texto);
    }
  }
}

// The steps of a valid entry with some replaced (at their place) or added at the end.
inline Pasos Con(const Pasos& base, const Pasos& cambios) {
  Pasos p = base;
  for (const auto& cambio : cambios) {
    const auto& c = cambio.first;
    auto it = std::ranges::find_if(p, [&](const auto& x) { return x.first == c; });
    if (it != p.end()) it->second = cambio.second;
    else p.emplace_back(c, cambio.second);
  }
  return p;
}

// The steps of a valid entry up to (without) a control.
inline Pasos Hasta(const Pasos& base, const std::string& control) {
  Pasos p;
  for (const auto& x : base) {
    if (x.first == control) break;
    p.push_back(x);
  }
  return p;
}

// Opens the entry window of dispatch key `clave` through the dispatcher, as its opener does
// (no result expected), active, and runs `guion` in it; fails when it did not open.
inline void AbrePorClave(const std::string& clave, const std::string& ruc, int accion,
                         const ModObjetos::Parametros& parametros, std::function<void(FrmEntradaDetalle&)> guion) {
  bool corrio = false;
  RegistraAnexos(Guion<FrmEntradaDetalle>([&](FrmEntradaDetalle& f) {
    QApplication::setActiveWindow(&f);
    corrio = true;
    guion(f);
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(ruc, static_cast<std::int16_t>(accion), clave, "", "", false, "", parametros).toText(),
            "");
  EXPECT_TRUE(corrio) << clave << " did not open";
}

// The name of the control that has the focus ("" none).
inline std::string NombreDelFoco() {
  QWidget* w = QApplication::focusWidget();
  return w == nullptr ? std::string() : w->objectName().toStdString();
}

// Shows the window and makes it active, so that the focus can be followed.
inline void Activa(FrmEntradaDetalle& f) {
  f.show();
  QApplication::setActiveWindow(&f);
}

// Keys typed into a box of a window after some steps, and what the box holds then.
struct CasoTeclas {
  const char* nombre;
  const DescriptorEntrada& (*descriptor)();
  Pasos antes;
  const char* caja;
  const char* teclas;
  const char* queda;
};

// Each case in a window of its own, opened by `abre`.
inline void CompruebaTeclas(std::span<const CasoTeclas> casos,
                            const std::function<std::unique_ptr<FrmEntradaDetalle>(const DescriptorEntrada&)>& abre) {
  for (const CasoTeclas& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abre(c.descriptor());
    Activa(*f);
    Pon(*f, c.antes);
    f->Caja(c.caja)->setFocus();
    QTest::keyClicks(f->Caja(c.caja), c.teclas);
    EXPECT_EQ(f->Texto(c.caja), c.queda);
  }
}

// The store button pressed from itself, expecting `mensaje` (critical, the caption as title):
// the name of the control that has the focus afterwards ("" none).
inline std::string FocoTrasRehusar(testutils::ScriptedModalHost& host, FrmEntradaDetalle& f, const std::string& titulo,
                                   const std::string& mensaje) {
  f.grabar->setFocus();
  QApplication::processEvents();
  host.ExpectExact(mensaje, titulo, ui::vbCritical);
  f.grabar->click();
  QApplication::processEvents();
  QWidget* foco = QApplication::focusWidget();
  return foco == nullptr ? std::string() : foco->objectName().toStdString();
}

// An entry stored with the store button after some steps: the first failing check's message
// (critical, the caption as title) and where the focus goes then.
struct CasoRegla {
  const char* nombre;
  const DescriptorEntrada& (*descriptor)();
  Pasos pasos;
  const char* mensaje;
  const char* foco = "cmdAccion_0";      // the box named, or left on the button
  std::vector<const char*> alTeclear{};  // messages the boxes show at once while filled
};

// Each case in a window of its own, opened by `abre`.
inline void CompruebaReglas(testutils::ScriptedModalHost& host, std::span<const CasoRegla> casos,
                            const std::function<std::unique_ptr<FrmEntradaDetalle>(const DescriptorEntrada&)>& abre) {
  for (const CasoRegla& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = abre(c.descriptor());
    Activa(*f);
    const std::string titulo(c.descriptor().titulo);
    for (const char* m : c.alTeclear) host.ExpectExact(m, titulo, ui::vbCritical);
    Pon(*f, c.pasos);
    EXPECT_EQ(FocoTrasRehusar(host, *f, titulo, c.mensaje), c.foco);
  }
}

// A model's test: the database as set-up leaves it, the notices a model is given, and no widget
// made by the time the test ends (a window-free model must make none).
class SinVentanas : public BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
    widgets_ = QApplication::allWidgets().size();
  }
  void TearDown() override {
    EXPECT_EQ(QApplication::allWidgets().size(), widgets_) << "the model makes no widget";
    BaseAnexos::TearDown();
  }
  esquema::Avisos avisos_;
  qsizetype widgets_ = 0;
};

}  // namespace anexos::prueba
