#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "jet_fixture.h"
#include "workgroup.h"

namespace jet::test {
namespace {

class JetWorkgroup : public DatabaseTest {
 protected:
  JetWorkgroup() : workgroup_(folder_ / "sistema.mdw") {
    Workgroup::Create(workgroup_);
    Workgroup::SetAccount(workgroup_, "Admin", "Secreto-2009");
    db_.reset();
  }

  OpenOptions As(const std::string& user, const std::string& password) const {
    OpenOptions options;
    options.workgroup = workgroup_;
    options.user = user;
    options.password = password;
    return options;
  }

  std::filesystem::path workgroup_;
};

TEST_F(JetWorkgroup, AccountLogsOnWithItsPasswordWhateverTheCaseOfItsName) {
  for (const char* user : {"Admin", "ADMIN", "admin"}) {
    EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, user, "Secreto-2009"); }), 0) << user;
    EXPECT_EQ(ErrorNumberOf([&] { Database::Open(file_, As(user, "Secreto-2009")); }), 0) << user;
  }
}

TEST_F(JetWorkgroup, RefusedAccountsAndMissingFiles) {
  struct Case {
    const char* what;
    std::filesystem::path workgroup;
    std::string user;
    std::string password;
    std::filesystem::path database;
    int number;
  };
  const auto missing = folder_ / "otro.mdw";
  const auto notWorkgroup = file_;  // a database without accounts
  const auto text = folder_ / "texto.mdw";
  std::ofstream(text) << std::string(1024, 'z');
  const std::vector<Case> cases = {
      {"wrong password", workgroup_, "Admin", "secreto-2009", file_, kBadAccount},
      {"empty password", workgroup_, "Admin", "", file_, kBadAccount},
      {"unknown user", workgroup_, "Invitado", "Secreto-2009", file_, kBadAccount},
      {"missing workgroup", missing, "Admin", "Secreto-2009", file_, kWorkgroupMissing},
      {"database as workgroup", notWorkgroup, "Admin", "Secreto-2009", file_, kWorkgroupMissing},
      {"text as workgroup", text, "Admin", "Secreto-2009", file_, kWorkgroupMissing},
      {"missing database", workgroup_, "Admin", "Secreto-2009", folder_ / "nada.db", kFileNotFound},
  };
  for (const auto& c : cases) {
    OpenOptions options = As(c.user, c.password);
    options.workgroup = c.workgroup;
    EXPECT_EQ(ErrorNumberOf([&] { Database::Open(c.database, options); }), c.number) << c.what;
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::Create(workgroup_); }), kTableExists);
}

// The account is checked while the database is opened. With the database held by another
// program a refused account is still the answer, and it does not wait for the other program
// first (the wait here is an hour: a test that waited would be ended as hung); an accepted
// account meets the lock as before.
TEST_F(JetWorkgroup, ARefusedAccountIsTheAnswerWithoutWaitingForAHeldDatabase) {
  OtherConnection other = OpenOther(file_);
  sqlite3* raw = other.get();
  ASSERT_EQ(sqlite3_exec(raw, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  OpenOptions refused = As("Admin", "secreto-2009");
  refused.busyTimeoutMs = 3600 * 1000;
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(file_, refused); }), kBadAccount);
  OpenOptions accepted = As("Admin", "Secreto-2009");
  accepted.busyTimeoutMs = 0;
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(file_, accepted); }), kLockedExclusively);
  other.reset();
  EXPECT_EQ(ErrorNumberOf([&] { Database::Open(file_, accepted); }), 0);
}

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An opening that checks the account alongside reads and works in its transaction at once, but
// commits only for an account that passed: a refused one's transaction and its writes outside
// a transaction fail with the refusal, and leave the file as it was, byte for byte.
TEST_F(JetWorkgroup, AnAccountCheckedAlongsideCommitsNothingUntilItHasPassed) {
  Database::Open(file_)->Execute("CREATE TABLE t (a INTEGER)");
  const std::string before = Bytes(file_);
  OpenOptions refused = As("Admin", "secreto-2009");
  refused.checkAccountAlongside = true;
  {
    auto db = Database::Open(file_, refused);
    EXPECT_EQ(db->Lookup("SELECT count(*) FROM t").toInt(), 0);
    {
      Transaction t(*db);
      db->Execute("INSERT INTO t VALUES (1)");
      db->CreateTable(TableDef{"u", {{.name = "b", .type = dbLong}}, "PK_u", {"b"}});
      EXPECT_EQ(ErrorNumberOf([&] { t.Commit(); }), kBadAccount);
    }
    EXPECT_EQ(ErrorNumberOf([&] { db->Execute("INSERT INTO t VALUES (2)"); }), kBadAccount);
    EXPECT_EQ(ErrorNumberOf([&] { db->UseWriteAheadLog(); }), kBadAccount);
    EXPECT_EQ(ErrorNumberOf([&] { db->AwaitAccount(); }), kBadAccount);
    EXPECT_FALSE(db->UsesWriteAheadLog());
  }
  EXPECT_EQ(Bytes(file_), before);
  EXPECT_FALSE(std::filesystem::exists(file_.string() + "-journal"));

  OpenOptions accepted = As("Admin", "Secreto-2009");
  accepted.checkAccountAlongside = true;
  {
    auto db = Database::Open(file_, accepted);
    Transaction t(*db);
    db->Execute("INSERT INTO t VALUES (1)");
    t.Commit();
    db->Execute("INSERT INTO t VALUES (2)");
    EXPECT_EQ(ErrorNumberOf([&] { db->AwaitAccount(); }), 0);
  }
  EXPECT_EQ(Database::Open(file_)->Lookup("SELECT group_concat(a) FROM t").toText(), "1,2");
}

TEST_F(JetWorkgroup, SetAccountChangesThePasswordOfAnExistingAccount) {
  Workgroup::SetAccount(workgroup_, "ADMIN", "Nueva");
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "admin", "Secreto-2009"); }), kBadAccount);
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "Admin", "Nueva"); }), 0);
  EXPECT_EQ(Database::Open(workgroup_)->Lookup("SELECT count(*) FROM MSysAccounts").toInt(), 1);
}

// A password is derived with the production count unless its caller names another (a test
// family); the count goes beside the hash, and the log-on derives with the stored one.
TEST_F(JetWorkgroup, APasswordKeepsTheIterationCountItWasDerivedWith) {
  Workgroup::SetAccount(workgroup_, "Prueba", "Clave", 3);
  {
    auto wg = Database::Open(workgroup_);
    EXPECT_EQ(wg->Lookup("SELECT Iterations FROM MSysAccounts WHERE Name = 'Admin'").toInt(), 20000);
    EXPECT_EQ(wg->Lookup("SELECT Iterations FROM MSysAccounts WHERE Name = 'Prueba'").toInt(), 3);
  }
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "Prueba", "Clave"); }), 0);
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "Prueba", "clave"); }), kBadAccount);
  for (const int iterations : {0, 1000001})
    EXPECT_THROW(Workgroup::SetAccount(workgroup_, "Prueba", "Clave", iterations), std::invalid_argument) << iterations;
}

TEST_F(JetWorkgroup, StoresASaltedHashNeverThePassword) {
  Workgroup::SetAccount(workgroup_, "Otro", "Secreto-2009");
  {
    auto wg = Database::Open(workgroup_);
    EXPECT_EQ(wg->Lookup("SELECT count(DISTINCT Salt) FROM MSysAccounts").toInt(), 2);
    EXPECT_EQ(wg->Lookup("SELECT count(DISTINCT Hash) FROM MSysAccounts").toInt(), 2);
  }
  std::ifstream in(workgroup_, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find("Secreto-2009"), std::string::npos);
}

// A published PBKDF2-HMAC-SHA-256 test vector: password "password", salt "salt", 4096
// iterations, first 32 bytes of the key.
TEST_F(JetWorkgroup, HashIsPbkdf2WithHmacSha256) {
  Database::Open(workgroup_)->Execute(
      "INSERT INTO MSysAccounts (Name, Salt, Hash, Iterations) VALUES (?, ?, ?, ?)",
      {"Vector", "73616c74", "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a", 4096});
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "vector", "password"); }), 0);
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "vector", "passwore"); }), kBadAccount);
}

// A count stored in the file decides how long a log-on works: one outside a sane range (a
// damaged or hostile file) is refused at once, naming the file, instead of hanging the start.
TEST_F(JetWorkgroup, IterationCountsOutsideTheirRangeAreRefusedAtOnce) {
  const auto Count = [&](double iterations) {
    Database::Open(workgroup_)->Execute(
        "INSERT OR REPLACE INTO MSysAccounts (Name, Salt, Hash, Iterations) VALUES (?, ?, ?, ?)",
        {"Vector", "73616c74", "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a", iterations});
  };
  // Cheap cases first, so that without the check the test fails before it reaches a hang.
  for (const double iterations : {0.0, -5.0, 1000001.0, 2147483647.0}) {
    SCOPED_TRACE(iterations);
    Count(iterations);
    try {
      Workgroup::LogOn(workgroup_, "Vector", "password");
      ADD_FAILURE() << "logged on";
    } catch (const Error& e) {
      ASSERT_EQ(e.number(), kDamagedDatabase);
      EXPECT_NE(e.description().find("'" + workgroup_.string() + "' no es válido"), std::string::npos)
          << e.description();
      EXPECT_NE(e.description().find("iteraciones"), std::string::npos) << e.description();
    }
  }
  Count(1);  // inside the range: the password is checked (and the hash is for 4096)
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "Vector", "password"); }), kBadAccount);
  Count(4096);
  EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, "Vector", "password"); }), 0);
}

// Against OpenSSL's own PBKDF2: passwords longer than the hash block (hashed first), empty,
// with non-ASCII bytes, and one or a few iterations.
TEST_F(JetWorkgroup, HashAgreesWithOpenSslForLongAndEmptyPasswords) {
  struct Case {
    std::string password;
    std::string salt;
    int iterations;
  };
  const std::vector<Case> cases = {
      {std::string(100, 'k') + "fin", "sal-larga-0123456789", 3},
      {std::string(64, 'x'), "s", 2},
      {"", "salt", 5},
      {"contraseña", "ñ", 1},
  };
  auto wg = Database::Open(workgroup_);
  int n = 0;
  for (const Case& c : cases) {
    unsigned char key[32];
    ASSERT_EQ(PKCS5_PBKDF2_HMAC(c.password.data(), static_cast<int>(c.password.size()),
                                reinterpret_cast<const unsigned char*>(c.salt.data()), static_cast<int>(c.salt.size()),
                                c.iterations, EVP_sha256(), sizeof key, key),
              1);
    const auto hex = [](const unsigned char* bytes, std::size_t size) {
      std::string text;
      for (std::size_t i = 0; i < size; ++i) {
        static const char kDigits[] = "0123456789abcdef";
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
      }
      return text;
    };
    const std::string user = "caso" + std::to_string(n++);
    wg->Execute("INSERT INTO MSysAccounts (Name, Salt, Hash, Iterations) VALUES (?, ?, ?, ?)",
                {user, hex(reinterpret_cast<const unsigned char*>(c.salt.data()), c.salt.size()), hex(key, sizeof key),
                 c.iterations});
    EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, user, c.password); }), 0) << user;
    EXPECT_EQ(ErrorNumberOf([&] { Workgroup::LogOn(workgroup_, user, c.password + "x"); }), kBadAccount) << user;
  }
}

}  // namespace
}  // namespace jet::test
