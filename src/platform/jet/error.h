// Database errors carry the engine's error numbers, which the program tests for, and a
// description in Spanish.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace jet {

// The error numbers the program relies on.
enum ErrorNumber : int {
  kReservedError = 3000,
  kTableExists = 3010,
  kNoCurrentRecord = 3021,
  kUpdateWithoutAddNewOrEdit = 3020,
  kDuplicateKey = 3022,
  kFileNotFound = 3024,
  kDiskFull = 3026,
  kNoPermission = 3033,
  kReadOnly = 3027,
  kWorkgroupMissing = 3028,
  kBadAccount = 3029,
  kDiskError = 3043,
  kDamagedDatabase = 3049,
  kLockedExclusively = 3051,
  kTooFewParameters = 3061,
  kTableNotFound = 3078,
  kSyntaxError = 3075,
  kFieldTooSmall = 3163,
  kInvalidOperation = 3219,
  kRecordLocked = 3260,
  kItemNotFound = 3265,
  kCannotDeleteIndex = 3281,
  kPrimaryKeyExists = 3283,
  kRequiredNull = 3314,
  kZeroLengthString = 3315,
  kUnrecognizedFormat = 3343,
  kNumericOverflow = 3349,
  kNoSuchIndex = 3372,
  kIndexExists = 3375,
  kTableDoesNotExist = 3376,
  kNoSuchRelationship = 3377,
  kRelationshipExists = 3378,
  kTypeConversion = 3421,
};

// The description of a change refused by a rule of a table that has no number of its own (a
// trigger, a relationship): it keeps the reserved number.
inline constexpr std::string_view kRuleRefused =
    "Los cambios solicitados no se realizaron porque no cumplen una regla de integridad de la tabla.";

// The engine's description of an error number, with "|" standing for the object it names.
std::string Description(int number, std::string_view object = {});

class Error : public std::runtime_error {
 public:
  Error(int number, std::string description)
      : std::runtime_error(description), number_(number), description_(std::move(description)) {}
  static Error Of(int number, std::string_view object = {}) { return Error(number, Description(number, object)); }

  int number() const { return number_; }
  const std::string& description() const { return description_; }

 private:
  int number_;
  std::string description_;
};

}  // namespace jet
