/*
 * Fills combos and grid columns with rows read from the code tables through the shared
 * goBaseDatos, and moves a combo's selection to the item with a given key. For combos,
 * listas_param builds the item texts and Llena puts them in; grid columns get their value items
 * straight from the table rows in ListaGrilla. The selectors differ only in the key function they
 * hand to Selecciona.
 */
#include "combos.h"

#include <QVariant>

#include "combo_box.h"
#include "list_grid.h"
#include "recordset.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "vb.h"

namespace {

// Error 91 is thrown before the pointer is dereferenced. The callers build the item list as an
// argument of Llena, so when this or the query throws, the combo has not been cleared and keeps
// its items.
jet::Database& Base() {
  if (!goBaseDatos) throw jet::Error::Of(91);
  return *goBaseDatos;
}

void Llena(ui::ComboBox& combo, const std::vector<std::string>& items) {
  combo.Clear();
  for (const std::string& item : items) combo.AddItem(item);
}

// Only `valor` is trimmed here; the key is compared exactly as `clave` returns it. The item is
// selected before it is compared, which is why the last one stays selected after a failed search.
void Selecciona(ui::ComboBox& combo, std::string_view valor, const auto& clave) {
  if (combo.ListCount() == 0) return;
  const std::string buscado = vb::Trim(valor);
  for (int i = 0; i < combo.ListCount(); ++i) {
    combo.SetListIndex(i);
    if (clave(combo.List(i)) == buscado) return;
  }
}

// A negative int cast straight to size_t would become a huge position or length; here -1 becomes
// 0.
std::size_t Cuantos(int n) { return n < 0 ? 0 : static_cast<std::size_t>(n); }

void ListaGrilla(ui::ListGrid& grilla, std::string_view columna, std::string_view tabla, int inicio, int longitud,
                 bool valoresNumericos, int marca = 0) {
  ui::GridColumn& destino = grilla.Columns(columna);
  for (const esquema::FilaCodigo& fila :
       esquema::TablaCodigos(Base(), tabla).Filas({.por = esquema::OrdenCodigos::Por::ValorArgumento})) {
    const std::string& codigo = fila.argumento;
    if (marca > 0 && vb::Mid(fila.funcion, Cuantos(marca), 1) != "1") continue;
    // As a number, code "06" becomes 6 and loses its zero; as text it stays "06". The choice has
    // to suit the values held in the grid column.
    const QVariant valor = valoresNumericos ? QVariant(vb::Val(codigo)) : QVariant(QString::fromStdString(codigo));
    destino.AddValueItem(valor, vb::Mid(fila.funcion, Cuantos(inicio), Cuantos(longitud)));
  }
}

}  // namespace

namespace combos {

void LlenaTipoDocCorto(ui::ComboBox& combo, int posicionMarca, int blancoPrimero) {
  Llena(combo, listas_param::TipoDoc(Base(), posicionMarca, blancoPrimero, 32, 11));
}

void LlenaTipoDocLargo(ui::ComboBox& combo, int posicionMarca, int blancoPrimero,
                       const std::vector<std::string>& excluidos) {
  Llena(combo, listas_param::TipoDoc(Base(), posicionMarca, blancoPrimero, 1, 30, excluidos));
}

void LlenaComboParam(ui::ComboBox& combo, std::string_view tabla, const std::vector<std::string>& codigosExcluidos,
                     int longitud, int inicio, int descripcionPrimero, int blancoPrimero, int columnaOrden) {
  Llena(combo, listas_param::ComboParam(Base(), tabla, codigosExcluidos, longitud, inicio, descripcionPrimero, blancoPrimero,
                                        columnaOrden));
}

void LlenaComboParamLike(ui::ComboBox& combo, std::string_view tabla, std::string_view patronCodigo, int longitud,
                         int inicio, int blancoPrimero, int columnaOrden, const std::optional<MarcaFuncion>& marca) {
  Llena(combo,
        listas_param::ComboParamLike(Base(), tabla, patronCodigo, longitud, inicio, blancoPrimero, columnaOrden, marca));
}

void SeleccionaComboInicio(ui::ComboBox& combo, std::string_view valor, int n) {
  Selecciona(combo, valor, [n](const std::string& item) { return listas_param::ClaveInicio(item, n); });
}

void SeleccionaComboFinal(ui::ComboBox& combo, std::string_view valor, int n) {
  Selecciona(combo, valor, [n](const std::string& item) { return listas_param::ClaveFinal(item, n); });
}

void ListaTipoDocGrilla(ui::ListGrid& grilla, std::string_view columna) {
  // No `marca` is passed, so the default 0 turns the filter off and every row of the table gets an
  // item, unlike in the document-type combos.
  ListaGrilla(grilla, columna, "044", 32, 11, true);
}

void ListaParamGrilla(ui::ListGrid& grilla, std::string_view columna, std::string_view tabla, int inicio, int longitud,
                      bool valoresNumericos, int marca) {
  ListaGrilla(grilla, columna, tabla, inicio, longitud, valoresNumericos, marca);
}

}  // namespace combos
