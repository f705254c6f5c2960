// The whole-declaration check in its two modes, its message file and its failures, and the
// validate command around it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "first_write.h"
#include "scripted_modal_host.h"
#include "validacion_prueba.h"

namespace {

using prueba::Declaracion;
using prueba::kTitulo;
using P = declaracion::Control;
using T = declaracion::Control;
using declaracion::Control;

// Expected texts are compared whole, accents and punctuation included. This one has no final full
// stop, whereas the identification-tab check shows its own phone message with one and without the
// section prefix.
const std::string kTelefono =
    "Identificación-Datos Generales : Ingrese su número de teléfono o un número de referencia";
// The space at the end belongs to the expected text. Both the listed line and the stop-at-first
// message are compared exactly, so trimming it would break those comparisons.
const std::string kBeneficios =
    "Identificación-Exoneración, Convenios, Otros : Indique si esta acogido o no a Beneficios Tributarios ";
const std::string kSinInconsistencias = "La información de la declaración no presenta inconsistencias.";

std::string Bytes(const std::filesystem::path& archivo) {
  // Binary mode keeps the CR LF pairs and the single-byte accents as they lie on disk. A file that
  // cannot be opened also reads as "", so a test that needs the file to be there must check its
  // existence separately.
  std::ifstream in(archivo, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Escribe(const std::filesystem::path& archivo, const std::string& texto) {
  // The stream is a temporary: it truncates the file, writes the text unconverted and closes at
  // the end of the statement, so the content is on disk before the code under test opens the same
  // path.
  std::ofstream(archivo, std::ios::binary) << texto;
}

TEST(ValidacionMotor, TheListingModeWritesEachFailureAsAWindowsLine) {
  Declaracion d;
  // A line left by an earlier run. The comparison of the whole file further down would fail if the
  // listing appended to it instead of replacing it.
  Escribe(d.carpeta / "Mens.txt", "de otra vez\r\n");
  d.Texto(T::TxtTelefono, "123");
  // An answer of -1 means that no option is chosen. This one unanswered question yields two listed
  // lines, in different words, so two changes to the declaration give three lines.
  d.Responde(P::OptBeneficiosTrib, -1);
  const declaracion::ResultadoValidacion r = declaracion::ValidaDeclaracion(d.v, "");  // any argument but "2" lists
  // In the listing mode valida says that the check ran to its end, not that the declaration is
  // right. Whether anything was listed is told by inconsistencias, so both can be true together.
  EXPECT_TRUE(r.valida);
  EXPECT_TRUE(r.inconsistencias);
  EXPECT_EQ(gsArchivoSalida, (d.carpeta / "Mens.txt").string());
  // The literals are converted before comparing because the file holds code page 1252, one byte
  // per accented letter. The order matters too: phone first, then the two lines about the
  // benefits.
  EXPECT_EQ(Bytes(d.carpeta / "Mens.txt"),
            vb::ToCp1252(kTelefono + "\r\n" + kBeneficios + "\r\n" +
                         "Identificación - Exoneraciones y convenios : Indique si esta acogido o no a Beneficios "
                         "Tributarios.\r\n"));
  // The message left in the result is the last line listed, without its line ending. In the
  // stop-at-first mode it is the first failure instead.
  EXPECT_EQ(r.mensaje,
            "Identificación - Exoneraciones y convenios : Indique si esta acogido o no a Beneficios Tributarios.");

  // The next run starts afresh: no inconsistency, the file empty.
  d.Consistente();
  d.Texto(T::TxtTelefono, "4421234");
  const declaracion::ResultadoValidacion otra = declaracion::ValidaDeclaracion(d.v, "0");
  EXPECT_TRUE(otra.valida);
  EXPECT_FALSE(otra.inconsistencias);
  // Existence is asserted apart from the content, since Bytes gives "" for an absent file as well.
  // A run without failures must leave an empty file, not remove it.
  EXPECT_TRUE(std::filesystem::exists(d.carpeta / "Mens.txt"));
  EXPECT_EQ(Bytes(d.carpeta / "Mens.txt"), "");
}

TEST(ValidacionMotor, ALinkInPlaceOfTheMessageFileIsReplacedNotWrittenThrough) {
  Declaracion d;
  const auto otro = d.carpeta / "otro.txt";
  Escribe(otro, "ajeno\r\n");
  // The link sits where the list will be written. Opening that path for writing in the ordinary
  // way would follow it and overwrite otro.txt.
  std::filesystem::create_symlink(otro, d.carpeta / "Mens.txt");
  d.Texto(T::TxtTelefono, "123");
  EXPECT_EQ(d.Lista(), std::vector<std::string>{kTelefono});
  // The two sides of the rule: the target keeps its old line, and the name Mens.txt no longer
  // belongs to a link once the list has been written.
  EXPECT_EQ(Bytes(otro), "ajeno\r\n");
  EXPECT_FALSE(std::filesystem::is_symlink(d.carpeta / "Mens.txt"));
}

// The list names the taxpayer's faults: the file is its owner's only whatever the umask.
TEST(ValidacionMotor, TheMessageFileIsItsOwnersOnly) {
  Declaracion d;
  d.Texto(T::TxtTelefono, "123");
  // Under 022 a file created with the usual mode 0666 would end up as 0644, so the 0600 expected
  // below has to come from the writer itself. The mask belongs to the whole process and is put
  // back before the permissions are checked.
  const mode_t umask = ::umask(022);
  EXPECT_EQ(d.Lista(), std::vector<std::string>{kTelefono});
  ::umask(umask);
  EXPECT_EQ(testutils::Permissions(d.carpeta / "Mens.txt"), 0600);
}

TEST(ValidacionMotor, TheStopAtFirstModeEndsAtTheFirstFailureAndWritesNothing) {
  Declaracion d;
  // The old list and the old output path are marks. Both must survive, because this mode answers
  // through its result alone.
  Escribe(d.carpeta / "Mens.txt", "la lista anterior\r\n");
  gsArchivoSalida = "anterior";
  d.Texto(T::TxtTelefono, "123");
  d.Responde(P::OptBeneficiosTrib, -1);
  testutils::ScriptedModalHost host;  // no message expected
  const declaracion::ResultadoValidacion r = declaracion::ValidaDeclaracion(d.v, "2");
  // Here valida turns false at the first failure, while inconsistencias stays false because
  // nothing was listed. A caller must therefore read valida in this mode and inconsistencias in
  // the other.
  EXPECT_FALSE(r.valida);
  EXPECT_EQ(r.mensaje, kTelefono);
  EXPECT_FALSE(r.inconsistencias);
  EXPECT_EQ(gsArchivoSalida, "anterior");
  EXPECT_EQ(Bytes(d.carpeta / "Mens.txt"), "la lista anterior\r\n");

  // An empty phone passes this check although "123" does not. With the phone out of the way the
  // run reaches the benefits question, which shows that the earlier run had stopped before it.
  d.Texto(T::TxtTelefono, "");
  const declaracion::ResultadoValidacion otra = declaracion::ValidaDeclaracion(d.v, "2");
  EXPECT_FALSE(otra.valida);
  EXPECT_EQ(otra.mensaje, kBeneficios);

  d.Responde(P::OptBeneficiosTrib, 0);
  EXPECT_TRUE(declaracion::ValidaDeclaracion(d.v, "2").valida);
}

TEST(ValidacionMotor, ANewDeclarationWithoutTaxpayerStopsBeforeAnyRuleInBothModes) {
  for (const char* modo : {"0", "2"}) {
    Declaracion d;
    Escribe(d.carpeta / "Mens.txt", "la lista anterior\r\n");
    // An iAccion of 0 marks a new declaration, the case in which a taxpayer has to be chosen.
    d.m.iAccion = 0;
    // The combo is not empty: it holds blanks where the number would be, followed by a name. That
    // still counts as no taxpayer chosen.
    d.Texto(T::CmbRuc, "           - Sin nombre");
    // A second failure is planted on purpose. If the rules ran before the taxpayer was checked,
    // the listing mode would leave a phone line in the file.
    d.Texto(T::TxtTelefono, "123");
    d.m.SetTab(Control::SSTab1, 3);
    testutils::ScriptedModalHost host;
    host.ExpectExact("Debe seleccionar un Contribuyente.", kTitulo, ui::vbCritical);
    const declaracion::ResultadoValidacion r = declaracion::ValidaDeclaracion(d.v, modo);
    EXPECT_FALSE(r.valida) << modo;
    EXPECT_EQ(d.m.Tab(Control::SSTab1), 0);
    EXPECT_EQ(d.m.focoControl, "CmbRuc");
    EXPECT_FALSE(r.inconsistencias);
    // In the listing mode the old list is already gone when the taxpayer check stops the run, so
    // the file is empty. With "2" the file is not touched and the old line remains.
    EXPECT_EQ(Bytes(d.carpeta / "Mens.txt"), std::string(modo) == "2" ? "la lista anterior\r\n" : "") << modo;
  }
  // A taxpayer chosen: the rules run.
  Declaracion d;
  d.m.iAccion = 0;
  d.Texto(T::CmbRuc, "20100066603 - Empresa");
  EXPECT_TRUE(d.Corre().resultado);
}

TEST(ValidacionMotor, AMessageFileThatCannotBeWrittenIsReportedAndNothingChanges) {
  Declaracion d;
  // The folder does not exist, so the file cannot be created. The final slash is needed because
  // the file name is joined to this path directly, as the expected message shows.
  gsRutaSistema = (d.carpeta / "no-existe").string() + "/";
  gsArchivoSalida = "anterior";
  testutils::ScriptedModalHost host;
  host.ExpectExact("No se pudo escribir el archivo de inconsistencias " + gsRutaSistema + "Mens.txt.", kTitulo,
                   ui::vbCritical);
  const declaracion::ResultadoValidacion r = declaracion::ValidaDeclaracion(d.v, "0");
  EXPECT_FALSE(r.valida);
  // The output path keeps its old value after the failure, so it does not come to name a list that
  // was never written.
  EXPECT_EQ(gsArchivoSalida, "anterior");
  EXPECT_FALSE(r.inconsistencias);

  // The validate command stops there and keeps its state.
  giEstadoValidacion = 1;
  // Expect is given just the start of the text, while ExpectExact above takes the whole message
  // with its title and style.
  host.Expect("No se pudo escribir el archivo de inconsistencias");
  declaracion::CmdValidar_Click(d.v);
  EXPECT_EQ(giEstadoValidacion, 1);
}

TEST(ValidacionMotor, ADatabaseErrorIsReportedInTheListingModeAndReachesTheSave) {
  Declaracion d;
  // The error is planted in the test's data source, and the same one is met by the three calls
  // below. What differs is who deals with it.
  d.datos.errorBase = jet::kDamagedDatabase;
  d.Responde(P::OptMermas, 1);
  {
    testutils::ScriptedModalHost host;
    host.Expect("Error Número : 3049\n");
    // When listing, the error is shown to the user and comes back as an invalid result, so the
    // validate command can stop quietly on it.
    EXPECT_FALSE(declaracion::ValidaDeclaracion(d.v, "0").valida);
    giEstadoValidacion = 0;
    host.Expect("Error Número : 3049\n");
    declaracion::CmdValidar_Click(d.v);
    EXPECT_EQ(giEstadoValidacion, 0) << "no viewer, no state";
  }
  // With "2" the error is not shown but thrown, and leaves the function with its number intact for
  // the caller to handle. The call stands outside the block of the dialog host because no message
  // belongs to it.
  EXPECT_EQ(jet::test::ErrorNumberOf([&] { declaracion::ValidaDeclaracion(d.v, "2"); }), jet::kDamagedDatabase);
}

TEST(ValidacionMotor, TheTaxUnitOfAYearIsTheLatestNotAfterIt) {
  Declaracion d;
  // Rows of year and value, with gaps between the years. For 2007 the latest row not after it is
  // 2004, hence 3200; for 2003 there is no such row and the result is empty rather than the
  // nearest later value.
  d.datos.uit = {{"2004", "3200"}, {"2008", "3500"}, {"2009", "3550"}};
  declaracion::CargaUitEjercicio(d.v);
  EXPECT_EQ(d.v.sUitEjercicio, "3550");
  declaracion::CargaUitPeriodo(d.v, "2007");
  EXPECT_EQ(d.v.sUitPeriodo, "3200");
  declaracion::CargaUitPeriodo(d.v, "2003");
  EXPECT_EQ(d.v.sUitPeriodo, "");
}

// ---- The validate command ----

TEST(ValidacionComando, WithoutInconsistenciesItSaysSoAndMarksTheDeclarationValidated) {
  Declaracion d;
  testutils::ScriptedModalHost host;
  host.ExpectExact(kSinInconsistencias, kTitulo, ui::vbExclamation);
  // The mark is set beforehand so that finding it empty afterwards proves that the command cleared
  // it. Elsewhere the viewer sets the same mark to tell that the user accepted.
  gsMarcaConsist = "A";
  declaracion::CmdValidar_Click(d.v);
  EXPECT_EQ(gsMarcaConsist, "");
  EXPECT_EQ(giEstadoValidacion, 2);
}

TEST(ValidacionComando, WithInconsistenciesTheViewerShowsTheList) {
  Declaracion d;
  d.Texto(T::TxtTelefono, "123");
  testutils::ScriptedModalHost host;
  std::vector<std::string> vistas;
  // The callback plays the modal viewer and runs while the command is waiting for it. Reading the
  // file here proves that the list was complete, and its path published, before the window opened.
  host.ExpectWindow("FrmConsist", [&] {
    vistas = textfile::ReadLines(gsArchivoSalida).value_or(std::vector<std::string>{});
    gsMarcaConsist = "A";  // Aceptar
  });
  declaracion::CmdValidar_Click(d.v);
  EXPECT_EQ(vistas, std::vector<std::string>{kTelefono});
  // Accepting the list is enough to reach state 2. The inconsistencies need not be corrected
  // first.
  EXPECT_EQ(giEstadoValidacion, 2);
}

TEST(ValidacionComando, OverTheComplementaryTabTheListIsShownOnTheIdentificationTab) {
  Declaracion d;
  d.m.SetTab(Control::SSTab1, 5);
  d.Texto(T::TxtTelefono, "123");
  testutils::ScriptedModalHost host;
  // No tab has index -1, so the value would stay visible if the viewer never opened.
  int pestana = -1;
  host.ExpectWindow("FrmConsist", [&] {
    pestana = d.m.Tab(Control::SSTab1);
    gsMarcaConsist = "A";
  });
  declaracion::CmdValidar_Click(d.v);
  // The move to tab 0 lasts as long as the viewer does: 0 is seen from inside the window, and 5 is
  // back once the command returns.
  EXPECT_EQ(pestana, 0);
  EXPECT_EQ(d.m.Tab(Control::SSTab1), 5);

  d.Texto(T::TxtTelefono, "4421234");
  host.Expect(kSinInconsistencias);
  declaracion::CmdValidar_Click(d.v);
  EXPECT_EQ(d.m.Tab(Control::SSTab1), 5);
}

TEST(ValidacionComando, AnAmountToPayBelowTheDebtIsNoticedFirst) {
  const std::string kAviso =
      "El importe a pagar es menor que el saldo definitivo a pagar. La KOBAL emitirá una Orden de Pago.";
  {
    Declaracion d;
    // Box 180 holds 100 against 150 in box 146, so the notice comes first. It does not block: the
    // all-clear follows and the state still reaches 2.
    d.Pon({{180, "100"}, {146, "150"}});
    testutils::ScriptedModalHost host;
    host.ExpectExact(kAviso, kTitulo, ui::vbInformation).Expect(kSinInconsistencias);
    declaracion::CmdValidar_Click(d.v);
    EXPECT_EQ(giEstadoValidacion, 2);
  }
  // Cases without the notice. The host expects nothing but the all-clear, so an extra notice would
  // not match it.
  for (const auto& [que, cambia] : std::vector<std::pair<const char*, void (*)(Declaracion&)>>{
           {"equal amounts", [](Declaracion& d) { d.Pon({{180, "150"}, {146, "150"}}); }},
           {"the ITF amounts",
            [](Declaracion& d) {
              // 1 against 150 is a shortfall as well, but in boxes 181 and 165, which do not raise
              // this notice.
              d.Pon({{181, "1"}, {165, "150"}});
            }},
           {"the income tax not rectified",
            [](Declaracion& d) {
              // The amounts are again 100 and 150. What silences the notice is the rectification
              // answered 1 together with the ITF box ticked.
              d.Responde(P::OptRectifica, 1);
              d.vista.chkITF = 1;
              d.Pon({{180, "100"}, {146, "150"}});
            }}}) {
    Declaracion d;
    cambia(d);
    testutils::ScriptedModalHost host;
    host.ExpectExact(kSinInconsistencias, kTitulo, ui::vbExclamation);
    declaracion::CmdValidar_Click(d.v);
    EXPECT_EQ(giEstadoValidacion, 2) << que;
  }
}

TEST(ValidacionComando, ANewDeclarationNeedsItsAnswersAndAFreeTaxpayer) {
  struct Caso {
    const char* que;
    void (*cambia)(Declaracion&);
    std::string mensaje;
    // An empty name means that no named control receives the focus, although the user is still
    // taken to tab 0.
    std::string foco;
  };
  for (const Caso& c : std::vector<Caso>{
           {"the ITF question", [](Declaracion& d) { d.Responde(P::OptITF, -1); },
            "Debe contestar si ha efectuado el pago de mas del 15% de sus obligaciones sin utilizar dinero en "
            "efectivo o Medios de Pago.",
            ""},
           {"the chart", [](Declaracion& d) { d.Responde(P::OptPlan, -1); }, "Seleccione el Plan Contable utilizado.",
            ""},
           {"a taxpayer who has a declaration", [](Declaracion& d) { d.m.sPuedeRegistrar = "N"; },
            "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija otro "
            "contribuyente.",
            "CmbRuc"}}) {
    Declaracion d;
    d.m.iAccion = 0;
    d.Texto(T::CmbRuc, "20100066603 - Empresa");
    // The user starts away from the identification tab, so the return to tab 0 is a visible effect
    // of the stop.
    d.m.SetTab(Control::SSTab1, 2);
    c.cambia(d);
    giEstadoValidacion = 1;
    testutils::ScriptedModalHost host;
    host.ExpectExact(c.mensaje, kTitulo, ui::vbCritical);
    declaracion::CmdValidar_Click(d.v);
    EXPECT_EQ(giEstadoValidacion, 1) << c.que;
    EXPECT_EQ(d.m.Tab(Control::SSTab1), 0) << c.que;
    EXPECT_EQ(d.m.focoControl, c.foco) << c.que;
    // The list has been written by the time these questions stop the command, so the file is there
    // even though no viewer opens.
    EXPECT_TRUE(std::filesystem::exists(d.carpeta / "Mens.txt")) << c.que;

    // An existing declaration is not asked; the ITF answer, which the save needs, is listed.
    Declaracion existente;
    // The same change is applied to a declaration whose iAccion is left as it was built. The chart
    // and the existing declaration then give the all-clear, and the unanswered ITF question gives
    // a list.
    c.cambia(existente);
    if (c.foco.empty() && c.mensaje.starts_with("Debe contestar"))
      host.ExpectWindow("FrmConsist", [] { gsMarcaConsist = "A"; });
    else
      host.Expect(kSinInconsistencias);
    declaracion::CmdValidar_Click(existente.v);
    EXPECT_EQ(giEstadoValidacion, 2) << c.que;
  }
}

// The answers without which the save refuses the declaration are listed in the save's words,
// and the check never says that such a declaration has no inconsistencies.
TEST(ValidacionComando, AnAnswerTheSaveNeedsIsListedAndThereIsNoAllClear) {
  struct Caso {
    const char* que;
    Control pregunta;
    std::string linea;
  };
  for (const Caso& c : std::vector<Caso>{
           {"the rectification", P::OptRectifica, "Indique si la declaración rectifica o sustituye a otra."},
           {"the ITF balance", P::OptITF, "Debe indicar si tiene saldo por regularizar del ITF"}}) {
    SCOPED_TRACE(c.que);
    Declaracion d;
    // This answer is the one thing taken away from a consistent declaration, so the first listed
    // line must be about it.
    d.Responde(c.pregunta, -1);
    testutils::ScriptedModalHost host;
    std::vector<std::string> lineas;
    host.ExpectWindow("FrmConsist", [&] {
      lineas = textfile::ReadLines(gsArchivoSalida).value_or(std::vector<std::string>{});
      gsMarcaConsist = "A";
    });
    const declaracion::ResultadoValidacion r = declaracion::CmdValidar_Click(d.v);
    // An assertion that ends the test is needed here, because calling front on an empty vector is
    // undefined.
    ASSERT_FALSE(lineas.empty());
    EXPECT_EQ(lineas.front(), c.linea);
    EXPECT_TRUE(r.inconsistencias);
    // The viewer alone is not proof enough: the dialogs shown are searched too, so that an
    // all-clear beside the list would be noticed.
    for (const auto& mostrado : host.shown()) EXPECT_NE(mostrado.text, kSinInconsistencias);
  }
}

TEST(ValidacionComando, AChequeNeedsItsBankAndANumberOtherThanZero) {
  struct Caso {
    const char* banco;
    const char* cheque;
    std::string mensaje;  // "": no complaint
  };
  // The bank is checked before the number. An empty number and "0" count as missing, while "000"
  // is called not valid; "A12" passes, so the number need not be made of digits.
  for (const Caso& c : std::vector<Caso>{{"XX", "123", "Ingrese el banco."},
                                         {"  ", "123", "Ingrese el banco."},
                                         {"02", "", "Debe ingresar el número de cheque."},
                                         {"02", "0", "Debe ingresar el número de cheque."},
                                         {"02", "000", "Número de cheque no es válido."},
                                         {"02", "A12", ""},
                                         {"02", "123", ""}}) {
    Declaracion d;
    // The bank and the number are examined for this form of payment. The declaration after the
    // loop keeps the default one and passes with the same unknown bank "XX".
    d.m.formapago = "C";
    d.m.codigobanco = c.banco;
    d.m.numerocheque = c.cheque;
    giEstadoValidacion = 0;
    testutils::ScriptedModalHost host;
    if (c.mensaje.empty()) host.Expect(kSinInconsistencias);
    else host.ExpectExact(c.mensaje, kTitulo, ui::vbCritical);
    declaracion::CmdValidar_Click(d.v);
    EXPECT_EQ(giEstadoValidacion, c.mensaje.empty() ? 2 : 0) << c.banco << "/" << c.cheque;
    // A complaint takes the user to tab 4, while a pass leaves the starting tab 0.
    EXPECT_EQ(d.m.Tab(Control::SSTab1), c.mensaje.empty() ? 0 : 4) << c.banco << "/" << c.cheque;
    // The debt frame is made visible for the bank complaint, and the complaints about the number
    // leave it hidden.
    EXPECT_EQ(d.vista.marcoDeudaVisible, c.mensaje == "Ingrese el banco.") << c.banco << "/" << c.cheque;
  }
  // Paid in cash, the bank and the cheque are not looked at.
  Declaracion d;
  d.m.codigobanco = "XX";
  testutils::ScriptedModalHost host;
  host.Expect(kSinInconsistencias);
  declaracion::CmdValidar_Click(d.v);
  EXPECT_EQ(giEstadoValidacion, 2);
}

TEST(ValidacionComando, AFailedDocumentCheckEndsTheCommandWithoutTheList) {
  Declaracion d;
  d.Texto(T::TxtTelefono, "123");
  // Seven digits where eight are required. The phone is wrong as well, which gives the list
  // something to hold.
  d.Pon({{226, "1234567"}});
  giEstadoValidacion = 0;
  testutils::ScriptedModalHost host;
  host.Expect("El DNI o LE debe ser de 8 dígitos.");
  declaracion::CmdValidar_Click(d.v);
  EXPECT_EQ(giEstadoValidacion, 0);
  // The list was written before the document check failed, so its line is on disk although the
  // viewer was not opened and the state did not move.
  EXPECT_EQ(textfile::ReadLines(d.carpeta / "Mens.txt"), std::vector<std::string>{kTelefono});
}

}  // namespace
