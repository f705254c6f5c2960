/*
 * Dresses a list grid from a declarative descriptor: the control's model becomes the source first,
 * unlisted columns are hidden if the descriptor asks for it, and then each listed column gets its
 * own settings. The source has to come first because the columns are looked up by name afterwards.
 * The trial balance totals are written by a separate function into columns already in the grid.
 */
#include "aplica_grilla.h"

#include <QHeaderView>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "combos.h"
#include "vb.h"

namespace declaracion {
namespace {

// The descriptor's fields in capitals: fields are compared without regard to case.
std::vector<std::string> Listadas(const DescriptorGrilla& d) {
  std::vector<std::string> campos;
  campos.reserve(d.columnas.size());
  for (const ColumnaGrilla& c : d.columnas) campos.push_back(vb::UCase(c.campo));
  return campos;
}

}  // namespace

void AplicaGrilla(ui::ListGrid& grilla, const ControlDatos& datos, const DescriptorGrilla& d,
                  std::string_view periodo) {
  // The columns are moved, shown and captioned one by one: the grid is laid out once, after.
  const ui::ListGrid::GeometryBatch lote(grilla);
  grilla.SetSource(datos.Modelo());
  if (!datos.Modelo()) return;
  grilla.SetColumnFooters(d.pies);
  if (d.soloListadas) {
    const std::vector<std::string> listadas = Listadas(d);
    for (int i = 0; i < grilla.ColumnCount(); ++i)
      if (std::find(listadas.begin(), listadas.end(), vb::UCase(grilla.Columns(i).Name())) == listadas.end())
        grilla.Columns(i).SetVisible(false);
  }
  QHeaderView* cabecera = grilla.horizontalHeader();
  int posicion = 0;
  for (const ColumnaGrilla& c : d.columnas) {
    ui::GridColumn& columna = grilla.Columns(c.campo);
    if (!c.tituloTrasPeriodo.empty())
      columna.SetCaption(std::string(c.titulo) + std::string(periodo) + std::string(c.tituloTrasPeriodo));
    else if (!c.titulo.empty())
      columna.SetCaption(c.titulo);
    columna.SetVisible(c.visible);
    if (!c.formato.empty()) columna.SetNumberFormat(c.formato);
    // A column given neither fixed items nor a code table keeps the list it had.
    if (!c.items.empty() || c.codigos) columna.ClearValueItems();
    for (const ItemValor& item : c.items)
      columna.AddValueItem(QString::fromUtf8(item.valor.data(), static_cast<qsizetype>(item.valor.size())),
                           item.texto);
    if (c.codigos)
      combos::ListaParamGrilla(grilla, c.campo, c.codigos->tabla, c.codigos->inicio, c.codigos->largo,
                               c.codigos->numerica, c.codigos->marca);
    if (!c.pie.empty()) columna.SetFooterText(c.pie);
    // Places fill from the left, hidden listed columns included: listing C, A over a grid A, B, C
    // moves C from 2 to 0, then A from 1 to 1, giving C, A, B. The visual index is read afresh
    // because each move shifts other columns.
    if (d.soloListadas) cabecera->moveSection(cabecera->visualIndex(columna.ColIndex()), posicion++);
  }
}

// Total i goes to the column named at the same place in kImportesBalance, so both must keep one
// order.
void PiesBalance(ui::ListGrid& grilla, const SumasBalance& s) {
  for (std::size_t i = 0; i < s.size(); ++i) grilla.Columns(kImportesBalance[i]).SetFooterText(TextoSuma(s[i]));
}

}  // namespace declaracion
