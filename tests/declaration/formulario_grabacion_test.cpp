// The form's own check and save over its model and the program's database: Validar lists into
// the viewer, Grabar stores what the form shows and a reopening shows it again, leaving with
// Yes saves, and the hourglass is off whenever the user is asked something.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base_declaracion.h"
#include "codigos_tabla.h"
#include "filas_declaracion.h"
#include "mod_funciones_generales.h"
#include "volcado.h"
#include "forma_modelo.h"
#include "formulario911.h"
#include "grabacion.h"
#include "validacion.h"
#include "vb.h"

namespace {

using declaracion::Control;
using declaracion::Formulario911;
using declaracion::Modelo;
using prueba::kRuc;

constexpr const char* kPregunta = "¿La declaración ha sido modificada, desea guardar los cambios?";
constexpr const char* kConInconsistencias =
    "La infomación de la declaración fue grabada con inconsistencias. En estas condiciones no podrá ser enviada a "
    "KOBAL.";
constexpr const char* kSinInconsistencias = "La información de la declaración no presenta inconsistencias.";
const std::string kTitulo(declaracion::kTituloFrm911);

// The window's side: the hourglass (and whether it was on while each message showed) and the
// closing of the window.
struct VistaPrueba final : declaracion::PuertoVista {
  bool espera = false;
  int esperas = 0;  // times the hourglass was put on
  int cierres = 0;
  void PunteroEspera(bool on) override {
    esperas += on && !espera;
    espera = on;
  }
  void CierraVentana() override { ++cierres; }
};

// Notes, for each message, whether the hourglass was on, and lets the scripted host answer.
struct HostQueMira final : ui::ModalHost {
  HostQueMira(ui::ModalHost& base, const VistaPrueba& vista) : base(base), vista(vista) { ui::SetModalHost(this); }
  ~HostQueMira() override { ui::SetModalHost(&base); }
  int messageBox(const ui::MessageRequest& pedido) override {
    conEspera.push_back(vista.espera);
    return base.messageBox(pedido);
  }
  ui::ModalHost& base;
  const VistaPrueba& vista;
  std::vector<bool> conEspera;
};

class FormularioGrabacion : public prueba::BaseDeclaracion {
 protected:
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    gsRutaSistema = family_.systemFolder().string() + "/";
  }
  void TearDown() override { ResetSharedState(); }

  std::unique_ptr<Formulario911> Abre(std::int16_t accion, const std::string& correl = "") {
    auto form = std::make_unique<Formulario911>(&db(), &vista);
    form->m.iAccion = accion;
    if (accion == 1) {
      form->m.sRuc = kRuc;
      form->m.sRazon = "EMPRESA DEMOSTRACION S.A.C.";
    }
    form->m.bHistorico = !correl.empty();
    form->m.sCorrel = correl;
    EXPECT_TRUE(form->Form_Load());
    form->Form_Activate();
    return form;
  }
  // A new declaration with the demo taxpayer picked and the identification answered.
  std::unique_ptr<Formulario911> Nueva() {
    auto form = Abre(0);
    Modelo& m = form->m;
    Modelo::Evento e(m);
    const auto& items = m.ComboItems(Control::CmbRuc);
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].starts_with(kRuc)) m.SetComboListIndex(Control::CmbRuc, static_cast<int>(i));
    EXPECT_EQ(m.sPuedeRegistrar, "S");
    m.SeleccionaOpcion(Control::OptRectifica, 0);
    m.SeleccionaOpcion(Control::OptITF, 0);
    host_.Expect("El Plan Contable seleccionado", ui::vbYes);
    m.SeleccionaOpcion(Control::OptPlan, 1);
    return form;
  }
  static void Escribe(Modelo& m, int casilla, const std::string& texto) {
    Modelo::Evento e(m);
    m.SetTexto(casilla, texto);
  }
  std::string Guardado(const std::string& casilla) {
    return db()
        .Lookup("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND PERIODO = '2009' AND FORMULARIO = '0917' AND "
                "CASILLA = ?",
                {std::string(kRuc), casilla})
        .toText();
  }
  jet::Value Estado() {
    return db().Lookup("SELECT ESTADO FROM CAB WHERE DOC_ID_D = ? AND PERIODO = '2009' AND FORMULARIO = '0917'",
                       {std::string(kRuc)});
  }
  // Every box's amount in whole units, to compare a form with its reopening (a box the user
  // has not left yet shows its amount unformatted).
  static std::map<int, double> Cajas(const Modelo& m) {
    std::map<int, double> cajas;
    for (int n : Modelo::CasillasTxtValor()) cajas[n] = m.V(n);
    return cajas;
  }
  // The save's messages of a declaration with a tax to pay and nothing paid: the notice, then
  // the warning that it was saved with inconsistencies.
  void EsperaGrabacionInconsistente() {
    host_.ExpectExact("El importe a pagar de Renta 3ra es menor que el saldo definitivo a pagar. La KOBAL emitirá una "
                      "Orden de Pago.",
                      kTitulo, ui::vbInformation);
    host_.ExpectExact(kConInconsistencias, kTitulo, ui::vbExclamation);
  }

  VistaPrueba vista;
};

TEST_F(FormularioGrabacion, GrabarStoresANewDeclarationAndItsReopeningShowsTheSameBoxes) {
  auto form = Nueva();
  Escribe(form->m, 100, "5000");
  ASSERT_TRUE(form->m.AlgunCambio);
  EsperaGrabacionInconsistente();
  EXPECT_TRUE(form->CmdGrabar_Click());
  EXPECT_FALSE(form->m.AlgunCambio);
  EXPECT_EQ(giEstadoValidacion, 1);
  EXPECT_FALSE(vista.espera);
  EXPECT_EQ(Estado().toInt(), 9);
  EXPECT_EQ(Guardado("100"), "5000");
  EXPECT_EQ(Guardado("878"), "0");
  EXPECT_EQ(Guardado("870"), "1");

  auto otra = Abre(1);
  EXPECT_EQ(Cajas(otra->m), Cajas(form->m));
  EXPECT_TRUE(otra->m.OpcionSel(Control::OptPlan, 1));
  EXPECT_FALSE(otra->m.AlgunCambio) << "an untouched declaration is not modified";
}

// Box 801 holds the first 15 characters of the taxpayer's name, the same whether the declaration
// was new (the name picked from the list, which shows it after blanks) or reopened and saved.
TEST_F(FormularioGrabacion, TheNameBoxHoldsTheSameNameForANewAndAReopenedDeclaration) {
  auto form = Nueva();
  EXPECT_TRUE(form->m.TextoControl(Control::TxtRazon).starts_with("   EMPRESA DEMO")) << "the list's blanks shown";
  Escribe(form->m, 100, "5000");
  EsperaGrabacionInconsistente();
  ASSERT_TRUE(form->CmdGrabar_Click());
  EXPECT_EQ(Guardado("801"), "EMPRESA DEMOSTR");

  auto otra = Abre(1);
  Escribe(otra->m, 100, "6000");
  EsperaGrabacionInconsistente();
  ASSERT_TRUE(otra->CmdGrabar_Click());
  EXPECT_EQ(Guardado("801"), "EMPRESA DEMOSTR");
}

// A telephone is a text: its leading zero is stored and comes back on reopening.
TEST_F(FormularioGrabacion, TheTelephoneIsStoredAsTypedWithItsLeadingZero) {
  auto form = Nueva();
  {
    Modelo::Evento e(form->m);
    form->m.SetTextoControl(Control::TxtTelefono, "014567890");
  }
  Escribe(form->m, 100, "5000");
  EsperaGrabacionInconsistente();
  ASSERT_TRUE(form->CmdGrabar_Click());
  EXPECT_EQ(Guardado("028"), "014567890");
  auto otra = Abre(1);
  EXPECT_EQ(otra->m.TextoControl(Control::TxtTelefono), "014567890");
}

// Another program keeps the file open (here a connection that has read it), so the save stays
// in the write-ahead log when the program closes its database: the close folds it into the
// file first, and the file copied alone, as a backup copies it, holds the declaration.
TEST_F(FormularioGrabacion, AfterASaveAndTheProgramsCloseTheDatabaseFileAloneHoldsEverything) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open(family_.databaseFile().c_str(), &raw);
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> otro(raw, sqlite3_close);
  ASSERT_EQ(rc, SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);

  auto form = Nueva();
  Escribe(form->m, 100, "5000");
  EsperaGrabacionInconsistente();
  ASSERT_TRUE(form->CmdGrabar_Click());
  form.reset();
  EXPECT_TRUE(ModFuncionesGenerales::CierraBaseDatos(goBaseDatos));
  EXPECT_FALSE(goBaseDatos);

  EXPECT_EQ(std::filesystem::file_size(family_.databaseFile().string() + "-wal"), 0u);
  const auto copia = family_.root() / "copia" / "DC000.MDB";
  std::filesystem::create_directories(copia.parent_path());
  std::filesystem::copy_file(family_.databaseFile(), copia);
  auto db = jet::Database::Open(copia);
  EXPECT_EQ(db->Lookup("PRAGMA integrity_check").toText(), "ok");
  EXPECT_EQ(db->Lookup("SELECT I_VALOR FROM DET WHERE DOC_ID_D = ? AND CASILLA = '100'", {std::string(kRuc)}).toText(),
            "5000");
  EXPECT_TRUE(testutils::Volcado(*db) == testutils::Volcado(*family_.Open())) << "the copy differs from the database";
}

TEST_F(FormularioGrabacion, GrabarOnAnOpenedDeclarationStoresWhatWasTyped) {
  Cab(kRuc);
  Det(kRuc, "805", "0");
  Det(kRuc, "878", "0");
  Det(kRuc, "870", "1");
  Det(kRuc, "100", "1000");
  auto form = Abre(1);
  EXPECT_EQ(form->m.Texto(100), "1,000");
  // The stored declaration lacks its tax box, which the opening computes: modified.
  EXPECT_TRUE(form->m.AlgunCambio);
  EXPECT_EQ(form->m.Texto(113), "300");
  Escribe(form->m, 100, "7000");
  EsperaGrabacionInconsistente();
  EXPECT_TRUE(form->CmdGrabar_Click());
  EXPECT_EQ(Guardado("100"), "7000");
  EXPECT_EQ(db().Lookup("SELECT count(*) FROM CAB WHERE DOC_ID_D = ?", {std::string(kRuc)}).toInt(), 1);
  auto otra = Abre(1);
  EXPECT_EQ(Cajas(otra->m), Cajas(form->m));
  EXPECT_FALSE(otra->m.AlgunCambio) << "saved, it reopens unmodified";
}

// Box 227 holds the donations list's total, which the list writes as "4,700": each save stores
// that total, however often the declaration is reopened and saved unchanged, and a reopening
// shows it as the list wrote it.
TEST_F(FormularioGrabacion, TheDonationsBoxKeepsTheListsTotalThroughReopeningsAndSaves) {
  auto form = Nueva();
  {
    Modelo::Evento e(form->m);
    form->m.SeleccionaOpcion(Control::OptDonaciones, 1);
  }
  ASSERT_TRUE(form->m.TxtValor(227).enabled);
  Escribe(form->m, 227, "4,700");  // the list's total, handed back into the box
  Escribe(form->m, 100, "5000");
  EsperaGrabacionInconsistente();
  ASSERT_TRUE(form->CmdGrabar_Click());
  EXPECT_EQ(Guardado("227"), "4700") << "the first save";
  for (const char* vuelta : {"the first reopening", "the second reopening"}) {
    SCOPED_TRACE(vuelta);
    auto otra = Abre(1);
    EXPECT_EQ(otra->m.Texto(227), "4,700");
    EsperaGrabacionInconsistente();
    ASSERT_TRUE(otra->CmdGrabar_Click());
    EXPECT_EQ(Guardado("227"), "4700");
  }
}

TEST_F(FormularioGrabacion, LeavingAModifiedFormWithYesSavesItAndCloses) {
  auto form = Nueva();
  Escribe(form->m, 100, "3000");
  host_.Expect(kPregunta, ui::vbYes);
  EsperaGrabacionInconsistente();
  {
    HostQueMira mira(host_, vista);
    EXPECT_TRUE(form->CmdCancelar_Click());
    // The hourglass ran while the save worked, never while a message waited.
    EXPECT_EQ(mira.conEspera, (std::vector<bool>{false, false, false}));
  }
  EXPECT_GT(vista.esperas, 0);
  EXPECT_FALSE(vista.espera);
  EXPECT_EQ(Guardado("100"), "3000");
  EXPECT_EQ(Estado().toInt(), 9);
  EXPECT_FALSE(form->m.AlgunCambio);
}

TEST_F(FormularioGrabacion, APreSaveCheckOnLeavingKeepsTheFormOpenAndModifiedWithNothingStored) {
  auto form = Abre(0);
  Escribe(form->m, 100, "3000");  // typed before a taxpayer was picked
  host_.Expect(kPregunta, ui::vbYes);
  host_.ExpectExact("Debe seleccionar un Contribuyente.", kTitulo, ui::vbCritical);
  EXPECT_FALSE(form->CmdCancelar_Click());
  EXPECT_TRUE(form->m.AlgunCambio);
  EXPECT_EQ(form->m.focoControl, "CmbRuc");
  EXPECT_FALSE(vista.espera);
  EXPECT_EQ(Cuenta("CAB"), 0);
  EXPECT_EQ(Cuenta("DET"), 0);
  // Asked again, No leaves.
  host_.Expect(kPregunta, ui::vbNo);
  EXPECT_TRUE(form->CmdCancelar_Click());
}

TEST_F(FormularioGrabacion, ASentCopysOrderNumberIsRegisteredAndTheWindowCloses) {
  Hcab(kRuc, "001", jet::Value());
  Hdet(kRuc, "001", "100", "5000");
  auto form = Abre(1, "001");
  form->m.sNumControl = "5";
  {
    Modelo::Evento e(form->m);
    form->m.SetTextoControl(Control::TxtNumOrdenE, 0, "40");
  }
  host_.ExpectExact("El número de orden fue registrado satisfactoriamente.", "Mensaje", ui::vbExclamation);
  EXPECT_TRUE(form->CmdGrabar_Click());
  EXPECT_EQ(vista.cierres, 1);
  EXPECT_EQ(db().Lookup("SELECT NORDEN FROM HCAB WHERE DOC_ID_D = ?", {std::string(kRuc)}).toText(), "40");
  // A number that does not belong to the copy: its message, the window stays.
  {
    Modelo::Evento e(form->m);
    form->m.SetTextoControl(Control::TxtNumOrdenE, 0, "41");
  }
  host_.ExpectExact("Número de Orden Ingresado No corresponde a la declaración enviada.", kTitulo,
                    ui::vbInformation);
  EXPECT_FALSE(form->CmdGrabar_Click());
  EXPECT_EQ(vista.cierres, 1);
}

// ---- The form's controls as the checks read them ----

TEST(VistaModeloTest, TheChecksReadTheModelsControls) {
  Modelo m;
  declaracion::VistaModelo v(m);
  EXPECT_EQ(v.Texto(Control::mkeFechaReorganiza), "__/__/____") << "an empty date as the mask shows it";
  m.SetTextoControl(Control::mkeFechaReorganiza, "30/06/2009");
  m.SetTextoControl(Control::TxtTelefono, "4421234");
  m.SetComboItems(Control::CmbRuc, {"20100066603 EMPRESA"});
  m.SetComboListIndex(Control::CmbRuc, 0);
  m.SetCheck(Control::ChkITF, 1);
  m.SetEnabled(Control::txtmail, false);
  m.SetEnabled(Control::OptZona, 1, false);
  m.SetEnabled(Control::Frame21, false);
  m.SetEnabled(Control::SSTab4, 6, false);
  m.SetFrameVisible(Control::frame1, 4, false);
  EXPECT_EQ(v.Texto(Control::mkeFechaReorganiza), "30/06/2009");
  EXPECT_EQ(v.Texto(Control::TxtTelefono), "4421234");
  EXPECT_EQ(v.Texto(Control::CmbRuc), "20100066603 EMPRESA");
  EXPECT_EQ(v.ChkITF(), 1);
  EXPECT_FALSE(v.Habilitado(Control::txtmail));
  EXPECT_TRUE(v.Habilitado(Control::TxtTelefono));
  EXPECT_FALSE(v.OpcionHabilitada(Control::OptZona, 1));
  EXPECT_TRUE(v.OpcionHabilitada(Control::OptZona, 0));
  EXPECT_FALSE(v.MarcoHabilitado(declaracion::MarcoAmazonia::UbicAmazonia));
  EXPECT_TRUE(v.MarcoHabilitado(declaracion::MarcoAmazonia::LeyAmazonia));
  EXPECT_FALSE(v.PestanaHabilitada(Control::SSTab4, 6));
  v.MuestraMarcoDeuda();
  EXPECT_TRUE(m.FrameVisible(Control::frame1, 4));
}

// ---- Validar ----

std::vector<std::string> Lineas(const std::string& archivo) {
  std::vector<std::string> lineas;
  std::ifstream entrada(archivo);
  for (std::string linea; std::getline(entrada, linea);) lineas.push_back(linea);
  return lineas;
}

TEST_F(FormularioGrabacion, ValidarShowsTheInconsistenciesOfTheFormInTheViewer) {
  Cab(kRuc);
  Det(kRuc, "805", "0");
  Det(kRuc, "878", "0");
  Det(kRuc, "870", "1");
  auto form = Abre(1);
  {
    Modelo::Evento e(form->m);
    form->m.SetTextoControl(Control::TxtTelefono, "123");
  }
  std::vector<std::string> lista;
  bool esperaEnVisor = true;
  host_.ExpectWindow("FrmConsist", [&] {
    esperaEnVisor = vista.espera;
    lista = Lineas(gsArchivoSalida);
    gsMarcaConsist = "A";  // Aceptar
  });
  const declaracion::ResultadoValidacion r = form->CmdValidar_Click();
  EXPECT_FALSE(esperaEnVisor);
  EXPECT_FALSE(vista.espera);
  ASSERT_FALSE(lista.empty());
  EXPECT_TRUE(r.inconsistencias);
  EXPECT_EQ(gsMarcaConsist, "A");
  EXPECT_EQ(giEstadoValidacion, 2);
  // The telephone is read from the form's own control: too short, its line; corrected, none.
  const auto Telefono = [](const std::vector<std::string>& l) {
    return std::count_if(l.begin(), l.end(),
                         [](const std::string& linea) { return linea.find("Ingrese su n") != std::string::npos; });
  };
  EXPECT_EQ(Telefono(lista), 1);
  {
    Modelo::Evento e(form->m);
    form->m.SetTextoControl(Control::TxtTelefono, "4421234");
  }
  host_.ExpectWindow("FrmConsist", [&] { lista = Lineas(gsArchivoSalida); });
  // Not acknowledged in the viewer: the message all the same.
  host_.ExpectExact(kSinInconsistencias, kTitulo, ui::vbExclamation);
  form->CmdValidar_Click();
  EXPECT_FALSE(lista.empty());
  EXPECT_EQ(Telefono(lista), 0);
}

TEST_F(FormularioGrabacion, AConsistentDeclarationIsValidatedWithoutTheViewerAndSavedConsistent) {
  Cab(kRuc);
  // Every question answered, the statements filled, the debt paid in cash, the representative
  // and the one partner given.
  for (const auto& [casilla, valor] : std::vector<std::pair<std::string, std::string>>{
           {"805", "0"}, {"878", "0"}, {"821", "0"}, {"802", "0"}, {"803", "0"}, {"217", "0"}, {"819", "0"},
           {"804", "0"}, {"813", "0"}, {"816", "1"}, {"823", "0"}, {"824", "0"}, {"825", "1"}, {"826", "1"},
           {"807", "1"}, {"809", "0"}, {"810", "0"}, {"870", "1"}, {"874", "0"}, {"873", "0"}, {"875", "0"},
           {"830", "0"}, {"827", "0"}, {"829", "0"}, {"219", "0"}, {"218", "0"}, {"895", "0"}, {"028", "4421234"},
           {"301", "1000"}, {"331", "400"}, {"344", "600"}, {"461", "5000"}, {"180", "1500"}, {"599", "E"},
           {"225", "01"}, {"226", "12345678"}})
    Det(kRuc, casilla, valor);
  db().Execute("INSERT INTO F909SOCIOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, TIPO_SOCIO, TIPO_DOC_SOCIO, "
               "NRO_DOC_SOCIO, DES_NOM_RAZON, PORCENTAJE) VALUES (6, ?, '2009', '0917', '01', 1, '12345678', 'UNO', "
               "'100')",
               {std::string(kRuc)});
  auto form = Abre(1);
  gsMarcaConsist = "X";
  host_.ExpectExact(kSinInconsistencias, kTitulo, ui::vbExclamation);
  EXPECT_FALSE(form->CmdValidar_Click().inconsistencias);
  EXPECT_EQ(gsMarcaConsist, "");
  EXPECT_EQ(giEstadoValidacion, 2);
  EXPECT_TRUE(Lineas(gsArchivoSalida).empty());

  // Saved: consistent, with the messages table's confirmation.
  Escribe(form->m, 461, "6000");
  Escribe(form->m, 180, "1800");
  std::string confirmacion = codigos_tabla::MensajeError(151);
  if (vb::Trim(confirmacion).empty()) confirmacion = declaracion::kGrabadaSinMensaje;
  host_.ExpectExact(confirmacion, kTitulo, ui::vbInformation);
  EXPECT_TRUE(form->CmdGrabar_Click());
  EXPECT_EQ(Estado().toInt(), 0);
  EXPECT_EQ(giEstadoValidacion, 1);
  EXPECT_EQ(Guardado("461"), "6000");
  auto otra = Abre(1);
  EXPECT_EQ(Cajas(otra->m), Cajas(form->m));
  EXPECT_FALSE(otra->m.AlgunCambio) << "saved, it reopens unmodified";
}

}  // namespace

// ---- Sections that the regime answers switch off ----

// A stored declaration with figures on the income-tax and credits tabs and a row in every detail
// family behind them, opened, a regime answered, saved and reopened. What the tabs keep is
// compared through the box rows and the detail tables that printing and sending read.
class SeccionesApagadas : public FormularioGrabacion {
 protected:
  // The boxes of the income-tax tab and of the credits tab.
  static constexpr int kPestanas[] = {100, 101, 103, 105, 106, 107, 120, 108, 150, 110, 113, 111, 610, 123,
                                      136, 134, 126, 125, 504, 127, 128, 130, 124, 129, 506, 131, 279};

  // Stored under a stability agreement (804), the answer that shows the mining and hydrocarbon
  // questions; its tax (113) is typed, not computed.
  void Guarda() {
    Cab(kRuc);
    for (auto [casilla, valor] : std::initializer_list<std::pair<const char*, const char*>>{
             {"805", "0"},
             {"878", "0"},
             {"870", "1"},
             {"804", "1"},
             {"100", "50000"},
             {"113", "14520"},
             {"150", "400"},
             {"123", "50"},
             {"125", "30"},
             {"136", "30"},
             {"129", "30"},
             {"127", "700"},
             {"124", "10"},
             {"134", "11"},
             // the detail that the assistants of boxes 103, 105, 108 and 127 keep among the box rows
             {"520", "1000"},
             {"590", "200"},
             {"547", "300"},
             {"600", "100"},
             {"881", "5000"},
             {"885", "2000"},
             {"202", "700"}})
      Det(kRuc, casilla, valor);
    const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
    testutils::InsertaFilas(db(), "F909DETVAR", clave, 1, 1, {{"CASILLA", "150"}, {"MONTO", "400"}});
    testutils::InsertaFilas(db(), "F909RTAFTEEXT", clave, 1, 1, {{"CASILLA", 123}, {"MTO_IMPUESTO", "50"}});
    for (int casilla : {105, 125, 129, 136})
      testutils::InsertaFilas(db(), "F917CREDITOS", clave, casilla, 1,
                              {{"CASILLA", std::to_string(casilla)}, {"MTO_CREDITO", "30"}});
    for (int tipo : {4, 8, 9})
      testutils::InsertaFilas(db(), "ACTA", clave, tipo, 1,
                              {{"TIPO_ASIST", std::to_string(tipo)}, {"PER_PAG", "200901"}});
  }
  static std::vector<int> Numeros(const std::map<int, std::string>& filas) {
    std::vector<int> numeros;
    for (const auto& fila : filas) numeros.push_back(fila.first);
    return numeros;
  }
  // The stored box rows of both tabs.
  std::map<int, std::string> FilasPestanas() {
    std::map<int, std::string> filas;
    for (int n : kPestanas)
      if (const std::string v = Guardado(std::to_string(n)); !v.empty()) filas[n] = v;
    return filas;
  }
  // The detail families still stored, by the box they justify.
  std::vector<std::string> Detalles() {
    std::vector<std::string> quedan;
    const auto Hay = [&](const std::string& nombre, const std::string& sql) {
      if (db().Lookup(sql, {std::string(kRuc)}).toInt() > 0) quedan.push_back(nombre);
    };
    const std::string det = "SELECT count(*) FROM DET WHERE DOC_ID_D = ? AND CAST(CASILLA AS INTEGER) ";
    Hay("103", det + "IN (520, 590)");
    Hay("105", det + "IN (547, 600)");
    Hay("108", det + "BETWEEN 881 AND 894");
    Hay("127", det + "BETWEEN 202 AND 204");
    Hay("150", "SELECT count(*) FROM F909DETVAR WHERE DOC_ID_D = ? AND CASILLA = '150'");
    Hay("123", "SELECT count(*) FROM F909RTAFTEEXT WHERE DOC_ID_D = ?");
    for (const char* casilla : {"105", "125", "129", "136"})
      Hay(std::string("creditos ") + casilla,
          std::string("SELECT count(*) FROM F917CREDITOS WHERE DOC_ID_D = ? AND CASILLA = '") + casilla + "'");
    for (const char* tipo : {"4", "8", "9"})
      Hay(std::string("acta ") + tipo,
          std::string("SELECT count(*) FROM ACTA WHERE DOC_ID_D = ? AND TIPO_ASIST = '") + tipo + "'");
    return quedan;
  }
};

TEST_F(SeccionesApagadas, TheSaveStoresNothingOfATabThatTheRegimeSwitchesOff) {
  const std::vector<std::string> todos = {"103",    "105",          "108",          "127",          "150",
                                          "123",    "creditos 105", "creditos 125", "creditos 129", "creditos 136",
                                          "acta 4", "acta 8",       "acta 9"};
  // Tab 3 under hydrocarbons: the credits stay, the subtotals follow the tax that is gone.
  const std::map<int, std::string> creditos = {{123, "-50"}, {124, "-10"}, {125, "-30"}, {127, "-700"}, {128, "-24"},
                                               {129, "-30"}, {134, "-11"}, {136, "-30"}, {504, "0"},    {506, "-764"}};
  struct Caso {
    const char* nombre;
    std::vector<std::pair<Control, int>> respuestas;
    std::map<int, std::string> filas;  // box rows of both tabs, when not all of them stay
    std::vector<std::string> detalles;
  };
  std::map<int, std::string> hidrocarburos = creditos;
  hidrocarburos.insert({108, "0"});  // the chain's total of no compensated losses
  const Caso casos[] = {
      {"no regime", {{Control::OptHidrocarburos, 0}, {Control::OptMineria, 0}}, {}, todos},
      {"mining", {{Control::OptHidrocarburos, 0}, {Control::OptMineria, 1}}, {}, {}},
      {"hydrocarbons",
       {{Control::OptHidrocarburos, 1}},
       hidrocarburos,
       {"127", "123", "creditos 125", "creditos 129", "creditos 136", "acta 4", "acta 8", "acta 9"}},
      {"hydrocarbons, then mining",
       {{Control::OptHidrocarburos, 1}, {Control::OptHidrocarburos, 0}, {Control::OptMineria, 1}},
       {},
       {}},
      {"not subject to the tax", {{Control::OptInafectacion, 1}}, {{108, "0"}}, {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    for (const char* tabla : {"CAB", "DET", "F909DETVAR", "F909RTAFTEEXT", "F917CREDITOS", "ACTA"})
      db().Execute(std::string("DELETE FROM ") + tabla);
    Guarda();
    // The same taxpayer's sent copy, open in another program: its working rows are its own.
    const auto enviada = esquema::ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001");
    db().Execute("DELETE FROM TMPF909DETVAR");
    db().Execute("DELETE FROM TMPF917CREDITOS");
    db().Execute("DELETE FROM TMPACTA");
    testutils::InsertaFilas(db(), "TMPF909DETVAR", enviada, 1, 1, {{"CASILLA", "150"}});
    testutils::InsertaFilas(db(), "TMPF917CREDITOS", enviada, 1, 1, {{"CASILLA", "105"}});
    testutils::InsertaFilas(db(), "TMPACTA", enviada, 1, 1, {{"TIPO_ASIST", "4"}, {"PER_PAG", "200901"}});
    const auto deLaEnviada = [&] {
      std::vector<long long> n;
      const auto donde = enviada.DondeTrabajo();
      for (const char* tabla : {"TMPF909DETVAR", "TMPF917CREDITOS", "TMPACTA"})
        n.push_back(db().Lookup(std::string("SELECT count(*) FROM ") + tabla + " WHERE " + donde.sql, donde.params).toInt());
      return n;
    };
    auto form = Abre(1);
    Modelo& m = form->m;
    ASSERT_EQ(m.Texto(103), "1,200");
    ASSERT_EQ(m.Texto(105), "400");
    {
      Modelo::Evento e(m);
      for (auto [opcion, indice] : caso.respuestas) m.SeleccionaOpcion(opcion, indice);
    }
    const bool ninguno = caso.detalles == todos;
    host_.Expect("", ui::vbOK);  // the notice of the amount to pay, or that nothing is inconsistent
    if (ninguno) host_.Expect("", ui::vbOK);
    ASSERT_TRUE(form->CmdGrabar_Click());
    EXPECT_EQ(deLaEnviada(), (std::vector<long long>{1, 1, 1})) << "the clearing is the saved declaration's alone";

    auto esperadas = caso.filas;
    if (ninguno)
      for (int n : kPestanas)
        if (!m.Texto(n).empty()) esperadas[n];
    const auto filas = FilasPestanas();
    EXPECT_EQ(Numeros(filas), Numeros(esperadas));
    for (const auto& [n, valor] : caso.filas) EXPECT_EQ(filas.count(n) ? filas.at(n) : "", valor) << n;
    EXPECT_EQ(Detalles(), caso.detalles);
    for (const auto& [n, valor] : filas) EXPECT_EQ(m.V(n), std::stod(valor)) << "the form shows what is stored: " << n;

    // Reopened, a box shows its row; the opening computes the tax again, with box 110 before it
    // and boxes 504, 506 and 610 after it.
    auto otra = Abre(1);
    for (int n : kPestanas) {
      const auto it = filas.find(n);
      if (it != filas.end()) {
        EXPECT_EQ(otra->m.V(n), std::stod(it->second)) << n;
      } else if (n != 110 && n != 113 && n != 504 && n != 506 && n != 610) {
        EXPECT_EQ(otra->m.Texto(n), "") << n;
      }
    }
    // Not subject to the tax, the opening computes the regime's fixed tax "0" that the save
    // emptied, and the declaration opens modified.
    if (std::string_view(caso.nombre) != "not subject to the tax") {
      EXPECT_FALSE(otra->m.AlgunCambio) << "a reopened declaration is as it was saved";
    }
  }
}

// The mining answer empties the boxes of the tax: box 108 ends empty, not as the total of its
// deleted loss rows, so neither 110 nor 113 is computed from it and none of them is stored.
TEST_F(SeccionesApagadas, UnderTheMiningAnswerTheTaxBoxesEndEmptyAndUnstored) {
  Cab(kRuc);
  for (auto [casilla, valor] : std::initializer_list<std::pair<const char*, const char*>>{
           {"805", "0"}, {"878", "0"}, {"870", "1"}, {"100", "50000"}, {"108", "-2000"}, {"123", "50"},
           {"127", "700"}, {"131", "40"}, {"150", "400"}, {"520", "1000"}, {"590", "200"}, {"600", "100"},
           {"885", "2000"}, {"202", "700"}})
    Det(kRuc, casilla, valor);
  auto form = Abre(1);
  Modelo& m = form->m;
  ASSERT_EQ(m.Texto(108), "(2,000)");
  ASSERT_FALSE(m.Texto(113).empty());
  {
    Modelo::Evento e(m);
    m.SeleccionaOpcion(Control::OptMineria, 1);
  }
  host_.Expect("", ui::vbOK);  // the notice of the outcome
  ASSERT_TRUE(form->CmdGrabar_Click());
  for (int n : {108, 110, 111, 113}) {
    EXPECT_EQ(m.Texto(n), "") << n;
    EXPECT_EQ(Guardado(std::to_string(n)), "") << "no row for box " << n;
  }
  EXPECT_EQ(FilasPestanas(), (std::map<int, std::string>{}));
  EXPECT_EQ(Detalles(), std::vector<std::string>{});
}

// ---- One declaration open in two programs ----

// The stored declaration of SeccionesApagadas open here, a second Amazonia investment of box 150
// typed into its working rows and not saved, while another program (otro_formulario, a process
// of its own with a connection of its own) opens declarations of the same family.
class DosProgramas : public SeccionesApagadas {
 protected:
  static inline const std::string kAbiertaEnOtro =
      "La declaración del RUC 20100066603 del período 2009 se encuentra abierta en otro programa.";

  // What the other program saw, run with these arguments (otro_formulario.cpp).
  std::string EnOtroPrograma(const std::string& argumentos) {
    const std::string orden =
        std::string(DC917_OTRO_FORMULARIO) + " '" + family_.systemFolder().string() + "' " + argumentos;
    FILE* salida = popen(orden.c_str(), "r");
    if (!salida) {
      ADD_FAILURE() << "cannot run " << orden;
      return {};
    }
    std::string texto;
    char bloque[4096];
    for (std::size_t n; (n = std::fread(bloque, 1, sizeof bloque, salida)) > 0;) texto.append(bloque, n);
    EXPECT_EQ(pclose(salida), 0) << texto;
    return texto;
  }
  // Every working row of box 150's detail of the demo taxpayer's declaration, each as its
  // columns' texts.
  std::vector<std::string> Detalle150() {
    const auto donde = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917").DondeTrabajo();
    std::vector<std::string> filas;
    for (auto rs = db().OpenSnapshot("SELECT * FROM TMPF909DETVAR WHERE " + donde.sql + " AND CASILLA = '150' ORDER BY 1, 2, 3, 4, 5, 6", donde.params);
         !rs.Eof(); rs.MoveNext()) {
      std::string fila;
      for (int i = 0; i < static_cast<int>(rs.FieldCount()); ++i) fila += rs.Fields(i).Value().toText() + "|";
      filas.push_back(fila);
    }
    return filas;
  }
  long long Guardadas150() {
    return db().Lookup("SELECT count(*) FROM F909DETVAR WHERE DOC_ID_D = ? AND CASILLA = '150'", {std::string(kRuc)}).toInt();
  }
  // The investment typed in this program and not saved.
  void Teclea150() {
    testutils::InsertaFilas(db(), "TMPF909DETVAR", esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917"), 2, 1,
                            {{"CASILLA", "150"}, {"MONTO", "250"}});
  }
  // Grabar with no regime answered, which keeps every detail; true when it saved.
  bool Graba(Formulario911& form) {
    {
      Modelo::Evento e(form.m);
      form.m.SeleccionaOpcion(Control::OptHidrocarburos, 0);
      form.m.SeleccionaOpcion(Control::OptMineria, 0);
    }
    host_.Expect("", ui::vbOK);  // the notice of the amount to pay
    host_.Expect("", ui::vbOK);  // nothing is inconsistent
    return form.CmdGrabar_Click();
  }
};

TEST_F(DosProgramas, ASecondProgramOpeningTheDeclarationIsRefusedAndTheFirstSavesWhatItTyped) {
  Guarda();
  Cab(prueba::kRucOtro);
  auto form = Abre(1);
  Teclea150();
  const std::vector<std::string> tecleadas = Detalle150();
  ASSERT_EQ(tecleadas.size(), 2u);

  EXPECT_EQ(EnOtroPrograma(std::string("1 ") + kRuc),
            "mensaje\t48\t" + kTitulo + "\t" + kAbiertaEnOtro + "\nabierta\t0\n");
  EXPECT_EQ(Detalle150(), tecleadas) << "no working row of this program's declaration is touched";
  // Another taxpayer's declaration stays open to it.
  const std::string otra = EnOtroPrograma(std::string("1 ") + prueba::kRucOtro);
  EXPECT_TRUE(otra.ends_with("abierta\t1\n")) << otra;
  EXPECT_EQ(otra.find("otro programa"), std::string::npos) << otra;

  ASSERT_TRUE(Graba(*form));
  EXPECT_EQ(Guardadas150(), 2) << "the save keeps what was typed";
  // This program opens it again as before, and once it let the declaration go, so may another.
  auto otraVez = Abre(1);
  EXPECT_EQ(Detalle150().size(), 2u);
  form.reset();
  otraVez.reset();
  const std::string libre = EnOtroPrograma(std::string("1 ") + kRuc);
  EXPECT_TRUE(libre.ends_with("abierta\t1\n")) << libre;
}

TEST_F(DosProgramas, ASecondProgramPickingTheTaxpayerOfANewDeclarationOpenHereIsRefusedAndMayPickAnother) {
  Cont(prueba::kRucOtro, "OTRA EMPRESA S.A.");
  auto form = Nueva();
  Teclea150();
  const std::vector<std::string> tecleadas = Detalle150();
  ASSERT_EQ(tecleadas.size(), 1u);

  const std::string vio = EnOtroPrograma(std::string("0 ") + kRuc + " " + prueba::kRucOtro);
  EXPECT_EQ(vio, "abierta\t1\nmensaje\t48\t" + kTitulo + "\t" + kAbiertaEnOtro + "\nelegido\t\t\nelegido\t" +
                     prueba::kRucOtro + "\tS\n");
  EXPECT_EQ(Detalle150(), tecleadas) << "no working row of this program's declaration is touched";
  EXPECT_EQ(form->m.sRuc, kRuc);
}
