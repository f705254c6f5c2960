/*
 * Writes archives through libzip and, for shapes that need it, alters the bytes of the finished
 * file afterwards. Such an edit reads the whole file, finds the first header by its signature,
 * changes bytes at known distances from it without moving anything, and writes the file back. It
 * therefore needs an archive that is already closed and has at least one member.
 */
#include "zip_fixture.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testutils {
namespace {

void Check(bool ok, zip_t* z, const std::string& what) {
  if (ok) return;
  const std::string reason = z ? zip_strerror(z) : "";
  throw std::runtime_error(what + ": " + reason);
}

// A file that cannot be opened reads as empty text, which Find then rejects by throwing.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Archive numbers are stored lowest byte first, so the loop starts at the last one: 50 4b 03 04
// gives 0x04034b50. The cast keeps bytes above 7F from being sign-extended, and at() throws past
// the end.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b.at(at + static_cast<std::size_t>(i)));
  return v;
}
std::uint16_t Le16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b.at(at)) | static_cast<unsigned char>(b.at(at + 1)) << 8);
}
void PutLe32(std::string& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + static_cast<std::size_t>(i)) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;

std::size_t Find(const std::string& bytes, std::uint32_t signature) {
  // Written as a sum because size() - 4 would wrap around for a file shorter than four bytes.
  for (std::size_t at = 0; at + 4 <= bytes.size(); ++at) {
    if (Le32(bytes, at) == signature) return at;
  }
  throw std::runtime_error("archive header not found");
}

}  // namespace

void WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) throw std::runtime_error("cannot create " + path.string());
  for (const ZipMember& m : members) {
    zip_source_t* source = zip_source_buffer(z, m.data.data(), m.data.size(), 0);
    Check(source != nullptr, z, "source");
    const zip_int64_t index = zip_file_add(z, m.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    // The archive takes over the source only when the add succeeds; after a failure it still has
    // to be freed here.
    if (index < 0) zip_source_free(source);
    Check(index >= 0, z, "add " + m.name);
    const auto i = static_cast<zip_uint64_t>(index);
    if (m.store) Check(zip_set_file_compression(z, i, ZIP_CM_STORE, 0) == 0, z, "store");
    // The mode goes in the upper 16 bits of the attributes: octal 100644 becomes 0x81A40000.
    if (m.unixMode != 0)
      Check(zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, m.unixMode << 16) == 0, z, "attributes");
    if (!m.password.empty())
      Check(zip_file_set_encryption(z, i, ZIP_EM_AES_256, m.password.c_str()) == 0, z, "encryption");
  }
  // The sources point into `members`, which outlive the close that reads them.
  Check(zip_close(z) == 0, z, "close");
}

bool CanEncrypt() { return zip_encryption_method_supported(ZIP_EM_AES_256, 1) != 0; }

void ClaimSize(const std::filesystem::path& path, std::uint32_t size) {
  std::string bytes = ReadAll(path);
  // The uncompressed size lies 22 bytes into a local header and 24 into a central one; both are
  // set so that they agree.
  PutLe32(bytes, Find(bytes, kLocalHeader) + 22, size);
  PutLe32(bytes, Find(bytes, kCentralHeader) + 24, size);
  WriteAll(path, bytes);
}

void DamageData(const std::filesystem::path& path) {
  std::string bytes = ReadAll(path);
  const std::size_t local = Find(bytes, kLocalHeader);
  // The data follows 30 fixed bytes, the name (length at 26) and the extra field (length at 28):
  // with the header at 0, the name "a.txt" and no extra field, it starts at 35. The member must
  // hold at least one byte.
  const std::size_t data = local + 30 + Le16(bytes, local + 26) + Le16(bytes, local + 28);
  // Flipping one bit changes the byte whatever its value was.
  bytes.at(data) = static_cast<char>(bytes.at(data) ^ 0x01);
  WriteAll(path, bytes);
}

std::vector<std::string> ListTree(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    names.push_back(std::filesystem::relative(e.path(), folder).string());
  // Directory iteration has no specified order, so sorting is what lets a test compare the list
  // with a fixed one.
  std::ranges::sort(names);
  return names;
}

}  // namespace testutils
