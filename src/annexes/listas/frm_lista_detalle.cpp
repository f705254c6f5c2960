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

namespace {

using ui::Q;

// The sum of Val of a column over the rows just read, as the database's SUM(Val(column)) gives
// it: Null without a value; whole while every value is whole (and fits), else a fractional
// number added row after row. The rows are the ones the list read: no second query over them.
jet::Value SumaVal(const jet::QueryModel& filas, int columna) {
  std::int64_t entera = 0;
  double suma = 0;
  bool hay = false, fraccion = false;
  for (int i = 0, n = filas.rowCount(); i < n; ++i) {
    const jet::Value v = filas.value(i, columna);
    if (v.isNull()) continue;
    hay = true;
    if (v.isInteger() || v.isBool()) {
      const std::int64_t x = v.toInt();
      suma += static_cast<double>(x);
      if (!fraccion && __builtin_add_overflow(entera, x, &entera)) fraccion = true;
      continue;
    }
    fraccion = true;
    if (v.isDouble()) suma += v.toDouble();
    else suma += vb::Val(v.isDate() ? vb::ToStored(v.date()) : v.text());
  }
  if (!hay) return jet::Value();
  return fraccion ? jet::Value(suma) : jet::Value(static_cast<long long>(entera));
}

}  // namespace

const std::vector<const DescriptorLista*>& ListasDetalle() {
  static const std::vector<const DescriptorLista*> kListas = {&ListaDonaciones(), &ListaEmpresasReorg(),
                                                              &ListaContrapartes(), &ListaFuenteExt(),
                                                              &ListaGastosSujRet(), &ListaAmazonia()};
  return kListas;
}

FrmListaDetalle::FrmListaDetalle(const DescriptorLista& d, Entorno entorno, QWidget* parent)
    : VentanaAsistente(parent), d_(d), entorno_(std::move(entorno)) {
  ExponeContrato(d.clave, "sTotal", valores_, miembros_);
  Construye();
  if (!d.resultado.empty()) miembros_.ExponeCampo(std::string(d.resultado), [this] { return total->Text(); });
  const ModObjetos::Contrato& contrato = ContratoDe(d.clave);
  for (std::string_view campo : {contrato.campo, contrato.campo2}) {
    if (ui::TextBox* caja = campo.empty() ? nullptr : CajaTotal(campo))
      miembros_.ExponeCampo(std::string(campo), [caja] { return caja->Text(); });
  }
}

ui::TextBox* FrmListaDetalle::CajaTotal(std::string_view nombre) const {
  if (nombre == d_.cajaTotal) return total;
  for (std::size_t i = 0; i < d_.otrosTotales.size(); ++i) {
    if (d_.otrosTotales[i].caja == nombre) return otrosTotales_[i];
  }
  return nullptr;
}

FrmListaDetalle::~FrmListaDetalle() {
  if (oyente_) entorno_.Avisos().Deja(*oyente_);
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
  grdDetalleCasilla->DblClick = [this] {
    if (!VerdadMiembro(valores_, "bHistorico")) Modificar_Click();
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
  if (!d_.importar.empty()) {
    cmdImportar = new ui::CommandButton(this);
    cmdImportar->setObjectName("cmdAccion_4");
    cmdImportar->SetCaption("&Importar");
    cmdImportar->Click = [this] { Importar_Click(); };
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

esquema::Filas FrmListaDetalle::Filas() const {
  return FilasDetalle(*goBaseDatos, d_.tabla, TextoMiembro(valores_, "sRuc"), entorno_.Avisos());
}

esquema::Igualdades FrmListaDetalle::Seleccion() const {
  esquema::Igualdades donde;
  for (const ColumnaFija& f : d_.seleccion) donde.emplace_back(std::string(f.columna), f.valor);
  for (const ColumnaMiembro& m : d_.seleccionMiembros) {
    const std::string v = TextoMiembro(valores_, m.miembro);
    donde.emplace_back(std::string(m.columna), m.numero ? jet::Value(vb::Val(v)) : jet::Value(v));
  }
  return donde;
}

std::string FrmListaDetalle::Miembro(std::string_view nombre) const { return TextoMiembro(valores_, nombre); }

void FrmListaDetalle::Form_Load() {
  if (d_.alCargar) d_.alCargar(*this);
  const esquema::Filas filas = Filas();
  const esquema::ClaveDeclaracion::Condicion donde = filas.Donde(Seleccion());
  std::string sql = "SELECT *";
  if (!d_.columnasExtra.empty()) sql += ", " + std::string(d_.columnasExtra);
  sql += " FROM " + filas.Tabla() + " WHERE " + donde.sql;
  dtaDatos.SetRecordSource(*goBaseDatos, sql, donde.params);
  dtaDatos.Refresh();
  // The list and its totals follow every committed change of the register's rows (an entry
  // window's write, a delete, an import), whoever makes it.
  if (!oyente_) {
    oyente_ = entorno_.Avisos().Escucha(
        [this, familia = filas.Familia(), copia = CopiaDetalle(d_.tabla)](std::span<const esquema::Aviso> lote) {
          for (const esquema::Aviso& a : lote) {
            if (a.familia == familia && a.copia == copia) return Sigue();
          }
        });
  }
  declaracion::AplicaGrilla(*grdDetalleCasilla, dtaDatos, d_.grilla, gsPeriodo);  // shows the rows
  if (grdDetalleCasilla->RowCount() > 0) grdDetalleCasilla->SetRow(0);
  // The window opens wide enough to show every column of the list, as far as the screen allows.
  const QScreen* pantalla = screen();
  const int disponible = pantalla != nullptr ? pantalla->availableGeometry().width() * 4 / 5 : 1024;
  grdDetalleCasilla->setMinimumWidth(std::min(grdDetalleCasilla->ContentWidth(), disponible));
  Total();
  if (VerdadMiembro(valores_, "bHistorico")) {
    for (int i = 0; i < 3; ++i) cmdAccion[i]->SetEnabled(false);
    if (cmdImportar) cmdImportar->SetEnabled(false);
  }
}

void FrmListaDetalle::Sigue() {
  dtaDatos.Refresh();
  Total();
}

void FrmListaDetalle::Coloca(int fila) {
  const int filas = grdDetalleCasilla->RowCount();
  if (filas > 0) grdDetalleCasilla->SetRow(fila >= 0 && fila < filas ? fila : 0);
}

void FrmListaDetalle::Total() {
  const jet::QueryModel* filas = dtaDatos.Modelo();
  const auto suma = [filas](ui::TextBox& caja, std::string_view columna, std::string_view formato) {
    const jet::Value s = filas ? SumaVal(*filas, filas->column(columna)) : jet::Value();
    caja.SetText(s.isNull() ? std::string() : vb::Format(s.toText(), formato));
  };
  for (std::size_t i = 0; i < d_.otrosTotales.size(); ++i)
    suma(*otrosTotales_[i], d_.otrosTotales[i].sumaDe, d_.otrosTotales[i].formato);
  if (d_.sumaDe.empty()) {
    total->SetText(std::to_string(dtaDatos.RecordCount()));
    return;
  }
  suma(*total, d_.sumaDe, d_.formatoTotal);
}

bool FrmListaDetalle::HayFila() const {
  const int fila = grdDetalleCasilla->Row();
  const int columna = d_.columnaElegida.empty() ? 0 : grdDetalleCasilla->Columns(d_.columnaElegida).ColIndex();
  return fila >= 0 && !grdDetalleCasilla->CellValue(fila, columna).empty();
}

jet::Value FrmListaDetalle::Celda(const ColumnaFila& c) const {
  if (c.columna.empty()) return jet::Value(std::string());
  const ui::GridColumn& col = grdDetalleCasilla->Columns(c.columna);
  if (!c.fecha) return jet::Value(col.Value());
  const std::string texto = col.Text();
  if (const auto f = vb::ParseDmy(texto)) return jet::Value(*f);
  return jet::Value();
}

void FrmListaDetalle::Abre(int accion, const ModObjetos::Parametros& elementos) {
  if (d_.totalEntrada.empty()) return AbreClave(d_.entrada, accion, elementos);
  ModObjetos::AbreDetalle(TextoMiembro(valores_, "sRuc"), static_cast<std::int16_t>(accion), std::string(d_.entrada),
                          TextoMiembro(valores_, d_.totalEntrada), "", VerdadMiembro(valores_, "bHistorico"),
                          TextoMiembro(valores_, "sCorrel"), elementos);
}

void FrmListaDetalle::AbreClave(std::string_view clave, int accion, const ModObjetos::Parametros& elementos) {
  ModObjetos::AbreDetalle(TextoMiembro(valores_, "sRuc"), static_cast<std::int16_t>(accion), std::string(clave), "",
                          "", VerdadMiembro(valores_, "bHistorico"), TextoMiembro(valores_, "sCorrel"), elementos);
}

ModObjetos::Parametros FrmListaDetalle::Elementos(const std::vector<ColumnaFila>& columnas) const {
  ModObjetos::Parametros elementos;
  for (const ColumnaFila& c : columnas) {
    if (!c.miembro.empty()) elementos.emplace_back(TextoMiembro(valores_, c.miembro));
    else if (c.columna.empty()) elementos.emplace_back(std::string());
    else elementos.emplace_back(c.fecha ? grdDetalleCasilla->Columns(c.columna).Text()
                                        : grdDetalleCasilla->Columns(c.columna).Value());
  }
  return elementos;
}

// The import of the box's rows; while no window is registered for its key, the dispatcher says
// so. The list is read again either way.
void FrmListaDetalle::Importar_Click() {
  AbreClave(d_.importar, 0, Elementos(d_.elementosImportar));
  Coloca(0);
}

void FrmListaDetalle::Nuevo_Click() {
  const long filas = dtaDatos.RecordCount();
  if (d_.limite > 0 && filas >= static_cast<long>(d_.limite)) {
    ui::MsgBox(std::string(d_.mensajeLimite) + std::to_string(filas), ui::vbCritical, d_.titulo);
    return Coloca(0);
  }
  Abre(d_.accionNuevo,
       d_.nuevo.empty() ? ModObjetos::Parametros(d_.elementosNuevo, std::string()) : Elementos(d_.nuevo));
  Coloca(0);
}

void FrmListaDetalle::Modificar_Click() {
  if (dtaDatos.RecordCount() == 0) {
    declaracion::Rehusa("No existen datos para modificar.");
    return Coloca(0);
  }
  if (!HayFila()) return declaracion::Rehusa("Tiene que seleccionar el registro a modificar.");
  const int fila = grdDetalleCasilla->Row();
  Abre(d_.accionModificar, Elementos(d_.modificar));
  Coloca(fila);
}

void FrmListaDetalle::Eliminar_Click() {
  if (dtaDatos.RecordCount() == 0) {
    declaracion::Rehusa("No existen datos para eliminar.");
    return Coloca(0);
  }
  if (!HayFila()) return declaracion::Rehusa("Tiene que seleccionar registro a eliminar.");
  const int botones = d_.eliminarSinIcono ? ui::vbYesNo : ui::vbQuestion | ui::vbYesNo;
  if (ui::MsgBox("¿ Esta seguro de eliminar el registro ? ", botones, d_.titulo) == ui::vbYes) {
    esquema::Igualdades donde = Seleccion();
    for (const ColumnaFila& c : d_.eliminar) donde.emplace_back(std::string(c.columna), Celda(c));
    try {
      jet::Transaction t(*goBaseDatos);
      Filas().Borra(donde);
      t.Commit();
    } catch (const jet::Error& e) {
      ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
    }
  }
  Coloca(0);
}

void FrmListaDetalle::Salir_Click() {
  const std::string texto = total->Text();
  const std::string_view formato = d_.formatoResultado.empty() ? d_.formatoTotal : d_.formatoResultado;
  valores_["sTotal"] = d_.sumaDe.empty() || texto.empty() ? texto : vb::Format(texto, formato);
  Cierra(true);
}

}  // namespace anexos
