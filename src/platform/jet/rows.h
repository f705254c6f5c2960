// The rows of a query read whole, for a model that only shows them (a list grid's). Each row is
// laid out in a few bytes a field (a tag, then the number or the text's length and bytes),
// rows one after another in blocks of 64 KiB, with a table of where each row starts. A list of
// 5,000 rows takes a few hundred KiB in a handful of allocations, rather than a value object
// of 40 bytes and more for each field; reading rows again into the same object reuses its
// memory, and the blocks of rows let go are kept (up to 4 MiB in all) for the next rows read:
// memory handed back to the system and asked for again comes as fresh pages, and writing the
// rows into fresh pages cost more than reading them. A field becomes a Value when it is asked for, converted as a record set converts it
// (by the field's type: a date field's stored text read as a date, a yes/no field's number as
// True or False).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "value.h"

struct sqlite3_stmt;

namespace jet {

class Rows {
 public:
  Rows() = default;
  ~Rows();
  Rows(Rows&&) noexcept = default;
  Rows& operator=(Rows&& other) noexcept;
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;

  // The field names, one per column.
  std::vector<std::string> names;

  std::size_t RowCount() const { return names.empty() ? 0 : rows_.size(); }
  // The value of a field of a row; both must be within the rows.
  Value Get(std::size_t row, std::size_t column) const;

  // Drops the rows and keeps the names and the memory, for the next reading.
  void Clear();
  // The names and rows of `other`, copied into this object's memory.
  void CopyFrom(const Rows& other);
  // Appends the statement's current row; `types` are its fields' types (0 unknown), one a
  // column.
  void Append(sqlite3_stmt* stmt, std::span<const int> types);

 private:
  static constexpr std::size_t kBlock = 64 * 1024;

  // `size` bytes to write at the end of the row being appended, which moves whole to a block
  // of its own when the one being filled has no room left.
  char* Room(std::size_t size);
  void Text(std::uint8_t tag, const char* text, std::size_t size);

  struct Block {
    std::unique_ptr<char[]> data;
    std::size_t capacity = 0;
    std::size_t used = 0;
  };
  std::vector<Block> blocks_;
  std::size_t block_ = 0;  // the block being filled, when there is one
  std::size_t start_ = 0;  // where the row being appended starts in it
  std::vector<const char*> rows_;
};

}  // namespace jet
