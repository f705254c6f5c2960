// The monthly assistants' model: totals as the four boxes compute them, the rows read and
// written by the write rule, the header placeholder of a new declaration, and a failed write
// that changes nothing.
#include "asistente_mensual.h"

#include <gtest/gtest.h>

#include "anexos_prueba.h"

namespace anexos {
namespace {

using prueba::FilaActa;
using prueba::kNulo;
using prueba::kRuc;

// The model of an assistant's worksheet, reached by month and amount column; the write is the
// descriptor's own, as Aceptar runs it.
class AsistenteMensual {
 public:
  explicit AsistenteMensual(const DescriptorHoja* d) : h_(*d), m_(*d->mensual) {
    h_.SetMiembro("sRuc", std::string(kRuc));  // the declaration whose rows it loads
  }
  const std::string& Celda(int indice, std::size_t columna) const {
    return h_.Texto(CeldaMensual(m_, indice, columna));
  }
  void SetCelda(int indice, std::size_t columna, std::string texto) {
    h_.SetTexto(CeldaMensual(m_, indice, columna), std::move(texto));
  }
  const std::string& TotalMes(int indice) const { return h_.Texto(TotalDelMes(indice)); }
  const std::string& Total() const { return h_.Texto(TotalMensual(m_)); }
  double TotalNumero() const { return h_.Valor(TotalMensual(m_)); }
  // What Aceptar hands back to the box as a text.
  std::string TotalCasilla() {
    h_.ResultadoAlAceptar();
    return h_.Texto("sTotal");
  }
  void Carga(jet::Database& db, const std::string& periodo) { h_.Carga(db, periodo, "0917"); }
  void Graba(jet::Database& db, const DatosDeclaracion& declaracion) const { GrabaMensual(h_, db, declaracion); }

 private:
  HojaCasillas h_;
  const Mensual& m_;
};

class AsistenteMensualTest : public prueba::BaseAnexos {
 protected:
  static DatosDeclaracion Nueva(const std::string& ruc = kRuc) { return {ruc, 0, "2009", "0917"}; }
  static DatosDeclaracion Guardada() { return {kRuc, 1, "2009", "0917"}; }
};

TEST_F(AsistenteMensualTest, MonthTotalsAddTheSixAmountsAndTheTotalIsNeverNegative) {
  AsistenteMensual m(HojaPorClave("frmanexo128"));
  EXPECT_EQ(m.Total(), "");
  m.SetCelda(1, 0, "1,000");
  m.SetCelda(1, 5, "234");
  EXPECT_EQ(m.TotalMes(1), "1,234");
  EXPECT_EQ(m.Total(), "1,234");
  m.SetCelda(2, 1, "-5000");  // only an import can leave a negative amount
  EXPECT_EQ(m.TotalMes(2), "-5,000") << "a month's total is not floored";
  EXPECT_EQ(m.Total(), "0") << "the total is";
  m.SetCelda(3, 2, "  ");
  EXPECT_EQ(m.TotalMes(3), "0") << "blanks are not an empty cell for the total";
  m.SetCelda(2, 1, "");
  m.SetCelda(3, 2, "");
  m.SetCelda(1, 0, "");
  m.SetCelda(1, 5, "");
  EXPECT_EQ(m.TotalMes(1), "");
  EXPECT_EQ(m.Total(), "") << "no amount anywhere: no total";
  EXPECT_EQ(m.TotalCasilla(), "");
}

TEST_F(AsistenteMensualTest, AnEmptiedWindowShowsNoTotalInBox130ButZeroIn131And126) {
  const struct {
    const char* clave;
    int mes;
    const char* totalVacio;
  } casos[] = {{"frmAnexo130", 1, ""}, {"frmAnexo131", 3, "0"}, {"frmAnexo126", 4, "0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    AsistenteMensual m(HojaPorClave(c.clave));
    EXPECT_EQ(m.Total(), "") << "before any change";
    m.SetCelda(c.mes, 0, "12");
    EXPECT_EQ(m.Total(), "12");
    m.SetCelda(c.mes, 0, "");
    EXPECT_EQ(m.Total(), c.totalVacio);
  }
}

TEST_F(AsistenteMensualTest, TenDigitAmountsInAllSixteenMonthsAddUpExactly) {
  AsistenteMensual m(HojaPorClave("frmAnexo130"));
  for (int i = 1; i <= 16; ++i) m.SetCelda(i, 0, "9999999999");
  EXPECT_EQ(m.Total(), "159,999,999,984");
  EXPECT_EQ(m.TotalCasilla(), "(159,999,999,984)");
  EXPECT_EQ(m.TotalNumero(), 159999999984.0);
}

TEST_F(AsistenteMensualTest, LoadingFillsTheMonthsWithRowsOfItsCodeAndKeepsTheOthers) {
  prueba::BaseAnexos::Acta("4", "200901", "1234", {"5", " ", jet::Value(), "7", "8"});
  prueba::BaseAnexos::Acta("4", "201004", "10");
  prueba::BaseAnexos::Acta("4", "201005", "99");  // outside the sixteen months
  prueba::BaseAnexos::Acta("9", "200902", "77");
  AsistenteMensual m(HojaPorClave("frmanexo128"));
  m.SetCelda(2, 0, "55");  // typed before a reload
  m.Carga(Db(), "2009");
  // saluti, compen, pago_iean, pago_iean_r, otrcre, pago_r: the window's column order.
  const std::vector<std::string> enero = {m.Celda(1, 0), m.Celda(1, 1), m.Celda(1, 2),
                                          m.Celda(1, 3), m.Celda(1, 4), m.Celda(1, 5)};
  EXPECT_EQ(enero, (std::vector<std::string>{"1,234", "5", "7", "8", " ", ""}))
      << "a blank stays a blank and an amount without a value is an empty cell";
  EXPECT_EQ(m.TotalMes(1), "1,254");
  EXPECT_EQ(m.Celda(2, 0), "55") << "a month without a row keeps its cell";
  EXPECT_EQ(m.Celda(16, 0), "10") << "April of the next year";
  EXPECT_EQ(m.Total(), "1,319");
}

TEST_F(AsistenteMensualTest, AceptarReplacesTheRowsOfItsCodeOneRowPerMonthWithAnAmount) {
  OtrasFilas();
  Acta("4", "200907", "1");
  AsistenteMensual m(HojaPorClave("frmanexo128"));
  m.SetCelda(1, 4, "1,500");  // other credits only
  m.SetCelda(2, 0, "   ");    // blanks only: no amount
  m.SetCelda(13, 5, "0");
  m.SetCelda(16, 0, "12");
  m.SetCelda(16, 1, " ");
  const auto antes = TodasLasFilas();
  m.Graba(Db(), Guardada());

  // per_pag, saluti, compen, otrcre, pago_r, pago_iean, pago_iean_r, factor
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200901", " ", " ", "1500", " ", " ", " ", "1"},
                                               {"201001", " ", " ", " ", "0", " ", " ", "1"},
                                               {"201004", "12", " ", " ", " ", " ", " ", "1"}}));
  for (const char* otro : {"7", "8", "9"}) EXPECT_EQ(Filas(otro), antes.at(otro)) << otro;
  EXPECT_TRUE(OtraDeclaracionIntacta()) << "another declaration's rows of the same code stay";
  EXPECT_TRUE(Cabeceras().empty()) << "a stored declaration gets no header";
}

TEST_F(AsistenteMensualTest, SingleAmountAssistantsWriteOnlyTheirAmountAndDropRowsOutsideTheirMonths) {
  const struct {
    const char* clave;
    const char* tipo;
    int primero, ultimo;
    const char* primerPeriodo;
    const char* ultimoPeriodo;
  } casos[] = {{"frmAnexo130", "8", 1, 16, "200901", "201004"},
               {"frmAnexo131", "9", 3, 16, "200903", "201004"},
               {"frmAnexo126", "7", 4, 12, "200904", "200912"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    Db().Execute("DELETE FROM TMPACTA");
    OtrasFilas();
    Acta(c.tipo, "200801", "5");  // an import can leave such a row
    const auto antes = TodasLasFilas();
    AsistenteMensual m(HojaPorClave(c.clave));
    m.SetCelda(c.primero, 0, "0");
    m.SetCelda(c.ultimo, 0, "2,000");
    m.Graba(Db(), Guardada());
    EXPECT_EQ(Filas(c.tipo), (std::vector<FilaActa>{{c.primerPeriodo, "0", kNulo, kNulo, kNulo, kNulo, kNulo, "1"},
                                                    {c.ultimoPeriodo, "2000", kNulo, kNulo, kNulo, kNulo, kNulo, "1"}}));
    for (const auto& [tipo, filas] : antes) {
      if (tipo != c.tipo) {
        EXPECT_EQ(Filas(tipo), filas) << tipo;
      }
    }
  }
}

TEST_F(AsistenteMensualTest, AceptarWithEveryCellEmptyDeletesTheRowsOfItsCode) {
  Acta("8", "200901", "100");
  Acta("8", "200902", "200");
  AsistenteMensual m(HojaPorClave("frmAnexo130"));
  m.Carga(Db(), "2009");
  m.SetCelda(1, 0, "");
  m.SetCelda(2, 0, "");
  m.Graba(Db(), Guardada());
  EXPECT_TRUE(Filas("8").empty());
  EXPECT_EQ(m.TotalCasilla(), "");
}

TEST_F(AsistenteMensualTest, ANewDeclarationGetsItsHeaderPlaceholderOnlyWhenItHasNone) {
  AsistenteMensual m(HojaPorClave("frmAnexo131"));
  m.SetCelda(4, 0, "10");

  m.Graba(Db(), Guardada());
  EXPECT_TRUE(Cabeceras().empty()) << "a stored declaration";
  m.Graba(Db(), Nueva("   "));
  EXPECT_TRUE(Cabeceras().empty()) << "no taxpayer number";

  m.Graba(Db(), Nueva(std::string(" ") + kRuc + " "));
  EXPECT_EQ(Cabeceras(), (std::vector<std::pair<std::string, std::string>>{{kRuc, "0"}}));

  // Saved since: it carries its control code, which a later Aceptar must not turn into "0"
  // (leaving the form would then delete a saved declaration).
  Db().Execute("UPDATE CAB SET cNumero = '482913', ESTADO = 0");
  m.Graba(Db(), Nueva());
  EXPECT_EQ(Cabeceras(), (std::vector<std::pair<std::string, std::string>>{{kRuc, "482913"}}));
  EXPECT_EQ(Db().Lookup("SELECT ESTADO FROM CAB").toInt(), 0);

  // The taxpayer number is a value, never part of the statement.
  const std::string hostil = "1' OR '1'='1";
  m.Graba(Db(), Nueva(hostil));
  EXPECT_EQ(Cabeceras(), (std::vector<std::pair<std::string, std::string>>{{hostil, "0"}, {kRuc, "482913"}}));
}

TEST_F(AsistenteMensualTest, AFailedWriteLeavesRowsAndHeaderAsTheyWere) {
  OtrasFilas();
  Acta("9", "200904", "44");
  const auto antes = TodasLasFilas();
  FallaMarzo();
  AsistenteMensual m(HojaPorClave("frmAnexo131"));
  m.SetCelda(3, 0, "30");  // March: refused
  m.SetCelda(4, 0, "40");
  EXPECT_THROW(m.Graba(Db(), Nueva()), jet::Error);
  EXPECT_EQ(TodasLasFilas(), antes);
  EXPECT_TRUE(Cabeceras().empty()) << "the placeholder went with the rest";
}

}  // namespace
}  // namespace anexos
