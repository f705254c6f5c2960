// Finding a file that users name with the letters in either case (import files written on
// systems whose file names ignore case).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace textfile {

// The regular file of `folder` whose name equals `name` without regard to case (an exact match
// first); nullopt when there is none, the folder cannot be read, or `name` is not a plain
// file name (a "/", "." or "..").
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace textfile
