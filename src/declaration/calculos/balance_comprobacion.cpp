#include "balance_comprobacion.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "esquema.h"
#include "recordset.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr std::string_view kTrabajo = "TMPF917BALANCE";

// "<prefijo>col<sufijo>, ..." over the fourteen amount columns.
std::string Lista(std::string_view prefijo, std::string_view sufijo, std::string_view separador = ", ") {
  std::string s;
  for (std::string_view columna : kImportesBalance) {
    if (!s.empty()) s += separador;
    s += std::string(prefijo) + std::string(columna) + std::string(sufijo);
  }
  return s;
}

}  // namespace

std::string PlanSeleccionado(const Modelo& m) {
  const int opcion = m.Opcion(Control::OptPlan);
  return opcion == 1 ? "1" : opcion == 2 ? "2" : "";
}

std::string_view CuentaCierre(std::string_view plan) {
  if (plan == "1") return "891";
  if (plan == "2") return "89";
  throw std::invalid_argument("no chart of accounts " + std::string(plan));
}

namespace {

// The condition of the declaration's working rows of the trial balance.
esquema::ClaveDeclaracion::Condicion DeTrabajo(const esquema::ClaveDeclaracion& clave, std::string_view alias = {}) {
  return clave.DondeTrabajo(alias);
}

// The columns and values that give a new working row the declaration's working key.
const std::string& ColumnasClave() {
  static const std::string kColumnas = esquema::ClaveDeclaracion().ValoresTrabajo().columnas;
  return kColumnas;
}

}  // namespace

void SiembraBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave) {
  const std::string_view cierre = CuentaCierre(plan);
  const auto donde = DeTrabajo(clave);
  db.Execute("DELETE FROM TMPF917BALANCE WHERE " + donde.sql, donde.params);
  const auto valores = clave.ValoresTrabajo();
  jet::Params params = valores.params;
  for (const jet::Value& v : {jet::Value(cierre), jet::Value(plan), jet::Value(clave.Formulario())}) params.push_back(v);
  db.Execute("INSERT INTO TMPF917BALANCE (" + ColumnasClave() + ", codigo, descrip) SELECT " + valores.marcas +
                 ", codigo, substr(trim(descrip), 1, 80) "
                 "FROM F917BALCUEN WHERE codigo <> ? AND plan = ? AND formulario = ? ORDER BY codigo",
             params);
}

void RestauraBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave,
                     Restauradas cuales) {
  const std::string_view cierre = CuentaCierre(plan);
  const auto donde = clave.Donde("s");
  const auto trabajo = DeTrabajo(clave, "w");
  // One statement: each of the declaration's working rows finds its stored row by the stored
  // table's key, whose last column is the account code.
  const std::string almacenada =
      " FROM " + clave.Tabla("F917BALANCE") + " AS s WHERE " + donde.sql + " AND s.codigo = w.codigo)";
  jet::Params params = donde.params;
  params.insert(params.end(), trabajo.params.begin(), trabajo.params.end());
  params.emplace_back(cierre);
  params.insert(params.end(), donde.params.begin(), donde.params.end());
  db.Execute("UPDATE " + std::string(kTrabajo) + " AS w SET (" + Lista("", "") + ") = (SELECT " + Lista("s.", "") +
                 almacenada + " WHERE " + trabajo.sql + " AND w.codigo <> ? AND EXISTS (SELECT 1" + almacenada +
                 (cuales == Restauradas::SinImportes ? " AND " + Lista("w.", " IS NULL", " AND ") : std::string()),
             params);
}

// ---- A new declaration's trial balance before its taxpayer ----

namespace {

// The number that starts every such key: no taxpayer number (eleven digits) starts with it.
constexpr char kSinContribuyente = '#';

// The places the living objects of this program hold, by place.
std::vector<bool>& Puestos() {
  static std::vector<bool> puestos;
  return puestos;
}

// Takes the lowest place no living object of this program holds.
int TomaPuesto() {
  std::vector<bool>& puestos = Puestos();
  const auto libre = std::ranges::find(puestos, false);
  const int puesto = static_cast<int>(libre - puestos.begin());
  if (libre == puestos.end()) puestos.push_back(true);
  else *libre = true;
  return puesto;
}

esquema::ClaveDeclaracion ClaveDelPuesto(int puesto, const std::string& periodo, const std::string& formulario) {
  return esquema::ClaveDeclaracion::Trabajo(
      std::string(1, kSinContribuyente) + std::to_string(::getpid()) + "." + std::to_string(puesto), periodo,
      formulario);
}

}  // namespace

BalanceSinContribuyente::BalanceSinContribuyente(const std::string& periodo, const std::string& formulario)
    : puesto_(TomaPuesto()), clave_(ClaveDelPuesto(puesto_, periodo, formulario)) {}

BalanceSinContribuyente::~BalanceSinContribuyente() { Puestos()[static_cast<std::size_t>(puesto_)] = false; }

void BalanceSinContribuyente::Vacia(jet::Database& db) {
  if (!marca_) marca_.emplace(&db);
  // Held by a program that still runs elsewhere (another machine's, of the same process
  // number): its rows are its own, and this object takes the next place. The place given up
  // stays taken while this program runs, so that no other form of it meets the same holder.
  while (!marca_->Toma(clave_)) {
    puesto_ = TomaPuesto();
    clave_ = ClaveDelPuesto(puesto_, clave_.Periodo(), clave_.Formulario());
  }
  const auto donde = DeTrabajo(clave_);
  db.Execute("DELETE FROM " + std::string(kTrabajo) + " WHERE " + donde.sql, donde.params);
}

void BalanceSinContribuyente::VaciaAbandonados(jet::Database& db) {
  // The keys whose number starts with the mark, read through the key's index.
  const std::string desde(1, kSinContribuyente), hasta(1, static_cast<char>(kSinContribuyente + 1));
  std::vector<esquema::ClaveDeclaracion> abandonadas;
  db.ForEachRow("SELECT DISTINCT doc_id_d, periodo, formulario FROM " + std::string(kTrabajo) +
                    " WHERE tip_doc_d = ? AND doc_id_d >= ? AND doc_id_d < ?",
                {jet::Value(esquema::kTipoDocRuc), jet::Value(desde), jet::Value(hasta)},
                [&](const std::vector<jet::Value>& fila) {
                  abandonadas.push_back(
                      esquema::ClaveDeclaracion::Trabajo(fila[0].toText(), fila[1].toText(), fila[2].toText()));
                });
  // Those of a holder that may still run (this program's own forms included) stay.
  std::erase_if(abandonadas, [&](const esquema::ClaveDeclaracion& clave) {
    const std::optional<esquema::Titular> titular = esquema::TitularDe(db, clave);
    return titular && titular->PuedeSeguir();
  });
  for (const esquema::ClaveDeclaracion& clave : abandonadas) {
    const auto donde = DeTrabajo(clave);
    db.Execute("DELETE FROM " + std::string(kTrabajo) + " WHERE " + donde.sql, donde.params);
  }
}

bool PasaBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& desde,
                 const esquema::ClaveDeclaracion& hacia, bool restaura) {
  const auto de = DeTrabajo(desde);
  if (db.Lookup("SELECT EXISTS (SELECT 1 FROM " + std::string(kTrabajo) + " WHERE " + de.sql + ")", de.params)
          .toInt() == 0)
    return false;
  const auto a = DeTrabajo(hacia);
  db.Execute("DELETE FROM " + std::string(kTrabajo) + " WHERE " + a.sql, a.params);
  // The rows keep their rowids, and so their order.
  const auto valores = hacia.ValoresTrabajo();
  jet::Params params = valores.params;
  params.insert(params.end(), de.params.begin(), de.params.end());
  db.Execute("UPDATE " + std::string(kTrabajo) + " SET (" + valores.columnas + ") = (" + valores.marcas + ") WHERE " +
                 de.sql,
             params);
  if (restaura && (plan == "1" || plan == "2")) RestauraBalance(db, plan, hacia, Restauradas::SinImportes);
  return true;
}

void CargaBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave) {
  const std::string_view cierre = CuentaCierre(plan);
  const auto donde = clave.Donde("s");
  const auto valores = clave.ValoresTrabajo();
  // The stored row of each account found by the stored table's key, whose last column is the
  // account code.
  jet::Params params = donde.params;
  params.emplace_back(cierre);
  params.emplace_back(plan);
  params.emplace_back(clave.Formulario());
  const std::string desde = " FROM F917BALCUEN AS c LEFT JOIN " + clave.Tabla("F917BALANCE") + " AS s ON " +
                            donde.sql +
                            " AND s.codigo = c.codigo WHERE c.codigo <> ? AND c.plan = ? AND c.formulario = ? ORDER BY c.codigo";
  // A working table whose rows of the declaration are these already, in this order (as the
  // opening before left them), is left alone; the working columns the filling leaves out are
  // Null in them too.
  struct Comparacion {
    std::string nulos, columnas;
  };
  static const Comparacion otras = [] {
    Comparacion c;
    const jet::TableDef& def = esquema::DefTabla(kTrabajo);
    const jet::TableDef& almacenada = esquema::DefTabla("F917BALANCE");
    for (const jet::FieldDef& f : def.fields) {
      const bool clave = jet::SameName(f.name, esquema::kMarcaTrabajo) ||
                         (almacenada.fieldIndex(f.name) >= 0 && almacenada.fieldIndex(f.name) < almacenada.fieldIndex("codigo"));
      const bool llena = clave || jet::SameName(f.name, "codigo") || jet::SameName(f.name, "descrip") ||
                         std::ranges::any_of(kImportesBalance, [&](std::string_view i) { return jet::SameName(i, f.name); });
      if (llena) continue;
      c.nulos += ", NULL";
      c.columnas += ", " + f.name;
    }
    return c;
  }();
  const auto trabajo = DeTrabajo(clave);
  if (db.SameRowsRemembered("SELECT c.codigo, substr(trim(c.descrip), 1, 80), " + Lista("s.", "") + otras.nulos + desde,
                            params,
                            "SELECT codigo, descrip, " + Lista("", "") + otras.columnas + " FROM " +
                                std::string(kTrabajo) + " WHERE " + trabajo.sql + " ORDER BY rowid",
                            trabajo.params))
    return;
  db.Execute("DELETE FROM " + std::string(kTrabajo) + " WHERE " + trabajo.sql, trabajo.params);
  jet::Params llenado = valores.params;
  llenado.insert(llenado.end(), params.begin(), params.end());
  db.Execute("INSERT INTO " + std::string(kTrabajo) + " (" + ColumnasClave() + ", codigo, descrip, " + Lista("", "") +
                 ") SELECT " + valores.marcas + ", c.codigo, substr(trim(c.descrip), 1, 80), " + Lista("s.", "") + desde,
             llenado);
}

namespace {

constexpr const char* kSumaExacta = "SumaExacta";

// SumaExacta(x): the exact sum of the amounts a column holds (MontoExacto::DeTexto of each value
// that is not Null), as its plain text; Null when a value is past what an amount holds.
class SumaExacta final : public jet::Database::Aggregate {
 public:
  void Step(const std::vector<jet::Value>& args) override {
    const jet::Value& v = args.at(0);
    if (v.isNull() || desborde_) return;
    try {
      if (v.isText()) suma_ += MontoExacto::DeTexto(v.text());
      else suma_ += MontoExacto::DeTexto(v.toText());
    } catch (const std::overflow_error&) {
      desborde_ = true;
    }
  }
  jet::Value Final() override { return desborde_ ? jet::Value() : jet::Value(suma_.Texto()); }

 private:
  MontoExacto suma_;
  bool desborde_ = false;
};

}  // namespace

SumasBalance SumaBalance(jet::Database& db, const esquema::ClaveDeclaracion& clave) {
  db.RegisterAggregate(kSumaExacta, [] { return std::make_unique<SumaExacta>(); });
  const auto trabajo = DeTrabajo(clave);
  static const std::string sql = "SELECT " + Lista(std::string(kSumaExacta) + "(", ")") + " FROM " + std::string(kTrabajo) +
                                 " WHERE " + trabajo.sql;
  SumasBalance s{};
  // The sums are made inside the statement; each comes back as exact text.
  db.ForEachRow(sql, trabajo.params, [&s](const std::vector<jet::Value>& fila) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (fila[i].isNull()) throw std::overflow_error("Desbordamiento");
      s[i] = MontoExacto::DeTexto(fila[i].text());
    }
  });
  return s;
}

bool BalanceConDatos(jet::Database& db, const esquema::ClaveDeclaracion& clave) {
  const auto trabajo = DeTrabajo(clave);
  return db
             .Lookup("SELECT EXISTS (SELECT 1 FROM TMPF917BALANCE WHERE " + trabajo.sql +
                         " AND (saldos_ini_d <> '' OR saldos_ini_h <> '' "
                         "OR mov_ejerci_d <> '' OR mov_ejerci_h <> '' OR tran_cance_d <> '' OR tran_cance_h <> ''))",
                     trabajo.params)
             .toInt() != 0;
}

void ResultadoBalance(Modelo& m, const SumasBalance& s) {
  const auto par = [&m](int primera, const MontoExacto& mayor, const MontoExacto& menor, bool mayorPrimero) {
    const MontoExacto resta = mayor - menor;
    const std::string diferencia = TextoSuma(resta < MontoExacto() ? -resta : resta);
    // The box of the larger side gets "0", the other one the difference.
    m.SetTexto(primera, mayorPrimero ? "0" : diferencia);
    m.SetTexto(primera + 1, mayorPrimero ? diferencia : "0");
  };
  par(240, s[10], s[11], s[10] > s[11]);
  par(242, s[12], s[13], s[12] > s[13]);
}

SumasBalance TotalizaBalance(jet::Database& db, const esquema::ClaveDeclaracion& clave, Modelo& m) {
  const SumasBalance s = SumaBalance(db, clave);
  ResultadoBalance(m, s);
  return s;
}

std::string TextoSuma(const MontoExacto& total) { return total.Texto(); }

}  // namespace declaracion
