// The save command over the model, the form's other controls, the database and the modal host.
#include "grabacion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cadena.h"
#include "grabacion_prueba.h"
#include "shared_state.h"
#include "volcado.h"

namespace {

using namespace grabacion_prueba;
using declaracion::CmdGrabar_Click;
using C = declaracion::Control;

const std::string kTitulo(declaracion::kTituloFrm911);
// Also the initial value of mensaje151, so the saved prompt expected in the tests is the text the
// mensajeError stub returns for code 151.
constexpr const char* kGrabada = "La declaración ha sido grabada satisfactoriamente.";

// Holds one model and one set of stub services. A test adjusts them, queues the prompts it expects
// on the host and then calls Grabar, which raises them.
class GrabarTest : public GrabacionPrueba {
 protected:
  void SetUp() override {
    GrabacionPrueba::SetUp();
    Prepara();
  }
  // A working declaration answered enough to be saved.
  void Prepara() {
    // The table of refusals calls this before each row, so whatever a row changes or a refused
    // save leaves behind has to be put back here, or the next row inherits it.
    RestableceForma(m);
    m.SetTab(declaracion::Control::SSTab4, kSinSeleccionar);
    m.focoControl.clear();
    m.sPuedeRegistrar.clear();
    m.SetTexto(208, "");
    m.SetTexto(226, "");
    m.focoCasilla = 0;
    // A global that outlives the fixture. Starting at 0 lets a test tell a refused save, which
    // leaves it, from a completed one, which sets 1.
    giEstadoValidacion = 0;
    m.sUbigeo = "150101";
    // 1 is an existing declaration. The rows for a new one set 0 and then also need a taxpayer in
    // CmbRuc.
    m.iAccion = 1;
    m.sRuc = kRuc;
    m.formapago = "E";
    // Set so that both outcomes show: a completed save clears it, a refused or failed one leaves
    // it true.
    m.AlgunCambio = true;
    // The leading blank makes this text differ from m.sRuc. The tests look stored rows up under
    // plain kRuc, so the blank must not reach the key.
    m.SetTextoControl(C::txtNumRUC, std::string(" ") + kRuc);
    m.SeleccionaOpcion(C::OptRectifica, 0);
    m.SeleccionaOpcion(C::OptITF, 1);
    m.SeleccionaOpcion(C::OptPlan, 1);
  }
  // The stubs capture this and read the members when called, so a test can change consistente or
  // mensaje151 between two saves without installing them again.
  void Servicios() {
    s.validaDeclaracion = [this] { return consistente; };
    // Only records the call; no annex rows are deleted here.
    s.borraAnexosRenta = [this](const std::string& ruc) { anexosBorrados.push_back(ruc); };
    s.grabaFechaVersion = [] { return true; };
    s.validaRuc = [](std::string_view ruc) { return ruc != "20000000001"; };
    // Length alone decides: "123" gives 3 and is refused, as is an empty number.
    s.numeroDocValido = [](std::string_view, std::string_view n) { return vb::Len(n) == 11; };
    // Only the first part of the order number decides, and "999" is the one value refused.
    s.validaNumeroOrden = [](std::string_view, std::string_view p1, std::string_view) { return p1 != "999"; };
    s.mensajeError = [this](int codigo) { return codigo == 151 ? mensaje151 : std::string(); };
    // A fixed day, so FEC_PRO can be compared exactly.
    s.hoy = [] { return std::string("31/03/2010"); };
    s.cierraFormulario = [this] { ++cierres; };
  }
  GrabarTest() { Servicios(); }
  bool Grabar() { return CmdGrabar_Click(db(), m, s, {"2009", "0917", "1"}); }
  // Filters by taxpayer and box but not by period or form, which is enough while a test stores a
  // single declaration for kRuc.
  std::string Det(const std::string& casilla) {
    return db().Lookup("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = ?", {std::string(kRuc), casilla})
        .toText();
  }

  // A tab of SSTab4 that no save shows: it tells whether the save chose one.
  static constexpr int kSinSeleccionar = 3;
  declaracion::Modelo m;
  declaracion::ServiciosGrabacion s;
  bool consistente = true;
  std::string mensaje151 = kGrabada;
  // Grows over all the saves of one test and is not emptied between them.
  std::vector<std::string> anexosBorrados;
  int cierres = 0;
};

TEST_F(GrabarTest, PreSaveChecksStopBeforeAnythingIsWritten) {
  struct Caso {
    const char* nombre;
    // A plain function pointer, so the lambdas in the table cannot capture the fixture and receive
    // the model as an argument.
    void (*prepara)(declaracion::Modelo&);
    const char* mensaje;
    int tab;
    const char* foco;  // a control, or
    int casilla;       // a box with the focus
  };
  const std::vector<Caso> casos = {
      {"new, no taxpayer, nothing answered",
       [](declaracion::Modelo& m) {
         // Taxpayer and all three answers are missing at once, yet the prompt expected is the
         // taxpayer's, so that check has to come first.
         m.iAccion = 0;
         for (C c : {C::OptRectifica, C::OptITF, C::OptPlan}) m.QuitaOpcion(c);
       },
       "Debe seleccionar un Contribuyente.", 0, "CmbRuc", 0},
      {"new, ITF unanswered",
       [](declaracion::Modelo& m) {
         // The unanswered ITF option has its own text for a new declaration; the row further down
         // with iAccion still 1 expects a different one.
         m.iAccion = 0;
         m.SetComboTexto(C::CmbRuc, std::string(kRuc) + " - EMPRESA");
         m.QuitaOpcion(C::OptITF);
       },
       "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en efectivo o "
       "Medios de Pago.",
       0, "", 0},
      {"new, no chart",
       [](declaracion::Modelo& m) {
         m.iAccion = 0;
         m.SetComboTexto(C::CmbRuc, kRuc);
         m.QuitaOpcion(C::OptPlan);
       },
       "Seleccione el Plan Contable utilizado.", 0, "", 0},
      {"new, declaration exists",
       [](declaracion::Modelo& m) {
         m.iAccion = 0;
         m.SetComboTexto(C::CmbRuc, kRuc);
         m.sPuedeRegistrar = "N";
       },
       "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija otro "
       "contribuyente.",
       0, "CmbRuc", 0},
      {"accountant's number refused by the taxpayer check",
       [](declaracion::Modelo& m) { m.SetTexto(208, "20000000001"); }, "El RUC del contador no es Válido.",
       5, "", 208},
      {"representative's taxpayer number too short",
       [](declaracion::Modelo& m) {
         m.SetComboTexto(C::cboTipDocRepLegal, "06 RUC");
         m.SetTexto(226, "123");
       },
       "El RUC no es Válido.", 5, "", 226},
      {"DNI empty", [](declaracion::Modelo& m) { m.SetComboTexto(C::cboTipDocRepLegal, "01 DNI"); },
       "El DNI o LE debe ser de 8 dígitos.", 5, "", 226},
      {"existing, ITF unanswered", [](declaracion::Modelo& m) { m.QuitaOpcion(C::OptITF); },
       "Debe indicar si tiene saldo por regularizar del ITF", 0, "", 0},
      {"rectification unanswered", [](declaracion::Modelo& m) { m.QuitaOpcion(C::OptRectifica); },
       "Indique si la declaración rectifica o sustituye a otra.", 0, "", 0},
      {"rectification without a concept", [](declaracion::Modelo& m) { m.SeleccionaOpcion(C::OptRectifica, 1); },
       "Ingrese el concepto que está rectificando", 0, "", 0},
  };
  // One dump taken before the loop and compared after it covers all ten rows.
  const auto antes = testutils::Volcado(db());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Prepara();
    c.prepara(m);
    // Queued before the call because the prompt is raised, and needs its answer, while Grabar is
    // running.
    host_.ExpectExact(c.mensaje, kTitulo, ui::vbCritical);
    EXPECT_FALSE(Grabar());
    EXPECT_EQ(m.Tab(C::SSTab1), c.tab);
    // SSTab4 moves to 0 only along with tab 5. On the other rows it must still hold 3, which shows
    // the save left it alone.
    EXPECT_EQ(m.Tab(C::SSTab4), c.tab == 5 ? 0 : kSinSeleccionar);
    EXPECT_EQ(m.focoControl, c.foco);
    EXPECT_EQ(m.focoCasilla, c.casilla);
    EXPECT_TRUE(m.AlgunCambio);
    EXPECT_EQ(giEstadoValidacion, 0);
  }
  EXPECT_EQ(testutils::Volcado(db()), antes);
  // Type "06" with box 226 empty, and an ITF-only rectification with a bad accountant, pass.
  Prepara();
  // The numeroDocValido stub would refuse an empty number, so passing here means an empty box 226
  // does not stop a type "06" save, unlike the DNI row above.
  m.SetComboTexto(C::cboTipDocRepLegal, "06 RUC");
  host_.ExpectExact(kGrabada, kTitulo, ui::vbInformation);
  EXPECT_TRUE(Grabar());
  m.SeleccionaOpcion(C::OptRectifica, 1);
  // Supplies the concept whose absence stops the last row of the table. ChkRenta stays off, which
  // makes the rectification ITF-only.
  m.SetCheck(C::ChkITF, 1);
  m.SetTexto(208, "20000000001");
  host_.ExpectExact(kGrabada, kTitulo, ui::vbInformation);
  EXPECT_TRUE(Grabar());
}

TEST_F(GrabarTest, ASaveStoresEverythingAndReportsItsOutcome) {
  // Typed with a thousands separator; box 100 must be stored as 1500.
  m.SetTexto(100, "1,500");
  Filas("TMPF909SOCIOS", 1, 2);
  // Box 284 is never typed in this test: the 40 it is stored with comes from pago_iean_r of this
  // monthly row.
  db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist, pago_iean_r) "
               "VALUES (6, ?, '2009', '0917', '200901', '4', '40')",
               {std::string(kRuc)});
  host_.ExpectExact(kGrabada, kTitulo, ui::vbInformation);
  EXPECT_TRUE(Grabar());
  EXPECT_FALSE(m.AlgunCambio);
  EXPECT_EQ(giEstadoValidacion, 1);
  EXPECT_EQ(db().Lookup("SELECT ESTADO FROM CAB WHERE DOC_ID_D = ?", {std::string(kRuc)}).toInt(), 0);
  EXPECT_EQ(db().Lookup("SELECT FEC_PRO FROM CAB").toText(), "31/03/2010");
  EXPECT_EQ(Det("100"), "1500");
  EXPECT_EQ(Det("284"), "40");
  EXPECT_EQ(Cuantas("ACTA"), 1);
  EXPECT_EQ(Cuantas("F909SOCIOS"), 2);

  // Inconsistent: stored all the same, with its warning; code 0151 missing: the fallback text.
  consistente = false;
  host_.ExpectExact("La infomación de la declaración fue grabada con inconsistencias. En estas condiciones no podrá "
                    "ser enviada a KOBAL.",
                    kTitulo, ui::vbExclamation);
  EXPECT_TRUE(Grabar());
  // ESTADO is 0 for a consistent declaration and 9 for an inconsistent one, while the return value
  // and giEstadoValidacion are the same for both.
  EXPECT_EQ(db().Lookup("SELECT ESTADO FROM CAB").toInt(), 9);
  EXPECT_EQ(giEstadoValidacion, 1);
  consistente = true;
  mensaje151.clear();
  host_.ExpectExact(std::string(declaracion::kGrabadaSinMensaje), kTitulo, ui::vbInformation);
  EXPECT_TRUE(Grabar());
}

TEST_F(GrabarTest, AFailedWriteRollsEverythingBack) {
  // Rows of an earlier save. A write that escaped the rollback would change them and show up in
  // the dump.
  Filas("CAB", 1, 1, {{"ESTADO", 0}});
  Filas("F909SOCIOS", 1, 3);
  // Two destructions not before a justice of the peace that differ only in the court typed:
  // stored, both keep no court and meet on one key.
  Filas("TMPF909DESMEDROS", 50, 1, {{"IND_DESTRUCCION", 1}, {"ID_JUZG_PAZ", "A"}});
  Filas("TMPF909DESMEDROS", 50, 1, {{"IND_DESTRUCCION", 1}, {"ID_JUZG_PAZ", "B"}});
  m.SetTexto(100, "700");
  // Neither the initial 0 nor the 1 of a completed save, so finding 2 afterwards proves the value
  // was left alone.
  giEstadoValidacion = 2;
  // An inconsistent save would write ESTADO 9 over the stored 0, so a header that was not rolled
  // back would be visible.
  consistente = false;
  const auto antes = testutils::Volcado(db());
  // The message names the table and the key that repeats.
  host_.Expect("Error Número : 3022\nLa declaración no fue grabada: la tabla F909DESMEDROS recibiría dos filas con "
               "la misma clave (tip_doc_d = 6, doc_id_d = " + std::string(kRuc) + ", periodo = 2009, formulario = 0917,");
  EXPECT_FALSE(Grabar());
  EXPECT_EQ(testutils::Volcado(db()), antes);
  EXPECT_TRUE(m.AlgunCambio);
  EXPECT_EQ(giEstadoValidacion, 2);
}

TEST_F(GrabarTest, AmountToPayNotices) {
  struct Caso {
    int rectifica;
    bool renta, itf;
    std::vector<std::string> avisos;
  };
  const std::string renta = "El importe a pagar de Renta 3ra es menor que el saldo definitivo a pagar. La KOBAL "
                            "emitirá una Orden de Pago.";
  const std::string itf = "El importe a pagar de ITF es menor que el saldo definitivo a pagar. La KOBAL emitirá una "
                          "Orden de Pago.";
  for (const Caso& c : std::vector<Caso>{{0, false, false, {renta, itf}}, {1, false, true, {itf}}}) {
    // Both boxes hold amounts in both cases, so what removes the income-tax notice from the second
    // is the ITF-only rectification.
    m.SetTexto(146, "500");
    m.SetTexto(165, "20");
    m.SeleccionaOpcion(C::OptRectifica, c.rectifica);
    m.SetCheck(C::ChkRenta, c.renta);
    m.SetCheck(C::ChkITF, c.itf);
    // The notices come ahead of the saved message and do not stop the save.
    for (const auto& aviso : c.avisos) host_.ExpectExact(aviso, kTitulo, ui::vbInformation);
    host_.ExpectExact(kGrabada, kTitulo, ui::vbInformation);
    EXPECT_TRUE(Grabar());
    // The list accumulates, so the order of the cases matters: with the ITF-only one first, the
    // other would find 1 entry where it expects 0.
    EXPECT_EQ(anexosBorrados.size(), c.rectifica == 1 ? 1u : 0u);  // the stored income-tax annexes of an ITF-only rectification
  }
}

TEST_F(GrabarTest, SectionsSwitchedOffAreCleared) {
  // Hides the fixture's Prepara and seeds boxes, stored rows and temporary rows together. It runs
  // before each pass because the first save empties some of them and stores rows of its own.
  auto Prepara = [&] {
    for (int n : {100, 108, 123, 125, 128, 279}) m.SetTexto(n, "9");
    db().Execute("DELETE FROM DET");
    for (const char* casilla : {"108", "202", "520", "590", "600", "881", "318"}) Filas("DET", 1, 1, {{"CASILLA", casilla}});
    db().Execute("DELETE FROM TMPF917CREDITOS");
    Filas("TMPF917CREDITOS", 1, 1, {{"CASILLA", "125"}});
    Filas("TMPF917CREDITOS", 2, 1, {{"CASILLA", "105"}});
    db().Execute("DELETE FROM TMPACTA");
    db().Execute("INSERT INTO TMPACTA (tip_doc_d, doc_id_d, periodo, formulario, per_pag, tipo_asist) "
                 "VALUES (6, ?1, '2009', '0917', '200901', '4'), (6, ?1, '2009', '0917', '200901', '9')",
                 {std::string(kRuc)});
    // Needs no DELETE first, since the first pass must end with this table empty.
    Filas("TMPF915REOEMP", 1, 1, {{"CASILLA", "278"}});
  };
  // Lists which of the seven seeded boxes survive, ignoring the other boxes the save stores. The
  // cast compares CASILLA as a number.
  auto Det = [&] {
    std::vector<std::string> cs;
    for (auto rs = db().OpenSnapshot("SELECT CASILLA FROM DET WHERE CAST(CASILLA AS INTEGER) IN "
                                     "(108, 202, 520, 590, 600, 881, 318) ORDER BY 1");
         !rs.Eof(); rs.MoveNext())
      cs.push_back(rs.Fields(0).Value().toText());
    return cs;
  };
  // Mining "Si": tabs 2 and 3 disabled, blocks A, C, D and G.
  Prepara();
  m.SeleccionaOpcion(C::OptMineria, 1);
  m.SetEnabled(C::SSTab1, 2, false);
  m.SetEnabled(C::SSTab1, 3, false);
  host_.ExpectExact(kGrabada, kTitulo, ui::vbInformation);
  EXPECT_TRUE(Grabar());
  for (int n : {100, 108, 123, 125, 128, 279}) EXPECT_EQ(m.Texto(n), "") << n;
  EXPECT_EQ(Det(), std::vector<std::string>{"318"});
  EXPECT_EQ(Cuantas("TMPF917CREDITOS"), 0);
  EXPECT_EQ(db().Lookup("SELECT COUNT(*) FROM TMPACTA").toInt(), 0);
  EXPECT_EQ(Cuantas("TMPF915REOEMP"), 0);  // box 278 empty

  // Hydrocarbons "Si" with tab 3 enabled: block B alone; the credits of 125 and the monthly rows stay.
  Prepara();
  m.SetTexto(278, "5");
  // The model carries over from the first pass, so mining has to be switched off and tab 3 enabled
  // again. Tab 2 is not enabled again here.
  m.SeleccionaOpcion(C::OptMineria, 0);
  m.SeleccionaOpcion(C::OptHidrocarburos, 1);
  m.SetEnabled(C::SSTab1, 3, true);
  host_.ExpectExact(kGrabada, kTitulo, ui::vbInformation);
  EXPECT_TRUE(Grabar());
  EXPECT_EQ(m.Texto(100), "");
  EXPECT_EQ(m.Texto(125), "9");
  EXPECT_EQ(Det(), (std::vector<std::string>{"202", "318"}));
  // Of the two seeded credits, that of box 125 stays and that of box 105 goes.
  EXPECT_EQ(Cuantas("TMPF917CREDITOS"), 1);
  EXPECT_EQ(db().Lookup("SELECT COUNT(*) FROM TMPACTA").toInt(), 2);
  EXPECT_EQ(Cuantas("TMPF915REOEMP"), 1);
}

TEST_F(GrabarTest, TooManyAnnexesAreRefusedWithNothingWritten) {
  m.SeleccionaOpcion(C::OptMineria, 1);
  // Inserts 257 rows. Annex numbers run from 1 to 200 and start over, so n = 200 gives annex 1
  // again, while the concession number keeps every row distinct. The refusal therefore cannot
  // depend on an annex number above 200.
  for (int n = 0; n <= 256; ++n)
    db().Execute("INSERT INTO TMPF913MINERIA (tip_doc_d, doc_id_d, periodo, formulario, nro_anexo, nro_concesion) "
                 "VALUES (6, ?, '2009', '0917', ?, ?)",
                 {std::string(kRuc), n % 200 + 1, std::to_string(n)});
  const auto antes = testutils::Volcado(db());
  host_.Expect("F913MINERIA");
  EXPECT_FALSE(Grabar());
  EXPECT_EQ(testutils::Volcado(db()), antes);
  EXPECT_TRUE(m.AlgunCambio);
}

TEST_F(GrabarTest, OrderNumberOfASentCopy) {
  // Its last part, "001", has to match m.sCorrel below for the save to find this HCAB row.
  const auto enviada = esquema::ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001");
  testutils::InsertaFilas(db(), "HCAB", enviada, 1, 1);
  // Turns the same command into the registration of an order number, with its own messages and
  // title.
  m.bHistorico = true;
  m.sCorrel = "001";
  m.SetTextoControl(C::TxtNumOrdenE, 0, "999");
  m.SetTextoControl(C::TxtNumOrdenE, 1, "5");
  const auto antes = testutils::Volcado(db());
  host_.ExpectExact("Número de Orden Ingresado No corresponde a la declaración enviada.", kTitulo, ui::vbInformation);
  EXPECT_FALSE(Grabar());
  EXPECT_EQ(testutils::Volcado(db()), antes);
  EXPECT_EQ(cierres, 0);
  EXPECT_EQ(m.sUbigeo, "150101");

  // The blanks must be dropped: NORDEN ends up as 123, and the second part, "5", is stored in HDET
  // as box 806.
  m.SetTextoControl(C::TxtNumOrdenE, 0, " 123 ");
  host_.ExpectExact("El número de orden fue registrado satisfactoriamente.", "Mensaje", ui::vbExclamation);
  EXPECT_TRUE(Grabar());
  EXPECT_EQ(db().Lookup("SELECT NORDEN FROM HCAB").toDouble(), 123);
  EXPECT_EQ(db().Lookup("SELECT I_VALOR FROM HDET WHERE CASILLA = '806'").toText(), "5");
  // The form closes only once the number is accepted; after the refusal above, both the count and
  // sUbigeo were unchanged.
  EXPECT_EQ(cierres, 1);
  EXPECT_EQ(m.sUbigeo, "");
}

}  // namespace
