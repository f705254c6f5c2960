/*
 * Holds a box worksheet's texts, states and ticks in vectors parallel to the descriptor's lists,
 * and moves them between the database, the fields and the result member. Field and check box
 * changes open an Evento; nested ones share the outermost, and the observer gets them as a single
 * batch when it closes. Carga fills the fields, then takes the snapshots guardados_ and cargado_
 * that Modificada and ResultadoAlSalir compare with or hand back. Graba does not run the rules:
 * the caller runs Valida and acts on its list.
 */
#include "hoja_casillas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "clave_declaracion.h"
#include "graba_casilla.h"
#include "recordset.h"
#include "vb.h"

namespace anexos {

const std::vector<const DescriptorHoja*>& HojasDeCasillas() {
  // Built on the first call rather than at program start, so the descriptor functions of the other
  // source files run only once the list is wanted.
  static const std::vector<const DescriptorHoja*> kHojas = {&HojaAnexo108(), &HojaSaldoFavorEjercAnt(),
                                                            &HojaAnexo103(), &HojaAnexo105(),
                                                            &HojaAdicDeduc(), &HojaPerGan(),
                                                            &HojaAnexo317A(), &HojaAnexo328B(),
                                                            &HojaAnexo128(), &HojaAnexo130(),
                                                            &HojaAnexo131(), &HojaAnexo126()};
  return kHojas;
}

const DescriptorHoja* HojaPorClave(std::string_view clave) {
  for (const DescriptorHoja* d : HojasDeCasillas()) {
    if (d->clave == clave) return d;
  }
  return nullptr;
}

std::optional<FocoTras> TeclaAbre(const AperturaFila& a, int tecla) {
  if (tecla == 13) return a.trasIntro;
  if (tecla == 8 || (tecla >= '0' && tecla <= '9')) return a.trasTecla;
  return std::nullopt;
}

std::string NombreControl(Id id) {
  std::string nombre(id.control);
  if (id.indice >= 0) nombre += "_" + std::to_string(id.indice);
  return nombre;
}

// The sheet keeps a reference to the descriptor, not a copy, so the descriptor has to outlive it.
HojaCasillas::HojaCasillas(const DescriptorHoja& d)
    : d_(d),
      textos_(d.campos.size()),
      guardados_(d.campos.size()),
      estados_(d.campos.size()),
      marcas_(d.opciones.size()),
      titulo_(d.titulo) {
  for (std::size_t i = 0; i < d.campos.size(); ++i) estados_[i] = d.campos[i].estado;
  miembros_["sRuc"] = std::string();
  miembros_["iAccion"] = std::int16_t{0};
  miembros_["bHistorico"] = false;
  miembros_["sCorrel"] = std::string();
  // Fixes the result member's initial type: a number when the result has no picture, otherwise a
  // text, the same choice ResultadoActual makes.
  if (d.resultado.picture.empty()) miembros_[std::string(d.resultado.miembro)] = 0.0;
  else miembros_[std::string(d.resultado.miembro)] = std::string();
  // The result's field must be among the descriptor's fields; otherwise Indice throws here and no
  // sheet is constructed.
  cargado_ = ResultadoActual();
}

// ---- Members ----

Miembro& HojaCasillas::MiembroDe(std::string_view nombre) {
  auto it = miembros_.find(nombre);
  // An unknown name becomes an empty text. Inserting into a map moves no existing element, so
  // references handed out earlier stay valid.
  if (it == miembros_.end()) it = miembros_.emplace(std::string(nombre), std::string()).first;
  return it->second;
}

const Miembro* HojaCasillas::BuscaMiembro(std::string_view nombre) const {
  const auto it = miembros_.find(nombre);
  return it == miembros_.end() ? nullptr : &it->second;
}

void HojaCasillas::SetMiembro(std::string_view nombre, Miembro valor) { MiembroDe(nombre) = std::move(valor); }

std::string HojaCasillas::Texto(std::string_view miembro) const {
  const Miembro* m = BuscaMiembro(miembro);
  // A member of another type gives a null pointer here, so a number reads as empty text instead of
  // throwing.
  const std::string* s = m ? std::get_if<std::string>(m) : nullptr;
  return s ? *s : std::string();
}

double HojaCasillas::Numero(std::string_view miembro) const {
  const Miembro* m = BuscaMiembro(miembro);
  if (!m) return 0;
  return std::visit(
      [](const auto& v) -> double {
        using T = std::decay_t<decltype(v)>;
        // Texts go through Val; a Boolean becomes 1 or 0, which is what Historico tests.
        if constexpr (std::is_same_v<T, std::string>) return vb::Val(v);
        else return static_cast<double>(v);
      },
      *m);
}

// ---- Fields ----

std::size_t HojaCasillas::Indice(Id id) const {
  for (std::size_t i = 0; i < d_.campos.size(); ++i) {
    if (d_.campos[i].id == id) return i;
  }
  throw std::out_of_range(std::string(d_.ventana) + ": no tiene el control " + NombreControl(id));
}

const Campo& HojaCasillas::CampoDe(Id id) const { return d_.campos[Indice(id)]; }
const std::string& HojaCasillas::Texto(Id id) const { return textos_[Indice(id)]; }
const std::string& HojaCasillas::Guardado(Id id) const { return guardados_[Indice(id)]; }
Estado HojaCasillas::EstadoDe(Id id) const { return estados_[Indice(id)]; }

bool HojaCasillas::Modificada() const { return textos_ != guardados_; }

const AperturaFila* HojaCasillas::AperturaDe(Id fila) const {
  for (const AperturaFila& a : d_.aperturas) {
    if (a.fila == fila) return &a;
  }
  return nullptr;
}

// ---- Check boxes, captions, what is shown ----

bool HojaCasillas::EsOpcion(Id id) const {
  return std::ranges::any_of(d_.opciones, [&](const Opcion& o) { return o.id == id; });
}

bool HojaCasillas::Marcada(Id opcion) const {
  for (std::size_t i = 0; i < d_.opciones.size(); ++i) {
    if (d_.opciones[i].id == opcion) return marcas_[i] != 0;
  }
  throw std::out_of_range(std::string(d_.ventana) + ": no tiene el control " + NombreControl(opcion));
}

void HojaCasillas::SetMarcada(Id opcion, bool marcada) {
  for (std::size_t i = 0; i < d_.opciones.size(); ++i) {
    if (!(d_.opciones[i].id == opcion)) continue;
    if ((marcas_[i] != 0) == marcada) return;
    // The hook's own changes join this batch. A tick does not run calcula by itself; that happens
    // only if the hook changes a field's text.
    Evento([&] {
      marcas_[i] = marcada;
      Marca(opcion);
      if (d_.marca) d_.marca(*this, opcion);
    });
    return;
  }
  throw std::out_of_range(std::string(d_.ventana) + ": no tiene el control " + NombreControl(opcion));
}

std::string HojaCasillas::TextoRotulo(Id rotulo) const {
  const auto it = rotulos_.find(NombreControl(rotulo));
  if (it != rotulos_.end()) return it->second;
  for (const Rotulo& r : d_.rotulos) {
    if (r.id == rotulo) return std::string(r.texto);
  }
  return {};
}

// Captions are not marked in the batch, so a caption change alone does not reach the observer.
void HojaCasillas::SetRotulo(Id rotulo, std::string texto) { rotulos_[NombreControl(rotulo)] = std::move(texto); }

bool HojaCasillas::Visible(Id id) const { return std::ranges::find(ocultos_, NombreControl(id)) == ocultos_.end(); }

void HojaCasillas::SetVisible(Id id, bool visible) {
  const std::string nombre = NombreControl(id);
  // Erasing first keeps a name in the list at most once, so hiding twice and showing once leaves
  // the control visible.
  std::erase(ocultos_, nombre);
  if (!visible) ocultos_.push_back(nombre);
}

void HojaCasillas::SetTexto(Id id, std::string texto) {
  const std::size_t i = Indice(id);
  if (textos_[i] == texto) return;
  // The text is stored before the hooks run, so they read the new value. When calcula writes a
  // total, that call enters here again and runs calcula once more; the total is now equal and the
  // cascade ends. Hooks must therefore settle on stable texts. calculaCampo comes last and sees
  // what calcula left.
  Evento([&] {
    textos_[i] = std::move(texto);
    Marca(id);
    if (d_.calcula) d_.calcula(*this);
    if (d_.calculaCampo) d_.calculaCampo(*this, id);
  });
}

void HojaCasillas::SetEstado(Id id, Estado estado) {
  const std::size_t i = Indice(id);
  if (estados_[i] == estado) return;
  Evento([&] {
    estados_[i] = estado;
    Marca(id);
  });
}

void HojaCasillas::Marca(Id id) {
  // A control changed several times in one event is listed once, at the place of its first change.
  if (std::find(lote_.begin(), lote_.end(), id) == lote_.end()) lote_.push_back(id);
}

void HojaCasillas::Notifica() {
  if (lote_.empty()) return;
  std::vector<Id> lote;
  // Emptied before the observer runs, so changes made by the observer start a batch of their own
  // instead of altering the list it is reading.
  lote.swap(lote_);
  if (observador_) observador_(lote);
}

// ---- Life ----

std::vector<esquema::Entre> EntreRangos(const std::vector<RangoCasillas>& rangos) {
  // Carga and Graba both take their bounds from here, so the standard write deletes the same box
  // ranges that the standard load reads.
  std::vector<esquema::Entre> entre;
  for (const RangoCasillas& r : rangos) entre.push_back({"CASILLA", r.desde, r.hasta});
  return entre;
}

DatosDeclaracion HojaCasillas::Declaracion(const std::string& periodo, const std::string& formulario) const {
  // The sent copy's number is passed on only when bHistorico is set; a working declaration gets an
  // empty one even if sCorrel holds a value.
  return {vb::Trim(Texto("sRuc")), static_cast<std::int16_t>(Numero("iAccion")), vb::Trim(periodo), formulario,
          avisos_, Historico(), Historico() ? Texto("sCorrel") : std::string()};
}

void HojaCasillas::Carga(jet::Database& db, const std::string& periodo, const std::string& formulario) {
  if (d_.carga) {
    const DatosDeclaracion declaracion = Declaracion(periodo, formulario);
    Evento([&] { d_.carga(*this, db, declaracion); });
    guardados_ = textos_;
    cargado_ = ResultadoActual();
    return;
  }
  const bool historico = Historico();
  esquema::Filas det(db, "DET", Declaracion(periodo, formulario).Clave());
  // All rows are collected first, so no recordset is open while the setters below run the
  // recalculation.
  std::vector<std::pair<int, std::string>> filas;
  // Range by range, each in its boxes' order.
  for (const esquema::Entre& rango : EntreRangos(d_.rangos)) {
    jet::Recordset rs = det.Lista("CASILLA, i_valor", {}, "CASILLA", {&rango, 1});
    for (; !rs.Eof(); rs.MoveNext())
      filas.emplace_back(static_cast<int>(vb::Val(rs["CASILLA"].toText())), rs["i_valor"].toText());
  }
  // One event around the whole load: the recalculation still runs at each changed text, but the
  // observer is told once.
  Evento([&] {
    for (const auto& [casilla, valor] : filas) {
      for (const Campo& c : d_.campos) {
        // Two fields with the same box both take its value; if a box came in two rows, the later
        // row would stay.
        if (c.casilla != 0 && c.casilla == casilla) SetTexto(c.id, vb::Format(std::string_view(valor), d_.picCarga));
      }
    }
    // Runs after the stored rows are in place, so only boxes still blank become "0". A sent copy
    // keeps its blanks.
    if (d_.ceroEnBlanco && !historico) {
      for (const Campo& c : d_.campos) {
        if (c.casilla != 0 && vb::Trim(Texto(c.id)).empty()) SetTexto(c.id, "0");
      }
    }
    if (historico) {
      // Fields that are not stored, such as computed ones with box 0, keep the state they had.
      for (const Campo& c : d_.campos) {
        if (c.casilla != 0) SetEstado(c.id, d_.enviada.campos);
      }
    }
  });
  // Taken after the recalculation, so totals computed during the load count as loaded and
  // Modificada starts out false.
  guardados_ = textos_;
  cargado_ = ResultadoActual();
}

std::vector<Fallo> HojaCasillas::Valida() const {
  std::vector<Fallo> fallos;
  if (d_.validaSi && !d_.validaSi(*this)) return fallos;
  std::vector<bool> pasa(d_.reglas.size(), true);
  for (std::size_t i = 0; i < d_.reglas.size(); ++i) {
    const Regla& r = d_.reglas[i];
    // trasRegla has to name an earlier rule: a later one has not run yet and still reads as
    // passed.
    if (r.trasRegla >= 0 && !pasa[static_cast<std::size_t>(r.trasRegla)]) continue;
    if (auto mensaje = r.falla(*this)) {
      pasa[i] = false;
      fallos.push_back({std::move(*mensaje), r.foco});
    }
  }
  return fallos;
}

void HojaCasillas::Graba(jet::Database& db, const std::string& periodo, const std::string& formulario) const {
  const DatosDeclaracion declaracion = Declaracion(periodo, formulario);
  // The hook opens its own transaction, so it is called before the one below begins.
  if (d_.graba) {
    d_.graba(*this, db, declaracion);
    return;
  }
  jet::Transaction transaccion(db);
  AseguraCabecera(db, {declaracion.ruc, declaracion.accion, periodo, formulario, avisos_});
  esquema::Filas det = declaracion.Filas(db, "DET", esquema::Copia::Clave);
  // A stored field's box must lie within one of the ranges, or its earlier row would survive this
  // delete.
  for (const esquema::Entre& rango : EntreRangos(d_.rangos)) det.Borra({}, {&rango, 1});

  std::vector<const Campo*> guardados;
  for (const Campo& c : d_.campos) {
    if (c.casilla != 0) guardados.push_back(&c);
  }
  // Sorts pointers, which leaves the descriptor's fields in their tab order.
  std::ranges::sort(guardados, {}, &Campo::casilla);
  for (const Campo* c : guardados)
    declaracion::GrabaValorCasilla(det, declaracion::CasillaTresCifras(c->casilla), Texto(c->id));
  transaccion.Commit();
}

Miembro HojaCasillas::ResultadoActual() const {
  const ResultadoHoja& r = d_.resultado;
  const std::string& texto = Texto(r.campo);
  if (r.picture.empty()) return Importe(texto);
  // A blank field hands back "", distinct from a formatted zero.
  return texto.empty() ? std::string() : vb::Format(Importe(texto), r.picture);
}

void HojaCasillas::ResultadoAlAceptar() {
  // The descriptor's hook, when present, replaces the standard result altogether.
  MiembroDe(d_.resultado.miembro) = d_.alAceptar ? d_.alAceptar(*this) : ResultadoActual();
}

void HojaCasillas::ResultadoAlSalir() {
  const ResultadoHoja& r = d_.resultado;
  Miembro& m = MiembroDe(r.miembro);
  if (d_.alSalir) {
    m = d_.alSalir(*this);
    return;
  }
  switch (r.salir) {
    case ResultadoHoja::AlSalir::ComoSeCargo: m = cargado_; break;
    case ResultadoHoja::AlSalir::EntranteEnPicture: {
      // The incoming value is read from the result member itself, so it must not have been
      // overwritten before leaving. A numeric member reads as "" here and is left as it is.
      const std::string entrante = Texto(r.miembro);
      if (!entrante.empty()) m = vb::Format(std::fabs(Importe(entrante)), r.picture);
      break;
    }
    case ResultadoHoja::AlSalir::CampoComoSeCargo: m = Guardado(r.campo); break;
  }
}

}  // namespace anexos
