// What the entry windows that identify someone by a document share: the document-type list of
// code table 044 and its choice (the number box's length, emptied, the type's long name shown),
// the number box's keys by the type's data kind, the name boxes' keys, the amount box and its
// stored value, and the RUC checks.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frm_entrada_detalle.h"

namespace anexos::documento {

// Fills a list with the document types marked at `posicionMarca` (a blank first item when
// asked).
std::function<void(ui::ComboBox&)> Tipos(int posicionMarca, bool blancoPrimero);
// A code-table list, the description first, ordered by code (columnaOrden 1) or description (2).
std::function<void(ui::ComboBox&)> Parametros(std::string_view tabla, int longitud, int columnaOrden = 1);
// The countries of code table 976 but "9589", by name, each item's code after its name.
std::function<void(ui::ComboBox&)> Paises();

// The choice of a document type: the number box takes the type's length (15 with none) and is
// emptied, the description box shows the type's long name.
void TipoElegido(FrmEntradaDetalle& f, std::string_view tipo, std::string_view numero, std::string_view descripcion);

// Widens the box `caja` (never narrows it) so that the part of any item of the list `lista`
// that a choice shows there, `parte` of the item, shows whole by the box's font.
void AnchoParaElegidos(FrmEntradaDetalle& f, std::string_view lista, std::string_view caja,
                       const std::function<std::string(std::string_view)>& parte);

// The number box: Enter moves on; any other key upper-cased; a digits-only type takes digits
// and Backspace, any other digits, A-Z and Backspace.
std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Numero(std::string_view tipo);
// A name box: upper-cased keys that TeclaLetra(persona) takes; Enter moves on.
std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Nombre(bool persona);
// The same, its text trimmed when the box is left.
std::function<void(FrmEntradaDetalle&, ui::TextBox&)> NombreRecortado(bool persona);
// A number box that takes no key, Enter included, before the list `tipo` has a type chosen:
// "Tipo de Documento Inválido", the focus to the list; after that the keys go to `filtro`.
std::function<void(FrmEntradaDetalle&, ui::TextBox&)> NumeroTrasTipo(
    std::string_view tipo, std::function<void(FrmEntradaDetalle&, ui::TextBox&)> filtro);

// Someone described by a business name or by a person's names, as an option array (0 the
// business name, 1 the names) chooses: the controls.
struct Descripcion {
  std::string_view opciones, razon, paterno, materno, nombres;
};
bool EsRazon(const EntradaDetalle& f, const Descripcion& d);
bool EsPersona(const EntradaDetalle& f, const Descripcion& d);
// The name as one text: the business name, or "paternal maternal, names" cut to 60.
jet::Value NombreORazon(const EntradaDetalle& f, const Descripcion& d);
// A key in a number box of one point at most: Enter moves on, any other key goes through
// FiltraNumerico with the point allowed, a second point is dropped (false in those cases); the
// box then takes `sinPunto` characters without a point, `conPunto` with one (true).
bool ConUnPunto(ui::TextBox& t, int& k, int sinPunto, int conPunto);
// A company's name: Enter moves on; the keys normalised by FiltraTecla, then blank, A-Z, a-z,
// 0-9 and Backspace only.
void LetrasYDigitos(FrmEntradaDetalle&, ui::TextBox& t);
// A list whose keys run `antes` on the item chosen at that moment (none: nothing) and then go
// to the list; Enter moves on when `enterMueve`, else does nothing; its drop-down list `ancho`
// characters wide, set again at each key.
std::function<void(FrmEntradaDetalle&, ui::ComboBox&)> Lista(int ancho, std::function<void(FrmEntradaDetalle&)> antes,
                                                             bool enterMueve = false);
// The description box of a code-table list with the code first: `largo` characters of the
// chosen item from `desde` (empty with none chosen), shown from their start.
std::function<void(FrmEntradaDetalle&)> Describe(std::string_view lista, std::string_view caja, int desde = 18,
                                                 int largo = 60);
// A report or registration number: upper-cased; "-" and what TeclaAlfanumerica takes.
void Codigo(FrmEntradaDetalle&, ui::TextBox& t);
// An amount box: Enter moves on, the keys through FiltraNumerico(0, 0, 0).
void Importe(FrmEntradaDetalle&, ui::TextBox& t);
// A box shown but never typed in (the type's long name).
void SoloLectura(FrmEntradaDetalle&, ui::TextBox& t);

// The chosen type's code as the number stored (Null with none chosen).
jet::Value CodigoTipo(const EntradaDetalle& f, std::string_view tipo);
// The code of a code-table list as the number stored.
jet::Value CodigoNumero(const EntradaDetalle& f, std::string_view lista);
// The amount's numeric value as plain text, trimmed ("0050000" is 50000).
std::function<jet::Value(const EntradaDetalle&)> ImporteCorto(std::string_view control);

// The checks of an identity document, in order: a type chosen, a number typed, the number
// fitting the type, and for a RUC a valid one that is not the declarant's (`mismoRuc`).
std::vector<ReglaEntrada> ReglasDocumento(std::string_view tipo, std::string_view numero, std::string_view mismoRuc);
// Fields or checks in the order given, one list after another.
template <class T>
std::vector<T> Une(std::initializer_list<std::vector<T>> listas) {
  std::vector<T> todo;
  for (const auto& l : listas) todo.insert(todo.end(), l.begin(), l.end());
  return todo;
}

// The key document of a row of a working table (tip_documento, num_documento; the members
// sTipDocumento and sNumDocumento): the list cboTipoDoc of the types marked at position 89, the
// type's long name txtDescDoc and the number txtNumDoc; the opener hands the type in element
// `elemento` and the number in the next.
std::vector<CampoEntrada> CamposDocumento(int elemento);

// A technical report's number (txtNumInforme, a key: sNumInfTecnico) and date (mkeFecInfTecnico).
// The opener hands the number in element `elemento`.
std::vector<CampoEntrada> CamposInforme(bool derecha, int elemento);
// Who issued it: the name (txtDesNomRazon) and the professional registration (txtNumColegiatura).
std::vector<CampoEntrada> CamposEmisor();

// The tax unit in force for the fiscal year; a failed read is reported and counts as none.
double UitVigente();

// Whether a date box holds a prompt character (empty or partly typed).
bool Incompleta(const EntradaDetalle& f, std::string_view fecha);

// The checks of a technical report (txtNumInforme, mkeFecInfTecnico), in order: a number typed,
// not dashes only, a complete date, a real one (`invalida`), from 1950 to 2500 (`fueraDeRango`),
// not after today.
std::vector<ReglaEntrada> ReglasInforme(std::string_view invalida, std::string_view fueraDeRango);

}  // namespace anexos::documento
