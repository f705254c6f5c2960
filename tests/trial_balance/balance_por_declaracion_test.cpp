// Two declarations' working trial balances side by side in the one working table: the import,
// the account editor and the export of one leave the other's rows as they were and read none
// of them.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <string>

#include "balance_prueba.h"
#include "exportacion.h"
#include "frm_detalle_balance.h"
#include "importacion.h"

namespace {

using esquema::ClaveDeclaracion;
using namespace balance::prueba;

class BalancePorDeclaracion : public BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    carpeta_ = family_.root() / "datos";
    std::filesystem::create_directories(carpeta_);
  }

  // Imports `bytes` into the working trial balance of `clave` (plan 1), as its window does.
  balance::ResultadoImportacion Importa(const ClaveDeclaracion& clave, const std::string& bytes) {
    EscribeBytes(carpeta_ / (balance::RaizArchivo("0917", clave.Ruc(), "2009") + ".TXT"), bytes);
    return balance::Importacion(*db_, {clave, carpeta_.string(), clave.Ruc(), "EMPRESA", "1", "0917", "2009",
                                       gsRutaRpt, [] { return vb::Date{2010, 3, 4, 13, 5, 6}; }})
        .Ejecuta();
  }
  // The export of the working trial balance of `clave`: its bytes ("" when nothing was written).
  std::string Exporta(const ClaveDeclaracion& clave) {
    const auto r =
        balance::ExportaBalance(*db_, {clave, gsRutaTmp, "0917", "2009", clave.Ruc(), clave.Ruc(), "Formulario"});
    return r.fin == balance::ResultadoExportacion::Fin::Escrita ? LeeBytes(r.ruta) : std::string();
  }

  std::filesystem::path carpeta_;
};

TEST_F(BalancePorDeclaracion, AnotherDeclarationsRowsStayApartThroughImportEditAndExport) {
  const ClaveDeclaracion trabajo = Declaracion();
  const ClaveDeclaracion enviada = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001");
  const struct {
    const char* caso;
    ClaveDeclaracion a, b;
  } casos[] = {
      {"another taxpayer's working declaration", trabajo, ClaveDeclaracion::Trabajo("20100047218", "2009", "0917")},
      {"the sent copy beside its working declaration", trabajo, enviada},
      {"the working declaration beside its sent copy", enviada, trabajo},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    db_->Execute("DELETE FROM TMPF917BALANCE");
    ASSERT_EQ(Importa(c.b, "101|900||||||\r\n601|||40|0|||\r\n").transferidos, 2);
    const auto deB = Tabla(c.b);
    ASSERT_EQ(Fila("101", c.b)["saldos_ini_d"], "900");

    // A's import: its own rows seeded and filled, B's as they were.
    ASSERT_EQ(Importa(c.a, "101|5||||||\r\n102|7||||||\r\n").transferidos, 2);
    EXPECT_EQ(Tabla(c.b), deB);
    EXPECT_EQ(Filas(c.a), Filas(c.b));
    EXPECT_EQ(Fila("101", c.a)["saldos_ini_d"], "5");
    EXPECT_EQ(Fila("601", c.a)["mov_ejerci_d"], "<null>");

    // A's editor: it lists A's accounts once each and writes A's row of the account alone.
    {
      frmDetalleBalance editor(*db_, c.a, "1", "101");
      editor.show();
      QApplication::processEvents();
      EXPECT_EQ(editor.cboCuentas->ListCount(), Filas(c.a));
      EXPECT_EQ(editor.Caja(1).Text(), "5");
      editor.Caja(1).SetText("8");
      editor.CmdGrabar->click();
    }
    EXPECT_EQ(Fila("101", c.a)["saldos_ini_d"], "8");
    EXPECT_EQ(Tabla(c.b), deB);

    // A's export holds A's rows alone: the same bytes as with B's rows gone.
    const std::string deA = Exporta(c.a);
    EXPECT_NE(deA.find("              8"), std::string::npos);
    EXPECT_EQ(deA.find("            900"), std::string::npos);
    const auto donde = c.b.DondeTrabajo();
    db_->Execute("DELETE FROM TMPF917BALANCE WHERE " + donde.sql, donde.params);
    EXPECT_EQ(Exporta(c.a), deA);
    EXPECT_EQ(Exporta(c.b), "") << "B has no rows left to write";
  }
}

}  // namespace
