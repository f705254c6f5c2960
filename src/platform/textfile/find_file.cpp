/*
 * Finds a folder entry by name whatever the case of its letters. The exact spelling is tried
 * first; only when that is no regular file is the folder scanned, comparing names upper-cased.
 */
#include "find_file.h"

#include "vb.h"

namespace textfile {

FileSearch SearchFileNoCase(const std::filesystem::path& folder, std::string_view name) {
  // A name is one entry of the folder, never a path.
  if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
    return {};
  std::error_code ec;
  const std::filesystem::path exact = folder / std::filesystem::path(std::string(name));
  if (std::filesystem::is_regular_file(exact, ec)) return {exact, {}};
  const std::string wanted = vb::UCase(name);
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return {std::nullopt, ec};
  std::optional<std::filesystem::path> least;
  for (const std::filesystem::directory_iterator end{}; it != end; it.increment(ec)) {
    if (ec) return {std::nullopt, ec};
    const std::string found = it->path().filename().string();
    if (vb::UCase(found) != wanted) continue;
    std::error_code kind;
    if (!std::filesystem::is_regular_file(it->path(), kind)) continue;
    // Directory order is unspecified, so the least name in byte order wins: Datos.txt before
    // datos.txt, as D sorts before d.
    if (!least || found < least->filename().string()) least = it->path();
  }
  // A failed increment turns the iterator into the end one, so the loop stops and the error is
  // caught here, before a partial scan passes for a finished one.
  if (ec) return {std::nullopt, ec};
  return {least, {}};
}

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name) {
  return SearchFileNoCase(folder, name).path;
}

}  // namespace textfile
