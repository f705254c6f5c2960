// The whole-declaration check in its listing mode on a full declaration: every question
// answered "Si" with its register filled, 2,000 annex rows in the working tables (600
// counterparties, a trial balance of 1,000 accounts, partners, donations, vehicles and the
// complementary registers), and the same with ten times the counterparties, accounts and
// partners; the message file written. Beside it, the bare SQLite cost of the
// statements the check runs on that data: the list one check ran, replayed on the same
// connection (the benchmark stops with an error when the replay ran anything else), apart
// and in pairs with the check.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calculos.h"
#include "clave_declaracion.h"
#include "familia_bench.h"
#include "modal_host.h"
#include "sentencias_bench.h"
#include "shared_state.h"
#include "validacion.h"
#include "validacion_datos_jet.h"
#include "veces.h"

namespace {

using declaracion::Control;



constexpr const char* kRuc = "20100066603";

// Answers nothing aloud: the check's message boxes, if any, take their default.
class HostMudo final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest& r) override { return r.answers()[r.defaultButton()]; }
};

// The working tables of a full declaration.
// `escala` multiplies the counterparties, the trial balance's accounts and the partners.
struct Family : FamiliaBench {
  std::unique_ptr<jet::Database> db;
  explicit Family(int escala) : db(jet::Database::Open(Base())) {
    jet::Transaction t(*db);
    const std::string clave = "TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO";
    const auto filas = [&](int n, const std::string& tabla, const std::string& columnas, auto valores) {
      const std::string marcas = "6, ?, '2009', '0917'" + std::string(columnas.empty() ? "" : ", ?");
      for (int i = 0; i < n; ++i) {
        jet::Params p{kRuc};
        for (jet::Value& v : valores(i)) p.push_back(std::move(v));
        std::string todas = marcas;
        for (std::size_t k = 2; k < p.size(); ++k) todas += ", ?";
        db->Execute("INSERT INTO " + tabla + " (" + clave + (columnas.empty() ? "" : ", " + columnas) + ") VALUES (" +
                        todas + ")",
                    p);
      }
    };
    const char* casillas[] = {"301", "303", "304", "335", "337"};
    filas(600 * escala, "TMPF909CASEF", "SEMANA, CASILLA, TIPO_DOC, NRO_DOC, TIPO_DES, SALDO", [&](int i) {
      return jet::Params{0, casillas[i % 5], 6, std::to_string(20000000000 + i), "J", "20000"};
    });
    for (int i = 0; i < 1000 * escala; ++i)
      db->Execute("INSERT INTO TMPF917BALANCE (" + clave +
                      ", CODIGO, DESCRIP, SALDOS_INI_D, SALDOS_INI_H, MOV_EJERCI_D, MOV_EJERCI_H, SUMA_MAYOR_D, "
                      "SUMA_MAYOR_H, SALDO_DEUDOR, SALDO_ACREED) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {6, kRuc, "2009", "0917", std::to_string(100000 + i), "Cuenta", "100.25", "100.25", "50", "50",
                   "150.25", "150.25", "10", "10"});
    filas(100 * escala, "TMPF909SOCIOS", "TIPO_SOCIO, TIPO_DOC_SOCIO, NRO_DOC_SOCIO, PORCENTAJE",
          [](int i) { return jet::Params{"01", 6, std::to_string(10000000000 + i), "1"}; });
    filas(50, "TMPF911DONAC", "TIP_DOCUMENTO, NUM_DOCUMENTO, FEC_DONACION, MTO_DONACION",
          [](int i) { return jet::Params{6, std::to_string(i), vb::Date{2009, 1, 1}, "100"}; });
    filas(5, "TMPF909VEHIC", "SEMANA, COD_CATEG, DES_PLACA", [](int i) { return jet::Params{0, "A2", std::to_string(i)}; });
    filas(50, "TMPF909MERMAS", "IND_INF_TECNICO, NUM_INF_TECNICO, TIP_DOCUMENTO, NUM_DOCUMENTO",
          [](int i) { return jet::Params{1, std::to_string(i), 6, "1"}; });
    filas(50, "TMPF909DESMEDROS", "NUM_CORR_DESM, IND_DESTRUCCION, TIP_DOCUMENTO, NUM_DOCUMENTO, ID_JUZG_PAZ",
          [](int i) { return jet::Params{i, 1, 6, "1", ""}; });
    filas(50, "TMPF909REGALIAS", "TIP_DOCUMENTO, NUM_DOCUMENTO, FEC_CONTRATO",
          [](int i) { return jet::Params{6, std::to_string(i), vb::Date{2009, 1, 1}}; });
    filas(20, "TMPF909PEREXTRA", "NUM_CORR_PERD", [](int i) { return jet::Params{i}; });
    filas(50, "TMPF909ALQUILER", "TIPO_DOC, NRO_DOC", [](int i) { return jet::Params{6, std::to_string(i)}; });
    filas(20, "TMPF915OPERFIN", "IND_TIPO_OPER, CORREL_CONT", [](int i) { return jet::Params{1 + i % 2, i}; });
    filas(5, "TMPF915DESUSO", "COD_ACTIVO, NUM_INF_TECNICO, TIP_DOCUMENTO, NUM_DOCUMENTO",
          [](int i) { return jet::Params{"01", std::to_string(i), 6, "1"}; });
    t.Commit();
  }
  ~Family() { db.reset(); }
};

// A declaration that asks every register: each question answered "Si".
void Llena(declaracion::Modelo& m, declaracion::VistaSimple& vista) {
  m.iAccion = 1;
  vista.textos[Control::txtNumRUC] = kRuc;
  vista.textos[Control::TxtTelefono] = "4421234";
  vista.textos[Control::txtmail] = "contador@empresa.com.pe";
  for (Control c : {Control::OptRectifica, Control::OptActEco, Control::OptBeneficiosTrib, Control::OptTipoCont,
                    Control::OptInafectacion, Control::OptUbicAmazonia, Control::OptLeyAmazonia})
    m.SeleccionaOpcion(c, 0);
  for (Control c : {Control::OptConvEstab, Control::OptMineria, Control::OptDomiciliado, Control::OptPlan})
    m.SeleccionaOpcion(c, 1);
  for (int casilla : {878, 819, 874, 873, 875, 830, 827, 829, 219, 218, 895, 813, 823, 824})
    m.SetRespuesta(casilla, "1");
  m.SetRespuesta(816, "1");
  m.SetRespuesta(825, "1");
  m.SetCheck(Control::chkItanPagos, 0, 1);
  m.SetComboTexto(Control::cboTipDocRepLegal, "01 - DNI");
  const std::pair<int, const char*> valores[] = {
      {224, "12345678"}, {227, "5,000"},  {228, "1"},      {238, "0"},   {301, "100,000"}, {331, "40,000"},
      {344, "60,000"},   {330, "100,000"}, {358, "100000"}, {461, "5,000,000"}, {113, "1,500"}, {180, "0"},
      {181, "0"},        {155, "900,000"}, {156, "1,000"},   {225, "01"},  {226, "12345678"}, {876, "50,000,000"},
      {877, "5"},        {278, "2"},       {240, "0"},       {241, "0"},   {242, "0"},       {243, "0"},
  };
  for (const auto& [casilla, texto] : valores) m.SetTexto(casilla, texto);
  vista.textos[Control::cboTipoReorganizacion] = "Fusión                       01";
  vista.textos[Control::mkeFechaReorganiza] = "15/06/2009";
  m.formapago = "E";
}

// A full declaration ready for the check, on the benchmark's family.
struct Chequeo {
  HostMudo host;
  declaracion::Modelo m;
  declaracion::Formulario f{m};
  declaracion::VistaSimple vista;
  declaracion::DatosValidacionJet datos;
  declaracion::Validador v{f, vista, datos};

  explicit Chequeo(Family& fam) : datos(*fam.db) {
    ui::SetModalHost(&host);
    gsRutaSistema = fam.carpeta.string() + "/";
    f.clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
    Llena(m, vista);
  }
  ~Chequeo() { ui::SetModalHost(nullptr); }
  declaracion::ResultadoValidacion ultimo;
  bool Valida() {
    ultimo = declaracion::ValidaDeclaracion(v, "0");
    return ultimo.valida;
  }
};

Family& LaFamilia(int escala) {
  static std::map<int, std::unique_ptr<Family>> familias;
  std::unique_ptr<Family>& f = familias[escala];
  if (!f) {
    f = std::make_unique<Family>(escala);
    AsientaEscrituras(f->db->handle());
  }
  return *f;
}

void BM_ListingModeOfAFullDeclaration(benchmark::State& state) {
  Family& fam = LaFamilia(static_cast<int>(state.range(0)));
  Chequeo chequeo(fam);
  for (auto _ : state) benchmark::DoNotOptimize(chequeo.Valida());
  AsientaEscrituras(fam.db->handle());
  state.counters["inconsistencias"] = chequeo.ultimo.inconsistencias ? 1 : 0;
}

// The statements one check ran on this data, each as often as it ran, each read as far as the
// check read it.
void BM_BareStatementsOfTheCheck(benchmark::State& state) {
  Family& fam = LaFamilia(static_cast<int>(state.range(0)));
  ListaSentencias programa;
  {
    Chequeo chequeo(fam);
    programa = SentenciasDe(*fam.db, [&] { chequeo.Valida(); });
  }
  SentenciasDesnudas desnudas(fam.db->handle(), programa);
  if (!desnudas.Comprueba(state)) return;
  std::size_t leidas = 0;
  for (auto _ : state) leidas += desnudas.Corre();
  benchmark::DoNotOptimize(leidas);
  AsientaEscrituras(fam.db->handle());
  state.counters["sentencias"] = static_cast<double>(programa.size());
  state.counters["filas"] = static_cast<double>(programa.FilasLeidas());
}

// The check and the replay of its statements, timed in pairs.
void BM_CheckInPairs(benchmark::State& state) {
  Family& fam = LaFamilia(static_cast<int>(state.range(0)));
  Chequeo chequeo(fam);
  CorreEnPares(state, *fam.db, [&] { chequeo.Valida(); });
  AsientaEscrituras(fam.db->handle());
}

BENCHMARK(BM_ListingModeOfAFullDeclaration)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_BareStatementsOfTheCheck)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Apply(Intercalada)->ReportAggregatesOnly(true);
BENCHMARK(BM_CheckInPairs)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Apply(EnPares);

}  // namespace
