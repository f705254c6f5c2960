/*
 * Moves the working tables of a declaration into its stored tables, and writes its ACTA rows and
 * its CAB header. Descriptors say when a table is copied and how its annex number and control code
 * are made, while a separate list fixes the order of removals and copies. Removal does not depend
 * on the scope, so a table that is out of scope ends up without rows for the declaration. The
 * annex check just reads and returns a message, so it has to run before the copy to prevent
 * anything. In each row the control code comes last, after the columns it covers.
 */
#include "grabacion_tablas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "esquema.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "vb.h"

namespace declaracion {
namespace {

// The document type put into the key columns of the rows that are built here rather than copied.
constexpr int kTipoDocRuc = 6;
constexpr int kMaxAnexo = 255;  // nro_anexo is a byte column

// When a table's working rows are copied.
enum class Guarda { Siempre, Renta, Donaciones, Balance, Mineria, Hidrocarburos, MineriaOHidrocarburos };
// How nro_anexo is written.
enum class Anexo { Copiado, Numerado, Minero };
// Columns set otherwise than from the same-named working column.
enum class Especial { Ninguna, Balance, DetVar, Desmedros, RentaExterior };

// How one table is copied. The defaults describe the plain case: columns matched by name, annex
// number taken over, control code computed over the new row. The working table's name is not kept
// here but looked up from the stored one.
struct TablaCopia {
  const char* almacenada;
  Guarda guarda;
  int n;                  // leading columns of the row control code
  Anexo anexo = Anexo::Copiado;
  bool codigoDeTrabajo = false;  // the control code is computed over the working row
  Especial especial = Especial::Ninguna;
  // Goes into the query as it stands, so it must be a valid ORDER BY expression. It matters for
  // F913MINERIA, whose annexes are numbered in reading order.
  const char* orden = "";  // the working rows' order, when one is asked for
};

// The 24 tables in their copy order.
const std::vector<TablaCopia> kTablas = {
    {"F909CASEF", Guarda::Renta, 8},
    {"F911DONAC", Guarda::Donaciones, 7},
    {"F909GNDOMRRTA", Guarda::Renta, 8},
    {"F917BALANCE", Guarda::Balance, 5, Anexo::Copiado, false, Especial::Balance},
    {"F909VEHIC", Guarda::Renta, 7},
    {"F909ALQUILER", Guarda::Renta, 6},
    {"F909DETVAR", Guarda::Renta, 7, Anexo::Copiado, false, Especial::DetVar},
    {"F913MINERIA", Guarda::Mineria, 6, Anexo::Minero, false, Especial::Ninguna, "nro_anexo"},
    {"F913HIDROCAR", Guarda::Hidrocarburos, 6, Anexo::Numerado},
    {"F917ADICDEDUC", Guarda::Siempre, 6},
    {"F915ADMINH", Guarda::MineriaOHidrocarburos, 6, Anexo::Numerado},
    {"F913DISLEG", Guarda::MineriaOHidrocarburos, 6, Anexo::Numerado, true},
    {"F915OTRAS", Guarda::MineriaOHidrocarburos, 9, Anexo::Copiado, true},
    {"F915DEMINH", Guarda::MineriaOHidrocarburos, 6, Anexo::Numerado},
    {"F915DESUSO", Guarda::Renta, 8},
    {"F915REOEMP", Guarda::Renta, 6},
    {"F909RTAFTEEXT", Guarda::Renta, 6, Anexo::Copiado, false, Especial::RentaExterior},
    {"F917CREDITOS", Guarda::Renta, 9},
    {"F909SOCIOS", Guarda::Renta, 7},
    {"F909MERMAS", Guarda::Renta, 8},
    {"F909DESMEDROS", Guarda::Renta, 8, Anexo::Copiado, false, Especial::Desmedros},
    {"F909REGALIAS", Guarda::Renta, 7},
    {"F909PEREXTRA", Guarda::Renta, 5},
    {"F915OPERFIN", Guarda::Renta, 6},
};

// The order of removals and copies: a table's removal stands before its copy, and the
// removals of F915ADMINH, F913DISLEG and F915OTRAS stand apart from their copies.
enum class Accion { Borra, Copia };
// The name must be spelled exactly as in kTablas. A mismatch shows up just when the step is
// reached, after earlier steps have already changed the database.
struct Paso {
  Accion accion;
  const char* tabla;
};
// Each table needs both steps, removal first: without the removal, rows of an earlier save would
// stand beside the new ones, and with the order reversed the fresh rows would be lost.
const std::vector<Paso> kPasos = {
    {Accion::Borra, "F909CASEF"},     {Accion::Copia, "F909CASEF"},
    {Accion::Borra, "F911DONAC"},     {Accion::Copia, "F911DONAC"},
    {Accion::Borra, "F909GNDOMRRTA"}, {Accion::Copia, "F909GNDOMRRTA"},
    {Accion::Borra, "F917BALANCE"},   {Accion::Copia, "F917BALANCE"},
    {Accion::Borra, "F909VEHIC"},     {Accion::Copia, "F909VEHIC"},
    {Accion::Borra, "F909ALQUILER"},  {Accion::Copia, "F909ALQUILER"},
    {Accion::Borra, "F909DETVAR"},    {Accion::Copia, "F909DETVAR"},
    {Accion::Borra, "F913MINERIA"},   {Accion::Copia, "F913MINERIA"},
    {Accion::Borra, "F913HIDROCAR"},  {Accion::Copia, "F913HIDROCAR"},
    {Accion::Borra, "F915ADMINH"},    {Accion::Borra, "F913DISLEG"},
    {Accion::Borra, "F917ADICDEDUC"}, {Accion::Copia, "F917ADICDEDUC"},
    {Accion::Borra, "F915OTRAS"},     {Accion::Copia, "F915ADMINH"},
    {Accion::Copia, "F913DISLEG"},    {Accion::Copia, "F915OTRAS"},
    {Accion::Borra, "F915DEMINH"},    {Accion::Copia, "F915DEMINH"},
    {Accion::Borra, "F915DESUSO"},    {Accion::Copia, "F915DESUSO"},
    {Accion::Borra, "F915REOEMP"},    {Accion::Copia, "F915REOEMP"},
    {Accion::Borra, "F909RTAFTEEXT"}, {Accion::Copia, "F909RTAFTEEXT"},
    {Accion::Borra, "F917CREDITOS"},  {Accion::Copia, "F917CREDITOS"},
    {Accion::Borra, "F909SOCIOS"},    {Accion::Copia, "F909SOCIOS"},
    {Accion::Borra, "F909MERMAS"},    {Accion::Copia, "F909MERMAS"},
    {Accion::Borra, "F909DESMEDROS"}, {Accion::Copia, "F909DESMEDROS"},
    {Accion::Borra, "F909REGALIAS"},  {Accion::Copia, "F909REGALIAS"},
    {Accion::Borra, "F909PEREXTRA"},  {Accion::Copia, "F909PEREXTRA"},
    {Accion::Borra, "F915OPERFIN"},   {Accion::Copia, "F915OPERFIN"},
};

// Compares case-sensitively, unlike the column lookups, and throws instead of returning nothing,
// so callers can use the result directly.
const TablaCopia& Tabla(std::string_view nombre) {
  for (const TablaCopia& t : kTablas)
    if (t.almacenada == nombre) return t;
  throw std::logic_error("no copy-back table " + std::string(nombre));
}

// Apart from Siempre, each condition also needs the income tax in scope. Hidrocarburos asks for
// hidrocarburosSiHabilitado as well, which the combined mining or hydrocarbons condition does not
// look at.
bool Cumple(Guarda g, const CondicionesCopia& c) {
  switch (g) {
    case Guarda::Siempre: return true;
    case Guarda::Renta: return c.renta;
    case Guarda::Donaciones: return c.renta && c.donaciones;
    case Guarda::Balance: return c.renta && c.balance;
    case Guarda::Mineria: return c.renta && c.mineria;
    case Guarda::Hidrocarburos: return c.renta && c.hidrocarburos && c.hidrocarburosSiHabilitado;
    case Guarda::MineriaOHidrocarburos: return c.renta && (c.mineria || c.hidrocarburos);
  }
  return false;
}

// The lookup's result is used at once, so each name in kTablas must have a family in the schema.
std::string TablaTrabajo(const TablaCopia& t) { return esquema::BuscaFamilia(t.almacenada)->trabajo; }

esquema::ClaveDeclaracion::Condicion Clave(const CondicionesCopia& c) {
  return esquema::ClaveDeclaracion::Trabajo(c.ruc, c.periodo, c.formulario).Donde();
}

// Gives -1 for a missing column and leaves it to the caller whether that means null or an error.
int Posicion(const std::vector<std::string>& columnas, std::string_view nombre) {
  for (std::size_t i = 0; i < columnas.size(); ++i)
    if (jet::SameName(columnas[i], nombre)) return static_cast<int>(i);
  return -1;
}

// Table T with columns A and B gives INSERT INTO "T" ("A", "B") VALUES (?, ?). The values must
// later be passed in this same column order.
std::string Insercion(const std::string& tabla, const std::vector<std::string>& columnas) {
  std::string nombres, marcas;
  for (const std::string& col : columnas) {
    nombres += (nombres.empty() ? "\"" : ", \"") + col + "\"";
    marcas += marcas.empty() ? "?" : ", ?";
  }
  return "INSERT INTO \"" + tabla + "\" (" + nombres + ") VALUES (" + marcas + ")";
}

// The closing account of the trial balance gets the result of the year from boxes 240 to 243.
void FilaResultado(jet::Database& db, const CondicionesCopia& c) {
  // Plan "1" closes in account 891, plan "2" in 89; the caller does not come here for other plans.
  const std::string cuenta = c.plan == "1" ? "891" : "89";
  auto [donde, params] = Clave(c);
  params.emplace_back(cuenta);
  jet::Recordset rs = db.OpenDynaset("F917BALANCE", donde + " AND CODIGO = ?", params);
  // The copy may have brought this account along already. Then that row is edited, so the account
  // does not appear twice, and its key columns need no new values.
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("TIP_DOC_D") = kTipoDocRuc;
    rs.Fields("Doc_id_d") = c.ruc;
    rs.Fields("periodo") = c.periodo;
    rs.Fields("Formulario") = c.formulario;
    rs.Fields("Codigo") = cuenta;
  } else {
    rs.Edit();
  }
  const char* columnas[] = {"cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};
  for (std::size_t i = 0; i < 4; ++i) rs.Fields(columnas[i]) = c.resultado[i];
  // The row's content has just changed, so a code copied earlier is replaced by one computed over
  // the first five columns as they now stand.
  rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 5);
  rs.Update();
  rs.Close();
}

// Looks up the column positions once and then handles each working row in a fixed order: copy by
// name, special rule, annex number, control code, insertion. The code has to follow the first
// three because it can depend on what they set. The declaration's old rows must be gone by now,
// since this just adds.
void Copia(jet::Database& db, const TablaCopia& t, const CondicionesCopia& c) {
  const std::string trabajo = TablaTrabajo(t);
  const std::vector<std::string> columnas = esquema::Columnas(t.almacenada);  // cNumero last
  // The stored columns the new rows write (cNumero last), by their place among all of them.
  std::vector<std::size_t> escritas;
  std::vector<std::string> nombres;
  // The balance's "indica" is left out of the insertion, so `escritas` is one shorter than
  // `columnas` for that table; for the others the two match.
  for (std::size_t i = 0; i < columnas.size(); ++i)
    if (!(t.especial == Especial::Balance && jet::SameName(columnas[i], "indica"))) {
      escritas.push_back(i);
      nombres.push_back(columnas[i]);
    }
  const std::string insercion = Insercion(t.almacenada, nombres);

  jet::Recordset rs = db.OpenSnapshot(
      "SELECT * FROM \"" + trabajo + "\"" + (*t.orden ? std::string(" ORDER BY ") + t.orden : std::string()));
  std::vector<std::string> deTrabajo;
  for (std::size_t i = 0; i < rs.FieldCount(); ++i) deTrabajo.push_back(rs.Fields(i).Name());
  // Where each stored column comes from in the working row (-1: set here or left null); the
  // places of the columns the special rules read or set, looked up once.
  std::vector<int> origen(columnas.size(), -1);
  // Columns that are not written, or have no namesake in the working table, keep -1 and come out
  // as null.
  for (std::size_t i : escritas) origen[i] = Posicion(deTrabajo, columnas[i]);
  // For columns a rule cannot do without: a missing one throws before the first row of the table
  // is inserted.
  const auto campo = [&](const std::vector<std::string>& de, std::string_view nombre) {
    const int i = Posicion(de, nombre);
    if (i < 0) throw std::logic_error(std::string(t.almacenada) + " has no column " + std::string(nombre));
    return static_cast<std::size_t>(i);
  };
  const bool anexoPropio = t.anexo == Anexo::Minero;
  // In these lookups 0 is just a filler where the rule does not apply; the same condition guards
  // each use further down.
  const std::size_t nroAnexo = t.anexo != Anexo::Copiado ? campo(columnas, "nro_anexo") : 0;
  const std::size_t anexoTrabajo = anexoPropio ? campo(deTrabajo, "nro_anexo") : 0;
  const std::size_t docId = t.especial == Especial::DetVar ? campo(columnas, "doc_id_d") : 0;
  const std::size_t destruccion = t.especial == Especial::Desmedros ? campo(deTrabajo, "ind_destruccion") : 0;
  const std::size_t juzgado = t.especial == Especial::Desmedros ? campo(columnas, "id_juzg_paz") : 0;
  const std::size_t casillaExterior = t.especial == Especial::RentaExterior ? campo(columnas, "casilla") : 0;
  const std::size_t cNumero = columnas.size() - 1;

  // A null annex number does not count as zero.
  const auto esCero = [](const jet::Value& v) { return !v.isNull() && v.toDouble() == 0; };
  long numero = 1;
  // A first pass looks for a row with annex 0, since the counter advances on that row too.
  // Starting at 0 then still gives the next row number 1.
  if (anexoPropio) {
    bool conCero = false;
    for (; !rs.Eof(); rs.MoveNext())
      if (esCero(rs.Fields(anexoTrabajo).Value())) conCero = true;
    // An empty recordset has no first row to go back to.
    if (rs.RecordCount() > 0) rs.MoveFirst();
    numero = conCero ? 0 : 1;
  }

  // These buffers are reused from row to row, which works because each element is assigned again
  // before it is read.
  std::vector<jet::Value> completa(columnas.size());  // the new row in the stored column order
  std::vector<jet::Value> fila(escritas.size());      // the columns written, when some are not
  std::vector<jet::Value> leida;                      // the working row, for a code computed over it
  for (; !rs.Eof(); rs.MoveNext()) {
    for (std::size_t i = 0; i < columnas.size(); ++i)
      completa[i] = origen[i] < 0 ? jet::Value() : rs.Fields(static_cast<std::size_t>(origen[i])).Value();

    switch (t.especial) {
      case Especial::Balance:
        // The places 0 to 3 take for granted that the stored balance starts with document type,
        // number, period and form.
        completa[0] = kTipoDocRuc;
        completa[1] = c.ruc;
        completa[2] = c.periodo;
        completa[3] = c.formulario;
        break;
      case Especial::DetVar:
        completa[docId] = c.sRuc;
        break;
      case Especial::Desmedros: {
        const jet::Value& ind = rs.Fields(destruccion).Value();
        // A null or any value but 2 forces "1"; with 2, the value copied from the working row
        // stays.
        if (ind.isNull() || ind.toDouble() != 2) completa[juzgado] = "1";
        break;
      }
      case Especial::RentaExterior: {
        jet::Value& casilla = completa[casillaExterior];
        // Text is reduced to its number, so "018" is stored as 18; a value that is not text stays
        // as it was.
        if (casilla.isText()) casilla = static_cast<long long>(vb::Val(casilla.text()));
        break;
      }
      case Especial::Ninguna: break;
    }
    if (t.anexo == Anexo::Numerado) {
      // Replaces the working number by 1, 2, 3 and so on in reading order, which closes gaps.
      completa[nroAnexo] = numero++;
    } else if (anexoPropio) {
      // Working annexes 0, 3 and 7 become 0, 1 and 2. Without the zero row, 3 and 7 become 1 and
      // 2.
      completa[nroAnexo] = esCero(rs.Fields(anexoTrabajo).Value()) ? 0L : numero;
      ++numero;
    }

    // Here the code covers the first `n` columns in the working table's own order, with the values
    // as read, so neither the new annex number nor another change to the stored row enters it.
    if (t.codigoDeTrabajo) {
      leida.clear();
      for (std::size_t i = 0; i < rs.FieldCount(); ++i) leida.push_back(rs.Fields(i).Value());
      completa[cNumero] = ModFuncionesGenerales::CalculaCNumero(leida, t.n);
    } else {
      // Over the new row in the stored table's column order (an unwritten column is null).
      completa[cNumero] = ModFuncionesGenerales::CalculaCNumero(completa, t.n);
    }
    if (escritas.size() == columnas.size()) {
      db.Execute(insercion, completa);
    } else {
      // The values are moved out, which is possible just because the code has been computed and
      // the next row fills `completa` afresh.
      for (std::size_t j = 0; j < escritas.size(); ++j) fila[j] = std::move(completa[escritas[j]]);
      db.Execute(insercion, fila);
    }
  }
  rs.Close();
  // Comes after the loop so that it can find the closing account among the rows just copied.
  if (t.especial == Especial::Balance && (c.plan == "1" || c.plan == "2")) FilaResultado(db, c);
}

long Cuenta(jet::Database& db, const std::string& sql) { return db.Lookup(sql).toInt(); }

}  // namespace

// Returns the message for the first table with too many annexes, or an empty text when all fit.
// Tables that would not be copied, or that keep their own numbers, are passed over.
std::string AnexosExcedidos(jet::Database& db, const CondicionesCopia& c) {
  for (const TablaCopia& t : kTablas) {
    if (t.anexo == Anexo::Copiado || !Cumple(t.guarda, c)) continue;
    const std::string trabajo = TablaTrabajo(t);
    long mayor = Cuenta(db, "SELECT COUNT(*) FROM \"" + trabajo + "\"");
    // With a zero row the numbering starts at 0, so the highest number is one below the row count:
    // 256 rows end at 255 and still fit.
    if (t.anexo == Anexo::Minero && Cuenta(db, "SELECT COUNT(*) FROM \"" + trabajo + "\" WHERE nro_anexo = 0") > 0)
      mayor -= 1;
    if (mayor > kMaxAnexo)
      return "El anexo " + trabajo.substr(3) + " tiene " + std::to_string(mayor) +
             " anexos numerados; no se pueden grabar más de " + std::to_string(kMaxAnexo) +
             ". La declaración no fue grabada.";
  }
  return {};
}

void CopiaTablasTrabajo(jet::Database& db, const CondicionesCopia& c) {
  const auto [donde, params] = Clave(c);
  for (const Paso& p : kPasos) {
    const TablaCopia& t = Tabla(p.tabla);
    // Removal does not ask for the condition, so turning a scope off also clears what an earlier
    // save had stored.
    if (p.accion == Accion::Borra)
      db.Execute(std::string("DELETE FROM \"") + t.almacenada + "\" WHERE " + donde, params);
    else if (Cumple(t.guarda, c))
      Copia(db, t, c);
  }
}

// Sets the factors in TMPACTA, replaces the declaration's ACTA rows and returns the total of the
// rows of type 4. No value means the income tax is out of scope; a total of 0 means it is in scope
// but nothing was added up.
std::optional<long long> GrabaActa(jet::Database& db, const std::string& ruc, const std::string& periodo,
                                   const std::string& formulario, bool renta) {
  const int anio = static_cast<int>(vb::Val(periodo));
  // Runs from January of the fiscal year to April of the next: for 2023, from 202301 to 202404.
  // The first 15 months get factor 1 and the last gets 0. This must precede the reading of
  // TMPACTA, whose factors are copied below.
  for (int p = 1; p <= 16; ++p) {
    const int a = p <= 12 ? anio : anio + 1;
    const int mes = p <= 12 ? p : p - 12;
    const std::string perPag = std::to_string(a) + (mes < 10 ? "0" : "") + std::to_string(mes);
    db.Execute("UPDATE TMPACTA SET factor = ? WHERE per_pag = ?", {p <= 15 ? 1.0 : 0.0, perPag});
  }
  const auto [donde, params] = esquema::ClaveDeclaracion::Trabajo(ruc, periodo, formulario).Donde();
  db.Execute("DELETE FROM ACTA WHERE " + donde, params);
  // Leaving after the deletion, not before it, clears the rows of an earlier save.
  if (!renta) return std::nullopt;

  const std::vector<std::string> columnas = esquema::Columnas("ACTA");
  const std::string insercion = Insercion("ACTA", columnas);
  std::vector<jet::Value> fila(columnas.size());
  double total = 0;
  for (jet::Recordset rs = db.OpenSnapshot("SELECT * FROM TMPACTA"); !rs.Eof(); rs.MoveNext()) {
    for (std::size_t i = 0; i < columnas.size(); ++i) {
      const std::string& col = columnas[i];
      if (jet::SameName(col, "TIP_DOC_D")) fila[i] = kTipoDocRuc;
      else if (jet::SameName(col, "DOC_ID_D")) fila[i] = ruc;
      else if (jet::SameName(col, "PERIODO")) fila[i] = periodo;
      else if (jet::SameName(col, "FORMULARIO")) fila[i] = formulario;
      else if (jet::SameName(col, "cNumero")) fila[i] = jet::Value();
      else if (jet::SameName(col, "PER_PAG") || jet::SameName(col, "TIPO_ASIST")) fila[i] = rs.Fields(col).Value();
      else {
        // The amounts and the factor as text. A column the assistant left empty stays null:
        // the stored columns take no zero-length text, and both give the same control code.
        const jet::Value& v = rs.Fields(col).Value();
        const bool texto = esquema::BuscaTabla("ACTA")->field(col)->type == jet::dbText;
        fila[i] = v.isNull() || !texto ? v : jet::Value(v.toText());
      }
    }
    // The code goes into the last place, so cNumero must stay the last column of the schema. It
    // was set to null above so that no working code is carried over.
    fila.back() = ModFuncionesGenerales::CalculaCNumero(fila, 5);
    db.Execute(insercion, fila);
    // The sum is rounded at each addition, not once at the end: 10.4 and 10.4 give 10 and then 20,
    // not 21.
    if (rs.Fields("tipo_asist").Value().toText() == "4")
      total = vb::RoundHalfAwayFromZero(total + vb::Val(rs.Fields("pago_iean_r").Value().toText()));
  }
  return static_cast<long long>(total);
}

// Keeps one CAB row per key: a missing one is added with its key columns, an existing one is
// edited.
void GrabaCabecera(jet::Database& db, const Cabecera& c) {
  const auto [donde, params] = esquema::ClaveDeclaracion::Trabajo(c.sRuc, c.periodo, c.formulario).Donde();
  jet::Recordset rs = db.OpenDynaset("CAB", donde, params);
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("Doc_id_d") = c.sRuc;
    rs.Fields("TIP_DOC_D") = kTipoDocRuc;
    rs.Fields("periodo") = c.periodo;
    rs.Fields("Formulario") = c.formulario;
  } else {
    rs.Edit();
  }
  rs.Fields("fec_pro") = c.fecPro;
  const std::string importe = c.saldoDeuda.empty() ? std::string() : vb::Format(c.saldoDeuda, "###########0");
  // The amount goes into just one of `cheque` and `Efectivo`. The other columns are overwritten
  // with a blank, so changing the form of payment leaves nothing of the previous one behind.
  if (c.formapago == "C") {
    rs.Fields("bcolibrad") = c.codigobanco;
    rs.Fields("nrocheque") = c.numerocheque;
    rs.Fields("cheque") = importe.empty() ? std::string(" ") : importe;  // the column takes no empty text
    rs.Fields("Efectivo") = " ";
  } else {
    rs.Fields("bcolibrad") = " ";
    rs.Fields("nrocheque") = " ";
    rs.Fields("cheque") = " ";
    rs.Fields("Efectivo") = vb::Trim(importe).empty() ? std::string(" ") : importe;
  }
  // A consistent declaration is marked 0, any other 9; the header is stored either way.
  rs.Fields("estado") = c.consistente ? 0 : 9;
  rs.Fields("rectifica") = c.rectifica;
  // Computed over the pending row, so it has to stay after the assignments and before Update.
  rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 5);
  rs.Update();
  rs.Close();
}

}  // namespace declaracion
