// FrmAnexo317A, boxes 317 and 380 to 382: the historic value of the fixed assets of each class
// from its opening balance through six kinds of additions and two of retirements to its
// closing balance; the sum of the closing balances goes back to the box served.
#include "hoja_movimientos.h"

namespace anexos {
namespace {

// Describes the fixed asset movement sheet, one layout that serves four boxes. Datos holds the
// table name, the columns with the part each plays in the row's sum, and the titles and boxes of
// each box served. Construye sets the contract and the headings, then passes Datos to
// CompletaHojaMovimientos to finish the descriptor. The member sCasillaServida tells which of the
// four boxes the sheet is opened for. Columns and headings are written separately and must agree
// in number and order.
const Movimientos& Datos() {
  // The roles carry the sum: an opening balance of 1000, purchases of 200 and sales of 50 give a
  // closing balance of 1000 + 200 - 50 = 1150. Each entry of servidas lists nine boxes, and its
  // ranges must cover exactly those. Box 317 needs three ranges, 2 + 4 + 3 boxes, because its
  // numbers skip 320 and jump from 324 to 395.
  static const Movimientos kMovimientos{
      .tabla = "MOV_IME",
      .columnas = {{"TxtSaldoIni", "SaldoIni", Papel::Suma, TipoCampo::Importe, kPicturesSaldo},
                   {"TxtAdiCompMej", "AdiCompMej", Papel::Suma, TipoCampo::Importe, kPicturesImporte},
                   {"TxtAdiAportes", "AdiAportes", Papel::Suma, TipoCampo::Importe, kPicturesImporte},
                   {"TxtAdiCosto", "AdiCosto", Papel::Suma, TipoCampo::Importe, kPicturesImporte},
                   {"TxtAdiIncMayorVal", "AdiIncMayorVal", Papel::Suma, TipoCampo::Importe, kPicturesImporte},
                   {"TxtAdiIncRevVol", "AdiIncRevVol", Papel::Suma, TipoCampo::Importe, kPicturesImporte},
                   {"TxtAdiOtras", "AdiOtras", Papel::Suma, TipoCampo::Importe, kPicturesImporte},
                   {"TxtRetVentas", "RetVentas", Papel::Resta, TipoCampo::Deduccion, kPicturesRetiro},
                   {"TxtRetOtros", "RetOtros", Papel::Resta, TipoCampo::Deduccion, kPicturesRetiro},
                   {"TxtTotal", "SaldoFin", Papel::TotalFila, TipoCampo::Total}},
      .picRetiroCarga = "(##,###,###,##0)",
      .corte = 6,
      .servidas = {{"317", "RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y EQUIPO", "",
                    {318, 319, 321, 322, 323, 324, 395, 396, 397}, {{318, 319}, {321, 324}, {395, 397}}},
                   {"380", "RESUMEN DEL MOVIMIENTO DE INVERSIONES INMOBILIARIAS", "",
                    {601, 602, 603, 604, 605, 606, 607, 608, 609}, {{601, 609}}},
                   {"381", "RESUMEN DEL MOVIMIENTO DE ACTIVOS ADQUIRIDOS EN ARRENDAMIENTO FINANCIERO", "",
                    {611, 612, 613, 614, 615, 616, 617, 618, 619}, {{611, 619}}},
                   // Box 382 keeps box 317's title, as the form has it.
                   {"382", "RESUMEN DEL MOVIMIENTO DE INMUEBLES, MAQUINARIA Y EQUIPO", "",
                    {621, 622, 623, 624, 625, 626, 627, 628, 629}, {{621, 629}}}},
      .titulo = {"Label2"},
      .subtitulo = {},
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
  d.clave = "frmanexo317A";
  d.ventana = "FrmAnexo317A";
  d.contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, {"sCasillaServida", Fuente::Entrega}},
                        Da::STotal};
  // Column 0 is left for the asset class, so the ten data columns stand at 1 to 10 in the order of
  // Datos and the titles span 11. ADICIONES starts at column 2 and spans 6, covering 2 to 7. The
  // two title texts are blank here because Datos names their labels as titulo and periodo.
  d.rotulos = {{{"Label2"}, "", Titulo, 0, 0, 11},
                  {{"Label3"}, "", Titulo, 1, 0, 11},
                  // The column headings: three rows from row 2.
                  {Encabezado(1), "SALDOS INICIALES al  01/01/2009", Cabecera, 2, 1, 1, 3},
                  {Encabezado(2), "ADICIONES", Cabecera, 2, 2, 6},
                  {Encabezado(3), "Compras y mejoras", Cabecera, 3, 2, 1, 2},
                  {Encabezado(4), "Aportes", Cabecera, 3, 3, 1, 2},
                  {Encabezado(5), "Reorganización de sociedades", Cabecera, 3, 4, 2},
                  {Encabezado(6), "Costo", Cabecera, 4, 4},
                  {Encabezado(7), "Incremento por el mayor valor", Cabecera, 4, 5},
                  {Encabezado(8), "Incremento por Revaluación Voluntaria", Cabecera, 3, 6, 1, 2},
                  {Encabezado(9), "Otras", Cabecera, 3, 7, 1, 2},
                  {Encabezado(10), "RETIROS", Cabecera, 2, 8, 2},
                  {Encabezado(11), "Ventas", Cabecera, 3, 8, 1, 2},
                  {Encabezado(12), "Otros", Cabecera, 3, 9, 1, 2},
                  {Encabezado(13), "SALDOS FINALES al 31/12/2009", Cabecera, 2, 10, 1, 3}};
  // Comes last because assigning rotulos replaces the whole list. The 2 and 3 repeat the first
  // heading row and the number of heading rows used above.
  CompletaHojaMovimientos(d, Datos(), "CLASE DE ACTIVO  FIJO", 2, 3);
  return d;
}

}  // namespace

const DescriptorHoja& HojaAnexo317A() {
  // Datos finishes its own static while this one is being built, so it is destroyed later and
  // outlives the descriptor.
  static const DescriptorHoja kHoja = Construye();
  return kHoja;
}

}  // namespace anexos
