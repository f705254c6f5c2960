#include "itan_documento_zona.h"

#include <gtest/gtest.h>

#include <string>

#include "base_declaracion.h"
#include "formulario911.h"
#include "puerto_trabajo.h"

namespace {

using namespace declaracion;

// The ITAN check boxes over a database with the working monthly rows of three assistants.
class ItanPagos : public prueba::BaseDeclaracion {
 protected:
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    static const EnlaceEvento tabla[] = {{Control::chkItanPagos, Evento::Click, chkItanPagos_Click}};
    trabajo_ = std::make_unique<PuertoTrabajoJet>(Db());
    control_ = std::make_unique<Controlador>(form_, form_.controlador().cadena, *trabajo_, vista_, tabla);
    // The declaration whose working rows these are, as its opening leaves the form.
    m().sRuc = prueba::kRuc;
    form_.f.clave = esquema::ClaveDeclaracion::Trabajo(prueba::kRuc, "2009", "0917");
    for (const char* tipo : {"7", "7", "4"}) {
      Db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, saluti, tipo_asist) "
                   "VALUES (6, ?, '2009', '0917', ?, '100', ?)",
                   {m().sRuc, std::to_string(200901 + filas_++), std::string(tipo)});
    }
    // As the loading left it, whatever the chain would make of it.
    auto cadena = std::move(m().Change);
    m().Change = nullptr;
    m().SetTexto(126, "(200)");
    m().Change = std::move(cadena);
  }
  void TearDown() override {
    control_.reset();
    ResetSharedState();
  }

  static jet::Database& Db() { return *goBaseDatos; }
  long Filas(const char* tipo) {
    return Db().OpenSnapshot("SELECT * FROM TMPACTA WHERE tipo_asist = ?", {std::string(tipo)}).RecordCount();
  }
  void Marca(int indice, int valor) {
    m().SetCheck(Control::chkItanPagos, indice, valor);  // runs the handler, as a click does
  }
  void EsperaAbierta126() {
    EXPECT_TRUE(m().TxtValor(126).enabled);
    EXPECT_EQ(m().TxtValor(126).fondo, Fondo::Cian);
  }
  void EsperaCerrada126() {
    EXPECT_FALSE(m().TxtValor(126).enabled);
    EXPECT_EQ(m().TxtValor(126).fondo, Fondo::Boton);
  }

  // The form's own table, but for the ITAN check box, would run steps this test does not look at.
  Formulario911 form_{nullptr};
  std::unique_ptr<PuertoTrabajoJet> trabajo_;
  PuertoVista vista_;
  std::unique_ptr<Controlador> control_;
  Modelo& m() { return form_.m; }
  int filas_ = 0;
};

TEST_F(ItanPagos, UncheckingCreditDiscardsTheITANRowsAndCheckingItReopensBox126Empty) {
  Marca(1, 1);
  EsperaAbierta126();
  EXPECT_EQ(m().Texto(126), "(200)");
  Marca(1, 0);
  EsperaCerrada126();
  EXPECT_EQ(m().Texto(126), "");
  EXPECT_EQ(Filas("7"), 0);
  EXPECT_EQ(Filas("4"), 1) << "the other assistants' rows stay";
  Marca(1, 1);
  EsperaAbierta126();
  EXPECT_EQ(m().Texto(126), "");
}

TEST_F(ItanPagos, ExpenseDecidesOnCreditToo) {
  Marca(1, 1);
  Marca(0, 1);  // credit ticked: box 126 only opens
  EsperaAbierta126();
  EXPECT_EQ(Filas("7"), 2);
  m().SetCheck(Control::chkItanPagos, 1, 0);
  Marca(0, 0);
  EsperaCerrada126();
  EXPECT_EQ(Filas("7"), 0);
}

TEST_F(ItanPagos, LoadingADeclarationWithBothTickedKeepsTheRowsAndBox126) {
  m().bCargando = true;
  Marca(0, 1);  // the loading ticks "Gasto" first
  EXPECT_FALSE(m().TxtValor(126).enabled);
  Marca(1, 1);
  m().bCargando = false;
  EsperaAbierta126();
  EXPECT_EQ(m().Texto(126), "(200)");
  EXPECT_EQ(Filas("7"), 2);
}

TEST_F(ItanPagos, AFailingDeleteIsReportedAndBox126StillCloses) {
  Db().Execute("CREATE TRIGGER rehusa BEFORE DELETE ON TMPACTA BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
  Marca(1, 1);
  host_.Expect("Error Número : ");
  Marca(1, 0);
  EsperaCerrada126();
  EXPECT_EQ(m().Texto(126), "");
  EXPECT_EQ(Filas("7"), 2);
}

std::string Documento(const std::string& codigo, const std::string& largo) {
  std::string item = codigo + "  -  DOC";
  item.resize(67, ' ');
  return item + largo + " 1 1";
}

TEST(DocumentoRepresentante, AnotherTypeEmptiesTheNumberAndLimitsIt) {
  Modelo m;
  m.SetComboItems(Control::cboTipDocRepLegal,
                  {std::string(75, ' '), Documento("01", " 8"), Documento("07", "12")});
  m.SetComboListIndex(Control::cboTipDocRepLegal, 1);
  cboTipDocRepLegal_Click(m);
  m.SetTexto(226, "12345678");
  m.AlgunCambio = false;
  // The type applied again keeps the number.
  cboTipDocRepLegal_Click(m);
  EXPECT_EQ(m.Texto(226), "12345678");
  EXPECT_EQ(m.Texto(225), "01");
  EXPECT_EQ(m.TxtValor(226).maxLength, 8);
  EXPECT_TRUE(m.AlgunCambio);
  // Another type empties it and takes its length.
  m.SetComboListIndex(Control::cboTipDocRepLegal, 2);
  cboTipDocRepLegal_Click(m);
  EXPECT_EQ(m.Texto(226), "");
  EXPECT_EQ(m.Texto(225), "07");
  EXPECT_EQ(m.TextoControl(Control::lblocul), "07");
  EXPECT_EQ(m.TxtValor(226).maxLength, 12);
  // The blank item: two blanks in box 225, no limit.
  m.SetTexto(226, "X1");
  m.SetComboListIndex(Control::cboTipDocRepLegal, 0);
  cboTipDocRepLegal_Click(m);
  EXPECT_EQ(m.Texto(225), "  ");
  EXPECT_EQ(m.TxtValor(226).maxLength, 0);
  EXPECT_EQ(m.Texto(226), "");
  // While loading, the stored number stays.
  m.SetTexto(226, "99");
  m.bCargando = true;
  m.SetComboListIndex(Control::cboTipDocRepLegal, 1);
  cboTipDocRepLegal_Click(m);
  EXPECT_EQ(m.Texto(226), "99");
}

TEST(ZonaContador, TheZoneCodeIsTheItemsLastTwoCharacters) {
  Modelo m;
  m.SetComboItems(Control::CmbZona, {std::string(115, ' '), "LIMA" + std::string(121, ' ') + "01"});
  m.SetComboListIndex(Control::CmbZona, 1);
  CmbZona_Click(m);
  EXPECT_EQ(m.Texto(209), "01");
  EXPECT_TRUE(m.AlgunCambio);
  m.SetComboListIndex(Control::CmbZona, 0);
  CmbZona_Click(m);
  EXPECT_EQ(m.Texto(209), "  ");
  int tabs = 0;
  CmbZona_KeyPress([&] { ++tabs; }, 13);
  CmbZona_KeyPress([&] { ++tabs; }, 'a');
  EXPECT_EQ(tabs, 1);
}

}  // namespace
