// The entry of one row of a detail register without a window: the fields of its descriptor
// with the value each one was loaded or cleared to and the value it holds now (which gives the
// modified test and "&Salir"'s question), the members the dispatcher set, the checks in their
// order, the duplicate test of a new row, the lookup of the row and its write through the
// register's repository in one transaction (told to the notices it was given).
//
// The window (frm_entrada_detalle.h) shows the fields and puts what the user does into the
// model; the model puts a loaded or cleared value into the window through `VistaEntrada`. With
// no view the model holds the values itself, so that tests drive every descriptor without a
// widget.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "descriptor_entrada.h"
#include "filas.h"
#include "miembro.h"

namespace anexos {

// Where the model puts the values it loads or clears. After each call the model holds every
// field's value as the view shows it (a field's own rules may have changed others).
class VistaEntrada {
 public:
  virtual ~VistaEntrada() = default;
  // A loaded value: a key field's from its member, another field's from the stored row (a
  // list's item chosen by its code, an option or check box by its code).
  virtual void Pon(const CampoEntrada& c, const std::string& valor) = 0;
  // A key field emptied because the row to change is not stored.
  virtual void Vacia(const CampoEntrada& c) = 0;
  // The whole entry cleared for the next row.
  virtual void Limpia() = 0;
};

// A refused entry: the message, whether it is a warning (exclamation icon) and the control that
// takes the focus ("" none).
struct Rechazo {
  std::string mensaje;
  std::string_view foco{};
  bool aviso = false;
};

class EntradaDetalle {
 public:
  using Miembros = std::map<std::string, ModObjetos::Miembro, std::less<>>;

  // The entry of a row of `d`'s register on `db`, its writes told to `avisos`.
  EntradaDetalle(const DescriptorEntrada& d, jet::Database& db, esquema::Avisos& avisos);
  // The notices looked up at each write (a window's surroundings may give them later).
  EntradaDetalle(const DescriptorEntrada& d, jet::Database& db, std::function<esquema::Avisos&()> avisos);

  const DescriptorEntrada& Descriptor() const { return d_; }
  // The dispatcher's members (the declarant, the action, the key values) and one of them set.
  Miembros& Valores() { return valores_; }
  const Miembros& Valores() const { return valores_; }
  void PonMiembro(std::string_view nombre, ModObjetos::Miembro valor);

  // ---- What the descriptors' checks and written values read ----
  // A field's value (an option array's or a list's: the chosen code, "" none); std::logic_error
  // for a control the descriptor has no field for.
  std::string Texto(std::string_view control) const;
  std::string Trim(std::string_view control) const;
  const std::string& Ruc() const;  // the declarant (sRuc)
  std::string Miembro(std::string_view nombre) const;  // a member as text
  int Accion() const;
  bool Agregando() const { return Accion() == d_.alta.accionNueva; }
  bool Cambiando() const { return d_.cambio.accionCambio < 0 ? !Agregando() : Accion() == d_.cambio.accionCambio; }
  bool Historico() const;  // opened for a sent copy
  // The declaration the entry serves: the working one, or the sent copy sCorrel (bHistorico).
  esquema::ClaveDeclaracion Clave() const;
  // The chosen document-type item of a list (the blank item when none is chosen).
  TipoDocItem TipoDoc(std::string_view control) const;
  bool Habilitado(std::string_view control) const;
  // The chosen option of an option array or item of a list (-1 none), and a list's chosen
  // item as it reads ("" none).
  int Eleccion(std::string_view control) const;
  const std::string& Item(std::string_view control) const;
  // The register's rows of the open declaration, through their repository.
  esquema::Filas Filas(std::optional<esquema::Copia> copia = std::nullopt) const;
  esquema::Avisos& Avisos() const { return avisos_(); }
  jet::Database& Base() const { return db_; }  // the database the register's rows are on

  // ---- The values ----
  // A field's value as it now stands (what the user typed or chose); a list's document-type
  // item and a field's enabled state beside it.
  void Pon(std::string_view control, std::string valor);
  void PonTipoDoc(std::string_view control, const TipoDocItem& t);
  void PonHabilitado(std::string_view control, bool habilitado);
  void PonEleccion(std::string_view control, int indice, std::string item = {});
  // The values as they stand become the ones the modified test compares with.
  void Recuerda();
  // The entry cleared for the next row, through `vista` when given (without one: boxes emptied,
  // options and check boxes cleared unless kept, lists without a choice); then remembered.
  void Limpia(VistaEntrada* vista = nullptr);
  // Whether a field that marks changes differs from what it was loaded or cleared to (or the
  // loaded row counts as modified).
  bool Modificado() const;
  // "&Salir"'s question when the entry is modified and not a sent copy; "" none.
  std::string_view Pregunta() const;

  // ---- Checks and the row ----
  // The first check that fails, in the descriptor's order; none when all pass.
  std::optional<Rechazo> Valida() const;
  // A new row refused: the key's duplicate, then the further tests in order; none when free.
  // jet::Error when the lookup fails.
  std::optional<Rechazo> Duplicado() const;
  // Whether the row of the key the fields hold is stored (jet::Error when the lookup fails).
  bool Existe() const;
  // The row to change loaded: the key fields from their members, the rest from the stored row
  // in the descriptor's order (a field the entry does not write is not loaded); a row no longer
  // stored leaves the key empty. Puts through `vista` when given.
  void Carga(VistaEntrada* vista = nullptr);
  // Writes the row in one transaction: changed when stored, added otherwise (a correlative
  // numbered and handed back through its member); the row control code over it. jet::Error
  // when a statement fails (nothing written).
  void Graba();

 private:
  struct Valor {
    std::string guardado;
    std::string editado;
    TipoDocItem tipoDoc{};
    bool habilitado = true;
    int eleccion = -1;
    std::string item;
  };
  Valor& Campo(std::string_view control);
  const Valor& Campo(std::string_view control) const;
  void PonCargado(VistaEntrada* vista, const CampoEntrada& c, const std::string& valor);
  jet::Value Escrito(const CampoEntrada& c) const;
  jet::Value ValorClave(const CampoEntrada& c) const;
  jet::Value DeMiembro(const ColumnaMiembro& m) const;
  // The row's equalities beyond the declaration's key: the fixed and member columns, the key
  // fields' current values and the correlative (the next free one when adding).
  esquema::Igualdades Igualdades(esquema::Filas& filas) const;

  const DescriptorEntrada& d_;
  jet::Database& db_;
  std::function<esquema::Avisos&()> avisos_;
  Miembros valores_;
  std::map<std::string, Valor, std::less<>> campos_;
  bool modificadoCargado_ = false;
};

}  // namespace anexos
