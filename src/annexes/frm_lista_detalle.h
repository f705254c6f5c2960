// The list window of a detail register (the donations of box 227, the reorganised companies of
// box 278 and the lists that follow them), built from its descriptor: a read-only grid over the
// declaration's rows of one working table, a total (a count, or the sum of one column's value),
// "&Nuevo" and "&Modificar", which open the register's entry window through the dispatcher,
// "&Eliminar" with its question, and "&Salir", which hands the total back. After an action the
// list is read again and the total recomputed; the first row becomes current, after
// "&Modificar" the row at the place it had. A sent copy keeps only browsing and "&Salir".
#pragma once

#include <QDialog>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "basic_controls.h"
#include "datos_formulario.h"
#include "entorno.h"
#include "frm_entrada_detalle.h"
#include "grillas_formulario.h"
#include "list_grid.h"
#include "mod_objetos.h"
#include "text_box.h"
#include "ventana_asistente.h"

namespace anexos {

// A column of the current row that a button passes on or deletes by; a date column is passed
// as its "dd/mm/yyyy" text and matched as a date value. An empty column: an empty element.
struct ColumnaFila {
  std::string_view columna;
  bool fecha = false;
};

struct DescriptorLista {
  std::string_view clave;    // the dispatch key
  std::string_view ventana;  // the window's name
  std::string_view titulo;
  std::string_view marco;    // the frame's caption around the grid
  int ayuda = 0;
  std::string_view tabla;    // the working table, rows by the declaration's key (TIP_DOC_D 6)
  std::vector<ColumnaFija> seleccion{};  // beyond the declaration's key
  std::string_view columnasExtra{};      // read beside the table's columns ("<expr> AS <name>")
  declaracion::DescriptorGrilla grilla;  // the grid's columns
  std::string_view rotuloTotal;
  std::string_view cajaTotal;            // the total box's name
  std::string_view sumaDe{};             // the column whose values are summed; "" counts the rows
  std::string_view formatoTotal{};       // the sum's picture
  std::size_t limite = 0;                // rows at which "&Nuevo" refuses; 0 none
  std::string_view mensajeLimite{};      // followed by the number of rows
  std::string_view entrada;              // the entry window's dispatch key
  std::vector<ColumnaFila> modificar;    // the elements "&Modificar" passes, by column
  std::vector<ColumnaFila> eliminar;     // the row's key after the declaration's and selection
  std::size_t elementosNuevo = 2;        // empty elements "&Nuevo" passes
};

// Every list window's descriptor.
const std::vector<const DescriptorLista*>& ListasDetalle();
const DescriptorLista& ListaDonaciones();
const DescriptorLista& ListaEmpresasReorg();

class FrmListaDetalle : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  explicit FrmListaDetalle(const DescriptorLista& d, Entorno entorno = {}, QWidget* parent = nullptr);
  ~FrmListaDetalle() override;

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  void Form_Load();
  // The list read again and the total recomputed; `fila` made current (the first when past).
  void Relee(int fila = 0);

  ui::ListGrid* grdDetalleCasilla = nullptr;
  ui::TextBox* total = nullptr;
  ui::CommandButton* cmdAccion[4] = {};  // Nuevo, Modificar, Eliminar, Salir
  declaracion::ControlDatos dtaDatos{"dtaDatos"};
  int HelpContextID = 0;

 private:
  void Construye();
  void Nuevo_Click();
  void Modificar_Click();
  void Eliminar_Click();
  void Salir_Click();
  void Total();
  bool HayFila() const;
  std::string Condicion(jet::Params& p) const;
  jet::Value Celda(const ColumnaFila& c) const;
  void Abre(int accion, const ModObjetos::Parametros& elementos);

  const DescriptorLista& d_;
  Entorno entorno_;
  std::map<std::string, ModObjetos::Miembro, std::less<>> valores_;
  ModObjetos::MiembrosPublicos miembros_;
};

}  // namespace anexos
