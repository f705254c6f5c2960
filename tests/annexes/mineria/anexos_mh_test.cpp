// The mining and hydrocarbon annexes without a window: the calculation chain from a typed box to
// the last result, leaving and entering a box, the record's columns against the working tables,
// a round trip of every column, the checks in order, the loss carry-forward rule at its
// boundaries, the exclusive REI boxes, the annex numbers and the refused writes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "anexos_mh.h"
#include "anexos_prueba.h"
#include "esquema.h"
#include "modal_host.h"
#include "vb.h"

namespace anexos {
namespace {

using prueba::kRuc;
using Textos = std::vector<std::pair<int, std::string>>;  // box -> text, in the order typed

// The models work straight on the test database for year 2009 and form 0917. Nuevo and Existente
// open an annex as the two ways into the window do, Escribe types into it, and Fila, Columna and
// Filas read the table behind it.
class AnexosMH : public prueba::BaseAnexos {
 protected:
  // For a new annex the number handed in is the last one taken: "2" opens annex 3. With extra set
  // and "0" it stays annex 0, the one without an agreement. The members are set before Abrir,
  // which works out the number, the title and the open boxes from them.
  static std::unique_ptr<AnexoMH> Nuevo(const DescriptorMH& d, std::string anexo = "0", bool rei = true,
                                        bool extra = false) {
    auto a = std::make_unique<AnexoMH>(d, &Db(), "2009", "0917");
    a->sRuc = kRuc;
    a->sNumAnexo = std::move(anexo);
    a->bActivaRei = rei;
    a->extra = extra;
    a->Abrir();
    return a;
  }
  // Here the annex number is the row's own and is kept as given. Unlike in Nuevo, extra is true
  // unless a test says otherwise.
  static std::unique_ptr<AnexoMH> Existente(const DescriptorMH& d, const std::string& codigo,
                                            const std::string& anexo, bool rei = true, bool extra = true) {
    auto a = std::make_unique<AnexoMH>(d, &Db(), "2009", "0917");
    a->sRuc = kRuc;
    a->iAccion = 2;
    a->codigo = codigo;
    a->sNumAnexo = anexo;
    a->bActivaRei = rei;
    a->extra = extra;
    a->Abrir();
    return a;
  }
  // The texts go in one by one in the order written, and each change runs the calculation. The
  // order can matter, because a result may close a box and empty it.
  static void Escribe(AnexoMH& a, const Textos& t) {
    for (const auto& [caja, texto] : t) a.SetTexto(caja, texto);
  }
  // Every column of the declaration's row of `codigo`, as values.
  static std::vector<jet::Value> Fila(const DescriptorMH& d, const std::string& codigo) {
    // Found by the code alone, whatever the declarant or the annex number. Without a row the
    // result is empty, so callers compare its size before they compare columns.
    jet::Recordset rs = Db().OpenSnapshot("SELECT * FROM " + std::string(d.tabla) + " WHERE " +
                                              std::string(d.columnaCodigo) + " = ?",
                                          {codigo});
    std::vector<jet::Value> v;
    if (rs.Eof()) return v;
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) v.push_back(rs.Fields(i).Value());
    return v;
  }
  static std::string Columna(const DescriptorMH& d, const std::string& codigo, const std::string& columna) {
    const jet::Value v = Db().Lookup("SELECT " + columna + " FROM " + std::string(d.tabla) + " WHERE " +
                                         std::string(d.columnaCodigo) + " = ?",
                                     {codigo});
    // A null is given a text of its own, so that a test can tell a column left null from one that
    // holds an empty text.
    return v.isNull() ? "<null>" : v.toText();
  }
  static long Filas(const DescriptorMH& d) {
    return static_cast<long>(Db().Lookup("SELECT count(*) FROM " + std::string(d.tabla)).toInt());
  }
};

// ---- The chain ----

struct CasoCadena {
  // The typed boxes keep their order; of the results, only the boxes named in the case are
  // compared.
  const char* nombre;
  Textos tecleado;
  Textos esperado;
};

TEST_F(AnexosMH, LaCadenaMineraLlegaDeLaCasilla8AlSaldo) {
  // The tax is the larger of the rate on box 23 and the minimum in box 25: 29.5 % of 10,001 is
  // 2,950.295, shown as 2,950, unless the minimum is 3000. Credit 27 stops at zero, but payment 29
  // does not: 100 less 300 gives 0, and less 50 gives (50). An ITAN of 20 on that adds up to (70)
  // in box 35, while 500 against an ITAN of 800 leaves (300).
  const std::vector<CasoCadena> casos = {
      {"todo vacío", {{8, "1"}, {8, ""}}, {{15, "0"}, {16, "(0)"}, {19, "0"}, {20, "(0)"}, {23, "0"}, {26, "0"}}},
      {"pérdida", {{8, "1000"}, {9, "1500"}}, {{15, "0"}, {16, "(500)"}, {19, "0"}, {20, "(500)"}}},
      {"adiciones cubren la pérdida", {{8, "1000"}, {9, "1500"}, {17, "600"}}, {{19, "100"}, {20, "(0)"}}},
      {"renta neta nunca negativa", {{8, "1000"}, {21, "5000"}}, {{19, "1,000"}, {23, "0"}}},
      {"tasa 29.5 sobre 10,001", {{8, "10001"}, {24, "29.5"}}, {{23, "10,001"}, {26, "2,950"}}},
      {"mínimo mayor", {{8, "10001"}, {24, "29.5"}, {25, "3000"}}, {{26, "3,000"}}},
      {"sin tasa", {{8, "10001"}, {24, ""}}, {{26, "0"}}},
      {"sin tasa con mínimo", {{8, "10001"}, {25, "500"}}, {{26, "500"}}},
      {"sólo la primera diferencia al piso",
       {{8, "1000"}, {24, "10"}, {27, "300"}, {29, "50"}},
       {{26, "100"}, {31, "(50)"}}},
      {"subtotal (50) con ITAN 20",
       {{8, "1000"}, {24, "10"}, {27, "300"}, {29, "50"}, {32, "20"}},
       {{33, "20"}, {34, "0"}, {35, "(70)"}}},
      {"subtotal 500 con ITAN 200", {{8, "5000"}, {24, "10"}, {32, "200"}}, {{31, "500"}, {33, "0"}, {34, "300"}, {35, "(0)"}}},
      {"subtotal 500 con ITAN 800", {{8, "5000"}, {24, "10"}, {32, "800"}}, {{33, "300"}, {34, "0"}, {35, "(300)"}}},
      {"la casilla 8 llega a la 35", {{24, "30"}, {8, "1000"}}, {{26, "300"}, {31, "300"}, {33, "0"}, {34, "300"}, {35, "(0)"}}},
      {"un texto que no es número vale 0", {{8, "abc"}, {9, "100"}}, {{15, "0"}, {16, "(100)"}}},
      {"separadores y paréntesis", {{8, "1,500"}, {13, "(500)"}}, {{15, "1,000"}, {16, "(0)"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // A new model for each case, so that no box keeps a text from the case before.
    auto a = Nuevo(AnexoMineria());
    Escribe(*a, c.tecleado);
    for (const auto& [caja, texto] : c.esperado) EXPECT_EQ(a->Texto(caja), texto) << "casilla " << caja;
  }
}

TEST_F(AnexosMH, LaCadenaDeHidrocarburosLlegaDeLaCasilla8AlImpuesto) {
  // In the first case 1000 less 300 from other contracts, plus 200 and less 100, gives 800. With
  // 1300 lost elsewhere the result is below zero, so box 20 shows 0 and box 21 the (300). 30 % of
  // 12,345 is 3,703.5 and goes up to 3,704.
  const std::vector<CasoCadena> casos = {
      {"utilidad con pérdida de otros contratos",
       {{8, "1000"}, {17, "300"}, {18, "200"}, {19, "100"}},
       {{15, "1,000"}, {20, "800"}, {21, "(0)"}}},
      {"pérdida de otros contratos mayor", {{8, "1000"}, {17, "1300"}}, {{20, "0"}, {21, "(300)"}}},
      {"tasa 30 sobre 12,345", {{25, "30"}, {8, "12345"}}, {{24, "12,345"}, {27, "3,704"}}},
      {"mínimo mayor", {{8, "100"}, {25, "30"}, {26, "50"}}, {{27, "50"}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The last argument opens box 17, the losses of other contracts, which the first two cases
    // type into; without it that box stays closed.
    auto a = Nuevo(AnexoHidrocarburos(), "0", true, true);
    Escribe(*a, c.tecleado);
    for (const auto& [caja, texto] : c.esperado) EXPECT_EQ(a->Texto(caja), texto) << "casilla " << caja;
  }
}

TEST_F(AnexosMH, ElImpuestoEsExactoYRedondeaLaMitadHaciaAfuera) {
  // The arguments are the base, the rate in hundredths of a percent and the minimum. 10001 times
  // 2950 over 10000 is 2,950.295; a minimum of 2951 is above it and wins, one of 2950 is not.
  EXPECT_EQ(ImpuestoExacto(10001, 2950, 0), 2950);  // 2,950.295
  EXPECT_EQ(ImpuestoExacto(12345, 3000, 0), 3704);  // 3,703.5
  EXPECT_EQ(ImpuestoExacto(1, 5000, 0), 1);         // 0.5
  EXPECT_EQ(ImpuestoExacto(1, 4999, 0), 0);
  EXPECT_EQ(ImpuestoExacto(10001, 2950, 2951), 2951);
  EXPECT_EQ(ImpuestoExacto(10001, 2950, 2950), 2950);  // 2,950 is not above 2,950.295
  // A base no double holds exactly, times a rate of two decimals.
  EXPECT_EQ(ImpuestoExacto(999999999999999, 3333, 0), 333299999999999 + 1);
  // A percentage text becomes whole hundredths, which keeps fractions such as 29.5 out of floating
  // point; an empty text or one that is no number counts 0.
  EXPECT_EQ(TasaCentesimas("29.5"), 2950);
  EXPECT_EQ(TasaCentesimas("100.00"), 10000);
  EXPECT_EQ(TasaCentesimas(""), 0);
  EXPECT_EQ(TasaCentesimas("abc"), 0);
}

// Boxes that open and close with the results: 22 while 19 is positive, 36 while a REI box holds
// text (mining); 23 while 20 is positive and 17 while there is no loss (hydrocarbons).
TEST_F(AnexosMH, LasCasillasQueAbrenYCierranLosResultados) {
  auto m = Nuevo(AnexoMineria());
  EXPECT_FALSE(m->CajaDe(22).enabled);
  m->SetTexto(8, "1000");
  EXPECT_TRUE(m->CajaDe(22).enabled);
  m->SetTexto(22, "100");
  // 1000 less 1000 leaves nothing taxable, so box 22 is not just closed but emptied, and the 100
  // typed before cannot go on being deducted from behind a closed box.
  m->SetTexto(9, "1000");  // box 19 becomes 0
  EXPECT_EQ(m->Texto(22), "");
  EXPECT_FALSE(m->CajaDe(22).enabled);
  EXPECT_EQ(m->CajaDe(22).fondo, Fondo::Boton);
  m->SetTexto(11, "5");
  EXPECT_TRUE(m->CajaDe(36).enabled);
  m->SetTexto(36, "7");
  // Emptying the REI box takes box 36 with it, text included.
  m->SetTexto(11, "");
  EXPECT_FALSE(m->CajaDe(36).enabled);
  EXPECT_EQ(m->Texto(36), "");

  // With bActivaRei false the two REI boxes start closed, and box 36, which depends on them, as
  // well.
  auto sinRei = Nuevo(AnexoMineria(), "0", false);
  EXPECT_FALSE(sinRei->CajaDe(11).enabled);
  EXPECT_FALSE(sinRei->CajaDe(12).enabled);
  EXPECT_FALSE(sinRei->CajaDe(36).enabled);

  auto h = Nuevo(AnexoHidrocarburos(), "0", true, true);
  h->SetTexto(8, "100");
  // 100 less 300 is a loss, and while there is one, box 17 is closed.
  h->SetTexto(9, "300");  // a loss
  EXPECT_FALSE(h->CajaDe(17).enabled);
  // Without the cost the loss is gone: box 17 opens again, empty, and box 23 opens because box 20
  // is now 100.
  h->SetTexto(9, "");
  EXPECT_TRUE(h->CajaDe(17).enabled);
  EXPECT_EQ(h->Texto(17), "");
  EXPECT_TRUE(h->CajaDe(23).enabled);
  h->SetTexto(9, "100");  // box 20 becomes 0
  EXPECT_FALSE(h->CajaDe(23).enabled);

  // There is no loss here, and box 17 is closed all the same: it needs extra as well as a result
  // that is not negative.
  auto sinOtros = Nuevo(AnexoHidrocarburos(), "0", true, false);
  sinOtros->SetTexto(8, "100");
  EXPECT_FALSE(sinOtros->CajaDe(17).enabled);
}

// ---- Entering and leaving a box ----

struct CasoSalida {
  // The box gets texto, loses the focus, and must then show muestra and accept at most limite
  // characters.
  int caja;
  const char* texto;
  const char* muestra;
  int limite;
};

TEST_F(AnexosMH, AlSalirCadaClaseDeCasillaTomaSuFormato) {
  // The length limit grows with the format. Twelve digits with their three separators take 15
  // characters and parentheses take two more, 17. An empty box gets no format and stays at 12, and
  // the rate has two decimals within 6. Box 9 shows parentheses for a positive entry, while box 5
  // does so for a negative one.
  const std::vector<CasoSalida> mineria = {
      {0, "ab1", "ab1", 15},      {1, "Mina", "Mina", 40},      {4, "5", "5", 2},
      {9, "2500", "(2,500)", 17}, {34, "300", "(300)", 17},     {5, "-2500", "(2,500)", 17},
      {7, "2500", "2,500", 17},   {24, "29.5", "29.50", 6},     {8, "2500", "2,500", 15},
      {16, "500", "500", 15},     {8, "", "", 12},
  };
  for (const auto& c : mineria) {
    SCOPED_TRACE(c.caja);
    auto a = Nuevo(AnexoMineria());
    a->SetTexto(c.caja, c.texto);
    a->LostFocus(c.caja);
    EXPECT_EQ(a->Texto(c.caja), c.muestra);
    EXPECT_EQ(a->CajaDe(c.caja).maxLength, c.limite);
  }
  // The classes differ from the mining window under the same number: box 16 gets parentheses here
  // and none there, and the rate is box 25, which keeps a limit of 12.
  const std::vector<CasoSalida> hidro = {
      {8, "", "", 12},           {0, "L1", "L1", 15},         {16, "500", "(500)", 17},
      {17, "300", "(300)", 17},  {5, "-10", "(10)", 17},      {25, "30", "30.00", 12},
      {20, "800", "800", 15},    {26, "1234", "1,234", 15},
  };
  for (const auto& c : hidro) {
    SCOPED_TRACE(c.caja);
    auto a = Nuevo(AnexoHidrocarburos(), "0", true, true);
    a->SetTexto(c.caja, c.texto);
    a->LostFocus(c.caja);
    EXPECT_EQ(a->Texto(c.caja), c.muestra);
    EXPECT_EQ(a->CajaDe(c.caja).maxLength, c.limite);
  }
  auto a = Nuevo(AnexoHidrocarburos());
  // Leaving box 0 also sets the limit of the name box, so the 5 put there by hand goes back to 40.
  a->SetMaxLength(1, 5);
  a->SetTexto(0, "L1");
  a->LostFocus(0);
  EXPECT_EQ(a->CajaDe(1).maxLength, 40);
}

TEST_F(AnexosMH, AlEntrarLaCasillaQuedaSinSeparadores) {
  auto a = Nuevo(AnexoMineria());
  // On entry a signed box turns its parentheses into a minus sign, for editing as a plain number.
  // In box 9 they only mark a deduction, so there they are dropped without a sign, and the limit
  // goes back to 12 digits.
  a->SetTexto(5, "(2,500)");
  a->GotFocus(5);
  EXPECT_EQ(a->Texto(5), "-2500");
  a->SetTexto(9, "(2,500)");
  a->GotFocus(9);
  EXPECT_EQ(a->Texto(9), "2500");
  EXPECT_EQ(a->CajaDe(9).maxLength, 12);
  a->SetTexto(24, "29.5");
  a->GotFocus(24);
  // The rate is different: entering its box puts in the two decimals and the limit of 6.
  EXPECT_EQ(a->Texto(24), "29.50");
  EXPECT_EQ(a->CajaDe(24).maxLength, 6);
}

// ---- The record ----

// The load and the save walk the columns by position: each column of the working table is
// bound to the box the record names, shown and written as the record says.
TEST_F(AnexosMH, LasColumnasSonLasDeLasTablasDeTrabajo) {
  // caja is the box the column is tied to, or -1 for the system choice, which is a pair of options
  // and no box. carga says how the stored value is shown, graba how the text is turned back into a
  // value.
  struct Esperada {
    const char* columna;
    int caja;
    Carga carga;
    Graba graba;
  };
  using C = Carga;
  using G = Graba;
  // Read in the order of the table's columns. Deduccion marks the amounts that are shown in
  // parentheses and stored negative, ConSigno those that may have either sign.
  const std::vector<Esperada> mineria = {
      {"des_activ_rel", 1, C::ComoGuardado, G::Texto}, {"fec_firma_conv", kFirma, C::Fecha, G::Fecha},
      {"fec_vigen_conv", kVigencia, C::Fecha, G::Fecha}, {"num_plazo_dura", 4, C::ComoGuardado, G::Entero},
      {"mto_tot_activo", 5, C::ComoGuardado, G::Entero}, {"mto_tot_pasivo", 6, C::ComoGuardado, G::Entero},
      {"mto_tot_patrim", 7, C::ConSigno, G::Entero},     {"mto_vtas_netas", 8, C::ComoGuardado, G::Entero},
      {"mto_cost_vntas", 9, C::Deduccion, G::Entero},    {"mto_otros_ingr", 10, C::ComoGuardado, G::Entero},
      {"mto_rei_positi", 11, C::ComoGuardado, G::Entero}, {"mto_rei_negati", 12, C::Deduccion, G::Entero},
      {"mto_otros_gast", 13, C::Deduccion, G::Entero},   {"mto_dis_le_rta", 14, C::Deduccion, G::Entero},
      {"mto_res_utilid", 15, C::ComoGuardado, G::Entero}, {"mto_res_perdid", 16, C::Deduccion, G::Entero},
      {"mto_adiciones", 17, C::ComoGuardado, G::Entero}, {"mto_deduccione", 18, C::Deduccion, G::Entero},
      {"mto_tot_renta", 19, C::ComoGuardado, G::Entero}, {"mto_tot_perdida", 20, C::Deduccion, G::Entero},
      {"mto_per_ejer_a", 21, C::Deduccion, G::Entero},   {"mto_inv_amazon", 22, C::Deduccion, G::Entero},
      {"mto_rta_neta_im", 23, C::ComoGuardado, G::Entero}, {"tasa_imp_renta", 24, C::ComoGuardado, G::Tasa},
      {"mto_imp_min_renta", 25, C::ComoGuardado, G::Entero}, {"mto_imp_renta", 26, C::ComoGuardado, G::Entero},
      {"mto_crd_sd_dev", 27, C::Deduccion, G::Entero},   {"mto_sld_ej_ant", 28, C::Deduccion, G::Entero},
      {"mto_pag_cuenta", 29, C::Deduccion, G::Entero},   {"mto_crd_cd_dev", 30, C::Deduccion, G::Entero},
      {"mto_sub_total", 31, C::ConSigno, G::Entero},     {"mto_pagos_itan", 32, C::ConSigno, G::Entero},
      {"mto_sld_itan_na", 33, C::ConSigno, G::Entero},   {"mto_sld_fa_fis", 34, C::ComoGuardado, G::Entero},
      {"mto_sld_fa_con", 35, C::ConSigno, G::Entero},    {"mto_act_saldo", 36, C::ConSigno, G::Entero},
      {"ind_sistema", -1, C::Sistema, G::Sistema},
  };
  // The losses of other contracts take box 17, so from the additions on each amount sits one box
  // higher than in the mining table: the tax is box 27 and not 26. The credits and the ITAN boxes
  // that follow it there do not exist here.
  const std::vector<Esperada> hidro = {
      {"des_activ_rel", 1, C::ComoGuardado, G::Texto}, {"fec_firma_conv", kFirma, C::Fecha, G::Fecha},
      {"fec_vigen_conv", kVigencia, C::Fecha, G::Fecha}, {"num_plazo_dura", 4, C::ComoGuardado, G::Entero},
      {"mto_tot_activo", 5, C::ComoGuardado, G::Entero}, {"mto_tot_pasivo", 6, C::ComoGuardado, G::Entero},
      {"mto_tot_patrim", 7, C::ConSigno, G::Entero},     {"mto_vtas_netas", 8, C::ComoGuardado, G::Entero},
      {"mto_cost_vntas", 9, C::Deduccion, G::Entero},    {"mto_otros_ingr", 10, C::ComoGuardado, G::Entero},
      {"mto_rei_positi", 11, C::ComoGuardado, G::Entero}, {"mto_rei_negati", 12, C::Deduccion, G::Entero},
      {"mto_otros_gast", 13, C::Deduccion, G::Entero},   {"mto_dis_le_rta", 14, C::Deduccion, G::Entero},
      {"mto_res_utilid", 15, C::ComoGuardado, G::Entero}, {"mto_res_perdid", 16, C::Deduccion, G::Entero},
      {"mto_per_ot_cnt", 17, C::Deduccion, G::Entero},   {"mto_adiciones", 18, C::ComoGuardado, G::Entero},
      {"mto_deduccione", 19, C::Deduccion, G::Entero},   {"mto_tot_renta", 20, C::ComoGuardado, G::Entero},
      {"mto_tot_perdida", 21, C::Deduccion, G::Entero},  {"mto_per_ejer_a", 22, C::Deduccion, G::Entero},
      {"mto_inv_amazon", 23, C::Deduccion, G::Entero},   {"mto_rta_neta_im", 24, C::ComoGuardado, G::Entero},
      {"tasa_imp_renta", 25, C::ComoGuardado, G::Tasa},  {"mto_imp_min_renta", 26, C::ComoGuardado, G::Entero},
      {"mto_imp_renta", 27, C::ComoGuardado, G::Entero}, {"ind_sistema", -1, C::Sistema, G::Sistema},
  };
  for (const auto& [d, esperadas] : {std::pair{&AnexoMineria(), mineria}, std::pair{&AnexoHidrocarburos(), hidro}}) {
    SCOPED_TRACE(d->tabla);
    const std::vector<std::string> nombres = esquema::Columnas(d->tabla);
    ASSERT_EQ(d->columnas.size(), esperadas.size());
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
      const ColumnaMH& c = d->columnas[i];
      // Positions 0 to 5 are the declaration's key, the annex number and the code, so the first
      // bound column stands at 6; the net sales, index 7 in the list, are column 13 of the table.
      // A column inserted into the table without its entry here would shift what follows into the
      // wrong boxes.
      EXPECT_EQ(c.pos, static_cast<int>(i) + 6);
      EXPECT_EQ(nombres.at(static_cast<std::size_t>(c.pos)), esperadas[i].columna);
      EXPECT_EQ(c.caja, esperadas[i].caja) << esperadas[i].columna;
      EXPECT_EQ(c.carga, esperadas[i].carga) << esperadas[i].columna;
      EXPECT_EQ(c.graba, esperadas[i].graba) << esperadas[i].columna;
    }
    // The columns written by position end right before the system choice.
    EXPECT_EQ(nombres.at(static_cast<std::size_t>(d->ultimaGrabada) + 1), "ind_sistema");
    // Two names at least, or the subtraction below would wrap around to a huge index.
    ASSERT_GE(nombres.size(), 2u);
    EXPECT_EQ(nombres.back(), esquema::kMarcaTrabajo) << "the working mark ends every working table";
    EXPECT_EQ(nombres[nombres.size() - 2], "cnumero");
    EXPECT_EQ(nombres.at(5), d->columnaCodigo);
  }
}

// A stored row loads and is written back the same, column for column: deductions stored
// negative, signed amounts of either sign, an amount that is no number as stored, a name with
// blanks, dates, the rate and the system choice.
TEST_F(AnexosMH, UnaFilaGuardadaVuelveIgualDeCadaColumna) {
  // The first nine columns are given by name in the statement below; the values fill the rest in
  // table order, from the term of the agreement on.
  struct Caso {
    const DescriptorMH* d;
    std::vector<std::string> valores;  // columns 9 on, up to the last written
  };
  // The "abc" of the mining row falls on box 13, a deduction. It is no number, so it must come
  // back as it was stored and not turn into 0.
  const std::vector<Caso> casos = {
      {&AnexoMineria(),
       {"5",      "1000", "600",  "-400",  "9000", "-2500", "100",  "50",   "0",    "abc",  "-70",   "6000", "-1",
        "40",     "-20",  "6000", "-7",    "-8",   "-9",    "5976", "30.00", "1000", "1793", "-11", "-12",  "-13",
        "-14",    "1700", "25",   "1725",  "1700", "-5",    "33"}},
      {&AnexoHidrocarburos(),
       {"7", "1000", "800", "-200", "9000", "-2500", "100", "0", "-3", "-4", "-70", "6000", "0", "-300", "40",
        "-20", "5700", "0", "-6", "-9", "5685", "12.50", "15", "1706"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.d->tabla);
    const std::vector<std::string> nombres = esquema::Columnas(c.d->tabla);
    std::string columnas = "tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, " + std::string(c.d->columnaCodigo) +
                           ", des_activ_rel, fec_firma_conv, fec_vigen_conv";
    std::string marcas = "6, ?, '2009', '0917', 3, ?, ?, ?, ?";
    // The quote in the code and the double and trailing blanks in the name have to survive both
    // the search for the row and the rewriting of it.
    jet::Params p{kRuc, "O'CODE 1", "Nombre  con blancos ", vb::Date{2001, 3, 15}, vb::Date{2002, 4, 1}};
    for (std::size_t i = 0; i < c.valores.size(); ++i) {
      columnas += ", " + nombres.at(9 + i);
      marcas += ", ?";
      p.emplace_back(c.valores[i]);
    }
    // The choice is stored as a letter; 'B' comes back as option 1.
    Db().Execute("INSERT INTO " + std::string(c.d->tabla) + " (" + columnas + ", ind_sistema, cnumero) VALUES (" +
                     marcas + ", 'B', '000000')",
                 p);
    const auto antes = Fila(*c.d, "O'CODE 1");
    // Checked first, because an empty result would otherwise make the comparison column by column
    // below pass over nothing.
    ASSERT_EQ(antes.size(), nombres.size());

    auto a = Existente(*c.d, "O'CODE 1", "3");
    EXPECT_EQ(a->Sistema(), 1);
    EXPECT_FALSE(a->CajaDe(0).enabled);
    EXPECT_EQ(a->Fecha(kFirma).texto, "15/03/2001");
    // An existing annex counts as modified from its load on, without an edit.
    EXPECT_TRUE(a->bModificado);
    ASSERT_TRUE(a->GrabaDatos());
    const auto despues = Fila(*c.d, "O'CODE 1");
    ASSERT_EQ(despues.size(), antes.size());
    // The columns the model does not show, such as the working mark, are compared too: rewriting
    // the row must leave them alone.
    for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(despues[i], antes[i]) << nombres[i];
    EXPECT_EQ(Filas(*c.d), 1);
  }
}

TEST_F(AnexosMH, LaCargaMuestraCadaClaseYLaGrabacionConvierte) {
  // Only three amounts are stored, and the dates stay null. The cost is stored positive, unlike
  // what the annex itself writes, to show that a deduction is displayed in parentheses whatever
  // its stored sign.
  Db().Execute("INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion, "
               "mto_tot_patrim, mto_cost_vntas, mto_vtas_netas) VALUES (6, ?, '2009', '0917', 1, 'C', '-500', "
               "'2500', '2500')",
               {kRuc});
  auto a = Existente(AnexoMineria(), "C", "1", true, false);
  EXPECT_EQ(a->Texto(7), "(500)");
  EXPECT_EQ(a->CajaDe(7).maxLength, 17);
  EXPECT_EQ(a->Texto(9), "(2,500)");
  // A column loaded as stored gets no separators until its box is left.
  EXPECT_EQ(a->Texto(8), "2500");
  EXPECT_EQ(a->Fecha(kFirma).texto, kFechaVacia);
  // What each text becomes on saving: the deduction "(1,234)" is stored as -1234, the rate gets
  // two decimals, an empty name goes in as null, and so does the signing date that was not filled
  // in.
  a->SetTexto(9, "(1,234)");
  a->SetTexto(24, "12.5");
  a->SetTexto(1, "");
  a->SetFecha(kVigencia, "01/02/2005");
  ASSERT_TRUE(a->GrabaDatos());
  EXPECT_EQ(Columna(AnexoMineria(), "C", "mto_cost_vntas"), "-1234");
  EXPECT_EQ(Columna(AnexoMineria(), "C", "tasa_imp_renta"), "12.50");
  EXPECT_EQ(Columna(AnexoMineria(), "C", "des_activ_rel"), "<null>");
  EXPECT_EQ(Columna(AnexoMineria(), "C", "fec_firma_conv"), "<null>");
  EXPECT_EQ(Columna(AnexoMineria(), "C", "nro_anexo"), "1");

  // A code that was not found still locks box 0.
  auto b = Existente(AnexoMineria(), "NO HAY", "1");
  EXPECT_EQ(b->Texto(0), "");
  EXPECT_FALSE(b->CajaDe(0).enabled);
}

// ---- Checks ----

struct CasoValida {
  // A case with foco left at kSinFoco expects the focus where an impossible date put it, or
  // nowhere if there was none.
  const char* nombre;
  Textos cajas;
  std::string firma, vigencia;
  const char* mensaje;  // nullptr: passes
  int foco = kSinFoco;
  bool sinConvenio = false;
  bool base = true;  // false: only the case's boxes
};

// A concession that passes every check, then each case spoils one thing.
void ValidaCasos(const DescriptorMH& d, const Textos& base, const std::vector<CasoValida>& casos,
                 const std::function<std::unique_ptr<AnexoMH>(bool)>& nuevo) {
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto a = nuevo(c.sinConvenio);
    testutils::ScriptedModalHost host;
    // An impossible date is told as its last digit is typed, and keeps the focus.
    int foco = kSinFoco;
    // A date without blanks in its mask that ParseDmy rejects is told by SetFecha itself, ahead of
    // ValidaDatos, so its message must be queued first. "31/02/2009" brings it; "15/03/20__" does
    // not and is left to the checks.
    for (const auto& [control, texto] : {std::pair{kFirma, c.firma}, std::pair{kVigencia, c.vigencia}})
      if (!texto.empty() && texto.find('_') == std::string::npos && !vb::ParseDmy(texto)) {
        host.ExpectExact("La Fecha no es Válida.", std::string(d.titulo), ui::vbCritical);
        foco = control;
      }
    if (c.base)
      for (const auto& [caja, texto] : base) a->SetTexto(caja, texto);
    // Typed after the base, so the case's text replaces the base's in the same box.
    for (const auto& [caja, texto] : c.cajas) a->SetTexto(caja, texto);
    if (!c.firma.empty()) a->SetFecha(kFirma, c.firma);
    if (!c.vigencia.empty()) a->SetFecha(kVigencia, c.vigencia);
    if (c.mensaje) host.ExpectExact(c.mensaje, std::string(d.titulo), ui::vbCritical);
    // The check passes exactly when the case has no message.
    EXPECT_EQ(a->ValidaDatos(), c.mensaje == nullptr);
    if (c.mensaje) {
      EXPECT_EQ(a->Foco(), c.foco == kSinFoco ? foco : c.foco);
    }
  }
}

TEST_F(AnexosMH, LasComprobacionesMinerasEnSuOrden) {
  // Built to pass: an asset of 1000 equals 600 of liabilities plus 400 of equity, and a rate and
  // an income are given.
  const Textos base = {{0, "C1"}, {1, "Mina"}, {8, "1000"}, {24, "30"}, {5, "1000"}, {6, "600"}, {7, "400"}};
  // The limits are met from both sides. On an income of 1000 an investment of 200 is the 20 %
  // allowed and 201 is too much; a rate of 100 passes and 100.5 does not. A signing date may stand
  // alone, but an effective date needs one and may fall on the same day. An equity of (500)
  // balances liabilities of 1500.
  const std::vector<CasoValida> casos = {
      {"válida", {}, "", "", nullptr},
      {"sin nombre", {{1, ""}}, "", "", "Debe registrar el código y nombre de la concesión", 0},
      {"sin código", {{0, " "}}, "", "", "Debe registrar el código y nombre de la concesión", 0},
      {"firma sin vigencia", {}, "15/03/2005", "", nullptr},
      {"vigencia sin firma", {}, "", "15/03/2005", "La fecha de vigencia debe ser mayor a la de firma."},
      {"fechas iguales", {}, "15/03/2005", "15/03/2005", nullptr},
      {"vigencia después del año", {}, "", "01/01/2010", "La Fecha de vigencia No es Válida "},
      {"vigencia antes de 1950", {}, "", "31/12/1949", "La Fecha de vigencia No es Válida "},
      {"vigencia a medias", {}, "", "15/03/20__", "La Fecha de vigencia del contrato no es válida "},
      {"firma después del año", {}, "01/01/2010", "", "La Fecha de firma del contrato no es Válida"},
      {"firma a medias", {}, "1_/03/2005", "", "La Fecha de firma del contrato no es válida "},
      {"plazo 0", {{4, "0"}}, "", "", "El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99.", 4},
      {"plazo 99", {{4, "99"}}, "", "", nullptr},
      {"sin convenio no revisa fechas ni plazo", {{4, "0"}}, "", "01/01/2010", nullptr, kSinFoco, true},
      // The sub-total (box 31) is among the boxes looked at: once the chain ran, it holds a text.
      {"sin estado de ganancias", {{0, "C1"}, {1, "Mina"}}, "", "",
       "Debe registrar Información en el Estado de Ganancias y Pérdidas.", kSinFoco, false, false},
      {"un 0 cuenta", {{0, "C1"}, {1, "Mina"}, {9, "0"}}, "", "",
       "Debe registrar la tasa del impuesto a la renta aplicada.", 24, false, false},
      {"amazonía 20 %", {{22, "200"}}, "", "", nullptr},
      {"amazonía sobre 20 %", {{22, "201"}}, "", "",
       "El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la Renta Imponible."},
      {"sin tasa", {{24, ""}}, "", "", "Debe registrar la tasa del impuesto a la renta aplicada.", 24},
      {"tasa 100", {{24, "100"}}, "", "", nullptr},
      {"tasa 100.5", {{24, "100.5"}}, "", "", "La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100", 24},
      {"sin saldo", {{34, ""}}, "", "", "Debe registrar datos en el balance.", 0},
      {"sin patrimonio", {{7, ""}}, "", "", "Debe registrar Activo, pasivo y patrimonio.", 5},
      {"patrimonio negativo", {{6, "1500"}, {7, "(500)"}}, "", "", nullptr},
      {"activo distinto", {{6, "1500"}}, "", "", "El Activo debe ser igual al pasivo más patrimonio.", 5},
      {"sistema obligatorio sin elegir", {{9, "6000"}}, "", "", "Se debe indicar el sistema de arrastre de pérdidas.",
       kSinFoco, true},
  };
  // A case without an agreement opens as annex 0 with extra set, which skips the dates and the
  // term; the others open as annex 3.
  ValidaCasos(AnexoMineria(), base, casos, [](bool sinConvenio) {
    return Nuevo(AnexoMineria(), sinConvenio ? "0" : "2", true, sinConvenio);
  });
}

TEST_F(AnexosMH, LasComprobacionesDeHidrocarburosEnSuOrden) {
  // The equity is negative from the start: 150 less 50 equals the asset of 100.
  const Textos base = {{0, "L1"}, {1, "Lote"}, {8, "500"}, {25, "30"}, {5, "100"}, {6, "150"}, {7, "(50)"}};
  // With the equity empty and liabilities of 100 the balance would hold, so that refusal comes
  // from the missing box and not from the sum. Rate and tax are emptied together to show that the
  // rate is asked for first. For the last case 500 less 1000 is a loss, and the agreement is in
  // force on 31/12/2003.
  const std::vector<CasoValida> casos = {
      {"válida", {}, "", "", nullptr},
      {"sin descripción", {{1, ""}}, "", "",
       "Debe registrar el N°de Lote en Exploración y/o Explotación o Actividad y la Descripción del Lote en "
       "Exploración y/o Explotación o Actividad.",
       0},
      {"firma el 31/12 del año", {}, "31/12/2009", "31/12/2009", nullptr},
      {"firma el año siguiente", {}, "01/01/2010", "", "La Fecha de firma del contrato no es válida "},
      {"firma imposible", {}, "31/02/2009", "", "La Fecha de firma del contrato no es Válida"},
      {"vigencia imposible", {}, "", "31/02/2009", "La Fecha de vigencia del contrato no es Válida"},
      {"vigencia sin firma", {}, "", "15/03/2005", "La fecha de vigencia debe ser mayor a la de firma."},
      {"plazo 0", {{4, "0"}}, "", "", "El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99.", 4},
      {"sólo un 0", {{8, "0"}}, "", "", nullptr},
      {"sin estado de ganancias", {{8, ""}}, "", "", "Debe registrar Información en el Estado de Ganancias y Pérdidas."},
      {"amazonía 100 de 500", {{23, "100"}}, "", "", nullptr},
      {"amazonía 101 de 500", {{23, "101"}}, "", "",
       "El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la Renta Imponible."},
      {"sin tasa antes que el impuesto", {{25, ""}, {27, ""}}, "", "",
       "Debe registrar la tasa del impuesto a la renta aplicada.", 25},
      {"tasa 100.5", {{25, "100.5"}}, "", "", "La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100", 25},
      {"sin impuesto", {{27, ""}}, "", "", "Debe registrar datos en el balance.", 27},
      {"sin patrimonio", {{7, ""}, {6, "100"}}, "", "", "Debe registrar Activo, pasivo y patrimonio.", 5},
      {"activo distinto", {{7, "50"}}, "", "", "El Activo debe ser igual al pasivo más patrimonio.", 5},
      {"sistema obligatorio", {{9, "1000"}}, "01/01/2003", "31/12/2003",
       "Se debe indicar el sistema de arrastre de pérdidas."},
  };
  // The flag of the case is ignored. In this window extra does not spare the dates and the term:
  // the cases above are refused for them although it is set.
  ValidaCasos(AnexoHidrocarburos(), base, casos,
              [](bool) { return Nuevo(AnexoHidrocarburos(), "0", true, true); });
}

// ---- The loss carry-forward rule ----

enum class Sistema { Obligatorio, Opcional, NoDisponible };

// perdida goes into the box of the total loss and anteriores into that of earlier losses, as the
// window would show them; vigencia is the effective date and plazo the term in years.
struct CasoPerdida {
  const char* nombre;
  std::string perdida, anteriores, vigencia, plazo;
  Sistema esperado;
  bool sinConvenio = false;
};

void CasosPerdida(const DescriptorMH& d, const std::vector<CasoPerdida>& casos) {
  // The boxes are taken from the descriptor, so the same steps serve both windows although their
  // numbers differ.
  const CajasRenta& r = d.renta;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // No database is passed: the rule works from the boxes, the date and extra alone.
    AnexoMH a(d, nullptr, "2009", "0917");
    a.extra = c.sinConvenio;
    a.SetTexto(4, c.plazo);
    a.SetFecha(kVigencia, c.vigencia);
    a.SetTexto(r.perdidaAnterior, c.anteriores);
    a.SetTexto(r.totalPerdida, c.perdida);
    // An option is chosen beforehand, to show that the rule keeps the choice while the system is
    // available and clears it to -1 when it is not.
    a.SetSistema(0);
    a.SistemaPerdida();
    EXPECT_EQ(a.bobliga, c.esperado == Sistema::Obligatorio);
    const bool disponible = c.esperado != Sistema::NoDisponible;
    EXPECT_EQ(a.MarcoSistema(), disponible);
    EXPECT_EQ(a.OpcionHabilitada(0), disponible);
    EXPECT_EQ(a.OpcionHabilitada(1), disponible);
    EXPECT_EQ(a.Sistema(), disponible ? 0 : -1);
  }
}

TEST_F(AnexosMH, ElSistemaDeArrastreMineroEnSusLimites) {
  using S = Sistema;
  // With an agreement, a loss makes the choice mandatory from 31/12/2003 to 01/01/2500. One day
  // earlier it is optional if the term is longer than five years: 6 gives the option and 5 does
  // not. A date before 1950 gives nothing, not even with 60 years. Without an agreement the dates
  // do not count, only whether there is a loss.
  CasosPerdida(AnexoMineria(),
               {
                   {"vigente el 31/12/2003", "(5,000)", "", "31/12/2003", "", S::Obligatorio},
                   {"vigente el 30/12/2003 a 6 años", "(5,000)", "", "30/12/2003", "6", S::Opcional},
                   {"vigente el 30/12/2003 a 5 años", "(5,000)", "", "30/12/2003", "5", S::NoDisponible},
                   {"hasta el 01/01/2500", "(5,000)", "", "01/01/2500", "", S::Obligatorio},
                   {"después del 01/01/2500", "(5,000)", "", "02/01/2500", "", S::NoDisponible},
                   {"antes de 1950", "(5,000)", "", "31/12/1949", "60", S::NoDisponible},
                   {"sin vigencia", "(5,000)", "", "__/__/____", "", S::NoDisponible},
                   {"(0) no es pérdida", "(0)", "", "31/12/2003", "", S::NoDisponible},
                   {"anteriores 0 no cuentan", "(5,000)", "0", "31/12/2003", "", S::Obligatorio},
                   {"pérdidas anteriores a 10 años", "", "3,000", "01/06/1999", "10", S::Opcional},
                   {"pérdidas anteriores sin plazo", "", "3,000", "01/06/1999", "", S::NoDisponible},
                   {"sin convenio con pérdida", "(5,000)", "", "__/__/____", "", S::Obligatorio, true},
                   {"sin convenio sin pérdida", "(0)", "", "31/12/2003", "", S::NoDisponible, true},
               });
}

TEST_F(AnexosMH, ElSistemaDeArrastreDeHidrocarburosEnSusLimites) {
  using S = Sistema;
  // The same limits hold here. An agreement of 1999 gives the option with a term of 10 years and
  // nothing when the term is empty.
  CasosPerdida(AnexoHidrocarburos(),
               {
                   {"vigente el 31/12/2003", "(5,000)", "", "31/12/2003", "", S::Obligatorio},
                   {"vigente el 30/12/2003 a 6 años", "(5,000)", "", "30/12/2003", "6", S::Opcional},
                   {"a 5 años", "(5,000)", "", "30/12/2003", "5", S::NoDisponible},
                   {"anteriores 0 no cuentan", "(5,000)", "0", "31/12/2003", "", S::Obligatorio},
                   {"anteriores sin plazo", "(5,000)", "100", "01/06/1999", "", S::NoDisponible},
                   {"anteriores a 10 años", "", "100", "01/06/1999", "10", S::Opcional},
               });
}

// The rule runs on its boxes' changes and on a complete effective date.
TEST_F(AnexosMH, ElSistemaSigueALasCasillasYALaVigencia) {
  auto a = Nuevo(AnexoMineria(), "2");
  a->SetTexto(8, "100");
  a->SetTexto(9, "600");  // total loss (500)
  // A loss is there, but without an effective date the rule finds no agreement in force.
  EXPECT_FALSE(a->MarcoSistema());
  // An unfinished date does not count yet; the mandatory choice appears when the year is complete.
  a->SetFecha(kVigencia, "31/12/20__");
  EXPECT_FALSE(a->bobliga);
  a->SetFecha(kVigencia, "31/12/2003");
  EXPECT_TRUE(a->bobliga);
  EXPECT_TRUE(a->MarcoSistema());
  // Without the cost the result is a gain of 100, and the choice is withdrawn by the change of the
  // box alone.
  a->SetTexto(9, "");
  EXPECT_FALSE(a->bobliga);
  EXPECT_FALSE(a->MarcoSistema());
}

TEST_F(AnexosMH, UnaFechaImposibleSeAvisaAlCompletarla) {
  auto a = Nuevo(AnexoMineria(), "2");
  a->SetFoco(8);
  {
    // This host expects nothing, and its block ends before the next one is made: neither an
    // unfinished date nor the empty mask may bring a message.
    testutils::ScriptedModalHost host;
    a->SetFecha(kFirma, "31/02/200_");
    a->SetFecha(kFirma, kFechaVacia.data());
  }
  testutils::ScriptedModalHost host;
  host.ExpectExact("La Fecha no es Válida.", "Mineras - Anexo", ui::vbCritical);
  a->SetFecha(kFirma, "31/02/2009");
  // The focus is pulled from box 8 to the date, and the refused date does not mark the annex as
  // modified.
  EXPECT_EQ(a->Foco(), kFirma);
  EXPECT_FALSE(a->bModificado);
}

// ---- The exclusive REI boxes ----

TEST_F(AnexosMH, LasCasillasREISonExcluyentes) {
  const std::string pregunta =
      "Las casillas REI del ejercicio negativo y REI del ejercicio positivo son excluyentes.\n"
      "¿Desea registrar información en la casilla REI del ejercicio negativo?.";
  // The box being typed into is the one the question offers. Yes keeps it and empties the other;
  // No empties it and returns the focus to the box that was filled first.
  for (const int respuesta : {ui::vbYes, ui::vbNo}) {
    SCOPED_TRACE(respuesta);
    auto a = Nuevo(AnexoMineria());
    a->SetTexto(11, "100");
    testutils::ScriptedModalHost host;
    host.ExpectExact(pregunta, "Mineras - Anexo", ui::vbYesNo | ui::vbQuestion, respuesta);
    a->SetTexto(12, "50");
    if (respuesta == ui::vbYes) {
      EXPECT_EQ(a->Texto(11), "");
      EXPECT_EQ(a->Texto(12), "50");
      EXPECT_EQ(a->Foco(), 12);
    } else {
      EXPECT_EQ(a->Texto(11), "100");
      EXPECT_EQ(a->Texto(12), "");
      EXPECT_EQ(a->Foco(), 11);
    }
  }
}

// The mining window asks while a stored concession loads; the hydrocarbon window does not, but
// asks when either box changes afterwards.
TEST_F(AnexosMH, LaPreguntaExcluyenteAlCargar) {
  for (const auto* d : {&AnexoMineria(), &AnexoHidrocarburos()}) {
    // Both amounts are put in by SQL, since the boxes would not let them stand together.
    Db().Execute("INSERT INTO " + std::string(d->tabla) + " (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, " +
                     std::string(d->columnaCodigo) + ", mto_rei_positi, mto_rei_negati) VALUES (6, ?, '2009', " +
                     "'0917', 1, 'R', '100', '-50')",
                 {kRuc});
  }
  {
    testutils::ScriptedModalHost host;
    // No to the negative box empties it during the load, before the annex is handed over.
    host.Expect("son excluyentes", ui::vbNo);
    auto m = Existente(AnexoMineria(), "R", "1");
    EXPECT_EQ(m->Texto(12), "");
  }
  testutils::ScriptedModalHost host;
  // The host has nothing queued yet, so a question during this load would be unexpected; both
  // amounts stay in their boxes.
  auto h = Existente(AnexoHidrocarburos(), "R", "1");
  EXPECT_EQ(h->Texto(11), "100");
  EXPECT_EQ(h->Texto(12), "(50)");
  // The wording names the box that was changed, here the positive one; Yes then empties the
  // negative box.
  host.Expect("¿Desea registrar información en la casilla REI del ejercicio positivo?.", ui::vbYes);
  h->SetTexto(11, "200");
  EXPECT_EQ(h->Texto(12), "");
}

// ---- Numbering, Grabar and refused writes ----

// A concession that passes the checks.
void Llena(AnexoMH& a, const std::string& codigo) {
  // The rate is box 24 in one window and 25 in the other, so its number comes from the descriptor.
  // The asset of 10 equals 4 plus 6, as the balance check asks.
  const int tasa = a.Descriptor().renta.tasa;
  for (const auto& [caja, texto] : Textos{{0, codigo}, {1, "Nombre"}, {8, "1000"}, {tasa, "30"}, {5, "10"}, {6, "4"}, {7, "6"}})
    a.SetTexto(caja, texto);
}

TEST_F(AnexosMH, LosAnexosNuevosSeNumeranUnoTrasOtro) {
  for (const auto* d : {&AnexoMineria(), &AnexoHidrocarburos()}) {
    SCOPED_TRACE(d->tabla);
    auto a = Nuevo(*d, "2");
    // The number carries a leading blank, which is why the title shows two; the column receives it
    // as plain 3.
    EXPECT_EQ(a->sNumAnexo, " 3");
    EXPECT_EQ(a->Titulo(), "Anexo  3");
    EXPECT_FALSE(a->bModificado);
    Llena(*a, "X1");
    // For a new annex false means that the window stays open, both after a store and after a
    // refusal. That the row was written is seen in the table.
    EXPECT_FALSE(a->Grabar());
    EXPECT_EQ(Columna(*d, "X1", "nro_anexo"), "3");
    EXPECT_EQ(Columna(*d, "X1", "cnumero"), "000000");
    EXPECT_EQ(a->Titulo(), "Anexo  4");
    // After a store the model is ready for the next annex: empty boxes, the code open and focused,
    // nothing modified and no system choice left over.
    EXPECT_EQ(a->Texto(0), "");
    EXPECT_TRUE(a->CajaDe(0).enabled);
    EXPECT_EQ(a->Foco(), 0);
    EXPECT_FALSE(a->bModificado);
    EXPECT_FALSE(a->MarcoSistema());
    Llena(*a, "X2");
    a->Grabar();
    EXPECT_EQ(Columna(*d, "X2", "nro_anexo"), "4");
    // A code already registered under any annex number.
    Llena(*a, "x1");
    testutils::ScriptedModalHost host;
    host.ExpectExact(std::string(d->yaRegistrado), std::string(d->titulo), ui::vbCritical);
    EXPECT_FALSE(a->Grabar());
    EXPECT_EQ(Filas(*d), 2);
    EXPECT_EQ(a->Texto(0), "x1");
  }
}

// After annex 0 the next annex follows the highest one registered, also when an annex was
// deleted before (the row count would give a number taken).
TEST_F(AnexosMH, TrasElAnexoCeroSigueElMayorRegistrado) {
  for (int anexo : {1, 3})
    Db().Execute("INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion) "
                 "VALUES (6, ?, '2009', '0917', ?, ?)",
                 {kRuc, anexo, "C" + std::to_string(anexo)});
  // Annex 0 is the one without an agreement, so its dates, its term and their labels are hidden.
  auto a = Nuevo(AnexoMineria(), "0", true, true);
  EXPECT_EQ(a->sNumAnexo, "0");
  EXPECT_EQ(a->Titulo(), " Anexo de Concesiones sin Convenio de Estabilidad ");
  EXPECT_FALSE(a->Fecha(kFirma).visible);
  EXPECT_FALSE(a->CajaDe(4).visible);
  EXPECT_FALSE(a->RotulosConvenio());
  Llena(*a, "SIN");
  a->Grabar();
  EXPECT_EQ(Columna(AnexoMineria(), "SIN", "nro_anexo"), "0");
  // Annexes 1, 3 and the new 0 make three rows, yet the next number is 4, one above the highest.
  // The store also ends the state without an agreement: extra goes off, and the dates and the term
  // appear, open for typing.
  EXPECT_EQ(a->sNumAnexo, " 4");
  EXPECT_EQ(a->Titulo(), "Anexo  4");
  EXPECT_FALSE(a->extra);
  EXPECT_TRUE(a->Fecha(kFirma).visible && a->Fecha(kVigencia).visible && a->CajaDe(4).visible);
  EXPECT_TRUE(a->Fecha(kVigencia).enabled && a->CajaDe(4).enabled);
  EXPECT_TRUE(a->RotulosConvenio());
  Llena(*a, "CON");
  a->Grabar();
  EXPECT_EQ(Columna(AnexoMineria(), "CON", "nro_anexo"), "4");
}

TEST_F(AnexosMH, UnAnexoModificadoSeGrabaYCierra) {
  Db().Execute("INSERT INTO TMPF913HIDROCAR (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_lote) "
               "VALUES (6, ?, '2009', '0917', 5, 'L')",
               {kRuc});
  auto a = Existente(AnexoHidrocarburos(), "L", "5");
  EXPECT_EQ(a->Titulo(), "Anexo 5");
  Llena(*a, "L");
  // True lets the window close, unlike with a new annex. The row's own code is not taken for a
  // duplicate, and it keeps its number 5.
  EXPECT_TRUE(a->Grabar());
  EXPECT_EQ(Columna(AnexoHidrocarburos(), "L", "mto_vtas_netas"), "1000");
  EXPECT_EQ(Columna(AnexoHidrocarburos(), "L", "nro_anexo"), "5");
  EXPECT_EQ(Filas(AnexoHidrocarburos()), 1);
}

// A new annex's write adds its row, a second one rewrites it, each inside one transaction
// through the repository: told once it is committed, once per write.
TEST_F(AnexosMH, CadaGrabacionSeAvisaUnaVezTrasConfirmarse) {
  for (const auto* d : {&AnexoMineria(), &AnexoHidrocarburos()}) {
    SCOPED_TRACE(d->tabla);
    esquema::Avisos avisos;
    // GrabaDatos is called directly, twice on the same model, without the clearing that Grabar
    // would do in between; codigo is set by hand to the code in box 0.
    auto a = Nuevo(*d, "1");
    a->SetAvisos(&avisos);
    Llena(*a, "AV");
    a->codigo = "AV";
    for (const char* valor : {"1000", "2000"}) {
      a->SetTexto(8, valor);
      // A new listener for each write, so that the second count does not include the first notice.
      prueba::Avisados avisados(avisos);
      {
        jet::Transaction t(Db());
        ASSERT_TRUE(a->GrabaDatos());
        // The write is done but the outer transaction is still open: a notice now would tell of
        // rows that could yet be rolled back.
        EXPECT_TRUE(avisados.tablas.empty());
        t.Commit();
      }
      EXPECT_EQ(avisados.tablas, std::vector<std::string>{std::string(d->tabla)});
      EXPECT_EQ(avisados.envios, 1);
      EXPECT_EQ(Columna(*d, "AV", "mto_vtas_netas"), valor);
    }
    EXPECT_EQ(Filas(*d), 1);
  }
}

// A write the database refuses is reported under the caption, writes nothing and is not
// followed by the clearing.
TEST_F(AnexosMH, UnaGrabacionRechazadaSeAvisaYNoLimpia) {
  Db().Execute("INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion) "
               "VALUES (6, ?, '2009', '0917', 3, 'D')",
               {kRuc});
  {
    // The same code and annex number, written without the duplicate test.
    auto a = Nuevo(AnexoMineria(), "2");
    Llena(*a, "D");
    testutils::ScriptedModalHost host;
    host.Expect("Error Número : 3022");
    EXPECT_FALSE(a->GrabaDatos());
  }
  {
    // An annex number the byte column cannot hold.
    auto a = Nuevo(AnexoMineria(), "255");
    Llena(*a, "E");
    testutils::ScriptedModalHost host;
    host.Expect("Error Número : ");
    EXPECT_FALSE(a->Grabar());
    EXPECT_EQ(a->Texto(0), "E");
    EXPECT_EQ(a->sNumAnexo, " 256");
  }
  EXPECT_EQ(Filas(AnexoMineria()), 1);
}

}  // namespace
}  // namespace anexos

namespace anexos {
namespace {

// A key as the box takes it: the model's rule, then the widget's MaxLength.
void Teclea(AnexoMH& a, int caja, const std::string& teclas) {
  for (char c : teclas) {
    // Taken through unsigned char, so that a code above 127 does not become negative where char is
    // signed.
    int k = static_cast<unsigned char>(c);
    a.Tecla(caja, k);
    const int max = a.CajaDe(caja).maxLength;
    // The rule may change the key in place: 0 means dropped. A backspace (8) is not a character to
    // add, and a limit of 0 means no limit.
    if (k != 0 && k != 8 && (max == 0 || static_cast<int>(a.Texto(caja).size()) < max))
      a.SetTexto(caja, a.Texto(caja) + static_cast<char>(k));
  }
}

TEST_F(AnexosMH, LasTeclasDeCadaReglaDeCasilla) {
  auto a = Nuevo(AnexoMineria());
  a->SetTexto(5, "5000");
  a->bModificado = false;
  // The key would be added at the end, yet the sign appears in front: the rule itself puts it
  // there.
  Teclea(*a, 5, "-");
  EXPECT_EQ(a->Texto(5), "-5000");
  a->bModificado = false;
  Teclea(*a, 5, "-");  // a second minus sign: dropped, not a change
  EXPECT_EQ(a->Texto(5), "-5000");
  EXPECT_FALSE(a->bModificado);
  Teclea(*a, 7, "-12");
  EXPECT_EQ(a->Texto(7), "-12");

  // Entering the box first gives it its limit of 6. The fourth whole digit is refused by the rule
  // and not by that limit, since ".5" still fits afterwards.
  a->GotFocus(24);
  Teclea(*a, 24, "1234");
  EXPECT_EQ(a->Texto(24), "123");
  Teclea(*a, 24, ".5");
  EXPECT_EQ(a->Texto(24), "123.5");
  a->bModificado = false;
  Teclea(*a, 24, ".");
  EXPECT_EQ(a->Texto(24), "123.5");
  EXPECT_FALSE(a->bModificado);

  a->bModificado = false;
  // A letter is dropped from an amount box but still marks the annex as modified, unlike the
  // second minus sign or the second point.
  Teclea(*a, 8, "a");
  EXPECT_EQ(a->Texto(8), "");
  EXPECT_TRUE(a->bModificado);
  Teclea(*a, 0, "ab-1");
  EXPECT_EQ(a->Texto(0), "AB1");
  Teclea(*a, 1, "la mina");
  EXPECT_EQ(a->Texto(1), "LA MINA");

  int enter = 13;
  a->bModificado = false;
  // Enter is accepted in an ordinary box without counting as a change.
  EXPECT_TRUE(a->Tecla(8, enter));
  EXPECT_FALSE(a->bModificado);
}

// The name of a concession or a lot keeps its Ñ and takes an accented letter as its plain
// capital, as the declaration's name boxes do; the code box takes only A to Z and the digits.
TEST_F(AnexosMH, ElNombreGuardaLaEnieYLasTildesComoMayusculas) {
  // Keys by their Windows-1252 codes: "ñawpa Pérez-ü" into the name, "cñ1" into the code.
  const std::vector<int> nombre = {0xF1, 'a', 'w', 'p', 'a', ' ', 'P', 0xE9, 'r', 'e', 'z', '-', 0xFC, 0xD1};
  const std::vector<int> codigo = {'c', 0xF1, '1'};
  // Added through vb::Chr, as these codes lie beyond ASCII and a plain char would not give the
  // letter in the text of the box. No length limit is applied here.
  const auto teclea = [](AnexoMH& a, int caja, const std::vector<int>& teclas) {
    for (int k : teclas) {
      a.Tecla(caja, k);
      if (k != 0) a.SetTexto(caja, a.Texto(caja) + vb::Chr(k));
    }
  };
  for (const DescriptorMH* d : {&AnexoMineria(), &AnexoHidrocarburos()}) {
    SCOPED_TRACE(d->titulo);
    auto a = Nuevo(*d);
    teclea(*a, 1, nombre);
    // The small and the capital Ñ both stay, é and ü lose their marks, and the dash goes. In the
    // code box the ñ is dropped altogether, which leaves C1.
    EXPECT_EQ(a->Texto(1), "ÑAWPA PEREZUÑ");
    teclea(*a, 0, codigo);
    EXPECT_EQ(a->Texto(0), "C1");
  }
}

TEST_F(AnexosMH, LasCasillasCelestesAbrenSuVentana) {
  Db().Execute("INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion) "
               "VALUES (6, ?, '2009', '0917', 1, 'REG')",
               {kRuc});
  auto a = Nuevo(AnexoMineria(), "1");
  std::vector<std::pair<std::string, std::vector<std::string>>> abiertas;
  // Stands in for the window opener: it notes the key and the values passed, and gives a total
  // back for the additions but nothing for frmpergan.
  a->abreDetalle = [&](std::string_view clave, const std::vector<std::string>& e) -> std::optional<std::string> {
    abiertas.emplace_back(std::string(clave), e);
    return clave == "frmpergan" ? std::optional<std::string>() : std::optional<std::string>("1,500");
  };
  {
    testutils::ScriptedModalHost host;
    // Without a code there is nothing to file the lines under, so both windows are refused, by
    // Enter and by a direct call alike, and the code box stays open.
    host.ExpectExact("Para ingresar a registrar las Adiciones debe primero ingresar el Número de Concesión ",
                     "Mineras - Anexo", ui::vbCritical);
    host.ExpectExact("Para ingresar a registrar la Distribución Legal de la Renta debe primero ingresar el Número de "
                     "Concesión ",
                     "Mineras - Anexo", ui::vbCritical);
    int enter = 13;
    EXPECT_FALSE(a->Tecla(17, enter));
    EXPECT_FALSE(a->AbreVentana(14));
    EXPECT_TRUE(a->CajaDe(0).enabled);
  }
  a->SetTexto(0, "REG");
  {
    // A code already registered: by Enter and by a digit alike.
    testutils::ScriptedModalHost host;
    host.ExpectExact("Ya se registró este Número de Concesión ", "Mineras - Anexo", ui::vbCritical);
    host.ExpectExact("Ya se registró este Número de Concesión ", "Mineras - Anexo", ui::vbCritical);
    int enter = 13, digito = '5';
    EXPECT_FALSE(a->Tecla(17, enter));
    EXPECT_FALSE(a->Tecla(18, digito));
    // The digit only asks for the window; it is taken away even when the window is refused, so
    // that it is not typed into the box.
    EXPECT_EQ(digito, 0);
  }
  a->SetTexto(0, "NUEVA");
  int digito = '7';
  EXPECT_TRUE(a->Tecla(17, digito));
  EXPECT_EQ(digito, 0);
  EXPECT_EQ(a->Texto(17), "1,500");
  EXPECT_EQ(a->Texto(19), "1,500");  // the chain ran
  // Once lines may have been stored under this code it can no longer be changed, or they would
  // belong to another one.
  EXPECT_FALSE(a->CajaDe(0).enabled);
  EXPECT_EQ(a->Foco(), 17);
  a->SetTexto(14, "300");
  EXPECT_TRUE(a->AbreVentana(14));
  EXPECT_EQ(a->Texto(14), "300");  // nothing handed back: the box keeps its text
  // Two openings in all: the refused attempts reached no window. Both get the annex number with
  // its blank, the code and the type, and frmpergan gets the present text of its box ahead of
  // them.
  ASSERT_EQ(abiertas.size(), 2u);
  EXPECT_EQ(abiertas[0].first, "DetAdicionesMH");
  EXPECT_EQ(abiertas[0].second, (std::vector<std::string>{" 2", "NUEVA", "M"}));
  EXPECT_EQ(abiertas[1].first, "frmpergan");
  EXPECT_EQ(abiertas[1].second, (std::vector<std::string>{"300", " 2", "NUEVA", "M"}));
}

TEST_F(AnexosMH, SalirPreguntaSiHayCambios) {
  // The quote in the code is doubled for SQL; it checks that the deletes on leaving cope with such
  // a code.
  for (const char* t : {"TMPF915ADMINH", "TMPF915DEMINH"})
    Db().Execute(std::string("INSERT INTO ") + t +
                     " (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, num_conc_lote) VALUES (6, ?, '2009', "
                     "'0917', 1, 'L''1')",
                 {kRuc});
  const auto filas = [](const char* t) {
    return Db().Lookup(std::string("SELECT count(*) FROM ") + t).toInt();
  };
  {
    auto a = Nuevo(AnexoHidrocarburos());
    EXPECT_TRUE(a->Salir());  // nothing changed: no question
  }
  {
    // No: the additions box is empty, its rows go; the deductions box holds an amount, they stay.
    auto a = Nuevo(AnexoHidrocarburos());
    a->SetTexto(0, "L'1");
    // In this window box 18 holds the additions and box 19 the deductions, so an amount here
    // protects the deduction lines.
    a->SetTexto(19, "(40)");
    testutils::ScriptedModalHost host;
    // The first Salir is cancelled and returns false, so the window stays; the second is answered
    // with No and deletes the lines of the empty box.
    host.ExpectExact("¿El formulario ha sido modificado, desea guardar los cambios?", "Hidrocarburos - Anexo",
                     ui::vbYesNoCancel | ui::vbQuestion, ui::vbCancel);
    host.Expect("desea guardar los cambios", ui::vbNo);
    EXPECT_FALSE(a->Salir());
    EXPECT_TRUE(a->Salir());
    EXPECT_EQ(filas("TMPF915ADMINH"), 0);
    EXPECT_EQ(filas("TMPF915DEMINH"), 1);
  }
  Db().Execute("INSERT INTO TMPF913HIDROCAR (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_lote) "
               "VALUES (6, ?, '2009', '0917', 1, 'L1')",
               {kRuc});
  {
    // Yes in a new annex: a code already registered is refused as Grabar refuses it.
    auto a = Nuevo(AnexoHidrocarburos(), "1");
    Llena(*a, "L1");
    testutils::ScriptedModalHost host;
    host.Expect("desea guardar los cambios", ui::vbYes);
    host.ExpectExact("Ya se registró este lote.", "Hidrocarburos - Anexo", ui::vbCritical);
    // False keeps the window open after the refusal, so the code can be corrected and Salir tried
    // again, as follows with L2.
    EXPECT_FALSE(a->Salir());
    EXPECT_EQ(Filas(AnexoHidrocarburos()), 1);
    Llena(*a, "L2");
    host.Expect("desea guardar los cambios", ui::vbYes);
    EXPECT_TRUE(a->Salir());
    EXPECT_EQ(Columna(AnexoHidrocarburos(), "L2", "nro_anexo"), "2");
  }
  {
    // An existing annex counts as modified from its load.
    auto a = Existente(AnexoHidrocarburos(), "L1", "1");
    testutils::ScriptedModalHost host;
    host.Expect("desea guardar los cambios", ui::vbCancel);
    EXPECT_FALSE(a->Salir());
  }
}

// "No" on Salir deletes the additions and the deductions of the empty boxes in one transaction:
// told once, after the commit; a refused second delete leaves both tables as they were.
TEST_F(AnexosMH, SalirSinGuardarBorraLasLineasEnUnaTransaccion) {
  const auto filas = [](const char* t) {
    return Db().Lookup(std::string("SELECT count(*) FROM ") + t).toInt();
  };
  // The pass without the failure leaves both tables empty, so the second pass starts from one row
  // in each again.
  for (const bool falla : {false, true}) {
    SCOPED_TRACE(falla ? "second delete refused" : "both deleted");
    for (const char* t : {"TMPF915ADMINH", "TMPF915DEMINH"})
      Db().Execute(std::string("INSERT INTO ") + t +
                       " (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, num_conc_lote) VALUES (6, ?, '2009', "
                       "'0917', 1, 'C1')",
                   {kRuc});
    if (falla)
      Db().Execute("CREATE TRIGGER falla_de BEFORE DELETE ON TMPF915DEMINH "
                   "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    esquema::Avisos avisos;
    prueba::Avisados avisados(avisos);
    auto a = Nuevo(AnexoMineria());
    a->SetAvisos(&avisos);
    // Boxes 17 and 18 stay empty, so both tables are due for deletion.
    a->SetTexto(0, "C1");
    a->SetTexto(8, "1000");
    testutils::ScriptedModalHost host;
    host.Expect("desea guardar los cambios", ui::vbNo);
    if (falla)
      host.ExpectExact("Error Número : 3000\nLos cambios solicitados no se realizaron porque no cumplen una regla de "
                       "integridad de la tabla.",
                       "Error al Ejecutar Sentencia SQL", ui::vbCritical);
    // Salir returns true in both passes: a failed delete is reported, but it does not hold the
    // window open.
    EXPECT_TRUE(a->Salir());
    // In the failing pass the first delete had already succeeded, and its row is back because the
    // transaction was undone.
    EXPECT_EQ(filas("TMPF915ADMINH"), falla ? 1 : 0);
    EXPECT_EQ(filas("TMPF915DEMINH"), falla ? 1 : 0);
    EXPECT_EQ(avisados.envios, falla ? 0 : 1);
    const std::vector<std::string> avisadas =
        falla ? std::vector<std::string>{} : std::vector<std::string>{"TMPF915ADMINH", "TMPF915DEMINH"};
    EXPECT_EQ(avisados.tablas, avisadas);
    // The failure must not leave the transaction open, or later writes would be caught up in it.
    EXPECT_EQ(Db().TransactionDepth(), 0);
    Db().Execute("DROP TRIGGER IF EXISTS falla_de");
  }
}

}  // namespace
}  // namespace anexos

namespace anexos {
namespace {

// Elements count from 0 and columns from 1: Linea(26) belongs to mto_adicion_27.
constexpr Id Linea(int k) { return {"TxtMonto", k}; }
constexpr Id kTotalLineas{"txtTotal"};

// The additions and deductions of a concession or block, without windows.
class LineasMH : public AnexosMH {
 protected:
  // The annex number goes in with its leading blank, as the annex window passes it on.
  static HojaCasillas AbreLineas(const DescriptorHoja& d, const std::string& lote, bool historico = false,
                                 const std::string& tipo = "M") {
    return Abre(d, {{"sNumAnexo", std::string(" 1")}, {"sNumLote_Con", lote}, {"sTipo", tipo}}, historico);
  }
  static std::string Resultado(const HojaCasillas& h) { return std::get<std::string>(*h.BuscaMiembro("sTotal")); }
  // Reads the table without a condition, so it expects one row at most. A null in a joined text
  // also gives "<ninguna>", which is why callers wrap columns that may be null in ifnull.
  static std::string FilaAdiciones(const char* columnas) {
    const jet::Value v = Db().Lookup(std::string("SELECT ") + columnas + " FROM TMPF915ADMINH");
    return v.isNull() ? "<ninguna>" : v.toText();
  }
};

TEST_F(LineasMH, LasAdicionesDeUnaConcesionCarganSumanYSeGuardan) {
  Db().Execute("INSERT INTO TMPF915ADMINH (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, num_conc_lote, "
               "mto_adicion_2, mto_adicion_27, mto_adicion_tot, cnumero) VALUES (6, ?, '2009', '0917', 1, 'C1', "
               "'-1500', '300', '1800', 'x')",
               {kRuc});
  HojaCasillas h = AbreLineas(HojaAdicionesMH(), "C1");
  EXPECT_EQ(h.Titulo(), "Mineras - Asistente de Cálculo de Adiciones - Anexo  1");
  EXPECT_EQ(h.Texto(Linea(1)), "1,500") << "a stored negative amount without its sign";
  EXPECT_EQ(h.Texto(Linea(26)), "300");
  EXPECT_EQ(h.Texto(kTotalLineas), "1,800");
  // The change is made inside Evento, as one the user makes; the total follows at once: 1000 +
  // 1500 + 300 = 2,800.
  h.Evento([&] { h.SetTexto(Linea(0), "1000"); });
  EXPECT_EQ(h.Texto(kTotalLineas), "2,800");
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  // The result is handed back without separators. Saving also writes the negative line as 1500 and
  // replaces the 'x' mark with '000000'.
  EXPECT_EQ(Resultado(h), "2800");
  EXPECT_EQ(FilaAdiciones("mto_adicion_1 || '|' || mto_adicion_2 || '|' || mto_adicion_27 || '|' || mto_adicion_tot "
                          "|| '|' || cnumero || '|' || nro_anexo"),
            "1000|1500|300|2800|000000|1");

  // Cancelar: the stored lines plus the current Otros, not what was typed.
  h.Evento([&] { h.SetTexto(Linea(2), "99999"); });
  h.Evento([&] { h.SetTexto(Linea(26), "500"); });
  h.ResultadoAlSalir();
  EXPECT_EQ(Resultado(h), "3000");
  EXPECT_EQ(FilaAdiciones("ifnull(mto_adicion_3, '<null>') || '|' || mto_adicion_27 || '|' || mto_adicion_tot"),
            "<null>|500|3000");

  // Aceptar with every line empty deletes the row and hands back nothing.
  for (int k = 0; k < 28; ++k) h.Evento([&] { h.SetTexto(Linea(k), ""); });
  EXPECT_EQ(h.Texto(kTotalLineas), "");
  h.Graba(Db(), "2009", "0917");
  h.ResultadoAlAceptar();
  EXPECT_EQ(Resultado(h), "");
  EXPECT_EQ(FilaAdiciones("count(*)"), "0");
}

TEST_F(LineasMH, CancelarSinFilaCreaLaFilaConTotalCero) {
  HojaCasillas h = AbreLineas(HojaDeduccionesMH(), "L1", false, "H");
  EXPECT_EQ(h.Titulo(), "Hidrocarburos - Asistente de Cálculo de Deducciones - Anexo  1");
  // With no row stored, leaving creates one with a total of 0 and null lines, and hands back "0"
  // rather than an empty text.
  h.ResultadoAlSalir();
  EXPECT_EQ(Resultado(h), "0");
  EXPECT_EQ(Db().Lookup("SELECT num_conc_lote || '|' || ifnull(mto_deduc_8, '<null>') || '|' || mto_deduc_tot FROM "
                        "TMPF915DEMINH")
                .toText(),
            "L1|<null>|0");
  // A sent copy: every line locked.
  HojaCasillas enviada = AbreLineas(HojaDeduccionesMH(), "L1", true, "H");
  for (int k = 0; k < 9; ++k) EXPECT_EQ(enviada.EstadoDe(Linea(k)), Estado::Bloqueado);
}

TEST_F(LineasMH, LasLineasOtrosAbrenSuListaConElNumeroDeLaConcesion) {
  // The two sheets open the same list, frmAnexo136, and the box number tells their rows apart: "1"
  // for the additions and "2" for the deductions. Otros is element 26 in one and 7 in the other.
  for (const auto& [d, otros, casilla] : {std::tuple{&HojaAdicionesMH(), 26, "1"}, std::tuple{&HojaDeduccionesMH(), 7, "2"}}) {
    SCOPED_TRACE(d->clave);
    ASSERT_EQ(d->aperturas.size(), 1u);
    const AperturaFila& a = d->aperturas[0];
    EXPECT_EQ(a.fila, Linea(otros));
    EXPECT_EQ(a.clave, "frmAnexo136");
    EXPECT_EQ(a.casilla, casilla);
    EXPECT_EQ(a.miembros, (std::vector<std::string_view>{"sNumAnexo", "sNumLote_Con"}));
    EXPECT_EQ(a.parametros, std::vector<std::string>{"H"});
  }
  // Enter on line 12 turns to the second page, on line 13.
  const Campo* doce = nullptr;
  for (const Campo& c : HojaAdicionesMH().campos)
    if (c.id == Linea(12)) doce = &c;
  ASSERT_NE(doce, nullptr);
  EXPECT_EQ(doce->enter.destino, Linea(13));
  EXPECT_EQ(doce->pagina, 1);
}

}  // namespace
}  // namespace anexos
