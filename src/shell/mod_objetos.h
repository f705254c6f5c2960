// The detail-window dispatcher and the openers of the program's central windows, with the
// read of one stored box.
//
// The shell sits below every window these procedures open: the windows register themselves
// here when the program starts (app/dc917/main.cpp), and the shell knows them only through
// the small interface Ventana. The main window opens the declaration form, the print chooser
// and the lists of declarations through these openers too. What is registered is kept in the
// shared state (goRegistroVentanas).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "clave_declaracion.h"
#include "contrato_detalle.h"
#include "miembro.h"
#include "value.h"

class Frm911;

namespace ui {
class TextBox;
}

namespace ModObjetos {

// An element of a parameter array: a text, a number, a Boolean, or a text box (which stands
// for its displayed text wherever its text is read). The box must outlive the call.
using Elemento = std::variant<std::string, double, bool, ui::TextBox*>;
using Parametros = std::vector<Elemento>;

// A runtime error of a conversion or of a window, with the runtime's number.
class Error : public std::runtime_error {
 public:
  Error(int numero, const std::string& descripcion) : std::runtime_error(descripcion), numero_(numero) {}
  int numero() const { return numero_; }

 private:
  int numero_;
};

// A window that the dispatcher or an opener creates, fills, shows modally and reads back.
class Ventana {
 public:
  virtual ~Ventana();
  // Sets the public member `nombre`. Plain value: shows nothing and loads nothing.
  virtual void SetMiembro(std::string_view nombre, const Miembro& valor) = 0;
  // Shows the window modally; returns when it has closed or hidden itself.
  virtual void MuestraModal() = 0;
  // After the window closed: a public member, or the displayed text of a named field.
  virtual Miembro Lee(std::string_view nombre) const = 0;
};

// The report viewer: besides showing a page file, it prints one without showing anything.
class VisorReporte : public Ventana {
 public:
  virtual void pDesencripta(std::string_view archivo, std::string_view modo) = 0;
};

// A window's public members by name, bound to the window's own variables; fields are read
// through a function that gives their displayed text. A window can serve SetMiembro and Lee
// from it. Setting an unknown name or a value of another type raises Error 438 or 13.
class MiembrosPublicos {
 public:
  template <class T>
  void Expone(std::string nombre, T* variable) {
    static_assert(std::is_constructible_v<Miembro, T>);
    miembros_[std::move(nombre)] = {
        [variable](const Miembro& v) {
          if (!std::holds_alternative<T>(v)) throw Error(13, "No coinciden los tipos");
          *variable = std::get<T>(v);
        },
        [variable] { return Miembro(*variable); }};
  }
  void ExponeCampo(std::string nombre, std::function<std::string()> texto);

  void Asigna(std::string_view nombre, const Miembro& valor);
  Miembro Lee(std::string_view nombre) const;

 private:
  struct Acceso {
    std::function<void(const Miembro&)> asigna;  // empty for a field
    std::function<Miembro()> lee;
  };
  const Acceso& Busca(std::string_view nombre) const;
  std::map<std::string, Acceso, std::less<>> miembros_;
};

// ---- Registration, by the program at start ----

template <class T>
using Fabrica = std::function<std::unique_ptr<T>()>;

// Binds a dispatch key of the detail contract to its window. An empty factory unbinds it.
// A key the contract does not have throws std::invalid_argument.
void RegistraVentana(std::string_view clave, Fabrica<Ventana> fabrica);

// The declaration form: the window, and the same object as the program's Frm911 (for goFrm911).
struct Declaracion {
  std::unique_ptr<Ventana> ventana;
  Frm911* frm911 = nullptr;
};
// `prepara`, when given, builds ahead what the form's first opening would otherwise build (its
// window): PreparaDeclaracion runs it.
void RegistraDeclaracion(std::function<Declaracion()> fabrica, std::function<void()> prepara = {});
void RegistraImpresion(Fabrica<Ventana> fabrica);   // the print chooser FrmTipPrnR
void RegistraVisor(Fabrica<VisorReporte> fabrica);  // the report viewer frmPreview
// The lists of the working declarations (FrmContAbrir) and of the sent ones (FrmContAbrirEnv).
void RegistraContAbrir(Fabrica<Ventana> fabrica);
void RegistraContAbrirEnv(Fabrica<Ventana> fabrica);

// The trial balance: its two windows, which the declaration form opens itself rather than by a
// dispatch key, and its text export. Each is made for the declaration open in the form (its
// key), whose working trial balance it reads and writes.
struct Balance {
  using Fabrica = std::function<std::unique_ptr<Ventana>(const esquema::ClaveDeclaracion& clave)>;
  Fabrica detalle;        // the account editor frmDetalleBalance
  Fabrica transferencia;  // the import window frmTransferencia
  std::function<void(const std::string& sRucArchivo, const std::string& sRuc, const std::string& sTitulo,
                     const esquema::ClaveDeclaracion& clave)>
      archivo;
};
void RegistraBalance(Balance balance);

// Forgets every registered window (tests).
void QuitaRegistros();

// ---- The detail contract, as data ----

// The contract's types are in contrato_detalle.h. Each window's descriptor states its terms; the
// windows' registry, which lies above the dispatcher, declares them here at start, before it
// registers the windows.

// Declares the contract of key `contrato.clave`: a second declaration of a key replaces the
// first, and what DeclaraMiembros added to it. std::invalid_argument for an empty key or window.
void DeclaraContrato(Contrato contrato);

// The contract of every declared key, in the order declared.
const std::vector<Contrato>& ContratoDetalle();

// Further members a window's descriptor declares (an entry's key fields): added to the declared
// contract of `clave`, each in the order of the element it reads; a second call for a key
// replaces what the first added.
// std::invalid_argument for a key the contract does not have or a member it sets already.
void DeclaraMiembros(std::string_view clave, std::vector<Asignacion> miembros);

// ---- The dispatcher ----

// Values an opener hands a window beyond the arguments (the row chosen in a list), by the
// member's name; the contract names the members that take them (Fuente::Entrega).
using Entregas = std::vector<std::pair<std::string, std::string>>;

// Opens the window bound to `sObjeto` by the detail contract: a fresh instance, its members
// set in the contract's order from the arguments and elements, shown modally; returns its
// result: a text (its sTotal, the text of a named field, or "" for windows that return
// nothing) or a number (its dTotal). Empty (Null) when no key matches (exact comparison).
// A key whose window is not registered says that `sQueVe` (what the user asked it from: "El
// asistente de la casilla 127", "La opción Nuevo de la sección Alquileres Pagados") is not
// available yet (ui::NotAvailable) and returns Empty; so does an error while members are set
// or the window runs (shown as "Error Número : <n>" LF <description>, titled "Error al Abrir
// <window>").
jet::Value AbreDetalle(const std::string& sRuc, std::int16_t iAccion, const std::string& sObjeto,
                       const std::string& sTotal, const std::string& sCasilla, bool bHistorico,
                       const std::string& sCorrel, const Parametros& aParametros,
                       std::string_view sQueVe = "Esta opción", const Entregas& entregas = {});
// Whether the window of dispatch key `sObjeto` is registered.
bool HayDetalle(const std::string& sObjeto);

// ---- The openers (each blocks while its window is open; errors are shown, not raised; a
// window that is not registered is said not to be available yet, named by the command or
// list the user knows it by: "La opción Imprimir aún no está disponible.") ----

// The declaration form: iAccion 0 a new declaration (the array is not read; the chart of
// accounts gsPlan is cleared, so that nothing of the previous declaration's chart reaches it);
// 1 a stored one, from [0] RUC, [1] name, [2] sent-copy flag and, for a sent copy, [3]
// correlative and [4] control number. goFrm911 refers to the form exactly while it is open.
void AbreDeclaracion(std::int16_t iAccion, const Parametros& aParametros);
// What the declaration form registered to build ahead, run once the database is open and the
// main window waits for the user (MDIFrm::Load asks for the first pass of the event loop after
// it). Nothing without a registration; what fails here is left to the form's first opening,
// which builds it again and reports what fails.
void PreparaDeclaracion();
// The print chooser on the working declarations (False) or on the sent copies (True).
void AbreImpresion(bool bHistorico);
// The list of the working declarations, to modify (iOpcion 1) or to delete (3) one.
void AbreContAbrir(std::int16_t iOpcion);
// The list of the sent declarations, in the mode that giOpcionMenu and gbRecupera give.
void AbreContAbrirEnv();
// The trial balance's account editor on the working trial balance of declaration `clave`,
// showing the account `sCodigoCuenta` first (its member of that name).
void AbreDetalleBalance(const std::string& sCodigoCuenta, const esquema::ClaveDeclaracion& clave);
// The trial balance's import window for the open declaration `clave`, its file named after the
// taxpayer `sRuc` (its members sRuc and sRazonSocial).
void AbreTransferencia(const std::string& sRuc, const std::string& sRazonSocial, const esquema::ClaveDeclaracion& clave);
// The trial balance's text export of declaration `clave`: the file named after `sRucArchivo`,
// `sRuc` in its header, its messages titled `sTitulo`. An export that is not registered is
// "La ventana ..." as above.
void GeneraArchivoBalance(const std::string& sRucArchivo, const std::string& sRuc, const std::string& sTitulo,
                          const esquema::ClaveDeclaracion& clave);
// Shows the report page file `sNombreArchivo` (of gsRutaRpt) when sTipo is exactly "Vprevia",
// else prints it without showing anything.
// With `paginas` (the first and last page, 1 on), the viewer is given that range as its
// members iPaginaDesde and iPaginaHasta.
struct PaginasReporte {
  std::int16_t desde = 0, hasta = 0;
};
void MuestraReporte(const std::string& sNombreArchivo, const std::string& sTipo,
                    std::optional<PaginasReporte> paginas = std::nullopt);

// The stored value (text) of box `sCasilla` of the working declaration (DET), or of its sent
// copy `sCorrel` (HDET) when bHistorico; "0" when there is no such row. A database error is
// shown ("Error al Leer la Casilla <n>") and gives Empty.
jet::Value ValorCasilla(const std::string& sCasilla, const std::string& sRuc, const std::string& sPeriodo,
                        const std::string& sFormulario, bool bHistorico, const std::string& sCorrel);

}  // namespace ModObjetos
