// Rows of a query or of one table, read whole when opened, with the original's cursor and
// edit model: MoveFirst/MoveNext/..., AddNew/Edit/Update/Delete on updatable sets.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"

namespace jet {

class Recordset;

class Field {
 public:
  const std::string& Name() const;
  int Type() const;
  int Size() const;
  // The value of the current row, or the edited value between AddNew/Edit and Update.
  const jet::Value& Value() const;
  // Only between AddNew/Edit and Update (3020 otherwise).
  void SetValue(jet::Value v);
  Field& operator=(jet::Value v) {
    SetValue(std::move(v));
    return *this;
  }

 private:
  friend class Recordset;
  Field(Recordset* rs, std::size_t index) : rs_(rs), index_(index) {}
  Recordset* rs_;
  std::size_t index_;
};

class Recordset {
 public:
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  ~Recordset();

  bool Eof() const { return current_ >= rows_.size(); }
  bool Bof() const { return before_first_ || rows_.empty(); }
  long RecordCount() const;

  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();

  std::size_t FieldCount() const { return fields_.size(); }
  Field& Fields(std::size_t index);         // 3265 when out of range
  Field& Fields(std::string_view name);     // 3265 when missing; without regard to case
  const jet::Value& operator[](std::string_view name) { return Fields(name).Value(); }

  bool Updatable() const { return !table_.empty(); }
  void AddNew();
  void Edit();
  void Update();        // writes the new or edited row
  void CancelUpdate();
  void Delete();        // deletes the current row
  void Close();
  // Every row's values that is not deleted, in order, moved out to a reader that keeps them
  // all (a list's model); the set is closed then.
  std::vector<std::vector<jet::Value>> TakeRows();

 private:
  friend class Database;
  friend class Field;
  enum class Mode { None, Add, Edit };
  struct Row {
    std::vector<jet::Value> values;
    long long rowid = 0;
    bool deleted = false;
  };

  Recordset(Database* db, std::vector<FieldDef> fields, std::string table);
  const std::vector<jet::Value>& CurrentValues() const;
  void RequireCurrent() const;
  void SkipDeletedForward();
  void SkipDeletedBackward();

  Database* db_ = nullptr;
  std::vector<FieldDef> fields_;
  std::vector<Field> field_objects_;
  std::string table_;  // "" for read-only sets
  std::vector<Row> rows_;
  std::size_t current_ = 0;
  bool before_first_ = false;
  Mode mode_ = Mode::None;
  std::vector<jet::Value> buffer_;
};

}  // namespace jet
