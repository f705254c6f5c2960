#include "importa_pagos.h"

#include <algorithm>
#include <cerrno>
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
  static const DescriptorImportacion d{"FrmImportar",
                                       "Importar Pagos a Cuenta",
                                       "_PC.ZIP",
                                       7,
                                       {"per_pag", "saluti", "compen", "pago_iean", "pago_iean_r", "otrcre", "pago_r"},
                                       "4"};
  return d;
}

const DescriptorImportacion& ImportacionItan() {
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
  const jet::TableDef* tabla = esquema::BuscaTabla("TMPACTA");
  const jet::FieldDef* campo = tabla ? tabla->field(columna) : nullptr;
  return campo ? campo->size : 0;
}

}  // namespace

std::string NombreDatos(std::string_view archivo) {
  const std::size_t largo = archivo.size() > 4 ? archivo.size() - 4 : 0;
  return std::string(archivo.substr(0, largo)) + ".001";
}

std::vector<std::string> CortaCampos(std::string_view linea) {
  const std::string resto = vb::Trim(linea);
  std::vector<std::string> campos;
  std::size_t desde = 0;
  for (std::size_t p = resto.find('|'); p != std::string::npos; p = resto.find('|', desde)) {
    campos.push_back(vb::Trim(vb::UCase(std::string_view(resto).substr(desde, p - desde))));
    desde = p + 1;
  }
  return campos;
}

std::string DescripcionSistema(const std::error_code& error) {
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

ImportaPagos::ImportaPagos(const DescriptorImportacion& d, jet::Database& db, const cUtilitario& util,
                           esquema::Avisos* avisos)
    : d_(d), db_(db), avisos_(avisos), util_(util) {}

std::string ImportaPagos::KeyNombreArchivo(const std::string& ruc, const std::string& formulario) const {
  if (vb::Len(ruc) != 11) return {};
  std::string transformado;
  for (std::size_t i = 1; i <= 11; ++i) {
    const std::string c = vb::Mid(ruc, i, 1);
    const int valor = c.size() == 1 && c[0] >= '0' && c[0] <= '9' ? c[0] - '0' : 0;
    transformado += static_cast<char>('0' + 9 - valor);
  }
  const std::string texto = vb::Right(formulario, 3) + transformado;
  return vb::Right(util_.DigitoChequeo(texto), 1) + texto + std::string(d_.terminacion);
}

ImportaPagos::Busqueda ImportaPagos::BuscaArchivo(const std::filesystem::path& carpeta, std::string_view esperado) {
  const textfile::FileSearch busqueda = textfile::SearchFileNoCase(carpeta, esperado);
  return {busqueda.path ? busqueda.path->filename().string() : std::string(), busqueda.error};
}

bool ImportaPagos::CuentaPye(const std::vector<std::string>& lineas) const {
  for (const std::string& linea : lineas) {
    const std::string texto = vb::Trim(linea);
    if (texto.empty()) break;
    if (texto.back() != '|') return false;
    if (std::ranges::count(texto, '|') != d_.separadores) return false;
    const std::vector<std::string> campos = CortaCampos(texto);
    for (std::size_t k = 0; k < campos.size() && k < d_.columnas.size(); ++k) {
      if (vb::Len(campos[k]) > static_cast<std::size_t>(Ancho(d_.columnas[k]))) return false;
    }
  }
  return true;
}

void ImportaPagos::TraDatos(const std::vector<std::string>& lineas, const std::string& ruc,
                            const std::string& periodo, const std::string& formulario) const {
  const jet::Value tipo{d_.tipo};
  jet::Transaction transaccion(db_);
  esquema::Filas acta(db_, "TMPACTA", esquema::ClaveDeclaracion::Trabajo(ruc, periodo, formulario),
                      esquema::Copia::Trabajo, avisos_);
  acta.Borra({{"tipo_asist", tipo}});
  std::set<std::string> periodos;
  for (const std::string& linea : lineas) {
    if (vb::Trim(linea).empty()) break;
    std::vector<std::string> campos = CortaCampos(linea);
    campos.resize(d_.columnas.size());
    if (campos[0].empty() || !periodos.insert(campos[0]).second) continue;
    esquema::Igualdades valores;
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
    if (avance) avance(valor, std::string(texto));
  };
  const auto aviso = [&](std::string_view texto, int estilo, std::string_view titulo) {
    ui::MsgBox(texto, estilo, titulo);
  };
  const std::string_view caption = d_.caption;
  const auto errorLectura = [&](const std::error_code& e) {
    aviso("Error tecnico: " + vb::Str(e.value()) + "\n" + DescripcionSistema(e) + "\nIntente nuevamente por favor.",
          ui::vbCritical, caption);
    return Fin::ErrorLectura;
  };
  const auto sinArchivo = [&] {
    aviso(kMsgSinArchivo, ui::vbExclamation, caption);
    return Fin::SinArchivo;
  };
  const auto danado = [&] {
    aviso(kMsgDanado, ui::vbCritical, {});  // under the application's title
    return Fin::Danado;
  };

  if (!util_.PermiteProceso()) return Fin::SinPermiso;
  const std::string esperado = KeyNombreArchivo(ruc, formulario);
  if (esperado.empty()) return sinArchivo();
  const Busqueda busqueda = BuscaArchivo(carpeta, esperado);
  if (busqueda.error) return errorLectura(busqueda.error);
  if (busqueda.nombre.empty()) return sinArchivo();

  paso(1, kPasoExtraccion);
  zipfile::Entry datos = zipfile::ReadEntry(carpeta / busqueda.nombre, NombreDatos(busqueda.nombre));
  switch (datos.status) {
    case zipfile::Status::Ok: break;
    case zipfile::Status::CannotOpen: return errorLectura(datos.error);
    case zipfile::Status::NoEntry: return sinArchivo();
    case zipfile::Status::Unsafe:
    case zipfile::Status::TooLarge: return danado();
    case zipfile::Status::NotArchive:
    case zipfile::Status::Encrypted:
    case zipfile::Status::ReadFailed:
      aviso(kMsgExtraccion, ui::vbCritical, caption);
      return Fin::ErrorExtraccion;
  }

  paso(2, kPasoPrueba);
  const std::vector<std::string> lineas = textfile::LinesOf(datos.data, textfile::Bom::Skip);
  if (!CuentaPye(lineas)) {
    paso(0, {});
    return danado();
  }
  // A file with no data would replace the rows of the box by none.
  if (lineas.empty() || vb::Trim(lineas.front()).empty()) {
    paso(0, {});
    aviso("El archivo " + (carpeta / busqueda.nombre).string() + " no contiene registros.", ui::vbExclamation, caption);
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

bool ImportaPagos::Importado(Fin fin, bool antes) { return fin == Fin::Importado || antes; }

}  // namespace anexos
