// The box driver's lines that run the check: the form's texts it sets, the list, the result and
// the error flag it prints; and the driver run on a declaration of a set-up database.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "family_fixture.h"
#include "interprete.h"
#include "validacion_prueba.h"

namespace {

using prueba::Declaracion;
using T = declaracion::Control;

// Joins a test declaration to the line interpreter and a console host that writes into salida, so
// a test can feed driver lines to Aplica and read back what would be printed. Members are built in
// the order written: host writes to salida and interprete takes host, so each must stay below the
// one it uses. The model m, the validator v and the view vista come from the base and exist before
// them.
struct Driver : Declaracion {
  std::ostringstream salida;
  casillas::HostConsola host{salida};
  casillas::Interprete interprete{m, host};
  // Makes host the one that answers modal dialogs and hands the validator and the view to the
  // interpreter. Without the Validacion call, the interpreter refuses both form and validar lines,
  // as the end of the first test shows.
  Driver() {
    ui::SetModalHost(&host);
    interprete.Validacion(&v, &vista);
  }
  // The body runs before the members are destroyed, so the modal host is cleared while host is
  // still alive. Otherwise the pointer set in the constructor would outlast it into the next test.
  ~Driver() { ui::SetModalHost(nullptr); }
};

// Aplica answers nullopt for a line it accepted and the reason as text for one it refused, so both
// halves of the test compare its return value.
TEST(ValidacionCasillas, FormLinesSetTheTextsTheChecksRead) {
  Driver d;
  // Each line goes to a different place: the telephone to the view's text, ChkITF to the view's
  // own field, and the rest to the model. The value is whatever follows the equals sign,
  // untrimmed, so "TxtTelefono= 44 212" keeps its leading blank, and "000" stays text instead of
  // becoming a number.
  for (const char* linea : {"form TxtTelefono= 44 212", "form ChkITF=1", "form formapago=C", "form iAccion=0",
                            "form sPuedeRegistrar=N", "form cboTipDocRepLegal=06 - RUC", "form numerocheque=000"})
    EXPECT_EQ(d.interprete.Aplica(linea), std::nullopt) << linea;
  EXPECT_EQ(d.vista.Texto(T::TxtTelefono), " 44 212");
  EXPECT_EQ(d.vista.chkITF, 1);
  EXPECT_EQ(d.m.formapago, "C");
  EXPECT_EQ(d.m.iAccion, 0);
  EXPECT_EQ(d.m.sPuedeRegistrar, "N");
  EXPECT_EQ(d.m.ComboTexto(declaracion::Control::cboTipDocRepLegal), "06 - RUC");
  EXPECT_EQ(d.m.numerocheque, "000");

  // The refusals cover a value outside 0 and 1, a name that form does not know, an option button,
  // which has its own option line, and a line without the equals sign. Each has its own reason
  // text, compared in full.
  for (const auto& [linea, motivo] : std::vector<std::pair<const char*, const char*>>{
           {"form ChkITF=2", "ChkITF es 0 o 1"},
           {"form TxtNada=1", "el control TxtNada no se pone con form"},
           {"form OptPlan=1", "el control OptPlan no se pone con form"},
           {"form TxtTelefono", "se esperaba form NOMBRE=valor"}})
    EXPECT_EQ(d.interprete.Aplica(linea), std::optional<std::string>(motivo)) << linea;

  // An interpreter that was never given a validator and a view. The same ChkITF line that was
  // accepted above is now refused, with the reason that validar gives too.
  Declaracion sinValidacion;
  std::ostringstream salida;
  casillas::HostConsola host(salida);
  casillas::Interprete interprete(sinValidacion.m, host);
  EXPECT_EQ(interprete.Aplica("validar"), std::optional<std::string>("la validación no está disponible"));
  EXPECT_EQ(interprete.Aplica("form ChkITF=1"), std::optional<std::string>("la validación no está disponible"));
}

// Two inconsistencies are set up, a three-digit telephone and a blank box 181, and both modes run
// on them. Plain validar runs mode 0, which lists both lines and still returns Verdadero; the flag
// giErrorValidacion=1 is what tells that something was found. Mode 2 stops at the first, returns
// Falso with the flag at 0, and puts the message on the result line, so box 181 is not mentioned.
TEST(ValidacionCasillas, ValidarPrintsTheListTheResultAndTheFlag) {
  Driver d;
  ASSERT_EQ(d.interprete.Aplica("form TxtTelefono=123"), std::nullopt);
  ASSERT_EQ(d.interprete.Aplica("181="), std::nullopt);
  ASSERT_EQ(d.interprete.Aplica("validar"), std::nullopt);
  ASSERT_EQ(d.interprete.Aplica("validar 2"), std::nullopt);
  // The whole output of the four lines is compared at once, which also shows that the form line
  // and the box line print nothing when accepted.
  EXPECT_EQ(d.salida.str(),
            "INCONSISTENCIA Identificación-Datos Generales : Ingrese su número de teléfono o un número de referencia\n"
            "INCONSISTENCIA Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)\n"
            "VALIDAR 0 -> Verdadero giErrorValidacion=1\n"
            "VALIDAR 2 -> Falso giErrorValidacion=0 Identificación-Datos Generales : Ingrese su número de teléfono o "
            "un número de referencia\n");
}

// ---- The program on a database ----

std::string Lee(const std::filesystem::path& p) {
  // Binary mode keeps the bytes as written, so the CR LF endings and the one-byte accented letters
  // of Mens.txt can be compared exactly. A file that cannot be opened reads as an empty string.
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the driver as a separate process on a prepared database and compares its result line, its
// printed list and the message file it leaves behind.
TEST(ValidacionCasillasPrograma, ListsTheInconsistenciesOfADeclarationInOrder) {
  testutils::FamilyFixture familia{testutils::Estado::Actualizada};
  {
    // The connection lives only in this block, so it is closed before the driver opens the same
    // database file.
    auto db = familia.Open();
    // A counterparty of box 303 with a balance of 10,000. Three tax units of 3,550 are 10,650, so
    // the balance falls short and brings the message about boxes 301, 303, 304, 335 and 337.
    db->Execute("INSERT INTO TMPF909CASEF (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, SEMANA, CASILLA, TIPO_DOC, "
                "NRO_DOC, TIPO_DES, SALDO) VALUES (6, '20100066603', '2009', '0917', 0, '303', 6, '20999999991', 'J', "
                "'10000')");
    // Three contract rows, lots 0 to 2, against boxes 275, 276 and 277 that declare 1 + 1 + 0 = 2.
    // The mismatch brings the hydrocarbons message, which ends in that 2.
    for (int i = 0; i < 3; ++i)
      db->Execute("INSERT INTO TMPF913HIDROCAR (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, NRO_ANEXO, NRO_LOTE) "
                  "VALUES (6, '20100066603', '2009', '0917', 1, ?)",
                  {std::to_string(i)});
  }
  const std::filesystem::path dir = familia.root() / "corrida";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, destroyed at the end of the statement, so the script is flushed and
  // closed before the driver reads it. The options left out of it are what produce most of the
  // unanswered-question messages below.
  std::ofstream(dir / "in") << "option OptRectifica=0\n"
                               "option OptPlan=1\n"
                               "option OptConvEstab=1\n"
                               "option OptMineria=0\n"
                               "option OptHidrocarburos=1\n"
                               "form iAccion=1\n"
                               "form txtNumRUC=20100066603\n"
                               "224=12345678\n"
                               "275=1\n276=1\n277=0\n"
                               "303=10,000\n"
                               "validar\n";
  // The cd comes first because the driver leaves Mens.txt in its working directory, and the test
  // reads it from dir. The paths are in single quotes so that blanks in them do not split the
  // command.
  const std::string orden = "cd '" + dir.string() + "' && '" + DC917_CASILLAS + "' --db '" +
                            familia.databaseFile().string() + "' --ruc 20100066603 < in > out 2> err";
  const int r = std::system(orden.c_str());
  // The return value of system is a wait status, not an exit code, so it has to be tested with
  // WIFEXITED before WEXITSTATUS means anything.
  ASSERT_TRUE(WIFEXITED(r));
  EXPECT_EQ(WEXITSTATUS(r), 0) << Lee(dir / "err");
  std::istringstream salida(Lee(dir / "out"));
  std::vector<std::string> lista;
  std::string resultado;
  for (std::string linea; std::getline(salida, linea);) {
    // The 15 characters cut off are the word INCONSISTENCIA and its blank, which leaves the bare
    // message as it stands in Mens.txt.
    if (linea.starts_with("INCONSISTENCIA ")) lista.push_back(linea.substr(15));
    if (linea.starts_with("VALIDAR ")) resultado = linea;
  }
  EXPECT_EQ(resultado, "VALIDAR 0 -> Verdadero giErrorValidacion=1");
  const std::string id = "Identificación - Exoneraciones y convenios : ";
  const std::string itan = "Identificación - Reorganización de Sociedades / ITAN : ";
  const std::string ic = "Información complementaria - ";
  // Vector equality checks the order and the number of messages as well as their text. Trailing
  // and doubled blanks inside the messages count too, so they must not be tidied here.
  EXPECT_EQ(lista,
            (std::vector<std::string>{
                // No ITF answer: the save would refuse the declaration.
                "Debe indicar si tiene saldo por regularizar del ITF",
                "Indique si ha obtenido ingresos al 31 de diciembre del 2009 iguales o superiores a S/. 1'750,000 (500 "
                "UIT) y se encuentra obligado a declarar el Balance de Comprobación según la Resolución que aprueba el "
                "presente formulario.",
                "Identificación-Exoneración, Convenios, Otros : Indique si esta acogido o no a Beneficios Tributarios ",
                id + "Indique si está exonerado totalmente del Impuesto a la Renta por alguna norma legal.",
                id + "Indicar si está Inafecto al Impuesto a la Renta por alguna norma legal.",
                id + "Indicar si está deduciendo gastos por concepto de donaciones según lo dispuesto en el literal x) "
                     "del artículo 37° del TUO del Impuesto a la Renta.",
                id + "Indique si está autorizado a llevar Contabilidad en Moneda Extranjera.",
                id + "Indique si está autorizado a presentar sus Declaraciones de Tributos en Moneda Extranjera.",
                id + "Indique si esta acogido o no a Beneficios Tributarios.",
                "Identificación - Minería e Hidrocarburos : Debe registrar el mismo número de contratos señalados en "
                "las casillas 275, 276 y 277 :  2",
                itan + "Indicar si ha participado en un proceso de reorganización de sociedades durante el ejercicio "
                       "2009",
                itan + "Indicar si presentado el Formulario Virtual - GVX 903 del Impuesto Temporal a los Activos Netos "
                       "- ITAN.",
                itan + "Indicar si presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos Netos - "
                       "ITAN ( D.S.N° 025-2005 EF).",
                "Identificación- Datos generales : Indique la condición de domicilio.",
                // The agreement hides the Amazon sub-tab: its answers are not asked.
                "Balance de comprobación: Debe ingresar información en el balance de comprobación histórico",
                "Estados Financieros - Pasivo y Patrimonio : Debe registrar valores en el Pasivo y Patrimonio ",
                "Estados Financieros-Pasivo y Patrimonio : El Total Activo debe ser igual a Total Pasivo + Patrimonio  "
                "(Histórico)",
                "Estados Financieros - Revisar los asistentes de las casillas 301, 303, 304, 335, 337. Existe "
                "información ingresada que debe ser mayor a 3 UIT.",
                "Estados Financieros - Debe ingresar algún valor en Estado de Ganancias y Pérdidas",
                "Determinación de la Deuda : Indique la forma de pago.",
                "Determinación de la Deuda : Ingrese el importe a pagar (casilla 180)",
                "Determinación de la Deuda : Ingrese el importe a pagar (casilla 181)",
                "Información Complementaria : Ingrese los datos del Representante Legal",
                ic + "Mermas : Indicar si ha deducido gastos por mermas en el ejercicio gravable 2009.",
                ic + "Desmedros : Indicar si ha deducido gastos por desmedros en el ejercicio gravable 2009.",
                ic + "Regalías : Indicar si ha devengado Regalías a Beneficiarios domiciliados durante el ejercicio 2009",
                ic + "desuso u obsolescencia : Indique si ha realizado deducciones por desuso u obsolescencia durante el "
                     "ejercicio gravable 2009.",
                ic + "Pérdidas Extraordinarias : Indique si ha sufrido pérdidas extraordinarias por caso fortuito, "
                     "fuerza mayor o delitos cometidos en su perjuicio durante el ejercicio 2009.",
                ic + "Alquileres pagados : Indique si ha pagado alquiler por algún bien mueble o inmueble durante el "
                     "ejercicio 2009.",
                ic + "Operaciones Financieras :  Indique si durante el 2009 ha administrado operaciones financieras que "
                     "correspondan a terceros.",
                ic + "Operaciones Financieras :  Indique si durante el 2009 le han administrado sus operaciones "
                     "financieras.",
                "Información Complementaria - Identificación de Vehículos : Indique si realizará nueva identificación "
                "de vehículos.",
                "Información Complementaria : Debe consignar información de los principales socios, asociados, "
                "participacionistas y otros.",
            }));
  // The message file is the list, in the Windows form.
  std::string esperado;
  // The printed list is UTF-8 while the file holds code page 1252, so each line is converted
  // before the comparison. Every line ends in CR LF, the last one included.
  for (const std::string& l : lista) esperado += vb::ToCp1252(l) + "\r\n";
  EXPECT_EQ(Lee(dir / "Mens.txt"), esperado);
}

}  // namespace
