// The annex sections of the declaration form on a database set up as the program's: the
// questions that open and close them, their buttons, the non-domiciled and partner sections and
// the grid events. Detail windows go through the real dispatcher; the tests register windows
// that add a row, as the detail windows do.
#include "anexos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "copias_trabajo.h"
#include "filas.h"
#include "formulario911.h"
#include "mod_objetos.h"

namespace {

using declaracion::Control;
using declaracion::Evento;
using declaracion::Fondo;
using declaracion::Formulario911;
using declaracion::PeticionDetalle;
using prueba::kRuc;
using prueba::kRucOtro;
using C = Control;

constexpr const char* kTitulo = "917 Devadozidud Ador Eduzu Dirorora r oz Idure 2009 3ra. Categoría e ITF";
constexpr int kPregunta = ui::vbYesNo | ui::vbQuestion;
constexpr int kPreguntaNo = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;

// A detail window that runs a statement when shown (adds a row, as the real ones do) and
// records what it was given.
class Detalle : public ModObjetos::Ventana {
 public:
  Detalle(std::function<void()> alMostrar, std::vector<std::string>* miembros)
      : alMostrar_(std::move(alMostrar)), miembros_(miembros) {}
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& v) override {
    std::string valor;
    if (const auto* t = std::get_if<std::string>(&v)) valor = *t;
    else if (const auto* n = std::get_if<std::int16_t>(&v)) valor = std::to_string(*n);
    else if (const auto* b = std::get_if<bool>(&v)) valor = *b ? "V" : "F";
    else if (const auto* u = std::get_if<std::uint8_t>(&v)) valor = std::to_string(*u);
    else if (const auto* d = std::get_if<double>(&v)) valor = std::to_string(static_cast<long long>(*d));
    if (miembros_) miembros_->push_back(std::string(nombre) + "=" + valor);
  }
  void MuestraModal() override {
    if (alMostrar_) alMostrar_();
  }
  ModObjetos::Miembro Lee(std::string_view) const override { return std::string(); }

 private:
  std::function<void()> alMostrar_;
  std::vector<std::string>* miembros_;
};

class AnexosTest : public prueba::BaseDeclaracion {
 protected:
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    form = std::make_unique<Formulario911>(&db());
    form->m.iAccion = 1;
    form->m.sRuc = kRuc;
    form->m.SetTextoControl(C::txtNumRUC, kRuc);
    // The detail dispatcher, as the window sets it; every call also recorded.
    form->controlador().abreDetalle = [this](const PeticionDetalle& p) {
      llamadas.push_back(p);
      const ModObjetos::Parametros parametros(p.parametros.begin(), p.parametros.end());
      return ModObjetos::AbreDetalle(p.sRuc, p.iAccion, p.sObjeto, p.sTotal, p.sCasilla, p.bHistorico, p.sCorrel,
                                     parametros, p.queVe);
    };
  }
  void TearDown() override {
    ModObjetos::QuitaRegistros();
    form.reset();
    ResetSharedState();
  }

  // The working copies' data controls bound as the opening binds them.
  void Enlaza() {
    copias_trabajo::EnlazaDatos(db(), form->datos, false, esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"));
  }
  declaracion::Controlador& c() { return form->controlador(); }
  declaracion::Modelo& m() { return form->m; }

  void Alquiler(const std::string& ruc, int tipo, const std::string& nro, const std::string& monto = "100") {
    db().Execute("INSERT INTO TMPF909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc, "
                 "des_nom_razon, mto_alquiler) VALUES (6, ?, '2009', '0917', ?, ?, 'ARRENDADOR', ?)",
                 {ruc, tipo, nro, monto});
  }
  void Merma(int ind, const std::string& informe, int tipo, const std::string& nro) {
    db().Execute("INSERT INTO TMPF909MERMAS (tip_doc_d, doc_id_d, periodo, formulario, ind_inf_tecnico, "
                 "num_inf_tecnico, tip_documento, num_documento, mto_merma) VALUES (6, ?, '2009', '0917', ?, ?, ?, ?, "
                 "'50')",
                 {kRuc, ind, informe, tipo, nro});
  }
  void Operacion(int tipoOper, int correl, const std::string& nro) {
    db().Execute("INSERT INTO TMPF915OPERFIN (tip_doc_d, doc_id_d, periodo, formulario, ind_tipo_oper, correl_cont, "
                 "ind_plazo, tip_documento, num_documento) VALUES (6, ?, '2009', '0917', ?, ?, '1', 6, ?)",
                 {kRuc, tipoOper, correl, nro});
  }
  void Vehiculo(const std::string& categ, const std::string& placa) {
    db().Execute("INSERT INTO TMPF909VEHIC (tip_doc_d, doc_id_d, periodo, formulario, semana, cod_categ, des_placa) "
                 "VALUES (6, ?, '2009', '0917', 0, ?, ?)",
                 {kRuc, categ, placa});
  }
  void Regalia(const std::string& nro, vb::Date fecha) {
    db().Execute("INSERT INTO TMPF909REGALIAS (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, "
                 "num_documento, des_ape_nom, fec_contrato, mto_regalia) VALUES (6, ?, '2009', '0917', 6, ?, 'X', ?, "
                 "'10')",
                 {kRuc, nro, jet::Value(fecha)});
  }
  std::vector<std::string> Columna(const std::string& sql) {
    std::vector<std::string> out;
    for (auto rs = db().OpenSnapshot(sql); !rs.Eof(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().toText());
    return out;
  }
  // Registers a detail window that runs `sql` when shown.
  void Ventana(const std::string& clave, const std::string& sql = {}, const jet::Params& valores = {}) {
    ModObjetos::RegistraVentana(clave, [this, sql, valores] {
      return std::make_unique<Detalle>(
          [this, sql, valores] {
            if (!sql.empty()) db().Execute(sql, valores);
          },
          &miembros);
    });
  }
  bool Habilitada(C botones, C grilla) {
    return m().Enabled(botones, 0) && m().Enabled(botones, 1) && m().Enabled(botones, 2) && m().Enabled(grilla);
  }

  std::unique_ptr<Formulario911> form;
  std::vector<PeticionDetalle> llamadas;
  std::vector<std::string> miembros;
};

// ---- Section questions ----

// Each section's question: its confirmation text, exactly its rows of the declaration removed on
// Yes, the section closed, and the declaration modified.
TEST_F(AnexosTest, NoOnASectionWithRowsAsksItsOwnTextAndOnYesRemovesExactlyItsRowsAndClosesIt) {
  struct Caso {
    C pregunta, botones, grilla;
    const char* tabla;
    const char* insercion;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {C::OptAlquileres, C::cmdAlquileres, C::grdAlquileres, "TMPF909ALQUILER",
       "INSERT INTO TMPF909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc) VALUES (6, ?, "
       "'2009', '0917', 6, ?)",
       "Usted tiene registrado detalle de gastos por alquileres. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?"},
      {C::optAutos, C::cmdVehiculos, C::grdVehiculos, "TMPF909VEHIC",
       "INSERT INTO TMPF909VEHIC (tip_doc_d, doc_id_d, periodo, formulario, semana, cod_categ, des_placa) VALUES (6, "
       "?, '2009', '0917', 0, 'A2', ?)",
       "Usted tiene registrado detalle de Vehiculos. Si selecciona NO se eliminarán los registros. ¿Desea continuar?"},
      {C::OptDesmedros, C::cmdDesmedros, C::grdDesmedros, "TMPF909DESMEDROS",
       "INSERT INTO TMPF909DESMEDROS (tip_doc_d, doc_id_d, periodo, formulario, num_corr_desm, ind_destruccion, "
       "tip_documento, num_documento, id_juzg_paz) VALUES (6, ?, '2009', '0917', 1, 1, 6, ?, 'J')",
       "Usted tiene registrado detalle de Desmedros. Si selecciona NO se eliminarán los registros. ¿Desea continuar?"},
      {C::optDesuso, C::cmdDistribucion, C::grdDesuso, "TMPF915DESUSO",
       "INSERT INTO TMPF915DESUSO (tip_doc_d, doc_id_d, periodo, formulario, cod_activo, num_inf_tecnico, "
       "tip_documento, num_documento) VALUES (6, ?, '2009', '0917', '01', 'I-1', 6, ?)",
       "Usted tiene registrado detalle de deducciones por desuso u obsolescencia . Si selecciona NO se eliminarán "
       "los registros. ¿Desea continuar?"},
      {C::OptMermas, C::cmdMermas, C::grdMermas, "TMPF909MERMAS",
       "INSERT INTO TMPF909MERMAS (tip_doc_d, doc_id_d, periodo, formulario, ind_inf_tecnico, num_inf_tecnico, "
       "tip_documento, num_documento) VALUES (6, ?, '2009', '0917', 1, 'I-1', 6, ?)",
       "Usted tiene registrado detalle de Mermas. Si selecciona NO se eliminarán los registros. ¿Desea continuar?"},
      {C::OptPerdidaExtraord, C::cmdPerdidasExtraord, C::grdPerdidasExtraord, "TMPF909PEREXTRA",
       "INSERT INTO TMPF909PEREXTRA (tip_doc_d, doc_id_d, periodo, formulario, num_corr_perd, mto_caso_fort) VALUES "
       "(6, ?, '2009', '0917', 1, ?)",
       "Usted tiene registrado detalle de Pérdidas Extraordinarias. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?"},
      {C::OptRegalias, C::cmdRegalias, C::grdRegalias, "TMPF909REGALIAS",
       "INSERT INTO TMPF909REGALIAS (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, num_documento) VALUES "
       "(6, ?, '2009', '0917', 6, ?)",
       "Usted tiene registrado detalle de Regalías. Si selecciona NO se eliminarán los registros. ¿Desea continuar?"},
      {C::OptOperFinAdmin, C::cmdOperAdminis, C::grdOperAdministradas, "TMPF915OPERFIN",
       "INSERT INTO TMPF915OPERFIN (tip_doc_d, doc_id_d, periodo, formulario, ind_tipo_oper, correl_cont, "
       "num_documento) VALUES (6, ?, '2009', '0917', 1, 1, ?)",
       "Usted tiene registrado detalle de operaciones. Si selecciona NO se eliminarán los registros. ¿Desea "
       "continuar?"},
      {C::OptOperAdminFin, C::cmdAdministradorOper, C::grdAdmistOperaciones, "TMPF915OPERFIN",
       "INSERT INTO TMPF915OPERFIN (tip_doc_d, doc_id_d, periodo, formulario, ind_tipo_oper, correl_cont, "
       "num_documento) VALUES (6, ?, '2009', '0917', 2, 1, ?)",
       "Usted tiene registrado detalle de operaciones administradas. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(declaracion::Def(caso.pregunta).nombre);
    for (const char* t : {"TMPF909ALQUILER", "TMPF909VEHIC", "TMPF909DESMEDROS", "TMPF915DESUSO", "TMPF909MERMAS",
                          "TMPF909PEREXTRA", "TMPF909REGALIAS", "TMPF915OPERFIN"})
      db().Execute(std::string("DELETE FROM ") + t);
    db().Execute(caso.insercion, {kRuc, "O'NEIL;--"});
    db().Execute(caso.insercion, {kRucOtro, "OTRO"});  // another declaration's row: kept
    // The other financial-operation list's row: kept.
    db().Execute("INSERT INTO TMPF915OPERFIN (tip_doc_d, doc_id_d, periodo, formulario, ind_tipo_oper, correl_cont, "
                 "num_documento) VALUES (6, ?, '2009', '0917', ?, 9, 'LA OTRA')",
                 {kRuc, caso.pregunta == C::OptOperFinAdmin ? 2 : 1});
    const long long operaciones = Cuenta("TMPF915OPERFIN");
    Enlaza();
    m().AlgunCambio = false;
    m().SeleccionaOpcion(caso.pregunta, 1);
    ASSERT_TRUE(Habilitada(caso.botones, caso.grilla));
    host_.ExpectExact(caso.texto, kTitulo, kPregunta, ui::vbYes);
    m().SeleccionaOpcion(caso.pregunta, 0);
    EXPECT_FALSE(m().Enabled(caso.botones, 0) || m().Enabled(caso.botones, 1) || m().Enabled(caso.botones, 2) ||
                 m().Enabled(caso.grilla));
    EXPECT_TRUE(m().AlgunCambio) << "a confirmed delete marks the declaration modified";
    const std::string tabla = caso.tabla;
    if (tabla == "TMPF915OPERFIN") {
      EXPECT_EQ(Cuenta(tabla), operaciones - 1);
      EXPECT_EQ(Columna("SELECT num_documento FROM TMPF915OPERFIN WHERE doc_id_d = '" + std::string(kRuc) +
                        "' ORDER BY num_documento"),
                (std::vector<std::string>{"LA OTRA"}));
    } else {
      EXPECT_EQ(Columna("SELECT doc_id_d FROM " + tabla), (std::vector<std::string>{kRucOtro}));
    }
    EXPECT_EQ(form->datos.Busca(declaracion::RegistroDe(caso.pregunta)->datos).RecordCount(),
              0)
        << "the list shows the declaration's rows again, never another declaration's";
  }
}

// Rows written through the family's repository with the form's notices, as a detail window
// writes them, reach the section's list with no handler reading it again: at once outside a
// transaction, at the commit inside one, never for one rolled back; another family's rows
// leave the list as read.
TEST_F(AnexosTest, ASectionListFollowsTheRowsWrittenThroughItsRepository) {
  Alquiler(kRuc, 6, "20100000001");
  Enlaza();
  const declaracion::ControlDatos& dta = form->datos.dtaAlquileres;
  ASSERT_EQ(dta.RecordCount(), 1);
  const auto clave = form->ClaveTrabajo(kRuc);
  esquema::Filas alquileres(db(), "TMPF909ALQUILER", clave, esquema::Copia::Trabajo, &form->avisos);
  alquileres.Inserta({{"tipo_doc", jet::Value(6)}, {"nro_doc", jet::Value("20100000002")}});
  EXPECT_EQ(dta.RecordCount(), 2);
  {
    jet::Transaction t(db());
    alquileres.Borra({{"nro_doc", jet::Value("20100000001")}});
    EXPECT_EQ(dta.RecordCount(), 2);
    t.Commit();
  }
  EXPECT_EQ(dta.RecordCount(), 1);
  {
    jet::Transaction t(db());
    alquileres.Borra();
  }
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 1);
  EXPECT_EQ(dta.RecordCount(), 1);
  db().Execute("DELETE FROM TMPF909ALQUILER");
  esquema::Filas(db(), "TMPF909MERMAS", clave, esquema::Copia::Trabajo, &form->avisos).Inserta({});
  EXPECT_EQ(dta.RecordCount(), 1);
}

TEST_F(AnexosTest, DecliningTheConfirmationSelectsSiAgainAndChangesNothing) {
  Alquiler(kRuc, 6, "20100000001");
  Enlaza();
  m().SeleccionaOpcion(C::OptAlquileres, 1);
  host_.Expect("alquileres", ui::vbNo);
  m().SeleccionaOpcion(C::OptAlquileres, 0);
  EXPECT_EQ(m().Opcion(C::OptAlquileres), 1);
  EXPECT_TRUE(Habilitada(C::cmdAlquileres, C::grdAlquileres));
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 1);
}

// Without rows nothing is asked; only rentals, assets out of use and extraordinary losses mark
// the declaration modified by their answer.
TEST_F(AnexosTest, NoOnAnEmptySectionClosesItUnaskedAndOnlyThreeQuestionsMarkTheDeclaration) {
  Enlaza();
  for (const declaracion::RegistroAnexo& s : declaracion::RegistrosAnexo()) {
    SCOPED_TRACE(s.nombre);
    m().SeleccionaOpcion(s.pregunta, 1);
    m().AlgunCambio = false;
    m().SeleccionaOpcion(s.pregunta, 0);
    EXPECT_FALSE(m().Enabled(s.botones, 1));
    const bool marca = s.pregunta == C::OptAlquileres || s.pregunta == C::optDesuso || s.pregunta == C::OptPerdidaExtraord;
    EXPECT_EQ(m().AlgunCambio, marca);
  }
}

TEST_F(AnexosTest, ANewFormShutsEverySectionButTheVehiclesUntilItsQuestionIsAnsweredSi) {
  for (const declaracion::RegistroAnexo& s : declaracion::RegistrosAnexo()) {
    SCOPED_TRACE(std::string(s.nombre));
    const bool abierta = s.botones == C::cmdVehiculos;
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(m().Enabled(s.botones, i), abierta) << "button " << i;
  }
  Enlaza();
  m().SeleccionaOpcion(C::OptAlquileres, 1);
  EXPECT_TRUE(Habilitada(C::cmdAlquileres, C::grdAlquileres));
}

TEST_F(AnexosTest, NoBeforeTheSectionsAreBoundChangesNothing) {
  Alquiler(kRuc, 6, "20100000001");
  for (int i = 0; i <= 2; ++i) m().SetEnabled(C::cmdAlquileres, i, true);
  m().SeleccionaOpcion(C::OptAlquileres, 0);  // the loading's stored answer, before the binding
  EXPECT_TRUE(Habilitada(C::cmdAlquileres, C::grdAlquileres));
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 1);
  EXPECT_FALSE(m().AlgunCambio);
}

TEST_F(AnexosTest, VehiclesNoClearsBoxes876And877InTheSystemColourAndSiOpensThemWhite) {
  Enlaza();
  m().SetTexto(876, "5,000");
  m().SetTexto(877, "2");
  m().SeleccionaOpcion(C::optAutos, 0);
  for (int n : {876, 877}) {
    EXPECT_EQ(m().Texto(n), "");
    EXPECT_FALSE(m().TxtValor(n).enabled);
    EXPECT_EQ(m().TxtValor(n).fondo, Fondo::Sistema);
  }
  m().SeleccionaOpcion(C::optAutos, 1);
  for (int n : {876, 877}) {
    EXPECT_TRUE(m().TxtValor(n).enabled);
    EXPECT_EQ(m().TxtValor(n).fondo, Fondo::Blanco);
  }
}

TEST_F(AnexosTest, AFailedSectionDeleteIsReportedAndTheRowsStay) {
  Alquiler(kRuc, 6, "20100000001");
  Enlaza();
  db().Execute("CREATE TRIGGER no_borra BEFORE DELETE ON TMPF909ALQUILER BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
  m().SeleccionaOpcion(C::OptAlquileres, 1);
  host_.Expect("alquileres", ui::vbYes).Expect("Error Número : ");
  m().SeleccionaOpcion(C::OptAlquileres, 0);
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 1);
}

// ---- Donations ----

class DonacionesTest : public AnexosTest {
 protected:
  void SetUp() override {
    AnexosTest::SetUp();
    for (const char* casilla : {"249", "250", "264", "265", "509", "510", "519", "520"}) Det(kRuc, casilla, "7");
    Det(kRucOtro, "250", "7");
    db().Execute("INSERT INTO TMPF911DONAC (tip_doc_d, doc_id_d, periodo, formulario, tip_documento, num_documento) "
                 "VALUES (6, ?, '2009', '0917', 6, '1')",
                 {kRuc});
  }
  std::vector<std::string> Casillas(const std::string& ruc) {
    return Columna("SELECT CASILLA FROM DET WHERE DOC_ID_D = '" + ruc + "' ORDER BY CASILLA");
  }
};

TEST_F(DonacionesTest, NoEmptiesBox227AndDeletesTheDonationBoxesAndRowsUnasked) {
  m().SeleccionaOpcion(C::OptDonaciones, 1);
  EXPECT_EQ(m().TxtValor(227).fondo, Fondo::Cian);
  EXPECT_TRUE(m().TxtValor(227).enabled);
  EXPECT_TRUE(m().Enabled(C::lblDonaciones));
  m().SetTexto(227, "1,000");
  m().SeleccionaOpcion(C::OptDonaciones, 0);
  EXPECT_EQ(m().Texto(227), "");
  EXPECT_EQ(m().TxtValor(227).fondo, Fondo::Boton);
  EXPECT_FALSE(m().TxtValor(227).enabled);
  EXPECT_FALSE(m().Enabled(C::lblDonaciones));
  EXPECT_EQ(Casillas(kRuc), (std::vector<std::string>{"249", "265", "509", "520"}));
  EXPECT_EQ(Casillas(kRucOtro), (std::vector<std::string>{"250"}));
  EXPECT_EQ(Cuenta("TMPF911DONAC"), 0);
}

// Another group's handler forcing the answer No (an agreement answered No, an exonerated or
// unaffected taxpayer) reaches these handlers through the controller.
TEST_F(DonacionesTest, AForcedNoFromAnotherGroupReachesTheHandler) {
  EXPECT_TRUE(c().Dispara(C::OptDonaciones, Evento::Click, 0));
  EXPECT_EQ(Cuenta("TMPF911DONAC"), 0);
  Enlaza();
  EXPECT_TRUE(c().Dispara(C::OptAlquileres, Evento::Click, 0));
  EXPECT_FALSE(m().Enabled(C::cmdAlquileres, 0));
}

TEST_F(DonacionesTest, NothingIsDeletedWhileLoadingOrInASentDeclaration) {
  for (bool cargando : {true, false}) {
    m().bCargando = cargando;
    m().bHistorico = !cargando;
    m().SeleccionaOpcion(C::OptDonaciones, 0);
    m().QuitaOpcion(C::OptDonaciones);
    EXPECT_EQ(Casillas(kRuc).size(), 8u);
    EXPECT_EQ(Cuenta("TMPF911DONAC"), 1);
  }
}

TEST_F(DonacionesTest, AFailureOfEitherDeleteIsReportedAndLeavesBoth) {
  db().Execute("CREATE TRIGGER no_borra BEFORE DELETE ON TMPF911DONAC BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
  host_.Expect("Error Número : ");
  m().SeleccionaOpcion(C::OptDonaciones, 0);
  EXPECT_EQ(Casillas(kRuc).size(), 8u) << "both deletes are one transaction";
  EXPECT_EQ(Cuenta("TMPF911DONAC"), 1);
}

TEST_F(DonacionesTest, ASentDeclarationAnsweringNoOpensWithoutTouchingTheWorkingBoxes) {
  Hcab(kRuc, "001", jet::Value("1234"));
  Hdet(kRuc, "001", "819", "0");
  Formulario911 enviada(&db());
  enviada.m.iAccion = 1;
  enviada.m.sRuc = kRuc;
  enviada.m.sRazon = "EMPRESA";
  enviada.m.bHistorico = true;
  enviada.m.sCorrel = "001";
  ASSERT_TRUE(enviada.Form_Load());
  EXPECT_EQ(enviada.m.Opcion(C::OptDonaciones), 0);
  EXPECT_EQ(Casillas(kRuc).size(), 8u);
}

// ---- Buttons of the common scheme ----

TEST_F(AnexosTest, NuevoOpensTheSectionsWindowWithItsArrayAndTheAddedRowIsListedFirst) {
  Alquiler(kRuc, 6, "20100000009");
  Enlaza();
  Ventana("frmDetalleAlquileres",
          "INSERT INTO TMPF909ALQUILER (tip_doc_d, doc_id_d, periodo, formulario, tipo_doc, nro_doc) VALUES (6, ?, "
          "'2009', '0917', 1, '00000001')",
          {kRuc});
  c().fila[C::grdAlquileres] = 0;
  EXPECT_TRUE(c().Click(C::cmdAlquileres, 0));
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].sObjeto, "frmDetalleAlquileres");
  EXPECT_EQ(llamadas[0].iAccion, 1);
  EXPECT_EQ(llamadas[0].sRuc, kRuc);
  EXPECT_EQ(llamadas[0].parametros, (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(form->datos.dtaAlquileres.RecordCount(), 2);
  EXPECT_EQ(c().fila[C::grdAlquileres], 0);
  EXPECT_TRUE(m().AlgunCambio) << "a detail window that ran may have changed rows";
}

// A detail window marks the declaration only when it changed rows: one opened and left as it
// was (Salir after Modificar) hands back a result all the same.
TEST_F(AnexosTest, ADetailWindowLeftWithoutAChangeLeavesTheDeclarationUnmodified) {
  Alquiler(kRuc, 6, "20100000009");
  Enlaza();
  Ventana("frmDetalleAlquileres");
  c().fila[C::grdAlquileres] = 0;
  m().AlgunCambio = false;
  EXPECT_TRUE(c().Click(C::cmdAlquileres, 1));
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_FALSE(m().AlgunCambio);
  Ventana("frmDetalleAlquileres", "UPDATE TMPF909ALQUILER SET mto_alquiler = 10 WHERE doc_id_d = ?", {kRuc});
  EXPECT_TRUE(c().Click(C::cmdAlquileres, 1));
  EXPECT_TRUE(m().AlgunCambio);
}

TEST_F(AnexosTest, AnUnregisteredDetailWindowIsReportedAndNothingChanges) {
  Alquiler(kRuc, 6, "20100000009");
  Enlaza();
  host_.ExpectExact("La opción Nuevo de la sección Alquileres Pagados aún no está disponible.", "No disponible",
                    ui::vbExclamation);
  c().Click(C::cmdAlquileres, 0);
  EXPECT_EQ(form->datos.dtaAlquileres.RecordCount(), 1);
  EXPECT_FALSE(m().AlgunCambio);
}

// "&Modificar": the array of the current row's cells, and which row is current afterwards.
TEST_F(AnexosTest, ModificarHandsTheCurrentRowsCellsAndKeepsItsPlaceWhereTheSectionDoes) {
  for (const char* nro : {"A1", "A2", "A3"}) Alquiler(kRuc, 6, nro);
  for (const char* nro : {"M1", "M2", "M3"}) Merma(1, "I-1", 6, nro);
  Enlaza();
  Ventana("frmDetalleAlquileres");
  Ventana("frmDetalleMermas");
  c().fila[C::grdAlquileres] = 2;
  c().Click(C::cmdAlquileres, 1);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].iAccion, 2);
  EXPECT_EQ(llamadas[0].parametros, (std::vector<std::string>{"6", "A3"}));
  EXPECT_EQ(c().fila[C::grdAlquileres], 2) << "rentals keep the changed row current";
  c().fila[C::grdMermas] = 1;
  c().Click(C::cmdMermas, 1);
  ASSERT_EQ(llamadas.size(), 2u);
  EXPECT_EQ(llamadas[1].parametros, (std::vector<std::string>{"1", "I-1", "6", "M2"}));
  EXPECT_EQ(c().fila[C::grdMermas], 0) << "shrinkage shows the first row after the refresh";
}

// The changed row gone from the list when the window closes: the last row is current.
TEST_F(AnexosTest, ARememberedRowThatIsGoneLeavesTheLastRowCurrent) {
  db().Execute("INSERT INTO TMPF915DESUSO (tip_doc_d, doc_id_d, periodo, formulario, cod_activo, num_inf_tecnico, "
               "tip_documento, num_documento) VALUES (6, ?, '2009', '0917', '01', 'I', 6, 'A'), (6, ?, '2009', "
               "'0917', '02', 'I', 6, 'B'), (6, ?, '2009', '0917', '03', 'I', 6, 'C')",
               {kRuc, kRuc, kRuc});
  Enlaza();
  Ventana("frmDetalleDesuso", "DELETE FROM TMPF915DESUSO WHERE cod_activo = '03'");
  c().fila[C::grdDesuso] = 2;
  c().Click(C::cmdDistribucion, 1);
  EXPECT_EQ(form->datos.dtaDesuso.RecordCount(), 2);
  EXPECT_EQ(c().fila[C::grdDesuso], 1);
}

TEST_F(AnexosTest, RefusalsOfModificarAndEliminarSayWhyOrDoNothing) {
  Enlaza();
  struct Caso {
    C botones;
    int indice;
    const char* mensaje;  // nullptr: nothing at all
  };
  const Caso casos[] = {
      {C::cmdAlquileres, 1, "No existen datos para modificar."},
      {C::cmdAlquileres, 2, "No existen registros para eliminar."},
      {C::cmdDistribucion, 1, "No existen datos para modificar."},
      {C::cmdDistribucion, 2, "No existen datos para eliminar."},
      {C::cmdVehiculos, 1, "No existen datos para modificar."},
      {C::cmdVehiculos, 2, "No existen datos para eliminar."},
      {C::cmdAdministradorOper, 2, "Tiene que seleccionar el registro a eliminar."},
      {C::cmdOperAdminis, 2, "Tiene que seleccionar registro a eliminar."},
      {C::cmdMermas, 2, "Tiene que seleccionar registro a eliminar."},
      {C::cmdRegalias, 2, "Tiene que seleccionar registro a eliminar."},
      {C::cmdAdministradorOper, 1, nullptr},
      {C::cmdOperAdminis, 1, nullptr},
      {C::cmdDesmedros, 1, nullptr},
      {C::cmdMermas, 1, nullptr},
      {C::cmdPerdidasExtraord, 1, nullptr},
      {C::cmdRegalias, 1, nullptr},
      {C::cmdRegalias, 3, nullptr},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(std::string(declaracion::Def(caso.botones).nombre) + "(" + std::to_string(caso.indice) + ")");
    if (caso.mensaje) host_.ExpectExact(caso.mensaje, "Error", ui::vbCritical);
    c().Click(caso.botones, caso.indice);
  }
  EXPECT_TRUE(llamadas.empty());
  // A list with rows but none current: the empty current row.
  Alquiler(kRuc, 6, "A1");
  Enlaza();
  c().fila[C::grdAlquileres] = -1;
  host_.ExpectExact("Tiene que seleccionar el registro a modificar.", "Error", ui::vbCritical);
  c().Click(C::cmdAlquileres, 1);
  host_.ExpectExact("Tiene que seleccionar registro a eliminar.", "Error", ui::vbCritical);
  c().Click(C::cmdAlquileres, 2);
  EXPECT_TRUE(llamadas.empty());
}

// "&Eliminar": the question, and exactly the selected row removed, whatever its cells hold.
TEST_F(AnexosTest, EliminarAsksAndRemovesOnlyTheSelectedRow) {
  Alquiler(kRuc, 6, "O'X;--");
  Alquiler(kRuc, 1, "O'X;--");  // the same number under another document type
  Alquiler(kRuc, 6, "B");
  Enlaza();
  m().AlgunCambio = false;
  c().fila[C::grdAlquileres] = 1;
  const jet::Value elegido = declaracion::Celda(c(), C::grdAlquileres, form->datos.dtaAlquileres, "nro_doc");
  const jet::Value tipo = declaracion::Celda(c(), C::grdAlquileres, form->datos.dtaAlquileres, "tipo_doc");
  ASSERT_FALSE(elegido.isNull());
  host_.ExpectExact("Desea eliminar los datos del alquiler ?", kTitulo, kPreguntaNo, ui::vbNo);
  c().Click(C::cmdAlquileres, 2);
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 3);
  EXPECT_FALSE(m().AlgunCambio);
  host_.ExpectExact("Desea eliminar los datos del alquiler ?", kTitulo, kPreguntaNo, ui::vbYes);
  c().Click(C::cmdAlquileres, 2);
  EXPECT_EQ(Cuenta("TMPF909ALQUILER"), 2);
  EXPECT_EQ(db().Lookup("SELECT count(*) FROM TMPF909ALQUILER WHERE tipo_doc = ? AND nro_doc = ?", {tipo, elegido})
                .toInt(),
            0);
  EXPECT_TRUE(m().AlgunCambio);
  EXPECT_EQ(form->datos.dtaAlquileres.RecordCount(), 2);
  EXPECT_EQ(c().fila[C::grdAlquileres], 0);
}

TEST_F(AnexosTest, EachSectionsDeleteQuestionAndKeyRemoveOneRowOfTwins) {
  // Twins: rows that differ in the last key column only.
  db().Execute("INSERT INTO TMPF909DESMEDROS (tip_doc_d, doc_id_d, periodo, formulario, num_corr_desm, "
               "ind_destruccion, tip_documento, num_documento, id_juzg_paz) VALUES (6, ?, '2009', '0917', 1, 1, 6, "
               "'D', 'J'), (6, ?, '2009', '0917', 2, 1, 6, 'D', 'J')",
               {kRuc, kRuc});
  Operacion(1, 1, "X");
  Operacion(2, 1, "X");
  Regalia("R", vb::Date{2009, 3, 15});
  Regalia("R", vb::Date{2009, 3, 16});
  Vehiculo("A2", "PLACA-1");
  Vehiculo("A3", "PLACA-1");
  Merma(1, "I-1", 6, "M");
  Merma(2, "I-1", 6, "M");
  db().Execute("INSERT INTO TMPF909PEREXTRA (tip_doc_d, doc_id_d, periodo, formulario, num_corr_perd) VALUES "
               "(6, ?, '2009', '0917', 1), (6, ?, '2009', '0917', 2)",
               {kRuc, kRuc});
  db().Execute("INSERT INTO TMPF915DESUSO (tip_doc_d, doc_id_d, periodo, formulario, cod_activo, num_inf_tecnico, "
               "tip_documento, num_documento) VALUES (6, ?, '2009', '0917', '01', 'I', 6, 'N'), (6, ?, '2009', "
               "'0917', '02', 'I', 6, 'N')",
               {kRuc, kRuc});
  Enlaza();
  struct Caso {
    C botones;
    const char* tabla;
    const char* pregunta;
    int estilo;
    long long quedan;
  };
  const Caso casos[] = {
      {C::cmdDesmedros, "TMPF909DESMEDROS", "Desea eliminar los datos del desmedro ?", kPreguntaNo, 1},
      {C::cmdOperAdminis, "TMPF915OPERFIN", "Desea eliminar los datos de la operacion ?", kPreguntaNo, 1},
      {C::cmdAdministradorOper, "TMPF915OPERFIN", "Desea eliminar los datos de la operacion ?", kPreguntaNo, 0},
      {C::cmdRegalias, "TMPF909REGALIAS", "Desea eliminar los datos de la regalía ?", kPreguntaNo, 1},
      {C::cmdVehiculos, "TMPF909VEHIC", "¿ Esta seguro de eliminar el registro ? ", kPregunta, 1},
      {C::cmdMermas, "TMPF909MERMAS", "Desea eliminar los datos de la merma ?", kPreguntaNo, 1},
      {C::cmdPerdidasExtraord, "TMPF909PEREXTRA", "Desea eliminar los datos de la pérdida extraordinaria ?",
       kPreguntaNo, 1},
      {C::cmdDistribucion, "TMPF915DESUSO", "¿Esta seguro de eliminar el registro?", ui::vbYesNo | ui::vbInformation,
       1},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(declaracion::Def(caso.botones).nombre);
    host_.ExpectExact(caso.pregunta, kTitulo, caso.estilo, ui::vbYes);
    c().Click(caso.botones, 2);
    EXPECT_EQ(Cuenta(caso.tabla), caso.quedan);
  }
  // The first royalty (15 March) went, found by its date's value.
  EXPECT_EQ(Columna("SELECT fec_contrato FROM TMPF909REGALIAS"), (std::vector<std::string>{"16/03/2009"}));
  EXPECT_EQ(Columna("SELECT cod_categ FROM TMPF909VEHIC"), (std::vector<std::string>{"A3"}));
}

TEST_F(AnexosTest, ADeclinedDeleteOfAssetsOutOfUseOrVehiclesMakesTheFirstRowCurrent) {
  Vehiculo("A2", "P1");
  Vehiculo("A3", "P2");
  Enlaza();
  c().fila[C::grdVehiculos] = 1;
  host_.Expect("registro", ui::vbNo);
  c().Click(C::cmdVehiculos, 2);
  EXPECT_EQ(c().fila[C::grdVehiculos], 0);
  EXPECT_EQ(Cuenta("TMPF909VEHIC"), 2);
}

TEST_F(AnexosTest, AFailedButtonDeleteIsReportedAndTheRowStays) {
  Merma(1, "I-1", 6, "M");
  Enlaza();
  db().Execute("CREATE TRIGGER no_borra BEFORE DELETE ON TMPF909MERMAS BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
  host_.Expect("merma", ui::vbYes).Expect("Error Número : ");
  c().Click(C::cmdMermas, 2);
  EXPECT_EQ(Cuenta("TMPF909MERMAS"), 1);
  EXPECT_FALSE(m().AlgunCambio);
}

TEST_F(AnexosTest, VehiclesOfANewDeclarationFollowTheTaxpayerPickedNow) {
  Vehiculo("A2", "P1");
  db().Execute("INSERT INTO TMPF909VEHIC (tip_doc_d, doc_id_d, periodo, formulario, semana, cod_categ, des_placa) "
               "VALUES (6, ?, '2009', '0917', 0, 'A4', 'OTRA')",
               {kRucOtro});
  Enlaza();
  EXPECT_EQ(form->datos.dtaVehiculos.RecordCount(), 1) << "the declaration's own vehicles only";
  m().iAccion = 0;
  m().sRuc = kRucOtro;
  Ventana("frmDetVehiculos");
  c().Click(C::cmdVehiculos, 1);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].parametros, (std::vector<std::string>{"A4", "OTRA"}));
}

// ---- Non-domiciled beneficiaries ----

class NoDomiciliadosPrueba : public AnexosTest {
 protected:
  void SetUp() override {
    AnexosTest::SetUp();
    Beneficiario("ALFA", "1", "D-1", "1000");
    Beneficiario("BETA", "1", "D-2", "500");
    for (const char* tabla : {"F909GNDOMRRTA", "TMPF909GNDOMRRTA"})
      for (const char* denom : {"01", "02", "03"})
        db().Execute(std::string("INSERT INTO ") + tabla +
                         " (tip_doc_d, doc_id_d, periodo, formulario, semana, tipo_doc, nro_doc, cod_denom) VALUES "
                         "(6, ?, '2009', '0917', 0, '1', ?, ?)",
                     {kRuc, "D-1", denom});
    form->datos.dtaNoDomiciliados.SetRecordSource(
        db(), "SELECT * FROM F909NODOMIC WHERE doc_id_d = ? ORDER BY Beneficiario", {kRuc});
    form->datos.dtaNoDomiciliados.Refresh();
  }
  void Beneficiario(const std::string& nombre, const std::string& tipo, const std::string& nro,
                    const std::string& noRetencion) {
    db().Execute("INSERT INTO F909NODOMIC (tip_doc_d, doc_id_d, periodo, formulario, semana, tipo_doc, nro_doc, "
                 "Beneficiario, cod_pais, direccion, No_retencion) VALUES (6, ?, '2009', '0917', 0, ?, ?, ?, '9999', "
                 "'CALLE 1', ?)",
                 {kRuc, tipo, nro, nombre, noRetencion});
  }
};

TEST_F(NoDomiciliadosPrueba, NuevoAndModificarHandTheDetailWindowTheRucAndTheSelectedRow) {
  Ventana("frmNoDomic");
  c().Click(C::cmdNoDomic, 0);
  c().fila[C::grdGastos] = 1;
  c().Click(C::cmdNoDomic, 1);
  ASSERT_EQ(llamadas.size(), 2u);
  EXPECT_EQ(llamadas[0].iAccion, 0);
  EXPECT_EQ(llamadas[1].iAccion, 1);
  EXPECT_EQ(llamadas[1].sRuc, kRuc);
  EXPECT_EQ(llamadas[0].sRuc, kRuc);
  EXPECT_EQ(llamadas[0].noDomiciliado, std::nullopt);
  ASSERT_TRUE(llamadas[1].noDomiciliado);
  EXPECT_EQ(llamadas[1].noDomiciliado->beneficiario, "BETA");
  EXPECT_EQ(llamadas[1].noDomiciliado->numDoc, "D-2");
  EXPECT_EQ(llamadas[1].noDomiciliado->tipoDoc, "1");
  EXPECT_EQ(llamadas[1].noDomiciliado->pais, "9999");
  EXPECT_EQ(llamadas[1].noDomiciliado->direccion, "CALLE 1");
  EXPECT_EQ(llamadas[1].noDomiciliado->retencion, "500");
}

TEST_F(NoDomiciliadosPrueba, EliminarRemovesTheBeneficiaryAndAllItsExpensesStoredAndWorkingAtOnce) {
  c().fila[C::grdGastos] = 0;
  host_.ExpectExact("Si Elimina los datos de No domiciliados eliminará también el detalle de Gastos. ¿Confirma que "
                    "va a eliminar?",
                    kTitulo, kPreguntaNo, ui::vbYes);
  c().Click(C::cmdNoDomic, 2);
  EXPECT_EQ(Columna("SELECT Beneficiario FROM F909NODOMIC"), (std::vector<std::string>{"BETA"}));
  EXPECT_EQ(Cuenta("F909GNDOMRRTA"), 0);
  EXPECT_EQ(Cuenta("TMPF909GNDOMRRTA"), 0);
  EXPECT_EQ(form->datos.dtaNoDomiciliados.RecordCount(), 1);
  EXPECT_TRUE(m().AlgunCambio);
}

TEST_F(NoDomiciliadosPrueba, AFailureOfAnyOfTheThreeDeletesLeavesAllThreeTablesAsTheyWere) {
  db().Execute("CREATE TRIGGER no_borra BEFORE DELETE ON F909GNDOMRRTA BEGIN SELECT RAISE(ABORT, 'bloqueada'); END");
  c().fila[C::grdGastos] = 0;
  host_.Expect("No domiciliados", ui::vbYes).Expect("Error Número : ");
  c().Click(C::cmdNoDomic, 2);
  EXPECT_EQ(Cuenta("F909NODOMIC"), 2);
  EXPECT_EQ(Cuenta("TMPF909GNDOMRRTA"), 3);
  EXPECT_EQ(Cuenta("F909GNDOMRRTA"), 3);
}

TEST_F(NoDomiciliadosPrueba, WithoutACurrentRowModificarAndEliminarDoNothing) {
  c().fila[C::grdGastos] = -1;
  c().Click(C::cmdNoDomic, 1);
  c().Click(C::cmdNoDomic, 2);
  EXPECT_TRUE(llamadas.empty());
  EXPECT_EQ(Cuenta("F909NODOMIC"), 2);
}

TEST_F(NoDomiciliadosPrueba, TheTotalNotSubjectToWithholdingFollowsTheRowChange) {
  c().Dispara(C::grdGastos, Evento::FilaCambia, 0);
  EXPECT_EQ(m().TextoControl(C::txtTotalNoSujeto), "1,500");
  EXPECT_TRUE(m().AlgunCambio);
  db().Execute("DELETE FROM F909NODOMIC");
  c().Dispara(C::grdGastos, Evento::FilaCambia, 0);
  EXPECT_EQ(m().TextoControl(C::txtTotalNoSujeto), "") << "none: empty, not 0";
  // A sent copy: its own rows.
  db().Execute("INSERT INTO HF909NODOMIC (tip_doc_d, doc_id_d, periodo, formulario, semana, Correl, tipo_doc, "
               "nro_doc, No_retencion) VALUES (6, ?, '2009', '0917', 0, '001', '1', 'H', '2500')",
               {kRuc});
  m().bHistorico = true;
  m().sCorrel = "001";
  c().Dispara(C::grdGastos, Evento::FilaCambia, 0);
  EXPECT_EQ(m().TextoControl(C::txtTotalNoSujeto), "2,500");
}

// ---- Partners ----

class SociosTest : public AnexosTest {
 protected:
  void Socios(int n) {
    db().Execute("DELETE FROM TMPF909SOCIOS");
    for (int i = 0; i < n; ++i)
      db().Execute("INSERT INTO TMPF909SOCIOS (tip_doc_d, doc_id_d, periodo, formulario, tipo_socio, tipo_doc_socio, "
                   "nro_doc_socio) VALUES (6, ?, '2009', '0917', '01', 1, ?)",
                   {kRuc, std::to_string(10000 + i)});
    Enlaza();
  }
};

TEST_F(SociosTest, NuevoOpensUpTo99PartnersAndRefusesAtTheHundredth) {
  Ventana("frmDetalleSocios");
  Socios(99);
  c().Click(C::cmdSocios, 0);
  ASSERT_EQ(llamadas.size(), 1u);
  EXPECT_EQ(llamadas[0].iAccion, 1);
  EXPECT_EQ(llamadas[0].parametros, (std::vector<std::string>{"", "", ""}));
  Socios(100);
  host_.ExpectExact(" Solo deben registrarse los 100 principales socios. Estan registrados 100", kTitulo,
                    ui::vbCritical);
  c().Click(C::cmdSocios, 0);
  EXPECT_EQ(llamadas.size(), 1u);
}

TEST_F(SociosTest, ModificarImportarAndEliminar) {
  Ventana("frmDetalleSocios");
  Ventana("frmImportarSocios");
  Socios(0);
  host_.ExpectExact(" No existen registros para modificar", kTitulo, ui::vbCritical);
  c().Click(C::cmdSocios, 1);
  host_.ExpectExact("Tiene que seleccionar registro a eliminar.", "Error", ui::vbCritical);
  c().Click(C::cmdSocios, 2);
  Socios(37);
  c().fila[C::grdPricipalesSocios] = 2;
  c().Click(C::cmdSocios, 1);
  c().Click(C::cmdSocios, 3);
  ASSERT_EQ(llamadas.size(), 2u);
  EXPECT_EQ(llamadas[0].iAccion, 2);
  EXPECT_EQ(llamadas[0].parametros, (std::vector<std::string>{"01", "1", "10002"}));
  EXPECT_EQ(llamadas[1].sObjeto, "frmImportarSocios");
  EXPECT_EQ(llamadas[1].parametros, (std::vector<std::string>{"37"}));
  EXPECT_NE(std::find(miembros.begin(), miembros.end(), "sRegActuales=37"), miembros.end());
  c().fila[C::grdPricipalesSocios] = 2;
  host_.ExpectExact("Desea eliminar los datos del socio ?", kTitulo, kPreguntaNo, ui::vbYes);
  c().Click(C::cmdSocios, 2);
  EXPECT_EQ(Cuenta("TMPF909SOCIOS"), 36);
  EXPECT_EQ(db().Lookup("SELECT count(*) FROM TMPF909SOCIOS WHERE nro_doc_socio = '10002'").toInt(), 0);
}

// ---- Grid events ----

TEST_F(AnexosTest, ADoubleClickRunsModificarUnlessTheDeclarationIsASentOne) {
  Vehiculo("A2", "P1");
  db().Execute("INSERT INTO TMPF915DESUSO (tip_doc_d, doc_id_d, periodo, formulario, cod_activo, num_inf_tecnico, "
               "tip_documento, num_documento) VALUES (6, ?, '2009', '0917', '01', 'I', 6, 'N')",
               {kRuc});
  Enlaza();
  Ventana("frmDetVehiculos");
  Ventana("frmDetalleDesuso");
  m().bHistorico = true;
  for (C grilla : {C::grdVehiculos, C::grdDistribucion, C::grdGastos}) c().Dispara(grilla, Evento::DblClick);
  EXPECT_TRUE(llamadas.empty());
  m().bHistorico = false;
  c().Dispara(C::grdVehiculos, Evento::DblClick);
  c().Dispara(C::grdDistribucion, Evento::DblClick);  // the row of the assets out of use list
  ASSERT_EQ(llamadas.size(), 2u);
  EXPECT_EQ(llamadas[0].sObjeto, "frmDetVehiculos");
  EXPECT_EQ(llamadas[0].iAccion, 2);
  EXPECT_EQ(llamadas[1].sObjeto, "frmDetalleDesuso");
  EXPECT_EQ(llamadas[1].parametros, (std::vector<std::string>{"01", "I", "6", "N"}));
}

TEST_F(AnexosTest, MovingTheRowOfTheVehicleOrDistributionGridMarksTheDeclaration) {
  for (C grilla : {C::grdVehiculos, C::grdDistribucion}) {
    m().AlgunCambio = false;
    c().Dispara(grilla, Evento::FilaCambia, 0);
    EXPECT_TRUE(m().AlgunCambio);
  }
}

}  // namespace
