/*
 * Handles the yes/no questions and the grids of the declaration's detail sections, and holds the
 * helpers that open their windows. Answering No to a section that has rows deletes them after a
 * confirmation; a double click on a grid is passed on as a click on a section button; AbreDetalle
 * opens a window and afterwards tells the form which rows it concerned. The handlers share the
 * model's AlgunCambio flag and the current row per grid in c.fila. EventosAnexos joins the event
 * tables into one.
 */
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

// Covers buttons 0 to 2 (Nuevo, Modificar, Eliminar); Importar, index 3, keeps its state.
void HabilitaSeccion(Modelo& m, const RegistroAnexo& s, bool on) {
  for (int i = 0; i <= 2; ++i) m.SetEnabled(s.botones, i, on);
  m.SetEnabled(s.grilla, on);
}

// ---- The section questions ----

void PreguntaSeccion(Controlador& c, const RegistroAnexo& s, int indice) {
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
    ControlDatos& dta = c.form.Datos().Busca(s.datos);
    // The loading answers before it binds the sections: their state is the loading's.
    if (!dta.Enlazado()) return;
    // Only a section with rows asks. Refusing puts the answer back to Si and leaves before
    // anything is deleted or disabled.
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
  // Marks the change even when no row was deleted: for these sections the answer itself counts as
  // one.
  if (s.preguntaMarcaCambio) m.AlgunCambio = true;
}

// An event handler takes just the controller and an index, so the record's position is fixed as a
// template argument, one instance per question.
template <std::size_t I>
void Pregunta(Controlador& c, int indice) {
  PreguntaSeccion(c, RegistrosAnexo()[I], indice);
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
  // Box 227 is already cleared and disabled at this point; the return holds back only the deletion
  // of rows.
  if (m.bCargando || m.bHistorico) return;
  const esquema::ClaveDeclaracion clave = c.form.ClaveTrabajo(m.sRuc);
  using esquema::Copia;
  c.trabajo.Borra({
      {"DET", clave, {}, Copia::Clave, {{"CASILLA", 250, 264}}},
      {"DET", clave, {}, Copia::Clave, {{"CASILLA", 510, 519}}},
      {"F911DONAC", clave, {}, Copia::Trabajo},
  });
}

// ---- The grids ----

template <C grilla, C botones>
void DobleClick(Controlador& c, int) {
  if (c.m.bHistorico) return;
  // Index 1 is the Modificar button, so the double click runs the same path as pressing it.
  c.Dispara(botones, Evento::Click, 1);
}

void MarcaCambio(Controlador& c, int) { c.m.AlgunCambio = true; }

void grdGastos_FilaCambia(Controlador& c, int) {
  TotalNoSujeto(c);
  c.m.AlgunCambio = true;
}

const EnlaceEvento kPropias[] = {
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

// Gives the row in use, or -1. A grid with no entry in c.fila starts on row 0 if it has rows. A
// remembered row is checked against the present count: 4 with 3 rows left gives -1, and a stored
// -1 stays -1 even when rows exist.
int FilaActual(const Controlador& c, Control grilla, const ControlDatos& dta) {
  const long filas = dta.RecordCount();
  const auto it = c.fila.find(grilla);
  if (it == c.fila.end()) return filas > 0 ? 0 : -1;
  return it->second >= 0 && it->second < filas ? it->second : -1;
}

// An empty Value comes back when no row is current, the control has no model or the field is not
// among its columns.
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
  // The record found has to own these very buttons; otherwise the search goes on in the list
  // below, and a control found in neither throws.
  if (const RegistroAnexo* r = RegistroDe(botones); r && r->botones == botones) return r->titulo;
  static constexpr std::pair<Control, std::string_view> kTitulos[] = {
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
  // indice is not checked and must be 0 to 3. cmdMineria with 1 gives "La opción Modificar de la
  // sección Minería".
  return "La opción " + std::string(kBotones[static_cast<std::size_t>(indice)]) + " de la sección " +
         std::string(TituloSeccion(botones));
}

jet::Value AbreDetalle(Controlador& c, const std::string& ruc, int iAccion, std::string_view clave,
                       std::vector<std::string> parametros, std::string queVe, const esquema::Aviso& filas,
                       std::optional<NoDomiciliadoElegido> noDomiciliado) {
  PeticionDetalle p{ruc,           static_cast<std::int16_t>(iAccion), std::string(clave), {}, {}, c.m.bHistorico,
                    c.m.sCorrel, std::move(parametros), std::move(queVe), std::move(noDomiciliado)};
  jet::Value resultado;
  if (c.abreDetalle) {
    resultado = VentanaDetalle(c, p);
  } else {
    ui::NotAvailable(p.queVe);
  }
  // Runs on both branches and whatever the window returned, since rows may have been written
  // without a result.
  c.form.AvisaCambio(filas);
  return resultado;
}

// Compares the database's write version before and after the window, so a write marks the
// declaration as changed whatever the window returns: 7 before and 9 after sets the flag. With no
// database the flag is left alone. c.abreDetalle must be set, which AbreDetalle checks first.
jet::Value VentanaDetalle(Controlador& c, const PeticionDetalle& p) {
  const jet::Database* db = c.form.BaseDatos();
  const std::uint64_t antes = db ? db->WriteVersion() : 0;
  jet::Value resultado = c.abreDetalle(p);
  if (db && db->WriteVersion() != antes) c.m.AlgunCambio = true;
  return resultado;
}

void Rehusa(std::string_view texto) {
  if (goUtil) goUtil->MuestraMensaje(texto, "Error", 0, 0, 0);
  else ui::MsgBox(texto, ui::vbCritical, "Error");
}

std::string RucNoDomiciliados(const Modelo& m) {
  // With action 0 the number comes from the combo, whose text may run on after it: the first 11
  // characters are kept, the length of a RUC.
  if (m.iAccion == 0) return vb::Trim(vb::Left(m.ComboTexto(C::CmbRuc), 11));
  return m.TextoControl(C::txtNumRUC);
}

void TotalNoSujeto(Controlador& c) { TotalNoSujeto(c, ClaveNoDomiciliados(c)); }

void TotalNoSujeto(Controlador& c, const esquema::ClaveDeclaracion& clave, std::optional<long long> cuantas,
                   bool recordada) {
  Modelo& m = c.m;
  const SeleccionFilas filas{"F909NODOMIC", clave, {{"SEMANA", jet::Value(0)}}, esquema::Copia::Clave, {}, recordada};
  std::string total;
  // A count given by the caller saves the query. With no rows total stays empty, so the box goes
  // blank instead of showing a zero.
  if ((cuantas ? *cuantas : c.trabajo.Cuenta(filas)) > 0)
    total = vb::Format(c.trabajo.Suma(filas, "Val(No_retencion) * 1"), kPicImporte);
  m.SetTextoControl(C::txtTotalNoSujeto, total);
}

esquema::ClaveDeclaracion ClaveNoDomiciliados(const Controlador& c) {
  // Trims here because the text box branch of RucNoDomiciliados returns its text untrimmed.
  return c.form.ClaveDe(vb::Trim(RucNoDomiciliados(c.m)));
}

// The section's rows of the open declaration (a sent copy's its own).
SeleccionFilas FilasSeccion(const Controlador& c, const RegistroAnexo& s) {
  SeleccionFilas b{std::string(s.tabla), c.form.ClaveDe(c.m.sRuc)};
  // A tipoOper of 0 adds no condition, so the selection is then narrowed by table and declaration
  // alone.
  if (s.tipoOper != 0) b.donde.emplace_back("ind_tipo_oper", jet::Value(s.tipoOper));
  return b;
}

std::span<const EnlaceEvento> EventosAnexosPreguntas() {
  // Built on the first call and kept static, because the span returned points into it.
  static const std::vector<EnlaceEvento> tabla = [] {
    std::vector<EnlaceEvento> t = EnlacesPorRegistro([]<std::size_t I>(std::integral_constant<std::size_t, I>) {
      return EnlaceEvento{RegistrosAnexo()[I].pregunta, Evento::Click, Pregunta<I>};
    });
    t.insert(t.end(), std::begin(kPropias), std::end(kPropias));
    return t;
  }();
  return tabla;
}

std::span<const EnlaceEvento> EventosAnexos() {
  static const std::vector<EnlaceEvento> tabla = [] {
    std::vector<EnlaceEvento> t;
    for (std::span<const EnlaceEvento> grupo :
         {EventosAnexosPreguntas(), EventosAnexosBotones(), EventosAnexosPropios()})
      t.insert(t.end(), grupo.begin(), grupo.end());
    return t;
  }();
  return tabla;
}

}  // namespace declaracion
