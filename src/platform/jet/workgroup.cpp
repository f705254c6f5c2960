#include "workgroup.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include "database.h"
#include "recordset.h"

namespace jet {
namespace {

constexpr int kIterations = 20000;
constexpr int kHashBytes = 32;
// The iteration counts a log-on accepts: a count outside would make the log-on either
// worthless or endless (a damaged or hostile file).
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 1000000;

// PBKDF2 with HMAC-SHA-256, one block.
QByteArray DeriveKey(std::string_view password, const QByteArray& salt, int iterations) {
  const QByteArray key(password.data(), static_cast<qsizetype>(password.size()));
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
  mac.addData(salt);
  mac.addData(QByteArray::fromHex("00000001"));
  QByteArray u = mac.result();
  QByteArray out = u;
  for (int i = 1; i < iterations; ++i) {
    mac.reset();
    mac.addData(u);
    u = mac.result();
    for (int b = 0; b < out.size(); ++b) out[b] = static_cast<char>(out[b] ^ u[b]);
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
  const double iterations = rs.Fields(2).Value().toDouble();  // any stored number, compared before any cast
  if (!(iterations >= kMinIterations && iterations <= kMaxIterations)) {
    throw Error(kDamagedDatabase, "El archivo de información del grupo de trabajo '" + file.string() +
                                      "' no es válido: el número de iteraciones de la clave de la cuenta está "
                                      "fuera del intervalo admitido (" +
                                      std::to_string(kMinIterations) + " a " + std::to_string(kMaxIterations) + ").");
  }
  if (stored.size() != kHashBytes ||
      !SameBytes(DeriveKey(password, salt, static_cast<int>(iterations)), stored)) {
    throw Error::Of(kBadAccount);
  }
}

}  // namespace jet
