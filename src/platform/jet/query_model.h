// A read-only table model over the rows of a query, for the list grids: one row per record,
// one column per field, the field names as headers. The rows are read whole, in one pass, into
// compact cells (rows.h) that become values when asked for. Requery() reads the rows again into
// the memory of the reading before last: a list read again allocates nothing new.
#pragma once

#include <QAbstractTableModel>
#include <string>

#include "database.h"
#include "recordset.h"
#include "rows.h"

namespace jet {

class QueryModel : public QAbstractTableModel {
 public:
  // The field value itself (as text, number or date) beside the display text.
  static constexpr int ValueRole = Qt::UserRole + 1;

  QueryModel(Database& db, std::string sql, Params params = {}, QObject* parent = nullptr);

  // Reads the rows again, with new parameters when given.
  void Requery();
  void Requery(Params params);
  // Reads the rows of another query; views keep this model.
  void SetQuery(std::string sql, Params params = {});
  // Drops the rows and their memory and keeps the columns (a record set let go of); Requery
  // reads them again.
  void Clear();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The value of a field of a row (Null outside the rows).
  Value value(int row, int column) const;
  // Column of a field, without regard to case; -1 when missing.
  int column(std::string_view field) const;

 private:
  Database& db_;
  std::string sql_;
  Params params_;
  Rows rows_;
  // The reading before last, whose memory the next reading fills: the rows shown stay as they
  // are when a reading fails.
  Rows spare_;
};

}  // namespace jet
