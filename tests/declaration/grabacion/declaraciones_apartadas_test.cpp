// Declarations of two taxpayers and a sent copy, opened with the form's own opening and saved
// with its own save, in turn in one program and interleaved in two programs of the family, with
// rows typed into every working table: each stored declaration holds the rows its own
// declaration typed and none of the others', and no opening or save touches the other
// declarations' working rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base_declaracion.h"
#include "clave_declaracion.h"
#include "esquema.h"
#include "filas_declaracion.h"
#include "formulario911.h"
#include "modal_host.h"
#include "shared_state.h"

namespace {

using declaracion::Formulario911;
using esquema::ClaveDeclaracion;
using esquema::CuandoSeGuarda;
using prueba::kRuc;
using prueba::kRucOtro;

const ClaveDeclaracion kA = ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
const ClaveDeclaracion kB = ClaveDeclaracion::Trabajo(kRucOtro, "2009", "0917");
const ClaveDeclaracion kS = ClaveDeclaracion::Enviada(kRuc, "2009", "0917", "001");

// A working table, the stored table its rows are saved into, and when the save copies them.
struct Tabla {
  std::string trabajo, almacenada;
  CuandoSeGuarda guardado;
};
// Every family's working table (the trial balance's among them) and the monthly rows'.
std::vector<Tabla> Tablas() {
  std::vector<Tabla> t = {{"TMPACTA", "ACTA", CuandoSeGuarda::Siempre}};
  for (const esquema::Familia& f : esquema::Familias())
    if (!f.trabajo.empty()) t.push_back({f.trabajo, f.almacenada, f.guardado});
  return t;
}

// The columns a row is compared by: those the working and the stored table share, but the
// declaration's key and what the save writes itself (the control code, the annex numbers it
// numbers, the factor of the monthly rows, the court it keeps for one kind of destruction
// only, the balance's column it leaves out).
std::vector<std::string> Comparadas(const Tabla& t) {
  std::vector<std::string> columnas;
  const jet::TableDef& almacenada = esquema::DefTabla(t.almacenada);
  for (const std::string& c : esquema::Columnas(t.trabajo)) {
    bool fuera = !almacenada.field(c);
    for (const char* propia : {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", "CORREL", "CNUMERO", "NRO_ANEXO",
                               "FACTOR", "ID_JUZG_PAZ", "INDICA"})
      fuera = fuera || jet::SameName(c, propia);
    if (!fuera) columnas.push_back(c);
  }
  return columnas;
}

// The closing account of the trial balance under the first chart, which the save fills from
// the result boxes.
constexpr const char* kCuentaCierre = "891";

// One table's rows of a declaration as texts, sorted: its working rows under its working key,
// or its stored rows under its key.
std::vector<std::string> Filas(jet::Database& db, const Tabla& t, const ClaveDeclaracion& clave, bool guardadas) {
  const auto donde = guardadas ? clave.Donde() : clave.DondeTrabajo();
  std::string columnas;
  for (const std::string& c : Comparadas(t)) columnas += (columnas.empty() ? "\"" : ", \"") + c + "\"";
  std::string sql = "SELECT " + columnas + " FROM \"" + (guardadas ? t.almacenada : t.trabajo) + "\" WHERE " + donde.sql;
  jet::Params params = donde.params;
  if (t.almacenada == "F917BALANCE") {
    sql += " AND codigo <> ?";
    params.emplace_back(kCuentaCierre);
  }
  std::vector<std::string> filas;
  for (auto rs = db.OpenSnapshot(sql, params); !rs.Eof(); rs.MoveNext()) {
    std::string fila;
    for (std::size_t i = 0; i < rs.FieldCount(); ++i) fila += (i ? "|" : "") + rs.Fields(i).Value().toText();
    filas.push_back(fila);
  }
  std::ranges::sort(filas);
  return filas;
}

// The rows one side holds and the other lacks, for a failure's message.
std::string Diferencia(const std::vector<std::string>& hay, const std::vector<std::string>& esperadas) {
  std::vector<std::string> sobran, faltan;
  std::ranges::set_difference(hay, esperadas, std::back_inserter(sobran));
  std::ranges::set_difference(esperadas, hay, std::back_inserter(faltan));
  std::string texto;
  for (const std::string& f : sobran) texto += "\n  de más: " + f;
  for (const std::string& f : faltan) texto += "\n  falta: " + f;
  return texto;
}

// What one declaration's tables hold, by working table.
using Contenido = std::map<std::string, std::vector<std::string>>;

Contenido Trabajo(jet::Database& db, const ClaveDeclaracion& clave) {
  Contenido c;
  for (const Tabla& t : Tablas()) c[t.trabajo] = Filas(db, t, clave, false);
  return c;
}
Contenido Guardado(jet::Database& db, const ClaveDeclaracion& clave) {
  Contenido c;
  for (const Tabla& t : Tablas()) c[t.trabajo] = Filas(db, t, clave, true);
  return c;
}

// The regime both taxpayers' declarations answer: none (the varied boxes' rows are those of
// box 150, which a regime clears), mining or hydrocarbons (exclusive; each copies its own
// annexes back).
enum class Regimen { Ninguno, Mineria, Hidrocarburos };

bool SeCopia(CuandoSeGuarda g, Regimen r) {
  switch (g) {
    case CuandoSeGuarda::NoSeCopia: return false;
    case CuandoSeGuarda::Mineria: return r == Regimen::Mineria;
    case CuandoSeGuarda::Hidrocarburos: return r == Regimen::Hidrocarburos;
    case CuandoSeGuarda::MineriaOHidrocarburos: return r != Regimen::Ninguno;
    default: return true;
  }
}

// How the declarations are worked.
enum class Escenario {
  UnProgramaElOtroSinFilas,  // in turn in one program; the other taxpayer types nothing
  UnPrograma,                // in turn in one program
  DosProgramas,              // interleaved in two programs
};

// The save's own notices (the amount to pay, how the declaration was stored), answered; any
// other message fails the test.
class AvisosGrabacion final : public ui::ModalHost {
 public:
  AvisosGrabacion() : anterior_(ui::CurrentModalHost()) { ui::SetModalHost(this); }
  ~AvisosGrabacion() override { ui::SetModalHost(&anterior_); }
  AvisosGrabacion(const AvisosGrabacion&) = delete;
  AvisosGrabacion& operator=(const AvisosGrabacion&) = delete;
  int messageBox(const ui::MessageRequest& r) override {
    const bool aviso = r.text == "La infomación de la declaración fue grabada con inconsistencias. En estas "
                                 "condiciones no podrá ser enviada a KOBAL." ||
                       r.text == "El importe a pagar de Renta 3ra es menor que el saldo definitivo a pagar. La KOBAL "
                                 "emitirá una Orden de Pago.";
    if (!aviso) ADD_FAILURE() << "unexpected message: " << r.text;
    ultimo = r.text;
    return ui::vbOK;
  }
  std::string ultimo;

 private:
  ui::ModalHost& anterior_;
};

class DeclaracionesApartadas : public prueba::BaseDeclaracion,
                               public ::testing::WithParamInterface<std::tuple<Regimen, Escenario>> {
 protected:
  void SetUp() override {
    prueba::BaseDeclaracion::SetUp();
    gsRutaSistema = family_.systemFolder().string() + "/";
    Cont(kRucOtro, "OTRA EMPRESA S.A.");
    for (const char* ruc : {kRuc, kRucOtro}) {
      Cab(ruc);
      for (const auto& [casilla, valor] : Respuestas()) Det(ruc, casilla, valor);
    }
    Hcab(kRuc, "001", jet::Value());
    for (const auto& [casilla, valor] : Respuestas()) Hdet(kRuc, "001", casilla, valor);
    segundo_ = family_.Open();
  }
  void TearDown() override { ResetSharedState(); }

  Regimen regimen() const { return std::get<0>(GetParam()); }

  // The answers every declaration holds: the income tax in scope, the first chart, a trial
  // balance, donations and the regime, so that the save copies every family the regime has.
  std::vector<std::pair<std::string, std::string>> Respuestas() const {
    return {{"805", "0"}, {"878", "0"}, {"870", "1"}, {"821", "1"}, {"819", "1"}, {"227", "500"}, {"100", "1000"},
            {"822", regimen() == Regimen::Mineria ? "1" : "0"},
            {"820", regimen() == Regimen::Hidrocarburos ? "1" : "0"}};
  }

  // A declaration opened in a program's connection as the window opens it.
  static std::unique_ptr<Formulario911> Abre(jet::Database& db, const ClaveDeclaracion& clave) {
    auto form = std::make_unique<Formulario911>(&db);
    form->m.iAccion = 1;
    form->m.sRuc = clave.Ruc();
    form->m.sRazon = clave.Ruc() == kRuc ? "EMPRESA DEMOSTRACION S.A.C." : "OTRA EMPRESA S.A.";
    form->m.bHistorico = clave.Historica();
    form->m.sCorrel = clave.Correl();
    EXPECT_TRUE(form->Form_Load()) << clave.Ruc() << " " << clave.Correl();
    form->Form_Activate();
    return form;
  }
  // Rows typed into every working table of the open declaration whose section is on, their
  // values `desde` apart from the other declarations' (without a regime the varied boxes' rows
  // are box 150's, which a regime clears), and amounts into two accounts of its trial balance;
  // what its working tables then hold.
  Contenido Teclea(jet::Database& db, const ClaveDeclaracion& clave, int desde) const {
    for (const Tabla& t : Tablas()) {
      if (t.almacenada == "F917BALANCE") {
        auto donde = clave.DondeTrabajo();
        jet::Params params = {std::to_string(desde * 1000 + 321), std::to_string(desde * 1000 + 654)};
        params.insert(params.end(), donde.params.begin(), donde.params.end());
        EXPECT_EQ(db.Execute("UPDATE TMPF917BALANCE SET saldos_ini_d = ?, mov_ejerci_h = ? WHERE " + donde.sql +
                                 " AND codigo IN ('001', '101')",
                             params),
                  2)
            << "the opening seeds the chart's accounts";
        continue;
      }
      // Under the mining regime the credits' section is off: the save empties it.
      if (t.almacenada == "F917CREDITOS" && regimen() == Regimen::Mineria) continue;
      std::map<std::string, jet::Value> valores;
      if (t.almacenada == "F909DETVAR" && regimen() == Regimen::Ninguno) valores["CASILLA"] = "150";
      if (t.almacenada == "F909DESMEDROS") valores["IND_DESTRUCCION"] = 2;
      testutils::InsertaFilas(db, t.trabajo, clave, desde, 2, valores);
    }
    return Trabajo(db, clave);
  }
  // Grabar, with no message but the save's notices.
  static void Graba(Formulario911& form) {
    AvisosGrabacion avisos;
    EXPECT_TRUE(form.CmdGrabar_Click()) << form.m.sRuc;
    EXPECT_NE(avisos.ultimo.find("fue grabada"), std::string::npos) << form.m.sRuc << ": " << avisos.ultimo;
  }
  // What a save of the declaration stores: the rows it typed of every family the regime copies.
  Contenido Guarda(const Contenido& tecleado) const {
    Contenido c = tecleado;
    for (const Tabla& t : Tablas())
      if (!SeCopia(t.guardado, regimen())) c[t.trabajo].clear();
    return c;
  }
  // Each taxpayer's stored declaration holds what its own saves stored (`a`, `b`).
  void Comprueba(const Contenido& a, const Contenido& b, const char* paso) {
    const Contenido guardadoA = Guardado(db(), kA), guardadoB = Guardado(db(), kB);
    for (const Tabla& t : Tablas()) {
      EXPECT_TRUE(guardadoA.at(t.trabajo) == a.at(t.trabajo))
          << paso << ": " << t.almacenada << " of " << kRuc << Diferencia(guardadoA.at(t.trabajo), a.at(t.trabajo));
      EXPECT_TRUE(guardadoB.at(t.trabajo) == b.at(t.trabajo))
          << paso << ": " << t.almacenada << " of " << kRucOtro << Diferencia(guardadoB.at(t.trabajo), b.at(t.trabajo));
    }
  }
  // The declaration's working rows are still `antes`.
  static void MismoTrabajo(jet::Database& db, const ClaveDeclaracion& clave, const Contenido& antes, const char* paso) {
    const Contenido ahora = Trabajo(db, clave);
    for (const Tabla& t : Tablas())
      EXPECT_TRUE(ahora.at(t.trabajo) == antes.at(t.trabajo))
          << paso << ": " << t.trabajo << " of " << clave.Ruc() << " " << clave.Correl()
          << Diferencia(ahora.at(t.trabajo), antes.at(t.trabajo));
  }

  std::unique_ptr<jet::Database> segundo_;  // another program of the family on the same file
};

TEST_P(DeclaracionesApartadas, EachStoredDeclarationHoldsTheRowsItsOwnDeclarationTyped) {
  const Escenario escenario = std::get<1>(GetParam());
  jet::Database& uno = db();
  const Contenido nada = Guardado(db(), kB);  // before any save: nothing stored
  for (const auto& [tabla, filas] : nada) ASSERT_TRUE(filas.empty()) << tabla;

  auto a = Abre(uno, kA);
  const Contenido tecleadoA = Teclea(uno, kA, 1);
  std::unique_ptr<Formulario911> otra;
  Contenido tecleadoB, tecleadoS;
  if (escenario == Escenario::DosProgramas) {
    // While this program types, the other opens the sent copy and types, then the other
    // taxpayer's declaration and types; each saves in turn.
    jet::Database& dos = *segundo_;
    otra = Abre(dos, kS);
    tecleadoS = Teclea(dos, kS, 21);
    MismoTrabajo(uno, kA, tecleadoA, "sent copy opened in the other program");
    otra = Abre(dos, kB);
    tecleadoB = Teclea(dos, kB, 11);
    MismoTrabajo(uno, kA, tecleadoA, "other taxpayer opened in the other program");
    MismoTrabajo(dos, kS, tecleadoS, "other taxpayer opened after the sent copy");
    Graba(*a);
    Comprueba(Guarda(tecleadoA), nada, "first save");
    MismoTrabajo(dos, kB, tecleadoB, "first save");
    Graba(*otra);
    Comprueba(Guarda(tecleadoA), Guarda(tecleadoB), "the other program's save");
    MismoTrabajo(uno, kA, tecleadoA, "the other program's save");
  } else {
    Graba(*a);
    Comprueba(Guarda(tecleadoA), nada, "first save");
    a.reset();
    otra = Abre(uno, kB);
    tecleadoB = escenario == Escenario::UnPrograma ? Teclea(uno, kB, 11) : Trabajo(uno, kB);
    Graba(*otra);
    Comprueba(Guarda(tecleadoA), Guarda(tecleadoB), "other taxpayer's save");
    otra = Abre(uno, kS);
    tecleadoS = Teclea(uno, kS, 21);
    MismoTrabajo(uno, kA, tecleadoA, "sent copy opened");
    otra.reset();
  }
  // The first taxpayer's declaration opened again and saved.
  a = Abre(uno, kA);
  MismoTrabajo(uno, kA, Guarda(tecleadoA), "reopened");
  Graba(*a);
  Comprueba(Guarda(tecleadoA), Guarda(tecleadoB), "saved again");
  MismoTrabajo(*segundo_, kS, tecleadoS, "the last save");
}

std::string Nombre(const ::testing::TestParamInfo<std::tuple<Regimen, Escenario>>& info) {
  static const char* const kRegimenes[] = {"SinRegimen", "Mineria", "Hidrocarburos"};
  static const char* const kEscenarios[] = {"UnProgramaElOtroSinFilas", "UnPrograma", "DosProgramas"};
  return std::string(kRegimenes[static_cast<int>(std::get<0>(info.param))]) + "_" +
         kEscenarios[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(, DeclaracionesApartadas,
                         ::testing::Combine(::testing::Values(Regimen::Ninguno, Regimen::Mineria,
                                                              Regimen::Hidrocarburos),
                                            ::testing::Values(Escenario::UnProgramaElOtroSinFilas,
                                                              Escenario::UnPrograma, Escenario::DosProgramas)),
                         Nombre);

}  // namespace
