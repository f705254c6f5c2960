#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "cadena.h"
#include "datos_formulario.h"
#include "modal_host.h"
#include "salida_formulario.h"

namespace {

using namespace declaracion;

constexpr const char* kRuc = "20100066603";
constexpr const char* kOtro = "20000000010";
const std::string kPregunta = "¿La declaración ha sido modificada, desea guardar los cambios?";

// Leaving the form over a family database with the program's tables: the stored declaration of
// kRuc (its tax 1,000), the status bar, the save and the data controls recorded.
// The open declaration's year and form.
const esquema::ClaveDeclaracion kAbierta = esquema::ClaveDeclaracion::Trabajo("", "2009", "0917");

class SalidaCancelar : public prueba::BaseDeclaracion {
 protected:
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    m.sUbigeo = "150101";
    gaDistribucion(476, 430) = "5";
    s.barraEstado = [this](const std::string& ruc, const std::string& nombre, const std::string& periodo,
                           const std::string& formulario) { barras.push_back(ruc + "|" + nombre + "|" + periodo + "|" + formulario); };
    s.datos = &datos;
    datos.dtaSocios.SetRecordSource(Db(), "SELECT 1 AS fila");  // one row, to see it let go
    datos.dtaSocios.Refresh();
  }
  void TearDown() override { ResetSharedState(); }

  static jet::Database& Db() { return *goBaseDatos; }

  void Cabecera(const std::string& ruc, const std::string& cNumero) {
    Db().Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ESTADO, cNumero) VALUES (6, ?, '2009', "
                 "'0917', 1, ?)",
                 {ruc, cNumero});
  }
  void Acta(const std::string& ruc) {
    Db().Execute("INSERT INTO ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, saluti, TIPO_ASIST) VALUES (6, ?, "
                 "'2009', '0917', '200903', '100', '4')",
                 {ruc});
  }
  long Filas(const std::string& tabla, const std::string& ruc) {
    return Db().OpenSnapshot("SELECT * FROM " + tabla + " WHERE DOC_ID_D = ?", {ruc}).RecordCount();
  }
  long Estado(const std::string& ruc) {
    return static_cast<long>(Db().Lookup("SELECT ESTADO FROM CAB WHERE DOC_ID_D = ?", {ruc}).toInt());
  }

  // A stored declaration opened through "&Modificar": not exonerated, its tax on screen.
  void Existente(const char* impuesto) {
    Cabecera(kRuc, "123456");
    Det(kRuc, "113", "1000");
    giOpcionMenu = 1;
    m.iAccion = 1;
    m.sRuc = kRuc;
    m.SetTextoControl(Control::txtNumRUC, kRuc);
    m.SeleccionaOpcion(Control::OptTipoCont, 0);
    m.SetTexto(113, impuesto);
  }
  // A new declaration of kRuc accepted, with the header, box and monthly rows an assistant wrote.
  void NuevaConAsistente() {
    Cabecera(kRuc, "0");
    Det(kRuc, "128", "(700)");
    Acta(kRuc);
    m.iAccion = 0;
    m.sRuc = kRuc;
    m.sPuedeRegistrar = "S";
  }
  // Left without saving: what the two ways out reset.
  void EsperaSalidaSinGrabar() {
    EXPECT_EQ(barras, (std::vector<std::string>{"||2009|0917"}));
    EXPECT_EQ(m.sUbigeo, "");
    EXPECT_EQ(datos.dtaSocios.RecordCount(), 0);
    EXPECT_EQ(gaDistribucion(476, 430), "");
    EXPECT_EQ(giEstadoValidacion, 3);
  }

  Modelo m;
  DatosFormulario datos;
  ServiciosSalida s;
  std::vector<std::string> barras;
};

TEST_F(SalidaCancelar, AnUnmodifiedDeclarationLeavesWithoutAQuestionAndItsHeaderAsItWas) {
  Existente("1,000");
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
  EXPECT_EQ(Estado(kRuc), 1);
  EXPECT_EQ(Filas("CAB", kRuc), 1);
  EsperaSalidaSinGrabar();
}

TEST_F(SalidaCancelar, ARecomputedTaxMarksTheHeaderWhateverTheAnswer) {
  Existente("1,200");
  m.AlgunCambio = true;
  host_.ExpectExact(kPregunta, std::string(kTituloFrm911), ui::vbQuestion + ui::vbYesNo, ui::vbNo);
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
  EXPECT_EQ(Estado(kRuc), kEstadoInconsistente);
  EXPECT_EQ(Filas("DET", kRuc), 1) << "a stored declaration is never deleted";
  EsperaSalidaSinGrabar();
}

TEST_F(SalidaCancelar, TheTaxIsNotCheckedForAnExoneratedAnITFOnlyRectificationASentCopyOrAnotherMenu) {
  struct Caso {
    const char* que;
    void (*prepara)(Modelo&);
  };
  const Caso casos[] = {
      {"exonerated", [](Modelo& m) { m.SeleccionaOpcion(Control::OptTipoCont, 1); }},
      {"rectifies the ITF alone",
       [](Modelo& m) {
         m.SeleccionaOpcion(Control::OptRectifica, 1);
         m.SetCheck(Control::ChkITF, 1);
       }},
      {"sent copy", [](Modelo& m) { m.bHistorico = true; }},
      {"a payment import set the menu to 0", [](Modelo&) { giOpcionMenu = 0; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Db().Execute("DELETE FROM CAB");
    Db().Execute("DELETE FROM DET");
    m.QuitaOpcion(Control::OptRectifica);
    m.SetCheck(Control::ChkITF, 0);
    m.bHistorico = false;
    Existente("1,200");
    c.prepara(m);
    EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
    EXPECT_EQ(Estado(kRuc), 1);
  }
  // Rectifying the income tax as well is checked.
  Db().Execute("DELETE FROM CAB");
  Db().Execute("DELETE FROM DET");
  Existente("1,200");
  m.SeleccionaOpcion(Control::OptRectifica, 1);
  m.SetCheck(Control::ChkITF, 1);
  m.SetCheck(Control::ChkRenta, 1);
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
  EXPECT_EQ(Estado(kRuc), kEstadoInconsistente);
}

TEST_F(SalidaCancelar, ANeverSavedNewDeclarationIsDeletedWhenLeftWithoutSaving) {
  NuevaConAsistente();
  Cabecera(kOtro, "0");
  m.AlgunCambio = true;
  host_.Expect(kPregunta, ui::vbNo);
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
  for (const char* t : {"CAB", "DET", "ACTA"}) EXPECT_EQ(Filas(t, kRuc), 0) << t;
  EXPECT_EQ(Filas("CAB", kOtro), 1);
  EsperaSalidaSinGrabar();
}

TEST_F(SalidaCancelar, ARefusedPickDeletesNothingOfTheTaxpayerOnScreen) {
  // kRuc's declaration was begun by an assistant in an earlier session; picking it for a new
  // declaration was refused, so the form accepted no taxpayer.
  NuevaConAsistente();
  m.sPuedeRegistrar = "N";
  m.sRuc.clear();
  m.SetComboTexto(Control::CmbRuc, std::string(kRuc) + "    EMPRESA");
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
  for (const char* t : {"CAB", "DET", "ACTA"}) EXPECT_EQ(Filas(t, kRuc), 1) << t;
}

TEST_F(SalidaCancelar, YesLeavesOnlyWhenTheSaveCompleted) {
  NuevaConAsistente();
  m.AlgunCambio = true;
  int grabaciones = 0;
  bool completa = false;
  s.grabar = [&] {
    ++grabaciones;
    return completa;
  };
  // The save stopped at one of its checks: the form stays open, nothing deleted or reset.
  host_.Expect(kPregunta, ui::vbYes);
  EXPECT_FALSE(CmdCancelar_Click(m, Db(), kAbierta, s));
  EXPECT_EQ(grabaciones, 1);
  EXPECT_EQ(Filas("CAB", kRuc), 1);
  EXPECT_EQ(m.sUbigeo, "150101");
  EXPECT_TRUE(barras.empty());

  // Saved: the form closes; the status bar and the data controls are the save's.
  completa = true;
  host_.Expect(kPregunta, ui::vbYes);
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
  EXPECT_EQ(Filas("CAB", kRuc), 1);
  EXPECT_EQ(m.sUbigeo, "");
  EXPECT_EQ(gaDistribucion(476, 430), "");
  EXPECT_TRUE(barras.empty());
  EXPECT_EQ(datos.dtaSocios.RecordCount(), 1);
}

TEST_F(SalidaCancelar, ASentCopyIsAskedOnlyOutsideRecoverModeAndNeverLosesRows) {
  Cabecera(kRuc, "0");
  m.iAccion = 1;
  m.bHistorico = true;
  m.sRuc = kRuc;
  m.AlgunCambio = true;
  gbRecupera = true;
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));  // no question expected
  gbRecupera = false;
  int grabaciones = 0;
  s.grabar = [&] { return ++grabaciones > 0; };
  host_.Expect(kPregunta, ui::vbYes);
  EXPECT_TRUE(CmdCancelar_Click(m, Db(), kAbierta, s));
  EXPECT_EQ(grabaciones, 1);
  EXPECT_EQ(Filas("CAB", kRuc), 1);
}

TEST_F(SalidaCancelar, AFailingStatementIsReportedAndTheFormStaysOpenWithNothingHalfDeleted) {
  NuevaConAsistente();
  Db().Execute("CREATE TRIGGER rehusa BEFORE DELETE ON ACTA BEGIN SELECT RAISE(ABORT, 'rehusada'); END");
  host_.Expect("Error Número : ");
  EXPECT_FALSE(CmdCancelar_Click(m, Db(), kAbierta, s));
  for (const char* t : {"CAB", "DET", "ACTA"}) EXPECT_EQ(Filas(t, kRuc), 1) << t;
  EXPECT_TRUE(barras.empty());
  EXPECT_EQ(m.sUbigeo, "150101");
}

}  // namespace
