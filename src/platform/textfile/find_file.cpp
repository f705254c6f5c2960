#include "find_file.h"

#include <system_error>

#include "vb.h"

namespace textfile {

std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name) {
  // A name is one entry of the folder, never a path.
  if (folder.empty() || name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..")
    return std::nullopt;
  std::error_code ec;
  const std::filesystem::path exact = folder / std::filesystem::path(std::string(name));
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  const std::string wanted = vb::UCase(name);
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  for (const std::filesystem::directory_iterator end{}; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    if (vb::UCase(it->path().filename().string()) != wanted) continue;
    if (std::filesystem::is_regular_file(it->path(), ec)) return it->path();
  }
  return std::nullopt;
}

}  // namespace textfile
