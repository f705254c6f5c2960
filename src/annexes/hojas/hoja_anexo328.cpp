// FrmAnexo328B, boxes 328 and 383: the accumulated depreciation of the fixed assets of each
// class from its opening balance through the period's charges and the retirements to its
// closing balance, with the depreciation percentage beside it; the sum of the closing balances
// goes back to the box served.
#include "hoja_movimientos.h"

namespace anexos {
namespace {

// Describes the accumulated depreciation sheet, which serves two boxes with one layout. Datos
// names the table, gives each column its role and display pictures, and lists the titles and boxes
// for either box served. Construye adds the contract and a four-row heading, and
// CompletaHojaMovimientos completes the descriptor from both. Compared with the fixed asset sheet,
// it has a percentage column, a subtotal of the period's charges, a single retirement column and a
// second title line. A column added to Datos also needs its heading and a wider title.
constexpr Pictures kPicturesPorcentaje{"###.#0", 6, "##0.#0", 6};
constexpr Pictures kPicturesTotalCargos{"##########0", 15, "##,###,###,##0", 15};

const Movimientos& Datos() {
  // The charges are marked Cargo, not Suma, because they have a subtotal of their own; adding both
  // them and the subtotal to the balance would count them twice. An opening balance of 1000,
  // charges of 100 and 50 and a retirement of 30 give a subtotal of 150 and a closing balance of
  // 1000 + 150 - 30 = 1120. The percentage has its own role and stays out of that sum. Box 328
  // needs two ranges for its nine boxes, 5 + 4; box 383 has nine in a row and a title long enough
  // to need the subtitle.
  static const Movimientos kMovimientos{
      .tabla = "MOVDA_IME",
      .columnas = {{"TxtSaldoIni", "SaldoIni", Papel::Suma, TipoCampo::Importe, kPicturesSaldo},
                   {"TxtDeprec", "Deprec", Papel::Porcentaje, TipoCampo::Porcentaje, kPicturesPorcentaje},
                   {"TxtCarDPSaldoIni", "CarDPSaldoIni", Papel::Cargo, TipoCampo::Importe, kPicturesSaldo},
                   {"TxtCarDPCompMej", "CarDPCompMej", Papel::Cargo, TipoCampo::Importe, kPicturesImporte},
                   {"TxtCarDPCosto", "CarDPCosto", Papel::Cargo, TipoCampo::Importe, kPicturesImporte},
                   {"TxtCarDPIncMayorVal", "CarDPIncMayorVal", Papel::Cargo, TipoCampo::Importe, kPicturesImporte},
                   {"TxtCarDPIncRevVol", "CarDPIncRevVol", Papel::Cargo, TipoCampo::Importe, kPicturesImporte},
                   {"TxtCarDPOtras", "CarDPOtras", Papel::Cargo, TipoCampo::Importe, kPicturesImporte},
                   {"TxtCarDPTotCarPer", "CarDPTotCarPer", Papel::TotalCargos, TipoCampo::TotalCargos,
                    kPicturesTotalCargos},
                   {"TxtRetVentas", "RetVentas", Papel::Resta, TipoCampo::Deduccion, kPicturesRetiro},
                   {"TxtTotal", "SaldoFin", Papel::TotalFila, TipoCampo::TotalEnfocable}},
      .picRetiroCarga = "(#,###,###,##0)",
      .corte = 7,
      .servidas = {{"328", "RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION ACUMULADA DE INMUEBLES, MAQUINARIA Y EQUIPO", "",
                    {555, 556, 557, 558, 559, 594, 595, 596, 597}, {{555, 559}, {594, 597}}},
                   {"383", "RESUMEN DEL MOVIMIENTO DE LA DEPRECIACION DE INVER INMOBILIARIAS, ACTIVOS ADQUIRIDOS",
                    "EN ARRENDAMIENTO FINANCIERO E IME ACUMULADOS", {631, 632, 633, 634, 635, 636, 637, 638, 639},
                    {{631, 639}}}},
      .titulo = {"Label2"},
      .subtitulo = {"Label4"},
      .periodo = {"Label3"},
      .rotuloTotal = {"Label1", 0},
      .totalCasilla = {"TxtTotalCas"},
  };
  return kMovimientos;
}

constexpr Id Encabezado(int i) { return {"lblColumna", i}; }

DescriptorHoja Construye() {
  using enum EstiloRotulo;
  using namespace ModObjetos::miembros;
  DescriptorHoja d;
  d.clave = "frmanexo328B";
  d.ventana = "FrmAnexo328B";
  d.contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, {"sCasillaServida", Fuente::Entrega}},
                        Da::STotal};
  // Eleven data columns stand at 1 to 11 in the order of Datos, beside the class in column 0, so
  // the titles span 12. The charges heading starts at column 3 and spans 7, reaching the subtotal
  // in column 9; ADICIONES below it covers 4 to 8. The extra title line, Label4, moves the
  // headings down to rows 3 to 6.
  d.rotulos = {{{"Label2"}, "", Titulo, 0, 0, 12},
                  {{"Label4"}, "", Titulo, 1, 0, 12},
                  {{"Label3"}, "", Titulo, 2, 0, 12},
                  // The column headings: four rows from row 3.
                  {Encabezado(1), "SALDOS INICIALES al 01/01/2009", Cabecera, 3, 1, 1, 4},
                  {Encabezado(2), "%       DEPRE CIACION", Cabecera, 3, 2, 1, 4},
                  {Encabezado(3), "CARGO POR DEPRECIACION DEL PERIODO", Cabecera, 3, 3, 7},
                  {Encabezado(4), "De Saldos Iniciales", Cabecera, 4, 3, 1, 3},
                  {Encabezado(5), "ADICIONES", Cabecera, 4, 4, 5},
                  {Encabezado(6), "Compras, mejoras y aportes", Cabecera, 5, 4, 1, 2},
                  {Encabezado(7), "Reorganización de sociedades", Cabecera, 5, 5, 2},
                  {Encabezado(8), "Costo", Cabecera, 6, 5},
                  {Encabezado(9), "Incremento por el mayor valor", Cabecera, 6, 6},
                  {Encabezado(10), "Incremento por Revaluación Voluntaria", Cabecera, 5, 7, 1, 2},
                  {Encabezado(11), "Otras", Cabecera, 5, 8, 1, 2},
                  {Encabezado(12), "TOTAL CARGOS DEL PERIODO", Cabecera, 4, 9, 1, 3},
                  {Encabezado(13), "RETIRO POR VENTAS Y OTROS", Cabecera, 3, 10, 1, 4},
                  {Encabezado(14), "SALDOS FINALES al 31/12/2009", Cabecera, 3, 11, 1, 4}};
  // The 3 and 4 must follow the headings above: first row and number of rows. Another heading
  // level would change the second number and the row spans.
  CompletaHojaMovimientos(d, Datos(), "CLASE DE ACTIVO    FIJO", 3, 4);
  return d;
}

}  // namespace

const DescriptorHoja& HojaAnexo328B() {
  // Built on the first call and shared afterwards, with the static in Datos completed first and so
  // destroyed after it.
  static const DescriptorHoja kHoja = Construye();
  return kHoja;
}

}  // namespace anexos
