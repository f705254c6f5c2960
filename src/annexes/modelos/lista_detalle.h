// The list of a detail register without a window: the declaration's rows of its working table
// (and its selection), read through the register's repository and read again after every
// committed change of them; the totals over the rows read; the refusal of a new row past the
// limit; the delete of a row by its key in one transaction; the total handed back on leaving.
// The window (frm_lista_detalle.h) shows the rows in its grid and opens the entry window.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datos_formulario.h"
#include "descriptor_lista.h"
#include "filas.h"
#include "miembro.h"

namespace anexos {

class ListaDetalle {
 public:
  using Miembros = std::map<std::string, ModObjetos::Miembro, std::less<>>;

  // The list of `d`'s register on `db`, following the changes told to `avisos`.
  ListaDetalle(const DescriptorLista& d, jet::Database& db, esquema::Avisos& avisos);
  // The notices looked up when the rows are read (a window's surroundings may give them later).
  ListaDetalle(const DescriptorLista& d, jet::Database& db, std::function<esquema::Avisos&()> avisos);
  ~ListaDetalle();
  ListaDetalle(const ListaDetalle&) = delete;
  ListaDetalle& operator=(const ListaDetalle&) = delete;

  const DescriptorLista& Descriptor() const { return d_; }
  Miembros& Valores() { return valores_; }
  const Miembros& Valores() const { return valores_; }
  void PonMiembro(std::string_view nombre, ModObjetos::Miembro valor);
  std::string Miembro(std::string_view nombre) const;  // a member as text
  bool Historico() const;  // opened for a sent copy
  // The declaration the list serves: the working one, or the sent copy sCorrel (bHistorico).
  esquema::ClaveDeclaracion Clave() const;

  // The register's rows of the open declaration, through their repository, and the list's
  // equalities beyond the declaration's key.
  esquema::Filas Filas() const;
  esquema::Avisos& Avisos() const { return avisos_(); }  // the notices the list follows
  esquema::Igualdades Seleccion() const;

  // Reads the rows; from then on every committed change of the register's rows (an entry's
  // write, a delete, an import), whoever makes it, reads them again and runs `alCambiar`.
  void Lee();
  declaracion::ControlDatos& Datos() { return datos_; }
  const declaracion::ControlDatos& Datos() const { return datos_; }
  long Cuenta() const { return datos_.RecordCount(); }
  std::function<void()> alCambiar;

  // The first total's text (the rows counted, or the sum in its picture; "" a sum of nothing)
  // and further total `i`'s.
  std::string Total() const;
  std::string OtroTotal(std::size_t i) const;
  // "&Nuevo"'s refusal once the list holds its limit of rows; none below it.
  std::optional<std::string> Limite() const;
  // Deletes the row whose key columns (the descriptor's `eliminar`) hold `celdas`, beyond the
  // declaration's key and the selection, in one transaction. jet::Error when it fails.
  void Borra(const std::vector<jet::Value>& celdas);
  // The total handed back as sTotal from the total box's text `total`.
  void Resultado(const std::string& total);

 private:
  const DescriptorLista& d_;
  jet::Database& db_;
  std::function<esquema::Avisos&()> avisos_;
  Miembros valores_;
  declaracion::ControlDatos datos_{"dtaDatos"};
  esquema::Avisos* escucha_ = nullptr;  // the notices listened to, and the listener
  int oyente_ = 0;
};

}  // namespace anexos
