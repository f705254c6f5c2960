/*
 * Builds and runs the statements on one declaration's rows and tells listeners of the changes once
 * they are committed. Reads, updates and deletes take their condition from Donde, while Inserta
 * writes the key columns itself. A write that changed rows goes through Avisa to Avisos::Anota,
 * which queues the notice and asks the database for a callback at commit; Envia then hands the
 * queue to the listeners. That callback holds a pointer to the Avisos object, which must therefore
 * outlive any transaction in which it noted a change.
 */
#include "filas.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "esquema.h"

namespace esquema {

// ---- Notices ----

int Avisos::Escucha(Oyente oyente) {
  // Numbers start at 1 and are not given out again after Deja, so 0 can stand for "not listening".
  oyentes_.emplace_back(++siguiente_, std::move(oyente));
  return siguiente_;
}

void Avisos::Deja(int numero) {
  // A number that is not registered removes nothing, so calling Deja twice does no harm.
  std::erase_if(oyentes_, [numero](const auto& o) { return o.first == numero; });
}

void Avisos::Anota(jet::Database& db, Aviso aviso) {
  // Notices are equal when family, copy and declaration agree: three updates of one family in a
  // transaction leave one notice, at the place of the first.
  if (std::find(pendientes_.begin(), pendientes_.end(), aviso) == pendientes_.end())
    pendientes_.push_back(std::move(aviso));
  if (solicitado_) return;
  // One sending per commit, asked by the first change noted; a rollback of the level that asked
  // forgets what waited. (A change of an inner level rolled back after the request may still be
  // told: a listener reads the rows again and finds them as they are.)
  solicitado_ = true;
  // The flag is raised before this call because, with no transaction open, the first callback runs
  // at once. Raised afterwards it would stay true, and no later change would ask for a sending.
  db.AfterCommit(
      [this] {
        // Lowered before sending, so that a change made by a listener can ask for a sending of its
        // own, and so that an exception from Envia does not leave it raised.
        solicitado_ = false;
        Envia();
      },
      [this] {
        solicitado_ = false;
        pendientes_.clear();
      });
}

void Avisos::Envia() {
  if (enviando_) return;  // the sending under way tells this too
  enviando_ = true;
  std::exception_ptr primero;
  while (!pendientes_.empty()) {
    // Emptying the queue first keeps the batch fixed while listeners read it; what they change
    // meanwhile collects in the queue for the next round. A listener that changes rows every time
    // it is told would keep this loop running.
    const std::vector<Aviso> lote = std::exchange(pendientes_, {});
    // Copied once per batch: a listener removed midway may still get the current batch, and one
    // added midway hears from the next batch on.
    const auto oyentes = oyentes_;  // a listener may stop listening while told
    for (const auto& [numero, oyente] : oyentes) {
      try {
        oyente(lote);
      } catch (...) {
        // One failing listener does not keep the others from being told; only the first exception
        // is kept.
        if (!primero) primero = std::current_exception();
      }
    }
  }
  // Must come before the rethrow, or every later sending would return at the guard above.
  enviando_ = false;
  // The rows are already committed by now, so the exception undoes nothing.
  if (primero) std::rethrow_exception(primero);
}

// ---- Rows ----

Filas::Filas(jet::Database& db, std::string_view familia, ClaveDeclaracion clave, Copia copia, Avisos* avisos)
    : db_(db), clave_(std::move(clave)), copia_(copia), avisos_(avisos) {
  const esquema::Familia* f = BuscaFamilia(familia);
  if (!f) f = BuscaSoloTrabajo(familia);
  if (!f) throw std::invalid_argument(std::string(familia) + " is no table family");
  familia_ = f->raiz;
  // Uses clave_ and not the parameter clave, which was moved from in the initializer list.
  tabla_ = copia == Copia::Clave ? clave_.Tabla(f->raiz) : f->trabajo;
  if (tabla_.empty()) throw std::invalid_argument(std::string(familia) + " has no such copy");
}

ClaveDeclaracion::Condicion Filas::Donde(const Igualdades& donde, std::span<const Entre> entre) const {
  // A working table holds the rows of every declaration open in the family's programs, each
  // under its working key.
  ClaveDeclaracion::Condicion c = copia_ == Copia::Trabajo ? clave_.DondeTrabajo() : clave_.Donde();
  // Values are appended in the order of their question marks: the declaration's first, then these,
  // then both bounds of each range. A null value matches no row, since in SQL nothing equals null.
  for (const auto& [columna, valor] : donde) {
    c.sql += " AND \"" + columna + "\" = ?";
    c.params.push_back(valor);
  }
  for (const Entre& e : entre) {
    // The cast makes box numbers held as text compare as numbers: between 100 and 199, "99" is
    // left out, though as text it sorts after "100".
    c.sql += " AND CAST(\"" + e.columna + "\" AS INTEGER) BETWEEN ? AND ?";
    c.params.emplace_back(e.desde);
    c.params.emplace_back(e.hasta);
  }
  return c;
}

namespace {

std::string Where(const ClaveDeclaracion::Condicion& c) { return c.sql.empty() ? "" : " WHERE " + c.sql; }

}  // namespace

jet::Recordset Filas::Lista(std::string_view columnas, const Igualdades& donde, std::string_view orden,
                            std::span<const Entre> entre) {
  const auto c = Donde(donde, entre);
  // The column list and the order go into the statement as given, so a name that needs quotes must
  // arrive with them.
  std::string sql = "SELECT " + std::string(columnas) + " FROM \"" + tabla_ + "\"" + Where(c);
  if (!orden.empty()) sql += " ORDER BY " + std::string(orden);
  return db_.OpenSnapshot(sql, c.params);
}

long long Filas::Cuenta(const Igualdades& donde, std::span<const Entre> entre) {
  const auto c = Donde(donde, entre);
  return db_.Lookup("SELECT count(*) FROM \"" + tabla_ + "\"" + Where(c), c.params).toInt();
}

double Filas::Suma(std::string_view expresion, const Igualdades& donde, std::span<const Entre> entre,
                   bool recordada) {
  const auto c = Donde(donde, entre);
  // TOTAL gives 0.0 where SUM would give null, that is, without rows or with nothing but nulls.
  const std::string sql = "SELECT TOTAL(" + std::string(expresion) + ") FROM \"" + tabla_ + "\"" + Where(c);
  return (recordada ? db_.LookupRemembered(sql, c.params) : db_.Lookup(sql, c.params)).toDouble();
}

void Filas::Inserta(const Igualdades& valores) {
  Igualdades fila = {{"TIP_DOC_D", jet::Value(kTipoDocRuc)},
                     {"DOC_ID_D", jet::Value(clave_.Ruc())},
                     {"PERIODO", jet::Value(clave_.Periodo())},
                     {"FORMULARIO", jet::Value(clave_.Formulario())}};
  // Only one of the two marks is added: the working mark in a working table, CORREL in a history
  // table. A stored table gets neither.
  if (copia_ == Copia::Trabajo) fila.emplace_back(std::string(kMarcaTrabajo), jet::Value(clave_.MarcaTrabajo()));
  else if (clave_.Historica()) fila.emplace_back("CORREL", jet::Value(clave_.Correl()));
  for (const auto& v : valores) {
    // The comparison ignores case, so "periodo" is caught against PERIODO. As the row grows inside
    // this loop, a column given twice in valores is refused too, before anything reaches the
    // database.
    const auto igual = std::find_if(fila.begin(), fila.end(), [&](const auto& f) { return jet::SameName(f.first, v.first); });
    if (igual != fila.end()) throw std::invalid_argument("the key column " + v.first + " comes from the declaration");
    fila.push_back(v);
  }
  std::string columnas, marcas;
  jet::Params params;
  for (const auto& [columna, valor] : fila) {
    columnas += (columnas.empty() ? "\"" : ", \"") + columna + "\"";
    marcas += marcas.empty() ? "?" : ", ?";
    params.push_back(valor);
  }
  db_.Execute("INSERT INTO \"" + tabla_ + "\" (" + columnas + ") VALUES (" + marcas + ")", params);
  Avisa(1);
}

long Filas::Actualiza(const Igualdades& donde, const Igualdades& valores) {
  // Without values the SET list would be empty and the statement invalid; nothing is run or told.
  if (valores.empty()) return 0;
  std::string sets;
  jet::Params params;
  for (const auto& [columna, valor] : valores) {
    sets += (sets.empty() ? "\"" : ", \"") + columna + "\" = ?";
    params.push_back(valor);
  }
  const auto c = Donde(donde);
  // The condition's values go last because its question marks follow those of SET.
  params.insert(params.end(), c.params.begin(), c.params.end());
  const long n = db_.Execute("UPDATE \"" + tabla_ + "\" SET " + sets + Where(c), params);
  Avisa(n);
  return n;
}

long Filas::Borra(const Igualdades& donde, std::span<const Entre> entre) {
  const auto c = Donde(donde, entre);
  const long n = db_.Execute("DELETE FROM \"" + tabla_ + "\"" + Where(c), c.params);
  Avisa(n);
  return n;
}

void Filas::Avisa(long cambiadas) {
  // A statement that touched no row tells nothing, and a null avisos_ turns notices off for this
  // object.
  if (avisos_ && cambiadas > 0)
    avisos_->Anota(db_, {familia_, copia_, clave_});
}

}  // namespace esquema
