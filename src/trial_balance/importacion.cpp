#include "importacion.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "database.h"
#include "find_file.h"
#include "modal_host.h"
#include "recordset.h"
#include "textfile.h"

namespace balance {
namespace {

constexpr std::string_view kTituloImportar = "Importar";
constexpr std::size_t kMaxDigitos = 12;

constexpr std::pair<std::string_view, std::string_view> kMensajes[] = {
    {kCuentaNoValida, "El codigo de cuenta no es válido"},
    {kSinSaldosIniciales, "No se ingresa sumas del mayor para esta cuenta"},
    {kNoNumerico, "Los valores ingresados deben ser numéricos"},
    {kNegativo, "Los valores ingresados deben ser positivos"},
    {kConDecimales, "Se debe ingresar números enteros sin decimales"},
    {kMasDeDoce, "El ingreso de los valores deben tener como máximo doce(12) números enteros"},
    {kSinImportes, "Solo considere las cuentas con información"},
};

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

// The check of field `posicion` (0 the account): "" when it passes, else its code. The
// account's check leaves the account kind in `clase`.
std::string RevisaCampo(int posicion, const std::string& campo, Clase& clase, const BuscaCuenta& busca) {
  if (posicion == 0) {
    const std::optional<std::string> indica = busca ? busca(campo) : std::nullopt;
    if (!indica) return std::string(kCuentaNoValida);
    clase = ClaseDe(*indica);
    return {};
  }
  if (posicion <= 2 && clase == Clase::Resultados) return campo.empty() ? std::string() : std::string(kSinSaldosIniciales);
  return RevisaImporte(campo);
}

// ---- Files ----

// A failure of a file, with the runtime's number and a Spanish description.
struct FalloArchivo {
  int numero;
  std::string descripcion;
};

FalloArchivo FalloDe(int error, const std::string& ruta) {
  switch (error) {
    case ENOENT: return {53, "No se ha encontrado el archivo: " + ruta};
    case EACCES:
    case EPERM: return {70, "Permiso denegado: " + ruta};
    case EISDIR:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return {75, "Error de acceso a la ruta o al archivo: " + ruta};
    // A file that may grow no further (the user's size limit) is a full disk to its writer.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return {61, "Disco lleno: " + ruta};
    default: return {57, "Error de E/S en el dispositivo: " + ruta};
  }
}

// The lines of a file's bytes as the import reads them: a byte-order mark at the very start is
// skipped (codes and amounts are ASCII); an empty text has none.
std::vector<std::string> Lineas(std::string_view bytes) { return textfile::LinesOf(bytes, textfile::Bom::Skip); }

vb::Date AhoraSistema() {
  const std::time_t ahora = std::time(nullptr);
  std::tm local{};
  localtime_r(&ahora, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

Aviso ErrorTecnico(int numero, const std::string& descripcion) {
  return {"Error Tecnico: " + std::to_string(numero) + " " + descripcion, ui::vbCritical, "Error"};
}

Aviso NoEncontrado(const std::string& ruta) {
  return {"En la ruta indicada, no se encuentra el archivo a transferir, verifique la ruta\nArchivo: " + ruta,
          ui::vbCritical, "Error"};
}

// A refusal of the whole file, naming the file and the line that caused it.
Aviso Rehusa(std::string_view mensaje, std::string_view titulo, const std::string& ruta, std::size_t linea) {
  return {std::string(mensaje) + "\nArchivo: " + ruta + ", línea " + std::to_string(linea), ui::vbCritical,
          std::string(titulo)};
}

// The message of a database error met while the import of `ruta` ran.
Aviso AvisoDe(const jet::Error& e, const std::string& ruta) {
  switch (e.number()) {
    case 3011:
    case jet::kFileNotFound: return NoEncontrado(ruta);
    case jet::kLockedExclusively:
      return {"El archivo se encuentra abierto!!\nIntente nuevamente por favor.", ui::vbCritical, "Error"};
    default: return ErrorTecnico(e.number(), e.description());
  }
}

// The error file: made at the first rejected line, its header written then. It names the
// taxpayer: only its owner may read it. A file whose import did not end well is removed, so
// that no partial or empty error file stays in the report folder.
class Errores {
 public:
  Errores(std::string ruta, std::vector<std::string> cabecera) : ruta_(std::move(ruta)), cabecera_(std::move(cabecera)) {}
  ~Errores() {
    if (escritor_ && !conservado_) {
      escritor_->Close();
      std::error_code ec;
      std::filesystem::remove(ruta_, ec);
    }
  }
  Errores(const Errores&) = delete;
  Errores& operator=(const Errores&) = delete;

  // Throws FalloArchivo when the file cannot be made or written.
  void Rechazo(const std::string& cuenta, std::string_view mensaje) {
    if (!escritor_) {
      escritor_.emplace(ruta_, textfile::Writer::Mode::Truncate, textfile::Writer::Access::OwnerOnly);
      if (!escritor_->ok()) {
        const int error = errno != 0 ? errno : EIO;
        // A report folder missing, or no folder, is named as the fault: not the file.
        const std::filesystem::path carpeta = std::filesystem::path(ruta_).parent_path();
        std::error_code ec;
        if (!std::filesystem::exists(carpeta, ec))
          throw FalloArchivo{76, "No se ha encontrado la carpeta " + carpeta.string() + ": no se puede crear el archivo " + ruta_};
        if (!std::filesystem::is_directory(carpeta, ec))
          throw FalloArchivo{75, "La ruta " + carpeta.string() + " no es una carpeta: no se puede crear el archivo " + ruta_};
        throw FalloDe(error, ruta_);
      }
      for (const std::string& linea : cabecera_) escritor_->WriteLine(linea);
    }
    escritor_->WriteLine(cuenta + "      " + std::string(mensaje));
    if (!escritor_->ok()) throw FalloDe(errno != 0 ? errno : EIO, ruta_);
  }

  // Closes it; false when the last writes did not reach the disk. Without rejected lines the
  // error file of an earlier import is removed, as it no longer tells of the trial balance.
  bool Cierra() {
    if (!escritor_) {
      std::error_code ec;
      std::filesystem::remove(ruta_, ec);
      return true;
    }
    return escritor_->Close();
  }
  // Keeps the file once the import it tells of is stored.
  void Conserva() { conservado_ = true; }

 private:
  std::string ruta_;
  std::vector<std::string> cabecera_;
  std::optional<textfile::Writer> escritor_;
  bool conservado_ = false;
};

// ---- The working table ----

// The working trial balance while an import fills it: the chart's kinds and the row of each
// account, both by upper-cased code.
struct Tabla {
  std::map<std::string, std::string> clases;
  std::map<std::string, long long> filas;
};

// Empties the declaration's working trial balance and seeds it with every account of the
// plan's chart, the closing account included, in text order of the codes.
Tabla Siembra(jet::Database& db, const DatosImportacion& d) {
  const auto donde = d.clave.DondeTrabajo();
  db.Execute("DELETE FROM TMPF917BALANCE WHERE " + donde.sql, donde.params);
  const auto valores = d.clave.ValoresTrabajo();
  const std::string inserta =
      "INSERT INTO TMPF917BALANCE (" + valores.columnas + ", codigo, descrip) VALUES (" + valores.marcas + ", ?, ?)";
  Tabla t;
  jet::Recordset rs = db.OpenSnapshot(
      "SELECT codigo, descrip, indica FROM F917BALCUEN WHERE formulario = ? AND plan = ? ORDER BY codigo",
      {d.formulario, d.plan});
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::string codigo = rs["codigo"].toText();
    jet::Params params = valores.params;
    params.emplace_back(codigo);
    params.emplace_back(vb::Left(vb::Trim(rs["descrip"].toText()), 80));
    db.Execute(inserta, params);
    t.clases.emplace(vb::UCase(codigo), rs["indica"].toText());
  }
  // Each line finds its row, among the declaration's own, by the row's number.
  jet::Recordset filas =
      db.OpenSnapshot("SELECT rowid, codigo FROM TMPF917BALANCE WHERE " + donde.sql + " ORDER BY rowid", donde.params);
  for (; !filas.Eof(); filas.MoveNext())
    t.filas.emplace(vb::UCase(filas["codigo"].toText()), filas["rowid"].toInt());
  return t;
}

// Writes an accepted line into its row; false when the working table has no row of its account.
bool Guarda(jet::Database& db, const Tabla& tabla, const LineaRevisada& linea) {
  const auto fila = tabla.filas.find(linea.campos[0]);
  if (fila == tabla.filas.end()) return false;
  const auto columnas = ColumnasDe(linea.clase, linea.campos);
  std::string sql;
  jet::Params params;
  for (int k = 0; k < kImportes; ++k) {
    if (!columnas[k]) continue;
    sql += (sql.empty() ? "" : ", ") + std::string(kColumnas[k]) + " = ?";
    params.emplace_back(*columnas[k]);
  }
  if (sql.empty()) return true;
  params.emplace_back(fila->second);
  return db.Execute("UPDATE TMPF917BALANCE SET " + sql + " WHERE rowid = ?", params) > 0;
}

}  // namespace

std::string_view MensajeDe(std::string_view codigo) {
  for (const auto& [c, mensaje] : kMensajes)
    if (c == codigo) return mensaje;
  return {};
}

std::string RevisaImporte(std::string_view valor) {
  if (valor.empty()) return {};
  std::string codigo;
  if (!std::ranges::all_of(valor, [](char c) { return EsDigito(c) || c == '.'; })) codigo = kNoNumerico;
  if (vb::Val(valor) < 0) codigo = kNegativo;
  if (valor.find('.') != std::string_view::npos) return std::string(kConDecimales);
  if (vb::Len(valor) > kMaxDigitos) return std::string(kMasDeDoce);
  return codigo;
}

LineaRevisada RevisaLinea(std::string_view linea, const BuscaCuenta& busca) {
  LineaRevisada r;
  std::string resto(linea);
  bool conImportes = true;
  for (int k = 0; k < kCampos; ++k) {
    std::string campo;
    const std::size_t p = resto.find('|');
    if (p == 0) {
      resto.erase(0, 1);
    } else if (p != std::string::npos) {
      campo = vb::UCase(std::string_view(resto).substr(0, p));
      resto.erase(0, p + 1);
    }
    // Nothing between the separators after the account (blanks after the last one do not count).
    if (k == 0 && vb::RTrim(resto) == "||||||") conImportes = false;
    r.campos[k] = vb::Trim(campo);
    const std::string codigo = RevisaCampo(k, r.campos[k], r.clase, busca);
    if (!conImportes) {
      r.codigo = kSinImportes;
      return r;
    }
    if (!codigo.empty()) {
      r.codigo = codigo;
      return r;
    }
  }
  return r;
}

std::array<std::optional<std::string>, kImportes> ColumnasDe(Clase clase, const Campos& campos) {
  std::array<std::optional<std::string>, kImportes> c;
  if (clase == Clase::Otra) return c;
  const auto par = [&](int debe, int haber) { return Par{Importe(campos[debe]), Importe(campos[haber])}; };
  const auto escribe = [&](int columna, Par p) {
    c[columna] = Texto(p.debe);
    c[columna + 1] = Texto(p.haber);
  };
  c[MovEjerciD] = campos[3];
  c[MovEjerciH] = campos[4];
  c[TranCanceD] = campos[5];
  c[TranCanceH] = campos[6];
  const Par sumas = SumasDelMayor(clase, par(1, 2), par(3, 4));
  const Par saldos = Saldos(sumas);
  escribe(SaldoDeudor, saldos);
  const Par finales = Finales(saldos, par(5, 6));
  if (clase == Clase::Balance) {
    c[SaldosIniD] = campos[1];
    c[SaldosIniH] = campos[2];
    escribe(SumaMayorD, sumas);
    escribe(CuentaBalA, finales);
  } else {
    // A results account's ledger sums are its movements, as the file writes them.
    c[SumaMayorD] = campos[3];
    c[SumaMayorH] = campos[4];
    escribe(ResultNatP, finales);
  }
  return c;
}

std::string RaizArchivo(std::string_view formulario, std::string_view ruc, std::string_view periodo) {
  return std::string(formulario) + SoloDigitos(ruc) + std::string(periodo);
}

Importacion::Importacion(jet::Database& db, DatosImportacion datos) : db_(db), datos_(std::move(datos)) {}

std::string Importacion::NombreArchivo() const {
  return RaizArchivo(datos_.formulario, datos_.ruc, datos_.periodo) + ".TXT";
}

std::string Importacion::ArchivoErrores() const {
  return (std::filesystem::path(datos_.rutaRpt) / (RaizArchivo(datos_.formulario, datos_.ruc, datos_.periodo) + ".Err"))
      .string();
}

ResultadoImportacion Importacion::Ejecuta(const Avance& avance) {
  using Fin = ResultadoImportacion::Fin;
  ResultadoImportacion r;
  r.archivoErrores = ArchivoErrores();
  if (datos_.carpeta.empty()) {
    r.aviso = Aviso{"Seleccionar directorio donde se encuentran\nlos archivos a transferir", ui::vbInformation, "Mensaje"};
    return r;
  }
  const auto encontrado = textfile::FindFileNoCase(datos_.carpeta, NombreArchivo());
  r.archivo = (encontrado ? *encontrado : std::filesystem::path(datos_.carpeta) / NombreArchivo()).string();
  if (!encontrado) {
    r.aviso = NoEncontrado(r.archivo);
    return r;
  }
  std::vector<std::string> lineas;
  {
    // A file larger than any trial balance is refused before it is read, and changes nothing.
    const textfile::FileBytes leido = textfile::ReadBytes(*encontrado, textfile::kMaxImportBytes);
    if (leido.status == textfile::FileBytes::Status::TooLarge) {
      r.aviso = Aviso{textfile::TooLargeText(r.archivo, leido.size, textfile::kMaxImportBytes), ui::vbCritical,
                      std::string(kTituloImportar)};
      return r;
    }
    if (leido.status != textfile::FileBytes::Status::Ok) {
      const FalloArchivo fallo = FalloDe(leido.error, encontrado->string());
      r.fin = Fin::Error;
      r.aviso = ErrorTecnico(fallo.numero, fallo.descripcion);
      return r;
    }
    lineas = Lineas(leido.bytes);  // the bytes are let go once the lines are made
  }

  // The whole file is refused before anything changes: one with no line would only seed the
  // working trial balance afresh, losing what it holds.
  if (lineas.empty()) {
    r.aviso = Aviso{"El archivo " + r.archivo + " no contiene registros.", ui::vbCritical, std::string(kTituloImportar)};
    return r;
  }
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (std::ranges::count(lineas[i], '|') != kCampos) {
      r.aviso = Rehusa("El archivo de importación no tiene el número de campos correctos", kTituloImportar, r.archivo,
                       i + 1);
      return r;
    }
  }
  const vb::Date ahora = datos_.reloj ? datos_.reloj() : AhoraSistema();
  Errores errores(r.archivoErrores,
                         {"GVX Renta " + datos_.periodo, "ERRORES DE IMPORTACION - BALANCE DE COMPROBACION",
                          "Fecha : " + vb::FormatDate(ahora, "dd/mm/yyyy"), "Hora  : " + vb::FormatDate(ahora, "hh:nn:ss"),
                          "CONTRIBUYENTE:  " + datos_.ruc + " - " + datos_.razonSocial, "",
                          "Cuenta   Descripcion del Error", ""});
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const std::string recortada = vb::Trim(lineas[i]);
    if (!recortada.empty() && recortada.back() != '|') {
      r.aviso = Rehusa("Cada línea del archivo debe terminar con el separador |", "Error en archivo a cargar", r.archivo,
                       i + 1);
      return r;
    }
  }

  try {
    jet::Transaction transaccion(db_);
    const Tabla tabla = Siembra(db_, datos_);
    const BuscaCuenta busca = [&tabla](const std::string& codigo) -> std::optional<std::string> {
      const auto it = tabla.clases.find(codigo);
      if (it == tabla.clases.end()) return std::nullopt;
      return it->second;
    };
    for (const std::string& texto : lineas) {
      if (avance && !avance(r.transferidos, r.rechazados)) {
        r.fin = Fin::Detenida;
        return r;
      }
      LineaRevisada linea = RevisaLinea(texto, busca);
      // A line whose account has no row to receive it is not stored, so it is not transferred.
      if (linea.codigo.empty() && !Guarda(db_, tabla, linea)) linea.codigo = kCuentaNoValida;
      if (linea.codigo.empty()) {
        ++r.transferidos;
      } else {
        ++r.rechazados;
        errores.Rechazo(linea.campos[0], MensajeDe(linea.codigo));
      }
    }
    if (!errores.Cierra()) throw FalloDe(errno != 0 ? errno : EIO, r.archivoErrores);
    transaccion.Commit();
    errores.Conserva();
  } catch (const jet::Error& e) {
    r.fin = Fin::Error;
    r.aviso = AvisoDe(e, r.archivo);
    return r;
  } catch (const FalloArchivo& fallo) {
    r.fin = Fin::Error;
    r.aviso = ErrorTecnico(fallo.numero, fallo.descripcion);
    return r;
  }
  r.fin = Fin::Completa;
  if (r.rechazados > 0) {
    r.aviso = Aviso{"El archivo " + r.archivo + " tiene errores. Verifique los errores en: " + r.archivoErrores,
                    ui::vbCritical, std::string(kTituloImportar)};
  } else if (r.transferidos > 0) {
    r.aviso = Aviso{"La importación fue satisfactoria.", ui::vbExclamation, std::string(kTituloImportar)};
  }
  return r;
}

}  // namespace balance
