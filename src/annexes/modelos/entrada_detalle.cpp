/*
 * Holds what an entry's fields contain, keyed by control name, and turns it into lookups and
 * writes on the descriptor's working table. Loading puts the caller's key values into the fields
 * first, finds the row through the conditions `Igualdades` builds from them, then fills the rest;
 * the duplicate test and the store use the same conditions. When a view is passed, loading and
 * clearing go through it; otherwise the fields are set directly in the form `Mostrado` gives.
 * `Graba` runs neither `Valida` nor `Duplicado`, so the caller must have called them first.
 */
#include "entrada_detalle.h"

#include <stdexcept>

#include "filas_detalle.h"
#include "valores_miembro.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "vb.h"

namespace anexos {

namespace {

constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";
constexpr std::string_view kFechaVacia = "__/__/____";

// What a field shows for `valor` when no window does: an empty date box its mask, a list's code
// trimmed (a document type as its two digits), an option or check box only one of its codes.
std::string Mostrado(const CampoEntrada& c, const std::string& valor, const std::string& antes) {
  switch (c.tipo) {
    case TipoEntrada::Fecha:
      return valor.empty() ? std::string(kFechaVacia) : valor;
    case TipoEntrada::Combo: {
      const std::string codigo = vb::Trim(valor);
      // Blank or non-numeric codes come back trimmed; a numeric document type goes through the
      // item to gain its leading zero, so a stored "6" shows as "06".
      if (c.codigoItem != CodigoItem::TipoDocumento || codigo.empty() || !vb::IsNumeric(codigo)) return codigo;
      TipoDocItem t;
      t.codigo = static_cast<int>(vb::Val(codigo));
      return t.Codigo();
    }
    case TipoEntrada::Opciones:
    case TipoEntrada::Marcas:
      for (std::string_view codigo : c.codigos) {
        if (codigo == valor) return valor;
      }
      // An unknown code leaves the earlier choice standing: with codes "1" and "2", a stored "3"
      // changes nothing.
      return antes;
    case TipoEntrada::Texto:
      break;
  }
  return valor;
}

// The option or check box whose code a field holds (-1 none).
int Indice(const CampoEntrada& c, std::string_view codigo) {
  for (std::size_t i = 0; i < c.codigos.size(); ++i) {
    if (c.codigos[i] == codigo) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

EntradaDetalle::EntradaDetalle(const DescriptorEntrada& d, jet::Database& db, esquema::Avisos& avisos)
    : EntradaDetalle(d, db, [&avisos]() -> esquema::Avisos& { return avisos; }) {}

// The notices are asked for anew at each `Filas` call, so the provider and what it returns must
// stay valid as long as this object is used.
EntradaDetalle::EntradaDetalle(const DescriptorEntrada& d, jet::Database& db, std::function<esquema::Avisos&()> avisos)
    : d_(d), db_(db), avisos_(std::move(avisos)) {
  for (const CampoEntrada& c : d_.campos) {
    Valor v;
    if (c.tipo == TipoEntrada::Fecha) v.editado = kFechaVacia;
    if (c.tipo == TipoEntrada::Opciones && c.opcionInicial >= 0) {
      // `at` throws when the initial option lies beyond the codes, so a mismatched descriptor
      // stops here.
      v.editado = c.codigos.at(c.opcionInicial);
      v.eleccion = c.opcionInicial;
    }
    // Starting with both copies equal keeps a freshly opened entry, even one with a preset option,
    // from counting as modified.
    v.guardado = v.editado;
    campos_.emplace(std::string(c.control), std::move(v));
  }
}

void EntradaDetalle::PonMiembro(std::string_view nombre, ModObjetos::Miembro valor) {
  valores_[std::string(nombre)] = std::move(valor);
}

// ---- Reading ----

EntradaDetalle::Valor& EntradaDetalle::Campo(std::string_view control) {
  const auto it = campos_.find(control);
  // A control name missing from the descriptor is a programming error, hence the exception;
  // `Habilitado` instead answers false for one.
  if (it == campos_.end()) throw std::logic_error("no field " + std::string(control));
  return it->second;
}

const EntradaDetalle::Valor& EntradaDetalle::Campo(std::string_view control) const {
  const auto it = campos_.find(control);
  if (it == campos_.end()) throw std::logic_error("no field " + std::string(control));
  return it->second;
}

std::string EntradaDetalle::Texto(std::string_view control) const { return Campo(control).editado; }

std::string EntradaDetalle::Trim(std::string_view control) const { return vb::Trim(Texto(control)); }

// Throws unless `sRuc` was set, and as text, through `PonMiembro`. `Clave` needs it, and so does
// anything that reaches the table.
const std::string& EntradaDetalle::Ruc() const { return std::get<std::string>(valores_.at("sRuc")); }

std::string EntradaDetalle::Miembro(std::string_view nombre) const { return TextoMiembro(valores_, nombre); }

int EntradaDetalle::Accion() const { return EnteroMiembro(valores_, "iAccion"); }

bool EntradaDetalle::Historico() const { return VerdadMiembro(valores_, "bHistorico"); }

esquema::ClaveDeclaracion EntradaDetalle::Clave() const {
  return ClaveDetalle(Ruc(), Historico(), TextoMiembro(valores_, "sCorrel"));
}

TipoDocItem EntradaDetalle::TipoDoc(std::string_view control) const { return Campo(control).tipoDoc; }

bool EntradaDetalle::Habilitado(std::string_view control) const {
  const auto it = campos_.find(control);
  return it != campos_.end() && it->second.habilitado;
}

int EntradaDetalle::Eleccion(std::string_view control) const { return Campo(control).eleccion; }

const std::string& EntradaDetalle::Item(std::string_view control) const { return Campo(control).item; }

esquema::Filas EntradaDetalle::Filas(std::optional<esquema::Copia> copia) const {
  return FilasDetalle(db_, d_.tabla, Clave(), avisos_(), copia);
}

// ---- The values ----

void EntradaDetalle::Pon(std::string_view control, std::string valor) {
  // Keeps the chosen index in step with the text for options and check boxes: with codes "1" and
  // "2", putting "2" gives index 1, and a text that is no code gives -1. A combo's index is left
  // alone; `PonEleccion` sets that.
  Valor& v = Campo(control);
  v.editado = std::move(valor);
  for (const CampoEntrada& c : d_.campos) {
    if (c.control == control && (c.tipo == TipoEntrada::Opciones || c.tipo == TipoEntrada::Marcas))
      v.eleccion = Indice(c, v.editado);
  }
}

void EntradaDetalle::PonTipoDoc(std::string_view control, const TipoDocItem& t) { Campo(control).tipoDoc = t; }

void EntradaDetalle::PonHabilitado(std::string_view control, bool habilitado) {
  Campo(control).habilitado = habilitado;
}

void EntradaDetalle::PonEleccion(std::string_view control, int indice, std::string item) {
  // The field's text is not touched, so a new selection alone does not make `Modificado` true.
  Valor& v = Campo(control);
  v.eleccion = indice;
  v.item = std::move(item);
}

void EntradaDetalle::Recuerda() {
  // The present texts become the baseline that `Modificado` compares with.
  for (auto& [control, v] : campos_) v.guardado = v.editado;
}

void EntradaDetalle::Limpia(VistaEntrada* vista) {
  if (vista != nullptr) {
    vista->Limpia();
  } else {
    for (const CampoEntrada& c : d_.campos) {
      // A kept option retains its text and index, so the next row starts with the same choice.
      if (c.seConserva && (c.tipo == TipoEntrada::Opciones || c.tipo == TipoEntrada::Marcas)) continue;
      Valor& v = Campo(c.control);
      // Empty input yields the mask for a date box and "" for the other types; whether a field is
      // enabled does not change.
      v.editado = Mostrado(c, "", "");
      v.eleccion = -1;
      v.item.clear();
      if (c.tipo == TipoEntrada::Combo) v.tipoDoc = {};
    }
  }
  // Without dropping this flag, an entry cleared after a load would still count as modified.
  modificadoCargado_ = false;
  Recuerda();
}

bool EntradaDetalle::Modificado() const {
  if (modificadoCargado_) return true;
  for (const CampoEntrada& c : d_.campos) {
    const Valor& v = Campo(c.control);
    // Texts are compared, not edits counted: a value typed over and then restored is no change.
    if (c.marcaCambio && v.editado != v.guardado) return true;
  }
  return false;
}

std::string_view EntradaDetalle::Pregunta() const {
  // An empty result means leave without asking, as for an unmodified entry or a historical
  // declaration.
  if (!Modificado() || Historico()) return {};
  return d_.salida.pregunta.empty() ? kPregunta : d_.salida.pregunta;
}

// ---- Checks ----

std::optional<Rechazo> EntradaDetalle::Valida() const {
  // The first failing rule ends the run, so a later rule may rely on the earlier ones having
  // passed.
  for (const ReglaEntrada& r : d_.reglas) {
    if (!r.falla(*this)) continue;
    return Rechazo{r.texto ? r.texto(*this) : std::string(r.mensaje), r.foco, r.aviso};
  }
  return std::nullopt;
}

std::optional<Rechazo> EntradaDetalle::Duplicado() const {
  // With a generated correlative, a new row's lookup carries a number not yet in use, so this test
  // finds nothing and only the further ones can refuse the row.
  if (Existe()) return Rechazo{std::string(d_.alta.duplicado), d_.alta.focoDuplicado};
  for (const ReglaEntrada& r : d_.alta.duplicados) {
    // These rules hand on their fixed message only, not a built text or a focus.
    if (r.falla(*this)) return Rechazo{std::string(r.mensaje)};
  }
  return std::nullopt;
}

// ---- The row ----

jet::Value EntradaDetalle::ValorClave(const CampoEntrada& c) const {
  // A computed value replaces the text altogether, so neither the trimming nor the date reading
  // below applies to it.
  if (c.valor) return c.valor(*this);
  const std::string texto = c.escribe == Escribe::Recortado ? Trim(c.control) : Texto(c.control);
  if (c.tipo == TipoEntrada::Fecha) {
    if (const auto f = vb::ParseDmy(texto)) return jet::Value(*f);
    return jet::Value();  // matches no row
  }
  return jet::Value(texto);
}

jet::Value EntradaDetalle::DeMiembro(const ColumnaMiembro& m) const {
  const std::string v = TextoMiembro(valores_, m.miembro);
  return m.numero ? jet::Value(vb::Val(v)) : jet::Value(v);
}

jet::Value EntradaDetalle::Escrito(const CampoEntrada& c) const {
  if (c.valor) return c.valor(*this);
  std::string v = c.escribe == Escribe::Recortado ? Trim(c.control) : Texto(c.control);
  // Clearing comes before the date test, so an unwritten date column gets no value while a text
  // column gets "". A field with its own `valor` has already returned and ignores this condition.
  if (c.escribeSi && !c.escribeSi(*this)) v.clear();
  if (c.tipo == TipoEntrada::Fecha) {
    // A date column takes the date's value, or none.
    if (const auto f = vb::ParseDmy(v)) return jet::Value(*f);
    return jet::Value();
  }
  return jet::Value(v);
}

esquema::Igualdades EntradaDetalle::Igualdades(esquema::Filas& filas) const {
  // The order matters: the fixed, member and key columns come first and the correlative last,
  // where `Graba` picks it up.
  esquema::Igualdades donde;
  for (const ColumnaFija& f : d_.fijas) {
    if (f.enBusqueda) donde.emplace_back(std::string(f.columna), f.valor);
  }
  for (const ColumnaMiembro& m : d_.deMiembros) {
    if (m.enBusqueda) donde.emplace_back(std::string(m.columna), DeMiembro(m));
  }
  // A new row takes the highest number of the declaration's rows (of its kind, where fixed or
  // member columns tell the kinds apart) + 1; 1 for the first.
  jet::Value n;
  if (!d_.alta.correlativo.empty()) n = jet::Value(vb::Val(TextoMiembro(valores_, d_.alta.miembroCorrelativo)));
  if (!d_.alta.correlativo.empty() && Agregando()) {
    // Must run before the key fields join the conditions, or the maximum would cover only rows
    // sharing those keys. With 1, 2 and 5 stored the result is 6; gaps are not reused.
    jet::Recordset rs = filas.Lista("COALESCE(MAX(" + std::string(d_.alta.correlativo) + "), 0) + 1", donde);
    n = jet::Value(rs.Fields(std::size_t{0}).Value().toDouble());
  }
  for (const CampoEntrada& c : d_.campos) {
    // A key whose `buscaSi` fails drops out of the lookup, which then matches rows with any value
    // in that column.
    if (!c.clave || (c.buscaSi && !c.buscaSi(*this))) continue;
    donde.emplace_back(std::string(c.columna), ValorClave(c));
  }
  if (!d_.alta.correlativo.empty()) donde.emplace_back(std::string(d_.alta.correlativo), n);
  return donde;
}

bool EntradaDetalle::Existe() const {
  esquema::Filas filas = Filas();
  return filas.Cuenta(Igualdades(filas)) > 0;
}

void EntradaDetalle::PonCargado(VistaEntrada* vista, const CampoEntrada& c, const std::string& valor) {
  if (vista != nullptr) return vista->Pon(c, valor);
  // The current text goes along as the fallback, so a stored code the option array does not know
  // keeps the present choice.
  Pon(c.control, Mostrado(c, valor, Texto(c.control)));
  if (c.tipo == TipoEntrada::Combo && c.codigoItem == CodigoItem::TipoDocumento) {
    // Without its list only the type's code is known.
    TipoDocItem t;
    if (!Texto(c.control).empty()) t.codigo = static_cast<int>(vb::Val(Texto(c.control)));
    PonTipoDoc(c.control, t);
  }
}

void EntradaDetalle::Carga(VistaEntrada* vista) {
  // The key fields take the values the caller passed (a list's choice runs its rules); the row
  // found by them fills the rest, in the descriptor's order.
  for (const CampoEntrada& c : d_.campos) {
    // Keys go in first because `Igualdades` reads them from the fields, not from the members.
    if (c.clave) PonCargado(vista, c, TextoMiembro(valores_, c.miembro));
  }
  esquema::Filas filas = Filas();
  jet::Recordset rs = filas.Lista("*", Igualdades(filas));
  if (rs.Eof()) {
    // No such row: the key stays empty (and locked), so that storing stops at its check.
    for (const CampoEntrada& c : d_.campos) {
      if (!c.clave) continue;
      if (vista != nullptr) {
        vista->Vacia(c);
      } else {
        // An option array is emptied directly, since `Mostrado` would hand back its earlier
        // choice.
        Pon(c.control, c.tipo == TipoEntrada::Opciones ? std::string() : Mostrado(c, "", Texto(c.control)));
        if (c.tipo == TipoEntrada::Combo) PonEleccion(c.control, -1);
      }
    }
    return;
  }
  std::vector<const CampoEntrada*> orden;
  for (const CampoEntrada& c : d_.campos) orden.push_back(&c);
  // An explicit order replaces the fields' order entirely: a field it does not name is not loaded.
  if (!d_.carga.ordenCarga.empty()) {
    orden.clear();
    for (std::string_view control : d_.carga.ordenCarga) {
      for (const CampoEntrada& c : d_.campos) {
        if (c.control == control) orden.push_back(&c);
      }
    }
  }
  for (const CampoEntrada* campo : orden) {
    const CampoEntrada& c = *campo;
    if (c.clave || c.columna.empty()) continue;
    // A field the entry does not write is not loaded either (its rules left it as it is).
    if (!c.cargaSiempre && ((c.escribeSi && !c.escribeSi(*this)) || (c.tocaSi && !c.tocaSi(*this)))) continue;
    const jet::Value& v = rs[std::string(c.columna)];
    std::string texto;
    // Null, or a value that is no date in a date column, loads as empty text.
    if (c.tipo == TipoEntrada::Fecha) texto = v.isDate() ? vb::FormatDate(v.date(), "dd/mm/yyyy") : std::string();
    else if (!v.isNull()) texto = v.toText();
    PonCargado(vista, c, texto);
  }
  modificadoCargado_ = d_.carga.modificadoAlCargar;
}

void EntradaDetalle::Graba() {
  // Lookup, write and control code share one transaction, committed only at the end.
  jet::Transaction t(db_);
  esquema::Filas filas = Filas();
  // Worked out once and reused to the end: after a new row is inserted with number 6, a second
  // call while still adding would yield 7 and miss it.
  const esquema::Igualdades donde = Igualdades(filas);
  const bool existe = filas.Cuenta(donde) > 0;
  // The columns of the entry that are not key: as typed or trimmed, or empty when the field is
  // not written for this entry.
  esquema::Igualdades valores;
  for (const CampoEntrada& c : d_.campos) {
    // A failing `tocaSi` leaves the column out, so an existing row keeps its value; a failing
    // `escribeSi` still writes it, but empty. New-row-only fields join at the insert.
    if (c.clave || c.soloNuevo || c.columna.empty() || (c.tocaSi && !c.tocaSi(*this))) continue;
    valores.emplace_back(std::string(c.columna), Escrito(c));
  }
  for (const ColumnaCalculada& k : d_.calculadas) valores.emplace_back(std::string(k.columna), k.valor(*this));
  static const std::pair<std::string, jet::Value> kSinCodigo{"cNumero", jet::Value(std::string("000000"))};
  // Tables with a `cNumero` column but no computed code get this constant at each store.
  if (!d_.sinNumeroControl && d_.numeroControl == 0) valores.push_back(kSinCodigo);
  // The choice rests on whether the row is stored, not on the action: a new entry with an existing
  // key would overwrite that row, which is why `Duplicado` must come first.
  if (existe) {
    filas.Actualiza(donde, valores);
  } else {
    // The declaration's key comes from the repository; the register's columns after it.
    esquema::Igualdades fila;
    // Here `enBusqueda` is not consulted: columns left out of the lookup are still written on a
    // new row.
    for (const ColumnaFija& f : d_.fijas) fila.emplace_back(std::string(f.columna), f.valor);
    for (const ColumnaMiembro& m : d_.deMiembros) fila.emplace_back(std::string(m.columna), DeMiembro(m));
    for (const CampoEntrada& c : d_.campos) {
      // The key is stored even when its `buscaSi` kept it out of the lookup.
      if (c.clave) fila.emplace_back(std::string(c.columna), ValorClave(c));
      if (c.soloNuevo && !c.columna.empty()) fila.emplace_back(std::string(c.columna), Escrito(c));
    }
    if (!d_.alta.correlativo.empty()) {
      // The last condition is the correlative, as `Igualdades` appends it after the others.
      const jet::Value& n = donde.back().second;
      fila.emplace_back(std::string(d_.alta.correlativo), n);
      // The caller's member takes the number given, so a later lookup by it finds this row.
      valores_[std::string(d_.alta.miembroCorrelativo)] = vb::NumberText(n.toDouble());
    }
    fila.insert(fila.end(), valores.begin(), valores.end());
    filas.Inserta(fila);
  }
  if (d_.numeroControl > 0) {
    // The control code over the row as it now stands, in the table's column order.
    jet::Recordset rs = filas.Lista("*", donde);
    if (!rs.Eof())
      filas.Actualiza(donde, {{"cNumero", jet::Value(ModFuncionesGenerales::CalculaCNumero(rs, d_.numeroControl))}});
  }
  t.Commit();
}

}  // namespace anexos
