// The shared settings file DC000.INI, read and written with the original platform's private
// profile rules: "[section]" headers, "key=value" lines, ";" comments, names compared without
// regard to case. Texts are UTF-8.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace profile {

// The settings file: $DC000_INI when set and non-empty, else $XDG_CONFIG_HOME/dc000/DC000.INI,
// else $HOME/.config/dc000/DC000.INI (the account's home folder when HOME is not set).
std::filesystem::path SettingsFilePath();

// The value of `key` in `section`: the text after the first "=" of the key line, without the
// blanks and tabs around it and without a pair of double (or single) quotes enclosing all of
// it. The first matching section and, in it, the first matching key count. A missing file,
// section or key gives `default_value`. Lines may end with CR LF or LF.
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view default_value,
                                    const std::filesystem::path& file);

// The same read into a buffer of `buffer_size` characters, as the original callers did: the
// result (value or default) keeps at most buffer_size - 1 characters (code points).
std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view default_value,
                                    const std::filesystem::path& file, std::size_t buffer_size);

// Sets `key` in `section` to `value`. An existing key line gets the new value and keeps the
// key as spelled in the file; a missing key is added after the last non-blank line of its
// section; a missing section is added at the end of the file. Every other byte stays as it
// was, line ends included; a new file (and its folder) is created with LF line ends. The file
// is replaced atomically, through a temporary file that only its owner can read from the
// start; it keeps the permissions of the file it replaces, and a new file is readable and
// writable by its owner only. False when the file cannot be read or written, when section or
// key is empty, when a name or the value holds a line break, or when the section holds "]" or
// the key "="; errno then says why (EACCES: the file is read-only or may not be written,
// EINVAL: a name or value refused, or the file is not a regular file).
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::filesystem::path& file);

// Whether a settings file can be read. Only a regular file is read: a folder, a pipe or a
// device is not one, and neither it nor a file without read permission gives anything but the
// defaults.
enum class FileState { kMissing, kReadable, kNotRegular, kUnreadable };
FileState StateOf(const std::filesystem::path& file);

}  // namespace profile
