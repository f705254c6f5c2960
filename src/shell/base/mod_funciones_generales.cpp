#include "mod_funciones_generales.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "clave_declaracion.h"
#include "modal_host.h"
#include "profile.h"
#include "shared_state.h"
#include "vb.h"

namespace ModFuncionesGenerales {
namespace {

constexpr std::size_t kBufferSize = 255;  // a value keeps at most 254 characters

// A date as it takes part in the row control code: vb::FormatDate(d, "yyyymmdd"), written
// here without reading the picture (every date of every row saved passes through it).
std::string TextoFecha(const vb::Date& d) {
  const bool habitual = d.year >= 0 && d.year <= 9999 && d.month >= 0 && d.month <= 99 && d.day >= 0 && d.day <= 99;
  if (!habitual) return vb::FormatDate(d, "yyyymmdd");
  const int cifras[8] = {d.year / 1000, d.year / 100 % 10, d.year / 10 % 10, d.year % 10,
                         d.month / 10,  d.month % 10,      d.day / 10,       d.day % 10};
  std::string texto(8, '0');
  for (std::size_t i = 0; i < 8; ++i) texto[i] = static_cast<char>('0' + cifras[i]);
  return texto;
}

// Text of a field as it takes part in the row control code.
std::string TextoCampo(const jet::Value& v) {
  if (v.isInteger() || v.isDouble()) return vb::Trim(v.toText());
  if (v.isDate()) return TextoFecha(v.date());
  if (v.isText()) return vb::Trim(v.text());
  return {};  // Null, True/False and anything else
}

// The last three digits of a sum written as a whole number of at least twenty digits. A whole
// sum below 10^15 is written exactly whatever the rounding, so its digits are taken directly.
std::string TresUltimos(double sum) {
  const double valor = std::fabs(sum);
  if (valor < 1e15 && valor == std::floor(valor)) {
    const auto resto = static_cast<int>(static_cast<long long>(valor) % 1000);
    return {static_cast<char>('0' + resto / 100), static_cast<char>('0' + resto / 10 % 10),
            static_cast<char>('0' + resto % 10)};
  }
  const std::string digits = vb::Format(valor, "00000000000000000000");
  return digits.substr(digits.size() - 3);
}

// A text without its leading and trailing blanks (as vb::Trim), without copying it.
std::string_view SinBlancos(std::string_view s) {
  const auto desde = s.find_first_not_of(' ');
  if (desde == std::string_view::npos) return {};
  return s.substr(desde, s.find_last_not_of(' ') - desde + 1);
}

// The number a text of digits alone (at most fifteen, so exact) stands for; nothing otherwise.
std::optional<double> Digitos(std::string_view s) {
  if (s.empty() || s.size() > 15) return std::nullopt;
  long long valor = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    valor = valor * 10 + (c - '0');
  }
  return static_cast<double>(valor);
}

// The weighted part of the code for one field's text: position (from 1) x Windows-1252 code
// of each character, a character outside the code page counting as "?".
// The sum is added up as a whole number: a running sum in floating point is exact, and so the
// same, while it stays below 2^53, which no text a row holds comes near.
double Ponderada(std::string_view texto) {
  std::int64_t suma = 0;
  std::size_t pos = 0;
  for (std::size_t byte = 0; byte < texto.size();) {
    ++pos;
    const auto c = static_cast<unsigned char>(texto[byte]);
    int codigo;
    if (c < 0x80) {  // the code page's first half is ASCII itself
      codigo = c;
      ++byte;
    } else {
      const std::string caracter = vb::Mid(texto.substr(byte), 1, 1);
      codigo = vb::Asc(caracter);
      byte += caracter.size();
    }
    suma += static_cast<std::int64_t>(pos) * (codigo < 0 ? '?' : codigo);
  }
  return static_cast<double>(suma);
}

}  // namespace

std::string ConSeparador(std::string carpeta) {
  if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
  return carpeta;
}

void MuestraErrorBD(int numero, std::string_view descripcion, std::string_view titulo, int icono) {
  ui::MsgBox("Error Número : " + std::to_string(numero) + "\n" + std::string(descripcion), icono, titulo);
}

void MensajeConexion(const jet::Error& e, std::string_view bloqueada) {
  const std::string numero = " " + std::to_string(e.number());
  ui::MsgBox(e.number() == jet::kLockedExclusively ? numero + std::string(bloqueada) : e.description() + "\n" + numero,
             ui::vbOKOnly, "Error de Conección");
}

std::string LeeClave(std::string_view key) {
  return vb::Trim(profile::GetPrivateProfileString(kSeccionOpciones, key, "", profile::SettingsFilePath(),
                                                   kBufferSize));
}

int LeeEsperaBloqueoMs() {
  constexpr int kMaximoSegundos = 3600;
  const std::string texto = LeeClave(kClaveEsperaBloqueo);
  if (texto.empty() || texto.size() > 4 ||
      !std::all_of(texto.begin(), texto.end(), [](unsigned char c) { return c >= '0' && c <= '9'; }))
    return jet::kDefaultBusyTimeoutMs;
  const int segundos = std::stoi(texto);
  return segundos > kMaximoSegundos ? jet::kDefaultBusyTimeoutMs : segundos * 1000;
}

Ajustes LeeAjustes() {
  Ajustes a;
  a.gsRutaSistema = ConSeparador(LeeClave("SysPath"));
  std::error_code ec;
  if (!a.gsRutaSistema.empty()) std::filesystem::current_path(a.gsRutaSistema, ec);
  a.gsRutaTmp = a.gsRutaSistema + "TMP/";
  a.gsRutaBD = LeeClave("DBPath");
  const std::string nombre = LeeClave("DBName");
  a.gsRutaBD = a.gsRutaBD.empty() || nombre.empty() ? a.gsRutaBD + nombre : ConSeparador(a.gsRutaBD) + nombre;
  a.gsRutaRpt = a.gsRutaSistema + "RPT";
  a.gsUsuario = LeeClave("SysUser");
  a.giEsperaBloqueoMs = LeeEsperaBloqueoMs();
  return a;
}

void AplicaAjustes(const Ajustes& a) {
  gsRutaSistema = a.gsRutaSistema;
  gsRutaTmp = a.gsRutaTmp;
  gsRutaBD = a.gsRutaBD;
  gsRutaRpt = a.gsRutaRpt;
  gsUsuario = a.gsUsuario;
  giEsperaBloqueoMs = a.giEsperaBloqueoMs;
}

void LeeIni() { AplicaAjustes(LeeAjustes()); }

std::string ProblemaArchivoConfiguracion() {
  const std::filesystem::path archivo = profile::SettingsFilePath();
  switch (profile::StateOf(archivo)) {
    case profile::FileState::kNotRegular:
      return "No se puede leer el archivo de configuración " + archivo.string() +
             ": no es un archivo de texto (es una carpeta, una tubería o un dispositivo).";
    case profile::FileState::kUnreadable:
      return "No se puede leer el archivo de configuración " + archivo.string() + ": no tiene permiso para leerlo.";
    default: return {};
  }
}

std::string ProblemaCarpetaSistema(const std::string& carpeta) {
  std::string sinSeparador = carpeta;  // "file/" would only say that no such folder exists
  while (sinSeparador.size() > 1 && sinSeparador.back() == '/') sinSeparador.pop_back();
  std::error_code ec;
  const auto estado = std::filesystem::status(sinSeparador, ec);
  if (!std::filesystem::exists(estado)) return "No existe la carpeta del sistema " + carpeta + ".";
  if (!std::filesystem::is_directory(estado)) return "La carpeta del sistema " + carpeta + " no es una carpeta.";
  if (::access(carpeta.c_str(), R_OK | X_OK) != 0)
    return "No tiene permiso para leer la carpeta del sistema " + carpeta + ".";
  return {};
}

std::string ProblemaConfiguracion(const std::string& carpeta) {
  if (std::string problema = ProblemaArchivoConfiguracion(); !problema.empty()) return problema;
  if (carpeta.empty()) {
    return "No se ha indicado la carpeta del sistema (clave SysPath de la sección Options de " +
           profile::SettingsFilePath().string() + ").";
  }
  return ProblemaCarpetaSistema(carpeta);
}

namespace {

std::string ArchivoDelGrupo(const std::string& carpeta) { return carpeta + "DC000.MDW"; }

bool GrabaSystemDB(const std::string& carpeta) {
  return profile::WritePrivateProfileString(kSeccionOpciones, "SystemDB", ArchivoDelGrupo(carpeta),
                                            profile::SettingsFilePath());
}

}  // namespace

std::string RutaSystemDB() { return ArchivoDelGrupo(gsRutaSistema); }

bool RegistraSystemDB() { return GrabaSystemDB(gsRutaSistema); }

Apertura AbreConCuentaDelGrupo(const std::string& carpeta, const std::string& rutaBD, int esperaBloqueoMs) {
  jet::OpenOptions opciones;
  opciones.workgroup = ArchivoDelGrupo(carpeta);
  opciones.user = LeeClave(kClaveUsuarioGrupo);
  opciones.password = LeeClave(kClaveClaveGrupo);
  opciones.busyTimeoutMs = esperaBloqueoMs;
  // Recording SystemDB mostly waits for the disk (the settings file is replaced and synced);
  // the workgroup check and the reading of the database's tables go on meanwhile.
  auto grabacion = EnOtroHilo([carpeta] {
    Apertura a;
    a.systemDbGrabada = GrabaSystemDB(carpeta);
    if (!a.systemDbGrabada) a.systemDbSoloLectura = errno == EACCES || errno == EPERM || errno == EROFS;
    return a;
  });
  std::unique_ptr<jet::Database> base;
  std::optional<jet::Error> error;
  try {
    base = jet::Database::Open(rutaBD, opciones);
  } catch (const jet::Error& e) {
    error = e;
  }
  Apertura a = grabacion.get();
  a.base = std::move(base);
  a.error = std::move(error);
  return a;
}

bool AceptaApertura(Apertura a) {
  if (!a.systemDbGrabada) {
    ui::MsgBox("No se pudo grabar la clave SystemDB en el archivo de configuración " +
                   profile::SettingsFilePath().string() +
                   (a.systemDbSoloLectura ? ": el archivo es de sólo lectura o no tiene permiso para modificarlo."
                                          : "."),
               ui::vbExclamation, "Archivo de configuración");
  }
  if (a.error) {
    MensajeConexion(*a.error, "- Base esta bloqueda");
    return false;
  }
  goBaseDatos = std::move(a.base);
  return true;
}

bool AbreBaseDatos() { return AceptaApertura(AbreConCuentaDelGrupo(gsRutaSistema, gsRutaBD, giEsperaBloqueoMs)); }

Arranque PreparaArranque() {
  Arranque a;
  a.ajustes = LeeAjustes();
  a.problema = ProblemaConfiguracion(a.ajustes.gsRutaSistema);
  if (a.problema.empty())
    a.apertura = AbreConCuentaDelGrupo(a.ajustes.gsRutaSistema, a.ajustes.gsRutaBD, a.ajustes.giEsperaBloqueoMs);
  return a;
}

bool CierraBaseDatos(std::unique_ptr<jet::Database>& base) {
  if (!base) return true;
  bool cerrada = true;
  try {
    base->Checkpoint();
  } catch (const jet::Error& e) {
    const std::string archivo = base->Name().string();
    MuestraErrorBD(e.number(),
                   e.description() + "\nLos últimos cambios siguen en el archivo " + archivo +
                       "-wal: una copia de " + archivo + " sin ese archivo no los tiene.",
                   "Error al Cerrar la Base de Datos");
    cerrada = false;
  }
  base.reset();
  return cerrada;
}

bool ProtegeAccion(std::string_view titulo, const std::function<void()>& accion) {
  try {
    accion();
    return true;
  } catch (const jet::Error& e) {
    MuestraErrorBD(e.number(), e.description(), titulo);
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("Error inesperado: ") + e.what(), ui::vbCritical, titulo);
  }
  return false;
}

bool EjecutaSQL(std::string_view sql, const jet::Params& params) {
  int numero = 0;
  std::string descripcion;
  try {
    if (!goBaseDatos) {
      numero = kErrorObjetoNoEstablecido;
      descripcion = kDescObjetoNoEstablecido;
    } else {
      goBaseDatos->Execute(sql, params);
      return true;
    }
  } catch (const jet::Error& e) {
    numero = e.number();
    descripcion = e.description();
  }
  MuestraErrorBD(numero, descripcion, "Error al Ejecutar Sentencia SQL");
  return false;
}

namespace {

// One value of a row as the code reads it: a whole number or a text where it is held, anything
// else (Null, a fraction, a date, a flag) as a Value.
struct Campo {
  enum Tipo { Entero, Texto, Otro } tipo;
  std::int64_t entero = 0;
  std::string_view texto;
  const jet::Value* otro = nullptr;
};

Campo CampoDe(const jet::Value& v) {
  if (v.isInteger()) return {Campo::Entero, v.toInt(), {}, nullptr};
  if (v.isText()) return {Campo::Texto, 0, v.text(), nullptr};
  return {Campo::Otro, 0, {}, &v};
}

// The row control code over `total` values, `campo(i)` giving the i-th (the last one left out).
template <typename DaCampo>
std::string CodigoDeFila(std::size_t total, const DaCampo& campo, int n) {
  const std::size_t grupo = n < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), total);
  double suma = 0;
  for (std::size_t i = 0; i < grupo; ++i) {
    const Campo c = campo(i);
    if (c.tipo == Campo::Entero) suma += static_cast<double>(c.entero);  // what reading its digits back gives
    else if (c.tipo == Campo::Texto) {
      const std::string_view texto = SinBlancos(c.texto);
      if (auto numero = Digitos(texto)) suma += *numero;
      else if (auto numero = vb::ToNumber(texto)) suma += *numero;
    } else if (auto numero = vb::ToNumber(TextoCampo(*c.otro))) {
      suma += *numero;
    }
  }
  double ponderada = 0;
  for (std::size_t i = grupo; i + 1 < total; ++i) {
    const Campo c = campo(i);
    if (c.tipo == Campo::Texto) ponderada += Ponderada(SinBlancos(c.texto));
    else if (c.tipo == Campo::Entero) ponderada += Ponderada(TextoCampo(jet::Value(static_cast<long long>(c.entero))));
    else ponderada += Ponderada(TextoCampo(*c.otro));
  }
  return TresUltimos(suma) + TresUltimos(ponderada);
}

}  // namespace

std::string CalculaCNumero(const std::vector<jet::Value>& fila, int n) {
  return CodigoDeFila(fila.size(), [&](std::size_t i) { return CampoDe(fila[i]); }, n);
}

namespace {

constexpr const char* kFuncionCNumero = "CNumero";

// The letter of a value's type in the call: a date, a flag, or as it is.
char LetraTipo(int tipo) { return tipo == jet::dbDate ? 'D' : tipo == jet::dbBoolean ? 'B' : '.'; }
int TipoLetra(char letra) { return letra == 'D' ? jet::dbDate : letra == 'B' ? jet::dbBoolean : 0; }

}  // namespace

void RegistraCNumero(jet::Database& db) {
  // CNumero(n, types, v1, ..., vk): `types` holds one letter per value. A whole number or a
  // text read as it is (nearly all) is used where SQLite holds it; a date, a flag, or any other
  // value is read into a value of its own.
  db.RegisterFunctionInPlace(kFuncionCNumero, [leidos = std::vector<jet::Value>()](const jet::Database::Arguments& args) mutable {
    using Argumento = jet::Database::Arguments::Argument;
    const Argumento n = args.size() < 2 ? Argumento{Argumento::kNull} : args[0];
    const Argumento tipos = args.size() < 2 ? Argumento{Argumento::kNull} : args[1];
    if (n.kind != Argumento::kInteger || tipos.kind != Argumento::kText || tipos.text.size() != args.size() - 2)
      throw std::invalid_argument("CNumero(n, types, values...)");
    leidos.resize(tipos.text.size());
    const auto campo = [&](std::size_t i) {
      if (const int tipo = TipoLetra(tipos.text[i])) {
        leidos[i] = jet::AsField(args.value(i + 2), tipo);
        return CampoDe(leidos[i]);
      }
      const Argumento a = args[i + 2];
      if (a.kind == Argumento::kInteger) return Campo{Campo::Entero, a.integer, {}, nullptr};
      if (a.kind == Argumento::kText) return Campo{Campo::Texto, 0, a.text, nullptr};
      leidos[i] = args.value(i + 2);  // Null or a fraction
      return CampoDe(leidos[i]);
    };
    return jet::Value(CodigoDeFila(tipos.text.size(), campo, static_cast<int>(n.integer)));
  });
}

std::string LlamadaCNumero(int n, const std::vector<ValorCodigo>& fila) {
  std::string tipos, valores;
  for (const ValorCodigo& v : fila) {
    tipos += LetraTipo(v.tipo);
    valores += ", " + v.expresion;
  }
  return std::string(kFuncionCNumero) + "(" + std::to_string(n) + ", '" + tipos + "'" + valores + ")";
}

std::string CalculaCNumero(jet::Recordset& rs, int n) {
  // A working row's mark of its declaration, its last column, is no part of the row for the
  // code: the row's code is the one its stored copy gets.
  std::size_t campos = rs.FieldCount();
  if (campos > 0 && jet::SameName(rs.Fields(campos - 1).Name(), esquema::kMarcaTrabajo)) --campos;
  std::vector<jet::Value> fila;
  fila.reserve(campos);
  for (std::size_t i = 0; i < campos; ++i) fila.push_back(rs.Fields(i).Value());
  return CalculaCNumero(fila, n);
}

}  // namespace ModFuncionesGenerales
