/*
 * Drives the account editor as a user does: it picks an account, fills boxes, accepts or leaves,
 * and compares the fourteen boxes with the stored row. SetUp seeds the table from the chart of
 * plan 1 and gives 101 and 601 some amounts; Abre opens the window on one account, and Cajas and
 * Abiertas copy the state of its boxes into arrays in kColumnas order. The kind of account decides
 * which boxes are open, and the derived ones follow each change. The table changes only when
 * CmdGrabar is clicked.
 */
#include "frm_detalle_balance.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "balance_prueba.h"
#include "database.h"

namespace {

using namespace balance::prueba;

class FrmDetalleBalanceTest : public BalanceBase {
 protected:
  void SetUp() override {
    BalanceBase::SetUp();
    gsPlan = "1";
    // The declaration's working trial balance as the chart choice seeds it, with a few stored
    // amounts.
    db_->Execute("DELETE FROM TMPF917BALANCE");
    const auto valores = Declaracion().ValoresTrabajo();
    // The marks stand in the SELECT list, so each account copied from the chart gets the same
    // declaration key. Leaving out 891 gives 312 rows, and also an account that the chart has and
    // the list lacks.
    db_->Execute("INSERT INTO TMPF917BALANCE (" + valores.columnas + ", codigo, descrip) SELECT " + valores.marcas +
                     ", codigo, descrip FROM F917BALCUEN WHERE formulario = '0917' AND plan = '1' AND codigo <> '891' "
                     "ORDER BY codigo",
                 valores.params);
    Guarda("101", {"1000", "", "500", "300", "1500", "300", "1200", "0", "", "200", "1000", "0", "", ""});
    // 601 is a results account, yet 5 is stored as its initial balance, so that a test can see the
    // window empty that box.
    Guarda("601", {"5", "", "100", "300", "100", "300", "0", "200", "", "", "", "", "0", "200"});
  }

  // Stores all fourteen amounts of an account that is already in the table; a code without a row
  // changes nothing and raises no failure here. The WHERE names the code alone, which is enough
  // while the table holds a single declaration.
  void Guarda(const std::string& codigo, const std::array<std::string, balance::kImportes>& importes) {
    std::string sql;
    jet::Params params;
    for (int k = 0; k < balance::kImportes; ++k) {
      sql += (k ? ", " : "") + std::string(balance::kColumnas[k]) + " = ?";
      params.emplace_back(importes[k]);
    }
    // The code comes last because its mark follows the fourteen of the SET list.
    params.emplace_back(codigo);
    db_->Execute("UPDATE TMPF917BALANCE SET " + sql + " WHERE codigo = ?", params);
  }

  std::unique_ptr<frmDetalleBalance> Abre(const std::string& codigo) {
    auto f = std::make_unique<frmDetalleBalance>(*db_, Declaracion(), "1", codigo);
    f->show();
    f->activateWindow();
    // Showing and activating the window take effect through events; they are handled here so that
    // the focus checks find an active window.
    QApplication::processEvents();
    return f;
  }

  static std::array<std::string, balance::kImportes> Cajas(const frmDetalleBalance& f) {
    std::array<std::string, balance::kImportes> t;
    for (int k = 1; k <= balance::kImportes; ++k) t[k - 1] = f.Caja(k).Text();
    // Caja counts from 1 and the array from 0: box 11, cuenta_bal_a, is element 10.
    return t;
  }
  static std::array<bool, balance::kImportes> Abiertas(const frmDetalleBalance& f) {
    std::array<bool, balance::kImportes> a;
    for (int k = 1; k <= balance::kImportes; ++k) a[k - 1] = f.Caja(k).Enabled();
    return a;
  }
  static int Indice(const frmDetalleBalance& f, const std::string& codigo) {
    // A list entry starts with the code padded to six characters: "101   Caja" gives "101   ",
    // trimmed to "101". A code that is not listed gives -1, the same value ListIndex has when
    // nothing is chosen.
    for (int i = 0; i < f.cboCuentas->ListCount(); ++i)
      if (vb::Trim(vb::Left(f.cboCuentas->List(i), 6)) == codigo) return i;
    return -1;
  }
  // Sends real key events, so the box's own filter and length limit apply to the text.
  static void Teclea(ui::TextBox& caja, const char* texto) {
    caja.SetFocus();
    QTest::keyClicks(&caja, texto);
  }
};

using Textos = std::array<std::string, balance::kImportes>;
using Estados = std::array<bool, balance::kImportes>;
constexpr bool A = true, C = false;  // open, locked

TEST_F(FrmDetalleBalanceTest, OpensOnTheCallersAccountWithItsStoredAmounts) {
  auto f = Abre("101");
  EXPECT_EQ(f->windowTitle(), "Registro Datos Balance de Comprobación");
  ASSERT_EQ(f->cboCuentas->ListCount(), 312);
  // The strict comparison also rules out an account listed twice.
  for (int i = 1; i < f->cboCuentas->ListCount(); ++i)
    EXPECT_LT(f->cboCuentas->List(i - 1), f->cboCuentas->List(i)) << "in text order of the codes";
  EXPECT_EQ(f->cboCuentas->ListIndex(), Indice(*f, "101"));
  EXPECT_EQ(f->cboCuentas->Text(), "101   Caja");
  EXPECT_EQ(Cajas(*f), (Textos{"1000", "", "500", "300", "1500", "300", "1200", "0", "", "200", "1000", "0", "", ""}));
  EXPECT_TRUE(f->CmdGrabar->Enabled());

  // No account asked for, or one the list lacks: nothing shown, nothing to accept.
  for (const char* codigo : {"", "891"}) {
    auto g = Abre(codigo);
    EXPECT_EQ(g->cboCuentas->ListIndex(), -1) << codigo;
    EXPECT_FALSE(g->CmdGrabar->Enabled()) << codigo;
  }
}

TEST_F(FrmDetalleBalanceTest, EachKindOpensLocksAndClearsItsBoxes) {
  auto f = Abre("101");
  // A balance account opens its initial balances, movements and transfers; the sums, the balances
  // and the two result boxes stay locked.
  EXPECT_EQ(Abiertas(*f), (Estados{A, A, A, A, C, C, C, C, A, A, C, C, C, C}));

  // A results account: its initial balances are emptied, and the sums follow the movements.
  f->cboCuentas->SetListIndex(Indice(*f, "601"));
  EXPECT_EQ(Abiertas(*f), (Estados{C, C, A, A, C, C, C, C, A, A, C, C, C, C}));
  // The stored 5 is gone and no longer counts: the debit sum is the movement of 100 alone, and 300
  // - 100 leaves 200 on the credit side, repeated in the last box.
  EXPECT_EQ(Cajas(*f), (Textos{"", "", "100", "300", "100", "300", "0", "200", "", "", "", "", "0", "200"}));
  f->txtMovEjer[0]->SetText("450");
  // 450 - 300 = 150 moves the balance to the debit side, and the credit side turns to "0" instead
  // of empty.
  EXPECT_EQ(Cajas(*f), (Textos{"", "", "450", "300", "450", "300", "150", "0", "", "", "", "", "150", "0"}));

  // An account the chart of the plan does not have: everything empty and locked.
  FilaBalance(*db_, {{"codigo", "999"}, {"descrip", "Fuera del plan"}, {"saldos_ini_d", "7"}});
  auto g = Abre("999");
  EXPECT_EQ(Abiertas(*g), Estados{});
  EXPECT_EQ(Cajas(*g), Textos{});
  // Accepting stores the boxes as they are shown, so the 7 in the table is replaced by an empty
  // text, not by Null.
  g->CmdGrabar->click();
  EXPECT_EQ(Fila("999"), (std::map<std::string, std::string>{
                             {"saldos_ini_d", ""}, {"saldos_ini_h", ""}, {"mov_ejerci_d", ""}, {"mov_ejerci_h", ""},
                             {"suma_mayor_d", ""}, {"suma_mayor_h", ""}, {"saldo_deudor", ""}, {"saldo_acreed", ""},
                             {"tran_cance_d", ""}, {"tran_cance_h", ""}, {"cuenta_bal_a", ""}, {"cuenta_bal_p", ""},
                             {"result_nat_p", ""}, {"result_nat_g", ""}}));
}

TEST_F(FrmDetalleBalanceTest, TheWorkedExampleTypedAndAccepted) {
  auto f = Abre("102");
  Teclea(*f->txtSaldoIni[0], "1000");
  Teclea(*f->txtMovEjer[0], "500");
  Teclea(*f->txtMovEjer[1], "300");
  Teclea(*f->txtTransferCancela[1], "200");
  // The sums are 1000 + 500 = 1500 and 300, so the debtor balance is 1200; the transfer credit of
  // 200 brings it down to 1000. The two result boxes stay empty for a balance account.
  EXPECT_EQ(Cajas(*f), (Textos{"1000", "", "500", "300", "1500", "300", "1200", "0", "", "200", "1000", "0", "", ""}));

  f->CmdGrabar->click();
  // Empty boxes are stored as empty texts, derived ones as digits.
  EXPECT_EQ(Fila("102"), (std::map<std::string, std::string>{
                             {"saldos_ini_d", "1000"}, {"saldos_ini_h", ""},    {"mov_ejerci_d", "500"},
                             {"mov_ejerci_h", "300"},  {"suma_mayor_d", "1500"}, {"suma_mayor_h", "300"},
                             {"saldo_deudor", "1200"}, {"saldo_acreed", "0"},   {"tran_cance_d", ""},
                             {"tran_cance_h", "200"},  {"cuenta_bal_a", "1000"}, {"cuenta_bal_p", "0"},
                             {"result_nat_p", ""},     {"result_nat_g", ""}}));
  // The next account is shown, the focus back on its first box.
  EXPECT_EQ(f->cboCuentas->ListIndex(), Indice(*f, "102") + 1);
  EXPECT_EQ(QApplication::focusWidget(), f->txtSaldoIni[0]);
  // Going back shows what was accepted.
  f->cboCuentas->SetListIndex(Indice(*f, "102"));
  EXPECT_EQ(Cajas(*f)[0], "1000");
  EXPECT_EQ(Cajas(*f)[10], "1000");

  // The last account stays shown after it is accepted.
  const int ultima = f->cboCuentas->ListCount() - 1;
  f->cboCuentas->SetListIndex(ultima);
  f->CmdGrabar->click();
  EXPECT_EQ(f->cboCuentas->ListIndex(), ultima);
}

TEST_F(FrmDetalleBalanceTest, ABalanceAccountNetsItsTransfersOnTheRightSide) {
  auto f = Abre("102");
  f->txtSaldoIni[0]->SetText("100");
  f->txtMovEjer[0]->SetText("50");
  f->txtMovEjer[1]->SetText("150");
  // 100 + 50 on the debit side meets 150 on the credit side: with no difference both balances show
  // "0".
  EXPECT_EQ(Cajas(*f)[6], "0");
  EXPECT_EQ(Cajas(*f)[7], "0");  // equal sums
  f->txtMovEjer[1]->SetText("50");
  f->txtTransferCancela[1]->SetText("150");  // debtor 100, transfer credit 150
  // 100 - 150 is negative, so the 50 goes to the credit box without a sign and the debit box shows
  // "0".
  EXPECT_EQ(Cajas(*f)[10], "0");
  EXPECT_EQ(Cajas(*f)[11], "50");
}

TEST_F(FrmDetalleBalanceTest, OnlyDigitsCanBeTypedAndNothingPastedWhileTheClipboardStays) {
  auto f = Abre("102");
  // The clipboard holds digits, which the filter for typed keys would let through, so an unchanged
  // box shows that pasting itself is blocked.
  QApplication::clipboard()->setText("999");
  ui::TextBox& caja = *f->txtSaldoIni[0];
  Teclea(caja, "1a-.,2 3");
  EXPECT_EQ(caja.Text(), "123");
  QTest::keyClick(&caja, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClick(&caja, Qt::Key_V, Qt::ControlModifier);
  QTest::mouseClick(&caja, Qt::MiddleButton);
  EXPECT_EQ(caja.Text(), "123");
  EXPECT_EQ(caja.contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_EQ(QApplication::clipboard()->text(), "999");
  // The box already holds 123, so only nine of these twelve digits fit.
  QTest::keyClicks(&caja, "456789012345");
  EXPECT_EQ(caja.Text(), "123456789012") << "at most twelve digits are typed";
}

TEST_F(FrmDetalleBalanceTest, EnterWalksTheOpenBoxesToAceptar) {
  // The visited boxes are the open ones of each kind: 601 lacks 1 and 2, and the locked boxes 5 to
  // 8 and 11 to 14 are passed over.
  const struct {
    const char* codigo;
    std::vector<int> cajas;  // boxes Enter visits, from the first
  } casos[] = {{"102", {1, 2, 3, 4, 9, 10}}, {"601", {3, 4, 9, 10}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    auto f = Abre(c.codigo);
    const Textos antes = Cajas(*f);
    f->Caja(c.cajas.front()).SetFocus();
    for (std::size_t i = 1; i <= c.cajas.size(); ++i) {
      // Checked before each key, because Return goes to whatever has the focus; a wrong stop ends
      // the test here instead of pressing something else.
      ASSERT_EQ(QApplication::focusWidget(), &f->Caja(c.cajas[i - 1]));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      QApplication::processEvents();
    }
    EXPECT_EQ(QApplication::focusWidget(), f->CmdGrabar);
    EXPECT_EQ(Cajas(*f), antes) << "Enter types nothing";
  }
}

TEST_F(FrmDetalleBalanceTest, OnlySalirClosesItAndWhatWasNotAcceptedIsDropped) {
  auto f = Abre("101");
  f->txtSaldoIni[0]->SetText("5");
  // Escape closes an ordinary Qt dialog; this window has to stay open.
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->isVisible());
  f->cmdCerrar->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(Fila("101")["saldos_ini_d"], "1000");
}

}  // namespace
