// The workgroup file: the accounts that may open the family's database. It keeps, per
// account, a random salt and a slow salted hash of the password, never the password.
#pragma once

#include <filesystem>
#include <string_view>

namespace jet {

class Workgroup {
 public:
  // A new workgroup file without accounts; 3010 when the file exists.
  static void Create(const std::filesystem::path& file);
  // The iteration count of the password's key derivation that new passwords get.
  static constexpr int kIterations = 20000;
  // Adds the account, or gives an existing one a new password, derived with `iterations`
  // (stored beside the hash; a log-on reads it from there). Only test families take fewer.
  static void SetAccount(const std::filesystem::path& file, std::string_view user, std::string_view password,
                         int iterations = kIterations);
  // Checks an account: 3028 when the file is missing or unreadable, 3029 when the user is
  // unknown or the password wrong. User names compare without regard to case.
  static void LogOn(const std::filesystem::path& file, std::string_view user, std::string_view password);
};

}  // namespace jet
