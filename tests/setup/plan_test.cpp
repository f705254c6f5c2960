/*
 * Checks the chart-of-accounts table returned by PlanDeCuentas and the parser ExpandeCodigos,
 * which turns a textual list of codes into single codes. The parser tests feed it literal lists,
 * while the table tests read the built table through small lookup helpers and share no mutable
 * state, so they can run in any order. Some table tests assert rules over whole plans, such as
 * ordering, uniqueness and kind per class; others pin exact counts, rows and neighbours. A
 * deliberate change to the table therefore usually means updating several expected numbers
 * together.
 */
#include "plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using setup::Cuenta;
using setup::ExpandeCodigos;
using setup::PlanDeCuentas;

// Copies the rows of one plan in table order, which the ordering and neighbour tests depend on.
// The begin and end iterators come from two separate calls, so PlanDeCuentas must hand back the
// same container each time. An unknown plan gives an empty vector.
std::vector<Cuenta> CuentasDe(const std::string& plan) {
  std::vector<Cuenta> cuentas;
  std::copy_if(PlanDeCuentas().begin(), PlanDeCuentas().end(), std::back_inserter(cuentas),
               [&](const Cuenta& c) { return c.plan == plan; });
  return cuentas;
}

// Matches plan and whole code together, since the same code can exist in both plans. The result
// points into the table itself, so the caller must not free it, and it is null when no row
// matches.
const Cuenta* Busca(const std::string& plan, const std::string& codigo) {
  const auto& todas = PlanDeCuentas();
  const auto it = std::find_if(todas.begin(), todas.end(), [&](const Cuenta& c) {
    return c.plan == plan && c.codigo == codigo;
  });
  return it == todas.end() ? nullptr : &*it;
}

// Characters, not bytes, of a UTF-8 text.
std::size_t Caracteres(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80 for them and
  // they are skipped. For example é is C3 A9: C3 masks to C0 and counts, A9 masks to 80 and does
  // not, giving one character.
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Pins that output follows the written order, without sorting or removing duplicates: "461-463,
// 45, 461" yields 461 twice. Ranges keep the width of their ends, so 098-101 gives 098 and 099
// with their leading zero. Spaces around commas are ignored, and an exception applies to its own
// range, not to later items.
TEST(PlanCodigos, ExpandsItemsRangesAndExceptions) {
  struct Case {
    std::string lista;
    std::vector<std::string> codigos;
  };
  const std::vector<Case> cases = {
      {"126", {"126"}},
      {"45", {"45"}},
      {"04, 09", {"04", "09"}},
      {"001-005", {"001", "002", "003", "004", "005"}},
      {"0121-0123", {"0121", "0122", "0123"}},
      {"098-101", {"098", "099", "100", "101"}},
      {"101-109 (except 107)", {"101", "102", "103", "104", "105", "106", "108", "109"}},
      {"311-319 (except 312 and 313)", {"311", "314", "315", "316", "317", "318", "319"}},
      {"39121-39126 (except 39125)", {"39121", "39122", "39123", "39124", "39126"}},
      {"12, 13", {"12", "13"}},
      {"3891,3892 ,  3899", {"3891", "3892", "3899"}},
      {"461-463, 45, 461", {"461", "462", "463", "45", "461"}},
      {"1691-1694 (except 1692), 17111", {"1691", "1693", "1694", "17111"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandeCodigos(c.lista), c.codigos) << c.lista;
}

// Each list breaks one rule of the grammar. Items may not be empty, and codes hold digits only
// ("1O1" contains a letter O). A range has exactly two ends of equal width, the first strictly
// lower, so 101-101 fails. An exception must lie strictly between the ends and have their width:
// for 101-109 the codes 101, 109, 110 and 0107 are all refused. Exceptions are joined by "and",
// not by a comma, and need a range to apply to.
TEST(PlanCodigos, RejectsMalformedLists) {
  const std::vector<std::string> listas = {
      "",
      " ",
      "101,",
      ",101",
      "101, , 102",
      "1O1",
      "101-",
      "-109",
      "101-109-110",
      "109-101",
      "101-101",
      "101-1090",
      "01-109",
      "+101",
      "101-109 (except 107",
      "101-109 (but 107)",
      "101-109 (except )",
      "101-109 (except 101)",
      "101-109 (except 109)",
      "101-109 (except 110)",
      "101-109 (except 0107)",
      "101-109 (except 103, 104)",
      "101-109 (except 103 and)",
      "126 (except 126)",
      "101 102",
  };
  // The quotes in the message make the empty and the blank list visible when one of them fails.
  for (const std::string& lista : listas)
    EXPECT_THROW(ExpandeCodigos(lista), std::invalid_argument) << '"' << lista << '"';
}

// Counts the same rows in three ways, so each breakdown must add up to filas: for plan 1,
// 1+289+23+0, 188+124+1 and the ten class counts all give 313. Adding or removing one account
// changes a figure in every breakdown as well as the total.
TEST(PlanTamano, CountsOfEachPlan) {
  struct Case {
    std::string plan;
    std::size_t filas;
    std::array<std::size_t, 4> por_largo;  // codes of 2, 3, 4 and 5 digits
    std::map<char, std::size_t> por_indica;
    // Indexed by the first digit of the code, 0 to 9.
    std::array<std::size_t, 10> por_clase;
  };
  const std::vector<Case> cases = {
      {"1",
       313,
       {1, 289, 23, 0},
       {{'1', 188}, {'2', 124}, {'9', 1}},
       {10, 28, 10, 71, 44, 25, 77, 42, 6, 0}},
      {"2",
       1056,
       {3, 151, 490, 412},
       {{'1', 675}, {'2', 380}, {'9', 1}},
       {38, 156, 128, 185, 138, 30, 244, 132, 5, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("plan " + c.plan);
    const std::vector<Cuenta> cuentas = CuentasDe(c.plan);
    EXPECT_EQ(cuentas.size(), c.filas);
    std::array<std::size_t, 4> por_largo{};
    std::map<char, std::size_t> por_indica;
    std::array<std::size_t, 10> por_clase{};
    for (const Cuenta& cuenta : cuentas) {
      // These two bounds protect the index into por_largo: a shorter code would wrap the unsigned
      // subtraction and a longer one would pass the last slot. ASSERT is used because it leaves
      // the test before the index is computed.
      ASSERT_GE(cuenta.codigo.size(), 2u) << cuenta.codigo;
      ASSERT_LE(cuenta.codigo.size(), 5u) << cuenta.codigo;
      // Length 2 maps to slot 0, so a code like 101 is counted in slot 1.
      ++por_largo[cuenta.codigo.size() - 2];
      ++por_indica[cuenta.indica];
      ++por_clase[static_cast<std::size_t>(cuenta.codigo.front() - '0')];
    }
    EXPECT_EQ(por_largo, c.por_largo);
    EXPECT_EQ(por_indica, c.por_indica);
    EXPECT_EQ(por_clase, c.por_clase);
  }
  // The loop sees only plans 1 and 2. Since 313 + 1056 = 1369, this total also proves that no row
  // carries another plan.
  EXPECT_EQ(PlanDeCuentas().size(), 1369u);
}

TEST(PlanInvariantes, PlanOneThenPlanTwoEachInTextOrder) {
  const auto& todas = PlanDeCuentas();
  // Finds where plan 1 stops. Requiring every row from there on to be plan 2 rejects both a third
  // plan and a plan 1 row placed after plan 2 has begun.
  const auto primera_del_2 =
      std::find_if(todas.begin(), todas.end(), [](const Cuenta& c) { return c.plan != "1"; });
  EXPECT_TRUE(std::all_of(primera_del_2, todas.end(), [](const Cuenta& c) {
    return c.plan == "2";
  })) << "no plan but 1 and 2, plan 1 first";
  for (const std::string plan : {"1", "2"}) {
    // Codes compare as text, not as numbers, so 45 comes after 429 and before 461. Equal
    // neighbours would pass is_sorted; repeats are caught by the uniqueness test.
    const std::vector<Cuenta> cuentas = CuentasDe(plan);
    EXPECT_TRUE(
        std::is_sorted(cuentas.begin(), cuentas.end(),
                       [](const Cuenta& a, const Cuenta& b) { return a.codigo < b.codigo; }))
        << "plan " << plan;
  }
}

TEST(PlanInvariantes, CodesAreUniqueLeavesOfDigits) {
  for (const std::string plan : {"1", "2"}) {
    SCOPED_TRACE("plan " + plan);
    // The set serves twice: a failed insert reveals a repeated code, and its text order lets the
    // prefix check look at adjacent pairs only. Were 104 and 1041 in the same plan, 104 would be
    // flagged as the beginning of the code after it.
    std::set<std::string> codigos;
    for (const Cuenta& c : CuentasDe(plan)) {
      EXPECT_TRUE(std::all_of(c.codigo.begin(), c.codigo.end(), [](char d) {
        return d >= '0' && d <= '9';
      })) << c.codigo;
      EXPECT_TRUE(codigos.insert(c.codigo).second) << "repeated " << c.codigo;
    }
    // In text order a code's sub-accounts would follow it directly.
    for (auto it = codigos.begin(); std::next(it) != codigos.end(); ++it)
      EXPECT_FALSE(std::next(it)->starts_with(*it))
          << *it << " is the beginning of " << *std::next(it);
  }
}

// Classes 0 to 5 carry indica '1' and classes 6 to 8 carry '2', except for a single account per
// plan marked '9'.
TEST(PlanInvariantes, KindFollowsTheClassButForOneClosingAccount) {
  struct Case {
    std::string plan;
    std::string cierre;
  };
  for (const Case& c : std::vector<Case>{{"1", "891"}, {"2", "89"}}) {
    // Collected as a list rather than a flag, so a missing, additional or different closing
    // account fails the comparison below.
    std::vector<std::string> de_cierre;
    for (const Cuenta& cuenta : CuentasDe(c.plan)) {
      const char clase = cuenta.codigo.front();
      // Checked apart because the kind rule below would otherwise accept a class 9 code as '2'.
      EXPECT_NE(clase, '9') << cuenta.codigo;
      if (cuenta.indica == '9')
        de_cierre.push_back(cuenta.codigo);
      else
        EXPECT_EQ(cuenta.indica, clase <= '5' ? '1' : '2')
            << "plan " << c.plan << " " << cuenta.codigo;
    }
    EXPECT_EQ(de_cierre, std::vector<std::string>{c.cierre}) << "plan " << c.plan;
  }
}

TEST(PlanInvariantes, DescriptionsFitTheColumnAndTheStatements) {
  // Tracking the longest text makes the limit exact: 93 must be reached as well as not exceeded,
  // so shortening the longest descriptions also fails the test.
  std::size_t mas_larga = 0;
  for (const Cuenta& c : PlanDeCuentas()) {
    EXPECT_FALSE(c.descrip.empty()) << c.plan << " " << c.codigo;
    EXPECT_EQ(c.descrip.find('\''), std::string::npos) << c.plan << " " << c.codigo;
    EXPECT_LE(Caracteres(c.descrip), 93u) << c.plan << " " << c.codigo;
    mas_larga = std::max(mas_larga, Caracteres(c.descrip));
  }
  EXPECT_EQ(mas_larga, 93u);
  // Account 763 of plan 2 is a row that reaches the limit. Its ó and é take two bytes each, so it
  // measures 95 bytes but 93 characters, which is why the check does not use size().
  EXPECT_EQ(Caracteres(Busca("2", "763")->descrip), 93u);
}

TEST(PlanInvariantes, EightySevenCodesInBothPlans) {
  std::set<std::string> del_1;
  for (const Cuenta& c : CuentasDe("1")) del_1.insert(c.codigo);
  // A vector keeps repeats, so a code listed twice in plan 2 would raise the count instead of
  // being hidden.
  std::vector<std::string> comunes;
  for (const Cuenta& c : CuentasDe("2"))
    if (del_1.contains(c.codigo)) comunes.push_back(c.codigo);
  EXPECT_EQ(comunes.size(), 87u);
  // The charts are separate: a shared code need not name the same account.
  EXPECT_NE(Busca("1", "371")->descrip, Busca("2", "371")->descrip);
}

// Descriptions are compared byte for byte, so capitals, accents and final periods matter: 6598 is
// "REI negativo" in plan 1 but "Rei Negativo" in plan 2.
TEST(PlanFilas, NamedAccountsAreExact) {
  const std::vector<Cuenta> filas = {
      {"1", "001", "Créditos documentarios", '1'},
      {"1", "002", "Letras descontadas", '1'},
      {"1", "003", "Consignantes", '1'},
      {"1", "004", "Títulos y valores en garantía", '1'},
      {"1", "005", "Mercaderías remitidas en consignación", '1'},
      {"1", "011", "Créditos documentarios por liquidar.", '1'},
      {"1", "012", "Responsabilidad de letras descontadas", '1'},
      {"1", "013", "Mercaderías recibidas en consignación", '1'},
      {"1", "014", "Depositantes de títulos y valores en garantía", '1'},
      {"1", "015", "Consignatarios", '1'},
      {"1", "101", "Caja", '1'},
      {"1", "371", "Concesiones y derechos", '1'},
      {"1", "3891", "Impuesto a la renta - Diferido", '1'},
      {"1", "3892", "Participación de los trabajadores - Diferido", '1'},
      {"1", "3899", "Otras cargas diferidas", '1'},
      {"1", "45", "Dividendos por pagar", '1'},
      {"1", "6598", "REI negativo", '2'},
      {"1", "6599", "Otras cargas diversas de gestion", '2'},
      {"1", "7598", "REI positivo", '2'},
      {"1", "7599", "Otros ingresos diversos", '2'},
      {"1", "861", "Participación de los trabajadores", '2'},
      {"1", "881", "Impuesto a la Renta", '2'},
      {"1", "891", "Resultado del Ejercicio", '9'},
      {"2", "04", "Deudoras por contra", '1'},
      {"2", "09", "Acreedoras por contra", '1'},
      {"2", "0111", "Bienes en préstamo, custodia y no capitalizables - Bienes en préstamo", '1'},
      {"2", "101", "Caja", '1'},
      {"2", "1041", "Cuentas corrientes operativas", '1'},
      {"2", "30231",
       "Instr. fin. de derecho patrim. - Acciones de inversión - Subsidiarias, asociadas y sucurs.",
       '1'},
      {"2", "371", "Impuesto a la renta diferido", '1'},
      {"2", "6598", "Rei Negativo", '2'},
      {"2", "7598", "Rei Positivo", '2'},
      {"2", "763",
       "Participación en los resultad. de subsidiar. y asociadas bajo el método del valor "
       "patrimonial",
       '2'},
      {"2", "791", "Cargas imputables a cuentas de costos y gastos", '2'},
      {"2", "792", "Gastos financieros imputables a cuentas de existencias", '2'},
      {"2", "871", "Participación de los trabajadores - corriente", '2'},
      {"2", "872", "Participación de los trabajadores - diferida", '2'},
      {"2", "881", "Impuesto a la renta - corriente", '2'},
      {"2", "882", "Impuesto a la renta - diferido", '2'},
      {"2", "89", "Determinación del resultado del ejercicio", '9'},
  };
  for (const Cuenta& f : filas) {
    const Cuenta* c = Busca(f.plan, f.codigo);
    // Stops the test before the pointer is dereferenced; the remaining rows are then not checked.
    ASSERT_NE(c, nullptr) << "plan " << f.plan << " lacks " << f.codigo;
    EXPECT_EQ(c->descrip, f.descrip) << "plan " << f.plan << " " << f.codigo;
    EXPECT_EQ(c->indica, f.indica) << "plan " << f.plan << " " << f.codigo;
  }
}

// An account without a name of its own is described by the word Cuenta, a space and its code, with
// leading zeros kept, as in "Cuenta 0311".
TEST(PlanFilas, UnnamedAccountsCarryTheirCode) {
  struct Case {
    std::string plan, codigo, descrip;
  };
  const std::vector<Case> cases = {
      {"1", "102", "Cuenta 102"},   {"1", "4011", "Cuenta 4011"},   {"2", "1211", "Cuenta 1211"},
      {"2", "0311", "Cuenta 0311"}, {"2", "39126", "Cuenta 39126"},
  };
  for (const Case& c : cases) {
    const Cuenta* cuenta = Busca(c.plan, c.codigo);
    ASSERT_NE(cuenta, nullptr) << "plan " << c.plan << " lacks " << c.codigo;
    EXPECT_EQ(cuenta->descrip, c.descrip);
  }
}

// Checks positions within a single plan. An empty antes means the code opens its plan and an empty
// despues that it closes it, so 891 has no successor although plan 2 follows it in the full table.
TEST(PlanFilas, NeighboursInTextOrder) {
  struct Case {
    std::string plan, antes, codigo, despues;
  };
  const std::vector<Case> cases = {
      {"1", "429", "45", "461"},    {"1", "", "001", "002"},    {"1", "864", "881", "891"},
      {"1", "881", "891", ""},      {"2", "039", "04", "0611"}, {"2", "089", "09", "101"},
      {"2", "103", "1041", "1042"}, {"2", "882", "89", ""},     {"2", "", "0111", "0112"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("plan " + c.plan + " " + c.codigo);
    const std::vector<Cuenta> cuentas = CuentasDe(c.plan);
    const auto it = std::find_if(cuentas.begin(), cuentas.end(),
                                 [&](const Cuenta& x) { return x.codigo == c.codigo; });
    // The neighbour lookups below step from this iterator, which is valid only if the code was
    // found.
    ASSERT_NE(it, cuentas.end());
    EXPECT_EQ(it == cuentas.begin() ? "" : std::prev(it)->codigo, c.antes);
    EXPECT_EQ(std::next(it) == cuentas.end() ? "" : std::next(it)->codigo, c.despues);
  }
}

// Pairs codes that are split differently in the two plans: plan 1 has 104 where plan 2 has 1041,
// and plan 2 stops at 89 where plan 1 has 891. Others confirm that codes excepted from ranges,
// such as 107 and 39125, stay out, that a bare prefix like 4 is no account, and that plan 0 has no
// rows.
TEST(PlanFilas, CodesBelongToTheirOwnPlan) {
  struct Case {
    std::string plan, codigo;
    bool presente;
  };
  const std::vector<Case> cases = {
      {"1", "1041", false}, {"2", "1041", true}, {"1", "104", true},  {"2", "104", false},
      {"1", "107", false},  {"1", "312", false}, {"1", "648", false}, {"2", "39125", false},
      {"1", "89", false},   {"2", "891", false}, {"1", "4", false},   {"2", "4", false},
      {"0", "101", false},  {"1", "101", true},  {"2", "101", true},  {"2", "3384", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Busca(c.plan, c.codigo) != nullptr, c.presente)
        << "plan " << c.plan << " " << c.codigo;
}

}  // namespace
