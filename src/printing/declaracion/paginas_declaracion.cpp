/*
 * Writes the printed annual income tax declaration: the balance sheet on page index 0, equity and
 * income statement on 1, the tax determination and payment on 2, the identification on 3 and any
 * donations from 4 on. The layouts are constant tables of texts, frames and box rows, and they get
 * their data through the lookups that DatosDeclaracion builds over the context. A page function
 * opens its page with Escribe and adds the other layouts at the same page index with Sigue,
 * choosing variants by chart, sent copy, blank box or form of payment. Many positions depend on
 * the row count of the table above, so a row added or removed has to be followed down the page.
 */
#include "paginas_declaracion.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "filas_compartidas.h"
#include "plantilla.h"
#include "vb.h"

namespace printing {
namespace {

using A = Alineacion;

// Page index 0.

constexpr Campo kCamposTitulo[] = {
    {.x = 300, .y = 350, .texto = "KOBAL", .negrita = true, .tamano = 16},
    {.x = 300, .y = 750, .texto = "DECLARACION"},
    {.x = 550, .y = 1100, .texto = "PAGO"},
    {.x = 550, .y = 1330, .valor = Dato::Formulario, .negrita = true, .tamano = 12},
    {.x = 3000, .y = 400, .texto = "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA", .negrita = true, .tamano = 9},
    {.x = 4100, .y = 600, .texto = "TERCERA CATEGORIA", .negrita = true, .tamano = 11},
    {.x = 4300, .y = 850, .valor = Dato::Ejercicio, .tamano = 7},
    {.x = 1750, .y = 1170, .texto = "RUC"},
    {.x = 3500, .y = 1170, .valor = Dato::Ruc, .negrita = true},
    {.x = 1750, .y = 1450, .texto = "RAZON SOCIAL"},
    {.x = 3500, .y = 1450, .valor = Dato::RazonSocial, .negrita = true},
    {.x = 9000, .y = 400, .texto = "Copia para el"},
    {.x = 9000, .y = 700, .texto = "Contribuyente", .tamano = 9},
    {.x = 8700, .y = 1170, .texto = " N° DE TELEFONO"},
    {.x = 9000, .y = 1450, .valor = Casilla{28}},
};
// The last two frames at the right share their top at 1100: the one down to 1640 encloses the
// telephone's caption and number, the one down to 1370 adds the rule between them.
constexpr Marco kMarcosTitulo[] = {
    {150, 300, 1700, 1640},   {1700, 300, 8500, 1100},   {1700, 1100, 3400, 1370}, {3400, 1100, 8500, 1370},
    {1700, 1370, 3400, 1640}, {3400, 1370, 8500, 1640},  {8500, 300, 11000, 1100}, {8500, 1100, 11000, 1640},
    {8500, 1100, 11000, 1370},
};
constexpr Plantilla kTitulo{.campos = kCamposTitulo, .marcos = kMarcosTitulo};

// A sent copy's control and order numbers, at the right of the balance sheet's heading.
constexpr Campo kCamposEnviada[] = {
    {.x = 8600, .y = 2000, .texto = "Nro.Control:"},
    {.x = 9900, .y = 2000, .valor = Dato::NumControl, .ancho = 10, .alineacion = A::Derecha},
    {.x = 8600, .y = 2270, .texto = "Nro. Orden:"},
    {.x = 9900, .y = 2270, .valor = Dato::NumOrden, .ancho = 10, .alineacion = A::Derecha},
};
// These frames begin at x 8500, where the heading frames of kMarcosActivo end, so a sent copy adds
// its two cells without moving anything of the balance sheet.
constexpr Marco kMarcosEnviada[] = {{8500, 2220, 11000, 2490}, {8500, 1950, 11000, 2220}};
constexpr Plantilla kEnviada{.campos = kCamposEnviada, .marcos = kMarcosEnviada};

// 22 rows in printed order, which is not the order of the box numbers (304 comes before 303, 328
// before 325). The count is repeated by hand in kPasivoPlan1, so a row added here without changing
// it there would run under the liabilities' heading.
constexpr FilaCasilla kActivo1[] = {
    {"Caja y Bancos", 300},
    {"Clientes", 301},
    {"Cuentas por cobrar accionistas y personal", 302},
    {"Cuentas por cobrar diversas", 304},
    {"Provision de Cuentas por Cobranza Dudosa", 303},
    {"Mercaderías", 305},
    {"Productos terminados", 306},
    {"Subproductos, desechos y desperdicios", 307},
    {"Productos en proceso", 308},
    {"Materia prima y Auxiliares", 310},
    {"Envases y embalajes", 311},
    {"Suministros diversos", 313},
    {"Existencias por recibir", 314},
    {"Otras cuentas del activo corriente", 315},
    {"Valores", 316},
    {"Inmuebles, Maquinarias y Equipos", 317},
    {"Depreciación de Inmueble Maquinaria y Equipo", 328},
    {"Intangibles", 325},
    {"Amortización de Intangibles", 326},
    {"Cargas Diferidas", 327},
    {"Otras cuentas del activo no corriente", 329},
    {"TOTAL ACTIVO NETO", 330},
};
// 32 rows, the count that kPasivoPlan2 repeats by hand. With ten rows more than the first chart,
// the liabilities start 2700 lower.
constexpr FilaCasilla kActivo2[] = {
    {"Caja y Bancos", 359},
    {"Inv. valor razonab. y disp. P venta", 360},
    {"Cuentas por cobrar com.- terceros", 361},
    {"Ctas por cobrar com - relacionadas", 362},
    {"Ctas p cob per, acc, soc, dir y ger", 363},
    {"Cuentas por cobrar div. - terceros", 364},
    {"Ctas por cobrar div. - relacionadas", 365},
    {"Serv. y otros contratad. p anticip.", 366},
    {"Estimación de ctas cobranza dudosa", 367},
    {"Mercaderias", 368},
    {"Productos terminados", 369},
    {"Subproductos, desechos y desperdic.", 370},
    {"Productos en proceso", 371},
    {"Materias primas", 372},
    {"Mat. Auxiliar., sumin. y repuestos", 373},
    {"Envases y embalajes", 374},
    {"Existencias por recibir", 375},
    {"Desvalorización de existencias", 376},
    {"Activos no ctes manten. p la venta", 377},
    {"Otros activos corrientes", 378},
    {"Inversiones mobiliarias", 379},
    {"Inversiones inmobiliarias", 380},
    {"Activ. adq. en arrendamiento finan.", 381},
    {"Inmuebles, maquinaria y equipo", 382},
    {"Dep Inm, activ arren fin. e IME acum.", 383},
    {"Intangibles", 384},
    {"Activos biológicos", 385},
    {"Deprec act biol, amort y agota acum", 386},
    {"Desvalorización de activo inmoviliz", 387},
    {"Activo diferido", 388},
    {"Otros activos no corrientes", 389},
    {"TOTAL ACTIVO NETO", 390},
};
// A reference keeps the shared table's array type, and with it the row count; a plain auto copy
// would decay to a pointer and lose the length.
constexpr const auto& kPasivo1 = kFilasPasivo;
// 12 rows from 11670 (11400 plus a heading of 270), so the table ends at 11670 + 12 * 270 = 14910.
// This is the longer of the two asset lists above it, which is why its heading is kept to one row.
constexpr FilaCasilla kPasivo2[] = {
    {"Sobregiros bancarios", 401},
    {"Trib y apor sis pen y salud p pagar", 402},
    {"Remuneraciones y participaciones por pagar", 403},
    {"Ctas p pagar comercial - terceros", 404},
    {"Ctas p pagar comer - relacionadas", 405},
    {"Ctas p pag acc, directrs y gerentes", 406},
    {"Ctas por pagar diversas - terceros", 407},
    {"Ctas p pagar divers - relacionadas", 408},
    {"Obligaciones financieras", 409},
    {"Provisiones", 410},
    {"Pasivo diferido", 411},
    {"TOTAL PASIVO", 412},
};

// The section and balance sheet headings with the assets, for each chart.
constexpr Campo kCamposActivo[] = {
    {.x = 300, .y = 1730, .texto = "1.-  ESTADOS FINANCIEROS", .negrita = true, .tamano = 9},
    {.x = 300, .y = 2000, .texto = "I.-Balance General "},
    {.x = 2600, .y = 2270, .texto = "ACTIVO"},
    {.x = 6400, .y = 2270, .texto = "Valor Histórico"},
    {.x = 6500, .y = 2540, .texto = "Al 31 Dic. de 2009"},
};
// The heading frames end at 2760, which is where both asset blocks start and the base from which
// the liabilities' tops are computed. The rule at x 6000 parts the descriptions from the amounts.
constexpr Marco kMarcosActivo[] = {
    {150, 1680, 8500, 1950}, {150, 1950, 8500, 2220}, {150, 2220, 6000, 2760}, {6000, 2220, 8500, 2760}};
constexpr BloqueCasillas kBloqueActivo1[] = {{2760, kActivo1}};
constexpr BloqueCasillas kBloqueActivo2[] = {{2760, kActivo2}};
// Both charts share the headings and frames and differ only in the rows, so a change to
// kCamposActivo or kMarcosActivo shows in both.
constexpr Plantilla kActivoPlan1{.campos = kCamposActivo, .marcos = kMarcosActivo, .bloques = kBloqueActivo1};
constexpr Plantilla kActivoPlan2{.campos = kCamposActivo, .marcos = kMarcosActivo, .bloques = kBloqueActivo2};

// The liabilities under the assets: a heading two rows high with the first chart, one row with
// the second.
constexpr std::int16_t kPasivoPlan1 = 2760 + 22 * kAltoFila;  // 8700
// The 32 is the length of kActivo2: 2760 + 32 * 270 = 11400, exactly the bottom of the last asset
// row, with no gap between the two tables.
constexpr std::int16_t kPasivoPlan2 = 2760 + 32 * kAltoFila;  // 11400
// Texts sit 50 below the top of their row, so the second line of the heading is at 270 + 50 = 320.
constexpr Campo kCamposPasivo1[] = {
    {.x = 2600, .y = kPasivoPlan1 + 50, .texto = "PASIVO"},
    {.x = 6400, .y = kPasivoPlan1 + 50, .texto = "Valor Histórico"},
    {.x = 6500, .y = kPasivoPlan1 + 320, .texto = "Al 31 Dic. de 2009"},
};
// The heading takes two rows of 270, hence the 540 that the block of rows adds as well; both have
// to change together.
constexpr Marco kMarcosPasivo1[] = {{150, kPasivoPlan1, 6000, kPasivoPlan1 + 540},
                                    {6000, kPasivoPlan1, 8500, kPasivoPlan1 + 540}};
constexpr BloqueCasillas kBloquePasivo1[] = {{kPasivoPlan1 + 540, kPasivo1}};
constexpr Plantilla kPasivoPlantilla1{.campos = kCamposPasivo1, .marcos = kMarcosPasivo1, .bloques = kBloquePasivo1};
// Caption and date share one text here because the heading has a single row, and it starts further
// left, at 6100 instead of 6400, to fit the same column.
constexpr Campo kCamposPasivo2[] = {
    {.x = 2600, .y = kPasivoPlan2 + 50, .texto = "PASIVO"},
    {.x = 6100, .y = kPasivoPlan2 + 50, .texto = "V.Histórico 31 Dic 2009"},
};
constexpr Marco kMarcosPasivo2[] = {{150, kPasivoPlan2, 6000, kPasivoPlan2 + 270},
                                    {6000, kPasivoPlan2, 8500, kPasivoPlan2 + 270}};
// The rows start at 11400 + 270 = 11670, right under the heading of one row.
constexpr BloqueCasillas kBloquePasivo2[] = {{kPasivoPlan2 + 270, kPasivo2}};
constexpr Plantilla kPasivoPlantilla2{.campos = kCamposPasivo2, .marcos = kMarcosPasivo2, .bloques = kBloquePasivo2};

// Page index 1.

constexpr const auto& kPatrimonio1 = kFilasPatrimonio;
// 12 rows. kResultadosPlan2 counts them plus one empty row, so its 13 has to follow any change of
// length here.
constexpr FilaCasilla kPatrimonio2[] = {
    {"Capital", 414},
    {"Acciones de Inversión", 415},
    {"Capital adicional", 416},
    {"Resultados no realizados", 418},
    {"Excedente de revaluación", 419},
    {"Reservas", 420},
    {"Resultados acumulados positivo", 421},
    {"Resultados acumulados negativo", 422},
    {"Utilidad de ejercicio", 423},
    {"Pérdida del ejercicio", 424},
    {"TOTAL PATRIMONIO", 425},
    {"TOTAL PASIVO Y PATRIMONIO", 426},
};
// The result pairs: "Utilidad" and "Pérdida" begin at the 38th character.
// The income statement: the shared rows, with the inflation adjustment's two rows between them.
constexpr FilaCasilla kResultadosRei[] = {
    {"REI Positivo ", 481},
    {"REI Negativo ", 483},
};

constexpr Campo kCamposPatrimonio[] = {
    {.x = 2600, .y = 350, .texto = "PATRIMONIO"},
    {.x = 6400, .y = 350, .texto = "Valor Histórico"},
    {.x = 6500, .y = 620, .texto = "Al 31 Dic. de 2009"},
};
// The heading fills two rows from 300 to 840, and 840 is the base of the equity rows and of both
// income statement tops.
constexpr Marco kMarcosPatrimonio[] = {{150, 300, 6000, 840}, {6000, 300, 8500, 840}};
constexpr BloqueCasillas kBloquePatrimonio1[] = {{840, kPatrimonio1}};
constexpr BloqueCasillas kBloquePatrimonio2[] = {{840, kPatrimonio2}};
// The chart chosen here must be the one chosen for Resultados, whose top assumes this table's
// length; a mixed pair would overlap or leave a wider gap.
constexpr Plantilla kPatrimonioPlan1{
    .campos = kCamposPatrimonio, .marcos = kMarcosPatrimonio, .bloques = kBloquePatrimonio1};
constexpr Plantilla kPatrimonioPlan2{
    .campos = kCamposPatrimonio, .marcos = kMarcosPatrimonio, .bloques = kBloquePatrimonio2};

// The income statement, one empty row under the equity: its frame top B.
template <std::int16_t B>
struct Resultados {
  // Offsets count from B: the title in the first row, the two column headings in the second and
  // third. As B is a template parameter, each chart gets its own constant table instead of
  // positions computed while writing.
  static constexpr Campo kCampos[] = {
      {.x = 300, .y = B + 50, .texto = "II.-Estado de Pérdidas y Ganancias-Valores Históricos"},
      {.x = 6900, .y = B + 320, .texto = "Importe"},
      {.x = 6250, .y = B + 590, .texto = "Al 31 Dic. de 2009"},
  };
  // One title row across the full width, then a heading two rows high split at x 6000, together
  // 810. With B = 4620 the first data row is therefore at 5430, with B = 4350 at 5160.
  static constexpr Marco kMarcos[] = {{150, B, 8500, B + 270}, {150, B + 270, 6000, B + 810}, {6000, B + 270, 8500, B + 810}};
  // Top of the inflation adjustment rows, right after the shared sales rows. It takes the length
  // from the shared table itself, so a row added there moves the rest down. It has to stand before
  // kBloque, whose initializer uses it.
  static constexpr std::int16_t kRei = B + 810 + std::size(kFilasResultadosVentas) * kAltoFila;
  // Three blocks stacked without a gap so that they read as one table; each top is the previous
  // top plus the previous block's row count times the row height.
  static constexpr BloqueCasillas kBloque[] = {{B + 810, kFilasResultadosVentas},
                                               {kRei, kResultadosRei},
                                               {kRei + std::size(kResultadosRei) * kAltoFila, kFilasResultadosFinal}};
  // The layout refers to the arrays above, which as static members live for the whole program, so
  // pointers to it can be kept in kPlantillas.
  static constexpr Plantilla kPlantilla{.campos = kCampos, .marcos = kMarcos, .bloques = kBloque};
};
// 840 is the first equity row; 14 rows are the 13 of the shared equity list and the empty one, so
// a change of that list's length has to be carried here by hand.
constexpr std::int16_t kResultadosPlan1 = 840 + 14 * kAltoFila;  // 4620
// One row less than with the first chart, since kPatrimonio2 has 12 rows: 840 + (12 + 1) * 270 =
// 4350.
constexpr std::int16_t kResultadosPlan2 = 840 + 13 * kAltoFila;  // 4350

// Page index 2. Row r has its frame top at 300 + 270 r (MarcoDeFila).

constexpr FilaCasilla kDeterminacion[] = {
    {"Utilidad antes de adiciones y deducciones", 100},
    {"Pérdida antes de adiciones y deducciones", 101},
    {"(+) Adiciones para determinar la renta imponible", 103},
    {"(-) Deducciones para determinar la renta imponible", 105},
    {"Renta neta del ejercicio", 106},
    {"Pérdida del ejercicio", 107},
    {"Ingresos Exonerados", 120},
    {"Pérdidas netas compensables de ejercicios anteriores", 108},
    {"Inversión en la Amazonía", 150},
    {"Renta Neta Imponible", 110},
    {"Total Impuesto a la Renta", 113},
    {"Saldo de pérdidas no compensadas", 111},
};
constexpr Campo kCamposSeccion2[] = {
    {.x = 300,
     .y = TextoDeFila(0),
     .texto = "2.-  DETERMINACION DEL IMPUESTO A LA RENTA",
     .negrita = true,
     .tamano = 9},
};
// Row 0 of the page, from 300 to 570; a row's frame ends where the next row's begins, so the
// bottom is given as the top of row 1.
constexpr Marco kMarcosSeccion2[] = {{150, MarcoDeFila(0), 11000, MarcoDeFila(1)}};
// The 12 rows fill page rows 1 to 12 and leave row 13 empty before the coefficient in row 14. A
// second row added here would collide with the coefficient.
constexpr BloqueCasillas kBloqueSeccion2[] = {{MarcoDeFila(1), kDeterminacion, TipoFila::Determinacion}};
constexpr Plantilla kSeccion2{.campos = kCamposSeccion2, .marcos = kMarcosSeccion2, .bloques = kBloqueSeccion2};

// The advance payments' coefficient, row 14: its stored value as it stands, and no value item
// when it is blank.
constexpr Campo kCamposCoeficiente[] = {
    {.x = 8550, .y = TextoDeFila(14), .texto = "610"},
    {.x = 300,
     .y = TextoDeFila(14),
     .texto = "Cálculo coeficiente ó porcentaje-Pagos a cuenta mensual del Impto. a la Renta"},
    {.x = 9000, .y = TextoDeFila(14), .valor = Casilla{610}, .ancho = 16, .alineacion = A::Derecha},
};
// The wide frame encloses the row and the two others mark the cells for the box number and the
// value. They are drawn for a blank coefficient too, which leaves an empty cell.
constexpr Marco kMarcosCoeficiente[] = {{8500, MarcoDeFila(14), 8900, MarcoDeFila(15)},
                                        {150, MarcoDeFila(14), 11000, MarcoDeFila(15)},
                                        {8900, MarcoDeFila(14), 11000, MarcoDeFila(15)}};
constexpr Plantilla kCoeficiente{.campos = kCamposCoeficiente, .marcos = kMarcosCoeficiente};
// Takes the first two fields, the box number and the caption, so the value field has to stay last
// in kCamposCoeficiente. Reordering that table would print the wrong items for a blank box.
constexpr Plantilla kCoeficienteVacio{.campos = std::span(kCamposCoeficiente).first(2), .marcos = kMarcosCoeficiente};

// 17 rows for page rows 17 to 33, which leaves row 34 empty before section 4 in row 35. Rows
// without a box number are subheadings. The formulas in the subtotals are printed text only: each
// subtotal shows the stored value of its own box.
constexpr FilaCasilla kCreditos[] = {
    {"Créditos sin Devolución"},
    {"(-) Crédito por impuesto a la Renta de fuente extranjera", 123},
    {"(-) Crédito por reinversiones", 136},
    {"(-) Crédito por Inversión y/o Reinversión - Ley del Libro", 134},
    {"(-) Pago a cuenta del impuesto a la Renta acreditados contra el ITAN", 126},
    {"(-) Otros créditos sin derecho a devolución", 125},
    {"SUBTOTAL (Cas. 113 - (123+136+134+126+125))", 504},
    {"Créditos con devolución"},
    {"(-) Saldo a favor no aplicado del ejercicio anterior", 127},
    {"(-) Pagos a cuenta mensuales del ejercicio", 128},
    {"Retenciones renta de tercera categoría", 130},
    {"Ley 28843 (No incluir monto compensado contra pagos a cta. de Rta.)", 124},
    {"(-) Otros créditos con derecho a devolución", 129},
    {"SUBTOTAL ( Cas 504 - Cas (127+128+130+124+129)", 506},
    {"Pagos del ITAN (No incluir monto compensado contra pagos a cta. de Rta.)", 131},
    {"Otros"},
    {"Saldo del ITAN no aplicado como crédito", 279},
};
constexpr Campo kCamposSeccion3[] = {
    {.x = 300,
     .y = TextoDeFila(16),
     .texto = "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA",
     .negrita = true,
     .tamano = 9},
};
constexpr Marco kMarcosSeccion3[] = {{150, MarcoDeFila(16), 11000, MarcoDeFila(17)}};
// Starts at row 17, under the title in row 16; the fixed rows of section 4 further down do not
// move if kCreditos grows.
constexpr BloqueCasillas kBloqueSeccion3[] = {{MarcoDeFila(17), kCreditos, TipoFila::Determinacion}};
constexpr Plantilla kSeccion3{.campos = kCamposSeccion3, .marcos = kMarcosSeccion3, .bloques = kBloqueSeccion3};

// Section 4: its title heads the two columns; the balance block in rows 36 to 38 (top T); the
// two-column rows 39 to 45, whose vertical rules at 6000 and 6400 are two frames over them.
constexpr std::int16_t T = MarcoDeFila(36);
// Seven rows for page rows 39 to 45. The first has an income tax box only, the others a second box
// for the ITF column; box numbers of a row are not consecutive, for example 144 goes with 163.
constexpr FilaCasilla kDeuda[] = {
    {"Actualización del saldo", 142},
    {.etiqueta = "Total Deuda Tributaria", .casilla = 505, .casillaItf = 565},
    {.etiqueta = "(-)Saldo a favor del exportador", .casilla = 141, .casillaItf = 143},
    {.etiqueta = "(-)Pagos realizados antes de presentar este formulario", .casilla = 144, .casillaItf = 163},
    {.etiqueta = "(+)Interés moratorio", .casilla = 145, .casillaItf = 164},
    {.etiqueta = "SALDO DE LA DEUDA TRIBUTARIA", .casilla = 146, .casillaItf = 165},
    {.etiqueta = "IMPORTE A PAGAR", .casilla = 180, .casillaItf = 181, .destacada = true},
};
// The title is one text whose inner spaces place the two column captions, so editing its wording
// or font size shifts them against the columns below. In the balance block, box 137 is printed as
// its stored text, while 138, 139 and 161 go through the amount format.
constexpr Campo kCamposSeccion4[] = {
    {.x = 300,
     .y = TextoDeFila(35),
     .texto = "4.- DEUDA TRIBUTARIA                                        Imp. Renta 3ra.               ITF",
     .negrita = true,
     .tamano = 9},
    {.x = 300, .y = T + 50, .texto = " SALDO POR"},
    {.x = 1600, .y = T + 50, .texto = " A FAVOR DEL"},
    {.x = 3300, .y = T + 50, .texto = "1.- Devolución"},
    {.x = 5000, .y = T + 150, .texto = "137"},
    {.x = 5200, .y = T + 150, .valor = Casilla{137}, .ancho = 5, .alineacion = A::Derecha},
    {.x = 6050, .y = T + 150, .texto = "138"},
    {.x = 6500, .y = T + 150, .valor = Importe{138}},
    {.x = 300, .y = T + 320, .texto = "REGULARIZAR"},
    {.x = 1600, .y = T + 320, .texto = "CONTRIBUYENTE"},
    {.x = 3300, .y = T + 320, .texto = "2.- Aplic. F. P."},
    {.x = 1600, .y = T + 590, .texto = " A FAVOR DEL FISCO"},
    {.x = 6050, .y = T + 590, .texto = "139"},
    {.x = 6500, .y = T + 590, .valor = Importe{139}},
    {.x = 8550, .y = T + 590, .texto = "161"},
    {.x = 9000, .y = T + 590, .valor = Importe{161}},
};
// Frames that share a left edge are used to draw inner rules: 3200 to 4950 inside 3200 to 5350
// gives the cell for number 137 without a frame of its own. T + 540 ends the two-row part and T +
// 810 the block, which is the top of row 39: 10020 + 810 = 10830.
constexpr Marco kMarcosSeccion4[] = {
    {150, MarcoDeFila(35), 11000, MarcoDeFila(36)},
    {150, T, 1500, T + 810},
    {3200, T, 4950, T + 540},
    {3200, T, 5350, T + 540},
    {6400, T, 8500, T + 540},
    {5350, T, 6000, T + 540},
    {6000, T, 11000, T + 540},
    {8500, T, 8900, T + 540},
    {1500, T + 540, 6000, T + 810},
    {1500, T + 540, 6400, T + 810},
    {8500, T + 540, 8900, T + 810},
    {8900, T + 540, 11000, T + 810},
    {150, MarcoDeFila(39), 6400, MarcoDeFila(46)},
    {150, MarcoDeFila(39), 6000, MarcoDeFila(46)},
};
// The rows have to end at row 46, the bottom of the last two frames in kMarcosSeccion4 and the top
// of the form of payment.
constexpr BloqueCasillas kBloqueSeccion4[] = {{MarcoDeFila(39), kDeuda, TipoFila::DosColumnas}};
constexpr Plantilla kSeccion4{.campos = kCamposSeccion4, .marcos = kMarcosSeccion4, .bloques = kBloqueSeccion4};

// The form of payment, row 46, with the mark before "EFECTIVO", or before "CHEQUE" and the
// cheque's and bank's rows 47 and 48.
constexpr Campo kCamposEfectivo[] = {
    {.x = 300, .y = TextoDeFila(46), .texto = "Forma de Pago"},
    {.x = 6500, .y = TextoDeFila(46), .texto = "EFECTIVO"},
    {.x = 9000, .y = TextoDeFila(46), .texto = "CHEQUE"},
    {.x = 6050, .y = TextoDeFila(46), .texto = " X "},
};
// Repeats the captions of row 46 with the mark moved from the cell before "EFECTIVO" (6050) to the
// one before "CHEQUE" (8550). A changed caption has to be changed in kCamposEfectivo too.
constexpr Campo kCamposCheque[] = {
    {.x = 300, .y = TextoDeFila(46), .texto = "Forma de Pago"},
    {.x = 6500, .y = TextoDeFila(46), .texto = "EFECTIVO"},
    {.x = 9000, .y = TextoDeFila(46), .texto = "CHEQUE"},
    {.x = 8550, .y = TextoDeFila(46), .texto = " X "},
    {.x = 300, .y = TextoDeFila(47), .texto = "Número de Cheque"},
    {.x = 8550, .y = TextoDeFila(47), .texto = "012"},
    {.x = 9000, .y = TextoDeFila(47), .valor = Dato::NumCheque, .ancho = 16, .alineacion = A::Derecha},
    {.x = 300, .y = TextoDeFila(48), .texto = "Banco"},
    {.x = 6050, .y = TextoDeFila(48), .texto = "015"},
    {.x = 6500, .y = TextoDeFila(48), .valor = Dato::CodigoBanco, .ancho = 16, .alineacion = A::Derecha},
    {.x = 9000, .y = TextoDeFila(48), .valor = Dato::NombreBanco, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosEfectivo[] = {
    {150, MarcoDeFila(46), 6000, MarcoDeFila(47)},   {6000, MarcoDeFila(46), 6400, MarcoDeFila(47)},
    {6400, MarcoDeFila(46), 8500, MarcoDeFila(47)},  {8500, MarcoDeFila(46), 8900, MarcoDeFila(47)},
    {8900, MarcoDeFila(46), 11000, MarcoDeFila(47)},
};
// The first five frames are those of the cash layout. Row 47 leaves the stretch from 6000 to 8500
// without cells, and row 48 has one wide cell from 8500 for the bank's name.
constexpr Marco kMarcosCheque[] = {
    {150, MarcoDeFila(46), 6000, MarcoDeFila(47)},   {6000, MarcoDeFila(46), 6400, MarcoDeFila(47)},
    {6400, MarcoDeFila(46), 8500, MarcoDeFila(47)},  {8500, MarcoDeFila(46), 8900, MarcoDeFila(47)},
    {8900, MarcoDeFila(46), 11000, MarcoDeFila(47)}, {150, MarcoDeFila(47), 6000, MarcoDeFila(48)},
    {8500, MarcoDeFila(47), 8900, MarcoDeFila(48)},  {8900, MarcoDeFila(47), 11000, MarcoDeFila(48)},
    {150, MarcoDeFila(48), 6000, MarcoDeFila(49)},   {6000, MarcoDeFila(48), 6400, MarcoDeFila(49)},
    {6400, MarcoDeFila(48), 8500, MarcoDeFila(49)},  {8500, MarcoDeFila(48), 11000, MarcoDeFila(49)},
};
// Ends at row 47, two rows higher than the cheque layout, so it belongs with Seccion5<47>.
constexpr Plantilla kPagoEfectivo{.campos = kCamposEfectivo, .marcos = kMarcosEfectivo};
constexpr Plantilla kPagoCheque{.campos = kCamposCheque, .marcos = kMarcosCheque};

// Section 5 right under the payment block: row 47 after cash, 49 after a cheque.
constexpr FilaCasilla kItf[] = {
    {"Monto total de pagos realizados en el ejercicio gravable", 155},
    {"Monto de pagos realiz. en el ejerc. gravable - utiliz. efect. o Medios de Pago", 156},
    {"Pago efectuados con otros medios de pago", 157},
    {"15% sobre el total de pagos realizados en el ejercicio gravable", 158},
    {"Base Imponible - Alícuota del Ejercicio - Exceso del 15% Total de Pagos", 159},
    {"ITF - Impuesto a Pagar - Base Imponible x  0.06 % x 2", 160},
};
// S is the page row of the title, and the six rows of kItf follow it. For S = 49 the title's frame
// is 13530 to 13800 and the last row ends at 15420; for S = 47 the section ends at 14880. S must
// be the first row after the payment layout in use.
template <int S>
struct Seccion5 {
  static constexpr Campo kCampos[] = {
      {.x = 300,
       .y = TextoDeFila(S),
       .texto = "5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS",
       .negrita = true,
       .tamano = 9},
  };
  static constexpr Marco kMarcos[] = {{150, MarcoDeFila(S), 11000, MarcoDeFila(S + 1)}};
  // The block begins one row below the title, so title and rows move together when S changes.
  static constexpr BloqueCasillas kBloque[] = {{MarcoDeFila(S + 1), kItf, TipoFila::Determinacion}};
  static constexpr Plantilla kPlantilla{.campos = kCampos, .marcos = kMarcos, .bloques = kBloque};
};

// Page index 3, the identification; rows 0 to 38 from 300, the special rows 15, 16 and 24 as
// fields of their own.
constexpr Campo kCamposIdentificacion[] = {
    {.x = 300, .y = TextoDeFila(0), .texto = "6.-  IDENTIFICACION", .negrita = true, .tamano = 9},
};
constexpr Marco kMarcosIdentificacion[] = {{150, MarcoDeFila(0), 11000, MarcoDeFila(1)}};
// 14 rows for page rows 1 to 14, just before the loss system's row 15, so a row more would be
// written over it. A row prints either the value of its box or an answer, which is a yes or no
// question on a box or, for the currency, a text made in DatosDeclaracion.
constexpr FilaCasilla kGenerales[] = {
    {"DATOS GENERALES"},
    {.etiqueta = "Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", .respuesta = SiNo{803}},
    {"Base Legal de la Exoneración", 210},
    {"Otros-Especifique", 216},
    {.etiqueta = "¿Está inafecto al Impuesto a la Renta por alguna norma legal?", .respuesta = SiNo{217}},
    {"Base Legal", 221},
    {"Otros-Especifique", 222},
    {.etiqueta = "Convenio de Estabilidad", .respuesta = SiNo{804}},
    {"Número de Orden del Formulario con el que comunica el convenio", 224},
    {.etiqueta = "¿ Esta autorizado a llevar contabilidad en M.E. ?", .respuesta = SiNo{813}},
    {.etiqueta = "La Presente Declaración está expresada en: ", .respuesta = Dato::Moneda},
    {.etiqueta = "La presente declaración rectifica o sustituye a otra", .respuesta = SiNo{5}},
    {.etiqueta = "ITF por regularizar", .respuesta = SiNo{878}},
    {.etiqueta = "Balance de Comprobación", .respuesta = SiNo{821}},
};
constexpr BloqueCasillas kBloqueGenerales[] = {{MarcoDeFila(1), kGenerales, TipoFila::Identificacion}};
constexpr Plantilla kIdentificacion{
    .campos = kCamposIdentificacion, .marcos = kMarcosIdentificacion, .bloques = kBloqueGenerales};

// Row 15: the loss system's answer only when box 880 holds one; its cell always.
constexpr Campo kCamposArrastre[] = {
    {.x = 300, .y = TextoDeFila(15), .texto = "Sistema de arrastre de pérdidas del ejercicio 2009"},
    {.x = 9000, .y = TextoDeFila(15), .valor = Dato::Arrastre, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosArrastre[] = {{150, MarcoDeFila(15), 11000, MarcoDeFila(16)},
                                     {8900, MarcoDeFila(15), 11000, MarcoDeFila(16)}};
// Only for a box 880 that is not blank: the answer text is "B" for anything but "1", so this
// layout would print "B" for a blank box as well.
constexpr Plantilla kArrastre{.campos = kCamposArrastre, .marcos = kMarcosArrastre};
// Keeps only the caption, which therefore has to remain the first field of kCamposArrastre.
constexpr Plantilla kArrastreVacio{.campos = std::span(kCamposArrastre).first(1), .marcos = kMarcosArrastre};
// Row 16: boxes 580, 581 and 582 joined, only when 580 holds something; no cell.
constexpr Campo kCamposCorreo[] = {
    {.x = 300, .y = TextoDeFila(16), .texto = "Correo Electrónico"},
    {.x = 9000, .y = TextoDeFila(16), .valor = Dato::Correo, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosCorreo[] = {{150, MarcoDeFila(16), 11000, MarcoDeFila(17)}};
constexpr Plantilla kCorreo{.campos = kCamposCorreo, .marcos = kMarcosCorreo};
// As with the loss system, the caption has to stay first because the blank variant is cut from the
// same table.
constexpr Plantilla kCorreoVacio{.campos = std::span(kCamposCorreo).first(1), .marcos = kMarcosCorreo};

constexpr const auto& kAmazonia = kFilasAmazonia;
// Starts at row 17 and has to end by row 23, as the location is fixed at row 24; a longer shared
// list would run over it.
constexpr BloqueCasillas kBloqueAmazonia[] = {{MarcoDeFila(17), kAmazonia, TipoFila::Identificacion}};
constexpr Plantilla kAmazoniaPlantilla{.bloques = kBloqueAmazonia};

// Row 24: the location's first 40 characters, right-aligned to 40 at x 6700; no cells.
constexpr Campo kCamposUbicacion[] = {
    {.x = 300, .y = TextoDeFila(24), .texto = "Descripción de Ubicación Geográfica de su Domicilio Fiscal"},
    {.x = 6700, .y = TextoDeFila(24), .valor = Dato::Ubicacion, .ancho = 40, .alineacion = A::Derecha},
};
constexpr Marco kMarcosUbicacion[] = {{150, MarcoDeFila(24), 11000, MarcoDeFila(25)}};
constexpr Plantilla kUbicacion{.campos = kCamposUbicacion, .marcos = kMarcosUbicacion};

// Eight rows that follow the shared public registry rows; with six of those they take page rows 31
// to 38.
constexpr FilaCasilla kRegistros[] = {
    {"Monto de Activos Fijos al 31/12/2009 ubicados en la Amazonía", 223},
    {"BENEFICIOS TRIBUTARIOS"},
    {.etiqueta = "Está acogido a Beneficios Tributarios", .respuesta = SiNo{802}},
    {"Rubro del beneficio", 199},
    {"Otros-Especifique", 201},
    {"DONACIONES"},
    {.etiqueta = "Está deduciendo gastos por concepto de donaciones ?", .respuesta = SiNo{819}},
    {"Inf. Donaciones:", 227},
};
// The second block's row is computed from the length of the shared table, so the two stay joined
// when that table changes. The cast keeps the row argument an int.
constexpr BloqueCasillas kBloqueRegistros[] = {
    {MarcoDeFila(25), kFilasRegistrosPublicos, TipoFila::Identificacion},
    {MarcoDeFila(25 + static_cast<int>(std::size(kFilasRegistrosPublicos))), kRegistros, TipoFila::Identificacion}};
constexpr Plantilla kRegistrosPlantilla{.bloques = kBloqueRegistros};

// The donations: title and two-line header on every page, 50 rows a page from 1110.
constexpr Campo kCamposDonaciones[] = {
    {.x = 300, .y = 350, .texto = "DETALLE DE DONACIONES", .negrita = true},
    {.x = 200, .y = 620, .texto = " Número de RUC"},
    {.x = 200, .y = 890, .texto = ""},
    {.x = 2300, .y = 620, .texto = "Apellidos y Nombres o Razón social"},
    {.x = 8100, .y = 620, .texto = "Fecha de"},
    {.x = 8100, .y = 890, .texto = "Donación"},
    {.x = 9700, .y = 620, .texto = "Monto de"},
    {.x = 9700, .y = 890, .texto = "Donación"},
};
// The name and amount columns' frames reach to 1380, one row below the heading's bottom at 1110,
// and so overlap the first donation row's cells, which have the same side edges.
constexpr Marco kMarcosDonaciones[] = {
    {150, 300, 11000, 570}, {150, 570, 11000, 1110}, {2000, 570, 7800, 1380}, {7800, 570, 9350, 1110},
    {9350, 570, 11000, 1380},
};
// The fields give no y because it comes from the row being written. The column names must match
// those in Donacion letter for letter, or the lookup finds no value.
constexpr Campo kFilaDonacion[] = {
    {.x = 250, .valor = Columna{"ruc"}, .ancho = 12, .alineacion = A::Derecha},
    {.x = 2200, .valor = Columna{"nombre"}},
    {.x = 7900, .valor = Columna{"fecha"}, .ancho = 12, .alineacion = A::Derecha},
    {.x = 9400, .valor = Columna{"monto"}, .ancho = 12, .alineacion = A::Derecha},
};
// Heights are relative to the row's top, 0 to 270. The first frame spans the three left columns,
// and the name and date frames divide it.
constexpr Marco kMarcosDonacion[] = {{150, 0, 9350, 270}, {2000, 0, 7800, 270}, {7800, 0, 9350, 270}, {9350, 0, 11000, 270}};
constexpr int kDonacionesPorHoja = 50;
// 50 rows from 1110 end at 1110 + 50 * 270 = 14610. Title and heading are part of the same layout,
// which is how they come back on each page of a long list.
constexpr Plantilla kDonaciones{.campos = kCamposDonaciones,
                                .marcos = kMarcosDonaciones,
                                .fila = kFilaDonacion,
                                .marcosFila = kMarcosDonacion,
                                .yPrimeraFila = 1110,
                                .filasPorPagina = kDonacionesPorHoja};

// The declaration's layouts in their order, for the walks over every layout.
constexpr PlantillaNombrada kPlantillas[] = {
    {"titulo", &kTitulo},
    {"enviada", &kEnviada},
    {"activoPlan1", &kActivoPlan1},
    {"activoPlan2", &kActivoPlan2},
    {"pasivoPlan1", &kPasivoPlantilla1},
    {"pasivoPlan2", &kPasivoPlantilla2},
    {"patrimonioPlan1", &kPatrimonioPlan1},
    {"patrimonioPlan2", &kPatrimonioPlan2},
    {"resultadosPlan1", &Resultados<kResultadosPlan1>::kPlantilla},
    {"resultadosPlan2", &Resultados<kResultadosPlan2>::kPlantilla},
    {"seccion2", &kSeccion2},
    {"coeficiente", &kCoeficiente},
    {"coeficienteVacio", &kCoeficienteVacio},
    {"seccion3", &kSeccion3},
    {"seccion4", &kSeccion4},
    {"pagoEfectivo", &kPagoEfectivo},
    {"pagoCheque", &kPagoCheque},
    {"seccion5Cheque", &Seccion5<49>::kPlantilla},
    {"seccion5Efectivo", &Seccion5<47>::kPlantilla},
    {"identificacion", &kIdentificacion},
    {"arrastre", &kArrastre},
    {"arrastreVacio", &kArrastreVacio},
    {"correo", &kCorreo},
    {"correoVacio", &kCorreoVacio},
    {"amazonia", &kAmazoniaPlantilla},
    {"ubicacion", &kUbicacion},
    {"registros", &kRegistrosPlantilla},
    {"donaciones", &kDonaciones},
};

// A column of a donation row.
std::optional<Celda> Donacion(const ContextoDeclaracion& c, int fila, std::string_view columna) {
  // Same order as the pointers in valores below: the position found here is used as the index
  // there, so a new column has to be added to both at the same place.
  static constexpr std::string_view kColumnas[] = {"ruc", "nombre", "fecha", "monto"};
  const auto it = std::find(std::begin(kColumnas), std::end(kColumnas), columna);
  // No value for an unknown column or a row past the end. The size is cast to int so that a
  // negative row compares as negative; against the unsigned size it would turn into a huge number
  // and end here.
  if (it == std::end(kColumnas) || fila >= static_cast<int>(c.donaciones.size())) return std::nullopt;
  // A negative row of a known column gives an empty cell instead of no value, and the return keeps
  // it from being used as an index.
  if (fila < 0) return Celda{};
  const ContextoDeclaracion::Donacion& d = c.donaciones[static_cast<std::size_t>(fila)];
  // Pointers avoid copying all four texts when only one is asked for; they are valid while the
  // context is, and the chosen text is copied into the cell.
  const std::string* valores[] = {&d.ruc, &d.nombre, &d.fecha, &d.monto};
  return Celda{*valores[it - std::begin(kColumnas)], false};
}

}  // namespace

// The lookups hold a reference to the context and read it when called, so the result must not
// outlive `c`. The row count is not set here: whoever writes a layout with rows has to fill in
// `filas` first.
Datos DatosDeclaracion(const ContextoDeclaracion& c) {
  Datos datos;
  // The explicit return type lets the cases return strings, literals and nullopt alike. The second
  // argument is ignored, as these values do not depend on a row.
  datos.dato = [&c](Dato dato, int) -> std::optional<std::string> {
    switch (dato) {
      case Dato::Formulario:
        // Only the last three characters of the form's code are printed, so "0123" would give
        // "123".
        return vb::Right(c.clave.Formulario(), 3);
      case Dato::Ejercicio:
        return "Ejercicio gravable " + c.clave.Periodo();
      case Dato::Ruc:
        return c.clave.Ruc();
      case Dato::RazonSocial:
        return c.razonSocial;
      case Dato::NumControl:
        return c.numControl;
      case Dato::NumOrden:
        return c.numOrden;
      case Dato::NumCheque:
        return c.numCheque;
      case Dato::CodigoBanco:
        return c.codigoBanco;
      case Dato::NombreBanco:
        return c.nombreBanco;
      case Dato::Moneda: {
        const std::string& v = c.Casilla(816);
        // Any value other than "1" or "2", blank included, prints an empty answer.
        return v == "1" ? "MONEDA NACIONAL" : v == "2" ? "MONEDA EXTRANJERA" : "";
      }
      case Dato::Zona: {
        const std::string& v = c.Casilla(811);
        // A blank box gives one space, "0" the first zone and anything else the second, so the
        // blank test has to come first.
        return v.empty() ? " " : v == "0" ? "ZONA 1" : "ZONA 2";
      }
      case Dato::Arrastre:
        // A blank box would also give "B", so the caller tests box 880 before using the layout
        // that holds this value.
        return c.Casilla(880) == "1" ? "A" : "B";
      case Dato::Correo:
        // The three boxes are joined without a separator, so any sign between the parts has to be
        // in the boxes themselves.
        return c.Casilla(580) + c.Casilla(581) + c.Casilla(582);
      case Dato::Ubicacion:
        return vb::Left(c.ubicacion, 40);
      case Dato::FechaReorganizacion: {
        const std::string& f = c.Casilla(239);
        // Turns a date stored as year, month and day without separators into day/month/year:
        // "20090715" gives "15", "07" and "2009", so "15/07/2009". Mid counts from 1, so the month
        // starts at 5.
        return vb::Right(f, 2) + "/" + vb::Mid(f, 5, 2) + "/" + vb::Left(f, 4);
      }
      default:
        // Tells the caller that this value has no source here; a value newly used in a layout of
        // this declaration needs its own case above.
        return std::nullopt;
    }
  };
  datos.casilla = [&c](int n) -> std::optional<std::string> {
    // The range is checked before the context is asked, so a number outside 1 to kUltimaCasilla
    // gives no value, unlike a blank box, which gives its stored text.
    if (n < 1 || n > ContextoDeclaracion::kUltimaCasilla) return std::nullopt;
    return c.Casilla(n);
  };
  // The identification's answers are the boxes' own values.
  datos.miembro = datos.casilla;
  datos.columna = [&c](int fila, std::string_view columna) { return Donacion(c, fila, columna); };
  return datos;
}

// The table holds both variants of each choice, for instance the cash and the cheque payment,
// though a declaration prints only one. A new layout has to be entered in kPlantillas by hand to
// be seen by the walks; the page functions do not use that table.
std::span<const PlantillaNombrada> PlantillasDeclaracion() { return kPlantillas; }

// Page index 0. The title has to come first, since it is the one written with Escribe and the rest
// continue on its page. Assets and liabilities must be chosen by the same chart: with the second
// chart's 32 asset rows, the first chart's liabilities at 8700 would land in the middle of them.
void EscribeHojaBalance(Comandos& comandos, const ContextoDeclaracion& c) {
  const Datos datos = DatosDeclaracion(c);
  Maqueta maqueta(comandos);
  maqueta.Escribe(kTitulo, datos, 0, true);
  if (c.Historica()) maqueta.Sigue(kEnviada, datos, 0);
  maqueta.Sigue(c.PrimerPlan() ? kActivoPlan1 : kActivoPlan2, datos, 0);
  maqueta.Sigue(c.PrimerPlan() ? kPasivoPlantilla1 : kPasivoPlantilla2, datos, 0);
}

void EscribeHojaResultados(Comandos& comandos, const ContextoDeclaracion& c) {
  const Datos datos = DatosDeclaracion(c);
  Maqueta maqueta(comandos);
  maqueta.Escribe(c.PrimerPlan() ? kPatrimonioPlan1 : kPatrimonioPlan2, datos, 1);
  // The template argument carries the top that fits the equity table chosen just above, 4620 for
  // the first chart and 4350 for the second.
  maqueta.Sigue(c.PrimerPlan() ? Resultados<kResultadosPlan1>::kPlantilla : Resultados<kResultadosPlan2>::kPlantilla,
                datos, 1);
}

// Page index 2, written from top to bottom in fixed rows; only the payment block has a variable
// height, and section 5 is the only part that moves with it.
void EscribeHojaDeterminacion(Comandos& comandos, const ContextoDeclaracion& c) {
  const Datos datos = DatosDeclaracion(c);
  Maqueta maqueta(comandos);
  constexpr std::int16_t kHoja = 2;
  maqueta.Escribe(kSeccion2, datos, kHoja);
  // Trimmed, so a box holding only spaces counts as blank and gets the variant without a value.
  maqueta.Sigue(vb::Trim(c.Casilla(610)).empty() ? kCoeficienteVacio : kCoeficiente, datos, kHoja);
  maqueta.Sigue(kSeccion3, datos, kHoja);
  maqueta.Sigue(kSeccion4, datos, kHoja);
  maqueta.Sigue(c.PagoCheque() ? kPagoCheque : kPagoEfectivo, datos, kHoja);
  // Has to follow the same test as the payment layout: section 5 at row 47 after a cheque would be
  // written over the cheque and bank rows 47 and 48.
  maqueta.Sigue(c.PagoCheque() ? Seccion5<49>::kPlantilla : Seccion5<47>::kPlantilla, datos, kHoja);
}

// Page index 3 and, if there are donations to print, the pages from index 4. Returns 3 without
// donations, otherwise the index that Escribe gives back, so that a caller can go on from there.
std::int16_t EscribeHojaIdentificacion(Comandos& comandos, const ContextoDeclaracion& c) {
  // Not const, unlike in the other page functions, because the number of donation rows is set
  // before their layout is written.
  Datos datos = DatosDeclaracion(c);
  Maqueta maqueta(comandos);
  constexpr std::int16_t kHoja = 3;
  maqueta.Escribe(kIdentificacion, datos, kHoja);
  maqueta.Sigue(vb::Trim(c.Casilla(880)).empty() ? kArrastreVacio : kArrastre, datos, kHoja);
  // Box 580 alone decides: when it is blank, whatever 581 and 582 hold is not printed.
  maqueta.Sigue(vb::Trim(c.Casilla(580)).empty() ? kCorreoVacio : kCorreo, datos, kHoja);
  maqueta.Sigue(kAmazoniaPlantilla, datos, kHoja);
  maqueta.Sigue(kUbicacion, datos, kHoja);
  maqueta.Sigue(kRegistrosPlantilla, datos, kHoja);
  if (!c.ConDonaciones()) return kHoja;
  // Must be set before the call below, which spreads the rows over pages of 50: 120 donations take
  // three pages, index 4 to 6, the last with 20 rows.
  datos.filas = static_cast<int>(c.donaciones.size());
  return maqueta.Escribe(kDonaciones, datos, kHoja + 1);
}

// The pages are written in index order into the same command list, since each function uses a
// fixed page index and relies on the earlier pages being there. The result is that of the
// identification, the only part whose number of pages varies.
std::int16_t EscribeHojasDeclaracion(Comandos& comandos, const ContextoDeclaracion& c) {
  EscribeHojaBalance(comandos, c);
  EscribeHojaResultados(comandos, c);
  EscribeHojaDeterminacion(comandos, c);
  return EscribeHojaIdentificacion(comandos, c);
}

}  // namespace printing
