// Compressed archives for tests, made with the same library the program reads them with,
// including the hostile shapes an archive from outside can take.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testutils {

struct ZipMember {
  ZipMember(std::string n, std::string d) : name(std::move(n)), data(std::move(d)) {}
  ZipMember& Stored() {
    store = true;
    return *this;
  }
  ZipMember& Mode(std::uint32_t mode) {
    unixMode = mode;
    return *this;
  }
  ZipMember& Password(std::string p) {
    password = std::move(p);
    return *this;
  }

  std::string name;  // stored exactly as given ("../x" and "/tmp/x" included)
  std::string data;
  bool store = false;          // kept uncompressed instead of deflated
  std::uint32_t unixMode = 0;  // file type and permissions as a Unix archiver stores them; 0: the default
  std::string password;        // encrypted with AES-256 when not empty
};

// Writes a new archive holding the members in order; throws std::runtime_error on failure.
void WriteZip(const std::filesystem::path& path, const std::vector<ZipMember>& members);

// Whether the library can write encrypted members here.
bool CanEncrypt();

// Makes the archive's local and central headers claim `size` uncompressed bytes for its first
// member, leaving its data as it is.
void ClaimSize(const std::filesystem::path& path, std::uint32_t size);

// Changes one byte of the first member's data (store it uncompressed), so that its check sum
// no longer matches.
void DamageData(const std::filesystem::path& path);

// The names of the files and folders under `folder`, recursively, sorted (what a test checks
// was or was not written).
std::vector<std::string> ListTree(const std::filesystem::path& folder);

}  // namespace testutils
