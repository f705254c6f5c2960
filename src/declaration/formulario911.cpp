#include "formulario911.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "anexos.h"
#include "bloqueo_enviada.h"
#include "codigos_tabla.h"
#include "copias_trabajo.h"
#include "cutilitario.h"
#include "forma_modelo.h"
#include "grabacion.h"
#include "modal_host.h"
#include "filtros_identificacion.h"
#include "itan_documento_zona.h"
#include "esquema.h"
#include "filas.h"
#include "listas_param.h"
#include "mod_funciones_generales.h"
#include "puerto_datos_jet.h"
#include "recordset.h"
#include "respuestas.h"
#include "reglas_casillas.h"
#include "rutinas.h"
#include "salida_formulario.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "teclas_casillas.h"
#include "validacion.h"
#include "validacion_datos_jet.h"
#include "vb.h"

namespace declaracion {

namespace {

using C = Control;

// ---- Where a stored box goes (MuestraCasilla) ----

bool Entre(int n, std::initializer_list<std::pair<int, int>> rangos) {
  return std::any_of(rangos.begin(), rangos.end(), [n](const auto& r) { return n >= r.first && n <= r.second; });
}

// Boxes that other screens store, and numbers no screen of this form writes: loading skips them.
bool DeOtraPantalla(int n) {
  return Entre(n, {{2, 2},     {5, 5},     {7, 7},     {12, 12},   {15, 15},   {202, 204}, {250, 264}, {284, 284},
                   {318, 319}, {321, 324}, {395, 397}, {495, 497}, {510, 559}, {590, 590}, {594, 597}, {600, 609},
                   {611, 619}, {621, 629}, {631, 639}, {655, 659}, {694, 697}, {721, 721}, {790, 790}, {801, 801},
                   {808, 808}, {879, 879}, {881, 894}});
}

// Shown in parentheses.
bool Deduccion(int n) {
  return Entre(n, {{101, 101}, {105, 105}, {107, 108}, {111, 111}, {123, 131}, {134, 134}, {136, 136}, {138, 138},
                   {141, 141}, {143, 144}, {150, 150}, {163, 163}, {279, 279}, {303, 303}, {326, 326},
                   {328, 328}, {353, 353}, {355, 355}, {367, 367}, {376, 376}, {383, 383}, {386, 387}, {422, 422},
                   {424, 424}, {462, 462}, {464, 464}, {467, 469}, {471, 472}, {478, 478}, {480, 480}, {483, 483},
                   {485, 486}, {489, 490}, {493, 493}});
}

bool ConSigno(int n) { return Entre(n, {{330, 330}, {342, 342}, {356, 356}, {358, 358}, {505, 506}, {565, 565}}); }

bool TextoTal(int n) {
  return Entre(n, {{209, 209}, {211, 212}, {216, 216}, {222, 222}, {224, 226}, {291, 291}, {610, 610}});
}

// The combos whose code ends their items, by box.
struct ComboCasilla {
  int casilla;
  Control combo;
};
constexpr ComboCasilla kCombosCodigo[] = {
    {199, C::cboBeneficiosTrib}, {210, C::cboBaseLegalExonera}, {221, C::cboBaseLegalInafecta},
    {233, C::cboTipoReorganizacion}};

// Text boxes that hold a stored value as it is.
struct TextoCasilla {
  int casilla;
  Control control;
};
constexpr TextoCasilla kTextos[] = {{28, C::TxtTelefono}, {223, C::TxtActFijAmazonia}, {280, C::TxtOfReg},
                                    {281, C::TxtFicha},   {282, C::TxtFolio},          {283, C::TxtAsiento},
                                    {814, C::TxtNombreN}, {815, C::TxtNombreA},        {817, C::txtApellidoRL},
                                    {818, C::txtNombreRL}};

// The cell of gaDistribucion of a distribution box (430 to 438).
int FilaDistribucion(int n) { return n <= 431 ? 476 : n <= 433 ? 477 : 486; }

constexpr const char* kMensajeYaExiste =
    "La declaración que desea registrar ya existe, elija la opción modificar declaración o elija otro "
    "contribuyente.";
constexpr const char* kMensajeFilasDelAceptado =
    "Ya registró información de la declaración del contribuyente %s en este formulario; no puede elegir otro "
    "contribuyente. Para declarar por otro contribuyente, salga del formulario sin grabar.";

// The document types of the legal representative: flag 82 of table 044.
constexpr int kMarcaRepLegal = 82;

// The row of the form's dispatch table that serves box `casilla`; none: nullptr.
const FilaDespacho* FilaDe(int casilla) {
  static const std::map<int, const FilaDespacho*> kFilas = [] {
    std::map<int, const FilaDespacho*> filas;
    for (const FilaDespacho& fila : TablaDespacho())
      for (const Rango& r : fila.casillas)
        for (int n = r.desde; n <= r.hasta; ++n) filas.emplace(n, &fila);
    return filas;
  }();
  const auto it = kFilas.find(casilla);
  return it == kFilas.end() ? nullptr : it->second;
}

// The stored boxes of a declaration being loaded, written as one batch: a box written with
// another text runs nothing then and is noted. The recalculation chain runs once per row of the
// dispatch table that the batch touched, when the last stored box of that row has been written
// (Tras): the change handler is handed the row's last noted box, and the row's steps read the
// boxes as the batch has left them by then, so one run serves every box of the row; the boxes
// stored after it still take their stored texts over what it computed, as when each box ran
// its chain. A noted box that no row serves is handed over at once. What a row's steps write
// runs its own chain as any write does. A batch ended by an exception only gives the handler
// back.
class LoteCarga {
 public:
  // `casillas`: the box numbers of the stored rows, in the order they are written.
  LoteCarga(Modelo& m, const std::vector<int>& casillas) : m_(m), cambio_(std::move(m.Change)) {
    for (std::size_t i = 0; i < casillas.size(); ++i)
      if (const FilaDespacho* fila = FilaDe(casillas[i])) ultima_[fila] = i;
    Anota();
  }
  ~LoteCarga() {
    if (cambio_) m_.Change = std::move(cambio_);
  }
  LoteCarga(const LoteCarga&) = delete;
  LoteCarga& operator=(const LoteCarga&) = delete;

  // The stored row at `i` has been written: the rows whose last stored box it was run.
  void Tras(std::size_t i) {
    Corre([&](const FilaDespacho* fila) {
      const auto it = ultima_.find(fila);
      return it == ultima_.end() || it->second <= i;
    });
  }
  // Every stored row has been written: what is left runs, and the handler is the chain again.
  void Termina() {
    Corre([](const FilaDespacho*) { return true; });
    m_.Change = std::move(cambio_);
    cambio_ = nullptr;
  }

 private:
  void Anota() {
    m_.Change = [this](int casilla) {
      const FilaDespacho* fila = FilaDe(casilla);
      if (!fila) {
        sueltas_.push_back(casilla);
        return;
      }
      int& ultima = pendientes_[fila];
      ultima = std::max(ultima, casilla);
    };
  }
  // Hands the chain, in ascending order of box, the noted boxes no row serves and the rows due.
  template <class Toca>
  void Corre(Toca toca) {
    std::vector<int> turno = std::move(sueltas_);
    sueltas_.clear();
    for (auto it = pendientes_.begin(); it != pendientes_.end();) {
      if (toca(it->first)) {
        turno.push_back(it->second);
        it = pendientes_.erase(it);
      } else {
        ++it;
      }
    }
    if (turno.empty()) return;
    std::sort(turno.begin(), turno.end());
    m_.Change = cambio_;
    for (int casilla : turno)
      if (m_.Change) m_.Change(casilla);
    Anota();
  }

  Modelo& m_;
  std::function<void(int)> cambio_;
  std::map<const FilaDespacho*, std::size_t> ultima_;  // by row, the index of its last stored box
  std::map<const FilaDespacho*, int> pendientes_;      // rows noted and not run yet, their last box
  std::vector<int> sueltas_;                           // noted boxes that no row serves
};

}  // namespace

// ---- The form ----

Formulario911::Formulario911(jet::Database* db, PuertoVista* vista, CargaCasillas carga)
    : db_(db), marca_(db), vista_(vista ? vista : &sinVista_), carga_(carga) {
  f.distribucion = &gaDistribucion;
  ActualizaClave();
  datos.Sigue(avisos);
  if (db_) {
    datos_ = std::make_unique<PuertoDatosJet>(*db_, f.clave, &f.m);
    f.datos = datos_.get();
  }
  cadena_ = std::make_unique<Cadena>(f, TablaDespacho());
  if (db_) trabajo_ = std::make_unique<PuertoTrabajoJet>(*db_, &avisos);
  else trabajo_ = std::make_unique<PuertoTrabajoSinBase>();
  controlador_ = std::make_unique<Controlador>(*this, *cadena_, *trabajo_, *vista_, TablaControlador());
  // The sections' buttons start shut until their question is answered Si; the vehicles' start
  // open (their question only asks for a new identification).
  for (const RegistroAnexo& s : RegistrosAnexo())
    if (s.botones != C::cmdVehiculos)
      for (int i = 0; i <= 2; ++i) m.SetEnabled(s.botones, i, false);
  // The assisted boxes start cyan, the colour of a box an assistant fills; 227 and 278 take
  // theirs from their answers. The rules that colour a box later (the sent copy's lock, the
  // answers) run after this. Those the user does not type in are locked: only their assistant
  // writes them, so entering and leaving them keep its total as it is.
  for (const CasillaAsistida& a : CasillasAsistidas()) {
    if (a.casilla != 227 && a.casilla != 278) m.SetFondo(a.casilla, Fondo::Cian);
    if (!Tecleable(a)) m.SetLocked(a.casilla, true);
  }
  // The results the calculations write are read-only: typing there would last only until the
  // next recalculation.
  for (int n : Modelo::CasillasTxtValor())
    if (Calculada(n)) m.SetLocked(n, true);
  // Box 209 takes its code from the zone combo alone: a typed digit would join the code and
  // leave the combo naming a zone the box no longer holds.
  for (int n : CasillasDeCombo()) m.SetLocked(n, true);
  // The annex sections' totals are for reading; the ITAN total is never shown.
  for (Control c : kTotalesSoloLectura) {
    m.SetEnabled(c, false);
    m.SetFondo(c, Fondo::Boton);
  }
  m.SetVisible(C::txtTotalSaldoItanNoAplicado, false);
}

Formulario911::~Formulario911() = default;

jet::Database& Formulario911::Base() {
  if (!db_) throw jet::Error::Of(ModFuncionesGenerales::kErrorObjetoNoEstablecido);
  return *db_;
}

void Formulario911::ActualizaClave() {
  const std::string ruc = vb::Trim(m.sRuc);
  const esquema::ClaveDeclaracion antes = f.clave;
  f.clave = esquema::ClaveDeclaracion::Abierta(ruc, gsPeriodo, gsFormulario, m.bHistorico, m.sCorrel);
  // The lists show the declaration's own working rows: a new key (the taxpayer chosen for a new
  // declaration) binds them to its rows.
  if (!db_ || f.clave == antes || !datos.dtaSocios.Enlazado()) return;
  try {
    copias_trabajo::EnlazaListas(*db_, datos, f.clave);
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloFrm911);
  }
}

esquema::ClaveDeclaracion Formulario911::ClaveTrabajo(const std::string& ruc) const {
  return esquema::ClaveDeclaracion::Trabajo(ruc, f.clave.Periodo(), f.clave.Formulario());
}

std::string Formulario911::RucEnPantalla() const { return declaracion::RucEnPantalla(m); }

BalanceSinContribuyente& Formulario911::SinContribuyente() {
  if (!sinContribuyente_) sinContribuyente_.emplace(f.clave.Periodo(), f.clave.Formulario());
  return *sinContribuyente_;
}

esquema::ClaveDeclaracion Formulario911::ClaveBalance() {
  if (m.iAccion != 0) return f.clave;
  const std::string ruc = vb::Trim(m.sRuc);
  return ruc.empty() ? SinContribuyente().Clave() : ClaveTrabajo(ruc);
}

void Formulario911::BarraEstado(const std::string& ruc, const std::string& nombre) {
  vista_->ActualizaBarraEstado(ruc, nombre, f.clave.Periodo(), f.clave.Formulario());
}

void Formulario911::Foco(std::string control) {
  m.focoCasilla = 0;
  m.focoControl = std::move(control);
}

// ---- Opening ----

const std::vector<PasoApertura>& Formulario911::PasosApertura() {
  using F = Formulario911;
  using E = EstadoPaso;
  static const std::vector<PasoApertura> kPasos = {
      {1, "UbicaForm", E::Propio, &F::UbicaVentana},
      {2, "PunteroEspera", E::Propio, &F::PunteroEspera},
      {3, "ReiniciaEstadoCompartido", E::Propio, &F::ReiniciaEstadoCompartido},
      {4, "PestanaIdentificacion", E::Propio, &F::PestanaIdentificacion},
      {5, "EmpiezaCarga", E::Propio, &F::EmpiezaCarga},
      {6, "vCasillas", E::Constante},
      {7, "CombosZonaYDocumento", E::Propio, &F::CombosZonaYDocumento},
      {8, "TitulosBalance", E::Constante},  // the captions are grdBalanceAPP's descriptor's
      {9, "BorrarArray", E::Propio, &F::VaciaDistribucion},
      {10, "CombosDeCodigos", E::Propio, &F::CombosDeCodigos},
      {11, "PagoSinElegir", E::Propio, &F::PagoSinElegir},
      {12, "OcultaPestanas", E::Propio, &F::OcultaPestanas},
      {13, "MarcoNumeroOrden", E::Propio, &F::MarcoNumeroOrden},
      {14, "CopiaActa", E::Propio, &F::CopiaActa},
      {15, "VaciaDetalleEstados", E::Propio, &F::VaciaDetalleEstados},
      {16, "pCargaIdent", E::Propio, &F::IdentificacionSegunAccion},
      {17, "NumeroOrdenEnviada", E::Propio, &F::NumeroOrdenEnviada},
      {18, "TerminaCarga", E::Propio, &F::TerminaCarga},
      {19, "BloqueoEnviadaPrimero", E::Propio, &F::BloqueoEnviadaPrimero},
      {20, "ValoresItf", E::Propio, &F::ValoresItf},
      {21, "CopiasTrabajo", E::Propio, &F::CopiasTrabajo},
      {22, "GrillaVehiculos", E::Propio, &F::GrillaVehiculos},
      {23, "ListaTipoDocDistribucion", E::Propio, &F::ListaTipoDocDistribucion},
      {24, "Calcular128y131", E::Propio, &F::Calcular128y131},
      {25, "SinCambios", E::Propio, &F::SinCambios},
      {26, "PunteroNormal", E::Propio, &F::PunteroNormal},
      {27, "Calcular113", E::Propio, &F::ImpuestoRenta},
      {28, "Repone120", E::Propio, &F::Repone120},
      {29, "Activar120", E::Propio, &F::Activa120},
      {30, "BloqueoEnviadaSegundo", E::Propio, &F::BloqueoEnviadaSegundo},
      {31, "EventosPendientes", E::Omitido},
  };
  return kPasos;
}

bool Formulario911::Form_Load() {
  jet::Database& db = Base();
  ActualizaClave();
  vaciaContrapartes_.reset();
  bool abiertaEnOtro = false;
  try {
    Modelo::Evento evento(m);
    jet::Transaction transaccion(db);
    // Before any step reads or copies a row of the declaration; refused, nothing was written.
    abiertaEnOtro = !MarcaLaDeclaracion();
    if (!abiertaEnOtro) {
      for (const PasoApertura& paso : PasosApertura())
        if (paso.accion) (this->*paso.accion)();
      transaccion.Commit();
    }
  } catch (const jet::Error& e) {
    vista_->PunteroEspera(false);
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloFrm911);
    return false;
  }
  // Told once the transaction is over: no other program waits for this one while it is read.
  if (abiertaEnOtro) {
    ui::MsgBox(esquema::MensajeAbiertaEnOtro(f.clave), ui::vbExclamation, kTituloFrm911);
    return false;
  }
  return true;
}

bool Formulario911::MarcaLaDeclaracion() {
  if (f.clave.Ruc().empty()) {
    marca_.Suelta();
    return true;
  }
  return marca_.Toma(f.clave);
}

void Formulario911::UbicaVentana() { vista_->UbicaForm(80, 80, 6825, 9615); }

void Formulario911::PunteroEspera() { vista_->PunteroEspera(true); }

void Formulario911::ReiniciaEstadoCompartido() {
  gsTasaRenta.clear();
  gsMarcaConsist.clear();
  giEstadoValidacion = 0;
  gbReiAnexos = false;
  f.reiAnexos = false;
}

void Formulario911::PestanaIdentificacion() { m.SetTab(C::SSTab1, 0); }

void Formulario911::EmpiezaCarga() {
  m.bCargando = true;
  m.bPrimeraVez = true;
  m.SetRespuesta(120, "");
}

void Formulario911::CombosZonaYDocumento() {
  vista_->AnchoListaCombo(C::cboTipDocRepLegal, 15);
  CargaComboZona();
  vista_->AnchoListaCombo(C::CmbZona, 40);
  m.SetComboItems(C::cboTipDocRepLegal, listas_param::TipoDoc(Base(), kMarcaRepLegal, 1, 32, 11));
}

void Formulario911::VaciaDistribucion() { BorrarArray(gaDistribucion); }

void Formulario911::CombosDeCodigos() {
  struct Combo {
    Control combo;
    const char* tabla;
    int largo;
    int ancho;
  };
  for (const Combo& c : {Combo{C::cboBaseLegalExonera, "831", 150, 93}, Combo{C::cboBaseLegalInafecta, "832", 160, 90},
                         Combo{C::cboBeneficiosTrib, "847", 130, 85}, Combo{C::cboTipoReorganizacion, "835", 40, 40}}) {
    m.SetComboItems(c.combo, listas_param::ComboParam(Base(), c.tabla, {}, c.largo, 1, 1, 1, 1));
    vista_->AnchoListaCombo(c.combo, c.ancho);
  }
}

void Formulario911::PagoSinElegir() { m.formapago = "X"; }

void Formulario911::OcultaPestanas() {
  m.SetTabVisible(C::SSTab3, 3, false);
  m.SetTabVisible(C::SSTab2, 2, false);
  m.SetTabVisible(C::SSTab3, 4, false);
  m.SetTabVisible(C::SSTab3, 5, false);
}

void Formulario911::MarcoNumeroOrden() {
  if (!m.bHistorico) m.SetFrameVisible(C::fraNOrden, false);
}

namespace {
// A copy that failed ends the opening as a failing statement does.
void Comprueba(const copias_trabajo::Resultado& r) {
  if (!r.Correcto()) throw jet::Error(r.numeroError, r.descripcion);
}
}  // namespace

// The first copy of the monthly rows, under sRuc (empty for a new declaration: none).
void Formulario911::CopiaActa() { Comprueba(copias_trabajo::CopiaActa(Base(), f.clave)); }

void Formulario911::AvisaCambio(const esquema::Aviso& aviso) {
  if (db_) avisos.Anota(*db_, aviso);
}

void Formulario911::VaciaDetalleEstados() {
  // The declaration's own working rows (a sent copy's its own): another program's declaration
  // may hold its counterparties here.
  vaciaContrapartes_ = ClaveDe(vb::Trim(m.sRuc));
}

esquema::ClaveDeclaracion Formulario911::ClaveDe(const std::string& ruc) const {
  return esquema::ClaveDeclaracion::Abierta(ruc, f.clave.Periodo(), f.clave.Formulario(), m.bHistorico, m.sCorrel);
}

esquema::ClaveDeclaracion Formulario911::ClaveEnPantalla() const { return ClaveDe(RucEnPantalla()); }

void Formulario911::CopiasTrabajo() {
  f.clave = ClaveEnPantalla();
  if (vaciaContrapartes_ && *vaciaContrapartes_ != f.clave)
    esquema::Filas(Base(), "F909CASEF", *vaciaContrapartes_, esquema::Copia::Trabajo, &avisos).Borra();
  vaciaContrapartes_.reset();
  const copias_trabajo::Resultado r = copias_trabajo::CopiaTodas(Base(), f, datos);
  Comprueba(r);
  sumasBalance = r.sumasBalance;
  // A new declaration's trial balance starts empty under the form's own key; what programs that
  // were ended left under theirs goes.
  if (m.iAccion == 0) {
    SinContribuyente().Vacia(Base());
    BalanceSinContribuyente::VaciaAbandonados(Base());
  }
}

void Formulario911::GrillaVehiculos() { copias_trabajo::EnlazaVehiculos(Base(), f.clave, datos.dtaVehiculos); }

void Formulario911::IdentificacionSegunAccion() { pCargaIdent(m.iAccion); }

// The order number of a sent copy, read from its header (the list it was opened from shows
// the same column).
void Formulario911::NumeroOrdenEnviada() {
  if (!m.bHistorico) return;
  auto [donde, params] = f.clave.Donde();
  const jet::Value norden = Base().Lookup("SELECT NORDEN FROM " + f.clave.Tabla("CAB") + " WHERE " + donde, params);
  const std::string texto = norden.isNull() ? std::string() : norden.toText();
  m.SetTextoControl(C::TxtNumOrdenE, 0, texto != "0" ? vb::Trim(texto) : std::string());
}

void Formulario911::TerminaCarga() { m.bCargando = false; }

void Formulario911::ValoresItf() {
  if (m.OpcionSel(C::OptITF, 0)) {
    for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 143}) VaciaYCierra(m, n);
    for (int n : {161, 565, 165, 181}) m.SetTexto(n, "");
    Cierra(m, 181);
  } else if (m.OpcionSel(C::OptITF, 1)) {
    for (int n : {155, 156, 163, 164, 143, 181}) Abre(m, n);
  }
}

void Formulario911::Calcular128y131() {
  Calcular128(f, 128);
  Calcular131(f, 131);
}

void Formulario911::SinCambios() {
  bBalanceConDatos = false;
  m.AlgunCambio = false;
}

void Formulario911::PunteroNormal() { vista_->PunteroEspera(false); }

void Formulario911::ImpuestoRenta() {
  Calcular113(f);
  gsTasaRenta = f.tasaRenta;
}

void Formulario911::Repone120() {
  const std::string guardada = vb::Trim(m.Respuesta(120));
  if (!guardada.empty()) m.SetTexto(120, m.Respuesta(120));
}

void Formulario911::Activa120() { Activar120(f); }

void Formulario911::BloqueoEnviadaPrimero() { BloqueaEnviadaPrimero(m); }

void Formulario911::BloqueoEnviadaSegundo() { BloqueaEnviadaSegundo(m, gbRecupera); }

void Formulario911::Form_Activate() {
  Modelo::Evento evento(m);
  m.SetTabVisible(C::SSTab2, 5, false);
  if (!m.AlgunCambio) {
    if (m.bHistorico && m.Enabled(C::TxtNumOrdenE, 0)) Foco("TxtNumOrdenE(0)");
    BarraEstado(m.sRuc, m.sRazon);
  }
  if (m.iAccion == 0 && m.Enabled(C::CmbRuc)) Foco("CmbRuc");
  else if (m.iAccion == 1 && m.Enabled(C::TxtTelefono)) Foco("TxtTelefono");
  m.SetTextoControl(C::TxtUbigeo, m.sUbigeo);
}

bool Formulario911::CmdCancelar_Click() {
  ServiciosSalida s;
  s.grabar = [this] { return CmdGrabar_Click(); };
  s.barraEstado = [this](const std::string& ruc, const std::string& nombre, const std::string& periodo,
                         const std::string& formulario) { vista_->ActualizaBarraEstado(ruc, nombre, periodo, formulario); };
  s.datos = &datos;
  // As Grabar: no event scope around it, the members it set shown in one last event.
  const bool cerrar = declaracion::CmdCancelar_Click(m, Base(), f.clave, s);
  // A new declaration left before its taxpayer was chosen leaves no trial balance behind.
  if (cerrar && sinContribuyente_) {
    try {
      sinContribuyente_->Vacia(Base());
    } catch (const jet::Error& e) {
      ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloFrm911);
    }
  }
  Modelo::Evento fin(m);
  return cerrar;
}

namespace {

const cUtilitario& Util() {
  static const cUtilitario kUtil;
  return goUtil ? *goUtil : kUtil;
}

// The hourglass while a command works, on the window's port; while one of its messages or
// windows waits for the user, and after the command, the normal pointer. It stands in front of
// the modal host in force for as long as it lives.
class Espera final : public ui::ModalHost {
 public:
  explicit Espera(PuertoVista& vista) : vista_(vista), anterior_(ui::CurrentModalHost()) {
    ui::SetModalHost(this);
    vista_.PunteroEspera(true);
  }
  ~Espera() override {
    vista_.PunteroEspera(false);
    ui::SetModalHost(&anterior_ == &ui::ErrorOutputHost() ? nullptr : &anterior_);
  }
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;

  int messageBox(const ui::MessageRequest& pedido) override {
    Normal normal(vista_);
    return anterior_.messageBox(pedido);
  }
  void modalWindow(std::string_view nombre, std::string_view queVe) override {
    Normal normal(vista_);
    anterior_.modalWindow(nombre, queVe);
  }

 private:
  struct Normal {
    explicit Normal(PuertoVista& v) : vista(v) { vista.PunteroEspera(false); }
    ~Normal() { vista.PunteroEspera(true); }
    Normal(const Normal&) = delete;
    Normal& operator=(const Normal&) = delete;
    PuertoVista& vista;
  };
  PuertoVista& vista_;
  ui::ModalHost& anterior_;
};

}  // namespace

Validador& Formulario911::Validacion() {
  if (!validador_) {
    datosValidacion_ = std::make_unique<DatosValidacionJet>(Base());
    vistaValidacion_ = std::make_unique<VistaModelo>(m);
    validador_ = std::make_unique<Validador>(Validador{f, *vistaValidacion_, *datosValidacion_});
  }
  return *validador_;
}

ResultadoValidacion Formulario911::CmdValidar_Click() {
  // No event scope around the command: each change shows at once, so that the tab a message
  // is about is on screen while the message waits. The members it set (the focus) reach the
  // window in one last event.
  Validador& v = Validacion();
  ResultadoValidacion r;
  {
    Espera espera(*vista_);
    r = declaracion::CmdValidar_Click(v);
  }
  Modelo::Evento fin(m);
  return r;
}

bool Formulario911::CmdGrabar_Click() {
  jet::Database& db = Base();
  ServiciosGrabacion s;
  s.validaDeclaracion = [this] { return ValidaDeclaracion(Validacion(), "2").valida; };
  s.borraAnexosRenta = [this, &db](const std::string& ruc) { BorraAnexosRenta(db, ClaveTrabajo(ruc)); };
  s.grabaFechaVersion = [this, &db] {
    return GrabaFechaVersion(db, m, f.clave.Formulario(), vb::Trim(m.sRuc), f.clave.Periodo()).estado !=
           Grabacion::Fallida;
  };
  s.validaRuc = [](std::string_view ruc) { return Util().ValidaRuc(ruc); };
  s.numeroDocValido = [](std::string_view tipo, std::string_view numero) { return codigos_tabla::NumeroDocValido(tipo, numero); };
  s.validaNumeroOrden = [](std::string_view control, std::string_view p1, std::string_view p2) {
    return Util().ValidaNumeroOrden(control, p1, p2);
  };
  s.mensajeError = [](int codigo) { return codigos_tabla::MensajeError(codigo); };
  s.saldoDeudaTrib = [this] { return SaldoDeudaTrib(f); };
  s.cierraFormulario = [this] { vista_->CierraVentana(); };

  bool grabada = false;
  {
    Espera espera(*vista_);  // no event scope around the command, as in CmdValidar_Click
    grabada = declaracion::CmdGrabar_Click(db, m, s, {f.clave.Periodo(), f.clave.Formulario(), gsPlan});
  }
  Modelo::Evento fin(m);
  return grabada;
}

void Formulario911::Form_Click() {
  if (m.iAccion == 0) BarraEstado("", "");
  else if (m.iAccion == 1) BarraEstado(m.sRuc, m.sRazon);
}

void Formulario911::CargaComboZona() {
  std::vector<std::string> items = {vb::Space(115)};
  for (const esquema::FilaCodigo& fila : esquema::TablaCodigos(Base(), "030").Filas())
    items.push_back(vb::Mid(fila.funcion, 1, 25) + vb::Space(100) + fila.argumento);
  m.SetComboItems(C::CmbZona, std::move(items));
}

void Formulario911::ListaTipoDocDistribucion() {
  for (const esquema::FilaCodigo& fila :
       esquema::TablaCodigos(Base(), "044").Filas({.por = esquema::OrdenCodigos::Por::ValorArgumento})) {
    if (vb::Mid(fila.funcion, 88, 1) != "1") continue;
    vista_->ItemValorColumna(C::grdDistribucion, "tipo_doc", vb::Val(fila.argumento), vb::Mid(fila.funcion, 32, 12));
  }
}

// ---- Identification tab ----

void Formulario911::pCargaIdent(int iAccion) {
  if (iAccion == 0) {
    CargaComboRuc();
    vista_->AnchoListaCombo(C::CmbRuc, 65);
    // The combo keeps its place in the layout beside the taxpayer number's box.
    BarraEstado("", "");
    m.SetEnabled(C::txtNumRUC, false);
    m.SetVisible(C::txtNumRUC, false);
    m.SetEnabled(C::CmbRuc, true);
    m.SetVisible(C::CmbRuc, true);
    m.SetEnabled(C::TxtRazon, false);
    m.SetEnabled(C::TxtTelefono, true);
    m.SetEnabled(C::Label1, 15, false);
    m.SetEnabled(C::Label1, 9, false);
    m.SeleccionaOpcion(C::OptLeyAmazonia, 0);
    m.SeleccionaOpcion(C::OptUbicAmazonia, 0);
    controlador_->Dispara(C::OptLeyAmazonia, Evento::Click, 0);
    controlador_->Dispara(C::OptUbicAmazonia, Evento::Click, 0);
    return;
  }
  if (iAccion != 1) return;
  BarraEstado(m.sRuc, m.sRazon);
  m.SetEnabled(C::CmbRuc, false);
  m.SetVisible(C::CmbRuc, false);
  m.SetEnabled(C::txtNumRUC, false);
  m.SetEnabled(C::TxtRazon, false);
  m.SetEnabled(C::TxtTelefono, true);
  m.SetTextoControl(C::txtNumRUC, m.sRuc);
  if (m.TextoControl(C::TxtRazon) == m.sRazon) TxtRazon_Change();  // the same name loads all the same
  else m.SetTextoControl(C::TxtRazon, m.sRazon);
  m.SetEnabled(C::FraPlan, false);
  m.SetEnabled(C::OptPlan, 1, false);
  m.SetEnabled(C::OptPlan, 2, false);
  // The zone and the representative's document type by boxes 209 and 225: the first item that
  // matches, else the combo as it is.
  const auto selecciona = [this](Control combo, int casilla, bool alFinal) {
    const std::string buscado = vb::Trim(m.Texto(casilla));
    const auto& items = m.ComboItems(combo);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string clave = alFinal ? vb::Right(items[i], 2) : vb::Left(items[i], 2);
      if (clave == buscado) {
        m.SetComboListIndex(combo, static_cast<int>(i));
        return;
      }
    }
  };
  selecciona(C::CmbZona, 209, true);
  selecciona(C::cboTipDocRepLegal, 225, false);
  EmpujaRespuestas();
  Calcular113(f);
  gsTasaRenta = f.tasaRenta;
  // The stored tax back; a stored "0" stays "0".
  const std::string tasa = m.Respuesta(113);
  m.SetTexto(113, tasa);
  m.SetTexto(113, vb::Format(std::string_view(tasa), kPicImporte));
}

void Formulario911::EmpujaRespuestas() {
  // The answers as loaded: a pushed answer's handler may record another answer (a forced No),
  // which is not what the declaration holds.
  const auto respuestas = Respuestas();
  std::vector<std::string> cargadas;
  cargadas.reserve(respuestas.size());
  for (const DefRespuesta& r : respuestas) cargadas.push_back(vb::Trim(m.Respuesta(r.casilla)));
  const std::string caja137 = vb::Trim(m.Respuesta(137));
  for (std::size_t i = 0; i < respuestas.size(); ++i) {
    const DefRespuesta& r = respuestas[i];
    const std::string& v = cargadas[i];
    switch (r.codificacion) {
      case Codificacion::SiNo:
      case Codificacion::Zona:
        if (v == "0" || v == "1") {
          m.SeleccionaOpcion(r.control, v == "1" ? 1 : 0);
          if (r.codificacion == Codificacion::Zona) m.SetEnabled(C::CmdZona1, true);
        }
        break;
      case Codificacion::Moneda:
        if (v == "1" || v == "2") m.SeleccionaOpcion(r.control, v == "2" ? 2 : 1);
        break;
      case Codificacion::Check:
        if (v == "0" || v == "1") m.SetCheck(r.control, r.indice, v == "1" ? 1 : 0);
        break;
      case Codificacion::Plan:
        if (v == "1" || v == "2") {
          m.SeleccionaOpcion(r.control, v == "2" ? 2 : 1);
          gsPlan = v;
        }
        break;
      case Codificacion::Arrastre:
        if (v == "0" || v == "1") {
          m.SetFrameVisible(C::FrameArrastre2005, true);
          m.SeleccionaOpcion(r.control, v == "1" ? 1 : 0);
        }
        break;
      case Codificacion::Rectifica:
        if (v == "0") {
          m.SeleccionaOpcion(r.control, 0);
          if (m.Opcion(C::OptBeneficiosTrib) == -1) m.SetEnabled(C::Label1, 9, false);
        } else if (v == "1") {
          m.SeleccionaOpcion(r.control, 1);
        }
        // Box 137 (refund or application of a balance in favour) comes back with the answer.
        if (caja137 == "1" || caja137 == "2") m.SetTexto(137, m.Respuesta(137));
        break;
      case Codificacion::Autos:
        if (v == "0") {
          m.SeleccionaOpcion(r.control, 0);
          DeshabilitaVehiculos();
        } else if (v == "1") {
          m.SeleccionaOpcion(r.control, 1);
        } else if (v.empty()) {
          DeshabilitaVehiculos();
        }
        break;
      case Codificacion::Sistema:
        if (v == "A" || v == "B") m.SeleccionaOpcion(r.control, v == "B" ? 1 : 0);
        break;
    }
  }
}

void Formulario911::DeshabilitaVehiculos() {
  for (int i = 0; i <= 2; ++i) m.SetEnabled(C::cmdVehiculos, i, false);
  m.SetEnabled(C::grdVehiculos, false);
  for (int n : {876, 877}) {
    m.SetTexto(n, "");
    m.SetEnabled(n, false);
    m.SetFondo(n, Fondo::Sistema);
  }
}

void Formulario911::CargaComboRuc() {
  const codigos_tabla::ConsultaSql consulta = codigos_tabla::SqlContribuyentes(f.clave.Formulario());
  std::vector<std::string> items;
  for (auto rs = Base().OpenSnapshot(consulta.sql, consulta.params); !rs.Eof(); rs.MoveNext())
    items.push_back(vb::Trim(vb::Left(rs["DOC_ID_D"].toText(), 11)) + vb::Space(7) + rs["NOMBRE"].toText());
  m.SetComboItems(C::CmbRuc, std::move(items));
}

bool Formulario911::HayFilasDe(const std::string& ruc) {
  jet::Database& db = Base();
  if (esquema::Filas(db, "CAB", ClaveTrabajo(ruc)).Cuenta({{"CNUMERO", jet::Value("0")}}) > 0) return true;
  std::vector<std::string> tablas;
  for (const auto* familias : {&esquema::Familias(), &esquema::FamiliasPrevias()})
    for (const esquema::Familia& familia : *familias)
      if (!familia.trabajo.empty()) tablas.push_back(familia.trabajo);
  // The working tables that keep the taxpayer's number: rows an annex window added for it. (The
  // trial balance's table is seeded by every opening, and the monthly rows come with the header
  // their assistant adds: neither tells what the user entered.)
  for (const std::string& tabla : tablas) {
    const auto columnas = esquema::Columnas(tabla);
    const bool conRuc = std::any_of(columnas.begin(), columnas.end(),
                                    [](const std::string& c) { return jet::SameName(c, "DOC_ID_D"); });
    if (conRuc && !db.Lookup("SELECT 1 FROM " + tabla + " WHERE DOC_ID_D = ?", {ruc}).isNull()) return true;
  }
  return false;
}

void Formulario911::VuelveAlAceptado() {
  const auto& items = m.ComboItems(C::CmbRuc);
  const auto it = std::find_if(items.begin(), items.end(),
                               [&](const std::string& i) { return vb::Trim(vb::Left(i, 11)) == rucAceptado_; });
  restaurandoRuc_ = true;
  m.SetComboListIndex(C::CmbRuc, it == items.end() ? -1 : static_cast<int>(it - items.begin()));
  restaurandoRuc_ = false;
}

void Formulario911::CmbRuc_Click() {
  if (restaurandoRuc_) return;
  const std::string item = m.ComboTexto(C::CmbRuc);
  const std::string ruc = vb::Trim(vb::Left(item, 11));
  if (m.iAccion != 0) {
    m.SetTextoControl(C::TxtRazon, vb::Mid(item, 16, 50));
    vista_->AnchoControl(C::CmbRuc, 1370);
    vista_->AnchoListaCombo(C::CmbRuc, 65);
    return;
  }
  // The taxpayer accepted already, picked again: nothing changes.
  if (!ruc.empty() && ruc == rucAceptado_ && m.sRuc == ruc) {
    Foco("TxtTelefono");
    return;
  }
  // Rows of the taxpayer accepted before would be saved under the new one: refused.
  if (!rucAceptado_.empty() && ruc != rucAceptado_ && HayFilasDe(rucAceptado_)) {
    std::string mensaje = kMensajeFilasDelAceptado;
    mensaje.replace(mensaje.find("%s"), 2, rucAceptado_);
    ui::MsgBox(mensaje, ui::vbExclamation, kTituloFrm911);
    VuelveAlAceptado();
    Foco("CmbRuc");
    return;
  }
  // A taxpayer that already has a declaration for the year and form: refused before anything
  // of it is loaded.
  const esquema::ClaveDeclaracion clave = ClaveTrabajo(ruc);
  if (esquema::Filas(Base(), "CAB", clave).Cuenta() > 0) {
    m.SetTab(C::SSTab1, 0);
    m.sPuedeRegistrar = "N";
    ui::MsgBox(kMensajeYaExiste, ui::vbCritical, kTituloFrm911);
    Foco("CmbRuc");
    m.sRuc.clear();
    ActualizaClave();
    return;
  }
  // A taxpayer whose declaration another program holds open: refused before anything of it is
  // read or written, the combo back on the taxpayer accepted before, whose mark stays. Taken,
  // the mark of the one accepted before is let go, and the trial balance built before a
  // taxpayer was accepted becomes this one's declaration's, both in one transaction: a failure
  // leaves the pick unaccepted and the marks as they were. A pick of no taxpayer marks nothing
  // and moves nothing: the trial balance stays the form's own until a taxpayer is accepted.
  bool abiertaEnOtro = false, balancePasado = false;
  if (!ruc.empty()) {
    std::optional<jet::Transaction> transaccion;
    if (TieneBase()) transaccion.emplace(Base());
    abiertaEnOtro = !marca_.Toma(clave);
    if (!abiertaEnOtro) {
      balancePasado = PasaBalanceAlContribuyente(*controlador_, clave);
      if (transaccion) transaccion->Commit();
    }
  }
  if (abiertaEnOtro) {
    ui::MsgBox(esquema::MensajeAbiertaEnOtro(clave), ui::vbExclamation, kTituloFrm911);
    VuelveAlAceptado();
    Foco("CmbRuc");
    return;
  }
  // Accepted: its own rows are loaded.
  m.sRuc = ruc;
  ActualizaClave();
  const std::string nombre = vb::Mid(item, 16, 50);
  if (m.TextoControl(C::TxtRazon) == nombre) TxtRazon_Change();  // the same name loads all the same
  else m.SetTextoControl(C::TxtRazon, nombre);
  // Shown, with boxes 240 to 243, over what the loading of the taxpayer's boxes left.
  if (balancePasado) MuestraBalance(*controlador_);
  vista_->AnchoControl(C::CmbRuc, 1370);
  vista_->AnchoListaCombo(C::CmbRuc, 65);
  m.sPuedeRegistrar = "S";
  rucAceptado_ = ruc;
  Foco("TxtTelefono");
  BarraEstado(ruc, vb::Trim(m.TextoControl(C::TxtRazon)));
  m.AlgunCambio = true;
}

// ---- Loading ----

void Formulario911::TxtRazon_Change() {
  if (CargaDeclaracion()) return;
  for (int n : Modelo::vCasillas())
    if (n < 359 || n > 390) m.SetTexto(n, "");
}

bool Formulario911::CargaDeclaracion() {
  jet::Database& db = Base();
  ActualizaClave();
  bool hayFilas = false;
  {
    std::vector<std::pair<std::string, std::string>> guardadas;
    auto [donde, params] = f.clave.Donde();
    for (auto rs = db.OpenSnapshot("SELECT CASILLA, I_VALOR FROM " + f.clave.Tabla("DET") + " WHERE " + donde +
                                       " ORDER BY CASILLA",
                                   params);
         !rs.Eof(); rs.MoveNext())
      guardadas.emplace_back(vb::Trim(rs["CASILLA"].toText()), vb::Trim(rs["I_VALOR"].toText()));
    hayFilas = !guardadas.empty();
    if (m.bCargando && carga_ == CargaCasillas::EnLote) {
      // While the form loads, the stored boxes are one batch and the chain runs once per row of
      // its table that they touch (LoteCarga).
      std::vector<int> casillas;
      casillas.reserve(guardadas.size());
      for (const auto& [casilla, valor] : guardadas) casillas.push_back(static_cast<int>(vb::Val(casilla)));
      LoteCarga lote(m, casillas);
      for (std::size_t i = 0; i < guardadas.size(); ++i) {
        MuestraCasilla(guardadas[i].first, guardadas[i].second);
        lote.Tras(i);
      }
      lote.Termina();
    } else {
      // A taxpayer picked for a new declaration loads box by box, each box's chain marking it
      // (and the form asked to, CargaCasillas::PorCasilla).
      for (const auto& [casilla, valor] : guardadas) MuestraCasilla(casilla, valor);
    }
  }
  if (hayFilas) m.SetTextoControl(C::txtmail, m.Respuesta(580) + m.Respuesta(581) + m.Respuesta(582));
  // The header of the taxpayer on screen: none for a new declaration.
  const std::string ruc = vb::Trim(m.TextoControl(C::txtNumRUC));
  const auto cabecera = ClaveDe(ruc);
  auto [donde, params] = cabecera.Donde();
  auto rs = db.OpenSnapshot("SELECT bcolibrad, nrocheque FROM " + cabecera.Tabla("CAB") + " WHERE " + donde, params);
  if (!rs.Eof()) {
    if (!rs["bcolibrad"].isNull()) m.codigobanco = rs["bcolibrad"].toText();
    m.numerocheque = vb::Trim(rs["nrocheque"].toText());
  }
  return hayFilas;
}

void Formulario911::MuestraCasilla(std::string_view casilla, std::string_view valor) {
  const int n = static_cast<int>(vb::Val(vb::Trim(casilla)));
  if (n <= 0 || DeOtraPantalla(n)) return;
  const std::string texto(valor);
  const double numero = vb::Val(texto);
  if (Modelo::EsTxtValor(n)) {
    if (n == 137) {
      m.SetTexto(137, texto);
      m.SetRespuesta(137, texto);
    } else if (Deduccion(n)) {
      m.SetTexto(n, vb::Format(std::fabs(numero), kPicDeduccion));
      if (n == 138) Calcular505_138y139(f);
    } else if (ConSigno(n)) {
      m.SetTexto(n, vb::Format(numero, kPicConSigno));
    } else if (TextoTal(n)) {
      m.SetTexto(n, texto);
    } else if (n == 146 || n == 227) {
      // 227 holds the donations list's total: shown as the list writes it.
      m.SetTexto(n, vb::Format(std::fabs(numero), kPicImporte));
    } else if (n == 208) {
      m.SetTexto(n, vb::Format(std::fabs(numero), "########"));
    } else {
      m.SetTexto(n, vb::Format(std::string_view(texto), kPicImporte));
      if (n == 113 || n == 120) m.SetRespuesta(n, texto);
    }
    return;
  }
  for (const ComboCasilla& c : kCombosCodigo) {
    if (c.casilla != n) continue;
    // The item whose code matches, else the blank first item: one selection, one Click.
    const auto& items = m.ComboItems(c.combo);
    if (items.empty()) return;
    const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
      return listas_param::ClaveFinal(item, 1) == vb::Trim(texto);
    });
    m.SetComboListIndex(c.combo, it == items.end() ? 0 : static_cast<int>(it - items.begin()));
    return;
  }
  for (const TextoCasilla& t : kTextos) {
    if (t.casilla != n) continue;
    m.SetTextoControl(t.control, texto);
    return;
  }
  switch (n) {
    case 812:
      m.sUbigeo = texto;
      m.SetTextoControl(C::TxtUbigeo, texto);
      return;
    case 239:
      m.SetTextoControl(C::mkeFechaReorganiza,
                        vb::Mid(texto, 7, 2) + "/" + vb::Mid(texto, 5, 2) + "/" + vb::Mid(texto, 1, 4));
      return;
    case 580:
    case 581:
    case 582:
      m.SetRespuesta(n, vb::Trim(texto));
      return;
    case 599:
      m.formapago = texto;
      return;
    case 806:
      if (m.bHistorico) m.SetTextoControl(C::TxtNumOrdenE, 1, texto);
      return;
    case 871:
      if (texto == "0") {
        m.SeleccionaOpcion(C::OptRectifica, 0);
      } else {
        m.SeleccionaOpcion(C::OptRectifica, 1);
        // Each concept ticked ("1") or not ("0", or no character); another character leaves
        // its check box as it is.
        for (const auto& [control, posicion] : {std::pair{C::ChkRenta, 1}, std::pair{C::ChkITF, 2}}) {
          const std::string c = vb::Mid(texto, static_cast<std::size_t>(posicion), 1);
          if (c.empty() || c == "0" || c == "1") m.SetCheck(control, c == "1" ? 1 : 0);
        }
      }
      return;
    default:
      break;
  }
  if (n >= 430 && n <= 438) {
    gaDistribucion(FilaDistribucion(n), n) = texto;
    return;
  }
  if (Modelo::EsRespuesta(n)) m.SetRespuesta(n, texto);
}

}  // namespace declaracion
