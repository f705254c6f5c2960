#include "anexos.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "cutilitario.h"
#include "declaracion_en_curso.h"
#include "modal_host.h"
#include "puerto_trabajo.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {

using C = Control;
using E = ElementoParametro;

namespace {

constexpr int kPreguntaNoPorDefecto = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;
constexpr int kPreguntaSiPorDefecto = ui::vbYesNo | ui::vbQuestion;
constexpr int kInformacionSiPorDefecto = ui::vbYesNo | ui::vbInformation;

constexpr std::string_view kFilaVacia = "Tiene que seleccionar registro a eliminar.";

// One line each: question, buttons, grid, data control, working table, kind of operation; the
// question's confirmation and whether its answer marks the declaration modified; the detail
// window's key and the first layout column; "&Nuevo"'s array; how "&Modificar" is refused and
// its array; the positioning; "&Eliminar"'s refusals, question and style, key columns, and
// whether a declined delete places the row.
const std::vector<SeccionAnexo>& Tabla() {
  static const std::vector<SeccionAnexo> kSecciones = {
      {"operaciones administradas a terceros", C::OptOperAdminFin, C::cmdAdministradorOper, C::grdAdmistOperaciones,
       &DatosFormulario::dtaAdministradorOper, "TMPF915OPERFIN", 2,
       "Usted tiene registrado detalle de operaciones administradas. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?",
       false, "frmOperacFinancieras", "tip_doc_d", {E{"2"}, E{}, E{}, E{}}, RehusoModificar::AlFinal, {},
       {E{"2"}, E{{}, "correl_cont"}, E{{}, "tip_documento"}, E{{}, "num_documento"}}, Colocacion::Primera, {},
       "Tiene que seleccionar el registro a eliminar.", "Desea eliminar los datos de la operacion ?",
       kPreguntaNoPorDefecto, {"correl_cont", "tip_documento", "num_documento"}, false},
      {"operaciones que le han administrado", C::OptOperFinAdmin, C::cmdOperAdminis, C::grdOperAdministradas,
       &DatosFormulario::dtaOperAdministradas, "TMPF915OPERFIN", 1,
       "Usted tiene registrado detalle de operaciones. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmOperacFinancieras", "tip_doc_d", {E{"1"}, E{}, E{}, E{}}, RehusoModificar::SinValor, "correl_cont",
       {E{"1"}, E{{}, "correl_cont"}, E{{}, "tip_documento"}, E{{}, "num_documento"}}, Colocacion::Primera, {},
       kFilaVacia, "Desea eliminar los datos de la operacion ?", kPreguntaNoPorDefecto,
       {"correl_cont", "tip_documento", "num_documento"}, false},
      {"alquileres", C::OptAlquileres, C::cmdAlquileres, C::grdAlquileres, &DatosFormulario::dtaAlquileres,
       "TMPF909ALQUILER", 0,
       "Usted tiene registrado detalle de gastos por alquileres. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?",
       true, "frmDetalleAlquileres", "tip_doc_d", {E{}, E{}, E{}, E{}}, RehusoModificar::Mensajes, {},
       {E{{}, "tipo_doc"}, E{{}, "nro_doc"}}, Colocacion::SobreCero, "No existen registros para eliminar.", kFilaVacia,
       "Desea eliminar los datos del alquiler ?", kPreguntaNoPorDefecto, {"tipo_doc", "nro_doc"}, false},
      {"desmedros", C::OptDesmedros, C::cmdDesmedros, C::grdDesmedros, &DatosFormulario::dtaDesmedros,
       "TMPF909DESMEDROS", 0,
       "Usted tiene registrado detalle de Desmedros. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetalleDesmedros", "tip_doc_d", {E{}, E{}, E{}, E{}, E{}}, RehusoModificar::SinValor,
       "tip_documento",
       {E{{}, "ind_destruccion"}, E{{}, "tip_documento"}, E{{}, "num_documento"}, E{{}, "id_juzg_paz"},
        E{{}, "num_corr_desm"}},
       Colocacion::Primera, {}, kFilaVacia, "Desea eliminar los datos del desmedro ?", kPreguntaNoPorDefecto,
       {"ind_destruccion", "tip_documento", "num_documento", "id_juzg_paz", "num_corr_desm"}, false},
      {"desuso u obsolescencia", C::optDesuso, C::cmdDistribucion, C::grdDesuso, &DatosFormulario::dtaDesuso,
       "TMPF915DESUSO", 0,
       "Usted tiene registrado detalle de deducciones por desuso u obsolescencia . Si selecciona NO se eliminarán "
       "los registros. ¿Desea continuar?",
       true, "frmDetalleDesuso", "tip_doc_d", {E{}, E{}, E{}, E{}}, RehusoModificar::Mensajes, {},
       {E{{}, "cod_activo"}, E{{}, "num_inf_tecnico"}, E{{}, "tip_documento"}, E{{}, "num_documento"}},
       Colocacion::SobreCero, "No existen datos para eliminar.", kFilaVacia, "¿Esta seguro de eliminar el registro?",
       kInformacionSiPorDefecto, {"tip_documento", "num_documento", "num_inf_tecnico", "cod_activo"}, true},
      {"mermas", C::OptMermas, C::cmdMermas, C::grdMermas, &DatosFormulario::dtaMermas, "TMPF909MERMAS", 0,
       "Usted tiene registrado detalle de Mermas. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetalleMermas", "tip_doc_d", {E{}, E{}, E{}, E{}}, RehusoModificar::SinValor, "tip_documento",
       {E{{}, "ind_inf_tecnico"}, E{{}, "num_inf_tecnico"}, E{{}, "tip_documento"}, E{{}, "num_documento"}},
       Colocacion::Primera, {}, kFilaVacia, "Desea eliminar los datos de la merma ?", kPreguntaNoPorDefecto,
       {"ind_inf_tecnico", "num_inf_tecnico", "tip_documento", "num_documento"}, false},
      {"pérdidas extraordinarias", C::OptPerdidaExtraord, C::cmdPerdidasExtraord, C::grdPerdidasExtraord,
       &DatosFormulario::dtaPerdidasExtraord, "TMPF909PEREXTRA", 0,
       "Usted tiene registrado detalle de Pérdidas Extraordinarias. Si selecciona NO se eliminarán los registros. "
       "¿Desea continuar?",
       true, "frmPerdidasExtraord", "tip_doc_d", {E{}}, RehusoModificar::SinValor, "num_corr_perd",
       {E{{}, "num_corr_perd"}}, Colocacion::Primera, {}, kFilaVacia,
       "Desea eliminar los datos de la pérdida extraordinaria ?", kPreguntaNoPorDefecto, {"num_corr_perd"}, false},
      {"regalías", C::OptRegalias, C::cmdRegalias, C::grdRegalias, &DatosFormulario::dtaRegalias, "TMPF909REGALIAS",
       0, "Usted tiene registrado detalle de Regalías. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetalleRegalias", "tip_doc_d", {E{}, E{}, E{}}, RehusoModificar::SinValor, "tip_documento",
       {E{{}, "tip_documento"}, E{{}, "num_documento"}, E{{}, "fec_contrato"}}, Colocacion::Primera, {}, kFilaVacia,
       "Desea eliminar los datos de la regalía ?", kPreguntaNoPorDefecto,
       {"tip_documento", "num_documento", "fec_contrato"}, false},
      {"vehículos", C::optAutos, C::cmdVehiculos, C::grdVehiculos, &DatosFormulario::dtaVehiculos, "TMPF909VEHIC", 0,
       "Usted tiene registrado detalle de Vehiculos. Si selecciona NO se eliminarán los registros. ¿Desea continuar?",
       false, "frmDetVehiculos", "cod_categ", {E{}, E{}}, RehusoModificar::Mensajes, {},
       {E{{}, "cod_categ"}, E{{}, "des_placa"}}, Colocacion::Recordada, "No existen datos para eliminar.", kFilaVacia,
       "¿ Esta seguro de eliminar el registro ? ", kPreguntaSiPorDefecto, {"cod_categ", "des_placa"}, true},
  };
  return kSecciones;
}

// Each question, button array and grid belongs to one section at most: a table that lists one
// twice is refused when first used.
const std::vector<SeccionAnexo>& TablaRevisada() {
  static const bool revisada = [] {
    std::vector<C> vistos;
    for (const SeccionAnexo& s : Tabla()) {
      for (C c : {s.pregunta, s.botones, s.grilla}) {
        if (std::find(vistos.begin(), vistos.end(), c) != vistos.end())
          throw std::logic_error("secciones de anexo: " + std::string(Def(c).nombre) + " figura dos veces");
        vistos.push_back(c);
      }
    }
    return true;
  }();
  (void)revisada;
  return Tabla();
}

void HabilitaSeccion(Modelo& m, const SeccionAnexo& s, bool on) {
  for (int i = 0; i <= 2; ++i) m.SetEnabled(s.botones, i, on);
  m.SetEnabled(s.grilla, on);
}

// ---- The section questions ----

void PreguntaSeccion(Controlador& c, const SeccionAnexo& s, int indice) {
  Modelo& m = c.m;
  if (indice == 1) {
    HabilitaSeccion(m, s, true);
    if (s.pregunta == C::optAutos) {
      for (int n : {876, 877}) {
        m.SetEnabled(n, true);
        m.SetFondo(n, Fondo::Blanco);
      }
    }
  } else if (indice == 0) {
    ControlDatos& dta = c.form.Datos().*s.datos;
    // The loading answers before it binds the sections: their state is the loading's.
    if (!dta.Enlazado()) return;
    if (dta.RecordCount() >= 1) {
      if (ui::MsgBox(s.confirmaNo, ui::vbYesNo | ui::vbQuestion, kTituloFrm911) != ui::vbYes) {
        // Si again runs this handler for Si, nested.
        m.SeleccionaOpcion(s.pregunta, 1);
        return;
      }
      if (c.trabajo.Borra({FilasSeccion(c, s)})) m.AlgunCambio = true;
      ColocaPrimera(c, s.grilla, dta);
    }
    HabilitaSeccion(m, s, false);
    if (s.pregunta == C::optAutos) {
      for (int n : {876, 877}) {
        m.SetTexto(n, "");
        m.SetEnabled(n, false);
        m.SetFondo(n, Fondo::Sistema);
      }
    }
  } else {
    return;
  }
  if (s.preguntaMarcaCambio) m.AlgunCambio = true;
}

template <C pregunta>
void Pregunta(Controlador& c, int indice) {
  PreguntaSeccion(c, *SeccionDe(pregunta), indice);
}

// Donations: box 227 and its label; No empties the donation detail boxes of the declaration
// and the donation rows, unasked. Neither while a declaration is being loaded nor in a sent
// one: its answer must not touch the working declaration's rows.
void OptDonaciones_Click(Controlador& c, int indice) {
  Modelo& m = c.m;
  if (indice == 1) {
    m.SetFondo(227, Fondo::Cian);
    m.SetEnabled(227, true);
    m.SetEnabled(C::lblDonaciones, true);
    return;
  }
  if (indice != 0) return;
  m.SetFondo(227, Fondo::Boton);
  m.SetEnabled(227, false);
  m.SetTexto(227, "");
  m.SetEnabled(C::lblDonaciones, false);
  if (m.bCargando || m.bHistorico) return;
  const esquema::ClaveDeclaracion clave = c.form.ClaveTrabajo(m.sRuc);
  using esquema::Copia;
  c.trabajo.Borra({
      {"DET", clave, {}, Copia::Clave, {{"CASILLA", 250, 264}}},
      {"DET", clave, {}, Copia::Clave, {{"CASILLA", 510, 519}}},
      {"F911DONAC", clave, {}, Copia::TrabajoEntera},
  });
}

// ---- The grids ----

template <C grilla, C botones>
void DobleClick(Controlador& c, int) {
  if (c.m.bHistorico) return;
  c.Dispara(botones, Evento::Click, 1);
}

void MarcaCambio(Controlador& c, int) { c.m.AlgunCambio = true; }

void grdGastos_FilaCambia(Controlador& c, int) {
  TotalNoSujeto(c);
  c.m.AlgunCambio = true;
}

const EnlaceEvento kPreguntas[] = {
    {C::OptAlquileres, Evento::Click, Pregunta<C::OptAlquileres>},
    {C::optAutos, Evento::Click, Pregunta<C::optAutos>},
    {C::OptDesmedros, Evento::Click, Pregunta<C::OptDesmedros>},
    {C::optDesuso, Evento::Click, Pregunta<C::optDesuso>},
    {C::OptMermas, Evento::Click, Pregunta<C::OptMermas>},
    {C::OptOperAdminFin, Evento::Click, Pregunta<C::OptOperAdminFin>},
    {C::OptOperFinAdmin, Evento::Click, Pregunta<C::OptOperFinAdmin>},
    {C::OptPerdidaExtraord, Evento::Click, Pregunta<C::OptPerdidaExtraord>},
    {C::OptRegalias, Evento::Click, Pregunta<C::OptRegalias>},
    {C::OptDonaciones, Evento::Click, OptDonaciones_Click},
    {C::grdVehiculos, Evento::DblClick, DobleClick<C::grdVehiculos, C::cmdVehiculos>},
    {C::grdGastos, Evento::DblClick, DobleClick<C::grdGastos, C::cmdNoDomic>},
    // Beside the assets out of use list: it modifies the row of that list.
    {C::grdDistribucion, Evento::DblClick, DobleClick<C::grdDistribucion, C::cmdDistribucion>},
    {C::grdMineria, Evento::DblClick, DobleClick<C::grdMineria, C::cmdMineria>},
    {C::grdHidrocarburos, Evento::DblClick, DobleClick<C::grdHidrocarburos, C::cmdHidrocarburos>},
    {C::grdVehiculos, Evento::FilaCambia, MarcaCambio},
    {C::grdDistribucion, Evento::FilaCambia, MarcaCambio},
    {C::grdGastos, Evento::FilaCambia, grdGastos_FilaCambia},
};

}  // namespace

std::span<const SeccionAnexo> SeccionesAnexo() { return TablaRevisada(); }

const SeccionAnexo* SeccionDe(Control c) {
  for (const SeccionAnexo& s : SeccionesAnexo())
    if (s.pregunta == c || s.botones == c || s.grilla == c) return &s;
  return nullptr;
}

int FilaActual(const Controlador& c, Control grilla, const ControlDatos& dta) {
  const long filas = dta.RecordCount();
  const auto it = c.fila.find(grilla);
  if (it == c.fila.end()) return filas > 0 ? 0 : -1;
  return it->second >= 0 && it->second < filas ? it->second : -1;
}

jet::Value Celda(const Controlador& c, Control grilla, const ControlDatos& dta, std::string_view campo) {
  const int fila = FilaActual(c, grilla, dta);
  const jet::QueryModel* modelo = dta.Modelo();
  if (fila < 0 || !modelo) return {};
  const int columna = modelo->column(campo);
  return columna < 0 ? jet::Value() : modelo->value(fila, columna);
}

void ColocaPrimera(Controlador& c, Control grilla, const ControlDatos& dta) {
  c.fila[grilla] = dta.RecordCount() > 0 ? 0 : -1;
}

std::string_view TituloSeccion(Control botones) {
  static constexpr std::pair<Control, std::string_view> kTitulos[] = {
      {C::cmdAdministradorOper, "Operaciones Financieras Administradas a Terceros"},
      {C::cmdOperAdminis, "Operaciones Financieras que le han Administrado"},
      {C::cmdAlquileres, "Alquileres Pagados"},
      {C::cmdDesmedros, "Desmedros"},
      {C::cmdDistribucion, "Desuso u Obsolescencia"},
      {C::cmdMermas, "Mermas"},
      {C::cmdPerdidasExtraord, "Pérdidas Extraordinarias"},
      {C::cmdRegalias, "Regalías a Beneficiarios Domiciliados"},
      {C::cmdVehiculos, "Identificación Vehículos cat. A2, A3, A4"},
      {C::cmdNoDomic, "Gastos realizados con no domic. deducibles de 3ra Categoría"},
      {C::cmdSocios, "100 Principales socios, asociados y otros"},
      {C::cmdMineria, "Minería"},
      {C::cmdHidrocarburos, "Hidrocarburos"},
  };
  for (const auto& [control, titulo] : kTitulos)
    if (control == botones) return titulo;
  throw std::out_of_range("no section holds these buttons");
}

std::string OpcionDeSeccion(Control botones, int indice) {
  static constexpr std::string_view kBotones[] = {"Nuevo", "Modificar", "Eliminar", "Importar"};
  return "La opción " + std::string(kBotones[static_cast<std::size_t>(indice)]) + " de la sección " +
         std::string(TituloSeccion(botones));
}

jet::Value AbreDetalle(Controlador& c, const std::string& ruc, int iAccion, std::string_view clave,
                       std::vector<std::string> parametros, std::string queVe, const esquema::Aviso& filas) {
  PeticionDetalle p{ruc,           static_cast<std::int16_t>(iAccion), std::string(clave), {}, {}, c.m.bHistorico,
                    c.m.sCorrel, std::move(parametros), std::move(queVe)};
  jet::Value resultado;
  if (c.abreDetalle) {
    resultado = c.abreDetalle(p);
  } else {
    ui::NotAvailable(p.queVe);
  }
  if (!resultado.isNull()) c.m.AlgunCambio = true;
  c.form.AvisaCambio(filas);
  return resultado;
}

void Rehusa(std::string_view texto) {
  if (goUtil) goUtil->MuestraMensaje(texto, "Error", 0, 0, 0);
  else ui::MsgBox(texto, ui::vbCritical, "Error");
}

std::string RucNoDomiciliados(const Modelo& m) {
  if (m.iAccion == 0) return vb::Trim(vb::Left(m.ComboTexto(C::CmbRuc), 11));
  return m.TextoControl(C::txtNumRUC);
}

void TotalNoSujeto(Controlador& c) {
  Modelo& m = c.m;
  const SeleccionFilas filas{"F909NODOMIC", ClaveNoDomiciliados(c), {{"SEMANA", jet::Value(0)}}, esquema::Copia::Clave};
  std::string total;
  if (c.trabajo.Cuenta(filas) > 0) total = vb::Format(c.trabajo.Suma(filas, "Val(No_retencion) * 1"), kPicImporte);
  m.SetTextoControl(C::txtTotalNoSujeto, total);
}

esquema::ClaveDeclaracion ClaveNoDomiciliados(const Controlador& c) {
  return c.form.ClaveDe(vb::Trim(RucNoDomiciliados(c.m)));
}

SeleccionFilas FilasSeccion(const Controlador& c, const SeccionAnexo& s) {
  SeleccionFilas b{std::string(s.tabla), c.form.ClaveTrabajo(c.m.sRuc)};
  if (s.tipoOper != 0) b.donde.emplace_back("ind_tipo_oper", jet::Value(s.tipoOper));
  return b;
}

std::span<const EnlaceEvento> EventosAnexosPreguntas() { return kPreguntas; }

std::span<const EnlaceEvento> EventosAnexos() {
  static const std::vector<EnlaceEvento> tabla = [] {
    std::vector<EnlaceEvento> t;
    for (std::span<const EnlaceEvento> grupo : {EventosAnexosPreguntas(), EventosAnexosBotones(), EventosAnexosPropios()})
      t.insert(t.end(), grupo.begin(), grupo.end());
    return t;
  }();
  return tabla;
}

}  // namespace declaracion
