// Every list and entry window of a detail register, opened through the dispatcher as the
// declaration form opens it: its rows are the register's rows of the declaration as their
// repository selects them, a write through the repository is told once to the notices the
// windows were given, and a list over the rows shows the written row at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <set>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "esquema.h"
#include "filas.h"
#include "frm_entrada_detalle.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"
#include "vb.h"

namespace anexos {
namespace {

using prueba::Fila;
using prueba::kRuc;

// Every field of an entry given a value its column takes: a list's first item after the blank
// one, an option array's first option, a check box ticked, a date in the fiscal year, a text
// of digits within the box's length. The entry's rules are not run: the walk is about where the
// row goes, not about what a user may type.
void Llena(FrmEntradaDetalle& e) {
  for (const CampoEntrada& c : e.Descriptor().campos) {
    if (ui::ComboBox* l = e.Combo(c.control)) {
      if (l->count() > 0) e.EligeIndice(c.control, l->count() > 1 ? 1 : 0);
    } else if (ui::OptionArray* o = e.Opciones(c.control)) {
      (*o)(o->LBound()).SetValue(true);
    } else if (ui::CheckBox* m = e.Marca(c.control, 0)) {
      m->SetValue(ui::vbChecked);
    } else if (ui::MaskedDate* f = e.CajaFecha(c.control)) {
      f->SetText("01/01/2009");
    } else if (ui::TextBox* t = e.Caja(c.control)) {
      t->SetText("1");
    }
  }
}

class Recorrido : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
  // The windows registered as the program registers them, run by `guion`, with the notices of
  // a declaration form of their own.
  void Registra(std::function<void(QDialog&)> guion) {
    Entorno e = prueba::Guion(std::move(guion));
    e.avisos = [this]() -> esquema::Avisos& { return avisos_; };
    RegistraAnexos(std::move(e));
  }

  esquema::Avisos avisos_;
};

// What the dispatcher is given for a list: the box each variant serves and the elements the
// annex sections pass.
struct Apertura {
  std::string clave, casilla;
  ModObjetos::Parametros parametros{};
};

std::vector<Apertura> Listas() {
  std::vector<Apertura> listas;
  for (const DescriptorLista* d : ListasDetalle()) {
    ModObjetos::Parametros p;
    if (d->clave == "frasiscasillasef") p = {std::string("335"), std::string("Proveedores")};
    if (d->clave == "frmAsistGastosSujRet") p = {std::string("1"), std::string("D-1"), std::string("9999")};
    listas.push_back({std::string(d->clave), "", p});
  }
  for (const char* casilla : {"136", "125", "129", "546", "554"}) listas.push_back({"frmAnexo136", casilla});
  for (const char* casilla : {"1", "2"})
    listas.push_back(
        {"frmAnexo136", casilla, {std::string("3"), std::string("L-7"), std::string("M")}});
  return listas;
}

TEST_F(Recorrido, EveryListReadsItsRowsThroughTheRepositoryAndShowsARowWrittenThroughIt) {
  for (const Apertura& a : Listas()) {
    SCOPED_TRACE(a.clave + " " + a.casilla);
    bool abierta = false;
    Registra([&](QDialog& d) {
      auto* l = dynamic_cast<FrmListaDetalle*>(&d);
      ASSERT_NE(l, nullptr);
      abierta = true;
      esquema::Filas filas = l->Filas();
      const auto donde = filas.Donde(l->Seleccion());
      EXPECT_NE(l->dtaDatos.RecordSource().find(" FROM " + filas.Tabla() + " WHERE " + donde.sql), std::string::npos)
          << l->dtaDatos.RecordSource();
      EXPECT_EQ(l->dtaDatos.Parametros(), donde.params);
      const int antes = l->grdDetalleCasilla->RowCount();
      prueba::Oidos oidos(avisos_);
      {
        jet::Transaction t(Db());
        filas.Inserta(Fila(filas, l->Seleccion(), antes + 1));
        EXPECT_TRUE(oidos.tablas.empty()) << "nothing is told before the commit";
        t.Commit();
      }
      EXPECT_EQ(oidos.tablas, std::vector<std::string>{filas.Tabla()});
      EXPECT_EQ(l->grdDetalleCasilla->RowCount(), antes + 1) << "the list follows the notice";
      EXPECT_EQ(l->dtaDatos.RecordCount(), filas.Cuenta(l->Seleccion()));
      l->cmdAccion[3]->click();
    });
    ModObjetos::AbreDetalle(kRuc, 1, a.clave, "", a.casilla, false, "", a.parametros);
    EXPECT_TRUE(abierta);
  }
}

// Each list's "&Nuevo" opens its entry window through the dispatcher; the entry's write goes
// through the repository with the same notices, so the list shows the new row when the entry
// window closes, and "&Eliminar" deletes it through the repository as well.
TEST_F(Recorrido, AnEntryWindowsWriteIsToldOnceAndTheListOverItShowsTheRow) {
  for (const Apertura& a : Listas()) {
    SCOPED_TRACE(a.clave + " " + a.casilla);
    FrmListaDetalle* lista = nullptr;
    int escrituras = 0;
    std::vector<std::string> tablas;
    Registra([&](QDialog& d) {
      if (auto* e = dynamic_cast<FrmEntradaDetalle*>(&d)) {
        esquema::Filas filas = e->Filas();
        prueba::Oidos oidos(avisos_);
        const long long antes = filas.Cuenta();
        Llena(*e);
        ASSERT_TRUE(e->GrabaDatos());
        EXPECT_EQ(filas.Cuenta(), antes + 1);
        tablas = oidos.tablas;
        ++escrituras;
        return;
      }
      auto* l = dynamic_cast<FrmListaDetalle*>(&d);
      ASSERT_NE(l, nullptr);
      lista = l;
      const int antes = l->grdDetalleCasilla->RowCount();
      l->cmdAccion[0]->click();
      EXPECT_EQ(l->grdDetalleCasilla->RowCount(), antes + 1);
      host_.Expect("¿ Esta seguro de eliminar el registro ?", ui::vbYes);
      prueba::Oidos oidos(avisos_);
      l->cmdAccion[2]->click();
      EXPECT_EQ(oidos.tablas.size(), 1u) << "the delete is told once";
      EXPECT_EQ(l->grdDetalleCasilla->RowCount(), antes);
      l->cmdAccion[3]->click();
    });
    ModObjetos::AbreDetalle(kRuc, 1, a.clave, "", a.casilla, false, "", a.parametros);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(escrituras, 1);
    ASSERT_EQ(tablas.size(), 1u) << "one write, one notice";
  }
}

// The entry windows the declaration form opens itself: each reads and writes its register's
// rows through the repository, and its write is told once.
TEST_F(Recorrido, EveryEntryWindowWritesThroughTheRepositoryAndTellsItOnce) {
  std::set<std::string_view> deListas;
  for (const DescriptorLista* d : ListasDetalle()) deListas.insert(d->entrada);
  for (const DescriptorEntrada* d : EntradasDetalle()) {
    if (deListas.contains(d->clave)) continue;  // walked with their lists
    SCOPED_TRACE(std::string(d->clave));
    bool abierta = false;
    Registra([&](QDialog& v) {
      auto* e = dynamic_cast<FrmEntradaDetalle*>(&v);
      ASSERT_NE(e, nullptr);
      abierta = true;
      esquema::Filas filas = e->Filas();
      EXPECT_TRUE(jet::SameName(filas.Tabla(), d->tabla)) << filas.Tabla();
      Llena(*e);
      prueba::Oidos oidos(avisos_);
      ASSERT_TRUE(e->GrabaDatos());
      EXPECT_EQ(oidos.tablas, std::vector<std::string>{filas.Tabla()});
      EXPECT_EQ(filas.Cuenta(), 1) << "the row is under the declaration's key";
      EXPECT_EQ(Db().Lookup("SELECT count(*) FROM " + filas.Tabla()).toInt(), 1);
    });
    ModObjetos::AbreDetalle(kRuc, 1, std::string(d->clave), "", "", false, "", ModObjetos::Parametros(8, std::string()));
    EXPECT_TRUE(abierta);
  }
}

}  // namespace
}  // namespace anexos
