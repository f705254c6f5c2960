#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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

std::vector<Asignado> operator+(std::vector<Asignado> a, const std::vector<Asignado>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The arguments every dispatcher call of the table test passes.
const std::string kRuc = "20100047218";
constexpr std::int16_t kAccion = 2;
const std::string kCorrel = "003";
const std::vector<Asignado> kComun = {S("sRuc", kRuc), I16("iAccion", kAccion), B("bHistorico", true),
                                      S("sCorrel", kCorrel)};
const std::vector<Asignado> kComunByte = {S("sRuc", kRuc), U8("iAccion", kAccion), B("bHistorico", true),
                                          S("sCorrel", kCorrel)};

// Elements "e0" ... "e<n-1>": reading any further element fails.
Parametros P(int n) {
  Parametros p;
  for (int k = 0; k < n; ++k) p.emplace_back("e" + std::to_string(k));
  return p;
}
std::vector<Asignado> E(std::vector<std::pair<std::string, int>> miembros) {
  std::vector<Asignado> r;
  for (auto& [nombre, k] : miembros) r.push_back(S(std::move(nombre), "e" + std::to_string(k)));
  return r;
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
    return AbreDetalle(kRuc, iAccion, clave, sTotal, sCasilla, true, kCorrel, p);
  }

  Bitacora b_;
  testutils::ScriptedModalHost host_;
};

using modObjetos_Detalle = modObjetosTest;

TEST_F(modObjetos_Detalle, EveryKeySetsItsMembersInOrderAndReturnsItsResult) {
  struct Fila {
    std::string clave, ventana, sTotal, sCasilla;
    Parametros p;
    std::vector<Asignado> miembros;
    Value resultado;
  };
  const std::vector<Fila> filas = {
      {"DetAdicionesMH", "DetAdicionesMH", "1234", "125", P(3),
       std::vector{S("sRuc", kRuc), B("bHistorico", true), S("sCorrel", kCorrel)} + E({{"sNumAnexo", 0}, {"sNumLote_Con", 1}, {"sTipo", 2}}),
       kTotal},
      {"DetDeduccionesMH", "DetDeduccionesMH", "1234", "125", P(3),
       std::vector{S("sRuc", kRuc), B("bHistorico", true), S("sCorrel", kCorrel)} + E({{"sNumAnexo", 0}, {"sNumLote_Con", 1}, {"sTipo", 2}}),
       kTotal},
      {"frmImportarSocios", "frmImportarSocios", "1234", "125", P(1), {S("sRuc", kRuc), S("sRegActuales", "e0")}, kVacio},
      {"frmOperacFinancieras", "frmOperacFinancieras", "1234", "125", P(4),
       kComun + E({{"sIndTipo", 0}, {"sCorrContrato", 1}, {"sTipDocumento", 2}, {"sNumDocumento", 3}}), kVacio},
      {"frmPerdidasExtraord", "frmPerdidasExtraord", "1234", "125", P(1), kComun + E({{"sNumPerdida", 0}}), kVacio},
      {"frmDetalleSocios", "frmDetalleSocios", "1234", "125", P(3),
       kComunByte + E({{"sTipoSocio", 0}, {"sTipoDoc", 1}, {"sNumDoc", 2}}), kVacio},
      {"frmDetVehiculos", "frmDetVehiculos", "1234", "125", P(2), kComunByte + E({{"sCategoria", 0}, {"sPlaca", 1}}),
       kVacio},
      {"frmAnexo123", "frmLstDetFuenteExt", "1234", "", P(0), kComunByte, kTotal},
      {"frmAnexo136", "frmLstDetalleCredReinvers", "1234", "136", P(0), kComunByte + std::vector{S("sCasilla", "136")},
       kTotal},
      {"frmAnexo136", "frmLstDetalleCredReinvers", "", " 1 ", P(3),
       kComunByte + std::vector{S("sCasilla", " 1 ")} + E({{"sNumAnexo", 0}, {"sNumLote_Con", 1}, {"sTipo", 2}}), kTotal},
      {"frmAnexo136", "frmLstDetalleCredReinvers", "", "2", P(3),
       kComunByte + std::vector{S("sCasilla", "2")} + E({{"sNumAnexo", 0}, {"sNumLote_Con", 1}, {"sTipo", 2}}), kTotal},
      {"frmAdicDeduc", "frmAdicDeduc", "1234", "125", P(2),
       kComun + std::vector{S("TotIni", "1234"), S("sCasilla", "125")} + E({{"sNumAnexo", 0}, {"sTipoAdicDeduc", 1}}),
       kTotal},
      {"frmDetalleMermas", "frmDetalleMermas", "1234", "125", P(4),
       kComun + E({{"sIndInfTecnico", 0}, {"sNumInfTecnico", 1}, {"sTipDocumento", 2}, {"sNumDocumento", 3}}), kVacio},
      {"frmDetalleDesuso", "frmDetalleDesuso", "1234", "125", P(4),
       kComun + E({{"stipActivo", 0}, {"sNumInfTecnico", 1}, {"sTipDocumento", 2}, {"sNumDocumento", 3}}), kVacio},
      {"frmDetalleAlquileres", "frmDetalleAlquileres", "1234", "125", P(2),
       kComun + E({{"sTipoDoc", 0}, {"sNumDoc", 1}}), kVacio},
      {"frmDetalleDesmedros", "frmDetalleDesmedros", "1234", "125", P(5),
       kComun + E({{"sIndDestrucc", 0}, {"sTipDocumento", 1}, {"sNumDocumento", 2}, {"sIndJuzPaz", 3}, {"sNumDesmedro", 4}}),
       kVacio},
      {"frmDetalleRegalias", "frmDetalleRegalias", "1234", "125", P(3),
       kComun + E({{"sTipDocumento", 0}, {"sNumDocumento", 1}, {"sFechaContrato", 2}}), kVacio},
      {"frmDetalleFuenteExt", "frmDetalleFuenteExt", "1234", "125", P(2), kComunByte + E({{"sCodPais", 1}}), kVacio},
      {"frmDetInverAmazoniaIng", "frmDetInverAmazoniaIng", "1234", "125", P(2),
       {S("sRuc", kRuc), U8("iAccion", kAccion), S("sCasilla", "e0"), B("bHistorico", true), S("sCorrel", kCorrel),
        S("sNumRuc", "e1")},
       kVacio},
      {"frmDetalleCredReinversIng", "frmDetalleCredReinversIng", "546", "", P(4),
       std::vector{S("sRuc", kRuc), U8("iAccion", kAccion), S("sCasilla", "546"), B("bHistorico", true),
                   S("sCorrel", kCorrel)} +
           E({{"sTipoNorma", 0}, {"sNumNorma", 1}, {"sAnhoNorma", 2}, {"sArticNorma", 3}}),
       kVacio},
      {"frmDetalleCredReinversIng", "frmDetalleCredReinversIng", "2", "", P(7),
       std::vector{S("sRuc", kRuc), U8("iAccion", kAccion), S("sCasilla", "2"), B("bHistorico", true),
                   S("sCorrel", kCorrel)} +
           E({{"sTipoNorma", 0}, {"sNumNorma", 1}, {"sAnhoNorma", 2}, {"sArticNorma", 3}, {"sNumAnexo", 4},
              {"sNumLote_Con", 5}, {"sTipo", 6}}),
       kVacio},
      {"frmDetalleMineras", "frmDetalleMineras", "", "", {"e0", "", "1", true},
       kComun + std::vector{S("sNumAnexo", "e0"), S("sNumConcesion", ""), B("bActivaRei", true), B("bSinConvenio", true)},
       kVacio},
      {"frmDetalleMineras", "frmDetalleMineras", "", "", {"e0", "e1", "0", false},
       kComun + std::vector{S("sNumAnexo", "e0"), S("sNumConcesion", "e1"), B("bActivaRei", false),
                            B("bSinConvenio", false)},
       kVacio},
      {"frmDetalleMineras", "frmDetalleMineras", "", "", {"e0", "e1", "", false},
       kComun + std::vector{S("sNumAnexo", "e0"), S("sNumConcesion", "e1"), B("bActivaRei", false),
                            B("bSinConvenio", false)},
       kVacio},
      {"frmDetalleHidrocarburos", "frmDetalleHidrocarburos", "", "", {"e0", "e1", "0", "1"},
       kComun + std::vector{S("sNumAnexo", "e0"), S("sNumLote", "e1"), B("bActivaRei", false),
                            B("bActivaPerdOtrCont", true)},
       kVacio},
      {"frmNoDomic", "frmNoDomic", "", "", P(0), kComun, kVacio},
      {"frasiscasillasefimp", "frmImportarCasEF", "", "", P(1), {S("sCasilla", "e0"), S("sRuc", kRuc)}, kVacio},
      {"frasiscasillasefing", "frmAsisCasillasEFIng", "", "", P(3),
       {S("sRuc", kRuc), U8("iAccion", kAccion), S("sCasilla", "e0"), B("bHistorico", true), S("sCorrel", kCorrel),
        S("sTipoDoc", "e1"), S("sNumDoc", "e2")},
       Campo("txtSaldo")},
      {"frasiscasillasef", "frmAsisCasillasEF", "", "", P(2),
       {S("sRuc", kRuc), U8("iAccion", kAccion), S("sCasilla", "e0"), S("sTitulo", "e1"), B("bHistorico", true),
        S("sCorrel", kCorrel)},
       Campo("TxtTotalImp")},
      {"frmanexo128", "FrmAnexo128", "", "", P(0), kComun, kTotal},
      {"frmAnexo150", "frmListDetInverAmazonia", "1234", "", P(0), kComunByte, kTotal},
      {"frmAnexo130", "FrmAnexo130", "1234", "130", P(0), kComun + std::vector{S("sCasilla", "130")}, kTotal},
      {"frmAnexo126", "FrmAnexo126", "1234", "126", P(0), kComun + std::vector{S("sCasilla", "126")}, kDTotal},
      {"frmAnexo131", "FrmAnexo131", "1234", "131", P(0), kComun + std::vector{S("sCasilla", "131")}, kDTotal},
      {"frmAnexo127", "frmSaldoFavorEjercAnt", "1,234.5", "", P(0), kComun + std::vector{S("sTotal", "1235")}, kTotal},
      {"frmAnexo127", "frmSaldoFavorEjercAnt", "", "", P(0), kComun + std::vector{S("sTotal", "")}, kTotal},
      {"frmAnexo103", "FrmAnexo103", "1234", "103", P(0), kComun, kTotal},
      {"frmAnexo105", "FrmAnexo105", "1234", "105", P(0), kComun, kTotal},
      {"frmAnexo227", "frmListDetDonaciones", "1234", "", P(0), kComunByte, kTotal},
      {"frmDetalleDonaciones", "frmDetalleDonaciones", "", "", P(2),
       kComun + E({{"sRucDonante", 0}, {"sFecDonacion", 1}}), kVacio},
      {"frmAnexo278", "frmListaDetEmpReorg", "1234", "", P(0), kComunByte, kTotal},
      {"frmDetEmpresasReorg", "frmDetEmpresasReorg", "", "", P(2), kComunByte + E({{"sNumRuc", 1}}), kVacio},
      {"frmAnexo108", "FrmAnexo108", "", "", {" 1234", " 0"},
       kComun + std::vector{D("sValor106", 1234), D("sValor107", 0)}, kDTotal},
      {"frmanexo317A", "FrmAnexo317A", "317", "317", P(0), kComun, kTotal},
      {"frmanexo328B", "FrmAnexo328B", "328", "328", P(0), kComun, kTotal},
      {"frmpergan", "frmPerGan", "476", "476", P(4),
       kComun + std::vector{I16("nCas", 476)} + E({{"TotIni", 0}, {"sNumAnexo", 1}, {"sNumLote_Con", 2}, {"sTipo", 3}}),
       kTotal},
      {"frmpergan", "frmPerGan", "", "", P(4),
       kComun + std::vector{I16("nCas", 0)} + E({{"TotIni", 0}, {"sNumAnexo", 1}, {"sNumLote_Con", 2}, {"sTipo", 3}}),
       kTotal},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.clave + " sTotal=\"" + f.sTotal + "\" sCasilla=\"" + f.sCasilla + "\"");
    // Not registered yet: the window is reported as not available and nothing opens.
    ModObjetos::RegistraVentana(f.clave, nullptr);
    host_.Expect("La ventana " + f.ventana + " no está disponible.");
    EXPECT_EQ(Abre(f.clave, f.sTotal, f.sCasilla, f.p), Value());

    b_ = Bitacora{};
    Registra(f.clave);
    EXPECT_EQ(Abre(f.clave, f.sTotal, f.sCasilla, f.p), f.resultado);
    EXPECT_EQ(b_.asignados, f.miembros);
    EXPECT_EQ(b_.creadas, 1);
    EXPECT_EQ(b_.mostradas, 1);
    EXPECT_EQ(b_.liberadas, 1);
  }
}

TEST_F(modObjetos_Detalle, OnlyExactKeysOpenAWindow) {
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

TEST_F(modObjetos_Detalle, ElementsAndArgumentsConvertAsTheContractSays) {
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

TEST_F(modObjetos_Detalle, AnErrorWhileMembersAreSetIsShownAndNothingOpens) {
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
  // A byte-sized iAccion takes the whole byte range.
  b_ = Bitacora{};
  EXPECT_EQ(AbreDetalle(kRuc, 255, "frmAnexo123", "", "", false, "", {}), kTotal);
  EXPECT_EQ(b_.asignados.at(1), U8("iAccion", 255));
}

TEST_F(modObjetos_Detalle, AnErrorOfTheWindowIsShownAndTheProgramGoesOn) {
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
  host_.Expect("La ventana FrmAnexo126 no está disponible.");
  EXPECT_EQ(Abre("frmAnexo126", "", "126", {}), Value());
}

TEST_F(modObjetos_Detalle, CallsNestAndEachWindowIsFreshAndReleasedBeforeItsCallReturns) {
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

TEST_F(modObjetos_Detalle, AWindowExposesItsTypedMembersAndFieldsByName) {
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

class modObjetos_Abridores : public modObjetosTest {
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
  }
  Frm911* formulario_ = nullptr;
};

TEST_F(modObjetos_Abridores, TheDeclarationFormGetsWhatItsModeReads) {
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

TEST_F(modObjetos_Abridores, AFailingDeclarationIsShownAndLeavesNoFormBehind) {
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
  host_.Expect("La ventana Frm911 no está disponible.");
  ModObjetos::AbreDeclaracion(0, {});
}

TEST_F(modObjetos_Abridores, ThePrintChooserGetsItsHistoryFlag) {
  for (const bool historico : {false, true}) {
    b_ = Bitacora{};
    ModObjetos::AbreImpresion(historico);
    EXPECT_EQ(b_.asignados, std::vector{B("bHistorico", historico)});
    EXPECT_EQ(b_.mostradas, 1);
    EXPECT_EQ(b_.liberadas, 1);
  }
  ModObjetos::RegistraImpresion(nullptr);
  host_.Expect("La ventana FrmTipPrnR no está disponible.");
  ModObjetos::AbreImpresion(false);
}

TEST_F(modObjetos_Abridores, OnlyVpreviaShowsTheReportAnyOtherModePrintsIt) {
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

class modObjetos_ValorCasilla : public ::testing::Test {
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

TEST_F(modObjetos_ValorCasilla, ReadsTheStoredTextOrZero) {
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

TEST_F(modObjetos_ValorCasilla, ADatabaseErrorIsShownAndGivesEmpty) {
  goBaseDatos->DropTable("HDET");
  host_.ExpectExact("Error Número : 3078\n" + jet::Description(jet::kTableNotFound, "HDET"), "Error al Leer la Casilla 481",
                    ui::vbCritical);
  EXPECT_EQ(ModObjetos::ValorCasilla("481", "20100047218", "2009", "0917", true, "002"), Value());
  EXPECT_EQ(ModObjetos::ValorCasilla("481", "20100047218", "2009", "0917", false, ""), Value("1500"));
}

}  // namespace
