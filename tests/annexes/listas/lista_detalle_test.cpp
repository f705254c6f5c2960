// The list model of every detail register without a window: its rows are the register's rows
// of the declaration as their repository selects them, a committed write of them is followed at
// once (one re-read, the totals recomputed), a row is deleted by the key its descriptor names,
// and leaving hands the total back.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <set>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "lista_detalle.h"
#include "vb.h"

namespace anexos {
namespace {

using prueba::kRuc;

// Every list descriptor: those the dispatcher opens by key and the credit list of each box.
std::vector<const DescriptorLista*> Todas() {
  std::vector<const DescriptorLista*> todas = ListasDetalle();
  for (const char* casilla : {"136", "125", "129", "546", "554", "1", "2"}) todas.push_back(ListaCreditos(casilla));
  return todas;
}

class ModeloLista : public prueba::SinVentanas {};

// A list as the dispatcher leaves it for taxpayer `ruc`: its working declaration, or its sent
// copy `correl`; the members its selection reads.
void Prepara(ListaDetalle& m, const std::string& ruc, const std::string& correl = {}) {
  m.PonMiembro("sRuc", ruc);
  m.PonMiembro("bHistorico", !correl.empty());
  m.PonMiembro("sCorrel", correl);
  for (const ColumnaMiembro& c : m.Descriptor().seleccionMiembros) m.PonMiembro(c.miembro, std::string("1"));
}

// Beside the list's own declaration (the working declaration of kRuc), the same row of two
// others in the same table: another taxpayer's working declaration and kRuc's sent copy 001,
// whose working rows are under its mark. Each list shows its own row alone, and a write or a
// delete through one list's declaration leaves the others' rows as they are.
TEST_F(ModeloLista, EveryDescriptorFollowsAWriteOfItsRowsDeletesByItsKeyAndHandsTheTotalBack) {
  for (const DescriptorLista* d : Todas()) {
    SCOPED_TRACE(std::string(d->clave) + " " + std::string(d->titulo));
    Db().Execute("DELETE FROM " + std::string(d->tabla));
    ListaDetalle m(*d, Db(), avisos_);
    Prepara(m, kRuc);
    ListaDetalle otra(*d, Db(), avisos_);
    Prepara(otra, prueba::kOtroRuc);
    ListaDetalle enviada(*d, Db(), avisos_);
    Prepara(enviada, kRuc, "001");
    int cambios = 0;
    m.alCambiar = [&] { ++cambios; };
    m.Lee();
    EXPECT_EQ(m.Cuenta(), 0);
    EXPECT_EQ(m.Total(), d->sumaDe.empty() ? "0" : "") << "nothing counted, nothing summed";

    // A row of another declarant stays out of the list; one of this declaration comes in.
    esquema::Filas filas = m.Filas();
    // The summed columns hold 7 (those the list computes itself are left to it).
    esquema::Igualdades dados = m.Seleccion();
    std::set<std::string> sumadas;
    for (std::string_view columna : {d->sumaDe}) sumadas.insert(vb::UCase(columna));
    for (const TotalLista& t : d->otrosTotales) sumadas.insert(vb::UCase(t.sumaDe));
    for (const jet::FieldDef& campo : esquema::DefTabla(filas.Tabla()).fields) {
      if (sumadas.contains(vb::UCase(campo.name))) dados.emplace_back(campo.name, prueba::ValorDe(campo, 7));
    }
    const esquema::Igualdades fila = prueba::Fila(filas, dados, 7);
    const auto propia = [&](std::string_view columna) {
      return std::ranges::any_of(dados, [&](const auto& c) { return vb::UCase(c.first) == vb::UCase(columna); });
    };
    {
      jet::Transaction t(Db());
      otra.Filas().Inserta(fila);
      enviada.Filas().Inserta(fila);
      t.Commit();
    }
    EXPECT_EQ(m.Cuenta(), 0);
    otra.Lee();
    enviada.Lee();
    EXPECT_EQ(otra.Cuenta(), 1) << "another taxpayer's list: its own row";
    EXPECT_EQ(enviada.Cuenta(), 1) << "the sent copy's list: its own row";
    {
      jet::Transaction t(Db());
      filas.Inserta(fila);
      t.Commit();
    }
    EXPECT_EQ(m.Cuenta(), 1);
    EXPECT_EQ(cambios, 2) << "each committed write read once";
    EXPECT_EQ(otra.Cuenta(), 1);
    EXPECT_EQ(enviada.Cuenta(), 1);
    if (d->sumaDe.empty()) {
      EXPECT_EQ(m.Total(), "1");
    } else if (propia(d->sumaDe)) {
      EXPECT_EQ(m.Total(), vb::Format("7", d->formatoTotal));
    }
    for (std::size_t i = 0; i < d->otrosTotales.size(); ++i) {
      const TotalLista& t = d->otrosTotales[i];
      if (propia(t.sumaDe)) {
        EXPECT_EQ(m.OtroTotal(i), vb::Format("7", t.formato)) << t.caja;
      }
    }
    EXPECT_FALSE(m.Limite().has_value());

    m.Resultado(m.Total());
    EXPECT_EQ(m.Miembro("sTotal"), d->sumaDe.empty() || m.Total().empty()
                                       ? m.Total()
                                       : vb::Format(m.Total(), d->salida.formatoResultado.empty() ? d->formatoTotal
                                                                                           : d->salida.formatoResultado));

    std::vector<jet::Value> celdas;
    for (const ColumnaFila& c : d->baja.eliminar) {
      for (const auto& [columna, valor] : fila) {
        if (vb::UCase(columna) == vb::UCase(c.columna)) celdas.push_back(valor);
      }
    }
    ASSERT_EQ(celdas.size(), d->baja.eliminar.size());
    m.Borra(celdas);
    EXPECT_EQ(m.Cuenta(), 0);
    EXPECT_EQ(filas.Cuenta(), 0);
    EXPECT_EQ(otra.Cuenta(), 1) << "another declarant's row stays";
    EXPECT_EQ(otra.Filas().Cuenta(), 1);
    EXPECT_EQ(enviada.Cuenta(), 1) << "the sent copy's row stays";
    otra.Borra(celdas);
    EXPECT_EQ(otra.Cuenta(), 0);
    EXPECT_EQ(enviada.Filas().Cuenta(), 1) << "the sent copy's row stays";
  }
}

TEST_F(ModeloLista, ANewRowIsRefusedOnceTheListHoldsItsLimit) {
  for (const DescriptorLista* d : Todas()) {
    if (d->alta.limite == 0) continue;
    SCOPED_TRACE(std::string(d->clave));
    Db().Execute("DELETE FROM " + std::string(d->tabla));
    ListaDetalle m(*d, Db(), avisos_);
    m.PonMiembro("sRuc", std::string(kRuc));
    for (const ColumnaMiembro& c : d->seleccionMiembros) m.PonMiembro(c.miembro, std::string("1"));
    m.Lee();
    esquema::Filas filas = m.Filas();
    for (std::size_t i = 0; i < d->alta.limite; ++i) {
      EXPECT_FALSE(m.Limite().has_value()) << i;
      jet::Transaction t(Db());
      filas.Inserta(prueba::Fila(filas, m.Seleccion(), static_cast<int>(i) + 1));
      t.Commit();
    }
    EXPECT_EQ(m.Limite(), std::string(d->alta.mensajeLimite) + std::to_string(d->alta.limite));
  }
}

}  // namespace
}  // namespace anexos
