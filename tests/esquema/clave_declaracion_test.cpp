// The declaration key: the tables of a working declaration and of a sent copy, and the
// condition that selects its rows, as text and bound values and against real tables.
#include "clave_declaracion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "esquema.h"
#include "esquema_util.h"
#include "jet_fixture.h"

namespace {

using esquema::ClaveDeclaracion;
using esquema_util::Mayus;

// Both keys share taxpayer, period and form, so what differs between their results below comes
// from the sent copy's "002". The rows inserted by the fixture further down are chosen around
// these values; change them together.
const ClaveDeclaracion kTrabajo = ClaveDeclaracion::Trabajo("20100070970", "2009", "0917");
const ClaveDeclaracion kEnviada = ClaveDeclaracion::Enviada("20100070970", "2009", "0917", "002");

// Turns the bound values into text in binding order, so that one vector comparison checks their
// number, order and content.
std::vector<std::string> Textos(const jet::Params& params) {
  std::vector<std::string> t;
  for (const auto& v : params) t.push_back(v.toText());
  return t;
}

TEST(ClaveDeclaracionTest, CondicionDeLaDeclaracionDeTrabajoYDeLaEnviada) {
  const auto trabajo = kTrabajo.Donde();
  // The document type is a literal 6, so four columns go with three bound values. The placeholders
  // are positional: the values must come in the order of the columns.
  EXPECT_EQ(trabajo.sql, "TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ?");
  EXPECT_EQ(Textos(trabajo.params), (std::vector<std::string>{"20100070970", "2009", "0917"}));
  EXPECT_FALSE(kTrabajo.Historica());

  const auto enviada = kEnviada.Donde();
  // A sent copy appends CORREL at the end, and its value therefore goes last in the list too.
  EXPECT_EQ(enviada.sql, "TIP_DOC_D = 6 AND DOC_ID_D = ? AND PERIODO = ? AND FORMULARIO = ? AND CORREL = ?");
  EXPECT_EQ(Textos(enviada.params), (std::vector<std::string>{"20100070970", "2009", "0917", "002"}));
  EXPECT_TRUE(kEnviada.Historica());
  EXPECT_EQ(kEnviada.Correl(), "002");

  // Values are bound as given, never part of the text.
  const auto rara = ClaveDeclaracion::Enviada(" 2010'--", "2009 ", "0917", "' OR 1=1").Donde();
  // The text equals that of the ordinary key although the values hold quotes. The outer spaces of
  // " 2010'--" and "2009 " must also survive, so trimming before binding would fail here.
  EXPECT_EQ(rara.sql, enviada.sql);
  EXPECT_EQ(Textos(rara.params), (std::vector<std::string>{" 2010'--", "2009 ", "0917", "' OR 1=1"}));

  // Through an alias, for a statement that joins two tables.
  EXPECT_EQ(kEnviada.Donde("s").sql,
            "s.TIP_DOC_D = 6 AND s.DOC_ID_D = ? AND s.PERIODO = ? AND s.FORMULARIO = ? AND s.CORREL = ?");
  EXPECT_EQ(kEnviada.Donde("s").params, enviada.params);

  // The taxpayer alone, for the taxpayer table: the same of a working declaration and a sent copy.
  for (const ClaveDeclaracion* clave : {&kTrabajo, &kEnviada}) {
    EXPECT_EQ(clave->Contribuyente().sql, "TIP_DOC_D = 6 AND DOC_ID_D = ?");
    EXPECT_EQ(Textos(clave->Contribuyente().params), (std::vector<std::string>{"20100070970"}));
    EXPECT_EQ(clave->Contribuyente("c").sql, "c.TIP_DOC_D = 6 AND c.DOC_ID_D = ?");
  }
}

// The argument may be the working name, the historical name or, for some families, a short or TMP
// name, in either letter case; the kind of key decides which table comes back. For example
// "tmpf909casef" gives F909CASEF for the working key and HF909CASEF for the sent one.
TEST(ClaveDeclaracionTest, TablaDeTrabajoOHistoricaDeCadaFamilia) {
  struct Caso {
    const char* familia;
    const char* trabajo;
    const char* enviada;
  };
  for (const Caso& c : {Caso{"DET", "DET", "HDET"}, Caso{"HDET", "DET", "HDET"}, Caso{"CAB", "CAB", "HCAB"},
                        Caso{"ACTA", "ACTA", "HACTA"}, Caso{"TMPACTA", "ACTA", "HACTA"},
                        Caso{"MOV_IME", "F909MOV_IME", "HF909MOV_IME"},
                        Caso{"F909MOVDA_IME", "F909MOVDA_IME", "HF909MOVDA_IME"},
                        Caso{"tmpf909casef", "F909CASEF", "HF909CASEF"}, Caso{"DESUSO", "F915DESUSO", "HF915DESUSO"}}) {
    SCOPED_TRACE(c.familia);
    EXPECT_EQ(kTrabajo.Tabla(c.familia), c.trabajo);
    EXPECT_EQ(kEnviada.Tabla(c.familia), c.enviada);
  }
  // A name outside the families throws instead of coming back unchanged. A TMP prefix is not
  // enough: TMPACTA resolves above, TMPF911REDUIT does not.
  for (const char* ninguna : {"F917BALCUEN", "PARAM", "TMPF911REDUIT", ""}) {
    EXPECT_THROW(kTrabajo.Tabla(ninguna), std::invalid_argument) << ninguna;
    EXPECT_THROW(kEnviada.Tabla(ninguna), std::invalid_argument) << ninguna;
  }
}

// Every table the key names has every column its condition names.
TEST(ClaveDeclaracionTest, CadaTablaTieneLasColumnasDeLaCondicion) {
  std::vector<esquema::Familia> familias = esquema::Familias();
  for (const auto& f : esquema::FamiliasPrevias()) familias.push_back(f);
  for (const auto& f : familias) {
    for (const ClaveDeclaracion* clave : {&kTrabajo, &kEnviada}) {
      const std::string tabla = clave->Tabla(f.raiz);
      SCOPED_TRACE(tabla);
      std::vector<std::string> columnas = esquema::Columnas(tabla);
      // The search below compares exact text, so the schema's spelling is brought to the upper
      // case of the condition first.
      for (auto& c : columnas) c = Mayus(c);
      std::vector<std::string> condicion{"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO"};
      // Working tables are not required to have CORREL, since their condition does not name it.
      if (clave->Historica()) condicion.push_back("CORREL");
      for (const auto& c : condicion) EXPECT_NE(std::find(columnas.begin(), columnas.end(), c), columnas.end()) << c;
    }
  }
}

// On real tables the condition selects the rows of that declaration only.
class ClaveDeclaracionFilas : public jet::test::DatabaseTest {
 protected:
  // Gives every row its own CASILLA, so the numbers read back tell which rows matched. Against the
  // working key, 102 differs in the period and 103 in the taxpayer; 104 and 105 differ from each
  // other in CORREL alone.
  ClaveDeclaracionFilas() {
    for (const char* t : {"DET", "HDET"}) db_->CreateTable(*esquema::BuscaTabla(t));
    const auto det = [&](const char* ruc, const char* periodo, const char* casilla) {
      db_->Execute("INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, I_VALOR) "
                   "VALUES (6, ?, ?, '0917', ?, 'det')",
                   {ruc, periodo, casilla});
    };
    det("20100070970", "2009", "101");
    det("20100070970", "2010", "102");
    det("20999999999", "2009", "103");
    const auto hdet = [&](const char* correl, const char* casilla) {
      db_->Execute("INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, I_VALOR) "
                   "VALUES (6, '20100070970', '2009', '0917', ?, ?, 'hdet')",
                   {correl, casilla});
    };
    hdet("001", "104");
    hdet("002", "105");
  }

  // Asks for "DET" with either key and lets the key pick DET or HDET, so table and condition come
  // from the same object. The ORDER BY makes the result comparable as a list.
  std::vector<std::string> Casillas(const ClaveDeclaracion& clave) {
    const auto donde = clave.Donde();
    std::vector<std::string> casillas;
    for (auto rs = db_->OpenSnapshot("SELECT CASILLA FROM " + clave.Tabla("DET") + " WHERE " + donde.sql +
                                         " ORDER BY CASILLA",
                                     donde.params);
         !rs.Eof(); rs.MoveNext())
      casillas.push_back(rs["CASILLA"].toText());
    return casillas;
  }
};

TEST_F(ClaveDeclaracionFilas, SeleccionaSoloLasFilasDeLaDeclaracion) {
  EXPECT_EQ(Casillas(kTrabajo), (std::vector<std::string>{"101"}));
  EXPECT_EQ(Casillas(kEnviada), (std::vector<std::string>{"105"}));
  EXPECT_EQ(Casillas(ClaveDeclaracion::Enviada("20100070970", "2009", "0917", "")), std::vector<std::string>{});
  // Bound, the whole string is compared with DOC_ID_D and equals no inserted row. Pasted into the
  // text, its quotes would end the literal and the OR would let other rows through, such as 103.
  EXPECT_EQ(Casillas(ClaveDeclaracion::Trabajo("20100070970' OR '1'='1", "2009", "0917")), std::vector<std::string>{});
}

}  // namespace
