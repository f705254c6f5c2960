#include "balance_comprobacion.h"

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

void SiembraBalance(jet::Database& db, std::string_view plan, std::string_view formulario) {
  const std::string_view cierre = CuentaCierre(plan);
  db.Execute("DELETE FROM TMPF917BALANCE");
  db.Execute("INSERT INTO TMPF917BALANCE (codigo, descrip) SELECT codigo, substr(trim(descrip), 1, 80) "
             "FROM F917BALCUEN WHERE codigo <> ? AND plan = ? AND formulario = ? ORDER BY codigo",
             {jet::Value(cierre), jet::Value(plan), jet::Value(formulario)});
}

void RestauraBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave) {
  const std::string_view cierre = CuentaCierre(plan);
  const auto donde = clave.Donde("s");
  // One statement: each working row finds its stored row by the stored table's key, whose last
  // column is the account code. (Joined with UPDATE ... FROM, the engine scans the working
  // table, which has no key, once for every stored row.)
  const std::string almacenada =
      " FROM " + clave.Tabla("F917BALANCE") + " AS s WHERE " + donde.sql + " AND s.codigo = w.codigo)";
  jet::Params params = donde.params;
  params.emplace_back(cierre);
  params.insert(params.end(), donde.params.begin(), donde.params.end());
  db.Execute("UPDATE " + std::string(kTrabajo) + " AS w SET (" + Lista("", "") + ") = (SELECT " + Lista("s.", "") +
                 almacenada + " WHERE w.codigo <> ? AND EXISTS (SELECT 1" + almacenada,
             params);
}

void CargaBalance(jet::Database& db, std::string_view plan, const esquema::ClaveDeclaracion& clave) {
  const std::string_view cierre = CuentaCierre(plan);
  const auto donde = clave.Donde("s");
  // The stored row of each account found by the stored table's key, whose last column is the
  // account code.
  jet::Params params = donde.params;
  params.emplace_back(cierre);
  params.emplace_back(plan);
  params.emplace_back(clave.Formulario());
  const std::string fuente = "SELECT c.codigo, substr(trim(c.descrip), 1, 80), " + Lista("s.", "") +
                             " FROM F917BALCUEN AS c LEFT JOIN " + clave.Tabla("F917BALANCE") + " AS s ON " + donde.sql +
                             " AND s.codigo = c.codigo WHERE c.codigo <> ? AND c.plan = ? AND c.formulario = ? ORDER BY c.codigo";
  // A working table that holds these rows already, in this order (as the opening before left
  // it), is left alone; the working columns the filling leaves out are Null in it too.
  struct Comparacion {
    std::string nulos, columnas;
  };
  static const Comparacion otras = [] {
    Comparacion c;
    for (const jet::FieldDef& f : esquema::DefTabla(kTrabajo).fields) {
      const bool llena = jet::SameName(f.name, "codigo") || jet::SameName(f.name, "descrip") ||
                         std::ranges::any_of(kImportesBalance, [&](std::string_view i) { return jet::SameName(i, f.name); });
      if (llena) continue;
      c.nulos += ", NULL";
      c.columnas += ", " + f.name;
    }
    return c;
  }();
  const std::string desde = fuente.substr(fuente.find(" FROM F917BALCUEN"));
  if (db.SameRowsRemembered("SELECT c.codigo, substr(trim(c.descrip), 1, 80), " + Lista("s.", "") + otras.nulos + desde, params,
                  "SELECT codigo, descrip, " + Lista("", "") + otras.columnas + " FROM " + std::string(kTrabajo) +
                      " NOT INDEXED ORDER BY rowid",
                  {}))
    return;
  db.Execute("DELETE FROM " + std::string(kTrabajo));
  db.Execute("INSERT INTO " + std::string(kTrabajo) + " (codigo, descrip, " + Lista("", "") + ") " + fuente, params);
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

SumasBalance SumaBalance(jet::Database& db) {
  db.RegisterAggregate(kSumaExacta, [] { return std::make_unique<SumaExacta>(); });
  static const std::string sql = "SELECT " + Lista(std::string(kSumaExacta) + "(", ")") + " FROM " + std::string(kTrabajo);
  SumasBalance s{};
  // The sums are made inside the statement; each comes back as exact text.
  db.ForEachRow(sql, {}, [&s](const std::vector<jet::Value>& fila) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (fila[i].isNull()) throw std::overflow_error("Desbordamiento");
      s[i] = MontoExacto::DeTexto(fila[i].text());
    }
  });
  return s;
}

bool BalanceConDatos(jet::Database& db) {
  return db
             .Lookup("SELECT EXISTS (SELECT 1 FROM TMPF917BALANCE WHERE saldos_ini_d <> '' OR saldos_ini_h <> '' "
                     "OR mov_ejerci_d <> '' OR mov_ejerci_h <> '' OR tran_cance_d <> '' OR tran_cance_h <> '')")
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

SumasBalance TotalizaBalance(jet::Database& db, Modelo& m) {
  const SumasBalance s = SumaBalance(db);
  ResultadoBalance(m, s);
  return s;
}

std::string TextoSuma(const MontoExacto& total) { return total.Texto(); }

}  // namespace declaracion
