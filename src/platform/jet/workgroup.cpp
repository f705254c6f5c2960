#include "workgroup.h"

// The key derivation hashes with OpenSSL's SHA-256 state functions, part of its 1.1.1 interface:
// their state is a plain structure that is copied without allocating.
#define OPENSSL_API_COMPAT 10101
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <algorithm>
#include <stdexcept>

#include "database.h"
#include "recordset.h"

namespace jet {
namespace {

constexpr int kHashBytes = 32;
// The iteration counts a log-on accepts: PBKDF2 needs one at least, and a count beyond the
// last would make the log-on endless (a damaged or hostile file).
constexpr int kMinIterations = 1;
constexpr int kMaxIterations = 1000000;

void Check(int ok) {
  if (ok != 1) throw std::runtime_error("SHA-256 failed");
}

// PBKDF2 with HMAC-SHA-256, one block. The keyed inner and outer states are hashed once and
// copied for each iteration (OpenSSL's own PBKDF2 copies a whole HMAC context each time, and
// copying a digest context allocates, which costs several times the hashing itself).
QByteArray DeriveKey(std::string_view password, const QByteArray& salt, int iterations) {
  constexpr int kBlock = 64;
  unsigned char key[kBlock] = {};
  if (password.size() > kBlock) {
    Check(EVP_Digest(password.data(), password.size(), key, nullptr, EVP_sha256(), nullptr));
  } else {
    std::copy(password.begin(), password.end(), key);
  }
  unsigned char pad[kBlock];
  SHA256_CTX inner, outer, step;
  for (int i = 0; i < kBlock; ++i) pad[i] = static_cast<unsigned char>(key[i] ^ 0x36);
  Check(SHA256_Init(&inner));
  Check(SHA256_Update(&inner, pad, kBlock));
  for (int i = 0; i < kBlock; ++i) pad[i] = static_cast<unsigned char>(key[i] ^ 0x5c);
  Check(SHA256_Init(&outer));
  Check(SHA256_Update(&outer, pad, kBlock));

  // U1 = HMAC(salt || 00000001), Un = HMAC(Un-1); the key is their exclusive or.
  unsigned char u[kHashBytes];
  const auto mac = [&](const void* data1, std::size_t size1, const void* data2, std::size_t size2) {
    step = inner;
    Check(SHA256_Update(&step, data1, size1));
    if (size2) Check(SHA256_Update(&step, data2, size2));
    Check(SHA256_Final(u, &step));
    step = outer;
    Check(SHA256_Update(&step, u, kHashBytes));
    Check(SHA256_Final(u, &step));
  };
  const unsigned char first[4] = {0, 0, 0, 1};
  mac(salt.constData(), static_cast<std::size_t>(salt.size()), first, sizeof first);
  unsigned char out[kHashBytes];
  std::copy(std::begin(u), std::end(u), out);
  for (int i = 1; i < iterations; ++i) {
    mac(u, kHashBytes, nullptr, 0);
    for (int b = 0; b < kHashBytes; ++b) out[b] ^= u[b];
  }
  return QByteArray(reinterpret_cast<const char*>(out), kHashBytes);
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

void Workgroup::SetAccount(const std::filesystem::path& file, std::string_view user, std::string_view password,
                           int iterations) {
  if (iterations < kMinIterations || iterations > kMaxIterations)
    throw std::invalid_argument("iteration count out of range");
  auto db = Database::Open(file);
  QByteArray salt(16, '\0');
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
  const QByteArray hash = DeriveKey(password, salt, iterations);
  auto rs = db->OpenDynaset("MSysAccounts", "Name = ?", {Value(user)});
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("Name") = Value(user);
  } else {
    rs.Edit();
  }
  rs.Fields("Salt") = Value(salt.toHex().toStdString());
  rs.Fields("Hash") = Value(hash.toHex().toStdString());
  rs.Fields("Iterations") = Value(iterations);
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
