/*
 * Checks the fixed data the set-up program loads: the steps that write the parameter tables, the
 * report titles and the reader of the list of tables to send. No database is opened; the lists are
 * examined as the code returns them. The steps come in three stretches whose order matters, so the
 * tests go from the shape of each stretch, through totals and keys, to the form of each value and
 * the position of its fields. Widths and positions are counted in characters through the vb
 * functions, while size() and substr() count bytes, and the two differ as soon as a text has an
 * accented letter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "codigos.h"
#include "vb.h"

namespace {

using setup::Operacion;
using setup::PasoParam;

// Joins the stretches in load order: start, middle, end. Tests on keys need the whole, since a
// code written in one stretch could be repeated or deleted in another.
std::vector<PasoParam> TodosLosPasos() {
  std::vector<PasoParam> todos;
  for (auto tramo : {setup::PasosParamInicio(), setup::PasosParamMedio(), setup::PasosParamFinal()})
    todos.insert(todos.end(), tramo.begin(), tramo.end());
  return todos;
}

// A stretch seen as runs of consecutive steps with the same operation on the same table.
struct Tramo {
  Operacion op;
  std::string numero;
  int pasos;
  friend bool operator==(const Tramo&, const Tramo&) = default;
};

// Lets a failed comparison print runs in readable form, such as "Graba 996 x62".
std::ostream& operator<<(std::ostream& os, const Tramo& t) {
  const char* op = t.op == Operacion::Graba ? "Graba" : t.op == Operacion::Actualiza ? "Actualiza" : "Borra";
  return os << op << " " << t.numero << " x" << t.pasos;
}

// Shortens a stretch to its runs while keeping their order. A table that comes back later, or with
// another operation, opens a new run: 001 in the middle stretch gives four writes, then after 031
// five deletions, then six writes.
std::vector<Tramo> Tramos(std::span<const PasoParam> pasos) {
  std::vector<Tramo> tramos;
  for (const PasoParam& p : pasos) {
    if (!tramos.empty() && tramos.back().op == p.op && tramos.back().numero == p.numero)
      ++tramos.back().pasos;
    else
      tramos.push_back({p.op, std::string(p.numero), 1});
  }
  return tramos;
}

constexpr Operacion G = Operacion::Graba;
constexpr Operacion A = Operacion::Actualiza;
constexpr Operacion B = Operacion::Borra;

TEST(CodigosPasos, EachStretchWritesItsTablesInTheOrderOfTheLoad) {
  // These runs add up to 66 steps, those of the middle stretch to 129 and those of the end to 20,
  // 215 together. A step added to or taken from a stretch changes its run here and the totals of
  // the next test.
  EXPECT_EQ(Tramos(setup::PasosParamInicio()),
            (std::vector<Tramo>{{G, "996", 62}, {G, "992", 1}, {G, "845", 2}, {G, "880", 1}}));
  EXPECT_EQ(Tramos(setup::PasosParamMedio()),
            (std::vector<Tramo>{{G, "001", 4},  {G, "031", 1},  {B, "001", 5},  {G, "001", 6},  {G, "004", 4},
                                {G, "404", 6},  {G, "842", 24}, {G, "918", 8},  {G, "919", 8},  {G, "926", 7},
                                {G, "927", 2},  {G, "831", 4},  {G, "832", 6},  {G, "833", 6},  {G, "835", 5},
                                {G, "836", 4},  {G, "838", 2},  {G, "839", 2},  {G, "841", 5},  {G, "044", 17},
                                {A, "044", 2},  {G, "044", 1}}));
  EXPECT_EQ(Tramos(setup::PasosParamFinal()),
            (std::vector<Tramo>{{G, "847", 7}, {G, "848", 6}, {G, "856", 1}, {G, "001", 2}, {B, "001", 1},
                                {G, "001", 3}}));
}

TEST(CodigosPasos, TotalsPerOperationAndKeysAreConsistent) {
  const auto todos = TodosLosPasos();
  std::map<Operacion, int> porOperacion;
  std::set<std::string> tablas;
  std::set<std::pair<std::string, std::string>> escritas, borradas;
  // Keys are table and argument together, since the same argument may occur in several tables.
  // insert().second is false for a key already present, which is how a repeated one is caught.
  for (const PasoParam& p : todos) {
    ++porOperacion[p.op];
    const auto clave = std::make_pair(std::string(p.numero), std::string(p.argumento));
    if (p.op == Operacion::Borra) {
      EXPECT_TRUE(borradas.insert(clave).second) << p.numero << "/" << p.argumento;
    } else {
      tablas.insert(clave.first);
      // Updates count as writes here, so 044/97 and 044/98, which are updated, cannot also be
      // inserted by another step.
      EXPECT_TRUE(escritas.insert(clave).second) << "written twice: " << p.numero << "/" << p.argumento;
    }
  }
  // 207 + 2 + 6 gives the 215 steps of the three stretches.
  EXPECT_EQ(porOperacion[Operacion::Graba], 207);
  EXPECT_EQ(porOperacion[Operacion::Actualiza], 2);
  EXPECT_EQ(porOperacion[Operacion::Borra], 6);
  EXPECT_EQ(tablas.size(), 25u);

  // Deletions are by exact key, of districts only, and no deleted code is written again.
  EXPECT_EQ(borradas, (std::set<std::pair<std::string, std::string>>{{"001", "160203"},
                                                                      {"001", "160204"},
                                                                      {"001", "160207"},
                                                                      {"001", "160208"},
                                                                      {"001", "160209"},
                                                                      {"001", "160111"}}));
  for (const auto& clave : borradas) EXPECT_FALSE(escritas.contains(clave)) << clave.second;
}

TEST(CodigosPasos, FirstAndLastStepsOfEachStretch) {
  using Clave = std::tuple<Operacion, std::string_view, std::string_view>;
  auto clave = [](const PasoParam& p) { return Clave{p.op, p.numero, p.argumento}; };
  struct Caso {
    std::span<const PasoParam> pasos;
    Clave primero, ultimo;
  };
  const Caso casos[] = {
      {setup::PasosParamInicio(), {G, "996", "370"}, {G, "880", "0917"}},
      {setup::PasosParamMedio(), {G, "001", "080910"}, {G, "044", "99"}},
      {setup::PasosParamFinal(), {G, "847", "1"}, {G, "001", "170204"}},
  };
  for (const Caso& c : casos) {
    // Stops the test here, because front() and back() of an empty span are undefined.
    ASSERT_FALSE(c.pasos.empty());
    EXPECT_EQ(clave(c.pasos.front()), c.primero);
    EXPECT_EQ(clave(c.pasos.back()), c.ultimo);
  }
}

// The steps right before and right after each run of deletions or updates.
TEST(CodigosPasos, DeletionsAndUpdatesSitBetweenTheirNeighbours) {
  // Lists each run of `op` with its surroundings: the step before as "table/argument", the
  // arguments of the run alone, then the step after. A run at the edge of the stretch has no
  // neighbour on that side, and a stretch without the operation gives an empty list. Only the
  // operation is compared, so a run may cross tables.
  auto vecinos = [](std::span<const PasoParam> pasos, Operacion op) {
    std::vector<std::string> salida;
    for (std::size_t i = 0; i < pasos.size(); ++i) {
      // The test for i == 0 comes first so that pasos[i - 1] is never read before the start; the
      // next line guards the end in the same way.
      const bool empieza = pasos[i].op == op && (i == 0 || pasos[i - 1].op != op);
      const bool termina = pasos[i].op == op && (i + 1 == pasos.size() || pasos[i + 1].op != op);
      if (empieza && i > 0) salida.push_back(std::string(pasos[i - 1].numero) + "/" + std::string(pasos[i - 1].argumento));
      if (pasos[i].op == op) salida.push_back(std::string(pasos[i].argumento));
      if (termina && i + 1 < pasos.size())
        salida.push_back(std::string(pasos[i + 1].numero) + "/" + std::string(pasos[i + 1].argumento));
    }
    return salida;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(vecinos(setup::PasosParamMedio(), B),
            (V{"031/1607", "160203", "160204", "160207", "160208", "160209", "001/160701"}));
  // A lone deletion both starts and ends its run, so it yields exactly three entries.
  EXPECT_EQ(vecinos(setup::PasosParamFinal(), B), (V{"001/250107", "160111", "001/160511"}));
  EXPECT_EQ(vecinos(setup::PasosParamMedio(), A), (V{"044/80", "97", "98", "044/99"}));
  EXPECT_TRUE(vecinos(setup::PasosParamInicio(), B).empty());
  EXPECT_TRUE(vecinos(setup::PasosParamInicio(), A).empty());
  EXPECT_TRUE(vecinos(setup::PasosParamFinal(), A).empty());
}

// An empty text is refused, so a field that is blank after trimming does not pass as a number.
bool SoloDigitos(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Texts go to a database shared with the family's other programs, which work in Windows-1252.
bool EnCp1252(std::string_view s) {
  // Relies on the conversion putting "?" for a character that Windows-1252 lacks. Question marks
  // of the text itself count on both sides, so only added ones make the counts differ.
  return std::count(s.begin(), s.end(), '?') == std::ranges::count(vb::ToCp1252(s), '?');
}

TEST(CodigosPasos, EveryValueKeepsTheFormTheLoaderAndTheReadersExpect) {
  for (const PasoParam& p : TodosLosPasos()) {
    SCOPED_TRACE(std::string(p.numero) + "/" + std::string(p.argumento));
    EXPECT_TRUE(SoloDigitos(p.numero) && p.numero.size() == 3);
    EXPECT_FALSE(p.argumento.empty());
    EXPECT_EQ(p.argumento.find_first_of("'\""), std::string_view::npos);
    // An empty Correl_param must reach the database as an empty text, not as a null.
    ASSERT_NE(p.correl.data(), nullptr);
    // A string_view made from "" points at something, a default one holds a null pointer; both are
    // empty(), so the pointer itself is checked. This holds for deletions too.
    ASSERT_NE(p.funcion.data(), nullptr);
    EXPECT_TRUE(p.correl.empty() || (SoloDigitos(p.correl) && p.correl.size() == 3)) << p.correl;
    EXPECT_TRUE(EnCp1252(p.funcion));
    // A deletion carries its key and nothing else. The checks below need a text, so the turn ends
    // here.
    if (p.op == Operacion::Borra) {
      EXPECT_TRUE(p.funcion.empty());
      EXPECT_TRUE(p.correl.empty());
      continue;
    }
    EXPECT_FALSE(p.funcion.empty());
    EXPECT_NE(p.funcion.front(), ' ');
    // Len counts characters, so accented letters, two bytes each in the source, do not use up the
    // limit twice.
    EXPECT_LE(vb::Len(p.funcion), 141u);
    // The insert-or-update has always quoted Funcion with double quotes, the update-only with
    // apostrophes; the rows stay writable both ways.
    EXPECT_EQ(p.funcion.find('"'), std::string_view::npos);
    // Only the update-only steps are barred from apostrophes; an inserted text may contain them.
    if (p.op == Operacion::Actualiza) {
      EXPECT_EQ(p.funcion.find('\''), std::string_view::npos);
    }
  }
}

// ---- Fixed-width layouts ---------------------------------------------------------------

enum class Tipo {
  Nombre,      // left-aligned text, filled with blanks
  Blancos,     // blanks only
  // The digits 0 to 8 in a pattern are literal: "1000" accepts that text alone. A fixed 9 cannot
  // be asked for, since it stands for any digit.
  Patron,      // '9' is a digit, any other character stands for itself
  Caracteres,  // every character is one of `extra`
  Derecha,     // digits, right-aligned with blanks on the left
  Izquierda,   // digits, left-aligned with blanks on the right
};

struct Campo {
  // Positions start at 1, as vb::Mid counts them, and both numbers are in characters.
  std::size_t desde, ancho;
  Tipo tipo;
  // Read according to the type: the pattern for Patron, the allowed characters for Caracteres; the
  // other types ignore it.
  std::string_view extra = "";
  bool opcional = false;  // the whole field may be blank
};

struct Disposicion {
  std::string_view numero;
  // Left empty, the key is not checked. Table 044 needs this, as its keys include "-" beside
  // numbers such as "97".
  std::string_view argumento;  // pattern of Argumento, as Tipo::Patron
  std::size_t largo;
  std::vector<Campo> campos;
};

// Compares byte by byte and demands equal sizes, so a text with an accented letter is longer than
// its pattern and fails.
bool CumplePatron(std::string_view texto, std::string_view patron) {
  if (texto.size() != patron.size()) return false;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (patron[i] == '9' ? !(texto[i] >= '0' && texto[i] <= '9') : texto[i] != patron[i]) return false;
  }
  return true;
}

bool Cumple(const std::string& valor, const Campo& c) {
  const std::string sinBlancos = vb::Trim(valor);
  // Comes before the type is looked at, so an optional field passes when blank whatever its type,
  // but must have the full form once anything is in it.
  if (c.opcional && sinBlancos.empty()) return true;
  switch (c.tipo) {
    case Tipo::Nombre:
      // Blanks on the right are free, as in "HSBC" filled to 12; one on the left means the text
      // has slipped from its column.
      return !sinBlancos.empty() && valor.front() != ' ';
    case Tipo::Blancos:
      return sinBlancos.empty();
    case Tipo::Patron:
      return CumplePatron(valor, c.extra);
    case Tipo::Caracteres:
      // The untrimmed value is examined, so a blank fails unless it is among the allowed
      // characters.
      return !valor.empty() && valor.find_first_not_of(c.extra) == std::string::npos;
    case Tipo::Derecha:
      // In a width of 4, "  15" passes and "15  " does not; a number that fills the field passes
      // as Derecha and as Izquierda. A blank between digits survives the trim and fails.
      // SoloDigitos goes first and rejects an empty value before back() is reached.
      return SoloDigitos(sinBlancos) && valor.back() != ' ';
    case Tipo::Izquierda:
      return SoloDigitos(sinBlancos) && valor.front() != ' ';
  }
  return false;
}

// Built at the first call and kept for the rest of the run, so the reference stays valid.
const std::vector<Disposicion>& Disposiciones() {
  using T = Tipo;
  // One blank column between two fields. Written out like any other field, it lets the widths add
  // up to the whole length.
  auto b = [](std::size_t desde) { return Campo{desde, 1, Tipo::Blancos}; };
  // In each entry the widths must add up to the length with no gap: for 996, 15 + 1 + 1 + 4 + 4 =
  // 25. Widening a field means moving every later position and the length with it.
  static const std::vector<Disposicion> d = {
      {"996", "999", 25,
       {{1, 15, T::Nombre}, {16, 1, T::Patron, "R"}, b(17), {18, 4, T::Patron, "1000"}, {22, 4, T::Derecha}}},
      {"880", "9999", 28,
       {{1, 1, T::Caracteres, "01"}, b(2), {3, 8, T::Patron, "99999999"}, b(11), {12, 8, T::Patron, "99999999"},
        b(20), {21, 8, T::Patron, "99999999"}}},
      {"001", "999999", 80,
       {{1, 30, T::Nombre}, b(31), {32, 4, T::Patron, "9999", true}, b(36), {37, 2, T::Patron, "99", true}, b(39),
        {40, 2, T::Patron, "99", true}, b(42), {43, 2, T::Patron, "99", true}, b(45),
        {46, 6, T::Patron, "......", true}, b(52), {53, 6, T::Izquierda, "", true}, b(59),
        {60, 10, T::Caracteres, "01"}, b(70), {71, 10, T::Caracteres, "01"}}},
      {"031", "9999", 47, {{1, 25, T::Nombre}, b(26), {27, 10, T::Caracteres, "01"}, b(37), {38, 10, T::Caracteres, "01"}}},
      {"004", "99", 61, {{1, 36, T::Nombre}, b(37), {38, 12, T::Nombre}, {50, 12, T::Patron, "15 1 2 3 110"}}},
      {"404", "99990101", 11, {{1, 11, T::Patron, "99999999.99"}}},
      {"842", "99", 83,
       {{1, 70, T::Nombre}, {71, 6, T::Patron, "999.99", true}, b(77), {78, 6, T::Patron, "999.99", true}}},
      {"918", "99", 106, {{1, 104, T::Nombre}, b(105), {106, 1, T::Caracteres, "01"}}},
      {"919", "99", 71, {{1, 68, T::Nombre}, b(69), {70, 2, T::Patron, "11"}}},
      {"926", "99", 71, {{1, 68, T::Nombre}, b(69), {70, 2, T::Patron, "11"}}},
      {"927", "99", 41, {{1, 41, T::Nombre}}},
      {"044", "", 130,
       {{1, 30, T::Nombre}, b(31), {32, 12, T::Nombre, "", true}, {44, 1, T::Patron, "9", true}, b(45),
        {46, 2, T::Patron, "99"}, b(48), {49, 6, T::Caracteres, "01"}, b(55), {56, 2, T::Patron, "99"}, b(58),
        {59, 43, T::Caracteres, "01"}, {102, 2, T::Caracteres, "01", true}, {104, 22, T::Blancos}, {126, 1, T::Caracteres, "01"},
        b(127), {128, 1, T::Caracteres, "05"}, b(129), {130, 1, T::Caracteres, "01"}}},
      {"856", "9999", 22,
       {{1, 3, T::Patron, "9.9"}, b(4), {5, 10, T::Patron, "99/99/9999"}, {15, 5, T::Blancos}, {20, 3, T::Patron, "999"}}},
  };
  return d;
}

TEST(CodigosDisposicion, FieldsSitAtTheirPositionsAndWidths) {
  const auto todos = TodosLosPasos();
  for (const Disposicion& d : Disposiciones()) {
    int filas = 0;
    for (const PasoParam& p : todos) {
      // Deletions have no text to measure.
      if (p.numero != d.numero || p.op == Operacion::Borra) continue;
      ++filas;
      SCOPED_TRACE(std::string(p.numero) + "/" + std::string(p.argumento) + " [" + std::string(p.funcion) + "]");
      if (!d.argumento.empty()) {
        EXPECT_TRUE(CumplePatron(p.argumento, d.argumento));
      }
      EXPECT_EQ(vb::Len(p.funcion), d.largo);
      std::size_t siguiente = 1;  // the fields cover the whole text, in order, without overlap
      for (const Campo& c : d.campos) {
        // Checks the layout itself rather than the data: a gap or an overlap between two fields
        // shows up here.
        EXPECT_EQ(c.desde, siguiente);
        siguiente = c.desde + c.ancho;
        EXPECT_TRUE(Cumple(vb::Mid(p.funcion, c.desde, c.ancho), c)) << "position " << c.desde << " width " << c.ancho;
      }
      // After the last field the next position is one past the end: for 996, 22 + 4 = 26 and the
      // length is 25.
      EXPECT_EQ(siguiente, d.largo + 1);
    }
    // Without a single row the loop above would check nothing, and a mistyped table number would
    // pass unnoticed.
    EXPECT_GT(filas, 0) << d.numero;
  }
}

TEST(CodigosDisposicion, TablesWithANameOnlyAreNotFilled) {
  // Of the 25 tables written, 13 have a layout above and these 10 hold just a name; 992 and 845
  // are in neither group.
  const std::set<std::string_view> soloNombre = {"831", "832", "833", "835", "836", "838", "839", "841", "847", "848"};
  int filas = 0;
  for (const PasoParam& p : TodosLosPasos()) {
    if (!soloNombre.contains(p.numero)) continue;
    ++filas;
    // The search starts at the last but one byte, so it finds only two blanks at the very end. A
    // single one is allowed, as in "Decreto Ley ". For a text of one byte the subtraction wraps to
    // a huge position, from which find returns npos, and the text passes.
    EXPECT_EQ(p.funcion.find("  ", p.funcion.size() - 2), std::string_view::npos) << p.numero << "/" << p.argumento;
  }
  EXPECT_GT(filas, 0);
}

const PasoParam& Paso(std::string_view numero, std::string_view argumento) {
  // Static because the function returns a reference into this vector, which must outlive the call.
  static const auto todos = TodosLosPasos();
  const auto it = std::find_if(todos.begin(), todos.end(), [&](const PasoParam& p) {
    return p.numero == numero && p.argumento == argumento && p.op != Operacion::Borra;
  });
  // Throwing makes the test that asked fail with the missing key in its message, since there is no
  // row to return.
  if (it == todos.end()) throw std::runtime_error("no row " + std::string(numero) + "/" + std::string(argumento));
  return *it;
}

TEST(CodigosDisposicion, EachStoredTableIsFollowedByItsHistoryCopy) {
  const auto inicio = setup::PasosParamInicio();
  ASSERT_EQ(inicio.size() % 2, 0u);
  // Table 996 comes first in the stretch with 62 steps, so this walks 31 pairs and stops at the
  // first step of another table.
  for (std::size_t i = 0; i + 1 < inicio.size() && inicio[i].numero == "996"; i += 2) {
    const PasoParam& tabla = inicio[i];
    const PasoParam& historia = inicio[i + 1];
    EXPECT_EQ("H" + vb::Trim(vb::Mid(tabla.funcion, 1, 15)), vb::Trim(vb::Mid(historia.funcion, 1, 15)));
    // The codes go in pairs too: 370 is the first, so its history copy must be 371. Inserting a
    // table means adding both rows together.
    EXPECT_EQ(std::stoi(std::string(tabla.argumento)) + 1, std::stoi(std::string(historia.argumento)));
  }
  EXPECT_EQ(vb::Trim(vb::Mid(Paso("996", "473").funcion, 1, 15)), "HF911HIDROCAR");
}

// Exact texts where a character or a blank is easy to lose.
TEST(CodigosDisposicion, SpotChecksOfTextsThatMustComeThroughUnchanged) {
  const PasoParam& provincia = Paso("031", "1607");
  EXPECT_EQ(vb::Trim(vb::Mid(provincia.funcion, 1, 25)), "DATEM DEL MARAÑON");
  EXPECT_EQ(provincia.funcion.size(), 48u);  // 47 characters, the Ñ takes two bytes

  EXPECT_EQ(vb::Trim(vb::Mid(Paso("842", "35").funcion, 1, 70)),
            "RETENC.SOCIEDAD GESTIÓN COLECTIVA INC.B)ART.77-A TUO LEY IMP.A LA RTA");
  // Covers both rates of the layout and the blank between them, 6 + 1 + 6 characters; in row 99
  // the two are blank.
  EXPECT_EQ(vb::Mid(Paso("842", "34").funcion, 71, 13), "999.99 030.00");
  EXPECT_EQ(vb::Mid(Paso("842", "99").funcion, 71, 13), std::string(13, ' '));

  EXPECT_EQ(Paso("833", "2").funcion, "Decreto Ley ");
  EXPECT_NE(Paso("831", "2").funcion.find("afectas y  asociaciones"), std::string_view::npos);
  const std::string_view frontera = Paso("847", "3").funcion;
  // Asc gives the Windows-1252 code, 150 for an en dash; a plain hyphen would give 45.
  EXPECT_EQ(vb::Asc(vb::Mid(frontera, 48, 1)), 150);  // the en dash of "Frontera – Ley"
  EXPECT_EQ(vb::Len(Paso("832", "2").funcion), 140u);

  EXPECT_EQ(vb::Mid(Paso("044", "97").funcion, 102, 2), "  ");
  // The twelve letters fill the optional name and the 1 is the digit field right after it, at
  // position 44.
  EXPECT_EQ(vb::Mid(Paso("044", "10").funcion, 32, 13), "AUTOGENERADO1");
  // Both optional fields and the blank at 45 are empty here, 12 + 1 + 1 = 14, so the "15" falls at
  // position 46.
  EXPECT_EQ(vb::Mid(Paso("044", "-").funcion, 32, 16), std::string(14, ' ') + "15");
  EXPECT_EQ(vb::Mid(Paso("004", "53").funcion, 38, 12), "HSBC        ");
  EXPECT_EQ(vb::Val(vb::Trim(Paso("404", "20090101").funcion)), 3550.0);
  // substr counts bytes from 0, so this is positions 31 to 59, from the blank after the name to
  // the one before the first group of marks. It matches the layout only while the name has no
  // two-byte letter.
  EXPECT_EQ(Paso("001", "170204").funcion.substr(30, 29), std::string(29, ' '));
  EXPECT_EQ(Paso("845", "0917 146 CO").funcion, "0- +505-141-144+145");
  EXPECT_EQ(Paso("856", "0917").funcion, "1.0 12/05/2010     790");
}

// ---- Report catalogue --------------------------------------------------------------------

TEST(CodigosReportes, FiveConsecutiveCodesWithTheirTitles) {
  const auto reportes = setup::Reportes();
  // Stops the test on any other count, because entries 0 and 4 are read below.
  ASSERT_EQ(reportes.size(), 5u);
  for (std::size_t i = 0; i < reportes.size(); ++i) {
    // The codes run without a gap from RPJ038 to RPJ042.
    EXPECT_EQ(reportes[i].codigo, "RPJ0" + std::to_string(38 + i));
    EXPECT_FALSE(reportes[i].descripcion.empty());
    EXPECT_EQ(reportes[i].descripcion.find('\''), std::string_view::npos);
    EXPECT_TRUE(EnCp1252(reportes[i].descripcion));
  }
  EXPECT_EQ(reportes[0].descripcion, "Renta Persona Jurídica 2009 - Declaración");
  EXPECT_EQ(reportes[4].descripcion, "0917 - Errores Importacion de Detalle Socios.");
}

// ---- List of tables to send --------------------------------------------------------------

TEST(CodigosEnvio, ReadsEveryFieldOfAGoodLine) {
  std::string error;
  // The first field is skipped and whatever follows the thirteenth bar is ignored. Blanks around
  // tabla_o, tabla_ext and the numbers are dropped, but tabla_d keeps its own.
  const auto fila = setup::LeeLineaEnvio("x|  F909SOCIOS | dest | ext |1| 2 |6|11|4|4.5|0|1|52|after|the|last", &error);
  ASSERT_TRUE(fila) << error;
  EXPECT_EQ(fila->tabla_o, "F909SOCIOS");
  EXPECT_EQ(fila->tabla_d, " dest ");
  EXPECT_EQ(fila->tabla_ext, "ext");
  EXPECT_EQ(std::tie(fila->indice, fila->obliga, fila->c_tip_doc_d), std::make_tuple(1, 2, 6));
  EXPECT_EQ(std::tie(fila->c_doc_id_d, fila->c_Formulario, fila->c_periodo, fila->c_estado, fila->c_envio, fila->c_semana),
            std::make_tuple(11.0, 4.0, 4.5, 0.0, 1.0, 52.0));
}

TEST(CodigosEnvio, EmptyTextFieldsAndByteRounding) {
  // An empty tabla_d becomes one blank while an empty tabla_ext stays empty. Bytes are rounded
  // before the range is checked, halves to the even number: 255.4 gives 255, 2.5 gives 2 and -0.4
  // gives 0.
  const auto fila = setup::LeeLineaEnvio("|CAB|||255.4|2.5|-0.4|0|0|0|0|0|0|", nullptr);
  ASSERT_TRUE(fila);
  EXPECT_EQ(fila->tabla_d, " ");
  EXPECT_EQ(fila->tabla_ext, "");
  EXPECT_EQ(std::tie(fila->indice, fila->obliga, fila->c_tip_doc_d), std::make_tuple(255, 2, 0));
}

TEST(CodigosEnvio, RejectsShortLinesAndFieldsThatDoNotConvert) {
  struct Caso {
    std::string_view linea, enError;
  };
  // Each case names what the message must contain: the number of bars found when there are fewer
  // than 13, otherwise the field that failed. 255.5 is refused because it rounds to 256, one more
  // than a byte holds, and "1 2" because a blank inside a number does not convert.
  const Caso casos[] = {
      {"0|CAB|CAB||1|1|6|1|1|1|1|1|1", "12"},  // 12 "|"
      {"", "0"},
      {"0|CAB|CAB||x|1|6|1|1|1|1|1|1|", "indice"},
      {"0|CAB|CAB||1||6|1|1|1|1|1|1|", "obliga"},
      {"0|CAB|CAB||1|1|256|1|1|1|1|1|1|", "c_tip_doc_d"},
      {"0|CAB|CAB||1|1|-1|1|1|1|1|1|1|", "c_tip_doc_d"},
      {"0|CAB|CAB||255.5|1|6|1|1|1|1|1|1|", "indice"},
      {"0|CAB|CAB||1|1|6|1 2|1|1|1|1|1|", "c_doc_id_d"},
      {"0|CAB|CAB||1|1|6|1|1|1|1|1|semana|", "c_semana"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.linea));
    std::string error;
    EXPECT_FALSE(setup::LeeLineaEnvio(c.linea, &error));
    EXPECT_NE(error.find(c.enError), std::string::npos) << error;
    // The caller may pass no place for the message; the line must be refused all the same.
    EXPECT_FALSE(setup::LeeLineaEnvio(c.linea, nullptr));
  }
}

}  // namespace
