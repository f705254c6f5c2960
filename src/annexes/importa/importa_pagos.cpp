/*
 * Finds the taxpayer's archive in a folder, reads its data file into memory and replaces one
 * assistant's rows in TMPACTA with the lines found there. Importa drives the whole path: it
 * derives the expected name, looks for it, reads the entry, tests the lines with RevisaLineas and
 * only then hands them to TraDatos. That order matters, because TraDatos stores what it gets
 * without testing widths, periods or amounts. Both cut lines with CortaCampos and stop at the
 * first blank one, so what was tested is what is stored. The descriptor supplies what differs
 * between the two imports.
 */
#include "importa_pagos.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <set>

#include "clave_declaracion.h"
#include "cutilitario.h"
#include "esquema.h"
#include "find_file.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "recordset.h"
#include "textfile.h"
#include "vb.h"
#include "zip_entry.h"

namespace anexos {

const DescriptorImportacion& ImportacionPagosACuenta() {
  // The separator count must equal the number of columns, since each "|" closes one field and
  // fields are matched to columns by position. The object is static because ImportaPagos keeps
  // only a reference to it.
  static const DescriptorImportacion d{"FrmImportar",
                                       "Importar Pagos a Cuenta",
                                       "_PC.ZIP",
                                       7,
                                       {"per_pag", "saluti", "compen", "pago_iean", "pago_iean_r", "otrcre", "pago_r"},
                                       "4"};
  return d;
}

const DescriptorImportacion& ImportacionItan() {
  // Two fields per line: "202003|150|" puts 202003 in per_pag and 150 in saluti.
  static const DescriptorImportacion d{"frmImportAnticipo", "Importar Pagos del ITAN", "_ITAN.ZIP", 2,
                                       {"per_pag", "saluti"}, "9"};
  return d;
}

namespace {

constexpr std::string_view kMsgSinArchivo = "No se ha encontrado el archivo de información";
constexpr std::string_view kMsgExtraccion = "¡Ha ocurrido un error al descomprimir. Reintente la operación!.";
constexpr std::string_view kMsgDanado = "El Archivo esta dañado";
constexpr std::string_view kMsgTerminado = "La importación ha terminado satisfactoriamente";
constexpr std::string_view kPasoExtraccion = "Verificando y descomprimiendo archivo zip";
constexpr std::string_view kPasoPrueba = "Verificando archivos descomprimidos";
constexpr std::string_view kTituloSql = "Error al Ejecutar Sentencia SQL";

// Widths of the columns the import writes, from the catalogue.
int Ancho(std::string_view columna) {
  // A table or column absent from the catalogue gives width 0, so RevisaLineas then refuses any
  // non-empty field for it instead of writing it unmeasured.
  const jet::TableDef* tabla = esquema::BuscaTabla("TMPACTA");
  const jet::FieldDef* campo = tabla ? tabla->field(columna) : nullptr;
  return campo ? campo->size : 0;
}

// A field's text as a message can show it: each control character named by its code.
std::string Visible(std::string_view texto) {
  std::string visible;
  for (const char c : texto) {
    // The cast matters where char is signed: bytes of accented letters would be negative there and
    // be taken for control characters. A tab comes out as "[carácter 9]".
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      visible += "[carácter " + std::to_string(static_cast<unsigned char>(c)) + "]";
    else
      visible += c;
  }
  return visible;
}

// A payment period: the year's four digits and the month's two, 01 to 12.
bool EsPeriodo(std::string_view texto) {
  // The length is tested first, so positions 4 and 5 exist when the month is read. "202012"
  // passes; "202013" and "202000" do not.
  if (texto.size() != 6 || !std::ranges::all_of(texto, [](char c) { return c >= '0' && c <= '9'; })) return false;
  const int mes = (texto[4] - '0') * 10 + (texto[5] - '0');
  return mes >= 1 && mes <= 12;
}

}  // namespace

std::string NombreDatos(std::string_view archivo) {
  // "X_PC.ZIP" gives "X_PC.001". A name of four characters or fewer leaves just ".001", without
  // the subtraction wrapping round.
  const std::size_t largo = archivo.size() > 4 ? archivo.size() - 4 : 0;
  return std::string(archivo.substr(0, largo)) + ".001";
}

std::vector<std::string> CortaCampos(std::string_view linea) {
  const std::string resto = vb::Trim(linea);
  std::vector<std::string> campos;
  std::size_t desde = 0;
  // Each turn takes the text up to the next bar, so two bars in a row give an empty field and
  // later fields keep their positions. "202003||" yields "202003" and "".
  for (std::size_t p = resto.find('|'); p != std::string::npos; p = resto.find('|', desde)) {
    campos.push_back(vb::Trim(vb::UCase(std::string_view(resto).substr(desde, p - desde))));
    desde = p + 1;
  }
  return campos;
}

std::string DescripcionSistema(const std::error_code& error) {
  // Only the number is compared, not the error's category, so it has to be an errno value. Numbers
  // not listed get the general text; Importa prints the number beside it.
  switch (error.value()) {
    case EACCES:
    case EPERM: return "Permiso denegado";
    case ENOENT: return "No existe la carpeta o el archivo";
    case ENOTDIR: return "La ruta no es una carpeta";
    case EISDIR: return "Es una carpeta, no un archivo";
    case EIO: return "Error de entrada o salida del dispositivo";
    case ELOOP: return "Demasiados enlaces simbólicos en la ruta";
    case ENAMETOOLONG: return "El nombre es demasiado largo";
    case EMFILE:
    case ENFILE: return "Demasiados archivos abiertos";
    default: return "Error del sistema";
  }
}

// The descriptor, database and utility object are held by reference and must outlive this object.
ImportaPagos::ImportaPagos(const DescriptorImportacion& d, jet::Database& db, const cUtilitario& util,
                           esquema::Avisos* avisos)
    : d_(d), db_(db), avisos_(avisos), util_(util) {}

std::string ImportaPagos::KeyNombreArchivo(const std::string& ruc, const std::string& formulario) const {
  // The empty result is a signal: Importa tests for it and reports the number instead of searching
  // for a nameless file.
  if (vb::Len(ruc) != 11) return {};
  std::string transformado;
  for (std::size_t i = 1; i <= 11; ++i) {
    const std::string c = vb::Mid(ruc, i, 1);
    const int valor = c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
    // "20123456789" becomes "79876543210", digit by digit. A character that is no digit counts as
    // 0 and so is written as 9.
    transformado += static_cast<char>('0' + 9 - valor);
  }
  const std::string texto = vb::Right(formulario, 3) + transformado;
  // The check character is computed over the form digits and the transformed number together, then
  // put in front. For form "0709" the text it covers is "70979876543210".
  return vb::Right(util_.DigitoChequeo(texto), 1) + texto + std::string(d_.terminacion);
}

ImportaPagos::Busqueda ImportaPagos::BuscaArchivo(const std::filesystem::path& carpeta, std::string_view esperado) {
  const textfile::FileSearch busqueda = textfile::SearchFileNoCase(carpeta, esperado);
  // Returns the name as it is on disk, which may differ in case from the expected one. An empty
  // name also comes with a folder error, so callers look at the error first.
  return {busqueda.path ? busqueda.path->filename().string() : std::string(), busqueda.error};
}

bool ImportaPagos::CuentaPye(const std::vector<std::string>& lineas) const { return !RevisaLineas(lineas); }

std::optional<std::string> ImportaPagos::RevisaLineas(const std::vector<std::string>& lineas) const {
  int numero = 0;
  for (const std::string& linea : lineas) {
    // Counted before any test, so messages number the lines from 1 as an editor does.
    ++numero;
    const std::string texto = vb::Trim(linea);
    if (texto.empty()) break;
    const std::string enLinea = "La línea " + std::to_string(numero);
    // This keeps data from being lost silently: CortaCampos drops whatever follows the last bar,
    // so the 150 of "202003|150" would vanish.
    if (texto.back() != '|') return enLinea + " no termina con el separador |.";
    // Once this passes, CortaCampos gives exactly one field per column. For two separators,
    // "202003|150|7|" is refused with a count of 3.
    if (const auto n = std::ranges::count(texto, '|'); n != d_.separadores)
      return enLinea + " tiene " + std::to_string(n) + " separadores | y debe tener " +
             std::to_string(d_.separadores) + ".";
    const std::vector<std::string> campos = CortaCampos(texto);
    for (std::size_t k = 0; k < campos.size() && k < d_.columnas.size(); ++k) {
      const std::string campo = "el campo " + std::to_string(k + 1);
      const std::size_t ancho = static_cast<std::size_t>(Ancho(d_.columnas[k]));
      // The field is measured after trimming and upper-casing, which is the form TraDatos stores.
      if (vb::Len(campos[k]) > ancho)
        return enLinea + ", " + campo + " tiene " + std::to_string(vb::Len(campos[k])) +
               " caracteres y admite " + std::to_string(ancho) + ".";
      // The period, when the line has one, names a month; a line without one is skipped.
      if (k == 0 && !campos[k].empty() && !EsPeriodo(campos[k]))
        return enLinea + ", " + campo + " no es un período AAAAMM con un mes de 01 a 12: \"" + Visible(campos[k]) +
               "\".";
      // Every field after the period is an amount: empty, or a number.
      if (k > 0 && !campos[k].empty() && !vb::IsNumeric(campos[k]))
        return enLinea + ", " + campo + " no es un importe: \"" + Visible(campos[k]) + "\".";
    }
  }
  return std::nullopt;
}

void ImportaPagos::TraDatos(const std::vector<std::string>& lineas, const std::string& ruc,
                            const std::string& periodo, const std::string& formulario) const {
  const jet::Value tipo{d_.tipo};
  // Opened before the deletion, so that a failure in any later insert also undoes the deletion and
  // the old rows remain.
  jet::Transaction transaccion(db_);
  esquema::Filas acta(db_, "TMPACTA", esquema::ClaveDeclaracion::Trabajo(ruc, periodo, formulario),
                      esquema::Copia::Trabajo, avisos_);
  // Both imports write to TMPACTA, so the deletion is limited to this assistant code; the other
  // assistant's rows stay.
  acta.Borra({{"tipo_asist", tipo}});
  std::set<std::string> periodos;
  for (const std::string& linea : lineas) {
    if (vb::Trim(linea).empty()) break;
    std::vector<std::string> campos = CortaCampos(linea);
    // Guarantees a field for each column, so campos[0] and the column index below are valid even
    // for lines that did not go through RevisaLineas.
    campos.resize(d_.columnas.size());
    // The order of the two tests matters: an empty period never enters the set. insert reports
    // false for a period already seen, so after "202003|100|" a later "202003|250|" is passed over
    // and 100 is kept.
    if (campos[0].empty() || !periodos.insert(campos[0]).second) continue;
    esquema::Igualdades valores;
    // An empty field becomes a value-less jet::Value, not an empty text. The fields can be moved
    // out because the set holds its own copy of the period.
    for (std::size_t k = 0; k < campos.size(); ++k)
      valores.emplace_back(std::string(d_.columnas[k]),
                           campos[k].empty() ? jet::Value() : jet::Value(std::move(campos[k])));
    valores.emplace_back("tipo_asist", tipo);
    acta.Inserta(valores);
  }
  transaccion.Commit();
}

ImportaPagos::Fin ImportaPagos::Importa(const std::filesystem::path& carpeta, const std::string& ruc,
                                        const std::string& periodo, const std::string& formulario,
                                        const Avance& avance) const {
  const auto paso = [&](int valor, std::string_view texto) {
    // The callback is optional, and calling an empty std::function would throw.
    if (avance) avance(valor, std::string(texto));
  };
  const auto aviso = [&](std::string_view texto, int estilo, std::string_view titulo) {
    ui::MsgBox(texto, estilo, titulo);
  };
  const std::string_view caption = d_.caption;
  // Each message names the folder or file at fault and why, after the window's own words.
  const auto errorLectura = [&](const std::error_code& e, std::string_view que, const std::filesystem::path& ruta) {
    aviso("Error tecnico: " + vb::Str(e.value()) + "\n" + DescripcionSistema(e) + "\n" + std::string(que) + ": " +
              ruta.string() + "\nIntente nuevamente por favor.",
          ui::vbCritical, caption);
    return Fin::ErrorLectura;
  };
  const auto sinArchivo = [&](const std::string& causa) {
    aviso(std::string(kMsgSinArchivo) + "\n" + causa, ui::vbExclamation, caption);
    return Fin::SinArchivo;
  };
  const auto extraccion = [&](const std::filesystem::path& archivo, const std::string& causa) {
    aviso(std::string(kMsgExtraccion) + "\nArchivo: " + archivo.string() + "\n" + causa, ui::vbCritical, caption);
    return Fin::ErrorExtraccion;
  };
  const auto danado = [&](const std::filesystem::path& archivo, const std::string& causa) {
    // Under the application's title.
    aviso(std::string(kMsgDanado) + "\nArchivo: " + archivo.string() + "\n" + causa, ui::vbCritical, {});
    return Fin::Danado;
  };

  // Comes before any access to the folder, and ends without a message.
  if (!util_.PermiteProceso()) return Fin::SinPermiso;
  const std::string esperado = KeyNombreArchivo(ruc, formulario);
  if (esperado.empty())
    return sinArchivo("El número de RUC \"" + ruc + "\" no tiene 11 caracteres: no se puede saber el nombre del archivo.");
  const Busqueda busqueda = BuscaArchivo(carpeta, esperado);
  // Must precede the test for an empty name, or an unreadable folder would be reported as one that
  // lacks the file.
  if (busqueda.error) return errorLectura(busqueda.error, "Carpeta", carpeta);
  if (busqueda.nombre.empty())
    return sinArchivo("La carpeta " + carpeta.string() + " no tiene el archivo " + esperado + ".");

  paso(1, kPasoExtraccion);
  const std::filesystem::path archivo = carpeta / busqueda.nombre;
  // Built from the name found on disk, not the expected one, so the entry name follows the
  // archive's own letter case.
  const std::string nombreDatos = NombreDatos(busqueda.nombre);
  zipfile::Entry datos = zipfile::ReadEntry(archivo, nombreDatos);
  // Every status but Ok returns from here, so the code after the switch can rely on datos.data.
  switch (datos.status) {
    case zipfile::Status::Ok: break;
    case zipfile::Status::CannotOpen: return errorLectura(datos.error, "Archivo", archivo);
    case zipfile::Status::NoEntry:
      return sinArchivo("El archivo comprimido " + archivo.string() + " no contiene el archivo de datos " + nombreDatos +
                        ".");
    case zipfile::Status::Unsafe:
      return danado(archivo, "El archivo de datos " + nombreDatos +
                                 " está guardado con una carpeta o una unidad en su nombre, es un enlace o una "
                                 "carpeta, o figura más de una vez.");
    case zipfile::Status::TooLarge:
      return danado(archivo, "El archivo de datos " + nombreDatos + " pasa del tamaño admitido de " +
                                 vb::Format(static_cast<double>(zipfile::kMaxEntryBytes), "###,###,##0") + " bytes.");
    case zipfile::Status::NotArchive:
      return extraccion(archivo, "No es un archivo comprimido ZIP o su índice está dañado.");
    case zipfile::Status::Encrypted:
      return extraccion(archivo, "El archivo de datos " + nombreDatos + " está protegido con contraseña.");
    case zipfile::Status::ReadFailed:
      return extraccion(archivo, "Los datos de " + nombreDatos +
                                     " están dañados: no se pueden descomprimir o su suma de comprobación (CRC) no "
                                     "coincide.");
  }

  paso(2, kPasoPrueba);
  // A leading byte order mark is skipped; left in, it would be part of the first period and make
  // it fail the test.
  const std::vector<std::string> lineas = textfile::LinesOf(datos.data, textfile::Bom::Skip);
  // A file with no lines, or a blank first one, passes this test because checking stops before it
  // finds anything to refuse. That is why emptiness is tested separately below. From here on, each
  // way out sets the progress back to 0 before its message.
  if (const std::optional<std::string> falla = RevisaLineas(lineas)) {
    paso(0, {});
    return danado(archivo, nombreDatos + ": " + *falla);
  }
  // A file with no data would replace the rows of the box by none.
  if (lineas.empty() || vb::Trim(lineas.front()).empty()) {
    paso(0, {});
    aviso("El archivo " + archivo.string() + " no contiene registros.", ui::vbExclamation, caption);
    return Fin::SinRegistros;
  }
  paso(8, kPasoPrueba);
  try {
    TraDatos(lineas, ruc, periodo, formulario);
  } catch (const jet::Error& e) {
    paso(0, {});
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloSql);
    return Fin::ErrorBaseDatos;
  }
  paso(0, {});
  aviso(kMsgTerminado, ui::vbInformation, caption);
  return Fin::Importado;
}

// Once true it stays true: a successful import followed by a damaged file still gives true,
// because the first one did change the rows.
bool ImportaPagos::Importado(Fin fin, bool antes) { return fin == Fin::Importado || antes; }

}  // namespace anexos
