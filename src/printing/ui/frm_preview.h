// frmPreview "Presentación Preliminar": the report viewer. It shows a report page file page by
// page (a page widget in a scroll area, painted from the page's display list) and prints it on
// the default printer, or as a PDF into the folder of the setting ImpresoraPDF when there is
// one. Handed a page range (members iPaginaDesde and iPaginaHasta, as the range dialog opens
// it), it shows and prints only those pages and closes once they printed; handed none, the
// whole file, and it stays open after a print.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "mod_objetos.h"
#include "painter_sink.h"
#include "visor.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace printing {

// The page shown: its background and items, at the screen's resolution.
class PaginaVista final : public QWidget {
 public:
  explicit PaginaVista(QWidget* parent = nullptr);
  void Muestra(const PaginaPantalla& pagina);
  // The page on a surface of a fixed size (twips), whatever its items reach.
  void Muestra(const PaginaPantalla& pagina, QSizeF twips);
  const PaginaPantalla& Pagina() const { return pagina_; }
  // A length pair in twips as pixels at `dpi`, rounded.
  static QSize EnPixeles(QSizeF twips, double dpi);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  PaginaPantalla pagina_;
};

// What the user is told after a print: the message, its icon and title; empty text when there
// is nothing to say (nothing was printed).
struct AvisoImpresion {
  std::string texto;
  int estilo = 0;
  std::string titulo;
};
AvisoImpresion Aviso(const print::Result& resultado, const std::string& titulo);

// Where a report prints: a PDF named after the report file in the folder the setting
// ImpresoraPDF names, or the system's default printer.
print::Opened AbreDestino(const std::string& archivo);
// The PDF a report file prints to, or an empty path when the setting ImpresoraPDF names no
// folder (the report goes to the printer).
std::filesystem::path ArchivoPdf(const std::string& archivo);
// What a print that went well says: the viewer's text, and in PDF mode the file written.
std::string TextoImpreso(const std::filesystem::path& pdf);
// "Página n de N" of the viewer's page counter; empty when no report was read.
std::string TextoPagina(const Visor& visor);

class FrmPreview final : public QDialog, public ModObjetos::VisorReporte {
 public:
  // How the window runs modally (exec; tests play the user instead).
  using Ejecuta = std::function<void(QDialog&)>;
  explicit FrmPreview(QWidget* parent = nullptr, Ejecuta ejecuta = {});

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;
  // Reads the file and shows its first page, then runs modally.
  void MuestraModal() override;
  // "PresPrevia" reads the file into the pages on screen; any other mode prints it.
  void pDesencripta(std::string_view archivo, std::string_view modo) override;
  // 0 the first page, -2 the previous, -1 the next.
  void pMostrar(int nroHoja);

  const Visor& Modelo() const { return visor_; }

  // The controls, by their names.
  QScrollArea* picFondo;
  PaginaVista* picPrevia;
  std::array<QPushButton*, 4> tlbPrevia;  // "Pag Anterior", "Pag Sgt", "Imprimir", "Salir"
  QLabel* lblPagina;                      // "Página n de N"

 private:
  void Imprimir();
  std::optional<Rango> RangoActivo() const;

  Visor visor_;
  print::Result ultimo_;  // of the last print
  std::filesystem::path pdf_;  // the PDF of the last print, empty when it went to the printer
  bool desdeBoton_ = false;    // the print runs from the Imprimir button, which tells its outcome
  std::string sRut;
  std::string sObject;
  std::int16_t paginaDesde_ = 0, paginaHasta_ = 0;  // 0: no range given
  bool rangoDado_ = false;  // the opener handed a page range
  ModObjetos::MiembrosPublicos miembros_;
  Ejecuta ejecuta_;
};

// Registers the viewer with the shell's opener (ModObjetos::MuestraReporte).
void RegistraVisor(FrmPreview::Ejecuta ejecuta = {});

}  // namespace printing
