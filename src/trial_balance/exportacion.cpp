/*
 * Turns the working rows of one declaration into a fixed-width text file. ExportaBalance reads the
 * rows from a snapshot, builds the whole text in memory through CabeceraExportacion and
 * LineaExportacion, and only then touches the disk. The lines go to a temporary name that is
 * renamed at the end; the first error met on the way prevents the rename and becomes the message,
 * through Motivo and Fallo.
 */
#include "exportacion.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cutilitario.h"
#include "database.h"
#include "modal_host.h"
#include "recordset.h"
#include "textfile.h"
#include "vb.h"

namespace balance {
namespace {

// A line is 3 blanks, 7 for the code and 14 amounts of 15: 3 + 7 + 210 = 220 characters. The
// header's titles are spaced by hand, so a new width here must be carried over to them.
constexpr int kAnchoCodigo = 7;
constexpr int kAnchoImporte = 15;

std::string Fallo(const std::string& ruta, std::string_view motivo) {
  return "No se pudo escribir el archivo " + ruta + ": " + std::string(motivo);
}

std::string Motivo(int error) {
  switch (error) {
    case ENOENT: return "la carpeta no existe";
    case EACCES:
    case EPERM: return "permiso denegado";
    case ENOSPC: return "el disco está lleno";
    case EROFS: return "la carpeta es de solo lectura";
    case EISDIR: return "el nombre pertenece a una carpeta";
    default: return "error de entrada o salida";
  }
}

}  // namespace

std::string NombreExportacion(std::string_view formulario, std::string_view ruc) {
  return "GVX" + std::string(formulario) + "_" + SoloDigitos(ruc) + ".txt";
}

std::vector<std::string> CabeceraExportacion(std::string_view formulario, std::string_view periodo,
                                             std::string_view ruc) {
  const std::string f(formulario);
  return {
      vb::Space(4) + "KOBAL",
      vb::Space(5) + f + vb::Space(90) + "BALANCE DE COMPROBACION HISTORICO",
      vb::Space(5) + "RUC : " + std::string(ruc),
      "",
      vb::Space(10) + "        Saldos Iniciales      " + "   Movimiento del Ejercicio   " +
          "        Sumas del Mayor       " + "      Saldos al 31/12/" + std::string(periodo) +
          "    Transferencias y Cancelaciones" + "     Cuentas de Balance       " + "    Resultados por Naturaleza ",
      vb::Space(3) + "Cuenta " + "     Debe           Haber     " + "    Debe          Haber       " +
          "     Debe           Haber     " + "     Deudor         Acreedor  " + "    Debe          Haber       " +
          "    Activo        Pasivo      " + "    Pérdidas       Ganancias  ",
  };
}

std::optional<std::string> LineaExportacion(std::string_view codigo,
                                            const std::array<std::string, kImportes>& importes) {
  const cUtilitario util;
  std::string parte;
  bool conImporte = false;
  for (const std::string& importe : importes) {
    parte += util.JustificaDer(importe, kAnchoImporte);
    // An amount of blanks counts as empty, but "0" is text and keeps the account in the file.
    conImporte = conImporte || !vb::Trim(importe).empty();
  }
  if (!conImporte) return std::nullopt;
  return vb::Space(3) + util.JustificaIzq(codigo, kAnchoCodigo) + parte;
}

ResultadoExportacion ExportaBalance(jet::Database& db, const DatosExportacion& d) {
  using Fin = ResultadoExportacion::Fin;
  ResultadoExportacion r;
  const std::string nombre = NombreExportacion(d.formulario, d.rucArchivo);
  r.ruta = (std::filesystem::path(d.carpeta) / nombre).string();

  std::string columnas = "codigo";
  // kColumnas sets both the select list and the order of the amounts in a line, so it must follow
  // the order of the header's titles.
  for (const std::string_view c : kColumnas) columnas += ", " + std::string(c);
  const auto donde = d.clave.DondeTrabajo();
  jet::Recordset rs =
      db.OpenSnapshot("SELECT " + columnas + " FROM TMPF917BALANCE WHERE " + donde.sql + " ORDER BY rowid", donde.params);
  // fin still holds its default SinFilas and aviso is empty, so the caller shows nothing.
  if (rs.Eof()) return r;

  std::vector<std::string> lineas = CabeceraExportacion(d.formulario, d.periodo, d.ruc);
  for (; !rs.Eof(); rs.MoveNext()) {
    std::array<std::string, kImportes> importes;
    for (int k = 0; k < kImportes; ++k) importes[k] = rs[kColumnas[k]].toText();
    // Accounts without amounts are skipped; if that drops every row, the header lines are still
    // written and the result is Escrita.
    if (auto linea = LineaExportacion(rs["codigo"].toText(), importes)) lineas.push_back(std::move(*linea));
  }
  rs.Close();

  // Under a temporary name first, so that the file appears whole or not at all; it holds the
  // taxpayer's number and amounts, for its owner's eyes only.
  const std::string temporal = r.ruta + ".tmp";
  textfile::Writer escritor(temporal, textfile::Writer::Mode::Truncate, textfile::Writer::Access::OwnerOnly);
  int error = escritor.ok() ? 0 : errno;
  for (const std::string& linea : lineas) escritor.WriteLine(linea);
  // Close runs even after a failed open, but the first error is kept; EIO stands in when errno
  // gives no reason.
  if (!escritor.Close() && error == 0) error = errno != 0 ? errno : EIO;
  if (error == 0) {
    std::error_code ec;
    std::filesystem::rename(temporal, r.ruta, ec);
    if (ec) error = ec.value();
  }
  if (error != 0) {
    // A separate error code keeps a failed removal from replacing the reason reported below.
    std::error_code ignorado;
    std::filesystem::remove(temporal, ignorado);
    r.fin = Fin::Fallida;
    r.aviso = Aviso{Fallo(r.ruta, Motivo(error)), ui::vbCritical, d.titulo};
    return r;
  }
  r.fin = Fin::Escrita;
  r.aviso = Aviso{"La declaración se encuentra en el directorio " + d.carpeta + " con el nombre: " + nombre,
                  ui::vbInformation, d.titulo};
  return r;
}

}  // namespace balance
