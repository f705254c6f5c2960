// The list window of a detail register (the donations of box 227, the reorganised companies of
// box 278 and the lists that follow them), built from its descriptor: a read-only grid over the
// declaration's rows of one working table, a total (a count, or the sum of one column's value),
// "&Nuevo" and "&Modificar", which open the register's entry window through the dispatcher,
// "&Eliminar" with its question, and "&Salir", which hands the total back. After an action the
// list is read again and the total recomputed; the first row becomes current, after
// "&Modificar" the row at the place it had. A sent copy keeps only browsing and "&Salir".
#pragma once

#include <QDialog>
#include <QLabel>
#include <functional>
#include <map>
#include <optional>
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
  std::string_view columna{};
  bool fecha = false;
  std::string_view miembro{};  // when not empty: the member's text in place of a column
};

class FrmListaDetalle;

// A further total beside the first: its caption, box, the column whose values it sums and the
// sum's picture.
struct TotalLista {
  std::string_view rotulo;
  std::string_view caja;
  std::string_view sumaDe;
  std::string_view formato;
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
  // ---- Later additions ----
  std::vector<ColumnaMiembro> seleccionMiembros{};  // columns equal to a member (the box served)
  std::vector<ColumnaFila> nuevo{};  // when not empty, the elements "&Nuevo" passes (members or empty)
  std::string_view importar{};       // the key "&Importar" opens (action 0) before "&Salir"; "" none
  std::vector<ColumnaFila> elementosImportar{};
  std::string_view resultado{};        // a member that reads the total box's text as it stands
  std::string_view formatoResultado{};  // the picture sTotal is handed back in, when not formatoTotal's
  bool lineaTitulo = false;            // a title line (lblTitulo) above the grid
  // At load, before the rows are read: the captions and help topic by the members.
  std::function<void(FrmListaDetalle&)> alCargar{};
  // A member passed to the entry window as the dispatcher's total argument ("" an empty text).
  std::string_view totalEntrada{};
  // The column whose empty value in the current row means no row is chosen ("" the first).
  std::string_view columnaElegida{};
  // Further totals after the first, left to right, each computed with it. A total box whose
  // name the key's contract reads back is exposed by that name.
  std::vector<TotalLista> otrosTotales{};
  // The actions "&Nuevo" and "&Modificar" open the entry window with.
  int accionNuevo = 1;
  int accionModificar = 2;
  bool eliminarSinIcono = false;  // the delete question without the question icon
};

// Every list window's descriptor.
const std::vector<const DescriptorLista*>& ListasDetalle();
const DescriptorLista& ListaDonaciones();
const DescriptorLista& ListaEmpresasReorg();
const DescriptorLista& ListaContrapartes();
const DescriptorLista& ListaFuenteExt();
const DescriptorLista& ListaAmazonia();
// The norm-based credits and other additions or deductions, one descriptor per variant
// ("136", "125", "129", "546", "554", "1", "2"); none for another box.
const DescriptorLista* ListaCreditos(std::string_view casilla);

class FrmListaDetalle : public VentanaAsistente, public ModObjetos::Ventana {
 public:
  explicit FrmListaDetalle(const DescriptorLista& d, Entorno entorno = {}, QWidget* parent = nullptr);
  ~FrmListaDetalle() override;

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  void Form_Load();
  // The list read again and the totals recomputed (a change of its rows was told).
  void Sigue();
  // `fila` made current (the first when past).
  void Coloca(int fila = 0);

  ui::ListGrid* grdDetalleCasilla = nullptr;
  ui::TextBox* total = nullptr;
  ui::CommandButton* cmdAccion[4] = {};  // Nuevo, Modificar, Eliminar, Salir
  declaracion::ControlDatos dtaDatos{"dtaDatos"};
  int HelpContextID = 0;
  ui::CommandButton* cmdImportar = nullptr;  // cmdAccion(4), when the list imports
  ui::Frame* marco = nullptr;
  QLabel* lblTitulo = nullptr;  // when the list has a title line
  QLabel* lblDesTot = nullptr;
  std::string Miembro(std::string_view nombre) const;  // a member as text
  // The register's rows of the open declaration, through their repository (a write is told to
  // the notices the window was given), and the list's equalities beyond the declaration's key.
  esquema::Filas Filas() const;
  esquema::Igualdades Seleccion() const;
  // A total box by its name (the first or a further one); none for another name.
  ui::TextBox* CajaTotal(std::string_view nombre) const;

 private:
  void Construye();
  void Nuevo_Click();
  void Modificar_Click();
  void Eliminar_Click();
  void Salir_Click();
  void Total();
  bool HayFila() const;
  jet::Value Celda(const ColumnaFila& c) const;
  void Abre(int accion, const ModObjetos::Parametros& elementos);
  void AbreClave(std::string_view clave, int accion, const ModObjetos::Parametros& elementos);
  ModObjetos::Parametros Elementos(const std::vector<ColumnaFila>& columnas) const;
  void Importar_Click();

  const DescriptorLista& d_;
  Entorno entorno_;
  std::map<std::string, ModObjetos::Miembro, std::less<>> valores_;
  ModObjetos::MiembrosPublicos miembros_;
  std::vector<ui::TextBox*> otrosTotales_;  // as the descriptor's further totals
  std::optional<int> oyente_;  // listening to the notices of the register's rows
};

}  // namespace anexos
