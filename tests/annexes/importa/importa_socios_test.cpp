// The partners' import, headless: every check of a line with its report lines, the rows it
// writes (the partner type normalised, an empty document type as type 0), re-imports that
// update, and the stop at the hundredth partner that keeps the lines before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "importa_prueba.h"

namespace anexos {
namespace {

// The import lines below spell this number out, so a change here must be made in them too. Its
// last digit matters: the cases refuse 20130000012, which differs in that digit alone.
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC

// Ties the shared import harness to the partners' descriptor. A test hands lines to Corre, which
// writes the file and runs the engine, then reads the outcome from three places: the counters
// returned, the stored rows through Filas and the recorded report through Mensajes or Lineas.
class ImportaSocios : public prueba::BaseImportacion {
 protected:
  const DescriptorImportacionTexto& d = ImportacionSocios();

  // Gives one text per stored row, so a whole row can be compared at once. A null date or country
  // shows as "-", and the brackets keep an empty country "[]" apart from a null one "[-]". Sorting
  // by the whole text puts partner type 01 before 03 and 04 whatever the insertion order, which
  // the tests that index the result rely on.
  static std::vector<std::string> Filas() {
    std::vector<std::string> filas;
    jet::Recordset rs = Db().OpenSnapshot(
        "SELECT tipo_socio || ' ' || tipo_doc_socio || ' ' || nro_doc_socio || ' ' || des_nom_razon || ' ' || "
        "IFNULL(fec_nac_socio, '-') || ' [' || IFNULL(cod_pais, '-') || '] ' || porcentaje || ' ' || "
        "IFNULL(fec_cosnt_socio, '-') || ' ' || cnumero AS x FROM TMPF909SOCIOS ORDER BY 1");
    for (; !rs.Eof(); rs.MoveNext()) filas.push_back(rs["x"].toText());
    return filas;
  }
  // Fills the table directly, without the import's checks or counters. The numbers E0, E1 and so
  // on keep the partners distinct; the dates and the country stay null.
  static void Socios(int n) {
    for (int i = 0; i < n; ++i)
      Db().Execute("INSERT INTO TMPF909SOCIOS (tip_doc_d, doc_id_d, periodo, formulario, tipo_socio, tipo_doc_socio, "
                   "nro_doc_socio, des_nom_razon, porcentaje, cnumero) VALUES (6, ?, '2009', '0917', '01', 4, ?, 'X', "
                   "'1', '000000')",
                   {prueba::kRuc, "E" + std::to_string(i)});
  }
};

TEST_F(ImportaSocios, EachCheckWritesItsReportLinesAndRejectsTheLine) {
  // The fields are partner type, document type, number, name, birth date, country, percentage and
  // date of becoming a partner, each closed by a bar. Most faulty cases below change one or two
  // fields of a line like this one.
  const std::string valida = "02|6|20130000011|ACME SA|||50|01/01/2005|";
  // Each line runs alone against an emptied table, so no case depends on the one before; an empty
  // message list means the line must be stored. The messages must match in number and order. Some
  // near pairs mark a limit: "050" passes while "0012.34" is too long, and 01/01/2010 falls after
  // the declared period 2009 though well before the harness's clock of 2026.
  CompruebaCasos(d, {
      {valida, {}},
      {"01|1|12345678|PEREZ ANA|05/05/1970||100|01/01/2005|", {}},
      {"01|7|AB123|PEREZ ANA|||050|01/01/2005|", {}},
      {"04||X1|FOREIGN LTD||ES|12.34|01/01/2005|", {}},
      {"|6|20130000011|ACME SA|||50|01/01/2005|", {"El tipo de socio está en blanco"}},
      {"5|6|20130000011|ACME SA|||50|01/01/2005|", {"El tipo de socio no es válido."}},
      {"02|1|12345678|ACME SA|05/05/1970||50|01/01/2005|",
       {"El tipo de documento no es válido. Para Persona Juridica Domiciliado solo se debe registrar RUC"}},
      {"01|5|123|PEREZ|||50|01/01/2005|", {"El tipo de documento no es válido."}},
      // A type that is no number is no type 0.
      {"03|AB|AB1|PEREZ||ES|50|01/01/2005|", {"El tipo de documento no es válido."}},
      {"03|0x10|AB1|PEREZ||ES|50|01/01/2005|", {"El tipo de documento no es válido."}},
      {"03|nan|AB1|PEREZ||ES|50|01/01/2005|", {"El tipo de documento no es válido."}},
      {"04|6|X1|FOREIGN LTD||ES|50|01/01/2005|", {"No debe Registrar Tipo de documento.", "El número de documento es inválido"}},
      {"02|6||ACME SA|||50|01/01/2005|", {"El número de documento está en blanco"}},
      {"02|6|20130000012|ACME SA|||50|01/01/2005|", {"El número de RUC es inválido"}},
      {"01|1|1234567|PEREZ|05/05/1970||50|01/01/2005|", {"El número de documento es inválido"}},
      {"02|6|20130000011||||50|01/01/2005|", {" Debe registrar Razón Social o Apellidos y Nombres."}},
      {"02|6|20130000011|#$%|||50|01/01/2005|", {" Debe registrar Razón Social o Apellidos y Nombres."}},
      {"01|1|12345678|PEREZ|||50|01/01/2005|", {"Debe registar la fecha de Nacimiento."}},
      {"01|1|12345678|PEREZ|31/02/1970||50|01/01/2005|", {"La fecha de nacimiento no es válida."}},
      {"03|7|AB1|PEREZ|||50|01/01/2005|", {"Debe registrar el país de Residencia."}},
      {"03|7|AB1|PEREZ||ZZ|50|01/01/2005|", {"El código de país es inválido."}},
      {"02|6|20130000011|ACME SA||||01/01/2005|", {"Debe registrar el Porcentaje de participación."}},
      {"02|6|20130000011|ACME SA|||100.5|01/01/2005|", {"El Porcentaje no puede ser mayor a 100%."}},
      {"02|6|20130000011|ACME SA|||-5|01/01/2005|", {"El Porcentaje no puede ser negativo."}},
      {"02|6|20130000011|ACME SA|||0|01/01/2005|", {"El Porcentaje no puede ser 0."}},
      {"02|6|20130000011|ACME SA|||12.345|01/01/2005|", {"El Porcentaje debe tener máximo 2 decimales."}},
      {"02|6|20130000011|ACME SA|||0012.34|01/01/2005|",
       {"El Porcentaje ingresado debe tener memos de 6 caracteres."}},
      {"02|6|20130000011|ACME SA|||50||", {"Debe registar la fecha en que se constituye como socio."}},
      {"02|6|20130000011|ACME SA|||50|01/01/2010|", {"La fecha en que se constituye como socio no es válida."}},
      // The order of the dates, whatever the document type; a stored birth date must be a date.
      {"01|7|AB123|PEREZ|01/01/2006||50|01/01/2005|",
       {"La Fecha en que se constituye como socio, asociado, participacionista u otro no puede ser menor que la "
        "fecha de nacimiento."}},
      {"01|7|AB123|PEREZ|31/02/1970||50|01/01/2005|", {"La fecha de nacimiento no es válida."}},
      // A number longer than its column: the consolidation type's 16 characters.
      {"01|99|1234567890123456|PEREZ|||50|01/01/2005|",
       {"El dato de nro_doc_socio no puede exceder de 15 caracteres"}},
      // Several faults: one line each, all with the same document columns.
      {"9|6|||||||", {"El tipo de socio no es válido.", "El número de documento está en blanco",
                       " Debe registrar Razón Social o Apellidos y Nombres.",
                       "Debe registrar el Porcentaje de participación.",
                       "Debe registar la fecha en que se constituye como socio."}},
  }, 35);
  // The report line's columns: the type's short name in 15, the number in 20.
  Corre(d, {"02|6|20130000012|ACME SA|||50|01/01/2005|"});
  // The widths 15 and 20 add up to the 35 characters cut off before messages are compared, so a
  // change to either column must also reach every 35 in this file.
  EXPECT_EQ(Lineas(), std::vector<std::string>{goUtil->JustificaIzq("RUC", 15) + goUtil->JustificaIzq("20130000012", 20) +
                                               "El número de RUC es inválido"});
}

// A file without a line, or with a byte-order mark alone, holds no partner: refused, naming
// the file, as the other imports say it.
TEST_F(ImportaSocios, AFileWithoutALineIsRefusedSayingItHoldsNoRecords) {
  // Stores one good row first, so that the refusals below have something they could damage.
  Corre(d, {"02|6|20130000011|ACME SA|||50|01/01/2005|"});
  const std::vector<std::string> antes = Filas();
  // Stops here if nothing was stored, since comparing two empty lists later would prove nothing.
  ASSERT_EQ(antes.size(), 1u);
  // The same path that Corre wrote the line above to, so the loop overwrites that very file.
  const std::filesystem::path archivo = carpeta_ / NombreArchivoImportacion(d, Contexto());
  for (const char* contenido : {"", "\xEF\xBB\xBF"}) {
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // the engine reads it.
    std::ofstream(archivo, std::ios::binary | std::ios::trunc) << contenido;
    host_.ExpectExact("El archivo " + archivo.string() + " no contiene registros.", std::string(d.caption),
                      ui::vbCritical);
    auto c = Contexto();
    // This overload takes only the context and leaves the file alone; the one that takes lines
    // would write over the contents just prepared.
    EXPECT_EQ(Corre(d, c).fin, ImportaTexto::Fin::Rehusada);
    EXPECT_EQ(Filas(), antes);
  }
}

TEST_F(ImportaSocios, RowsWrittenAndReimportsThatUpdateThem) {
  // Three new partners in mixed form: types "1" and "3" without their zero, lower-case names, an
  // empty document type, and a country given for a type 01 partner, which is stored empty.
  auto r = Corre(d, {"1|1|12345678|pérez ana|05/05/1970|ES|10|01/01/2005|", "04||X1|Foreign Ltd||ES|20|01/01/2005|",
                     "3|7|AB1|Otro||BR|30|01/01/2005|"});
  ASSERT_EQ(r.fin, ImportaTexto::Fin::Completa);
  EXPECT_EQ(r.cuenta.adicionados, 3);
  EXPECT_FALSE(r.MuestraReporte());
  // The lines came in the order 01, 04, 03; Filas sorts them.
  EXPECT_EQ(Filas(), (std::vector<std::string>{
                         "01 1 12345678 PÉREZ ANA 1970-05-05 00:00:00 [] 10 2005-01-01 00:00:00 000000",
                         "03 7 AB1 OTRO - [BR] 30 2005-01-01 00:00:00 000000",
                         "04 0 X1 FOREIGN LTD - [ES] 20 2005-01-01 00:00:00 000000"}));
  // Written "01" or "1", with or without its empty document type, the same partners.
  r = Corre(d, {"01|1|12345678|PEREZ ANA|05/05/1970||15|01/01/2006|", "4||X1|FOREIGN LTD||AR|25|01/01/2005|"});
  // Both lines find their stored partner although the type is written differently and PÉREZ has
  // lost its accent, so the name takes no part in the match.
  EXPECT_EQ(r.cuenta.adicionados, 0);
  EXPECT_EQ(r.cuenta.modificados, 2);
  EXPECT_TRUE(r.MuestraReporte());
  // One notice for each updated line. An update is reported but is not a rejection.
  EXPECT_EQ(Mensajes(35), (std::vector<std::string>(2, std::string(kAvisoActualiza))));
  EXPECT_EQ(Filas()[0], "01 1 12345678 PEREZ ANA 1970-05-05 00:00:00 [] 15 2006-01-01 00:00:00 000000");
  // Index 2, because the untouched 03 partner still sorts between the two updated ones.
  EXPECT_EQ(Filas()[2], "04 0 X1 FOREIGN LTD - [AR] 25 2005-01-01 00:00:00 000000");
  // One entry for each run, the first included, although it had no report to show.
  EXPECT_EQ(Spool("RPJ042"), 2);
}

TEST_F(ImportaSocios, TheHundredthPartnerEndsTheReadingAndKeepsTheLinesBefore) {
  // With 98 stored, the first line makes 99 and the second would be the hundredth.
  Socios(98);
  auto c = Contexto();
  // The context carries a count of its own, apart from the table's rows; Contexto() leaves it at
  // 0.
  c.registrados = 99;
  host_.ExpectExact("Solo deben registrarse los 100 principales socios", std::string(d.caption), ui::vbExclamation);
  // The third line has a bad number and no percentage, so reading it would raise the rejected
  // count; the fourth would be added if reading went on.
  auto r = Corre(d, {"02|6|20130000011|ACME SA|||50|01/01/2005|", "01|1|12345678|PEREZ|01/01/1970||10|01/01/2005|",
                     "01|1|x|PEREZ||||01/01/2005|", "01|7|AB2|OTRO|||10|01/01/2005|"},
                 c);
  // Reaching the limit still ends as a complete run; only limite tells it apart.
  EXPECT_EQ(r.fin, ImportaTexto::Fin::Completa);
  EXPECT_TRUE(r.limite);
  EXPECT_EQ(r.cuenta.adicionados, 1);
  EXPECT_EQ(r.cuenta.rechazados, 0);  // the third line was never read
  // The 98 prepared rows plus the first line; the second was not stored.
  EXPECT_EQ(Filas().size(), 99u);
  // The total alone would not show which line was kept, so this looks for the first line's
  // partner.
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909SOCIOS WHERE nro_doc_socio = ?", {kEmpresa}).toInt(), 1);
  EXPECT_EQ(Spool("RPJ042"), 1);
}

}  // namespace
}  // namespace anexos
