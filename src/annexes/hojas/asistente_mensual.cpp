/*
 * Turns a Mensual table, a range of months by one or more amount columns, into a worksheet
 * descriptor and supplies its hooks for recalculating, loading and saving. HojaMensual lays out
 * the grid and stores the hooks with a pointer to the table, which they read back through De.
 * CargaMensual fills the cells from TMPACTA by payment period, and those changes drive
 * CalculaMensual to work out the totals. GrabaMensual replaces the stored rows with the months
 * that have something typed. Load and save both rely on PeriodoPago to match a month with its row.
 */
#include "asistente_mensual.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "clave_declaracion.h"
#include "recordset.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

// Dereferences the pointer HojaMensual sets, so it is valid just for sheets whose descriptor
// carries a table.
const Mensual& De(const HojaCasillas& h) { return *h.Descriptor().mensual; }

// The working declaration's rows of TMPACTA, which the assistant reads and writes.
esquema::Filas Filas(jet::Database& db, const DatosDeclaracion& d) {
  return d.Filas(db, "TMPACTA", esquema::Copia::Trabajo);
}

// A month total can have an index within the range, so the control name is checked as well. This
// is what tells typed cells from totals.
bool EsCelda(const Mensual& m, Id id) {
  if (id.indice < m.desde || id.indice > m.hasta) return false;
  return std::ranges::any_of(m.columnas, [&](const ColumnaMensual& c) { return c.control == id.control; });
}

// The month's total as its box shows it (the month's cells only, so box 128's month totals
// and the total of the others alike).
std::string TextoMes(const HojaCasillas& h, const Mensual& m, int indice) {
  bool vacio = true;
  double suma = 0;
  for (std::size_t k = 0; k < m.columnas.size(); ++k) {
    const std::string& c = h.Texto(CeldaMensual(m, indice, k));
    vacio &= c.empty();
    suma += Importe(c);
  }
  return vacio ? std::string() : vb::Format(suma, kPicMuestra);
}

// Leaves the result member as it stands, so cancelling hands back the value it already had.
Miembro SalirConservando(const HojaCasillas& h) { return *h.BuscaMiembro(h.Descriptor().resultado.miembro); }

// Uses the total as the load left it, so edits abandoned by cancelling do not count; the number is
// returned as plain text, without a picture.
Miembro SalirConTotalCargado(const HojaCasillas& h) {
  return vb::NumberText(Importe(h.Guardado(TotalMensual(De(h)))));
}

}  // namespace

Id CeldaMensual(const Mensual& m, int indice, std::size_t columna) { return {m.columnas.at(columna).control, indice}; }
Id TotalDelMes(int indice) { return {"TxtTotal", indice}; }
// With month totals, "TxtTotal" is already the array holding them (TxtTotal_3 for month 3), so the
// grand total needs a name of its own.
Id TotalMensual(const Mensual& m) { return {m.totalPorMes ? "TxtTotalImp" : "TxtTotal"}; }

DescriptorHoja HojaMensual(std::string_view clave, std::string_view ventana, ModObjetos::Terminos contrato,
                           const Mensual& m) {
  using enum EstiloRotulo;
  DescriptorHoja d;
  d.clave = clave;
  d.ventana = ventana;
  d.contrato = std::move(contrato);
  const int n = static_cast<int>(m.columnas.size());
  const int columnaTotal = m.totalPorMes ? n + 1 : 1;  // the total sits under what it adds up
  // Row 0 is the title, row 1 the headers, and months start at row 2. For months 1 to 12 the last
  // month is on row 13 and the total on row 14.
  const int filaTotal = m.hasta - m.desde + 3;
  d.titulo = "Asistente de Cálculo de Casilla";
  d.ayuda = 1032;

  // The title, then the headers: the month, each amount column and, in box 128, the month total.
  // Headers are at least the design's height; a caption that wraps on more lines takes them.
  const auto cabecera = [](Id id, std::string_view texto, int columna) {
    return Rotulo{.id = id, .texto = texto, .estilo = Cabecera, .fila = 1, .columna = columna, .alto = 675};
  };
  d.rotulos = {{{"Label1", 5}, m.titulo, Plano, 0, 0, columnaTotal + 1}, cabecera({"lblA131", 15}, m.cabeceraMes, 0)};
  for (int k = 0; k < n; ++k) {
    const ColumnaMensual& c = m.columnas[static_cast<std::size_t>(k)];
    d.rotulos.push_back(cabecera({"lblA131", c.elementoCabecera}, c.cabecera, k + 1));
  }
  if (m.totalPorMes) d.rotulos.push_back(cabecera({"lblA131", 20}, "Total", n + 1));

  // Month by month, left to right: the tab order.
  for (int indice = m.desde; indice <= m.hasta; ++indice) {
    const int fila = indice - m.desde + 2;
    d.rotulos.push_back({{"lblA131", ElementoEtiquetaMes(indice)}, EtiquetaMes(indice), Titulo, fila, 0});
    for (int k = 0; k < n; ++k)
      d.campos.push_back({.id = CeldaMensual(m, indice, static_cast<std::size_t>(k)),
                          .fila = fila,
                          .columna = k + 1,
                          .pictures = kPicturesImporte,
                          .trasBotones = m.focoAlFinal && indice == m.foco && k == 0});
    if (m.totalPorMes)
      d.campos.push_back({.id = TotalDelMes(indice), .tipo = TipoCampo::Total, .fila = fila, .columna = n + 1});
  }
  // The Label1 element 0 chosen here is the one CargaMensual rewrites when etiquetaConCasilla is
  // set.
  const Id etiqueta = m.controlEtiquetaTotal == "Label2" ? Id{"Label2"} : Id{"Label1", 0};
  d.rotulos.push_back({etiqueta, m.etiquetaTotal, Derecha, filaTotal, columnaTotal - 1});
  d.campos.push_back({.id = TotalMensual(m), .tipo = TipoCampo::Total, .fila = filaTotal, .columna = columnaTotal});

  d.calculaCampo = CalculaMensual;
  d.carga = CargaMensual;
  d.graba = GrabaMensual;
  d.enviada = {Estado::Bloqueado, true};
  d.aceptar = {{"CmdGrabar"}, "&Aceptar"};
  d.salir = {{"cmdCerrar"}, "&Cancelar"};
  // A numeric result has no picture and sets no leaving hook. A text result carries one, and its
  // hook decides whether cancelling keeps the member or returns the loaded total.
  if (m.resultado == Resultado::Numero) {
    d.resultado = {"dTotal", TotalMensual(m), ""};
  } else {
    d.resultado = {"sTotal", TotalMensual(m), kPicCasilla};
    d.alSalir = m.resultado == Resultado::TextoAlAceptar ? SalirConservando : SalirConTotalCargado;
  }
  // Only the address is kept, so the table must outlive the descriptor and any sheet built from
  // it.
  d.mensual = &m;
  d.foco = CeldaMensual(m, m.foco, 0);
  d.importacion = m.importacion;
  if (m.importacion) d.importar = {{"CmdImportar"}, "&Importar"};
  return d;
}

// Months past 12 fall in the following year: with period "2009", month 3 gives "200903" and month
// 14 gives "201002".
std::string PeriodoPago(const std::string& periodo, int indice) {
  const std::string anio = indice <= 12 ? periodo : vb::NumberText(vb::Val(periodo) + 1);
  return anio + vb::Format(static_cast<double>(indice <= 12 ? indice : indice - 12), "00");
}

std::string_view EtiquetaMes(int indice) {
  static constexpr std::array<std::string_view, 16> kEtiquetas = {
      "01 - 2009", "02 - 2009", "03 - 2009", "04 - 2009", "05 - 2009", "06 - 2009", "07 - 2009", "08 - 2009",
      "09 - 2009", "10 - 2009", "11 - 2009", "12 - 2009", "01 - 2010", "02 - 2010", "03 - 2010", "04 - 2010"};
  // Only 1 to 16 are valid; at() throws std::out_of_range for anything else, which also bounds the
  // desde and hasta a table may use.
  return kEtiquetas.at(static_cast<std::size_t>(indice - 1));
}

// Month 16 would land on element 15, which the month column's header already uses, so it takes 22
// instead; months 1 to 15 use 0 to 14.
int ElementoEtiquetaMes(int indice) { return indice == 16 ? 22 : indice - 1; }

void CalculaMensual(HojaCasillas& h, Id id) {
  const Mensual& m = De(h);
  // Writing a total below triggers this hook again with the total's id; returning here ends that
  // recursion.
  if (!EsCelda(m, id)) return;
  if (m.totalPorMes) h.SetTexto(TotalDelMes(id.indice), TextoMes(h, m, id.indice));
  bool vacio = true;
  double suma = 0;
  for (int indice = m.desde; indice <= m.hasta; ++indice) {
    const std::string mes = TextoMes(h, m, indice);
    vacio &= mes.empty();
    // Adds the months as formatted by TextoMes instead of reading the month total boxes, so it
    // works the same for sheets without them.
    suma += Importe(mes);
  }
  // A negative grand total is shown as zero: months of 100 and -150 give 0, although the month
  // totals themselves are not floored. With totalVacioSinImportes, a sheet with no amounts shows a
  // blank.
  h.SetTexto(TotalMensual(m), m.totalVacioSinImportes && vacio ? std::string()
                                                               : vb::Format(std::max(suma, 0.0), kPicMuestra));
}

void CargaMensual(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion) {
  const Mensual& m = De(h);
  const std::string casilla = m.casillaFija.empty() ? h.Texto("sCasilla") : std::string(m.casillaFija);
  h.SetTitulo("Asistente de Cálculo de Casilla " + casilla);
  if (m.etiquetaConCasilla) h.SetRotulo({"Label1", 0}, std::string(m.etiquetaTotal) + h.Texto("sCasilla") + " :");
  // Writes shared state, so the change is seen outside this window and is not undone on
  // cancelling.
  if (m.rucAlCargar) gsRuc = h.Texto("sRuc");

  std::map<std::string, std::vector<std::string>> filas;
  {
    jet::Recordset rs = Filas(db, declaracion).Lista("*", {{"tipo_asist", jet::Value(m.tipo)}});
    for (; !rs.Eof(); rs.MoveNext()) {
      // Amounts are appended in column order so that position k matches columnas[k] below. If two
      // rows share a period, the second is appended after the first and the first one's amounts
      // are the ones shown.
      std::vector<std::string>& importes = filas[rs["per_pag"].toText()];
      for (const ColumnaMensual& c : m.columnas) importes.push_back(rs[c.columna].toText());
    }
  }
  for (int indice = m.desde; indice <= m.hasta; ++indice) {
    const auto it = filas.find(PeriodoPago(declaracion.periodo, indice));
    // A month without a stored row keeps its cells as they were.
    if (it == filas.end()) continue;
    for (std::size_t k = 0; k < m.columnas.size(); ++k)
      h.SetTexto(CeldaMensual(m, indice, k), vb::Format(std::string_view(it->second[k]), kPicMuestra));
  }
  // Locks the cells of a sent copy once their texts are in; totals are skipped because they take
  // no input anyway.
  if (h.Historico()) {
    for (const Campo& c : h.Descriptor().campos) {
      if (c.tipo != TipoCampo::Total) h.SetEstado(c.id, h.Descriptor().enviada.campos);
    }
  }
}

void GrabaMensual(const HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion) {
  const Mensual& m = De(h);
  // The header, the delete and the inserts share one transaction, so the old rows are not given up
  // unless the new ones go in with them.
  jet::Transaction transaccion(db);
  AseguraCabecera(db, declaracion);

  const jet::Value tipo{m.tipo};
  esquema::Filas acta = Filas(db, declaracion);
  // Deletes the rows of this tipo_asist for all months, so a month the user has cleared
  // disappears, since the loop below writes nothing for it.
  acta.Borra({{"tipo_asist", tipo}});
  for (int indice = m.desde; indice <= m.hasta; ++indice) {
    std::vector<std::string> mes;
    for (std::size_t k = 0; k < m.columnas.size(); ++k) mes.push_back(h.Texto(CeldaMensual(m, indice, k)));
    // Skips a month only when every column is blank; a typed "0" counts as an amount and gets its
    // row.
    if (std::ranges::all_of(mes, [](const std::string& c) { return vb::Trim(c).empty(); })) continue;
    esquema::Igualdades valores = {{"per_pag", jet::Value(PeriodoPago(declaracion.periodo, indice))}};
    for (std::size_t k = 0; k < mes.size(); ++k) {
      const std::string& c = mes[k];
      // In a month that is partly filled, a blank column is stored as a single space: "500" and ""
      // become the formatted 500 and " ".
      valores.emplace_back(std::string(m.columnas[k].columna),
                           jet::Value(vb::Trim(c).empty() ? std::string(" ") : vb::Format(std::string_view(c), kPicEdicion)));
    }
    valores.emplace_back("tipo_asist", tipo);
    valores.emplace_back("factor", jet::Value(1.0));
    acta.Inserta(valores);
  }
  transaccion.Commit();
}

}  // namespace anexos
