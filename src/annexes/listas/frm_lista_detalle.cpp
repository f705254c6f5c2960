/*
 * Runs the list window of a register: a grid of rows, its totals and the buttons to add, change,
 * delete, import and leave, laid out from one descriptor. Rows, totals and values live in modelo_;
 * the window asks it for them and repaints the totals when it reports a change. MuestraModal loads
 * the data and then runs the window. Adding, changing and importing gather values from the model
 * or the selected row, hand them to ModObjetos::AbreDetalle and then place the selection again.
 */
#include "frm_lista_detalle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "anexos.h"
#include "aplica_grilla.h"
#include "lista_gastos_suj_ret.h"
#include "miembros_contrato.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "shared_state.h"
#include "vb.h"
#include "texto_qt.h"

namespace anexos {

using ui::Q;

const std::vector<const DescriptorLista*>& ListasDetalle() {
  static const std::vector<const DescriptorLista*> kListas = {&ListaDonaciones(), &ListaEmpresasReorg(),
                                                              &ListaContrapartes(), &ListaFuenteExt(),
                                                              &ListaGastosSujRet(), &ListaAmazonia()};
  return kListas;
}

// goBaseDatos is dereferenced here, so it must be set before a window is made. dtaDatos is
// initialised from modelo_, so modelo_ has to be declared before it in the class.
FrmListaDetalle::FrmListaDetalle(const DescriptorLista& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent),
      entorno_(std::move(entorno)),
      modelo_(d, *goBaseDatos, [this]() -> esquema::Avisos& { return entorno_.Avisos(); }),
      dtaDatos(modelo_.Datos()),
      d_(d) {
  ExponeContrato(d.contrato, "sTotal", modelo_.Valores(), miembros_);
  modelo_.alCambiar = [this] { Total(); };
  // Must come before the loop below: CajaTotal hands out pointers to boxes that are created here,
  // and the readers keep those pointers.
  Construye();
  if (!d.salida.resultado.empty()) miembros_.ExponeCampo(std::string(d.salida.resultado), [this] { return total->Text(); });
  // A contract field is tied to a box when it names one of the totals; an empty or different name
  // is passed over.
  for (std::string_view campo : {d.contrato.campo, d.contrato.campo2}) {
    if (ui::TextBox* caja = campo.empty() ? nullptr : CajaTotal(campo))
      miembros_.ExponeCampo(std::string(campo), [caja] { return caja->Text(); });
  }
}

ui::TextBox* FrmListaDetalle::CajaTotal(std::string_view nombre) const {
  if (nombre == d_.cajaTotal) return total;
  // Construye fills otrosTotales_ in the order of d_.otrosTotales, so one index serves both lists;
  // Total relies on the same match.
  for (std::size_t i = 0; i < d_.otrosTotales.size(); ++i) {
    if (d_.otrosTotales[i].caja == nombre) return otrosTotales_[i];
  }
  return nullptr;
}

FrmListaDetalle::~FrmListaDetalle() {
  // The grid is a child widget, deleted by the QWidget base after the members of this class are
  // gone. Detaching it here keeps it from reaching rows that no longer exist.
  grdDetalleCasilla->SetSource(nullptr);
}

void FrmListaDetalle::Construye() {
  setObjectName(Q(d_.ventana));
  setWindowTitle(Q(d_.titulo));
  HelpContextID = d_.ayuda;
  auto* capa = new QVBoxLayout(this);
  if (d_.lineaTitulo) {
    lblTitulo = new QLabel(this);
    lblTitulo->setObjectName("lblTitulo");
    capa->addWidget(lblTitulo);
  }
  marco = new ui::Frame(this);
  marco->setObjectName("Frame1");
  marco->SetCaption(d_.marco);
  capa->addWidget(marco);
  auto* v = new QVBoxLayout(marco);
  grdDetalleCasilla = new ui::ListGrid(marco);
  grdDetalleCasilla->setObjectName(Q(d_.grilla.grilla.empty() ? "grdDetalleCasilla" : d_.grilla.grilla));
  // The double click bypasses the Modificar button, so it needs its own test for a historical
  // list; disabling the button would not stop it.
  grdDetalleCasilla->DblClick = [this] {
    if (!modelo_.Historico()) Modificar_Click();
  };
  v->addWidget(grdDetalleCasilla, 1);
  auto* pie = new QHBoxLayout;
  pie->addStretch(1);
  lblDesTot = new QLabel(Q(d_.rotuloTotal), marco);
  lblDesTot->setObjectName("lblDesTot");
  pie->addWidget(lblDesTot);
  total = new ui::TextBox(marco);
  total->setObjectName(Q(d_.cajaTotal));
  total->setAlignment(Qt::AlignRight);
  total->SetEnabled(false);
  FondoBoton(total);
  pie->addWidget(total);
  for (const TotalLista& t : d_.otrosTotales) {
    auto* rotulo = new QLabel(Q(t.rotulo), marco);
    rotulo->setObjectName(Q("lbl_" + std::string(t.caja)));
    pie->addWidget(rotulo);
    auto* caja = new ui::TextBox(marco);
    caja->setObjectName(Q(t.caja));
    caja->setAlignment(Qt::AlignRight);
    caja->SetEnabled(false);
    FondoBoton(caja);
    pie->addWidget(caja);
    otrosTotales_.push_back(caja);
  }
  v->addLayout(pie);

  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  static constexpr std::string_view kTextos[] = {"&Nuevo", "&Modificar", "&Eliminar", "&Salir"};
  for (int i = 0; i < 4; ++i) {
    cmdAccion[i] = new ui::CommandButton(this);
    cmdAccion[i]->setObjectName(Q("cmdAccion_" + std::to_string(i)));
    cmdAccion[i]->SetCaption(kTextos[i]);
    botones->addWidget(cmdAccion[i]);
  }
  cmdAccion[0]->Click = [this] { Nuevo_Click(); };
  cmdAccion[1]->Click = [this] { Modificar_Click(); };
  cmdAccion[2]->Click = [this] { Eliminar_Click(); };
  cmdAccion[3]->Click = [this] { Salir_Click(); };
  // The import button is made when the descriptor names an import key, which is why Form_Load
  // tests cmdImportar before using it.
  if (!d_.alta.importar.empty()) {
    cmdImportar = new ui::CommandButton(this);
    cmdImportar->setObjectName("cmdAccion_4");
    cmdImportar->SetCaption("&Importar");
    cmdImportar->Click = [this] { Importar_Click(); };
    // Created after Salir but placed before it. Qt's tab order follows creation, so it is set by
    // hand to Eliminar, Importar, Salir.
    botones->insertWidget(botones->indexOf(cmdAccion[3]), cmdImportar);
    setTabOrder(cmdAccion[2], cmdImportar);
    setTabOrder(cmdImportar, cmdAccion[3]);
  }
  capa->addLayout(botones);
  Salida(cmdAccion[3]);
}

void FrmListaDetalle::SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) {
  miembros_.Asigna(nombre, valor);
}

ModObjetos::Miembro FrmListaDetalle::Lee(std::string_view nombre) const { return miembros_.Lee(nombre); }

void FrmListaDetalle::MuestraModal() {
  Form_Load();
  entorno_.Ejecuta(*this);
}

esquema::Filas FrmListaDetalle::Filas() const { return modelo_.Filas(); }

esquema::Igualdades FrmListaDetalle::Seleccion() const { return modelo_.Seleccion(); }

std::string FrmListaDetalle::Miembro(std::string_view nombre) const { return modelo_.Miembro(nombre); }

void FrmListaDetalle::Form_Load() {
  // The descriptor's hook runs before the rows are read, and the grid is set up once they are
  // there.
  if (d_.carga.alCargar) d_.carga.alCargar(*this);
  // The list and its totals follow every committed change of the register's rows.
  modelo_.Lee();
  declaracion::AplicaGrilla(*grdDetalleCasilla, dtaDatos, d_.grilla, gsPeriodo);  // shows the rows
  if (grdDetalleCasilla->RowCount() > 0) grdDetalleCasilla->SetRow(0);
  // The window opens wide enough to show every column of the list, as far as the screen allows.
  const QScreen* pantalla = screen();
  // Four fifths of the free width: on 1920 pixels the grid asks for at most 1536, while a list 900
  // wide keeps its 900. Without a screen, 1024 is the bound.
  const int disponible = pantalla != nullptr ? pantalla->availableGeometry().width() * 4 / 5 : 1024;
  grdDetalleCasilla->setMinimumWidth(std::min(grdDetalleCasilla->ContentWidth(), disponible));
  Total();
  if (modelo_.Historico()) {
    // Nuevo, Modificar and Eliminar are switched off for historical rows; Salir, at index 3, stays
    // usable.
    for (int i = 0; i < 3; ++i) cmdAccion[i]->SetEnabled(false);
    if (cmdImportar) cmdImportar->SetEnabled(false);
  }
}

// Selects the given row if it still exists, else the first; an empty grid is left alone. If row 4
// was being changed and the list has shrunk to 4 rows, 4 < 4 fails and row 0 is chosen.
void FrmListaDetalle::Coloca(int fila) {
  const int filas = grdDetalleCasilla->RowCount();
  if (filas > 0) grdDetalleCasilla->SetRow(fila >= 0 && fila < filas ? fila : 0);
}

void FrmListaDetalle::Total() {
  for (std::size_t i = 0; i < d_.otrosTotales.size(); ++i) otrosTotales_[i]->SetText(modelo_.OtroTotal(i));
  total->SetText(modelo_.Total());
}

// A row counts as selected when its cell in columnaElegida, or in column 0 if none is named, has
// text; a current row with a blank cell there is refused.
bool FrmListaDetalle::HayFila() const {
  const int fila = grdDetalleCasilla->Row();
  const int columna = d_.columnaElegida.empty() ? 0 : grdDetalleCasilla->Columns(d_.columnaElegida).ColIndex();
  return fila >= 0 && !grdDetalleCasilla->CellValue(fila, columna).empty();
}

// Gives a deletion its values with their type: a date column is parsed from its displayed text,
// and text that does not parse gives a default jet::Value instead of an error.
jet::Value FrmListaDetalle::Celda(const ColumnaFila& c) const {
  if (c.columna.empty()) return jet::Value(std::string());
  const ui::GridColumn& col = grdDetalleCasilla->Columns(c.columna);
  if (!c.fecha) return jet::Value(col.Value());
  const std::string texto = col.Text();
  if (const auto f = vb::ParseDmy(texto)) return jet::Value(*f);
  return jet::Value();
}

// A descriptor that names totalEntrada also sends that member's value to the detail window; the
// others go through AbreClave, which sends an empty text in its place.
void FrmListaDetalle::Abre(int accion, const ModObjetos::Parametros& elementos) {
  if (d_.totalEntrada.empty()) return AbreClave(d_.entrada, accion, elementos);
  ModObjetos::AbreDetalle(Miembro("sRuc"), static_cast<std::int16_t>(accion), std::string(d_.entrada),
                          Miembro(d_.totalEntrada), "", modelo_.Historico(), Miembro("sCorrel"), elementos);
}

void FrmListaDetalle::AbreClave(std::string_view clave, int accion, const ModObjetos::Parametros& elementos) {
  ModObjetos::AbreDetalle(Miembro("sRuc"), static_cast<std::int16_t>(accion), std::string(clave), "", "",
                          modelo_.Historico(), Miembro("sCorrel"), elementos);
}

// Yields one element per entry in the descriptor's order, because the elements carry no names. A
// model member wins over a grid column, and an entry with neither gives an empty text that holds
// its place. Dates go as displayed text, unlike in Celda.
ModObjetos::Parametros FrmListaDetalle::Elementos(const std::vector<ColumnaFila>& columnas) const {
  ModObjetos::Parametros elementos;
  for (const ColumnaFila& c : columnas) {
    if (!c.miembro.empty()) elementos.emplace_back(Miembro(c.miembro));
    else if (c.columna.empty()) elementos.emplace_back(std::string());
    else elementos.emplace_back(c.fecha ? grdDetalleCasilla->Columns(c.columna).Text()
                                        : grdDetalleCasilla->Columns(c.columna).Value());
  }
  return elementos;
}

// The import of the box's rows; while no window is registered for its key, the dispatcher says
// so. The list is read again either way.
void FrmListaDetalle::Importar_Click() {
  AbreClave(d_.alta.importar, 0, Elementos(d_.alta.elementosImportar));
  Coloca(0);
}

void FrmListaDetalle::Nuevo_Click() {
  // A limit already reached refuses the new row before any window opens.
  if (const std::optional<std::string> limite = modelo_.Limite()) {
    ui::MsgBox(*limite, ui::vbCritical, d_.titulo);
    return Coloca(0);
  }
  // When the descriptor lists no values for a new row, the window still receives elementosNuevo
  // empty texts: 3 gives three of them.
  Abre(d_.alta.accionNuevo,
       d_.alta.nuevo.empty() ? ModObjetos::Parametros(d_.alta.elementosNuevo, std::string()) : Elementos(d_.alta.nuevo));
  Coloca(0);
}

void FrmListaDetalle::Modificar_Click() {
  if (dtaDatos.RecordCount() == 0) {
    declaracion::Rehusa("No existen datos para modificar.");
    return Coloca(0);
  }
  if (!HayFila()) return declaracion::Rehusa("Tiene que seleccionar el registro a modificar.");
  // Remembered before the window opens, because the list may be read again meanwhile and lose its
  // place.
  const int fila = grdDetalleCasilla->Row();
  Abre(d_.cambio.accionModificar, Elementos(d_.cambio.modificar));
  Coloca(fila);
}

void FrmListaDetalle::Eliminar_Click() {
  if (dtaDatos.RecordCount() == 0) {
    declaracion::Rehusa("No existen datos para eliminar.");
    return Coloca(0);
  }
  if (!HayFila()) return declaracion::Rehusa("Tiene que seleccionar registro a eliminar.");
  const int botones = d_.baja.eliminarSinIcono ? ui::vbYesNo : ui::vbQuestion | ui::vbYesNo;
  if (ui::MsgBox("¿ Esta seguro de eliminar el registro ? ", botones, d_.titulo) == ui::vbYes) {
    // The cells are read from the selected row before Borra changes the rows behind the grid.
    std::vector<jet::Value> celdas;
    for (const ColumnaFila& c : d_.baja.eliminar) celdas.push_back(Celda(c));
    // A failed deletion is shown and goes no further; the selection then returns to the first row,
    // as it does after a success or a No.
    try {
      modelo_.Borra(celdas);
    } catch (const jet::Error& e) {
      ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
    }
  }
  Coloca(0);
}

void FrmListaDetalle::Salir_Click() {
  // The model receives the total as the box shows it, handed over before the window closes.
  modelo_.Resultado(total->Text());
  Cierra(true);
}

}  // namespace anexos
