#include "workgroup.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QRandomGenerator>

#include "database.h"
#include "recordset.h"

namespace jet {
namespace {

constexpr int kIterations = 20000;
constexpr int kHashBytes = 32;

// PBKDF2 with HMAC-SHA-256, one block (OpenSSL's, which keeps the keyed hash states between
// iterations instead of hashing the key again for each).
QByteArray DeriveKey(std::string_view password, const QByteArray& salt, int iterations) {
  QByteArray out(kHashBytes, '\0');
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(out.data())) != 1) {
    throw Error::Of(kBadAccount);
  }
  return out;
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

const TableDef kAccounts{
    "MSysAccounts",
    {{"Name", dbText, 64, true, false}, {"Salt", dbText, 64, true, false}, {"Hash", dbText, 128, true, false},
     {"Iterations", dbLong, 0, true, false}},
    "PK_MSysAccounts",
    {"Name"}};

}  // namespace

void Workgroup::Create(const std::filesystem::path& file) {
  auto db = Database::Create(file);
  db->CreateTable(kAccounts);
}

void Workgroup::SetAccount(const std::filesystem::path& file, std::string_view user, std::string_view password) {
  auto db = Database::Open(file);
  QByteArray salt(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  const QByteArray hash = DeriveKey(password, salt, kIterations);
  auto rs = db->OpenDynaset("MSysAccounts", "Name = ?", {Value(user)});
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("Name") = Value(user);
  } else {
    rs.Edit();
  }
  rs.Fields("Salt") = Value(salt.toHex().toStdString());
  rs.Fields("Hash") = Value(hash.toHex().toStdString());
  rs.Fields("Iterations") = Value(kIterations);
  rs.Update();
}

void Workgroup::LogOn(const std::filesystem::path& file, std::string_view user, std::string_view password) {
  std::unique_ptr<Database> db;
  try {
    db = Database::Open(file);
    if (!db->TableExists("MSysAccounts")) throw Error::Of(kWorkgroupMissing);
  } catch (const Error&) {
    throw Error::Of(kWorkgroupMissing);
  }
  auto rs = db->OpenSnapshot("SELECT Salt, Hash, Iterations FROM MSysAccounts WHERE Name = ?", {Value(user)});
  if (rs.Eof()) throw Error::Of(kBadAccount);
  const QByteArray salt = QByteArray::fromHex(QByteArray::fromStdString(rs.Fields(0).Value().toText()));
  const QByteArray stored = QByteArray::fromHex(QByteArray::fromStdString(rs.Fields(1).Value().toText()));
  const auto iterations = static_cast<int>(rs.Fields(2).Value().toInt());
  if (stored.size() != kHashBytes || iterations < 1 || !SameBytes(DeriveKey(password, salt, iterations), stored)) {
    throw Error::Of(kBadAccount);
  }
}

}  // namespace jet
