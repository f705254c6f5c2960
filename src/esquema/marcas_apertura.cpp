#include "marcas_apertura.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "fuentes.h"
#include "recordset.h"

namespace esquema {
namespace {

// ---- The process as the operating system tells it ----

std::string Linea(const char* ruta) {
  std::ifstream in(ruta);
  std::string linea;
  if (in) std::getline(in, linea);
  return linea;
}

std::string Maquina() {
  char nombre[HOST_NAME_MAX + 1] = {};
  if (gethostname(nombre, sizeof nombre - 1) != 0) return {};
  return nombre;
}

std::string EspacioDeProcesos() {
  char destino[128] = {};
  const ssize_t n = readlink("/proc/self/ns/pid", destino, sizeof destino - 1);
  return n > 0 ? std::string(destino, static_cast<std::size_t>(n)) : std::string();
}

// What /proc/<pid>/stat tells of a process: its state letter and its start time.
struct Estadistica {
  char estado = '?';
  std::string inicio;
};

// nullopt when the file cannot be read (no such process, or none this process may look at).
std::optional<Estadistica> LeeEstadistica(long long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string texto;
  if (!in || !std::getline(in, texto)) return std::nullopt;
  // The command's name, between parentheses, may hold blanks and parentheses itself: the fields
  // after it are counted from the last ")". The state is field 3, the start time field 22.
  const std::size_t fin = texto.rfind(')');
  if (fin == std::string::npos) return std::nullopt;
  std::istringstream campos(texto.substr(fin + 1));
  std::vector<std::string> resto;
  for (std::string c; campos >> c;) resto.push_back(std::move(c));
  if (resto.size() < 20 || resto[0].size() != 1) return std::nullopt;
  return Estadistica{resto[0][0], resto[19]};
}

// A state of a process that has ended: a zombie waiting to be reaped, or dead.
bool Terminado(char estado) { return estado == 'Z' || estado == 'X' || estado == 'x'; }

// ---- The marks' table ----

// Whether the table exists, asked of the file itself: another program may have made it after
// this connection read the schema, which a statement notices and TableExists alone does not.
bool HayTabla(jet::Database& db) {
  return !db.Lookup("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                    {jet::Value(std::string(kTablaAbiertas))})
              .isNull();
}

void CreaSiFalta(jet::Database& db) {
  if (!HayTabla(db)) db.CreateTable(DefAbiertas());
}

constexpr std::string_view kColumnasTitular = "maquina, arranque, espacio, pid, inicio";

jet::Params ValoresDe(const Titular& t) {
  return {jet::Value(t.maquina), jet::Value(t.arranque), jet::Value(t.espacio), jet::Value(t.pid), jet::Value(t.inicio)};
}

// The holder's own condition: "maquina = ? AND ... AND inicio = ?".
std::string DondeTitular() { return "maquina = ? AND arranque = ? AND espacio = ? AND pid = ? AND inicio = ?"; }

std::optional<Titular> Lee(jet::Database& db, const ClaveDeclaracion& clave) {
  const auto donde = clave.DondeTrabajo();
  auto rs = db.OpenSnapshot("SELECT " + std::string(kColumnasTitular) + " FROM " + std::string(kTablaAbiertas) +
                                " WHERE " + donde.sql,
                            donde.params);
  if (rs.Eof()) return std::nullopt;
  const auto texto = [&](int i) {
    const jet::Value v = rs.Fields(i).Value();
    return v.isNull() ? std::string() : v.toText();
  };
  Titular t{texto(0), texto(1), texto(2), 0, texto(4)};
  const jet::Value pid = rs.Fields(3).Value();
  t.pid = pid.isNull() ? 0 : pid.toInt();
  return t;
}

// Checks and takes the mark of `clave` for `titular` in the caller's transaction: true when it
// is `titular`'s now (taken, taken over from a holder that ended, or held already).
bool TomaEn(jet::Database& db, const ClaveDeclaracion& clave, const Titular& titular) {
  CreaSiFalta(db);
  const auto ins = clave.ValoresTrabajo();
  jet::Params valores = ins.params;
  for (jet::Value& v : ValoresDe(titular)) valores.push_back(std::move(v));
  // The usual case, one statement: nobody holds it.
  if (db.Execute("INSERT INTO " + std::string(kTablaAbiertas) + " (" + ins.columnas + ", " +
                     std::string(kColumnasTitular) + ") VALUES (" + ins.marcas + ", ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING",
                 valores) == 1)
    return true;
  const std::optional<Titular> actual = Lee(db, clave);
  if (actual && *actual == titular) return true;
  if (actual && actual->PuedeSeguir()) return false;
  // Its holder ended: the mark is taken over.
  const auto donde = clave.DondeTrabajo();
  jet::Params cambio = ValoresDe(titular);
  cambio.insert(cambio.end(), donde.params.begin(), donde.params.end());
  db.Execute("UPDATE " + std::string(kTablaAbiertas) +
                 " SET maquina = ?, arranque = ?, espacio = ?, pid = ?, inicio = ? WHERE " + donde.sql,
             cambio);
  return true;
}

void BorraEn(jet::Database& db, const ClaveDeclaracion& clave, const Titular& titular) {
  if (!HayTabla(db)) return;
  const auto donde = clave.DondeTrabajo();
  jet::Params valores = donde.params;
  for (jet::Value& v : ValoresDe(titular)) valores.push_back(std::move(v));
  db.Execute("DELETE FROM " + std::string(kTablaAbiertas) + " WHERE " + donde.sql + " AND " + DondeTitular(), valores);
}

// ---- The holders of one process that share a mark ----

// How many holders of this process hold each mark, by database file, holder and declaration.
class Comparten {
 public:
  static Comparten& Todos() {
    static Comparten comparten;
    return comparten;
  }
  int Cuantos(const std::string& k) {
    std::lock_guard<std::mutex> l(m_);
    const auto it = n_.find(k);
    return it == n_.end() ? 0 : it->second;
  }
  void Suma(const std::string& k, int d) {
    std::lock_guard<std::mutex> l(m_);
    if ((n_[k] += d) <= 0) n_.erase(k);
  }

 private:
  std::mutex m_;
  std::map<std::string, int> n_;
};

std::string Separa(std::string s) { return s + '\x1f'; }

std::string DelArchivo(jet::Database& db, const Titular& t) {
  return Separa(db.Name().string()) + Separa(t.maquina) + Separa(t.arranque) + Separa(t.espacio) +
         Separa(std::to_string(t.pid)) + Separa(t.inicio);
}

std::string Compartida(jet::Database& db, const Titular& t, const ClaveDeclaracion& c) {
  return DelArchivo(db, t) + Separa(c.Ruc()) + Separa(c.Periodo()) + Separa(c.Formulario()) + Separa(c.MarcaTrabajo());
}

}  // namespace

const jet::TableDef& DefAbiertas() {
  static const jet::TableDef kDef = [] {
    using namespace fuentes;
    const auto texto = [](std::string nombre, int n) {
      jet::FieldDef c = Texto(std::move(nombre), n);
      c.allowZeroLength = true;
      return c;
    };
    jet::FieldDef marca = texto(std::string(kMarcaTrabajo), 3);
    marca.required = true;
    marca.defaultText = "";
    return Tabla(std::string(kTablaAbiertas),
                 {Byte("TIP_DOC_D"), texto("DOC_ID_D", 15), texto("PERIODO", 6), texto("FORMULARIO", 4), marca,
                  texto("maquina", 255), texto("arranque", 40), texto("espacio", 40), Largo("pid"),
                  texto("inicio", 20)},
                 {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", std::string(kMarcaTrabajo)});
  }();
  return kDef;
}

// ---- Titular ----

Titular Titular::EsteProceso() {
  static std::mutex m;
  static Titular kEste;
  std::lock_guard<std::mutex> l(m);
  const long long pid = getpid();
  if (kEste.pid != pid) {
    Titular t{Maquina(), Linea("/proc/sys/kernel/random/boot_id"), EspacioDeProcesos(), pid, {}};
    if (const auto e = LeeEstadistica(pid)) t.inicio = e->inicio;
    kEste = std::move(t);
  }
  return kEste;
}

std::optional<Titular> Titular::DelProceso(long long pid) {
  const auto e = LeeEstadistica(pid);
  if (!e || Terminado(e->estado)) return std::nullopt;
  Titular t = EsteProceso();
  t.pid = pid;
  t.inicio = e->inicio;
  return t;
}

bool Titular::PuedeSeguir() const {
  const Titular yo = EsteProceso();
  if (maquina != yo.maquina) return true;  // another machine's processes are not ours to see
  if (!arranque.empty() && !yo.arranque.empty() && arranque != yo.arranque) return false;  // started again since
  if (espacio.empty() || espacio != yo.espacio || pid <= 0) return true;  // numbered elsewhere
  if (const auto e = LeeEstadistica(pid)) {
    if (Terminado(e->estado)) return false;
    return inicio.empty() || e->inicio == inicio;  // another start time: another process
  }
  // Unreadable: ended only when no process of its id exists at all.
  return !(kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// ---- Marks ----

std::optional<Titular> TitularDe(jet::Database& db, const ClaveDeclaracion& clave) {
  if (!HayTabla(db)) return std::nullopt;
  return Lee(db, clave);
}

bool AbiertaEnOtro(jet::Database& db, const ClaveDeclaracion& clave, const Titular& titular) {
  const std::optional<Titular> t = TitularDe(db, clave);
  return t && *t != titular && t->PuedeSeguir();
}

std::string MensajeAbiertaEnOtro(const ClaveDeclaracion& clave) {
  return std::string("La declaración ") + (clave.Historica() ? "enviada " : "") + "del RUC " + clave.Ruc() +
         " del período " + clave.Periodo() + " se encuentra abierta en otro programa.";
}

// ---- MarcaApertura ----

struct MarcaApertura::Estado {
  std::optional<ClaveDeclaracion> tenida;
};

MarcaApertura::MarcaApertura(jet::Database* db, Titular titular)
    : db_(db), titular_(std::move(titular)), estado_(std::make_shared<Estado>()) {}

MarcaApertura::~MarcaApertura() {
  try {
    Suelta();
  } catch (const jet::Error&) {
  }
}

std::optional<ClaveDeclaracion> MarcaApertura::Tenida() const { return estado_->tenida; }

bool MarcaApertura::Toma(const ClaveDeclaracion& clave) {
  if (!db_ || estado_->tenida == clave) return true;
  const std::optional<ClaveDeclaracion> previa = estado_->tenida;
  Comparten& comparten = Comparten::Todos();
  const std::string nueva = Compartida(*db_, titular_, clave);
  const std::string antes = previa ? Compartida(*db_, titular_, *previa) : std::string();
  {
    jet::Transaction t(*db_);
    if (!TomaEn(*db_, clave, titular_)) return false;
    // The one held before goes with its last holder of this process.
    if (previa && comparten.Cuantos(antes) <= 1) BorraEn(*db_, *previa, titular_);
    t.Commit();
  }
  comparten.Suma(nueva, 1);
  if (previa) comparten.Suma(antes, -1);
  estado_->tenida = clave;
  // Undone with the caller's transaction: the table is as before, and so is what is held.
  std::weak_ptr<Estado> estado = estado_;
  db_->AfterCommit([] {}, [estado, nueva, antes, previa] {
    Comparten::Todos().Suma(nueva, -1);
    if (previa) Comparten::Todos().Suma(antes, 1);
    if (const auto e = estado.lock()) e->tenida = previa;
  });
  return true;
}

void MarcaApertura::Suelta() {
  if (!db_ || !estado_->tenida) return;
  const ClaveDeclaracion clave = *estado_->tenida;
  Comparten& comparten = Comparten::Todos();
  const std::string k = Compartida(*db_, titular_, clave);
  if (comparten.Cuantos(k) <= 1) {
    jet::Transaction t(*db_);
    BorraEn(*db_, clave, titular_);
    t.Commit();
  }
  comparten.Suma(k, -1);
  estado_->tenida.reset();
  std::weak_ptr<Estado> estado = estado_;
  db_->AfterCommit([] {}, [estado, k, clave] {
    Comparten::Todos().Suma(k, 1);
    if (const auto e = estado.lock()) e->tenida = clave;
  });
}

}  // namespace esquema
