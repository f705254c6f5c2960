// The norm-based credits list, offscreen and opened through the dispatcher as the declaration
// form and the worksheets open it: each variant's captions, rows, total and handed-back text,
// the rows of one concession or lot whatever their annex number, what the entry window is
// given, deleting by each variant's key, and a sent copy.
#include <gtest/gtest.h>

#include <QApplication>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;

// What the entry window was given, member by member ("name=value" joined by "|").
class Espia : public ModObjetos::Ventana {
 public:
  explicit Espia(std::vector<std::string>& dados) : dados_(dados) {}
  void SetMiembro(std::string_view n, const ModObjetos::Miembro& v) override {
    if (const auto* s = std::get_if<std::string>(&v)) dados_.push_back(std::string(n) + "=" + *s);
  }
  void MuestraModal() override {}
  ModObjetos::Miembro Lee(std::string_view) const override { return std::string(); }

 private:
  std::vector<std::string>& dados_;
};

class Creditos : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
  static void Credito(const std::string& casilla, int tipo, const std::string& numero, const std::string& monto) {
    Db().Execute(
        "INSERT INTO TMPF917CREDITOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, tip_norma, num_norma, "
        "anho_norma, art_norma, mto_credito, cnumero) VALUES (6, ?, '2009', '0917', ?, ?, ?, '0000', '00000', ?, "
        "'000000')",
        {kRuc, casilla, tipo, numero, monto});
  }
  static void Otra(int anexo, const std::string& lote, int tipo, int norma, const std::string& numero,
                   const std::string& monto) {
    Db().Execute(
        "INSERT INTO TMPF915OTRAS (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, num_conc_lote, tip_adi_ded, "
        "tip_norma, num_norma, mto_credito) VALUES (6, ?, '2009', '0917', ?, ?, ?, ?, ?, ?)",
        {kRuc, anexo, lote, tipo, norma, numero, monto});
  }
  // The list of `casilla` (for "1"/"2": of lot "L-7", annex 3), run by `guion`: the text it hands back.
  static std::string Abre(const std::string& casilla, std::function<void(FrmListaDetalle&)> guion,
                          bool historico = false) {
    RegistraAnexos(prueba::Guion<FrmListaDetalle>(std::move(guion)));
    const bool anexo = casilla == "1" || casilla == "2";
    const ModObjetos::Parametros p =
        anexo ? ModObjetos::Parametros{std::string("3"), std::string("L-7"), std::string("M")} : ModObjetos::Parametros{};
    return ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo136", "", casilla, historico, historico ? "001" : "", p).toText();
  }
};

struct Variante {
  std::string casilla, titulo, marco, rotulo, columna, devuelto;
};

// Rows of 1,200 and 34,000 in each variant, beside rows another variant or another concession
// keeps: the captions, the two rows, the total and the text handed back.
TEST_F(Creditos, EachVariantCaptionsRowsTotalAndResult) {
  const std::vector<Variante> casos = {
      {"136", "Detalle de la casilla 136 - Crédito por Reinversiones", "Detalle de Créditos por Reinversiones",
       "Total Monto Crédito :", "Monto", "(35,200)"},
      {"125", "Detalle de la casilla 125 - Otros créditos sin derecho a devolución",
       "Detalle de Créditos sin Derecho a Devolución", "Total Monto Crédito :", "Monto", "(35,200)"},
      {"129", "Detalle de la casilla 129 - Otros créditos con derecho a devolución",
       "Detalle de Créditos con Derecho a Devolución", "Total Monto Crédito :", "Monto", "(35,200)"},
      {"546", "Asistente de la casilla Otras Adiciones", "Detalle de Otras Adiciones", "Total Otras Adiciones:",
       "Monto Adición", "35,200"},
      {"554", "Asistente de la casilla Otras Deducciones", "Detalle de Otras Deducciones", "Total Otras Deducciones:",
       "Monto Deducción", "35,200"},
      {"1", "Otras Adiciones", "Otras Adiciones", "Total Otras Adiciones:", "Monto Adición", "35,200"},
      {"2", "Otras Deducciones", "Otras Deducciones", "Total Otras Deducciones:", "Monto Deducción", "35,200"},
  };
  for (const Variante& c : casos) {
    SCOPED_TRACE(c.casilla);
    Db().Execute("DELETE FROM TMPF917CREDITOS");
    Db().Execute("DELETE FROM TMPF915OTRAS");
    if (c.casilla == "1" || c.casilla == "2") {
      const int kind = std::stoi(c.casilla);
      Otra(3, "L-7", kind, 1, "27394", "1200");
      Otra(5, "L-7", kind, 3, "120-2008", "34000");  // another annex number, the same lot
      Otra(3, "L-8", kind, 1, "99", "500");          // another lot
      Otra(3, "L-7", 3 - kind, 1, "98", "700");      // the other kind
    } else {
      Credito(c.casilla, 1, "27394", "1200");
      Credito(c.casilla, 3, "120-2008", "34000");
      Credito(c.casilla == "136" ? "125" : "136", 1, "99", "500");
    }
    std::string normas;
    const std::string texto = Abre(c.casilla, [&](FrmListaDetalle& l) {
      EXPECT_EQ(l.windowTitle().toStdString(), c.titulo);
      EXPECT_EQ(l.marco->Caption(), c.marco);
      EXPECT_EQ(l.lblDesTot->text().toStdString(), c.rotulo);
      EXPECT_EQ(l.HelpContextID, 1032);
      ui::ListGrid& g = *l.grdDetalleCasilla;
      EXPECT_EQ(g.Columns("mto_credito").Caption(), c.columna);
      EXPECT_EQ(l.total->Text(), "35,200");
      for (int i = 0; i < g.RowCount(); ++i) {
        normas += vb::Trim(g.CellText(i, g.Columns("tip_norma").ColIndex())) + "/" +
                  g.CellText(i, g.Columns("num_norma").ColIndex()) + "/" +
                  g.CellText(i, g.Columns("anho_norma").ColIndex()) + "/" +
                  g.CellText(i, g.Columns("mto_credito").ColIndex()) + " ";
      }
      l.cmdAccion[3]->click();
    });
    EXPECT_EQ(texto, c.devuelto);
    const bool anexo = c.casilla == "1" || c.casilla == "2";
    EXPECT_EQ(normas, anexo ? "Ley/27394//1,200 Decreto Supremo/120-2008//34,000 "
                            : "Ley/27394/0000/1,200 Decreto Supremo/120-2008/0000/34,000 ");
  }
}

// No rows: an empty total and an empty text handed back (neither 0 nor (0)); a sum of
// 1,234,567 shows with its groups; a sent copy changes nothing but hands its total back.
TEST_F(Creditos, EmptyListLargeSumAndSentCopy) {
  for (const char* casilla : {"136", "546", "1"}) {
    SCOPED_TRACE(casilla);
    EXPECT_EQ(Abre(casilla, [](FrmListaDetalle& l) {
                EXPECT_EQ(l.total->Text(), "");
                l.cmdAccion[3]->click();
              }),
              "");
  }
  Credito("129", 1, "1", "1234000");
  Credito("129", 1, "2", "567");
  CopiaEnviada("TMPF917CREDITOS", "001");
  Credito("129", 1, "3", "9");  // the working declaration's alone
  EXPECT_EQ(Abre("129",
                 [](FrmListaDetalle& l) {
                   EXPECT_EQ(l.total->Text(), "1,234,567");
                   for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.cmdAccion[i]->Enabled()) << i;
                   EXPECT_TRUE(l.cmdAccion[3]->Enabled());
                   l.cmdAccion[3]->click();
                 },
                 true),
            "(1,234,567)");
}

// Nuevo and Modificar give the entry window the list's box as its box, the row's norm (four
// elements), and in the annex variant its annex, concession or lot and kind (seven).
TEST_F(Creditos, WhatTheEntryWindowIsGiven) {
  Credito("136", 3, "120-2008", "34000");
  Otra(5, "L-7", 2, 4, "1086", "900");
  std::vector<std::string> dados;
  for (const char* casilla : {"136", "2"}) {
    SCOPED_TRACE(casilla);
    std::vector<std::string> nuevo, modificar;
    Abre(casilla, [&](FrmListaDetalle& l) {
      ModObjetos::RegistraVentana("frmDetalleCredReinversIng", [&] { return std::make_unique<Espia>(dados); });
      dados.clear();
      l.cmdAccion[0]->click();
      nuevo = dados;
      dados.clear();
      l.cmdAccion[1]->click();
      modificar = dados;
      l.cmdAccion[3]->click();
    });
    if (std::string(casilla) == "136") {
      EXPECT_EQ(nuevo, (std::vector<std::string>{"sRuc=" + std::string(kRuc), "sCasilla=136", "sCorrel=", "sTipoNorma=",
                                                 "sNumNorma=", "sAnhoNorma=", "sArticNorma="}));
      EXPECT_EQ(modificar, (std::vector<std::string>{"sRuc=" + std::string(kRuc), "sCasilla=136", "sCorrel=",
                                                     "sTipoNorma=3", "sNumNorma=120-2008", "sAnhoNorma=0000",
                                                     "sArticNorma=00000"}));
    } else {
      EXPECT_EQ(modificar, (std::vector<std::string>{"sRuc=" + std::string(kRuc), "sCasilla=2", "sCorrel=",
                                                     "sTipoNorma=4", "sNumNorma=1086", "sAnhoNorma=", "sArticNorma=",
                                                     "sNumAnexo=3", "sNumLote_Con=L-7", "sTipo=M"}));
      EXPECT_EQ(nuevo.size(), 10u);
    }
  }
}

// A current row without a norm type is no row chosen: Modificar and Eliminar refuse and open
// nothing; with no rows at all, the refusals say there is nothing.
TEST_F(Creditos, ARowWithoutANormTypeIsNoChoice) {
  std::vector<std::string> dados;
  Abre("136", [&](FrmListaDetalle& l) {
    ModObjetos::RegistraVentana("frmDetalleCredReinversIng", [&] { return std::make_unique<Espia>(dados); });
    host_.ExpectExact("No existen datos para modificar.", "Error", ui::vbCritical)
        .ExpectExact("No existen datos para eliminar.", "Error", ui::vbCritical);
    l.cmdAccion[1]->click();
    l.cmdAccion[2]->click();
    l.cmdAccion[3]->click();
  });
  Db().Execute(
      "INSERT INTO TMPF917CREDITOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, num_norma, anho_norma, "
      "art_norma, mto_credito) VALUES (6, ?, '2009', '0917', '136', '5', '0000', '00000', '10')",
      {kRuc});
  EXPECT_EQ(Abre("136",
                 [&](FrmListaDetalle& l) {
                   host_.Expect("Tiene que seleccionar el registro a modificar.")
                       .Expect("Tiene que seleccionar registro a eliminar.");
                   l.cmdAccion[1]->click();
                   l.cmdAccion[2]->click();
                   l.cmdAccion[3]->click();
                 }),
            "(10)");
  EXPECT_TRUE(dados.empty());
}

// Eliminar: No leaves every row; Yes deletes by each variant's key (the credits by box, norm,
// year and article; the annex rows by lot, kind and norm, whatever their annex number).
TEST_F(Creditos, DeleteByEachVariantsKey) {
  Credito("136", 1, "27394", "1200");
  Credito("125", 1, "27394", "700");
  Otra(5, "L-7", 1, 1, "27394", "300");
  Otra(3, "L-8", 1, 1, "27394", "400");
  Otra(3, "L-7", 2, 1, "27394", "500");
  const auto elimina = [&](const std::string& casilla, bool si) {
    return Abre(casilla, [&](FrmListaDetalle& l) {
      host_.Expect("¿ Esta seguro de eliminar el registro ? ", si ? ui::vbYes : ui::vbNo);
      l.cmdAccion[2]->click();
      EXPECT_EQ(l.grdDetalleCasilla->Row(), si ? -1 : 0);
      l.cmdAccion[3]->click();
    });
  };
  EXPECT_EQ(elimina("136", false), "(1,200)");
  EXPECT_EQ(elimina("136", true), "");
  EXPECT_EQ(elimina("1", true), "");
  EXPECT_EQ(Db().Lookup("SELECT group_concat(casilla || '=' || mto_credito) FROM TMPF917CREDITOS").toText(), "125=700");
  EXPECT_EQ(Db().Lookup("SELECT group_concat(num_conc_lote || '/' || tip_adi_ded || '=' || mto_credito) FROM "
                        "(SELECT * FROM TMPF915OTRAS ORDER BY mto_credito)")
                .toText(),
            "L-8/1=400,L-7/2=500");
}

}  // namespace
}  // namespace anexos
