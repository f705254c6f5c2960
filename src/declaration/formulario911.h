// The declaration form without its window: the model of its boxes and controls, the chain of
// its box calculations, and the procedures that open it, set up its identification tab, let
// the user pick the taxpayer of a new declaration and load a stored declaration into it. The
// window (Frm911) shows this model and hands the user's edits to it; the box driver
// (tools/casillas) runs it without any window.
//
// What only a window can do (the status bar, its placement, the widths of combo lists, the
// captions and value lists of grid columns) is asked of a PuertoVista; without one nothing is
// shown. Messages go through the modal host. Every value reaches the database as a bound
// parameter.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "balance_comprobacion.h"
#include "calculos.h"
#include "cadena.h"
#include "controlador.h"
#include "database.h"
#include "datos_formulario.h"
#include "declaracion_en_curso.h"
#include "marcas_apertura.h"
#include "modelo.h"
#include "puerto_trabajo.h"
#include "puerto_vista.h"

namespace declaracion {

class PuertoDatosJet;
class DatosValidacionJet;
class VistaModelo;
struct Validador;
struct ResultadoValidacion;

// One step of the opening (Form_Load), as the table of steps names it.
enum class EstadoPaso : std::uint8_t {
  Propio,     // runs here
  Constante,  // nothing to run: the model or the grids' descriptors hold it from their start
  Omitido,    // dropped: it only yielded to the window's pending events
};

struct PasoApertura;

// How the opening loads the stored boxes (CargaDeclaracion while the form is loading).
enum class CargaCasillas : std::uint8_t {
  EnLote,      // one batch: the chain runs once per row of its table that the boxes touch
  PorCasilla,  // each box's chain as its text is written, as the form loaded before (tests compare)
};

// What its handlers see of it is DeclaracionEnCurso.
class Formulario911 : public DeclaracionEnCurso {
 public:
  // `db` (the shared database) must outlive the form; without one the form can be driven
  // but neither opened nor loaded.
  explicit Formulario911(jet::Database* db, PuertoVista* vista = nullptr,
                         CargaCasillas carga = CargaCasillas::EnLote);
  ~Formulario911() override;
  Formulario911(const Formulario911&) = delete;
  Formulario911& operator=(const Formulario911&) = delete;

  Modelo m;
  // What the calculations work on: the model, the data port, the declaration's key.
  Formulario f{m};
  // The notices of the changes of the open declaration's rows written through the form.
  esquema::Avisos avisos;
  // The data controls over the working tables, which the opening binds and the grids show.
  DatosFormulario datos;
  // The trial balance's column totals, when the opening found a chart of accounts chosen.
  std::optional<SumasBalance> sumasBalance;

  // ---- Opening (Form_Load and the events of the window) ----
  // The steps of the opening, in their order.
  static const std::vector<PasoApertura>& PasosApertura();
  // Runs the opening for the members the opener set (iAccion; sRuc, sRazon, bHistorico,
  // sCorrel, sNumControl), its statements in one transaction. A failing statement is shown
  // ("Error Número : " n LF description, titled with the form's caption), nothing it wrote
  // stays, and the result is false: the window must not open. The declaration of a taxpayer is
  // first marked open in this program (esquema::MarcaApertura, in the same transaction): when
  // another program holds it open, that is shown (esquema::MensajeAbiertaEnOtro) before
  // anything of it is read or copied, nothing is written, and the result is false.
  bool Form_Load();
  // Each time the window becomes active: the transfer-pricing tab hidden, the status bar, the
  // focus, the location code of the picker.
  void Form_Activate();
  // A click on the bare form, or the form itself receiving the focus: the status bar.
  void Form_Click();
  void Form_GotFocus() { Form_Click(); }

  // ---- Leaving ----
  // "&Salir", the close box and Esc (salida_formulario.h): true when the window is to close.
  // Yes to the save question runs CmdGrabar_Click; the window closes only when the save
  // completed.
  bool CmdCancelar_Click();

  // ---- Checking and saving (the hourglass while they work, not while they ask) ----
  // "&Validar" (validacion.h): the whole check listed into the viewer, or the message that the
  // declaration has no inconsistencies; what the check found.
  ResultadoValidacion CmdValidar_Click();
  // "&Grabar" (grabacion.h), the taxpayer number of the save from CmbRuc for a new declaration,
  // else from txtNumRUC: true when the declaration, or a sent copy's order number, was stored.
  // A registered order number unloads the form (PuertoVista::CierraVentana): nothing of the
  // form may be used after that.
  bool CmdGrabar_Click();
  // The checks over this form: its model, the model's controls and the working tables.
  Validador& Validacion();

  // ---- Identification tab and taxpayer choice ----
  void pCargaIdent(int iAccion);
  void CargaComboRuc();
  // The user picked an item of CmbRuc (also when code selects one). An accepted taxpayer's
  // declaration is marked open in this program, and the one accepted before let go; a taxpayer
  // whose declaration another program holds open is refused with the message, the combo back
  // on the taxpayer accepted before and nothing else changed.
  void CmbRuc_Click() override;

  // ---- Loading ----
  // The name box changed: the stored declaration of sRuc is loaded, or, when it has no box
  // rows, the saved boxes are emptied (but 359 to 390).
  void TxtRazon_Change() override;
  // Loads the box rows of the declaration in box order, then the payment data of its header;
  // true when it has box rows.
  bool CargaDeclaracion();
  // Places one stored value (its box as stored, "015") into its box, control or field. A box
  // of another screen, box 0 and a box this form has nowhere to place are skipped.
  void MuestraCasilla(std::string_view casilla, std::string_view valor);

  // ---- Fillers of the opening ----
  void CargaComboZona();
  void ListaTipoDocDistribucion();

  // The controller: the handlers of the form's questions, sections and tabs.
  Controlador& controlador() { return *controlador_; }
  // The shared database the form was given (none: nullptr).
  jet::Database* BaseDatos() const override { return db_; }
  // The working declaration's key of taxpayer `ruc` in the year and form of the form's key: the
  // rows of the form's taxpayer as the model holds it (m.sRuc), of another one picked, or of
  // the non-domiciled list's.
  esquema::ClaveDeclaracion ClaveTrabajo(const std::string& ruc) const override;
  // The key of taxpayer `ruc`'s declaration as the form shows it: the sent copy's when it shows
  // one, in the year and form of the form's key.
  esquema::ClaveDeclaracion ClaveDe(const std::string& ruc) const override;

  // Tells the rows of `aviso` changed, as a committed change is told: a window outside the
  // form wrote them (nothing without a database).
  void AvisaCambio(const esquema::Aviso& aviso) override;

  // The trial balance holds amounts (an import must ask first).
  bool bBalanceConDatos = false;

  // The shared database (error 91 when the form has none).
  jet::Database& Base() override;
  bool TieneBase() const override { return db_ != nullptr; }
  // The taxpayer number as the screen shows it: CmbRuc's for a new declaration, else
  // txtNumRUC's.
  std::string RucEnPantalla() const override;
  // The working key of the trial balance: f.clave for an opened declaration; for a new one the
  // working key of its taxpayer (m.sRuc), or, while it has none, the form's own key without a
  // taxpayer (BalanceSinContribuyente), taken at its first use and held while the form lives.
  esquema::ClaveDeclaracion ClaveBalance() override;

  // ---- The rest of what the handlers see (DeclaracionEnCurso) ----
  Modelo& ModeloCasillas() override { return m; }
  Formulario& FormularioCalculos() override { return f; }
  DatosFormulario& Datos() override { return datos; }
  void PoneSumasBalance(const SumasBalance& sumas) override { sumasBalance = sumas; }
  bool BalanceTieneDatos() const override { return bBalanceConDatos; }
  void MarcaBalanceConDatos(bool conDatos) override { bBalanceConDatos = conDatos; }

 private:
  // The steps' own work.
  void UbicaVentana();
  void PunteroEspera();
  void ReiniciaEstadoCompartido();
  void PestanaIdentificacion();
  void EmpiezaCarga();
  void CombosZonaYDocumento();
  void VaciaDistribucion();
  void CombosDeCodigos();
  void PagoSinElegir();
  void OcultaPestanas();
  void MarcoNumeroOrden();
  void CopiaActa();
  void VaciaDetalleEstados();
  void IdentificacionSegunAccion();
  void NumeroOrdenEnviada();
  void TerminaCarga();
  void ValoresItf();
  void CopiasTrabajo();
  void GrillaVehiculos();
  void Calcular128y131();
  void SinCambios();
  void PunteroNormal();
  void ImpuestoRenta();
  void Repone120();
  void Activa120();
  void BloqueoEnviadaPrimero();
  void BloqueoEnviadaSegundo();

  // The counterparties' working rows the opening empties before the boxes load (nothing reads
  // them until the copies): emptied with the copies, and only when the copies refill another
  // declaration's rows (those of this key the copy writes, or finds written, itself).
  std::optional<esquema::ClaveDeclaracion> vaciaContrapartes_;

  // The form's own key of a new declaration's trial balance before its taxpayer (ClaveBalance).
  std::optional<BalanceSinContribuyente> sinContribuyente_;
  BalanceSinContribuyente& SinContribuyente();

  // The key of the declaration as the members name it now.
  void ActualizaClave();
  // The key under which the working copies are made: the taxpayer number as the screen shows it.
  esquema::ClaveDeclaracion ClaveEnPantalla() const;
  void BarraEstado(const std::string& ruc, const std::string& nombre);
  void Foco(std::string control);
  // A stored answer pushed into its control.
  void EmpujaRespuestas();
  void DeshabilitaVehiculos();
  // Rows of the taxpayer accepted for a new declaration that picking another would carry over:
  // a header that an assistant added ("0" as row control code), or working rows of an annex.
  bool HayFilasDe(const std::string& ruc);

  jet::Database* db_;
  // The declaration this form holds open, marked so in the family's database.
  esquema::MarcaApertura marca_;
  PuertoVista* vista_;
  CargaCasillas carga_;
  PuertoVista sinVista_;
  std::unique_ptr<PuertoDatosJet> datos_;
  std::unique_ptr<Cadena> cadena_;
  std::unique_ptr<PuertoTrabajo> trabajo_;
  std::unique_ptr<Controlador> controlador_;
  std::unique_ptr<VistaModelo> vistaValidacion_;
  std::unique_ptr<DatosValidacionJet> datosValidacion_;
  std::unique_ptr<Validador> validador_;
  std::string rucAceptado_;     // the taxpayer a pick of a new declaration accepted last
  bool restaurandoRuc_ = false;  // CmbRuc is being put back on that taxpayer
  // The declaration of the taxpayer the members name marked open here (none for a new
  // declaration, whose taxpayer is not chosen yet): false when another program holds it.
  bool MarcaLaDeclaracion();
  // CmbRuc put back on the taxpayer accepted before (none: no item).
  void VuelveAlAceptado();
};

struct PasoApertura {
  int numero;
  std::string_view nombre;
  EstadoPaso estado;
  void (Formulario911::*accion)() = nullptr;  // the step's own work (estado Propio)
};

}  // namespace declaracion
