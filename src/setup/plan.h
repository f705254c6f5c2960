// The chart of accounts that the set-up program loads into F917BALCUEN: plan "1" and plan "2",
// every account with its description and its kind. The main program seeds a declaration's
// trial balance from the accounts of its plan and reads each account's kind from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace setup {

struct Cuenta {
  std::string plan;     // "1" or "2"
  std::string codigo;   // 2 to 5 digits; leading zeros count
  std::string descrip;  // UTF-8, at most 93 characters, never an apostrophe
  char indica;          // '1' balance or memorandum, '2' result, '9' closing account
};

// Every row of both charts: plan "1" then plan "2", each in ascending text order of its codes.
const std::vector<Cuenta>& PlanDeCuentas();

// The codes of a list written as items separated by commas: a single code ("126"), or a range
// of codes of the same length from first to last ("101-109"), optionally followed by the codes
// strictly inside the range that are left out ("101-109 (except 107)", "311-319 (except 312 and
// 313)"). Codes keep their leading zeros. Throws std::invalid_argument on anything else.
std::vector<std::string> ExpandeCodigos(std::string_view lista);

}  // namespace setup
