/*
 * Moves a cursor over rows held in memory and writes changes back to one table through SQLite.
 * AddNew fills a buffer with defaults and Edit fills it with the current row's values; Field reads
 * and sets that buffer until Update runs the INSERT or UPDATE, or CancelUpdate drops it. Rows are
 * changed in memory after the statement has succeeded, so a failure leaves them as they were.
 * Deleted rows keep their place and are stepped over by the cursor.
 */
#include "recordset.h"

#include <sqlite3.h>

#include "sqlite_util.h"

namespace jet {

using detail::Quote;
using detail::SameName;
using detail::StatementGuard;

// ---- Field ----------------------------------------------------------------------------------

const std::string& Field::Name() const { return rs_->fields_[index_].name; }
int Field::Type() const { return rs_->fields_[index_].type; }
int Field::Size() const { return rs_->fields_[index_].size; }

const jet::Value& Field::Value() const {
  // While a row is being added or edited no current row is needed, since the buffer answers.
  if (rs_->mode_ != Recordset::Mode::None) return rs_->buffer_[index_];
  return rs_->CurrentValues()[index_];
}

void Field::SetValue(jet::Value v) {
  if (rs_->mode_ == Recordset::Mode::None) throw Error::Of(kUpdateWithoutAddNewOrEdit);
  // Text that neither parser accepts raises kTypeConversion before the buffer is touched; empty
  // text they do not take becomes Null.
  if (Type() == dbDate && v.isText()) {
    // A text given to a date field is read as the original read dates: day first.
    const std::string& text = v.text();
    if (auto d = vb::ParseDmy(text)) v = jet::Value(*d);
    else if (auto s = vb::ParseStored(text)) v = jet::Value(*s);
    else if (!text.empty()) throw Error::Of(kTypeConversion);
    else v = jet::Value();
  }
  rs_->buffer_[index_] = std::move(v);
}

// ---- Recordset ------------------------------------------------------------------------------

Recordset::Recordset(Database* db, std::vector<FieldDef> fields, std::string table)
    : db_(db), fields_(std::move(fields)), table_(std::move(table)) {
  for (std::size_t i = 0; i < fields_.size(); ++i) field_objects_.push_back(Field(this, i));
}

Recordset::Recordset(Recordset&& other) noexcept { *this = std::move(other); }

Recordset& Recordset::operator=(Recordset&& other) noexcept {
  db_ = other.db_;
  fields_ = std::move(other.fields_);
  table_ = std::move(other.table_);
  rows_ = std::move(other.rows_);
  current_ = other.current_;
  before_first_ = other.before_first_;
  mode_ = other.mode_;
  buffer_ = std::move(other.buffer_);
  field_objects_.clear();
  // Each Field points back at its record set, so the objects are built anew for this address;
  // moved ones would still point at `other`.
  for (std::size_t i = 0; i < fields_.size(); ++i) field_objects_.push_back(Field(this, i));
  other.db_ = nullptr;
  return *this;
}

Recordset::~Recordset() = default;

long Recordset::RecordCount() const {
  long n = 0;
  for (const auto& r : rows_) n += r.deleted ? 0 : 1;
  return n;
}

void Recordset::SkipDeletedForward() {
  while (current_ < rows_.size() && rows_[current_].deleted) ++current_;
}

void Recordset::SkipDeletedBackward() {
  // Running out of rows here sets before_first_ with current_ at 0, the state MoveNext relies on
  // to come back in.
  while (!before_first_ && current_ < rows_.size() && rows_[current_].deleted) {
    if (current_ == 0) before_first_ = true;
    else --current_;
  }
}

void Recordset::MoveFirst() {
  current_ = 0;
  before_first_ = false;
  SkipDeletedForward();
}

void Recordset::MoveNext() {
  if (Eof()) throw Error::Of(kNoCurrentRecord);
  // Before the first row current_ is already 0, so leaving that state must not add one, or row 0
  // would be missed.
  if (before_first_) before_first_ = false;
  else ++current_;
  SkipDeletedForward();
}

void Recordset::MovePrevious() {
  if (before_first_ || rows_.empty()) throw Error::Of(kNoCurrentRecord);
  if (current_ == 0) {
    before_first_ = true;
    return;
  }
  // From the end this lands on the last row: with 3 rows and current_ 3, min(3, 3) - 1 is 2.
  current_ = std::min(current_, rows_.size()) - 1;
  SkipDeletedBackward();
}

void Recordset::MoveLast() {
  before_first_ = false;
  current_ = rows_.empty() ? 0 : rows_.size() - 1;
  SkipDeletedBackward();
  // With no row left to stand on, the cursor goes to the end, so that Eof() answers true.
  if (before_first_ || RecordCount() == 0) {
    before_first_ = false;
    current_ = rows_.size();
  }
}

void Recordset::RequireCurrent() const {
  // Eof() is tested first because it guards the index into rows_.
  if (Eof() || before_first_ || rows_[current_].deleted) throw Error::Of(kNoCurrentRecord);
}

const std::vector<jet::Value>& Recordset::CurrentValues() const {
  RequireCurrent();
  return rows_[current_].values;
}

Field& Recordset::Fields(std::size_t index) {
  if (index >= field_objects_.size()) throw Error::Of(kItemNotFound);
  return field_objects_[index];
}

Field& Recordset::Fields(std::string_view name) {
  for (std::size_t i = 0; i < fields_.size(); ++i)
    if (SameName(fields_[i].name, name)) return field_objects_[i];
  throw Error::Of(kItemNotFound);
}

void Recordset::AddNew() {
  if (!Updatable()) throw Error::Of(kReadOnly);
  mode_ = Mode::Add;
  buffer_.clear();
  buffer_.reserve(fields_.size());
  // Update names every column in its INSERT, so SQLite would not apply a column's own default; it
  // has to be in the buffer.
  for (const FieldDef& f : fields_) buffer_.push_back(f.defaultText ? jet::Value(*f.defaultText) : jet::Value());
}

void Recordset::Edit() {
  if (!Updatable()) throw Error::Of(kReadOnly);
  RequireCurrent();
  mode_ = Mode::Edit;
  buffer_ = rows_[current_].values;
}

void Recordset::CancelUpdate() {
  if (mode_ == Mode::None) throw Error::Of(kUpdateWithoutAddNewOrEdit);
  mode_ = Mode::None;
  buffer_.clear();
}

void Recordset::Update() {
  if (mode_ == Mode::None) throw Error::Of(kUpdateWithoutAddNewOrEdit);
  sqlite3* db = db_->handle();
  if (mode_ == Mode::Add) {
    std::string sql = "INSERT INTO " + Quote(table_) + " (";
    std::string marks;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      sql += (i ? ", " : "") + Quote(fields_[i].name);
      marks += i ? ", ?" : "?";
    }
    sql += ") VALUES (" + marks + ")";
    StatementGuard guard(db_->Start(sql, buffer_));
    const int rc = sqlite3_step(guard.get());
    // Throwing here keeps the mode and the buffer, so the caller can correct a value and call
    // Update again, or cancel.
    if (rc != SQLITE_DONE) throw detail::ErrorOf(db, rc);
    // current_ is not moved: at the end of 3 rows it is 3, which then is the new row.
    rows_.push_back(Row{std::move(buffer_), sqlite3_last_insert_rowid(db), false});
  } else {
    std::string sql = "UPDATE " + Quote(table_) + " SET ";
    for (std::size_t i = 0; i < fields_.size(); ++i) sql += (i ? ", " : "") + Quote(fields_[i].name) + " = ?";
    sql += " WHERE rowid = ?";
    Params params = buffer_;
    // The rowid goes last to match the final mark: two fields give SET "A" = ?, "B" = ? WHERE
    // rowid = ?, three values in all.
    params.push_back(jet::Value(static_cast<long long>(rows_[current_].rowid)));
    StatementGuard guard(db_->Start(sql, params));
    const int rc = sqlite3_step(guard.get());
    if (rc != SQLITE_DONE) throw detail::ErrorOf(db, rc);
    rows_[current_].values = std::move(buffer_);
  }
  buffer_.clear();
  mode_ = Mode::None;
}

void Recordset::Delete() {
  if (!Updatable()) throw Error::Of(kReadOnly);
  RequireCurrent();
  db_->Execute("DELETE FROM " + Quote(table_) + " WHERE rowid = ?",
               {jet::Value(static_cast<long long>(rows_[current_].rowid))});
  // The row is marked, not erased, so other rows keep their indexes. The cursor stays on it, and
  // RequireCurrent refuses it until a move.
  rows_[current_].deleted = true;
}

std::vector<std::vector<jet::Value>> Recordset::TakeRows() {
  std::vector<std::vector<jet::Value>> filas;
  filas.reserve(rows_.size());
  for (Row& r : rows_)
    if (!r.deleted) filas.push_back(std::move(r.values));
  // The rows left behind have had their values moved out, so they are dropped before the cursor
  // can reach them.
  Close();
  return filas;
}

void Recordset::Close() {
  rows_.clear();
  mode_ = Mode::None;
  buffer_.clear();
  current_ = 0;
}

}  // namespace jet
