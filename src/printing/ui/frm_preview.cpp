/*
 * Shows a report file page by page and prints it to the default printer or a PDF. The opener sets
 * the file name and perhaps a page range through SetMiembro, then MuestraModal loads the file into
 * visor_, shows its first page and runs the window. Paging only moves visor_ and repaints from it,
 * while printing reads the file again and leaves the pages on screen alone. The print path reports
 * back to the button handler through ultimo_ and pdf_, and desdeBoton_ decides which of the two
 * tells a success.
 */
#include "frm_preview.h"

#include "twips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>

#include "lector.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "painter_sink.h"
#include "renderizador.h"
#include "shared_state.h"
#include "twips.h"
#include "ventanas.h"

namespace printing {
namespace {

constexpr const char* kTitulo = "Presentación Preliminar";
constexpr const char* kErrorImprimir = "Error al Imprimir";

// A relative name is taken under gsRutaRpt; an absolute one replaces that folder, as the path
// operator / does.
std::filesystem::path Ruta(std::string_view archivo) {
  return std::filesystem::path(gsRutaRpt) / std::string(archivo);
}


void ArchivoNoExiste() { ui::MsgBox("Archivo Físico del Reporte no Existe.", ui::vbCritical, kErrorImprimir); }

}  // namespace

PaginaVista::PaginaVista(QWidget* parent) : QWidget(parent) {
  setObjectName("picPrevia");
  // Gives the widget the size of a default page before any report is read.
  Muestra(pagina_);
}

void PaginaVista::Muestra(const PaginaPantalla& pagina) { Muestra(pagina, TamanoPagina(pagina)); }

void PaginaVista::Muestra(const PaginaPantalla& pagina, QSizeF twips) {
  pagina_ = pagina;
  setFixedSize(EnPixeles(twips, logicalDpiX()));
  update();
}

// Adding 0.5 before the cast rounds to the nearest pixel for lengths that are not negative: 100
// twips at 96 dpi are 6.67 pixels, and 7.17 is cut to 7.
QSize PaginaVista::EnPixeles(QSizeF twips, double dpi) {
  return {static_cast<int>(twips.width() * dpi / print::kTwipsPerInch + 0.5),
          static_cast<int>(twips.height() * dpi / print::kTwipsPerInch + 0.5)};
}

void PaginaVista::paintEvent(QPaintEvent*) {
  {
    // The block destroys this painter before the sink draws on the same widget, since Qt allows
    // one active painter per paint device.
    QPainter fondo(this);
    fondo.fillRect(rect(), ColorDe(pagina_.fondo));
  }
  if (!pagina_.elementos) return;
  print::PainterSink sink(*this, logicalDpiX());
  for (const Elemento& e : *pagina_.elementos) Dibuja(e, sink);
  sink.EndDoc();
}

AvisoImpresion Aviso(const print::Result& resultado, const std::string& titulo) {
  switch (resultado.status) {
    case print::Status::Ok:
      return {"Reporte se imprimió satisfactoriamente.", ui::vbInformation, titulo};
    case print::Status::NoPrinter:
      return {"No existe una impresora seleccionada.Verifique.", ui::vbCritical, kErrorImprimir};
    case print::Status::Cancelled:
      return {"La Impresión ha sido Cancelada.", ui::vbCritical, kErrorImprimir};
    case print::Status::Failed:
      return {"Error Técnico : (" + std::to_string(resultado.number) + ") " + resultado.description, ui::vbCritical,
              kErrorImprimir};
    // Leaves the switch for the empty notice below, which pDesencripta takes as nothing to show.
    case print::Status::NothingToPrint:
      break;
  }
  return {};
}

std::filesystem::path ArchivoPdf(const std::string& archivo) {
  const std::string carpeta = ModFuncionesGenerales::LeeClave("ImpresoraPDF");
  if (carpeta.empty()) return {};
  // Only the stem of the report name is kept, so its own folder and last extension drop out:
  // "diario.txt" prints to "diario.pdf" in the configured folder.
  return std::filesystem::path(carpeta) / (std::filesystem::path(archivo).stem().string() + ".pdf");
}

print::Opened AbreDestino(const std::string& archivo) {
  const std::filesystem::path pdf = ArchivoPdf(archivo);
  if (pdf.empty()) return print::OpenDefaultPrinter();
  return {print::OpenPdf(pdf, 600), {}};
}

std::string TextoImpreso(const std::filesystem::path& pdf) {
  std::string texto = "Reporte se imprimió satisfactoriamente.";
  if (!pdf.empty()) texto += "\nArchivo PDF generado: " + pdf.string();
  return texto;
}

// Actual() counts from 0, so index 0 of five pages reads "Página 1 de 5".
std::string TextoPagina(const Visor& visor) {
  if (visor.Contenido().PorPagina().empty()) return {};
  return "Página " + std::to_string(visor.Actual() + 1) + " de " + std::to_string(visor.Paginas().size());
}

FrmPreview::FrmPreview(QWidget* parent, Ejecuta ejecuta)
    : QDialog(parent), ejecuta_(ejecuta ? std::move(ejecuta) : Ejecuta([](QDialog& d) { d.exec(); })) {
  setObjectName("frmPreview");
  setWindowTitle(QString::fromUtf8(kTitulo));
  picFondo = new QScrollArea(this);
  picFondo->setObjectName("picFondo");
  picFondo->setBackgroundRole(QPalette::Base);
  picPrevia = new PaginaVista;
  picFondo->setWidget(picPrevia);
  auto* barra = new QHBoxLayout;
  const char* textos[] = {"Pag Anterior", "Pag Sgt", "Imprimir", "Salir"};
  for (std::size_t i = 0; i < tlbPrevia.size(); ++i) {
    tlbPrevia[i] = new QPushButton(QString::fromUtf8(textos[i]), this);
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them.
    tlbPrevia[i]->setAutoDefault(false);
    barra->addWidget(tlbPrevia[i]);
  }
  lblPagina = new QLabel(this);
  lblPagina->setObjectName("lblPagina");
  barra->addSpacing(12);
  barra->addWidget(lblPagina);
  barra->addStretch();
  // The keyboard goes from the page to the buttons, in their order.
  setTabOrder(picFondo, tlbPrevia[0]);
  for (std::size_t i = 1; i < tlbPrevia.size(); ++i) setTabOrder(tlbPrevia[i - 1], tlbPrevia[i]);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picFondo, 1);
  layout->addLayout(barra);
  resize(900, 700);
  connect(tlbPrevia[0], &QPushButton::clicked, this, [this] { pMostrar(-2); });
  connect(tlbPrevia[1], &QPushButton::clicked, this, [this] { pMostrar(-1); });
  connect(tlbPrevia[2], &QPushButton::clicked, this, &FrmPreview::Imprimir);
  connect(tlbPrevia[3], &QPushButton::clicked, this, &QDialog::reject);
  miembros_.Expone("sRut", &sRut);
  miembros_.Expone("iPaginaDesde", &paginaDesde_);
  miembros_.Expone("iPaginaHasta", &paginaHasta_);
}

// A first page of 0 means the whole file even when the opener set the members.
std::optional<Rango> FrmPreview::RangoActivo() const {
  if (!rangoDado_ || paginaDesde_ == 0) return std::nullopt;
  return Rango{paginaDesde_, paginaHasta_};
}

void FrmPreview::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
  // Set by either bound and whatever its value; besides enabling the range, it makes Imprimir
  // close the window after a good print.
  if (nombre == "iPaginaDesde" || nombre == "iPaginaHasta") rangoDado_ = true;
}
ModObjetos::Miembro FrmPreview::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmPreview::MuestraModal() {
  {
    // The block ends reloj once the first page is up, before the modal run, which would otherwise
    // last as long as the window is open.
    ventanas::RelojDeArena reloj;
    sObject = "PresPrevia";
    pDesencripta(sRut, "PresPrevia");
    pMostrar(0);
  }
  // The viewer opens as wide as the page and as high as it, as far as the screen holds them.
  layout()->activate();
  const QSize vista = picPrevia->size() + QSize(picFondo->verticalScrollBar()->sizeHint().width(), 0) +
                      2 * QSize(picFondo->frameWidth(), picFondo->frameWidth());
  // The size difference is what surrounds the scroll area, and it holds only once the layout was
  // activated: an area of 880 by 640 in a window of 900 by 700 adds 20 by 60 to the page's own
  // size.
  resize(ui::OpeningSize(this, vista + (size() - picFondo->size())));
  ejecuta_(*this);
}

void FrmPreview::pDesencripta(std::string_view archivo, std::string_view modo) {
  if (modo != "PresPrevia") {
    sObject = "IMPRIMIR";
    const auto documento = LeeArchivo(Ruta(archivo));
    if (!documento) {
      ArchivoNoExiste();
      return;
    }
    print::Opened destino = AbreDestino(std::string(archivo));
    // Without a sink nothing is printed and the result of opening the destination stands as the
    // result of the print.
    const print::Result resultado =
        destino.sink ? Imprime(*documento, RangoActivo(), *destino.sink) : destino.result;
    const AvisoImpresion aviso = Aviso(resultado, kTitulo);
    pdf_ = destino.sink ? ArchivoPdf(std::string(archivo)) : std::filesystem::path();
    // A failure is told wherever the print came from; success by the print button, and for a
    // print without the window only when it wrote a PDF, which the user has to look for.
    if (!aviso.texto.empty() && !resultado.ok()) ui::MsgBox(aviso.texto, aviso.estilo, aviso.titulo);
    else if (resultado.ok() && !desdeBoton_ && !pdf_.empty()) ui::MsgBox(TextoImpreso(pdf_), ui::vbInformation, kTitulo);
    ultimo_ = resultado;
    return;
  }
  const bool existe = visor_.Carga(Ruta(archivo), RangoActivo());
  picPrevia->Muestra(visor_.Mostrada());  // the pages read replace the ones it showed
  lblPagina->setText(QString::fromStdString(TextoPagina(visor_)));
  // Told last, so that the view and the page counter already match the load when the message box
  // opens.
  if (!existe) ArchivoNoExiste();
}

void FrmPreview::pMostrar(int nroHoja) {
  visor_.pMostrar(nroHoja);
  picPrevia->Muestra(visor_.Mostrada());
  lblPagina->setText(QString::fromStdString(TextoPagina(visor_)));
  // Each page starts at its top, even when the one before was scrolled down.
  picFondo->verticalScrollBar()->setValue(0);
}

void FrmPreview::Imprimir() {
  // Reset first because pDesencripta returns without touching ultimo_ when the file is missing; an
  // earlier success would otherwise be announced again.
  ultimo_ = {print::Status::NothingToPrint, 0, {}};
  desdeBoton_ = true;
  pDesencripta(sRut, "IMPRIMIR");
  desdeBoton_ = false;
  // pDesencripta has already told a missing file or a failed print, so nothing is added here and
  // the window stays open.
  if (!ultimo_.ok()) return;
  ui::MsgBox(TextoImpreso(pdf_), ui::vbInformation, kTitulo);
  if (rangoDado_) accept();
}

void RegistraVisor(FrmPreview::Ejecuta ejecuta) {
  // A new viewer is made on each call, so no range or file name carries over from an earlier one.
  ModObjetos::RegistraVisor([ejecuta] { return std::make_unique<FrmPreview>(QApplication::activeWindow(), ejecuta); });
}

}  // namespace printing
