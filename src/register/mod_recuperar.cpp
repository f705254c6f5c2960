#include "mod_recuperar.h"

#include <algorithm>
#include <set>
#include <vector>

#include "clave_declaracion.h"
#include "esquema.h"
#include "modal_host.h"
#include "recordset.h"
#include "vb.h"

namespace ModRecuperar {
namespace {

constexpr std::string_view kPregunta = "Periodo destino ya tiene una declaración activa. ¿Desea sobreescribirla?";

bool EsIdentificador(std::string_view nombre) {
  const auto letra = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  const auto cifra = [](char c) { return c >= '0' && c <= '9'; };
  return !nombre.empty() && letra(nombre.front()) &&
         std::ranges::all_of(nombre, [&](char c) { return letra(c) || cifra(c); });
}

// A name as an SQL identifier.
std::string Cita(std::string_view nombre) {
  std::string citado = "\"";
  for (char c : nombre) citado += c == '"' ? std::string("\"\"") : std::string(1, c);
  return citado + "\"";
}

std::string Une(const std::vector<std::string>& partes) {
  std::string texto;
  for (const std::string& p : partes) texto += (texto.empty() ? "" : ", ") + p;
  return texto;
}

// The stored table of the declaration that the list names, as the catalogue spells it, and
// its history copy. A name that is not such a table is refused naming it.
esquema::Familia TablaDeLaLista(std::string_view nombre) {
  const esquema::Familia* f = EsIdentificador(nombre) ? esquema::BuscaFamilia(nombre) : nullptr;
  if (f == nullptr || !jet::SameName(f->almacenada, nombre) || f->historia.empty())
    throw jet::Error::Of(jet::kTableNotFound, nombre);
  return *f;
}

// Read once per connection: a second recovery reads no definition again.
const jet::TableDef& Definicion(jet::Database& db, const std::string& tabla) { return db.TableDefinition(tabla); }

// The two statements that bring one table back: the working rows go, the copy's rows come in
// with the columns both tables have.
struct Copia {
  std::string borra;
  std::string inserta;  // "" when the tables share no column
};

Copia CopiaDe(jet::Database& db, const esquema::Familia& f, const std::string& dondeTrabajo,
              const std::string& dondeEnviada) {
  const jet::TableDef& trabajo = Definicion(db, f.almacenada);
  const jet::TableDef& historia = Definicion(db, f.historia);
  const bool cabecera = f.almacenada == "CAB";
  std::vector<std::string> columnas, valores;
  for (const jet::FieldDef& campo : historia.fields) {
    if (jet::SameName(campo.name, "CORREL") || (cabecera && jet::SameName(campo.name, "CONTROL"))) continue;
    const jet::FieldDef* destino = trabajo.field(campo.name);
    if (destino == nullptr) continue;
    columnas.push_back(Cita(destino->name));
    // A header brought back has not been validated.
    valores.push_back(cabecera && jet::SameName(campo.name, "ESTADO") ? "9" : Cita(campo.name));
  }
  Copia copia{"DELETE FROM " + Cita(f.almacenada) + " WHERE " + dondeTrabajo, {}};
  if (!columnas.empty()) {
    copia.inserta = "INSERT INTO " + Cita(f.almacenada) + " (" + Une(columnas) + ") SELECT " + Une(valores) +
                    " FROM " + Cita(f.historia) + " WHERE " + dondeEnviada;
  }
  return copia;
}

}  // namespace

bool RecuperaDeclaracion(jet::Database& db, std::string_view sFormulario, std::string_view sRuc,
                         std::string_view sPeriodo, std::string_view sCorrel) {
  const std::string ruc = vb::Trim(sRuc);
  const auto trabajo = esquema::ClaveDeclaracion::Trabajo(ruc, std::string(sPeriodo), std::string(sFormulario));
  const auto enviada = esquema::ClaveDeclaracion::Enviada(ruc, std::string(sPeriodo), std::string(sFormulario),
                                                          std::string(sCorrel));
  const auto dondeTrabajo = trabajo.Donde();
  const auto dondeEnviada = enviada.Donde();

  if (!db.Lookup("SELECT 1 FROM CAB WHERE " + dondeTrabajo.sql, dondeTrabajo.params).isNull() &&
      ui::MsgBox(kPregunta, ui::vbYesNo + ui::vbQuestion, "Recuperar") != ui::vbYes) {
    return false;
  }

  // Every table is checked, and its statements made, before anything changes.
  std::vector<Copia> copias;
  std::set<std::string> vistas;
  jet::Recordset lista = db.OpenSnapshot("SELECT tabla_o FROM envio_t WHERE formulario = ?",
                                         {jet::Value(std::string(sFormulario))});
  for (; !lista.Eof(); lista.MoveNext()) {
    const std::string nombre = vb::Trim(lista["tabla_o"].toText());
    if (vb::UCase(nombre) == "CONTROL") continue;
    const esquema::Familia f = TablaDeLaLista(nombre);
    if (vistas.insert(f.almacenada).second) copias.push_back(CopiaDe(db, f, dondeTrabajo.sql, dondeEnviada.sql));
  }
  lista.Close();

  jet::Transaction transaccion(db);
  for (const Copia& copia : copias) {
    db.Execute(copia.borra, dondeTrabajo.params);
    if (!copia.inserta.empty()) db.Execute(copia.inserta, dondeEnviada.params);
  }
  transaccion.Commit();
  return true;
}

}  // namespace ModRecuperar
