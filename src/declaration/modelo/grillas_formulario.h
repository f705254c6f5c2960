// The declaration form's list grids as data: for each grid, the data control it shows and its
// columns with caption, shown or hidden, number picture, value list (fixed, or read from a code
// table) and footer. grillas/aplica_grilla.h applies a descriptor to a list grid; nothing here
// needs widgets.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace declaracion {

// A stored value shown as a text.
struct ItemValor {
  std::string_view valor;
  std::string_view texto;
};

// A value list read from a code table of PARAM: each code (`Argumento`, as a number or as text)
// shown as `largo` characters of its `Funcion` from character `inicio`.
struct ListaCodigos {
  std::string_view tabla;
  int inicio;
  int largo;
  bool numerica;
  int marca = 0;  // only the codes with "1" at this position of Funcion; 0 all
};

// The document types (code table 044, the short name).
inline constexpr ListaCodigos kTiposDocumento{"044", 32, 11, true};

struct ColumnaGrilla {
  std::string_view campo;         // the data control's field, without regard to case
  std::string_view titulo{};      // "" leaves the caption as it is
  // When not empty, the caption is `titulo`, the fiscal year and this text.
  std::string_view tituloTrasPeriodo{};
  bool visible = true;
  std::string_view formato{};     // number picture; "" none
  std::vector<ItemValor> items{};
  std::optional<ListaCodigos> codigos{};
  std::string_view pie{};         // fixed footer text
};

struct DescriptorGrilla {
  std::string_view grilla;  // the grid's name
  std::string_view datos;   // the data control it shows
  // The grid shows only the listed columns, in their order (the others hidden); otherwise the
  // listed ones are set and the rest left as they are.
  bool soloListadas = false;
  bool pies = false;  // a footer row
  std::vector<ColumnaGrilla> columnas{};
};

// The amounts of the annex lists: groups, no decimals, a zero shown empty.
inline constexpr std::string_view kFormatoMonto = "###,###,###,###";
// A stored "1"/"0" answer shown as "SI"/"NO".
const std::vector<ItemValor>& ItemsSiNo();
// A key column the grid keeps hidden, captioned `titulo`.
ColumnaGrilla ColumnaOculta(std::string_view campo, std::string_view titulo);
// The declaration key's four columns, hidden.
std::vector<ColumnaGrilla> ColumnasClaveDeclaracion();
// `a`, then `b`.
std::vector<ColumnaGrilla> UneColumnas(std::vector<ColumnaGrilla> a, const std::vector<ColumnaGrilla>& b);

// Every grid of the form that shows a working table: the annex registers' (registros_anexo.h)
// and the form's own.
const std::vector<DescriptorGrilla>& GrillasFormulario();
// By the grid's name, exactly as spelt; std::out_of_range for another name.
const DescriptorGrilla& BuscaGrilla(std::string_view grilla);

}  // namespace declaracion
