#include "grabacion_tablas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "clave_declaracion.h"
#include "esquema.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr int kTipoDocRuc = 6;
constexpr int kMaxAnexo = 255;  // nro_anexo is a byte column

// Columns set otherwise than from the same-named working column.
enum class Especial { Ninguna, Balance, DetVar, Desmedros, RentaExterior };

// A family the save copies back: how (from the catalogue) and its special columns.
struct TablaCopia {
  const esquema::Familia& familia;
  Especial especial;
  const char* almacenada() const { return familia.almacenada.c_str(); }
};

Especial EspecialDe(std::string_view almacenada) {
  if (almacenada == "F917BALANCE") return Especial::Balance;
  if (almacenada == "F909DETVAR") return Especial::DetVar;
  if (almacenada == "F909DESMEDROS") return Especial::Desmedros;
  if (almacenada == "F909RTAFTEEXT") return Especial::RentaExterior;
  return Especial::Ninguna;
}

// The families the save copies back.
const std::vector<TablaCopia>& Tablas() {
  static const std::vector<TablaCopia> kTablas = [] {
    std::vector<TablaCopia> t;
    for (const esquema::Familia& f : esquema::Familias())
      if (f.guardado != esquema::CuandoSeGuarda::NoSeCopia) t.push_back({f, EspecialDe(f.almacenada)});
    return t;
  }();
  return kTablas;
}

// The order of removals and copies: a table's removal stands before its copy, and the
// removals of F915ADMINH, F913DISLEG and F915OTRAS stand apart from their copies. A family the
// catalogue copies back and this list does not name is removed and copied after them.
enum class Accion { Borra, Copia };
struct Paso {
  Accion accion;
  const char* tabla;
};
const std::vector<Paso> kPasosPropios = {
    {Accion::Borra, "F909CASEF"},     {Accion::Copia, "F909CASEF"},
    {Accion::Borra, "F911DONAC"},     {Accion::Copia, "F911DONAC"},
    {Accion::Borra, "F909GNDOMRRTA"}, {Accion::Copia, "F909GNDOMRRTA"},
    {Accion::Borra, "F917BALANCE"},   {Accion::Copia, "F917BALANCE"},
    {Accion::Borra, "F909VEHIC"},     {Accion::Copia, "F909VEHIC"},
    {Accion::Borra, "F909ALQUILER"},  {Accion::Copia, "F909ALQUILER"},
    {Accion::Borra, "F909DETVAR"},    {Accion::Copia, "F909DETVAR"},
    {Accion::Borra, "F913MINERIA"},   {Accion::Copia, "F913MINERIA"},
    {Accion::Borra, "F913HIDROCAR"},  {Accion::Copia, "F913HIDROCAR"},
    {Accion::Borra, "F915ADMINH"},    {Accion::Borra, "F913DISLEG"},
    {Accion::Borra, "F917ADICDEDUC"}, {Accion::Copia, "F917ADICDEDUC"},
    {Accion::Borra, "F915OTRAS"},     {Accion::Copia, "F915ADMINH"},
    {Accion::Copia, "F913DISLEG"},    {Accion::Copia, "F915OTRAS"},
    {Accion::Borra, "F915DEMINH"},    {Accion::Copia, "F915DEMINH"},
    {Accion::Borra, "F915DESUSO"},    {Accion::Copia, "F915DESUSO"},
    {Accion::Borra, "F915REOEMP"},    {Accion::Copia, "F915REOEMP"},
    {Accion::Borra, "F909RTAFTEEXT"}, {Accion::Copia, "F909RTAFTEEXT"},
    {Accion::Borra, "F917CREDITOS"},  {Accion::Copia, "F917CREDITOS"},
    {Accion::Borra, "F909SOCIOS"},    {Accion::Copia, "F909SOCIOS"},
    {Accion::Borra, "F909MERMAS"},    {Accion::Copia, "F909MERMAS"},
    {Accion::Borra, "F909DESMEDROS"}, {Accion::Copia, "F909DESMEDROS"},
    {Accion::Borra, "F909REGALIAS"},  {Accion::Copia, "F909REGALIAS"},
    {Accion::Borra, "F909PEREXTRA"},  {Accion::Copia, "F909PEREXTRA"},
    {Accion::Borra, "F915OPERFIN"},   {Accion::Copia, "F915OPERFIN"},
};

const std::vector<Paso>& Pasos() {
  static const std::vector<Paso> kPasos = [] {
    std::vector<Paso> t = kPasosPropios;
    for (const TablaCopia& tabla : Tablas()) {
      const char* nombre = tabla.familia.almacenada.c_str();
      if (std::ranges::any_of(t, [&](const Paso& p) { return tabla.familia.almacenada == p.tabla; })) continue;
      t.push_back({Accion::Borra, nombre});
      t.push_back({Accion::Copia, nombre});
    }
    return t;
  }();
  return kPasos;
}

const TablaCopia& Tabla(std::string_view nombre) {
  for (const TablaCopia& t : Tablas())
    if (t.familia.almacenada == nombre) return t;
  throw std::logic_error("no copy-back table " + std::string(nombre));
}

bool Cumple(esquema::CuandoSeGuarda g, const CondicionesCopia& c) {
  using G = esquema::CuandoSeGuarda;
  switch (g) {
    case G::NoSeCopia: return false;
    case G::Siempre: return true;
    case G::Renta: return c.renta;
    case G::Donaciones: return c.renta && c.donaciones;
    case G::Balance: return c.renta && c.balance;
    case G::Mineria: return c.renta && c.mineria;
    case G::Hidrocarburos: return c.renta && c.hidrocarburos && c.hidrocarburosSiHabilitado;
    case G::MineriaOHidrocarburos: return c.renta && (c.mineria || c.hidrocarburos);
  }
  return false;
}

esquema::ClaveDeclaracion::Condicion Clave(const CondicionesCopia& c) {
  return esquema::ClaveDeclaracion::Trabajo(c.ruc, c.periodo, c.formulario).Donde();
}

// " WHERE " and the declaration's key for a working table that has the key columns; nothing for
// one without them, or for the varied boxes' rows, whose taxpayer number the save sets itself.
esquema::ClaveDeclaracion::Condicion DondeTrabajo(const TablaCopia& t, const CondicionesCopia& c) {
  if (t.especial == Especial::DetVar || !esquema::DefTabla(t.familia.trabajo).field("DOC_ID_D")) return {};
  auto donde = Clave(c);
  donde.sql = " WHERE " + donde.sql;
  return donde;
}

int Posicion(const std::vector<std::string>& columnas, std::string_view nombre) {
  for (std::size_t i = 0; i < columnas.size(); ++i)
    if (jet::SameName(columnas[i], nombre)) return static_cast<int>(i);
  return -1;
}

std::string Insercion(const std::string& tabla, const std::vector<std::string>& columnas) {
  std::string nombres, marcas;
  for (const std::string& col : columnas) {
    nombres += (nombres.empty() ? "\"" : ", \"") + col + "\"";
    marcas += marcas.empty() ? "?" : ", ?";
  }
  return "INSERT INTO \"" + tabla + "\" (" + nombres + ") VALUES (" + marcas + ")";
}

// The closing account of the trial balance gets the result of the year from boxes 240 to 243.
void FilaResultado(jet::Database& db, const CondicionesCopia& c) {
  const std::string cuenta = c.plan == "1" ? "891" : "89";
  auto [donde, params] = Clave(c);
  params.emplace_back(cuenta);
  jet::Recordset rs = db.OpenDynaset("F917BALANCE", donde + " AND CODIGO = ?", params);
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("TIP_DOC_D") = kTipoDocRuc;
    rs.Fields("Doc_id_d") = c.ruc;
    rs.Fields("periodo") = c.periodo;
    rs.Fields("Formulario") = c.formulario;
    rs.Fields("Codigo") = cuenta;
  } else {
    rs.Edit();
  }
  const char* columnas[] = {"cuenta_bal_a", "cuenta_bal_p", "result_nat_p", "result_nat_g"};
  for (std::size_t i = 0; i < 4; ++i) rs.Fields(columnas[i]) = c.resultado[i];
  rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 5);
  rs.Update();
  rs.Close();
}

void Copia(jet::Database& db, const TablaCopia& t, const CondicionesCopia& c) {
  const std::string& trabajo = t.familia.trabajo;
  const std::vector<std::string> columnas = esquema::Columnas(t.almacenada());  // cNumero last
  // The stored columns the new rows write (cNumero last), by their place among all of them.
  std::vector<std::size_t> escritas;
  std::vector<std::string> nombres;
  for (std::size_t i = 0; i < columnas.size(); ++i)
    if (!(t.especial == Especial::Balance && jet::SameName(columnas[i], "indica"))) {
      escritas.push_back(i);
      nombres.push_back(columnas[i]);
    }
  const std::string insercion = Insercion(t.almacenada(), nombres);

  const std::string& orden = t.familia.ordenTrabajo;
  // The declaration's working rows; a table without the key (the trial balance) holds the open
  // declaration's rows only.
  const auto deTrabajoDonde = DondeTrabajo(t, c);
  jet::Recordset rs = db.OpenSnapshot("SELECT * FROM \"" + trabajo + "\"" + deTrabajoDonde.sql +
                                          (orden.empty() ? std::string() : " ORDER BY " + orden),
                                      deTrabajoDonde.params);
  std::vector<std::string> deTrabajo;
  for (std::size_t i = 0; i < rs.FieldCount(); ++i) deTrabajo.push_back(rs.Fields(i).Name());
  // Where each stored column comes from in the working row (-1: set here or left null); the
  // places of the columns the special rules read or set, looked up once.
  std::vector<int> origen(columnas.size(), -1);
  for (std::size_t i : escritas) origen[i] = Posicion(deTrabajo, columnas[i]);
  const auto campo = [&](const std::vector<std::string>& de, std::string_view nombre) {
    const int i = Posicion(de, nombre);
    if (i < 0) throw std::logic_error(t.familia.almacenada + " has no column " + std::string(nombre));
    return static_cast<std::size_t>(i);
  };
  using esquema::NumeroAnexo;
  const NumeroAnexo anexo = t.familia.anexo;
  const bool anexoPropio = anexo == NumeroAnexo::Minero;
  const std::size_t nroAnexo = anexo != NumeroAnexo::Copiado ? campo(columnas, "nro_anexo") : 0;
  const std::size_t anexoTrabajo = anexoPropio ? campo(deTrabajo, "nro_anexo") : 0;
  const std::size_t docId = t.especial == Especial::DetVar ? campo(columnas, "doc_id_d") : 0;
  const std::size_t destruccion = t.especial == Especial::Desmedros ? campo(deTrabajo, "ind_destruccion") : 0;
  const std::size_t juzgado = t.especial == Especial::Desmedros ? campo(columnas, "id_juzg_paz") : 0;
  const std::size_t casillaExterior = t.especial == Especial::RentaExterior ? campo(columnas, "casilla") : 0;
  const std::size_t cNumero = columnas.size() - 1;

  const auto esCero = [](const jet::Value& v) { return !v.isNull() && v.toDouble() == 0; };
  long numero = 1;
  if (anexoPropio) {
    bool conCero = false;
    for (; !rs.Eof(); rs.MoveNext())
      if (esCero(rs.Fields(anexoTrabajo).Value())) conCero = true;
    if (rs.RecordCount() > 0) rs.MoveFirst();
    numero = conCero ? 0 : 1;
  }

  std::vector<jet::Value> completa(columnas.size());  // the new row in the stored column order
  std::vector<jet::Value> fila(escritas.size());      // the columns written, when some are not
  std::vector<jet::Value> leida;                      // the working row, for a code computed over it
  for (; !rs.Eof(); rs.MoveNext()) {
    for (std::size_t i = 0; i < columnas.size(); ++i)
      completa[i] = origen[i] < 0 ? jet::Value() : rs.Fields(static_cast<std::size_t>(origen[i])).Value();

    switch (t.especial) {
      case Especial::Balance:
        completa[0] = kTipoDocRuc;
        completa[1] = c.ruc;
        completa[2] = c.periodo;
        completa[3] = c.formulario;
        break;
      case Especial::DetVar:
        completa[docId] = c.sRuc;
        break;
      case Especial::Desmedros: {
        const jet::Value& ind = rs.Fields(destruccion).Value();
        if (ind.isNull() || ind.toDouble() != 2) completa[juzgado] = "1";
        break;
      }
      case Especial::RentaExterior: {
        jet::Value& casilla = completa[casillaExterior];
        if (casilla.isText()) casilla = static_cast<long long>(vb::Val(casilla.text()));
        break;
      }
      case Especial::Ninguna: break;
    }
    if (anexo == NumeroAnexo::Numerado) {
      completa[nroAnexo] = numero++;
    } else if (anexoPropio) {
      completa[nroAnexo] = esCero(rs.Fields(anexoTrabajo).Value()) ? 0L : numero;
      ++numero;
    }

    if (t.familia.codigoDeTrabajo) {
      leida.clear();
      for (std::size_t i = 0; i < rs.FieldCount(); ++i) leida.push_back(rs.Fields(i).Value());
      completa[cNumero] = ModFuncionesGenerales::CalculaCNumero(leida, t.familia.columnasCodigo);
    } else {
      // Over the new row in the stored table's column order (an unwritten column is null).
      completa[cNumero] = ModFuncionesGenerales::CalculaCNumero(completa, t.familia.columnasCodigo);
    }
    if (escritas.size() == columnas.size()) {
      db.Execute(insercion, completa);
    } else {
      for (std::size_t j = 0; j < escritas.size(); ++j) fila[j] = std::move(completa[escritas[j]]);
      db.Execute(insercion, fila);
    }
  }
  rs.Close();
  if (t.especial == Especial::Balance && (c.plan == "1" || c.plan == "2")) FilaResultado(db, c);
}

long Cuenta(jet::Database& db, const std::string& sql, const jet::Params& params) {
  return db.Lookup(sql, params).toInt();
}

}  // namespace

std::string AnexosExcedidos(jet::Database& db, const CondicionesCopia& c) {
  for (const Paso& p : Pasos()) {  // in the save's order: the first table over the limit is named
    if (p.accion != Accion::Copia) continue;
    const TablaCopia& t = Tabla(p.tabla);
    const esquema::NumeroAnexo anexo = t.familia.anexo;
    if (anexo == esquema::NumeroAnexo::Copiado || !Cumple(t.familia.guardado, c)) continue;
    const std::string& trabajo = t.familia.trabajo;
    const auto donde = DondeTrabajo(t, c);
    long mayor = Cuenta(db, "SELECT COUNT(*) FROM \"" + trabajo + "\"" + donde.sql, donde.params);
    if (anexo == esquema::NumeroAnexo::Minero &&
        Cuenta(db, "SELECT COUNT(*) FROM \"" + trabajo + "\"" + donde.sql + (donde.sql.empty() ? " WHERE" : " AND") +
                       " nro_anexo = 0", donde.params) > 0)
      mayor -= 1;
    if (mayor > kMaxAnexo)
      return "El anexo " + trabajo.substr(3) + " tiene " + std::to_string(mayor) +
             " anexos numerados; no se pueden grabar más de " + std::to_string(kMaxAnexo) +
             ". La declaración no fue grabada.";
  }
  return {};
}

void CopiaTablasTrabajo(jet::Database& db, const CondicionesCopia& c) {
  const auto [donde, params] = Clave(c);
  for (const Paso& p : Pasos()) {
    const TablaCopia& t = Tabla(p.tabla);
    if (p.accion == Accion::Borra)
      db.Execute("DELETE FROM \"" + t.familia.almacenada + "\" WHERE " + donde, params);
    else if (Cumple(t.familia.guardado, c))
      Copia(db, t, c);
  }
}

std::optional<long long> GrabaActa(jet::Database& db, const std::string& ruc, const std::string& periodo,
                                   const std::string& formulario, bool renta) {
  const auto [donde, params] = esquema::ClaveDeclaracion::Trabajo(ruc, periodo, formulario).Donde();
  const int anio = static_cast<int>(vb::Val(periodo));
  for (int p = 1; p <= 16; ++p) {
    const int a = p <= 12 ? anio : anio + 1;
    const int mes = p <= 12 ? p : p - 12;
    const std::string perPag = std::to_string(a) + (mes < 10 ? "0" : "") + std::to_string(mes);
    jet::Params conFactor{p <= 15 ? 1.0 : 0.0};
    conFactor.insert(conFactor.end(), params.begin(), params.end());
    conFactor.emplace_back(perPag);
    db.Execute("UPDATE TMPACTA SET factor = ? WHERE " + donde + " AND per_pag = ?", conFactor);
  }
  db.Execute("DELETE FROM ACTA WHERE " + donde, params);
  if (!renta) return std::nullopt;

  const std::vector<std::string> columnas = esquema::Columnas("ACTA");
  const std::string insercion = Insercion("ACTA", columnas);
  std::vector<jet::Value> fila(columnas.size());
  double total = 0;
  for (jet::Recordset rs = db.OpenSnapshot("SELECT * FROM TMPACTA WHERE " + donde, params); !rs.Eof(); rs.MoveNext()) {
    for (std::size_t i = 0; i < columnas.size(); ++i) {
      const std::string& col = columnas[i];
      if (jet::SameName(col, "TIP_DOC_D")) fila[i] = kTipoDocRuc;
      else if (jet::SameName(col, "DOC_ID_D")) fila[i] = ruc;
      else if (jet::SameName(col, "PERIODO")) fila[i] = periodo;
      else if (jet::SameName(col, "FORMULARIO")) fila[i] = formulario;
      else if (jet::SameName(col, "cNumero")) fila[i] = jet::Value();
      else if (jet::SameName(col, "PER_PAG") || jet::SameName(col, "TIPO_ASIST")) fila[i] = rs.Fields(col).Value();
      else {
        // The amounts and the factor as text. A column the assistant left empty stays null:
        // the stored columns take no zero-length text, and both give the same control code.
        const jet::Value& v = rs.Fields(col).Value();
        const bool texto = esquema::BuscaTabla("ACTA")->field(col)->type == jet::dbText;
        fila[i] = v.isNull() || !texto ? v : jet::Value(v.toText());
      }
    }
    fila.back() = ModFuncionesGenerales::CalculaCNumero(fila, 5);
    db.Execute(insercion, fila);
    if (rs.Fields("tipo_asist").Value().toText() == "4")
      total = vb::RoundHalfAwayFromZero(total + vb::Val(rs.Fields("pago_iean_r").Value().toText()));
  }
  return static_cast<long long>(total);
}

void GrabaCabecera(jet::Database& db, const Cabecera& c) {
  const auto [donde, params] = esquema::ClaveDeclaracion::Trabajo(c.sRuc, c.periodo, c.formulario).Donde();
  jet::Recordset rs = db.OpenDynaset("CAB", donde, params);
  if (rs.Eof()) {
    rs.AddNew();
    rs.Fields("Doc_id_d") = c.sRuc;
    rs.Fields("TIP_DOC_D") = kTipoDocRuc;
    rs.Fields("periodo") = c.periodo;
    rs.Fields("Formulario") = c.formulario;
  } else {
    rs.Edit();
  }
  rs.Fields("fec_pro") = c.fecPro;
  const std::string importe = c.saldoDeuda.empty() ? std::string() : vb::Format(c.saldoDeuda, "###########0");
  if (c.formapago == "C") {
    rs.Fields("bcolibrad") = c.codigobanco;
    rs.Fields("nrocheque") = c.numerocheque;
    rs.Fields("cheque") = importe.empty() ? std::string(" ") : importe;  // the column takes no empty text
    rs.Fields("Efectivo") = " ";
  } else {
    rs.Fields("bcolibrad") = " ";
    rs.Fields("nrocheque") = " ";
    rs.Fields("cheque") = " ";
    rs.Fields("Efectivo") = vb::Trim(importe).empty() ? std::string(" ") : importe;
  }
  rs.Fields("estado") = c.consistente ? 0 : 9;
  rs.Fields("rectifica") = c.rectifica;
  rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 5);
  rs.Update();
  rs.Close();
}

}  // namespace declaracion
