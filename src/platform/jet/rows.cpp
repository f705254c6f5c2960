#include "rows.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string_view>

#include "database.h"

namespace jet {
namespace {

// A field's first byte. A text's length follows its tag in one byte, or as 255 and four bytes
// when it is 255 or longer; a small whole number is one byte, any other number eight.
enum Tag : std::uint8_t { kNull, kSmall, kInteger, kFalse, kTrue, kDouble, kText, kDateText };

template <typename T>
T Load(const char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The text of a text field at `p` (just past its tag), and where the next field starts.
std::string_view TextAt(const char*& p) {
  std::size_t size = static_cast<unsigned char>(*p++);
  if (size == 255) {
    size = Load<std::uint32_t>(p);
    p += 4;
  }
  const std::string_view text(size > 0 ? p : "", size);
  p += size;
  return text;
}

// The blocks let go by rows no longer needed, for the next rows read.
class KeptBlocks {
 public:
  static constexpr std::size_t kMost = 64;  // blocks of 64 KiB

  std::unique_ptr<char[]> Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (kept_.empty()) return nullptr;
    std::unique_ptr<char[]> block = std::move(kept_.back());
    kept_.pop_back();
    return block;
  }
  void Keep(std::unique_ptr<char[]> block) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (kept_.size() < kMost) kept_.push_back(std::move(block));
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<char[]>> kept_;
};

KeptBlocks& Kept() {
  static KeptBlocks* kept = new KeptBlocks;  // lives to the end: rows may go after static objects
  return *kept;
}

}  // namespace

Rows::~Rows() {
  for (Block& b : blocks_)
    if (b.capacity == kBlock) Kept().Keep(std::move(b.data));
}

Rows& Rows::operator=(Rows&& other) noexcept {
  // This object's blocks go with `other`, which keeps them when it ends.
  std::swap(names, other.names);
  std::swap(blocks_, other.blocks_);
  std::swap(block_, other.block_);
  std::swap(start_, other.start_);
  std::swap(rows_, other.rows_);
  return *this;
}

Value Rows::Get(std::size_t row, std::size_t column) const {
  const char* p = rows_[row];
  for (std::size_t c = 0;; ++c) {
    const auto tag = static_cast<Tag>(*p++);
    const bool wanted = c == column;
    switch (tag) {
      case kNull:
        if (wanted) return Value();
        break;
      case kSmall:
        if (wanted) return Value(static_cast<long long>(static_cast<signed char>(*p)));
        p += 1;
        break;
      case kInteger:
        if (wanted) return Value(static_cast<long long>(Load<std::int64_t>(p)));
        p += 8;
        break;
      case kFalse:
      case kTrue:
        if (wanted) return Value(tag == kTrue);
        break;
      case kDouble:
        if (wanted) return Value(Load<double>(p));
        p += 8;
        break;
      case kText:
      case kDateText: {
        const std::string_view text = TextAt(p);
        if (!wanted) break;
        if (tag == kDateText) {
          if (auto d = vb::ParseStored(text)) return Value(*d);
        }
        return Value(text);
      }
    }
  }
}

void Rows::CopyFrom(const Rows& other) {
  if (&other == this) return;
  Clear();
  names = other.names;
  for (const char* row : other.rows_) {
    // The row's length, field by field.
    const char* p = row;
    for (std::size_t c = 0; c < names.size(); ++c) {
      switch (static_cast<Tag>(*p++)) {
        case kSmall: p += 1; break;
        case kInteger:
        case kDouble: p += 8; break;
        case kText:
        case kDateText: TextAt(p); break;
        default: break;
      }
    }
    const auto size = static_cast<std::size_t>(p - row);
    if (block_ < blocks_.size()) start_ = blocks_[block_].used;
    char* to = Room(size);
    if (size > 0) std::memcpy(to, row, size);
    rows_.push_back(blocks_[block_].data.get() + start_);
  }
}

void Rows::Clear() {
  rows_.clear();
  for (Block& b : blocks_) b.used = 0;
  block_ = 0;
  start_ = 0;
}

char* Rows::Room(std::size_t size) {
  if (block_ < blocks_.size() && blocks_[block_].capacity - blocks_[block_].used >= size) {
    Block& b = blocks_[block_];
    b.used += size;
    return b.data.get() + b.used - size;
  }
  // The row so far moves to the next block with room for it and `size` more.
  const bool filling = block_ < blocks_.size();
  const std::size_t partial = filling ? blocks_[block_].used - start_ : 0;
  std::size_t next = filling ? block_ + 1 : block_;
  while (next < blocks_.size() && blocks_[next].capacity < partial + size) ++next;
  if (next == blocks_.size()) {
    const std::size_t capacity = std::max(kBlock, partial + size);
    std::unique_ptr<char[]> data = capacity == kBlock ? Kept().Take() : nullptr;
    if (!data) data = std::make_unique_for_overwrite<char[]>(capacity);
    blocks_.push_back({std::move(data), capacity, 0});
  }
  Block& b = blocks_[next];
  if (partial > 0) {
    Block& from = blocks_[block_];
    std::memcpy(b.data.get(), from.data.get() + start_, partial);
    from.used = start_;
  }
  b.used = partial + size;
  block_ = next;
  start_ = 0;
  return b.data.get() + partial;
}

void Rows::Text(std::uint8_t tag, const char* text, std::size_t size) {
  const std::size_t head = size < 255 ? 2 : 6;
  char* p = Room(head + size);
  *p++ = static_cast<char>(tag);
  if (size < 255) {
    *p++ = static_cast<char>(size);
  } else {
    *p++ = static_cast<char>(255);
    const auto n = static_cast<std::uint32_t>(size);
    std::memcpy(p, &n, 4);
    p += 4;
  }
  if (size > 0) std::memcpy(p, text, size);
}

void Rows::Append(sqlite3_stmt* stmt, std::span<const int> types) {
  if (block_ < blocks_.size()) start_ = blocks_[block_].used;
  for (int i = 0; i < static_cast<int>(types.size()); ++i) {
    // The field read through its value object: one call into the statement rather than one for
    // its type, one for its text and one for its length, each taking the connection's lock.
    // Only this thread uses the connection while the rows are read.
    sqlite3_value* field = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(field)) {
      case SQLITE_NULL: *Room(1) = static_cast<char>(kNull); break;
      case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_value_int64(field);
        if (types[static_cast<std::size_t>(i)] == dbBoolean) {
          *Room(1) = static_cast<char>(v != 0 ? kTrue : kFalse);
        } else if (v >= -128 && v <= 127) {
          char* p = Room(2);
          p[0] = static_cast<char>(kSmall);
          p[1] = static_cast<char>(static_cast<signed char>(v));
        } else {
          char* p = Room(9);
          p[0] = static_cast<char>(kInteger);
          std::memcpy(p + 1, &v, 8);
        }
        break;
      }
      case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(field);
        char* p = Room(9);
        p[0] = static_cast<char>(kDouble);
        std::memcpy(p + 1, &v, 8);
        break;
      }
      default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(field));
        const auto size = text ? static_cast<std::size_t>(sqlite3_value_bytes(field)) : 0;
        Text(types[static_cast<std::size_t>(i)] == dbDate ? kDateText : kText, text, size);
      }
    }
  }
  if (types.empty()) Room(0);
  rows_.push_back(blocks_[block_].data.get() + start_);
}

}  // namespace jet
