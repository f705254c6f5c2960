/*
 * Turns two compact lists of account codes into the finished rows of two charts of accounts.
 * PlanDeCuentas drives the work: for each chart, ExpandeCodigos cuts the list at its commas,
 * ExpandeItem writes out the ranges, and Descripcion and Indica then give each code its name and
 * its kind. Codes stay text from end to end, and numbers serve just to check them and to count
 * through a range, because leading zeros are part of a code. The rows are built at the first call
 * and kept for later ones. A badly written list raises std::invalid_argument at run time, when it
 * is expanded, and not at compile time.
 */
#include "plan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

namespace setup {
namespace {

// The codes of each chart in text order, as ranges with the codes they leave out.

// Plan "1": the three-digit accounts, four-digit sub-accounts for taxes payable and tax
// certificates, deferred charges, social-security contributions and the inflation-adjustment
// and sundry management accounts; "45" is its only two-digit account.
constexpr std::string_view kCodigosPlan1 =
    "001-005, 011-015, 101-109 (except 107), 121-123, 126, 127, 129, 141-144, 149, 161-164, "
    "168, 169, 192, 196, 199, 201, 211, 221, 231, 241, 251, 261, 271, 281, 291, 311-319 "
    "(except 312 and 313), 321-329, 331-339, 341-348, 351-359, 361-369, 370-377, 381-385, "
    "3891, 3892, 3899, 393-397 (except 395), 4011-4019 (except 4012 and 4018), 4021, 4022, "
    "4029, 403, 405, 411-414, 419, 421-423, 429, 45, 461-469 (except 464), 471-473, 479, "
    "481-485, 489, 491-493, 499, 501-503, 507, 509, 551-553, 556, 557, 559, 561-563, 569, "
    "573, 579, 581-585, 589, 591, 592, 601, 604-607, 609, 611, 614-616, 619, 621-626, "
    "6271-6275, 6279, 628, 629, 630-639, 641-649 (except 648), 651-654, 6598, 6599, 661-669 "
    "(except 667), 671-679 (except 677), 681-689 (except 688), 691-693, 699, 701-703, 706, "
    "707, 709, 711-713, 715, 719, 721, 722, 729, 731, 741, 751-758 (except 757), 7598, 7599, "
    "761-769 (except 767), 771-779 (except 778), 781, 861-864, 881, 891";

// Plan "2": the accounts at the lowest level used in each branch, of two to five digits, with
// the memorandum accounts beside their contra accounts "04" and "09".
constexpr std::string_view kCodigosPlan2 =
    "0111, 0112, 0121-0128, 013, 021-024, 0311, 0312, 0321, 0322, 039, 04, 0611, 0612, "
    "0621-0628, 063, 071-074, 089, 09, 101-103, 1041, 1042, 1051, 1052, 1061, 1062, 1071, "
    "1111-1115, 1121-1124, 113, 1211-1214, 122, 1231-1233, 1291, 1293, 13111-13114, "
    "13121-13124, 13131-13134, 13141-13144, 132, 13311-13314, 13321-13324, 13331-13334, 1391, "
    "1393, 1411-1413, 1421, 1422, 143, 144, 148, 1491-1494, 1498, 1611, 1612, 1621-1623, "
    "1631-1633, 1641, 1642, 1651-1655, 1661, 1662, 168, 1691-1698 (except 1696 and 1697), "
    "17111-17114, 17121-17124, 17211-17214, 17221-17224, 17231-17233, 173, 1741-1745, 175, "
    "178, 1791-1794, 1798, 181-185, 189, 1911, 1912, 1921-1924, 1929, 19311, 19312, "
    "19321-19324, 19328, 1941-1945, 1949, 20111, 20112, 202, 2031, 2032, 204, 208, 2091-2094, "
    "2098, 211, 212, 21311, 21312, 21321, 21322, 214-218 (except 216), 2191-2198 (except "
    "2196), 221, 222, 2291, 2292, 231, 232, 23311, 23312, 23321, 23322, 234-238 (except 236), "
    "2391-2398 (except 2396), 241-244, 2491-2494, 251, 2521-2524, 253, 2591-2593, 261, 262, "
    "2691, 2692, 2711, 2712, 2721-2727, 2731-2735 (except 2734), 2741, 2742, 281-286 (except "
    "282 and 283), 2891-2894, 2911-2914, 2918, 2921-2928 (except 2926), 2931, 2932, 2941-2948 "
    "(except 2946), 2951-2954, 2961-2963, 2971, 2972, 2981-2984, 30111-30114, 3021, 3022, "
    "30231, 30232, 30241, 30242, 3025, 3028, 3091, 3092, 31111-31113, 31121-31123, "
    "31211-31214, 3211, 3212, 3221-3227, 33111, 33112, 33211-33213, 33221-33223, 33231-33233, "
    "33241-33243, 33311-33313, 33411, 33412, 33421, 33422, 33511, 33512, 33521, 33522, 33611, "
    "33612, 33621, 33622, 33631, 33632, 33691, 33692, 33711, 33712, 33721, 33722, 3381-3387 "
    "(except 3384 and 3385), 3391-3394, 33971, 33981, 33982, 3399, 34111, 34112, 34121, "
    "34122, 34191, 34192, 34211, 34212, 34221, 34222, 34311, 34312, 34411, 34421, 34511, "
    "34512, 34521, 34522, 3461-3463, 3469, 3471, 349, 35111, 35112, 35121, 35122, "
    "35211-35213, 35221-35223, 3611, 36121, 36122, 3631, 36321, 36322, 36331, 36332, "
    "3634-3637, 3641-3645, 3649, 3651, 36521, 36522, 371, 372, 3731, 3732, 3811-3813, "
    "3821-3823, 39111, 39112, 39121-39126 (except 39125), 39131-39136, 39141-39146, 39151, "
    "39152, 39161, 39162, 39171, 39172, 39211-39215, 39219, 39221-39223, 39225, 39229, 3931, "
    "40111-40114, 4012, 40131-40136, 40151, 40152, 40171-40174, 40181-40185, 402, 4031-4034, "
    "4039, 405, 40611-40617, 4062, 40631-40635, 407, 4081, 4082, 409, 4111-4115, 413, "
    "4151-4153, 419, 4211, 4212, 422-424, 4311, 4312, 432, 433, 4411, 4412, 4419, 4421, 4429, "
    "443, 4511, 4512, 452, 453, 4541-4545, 4549, 45511, 45512, 4552, 45531-45535, 45539, 456, "
    "461, 4641, 4642, 465-467, 4691, 4711-4714, 4721-4724, 4731-4734, 4741-4744, 4751-4754, "
    "4771-4774, 4791-4794, 481-485, 489, 4911, 4912, 4921, 4922, 4931, 4932, 5011, 5012, 502, "
    "511, 512, 521, 5221-5224, 523, 561, 562, 5631, 5632, 5711-5713, 572, 573, 581-585, 589, "
    "5911, 5912, 5921, 5922, 6011-6014, 6018, 6021-6024, 6031-6033, 6041, 6042, 60911-60914, "
    "60919, 60921-60925, 6111-6115, 6121-6124, 6131-6133, 6141, 6142, 6211-6215, 622-626, "
    "6271-6276, 628, 6291-6293, 63111, 63112, 6312-6314, 6321-6323, 633, 634, 6351-6356 "
    "(except 6355), 6361-6367, 637, 638, 6391, 6392, 641, 64211-64216, 64221, 64222, 643, "
    "645, 646, 649, 651-654, 65511-65515, 6552, 656-658, 6591, 6592, 6598, 6611-6613, 6621, "
    "6622, 663-665, 6711-6714, 672, 67311, 67312, 6732-6737, 675-677, 6791, 6792, "
    "68111-68113, 68121, 68131-68134, 68141-68146, 68151-68156, 68161, 68162, 68171, 68172, "
    "68181, 68182, 68211-68215, 68219, 68221-68225, 68229, 68231-68235, 68239, 68241-68245, "
    "68259, 6831, 6841-6843, 68511, 68521-68526, 68531-68536, 68541, 68542, 68611, 68612, "
    "68621, 68622, 6863-6865, 6869, 69111, 69112, 69121, 69122, 69131, 69132, 69141, 69142, "
    "69151, 69152, 69211, 69212, 69221, 69222, 69231, 69232, 69241, 69242, 69251, 69252, "
    "69261, 69262, 69311, 69312, 69321, 69322, 6941, 6942, 70111, 70112, 70121, 70122, 70131, "
    "70132, 70141, 70142, 70151, 70152, 70211, 70212, 70221, 70222, 70231, 70232, 70241, "
    "70242, 70251, 70252, 70311, 70312, 70321, 70322, 7041, 7042, 70911-70915, 70921-70925, "
    "70931-70935, 70941-70945, 70951, 70952, 70961, 70962, 70971, 70972, 7111-7115, 7121, "
    "7122, 7131-7138 (except 7136 and 7137), 7141, 7142, 715, 7211, 7221-7228, 7231-7233, "
    "7241, 7242, 72511, 72521, 72522, 7253, 72541, 72542, 7311, 7312, 7411, 7412, 751-753, "
    "7541-7545, 7551-7553, 7561-7565, 757, 7591, 7598, 7611-7613, 7621, 7622, 763, 764, 771, "
    "7721-7725, 773-777 (except 774), 7792, 781, 791, 792, 871, 872, 881, 882, 89";

// One fixed name, found by chart and code together. The code is compared as text, so it must be
// written exactly as the list yields it, leading zeros included ("001", not "1").
struct Nombre {
  std::string_view plan;
  std::string_view codigo;
  std::string_view descrip;
};

// The accounts whose names are fixed. Every other account is named "Cuenta " and its code.
constexpr std::array kNombres = {
    Nombre{"1", "001", "Créditos documentarios"},
    Nombre{"1", "002", "Letras descontadas"},
    Nombre{"1", "003", "Consignantes"},
    Nombre{"1", "004", "Títulos y valores en garantía"},
    Nombre{"1", "005", "Mercaderías remitidas en consignación"},
    Nombre{"1", "011", "Créditos documentarios por liquidar."},
    Nombre{"1", "012", "Responsabilidad de letras descontadas"},
    Nombre{"1", "013", "Mercaderías recibidas en consignación"},
    Nombre{"1", "014", "Depositantes de títulos y valores en garantía"},
    Nombre{"1", "015", "Consignatarios"},
    Nombre{"1", "101", "Caja"},
    Nombre{"1", "371", "Concesiones y derechos"},
    Nombre{"1", "3891", "Impuesto a la renta - Diferido"},
    Nombre{"1", "3892", "Participación de los trabajadores - Diferido"},
    Nombre{"1", "3899", "Otras cargas diferidas"},
    Nombre{"1", "45", "Dividendos por pagar"},
    Nombre{"1", "6598", "REI negativo"},
    Nombre{"1", "6599", "Otras cargas diversas de gestion"},
    Nombre{"1", "7598", "REI positivo"},
    Nombre{"1", "7599", "Otros ingresos diversos"},
    Nombre{"1", "861", "Participación de los trabajadores"},
    Nombre{"1", "881", "Impuesto a la Renta"},
    Nombre{"1", "891", "Resultado del Ejercicio"},
    Nombre{"2", "04", "Deudoras por contra"},
    Nombre{"2", "09", "Acreedoras por contra"},
    Nombre{"2", "0111", "Bienes en préstamo, custodia y no capitalizables - Bienes en préstamo"},
    Nombre{"2", "101", "Caja"},
    Nombre{"2", "1041", "Cuentas corrientes operativas"},
    Nombre{"2", "30231",
           "Instr. fin. de derecho patrim. - Acciones de inversión - Subsidiarias, asociadas y "
           "sucurs."},
    Nombre{"2", "371", "Impuesto a la renta diferido"},
    Nombre{"2", "6598", "Rei Negativo"},
    Nombre{"2", "7598", "Rei Positivo"},
    Nombre{"2", "763",
           "Participación en los resultad. de subsidiar. y asociadas bajo el método del valor "
           "patrimonial"},
    Nombre{"2", "791", "Cargas imputables a cuentas de costos y gastos"},
    Nombre{"2", "792", "Gastos financieros imputables a cuentas de existencias"},
    Nombre{"2", "871", "Participación de los trabajadores - corriente"},
    Nombre{"2", "872", "Participación de los trabajadores - diferida"},
    Nombre{"2", "881", "Impuesto a la renta - corriente"},
    Nombre{"2", "882", "Impuesto a la renta - diferido"},
    Nombre{"2", "89", "Determinación del resultado del ejercicio"},
};

// One chart: its identifier, its list of codes and its closing account. The views point at string
// literals, which last as long as the program.
struct Plan {
  std::string_view plan;
  std::string_view codigos;
  std::string_view cierre;  // the closing account, which takes the result of the year
};

// PlanDeCuentas follows this order, so the rows of chart "1" come before those of chart "2". The
// closing code has to be one that the chart's list yields; otherwise no row gets the kind '9'.
constexpr std::array kPlanes = {
    Plan{"1", kCodigosPlan1, "891"},
    Plan{"2", kCodigosPlan2, "89"},
};

// Searches kNombres from the start and takes the first match. The chart has to be part of the test
// because both use some of the same codes: "371" is "Concesiones y derechos" in "1" and "Impuesto
// a la renta diferido" in "2".
std::string Descripcion(std::string_view plan, std::string_view codigo) {
  const auto it = std::find_if(kNombres.begin(), kNombres.end(), [&](const Nombre& n) {
    return n.plan == plan && n.codigo == codigo;
  });
  if (it != kNombres.end()) return std::string(it->descrip);
  // A code without a fixed name is no error: "102" of chart "1" becomes "Cuenta 102". A mistyped
  // code in kNombres therefore shows up just as this general name on the account it was meant for.
  return "Cuenta " + std::string(codigo);
}

// The kind follows the class, the first digit: 0 to 5 balance or memorandum, 6 to 8 result;
// the plan's closing account is the one exception.
char Indica(std::string_view codigo, std::string_view cierre) {
  // This test must come first: "891" and "89" begin with 8 and would otherwise get '2'. The whole
  // code is compared, so "881" in chart "2" is still a result account.
  if (codigo == cierre) return '9';
  // Reading the first character needs a code that is not empty, which holds for codes from
  // ExpandeItem because Numero refuses empty text.
  return codigo.front() <= '5' ? '1' : '2';
}

// Strips spaces, and no other blank characters, from both ends. The result is a view into the
// caller's text, so it is valid just as long as that text; text made up of spaces gives an empty
// view.
std::string_view Recorta(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Converts a code and at the same time proves that it is made up of digits. `item` serves the
// error message alone, so that it quotes the whole entry of the list.
unsigned long Numero(std::string_view codigo, std::string_view item) {
  unsigned long n = 0;
  const auto [end, ec] = std::from_chars(codigo.data(), codigo.data() + codigo.size(), n);
  // from_chars stops without an error at the first character that is not a digit, so the end has
  // to be compared too: "12a" would otherwise pass as 12. A number too large for the type is
  // refused through `ec`.
  if (codigo.empty() || ec != std::errc() || end != codigo.data() + codigo.size())
    throw std::invalid_argument("código no numérico en \"" + std::string(item) + "\"");
  return n;
}

// Gives a number back the width it had in the list: 1 with width 3 becomes "001". `n` must not
// have more than `largo` digits, or the subtraction would wrap round; ExpandeItem ensures this by
// counting no further than an end written with that width.
std::string ConCeros(unsigned long n, std::size_t largo) {
  std::string s = std::to_string(n);
  s.insert(0, largo - s.size(), '0');
  return s;
}

// Appends the codes of one item of a list.
void ExpandeItem(std::string_view item, std::vector<std::string>& codigos) {
  constexpr std::string_view kExcepto = "(except ";
  std::string_view rango = item;
  std::vector<std::string_view> excluidos;
  // Splits off the exclusions, leaving the bare range in `rango`. From "751-758 (except 757)" the
  // opening words and the closing bracket are cut away, which leaves "757".
  if (const auto parentesis = item.find('('); parentesis != std::string_view::npos) {
    std::string_view resto = item.substr(parentesis);
    if (!resto.starts_with(kExcepto) || !resto.ends_with(')'))
      throw std::invalid_argument("exclusión mal escrita en \"" + std::string(item) + "\"");
    resto = resto.substr(kExcepto.size(), resto.size() - kExcepto.size() - 1);
    constexpr std::string_view kY = " and ";
    // Several exclusions are joined by "and", never by a comma, since ExpandeCodigos has already
    // cut the list at its commas. "312 and 313" gives "312" here, and what is left after the loop,
    // "313", is added below.
    for (auto y = resto.find(kY); y != std::string_view::npos; y = resto.find(kY)) {
      excluidos.push_back(Recorta(resto.substr(0, y)));
      resto.remove_prefix(y + kY.size());
    }
    excluidos.push_back(Recorta(resto));
    rango = Recorta(item.substr(0, parentesis));
  }

  const auto guion = rango.find('-');
  if (guion == std::string_view::npos) {
    // The number is thrown away; the call is there to refuse a code that is not numeric. The code
    // itself is stored as written, so "04" keeps its zero.
    Numero(rango, item);
    if (!excluidos.empty())
      throw std::invalid_argument("exclusión sin rango en \"" + std::string(item) + "\"");
    codigos.emplace_back(rango);
    return;
  }

  const std::string_view primero = Recorta(rango.substr(0, guion));
  const std::string_view ultimo = Recorta(rango.substr(guion + 1));
  const unsigned long desde = Numero(primero, item);
  const unsigned long hasta = Numero(ultimo, item);
  // Both ends need the same width because it sets the zero padding of the whole range: "98-102" is
  // refused. Equal or reversed ends are refused as well, so a range yields at least two codes
  // before exclusions.
  if (primero.size() != ultimo.size() || desde >= hasta)
    throw std::invalid_argument("rango inválido en \"" + std::string(item) + "\"");
  for (const std::string_view e : excluidos) {
    const unsigned long n = Numero(e, item);
    // An exclusion must lie strictly between the ends, so both ends of a range are always
    // produced. Its width must match too, because the loop below compares text: an exclusion of
    // another width would match nothing and be passed over unnoticed.
    if (e.size() != primero.size() || n <= desde || n >= hasta)
      throw std::invalid_argument("exclusión fuera del rango en \"" + std::string(item) + "\"");
  }
  // Both ends are included: "001-005" counts from 1 to 5 and gives "001" to "005", while "751-758
  // (except 757)" gives seven codes.
  for (unsigned long n = desde; n <= hasta; ++n) {
    std::string codigo = ConCeros(n, primero.size());
    if (std::find(excluidos.begin(), excluidos.end(), codigo) == excluidos.end())
      codigos.push_back(std::move(codigo));
  }
}

}  // namespace

// Returns the codes in the order of the list, without sorting them or dropping repeats, so the
// order and uniqueness of the accounts rest on how the list is written.
std::vector<std::string> ExpandeCodigos(std::string_view lista) {
  std::vector<std::string> codigos;
  for (;;) {
    const auto coma = lista.find(',');
    const std::string_view item = Recorta(lista.substr(0, coma));
    // Reached by an empty list, by two commas in a row and by a comma at the end.
    if (item.empty()) throw std::invalid_argument("lista de códigos con un elemento vacío");
    ExpandeItem(item, codigos);
    // The last item has no comma after it, and the return has to come before the cut: npos + 1 is
    // 0, so nothing would be removed and the same item would be read for ever.
    if (coma == std::string_view::npos) return codigos;
    lista.remove_prefix(coma + 1);
  }
}

const std::vector<Cuenta>& PlanDeCuentas() {
  // Built by the first call, with other threads waiting until it is done. If a list is malformed
  // the exception reaches the caller, nothing is kept, and the next call builds again. The
  // reference returned stays valid until the program ends.
  static const std::vector<Cuenta> cuentas = [] {
    std::vector<Cuenta> filas;
    for (const Plan& p : kPlanes) {
      for (std::string& codigo : ExpandeCodigos(p.codigos)) {
        std::string descrip = Descripcion(p.plan, codigo);
        // The name and the kind are worked out before the row is made, because the next statement
        // moves `codigo` away and leaves nothing dependable to read.
        const char indica = Indica(codigo, p.cierre);
        filas.push_back(Cuenta{std::string(p.plan), std::move(codigo), std::move(descrip), indica});
      }
    }
    return filas;
  }();
  return cuentas;
}

}  // namespace setup
