// A read-only table model over the rows of a query, for the list grids: one row per record,
// one column per field, the field names as headers. The rows are kept in compact cells
// (rows.h) that become values when asked for.
//
// Two ways of reading. Whole: the rows are read in one pass; Requery() reads them again into
// the memory of the reading before last, so that a list read again allocates nothing new.
// In windows (for grids over tables of many rows): a reading counts the rows with one query
// and reads the first window of them; the rows of any other window are read when a view or a
// caller first asks for one of them (the query with LIMIT and OFFSET), and kept until the next
// reading. Windows asked for one after another (a caller going through every row) grow, so
// that such a pass costs a handful of queries.
#pragma once

#include <QAbstractTableModel>
#include <optional>
#include <string>
#include <vector>

#include "database.h"
#include "recordset.h"
#include "rows.h"

namespace jet {

class QueryModel : public QAbstractTableModel {
 public:
  // The field value itself (as text, number or date) beside the display text.
  static constexpr int ValueRole = Qt::UserRole + 1;
  enum class Lectura { Entera, Ventanas };
  // How a reading in windows reads its first window and its count: run as queries, or answered
  // as the connection remembers them (Database::ReadRowsRemembered, LookupRemembered), read
  // again only when what they read may have changed since. The other windows are read when
  // asked for, either way.
  enum class Primera { Leida, Recordada };
  // Rows in the first window of a reading in windows.
  static constexpr int kVentana = 256;

  QueryModel(Database& db, std::string sql, Params params = {}, QObject* parent = nullptr);
  // `cuenta`, `valoresCuenta` and `primera` as for SetQuery.
  QueryModel(Database& db, std::string sql, Params params, Lectura lectura, std::string cuenta = {},
             std::optional<Params> valoresCuenta = std::nullopt, Primera primera = Primera::Leida,
             QObject* parent = nullptr);

  Lectura ModoLectura() const { return lectura_; }

  // Reads the rows again, with new parameters when given; `primera` as for SetQuery.
  void Requery();
  void Requery(Params params);
  void Requery(Primera primera);
  // Reads the rows of another query; views keep this model. Read in windows, `cuenta` (when
  // given) counts the query's rows, cheaper than counting the query itself (without a join that
  // cannot change the number of rows, say), with `valoresCuenta` when given, else with the
  // query's values; `primera` says how the first window and the count are read.
  void SetQuery(std::string sql, Params params = {}, std::string cuenta = {},
                std::optional<Params> valoresCuenta = std::nullopt, Primera primera = Primera::Leida);
  // Drops the rows and their memory and keeps the columns (a record set let go of); Requery
  // reads them again.
  void Clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  // A value of a window that cannot be read shows nothing.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The value of a field of a row (Null outside the rows). Read in windows, a row of a window
  // not read yet is read first (a failure is a jet::Error).
  Value value(int row, int column) const;
  // Column of a field, without regard to case; -1 when missing.
  int column(std::string_view field) const;

 private:
  // Rows [inicio, inicio + filas.RowCount()) of the query. A window read inside a transaction
  // may hold rows the transaction rolls back: it is read again once the transaction is over.
  struct Ventana {
    int inicio = 0;
    Rows filas;
    bool enTransaccion = false;
  };
  void RequeryEntera();
  void RequeryVentanas(Primera primera);
  // The window holding `row`, read when missing; nullptr past the rows the query gives now.
  const Ventana* VentanaDe(int row) const;
  void LeeVentana(Ventana& v, int inicio, int largo, Primera primera = Primera::Leida) const;

  Database& db_;
  std::string sql_;
  Params params_;
  std::string cuenta_sql_;  // "" to count the query itself
  std::optional<Params> cuenta_params_;  // the count's own values; none: the query's
  Lectura lectura_ = Lectura::Entera;
  Rows rows_;
  // The reading before last, whose memory the next reading fills: the rows shown stay as they
  // are when a reading fails.
  Rows spare_;
  // Read in windows: the rows counted, the columns and the windows read, by their first row.
  int cuenta_ = 0;
  std::vector<std::string> nombres_;
  mutable std::vector<Ventana> ventanas_;
  mutable std::size_t ultima_ = 0;   // the window last asked for
  mutable bool enTransaccion_ = false;  // some window was read inside a transaction
  mutable int largoSiguiente_ = kVentana;  // rows of the next window read after the last one
};

}  // namespace jet
