#include "workgroup.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <QByteArray>
#include <QRandomGenerator>
#include <algorithm>
#include <new>
#include <stdexcept>

#include "database.h"
#include "recordset.h"

namespace jet {
namespace {

constexpr int kIterations = 20000;
constexpr int kHashBytes = 32;
// The iteration counts a log-on accepts: PBKDF2 needs one at least, and a count beyond the
// last would make the log-on endless (a damaged or hostile file).
constexpr int kMinIterations = 1;
constexpr int kMaxIterations = 1000000;

// A SHA-256 digest state of OpenSSL's.
struct Digest {
  Digest() : ctx(EVP_MD_CTX_new()) {
    if (!ctx) throw std::bad_alloc();
  }
  ~Digest() { EVP_MD_CTX_free(ctx); }
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;
  EVP_MD_CTX* ctx;
};

void Check(int ok) {
  if (ok != 1) throw std::runtime_error("SHA-256 failed");
}

// PBKDF2 with HMAC-SHA-256, one block. The keyed inner and outer states are hashed once and
// copied for each iteration (OpenSSL's own PBKDF2 copies a whole HMAC context each time,
// which costs it several times as much).
QByteArray DeriveKey(std::string_view password, const QByteArray& salt, int iterations) {
  constexpr int kBlock = 64;
  const EVP_MD* sha256 = EVP_sha256();
  unsigned char key[kBlock] = {};
  if (password.size() > kBlock) {
    Check(EVP_Digest(password.data(), password.size(), key, nullptr, sha256, nullptr));
  } else {
    std::copy(password.begin(), password.end(), key);
  }
  unsigned char pad[kBlock];
  Digest inner, outer, step;
  for (int i = 0; i < kBlock; ++i) pad[i] = static_cast<unsigned char>(key[i] ^ 0x36);
  Check(EVP_DigestInit_ex(inner.ctx, sha256, nullptr));
  Check(EVP_DigestUpdate(inner.ctx, pad, kBlock));
  for (int i = 0; i < kBlock; ++i) pad[i] = static_cast<unsigned char>(key[i] ^ 0x5c);
  Check(EVP_DigestInit_ex(outer.ctx, sha256, nullptr));
  Check(EVP_DigestUpdate(outer.ctx, pad, kBlock));

  // U1 = HMAC(salt || 00000001), Un = HMAC(Un-1); the key is their exclusive or.
  unsigned char u[kHashBytes];
  const auto mac = [&](const void* data1, std::size_t size1, const void* data2, std::size_t size2) {
    Check(EVP_MD_CTX_copy_ex(step.ctx, inner.ctx));
    Check(EVP_DigestUpdate(step.ctx, data1, size1));
    if (size2) Check(EVP_DigestUpdate(step.ctx, data2, size2));
    Check(EVP_DigestFinal_ex(step.ctx, u, nullptr));
    Check(EVP_MD_CTX_copy_ex(step.ctx, outer.ctx));
    Check(EVP_DigestUpdate(step.ctx, u, kHashBytes));
    Check(EVP_DigestFinal_ex(step.ctx, u, nullptr));
  };
  const unsigned char first[4] = {0, 0, 0, 1};
  mac(salt.constData(), static_cast<std::size_t>(salt.size()), first, sizeof first);
  QByteArray out(reinterpret_cast<const char*>(u), kHashBytes);
  for (int i = 1; i < iterations; ++i) {
    mac(u, kHashBytes, nullptr, 0);
    for (int b = 0; b < kHashBytes; ++b) out[b] = static_cast<char>(out[b] ^ static_cast<char>(u[b]));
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
