/*
 * Lets the user pick the folder of a text import, runs it and shows the running counts. The
 * contract's members arrive through SetMiembro and have to be set before MuestraModal: Form_Load
 * reads them from valores_ for the caption and the expected file name, and cmdTransferir_Click
 * reads them again for the run. The importer calls back with its counts, and its result decides
 * between the error report and the success notice. The chosen folder is shared between openings
 * through gsCarpetaImportacion.
 */
#include "frm_importar_texto.h"

#include <QDir>
#include <QListWidget>

#include "codigos_tabla.h"
#include "miembros_contrato.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "shared_state.h"
#include "spool.h"
#include "twips.h"
#include "ventanas.h"
#include "texto_qt.h"

namespace anexos {

namespace {

using ui::Q;

// Arguments run left, top, width, height, in twips (1440 to the inch). The accept button at 3000
// is 1305 wide, so it ends at 4305, short of the leaving button at 4560.
constexpr auto Ubica = ui::PlaceInTwips;
constexpr std::string_view kCargaSatisfactoria = "Carga satisfactoria.";
constexpr std::string_view kTituloMensaje = "Mensaje";

}  // namespace

FrmImportarTexto::FrmImportarTexto(const DescriptorImportacionTexto& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent),
      Frame1(new ui::Frame(this)),
      Label1(new ui::Label(Frame1)),
      Frame2(new ui::Frame(this)),
      DirDirectorio(new ui::FolderChooser(Frame2)),
      Frame3(new ui::Frame(this)),
      lblTransferidos(new ui::Label(Frame3)),
      lblModificados(new ui::Label(Frame3)),
      lblRechazados(new ui::Label(Frame3)),
      cmdTransferir(new ui::CommandButton(this)),
      cmCancelar(new ui::CommandButton(this)),
      d_(d),
      entorno_(std::move(entorno)) {
  // Comes first so that miembros_ can answer for the contract's names: SetMiembro and Lee go
  // through it, while the window itself reads valores_ directly.
  ExponeContrato(d_.contrato, "", valores_, miembros_);
  const GeometriaImportacion& g = d_.geometria;
  setObjectName(Q(d_.ventana));
  setWindowTitle(Q(d_.caption));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  ui::FixSizeInTwips(this, 6135, 6135);

  Frame1->setObjectName("Frame1");
  Ubica(Frame1, 120, 60, 5925, g.altoMarcoSuperior);
  Label1->setObjectName("Label1");
  Label1->SetCaption("Seleccione la unidad y el directorio desde el que se desea importar la información :");
  Label1->setWordWrap(true);
  Ubica(Label1, 225, 225, g.anchoEtiqueta, g.altoEtiqueta);

  Frame2->setObjectName("Frame2");
  Frame2->SetCaption("Directorio :");
  Ubica(Frame2, 150, g.topDirectorio, 5820, 2985);
  DirDirectorio->setObjectName("DirDirectorio");
  DirDirectorio->fileList->setObjectName("flFiles");
  Ubica(DirDirectorio, 240, 345, 5415, 2475);

  Frame3->setObjectName("Frame3");
  Frame3->SetCaption("Resultados de la Importación");
  Ubica(Frame3, 150, g.topResultados, 5775, g.altoResultados);
  // Each label gets its name and its top: rows at 300, 600 and 900 with a height of 255 leave 45
  // twips between them.
  const std::pair<ui::Label*, std::pair<const char*, int>> etiquetas[] = {
      {lblTransferidos, {"lblTransferidos", 300}}, {lblModificados, {"lblModificados", 600}},
      {lblRechazados, {"lblRechazados", 900}}};
  for (const auto& [etiqueta, donde] : etiquetas) {
    etiqueta->setObjectName(donde.first);
    Ubica(etiqueta, 240, donde.second, 3015, 255);
  }
  lblTransferidos->SetCaption("0          Registros Transferidos");
  lblModificados->SetCaption("0          Registros Modificados");
  lblRechazados->SetCaption("0          Registros Rechazados");

  cmdTransferir->setObjectName("cmdTransferir");
  cmdTransferir->SetCaption("&Aceptar");
  Ubica(cmdTransferir, 3000, 5640, 1305, 375);
  cmCancelar->setObjectName("cmCancelar");
  cmCancelar->SetCaption("&Salir");
  Ubica(cmCancelar, 4560, 5640, 1305, 375);
  for (ui::CommandButton* boton : {cmdTransferir, cmCancelar}) boton->setAutoDefault(false);
  cmdTransferir->Click = [this] { cmdTransferir_Click(); };
  cmCancelar->Click = [this] { Cierra(false); };
  Salida(cmCancelar);
  // The folder chosen is the one the next import window starts in.
  DirDirectorio->Change = [this] { gsCarpetaImportacion = DirDirectorio->Folder(); };
}

void FrmImportarTexto::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmImportarTexto::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmImportarTexto::MuestraModal() {
  Form_Load();
  entorno_.Ejecuta(*this);
}

void FrmImportarTexto::Form_Load() {
  const std::string casilla = TextoMiembro(valores_, "sCasilla");
  if (d_.captionConCasilla) setWindowTitle(Q(std::string(d_.caption) + casilla));
  DirDirectorio->SetExpectedFile(NombreArchivoImportacion(
      d_, {.ruc = TextoMiembro(valores_, "sRuc"), .casilla = casilla, .periodo = gsPeriodo,
           .formulario = gsFormulario, .uit = {}, .registrados = 0}));
  DirDirectorio->SetFolder(gsCarpetaImportacion.empty() ? QDir::homePath().toStdString() : gsCarpetaImportacion);
  if (d_.leeUit && goBaseDatos) {
    // A failed read is reported and leaves uit_ empty, and the window still opens. When the
    // descriptor asks for no unit, or there is no database, uit_ keeps its initial "0".
    try {
      uit_ = codigos_tabla::Uit(*goBaseDatos, gsPeriodo);
    } catch (const jet::Error& e) {
      ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), windowTitle().toStdString());
      uit_.clear();
    }
  }
  HelpContextID = d_.ayuda;
}

void FrmImportarTexto::MuestraCuenta(const Contadores& cuenta) {
  lblTransferidos->SetCaption(std::to_string(cuenta.adicionados) + "  Registros Adicionados.");
  lblRechazados->SetCaption(std::to_string(cuenta.rechazados) + "  Registros Rechazados.");
  lblModificados->SetCaption(std::to_string(cuenta.modificados) + "  Registros Modificados.");
  // repaint draws at once; update() would wait for the event loop, which the running import may
  // not return to until it ends.
  Frame3->repaint();
}

ImportaTexto::Resultado FrmImportarTexto::cmdTransferir_Click() {
  const std::string caption = windowTitle().toStdString();
  // The window can open without the shared objects, so they are checked here: the error is shown
  // and a default result returned, with no run started.
  if (!goBaseDatos || !goUtil) {
    ModFuncionesGenerales::MuestraErrorBD(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                                          ModFuncionesGenerales::kDescObjetoNoEstablecido, caption);
    return {};
  }
  // Kept in a variable because registrados is read back from it after the run. Val turns the
  // member's text into a number: "12" gives 12, and empty text gives 0.
  ContextoImportacion c{.ruc = TextoMiembro(valores_, "sRuc"),
                        .casilla = TextoMiembro(valores_, "sCasilla"),
                        .periodo = gsPeriodo,
                        .formulario = gsFormulario,
                        .uit = uit_,
                        .registrados = static_cast<int>(vb::Val(TextoMiembro(valores_, "sRegActuales")))};
  ImportaTexto::Resultado r;
  {
    // The inner block ends the local reloj before the report or the notice appears. The local also
    // hides the member of that name, hence this->reloj below.
    ventanas::RelojDeArena reloj;
    cmdTransferir->SetEnabled(false);
    ImportaTexto importa(d_, *goBaseDatos, *goUtil,
                         {.registraSpool = spool::RegistraSpool,
                          .abreReporte = entorno_.abreReporte,
                          .carpetaReportes = gsRutaRpt,
                          .reloj = this->reloj,
                          .avisos = &entorno_.Avisos()});
    r = importa.Ejecuta(DirDirectorio->Folder(), c, caption, [this](const Contadores& cuenta) { MuestraCuenta(cuenta); });
    cmdTransferir->SetEnabled(true);
  }
  DirDirectorio->Refresh();
  // A run that did not complete leaves sRegActuales alone and shows neither report nor notice.
  if (r.fin != ImportaTexto::Fin::Completa) return r;
  // The partners a run added count for the next run of this opening.
  if (valores_.contains("sRegActuales")) valores_["sRegActuales"] = std::to_string(c.registrados);
  // The report takes precedence over the notice, and the two are never shown together. A run with
  // limite set gets no success message, even where the descriptor asks for one.
  if (r.MuestraReporte()) ModObjetos::MuestraReporte(r.reporte, "Vprevia");
  else if (d_.avisaExito && !r.limite) ui::MsgBox(kCargaSatisfactoria, ui::vbExclamation, kTituloMensaje);
  return r;
}

}  // namespace anexos
