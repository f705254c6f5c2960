#include "query_model.h"

#include "sqlite_util.h"

namespace jet {

QueryModel::QueryModel(Database& db, std::string sql, Params params, QObject* parent)
    : QAbstractTableModel(parent), db_(db), sql_(std::move(sql)), params_(std::move(params)) {
  Requery();
}

void QueryModel::Requery(Params params) {
  params_ = std::move(params);
  Requery();
}

void QueryModel::SetQuery(std::string sql, Params params) {
  sql_ = std::move(sql);
  params_ = std::move(params);
  Requery();
}

void QueryModel::Clear() {
  spare_ = Rows();
  if (rows_.RowCount() == 0) return;
  Rows empty;  // the memory goes with the rows
  empty.names = std::move(rows_.names);
  beginResetModel();
  rows_ = std::move(empty);
  endResetModel();
}

void QueryModel::Requery() {
  db_.ReadRows(sql_, params_, spare_);
  beginResetModel();
  std::swap(rows_, spare_);
  endResetModel();
}

int QueryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.RowCount());
}

int QueryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.names.size());
}

Value QueryModel::value(int row, int column) const {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return Value();
  return rows_.Get(static_cast<std::size_t>(row), static_cast<std::size_t>(column));
}

int QueryModel::column(std::string_view field) const {
  for (std::size_t i = 0; i < rows_.names.size(); ++i)
    if (detail::SameName(rows_.names[i], field)) return static_cast<int>(i);
  return -1;
}

QVariant QueryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const Value v = value(index.row(), index.column());
  if (role == Qt::DisplayRole) return QString::fromStdString(v.toText());
  if (role == ValueRole) {
    if (v.isNull()) return {};
    if (v.isInteger()) return QVariant::fromValue(static_cast<qlonglong>(v.toInt()));
    if (v.isDouble()) return v.toDouble();
    return QString::fromStdString(v.isDate() ? vb::ToStored(v.date()) : v.toText());
  }
  return {};
}

QVariant QueryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  return QString::fromStdString(rows_.names[static_cast<std::size_t>(section)]);
}

}  // namespace jet
