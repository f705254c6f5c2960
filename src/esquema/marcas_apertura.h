// Which program of the family holds each declaration open. A declaration open in a program has
// its working rows there, which that program's Grabar writes back: another program that opened
// the same declaration would empty and copy them again under it. So each program that opens a
// declaration marks it, in a table of the family's database, as held by its process; another
// program refuses to open a declaration held by a process that still runs, and takes over the
// mark of one that provably ended (killed, crashed, or a machine started again since), so that
// no mark outlives its holder.
//
// A declaration here is its working key (ClaveDeclaracion::DondeTrabajo): the working
// declaration and each of its sent copies are marked apart, as their working rows are kept
// apart. The table is created by the first program that takes a mark (a database set up before
// it has none; with no table nobody holds a mark).
//
// A holder is one process of one machine: its host name, the machine's boot id
// (/proc/sys/kernel/random/boot_id, another at every start of the machine), the process-id
// namespace its id is numbered in, its id and its start time (field 22 of /proc/<pid>/stat, so
// that a later process given the same id is another holder). Another program can tell it ended
// only on the same machine, boot and namespace; elsewhere it counts as running.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "clave_declaracion.h"
#include "database.h"

namespace esquema {

// The table of the marks: one row per declaration held open, the declaration's working key
// (its primary key) and its holder.
inline constexpr std::string_view kTablaAbiertas = "ABIERTA917";
const jet::TableDef& DefAbiertas();

struct Titular {
  std::string maquina;   // host name
  std::string arranque;  // boot id of the machine; "" when it cannot be read
  std::string espacio;   // process-id namespace ("pid:[4026531836]"); "" when it cannot be read
  long long pid = 0;
  std::string inicio;    // start time, clock ticks after the boot; "" when it cannot be read

  bool operator==(const Titular&) const = default;

  // This process (read again only in a child process, whose id is another).
  static Titular EsteProceso();
  // The running process `pid` of this machine, boot and namespace; nullopt when none runs.
  static std::optional<Titular> DelProceso(long long pid);

  // Whether the holder may still run, as this process can tell: false only when it is of this
  // machine and it provably ended (another boot; or, in this boot and namespace, no process of
  // its id runs, the one that runs started at another time, or it ended and waits to be
  // reaped).
  bool PuedeSeguir() const;
};

// The holder of the mark of `clave`, when there is one (a holder that ended included).
std::optional<Titular> TitularDe(jet::Database& db, const ClaveDeclaracion& clave);

// Whether a process other than `titular` that may still run holds `clave` open. Reads only;
// without the table, false.
bool AbiertaEnOtro(jet::Database& db, const ClaveDeclaracion& clave, const Titular& titular = Titular::EsteProceso());

// "La declaración del RUC … del período … se encuentra abierta en otro programa." ("La
// declaración enviada …" for a sent copy).
std::string MensajeAbiertaEnOtro(const ClaveDeclaracion& clave);

// The mark of the one declaration a form holds open. Taking checks and writes in one
// transaction (a savepoint of the caller's when one is open): the check, and what the caller
// does after it in the same transaction, meet no other program's take in between. A mark taken
// in a caller's transaction that is rolled back is as if never taken (the one held before is
// held again). Holders of one process that take the same declaration share its mark: it is let
// go when the last of them lets it go.
class MarcaApertura {
 public:
  // `db` must outlive the mark; without one nothing is marked.
  explicit MarcaApertura(jet::Database* db, Titular titular = Titular::EsteProceso());
  // Lets go the mark it holds; a failure is swallowed (the mark then goes at the program's end,
  // or when another program finds its holder ended).
  ~MarcaApertura();
  MarcaApertura(const MarcaApertura&) = delete;
  MarcaApertura& operator=(const MarcaApertura&) = delete;

  // Takes the mark of `clave` and lets go the one held before, of another declaration: true.
  // False, and nothing written, when a process that may still run holds it; the one held
  // before is still held. Errors of the database are raised (nothing of this call stays).
  bool Toma(const ClaveDeclaracion& clave);
  // Lets go the mark held, if any (errors raised; the mark is then still held).
  void Suelta();
  // The declaration held, when one is.
  std::optional<ClaveDeclaracion> Tenida() const;

 private:
  struct Estado;
  jet::Database* db_;
  Titular titular_;
  std::shared_ptr<Estado> estado_;
};

}  // namespace esquema
