// Finding a file that users name with the letters in either case (import files written on
// systems whose file names ignore case). Every window and import that looks for a file by name
// uses this one search, so that what a folder chooser shows is the file the import reads.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace textfile {

// The regular file of `folder` whose name equals `name` without regard to case: the one written
// exactly as `name` when there is one, else the least of the names that differ only in case.
// `path` is empty when there is none or `name` is not a plain file name (a "/", "." or "..");
// `error` tells that the folder could not be read.
struct FileSearch {
  std::optional<std::filesystem::path> path;
  std::error_code error;
};
FileSearch SearchFileNoCase(const std::filesystem::path& folder, std::string_view name);

// The same search's file alone (nullopt also when the folder cannot be read).
std::optional<std::filesystem::path> FindFileNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace textfile
