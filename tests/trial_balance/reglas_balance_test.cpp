/*
 * Checks the trial balance arithmetic and account rules on plain values, with no window or
 * database. Debit and credit pairs pass through SumasDelMayor, Saldos and Finales in that order,
 * each result feeding the next. The other tests fix how text becomes an amount, how a plan code
 * picks the account kind and its states, and how a taxpayer number is cut to its digits.
 */
#include <gtest/gtest.h>

#include <string>

#include "reglas_balance.h"

namespace {

using balance::Clase;
using balance::Estado;
using balance::Par;

TEST(ReglasBalance, AnAmountIsItsLeadingBlanksSignAndDigits) {
  // Reading stops at the first character that does not fit, so "1 2" gives 1 and "abc" gives 0. A
  // number too long is held at eighteen nines, which fits in 64 bits, instead of overflowing.
  const struct {
    const char* texto;
    std::int64_t importe;
  } casos[] = {
      {"", 0},           {"abc", 0},      {"1500", 1500},          {"  12abc", 12},
      {"-5", -5},        {"+7", 7},       {"007", 7},              {"1 2", 1},
      {"999999999999", 999999999999},     {"9999999999999", 9999999999999},
      {"12345678901234567890123", 999'999'999'999'999'999},
  };
  for (const auto& c : casos) EXPECT_EQ(balance::Importe(c.texto), c.importe) << '"' << c.texto << '"';
  EXPECT_EQ(balance::Texto(0), "0");
  EXPECT_EQ(balance::Texto(1320), "1320");
}

TEST(ReglasBalance, TheWorkedExampleOfABalanceAccount) {
  // Initial debit 1000; movements 500 and 300; transfer credit 200.
  const Par sumas = balance::SumasDelMayor(Clase::Balance, {1000, 0}, {500, 300});
  // Debit 1000 + 500 = 1500 and credit 0 + 300 = 300; their net, 1200 debit, then loses the 200
  // transferred.
  EXPECT_EQ(sumas, (Par{1500, 300}));
  const Par saldos = balance::Saldos(sumas);
  EXPECT_EQ(saldos, (Par{1200, 0}));
  EXPECT_EQ(balance::Finales(saldos, {0, 200}), (Par{1000, 0}));  // "Activo" 1000, "Pasivo" 0
}

TEST(ReglasBalance, SumsByKindAndTheSideEachNetLandsOn) {
  // A results account's ledger sums are its movements; the other kind's are 0 and 0.
  EXPECT_EQ(balance::SumasDelMayor(Clase::Resultados, {1000, 50}, {100, 300}), (Par{100, 300}));
  EXPECT_EQ(balance::SumasDelMayor(Clase::Otra, {1000, 50}, {100, 300}), (Par{0, 0}));
  // Only the net remains, on the larger side; equal sides leave zero on both.
  EXPECT_EQ(balance::Saldos({100, 100}), (Par{0, 0}));
  EXPECT_EQ(balance::Saldos({100, 300}), (Par{0, 200}));
  // A debtor balance of 100 with a transfer credit of 150: N = -50 lands on the right.
  EXPECT_EQ(balance::Finales({100, 0}, {0, 150}), (Par{0, 50}));
  EXPECT_EQ(balance::Finales({0, 0}, {0, 0}), (Par{0, 0}));
  // Thirteen-digit sums stay exact.
  EXPECT_EQ(balance::SumasDelMayor(Clase::Balance, {999999999999, 0}, {999999999999, 1}),
            (Par{1999999999998, 1}));
}

TEST(ReglasBalance, WhatEachKindOpensDerivesAndClears) {
  using enum Estado;
  // States are compared by position: Balance and Resultados differ only in the first and the last
  // two.
  EXPECT_EQ(balance::EstadosDe(Clase::Balance),
            (std::array{Abierta, Abierta, Derivada, Derivada, Abierta, Derivada, Vaciada}));
  EXPECT_EQ(balance::EstadosDe(Clase::Resultados),
            (std::array{Vaciada, Abierta, Derivada, Derivada, Abierta, Vaciada, Derivada}));
  EXPECT_EQ(balance::EstadosDe(Clase::Otra),
            (std::array{Vaciada, Vaciada, Vaciada, Vaciada, Vaciada, Vaciada, Vaciada}));
  EXPECT_EQ(balance::ClaseDe("1"), Clase::Balance);
  EXPECT_EQ(balance::ClaseDe("2"), Clase::Resultados);
  // The code must match exactly: the blank in " 1" is not skipped, as Importe would do.
  for (const char* otra : {"9", "", "3", " 1"}) EXPECT_EQ(balance::ClaseDe(otra), Clase::Otra) << otra;
}

TEST(ReglasBalance, OnlyTheDigitsOfATaxpayerNumberReachAFileName) {
  EXPECT_EQ(balance::SoloDigitos("20100066603"), "20100066603");
  EXPECT_EQ(balance::SoloDigitos("../20100066603/x"), "20100066603");
  EXPECT_EQ(balance::SoloDigitos(""), "");
}

}  // namespace
