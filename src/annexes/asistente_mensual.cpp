/*
 * Holds monthly payment grids that share one class and differ only by a descriptor, which gives
 * the range of months, the amount columns and how totals behave. Carga reads the rows of the
 * descriptor's type from TMPACTA into text cells through SetCelda, which refreshes the month's
 * total and then the grand total. Graba writes the cells back, replacing the stored rows of that
 * type. Months are numbered 1 to 16, where 13 to 16 fall in the following year.
 */
#include "asistente_mensual.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "importa_pagos.h"
#include "recordset.h"
#include "vb.h"

namespace anexos {

namespace {

// The single amount of boxes 130, 131 and 126.
std::vector<ColumnaMensual> Unica(std::string_view cabecera) {
  // The three grids built with this share the column saluti; their rows in TMPACTA are told apart
  // by tipo_asist alone.
  return {{"TxtUtilSaldo", "saluti", cabecera, 16}};
}

}  // namespace

const std::vector<DescriptorAsistente>& AsistentesMensuales() {
  // Built once on the first call and kept until the program ends, so references to its entries
  // stay valid. Designated initializers must follow the field order of the struct, and a field
  // left out takes its default there.
  static const std::vector<DescriptorAsistente> kAsistentes = {
      {.clave = "frmanexo128",
       .ventana = "FrmAnexo128",
       .tipo = "4",
       .desde = 1,
       .hasta = 16,
       .columnas = {{"TxtUtilSaldo", "saluti", "Utilización del saldo a favor", 16},
                    {"TxtCompen", "compen", "Compensación  SFMB", 17},
                    {"TxtCompenItan", "pago_iean", "Compensación ITAN", 21},
                    {"TxtCompenLey", "pago_iean_r", "Compensación LEY 28843", 23},
                    {"TxtOtrosCred", "otrcre", "Otros créditos ", 18},
                    {"TxtPagos", "pago_r", "       Monto       Pagado", 19}},
       .totalPorMes = true,
       .casillaFija = "128",
       .titulo = "Pagos a cuenta mensuales del ejercicio :",
       .etiquetaTotal = "Total importe :",
       .etiquetaConCasilla = false,
       .totalVacioSinImportes = true,
       .resultado = Resultado::TextoAlAceptar,
       .importacion = &ImportacionPagosACuenta(),
       .conCasilla = false,
       .rucAlCargar = false},
      {.clave = "frmAnexo130",
       .ventana = "FrmAnexo130",
       .tipo = "8",
       .desde = 1,
       .hasta = 16,
       .columnas = Unica("Monto de la Retención"),
       .titulo = "Retenciones de renta de tercera categoría",
       .cabeceraMes = "Mes en que efectuó la Retención",
       .etiquetaTotal = "Total Casilla 130 :",
       .etiquetaConCasilla = false,
       .controlEtiquetaTotal = "Label2",
       .totalVacioSinImportes = true,
       .resultado = Resultado::TextoDesdeCarga},
      {.clave = "frmAnexo131",
       .ventana = "FrmAnexo131",
       .tipo = "9",
       .desde = 3,
       .hasta = 16,
       .columnas = Unica("Pago  (No incluye intereses)"),
       .titulo = "Pagos del ITAN :",
       .etiquetaTotal = "Total Casilla ",
       .foco = 4,
       .importacion = &ImportacionItan()},
      {.clave = "frmAnexo126",
       .ventana = "FrmAnexo126",
       .tipo = "7",
       .desde = 4,
       .hasta = 12,
       .columnas = Unica("Pago (No incluye intereses)"),
       .titulo = "Pagos a cuenta del Impuesto a la Renta acreditados contra el ITAN :",
       .etiquetaTotal = "Total Casilla ",
       .foco = 4,
       .focoAlFinal = true},
  };
  return kAsistentes;
}

// The match is exact, case included: "frmanexo128" is found, "frmAnexo128" throws.
const DescriptorAsistente& AsistentePorClave(std::string_view clave) {
  for (const DescriptorAsistente& d : AsistentesMensuales()) {
    if (d.clave == clave) return d;
  }
  throw std::out_of_range("no hay asistente mensual " + std::string(clave));
}

// Gives the year and two-digit month used as per_pag: with periodo "2009", 3 gives "200903" and 14
// gives "201002".
std::string PeriodoPago(const std::string& periodo, int indice) {
  const std::string anio = indice <= 12 ? periodo : vb::NumberText(vb::Val(periodo) + 1);
  return anio + vb::Format(static_cast<double>(indice <= 12 ? indice : indice - 12), "00");
}

std::string_view EtiquetaMes(int indice) {
  static constexpr std::array<std::string_view, 16> kEtiquetas = {
      "01 - 2009", "02 - 2009", "03 - 2009", "04 - 2009", "05 - 2009", "06 - 2009", "07 - 2009", "08 - 2009",
      "09 - 2009", "10 - 2009", "11 - 2009", "12 - 2009", "01 - 2010", "02 - 2010", "03 - 2010", "04 - 2010"};
  // An index of 0 wraps to a huge position after the subtraction, so at() throws for it just as it
  // does for 17.
  return kEtiquetas.at(static_cast<std::size_t>(indice - 1));
}

// Months 1 to 15 map to 0 to 14, but 16 breaks the run and maps to 22.
int ElementoEtiquetaMes(int indice) { return indice == 16 ? 22 : indice - 1; }

// One row per month, both ends included: 4 to 12 makes 9 rows. totalesMes_ takes its size from
// celdas_, so celdas_ must stay declared before it in the class.
AsistenteMensual::AsistenteMensual(const DescriptorAsistente& d)
    : d_(d),
      celdas_(static_cast<std::size_t>(d.hasta - d.desde + 1), std::vector<std::string>(d.columnas.size())),
      totalesMes_(celdas_.size()) {}

// Turns a month into a row: in a grid that starts at 3, month 3 is row 0 and month 16 is row 13.
// The range check comes before the cast, which would wrap a negative difference.
std::size_t AsistenteMensual::Fila(int indice) const {
  if (indice < d_.desde || indice > d_.hasta)
    throw std::out_of_range(std::string(d_.ventana) + ": no tiene el mes " + std::to_string(indice));
  return static_cast<std::size_t>(indice - d_.desde);
}

const std::string& AsistenteMensual::Celda(int indice, std::size_t columna) const {
  return celdas_[Fila(indice)].at(columna);
}

const std::string& AsistenteMensual::TotalMes(int indice) const { return totalesMes_[Fila(indice)]; }

void AsistenteMensual::SetCelda(int indice, std::size_t columna, std::string texto) {
  const std::size_t fila = Fila(indice);
  std::string& celda = celdas_[fila].at(columna);
  if (celda == texto) return;
  celda = std::move(texto);
  // The month goes first, because the grand total adds up the month totals.
  CalculaMes(fila);
  CalculaTotal();
}

void AsistenteMensual::CalculaMes(std::size_t fila) {
  const auto& mes = celdas_[fila];
  // A month with no text shows a blank total, while a typed zero still gets a formatted one.
  if (std::ranges::all_of(mes, [](const std::string& c) { return c.empty(); })) {
    totalesMes_[fila].clear();
    return;
  }
  double suma = 0;
  for (const std::string& c : mes) suma += Importe(c);
  totalesMes_[fila] = vb::Format(suma, kPicMuestra);
}

void AsistenteMensual::CalculaTotal() {
  // With this flag set, a grid whose months are all blank has a blank total; without it, the total
  // is a formatted zero.
  if (d_.totalVacioSinImportes && std::ranges::all_of(totalesMes_, [](const std::string& t) { return t.empty(); })) {
    total_.clear();
    return;
  }
  double suma = 0;
  for (const std::string& t : totalesMes_) suma += Importe(t);
  // A negative sum is shown as zero: months of 100 and -300 give 0, not -200.
  total_ = vb::Format(std::max(suma, 0.0), kPicMuestra);
}

std::string AsistenteMensual::TotalCasilla() const {
  // A blank total stays blank instead of being formatted as a number.
  return total_.empty() ? std::string() : vb::Format(std::string_view(total_), kPicCasilla);
}

void AsistenteMensual::Carga(jet::Database& db, const std::string& periodo) {
  std::map<std::string, std::vector<std::string>> filas;
  jet::Recordset rs = db.OpenSnapshot("SELECT * FROM TMPACTA WHERE tipo_asist = ?", {jet::Value(d_.tipo)});
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<std::string>& importes = filas[rs["per_pag"].toText()];
    // Two rows with the same per_pag append to one list, and the loop below reads just the first
    // set of columns, so the first row read wins.
    for (const ColumnaMensual& c : d_.columnas) importes.push_back(rs[c.columna].toText());
  }
  rs.Close();
  for (int indice = d_.desde; indice <= d_.hasta; ++indice) {
    const auto it = filas.find(PeriodoPago(periodo, indice));
    // A month without a stored row keeps what its cells already hold; nothing is cleared here.
    if (it == filas.end()) continue;
    for (std::size_t k = 0; k < d_.columnas.size(); ++k)
      SetCelda(indice, k, vb::Format(std::string_view(it->second[k]), kPicMuestra));
  }
}

void AsistenteMensual::Graba(jet::Database& db, const DatosDeclaracion& declaracion) const {
  jet::Transaction transaccion(db);
  AseguraCabecera(db, declaracion);

  const jet::Value tipo{d_.tipo};
  // Deleting first makes a month emptied by the user disappear from the table, since the loop
  // below inserts no row for it.
  db.Execute("DELETE FROM TMPACTA WHERE tipo_asist = ?", {tipo});
  std::string columnas, marcas;
  for (const ColumnaMensual& c : d_.columnas) {
    columnas += std::string(c.columna) + ", ";
    marcas += "?, ";
  }
  // Column names cannot be bound, so they come from the descriptor; the amounts are bound. The
  // values pushed below must keep this order: period, amounts, type, factor.
  const std::string insercion =
      "INSERT INTO TMPACTA (per_pag, " + columnas + "tipo_asist, factor) VALUES (?, " + marcas + "?, ?)";
  for (int indice = d_.desde; indice <= d_.hasta; ++indice) {
    const auto& mes = celdas_[Fila(indice)];
    if (std::ranges::all_of(mes, [](const std::string& c) { return vb::Trim(c).empty(); })) continue;
    jet::Params valores{PeriodoPago(declaracion.periodo, indice)};
    for (const std::string& c : mes)
      valores.emplace_back(vb::Trim(c).empty() ? std::string(" ") : vb::Format(std::string_view(c), kPicEdicion));
    valores.push_back(tipo);
    valores.emplace_back(1.0);
    db.Execute(insercion, valores);
  }
  transaccion.Commit();
}

}  // namespace anexos
