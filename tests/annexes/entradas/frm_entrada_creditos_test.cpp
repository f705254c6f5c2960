// The norm-based credit entry, offscreen: each layout's checks in order (message, icon and
// focus), the base layout's amounts from the two bases and the kind of difference, the stored
// rows of both tables, duplicates by either button (the annex number taking no part), the key
// of a changed row, the question that typed amounts now raise, the norm number's keys, and a
// round trip from the list through the entry and back.
#include <gtest/gtest.h>

#include <QApplication>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "frm_lista_detalle.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;
constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";
using prueba::Pasos;
using prueba::Pon;

class EntradaCreditosTest : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
  static std::unique_ptr<FrmEntradaDetalle> Entrada(const std::string& casilla, int accion = 1,
                                                    const std::string& tipo = "", const std::string& numero = "",
                                                    const std::string& anexo = "3") {
    auto f = std::make_unique<FrmEntradaDetalle>(*EntradaCreditos(casilla), prueba::ConAvisos());
    for (const auto& [m, v] : std::vector<std::pair<const char*, std::string>>{
             {"sRuc", kRuc}, {"sCasilla", casilla}, {"sTipoNorma", tipo}, {"sNumNorma", numero},
             {"sAnhoNorma", accion == 1 ? "" : "0000"}, {"sArticNorma", accion == 1 ? "" : "00000"}}) {
      f->SetMiembro(m, v);
    }
    f->SetMiembro("iAccion", std::uint8_t(accion));
    f->SetMiembro("bHistorico", false);
    if (casilla == "1" || casilla == "2") {
      f->SetMiembro("sNumAnexo", anexo);
      f->SetMiembro("sNumLote_Con", std::string("L-7"));
      f->SetMiembro("sTipo", std::string("M"));
    }
    f->Form_Load();
    return f;
  }
  static std::string Creditos() {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT casilla || ' ' || tip_norma || ' ' || num_norma || ' ' || "
                "anho_norma || ' ' || art_norma || ' ' || IFNULL(tipo, '-') || ' ' || IFNULL(mto_base_cont, '-') || "
                "' ' || IFNULL(mto_base_trib, '-') || ' ' || mto_credito || ' ' || cnumero AS x FROM TMPF917CREDITOS "
                "ORDER BY casilla, num_norma)")
        .toText();
  }
};

struct Caso {
  std::string nombre, casilla;
  Pasos pasos;
  std::string mensaje, foco;
  bool aviso = false;
};

// Each check in its order, alone failing: its message, its icon, where the focus goes, and
// nothing written.
TEST_F(EntradaCreditosTest, EachCheckInOrderWithItsMessageIconAndFocus) {
  const Pasos credito = {{"cboNorma", "1"}, {"txtNumero", "27394"}, {"TxtMtoRetenido", "150"}};
  const Pasos base = {{"CboNorma1", "1"}, {"TxtNumero1", "27394"}};
  const auto con = [](Pasos p, const Pasos& mas) {
    p.insert(p.end(), mas.begin(), mas.end());
    return p;
  };
  const std::vector<Caso> casos = {
      {"no type", "136", {{"txtNumero", "1"}, {"TxtMtoRetenido", "5"}}, "Seleccione el tipo de norma ", "cboNorma"},
      {"blank number", "125", {{"cboNorma", "2"}, {"txtNumero", "  "}, {"TxtMtoRetenido", "5"}},
       "Registre el número de la norma.", "txtNumero"},
      {"no amount", "1", {{"cboNorma", "2"}, {"txtNumero", "7"}}, "Registre el monto del crédito.", "TxtMtoRetenido"},
      {"zero amount", "129", con(credito, {{"TxtMtoRetenido", "000"}}), "El monto del crédito debe ser mayor a 0.",
       "TxtMtoRetenido"},
      {"base: no type", "546", {{"TxtNumero1", "1"}}, "Seleccione el tipo de norma ", "CboNorma1"},
      {"base: no number", "554", {{"CboNorma1", "3"}}, "Registre el número de la norma.", "TxtNumero1"},
      {"base: nothing", "546", base, "No ha ingresado montos.", "", true},
      {"base: a base, no kind", "546", con(base, {{"TxtMonto_1", "50"}}), "Debe elegir entre Temporal o Permanente.", "",
       true},
      {"temporal: only the accounting base", "546", con(base, {{"ChkElegir", "0"}, {"TxtMonto_0", "700"}}),
       "Debe ingresar Base Tributaria", "", true},
      {"temporal: only the tax base", "554", con(base, {{"ChkElegir", "0"}, {"TxtMonto_1", "700"}}),
       "Debe ingresar Base Contable", "", true},
      {"temporal: both bases 0", "554", con(base, {{"ChkElegir", "0"}, {"TxtMonto_0", "0"}, {"TxtMonto_1", "0"}}),
       "Debe ingresar algun montos mayor a 0", "", true},
      {"permanent: no tax base", "546", con(base, {{"ChkElegir", "1"}}), "Debe ingresar Base Tributaria", "", true},
      {"permanent: a tax base of 0", "554", con(base, {{"ChkElegir", "1"}, {"TxtMonto_1", "0"}}),
       "Monto Tributario debe ser mayor a 0", "", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = Entrada(c.casilla);
    prueba::Activa(*f);
    Pon(*f, c.pasos);
    f->grabar->setFocus();
    QApplication::processEvents();
    host_.ExpectExact(c.mensaje, f->windowTitle().toStdString(), c.aviso ? ui::vbExclamation : ui::vbCritical);
    f->grabar->click();
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    EXPECT_EQ(c.foco.empty() ? "cmdAccion_0" : c.foco, foco ? foco->objectName().toStdString() : "");
    EXPECT_EQ(Creditos(), "");
  }
}

struct Montos {
  std::string nombre;
  Pasos pasos;
  std::string contable, monto;  // the boxes' texts after the steps
  bool contableHabilitada;
  std::string fila;  // the stored row; "" refused
};

// The base layout's amount from the two bases and the kind, and the row stored.
TEST_F(EntradaCreditosTest, BaseLayoutAmountsAndTheirRows) {
  const Pasos norma = {{"CboNorma1", "1"}, {"TxtNumero1", "27394"}};
  const std::vector<Montos> casos = {
      {"temporal difference", {{"ChkElegir", "0"}, {"TxtMonto_0", "5000"}, {"TxtMonto_1", "3200"}}, "5000", "1,800",
       true, "546 1 27394 0000 00000 T 5000 3200 1800 000000"},
      {"temporal, one base", {{"ChkElegir", "0"}, {"TxtMonto_0", "700"}}, "700", "700", true, ""},
      {"temporal, equal bases", {{"ChkElegir", "0"}, {"TxtMonto_0", "900"}, {"TxtMonto_1", "900"}}, "900", "0", true,
       "546 1 27394 0000 00000 T 900 900 0 000000"},
      {"permanent", {{"TxtMonto_0", "40"}, {"ChkElegir", "1"}, {"TxtMonto_1", "2500"}}, "", "2500", false,
       "546 1 27394 0000 00000 P  2500 2500 000000"},
      {"permanent after temporal", {{"ChkElegir", "0"}, {"TxtMonto_0", "40"}, {"TxtMonto_1", "90"}, {"ChkElegir", "1"}},
       "", "90", false, "546 1 27394 0000 00000 P  90 90 000000"},
  };
  for (const Montos& c : casos) {
    SCOPED_TRACE(c.nombre);
    Db().Execute("DELETE FROM TMPF917CREDITOS");
    auto f = Entrada("546");
    Pon(*f, norma);
    Pon(*f, c.pasos);
    EXPECT_EQ(f->Texto("TxtMonto_0"), c.contable);
    EXPECT_EQ(f->Texto("TxtMonto_2"), c.monto);
    EXPECT_EQ(f->Habilitado("TxtMonto_0"), c.contableHabilitada);
    const std::string tipo = f->Texto("ChkElegir");
    EXPECT_EQ(f->Marca("ChkElegir", 0)->Value() == ui::vbChecked, tipo == "T");
    EXPECT_EQ(f->Marca("ChkElegir", 1)->Value() == ui::vbChecked, tipo == "P");
    if (c.fila.empty()) host_.Expect("Debe ingresar Base Tributaria");
    f->grabar->click();
    EXPECT_EQ(Creditos(), c.fila);
  }
}

// The credit layout stores the amount as plain digits; a second row with the same box, type
// and number is refused by either button; the annex table's row carries its annex, lot and
// kind and no control code, and its duplicate is found whatever the annex number.
TEST_F(EntradaCreditosTest, StoredRowsAndDuplicatesByEitherButton) {
  auto f = Entrada("136");
  Pon(*f, {{"cboNorma", "4"}, {"txtNumero", "DL-774 "}, {"TxtMtoRetenido", "00150"}});
  f->grabar->click();
  EXPECT_EQ(Creditos(), "136 4 DL-774 0000 00000 - - - 150 000000");
  EXPECT_EQ(f->Texto("txtNumero"), "") << "cleared for the next row";
  Pon(*f, {{"cboNorma", "4"}, {"txtNumero", "DL-774"}, {"TxtMtoRetenido", "9"}});
  host_.ExpectExact("Ya se registró el dato.", "Detalle Crédito por Reinversiones", ui::vbCritical);
  f->grabar->click();
  host_.Expect(std::string(kPregunta), ui::vbYes).Expect("Ya se registró el dato.");
  f->salir->click();
  EXPECT_EQ(Creditos(), "136 4 DL-774 0000 00000 - - - 150 000000");
  // The same norm under another box is another row.
  auto g = Entrada("125");
  Pon(*g, {{"cboNorma", "4"}, {"txtNumero", "DL-774"}, {"TxtMtoRetenido", "9"}});
  g->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF917CREDITOS").toText(), "2");

  auto a = Entrada("2", 1, "", "", "3");
  Pon(*a, {{"cboNorma", "1"}, {"txtNumero", "28109"}, {"TxtMtoRetenido", "0400"}});
  a->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT nro_anexo || ' ' || num_conc_lote || ' ' || tip_adi_ded || ' ' || tip_norma || ' ' || "
                        "num_norma || ' ' || mto_credito FROM TMPF915OTRAS")
                .toText(),
            "3 L-7 2 1 28109 400");
  auto b = Entrada("2", 1, "", "", "5");
  Pon(*b, {{"cboNorma", "1"}, {"txtNumero", "28109"}, {"TxtMtoRetenido", "1"}});
  host_.Expect("Ya se registró el dato.");
  b->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF915OTRAS").toText(), "1");
}

// Changing a row: its type and number are loaded and locked, the amounts loaded with their
// kind's effect, and Aceptar rewrites the row and closes.
TEST_F(EntradaCreditosTest, ChangingARowKeepsItsKey) {
  Db().Execute(
      "INSERT INTO TMPF917CREDITOS (tip_doc_d, doc_id_d, periodo, formulario, casilla, tip_norma, num_norma, "
      "anho_norma, art_norma, tipo, mto_base_cont, mto_base_trib, mto_credito, cnumero) VALUES (6, ?, '2009', '0917', "
      "'554', 3, '120-2008', '0000', '00000', 'P', '', '2500', '2500', '000000')",
      {kRuc});
  auto f = Entrada("554", 2, "3", "120-2008");
  f->show();
  EXPECT_EQ(f->Texto("CboNorma1"), "3");
  EXPECT_EQ(f->Texto("TxtNumero1"), "120-2008");
  EXPECT_FALSE(f->Habilitado("CboNorma1"));
  EXPECT_FALSE(f->Habilitado("TxtNumero1"));
  EXPECT_EQ(f->Texto("ChkElegir"), "P");
  EXPECT_FALSE(f->Habilitado("TxtMonto_0"));
  EXPECT_EQ(f->Texto("TxtMonto_2"), "2500");
  Pon(*f, {{"ChkElegir", "0"}, {"TxtMonto_0", "3000"}});
  EXPECT_EQ(f->Texto("TxtMonto_2"), "500");
  f->grabar->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Creditos(), "554 3 120-2008 0000 00000 T 3000 2500 500 000000");
}

// Typed numbers and amounts raise the question on Salir in the base layout too (No drops
// them); a choice alone does not. The norm number refuses the apostrophe in both layouts.
TEST_F(EntradaCreditosTest, TypedAmountsAskOnLeavingAndTheApostropheIsRefused) {
  auto f = Entrada("546");
  f->show();
  Pon(*f, {{"CboNorma1", "1"}, {"ChkElegir", "1"}});
  f->salir->click();
  EXPECT_FALSE(f->isVisible()) << "a choice alone asks nothing";
  auto g = Entrada("546");
  g->show();
  Pon(*g, {{"CboNorma1", "1"}, {"ChkElegir", "1"}, {"TxtMonto_1", "800"}});
  host_.ExpectExact(std::string(kPregunta), "Ingreso del detalle de Otras Adiciones", ui::vbQuestion | ui::vbYesNoCancel,
                    ui::vbNo);
  g->salir->click();
  EXPECT_FALSE(g->isVisible());
  EXPECT_EQ(Creditos(), "");
  for (const char* casilla : {"136", "554"}) {
    auto h = Entrada(casilla);
    ui::TextBox* numero = h->Caja(std::string(casilla) == "136" ? "txtNumero" : "TxtNumero1");
    for (int k : {int('\''), int('a'), int('7'), int('-')}) {
      int tecla = k;
      numero->KeyPress(tecla);
      EXPECT_EQ(tecla, k == '\'' ? 0 : k == 'a' ? int('A') : k) << casilla << " " << char(k);
    }
  }
}

// From the list of box 546: Nuevo, a permanent row, Aceptar, Salir; the list shows and hands
// back its total.
TEST_F(EntradaCreditosTest, FromTheListThroughTheEntryAndBack) {
  Entorno e = prueba::ConAvisos();
  e.ejecuta = [](QDialog& d) {
    d.show();
    QApplication::processEvents();
    if (auto* l = dynamic_cast<FrmListaDetalle*>(&d)) {
      l->cmdAccion[0]->click();
      EXPECT_EQ(l->total->Text(), "2,500");
      l->cmdAccion[3]->click();
    } else if (auto* f = dynamic_cast<FrmEntradaDetalle*>(&d)) {
      EXPECT_EQ(f->windowTitle().toStdString(), "Ingreso del detalle de Otras Adiciones");
      Pon(*f, {{"CboNorma1", "5"}, {"TxtNumero1", "1086"}, {"ChkElegir", "1"}, {"TxtMonto_1", "2500"}});
      f->grabar->click();
      f->salir->click();
    }
  };
  RegistraAnexos(e);
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo136", "", "546", false, "", {}).toText(), "2,500");
  EXPECT_EQ(Creditos(), "546 5 1086 0000 00000 P  2500 2500 000000");
}

}  // namespace
}  // namespace anexos
