/*
 * Describes the preview's pages as constant tables of texts, frames and box rows, and sends them
 * to a MotorPrevia through a Maqueta. The arrays build up from fields and frames to Plantilla
 * blocks, to a sheet's list of blocks and to kHojas, from which EscribeHojaPrevia draws one sheet
 * with values taken from Datos. The annex functions draw their own lists, kAnexo1 to kAnexo3,
 * outside kHojas. Positions are absolute, so where one block ends and the next starts is matched
 * by hand, and the order of the blocks is the order of the commands sent.
 */
#include "paginas_previa.h"

#include "filas_compartidas.h"
#include "motor_previa.h"
#include "vb.h"

namespace printing {
namespace {

// The year is fixed in the text, here and in the Amazon assets row of page index 3, so another
// year means changing both. This date heads the value columns of the liabilities, the equity and
// the income statement.
constexpr std::string_view kAl = "Al 31 Dic. de 2006";
constexpr std::string_view kHistorico = "Valor Histórico";
constexpr std::string_view kAjustado = "Valor Ajustado";

// Page index 0: the liabilities, under the assets (the heading's text at 9830, its frames from
// 9780). The heading sends each text before its frame.
constexpr std::int16_t kPasivo = 9780;

// Each heading cell of the value tables is a block of its own: its title, then its frame two
// rows high.
constexpr Campo kTituloPasivo[] = {{.x = 2600, .y = kPasivo + 50, .texto = "PASIVO"}};
// The heading's cells meet at x 6000 and 8500: label, historical value and adjusted value. Each is
// 540 high, two rows of 270, so the title at +50 falls in the first row and the dates at +320 (270
// + 50) in the second.
constexpr Marco kMarcoPasivo[] = {{150, kPasivo, 6000, kPasivo + 540}};
constexpr Campo kTituloHistPasivo[] = {{.x = 6400, .y = kPasivo + 50, .texto = kHistorico}};
constexpr Marco kMarcoHistPasivo[] = {{6000, kPasivo, 8500, kPasivo + 540}};
constexpr Campo kTituloAjusPasivo[] = {{.x = 9000, .y = kPasivo + 50, .texto = kAjustado}};
constexpr Marco kMarcoAjusPasivo[] = {{8500, kPasivo, 11000, kPasivo + 540}};
constexpr Campo kFechasPasivo[] = {
    {.x = 6250, .y = kPasivo + 320, .texto = kAl},
    {.x = 8750, .y = kPasivo + 320, .texto = kAl},
};
constexpr BloqueCasillas kBloquePasivo[] = {{kPasivo + 540, kFilasPasivo, TipoFila::Ajustado}};
// The three titles are separate blocks so that each is followed by its own frame. Merged into one
// block, the commands would come in another order, and so would the lines of a printed page file.
constexpr Plantilla kHoja1[] = {
    {.campos = kTituloPasivo, .marcos = kMarcoPasivo},
    {.campos = kTituloHistPasivo, .marcos = kMarcoHistPasivo},
    {.campos = kTituloAjusPasivo, .marcos = kMarcoAjusPasivo},
    {.campos = kFechasPasivo, .bloques = kBloquePasivo},
};

// Page index 1: the equity from the page's top, then the income statement one empty row below.
constexpr std::int16_t kPatrimonio = 300;
// The same heading as the liabilities', moved to y 300: the x positions and the offsets +50, +320
// and +540 are equal, so a change to the layout of one belongs in both.
constexpr Campo kTituloPatrimonio[] = {{.x = 2600, .y = kPatrimonio + 50, .texto = "PATRIMONIO"}};
constexpr Marco kMarcoPatrimonio[] = {{150, kPatrimonio, 6000, kPatrimonio + 540}};
constexpr Campo kTituloHistPatrimonio[] = {{.x = 6400, .y = kPatrimonio + 50, .texto = kHistorico}};
constexpr Marco kMarcoHistPatrimonio[] = {{6000, kPatrimonio, 8500, kPatrimonio + 540}};
constexpr Campo kTituloAjusPatrimonio[] = {{.x = 9000, .y = kPatrimonio + 50, .texto = kAjustado}};
constexpr Marco kMarcoAjusPatrimonio[] = {{8500, kPatrimonio, 11000, kPatrimonio + 540}};
constexpr Campo kFechasPatrimonio[] = {
    {.x = 6250, .y = kPatrimonio + 320, .texto = kAl},
    {.x = 8750, .y = kPatrimonio + 320, .texto = kAl},
};
// The rows start at 300 + 540 = 840, and 13 rows of 270 end at 4350. That 13 is written by hand in
// kResultados and not taken from kFilasPatrimonio, so adding an equity row means changing it there
// too, or the row would use up the empty one before the income statement.
constexpr BloqueCasillas kBloquePatrimonio[] = {{kPatrimonio + 540, kFilasPatrimonio, TipoFila::Ajustado}};

// The income statement: the rows' last frame of the equity ends at 4350; its heading row starts
// at 4620.
constexpr std::int16_t kResultados = 300 + 540 + 13 * kAltoFila + kAltoFila;  // 4620
constexpr Campo kTituloResultados[] = {
    {.x = 300, .y = kResultados + 50, .texto = "II.-Estado de Pérdidas y Ganancias-Valores Históricos"},
};
// The statement has one value column, so its frames stop at x 8500 and not at 11000. Its heading
// takes three rows: the title from 4620, then cells two rows high from 4890 to 5430.
constexpr Marco kMarcoResultados[] = {{150, kResultados, 8500, kResultados + 270}};
constexpr Campo kTituloImporte[] = {{.x = 6900, .y = kResultados + 320, .texto = "Importe"}};
constexpr Marco kMarcosImporte[] = {{150, kResultados + 270, 6000, kResultados + 810},
                                    {6000, kResultados + 270, 8500, kResultados + 810}};
constexpr Campo kFechaResultados[] = {{.x = 6250, .y = kResultados + 590, .texto = kAl}};
// Two tables printed without a gap. The first starts at 5430 and the second is placed by the
// length of the first, so a row added to the first moves the second down by itself.
constexpr BloqueCasillas kBloqueResultados[] = {
    {kResultados + 810, kFilasResultadosVentas, TipoFila::Balance},
    {kResultados + 810 + std::size(kFilasResultadosVentas) * kAltoFila, kFilasResultadosFinal, TipoFila::Balance}};

constexpr Plantilla kHoja2[] = {
    {.campos = kTituloPatrimonio, .marcos = kMarcoPatrimonio},
    {.campos = kTituloHistPatrimonio, .marcos = kMarcoHistPatrimonio},
    {.campos = kTituloAjusPatrimonio, .marcos = kMarcoAjusPatrimonio},
    {.campos = kFechasPatrimonio, .bloques = kBloquePatrimonio},
    {.campos = kTituloResultados, .marcos = kMarcoResultados},
    {.campos = kTituloImporte, .marcos = kMarcosImporte},
    {.campos = kFechaResultados, .bloques = kBloqueResultados},
};

// Page index 2: the determination of the tax, the credits, the tax debt and the form of payment,
// one column of amounts (row kind Determinacion: a text-only row is a row without a box).
using A = Alineacion;
constexpr Campo kTitulo2[] = {
    {.x = 300, .y = 350, .texto = "2.-  DETERMINACION DEL IMPUESTO A LA RENTA", .negrita = true, .tamano = 9},
};
constexpr Marco kMarcoTitulo2[] = {{150, 300, 11000, 570}};
// Eleven rows of 270 from 570 end at 3540; the next title's frame at 3810 leaves one row empty.
// The later positions on this page are plain numbers, so a row added here means moving them by
// 270.
constexpr FilaCasilla kFilasDeterminacion[] = {
    {"Utilidad antes del impuesto", 100},
    {"Pérdida del ejercicio", 101},
    {"(+) Adiciones para determinar la renta imponible", 103},
    {"(-) Deducciones para determinar la renta imponible", 105},
    {"Renta neta del ejercicio", 106},
    {"Pérdida del ejercicio", 107},
    {"(-) Pérdida tributaria compensable de ejercicios anteriores", 108},
    {"Inversión en la Amazonía", 150},
    {"Renta Neta Imponible", 110},
    {"Pérdida tributaria del ejercicio", 111},
    {"Impuesto a la Renta", 113},
};
constexpr BloqueCasillas kBloqueDeterminacion[] = {{570, kFilasDeterminacion, TipoFila::Determinacion}};
constexpr Campo kTitulo3[] = {
    {.x = 300,
     .y = 3860,
     .texto = "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA",
     .negrita = true,
     .tamano = 9},
};
constexpr Marco kMarcoTitulo3[] = {{150, 3810, 11000, 4080}};
// Rows with no box number are subheadings and still take a row's height: the nine rows from 4080
// end at 6510, where the frames of kMarcos124 begin.
constexpr FilaCasilla kFilasCreditos[] = {
    {"Créditos sin devolución"},
    {"(-) Crédito por impuesto a la Renta de fuente extranjera", 123},
    {"(-) Crédito por reinversiones", 136},
    {"(-) Otros créditos sin derecho a devolución", 125},
    {"SUBTOTAL (Cas. 113 - (123+136+125))", 504},
    {"Créditos con devolución"},
    {"(-) Saldo a favor del ejercicio anterior", 127},
    {"(-) Pagos a cuenta mensuales del ejercicio", 128},
    {"(-) Otros créditos con derecho a devolución", 130},
};
constexpr BloqueCasillas kBloqueCreditos[] = {{4080, kFilasCreditos, TipoFila::Determinacion}};
// Boxes 124 and 129, credits with refund, in the row under box 130: each its number and amount.
constexpr Campo kCampos124[] = {
    {.x = 6050, .y = 6560, .texto = "124"},
    {.x = 6500, .y = 6560, .valor = Importe{124}},
    {.x = 8550, .y = 6560, .texto = "129"},
    {.x = 9000, .y = 6560, .valor = Importe{129}},
};
// This row is written out as fields and frames because it carries two boxes side by side, while a
// FilaCasilla holds one box number. The numbers sit in the narrow cells from 6000 and 8500, the
// amounts in the wide cells to their right.
constexpr Marco kMarcos124[] = {{6000, 6510, 6400, 6780}, {6400, 6510, 8500, 6780}, {8500, 6510, 8900, 6780}, {8900, 6510, 11000, 6780}};
constexpr Campo kTitulo4[] = {{.x = 300, .y = 6830, .texto = "4.- DEUDA TRIBUTARIA", .negrita = true, .tamano = 9}};
constexpr Marco kMarcoTitulo4[] = {{150, 6780, 11000, 7050}};
// The balance in the taxpayer's or the treasury's favour, three rows from 7050.
constexpr Campo kSaldo1[] = {
    {.x = 300, .y = 7100, .texto = " SALDO POR"},
    {.x = 1600, .y = 7100, .texto = " A FAVOR DEL"},
    {.x = 3300, .y = 7100, .texto = "1.- Devolución"},
    {.x = 7250, .y = 7200, .texto = "137"},
    {.x = 7550, .y = 7200, .valor = Casilla{137}, .ancho = 5, .alineacion = A::Derecha},
    {.x = 8550, .y = 7200, .texto = "138"},
    {.x = 9000, .y = 7200, .valor = Importe{138}},
};
// The first cell is three rows high, 7050 to 7860, and covers both balances; the other six stop at
// 7590, where kMarcosSaldo3 takes over from x 1500. Boxes 137 and 138 are set at y 7200, between
// the label lines at 7100 and 7370, because their cells are two rows high.
constexpr Marco kMarcosSaldo1[] = {{150, 7050, 1500, 7860},  {1500, 7050, 3200, 7590}, {3200, 7050, 7200, 7590},
                                   {7200, 7050, 7600, 7590}, {7600, 7050, 8500, 7590}, {8500, 7050, 8900, 7590},
                                   {8900, 7050, 11000, 7590}};
// Second lines of the labels begun in kSaldo1. They have no frames of their own, as they fall
// inside cells drawn by the block before.
constexpr Campo kSaldo2[] = {
    {.x = 300, .y = 7370, .texto = "REGULARIZAR"},
    {.x = 1600, .y = 7370, .texto = "CONTRIBUYENTE"},
    {.x = 3300, .y = 7370, .texto = "2.- Aplicación contra futuros pagos"},
};
constexpr Campo kSaldo3[] = {
    {.x = 1600, .y = 7640, .texto = " A FAVOR DEL FISCO"},
    {.x = 8550, .y = 7640, .texto = "139"},
    {.x = 9000, .y = 7640, .valor = Importe{139}},
};
constexpr Marco kMarcosSaldo3[] = {{1500, 7590, 8500, 7860}, {8500, 7590, 8900, 7860}, {8900, 7590, 11000, 7860}};
// Seven rows from 7860 end at 9750, the top of the payment row. The formulas in the labels are
// plain text: boxes 505 and 146 are named like the other boxes and not computed here, so a
// renumbered box needs its label changed too.
constexpr FilaCasilla kFilasDeuda[] = {
    {"(+) Actualización del saldo", 140},
    {"Total Deuda Tributaria (Cas. 139 + 140)", 505},
    {"(-) Saldo a favor del exportador", 141},
    {"(-) Pagos realizados antes de presentar este formulario", 144},
    {"(+) Interés moratorio", 145},
    {"SALDO DE LA DEUDA TRIBUTARIA (Cas. 505 - 141 - 144 + 145)", 146},
    {.etiqueta = "IMPORTE A PAGAR", .casilla = 180, .destacada = true},
};
constexpr BloqueCasillas kBloqueDeuda[] = {{7860, kFilasDeuda, TipoFila::Determinacion}};
// The form of payment at 9750: its cells, then the mark in cash or cheque, and for a cheque its
// number and bank rows.
constexpr Campo kPago1[] = {{.x = 300, .y = 9800, .texto = "Forma de Pago"}};
// The narrow cell after each label is drawn empty, here 6000 to 6400 for cash and in kMarcosPago2
// 8500 to 8900 for a cheque. The mark arrives later, in a block chosen by the form of payment.
constexpr Marco kMarcosPago1[] = {{150, 9750, 6000, 10020}, {6000, 9750, 6400, 10020}};
constexpr Campo kPago2[] = {{.x = 6500, .y = 9800, .texto = "EFECTIVO"}};
constexpr Marco kMarcosPago2[] = {{6400, 9750, 8500, 10020}, {8500, 9750, 8900, 10020}};
constexpr Campo kPago3[] = {{.x = 9000, .y = 9800, .texto = "CHEQUE"}};
constexpr Marco kMarcosPago3[] = {{8900, 9750, 11000, 10020}};
constexpr Campo kMarcaEfectivo[] = {{.x = 6050, .y = 9800, .texto = " X "}};
constexpr Campo kMarcaCheque[] = {{.x = 8550, .y = 9800, .texto = " X "}};
constexpr Campo kCheque[] = {
    {.x = 300, .y = 10070, .texto = "Número de Cheque"},
    {.x = 8550, .y = 10070, .texto = "012"},
    {.x = 9000, .y = 10070, .valor = Dato::NumCheque, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosCheque[] = {{150, 10020, 6000, 10290}, {8500, 10020, 8900, 10290}, {8900, 10020, 11000, 10290}};
constexpr Campo kBanco[] = {
    {.x = 300, .y = 10340, .texto = "Banco"},
    {.x = 6050, .y = 10340, .texto = "015"},
    {.x = 6500, .y = 10340, .valor = Dato::CodigoBanco, .ancho = 16, .alineacion = A::Derecha},
    {.x = 9000, .y = 10340, .valor = Dato::NombreBanco, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosBanco[] = {
    {150, 10290, 6000, 10560}, {6000, 10290, 6400, 10560}, {6400, 10290, 8500, 10560}, {8500, 10290, 11000, 10560}};

// Order matters where blocks share cells: the texts of kSaldo2 fall in cells drawn by kSaldo1, and
// the debt rows belong to kSaldo3 because they continue right under it. The payment marks are not
// listed here, as kHojas adds them after these blocks.
constexpr Plantilla kHoja3[] = {
    {.campos = kTitulo2, .marcos = kMarcoTitulo2, .bloques = kBloqueDeterminacion},
    {.campos = kTitulo3, .marcos = kMarcoTitulo3, .bloques = kBloqueCreditos},
    {.campos = kCampos124, .marcos = kMarcos124, .intercalado = true},
    {.campos = kTitulo4, .marcos = kMarcoTitulo4},
    {.campos = kSaldo1, .marcos = kMarcosSaldo1, .intercalado = true},
    {.campos = kSaldo2},
    {.campos = kSaldo3, .marcos = kMarcosSaldo3, .bloques = kBloqueDeuda, .intercalado = true},
    {.campos = kPago1, .marcos = kMarcosPago1},
    {.campos = kPago2, .marcos = kMarcosPago2},
    {.campos = kPago3, .marcos = kMarcosPago3},
};
// Marks the cheque cell, then adds two rows under the payment row, at 10020 and 10290. For cash,
// kPagoEfectivo sends its mark alone and the page ends at 10020.
constexpr Plantilla kPagoCheque[] = {
    {.campos = kMarcaCheque},
    {.campos = kCheque, .marcos = kMarcosCheque, .intercalado = true},
    {.campos = kBanco, .marcos = kMarcosBanco, .intercalado = true},
};
constexpr Plantilla kPagoEfectivo[] = {{.campos = kMarcaEfectivo}};

// Page index 3: the identification (rows 0 to 25 from 300) and the complementary information
// (rows 26 to 45); row r's frame top is MarcoDeFila(r).
constexpr Campo kTitulo5[] = {
    {.x = 300, .y = TextoDeFila(0), .texto = "5.-  IDENTIFICACION", .negrita = true, .tamano = 9},
};
constexpr Marco kMarcoTitulo5[] = {{150, MarcoDeFila(0), 11000, MarcoDeFila(1)}};
// Ten rows, 1 to 10. A row can name the source of its answer in respuesta: the date row has both
// box 221 and a source, while the yes/no rows give their box inside SiNo and leave casilla unset.
constexpr FilaCasilla kFilasIdentificacion[] = {
    {"DATOS GENERALES"},
    {.etiqueta = "Está acogido a Beneficios Tributarios", .respuesta = SiNo{802}},
    {.etiqueta = "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", .respuesta = SiNo{803}},
    {.etiqueta = "Es productor agrario cuyas ventas anuales no superan las 50 UITs", .respuesta = SiNo{820}},
    {"Base Legal de la Exoneración", 210},
    {.etiqueta = "Fecha de Presentación del formulario", .casilla = 221, .respuesta = Dato::FechaPresentacion},
    {.etiqueta = "Convenio de Estabilidad", .respuesta = SiNo{804}},
    {"Número de Orden del Formulario con el que comunica el convenio", 224},
    {.etiqueta = "Condición de domicilio", .respuesta = Dato::Domicilio},
    {.etiqueta = "La presente declaración rectifica o sustituye a otra", .respuesta = SiNo{5}},
};
// The start rows are written by hand. The second table begins at row 11 and has the rows up to 17
// to itself, since the location is placed at row 18; if either table grows, the row numbers after
// it have to be raised.
constexpr BloqueCasillas kBloqueIdentificacion[] = {{MarcoDeFila(1), kFilasIdentificacion, TipoFila::Identificacion},
                                                    {MarcoDeFila(11), kFilasAmazonia, TipoFila::Identificacion}};
// Row 19: the location's description, its first 40 characters right-aligned to 40 at x 6700,
// inside the row's frame.
constexpr Campo kUbicacion[] = {
    {.x = 300, .y = TextoDeFila(18), .texto = "Descripción de Ubicación Geográfica de su Domicilio Fiscal"},
    {.x = 6700, .y = TextoDeFila(18), .valor = Dato::Ubicacion, .ancho = 40, .alineacion = A::Derecha},
};
constexpr Marco kMarcoUbicacion[] = {{150, MarcoDeFila(18), 11000, MarcoDeFila(19)}};
constexpr FilaCasilla kFilasActivosAmazonia[] = {
    {"Monto de Activos Fijos al 31/12/2006 ubicados en la Amazonía", 223},
};
// The public registry rows have 19 to 24 to themselves. The Amazon assets then take row 25, the
// last before the title of the next section at row 26.
constexpr BloqueCasillas kBloqueRegistros[] = {{MarcoDeFila(19), kFilasRegistrosPublicos, TipoFila::Identificacion},
                                               {MarcoDeFila(25), kFilasActivosAmazonia, TipoFila::Identificacion}};

constexpr Campo kTitulo6[] = {
    {.x = 300, .y = TextoDeFila(26), .texto = "6.-  INFORMACION COMPLEMENTARIA", .negrita = true, .tamano = 9},
};
constexpr Marco kMarcoTitulo6[] = {{150, MarcoDeFila(26), 11000, MarcoDeFila(27)}};
constexpr FilaCasilla kFilasGeneral[] = {{"INFORMACION GENERAL"}};
constexpr BloqueCasillas kBloqueGeneral[] = {{MarcoDeFila(27), kFilasGeneral, TipoFila::Identificacion}};
constexpr Campo kContador[] = {{.x = 300, .y = TextoDeFila(28), .texto = "Datos del Contador"}};
constexpr Marco kMarcoContador[] = {{150, MarcoDeFila(28), 11000, MarcoDeFila(29)}};
// A name's row: its label, then the value at x 8950 in its cell.
constexpr Campo kNombresContador[] = {
    {.x = 300, .y = TextoDeFila(29), .texto = "Apellidos"},
    {.x = 8950, .y = TextoDeFila(29), .valor = Miembro{815}, .ancho = 16, .alineacion = A::Derecha},
};
// The second frame lies inside the first: the outer one spans the whole row, the inner one marks
// off the value's cell from x 8900. The name rows are written out as fields because they show a
// value without its box number.
constexpr Marco kMarcosNombresContador[] = {{150, MarcoDeFila(29), 11000, MarcoDeFila(30)},
                                            {8900, MarcoDeFila(29), 11000, MarcoDeFila(30)}};
constexpr Campo kNombresContador2[] = {
    {.x = 300, .y = TextoDeFila(30), .texto = "Nombres"},
    {.x = 8950, .y = TextoDeFila(30), .valor = Miembro{814}, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosNombresContador2[] = {{150, MarcoDeFila(30), 11000, MarcoDeFila(31)},
                                             {8900, MarcoDeFila(30), 11000, MarcoDeFila(31)}};
// Seven rows, 31 to 37, the fifth being the heading for the representative, whose names follow at
// row 38. Box 209 takes its answer through DosCifras, where the other boxes here give just their
// number.
constexpr FilaCasilla kFilasContador[] = {
    {.etiqueta = "Código de zona de la colegiatura o registro", .casilla = 209, .respuesta = Casilla{209}.DosCifras()},
    {"RUC", 208},
    {"C. P. C.  Nro.", 211},
    {"C. M. A.  Nro.", 212},
    {"Datos del Representante Legal"},
    {"Tipo de Documento", 225},
    {"Número de Documento", 226},
};
constexpr BloqueCasillas kBloqueContador[] = {{MarcoDeFila(31), kFilasContador, TipoFila::Identificacion}};
// Laid out like the accountant's names, but the values come through Casilla and not Miembro. The
// numbers do not follow one pattern either: surname and first name are 815 and 814 for the
// accountant, 817 and 818 here.
constexpr Campo kNombresRepresentante[] = {
    {.x = 300, .y = TextoDeFila(38), .texto = "Apellidos"},
    {.x = 8950, .y = TextoDeFila(38), .valor = Casilla{817}, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosNombresRepresentante[] = {{150, MarcoDeFila(38), 11000, MarcoDeFila(39)},
                                                 {8900, MarcoDeFila(38), 11000, MarcoDeFila(39)}};
constexpr Campo kNombresRepresentante2[] = {
    {.x = 300, .y = TextoDeFila(39), .texto = "Nombres"},
    {.x = 8950, .y = TextoDeFila(39), .valor = Casilla{818}, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosNombresRepresentante2[] = {{150, MarcoDeFila(39), 11000, MarcoDeFila(40)},
                                                  {8900, MarcoDeFila(39), 11000, MarcoDeFila(40)}};
// The investment in the Amazon region: its heading two rows high over the column titles, the
// total, and two beneficiaries each with its taxpayer number and amount.
constexpr Campo kInversion[] = {
    {.x = 300, .y = TextoDeFila(40), .texto = "Inversión en la Amazonía", .negrita = true},
    {.x = 7000, .y = TextoDeFila(41), .texto = "RUC"},
    {.x = 9500, .y = TextoDeFila(41), .texto = "MONTO"},
};
// The outer frame covers rows 40 and 41, down to the top of row 42. The column titles in row 41
// get inner frames of their own, and the part left of x 6000 stays undivided for the heading.
constexpr Marco kMarcosInversion[] = {{150, MarcoDeFila(40), 11000, MarcoDeFila(42)},
                                      {6000, MarcoDeFila(41), 8500, MarcoDeFila(42)},
                                      {8500, MarcoDeFila(41), 11000, MarcoDeFila(42)}};
constexpr Campo kTotalInversion[] = {
    {.x = 300, .y = TextoDeFila(42), .texto = "TOTAL INVERSION"},
    {.x = 8550, .y = TextoDeFila(42), .texto = "230"},
    {.x = 9000, .y = TextoDeFila(42), .valor = Importe{230}},
};
constexpr Marco kMarcosTotalInversion[] = {{150, MarcoDeFila(42), 6000, MarcoDeFila(43)},
                                           {8500, MarcoDeFila(42), 8900, MarcoDeFila(43)},
                                           {8900, MarcoDeFila(42), 11000, MarcoDeFila(43)}};
constexpr std::string_view kBeneficiarios = "RUC principales beneficiarios y Monto invertido";
// Box 231 is a taxpayer number, so it is shown as text right-aligned to 16 characters and not as
// an Importe, which is used for the amount in box 234. The second beneficiary repeats the layout
// one row lower with boxes 232 and 235.
constexpr Campo kBeneficiario1[] = {
    {.x = 300, .y = TextoDeFila(43), .texto = kBeneficiarios},
    {.x = 6050, .y = TextoDeFila(43), .texto = "231"},
    {.x = 6500, .y = TextoDeFila(43), .valor = Casilla{231}, .ancho = 16, .alineacion = A::Derecha},
    {.x = 8550, .y = TextoDeFila(43), .texto = "234"},
    {.x = 9000, .y = TextoDeFila(43), .valor = Importe{234}},
};
constexpr Marco kMarcosBeneficiario1[] = {{150, MarcoDeFila(43), 6000, MarcoDeFila(44)},
                                          {6000, MarcoDeFila(43), 6400, MarcoDeFila(44)},
                                          {6400, MarcoDeFila(43), 8500, MarcoDeFila(44)},
                                          {8500, MarcoDeFila(43), 8900, MarcoDeFila(44)},
                                          {8900, MarcoDeFila(43), 11000, MarcoDeFila(44)}};
constexpr Campo kBeneficiario2[] = {
    {.x = 300, .y = TextoDeFila(44), .texto = kBeneficiarios},
    {.x = 6050, .y = TextoDeFila(44), .texto = "232"},
    {.x = 6500, .y = TextoDeFila(44), .valor = Casilla{232}, .ancho = 16, .alineacion = A::Derecha},
    {.x = 8550, .y = TextoDeFila(44), .texto = "235"},
    {.x = 9000, .y = TextoDeFila(44), .valor = Importe{235}},
};
constexpr Marco kMarcosBeneficiario2[] = {{150, MarcoDeFila(44), 6000, MarcoDeFila(45)},
                                          {6000, MarcoDeFila(44), 6400, MarcoDeFila(45)},
                                          {6400, MarcoDeFila(44), 8500, MarcoDeFila(45)},
                                          {8500, MarcoDeFila(44), 8900, MarcoDeFila(45)},
                                          {8900, MarcoDeFila(44), 11000, MarcoDeFila(45)}};
constexpr FilaCasilla kFilasAtribuidos[] = {{"Ingresos Anuales Atribuidos"}};
constexpr BloqueCasillas kBloqueAtribuidos[] = {{MarcoDeFila(45), kFilasAtribuidos, TipoFila::Identificacion}};

// A table hangs from the block it directly follows on the page, such as the accountant's rows
// after his first name at row 30. This keeps the commands running from row 0 down to row 45.
constexpr Plantilla kHoja4[] = {
    {.campos = kTitulo5, .marcos = kMarcoTitulo5, .bloques = kBloqueIdentificacion},
    {.campos = kUbicacion, .marcos = kMarcoUbicacion, .bloques = kBloqueRegistros, .intercalado = true},
    {.campos = kTitulo6, .marcos = kMarcoTitulo6, .bloques = kBloqueGeneral},
    {.campos = kContador, .marcos = kMarcoContador},
    {.campos = kNombresContador, .marcos = kMarcosNombresContador, .intercalado = true},
    {.campos = kNombresContador2, .marcos = kMarcosNombresContador2, .bloques = kBloqueContador, .intercalado = true},
    {.campos = kNombresRepresentante, .marcos = kMarcosNombresRepresentante, .intercalado = true},
    {.campos = kNombresRepresentante2, .marcos = kMarcosNombresRepresentante2, .intercalado = true},
    {.campos = kInversion, .marcos = kMarcosInversion, .intercalado = true},
    {.campos = kTotalInversion, .marcos = kMarcosTotalInversion, .intercalado = true},
    {.campos = kBeneficiario1, .marcos = kMarcosBeneficiario1, .intercalado = true},
    {.campos = kBeneficiario2, .marcos = kMarcosBeneficiario2, .bloques = kBloqueAtribuidos, .intercalado = true},
};

// Page index 4: the loss carried forward (its heading only) and the expenses with non-domiciled
// beneficiaries, each an entry of two lines, 13 on the page and 24 on each continuation page,
// which repeats nothing but the rows; the totals in the next entry's place, on its second line.
constexpr Campo kPerdida[] = {
    {.x = 300, .y = 350, .texto = "PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES", .negrita = true},
};
constexpr Marco kMarcoPerdida[] = {{150, 300, 11000, 570}};
constexpr Campo kAno[] = {{.x = 200, .y = 620, .texto = "   Año"}};
// This frame and the next column's run from 570 to 1380, through the row at 1110 where the
// expenses heading has its frame, so their lower third is covered by that row.
constexpr Marco kMarcoAno[] = {{150, 570, 1350, 1380}};
constexpr Campo kImporteConsignado[] = {
    {.x = 1700, .y = 620, .texto = "Importe consignado"},
    {.x = 1700, .y = 890, .texto = "en la DDJJ anual"},
};
constexpr Marco kMarcoImporteConsignado[] = {{1350, 570, 3800, 1380}};
constexpr Campo kGastos[] = {
    {.x = 300,
     .y = 1160,
     .texto = "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE",
     .negrita = true},
};
constexpr Marco kMarcoGastos[] = {{150, 1110, 11000, 1380}};
constexpr Campo kBeneficiario[] = {{.x = 700, .y = 1430, .texto = "Beneficiario"}};
constexpr Marco kMarcoBeneficiario[] = {{150, 1380, 3350, 1920}};
constexpr Campo kDomicilio[] = {{.x = 6500, .y = 1430, .texto = "Domicilio"}};
// Nested frames supply the dividing lines: the first is the whole cell, the second adds the line
// at y 1650 under the title, and the third the line at x 6500 between country and address.
constexpr Marco kMarcosDomicilio[] = {{3350, 1380, 11000, 1920}, {3350, 1650, 11000, 1920}, {3350, 1650, 6500, 1920}};
constexpr Campo kPais[] = {{.x = 4400, .y = 1700, .texto = "Pais"}, {.x = 8100, .y = 1700, .texto = "Dirección"}};
// From here on a frame can enclose texts of later blocks: this one, from x 1500 to 9300, surrounds
// the tax identification and annual expense titles that follow. Check the neighbouring blocks
// before moving a frame or a text.
constexpr Marco kMarcoPais[] = {{1500, 1920, 9300, 2460}};
constexpr Campo kIdentificacionTributaria[] = {{.x = 1900, .y = 1970, .texto = "Identificación Tributaria"}};
constexpr Marco kMarcoIdentificacionTributaria[] = {{1500, 1920, 5000, 2460}};
constexpr Campo kGastoAnual[] = {
    {.x = 5500, .y = 1970, .texto = "Gastos y/o costo Anual (solo"},
    {.x = 6200, .y = 2240, .texto = "mayores a 3 UIT)"},
    {.x = 9450, .y = 2240, .texto = "Monto Retenido"},
};
// Frames sharing the left edge 1500 and the top 2460 divide the row by their right edges: 9300 and
// 3000 here, 5000 and 7200 in kMarcosDocumento. Together they form the columns for document type,
// number and the two amounts.
constexpr Marco kMarcosGastoAnual[] = {{1500, 2460, 9300, 3000}, {1500, 2460, 3000, 3000}};
constexpr Campo kDocumento[] = {
    {.x = 2000, .y = 2510, .texto = "Tipo"},
    {.x = 1750, .y = 2780, .texto = "Documento"},
    {.x = 3350, .y = 2510, .texto = "Nro. Documento"},
};
constexpr Marco kMarcosDocumento[] = {{1500, 2460, 5000, 3000}, {1500, 2460, 7200, 3000}};
constexpr Campo kRetencion[] = {
    {.x = 5450, .y = 2510, .texto = "No Sujeto a"},
    {.x = 5450, .y = 2780, .texto = "Retención S/."},
    {.x = 7700, .y = 2510, .texto = "Sujeto a"},
    {.x = 7700, .y = 2780, .texto = "Retención"},
};
// Encloses "Monto Retenido", which was sent two blocks earlier with kGastoAnual.
constexpr Marco kMarcoRetencion[] = {{9300, 1920, 11000, 3000}};
// Twelve digits and three commas fill the 15 characters of the columns that use it. With # in
// every place a zero amount gives no digit, so it prints as blank.
constexpr std::string_view kPicGasto = "###,###,###,###";
// y counts from the top of the entry: fields without a y are on the first line, those at kAltoFila
// on the second. An entry is thus 540 high, and the fourth starts at 3000 + 3 * 540 = 4620.
constexpr Campo kEntradaNoDomic[] = {
    {.x = 250, .valor = Columna{"beneficiario"}, .ancho = 25},
    {.x = 3400, .valor = Dato::Pais, .ancho = 25},
    {.x = 6700, .valor = Columna{"direccion"}, .ancho = 30},
    {.x = 1500, .y = kAltoFila, .valor = Columna{"Tipo_doc"}, .ancho = 15},
    {.x = 3200, .y = kAltoFila, .valor = Columna{"nro_doc"}, .ancho = 15},
    {.x = 5300,
     .y = kAltoFila,
     .valor = Columna{"No_retencion"},
     .formato = kPicGasto,
     .ancho = 15,
     .alineacion = A::Derecha},
    {.x = 7300,
     .y = kAltoFila,
     .valor = Columna{"retencion"},
     .formato = kPicGasto,
     .ancho = 15,
     .alineacion = A::Derecha},
    {.x = 9100,
     .y = kAltoFila,
     .valor = Columna{"mto_retenido"},
     .formato = kPicGasto,
     .ancho = 15,
     .alineacion = A::Derecha},
};
// The final 0 makes a sum of zero print as 0, where kPicGasto would show nothing.
constexpr std::string_view kPicTotalGasto = "###,###,###,##0";
constexpr Campo kTotalesNoDomic[] = {
    {.x = 300, .y = kAltoFila, .texto = "TOTALES:"},
    {.x = 5300,
     .y = kAltoFila,
     .valor = Dato::SumaNoRetencion,
     .formato = kPicTotalGasto,
     .ancho = 15,
     .alineacion = A::Derecha},
    {.x = 7300,
     .y = kAltoFila,
     .valor = Dato::SumaRetencion,
     .formato = kPicTotalGasto,
     .ancho = 15,
     .alineacion = A::Derecha},
    {.x = 9100,
     .y = kAltoFila,
     .valor = Dato::SumaRetenido,
     .formato = kPicTotalGasto,
     .ancho = 15,
     .alineacion = A::Derecha},
};
// Has a name of its own because HojasContinuacionPrevia counts pages with the same limits that
// draw them. Thirteen entries from 3000 reach 3000 + 13 * 540 = 10020; continuation pages start at
// 570. With repiteFijos off, the titles and the frame of this block are not drawn again there.
constexpr Plantilla kRetencionYNoDomic{.campos = kRetencion,
                                       .marcos = kMarcoRetencion,
                                       .fila = kEntradaNoDomic,
                                       .yPrimeraFila = 3000,
                                       .filasPorPagina = 13,
                                       .pie = kTotalesNoDomic,
                                       .lineasFila = 2,
                                       .yPrimeraFilaSigue = 570,
                                       .filasPorPaginaSigue = 24,
                                       .repiteFijos = false};
// The block with rows comes last. It can carry the drawing on to later pages, and a block placed
// after it would land on the last of these and not under the heading.
constexpr Plantilla kHoja5[] = {
    {.campos = kPerdida, .marcos = kMarcoPerdida},
    {.campos = kAno, .marcos = kMarcoAno},
    {.campos = kImporteConsignado, .marcos = kMarcoImporteConsignado},
    {.campos = kGastos, .marcos = kMarcoGastos},
    {.campos = kBeneficiario, .marcos = kMarcoBeneficiario},
    {.campos = kDomicilio, .marcos = kMarcosDomicilio},
    {.campos = kPais, .marcos = kMarcoPais},
    {.campos = kIdentificacionTributaria, .marcos = kMarcoIdentificacionTributaria},
    {.campos = kGastoAnual, .marcos = kMarcosGastoAnual},
    {.campos = kDocumento, .marcos = kMarcosDocumento},
    kRetencionYNoDomic,
};

// The annex sheets: the box 103 additions (boxes 520 to 538 on the first, 539 to 545 and their
// total on the second) and the box 105 deductions (546 to 552 and their total, on the second).
// Every line as it stands, blanks included.
constexpr FilaAnexo kAdiciones1[] = {
    {{"Mayor depreciación como consecuencia de revaluaciones ", "voluntarias.", "Base Legal : Inc. I) del Artículo 44"}, 520},
    {{"Depreciaciones de activo fijo en exceso.", "Base Legal : Inc f) del Artículo 37, 39 y 40 de la Ley del ",
      "Imp. a la Renta y Artículo 22 del Reglamento"}, 521},
    {{"Mermas y desmedros de existencias no sustentados.",
      "Base Legal:Inc f) del Artículo 37 de la Ley del Imp.a la Renta"}, 522},
    {{"Adiciones por arrendamiento financiero.", "Base Legal : D.Leg 299 y modificatorias"}, 523},
    {{"La amortización de llaves, marcas,patentes,procedimientos de ",
      "fabricación, juanillos y otros activos intangibles similares.",
      "Base Legal:Inc.g) del Artículo 44 de la Ley del Imp.a la Renta"}, 524},
    {{"Agregados para lo señalado en el Artículo 63 en empresas de ", "construcción o similares.",
      "Base Legal : Artículo 63 de la Ley del Imp. a la Renta"}, 525},
    {{"Gastos Personales y de sustento del contribuyente y sus famil.",
      "Base Legal:Inc.a) del Artículo 44 de la Ley de Imp.a la Renta"}, 526},
    {{"El Impuesto a la Renta.", "Base Legal:Inc.b) del Artículo 44 de la Ley del Imp.a la Renta"}, 527},
    {{"Multas, recargos, intereses moratorios y sanciones.",
      "Base Legal:Inc.c) del Artículo 44 de la Ley del Imp.a la Renta"}, 528},
    {{"Donaciones y cualquier acto de liberalidad.",
      "Base Legal:Inc.d) del Artículo 44 de la Ley del Imp.a la Renta"}, 529},
    {{"Sumas Invertidas en adquisición de bienes o mejoras de ", "carácter permanente cargado a gastos.",
      "Base Legal : Inc. e) del Artículo 44 y Artículo 41 ", "de la Ley del Imp. a la Renta"}, 530},
    {{"Las asignaciones destinadas a la constitución de reservas o",
      "provisiones cuya deducción no admite la Ley del Imp.a la Renta",
      "Base Legal:Inc.f) del Artículo 44 de la Ley del Imp.a la Renta"}, 531},
    {{"Parte que exceda el porcentaje usual de comisiones ", "mercantiles originadas en el exterior",
      "Base Legal:Inc.h) del Artículo 44 de la ley del Imp.a la Renta"}, 532},
    {{"Gastos cuya documentación sustentatoria no cumpla con los ",
      "requisitos y caract. establecidas en el Regl. de Comp. de Pago",
      "Base Legal:Inc j) del Artículo 44 de la Ley del Imp.a la Renta"}, 533},
    {{"El Impuesto General a las Ventas que grava el retiro de bienes",
      "Base Legal:Inc k) del Artículo 44 de la Ley del Imp.a la Renta"}, 534},
    {{"Impuesto a la Renta de Terceros asumido por el contribuyente.",
      "Base Legal : Artículo 47 de la Ley del Imp. a la Renta"}, 535},
    {{"La parte de los intereses que no excede el monto de ", "los ingresos por intereses exonerados.",
      "Base Legal:Inc.a) del Artículo 37 de la Ley del Imp.a la Renta"}, 536},
    {{"Castigos por deudas incobrables que incumplen con", "los requisitos legales.",
      "Base Legal : Inc. i) del Artículo 37 de la Ley del ",
      "Imp. a la Renta  e Inc. g) del Artículo 21 del Reglamento"}, 537},
    {{"Provisiones por deudas de cobranza dudosa que incumplen con ", "los requisitos legales.",
      "Base Legal : Inc. i) del Artículo 37 de la Ley del  ",
      "Imp. a la Renta e Inc. f) del Artículo 21 del Reglamento"}, 538},
};
// The texts are split into lines by hand, and nothing here wraps them, so a reworded line has to
// end before x 8900, where the amount column starts. The total row has no box number: its value is
// Dato::Total, resolved from the Datos passed when drawing.
constexpr FilaAnexo kAdiciones2[] = {
    {{"Exceso de remuneraciones al Directorio(6% de la ", "utilidad comercial)",
      "Base Legal : Inc. m) del Artículo 37 de la Ley del Imp.", "a la Renta e Inc. l) del Artículo 21 del Reglamento"},
     539},
    {{"Exceso de gastos de Representación (0.5% ingresos  brutos,", "límite 40 UIT)",
      "Base Legal : Inc. q) del Artículo 37 de la Ley del Imp. a la ",
      "Renta e Inc. m) del Artículo 21 del Reglamento"},
     540},
    {{"Exceso de viáticos cargados a gastos.", "Base Legal : Inc. r) del Artículo 37 de la Ley del ",
      "Imp. a la Renta y  Artículo 21 del Reglamento"},
     541},
    {{"Exceso de Gastos sustentados con boleta de venta.", "Base Legal : Artículo 37 de la Ley de Imp. a la Renta e ",
      "Inc. ñ) del Artículo 21 del Reglamento"},
     542},
    {{"Gastos no devengados cargados a resultados.", "Base Legal:Inc.a) del Artículo 57 de la Ley del Imp.a la Renta"},
     543},
    {{"Gastos de ejercicios anteriores.", "Base Legal:Inc.a) del Artículo 57 de la Ley del Imp.a la Renta"}, 544},
    {{"Otros"}, 545},
    {.lineas = {"TOTAL ADICIONES"}, .total = Dato::Total},
};
// Uses the same Dato::Total as the additions; the two totals differ because each annex is drawn
// with its own Datos.
constexpr FilaAnexo kDeducciones[] = {
    {{"Depreciaciones de activo fijo.", "Base Legal : Inc. f) del Artículo 37, 39 y 40 de la ",
      "Ley del Imp. a la Renta y Artículo 22 del Reglamento"},
     546},
    {{"Deducciones por arrendamiento financiero.", "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"}, 547},
    {{"La amortización de llaves, marcas,patentes,procedimientos de",
      "fabricación,juanillos y otros activos intangibles similares.",
      "Base Legal :  Inc. g) del Artículo 44 de la Ley del",
      "Imp. a la Renta e Inc. a) del Artículo 25 del Reglamento"},
     548},
    {{"Deducciones  para lo señalado en el Artículo 63 ", "en empresas de construcción o similares.",
      "Base Legal : Artículo 63 de la Ley del Imp. a la ", "Renta  y Artículo 36 del Reglamento"},
     549},
    {{"Dividendos percibidos.", "Base Legal:Inc.a) del Artículo 25 de la Ley del Imp.a la Renta"}, 550},
    {{"Ingresos financieros exonerados neto.", "Base Legal : Artículo 37 de la Ley del Imp. a la Renta ",
      "e Inc. p) del Artículo 21 del Reglamento"},
     551},
    {{"Otros"}, 552},
    {.lineas = {"TOTAL DEDUCCIONES"}, .total = Dato::Total},
};
constexpr std::string_view kMonto = "    Monto";
constexpr Campo kTituloAdiciones[] = {
    {.x = 300,
     .y = 350,
     .texto = "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)",
     .negrita = true,
     .tamano = 9},
};
// The second frame has no height, with top and bottom both at 570: it amounts to a line along the
// foot of the title.
constexpr Marco kMarcosTituloAdiciones[] = {{150, 300, 11000, 570}, {150, 570, 11000, 570}};
constexpr Campo kMontoAdiciones[] = {{.x = 9400, .y = 620, .texto = kMonto, .negrita = true}};
constexpr Marco kMarcoMontoAdiciones[] = {{8900, 570, 11000, 840}};
constexpr BloqueAnexo kBloqueAdiciones1[] = {{840, kAdiciones1}};
constexpr Plantilla kAnexo1[] = {
    {.campos = kTituloAdiciones, .marcos = kMarcosTituloAdiciones},
    {.campos = kMontoAdiciones, .marcos = kMarcoMontoAdiciones, .anexos = kBloqueAdiciones1},
};
// This sheet carries no title, so its amount heading moves up to the top row and the annex rows
// start at 570, one row of 270 higher than on the first sheet.
constexpr Campo kMontoAdiciones2[] = {{.x = 9400, .y = 350, .texto = kMonto, .negrita = true}};
constexpr Marco kMarcoMontoAdiciones2[] = {{8900, 300, 11000, 570}};
constexpr BloqueAnexo kBloqueAdiciones2[] = {{570, kAdiciones2}};
constexpr Plantilla kAnexo2[] = {
    {.campos = kMontoAdiciones2, .marcos = kMarcoMontoAdiciones2, .anexos = kBloqueAdiciones2}};
// Placed by fixed numbers below the second part of the additions, on the same sheet. That part has
// 20 lines of text, which at 270 each from 570 come to 5970, so two more lines would fit before it
// met this title at 6510.
constexpr Campo kTituloDeducciones[] = {
    {.x = 300,
     .y = 6560,
     .texto = "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)",
     .negrita = true,
     .tamano = 9},
};
constexpr Marco kMarcosTituloDeducciones[] = {{150, 6510, 11000, 6780}, {150, 6780, 11000, 6780}};
constexpr Campo kMontoDeducciones[] = {{.x = 9400, .y = 6830, .texto = kMonto, .negrita = true}};
constexpr Marco kMarcoMontoDeducciones[] = {{8900, 6780, 11000, 7050}};
constexpr BloqueAnexo kBloqueDeducciones[] = {{7050, kDeducciones}};
constexpr Plantilla kAnexo3[] = {
    {.campos = kTituloDeducciones, .marcos = kMarcosTituloDeducciones},
    {.campos = kMontoDeducciones, .marcos = kMarcoMontoDeducciones, .anexos = kBloqueDeducciones},
};

// The driver's pages. Page 1's heading and assets are laid out by no procedure of this window.
constexpr HojaPrevia kHojas[] = {
    {.hoja = 0, .bloques = kHoja1, .cabecera = 4},
    {.hoja = 1, .bloques = kHoja2},
    {.hoja = 2, .bloques = kHoja3, .condicion = Dato::PagoCheque, .si = kPagoCheque, .sino = kPagoEfectivo},
    {.hoja = 3, .bloques = kHoja4},
    {.hoja = 4, .bloques = kHoja5, .noDomiciliados = true},
};

}  // namespace

// The amount is formatted first and then right-aligned to a fixed width, 17 characters for a
// negative value and 16 otherwise, so "-500" gets one position more than "500". The sign is taken
// from the original text with Val; a text that does not begin with a number counts as 0 and gets
// 16.
std::string ImportePrevia(const std::string& valor) {
  const std::string texto = vb::Format(std::string_view(valor), kPicImporte);
  return Alinea(texto, vb::Val(valor) < 0 ? 17 : 16, Alineacion::Derecha);
}

std::span<const HojaPrevia> HojasPrevia() { return kHojas; }

// The opening command comes before the blocks: in print mode the header opens the page file, and
// without one the first text would raise error 52. A sheet with cabecera 0 relies on an earlier
// sheet having opened it, so index 0 goes first in a print run. In preview mode neither opening
// command has an effect. The result is the last page used, which can be beyond hoja.hoja when rows
// run over.
std::int16_t EscribeHojaPrevia(MotorPrevia& motor, const HojaPrevia& hoja, const Datos& datos) {
  if (hoja.cabecera != 0) motor.pImpritext({std::string("Cabecera"), hoja.cabecera});
  else motor.pImpritext({std::string("pNuevaHoja")});
  Maqueta maqueta(motor);
  // Shared by both calls of escribe, so blocks sent after an overflow, the conditional ones
  // included, go on the page where the rows ended.
  std::int16_t ultima = hoja.hoja;
  const auto escribe = [&](std::span<const Plantilla> bloques) {
    for (const Plantilla& bloque : bloques) {
      maqueta.Sigue(bloque, datos, ultima);
      if (!bloque.fila.empty() || !bloque.pie.empty()) ultima = maqueta.Filas(bloque, datos, ultima);
    }
  };
  escribe(hoja.bloques);
  // The condition is compared with the text "1"; any other result, an empty one included, takes
  // sino. On page index 2 that means the cash mark unless the payment is by cheque.
  if (!hoja.condicion.Vacia()) escribe(Resuelve(hoja.condicion, datos) == "1" ? hoja.si : hoja.sino);
  return ultima;
}

// Draws nothing, and passes the si and the sino blocks whatever the condition would give, so a
// visitor sees the cheque rows even for a cash payment. Pages are named from 1: index 2 becomes
// "hoja 3".
void RecorrePlantillasPrevia(const Datos& datos, const VisitaPlantilla& visita) {
  for (const HojaPrevia& h : kHojas)
    for (const std::span<const Plantilla> bloques : {h.bloques, h.si, h.sino})
      for (const Plantilla& p : bloques) visita("hoja " + std::to_string(h.hoja + 1), p, datos);
}
// The annex lists are not in kHojas, so RecorrePlantillasPrevia does not reach them. Each list is
// visited with the Datos it is drawn with; swapped, Dato::Total would resolve to the other annex's
// total.
void RecorreAnexosPrevia(const Datos& adiciones, const Datos& deducciones, const VisitaPlantilla& visita) {
  for (const Plantilla& p : kAnexo1) visita("adiciones", p, adiciones);
  for (const Plantilla& p : kAnexo2) visita("adiciones", p, adiciones);
  for (const Plantilla& p : kAnexo3) visita("deducciones", p, deducciones);
}

// For example, 40 rows are 13 on the first page, 24 on the next and 3 on a third, which makes two
// continuation pages.
int HojasContinuacionPrevia(int filas) { return PaginasSiguientes(kRetencionYNoDomic, filas); }

// The caller has to start sheet hoja, since no command for it is sent here; the second sheet gets
// its break between the two lists. Pages hoja and hoja + 1 are both used, so a sheet that follows
// is numbered from hoja + 2.
void EscribeAdicionesPrevia(MotorPrevia& motor, std::int16_t hoja, const Datos& adiciones) {
  Maqueta maqueta(motor);
  for (const Plantilla& bloque : kAnexo1) maqueta.Sigue(bloque, adiciones, hoja);
  motor.pImpritext({std::string("pNuevaHoja")});
  for (const Plantilla& bloque : kAnexo2) maqueta.Sigue(bloque, adiciones, static_cast<std::int16_t>(hoja + 1));
}

// Sends no sheet break, as the deductions share the sheet the additions ended on. hoja is
// therefore the number given to EscribeAdicionesPrevia plus 1, and in a print run this has to
// follow that call before another break is sent.
void EscribeDeduccionesPrevia(MotorPrevia& motor, std::int16_t hoja, const Datos& deducciones) {
  Maqueta maqueta(motor);
  for (const Plantilla& bloque : kAnexo3) maqueta.Sigue(bloque, deducciones, hoja);
}

}  // namespace printing
