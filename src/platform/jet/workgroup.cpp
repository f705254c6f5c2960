#include "workgroup.h"

// The key derivation hashes with OpenSSL's SHA-256 state functions, part of its 1.1.1 interface:
// their state is a plain structure that is copied without allocating.
#define OPENSSL_API_COMPAT 10101
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "database.h"
#include "recordset.h"

namespace jet {
namespace {

constexpr int kHashBytes = 32;
// The iteration counts a log-on accepts: PBKDF2 needs one at least, and a count beyond the
// last would make the log-on endless (a damaged or hostile file).
constexpr int kMinIterations = 1;
constexpr int kMaxIterations = 1000000;

using Bytes = std::vector<unsigned char>;

void Check(int ok) {
  if (ok != 1) throw std::runtime_error("SHA-256 failed");
}

// The hash state's words as the digest's bytes (big-endian).
void StateBytes(const SHA256_CTX& state, unsigned char* out) {
  for (int w = 0; w < 8; ++w) {
    const SHA_LONG h = state.h[w];
    out[4 * w] = static_cast<unsigned char>(h >> 24);
    out[4 * w + 1] = static_cast<unsigned char>(h >> 16);
    out[4 * w + 2] = static_cast<unsigned char>(h >> 8);
    out[4 * w + 3] = static_cast<unsigned char>(h);
  }
}

// PBKDF2 with HMAC-SHA-256, one block. The keyed inner and outer states are hashed once and
// copied for each iteration (OpenSSL's own PBKDF2 copies a whole HMAC context each time, and
// copying a digest context allocates, which costs several times the hashing itself). After the
// first iteration every hashed message is one 32-byte digest behind the 64-byte key block: one
// block with SHA-256's padding fixed, so each hash is one compression of that block.
Bytes DeriveKey(std::string_view password, const Bytes& salt, int iterations) {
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
  step = inner;
  const unsigned char first[4] = {0, 0, 0, 1};
  Check(SHA256_Update(&step, salt.data(), salt.size()));
  Check(SHA256_Update(&step, first, sizeof first));
  Check(SHA256_Final(u, &step));
  step = outer;
  Check(SHA256_Update(&step, u, kHashBytes));
  Check(SHA256_Final(u, &step));
  unsigned char out[kHashBytes];
  std::copy(std::begin(u), std::end(u), out);

  // The last block of a 96-byte message (key block and digest): the digest, the end mark 0x80,
  // zeros and the message's length in bits (768), big-endian.
  unsigned char block[kBlock] = {};
  block[kHashBytes] = 0x80;
  block[kBlock - 2] = 0x03;
  std::copy(std::begin(u), std::end(u), block);
  // A compression reads and writes only the state's eight words: those are all that is copied.
  for (int i = 1; i < iterations; ++i) {
    std::copy(std::begin(inner.h), std::end(inner.h), step.h);
    SHA256_Transform(&step, block);
    StateBytes(step, block);
    std::copy(std::begin(outer.h), std::end(outer.h), step.h);
    SHA256_Transform(&step, block);
    StateBytes(step, block);
    for (int b = 0; b < kHashBytes; ++b) out[b] ^= block[b];
  }
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(pad, sizeof pad);
  return Bytes(std::begin(out), std::end(out));
}

bool SameBytes(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

std::string ToHex(const Bytes& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const unsigned char b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a stored hexadecimal text, read as the files have always been read: from the
// end, digits paired from the right, any other character passed over (a lone first digit is
// a byte of its own).
Bytes FromHex(std::string_view text) {
  Bytes bytes;
  bool low = true;
  for (std::size_t i = text.size(); i-- > 0;) {
    const int d = HexDigit(text[i]);
    if (d < 0) continue;
    if (low) bytes.push_back(static_cast<unsigned char>(d));
    else bytes.back() = static_cast<unsigned char>(bytes.back() | (d << 4));
    low = !low;
  }
  std::reverse(bytes.begin(), bytes.end());
  return bytes;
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
  Bytes salt(16, 0);
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) throw std::runtime_error("no random salt");
  const Bytes hash = DeriveKey(password, salt, iterations);
  auto rs = db->OpenDynaset("MSysAccounts", "Name = ?", {Value(user)});
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("Name") = Value(user);
  } else {
    rs.Edit();
  }
  rs.Fields("Salt") = Value(ToHex(salt));
  rs.Fields("Hash") = Value(ToHex(hash));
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
  const Bytes salt = FromHex(rs.Fields(0).Value().toText());
  const Bytes stored = FromHex(rs.Fields(1).Value().toText());
  const double iterations = rs.Fields(2).Value().toDouble();  // any stored number, compared before any cast
  if (!(iterations >= kMinIterations && iterations <= kMaxIterations)) {
    throw Error(kDamagedDatabase, "El archivo de información del grupo de trabajo '" + file.string() +
                                      "' no es válido: el número de iteraciones de la clave de la cuenta está "
                                      "fuera del intervalo admitido (" +
                                      std::to_string(kMinIterations) + " a " + std::to_string(kMaxIterations) + ").");
  }
  if (stored.size() != static_cast<std::size_t>(kHashBytes) ||
      !SameBytes(DeriveKey(password, salt, static_cast<int>(iterations)), stored)) {
    throw Error::Of(kBadAccount);
  }
}

}  // namespace jet
