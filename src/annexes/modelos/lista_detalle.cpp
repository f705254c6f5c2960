/*
 * Reads a register's rows into datos_ with one SELECT and keeps them current by listening to the
 * notices. The count, the totals and the limit are worked out from the rows held there, so they
 * follow the last read and need Lee to have run. Seleccion gives the same extra equalities to the
 * read and to the delete, so a delete stays within what the list shows. The members set by the
 * dispatcher feed both the declaration's key and that selection.
 */
#include "lista_detalle.h"

#include <cstdint>
#include <span>

#include "filas_detalle.h"
#include "valores_miembro.h"
#include "vb.h"

namespace anexos {

namespace {

// The sum of Val of a column over the rows just read, as the database's SUM(Val(column)) gives
// it: Null without a value; whole while every value is whole (and fits), else a fractional
// number added row after row. The rows are the ones the list read: no second query over them.
jet::Value SumaVal(const jet::QueryModel& filas, int columna) {
  std::int64_t entera = 0;
  double suma = 0;
  bool hay = false, fraccion = false;
  for (int i = 0, n = filas.rowCount(); i < n; ++i) {
    const jet::Value v = filas.value(i, columna);
    if (v.isNull()) continue;
    hay = true;
    if (v.isInteger() || v.isBool()) {
      const std::int64_t x = v.toInt();
      // The fractional sum runs beside the whole one from the first row, so nothing is lost when a
      // fraction turns up late: 2, 3 and then 0.5 leave entera at 5 and suma at 5.5, and suma is
      // returned.
      suma += static_cast<double>(x);
      // On overflow entera is left with a wrapped value; raising fraccion stops it from being used
      // again or returned.
      if (!fraccion && __builtin_add_overflow(entera, x, &entera)) fraccion = true;
      continue;
    }
    // A text or a date makes the total fractional even when its number is whole: "12" adds 12 to
    // suma only.
    fraccion = true;
    if (v.isDouble()) suma += v.toDouble();
    else suma += vb::Val(v.isDate() ? vb::ToStored(v.date()) : v.text());
  }
  if (!hay) return jet::Value();
  return fraccion ? jet::Value(suma) : jet::Value(static_cast<long long>(entera));
}

}  // namespace

ListaDetalle::ListaDetalle(const DescriptorLista& d, jet::Database& db, esquema::Avisos& avisos)
    : ListaDetalle(d, db, [&avisos]() -> esquema::Avisos& { return avisos; }) {}

ListaDetalle::ListaDetalle(const DescriptorLista& d, jet::Database& db, std::function<esquema::Avisos&()> avisos)
    : d_(d), db_(db), avisos_(std::move(avisos)) {}

ListaDetalle::~ListaDetalle() {
  // The listener holds `this`, so it must be taken off before the list goes. A null escucha_ means
  // that Lee never got as far as listening.
  if (escucha_ != nullptr) escucha_->Deja(oyente_);
}

void ListaDetalle::PonMiembro(std::string_view nombre, ModObjetos::Miembro valor) {
  valores_[std::string(nombre)] = std::move(valor);
}

std::string ListaDetalle::Miembro(std::string_view nombre) const { return TextoMiembro(valores_, nombre); }

bool ListaDetalle::Historico() const { return VerdadMiembro(valores_, "bHistorico"); }

esquema::ClaveDeclaracion ListaDetalle::Clave() const {
  return ClaveDetalle(TextoMiembro(valores_, "sRuc"), Historico(), TextoMiembro(valores_, "sCorrel"));
}

esquema::Filas ListaDetalle::Filas() const { return FilasDetalle(db_, d_.tabla, Clave(), avisos_()); }

esquema::Igualdades ListaDetalle::Seleccion() const {
  esquema::Igualdades donde;
  for (const ColumnaFija& f : d_.seleccion) donde.emplace_back(std::string(f.columna), f.valor);
  for (const ColumnaMiembro& m : d_.seleccionMiembros) {
    const std::string v = TextoMiembro(valores_, m.miembro);
    // A numeric column is compared with a number, not with text; a missing member reads as "" and
    // so compares as 0.
    donde.emplace_back(std::string(m.columna), m.numero ? jet::Value(vb::Val(v)) : jet::Value(v));
  }
  return donde;
}

void ListaDetalle::Lee() {
  const esquema::Filas filas = Filas();
  const esquema::ClaveDeclaracion::Condicion donde = filas.Donde(Seleccion());
  std::string sql = "SELECT *";
  if (!d_.columnasExtra.empty()) sql += ", " + std::string(d_.columnasExtra);
  sql += " FROM " + filas.Tabla() + " WHERE " + donde.sql;
  datos_.SetRecordSource(db_, sql, donde.params);
  datos_.Refresh();
  // A second Lee reads the rows again but must not add a second listener. Since this comes after
  // Refresh, a read that throws leaves none behind.
  if (escucha_ != nullptr) return;
  // The notices found now are kept, so the destructor leaves the same object even if avisos_ would
  // by then give another.
  escucha_ = &avisos_();
  oyente_ = escucha_->Escucha(
      [this, familia = filas.Familia(), copia = CopiaDetalle(d_.tabla)](std::span<const esquema::Aviso> lote) {
        // A lote may name this register several times; the first match reads everything again, so
        // the rest is skipped.
        for (const esquema::Aviso& a : lote) {
          if (a.familia != familia || a.copia != copia) continue;
          datos_.Refresh();
          if (alCambiar) alCambiar();
          return;
        }
      });
}

namespace {

std::string Suma(const declaracion::ControlDatos& datos, std::string_view columna, std::string_view formato) {
  const jet::QueryModel* filas = datos.Modelo();
  // Before there is a model to read the sum is Null, and the text comes out empty as for a sum of
  // nothing.
  const jet::Value s = filas ? SumaVal(*filas, filas->column(columna)) : jet::Value();
  return s.isNull() ? std::string() : vb::Format(s.toText(), formato);
}

}  // namespace

std::string ListaDetalle::Total() const {
  if (d_.sumaDe.empty()) return std::to_string(datos_.RecordCount());
  return Suma(datos_, d_.sumaDe, d_.formatoTotal);
}

std::string ListaDetalle::OtroTotal(std::size_t i) const {
  const TotalLista& t = d_.otrosTotales.at(i);
  return Suma(datos_, t.sumaDe, t.formato);
}

std::optional<std::string> ListaDetalle::Limite() const {
  const long filas = datos_.RecordCount();
  // A limit of 0 means none. With a limit of 500, 499 rows pass and 500 are refused, the message
  // ending in "500".
  if (d_.alta.limite == 0 || filas < static_cast<long>(d_.alta.limite)) return std::nullopt;
  return std::string(d_.alta.mensajeLimite) + std::to_string(filas);
}

void ListaDetalle::Borra(const std::vector<jet::Value>& celdas) {
  // Cells pair with the key columns by position, so the caller passes them in the order of
  // `eliminar`.
  esquema::Igualdades donde = Seleccion();
  for (std::size_t i = 0; i < d_.baja.eliminar.size() && i < celdas.size(); ++i)
    donde.emplace_back(std::string(d_.baja.eliminar[i].columna), celdas[i]);
  jet::Transaction t(db_);
  Filas().Borra(donde);
  t.Commit();
}

void ListaDetalle::Resultado(const std::string& total) {
  const std::string_view formato = d_.salida.formatoResultado.empty() ? d_.formatoTotal : d_.salida.formatoResultado;
  // A count goes back as it stands, without a picture, and an empty text stays empty instead of
  // being formatted as a number.
  valores_["sTotal"] = d_.sumaDe.empty() || total.empty() ? total : vb::Format(total, formato);
}

}  // namespace anexos
