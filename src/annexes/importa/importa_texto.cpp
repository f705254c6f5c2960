/*
 * Imports the lines of a text file, with fields split by "|", into one table and writes a paged
 * error report along the way. Ejecuta finds and reads the file, refuses it whole if a line has a
 * bad layout, and only then opens the transaction and the report and handles the lines one at a
 * time. The checks, the row, the limit and the titles come from the hooks of the descriptor. Each
 * line is cut, checked, measured against the column sizes, and then rejected, inserted or written
 * over the row with its key. The report must close well before the commit, so a report that cannot
 * be written undoes the rows too.
 */
#include "importa_texto.h"

#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "codigos_tabla.h"
#include "cutilitario.h"
#include "esquema.h"
#include "filas.h"
#include "find_file.h"
#include "importa_pagos.h"
#include "modal_host.h"
#include "textfile.h"
#include "vb.h"

namespace anexos {

namespace {

constexpr std::string_view kSinArchivos = "En el directorio no existen archivos a importar.";
constexpr std::string_view kSinSeparadorFinal = "Cada línea del archivo debe terminar con el separardor |";
constexpr std::string_view kCamposIncorrectos = "El archivo de Importación no tiene el número de campos correctos";
// The run-time errors the import names by number.
constexpr int kErrorAcceso = 75;
constexpr std::string_view kDescAcceso = "Error de acceso a la ruta o el archivo";
constexpr int kErrorInterno = 5;

constexpr std::int16_t kX = 100;
constexpr int kY0 = 700;
constexpr int kAltoLinea = 270;
constexpr int kLineasPagina = 50;
constexpr std::string_view kMargen = "     ";

// Where a message happened: the file, and the line when there is one.
std::string Donde(const std::filesystem::path& archivo, int linea) {
  std::string texto = "\nArchivo: " + archivo.filename().string();
  if (linea > 0) texto += ", línea " + std::to_string(linea);
  return texto;
}

std::string ErrorNumero(int numero, std::string_view descripcion) {
  return "Error Número " + std::to_string(numero) + " - " + std::string(descripcion);
}

std::pair<std::string, std::string> Ahora() {
  const QDateTime ahora = QDateTime::currentDateTime();
  return {ahora.toString("dd/MM/yyyy").toStdString(), ahora.toString("hh:mm:ss").toStdString()};
}

// The error report: line positions 1 to 50 a page, the page header repeated on each page, and
// its own line and page counters.
class Reporte {
 public:
  Reporte(const DescriptorImportacionTexto& d, const ContextoImportacion& c, SalidaReporte salida,
          std::pair<std::string, std::string> fechaHora, std::int16_t ultimaPagina)
      : d_(d), c_(c), salida_(std::move(salida)), fechaHora_(std::move(fechaHora)), ultimaPagina_(ultimaPagina) {}

  void Cabecera() {
    // The tag lines do not advance linea_, but the seven calls to Linea do, so a page continues at
    // position 8 and has room for 43 more lines.
    for (std::string_view etiqueta : d_.etiquetas) Etiqueta(etiqueta);
    Etiqueta("<!bold!>");
    Linea(fechaHora_.first + std::string(90, ' ') + "Pag . " + std::to_string(pagina_ + 1));
    Linea(fechaHora_.second);
    Linea(d_.titulo(c_));
    Linea("RUC :" + c_.ruc);
    Linea("");
    Linea("Tipo Documento   Numero Documento    Descripcion Error");
    Linea(std::string(14, '-') + "   " + std::string(17, '-') + "   " + std::string(77, '-'));
    Etiqueta("<!/bold!>");
  }

  // InsertaLineaRep: the text after five blanks at the next line position. The page counter
  // is a 16-bit number: once the last page it can count is full, the report takes no more
  // lines (the import goes on; the end says so).
  void Linea(std::string_view texto) {
    if (lleno_) return;
    // Position 1 lands at 700 + 270 * 1 = 970 and position 50 at 14200, inside the 16-bit
    // coordinate the cast narrows to.
    salida_.imprimePos(kX, static_cast<std::int16_t>(kY0 + kAltoLinea * linea_), std::string(kMargen) + std::string(texto),
                       false, 8, pagina_);
    // The page turns as soon as position 50 is written, not when the next line arrives, so a
    // report that ends exactly there closes with a page holding just the header.
    if (++linea_ > kLineasPagina) {
      // Tested before the increment, so pagina_ does not pass ultimaPagina_; at the default 32767
      // one more step would not fit in 16 bits.
      if (pagina_ >= ultimaPagina_) {
        lleno_ = true;
        return;
      }
      // The break carries the number of the page being left, and the counters move on afterwards.
      // Cabecera calls Linea again, so linea_ must be back at 1 first: at 51 the nested call would
      // turn yet another page.
      salida_.imprimePos(0, 0, "pNuevaHoja", false, 8, pagina_);
      ++pagina_;
      linea_ = 1;
      Cabecera();
    }
  }

  bool Lleno() const { return lleno_; }
  // A writer without a closing function counts as closed well.
  bool Cierra() { return !salida_.cierra || salida_.cierra(); }

 private:
  void Etiqueta(std::string_view etiqueta) { salida_.imprimePos(0, 0, etiqueta, false, 8, pagina_); }

  // Held by reference, so the descriptor and the context must outlive the report; each new page
  // header reads them again.
  const DescriptorImportacionTexto& d_;
  const ContextoImportacion& c_;
  SalidaReporte salida_;
  std::pair<std::string, std::string> fechaHora_;
  std::int16_t ultimaPagina_;
  int linea_ = 1;
  std::int16_t pagina_ = 0;
  bool lleno_ = false;
};

// A column's value that its column cannot hold, as the report line that rejects the line; ""
// when every value fits (text widths and the range of Byte and Integer columns).
std::string NoCabe(std::string_view tabla, const FilaImportada& fila) {
  const jet::TableDef* def = esquema::BuscaTabla(tabla);
  // An unknown table yields no fault here; Ejecuta refuses one before it handles any line.
  if (!def) return {};
  const auto revisa = [&](const std::pair<std::string, jet::Value>& par) -> std::string {
    const jet::FieldDef* campo = def->field(par.first);
    // Columns the definition lacks and null values pass, as do texts whose column declares no
    // size.
    if (!campo || par.second.isNull()) return {};
    if (campo->type == jet::dbText && par.second.isText() && campo->size > 0 &&
        vb::Len(par.second.text()) > static_cast<std::size_t>(campo->size))
      return "El dato de " + par.first + " no puede exceder de " + std::to_string(campo->size) + " caracteres";
    if ((campo->type == jet::dbByte || campo->type == jet::dbInteger) && par.second.isInteger()) {
      // A Byte takes 0 to 255 and an Integer -32768 to 32767, so 256 is refused for the first and
      // accepted for the second.
      const long long v = par.second.toInt();
      const long long maximo = campo->type == jet::dbByte ? 255 : 32767;
      const long long minimo = campo->type == jet::dbByte ? 0 : -32768;
      if (v < minimo || v > maximo) return "El dato de " + par.first + " está fuera de rango";
    }
    return {};
  };
  // Key columns are examined first and the first misfit ends the search, so a line gets at most
  // one message of this kind.
  for (const auto* lista : {&fila.clave, &fila.datos}) {
    for (const auto& par : *lista) {
      if (std::string falta = revisa(par); !falta.empty()) return falta;
    }
  }
  return {};
}

}  // namespace

std::string NombreArchivoImportacion(const DescriptorImportacionTexto& d, const ContextoImportacion& c) {
  return c.formulario + c.ruc + (d.captionConCasilla ? c.casilla : std::string()) + std::string(d.terminacion);
}

Campos CortaLinea(std::string_view linea, int n) {
  Campos campos;
  campos.reserve(static_cast<std::size_t>(n));
  // With n = 4, "a|b|" gives "a", "b", "" and "". After the second bar desde is 4, the size of the
  // line, so the third field is the empty rest; that moves desde to 5, past the end, and the
  // fourth is filled in by the branch below.
  std::size_t desde = 0;
  for (int k = 0; k < n; ++k) {
    // Past the end substr would throw out_of_range, so the fields the line lacks are added without
    // it.
    if (desde > linea.size()) {
      campos.emplace_back();
      continue;
    }
    const std::size_t p = linea.find('|', desde);
    const std::size_t hasta = p == std::string_view::npos ? linea.size() : p;
    campos.push_back(vb::Trim(linea.substr(desde, hasta - desde)));
    desde = p == std::string_view::npos ? linea.size() + 1 : p + 1;
  }
  return campos;
}

std::optional<std::string_view> RevisaFormato(std::string_view linea, int n) {
  const std::string texto = vb::Trim(linea);
  // A blank line fails here too, so a single one among the lines refuses the whole file.
  if (texto.empty() || texto.back() != '|') return kSinSeparadorFinal;
  // More bars than n are accepted; CortaLinea then leaves out whatever follows the nth field.
  if (std::ranges::count(texto, '|') < n) return kCamposIncorrectos;
  return std::nullopt;
}

ImportaTexto::ImportaTexto(const DescriptorImportacionTexto& d, jet::Database& db, const cUtilitario& util,
                           Servicios servicios)
    : d_(d), db_(db), util_(util), servicios_(std::move(servicios)) {}

ImportaTexto::Resultado ImportaTexto::Ejecuta(const std::filesystem::path& carpeta, ContextoImportacion& c,
                                              std::string_view caption, const Avance& avance) const {
  // Starts as SinArchivo, which is what the two returns after the search mean. Further down r.fin
  // is set ahead of each group of early returns in the same way, so moving a return across one of
  // those assignments changes the ending it reports.
  Resultado r;
  const auto critico = [&](const std::string& texto) { ui::MsgBox(texto, ui::vbCritical, caption); };

  // The file, only in the chosen folder.
  const std::string nombre = NombreArchivoImportacion(d_, c);
  const textfile::FileSearch busqueda = textfile::SearchFileNoCase(carpeta, nombre);
  if (busqueda.error) {
    critico(ErrorNumero(kErrorAcceso, DescripcionSistema(busqueda.error)) + Donde(carpeta / nombre, 0));
    return r;
  }
  if (!busqueda.path) {
    critico(std::string(kSinArchivos));
    return r;
  }
  const std::filesystem::path archivo = *busqueda.path;
  std::vector<std::string> lineas;
  {
    const textfile::FileBytes leido = textfile::ReadBytes(archivo, textfile::kMaxImportBytes);
    if (leido.status == textfile::FileBytes::Status::TooLarge) {
      // Larger than any register's file: refused before it is read, and nothing is written.
      r.fin = Fin::Rehusada;
      critico(textfile::TooLargeText(archivo.string(), leido.size, textfile::kMaxImportBytes));
      return r;
    }
    if (leido.status != textfile::FileBytes::Status::Ok) {
      r.fin = Fin::Error;
      critico(ErrorNumero(kErrorAcceso, kDescAcceso) + Donde(archivo, 0));
      return r;
    }
    lineas = textfile::LinesOf(leido.bytes, textfile::Bom::Skip);  // the bytes are let go once the lines are made
  }

  // The layout of the whole file, before anything is written.
  r.fin = Fin::Rehusada;
  if (lineas.empty()) {
    critico("El archivo " + archivo.string() + " no contiene registros.");
    return r;
  }
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    if (const auto falta = RevisaFormato(lineas[i], kCamposLinea)) {
      critico(std::string(*falta) + Donde(archivo, static_cast<int>(i) + 1));
      return r;
    }
  }

  // The run: the queue's row, the report and every row in one transaction.
  r.fin = Fin::Error;
  const jet::TableDef* tabla = esquema::BuscaTabla(d_.tabla);
  if (!tabla || !servicios_.registraSpool || !servicios_.abreReporte) {
    critico(ErrorNumero(kErrorInterno, "Llamada a procedimiento o argumento no válido") + Donde(archivo, 0));
    return r;
  }
  // A path that is not empty tells detiene that there may be a report file to delete.
  std::filesystem::path rutaReporte;
  std::optional<SalidaReporte> salida;
  int numeroLinea = 0;
  // Ends a failed run: closes the report if it is still open, deletes it, shows the message with
  // the current line and zeroes the counts, since the rows they counted are not kept. Closing
  // comes first because some platforms refuse to delete an open file. A failed deletion is
  // ignored, so the error shown is the one that stopped the run.
  const auto detiene = [&](const std::string& texto) {
    if (!rutaReporte.empty()) {
      if (salida && salida->cierra) salida->cierra();
      std::error_code ignorado;
      std::filesystem::remove(rutaReporte, ignorado);
    }
    critico(texto + Donde(archivo, numeroLinea));
    r.fin = Fin::Error;
    r.cuenta = {};
    return r;
  };

  try {
    // Lives inside the try block, so an exception destroys it, and undoes its uncommitted work,
    // before the handlers below show their message.
    jet::Transaction transaccion(db_);
    const std::string nombreReporte = servicios_.registraSpool(d_.codigoReporte, 6, c.ruc);
    if (nombreReporte.empty()) return r;  // the registration said why
    rutaReporte = servicios_.carpetaReportes / nombreReporte;
    salida = servicios_.abreReporte(rutaReporte);
    if (!salida) {
      // The report folder is at fault, not the import file: the message names the folder.
      const int error = errno;
      rutaReporte.clear();
      critico(ErrorNumero(kErrorAcceso, kDescAcceso) + "\nNo se puede crear el reporte " + nombreReporte +
              " en la carpeta " + servicios_.carpetaReportes.string() + ": " + textfile::Cause(error) + ".");
      r.fin = Fin::Error;
      return r;
    }
    // The register's rows of the declaration, through their repository (told once committed).
    esquema::Filas filas(db_, d_.tabla, esquema::ClaveDeclaracion::Trabajo(c.ruc, c.periodo, c.formulario),
                         esquema::Copia::Trabajo, servicios_.avisos);
    Reporte reporte(d_, c, *salida, servicios_.reloj ? servicios_.reloj() : Ahora(), servicios_.ultimaPagina);
    reporte.Cabecera();

    for (const std::string& linea : lineas) {
      ++numeroLinea;
      const Campos campos = CortaLinea(linea, kCamposLinea);
      // The document columns, made once and only for a line that writes a report line.
      std::optional<std::string> columnas;
      const auto informa = [&](std::string_view mensaje) {
        if (!columnas) columnas = d_.columnas(campos, util_);
        reporte.Linea(*columnas + std::string(mensaje));
      };

      // The checks, then what the row would hold, then whether the document is there.
      std::vector<std::string> faltas;
      std::optional<FilaImportada> fila;
      bool nuevo = true;
      // A database error in this block rejects just this line and the run goes on. The same error
      // from the writes further down, or another kind of exception, reaches the outer handlers and
      // stops everything.
      try {
        faltas = d_.revisa(c, campos, util_);
        if (faltas.empty()) {
          fila = d_.fila(c, campos);
          if (std::string noCabe = NoCabe(d_.tabla, *fila); !noCabe.empty()) faltas.push_back(std::move(noCabe));
        }
        if (faltas.empty()) {
          // The count runs after the earlier lines were written, so a document repeated in the
          // file is new the first time and an update the second.
          nuevo = filas.Cuenta(fila->clave) == 0;
        }
      } catch (const jet::Error& e) {
        const std::string texto = vb::NumberText(e.number()) + " - " + e.description();
        ui::MsgBox(texto, ui::vbCritical, caption);
        faltas.push_back(texto);
      }

      if (!faltas.empty()) {
        for (const std::string& falta : faltas) informa(falta);
        // Counted per line, not per fault: a line with three failed checks writes three report
        // lines and adds 1.
        ++r.cuenta.rechazados;
      } else {
        if (d_.limite) {
          // The hook sees the counts before this line is added. Its message ends the loop but not
          // the run: the rows stored so far still go on to the closing of the report and the
          // commit.
          if (const auto mensaje = d_.limite(c, nuevo, r.cuenta)) {
            ui::MsgBox(*mensaje, ui::vbExclamation, caption);
            r.limite = true;
            break;
          }
        }
        if (nuevo) {
          ++r.cuenta.adicionados;
          // An insert takes key and data as one list; the update takes them apart, the key to find
          // the row and the data to set.
          esquema::Igualdades valores = fila->clave;
          valores.insert(valores.end(), fila->datos.begin(), fila->datos.end());
          filas.Inserta(valores);
        } else {
          ++r.cuenta.modificados;
          informa(kAvisoActualiza);
          filas.Actualiza(fila->clave, fila->datos);
        }
      }
      if (avance) avance(r.cuenta);
    }

    if (!reporte.Cierra()) {
      const int error = errno;
      // Emptied so that detiene does not close the report a second time; the line number is zeroed
      // because this failure belongs to no line.
      salida.reset();
      numeroLinea = 0;
      return detiene(ErrorNumero(kErrorAcceso, kDescAcceso) + "\nNo se pudo grabar el reporte " + rutaReporte.string() +
                     ": " + textfile::Cause(error) + ".");
    }
    // Dropped before the commit, so if Commit throws, detiene just deletes the file, which is
    // already closed.
    salida.reset();
    transaccion.Commit();
    // Page indexes start at 0, so a last page of 32767 is told as 32768 pages.
    if (reporte.Lleno())
      ui::MsgBox("El reporte de errores llegó a su límite de " + std::to_string(servicios_.ultimaPagina + 1) +
                     " páginas: las líneas rechazadas después de ese punto no figuran en él. Se rechazaron " +
                     std::to_string(r.cuenta.rechazados) + " líneas en total.",
                 ui::vbExclamation, caption);
    r.fin = Fin::Completa;
    r.reporte = nombreReporte;
    return r;
  } catch (const jet::Error& e) {
    return detiene(ErrorNumero(e.number(), e.description()));
  } catch (const std::exception& e) {
    return detiene(ErrorNumero(6, e.what()));
  }
}

}  // namespace anexos
