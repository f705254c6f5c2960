/*
 * Builds the installation in stages: folders and the list of tables, then the workgroup and the
 * database, and last the settings. The generated or given password passes through one local
 * string, so the account and the settings entry get the same value. Failures of the filesystem,
 * the database library and the settings writer all come back as text, and the first one ends the
 * run. The database is filled from the constant rows here, inside one transaction.
 */
#include "familia.h"

#include <QRandomGenerator>
#include <fstream>

#include "database.h"
#include "profile.h"
#include "esquema.h"
#include "workgroup.h"

namespace familia {
namespace {

// A small, true set of code rows: countries (976) and the departments (030).
struct Fila {
  const char* numero;
  const char* argumento;
  const char* nombre;
  // Width in characters, not bytes, to which the name is padded before it is stored.
  int ancho;
};
const Fila kFilas[] = {
    {"976", "AR", "ARGENTINA", 45},      {"976", "BR", "BRASIL", 45},       {"976", "CL", "CHILE", 45},
    {"976", "CO", "COLOMBIA", 45},       {"976", "ES", "ESPAÑA", 45},       {"976", "PE", "PERU", 45},
    {"976", "US", "ESTADOS UNIDOS", 45}, {"030", "01", "AMAZONAS", 25},     {"030", "02", "ANCASH", 25},
    {"030", "03", "APURIMAC", 25},       {"030", "04", "AREQUIPA", 25},     {"030", "05", "AYACUCHO", 25},
    {"030", "06", "CAJAMARCA", 25},      {"030", "07", "CALLAO", 25},       {"030", "08", "CUSCO", 25},
    {"030", "09", "HUANCAVELICA", 25},   {"030", "10", "HUANUCO", 25},      {"030", "11", "ICA", 25},
    {"030", "12", "JUNIN", 25},          {"030", "13", "LA LIBERTAD", 25},  {"030", "14", "LAMBAYEQUE", 25},
    {"030", "15", "LIMA", 25},           {"030", "16", "LORETO", 25},       {"030", "17", "MADRE DE DIOS", 25},
    {"030", "18", "MOQUEGUA", 25},       {"030", "19", "PASCO", 25},        {"030", "20", "PIURA", 25},
    {"030", "21", "PUNO", 25},           {"030", "22", "SAN MARTIN", 25},   {"030", "23", "TACNA", 25},
    {"030", "24", "TUMBES", 25},         {"030", "25", "UCAYALI", 25},
};

// The messages the programs ask for by code.
const std::pair<const char*, const char*> kMensajes[] = {
    {"0008", "Ingrese los apellidos y nombres"},
    {"0039", "Seleccione el departamento, la provincia y el distrito."},
    {"0151", "La información de la declaración fue grabada satisfactoriamente."},
};

// Pads on the right only; a text already at or over the width comes back whole, not cut.
std::string Rellena(std::string texto, int ancho) {
  // Names here are ASCII but for "Ñ", which counts as one character.
  int largo = 0;
  // Counts the bytes that don't continue a UTF-8 sequence (10xxxxxx). "ESPAÑA" takes 7 bytes but
  // counts 6, so a width of 45 adds 39 spaces; counting bytes would add 38.
  for (unsigned char c : texto) largo += (c & 0xC0) != 0x80;
  // The test also keeps a negative difference from turning into a huge size_t.
  if (largo < ancho) texto.append(static_cast<std::size_t>(ancho - largo), ' ');
  return texto;
}

std::string ClaveAleatoria() {
  static const char kLetras[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::string clave;
  // sizeof includes the closing NUL and bounded() excludes its limit, so the index stays within
  // the letters and no NUL enters the password.
  for (int i = 0; i < 20; ++i) clave += kLetras[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kLetras - 1))];
  return clave;
}

// Tables come first because the inserts need them. An error thrown by any statement leaves before
// Commit and is turned into text by Instala.
void LlenaBase(jet::Database& db, const Instalacion& inst) {
  jet::Transaction t(db);
  for (const auto& def : esquema::TablasPrevias()) db.CreateTable(def);
  db.Execute("INSERT INTO CONT (TIP_DOC_D, DOC_ID_D, NOMBRE, USUARIO) VALUES (6, ?, ?, ?)",
             {kRucDemo, kNombreDemo, inst.usuario});
  db.Execute("INSERT INTO CLAVES (Usuario, Tipo) VALUES (?, '0')", {inst.usuario});
  for (const auto& [codigo, texto] : kMensajes)
    db.Execute("INSERT INTO ERROR (CodError, DescError) VALUES (?, ?)", {codigo, texto});
  for (const auto& f : kFilas) {
    db.Execute("INSERT INTO PARAM (Numero, Argumento, Funcion, Correl_param) VALUES (?, ?, ?, '')",
               {f.numero, f.argumento, Rellena(f.nombre, f.ancho)});
  }
  t.Commit();
}

}  // namespace

std::string Instala(const Instalacion& inst, const std::filesystem::path& envio) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The test of ec at the top of each turn matters: a later call that succeeded would clear the
  // earlier error.
  for (const char* sub : {"TMP", "RPT", "0917"}) {
    if (ec) break;
    fs::create_directories(inst.carpeta / sub, ec);
    // The working and report folders hold the taxpayers' files: their owner's only.
    if (!ec && std::string_view(sub) != "0917")
      fs::permissions(inst.carpeta / sub, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  if (ec) return "No se puede crear la carpeta " + inst.carpeta.string() + ": " + ec.message();
  const fs::path listaEnvio = inst.carpeta / "TMP" / "env917.txt";
  // Unlike the database and the workgroup, this list is replaced on every run.
  fs::copy_file(envio, listaEnvio, fs::copy_options::overwrite_existing, ec);
  // A copy takes its source's permissions: made its owner's only, as the folder's other files.
  if (!ec) fs::permissions(listaEnvio, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
  if (ec) return "No se puede copiar " + envio.string() + ": " + ec.message();

  const fs::path grupo = inst.carpeta / "DC000.MDW";
  const fs::path base = inst.carpeta / "DC000.MDB";
  const bool configurada = fs::exists(inst.configuracion);
  // A copy, since inst is const and a generated password must still reach the settings below.
  std::string clave = inst.claveGrupo;
  try {
    if (!fs::exists(grupo)) {
      if (clave.empty()) clave = ClaveAleatoria();
      jet::Workgroup::Create(grupo);
      jet::Workgroup::SetAccount(grupo, inst.cuentaGrupo, clave,
                                 inst.iteracionesClave > 0 ? inst.iteracionesClave : jet::Workgroup::kIterations);
    }
    if (!fs::exists(base)) {
      auto db = jet::Database::Create(base);
      LlenaBase(*db, inst);
    }
  } catch (const jet::Error& e) {
    return e.description();
  }
  if (configurada) return {};
  // The closing slash lets path and name be joined directly: "/srv/gvx/" and "DC000.MDB" give
  // "/srv/gvx/DC000.MDB".
  const std::string sys = inst.carpeta.string() + "/";
  const std::pair<const char*, std::string> claves[] = {
      {"SysPath", sys},           {"DBPath", sys},          {"DBName", "DC000.MDB"},
      {"SysUser", inst.usuario},  {"WorkgroupUser", inst.cuentaGrupo}, {"WorkgroupPassword", clave},
  };
  // A new settings file is its owner's only from its first byte (it holds the password).
  for (const auto& [clave_ini, valor] : claves) {
    if (!profile::WritePrivateProfileString("Options", clave_ini, valor, inst.configuracion))
      return "No se puede escribir " + inst.configuracion.string();
  }
  return {};
}

}  // namespace familia
