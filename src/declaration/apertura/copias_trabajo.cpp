#include "copias_trabajo.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "esquema.h"
#include "recordset.h"
#include "registros_anexo.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace copias_trabajo {
namespace {

using declaracion::ControlDatos;
using declaracion::DatosFormulario;
using declaracion::Fondo;
using declaracion::Formulario;
using declaracion::Modelo;
using esquema::ClaveDeclaracion;

// ---- The copy descriptions ----

// A working column that is not a plain copy of the source column of its name: an SQL expression
// over the source row, with a "?" for each of its values.
struct Ajuste {
  std::string_view columna;
  std::string_view expresion;
  jet::Params valores{};
};

// The row control code of a row that has not been saved yet.
Ajuste CodigoFijo(std::string_view columna) { return {columna, "?", {jet::Value("000000")}}; }

struct Copia {
  std::string_view familia;  // the stored table; the working and history tables are its family's
  std::vector<Ajuste> ajustes{};
};

const esquema::Familia& FamiliaDe(std::string_view nombre);

// The copies of the opening, in its order; the trial balance (last) is not a plain copy.
const std::vector<Copia>& Copias() {
  static const std::vector<Copia> kCopias = [] {
    std::vector<Copia> t = {
          {"ACTA"},
          {"F909CASEF",
           {// A business shows its name; a person the surnames and the given names, cut to 60.
            {"des_nom_razon",
             "CASE WHEN tipo_des = ? THEN des_razon ELSE substr(coalesce(des_apellido_p, '') || ' ' || "
             "coalesce(des_apellido_m, '') || ', ' || coalesce(des_nombres, ''), 1, 60) END",
             {jet::Value("0")}},
            CodigoFijo("cnumero")}},
          {"F911DONAC"},
          {"F909ALQUILER", {CodigoFijo("cnumero")}},
          {"F909SOCIOS"},
          {"F909MERMAS"},
          // The court is kept only for a destruction before a justice of the peace.
          {"F909DESMEDROS",
           {{"id_juzg_paz", "CASE WHEN ind_destruccion = ? THEN id_juzg_paz ELSE ? END", {jet::Value(2), jet::Value("")}}}},
          {"F909REGALIAS"},
          {"F909PEREXTRA"},
          {"F913DISLEG"},
          {"F917ADICDEDUC"},
          {"F915OTRAS"},
          {"F915DESUSO"},
          {"F915REOEMP"},
          {"F913MINERIA"},
          {"F913HIDROCAR"},
          {"F915ADMINH"},
          {"F915DEMINH"},
          {"F909DETVAR"},
          // The box number is a byte in the stored table and a text in the others.
          {"F909RTAFTEEXT", {{"casilla", "CAST(casilla AS TEXT)"}}},
          {"F915OPERFIN"},
          {"F917CREDITOS"},
          {"F909GNDOMRRTA", {CodigoFijo("cnumero")}},
          {"F909VEHIC", {CodigoFijo("cnumero")}},
    };
    // Every other family with a working copy, plainly (the trial balance is seeded instead).
    for (const esquema::Familia& f : esquema::Familias()) {
      if (f.trabajo.empty() || f.guardado == esquema::CuandoSeGuarda::Balance) continue;
      if (std::ranges::none_of(t, [&](const Copia& c) { return FamiliaDe(c.familia).raiz == f.raiz; }))
        t.push_back({f.raiz});
    }
    return t;
  }();
  return kCopias;
}

const esquema::Familia& FamiliaDe(std::string_view nombre) {
  const esquema::Familia* f = esquema::BuscaFamilia(nombre);
  if (!f || f->trabajo.empty()) throw std::logic_error(std::string(nombre) + " has no working table");
  return *f;
}

// The statements of one copy, from the catalogue, without the key values: the values of its
// adjustments (the key's follow them).
struct Plantilla {
  std::string vacia, llena;
  jet::Params valores;
  // The rows the filling writes, in its order (the filling is an INSERT of them), and the
  // declaration's working rows in the order they were written (by rowid), column for column.
  std::string fuente, actual;
  // Every value the filling writes passes the working table's checks already: each column is
  // a copy of a source column whose checks are the same or stricter, or a fixed value that
  // passes them. The filling then runs without checking them again (Ejecuta).
  bool comprobada = false;
};

// The checks of a text, number or date column (jet's, from its definition: type, size, whether
// a zero-length text passes) that a value passing those of `fuente` passes too.
bool MismasComprobaciones(const jet::FieldDef& trabajo, const jet::FieldDef& fuente) {
  if (trabajo.type != fuente.type) return false;
  if (trabajo.type == jet::dbText && trabajo.size < fuente.size) return false;
  return trabajo.allowZeroLength || !fuente.allowZeroLength;
}

// A fixed text that passes the checks of `trabajo`.
bool PasaComprobaciones(const jet::FieldDef& trabajo, const jet::Value& valor) {
  if (trabajo.type != jet::dbText || !valor.isText()) return false;
  const std::string& texto = valor.text();
  return static_cast<long>(vb::Len(texto)) <= trabajo.size && (trabajo.allowZeroLength || !texto.empty());
}

Plantilla Compone(const Copia& c, bool historica) {
  const esquema::Familia& familia = FamiliaDe(c.familia);
  const jet::TableDef& trabajo = esquema::DefTabla(familia.trabajo);
  const std::string& nombreFuente = historica ? familia.historia : familia.almacenada;
  const jet::TableDef& fuente = esquema::DefTabla(nombreFuente);
  const ClaveDeclaracion modelo = historica ? ClaveDeclaracion::Enviada("", "", "", "") : ClaveDeclaracion();
  const auto donde = modelo.Donde();
  const std::string deTrabajo = modelo.DondeTrabajo().sql;

  // Only the declaration's own working rows are replaced: the working table holds the rows of
  // every declaration open in the family's programs, each under its working key.
  Plantilla s{"DELETE FROM " + trabajo.name + " WHERE " + deTrabajo, "", {}, "", "", true};
  std::string columnas, expresiones;
  for (const jet::FieldDef& campo : trabajo.fields) {
    if (!columnas.empty()) {
      columnas += ", ";
      expresiones += ", ";
    }
    columnas += campo.name;
    const Ajuste* ajuste = nullptr;
    for (const Ajuste& a : c.ajustes)
      if (jet::SameName(a.columna, campo.name)) ajuste = &a;
    if (!historica && jet::SameName(campo.name, esquema::kMarcaTrabajo)) {
      // The working declaration's mark; a sent copy's is its correlative, copied as it stands.
      expresiones += "?";
      s.valores.emplace_back(std::string());
      if (!PasaComprobaciones(campo, s.valores.back())) s.comprobada = false;
    } else if (ajuste) {
      expresiones += ajuste->expresion;
      s.valores.insert(s.valores.end(), ajuste->valores.begin(), ajuste->valores.end());
      // Only a fixed value is judged here; an expression is left to the checks.
      if (ajuste->expresion != "?" || ajuste->valores.size() != 1 || !PasaComprobaciones(campo, ajuste->valores[0]))
        s.comprobada = false;
    } else if (const jet::FieldDef* origen = fuente.field(campo.name)) {
      expresiones += campo.name;
      if (!MismasComprobaciones(campo, *origen)) s.comprobada = false;
    } else {
      throw std::logic_error(campo.name + " of " + trabajo.name + " has no source in " + fuente.name);
    }
  }
  std::string orden;
  // The mark is one value for the whole copy (and no column of a stored table).
  for (const std::string& k : trabajo.primaryKey)
    if (!jet::SameName(k, esquema::kMarcaTrabajo)) orden += (orden.empty() ? " ORDER BY " : ", ") + k;
  s.fuente = "SELECT " + expresiones + " FROM " + fuente.name + " WHERE " + donde.sql + orden;
  s.llena = "INSERT INTO " + trabajo.name + " (" + columnas + ") " + s.fuente;
  s.actual = "SELECT " + columnas + " FROM " + trabajo.name + " WHERE " + deTrabajo + " ORDER BY rowid";
  return s;
}

// Every copy's statements, for a working declaration ([0]) and a sent copy ([1]), composed once.
const std::array<std::vector<Plantilla>, 2>& Plantillas() {
  static const std::array<std::vector<Plantilla>, 2> kPlantillas = [] {
    std::array<std::vector<Plantilla>, 2> s;
    for (int historica = 0; historica < 2; ++historica)
      for (const Copia& c : Copias()) s[static_cast<std::size_t>(historica)].push_back(Compone(c, historica != 0));
    return s;
  }();
  return kPlantillas;
}

// One copy for `clave`: its two statements, and the two queries that tell whether the working
// rows are those the copy would write already.
struct Paso {
  jet::Params valores;         // of the filling and of the rows it writes
  jet::Params valoresTrabajo;  // of the emptying and of the working rows
};

Paso PasoDe(const Plantilla& s, const ClaveDeclaracion& clave) {
  Paso p{s.valores, clave.DondeTrabajo().params};
  const auto donde = clave.Donde();
  p.valores.insert(p.valores.end(), donde.params.begin(), donde.params.end());
  return p;
}

// The two statements of one copy for `clave`.
void Agrega(std::vector<Sentencia>& out, const Plantilla& s, const ClaveDeclaracion& clave) {
  Paso p = PasoDe(s, clave);
  out.push_back({s.vacia, std::move(p.valoresTrabajo), true});
  out.push_back({s.llena, std::move(p.valores), s.comprobada});
}

// SQLite's switch of CHECK constraints for the statements it prepares while it is on (turning
// it on or off makes every prepared statement be prepared again at its next run). Off again when
// the copies end, whichever way.
class SinComprobaciones {
 public:
  explicit SinComprobaciones(jet::Database& db) : db_(db) {}
  ~SinComprobaciones() {
    try {
      Pon(false);
    } catch (const jet::Error&) {
    }
  }
  SinComprobaciones(const SinComprobaciones&) = delete;
  SinComprobaciones& operator=(const SinComprobaciones&) = delete;
  void Pon(bool on) {
    if (on == on_) return;
    db_.Execute(on ? "PRAGMA ignore_check_constraints = ON" : "PRAGMA ignore_check_constraints = OFF");
    on_ = on;
  }

 private:
  jet::Database& db_;
  bool on_ = false;
};

// The copies, each left out when the declaration's working rows are, value for value and in
// their order, the rows it would write (a reopening of the declaration the working table holds
// already, as after a save): the emptying and the filling would write them back unchanged, but
// for their rowids. The test reads both sides inside the copies' transaction, so no other
// program writes in between, and compares what SQLite holds, kind and bytes (jet::SameRows): a
// working row the user changed, or a stored row another program changed, differs and is
// copied. The working side is read by rowid, the order the lists and the save read it in.
// Neither side is read again when this connection found them equal in an earlier transaction
// and since then wrote neither table, nor did another program commit anything to the file
// (jet::Database::SameRowsRemembered): they are equal still.
void Ejecuta(jet::Database& db, const std::vector<const Plantilla*>& plantillas, const ClaveDeclaracion& clave) {
  SinComprobaciones sin(db);
  for (const Plantilla* s : plantillas) {
    const Paso p = PasoDe(*s, clave);
    if (db.SameRowsRemembered(s->fuente, p.valores, s->actual, p.valoresTrabajo)) continue;
    // A deletion checks nothing: it runs under the switch as it stands, so that copies that
    // keep their checks never turn it (each turn has every statement prepared again).
    db.Execute(s->vacia, p.valoresTrabajo);
    sin.Pon(s->comprobada);
    db.Execute(s->llena, p.valores);
  }
}

std::vector<const Plantilla*> PlantillasDe(const ClaveDeclaracion& clave) {
  std::vector<const Plantilla*> t;
  for (const Plantilla& s : Plantillas()[clave.Historica() ? 1 : 0]) t.push_back(&s);
  return t;
}

Resultado Fallo(const jet::Error& e) { return {e.number(), e.description(), std::nullopt}; }

// ---- Mining and hydrocarbon totals and REI ----

struct Anexos {
  double fisco = 0, contrib = 0, itan = 0, hidrocarburos = 0;
  bool reiMineria = false, reiHidrocarburos = false;
};

bool ConRei(jet::Database& db, std::string_view tabla, const ClaveDeclaracion::Condicion& donde) {
  return db
             .Lookup("SELECT EXISTS (SELECT 1 FROM " + std::string(tabla) + " WHERE " + donde.sql +
                         " AND (mto_rei_positi <> '' OR mto_rei_negati <> ''))",
                     donde.params)
             .toInt() != 0;
}

Anexos LeeAnexos(jet::Database& db, const ClaveDeclaracion& clave) {
  const auto donde = clave.DondeTrabajo();
  Anexos a;
  auto rs = db.OpenSnapshot(
      "SELECT TOTAL(Val(mto_sld_fa_fis)), TOTAL(Val(mto_sld_fa_con)), TOTAL(Val(mto_sld_itan_na)) "
      "FROM TMPF913MINERIA WHERE " + donde.sql,
      donde.params);
  a.fisco = rs.Fields(0).Value().toDouble();
  a.contrib = rs.Fields(1).Value().toDouble();
  a.itan = rs.Fields(2).Value().toDouble();
  a.hidrocarburos =
      db.Lookup("SELECT TOTAL(Val(mto_imp_renta)) FROM TMPF913HIDROCAR WHERE " + donde.sql, donde.params).toDouble();
  a.reiMineria = ConRei(db, "TMPF913MINERIA", donde);
  a.reiHidrocarburos = ConRei(db, "TMPF913HIDROCAR", donde);
  return a;
}

void MuestraAnexos(Formulario& f, const Anexos& a, bool enviada) {
  using declaracion::Control;
  Modelo& m = f.m;
  m.SetTextoControl(Control::txtSaldoFavorFisco, vb::Format(a.fisco, declaracion::kPicImporte));
  m.SetTextoControl(Control::txtSaldoFavorContrib, vb::Format(a.contrib, declaracion::kPicImporte));
  m.SetTextoControl(Control::txtTotalSaldoItanNoAplicado, vb::NumberText(a.itan));
  m.SetTextoControl(Control::txtTotalHidrocar, vb::Format(a.hidrocarburos, declaracion::kPicImporte));

  f.reiAnexos = a.reiMineria || a.reiHidrocarburos;
  gbReiAnexos = f.reiAnexos;
  if (enviada) return;  // what was sent stays on screen
  if (!a.reiMineria) {
    m.SetLocked(142, true);
    m.SetEnabled(142, false);
    m.SetFondo(142, Fondo::Boton);
  }
  if (a.reiHidrocarburos) {
    m.SetLocked(142, false);
    m.SetEnabled(142, true);
    m.SetFondo(142, Fondo::Blanco);
  } else if (!a.reiMineria) {
    m.SetTexto(142, "");
    m.SetLocked(142, false);
    m.SetEnabled(142, false);
    m.SetFondo(142, Fondo::Boton);
  }
}

// ---- Data controls ----

// The data controls bound to a whole working table that no annex register names.
constexpr std::pair<std::string_view, std::string_view> kEnlaces[] = {
    {"dtaSocios", "TMPF909SOCIOS"},
    {"dtaMineria", "TMPF913MINERIA"},
    {"dtaHidrocarburos", "TMPF913HIDROCAR"},
};

}  // namespace

Resultado CopiaActa(jet::Database& db, const ClaveDeclaracion& clave) {
  try {
    jet::Transaction t(db);
    Ejecuta(db, {&Plantillas()[clave.Historica() ? 1 : 0].front()}, clave);
    t.Commit();
  } catch (const jet::Error& e) {
    return Fallo(e);
  }
  return {};
}

Resultado CopiaTablas(jet::Database& db, Formulario& f) {
  const ClaveDeclaracion& clave = f.clave;
  const std::string plan = declaracion::PlanSeleccionado(f.m);
  Resultado r;
  Anexos anexos;
  try {
    jet::Transaction t(db);
    Ejecuta(db, PlantillasDe(clave), clave);
    if (plan.empty()) {
      const auto donde = clave.DondeTrabajo();
      db.Execute("DELETE FROM TMPF917BALANCE WHERE " + donde.sql, donde.params);
    } else {
      declaracion::CargaBalance(db, plan, clave);
      r.sumasBalance = declaracion::SumaBalance(db, clave);
    }
    anexos = LeeAnexos(db, clave);
    t.Commit();
  } catch (const jet::Error& e) {
    return Fallo(e);
  }
  MuestraAnexos(f, anexos, clave.Historica());
  if (r.sumasBalance) declaracion::ResultadoBalance(f.m, *r.sumasBalance);
  return r;
}

Resultado CopiaTodas(jet::Database& db, Formulario& f, DatosFormulario& datos) {
  Resultado r = CopiaTablas(db, f);
  if (!r.Correcto()) return r;
  try {
    EnlazaDatos(db, datos, r.sumasBalance.has_value(), f.clave);
  } catch (const jet::Error& e) {
    return Fallo(e);
  }
  return r;
}

SeleccionDatos SeleccionDe(std::string_view datos, const ClaveDeclaracion& clave) {
  const auto donde = clave.DondeTrabajo();
  // Only the declaration's rows: the working table holds every open declaration's.
  const auto conClave = [&](SeleccionDatos s, std::string_view tabla) {
    s.tabla = tabla;
    s.sql += (s.valores.empty() ? " WHERE " : " AND ") + donde.sql;
    s.valores.insert(s.valores.end(), donde.params.begin(), donde.params.end());
    return s;
  };
  if (const declaracion::RegistroAnexo* r = declaracion::RegistroDeDatos(datos)) {
    if (r->tipoOper == 0) return conClave({declaracion::SeleccionLista(*r), {}, {}}, r->tabla);
    return conClave({declaracion::SeleccionLista(*r), {r->tipoOper}, {}}, r->tabla);
  }
  for (const auto& [nombre, tabla] : kEnlaces)
    if (nombre == datos) return conClave({"SELECT * FROM " + std::string(tabla), {}, {}}, tabla);
  throw std::out_of_range("the opening binds no data control " + std::string(datos));
}

void EnlazaListas(jet::Database& db, DatosFormulario& datos, const ClaveDeclaracion& clave) {
  const auto enlaza = [&](std::string_view nombre) {
    SeleccionDatos s = SeleccionDe(nombre, clave);
    ControlDatos& dta = datos.Busca(nombre);
    dta.SetRecordSource(db, std::move(s.sql), std::move(s.valores));
    dta.Refresh();
  };
  for (const declaracion::RegistroAnexo& r : declaracion::RegistrosAnexo()) enlaza(r.datos);
  for (const auto& [nombre, tabla] : kEnlaces) enlaza(nombre);
}

void EnlazaDatos(jet::Database& db, DatosFormulario& datos, bool conBalance, const ClaveDeclaracion& clave) {
  EnlazaListas(db, datos, clave);
  if (conBalance) declaracion::RefrescaGrilla(db, "TMPF917BALANCE", clave, datos.dtaBalanceAPP);
  else datos.dtaBalanceAPP.Release();  // rows an earlier opening showed are gone
}

void EnlazaVehiculos(jet::Database& db, const ClaveDeclaracion& clave, ControlDatos& dta) {
  const auto donde = clave.DondeTrabajo();
  dta.SetRecordSource(db, declaracion::SeleccionLista(*declaracion::RegistroDe(declaracion::Control::grdVehiculos)) +
                              " WHERE " + donde.sql,
                      donde.params);
  dta.Refresh();
}

std::vector<Sentencia> SentenciasCopia(const ClaveDeclaracion& clave) {
  std::vector<Sentencia> out;
  for (const Plantilla& s : Plantillas()[clave.Historica() ? 1 : 0]) Agrega(out, s, clave);
  return out;
}

const std::vector<std::string>& TablasTrabajo() {
  static const std::vector<std::string> kTablas = [] {
    std::vector<std::string> t;
    for (const Copia& c : Copias()) t.push_back(FamiliaDe(c.familia).trabajo);
    t.emplace_back("TMPF917BALANCE");
    return t;
  }();
  return kTablas;
}

std::vector<std::pair<std::string, long>> FilasTrabajo(jet::Database& db, const ClaveDeclaracion& clave) {
  const auto donde = clave.DondeTrabajo();
  std::vector<std::pair<std::string, long>> filas;
  for (const std::string& tabla : TablasTrabajo())
    filas.emplace_back(tabla,
                       static_cast<long>(db.Lookup("SELECT count(*) FROM " + tabla + " WHERE " + donde.sql, donde.params).toInt()));
  return filas;
}

}  // namespace copias_trabajo
