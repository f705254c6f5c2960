/*
 * Serves the rows of a SQL query to Qt views, in one of two ways chosen at construction.
 * Lectura::Entera holds the whole result in rows_; Lectura::Ventanas holds a row count and a
 * sorted list of windows, read with LIMIT and OFFSET when a row is first asked for. Requery reads
 * anew and resets the model, while data goes through value, which in window mode goes through
 * VentanaDe and LeeVentana. Those const calls can therefore run SQL and change the window cache.
 */
#include "query_model.h"

#include <algorithm>

#include "sqlite_util.h"

namespace jet {

namespace {

// Rows of the longest window a pass through the rows reads at once.
constexpr int kVentanaMayor = 64 * 1024;

// The statement without the blanks and semicolon it may end with, so that a clause can follow.
std::string_view SinFinal(std::string_view sql) {
  while (!sql.empty() && (sql.back() == ' ' || sql.back() == ';' || sql.back() == '\n' || sql.back() == '\t'))
    sql.remove_suffix(1);
  return sql;
}

// The statement without its last ORDER BY (outside parentheses and quotes, with no LIMIT after
// it, nor a value to bind), for counting its rows: the order changes no count, and sorting every row to count them
// costs as much as reading them.
std::string_view SinOrden(std::string_view sql) {
  // Parentheses depth and the open quote keep the search to the outer statement: an ORDER BY
  // inside a subquery, an OVER (...) or a literal is passed over. A doubled quote inside a literal
  // closes and reopens it at once, so it needs no case of its own.
  std::size_t orden = std::string_view::npos;
  int nivel = 0;
  char comilla = 0;
  // Matches w at i only at the start of the text or after a blank, newline or closing parenthesis,
  // so that the tail of a longer name is not taken for the keyword.
  const auto palabra = [&](std::size_t i, std::string_view w) {
    return i + w.size() <= sql.size() && detail::SameName(sql.substr(i, w.size()), w) &&
           (i == 0 || sql[i - 1] == ' ' || sql[i - 1] == '\n' || sql[i - 1] == ')');
  };
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (comilla) {
      if (c == comilla) comilla = 0;
    } else if (c == '\'' || c == '"' || c == '[') {
      comilla = c == '[' ? ']' : c;
    } else if (c == '(') {
      ++nivel;
    } else if (c == ')') {
      --nivel;
    } else if (nivel == 0 && palabra(i, "ORDER BY")) {
      orden = i;
    } else if (nivel == 0 && orden != std::string_view::npos && palabra(i, "LIMIT")) {
      return sql;
    }
  }
  // An order with values to bind stays: the count binds the same values.
  if (orden == std::string_view::npos || sql.find('?', orden) != std::string_view::npos) return sql;
  return sql.substr(0, orden);
}

}  // namespace

QueryModel::QueryModel(Database& db, std::string sql, Params params, QObject* parent)
    : QueryModel(db, std::move(sql), std::move(params), Lectura::Entera, {}, std::nullopt, Primera::Leida, parent) {}

QueryModel::QueryModel(Database& db, std::string sql, Params params, Lectura lectura, std::string cuenta,
                       std::optional<Params> valoresCuenta, Primera primera, QObject* parent)
    : QAbstractTableModel(parent),
      db_(db),
      sql_(std::move(sql)),
      params_(std::move(params)),
      cuenta_sql_(std::move(cuenta)),
      cuenta_params_(std::move(valoresCuenta)),
      lectura_(lectura) {
  Requery(primera);
}

// Only the row statement's values change here; a count with values of its own gets new ones
// through SetQuery.
void QueryModel::Requery(Params params) {
  params_ = std::move(params);
  Requery();
}

void QueryModel::SetQuery(std::string sql, Params params, std::string cuenta, std::optional<Params> valoresCuenta,
                          Primera primera) {
  sql_ = std::move(sql);
  params_ = std::move(params);
  cuenta_sql_ = std::move(cuenta);
  cuenta_params_ = std::move(valoresCuenta);
  Requery(primera);
}

// Empties the rows but keeps the column names in both modes, so columnCount and the headers still
// answer. The statement stays too, and a later Requery fills the model again.
void QueryModel::Clear() {
  if (lectura_ == Lectura::Ventanas) {
    if (cuenta_ == 0 && ventanas_.empty()) return;
    beginResetModel();
    cuenta_ = 0;
    std::vector<Ventana>().swap(ventanas_);  // the memory goes with the rows
    ultima_ = 0;
    enTransaccion_ = false;
    largoSiguiente_ = kVentana;
    endResetModel();
    return;
  }
  spare_ = Rows();
  if (rows_.RowCount() == 0) return;
  Rows empty;  // the memory goes with the rows
  empty.names = std::move(rows_.names);
  beginResetModel();
  rows_ = std::move(empty);
  endResetModel();
}

void QueryModel::Requery() { Requery(Primera::Leida); }

void QueryModel::Requery(Primera primera) {
  if (lectura_ == Lectura::Ventanas) RequeryVentanas(primera);
  else RequeryEntera();
}

// Reads into spare_ first: if the reading throws, rows_ is untouched and no reset has begun. After
// the swap spare_ holds the former rows until the next reading or Clear.
void QueryModel::RequeryEntera() {
  db_.ReadRows(sql_, params_, spare_);
  beginResetModel();
  std::swap(rows_, spare_);
  endResetModel();
}

void QueryModel::LeeVentana(Ventana& v, int inicio, int largo, Primera primera) const {
  Params p = params_;
  // The two values go in the order of the placeholders, length before offset, and after the
  // query's own. The query must not end in a LIMIT itself, and its order should leave no ties:
  // each window is a separate run, and tied rows could otherwise repeat or go missing between
  // windows.
  p.emplace_back(static_cast<long long>(largo));
  p.emplace_back(static_cast<long long>(inicio));
  const std::string sql = std::string(SinFinal(sql_)) + " LIMIT ? OFFSET ?";
  if (primera == Primera::Recordada) db_.ReadRowsRemembered(sql, p, v.filas);
  else db_.ReadRows(sql, p, v.filas);
  v.inicio = inicio;
}

void QueryModel::RequeryVentanas(Primera primera) {
  // Read whole before anything changes: the rows shown stay as they are when a reading fails.
  std::vector<Ventana> ventanas(1);
  LeeVentana(ventanas[0], 0, kVentana, primera);
  const auto leidas = static_cast<int>(ventanas[0].filas.RowCount());
  int cuenta = leidas;
  // A first window that is not full already holds every row, so its size is the count and no
  // second query runs. Only a full one needs the count statement.
  if (leidas == kVentana) {
    const std::string sql = cuenta_sql_.empty() ? "SELECT count(*) FROM (" + std::string(SinOrden(SinFinal(sql_))) + ")"
                                                : cuenta_sql_;
    // The separate values are used only with a count statement of the caller's; a count made from
    // sql_ binds params_, as the rows do.
    const bool propios = !cuenta_sql_.empty() && cuenta_params_;
    const Params& valores = propios ? *cuenta_params_ : params_;
    cuenta = static_cast<int>(
        (primera == Primera::Recordada ? db_.LookupRemembered(sql, valores) : db_.Lookup(sql, valores)).toInt());
  }
  beginResetModel();
  nombres_ = ventanas[0].filas.names;
  if (leidas == 0) ventanas.clear();
  ventanas_ = std::move(ventanas);
  cuenta_ = cuenta;
  ultima_ = 0;
  enTransaccion_ = false;
  largoSiguiente_ = 2 * kVentana;
  endResetModel();
}

// Finds the window holding row, or reads one into the gap where it falls. ventanas_ stays sorted
// by inicio and without overlaps, which the binary search relies on. The pointer returned lasts
// only until the next call, since an insertion or erasure can move the windows.
const QueryModel::Ventana* QueryModel::VentanaDe(int row) const {
  if (row < 0 || row >= cuenta_) return nullptr;
  // Windows read inside a transaction may show changes that were then rolled back, so they are
  // dropped once no transaction is open and read again on demand.
  if (enTransaccion_ && db_.TransactionDepth() == 0) {
    std::erase_if(ventanas_, [](const Ventana& v) { return v.enTransaccion; });
    enTransaccion_ = false;
    ultima_ = 0;
  }
  const auto contiene = [row](const Ventana& v) {
    return row >= v.inicio && row < v.inicio + static_cast<int>(v.filas.RowCount());
  };
  if (ultima_ < ventanas_.size() && contiene(ventanas_[ultima_])) return &ventanas_[ultima_];
  auto sigue = std::upper_bound(ventanas_.begin(), ventanas_.end(), row,
                                [](int r, const Ventana& v) { return r < v.inicio; });
  int inicio = row - row % kVentana;
  int largo = kVentana;
  if (sigue != ventanas_.begin()) {
    const Ventana& antes = *(sigue - 1);
    if (contiene(antes)) {
      ultima_ = static_cast<std::size_t>(sigue - 1 - ventanas_.begin());
      return &antes;
    }
    const int fin = antes.inicio + static_cast<int>(antes.filas.RowCount());
    inicio = std::max(inicio, fin);
    // Right after the window last asked for: a pass through the rows, whose windows grow.
    if (inicio == fin && ultima_ == static_cast<std::size_t>(sigue - 1 - ventanas_.begin())) {
      // With a kVentana of 100, a pass from row 0 reads rows 0-99, then 100-299, then 300-699,
      // doubling up to kVentanaMayor. A jump elsewhere reads a plain kVentana and leaves the
      // growth as it was.
      largo = largoSiguiente_;
      largoSiguiente_ = std::min(2 * largoSiguiente_, kVentanaMayor);
    }
  }
  largo = std::max(largo, row - inicio + 1);
  // Stops short of the next window to avoid overlap. That window starts after row, so the cut
  // never loses row itself.
  if (sigue != ventanas_.end()) largo = std::min(largo, sigue->inicio - inicio);
  Ventana v;
  LeeVentana(v, inicio, largo);
  if (v.filas.RowCount() == 0) return nullptr;  // the query gives fewer rows than it counted
  v.enTransaccion = db_.TransactionDepth() > 0;
  enTransaccion_ = enTransaccion_ || v.enTransaccion;
  sigue = ventanas_.insert(sigue, std::move(v));
  ultima_ = static_cast<std::size_t>(sigue - ventanas_.begin());
  return contiene(*sigue) ? &*sigue : nullptr;
}

int QueryModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return lectura_ == Lectura::Ventanas ? cuenta_ : static_cast<int>(rows_.RowCount());
}

int QueryModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(lectura_ == Lectura::Ventanas ? nombres_.size() : rows_.names.size());
}

// Out-of-range positions give a null Value, including the -1 that column returns for an unknown
// field. In window mode a failed reading throws Error from here.
Value QueryModel::value(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return Value();
  if (lectura_ == Lectura::Entera) return rows_.Get(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
  const Ventana* v = VentanaDe(row);
  if (!v) return Value();
  return v->filas.Get(static_cast<std::size_t>(row - v->inicio), static_cast<std::size_t>(column));
}

// When two columns share a name, the first one wins.
int QueryModel::column(std::string_view field) const {
  const std::vector<std::string>& names = lectura_ == Lectura::Ventanas ? nombres_ : rows_.names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (detail::SameName(names[i], field)) return static_cast<int>(i);
  return -1;
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role != Qt::DisplayRole && role != ValueRole) return {};
  Value v;
  try {
    v = value(index.row(), index.column());
  } catch (const Error&) {
    return {};  // a view's painting goes on
  }
  // Display gets text for every type. ValueRole keeps integers and doubles as numbers, gives dates
  // in their stored text form and leaves null as an invalid QVariant.
  if (role == Qt::DisplayRole) return QString::fromStdString(v.toText());
  if (v.isNull()) return {};
  if (v.isInteger()) return QVariant::fromValue(static_cast<qlonglong>(v.toInt()));
  if (v.isDouble()) return v.toDouble();
  return QString::fromStdString(v.isDate() ? vb::ToStored(v.date()) : v.toText());
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const std::vector<std::string>& names = lectura_ == Lectura::Ventanas ? nombres_ : rows_.names;
  return QString::fromStdString(names[static_cast<std::size_t>(section)]);
}

}  // namespace jet
