// The stored boxes loaded as one batch, the chain run once per row of its table that they touch,
// leave the form as loading them box by box, each box running its chain, left it: every box's
// text and state, every control, answer and member the rules read. Compared on stored
// declarations of several kinds, with as few chain queries as the batch needs.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base_declaracion.h"
#include "formulario911.h"
#include "reglas_casillas.h"
#include "graba_casilla.h"
#include "modal_host.h"
#include "respuestas.h"
#include "vb.h"

namespace {

using declaracion::Control;
using declaracion::DefControl;
using declaracion::Formulario911;
using declaracion::Modelo;
using declaracion::TipoControl;
using prueba::kRuc;

using Filas = std::vector<std::pair<std::string, std::string>>;  // box as stored, value

// Everything of the model a rule or the window reads, and the shared values loading writes.
std::string Estado(const Formulario911& form) {
  const Modelo& m = form.m;
  std::ostringstream o;
  for (int n : Modelo::CasillasTxtValor()) {
    const declaracion::Caja& c = m.TxtValor(n);
    o << n << "=" << c.texto << "|" << c.enabled << c.locked << c.visible << static_cast<int>(c.fondo) << "|"
      << c.maxLength << "\n";
  }
  for (const DefControl& d : declaracion::kControles) {
    const Control c = d.id;
    o << d.nombre << ":";
    if (d.tipo == TipoControl::Pestanas) {
      o << m.Tab(c);
      for (int t = 0; t < d.cuantos; ++t) o << " " << m.TabVisible(c, t) << m.Enabled(c, t);
      o << "\n";
      continue;
    }
    if (d.tipo == TipoControl::Opciones) o << " opcion=" << m.Opcion(c);
    if (d.tipo == TipoControl::Combo) {
      o << " indice=" << m.ComboListIndex(c) << " texto=" << m.ComboTexto(c) << " items=" << m.ComboItems(c).size();
      o << " fondo=" << static_cast<int>(m.FondoDe(c));
    }
    for (int i = d.primero; i < d.primero + d.cuantos; ++i) {
      o << " [" << i << "] " << m.Enabled(c, i) << m.Visible(c, i);
      if (d.tipo == TipoControl::Check) o << " check=" << m.Check(c, i);
      if (d.tipo == TipoControl::Marco) o << " marco=" << m.FrameVisible(c, i);
      if (d.tipo == TipoControl::Texto || d.tipo == TipoControl::Etiqueta || d.tipo == TipoControl::Fecha)
        o << " texto=" << m.TextoControl(c, i);
    }
    o << "\n";
  }
  for (int n : Modelo::CasillasRespuesta()) o << "sCasilla" << n << "=" << m.Respuesta(n) << "\n";
  o << "AlgunCambio=" << m.AlgunCambio << " formapago=" << m.formapago << " montopago=" << m.montopago
    << " foco=" << m.focoCasilla << m.focoControl << " tasa=" << form.f.tasaRenta << "\n";
  for (const auto& [n, b] : m.bCasilla) o << "bCasilla" << n << "=" << b << "\n";
  for (int fila = Distribucion::kFilaDesde; fila <= Distribucion::kFilaHasta; ++fila)
    for (int casilla = Distribucion::kCasillaDesde; casilla <= Distribucion::kCasillaHasta; ++casilla)
      if (!gaDistribucion(fila, casilla).empty()) o << "distribucion" << fila << "," << casilla << "=" << gaDistribucion(fila, casilla) << "\n";
  o << "sUbigeo=" << m.sUbigeo << "\n";
  return o.str();
}

// The state without whether boxes 141 and 145 are open (their texts stay).
std::string SinEstado141y145(const std::string& estado) {
  std::istringstream in(estado);
  std::string linea, fuera;
  while (std::getline(in, linea)) {
    if (linea.starts_with("141=") || linea.starts_with("145=")) linea = linea.substr(0, linea.find('|'));
    fuera += linea + "\n";
  }
  return fuera;
}

// Whether boxes 141 and 145 are enabled, as "10".
std::string Abiertas141y145(const std::string& estado) {
  std::string abiertas;
  for (const char* caja : {"\n141=", "\n145="}) {
    const auto linea = estado.find(caja);
    abiertas += estado[estado.find('|', linea) + 1];
  }
  return abiertas;
}

int gConsultas = 0;
int CuentaConsulta(unsigned, void*, void*, void*) {
  ++gConsultas;
  return 0;
}

class CargaLote : public prueba::BaseDeclaracion {
 protected:
  // A form as the opening has it when it loads: the taxpayer on screen, loading.
  std::unique_ptr<Formulario911> Form() {
    auto form = std::make_unique<Formulario911>(&db());
    form->m.iAccion = 1;
    form->m.sRuc = kRuc;
    form->m.SetTextoControl(Control::txtNumRUC, kRuc);
    form->m.bCargando = true;
    form->f.clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");  // as the loading has it
    return form;
  }
  void Guarda(const Filas& filas) {
    db().Execute("DELETE FROM DET");
    jet::Transaction t(db());
    for (const auto& [casilla, valor] : filas) Det(kRuc, casilla, valor);
    t.Commit();
  }
  // The stored rows loaded as the form loads them (one batch); then box by box, as the form
  // loaded them before, each box's chain run as its text is written. Both states, and the chain
  // queries each made.
  struct Cargas {
    std::string lote, porCasilla;
    int consultasLote = 0, consultasPorCasilla = 0;
  };
  // The whole opening of the stored declaration, once loading its boxes as one batch and once
  // box by box.
  Cargas Apertura(const Filas& filas) {
    Guarda(filas);
    db().Execute("DELETE FROM CAB");
    Cab(kRuc);
    Cargas c;
    sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, CuentaConsulta, nullptr);
    for (const auto carga : {declaracion::CargaCasillas::EnLote, declaracion::CargaCasillas::PorCasilla}) {
      gaDistribucion.Limpia();
      Formulario911 form(&db(), nullptr, carga);
      form.m.iAccion = 1;
      form.m.sRuc = kRuc;
      form.m.sRazon = "EMPRESA DEMOSTRACION S.A.C.";
      gConsultas = 0;
      EXPECT_TRUE(form.Form_Load());
      (carga == declaracion::CargaCasillas::EnLote ? c.consultasLote : c.consultasPorCasilla) = gConsultas;
      (carga == declaracion::CargaCasillas::EnLote ? c.lote : c.porCasilla) = Estado(form);
    }
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    return c;
  }
  Cargas Carga(const Filas& filas) {
    Guarda(filas);
    Cargas c;
    sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, CuentaConsulta, nullptr);
    {
      gaDistribucion.Limpia();
      auto form = Form();
      gConsultas = 0;
      EXPECT_TRUE(form->CargaDeclaracion());
      c.consultasLote = gConsultas;
      c.lote = Estado(*form);
    }
    {
      gaDistribucion.Limpia();
      auto form = Form();
      gConsultas = 0;
      Filas ordenadas = filas;
      std::sort(ordenadas.begin(), ordenadas.end());
      for (const auto& [casilla, valor] : ordenadas) form->MuestraCasilla(vb::Trim(casilla), vb::Trim(valor));
      Modelo& m = form->m;
      m.SetTextoControl(Control::txtmail, m.Respuesta(580) + m.Respuesta(581) + m.Respuesta(582));
      c.consultasPorCasilla = gConsultas;
      c.porCasilla = Estado(*form);
    }
    sqlite3_trace_v2(db().handle(), 0, nullptr, nullptr);
    return c;
  }
  static std::string Casilla(int n) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "%03d", n);
    return texto;
  }
};

TEST_F(CargaLote, AStoredDeclarationWithItsAnswersLoadsAsBoxByBox) {
  const Cargas c = Carga({{"101", "-1234"}, {"871", "10"}, {"580", "A@B.PE"}, {"239", "20090630"}, {"209", "15"},
                          {"225", "06"}, {"880", "1"}, {"895", "0"}, {"876", "9"}, {"113", "0"}, {"816", "2"},
                          {"803", "7"}, {"120", "500"}, {"137", "2"}, {"804", "1"}});
  EXPECT_EQ(c.lote, c.porCasilla);
}

// Every saved box holds a value (of each pair of boxes that exclude each other, the first) that
// no calculation gave it, as in the benchmarks: the boxes stored after a calculation's boxes
// still show their stored texts.
TEST_F(CargaLote, EveryBoxStoredWithAnotherValueThanItsCalculationLoadsAsBoxByBox) {
  Filas filas;
  for (int n : Modelo::vCasillas())
    if (n != 212 && n != 353 && n != 355 && n != 422 && n != 424 && n != 483)
      filas.emplace_back(Casilla(n), std::to_string(1000 + n));
  for (int n : {803, 804, 807, 809, 810, 813, 819, 820, 821, 822, 823, 824, 825, 827, 829, 830, 873, 874, 875, 878, 217,
                218, 219, 661, 802, 805, 895})
    filas.emplace_back(Casilla(n), n == 807 ? "1" : "0");
  filas.emplace_back("870", "2");
  filas.emplace_back("871", "0");
  const Cargas c = Carga(filas);
  EXPECT_EQ(c.lote, c.porCasilla);
}

// A declaration as the form stores it: `entradas` typed into a form (the chain fills the
// totals), then every box stored as it shows then, as the save stores it.
Filas ComoLaGuarda(Formulario911& form, const std::vector<std::pair<int, std::string>>& entradas) {
  Modelo& m = form.m;
  m.bCargando = false;
  // The notices typing raises answered as without a screen: by their default button.
  ui::ModalHost& host = ui::CurrentModalHost();
  ui::SetModalHost(&ui::ErrorOutputHost());
  for (const auto& [casilla, texto] : entradas) m.SetTexto(casilla, texto);
  ui::SetModalHost(&host);
  Filas filas;
  for (int n : Modelo::vCasillas()) {
    char texto[8];
    std::snprintf(texto, sizeof texto, "%03d", n);
    if (const auto valor = declaracion::ValorAlmacenado(texto, m.Texto(n))) filas.emplace_back(texto, *valor);
  }
  return filas;
}

TEST_F(CargaLote, ADeclarationStoredAsTheFormComputedItLoadsAsBoxByBox) {
  Filas filas;
  {
    auto form = Form();
    filas = ComoLaGuarda(*form, {{461, "5,000,000"}, {462, "(100,000)"}, {464, "(2,000,000)"}, {468, "(300,000)"},
                                 {469, "(400,000)"}, {472, "(50,000)"},  {473, "20,000"},      {475, "10,000"},
                                 {476, "5,000"},     {477, "1,000"},     {478, "(500)"},       {480, "(20,000)"},
                                 {486, "(10,000)"},  {490, "(300,000)"}, {123, "(1,000)"},     {125, "(2,000)"},
                                 {155, "900,000"},   {156, "1,000"},     {163, "(100)"},       {164, "50"}});
  }
  ASSERT_GT(filas.size(), 20u);
  const Cargas c = Carga(filas);
  EXPECT_EQ(c.lote, c.porCasilla);
  EXPECT_LT(c.consultasLote, c.consultasPorCasilla);
  const Cargas a = Apertura(filas);
  EXPECT_EQ(a.lote, a.porCasilla);
}

// Declarations the form computed from random inputs (profit and loss years, credits, the
// loss compensation's detail rows, ITF), stored as the save stores them.
TEST_F(CargaLote, RandomDeclarationsAsTheFormStoresThemLoadAsBoxByBox) {
  int distintas = 0;
  std::mt19937 azar(917);
  const std::vector<int> entradas = {100, 101, 103, 105, 120, 123, 124, 125, 127, 129, 134, 136, 140, 141, 143,
                                     144, 145, 150, 155, 156, 163, 164, 180, 181, 300, 301, 331, 359, 401, 461,
                                     462, 464, 468, 469, 472, 473, 475, 476, 477, 478, 480, 481, 486, 490};
  for (int vuelta = 0; vuelta < 60; ++vuelta) {
    SCOPED_TRACE(vuelta);
    std::vector<std::pair<int, std::string>> tecleadas;
    for (int n : entradas) {
      if (azar() % 2) continue;
      const long importe = static_cast<long>(azar() % 2000000) - 700000;
      tecleadas.emplace_back(n, vb::Format(static_cast<double>(importe), "###,###,###,##0"));
    }
    Filas filas;
    std::string tecleado;
    {
      auto form = Form();
      filas = ComoLaGuarda(*form, tecleadas);
      tecleado = std::to_string(form->m.TxtValor(141).enabled) + std::to_string(form->m.TxtValor(145).enabled);
    }
    for (int n : {520, 530, 547, 590, 600, 881, 885, 889, 890})
      if (azar() % 2) filas.emplace_back(Casilla(n), std::to_string(static_cast<long>(azar() % 90000)));
    for (int n : {803, 804, 807, 217, 805, 880})
      if (azar() % 2) filas.emplace_back(Casilla(n), std::to_string(azar() % 2));
    const Cargas c = Apertura(filas);
    // Where they differ, it is in whether boxes 141 and 145 are open (their texts agree): box
    // by box, the rule that closes them (a balance in favour: 506 + 131 below 0) ran only while
    // box 506 was still 0, as box 504 was computed at box 123, before 124 to 130 were loaded;
    // in one batch it runs once the boxes of its row are loaded, and leaves them as the form
    // had them when the declaration was stored. Everything else agrees.
    const std::string lote = SinEstado141y145(c.lote), porCasilla = SinEstado141y145(c.porCasilla);
    EXPECT_EQ(lote, porCasilla);
    if (c.lote != c.porCasilla) {
      ++distintas;
      EXPECT_EQ(Abiertas141y145(c.lote), tecleado) << "the batch leaves them as the form had them when stored";
    }
  }
  EXPECT_LE(distintas, 6);
}

}  // namespace
