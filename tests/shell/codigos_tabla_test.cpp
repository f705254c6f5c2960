/*
 * Checks the lookups that turn codes into names, user types, messages and validity answers, mostly
 * by reading fixed positions of a PARAM row's Funcion text. The fixture opens a family database
 * into the global goBaseDatos and sets gsUsuario; each test adds the rows it needs to those the
 * family already has and compares a table of cases. The lookups take both globals as they stand at
 * the call, so a test changes the user or the tables between calls to change the answer. The last
 * tests cover failed reads, which show a message and return the "not found" answer, and the
 * resetting of the shared state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "codigos.h"
#include "codigos_tabla.h"
#include "family_fixture.h"
#include "recordset.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

using namespace codigos_tabla;
using jet::Value;

// Gives exactly `ancho` bytes: a shorter text is filled with blanks and a longer one is cut.
// Rellena("RUC", 11) is "RUC" and eight blanks.
std::string Rellena(std::string texto, std::size_t ancho) {
  texto.resize(ancho, ' ');
  return texto;
}

// A document type's Funcion laid out by position: long name 1-30, short name 32-43, LenDoc
// 46-47, order 56-57, context flags 49-54 and 59-103 ("1" at the positions given, "0"
// elsewhere), TipoDato at 128 and TipoLongitud at 130.
struct TipoDoc {
  std::string largo, corto;
  // At most two digits: a third would lengthen the row and move every position after it by one.
  int lenDoc = 15;
  // Positions counted from 1, as in the layout above.
  std::vector<int> contextos;
  // Type 77 further down, with '0' and '1' here and a length of 5, accepts "AB123" and refuses
  // "AB12": letters are allowed and the length must be exact.
  char tipoDato = '0', tipoLongitud = '0';

  // Starts from 130 blanks and overwrites each stretch with a text of the same length, so that
  // later positions stay put. Offsets are one less than the position: a length of 8 goes in as
  // "08" at offset 45, which is position 46.
  std::string Funcion() const {
    std::string f(130, ' ');
    f.replace(0, 30, Rellena(largo, 30));
    f.replace(31, 12, Rellena(corto, 12));
    f.replace(45, 2, (lenDoc < 10 ? "0" : "") + std::to_string(lenDoc));
    f.replace(48, 6, "000000");
    f.replace(55, 2, "01");
    f.replace(58, 45, std::string(45, '0'));
    // Must come after the zeros are laid down, which would otherwise wipe the flags. Position 88
    // sets offset 87.
    for (int p : contextos) f[static_cast<std::size_t>(p - 1)] = '1';
    f[127] = tipoDato;
    f[129] = tipoLongitud;
    return f;
  }
};

// Common ground for the suites named below, which are aliases of this one class and differ only in
// the name they report. The helpers are static because they work on the global goBaseDatos, so
// they can be called only once SetUp has opened it.
class CodigosTabla : public ::testing::Test {
 protected:
  void SetUp() override {
    goBaseDatos = family_.Open();
    goUtil = std::make_unique<cUtilitario>();
    gsUsuario = "USUARIO1";
  }

  static void Param(const std::string& numero, const std::string& argumento, const std::string& funcion) {
    goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, ?)",
                         {Value(numero), Value(argumento), Value(funcion), Value("")});
  }
  static void Tipo(const std::string& codigo, const TipoDoc& tipo) { Param("044", codigo, tipo.Funcion()); }
  // The document types exactly as the set-up program writes them.
  static void TiposDelInstalador() {
    // Goes through the three step lists in order and keeps only the steps that store a row of
    // table 044. It adds rows and removes none, so a test that calls it repeatedly has to empty
    // that table first.
    for (auto pasos : {setup::PasosParamInicio(), setup::PasosParamMedio(), setup::PasosParamFinal()})
      for (const auto& p : pasos)
        if (p.op == setup::Operacion::Graba && p.numero == "044")
          Param(std::string(p.numero), std::string(p.argumento), std::string(p.funcion));
  }
  static void Usuario(const std::string& usuario, const std::string& tipo) {
    goBaseDatos->Execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, ?)", {Value(usuario), Value(tipo)});
  }
  static void Contribuyente(int tipoDoc, const std::string& doc, const std::string& usuario) {
    goBaseDatos->Execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (?, ?, ?, ?)",
                         {Value(tipoDoc), Value(doc), Value("EMPRESA " + doc), Value(usuario)});
  }

  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
};

using CodigosTablaUbicacion = CodigosTabla;
using CodigosTablaUsuarios = CodigosTabla;
using CodigosTablaMensajes = CodigosTabla;
using CodigosTablaTiposDoc = CodigosTabla;
using CodigosTablaParam = CodigosTabla;
using CodigosTablaContribuyentes = CodigosTabla;
using CodigosTablaFallos = CodigosTabla;
using CodigosTablaUit = CodigosTabla;

// The three lookups take two, four and six digits of the code: "150202" finds 15 in table 030,
// 1502 in 031 and itself in 001. A code shorter than the lookup needs, or one without a row, gives
// an empty name. LIMA comes from the family's own rows.
TEST_F(CodigosTablaUbicacion, NamesComeFromThePrefixOfTheCodeAndTheirOwnPositions) {
  // The 25 positions read end in the blank before "DEL", which is then trimmed, leaving the 24
  // characters expected below.
  Param("030", "26", "PROVINCIA CONSTITUCIONAL DEL CALLAO");  // longer than the 25 positions read
  // "RESTO" begins at position 31 and must not show up in the name.
  Param("031", "1502", Rellena("BARRANCA", 30) + "RESTO");
  Param("001", "150201", Rellena("  BARRANCA", 30) + "RESTO");
  Param("001", "150202", Rellena("PARAMONGA", 30));
  using Fn = std::string (*)(std::string_view);
  const struct {
    Fn fn;
    const char* codigo;
    const char* nombre;
  } casos[] = {
      {codigos_tabla::DescParam030, "150202", "LIMA"},
      {codigos_tabla::DescParam030, "15", "LIMA"},
      {codigos_tabla::DescParam030, "260101", "PROVINCIA CONSTITUCIONAL"},
      {codigos_tabla::DescParam030, "990101", ""},
      {codigos_tabla::DescParam031, "150202", "BARRANCA"},
      {codigos_tabla::DescParam031, "1502", "BARRANCA"},
      {codigos_tabla::DescParam031, "150", ""},
      {codigos_tabla::DescParam001, "150201", "BARRANCA"},
      {codigos_tabla::DescParam001, "150202", "PARAMONGA"},
      {codigos_tabla::DescParam001, "1502", ""},
      {codigos_tabla::DescParam001, "150203", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(c.fn(c.codigo), c.nombre) << c.codigo;
}

// USUARIO1 has its row from the family. An unknown or empty user gets "1", the same type as
// CONTADOR, and the apostrophe in O'BRIEN must not break the query.
TEST_F(CodigosTablaUsuarios, TheTypeOfTheCurrentUserAndOneForAUserWithoutRow) {
  Usuario("CONTADOR", "1");
  Usuario("O'BRIEN", "2");
  const struct {
    const char* usuario;
    const char* tipo;
  } casos[] = {{"USUARIO1", "0"}, {"CONTADOR", "1"}, {"O'BRIEN", "2"}, {"NADIE", "1"}, {"", "1"}};
  for (const auto& c : casos) {
    gsUsuario = c.usuario;
    EXPECT_EQ(TipoUsuario(), c.tipo) << c.usuario;
  }
}

TEST_F(CodigosTablaMensajes, TheNumberIsReadWithFourDigits) {
  // Number 39 is looked up as "0039", so the row stored here under "39" must stay unseen and the
  // family's own text for 0039 is returned. 1234 already has four digits and is found as it is.
  goBaseDatos->Execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?), (?, ?)",
                       {Value("39"), Value("sin ceros"), Value("1234"), Value("cuatro cifras")});
  const struct {
    int numero;
    const char* texto;
  } casos[] = {
      {39, "Seleccione el departamento, la provincia y el distrito."},
      {8, "Ingrese los apellidos y nombres"},
      {151, "La información de la declaración fue grabada satisfactoriamente."},
      {1234, "cuatro cifras"},
      {40, ""},
      {0, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(MensajeError(c.numero), c.texto) << c.numero;
}

// Class 1 returns the 30 positions of the long name, classes 0 and 2 the first eleven of the short
// one. The type is trimmed but otherwise matched whole: " 6 " is found, while "06" and "60" are
// not.
TEST_F(CodigosTablaTiposDoc, NamesKeepTheirTrailingBlanks) {
  TiposDelInstalador();
  const struct {
    const char* tipo;
    std::uint8_t clase;
    std::string nombre;
  } casos[] = {
      {"6", 1, Rellena("REG. UNICO DE CONTRIBUYENTES", 30)},
      {" 6 ", 2, Rellena("RUC", 11)},
      {"1", 0, Rellena("DNI", 11)},
      {"10", 2, "AUTOGENERAD"},  // the short name's twelfth character is not read
      {"06", 1, ""},
      {"60", 1, ""},
  };
  for (const auto& c : casos) EXPECT_EQ(DescTipoDoc(c.tipo, c.clase), c.nombre) << c.tipo << "/" << int(c.clase);
}

// Position 0 asks only whether the type exists; any other position must hold "1" in the type's
// row, and one past its end, such as 200, counts as not allowed. Types 2 and 3 carry the flag at
// 88 and 97 here precisely to show that the refusal does not depend on their rows.
TEST_F(CodigosTablaTiposDoc, TypesTwoAndThreeAreNeverAllowed) {
  Tipo("1", {"DNI", "DNI", 8, {97}});
  Tipo("2", {"CARNET FFPP", "CARNET FFPP", 12, {82, 88, 97}});
  Tipo("3", {"CARNET FFAA", "CARNET FFAA", 12, {82, 88, 97}});
  Tipo("6", {"RUC", "RUC", 11, {88}});
  const struct {
    const char* tipo;
    int posicion;
    bool valido;
  } casos[] = {
      {"6", 0, true},   {" 6 ", 88, true}, {"6", 97, false}, {"1", 97, true},  {"1", 88, false},
      {"1", 200, false}, {"06", 0, false}, {"9", 0, false},  {" 2", 88, false}, {"3", 88, false},
      {"2", 0, false},
  };
  for (const auto& c : casos) EXPECT_EQ(TipoDocValido(c.tipo, c.posicion), c.valido) << c.tipo << "@" << c.posicion;
}

// Unlike the two lookups above, this one ignores leading zeros in the type: "06" is 6 and "077" is
// 77, yet "0" is still type 0 and "60" does not become 6. A blank type or a blank number is
// refused.
TEST_F(CodigosTablaTiposDoc, NumbersFitTheLengthAndCharactersOfTheirType) {
  TiposDelInstalador();
  Tipo("77", {"ALFANUMERICO EXACTO", "ALFA EXACTO", 5, {}, '0', '1'});
  // Exactly the longest number that type 0 takes; one more character is refused.
  const std::string quince(15, 'A');
  const struct {
    const char* tipo;
    std::string numero;
    bool valido;
  } casos[] = {
      {"06", "20100066603", true},
      {"6", "20100066603", true},
      {"06", "2010006660", false},   // ten digits
      {"06", "2010006660A", false},  // a letter
      {"06", "", false},
      {"06", "   ", false},
      {"", "20100066603", false},
      {"  ", "20100066603", false},
      {"06", " 20100066603", false},  // the length is right but the blank is not a digit
      {"01", "12345678", true},       // exactly eight digits
      {"1", "1234567", false},
      {"07", "AB12345", true},        // letters and digits, at most twelve
      {"7", "AB-12345", false},
      {"0", "A", true},               // at most fifteen
      {"0", quince, true},
      {"0", quince + "A", false},
      {"077", "AB123", true},
      {"77", "AB12", false},
      {"60", "20100066603", false},   // no such type
  };
  for (const auto& c : casos) EXPECT_EQ(NumeroDocValido(c.tipo, c.numero), c.valido) << c.tipo << "/" << c.numero;
}

// Letter case does not matter in the code, but the table number must match whole: "97" does not
// find the rows of 976.
TEST_F(CodigosTablaParam, ExistenceTakesTheCodeTrimmed) {
  const struct {
    const char* tabla;
    const char* codigo;
    bool existe;
  } casos[] = {{"976", "PE", true}, {"976", " PE ", true}, {"976", "pe", true},
               {"976", "XX", false}, {"97", "PE", false}, {"030", "15", true}};
  for (const auto& c : casos) EXPECT_EQ(ExisteParam(c.tabla, c.codigo), c.existe) << c.tabla << "/" << c.codigo;
}

// The arguments are length, then start counted from 1: three characters from position 3 of "PERU"
// and its blanks are "RU ". Only the slice that is exactly "OTROS" in table 044 turns into an
// empty text; lower case, a longer name or the same word in table 833 come back as stored. The
// code is not trimmed here, unlike in ExisteParam.
TEST_F(CodigosTablaParam, SlicesAreAsStoredButOtrosOfDocumentTypes) {
  TiposDelInstalador();
  Tipo("78", {"MINUSCULAS", "otros", 15, {}});
  Param("833", "9", Rellena("OTROS", 20));
  const struct {
    const char* tabla;
    const char* codigo;
    int largo, inicio;
    std::string valor;
  } casos[] = {
      {"044", "0", 12, 32, ""},
      {"044", "6", 12, 32, "RUC" + std::string(9, ' ')},
      {"044", "78", 12, 32, Rellena("otros", 12)},
      {"044", "0", 25, 1, Rellena("OTROS TIPOS DE DOCUMENTOS", 25)},
      {"833", "9", 20, 1, Rellena("OTROS", 20)},
      {"976", "PE", 27, 1, Rellena("PERU", 27)},
      {"976", "PE", 3, 3, "RU "},
      {"976", "PE", 10, 44, "  "},  // the row ends first
      {"976", "PE", 0, 1, ""},
      {"976", " PE", 27, 1, ""},    // the code exactly as passed
      {"976", "XX", 27, 1, ""},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ValorParam(c.tabla, c.codigo, c.largo, c.inicio), c.valor)
        << c.tabla << "/" << c.codigo << " " << c.largo << "@" << c.inicio;
}

// The tax unit of a year: the latest row not after it, the latest date within a year, the amount
// as a number's text; none before the first year.
TEST_F(CodigosTablaUit, TheLatestRowNotAfterTheYearOrNone) {
  EXPECT_EQ(Uit(*goBaseDatos, "2009"), "");
  // The blanks around this amount, and the leading zero of 03600 below, disappear when the text is
  // read as a number.
  Param("404", "20080101", " 3500 ");
  Param("404", "20090101", "3550");
  // Second row of 2009: being later than the January one, it gives that year 3600 instead of 3550.
  Param("404", "20090701", "03600");
  Param("404", "20100101", "3600");
  const struct {
    const char* anio;
    const char* uit;
  } casos[] = {{"2007", ""}, {"2008", "3500"}, {"2009", "3600"}, {"2030", "3600"}};
  for (const auto& c : casos) EXPECT_EQ(Uit(*goBaseDatos, c.anio), c.uit) << c.anio;
}

// USUARIO1, of type 0, sees every taxpayer whose document is of type 6; the others see only those
// that carry their own name, and SINCLAVE, without a row in CLAVES, is treated likewise. The
// document of type 1 is never listed, not even for its own user. The list is compared in order, so
// the query must return it sorted by document.
TEST_F(CodigosTablaContribuyentes, TheQueryListsTheTaxpayersTheUserMayWorkWith) {
  Usuario("O'BRIEN", "1");
  Contribuyente(6, "20512345671", "CONTADOR");
  Contribuyente(6, "10456789012", "O'BRIEN");
  Contribuyente(6, "12345678", "O'BRIEN");
  Contribuyente(1, "10456789013", "O'BRIEN");
  Contribuyente(6, "20999999991", "SINCLAVE");
  const auto listado = [] {
    const ConsultaSql consulta = SqlContribuyentes("0917");
    // Needs a non-empty gsUsuario, since searching for an empty text always finds it at position
    // 0.
    EXPECT_EQ(consulta.sql.find(gsUsuario), std::string::npos) << consulta.sql;  // a bound value
    std::vector<std::string> docs;
    for (auto rs = goBaseDatos->OpenSnapshot(consulta.sql, consulta.params); !rs.Eof(); rs.MoveNext())
      docs.push_back(rs.Fields("DOC_ID_D").Value().toText());
    return docs;
  };
  using Docs = std::vector<std::string>;
  const struct {
    bool tipos;  // table 044 as set up (type 6 of exactly eleven characters), or without types
    const char* usuario;
    Docs docs;
  } casos[] = {
      {true, "USUARIO1", Docs{"10456789012", "20100066603", "20512345671", "20999999991"}},
      {true, "O'BRIEN", Docs{"10456789012"}},
      {false, "O'BRIEN", Docs{"10456789012", "12345678"}},
      {false, "USUARIO1", Docs{"10456789012", "12345678", "20100066603", "20512345671", "20999999991"}},
      {true, "SINCLAVE", Docs{"20999999991"}},
      {true, "NADIE", Docs{}},
  };
  for (const auto& c : casos) {
    // Each round begins without types, because the helper only inserts. With them, type 6 demands
    // eleven characters and 12345678 drops out; without them no length is checked and it stays.
    goBaseDatos->Execute("DELETE FROM PARAM WHERE Numero = ?", {Value("044")});
    if (c.tipos) TiposDelInstalador();
    gsUsuario = c.usuario;
    EXPECT_EQ(listado(), c.docs) << c.usuario << (c.tipos ? " with types" : " without types");
  }
}

// CONT is kept, so that the taxpayer query at the end can still run. Each lookup must give the
// same answer it gives for a missing row, which for TipoUsuario is "1" and not an empty text.
TEST_F(CodigosTablaFallos, AMissingTableIsReportedAndReadsAsNothingFound) {
  Contribuyente(6, "10456789012", "O'BRIEN");
  Contribuyente(6, "12345678", "O'BRIEN");
  for (const char* tabla : {"PARAM", "CLAVES", "ERROR"}) goBaseDatos->DropTable(tabla);
  gsUsuario = "O'BRIEN";
  const struct {
    const char* nombre;
    std::function<std::string()> busca;
    std::string resultado;
  } casos[] = {
      {"DescParam030", [] { return codigos_tabla::DescParam030("150101"); }, ""},
      {"DescParam031", [] { return codigos_tabla::DescParam031("150101"); }, ""},
      {"DescParam001", [] { return codigos_tabla::DescParam001("150101"); }, ""},
      {"TipoUsuario", [] { return TipoUsuario(); }, "1"},
      {"MensajeError", [] { return MensajeError(39); }, ""},
      {"DescTipoDoc", [] { return DescTipoDoc("6", 1); }, ""},
      {"TipoDocValido", [] { return std::to_string(TipoDocValido("6", 0)); }, "0"},
      {"ExisteParam", [] { return std::to_string(ExisteParam("976", "PE")); }, "0"},
      {"ValorParam", [] { return ValorParam("976", "PE", 27, 1); }, ""},
      {"NumeroDocValido", [] { return std::to_string(NumeroDocValido("06", "20100066603")); }, "0"},
  };
  for (const auto& c : casos) {
    host_.Expect("Error Número : 3078\n");
    EXPECT_EQ(c.busca(), c.resultado) << c.nombre;
  }
  // One message per lookup, no more and no fewer. This has to be checked before the calls further
  // down, which add messages of their own.
  ASSERT_EQ(host_.shown().size(), std::size(casos));
  for (const auto& m : host_.shown()) {
    EXPECT_EQ(m.title, "Error");
    EXPECT_EQ(m.style, ui::vbCritical);
  }

  // Types 2 and 3 are refused without reading the table: nothing to report.
  EXPECT_FALSE(TipoDocValido("2", 88));

  // The taxpayer query still comes back, with the built-in taxpayer-number rule and restricted
  // to the user, after both failed reads were shown.
  host_.Expect("Error Número : 3078\n").Expect("Error Número : 3078\n");
  const ConsultaSql consulta = SqlContribuyentes("0917");
  std::vector<std::string> docs;
  for (auto rs = goBaseDatos->OpenSnapshot(consulta.sql, consulta.params); !rs.Eof(); rs.MoveNext())
    docs.push_back(rs.Fields("DOC_ID_D").Value().toText());
  // Without readable types both documents of type 6 pass whatever their length, and without a
  // readable user type the list is still limited to O'BRIEN's own: the family's 20100066603 must
  // not appear.
  EXPECT_EQ(docs, (std::vector<std::string>{"10456789012", "12345678"}));
}

TEST(CodigosTablaSinBase, AClosedDatabaseIsReportedAndReadsAsNothingFound) {
  testutils::ScriptedModalHost host;
  // The global may still hold a database opened by an earlier test.
  goBaseDatos.reset();
  host.Expect("Error Número : 91\n").Expect("Error Número : 91\n");
  EXPECT_EQ(codigos_tabla::DescParam030("15"), "");
  EXPECT_EQ(TipoUsuario(), "1");
}

// Rows run from 476 to 486 and columns from 430 to 440, both ends included; the four pairs in
// `fuera` each step just outside one edge.
TEST(CodigosTablaEstadoCompartido, DistributionIndexesAreCheckedAndResetClearsEveryKind) {
  testutils::FamilyFixture family;
  gaDistribucion(476, 430) = "primera";
  gaDistribucion(486, 440) = "ultima";
  gaDistribucion(481, 435) = "centro";
  EXPECT_EQ(gaDistribucion(476, 430), "primera");
  EXPECT_EQ(gaDistribucion(486, 440), "ultima");
  EXPECT_EQ(gaDistribucion(481, 435), "centro");
  // The neighbours of the first cell, one along each index, stay empty, which shows that the
  // writes landed in their own cells only.
  EXPECT_EQ(gaDistribucion(476, 431), "");
  EXPECT_EQ(gaDistribucion(477, 430), "");
  const std::pair<int, int> fuera[] = {{475, 430}, {487, 430}, {476, 429}, {476, 441}};
  for (const auto& [fila, casilla] : fuera)
    EXPECT_THROW(gaDistribucion(fila, casilla), std::out_of_range) << fila << "," << casilla;

  // Only an address for goFrm911 to hold, so that the reset has something to clear. No form lives
  // there: nothing may be called through the pointer, and ResetSharedState must drop it without
  // deleting it, as the storage is on the stack.
  alignas(std::max_align_t) char formulario[1];
  goBaseDatos = family.Open();
  goUtil = std::make_unique<cUtilitario>();
  goFrm911 = reinterpret_cast<Frm911*>(formulario);
  gsPlan = "2";
  gsRuc = "20100066603";
  gsTasaRenta = "30";
  giEstadoValidacion = 2;
  gbReiAnexos = true;

  // Every kind of shared value was given a non-default content above, so each check below can pass
  // only if the reset really cleared it: owned objects, the form pointer, texts, a number, a flag
  // and the three cells.
  ResetSharedState();
  EXPECT_FALSE(goBaseDatos);
  EXPECT_FALSE(goUtil);
  EXPECT_EQ(goFrm911, nullptr);
  for (const std::string* texto : {&gsPlan, &gsRuc, &gsTasaRenta})
    EXPECT_EQ(*texto, "");
  EXPECT_EQ(giEstadoValidacion, 0);
  EXPECT_FALSE(gbReiAnexos);
  EXPECT_EQ(gaDistribucion(476, 430), "");
  EXPECT_EQ(gaDistribucion(486, 440), "");
  EXPECT_EQ(gaDistribucion(481, 435), "");
}

}  // namespace
