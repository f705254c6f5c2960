// The list window of a detail register (the donations of box 227, the reorganised companies of
// box 278 and the lists that follow them), built from its descriptor (descriptor_lista.h) over
// the window-free list model (lista_detalle.h): a read-only grid over the model's rows, a total (a count, or the sum of one column's value),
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
#include "descriptor_lista.h"
#include "entorno.h"
#include "frm_entrada_detalle.h"
#include "grillas_formulario.h"
#include "list_grid.h"
#include "lista_detalle.h"
#include "mod_objetos.h"
#include "text_box.h"
#include "ventana_asistente.h"

namespace anexos {


class FrmListaDetalle : public VentanaAsistente, public ModObjetos::Ventana {
  // First, so that the rows it holds are there for the members below.
  Entorno entorno_;
  ListaDetalle modelo_;

 public:
  FrmListaDetalle(const DescriptorLista& d, Entorno entorno, QWidget* parent = nullptr);
  ~FrmListaDetalle() override;

  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override;
  void MuestraModal() override;
  ModObjetos::Miembro Lee(std::string_view nombre) const override;

  void Form_Load();
  // `fila` made current (the first when past).
  void Coloca(int fila = 0);

  ui::ListGrid* grdDetalleCasilla = nullptr;
  ui::TextBox* total = nullptr;
  ui::CommandButton* cmdAccion[4] = {};  // Nuevo, Modificar, Eliminar, Salir
  declaracion::ControlDatos& dtaDatos;  // the model's rows
  int HelpContextID = 0;
  ui::CommandButton* cmdImportar = nullptr;  // cmdAccion(4), when the list imports
  ui::Frame* marco = nullptr;
  QLabel* lblTitulo = nullptr;  // when the list has a title line
  QLabel* lblDesTot = nullptr;
  std::string Miembro(std::string_view nombre) const;  // a member as text
  ListaDetalle& Modelo() { return modelo_; }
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
  void Total();  // the total boxes show the model's totals
  bool HayFila() const;
  jet::Value Celda(const ColumnaFila& c) const;
  void Abre(int accion, const ModObjetos::Parametros& elementos);
  void AbreClave(std::string_view clave, int accion, const ModObjetos::Parametros& elementos);
  ModObjetos::Parametros Elementos(const std::vector<ColumnaFila>& columnas) const;
  void Importar_Click();

  const DescriptorLista& d_;
  ModObjetos::MiembrosPublicos miembros_;
  std::vector<ui::TextBox*> otrosTotales_;  // as the descriptor's further totals
};

}  // namespace anexos
