// The declaration window: a thin view of the declaration form (formulario911.h). Its widgets
// are built from the layout (disposicion.h) and follow the model through the one binder
// (enlace.h); what the user does goes to the model, whose rules run there. The opener
// (ModObjetos::AbreDeclaracion) sets its public members, then shows it modally: the opening
// runs first, and the window shows only when it succeeded.
//
// The program builds the window once and keeps it for every opening (ReservaFrm911): after a
// declaration the window takes a new form (Reinicia), whose model its widgets read whole, so
// that nothing of the declaration before stays on screen or bound to a grid.
#pragma once

#include <QDialog>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "constructor.h"
#include "controlador.h"
#include "formulario911.h"
#include "mod_objetos.h"
#include "validacion.h"
#include "ventanas.h"

class QLineEdit;

namespace vista911 {
class Enlace;
class EventosFormulario;
class PestanasVentana;
}
namespace ui {
class ComboBox;
}

class Frm911 : public QDialog, public ModObjetos::Ventana, private declaracion::PuertoVista {
 public:
  // `db` is the shared database (goBaseDatos in the program).
  explicit Frm911(jet::Database* db, QWidget* parent = nullptr);
  ~Frm911() override;

  // ---- The opener's interface: iAccion, sRuc, sRazon, bHistorico, sCorrel, sNumControl,
  // AlgunCambio ----
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  // Runs the opening, then, when it succeeded, shows the window modally until it closes.
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  // The opening alone: false when a statement failed (it was reported).
  bool Abre();
  // Made ready for another declaration: a new form in place of the one shown, the widgets
  // reset from its model, the grids let go of their rows, the help lines empty, the pages
  // scrolled to their tops, the sizes the form gave controls put back. The window must be
  // hidden.
  void Reinicia();
  // The database the window was given.
  jet::Database* BaseDatos() const { return db_; }
  // The window becomes active again (a window it opened has closed): Form_Activate.
  void Activa();

  declaracion::Formulario911& Datos() { return *datos_; }
  // What the last "&Validar" of the window found; none before the first.
  const std::optional<declaracion::ResultadoValidacion>& UltimaValidacion() const { return ultimaValidacion_; }
  const vista911::Vistas& Vistas() const { return vistas_; }
  ui::TextBox* TxtValor(int casilla) const;
  // A grid's value items that the opening gave, applied to its columns once the grid shows
  // rows.
  void AplicaColumnas(declaracion::Control grilla);

 public:
  // The help lines at the window's foot.
  QLineEdit* TxtAyuda = nullptr;
  QLineEdit* TxtAyuda1 = nullptr;

 protected:
  void reject() override;
  void showEvent(QShowEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;

 private:
  // What the form asks of its window.
  void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                            const std::string& formulario) override;
  void UbicaForm(int left, int top, int height, int width) override;
  void PunteroEspera(bool on) override;
  void AnchoListaCombo(declaracion::Control combo, int caracteres) override;
  void AnchoControl(declaracion::Control c, int twips) override;
  void ItemValorColumna(declaracion::Control grilla, const std::string& columna, double valor,
                        const std::string& texto) override;
  void MuestraUbigeo(const std::string& titulo, const std::string& zona, std::string& codigo) override;
  void CierraVentana() override;
  void AbreDetalleBalance(const std::string& codigo, const esquema::ClaveDeclaracion& clave) override;
  void AbreTransferencia(const std::string& ruc, const std::string& razonSocial,
                         const esquema::ClaveDeclaracion& clave) override;
  void GeneraArchivoBalance(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo,
                            const esquema::ClaveDeclaracion& clave) override;
  void MuestraGrilla(declaracion::Control grilla, int fila) override;


  void CargaBancos();
  // The public members the opener sets, on the current form's model.
  void ExponeMiembros();
  QWidget* Pie(vista911::Constructor& constructor);
  // The grids on the data controls the opening bound, with their descriptors.
  void MuestraGrillas();
  // The layout's command buttons and grids forwarded to the controller: a click (but of the
  // buttons the window answers itself), a grid's double click and its current row.
  void EnlazaControlador();
  // Runs a forwarded event as one user event, then shows the grids' current rows the
  // controller placed.
  template <class F>
  void AlControlador(F&& accion);
  void SincronizaGrillas();

  jet::Database* db_;
  std::unique_ptr<declaracion::Formulario911> datos_;
  std::optional<declaracion::ResultadoValidacion> ultimaValidacion_;
  vista911::Vistas vistas_;
  std::unique_ptr<vista911::Enlace> enlace_;
  vista911::EventosFormulario* eventos_ = nullptr;  // owned by the window
  vista911::PestanasVentana* pestanas_ = nullptr;   // owned by the window
  // The sizes of the widgets whose width the form set, as the layout made them.
  std::map<QWidget*, std::pair<QSize, QSize>> tamanos_;
  std::map<ui::ComboBox*, int> anchosLista_;  // the least width of the combos' lists, as made
  ModObjetos::MiembrosPublicos miembros_;
  // Value items by grid and column.
  std::map<declaracion::Control, std::map<std::string, std::vector<std::pair<double, std::string>>>> items_;
  bool activado_ = false;
  // The grids' rows move by code (a binding, a refresh, a placing): the controller's rows
  // follow them, and no row-change handler runs.
  bool moviendoGrillas_ = false;
  std::optional<ventanas::RelojDeArena> reloj_;  // from the opening's second step to its 26th
};

// The program's declaration window, built at its first opening and lent to each opening after
// it: the factory that app/dc917 registers with ModObjetos::RegistraDeclaracion. The loan shows
// the window over the active window; when the opener lets the loan go the window is made ready
// for the next declaration (Frm911::Reinicia). An opening while the window is lent (one opened
// from inside it), or over another database than the window's, gets a window of its own, as
// every opening did before.
class ReservaFrm911 {
 public:
  ReservaFrm911();
  ~ReservaFrm911();
  ReservaFrm911(const ReservaFrm911&) = delete;
  ReservaFrm911& operator=(const ReservaFrm911&) = delete;

  ModObjetos::Declaracion Presta();
  // Builds the window ahead of the first opening, on the program's database (the program asks
  // once its main window waits for the user), so that the first opening finds it built as every
  // later one does. Nothing without a database, or while the window is built on it or lent.
  void Prepara();
  // The kept window (none before the first opening or Prepara).
  Frm911* Ventana() const { return ventana_.get(); }

 private:
  class Prestamo;
  void Devuelve();

  std::unique_ptr<Frm911> ventana_;
  bool prestada_ = false;
};
