/*
 * Runs a modal list window over a query that the derived window supplies. MuestraModal loads the
 * window through Form_Load and then blocks until the exit button accepts it; pCargadatos builds a
 * fresh model for each read and hands it to the grid. Button clicks and double clicks meet in
 * CmdOpciones_Click, which either leaves or runs the derived action under the error trap. The grid
 * only borrows the model that DtaNew owns, so it has to be given another source, or none, before
 * that model is freed.
 */
#include "ventana_lista.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "error.h"
#include "modal_host.h"
#include "mod_funciones_generales.h"
#include "shared_state.h"
#include "ubica.h"
#include "vb.h"

namespace registro {

VentanaLista::VentanaLista(QWidget* parent, int botones, int salir, const char* nombreBotones)
    : QDialog(parent),
      Frame1(new ui::Frame(this)),
      Label1{new ui::Label(Frame1)},
      grdContrib(new ui::ListGrid(Frame1)) {
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  Frame1->setObjectName("Frame1");
  Label1[0]->setObjectName("Label1");
  grdContrib->setObjectName("grdContrib");
  grdContrib->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  grdContrib->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  for (int i = 0; i < botones; ++i) {
    auto* boton = new ui::CommandButton(this);
    boton->setObjectName(nombreBotones);
    // Each button captures its own index by value, as the loop variable is gone when the click
    // comes.
    boton->Click = [this, i] { CmdOpciones_Click(i); };
    CmdOpciones.push_back(boton);
  }
  salir_ = salir;
  CmdOpciones[static_cast<std::size_t>(salir_)]->SetCaption("&Salir");
  connect(grdContrib, &QAbstractItemView::doubleClicked, this, [this] { CmdOpciones_Click(0); });
  grdContrib->RowColChange = [this](int, int) {
    // While the window is disabled for another one it opened, a change of row leaves the status
    // bar alone.
    if (isEnabled()) MuestraEnBarra(vb::Trim(Celda(0)), vb::Trim(Celda(1)));
  };
}

VentanaLista::~VentanaLista() {
  // DtaNew is destroyed before the base class deletes the child widgets, so without this the grid
  // would outlive the model it points to.
  grdContrib->SetSource(nullptr);
}

void VentanaLista::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro VentanaLista::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void VentanaLista::MuestraModal() {
  Form_Load();
  exec();
}

// Ignoring the call is what keeps Escape from closing the dialog; Salir ends it through accept
// instead.
void VentanaLista::reject() {}

// Turns an exception into a message box and a false result. The two error types with a number come
// before std::exception, so that their text can be made by TextoError; the box opens after the
// handlers have ended.
bool VentanaLista::Atrapa(const std::function<void()>& accion) {
  std::string texto;
  try {
    accion();
    return true;
  } catch (const jet::Error& e) {
    texto = TextoError(e.number(), e.description());
  } catch (const ModObjetos::Error& e) {
    texto = TextoError(e.numero(), e.what());
  } catch (const std::exception& e) {
    texto = e.what();
  }
  ui::MsgBox(texto, ui::vbOKOnly, "Error");
  return false;
}

void VentanaLista::pCargadatos(bool recordada) {
  if (!goBaseDatos)
    throw ModObjetos::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                            std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
  const Consulta consulta = ConsultaLista();
  auto modelo = std::make_unique<jet::QueryModel>(*goBaseDatos, consulta.sql, consulta.params);
  // Must be read before DtaNew is assigned: columns are set up and the window widened on the first
  // read only, and again after Salir has emptied DtaNew.
  const bool primera = !DtaNew;
  // The grid moves to the new model first; the assignment after it frees the old one.
  grdContrib->SetSource(modelo.get());
  DtaNew = std::move(modelo);
  if (primera) {
    ConfiguraColumnas();
    AnchoParaColumnas();
  }
  const int filas = grdContrib->RowCount();
  // With row 5 remembered and only 4 rows left, the clamp gives row 3, the last. An empty list
  // gets no current row.
  if (filas > 0) grdContrib->SetRow(recordada ? std::clamp(posicion_, 0, filas - 1) : 0);
}

void VentanaLista::Coloca(Lugar ventana, Lugar marco, Lugar prompt, Lugar grilla,
                          std::initializer_list<Lugar> botones) {
  const auto ubica = [](QWidget* control, const Lugar& l, unsigned ancla) {
    Ubica(control, l.left, l.top, l.width, l.height);
    ui::AnchorInParent(control, ancla);
  };
  resize(ui::SizeInTwips(ventana.width, ventana.height));
  Frame1->resize(ui::SizeInTwips(marco.width, marco.height));
  ubica(Label1[0], prompt, ui::kGrowWidth);
  ubica(grdContrib, grilla, ui::kGrow);
  ubica(Frame1, marco, ui::kGrow);
  std::size_t i = 0;
  // The places are matched to the buttons by position and the index is not checked, so a window
  // must not pass more places than it has buttons.
  for (const Lugar& l : botones) ubica(CmdOpciones[i++], l, ui::kBottomRight);
  ui::OpenResizableInTwips(this, ventana.width, ventana.height);
}

void VentanaLista::AnchoParaColumnas() {
  const int falta = grdContrib->ContentWidth() - grdContrib->width();
  if (falta <= 0) return;
  const QScreen* pantalla = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  const QRect area = pantalla != nullptr ? pantalla->availableGeometry() : QRect();
  const int borde = frameGeometry().width() - width();
  // The frame's borders count against the screen: with 1024 pixels available, borders of 16 and a
  // wish for 1100, the width becomes 1008.
  const int ancho = area.isEmpty() ? width() + falta : std::min(width() + falta, area.width() - borde);
  if (ancho <= width()) return;
  // About its centre, within the screen; never made narrower than that again (a place
  // remembered from a narrower window included).
  const int antes = width();
  setMinimumWidth(ancho);
  resize(ancho, height());
  // Half the growth goes to each side: from 600 to 680 pixels at x 100, the window moves to 60
  // before the clamp to the screen.
  int izquierda = x() - (ancho - antes) / 2;
  if (!area.isEmpty()) izquierda = std::clamp(izquierda, area.left(), std::max(area.left(), area.right() + 1 - ancho - borde));
  move(izquierda, y());
}

void VentanaLista::Titula(std::initializer_list<Titulo> titulos) {
  int i = 0;
  for (const Titulo& t : titulos) {
    ui::GridColumn& columna = grdContrib->Columns(i++);
    columna.SetCaption(t.caption);
    columna.SetWidth(t.ancho);
  }
}

void VentanaLista::CmdOpciones_Click(int index) {
  if (index == salir_) {
    Salir();
    return;
  }
  Atrapa([&] { Accion(index); });
}

void VentanaLista::Salir() {
  MuestraEnBarra("", "");
  grdContrib->SetSource(nullptr);
  DtaNew.reset();
  accept();
}

}  // namespace registro
