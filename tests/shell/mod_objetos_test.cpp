#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "family_fixture.h"
#include "mod_objetos.h"
#include "scripted_modal_host.h"
#include "shared_state.h"
#include "text_box.h"

namespace {

using jet::Value;
using ModObjetos::AbreDetalle;
using ModObjetos::Miembro;
using ModObjetos::Parametros;
using Asignado = std::pair<std::string, Miembro>;

// What the test windows of one test went through.
struct Bitacora {
  std::vector<Asignado> asignados;  // members set, in order
  std::vector<std::string> leidos;  // members and fields read after the window closed
  int creadas = 0, mostradas = 0, liberadas = 0;
  std::vector<std::pair<std::string, std::string>> impresos;  // pDesencripta(archivo, modo)
  std::function<void()> alMostrar;                            // what the user does while it is open
};

// A window that records what is done to it; it returns "T" as sTotal, 42.5 as dTotal and
// "campo <name>" as the text of any other name.
template <class Base>
class Registradora : public Base {
 public:
  explicit Registradora(Bitacora& b) : b_(b) { ++b_.creadas; }
  ~Registradora() override { ++b_.liberadas; }
  void SetMiembro(std::string_view nombre, const Miembro& valor) override {
    b_.asignados.emplace_back(std::string(nombre), valor);
  }
  void MuestraModal() override {
    ++b_.mostradas;
    if (b_.alMostrar) b_.alMostrar();
  }
  Miembro Lee(std::string_view nombre) const override {
    b_.leidos.emplace_back(nombre);
    if (nombre == "sTotal") return std::string("T");
    if (nombre == "dTotal") return 42.5;
    return "campo " + std::string(nombre);
  }

 protected:
  Bitacora& b_;
};
using VentanaPrueba = Registradora<ModObjetos::Ventana>;

class VisorPrueba : public Registradora<ModObjetos::VisorReporte> {
 public:
  using Registradora::Registradora;
  void pDesencripta(std::string_view archivo, std::string_view modo) override {
    b_.impresos.emplace_back(archivo, modo);
  }
};

Asignado S(std::string n, std::string v) { return {std::move(n), std::move(v)}; }
Asignado I16(std::string n, int v) { return {std::move(n), static_cast<std::int16_t>(v)}; }
Asignado U8(std::string n, int v) { return {std::move(n), static_cast<std::uint8_t>(v)}; }
Asignado B(std::string n, bool v) { return {std::move(n), v}; }
Asignado D(std::string n, double v) { return {std::move(n), v}; }

// The arguments the tests' dispatcher calls pass.
const std::string kRuc = "20100047218";
constexpr std::int16_t kAccion = 2;
const std::string kCorrel = "003";

// Elements "e0" ... "e<n-1>": reading any further element fails.
Parametros P(int n) {
  Parametros p;
  for (int k = 0; k < n; ++k) p.emplace_back("e" + std::to_string(k));
  return p;
}

const Value kTotal("T");
const Value kDTotal(42.5);
const Value kVacio{std::string()};
Value Campo(const std::string& nombre) { return Value("campo " + nombre); }

class modObjetosTest : public ::testing::Test {
 protected:
  void SetUp() override { ModObjetos::QuitaRegistros(); }
  void TearDown() override {
    ModObjetos::QuitaRegistros();
    goFrm911 = nullptr;
  }
  void Registra(const std::string& clave) {
    ModObjetos::RegistraVentana(clave, [this] { return std::make_unique<VentanaPrueba>(b_); });
  }
  Value Abre(const std::string& clave, const std::string& sTotal, const std::string& sCasilla, const Parametros& p,
             std::int16_t iAccion = kAccion) {
    return AbreDetalle(kRuc, iAccion, clave, sTotal, sCasilla, true, kCorrel, p, "El asistente de prueba");
  }

  Bitacora b_;
  testutils::ScriptedModalHost host_;
};

using ModObjetosDetalle = modObjetosTest;

// ---- The contract as data ----

using ModObjetos::Asignacion;
using ModObjetos::Contrato;
using ModObjetos::Cuando;
using ModObjetos::Da;
using ModObjetos::Fuente;

bool LeeElemento(Fuente f) {
  return f == Fuente::Texto || f == Fuente::EsUno || f == Fuente::Booleano || f == Fuente::Numero;
}

// The type of value a source gives its member (the index of Miembro's alternative).
std::size_t TipoDe(Fuente f) {
  switch (f) {
    case Fuente::Ruc: case Fuente::Correl: case Fuente::Total: case Fuente::Casilla: case Fuente::TotalFormato:
    case Fuente::Texto: case Fuente::Entrega:
      return Miembro(std::string()).index();
    case Fuente::Accion: case Fuente::TotalEntero16: return Miembro(std::int16_t{}).index();
    case Fuente::AccionByte: return Miembro(std::uint8_t{}).index();
    case Fuente::Historico: case Fuente::EsUno: case Fuente::Booleano: return Miembro(false).index();
    case Fuente::Numero: return Miembro(0.0).index();
  }
  ADD_FAILURE() << "fuente desconocida " << static_cast<int>(f);
  return 0;
}

const Asignacion* Busca(const Contrato& c, std::string_view miembro) {
  for (const Asignacion& m : c.miembros)
    if (m.miembro == miembro) return &m;
  return nullptr;
}

TEST(ModObjetosContrato, KeysAndWindowsAreNamedOnce) {
  const auto& contratos = ModObjetos::ContratoDetalle();
  EXPECT_EQ(contratos.size(), 44u);  // the keys the declaration and its windows dispatch
  std::set<std::string_view> claves, ventanas;
  for (const Contrato& c : contratos) {
    SCOPED_TRACE(std::string(c.clave));
    EXPECT_FALSE(c.clave.empty());
    EXPECT_FALSE(c.ventana.empty());
    EXPECT_TRUE(claves.insert(c.clave).second) << "clave repetida";
    EXPECT_TRUE(ventanas.insert(c.ventana).second) << "ventana de dos claves: " << c.ventana;
  }
}

TEST(ModObjetosContrato, EveryMemberHasOneSourceAndItsElement) {
  for (const Contrato& c : ModObjetos::ContratoDetalle()) {
    SCOPED_TRACE(std::string(c.clave));
    std::set<std::string_view> miembros;
    for (const Asignacion& m : c.miembros) {
      SCOPED_TRACE(std::string(m.miembro));
      EXPECT_FALSE(m.miembro.empty());
      EXPECT_TRUE(miembros.insert(m.miembro).second) << "miembro asignado dos veces";
      // A source that reads an element names one; an argument has no element.
      if (LeeElemento(m.fuente)) {
        EXPECT_GE(m.k, 0);
        EXPECT_LT(m.k, 8);  // the callers' arrays have at most seven elements
      } else {
        EXPECT_EQ(m.k, -1);
      }
    }
    // Every window is told whose declaration it serves; a window told that it works on a sent
    // copy is also told which one, and the other way round.
    const Asignacion* ruc = Busca(c, "sRuc");
    ASSERT_NE(ruc, nullptr);
    EXPECT_EQ(ruc->fuente, Fuente::Ruc);
    const Asignacion* historico = Busca(c, "bHistorico");
    const Asignacion* correl = Busca(c, "sCorrel");
    EXPECT_EQ(historico != nullptr, correl != nullptr);
    if (historico) {
      EXPECT_EQ(historico->fuente, Fuente::Historico);
    }
    if (correl) {
      EXPECT_EQ(correl->fuente, Fuente::Correl);
    }
    // A member set only for some calls comes after those set always, and reads an element.
    bool condicional = false;
    for (const Asignacion& m : c.miembros) {
      if (m.cuando != Cuando::Siempre) {
        condicional = true;
        EXPECT_TRUE(LeeElemento(m.fuente)) << m.miembro;
      } else {
        EXPECT_FALSE(condicional) << m.miembro << " after a conditional member";
      }
    }
  }
}

TEST(ModObjetosContrato, AMemberNameHasOneTypeAcrossTheWindows) {
  // iAccion alone is a 16-bit number in some windows and a byte in others.
  std::map<std::string_view, std::size_t> tipos;
  for (const Contrato& c : ModObjetos::ContratoDetalle()) {
    for (const Asignacion& m : c.miembros) {
      if (m.miembro == "iAccion") {
        EXPECT_TRUE(m.fuente == Fuente::Accion || m.fuente == Fuente::AccionByte) << c.clave;
        continue;
      }
      const auto [it, nuevo] = tipos.emplace(m.miembro, TipoDe(m.fuente));
      EXPECT_EQ(it->second, TipoDe(m.fuente)) << c.clave << " " << m.miembro;
    }
  }
}

TEST(ModObjetosContrato, AFieldIsNamedExactlyWhenItsTextIsTheResult) {
  for (const Contrato& c : ModObjetos::ContratoDetalle()) {
    SCOPED_TRACE(std::string(c.clave));
    EXPECT_EQ(c.resultado == Da::Campo || c.resultado == Da::DosCampos, !c.campo.empty());
    EXPECT_EQ(c.resultado == Da::DosCampos, !c.campo2.empty());
    EXPECT_EQ(Busca(c, c.campo), nullptr) << "the field read back is not a member set";
  }
}

// The dispatcher follows the table: every key opens a fresh window of its own, sets the
// members the table lists in its order (with the conditions met), shows it once, releases it
// and returns the kind of result the table says.
TEST_F(ModObjetosDetalle, EveryKeyOpensItsWindowAsItsContractSays) {
  for (const Contrato& c : ModObjetos::ContratoDetalle()) {
    SCOPED_TRACE(std::string(c.clave));
    const std::string clave(c.clave);
    // An element of the kind each source reads.
    Parametros p(8, std::string());
    std::vector<std::string> nombres;
    for (const Asignacion& m : c.miembros) {
      nombres.emplace_back(m.miembro);
      if (m.fuente == Fuente::Texto) p[static_cast<std::size_t>(m.k)] = "e" + std::to_string(m.k);
      if (m.fuente == Fuente::EsUno || m.fuente == Fuente::Booleano) p[static_cast<std::size_t>(m.k)] = "1";
      if (m.fuente == Fuente::Numero) p[static_cast<std::size_t>(m.k)] = "7";
    }
    // Not registered: what the user asked it from is reported as not available and nothing
    // opens.
    EXPECT_FALSE(ModObjetos::HayDetalle(clave));
    host_.ExpectExact("El asistente de prueba aún no está disponible.", "No disponible", ui::vbExclamation);
    EXPECT_EQ(Abre(clave, "1", "1", p), Value());

    b_ = Bitacora{};
    Registra(clave);
    EXPECT_TRUE(ModObjetos::HayDetalle(clave));
    const Value resultado = Abre(clave, "1", "1", p);
    std::vector<std::string> asignados;
    for (const auto& [nombre, valor] : b_.asignados) asignados.push_back(nombre);
    EXPECT_EQ(asignados, nombres);
    EXPECT_EQ(b_.creadas, 1);
    EXPECT_EQ(b_.mostradas, 1);
    EXPECT_EQ(b_.liberadas, 1);
    switch (c.resultado) {
      case Da::Vacio: EXPECT_EQ(resultado, kVacio); break;
      case Da::STotal: EXPECT_EQ(resultado, kTotal); break;
      case Da::DTotal: EXPECT_EQ(resultado, kDTotal); break;
      case Da::Campo: EXPECT_EQ(resultado, Campo(std::string(c.campo))); break;
      case Da::DosCampos:
        // Each label's text left-aligned in 30 characters ("campo <name>" here).
        EXPECT_EQ(resultado, Value("campo " + std::string(c.campo) +
                                   std::string(30 - 6 - c.campo.size(), ' ') + "campo " + std::string(c.campo2) +
                                   std::string(30 - 6 - c.campo2.size(), ' ')));
        break;
    }
  }
}

// A member set only for some calls is set exactly when its argument, trimmed, is "1" or "2".
TEST_F(ModObjetosDetalle, ConditionalMembersFollowTheirArgument) {
  struct Caso {
    const char* clave;
    std::string sTotal, sCasilla;
    bool conAnexo;
  };
  const std::vector<Caso> casos = {
      {"frmAnexo136", "", " 1 ", true},  {"frmAnexo136", "", "2", true},       {"frmAnexo136", "1", "136", false},
      {"frmAnexo136", "", "", false},    {"frmAnexo136", "", "12", false},     {"frmDetalleCredReinversIng", "2", "", true},
      {"frmDetalleCredReinversIng", " 1", "1", true}, {"frmDetalleCredReinversIng", "546", "1", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " sTotal=\"" + c.sTotal + "\" sCasilla=\"" + c.sCasilla + "\"");
    b_ = Bitacora{};
    Registra(c.clave);
    Abre(c.clave, c.sTotal, c.sCasilla, P(7));
    ASSERT_EQ(b_.mostradas, 1);
    std::map<std::string, Miembro> asignados(b_.asignados.begin(), b_.asignados.end());
    // sCasilla comes from the argument the key names; the conditional members read elements.
    EXPECT_EQ(asignados.at("sCasilla"), Miembro(std::string_view(c.clave) == "frmAnexo136" ? c.sCasilla : c.sTotal));
    for (const char* miembro : {"sNumAnexo", "sNumLote_Con", "sTipo"}) EXPECT_EQ(asignados.count(miembro), c.conAnexo ? 1u : 0u) << miembro;
  }
}

// The members a window's descriptor declares join its key's contract in the order of the
// elements they read, among the contract's own; declaring again replaces them; a key the
// contract lacks, or a member it sets already, is refused.
TEST_F(ModObjetosDetalle, DeclaredMembersJoinTheContractInTheOrderOfTheirElements) {
  const struct {
    const char* clave;
    std::vector<Asignacion> declarados;
    std::vector<std::string> asignados;
  } casos[] = {
      {"frmDetalleSocios",
       {{"sNumDoc", Fuente::Texto, 2}, {"sTipoSocio", Fuente::Texto, 0}},
       {"sRuc", "iAccion", "bHistorico", "sCorrel", "sTipoSocio", "sNumDoc"}},
      {"frmGastosNoDomDet",
       {{"sCodServ", Fuente::Texto, 2}},
       {"sRuc", "iAccion", "bHistorico", "sCorrel", "sTipoDoc", "sNumeroDoc", "sCodServ", "sCodPais"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    ModObjetos::DeclaraMiembros(c.clave, {{"sOtro", Fuente::Texto, 0}});
    ModObjetos::DeclaraMiembros(c.clave, c.declarados);
    b_ = Bitacora{};
    Registra(c.clave);
    Abre(c.clave, "1", "1", P(7));
    std::vector<std::string> asignados;
    for (const auto& [nombre, valor] : b_.asignados) asignados.push_back(nombre);
    EXPECT_EQ(asignados, c.asignados);
    std::map<std::string, Miembro> valores(b_.asignados.begin(), b_.asignados.end());
    for (const Asignacion& a : c.declarados)
      EXPECT_EQ(valores.at(std::string(a.miembro)), Miembro("e" + std::to_string(a.k)));
    ModObjetos::DeclaraMiembros(c.clave, {});  // back to the contract's own
  }
  EXPECT_THROW(ModObjetos::DeclaraMiembros("frmNoExiste", {}), std::invalid_argument);
  EXPECT_THROW(ModObjetos::DeclaraMiembros("frmGastosNoDomDet", {{"sCodPais", Fuente::Texto, 3}}),
               std::invalid_argument);
}

// Declaring a key again (each registration of the windows does) replaces its contract and what
// was added to it; the other keys stay; a contract without its key or window is refused.
TEST_F(ModObjetosDetalle, ADeclarationReplacesTheKeysContractAndWhatWasAddedToIt) {
  const auto& contratos = ModObjetos::ContratoDetalle();
  const auto it = std::find_if(contratos.begin(), contratos.end(),
                               [](const Contrato& c) { return c.clave == "frmDetalleSocios"; });
  ASSERT_NE(it, contratos.end());
  const Contrato original = *it;
  const std::size_t claves = contratos.size();
  ModObjetos::DeclaraMiembros("frmDetalleSocios", {{"sTipoSocio", Fuente::Texto, 0}});
  ModObjetos::DeclaraContrato({"frmDetalleSocios", "frmOtra", {{"sRuc", Fuente::Ruc}}, Da::STotal});
  Registra("frmDetalleSocios");
  const Value resultado = Abre("frmDetalleSocios", "", "", P(1));
  ModObjetos::DeclaraContrato(original);  // back to the descriptor's
  EXPECT_EQ(resultado, kTotal);
  EXPECT_EQ(b_.asignados, std::vector{S("sRuc", kRuc)});
  EXPECT_EQ(ModObjetos::ContratoDetalle().size(), claves);
  EXPECT_THROW(ModObjetos::DeclaraContrato({"", "frmOtra", {}, Da::Vacio}), std::invalid_argument);
  EXPECT_THROW(ModObjetos::DeclaraContrato({"frmOtra", "", {}, Da::Vacio}), std::invalid_argument);
  EXPECT_EQ(ModObjetos::ContratoDetalle().size(), claves);
}

TEST_F(ModObjetosDetalle, OnlyExactKeysOpenAWindow) {
  for (const char* clave : {"frmanexo128", "frmanexo317A", "frmpergan"}) Registra(clave);
  for (const char* clave : {"frmAnexo128", "frmAnexo317A", "frmPerGan", "FRMPERGAN", " frmpergan", "frmpergan ", "",
                            "frmAnexo999"}) {
    EXPECT_EQ(Abre(clave, "", "", P(4)), Value()) << clave;
  }
  EXPECT_EQ(b_.creadas, 0);
  EXPECT_TRUE(host_.shown().empty());
  EXPECT_THROW(ModObjetos::RegistraVentana("frmAnexo128", [this] { return std::make_unique<VentanaPrueba>(b_); }),
               std::invalid_argument);
}

TEST_F(ModObjetosDetalle, ElementsAndArgumentsConvertAsTheContractSays) {
  ui::TextBox caja;
  caja.SetText("(1,234)");
  struct Caso {
    const char* clave;
    std::string sTotal;
    Parametros p;
    Asignado esperado;  // the member set from the converted value
  };
  const std::vector<Caso> casos = {
      // The text of an element: a number gives its digits, a text box its displayed text.
      {"frmPerdidasExtraord", "", {1234.0}, S("sNumPerdida", "1234")},
      {"frmPerdidasExtraord", "", {12.5}, S("sNumPerdida", "12.5")},
      {"frmPerdidasExtraord", "", {&caja}, S("sNumPerdida", "(1,234)")},
      {"frmpergan", "486", {&caja, "", "", ""}, S("TotIni", "(1,234)")},
      // = "1" compares the element's text.
      {"frmDetalleHidrocarburos", "", {"", "", 1.0, " 1"}, B("bActivaRei", true)},
      {"frmDetalleHidrocarburos", "", {"", "", "01", " 1"}, B("bActivaPerdOtrCont", false)},
      // As a number: blanks removed, grouping commas accepted.
      {"frmAnexo108", "", {"  7 ", "1,500"}, D("sValor106", 7)},
      {"frmAnexo108", "", {"  7 ", "1,500"}, D("sValor107", 1500)},
      {"frmAnexo108", "", {-3.0, 2.0}, D("sValor106", -3)},
      // As a Boolean.
      {"frmDetalleMineras", "", {"", "", "", "Verdadero"}, B("bSinConvenio", true)},
      {"frmDetalleMineras", "", {"", "", "", 0.0}, B("bSinConvenio", false)},
      // nCas: leading digits and sign, half to even, 16 bits.
      {"frmpergan", "2.5", P(4), I16("nCas", 2)},
      {"frmpergan", "3.5", P(4), I16("nCas", 4)},
      {"frmpergan", " -12abc", P(4), I16("nCas", -12)},
      {"frmpergan", "abc", P(4), I16("nCas", 0)},
      {"frmpergan", "32767", P(4), I16("nCas", 32767)},
      // Format "############0".
      {"frmAnexo127", "abc", {}, S("sTotal", "abc")},
      {"frmAnexo127", "0", {}, S("sTotal", "0")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " " + c.esperado.first);
    b_ = Bitacora{};
    Registra(c.clave);
    Abre(c.clave, c.sTotal, "", c.p);
    const auto it = std::find_if(b_.asignados.begin(), b_.asignados.end(),
                                 [&](const Asignado& a) { return a.first == c.esperado.first; });
    ASSERT_NE(it, b_.asignados.end());
    EXPECT_EQ(it->second, c.esperado.second);
  }
}

// A member its contract takes from what the opener hands over gets the value handed under its
// name, and the empty text when none was.
TEST_F(ModObjetosDetalle, HandedOverMembersTakeTheValueGivenUnderTheirName) {
  const auto beneficiario = [&] {
    const auto it = std::find_if(b_.asignados.begin(), b_.asignados.end(),
                                 [](const Asignado& a) { return a.first == "sBeneficiario"; });
    return it == b_.asignados.end() ? Miembro(std::string("<no asignado>")) : it->second;
  };
  Registra("frmNoDomic");
  AbreDetalle(kRuc, 1, "frmNoDomic", "", "", false, "", {}, "", {{"sBeneficiario", "BETA"}, {"sPais", "9999"}});
  EXPECT_EQ(beneficiario(), Miembro(std::string("BETA")));
  b_ = Bitacora{};
  Registra("frmNoDomic");
  AbreDetalle(kRuc, 0, "frmNoDomic", "", "", false, "", {});
  EXPECT_EQ(beneficiario(), Miembro(std::string()));
}

TEST_F(ModObjetosDetalle, AnErrorWhileMembersAreSetIsShownAndNothingOpens) {
  struct Caso {
    const char* clave;
    std::int16_t iAccion;
    std::string sTotal;
    Parametros p;
    const char* mensaje;
    const char* ventana;
  };
  const std::vector<Caso> casos = {
      {"frmDetalleSocios", 256, "", P(3), "Error Número : 6\n", "frmDetalleSocios"},  // byte-sized iAccion
      {"frmAnexo123", -1, "", P(0), "Error Número : 6\n", "frmLstDetFuenteExt"},
      {"frmpergan", 1, "32768", P(4), "Error Número : 6\n", "frmPerGan"},  // nCas past 16 bits
      // An element the caller did not supply.
      {"frmDetalleSocios", 1, "", P(2), "Error Número : 9\n", "frmDetalleSocios"},
      {"frmDetalleCredReinversIng", 1, "1", P(4), "Error Número : 9\n", "frmDetalleCredReinversIng"},
      // An element that does not convert.
      {"frmAnexo108", 1, "", {"", "0"}, "Error Número : 13\n", "FrmAnexo108"},
      {"frmDetalleMineras", 1, "", {"", "", "", "quizá"}, "Error Número : 13\n", "frmDetalleMineras"},
      {"frmpergan", 1, "476", {static_cast<ui::TextBox*>(nullptr), "", "", ""}, "Error Número : 91\n", "frmPerGan"},
  };
  // The socios entry's key members, as its descriptor declares them.
  ModObjetos::DeclaraMiembros("frmDetalleSocios", {{"sTipoSocio", Fuente::Texto, 0},
                                                   {"sTipoDoc", Fuente::Texto, 1},
                                                   {"sNumDoc", Fuente::Texto, 2}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clave);
    b_ = Bitacora{};
    Registra(c.clave);
    host_.Expect(c.mensaje);
    EXPECT_EQ(AbreDetalle(kRuc, c.iAccion, c.clave, c.sTotal, "", false, "", c.p), Value());
    EXPECT_EQ(host_.shown().back().title, std::string("Error al Abrir ") + c.ventana);
    EXPECT_EQ(b_.mostradas, 0);
    EXPECT_EQ(b_.liberadas, b_.creadas);
  }
  ModObjetos::DeclaraMiembros("frmDetalleSocios", {});
  // A byte-sized iAccion takes the whole byte range.
  b_ = Bitacora{};
  EXPECT_EQ(AbreDetalle(kRuc, 255, "frmAnexo123", "", "", false, "", {}), kTotal);
  EXPECT_EQ(b_.asignados.at(1), U8("iAccion", 255));
}

TEST_F(ModObjetosDetalle, AnErrorOfTheWindowIsShownAndTheProgramGoesOn) {
  Registra("frmAnexo126");
  b_.alMostrar = [] { throw ModObjetos::Error(3021, "No hay ningún registro activo."); };
  host_.ExpectExact("Error Número : 3021\nNo hay ningún registro activo.", "Error al Abrir FrmAnexo126", ui::vbCritical);
  EXPECT_EQ(Abre("frmAnexo126", "", "126", {}), Value());
  b_.alMostrar = [] { throw jet::Error::Of(jet::kTableNotFound, "DET"); };
  host_.Expect("Error Número : 3078\n");
  EXPECT_EQ(Abre("frmAnexo126", "", "126", {}), Value());
  EXPECT_EQ(b_.liberadas, 2);

  b_.alMostrar = nullptr;
  EXPECT_EQ(Abre("frmAnexo126", "", "126", {}), kDTotal);

  // A factory that gives no window: not available.
  ModObjetos::RegistraVentana("frmAnexo126", [] { return std::unique_ptr<ModObjetos::Ventana>(); });
  host_.Expect("El asistente de prueba aún no está disponible.");
  EXPECT_EQ(Abre("frmAnexo126", "", "126", {}), Value());
}

TEST_F(ModObjetosDetalle, CallsNestAndEachWindowIsFreshAndReleasedBeforeItsCallReturns) {
  Registra("frmAnexo227");
  Registra("frmDetalleDonaciones");
  Value interior;
  b_.alMostrar = [&] {
    if (b_.mostradas != 1) return;  // only the list window opens an entry window
    interior = Abre("frmDetalleDonaciones", "", "", {"20100000001", "01/02/2009"});
    EXPECT_EQ(b_.liberadas, 1);  // the entry window, while the list is still open
  };
  EXPECT_EQ(Abre("frmAnexo227", "1234", "", {}), kTotal);
  EXPECT_EQ(interior, kVacio);
  EXPECT_EQ(b_.creadas, 2);
  EXPECT_EQ(b_.liberadas, 2);
  // The "" result reads nothing from the window; the list's sTotal is read after the entry closed.
  EXPECT_EQ(b_.leidos, std::vector<std::string>{"sTotal"});

  b_.alMostrar = nullptr;
  EXPECT_EQ(Abre("frmAnexo227", "1234", "", {}), kTotal);
  EXPECT_EQ(b_.creadas, 3);  // never a window of an earlier call
  EXPECT_EQ(b_.liberadas, 3);
}

// A window built on MiembrosPublicos, with the types of the box assistant of key "frasiscasillasef".
class AsistenteCasillas : public ModObjetos::Ventana {
 public:
  AsistenteCasillas() {
    miembros_.Expone("sRuc", &sRuc);
    miembros_.Expone("iAccion", &iAccion);
    miembros_.Expone("sCasilla", &sCasilla);
    miembros_.Expone("sTitulo", &sTitulo);
    miembros_.Expone("bHistorico", &bHistorico);
    miembros_.Expone("sCorrel", &sCorrel);
    miembros_.ExponeCampo("TxtTotalImp", [this] { return TxtTotalImp.Text(); });
  }
  void SetMiembro(std::string_view nombre, const Miembro& valor) override { miembros_.Asigna(nombre, valor); }
  void MuestraModal() override { TxtTotalImp.SetText(sCasilla == "301" && iAccion == 1 ? "1,234" : ""); }
  Miembro Lee(std::string_view nombre) const override { return miembros_.Lee(nombre); }

  std::string sRuc, sCasilla, sTitulo, sCorrel;
  std::uint8_t iAccion = 0;
  bool bHistorico = false;
  ui::TextBox TxtTotalImp;

 private:
  ModObjetos::MiembrosPublicos miembros_;
};

TEST_F(ModObjetosDetalle, AWindowExposesItsTypedMembersAndFieldsByName) {
  const auto fabrica = [] { return std::make_unique<AsistenteCasillas>(); };
  ModObjetos::RegistraVentana("frasiscasillasef", fabrica);
  EXPECT_EQ(AbreDetalle(kRuc, 1, "frasiscasillasef", "", "", false, "", {"301", "Ingrese el Detalle de Clientes : "}),
            Value("1,234"));
  EXPECT_EQ(AbreDetalle(kRuc, 1, "frasiscasillasef", "", "", false, "", {"303", "x"}), Value(""));

  // A member of another type, or one the window does not have, is an error.
  ModObjetos::RegistraVentana("frmanexo128", fabrica);  // 16-bit iAccion into a byte
  host_.Expect("Error Número : 13\n");
  EXPECT_EQ(Abre("frmanexo128", "", "", {}), Value());
  ModObjetos::RegistraVentana("frmAnexo227", fabrica);  // byte iAccion, but no sTotal to read
  host_.Expect("Error Número : 438\n");
  EXPECT_EQ(Abre("frmAnexo227", "", "", {}), Value());
}

// ---- The openers ----

class ModObjetosAbridores : public modObjetosTest {
 protected:
  void SetUp() override {
    modObjetosTest::SetUp();
    ModObjetos::RegistraDeclaracion([this] {
      auto ventana = std::make_unique<VentanaPrueba>(b_);
      // The test's window stands for the program's Frm911: only its address is compared.
      Frm911* frm = reinterpret_cast<Frm911*>(ventana.get());
      formulario_ = frm;
      return ModObjetos::Declaracion{std::move(ventana), frm};
    });
    ModObjetos::RegistraImpresion([this] { return std::make_unique<VentanaPrueba>(b_); });
    ModObjetos::RegistraVisor([this] { return std::make_unique<VisorPrueba>(b_); });
    ModObjetos::RegistraContAbrir([this] { return std::make_unique<VentanaPrueba>(b_); });
    ModObjetos::RegistraContAbrirEnv([this] { return std::make_unique<VentanaPrueba>(b_); });
  }
  Frm911* formulario_ = nullptr;
};

TEST_F(ModObjetosAbridores, TheDeclarationFormGetsWhatItsModeReads) {
  struct Caso {
    std::int16_t iAccion;
    Parametros p;
    std::vector<Asignado> miembros;
  };
  const std::vector<Caso> casos = {
      {0, {}, {I16("iAccion", 0)}},
      {1, {"20100047218", "ACME S.A.", false, "x", "y"},
       {I16("iAccion", 1), S("sRuc", "20100047218"), S("sRazon", "ACME S.A."), B("bHistorico", false)}},
      {1, {"20100047218", "ACME S.A.", false}, {I16("iAccion", 1), S("sRuc", "20100047218"), S("sRazon", "ACME S.A."), B("bHistorico", false)}},
      {1, {"20100047218", "ACME S.A.", true, "002", "1234567"},
       {I16("iAccion", 1), S("sRuc", "20100047218"), S("sRazon", "ACME S.A."), B("bHistorico", true), S("sCorrel", "002"),
        S("sNumControl", "1234567")}},
      {2, {}, {I16("iAccion", 2)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.iAccion);
    b_ = Bitacora{};
    Frm911* durante = nullptr;
    b_.alMostrar = [&] { durante = goFrm911; };
    ModObjetos::AbreDeclaracion(c.iAccion, c.p);
    EXPECT_EQ(b_.asignados, c.miembros);
    EXPECT_EQ(b_.mostradas, 1);
    EXPECT_EQ(b_.liberadas, 1);
    EXPECT_EQ(durante, formulario_);
    EXPECT_EQ(goFrm911, nullptr);
  }
}

TEST_F(ModObjetosAbridores, AFailingDeclarationIsShownAndLeavesNoFormBehind) {
  // A sent copy without its correlative.
  host_.Expect("Error Número : 9\n");
  ModObjetos::AbreDeclaracion(1, {"20100047218", "ACME S.A.", true});
  EXPECT_EQ(b_.mostradas, 0);
  EXPECT_EQ(b_.liberadas, 1);
  EXPECT_EQ(goFrm911, nullptr);

  b_.alMostrar = [] { throw ModObjetos::Error(5, "Llamada a procedimiento o argumento no válido"); };
  host_.ExpectExact("Error Número : 5\nLlamada a procedimiento o argumento no válido", "Error al Abrir Frm911",
                    ui::vbCritical);
  ModObjetos::AbreDeclaracion(0, {});
  EXPECT_EQ(goFrm911, nullptr);

  ModObjetos::RegistraDeclaracion(nullptr);
  host_.Expect("La declaración aún no está disponible.");
  ModObjetos::AbreDeclaracion(0, {});
}

TEST_F(ModObjetosAbridores, ThePrintChooserGetsItsHistoryFlag) {
  for (const bool historico : {false, true}) {
    b_ = Bitacora{};
    ModObjetos::AbreImpresion(historico);
    EXPECT_EQ(b_.asignados, std::vector{B("bHistorico", historico)});
    EXPECT_EQ(b_.mostradas, 1);
    EXPECT_EQ(b_.liberadas, 1);
  }
  ModObjetos::RegistraImpresion(nullptr);
  host_.Expect("La opción Imprimir aún no está disponible.");
  ModObjetos::AbreImpresion(false);
}

TEST_F(ModObjetosAbridores, TheListsOfDeclarationsGetTheirOption) {
  for (const std::int16_t opcion : {1, 3}) {
    b_ = Bitacora{};
    ModObjetos::AbreContAbrir(opcion);
    EXPECT_EQ(b_.asignados, std::vector{I16("iOpcion", opcion)});
    EXPECT_EQ(b_.mostradas, 1);
    EXPECT_EQ(b_.liberadas, 1);
  }
  // The sent declarations' list reads its mode from the shared state: nothing is set.
  b_ = Bitacora{};
  ModObjetos::AbreContAbrirEnv();
  EXPECT_TRUE(b_.asignados.empty());
  EXPECT_EQ(b_.mostradas, 1);
  EXPECT_EQ(b_.liberadas, 1);

  ModObjetos::RegistraContAbrir(nullptr);
  ModObjetos::RegistraContAbrirEnv(nullptr);
  host_.ExpectExact("La lista de declaraciones aún no está disponible.", "No disponible", ui::vbExclamation);
  ModObjetos::AbreContAbrir(1);
  host_.ExpectExact("La lista de declaraciones enviadas aún no está disponible.", "No disponible",
                    ui::vbExclamation);
  ModObjetos::AbreContAbrirEnv();
}

TEST_F(ModObjetosAbridores, TheRegisteredWindowsArePartOfTheSharedState) {
  ASSERT_TRUE(goRegistroVentanas);
  ResetSharedState();
  host_.Expect("La declaración aún no está disponible.");
  ModObjetos::AbreDeclaracion(0, {});
  host_.Expect("La opción Imprimir aún no está disponible.");
  ModObjetos::AbreImpresion(false);
  host_.Expect("El asistente de prueba aún no está disponible.");
  EXPECT_EQ(Abre("frmAnexo126", "", "126", {}), Value());
  EXPECT_EQ(b_.creadas, 0);
}

TEST_F(ModObjetosAbridores, ANewDeclarationStartsWithoutTheLastOnesChart) {
  gsPlan = "2";
  ModObjetos::AbreDeclaracion(1, {"20100047218", "ACME S.A.", false});
  EXPECT_EQ(gsPlan, "2") << "an opened declaration loads its own";
  std::string durante = "sin leer";
  b_.alMostrar = [&] { durante = gsPlan; };
  ModObjetos::AbreDeclaracion(0, {});
  EXPECT_EQ(durante, "");
}

TEST_F(ModObjetosAbridores, TheTrialBalanceWindowsAndExportGetWhatTheyRead) {
  std::vector<std::vector<std::string>> exportados;
  std::vector<esquema::ClaveDeclaracion> claves;  // the declaration each window and export was given
  const auto ventana = [&](const esquema::ClaveDeclaracion& clave) {
    claves.push_back(clave);
    return std::make_unique<VentanaPrueba>(b_);
  };
  ModObjetos::RegistraBalance({ventana, ventana,
                               [&](const std::string& rucArchivo, const std::string& ruc, const std::string& titulo,
                                   const esquema::ClaveDeclaracion& clave) {
                                 exportados.push_back({rucArchivo, ruc, titulo});
                                 claves.push_back(clave);
                               }});
  const auto trabajo = esquema::ClaveDeclaracion::Trabajo("20100047218", "2009", "0917");
  const auto enviada = esquema::ClaveDeclaracion::Enviada("20100047218", "2009", "0917", "002");
  ModObjetos::AbreDetalleBalance("101", trabajo);
  EXPECT_EQ(b_.asignados, std::vector{S("sCodigoCuenta", "101")});
  b_ = Bitacora{};
  ModObjetos::AbreTransferencia("20100047218", "ACME S.A.", enviada);
  EXPECT_EQ(b_.asignados, (std::vector{S("sRuc", "20100047218"), S("sRazonSocial", "ACME S.A.")}));
  EXPECT_EQ(b_.mostradas, 1);
  EXPECT_EQ(b_.liberadas, 1);
  ModObjetos::GeneraArchivoBalance("20100047218", "20100047218", "Formulario", enviada);
  EXPECT_EQ(exportados, (std::vector<std::vector<std::string>>{{"20100047218", "20100047218", "Formulario"}}));
  EXPECT_EQ(claves, (std::vector{trabajo, enviada, enviada}));

  ModObjetos::RegistraBalance({});
  host_.Expect("El detalle de la cuenta aún no está disponible.");
  ModObjetos::AbreDetalleBalance("101", trabajo);
  host_.Expect("La opción Importar del balance de comprobación aún no está disponible.");
  ModObjetos::AbreTransferencia("20100047218", "ACME S.A.", trabajo);
  host_.Expect("La opción Generar Archivo aún no está disponible.");
  ModObjetos::GeneraArchivoBalance("20100047218", "20100047218", "Formulario", trabajo);
}

TEST_F(ModObjetosAbridores, OnlyVpreviaShowsTheReportAnyOtherModePrintsIt) {
  for (const char* tipo : {"Vprevia", "VPREVIA", "vprevia", "xx", "", "PresPrevia"}) {
    SCOPED_TRACE(tipo);
    b_ = Bitacora{};
    ModObjetos::MuestraReporte("00000007.PRN", tipo);
    EXPECT_EQ(b_.asignados, std::vector{S("sRut", "00000007.PRN")});
    const bool muestra = std::string_view(tipo) == "Vprevia";
    EXPECT_EQ(b_.mostradas, muestra ? 1 : 0);
    EXPECT_EQ(b_.impresos, (muestra ? decltype(b_.impresos){} : decltype(b_.impresos){{"00000007.PRN", tipo}}));
    EXPECT_EQ(b_.liberadas, 1);
  }
}

class ModObjetosValorCasilla : public ::testing::Test {
 protected:
  void SetUp() override {
    goBaseDatos = family_.Open();
    const auto det = [](const char* ruc, const char* casilla, const char* valor) {
      goBaseDatos->Execute(
          "INSERT INTO DET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CASILLA, i_valor) VALUES (6, ?, '2009', '0917', ?, ?)",
          {Value(ruc), Value(casilla), Value(valor)});
    };
    det("20100047218", "481", "1500");
    det("20100047218", "48", "9");
    det("20100047218", "483", "");
    det("20999999999", "483", "77");
    goBaseDatos->Execute(
        "INSERT INTO HDET (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CORREL, CASILLA, i_valor) "
        "VALUES (6, '20100047218', '2009', '0917', '002', '481', '900')");
  }
  void TearDown() override { goBaseDatos.reset(); }

  testutils::FamilyFixture family_;
  testutils::ScriptedModalHost host_;
};

TEST_F(ModObjetosValorCasilla, ReadsTheStoredTextOrZero) {
  struct Caso {
    std::string casilla, ruc, periodo;
    bool historico;
    std::string correl;
    Value esperado;
  };
  const std::vector<Caso> casos = {
      {"481", "20100047218", "2009", false, "", Value("1500")},
      {"483", "20100047218", "2009", false, "", Value("")},     // stored empty: as stored
      {"483", "20999999999", "2009", false, "", Value("77")},
      {"482", "20100047218", "2009", false, "", Value("0")},    // no row: the text "0"
      {"4810", "20100047218", "2009", false, "", Value("0")},
      {"481", "20100047218", "2010", false, "", Value("0")},
      {"481", "20100047218", "2009", true, "002", Value("900")},
      {"481", "20100047218", "2009", true, "", Value("0")},
      {"481", "20100047218", "2009", true, "003", Value("0")},
      {"481", "x' OR '1'='1", "2009", false, "", Value("0")},  // a value is only ever data
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.casilla + " " + c.ruc + " " + c.correl);
    EXPECT_EQ(ModObjetos::ValorCasilla(c.casilla, c.ruc, c.periodo, "0917", c.historico, c.correl), c.esperado);
  }
}

TEST_F(ModObjetosValorCasilla, ADatabaseErrorIsShownAndGivesEmpty) {
  goBaseDatos->DropTable("HDET");
  host_.ExpectExact("Error Número : 3078\n" + jet::Description(jet::kTableNotFound, "HDET"), "Error al Leer la Casilla 481",
                    ui::vbCritical);
  EXPECT_EQ(ModObjetos::ValorCasilla("481", "20100047218", "2009", "0917", true, "002"), Value());
  EXPECT_EQ(ModObjetos::ValorCasilla("481", "20100047218", "2009", "0917", false, ""), Value("1500"));
}

}  // namespace
