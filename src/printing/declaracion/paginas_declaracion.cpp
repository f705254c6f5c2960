#include "paginas_declaracion.h"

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
    {300, 350, "KOBAL", {}, {}, 0, A::Izquierda, true, 16},
    {300, 750, "DECLARACION"},
    {550, 1100, "PAGO"},
    {550, 1330, {}, "formulario", {}, 0, A::Izquierda, true, 12},
    {3000, 400, "DECLARACION PAGO ANUAL IMPUESTO A LA RENTA", {}, {}, 0, A::Izquierda, true, 9},
    {4100, 600, "TERCERA CATEGORIA", {}, {}, 0, A::Izquierda, true, 11},
    {4300, 850, {}, "ejercicio", {}, 0, A::Izquierda, false, 7},
    {1750, 1170, "RUC"},
    {3500, 1170, {}, "ruc", {}, 0, A::Izquierda, true},
    {1750, 1450, "RAZON SOCIAL"},
    {3500, 1450, {}, "razonSocial", {}, 0, A::Izquierda, true},
    {9000, 400, "Copia para el"},
    {9000, 700, "Contribuyente", {}, {}, 0, A::Izquierda, false, 9},
    {8700, 1170, " N° DE TELEFONO"},
    {9000, 1450, {}, "casilla:28"},
};
constexpr Marco kMarcosTitulo[] = {
    {150, 300, 1700, 1640},   {1700, 300, 8500, 1100},   {1700, 1100, 3400, 1370}, {3400, 1100, 8500, 1370},
    {1700, 1370, 3400, 1640}, {3400, 1370, 8500, 1640},  {8500, 300, 11000, 1100}, {8500, 1100, 11000, 1640},
    {8500, 1100, 11000, 1370},
};
constexpr Plantilla kTitulo{kCamposTitulo, kMarcosTitulo};

// A sent copy's control and order numbers, at the right of the balance sheet's heading.
constexpr Campo kCamposEnviada[] = {
    {8600, 2000, "Nro.Control:"},
    {9900, 2000, {}, "numControl", {}, 10, A::Derecha},
    {8600, 2270, "Nro. Orden:"},
    {9900, 2270, {}, "numOrden", {}, 10, A::Derecha},
};
constexpr Marco kMarcosEnviada[] = {{8500, 2220, 11000, 2490}, {8500, 1950, 11000, 2220}};
constexpr Plantilla kEnviada{kCamposEnviada, kMarcosEnviada};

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
constexpr const auto& kPasivo1 = kFilasPasivo;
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
    {300, 1730, "1.-  ESTADOS FINANCIEROS", {}, {}, 0, A::Izquierda, true, 9},
    {300, 2000, "I.-Balance General "},
    {2600, 2270, "ACTIVO"},
    {6400, 2270, "Valor Histórico"},
    {6500, 2540, "Al 31 Dic. de 2009"},
};
constexpr Marco kMarcosActivo[] = {
    {150, 1680, 8500, 1950}, {150, 1950, 8500, 2220}, {150, 2220, 6000, 2760}, {6000, 2220, 8500, 2760}};
constexpr BloqueCasillas kBloqueActivo1[] = {{2760, kActivo1}};
constexpr BloqueCasillas kBloqueActivo2[] = {{2760, kActivo2}};
constexpr Plantilla kActivoPlan1{kCamposActivo, kMarcosActivo, {}, {}, 0, 0, kBloqueActivo1};
constexpr Plantilla kActivoPlan2{kCamposActivo, kMarcosActivo, {}, {}, 0, 0, kBloqueActivo2};

// The liabilities under the assets: a heading two rows high with the first chart, one row with
// the second.
constexpr std::int16_t kPasivoPlan1 = 2760 + 22 * kAltoFila;  // 8700
constexpr std::int16_t kPasivoPlan2 = 2760 + 32 * kAltoFila;  // 11400
constexpr Campo kCamposPasivo1[] = {
    {2600, kPasivoPlan1 + 50, "PASIVO"},
    {6400, kPasivoPlan1 + 50, "Valor Histórico"},
    {6500, kPasivoPlan1 + 320, "Al 31 Dic. de 2009"},
};
constexpr Marco kMarcosPasivo1[] = {{150, kPasivoPlan1, 6000, kPasivoPlan1 + 540},
                                    {6000, kPasivoPlan1, 8500, kPasivoPlan1 + 540}};
constexpr BloqueCasillas kBloquePasivo1[] = {{kPasivoPlan1 + 540, kPasivo1}};
constexpr Plantilla kPasivoPlantilla1{kCamposPasivo1, kMarcosPasivo1, {}, {}, 0, 0, kBloquePasivo1};
constexpr Campo kCamposPasivo2[] = {
    {2600, kPasivoPlan2 + 50, "PASIVO"},
    {6100, kPasivoPlan2 + 50, "V.Histórico 31 Dic 2009"},
};
constexpr Marco kMarcosPasivo2[] = {{150, kPasivoPlan2, 6000, kPasivoPlan2 + 270},
                                    {6000, kPasivoPlan2, 8500, kPasivoPlan2 + 270}};
constexpr BloqueCasillas kBloquePasivo2[] = {{kPasivoPlan2 + 270, kPasivo2}};
constexpr Plantilla kPasivoPlantilla2{kCamposPasivo2, kMarcosPasivo2, {}, {}, 0, 0, kBloquePasivo2};

// Page index 1.

constexpr const auto& kPatrimonio1 = kFilasPatrimonio;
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
    {2600, 350, "PATRIMONIO"},
    {6400, 350, "Valor Histórico"},
    {6500, 620, "Al 31 Dic. de 2009"},
};
constexpr Marco kMarcosPatrimonio[] = {{150, 300, 6000, 840}, {6000, 300, 8500, 840}};
constexpr BloqueCasillas kBloquePatrimonio1[] = {{840, kPatrimonio1}};
constexpr BloqueCasillas kBloquePatrimonio2[] = {{840, kPatrimonio2}};
constexpr Plantilla kPatrimonioPlan1{kCamposPatrimonio, kMarcosPatrimonio, {}, {}, 0, 0, kBloquePatrimonio1};
constexpr Plantilla kPatrimonioPlan2{kCamposPatrimonio, kMarcosPatrimonio, {}, {}, 0, 0, kBloquePatrimonio2};

// The income statement, one empty row under the equity: its frame top B.
template <std::int16_t B>
struct Resultados {
  static constexpr Campo kCampos[] = {
      {300, B + 50, "II.-Estado de Pérdidas y Ganancias-Valores Históricos"},
      {6900, B + 320, "Importe"},
      {6250, B + 590, "Al 31 Dic. de 2009"},
  };
  static constexpr Marco kMarcos[] = {{150, B, 8500, B + 270}, {150, B + 270, 6000, B + 810}, {6000, B + 270, 8500, B + 810}};
  static constexpr std::int16_t kRei = B + 810 + std::size(kFilasResultadosVentas) * kAltoFila;
  static constexpr BloqueCasillas kBloque[] = {{B + 810, kFilasResultadosVentas},
                                               {kRei, kResultadosRei},
                                               {kRei + std::size(kResultadosRei) * kAltoFila, kFilasResultadosFinal}};
  static constexpr Plantilla kPlantilla{kCampos, kMarcos, {}, {}, 0, 0, kBloque};
};
constexpr std::int16_t kResultadosPlan1 = 840 + 14 * kAltoFila;  // 4620
constexpr std::int16_t kResultadosPlan2 = 840 + 13 * kAltoFila;  // 4350

// Page index 2. Row r has its frame top at 300 + 270 r.
constexpr std::int16_t Fila(int r) { return static_cast<std::int16_t>(300 + kAltoFila * r); }
constexpr std::int16_t TextoFila(int r) { return static_cast<std::int16_t>(Fila(r) + kTextoSobreMarco); }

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
    {300, TextoFila(0), "2.-  DETERMINACION DEL IMPUESTO A LA RENTA", {}, {}, 0, A::Izquierda, true, 9}};
constexpr Marco kMarcosSeccion2[] = {{150, Fila(0), 11000, Fila(1)}};
constexpr BloqueCasillas kBloqueSeccion2[] = {{Fila(1), kDeterminacion, TipoFila::Determinacion}};
constexpr Plantilla kSeccion2{kCamposSeccion2, kMarcosSeccion2, {}, {}, 0, 0, kBloqueSeccion2};

// The advance payments' coefficient, row 14: its stored value as it stands, and no value item
// when it is blank.
constexpr Campo kCamposCoeficiente[] = {
    {8550, TextoFila(14), "610"},
    {300, TextoFila(14), "Cálculo coeficiente ó porcentaje-Pagos a cuenta mensual del Impto. a la Renta"},
    {9000, TextoFila(14), {}, "casilla:610", {}, 16, A::Derecha},
};
constexpr Marco kMarcosCoeficiente[] = {
    {8500, Fila(14), 8900, Fila(15)}, {150, Fila(14), 11000, Fila(15)}, {8900, Fila(14), 11000, Fila(15)}};
constexpr Plantilla kCoeficiente{kCamposCoeficiente, kMarcosCoeficiente};
constexpr Plantilla kCoeficienteVacio{std::span(kCamposCoeficiente).first(2), kMarcosCoeficiente};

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
    {300, TextoFila(16), "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA", {}, {}, 0,
     A::Izquierda, true, 9}};
constexpr Marco kMarcosSeccion3[] = {{150, Fila(16), 11000, Fila(17)}};
constexpr BloqueCasillas kBloqueSeccion3[] = {{Fila(17), kCreditos, TipoFila::Determinacion}};
constexpr Plantilla kSeccion3{kCamposSeccion3, kMarcosSeccion3, {}, {}, 0, 0, kBloqueSeccion3};

// Section 4: its title heads the two columns; the balance block in rows 36 to 38 (top T); the
// two-column rows 39 to 45, whose vertical rules at 6000 and 6400 are two frames over them.
constexpr std::int16_t T = Fila(36);
constexpr FilaCasilla kDeuda[] = {
    {"Actualización del saldo", 142},
    {"Total Deuda Tributaria", 505, 565},
    {"(-)Saldo a favor del exportador", 141, 143},
    {"(-)Pagos realizados antes de presentar este formulario", 144, 163},
    {"(+)Interés moratorio", 145, 164},
    {"SALDO DE LA DEUDA TRIBUTARIA", 146, 165},
    {"IMPORTE A PAGAR", 180, 181, true},
};
constexpr Campo kCamposSeccion4[] = {
    {300, TextoFila(35),
     "4.- DEUDA TRIBUTARIA                                        Imp. Renta 3ra.               ITF", {}, {}, 0,
     A::Izquierda, true, 9},
    {300, T + 50, " SALDO POR"},
    {1600, T + 50, " A FAVOR DEL"},
    {3300, T + 50, "1.- Devolución"},
    {5000, T + 150, "137"},
    {5200, T + 150, {}, "casilla:137", {}, 5, A::Derecha},
    {6050, T + 150, "138"},
    {6500, T + 150, {}, "importe:138"},
    {300, T + 320, "REGULARIZAR"},
    {1600, T + 320, "CONTRIBUYENTE"},
    {3300, T + 320, "2.- Aplic. F. P."},
    {1600, T + 590, " A FAVOR DEL FISCO"},
    {6050, T + 590, "139"},
    {6500, T + 590, {}, "importe:139"},
    {8550, T + 590, "161"},
    {9000, T + 590, {}, "importe:161"},
};
constexpr Marco kMarcosSeccion4[] = {
    {150, Fila(35), 11000, Fila(36)},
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
    {150, Fila(39), 6400, Fila(46)},
    {150, Fila(39), 6000, Fila(46)},
};
constexpr BloqueCasillas kBloqueSeccion4[] = {{Fila(39), kDeuda, TipoFila::DosColumnas}};
constexpr Plantilla kSeccion4{kCamposSeccion4, kMarcosSeccion4, {}, {}, 0, 0, kBloqueSeccion4};

// The form of payment, row 46, with the mark before "EFECTIVO", or before "CHEQUE" and the
// cheque's and bank's rows 47 and 48.
constexpr Campo kCamposEfectivo[] = {
    {300, TextoFila(46), "Forma de Pago"},
    {6500, TextoFila(46), "EFECTIVO"},
    {9000, TextoFila(46), "CHEQUE"},
    {6050, TextoFila(46), " X "},
};
constexpr Campo kCamposCheque[] = {
    {300, TextoFila(46), "Forma de Pago"},
    {6500, TextoFila(46), "EFECTIVO"},
    {9000, TextoFila(46), "CHEQUE"},
    {8550, TextoFila(46), " X "},
    {300, TextoFila(47), "Número de Cheque"},
    {8550, TextoFila(47), "012"},
    {9000, TextoFila(47), {}, "numCheque", {}, 16, A::Derecha},
    {300, TextoFila(48), "Banco"},
    {6050, TextoFila(48), "015"},
    {6500, TextoFila(48), {}, "codigoBanco", {}, 16, A::Derecha},
    {9000, TextoFila(48), {}, "nombreBanco", {}, 16, A::Derecha},
};
constexpr Marco kMarcosEfectivo[] = {
    {150, Fila(46), 6000, Fila(47)},  {6000, Fila(46), 6400, Fila(47)},  {6400, Fila(46), 8500, Fila(47)},
    {8500, Fila(46), 8900, Fila(47)}, {8900, Fila(46), 11000, Fila(47)},
};
constexpr Marco kMarcosCheque[] = {
    {150, Fila(46), 6000, Fila(47)},  {6000, Fila(46), 6400, Fila(47)},  {6400, Fila(46), 8500, Fila(47)},
    {8500, Fila(46), 8900, Fila(47)}, {8900, Fila(46), 11000, Fila(47)}, {150, Fila(47), 6000, Fila(48)},
    {8500, Fila(47), 8900, Fila(48)}, {8900, Fila(47), 11000, Fila(48)}, {150, Fila(48), 6000, Fila(49)},
    {6000, Fila(48), 6400, Fila(49)}, {6400, Fila(48), 8500, Fila(49)},  {8500, Fila(48), 11000, Fila(49)},
};
constexpr Plantilla kPagoEfectivo{kCamposEfectivo, kMarcosEfectivo};
constexpr Plantilla kPagoCheque{kCamposCheque, kMarcosCheque};

// Section 5 right under the payment block: row 47 after cash, 49 after a cheque.
constexpr FilaCasilla kItf[] = {
    {"Monto total de pagos realizados en el ejercicio gravable", 155},
    {"Monto de pagos realiz. en el ejerc. gravable - utiliz. efect. o Medios de Pago", 156},
    {"Pago efectuados con otros medios de pago", 157},
    {"15% sobre el total de pagos realizados en el ejercicio gravable", 158},
    {"Base Imponible - Alícuota del Ejercicio - Exceso del 15% Total de Pagos", 159},
    {"ITF - Impuesto a Pagar - Base Imponible x  0.06 % x 2", 160},
};
template <int S>
struct Seccion5 {
  static constexpr Campo kCampos[] = {
      {300, TextoFila(S), "5.-  ITF - IMPUESTO A LAS TRANSACCIONES FINANCIERAS", {}, {}, 0, A::Izquierda, true, 9}};
  static constexpr Marco kMarcos[] = {{150, Fila(S), 11000, Fila(S + 1)}};
  static constexpr BloqueCasillas kBloque[] = {{Fila(S + 1), kItf, TipoFila::Determinacion}};
  static constexpr Plantilla kPlantilla{kCampos, kMarcos, {}, {}, 0, 0, kBloque};
};

// Page index 3, the identification; rows 0 to 38 from 300, the special rows 15, 16 and 24 as
// fields of their own.
constexpr Campo kCamposIdentificacion[] = {{300, TextoFila(0), "6.-  IDENTIFICACION", {}, {}, 0, A::Izquierda, true, 9}};
constexpr Marco kMarcosIdentificacion[] = {{150, Fila(0), 11000, Fila(1)}};
constexpr FilaCasilla kGenerales[] = {
    {"DATOS GENERALES"},
    {"Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", 0, 0, false, "sino:803"},
    {"Base Legal de la Exoneración", 210},
    {"Otros-Especifique", 216},
    {"¿Está inafecto al Impuesto a la Renta por alguna norma legal?", 0, 0, false, "sino:217"},
    {"Base Legal", 221},
    {"Otros-Especifique", 222},
    {"Convenio de Estabilidad", 0, 0, false, "sino:804"},
    {"Número de Orden del Formulario con el que comunica el convenio", 224},
    {"¿ Esta autorizado a llevar contabilidad en M.E. ?", 0, 0, false, "sino:813"},
    {"La Presente Declaración está expresada en: ", 0, 0, false, "moneda"},
    {"La presente declaración rectifica o sustituye a otra", 0, 0, false, "sino:5"},
    {"ITF por regularizar", 0, 0, false, "sino:878"},
    {"Balance de Comprobación", 0, 0, false, "sino:821"},
};
constexpr BloqueCasillas kBloqueGenerales[] = {{Fila(1), kGenerales, TipoFila::Identificacion}};
constexpr Plantilla kIdentificacion{kCamposIdentificacion, kMarcosIdentificacion, {}, {}, 0, 0, kBloqueGenerales};

// Row 15: the loss system's answer only when box 880 holds one; its cell always.
constexpr Campo kCamposArrastre[] = {
    {300, TextoFila(15), "Sistema de arrastre de pérdidas del ejercicio 2009"},
    {9000, TextoFila(15), {}, "arrastre", {}, 16, A::Derecha},
};
constexpr Marco kMarcosArrastre[] = {{150, Fila(15), 11000, Fila(16)}, {8900, Fila(15), 11000, Fila(16)}};
constexpr Plantilla kArrastre{kCamposArrastre, kMarcosArrastre};
constexpr Plantilla kArrastreVacio{std::span(kCamposArrastre).first(1), kMarcosArrastre};
// Row 16: boxes 580, 581 and 582 joined, only when 580 holds something; no cell.
constexpr Campo kCamposCorreo[] = {
    {300, TextoFila(16), "Correo Electrónico"},
    {9000, TextoFila(16), {}, "correo", {}, 16, A::Derecha},
};
constexpr Marco kMarcosCorreo[] = {{150, Fila(16), 11000, Fila(17)}};
constexpr Plantilla kCorreo{kCamposCorreo, kMarcosCorreo};
constexpr Plantilla kCorreoVacio{std::span(kCamposCorreo).first(1), kMarcosCorreo};

constexpr const auto& kAmazonia = kFilasAmazonia;
constexpr BloqueCasillas kBloqueAmazonia[] = {{Fila(17), kAmazonia, TipoFila::Identificacion}};
constexpr Plantilla kAmazoniaPlantilla{{}, {}, {}, {}, 0, 0, kBloqueAmazonia};

// Row 24: the location's first 40 characters, right-aligned to 40 at x 6700; no cells.
constexpr Campo kCamposUbicacion[] = {
    {300, TextoFila(24), "Descripción de Ubicación Geográfica de su Domicilio Fiscal"},
    {6700, TextoFila(24), {}, "ubicacion", {}, 40, A::Derecha},
};
constexpr Marco kMarcosUbicacion[] = {{150, Fila(24), 11000, Fila(25)}};
constexpr Plantilla kUbicacion{kCamposUbicacion, kMarcosUbicacion};

constexpr FilaCasilla kRegistros[] = {
    {"Monto de Activos Fijos al 31/12/2009 ubicados en la Amazonía", 223},
    {"BENEFICIOS TRIBUTARIOS"},
    {"Está acogido a Beneficios Tributarios", 0, 0, false, "sino:802"},
    {"Rubro del beneficio", 199},
    {"Otros-Especifique", 201},
    {"DONACIONES"},
    {"Está deduciendo gastos por concepto de donaciones ?", 0, 0, false, "sino:819"},
    {"Inf. Donaciones:", 227},
};
constexpr BloqueCasillas kBloqueRegistros[] = {
    {Fila(25), kFilasRegistrosPublicos, TipoFila::Identificacion},
    {Fila(25 + static_cast<int>(std::size(kFilasRegistrosPublicos))), kRegistros, TipoFila::Identificacion}};
constexpr Plantilla kRegistrosPlantilla{{}, {}, {}, {}, 0, 0, kBloqueRegistros};

// The donations: title and two-line header on every page, 50 rows a page from 1110.
constexpr Campo kCamposDonaciones[] = {
    {300, 350, "DETALLE DE DONACIONES", {}, {}, 0, A::Izquierda, true},
    {200, 620, " Número de RUC"},
    {200, 890, ""},
    {2300, 620, "Apellidos y Nombres o Razón social"},
    {8100, 620, "Fecha de"},
    {8100, 890, "Donación"},
    {9700, 620, "Monto de"},
    {9700, 890, "Donación"},
};
constexpr Marco kMarcosDonaciones[] = {
    {150, 300, 11000, 570}, {150, 570, 11000, 1110}, {2000, 570, 7800, 1380}, {7800, 570, 9350, 1110},
    {9350, 570, 11000, 1380},
};
constexpr Campo kFilaDonacion[] = {
    {250, 0, {}, "ruc", {}, 12, A::Derecha},
    {2200, 0, {}, "nombre"},
    {7900, 0, {}, "fecha", {}, 12, A::Derecha},
    {9400, 0, {}, "monto", {}, 12, A::Derecha},
};
constexpr Marco kMarcosDonacion[] = {{150, 0, 9350, 270}, {2000, 0, 7800, 270}, {7800, 0, 9350, 270}, {9350, 0, 11000, 270}};
constexpr int kDonacionesPorHoja = 50;
constexpr Plantilla kDonaciones{kCamposDonaciones, kMarcosDonaciones, kFilaDonacion, kMarcosDonacion, 1110,
                                kDonacionesPorHoja};

// The values the declaration's layouts name: "casilla:N" a box's stored text, "importe:N" its
// amount as its row prints it, and the key's, the header's and the payment's texts.
Datos DatosDe(const ContextoDeclaracion& c) {
  Datos datos;
  datos.valor = [&c](std::string_view nombre) -> std::string {
    auto numero = [&](std::string_view prefijo) { return static_cast<int>(vb::Val(nombre.substr(prefijo.size()))); };
    if (nombre.starts_with("casilla:")) return c.Casilla(numero("casilla:"));
    if (nombre.starts_with("importe:")) return ImporteCasilla(c.Casilla(numero("importe:")));
    if (nombre == "formulario") return vb::Right(c.clave.Formulario(), 3);
    if (nombre == "ejercicio") return "Ejercicio gravable " + c.clave.Periodo();
    if (nombre == "ruc") return c.clave.Ruc();
    if (nombre == "razonSocial") return c.razonSocial;
    if (nombre == "numControl") return c.numControl;
    if (nombre == "numOrden") return c.numOrden;
    if (nombre == "numCheque") return c.numCheque;
    if (nombre == "codigoBanco") return c.codigoBanco;
    if (nombre == "nombreBanco") return c.nombreBanco;
    // The identification's answers.
    if (nombre.starts_with("sino:")) return c.Casilla(numero("sino:")) == "1" ? "SI" : "NO";
    if (nombre.starts_with("sinoblanco:")) {
      const std::string& v = c.Casilla(numero("sinoblanco:"));
      return v.empty() ? " " : v == "1" ? "SI" : "NO";
    }
    if (nombre == "moneda") {
      const std::string& v = c.Casilla(816);
      return v == "1" ? "MONEDA NACIONAL" : v == "2" ? "MONEDA EXTRANJERA" : "";
    }
    if (nombre == "zona") {
      const std::string& v = c.Casilla(811);
      return v.empty() ? " " : v == "0" ? "ZONA 1" : "ZONA 2";
    }
    if (nombre == "arrastre") return c.Casilla(880) == "1" ? "A" : "B";
    if (nombre == "correo") return c.Casilla(580) + c.Casilla(581) + c.Casilla(582);
    if (nombre == "ubicacion") return vb::Left(c.ubicacion, 40);
    return {};
  };
  datos.casilla = [&c](int n) { return c.Casilla(n); };
  return datos;
}

}  // namespace

void EscribeHojaBalance(Comandos& comandos, const ContextoDeclaracion& c) {
  const Datos datos = DatosDe(c);
  Maqueta maqueta(comandos);
  maqueta.Escribe(kTitulo, datos, 0, true);
  if (c.Historica()) maqueta.Sigue(kEnviada, datos, 0);
  maqueta.Sigue(c.PrimerPlan() ? kActivoPlan1 : kActivoPlan2, datos, 0);
  maqueta.Sigue(c.PrimerPlan() ? kPasivoPlantilla1 : kPasivoPlantilla2, datos, 0);
}

void EscribeHojaResultados(Comandos& comandos, const ContextoDeclaracion& c) {
  const Datos datos = DatosDe(c);
  Maqueta maqueta(comandos);
  maqueta.Escribe(c.PrimerPlan() ? kPatrimonioPlan1 : kPatrimonioPlan2, datos, 1);
  maqueta.Sigue(c.PrimerPlan() ? Resultados<kResultadosPlan1>::kPlantilla : Resultados<kResultadosPlan2>::kPlantilla,
                datos, 1);
}

void EscribeHojaDeterminacion(Comandos& comandos, const ContextoDeclaracion& c) {
  const Datos datos = DatosDe(c);
  Maqueta maqueta(comandos);
  constexpr std::int16_t kHoja = 2;
  maqueta.Escribe(kSeccion2, datos, kHoja);
  maqueta.Sigue(vb::Trim(c.Casilla(610)).empty() ? kCoeficienteVacio : kCoeficiente, datos, kHoja);
  maqueta.Sigue(kSeccion3, datos, kHoja);
  maqueta.Sigue(kSeccion4, datos, kHoja);
  maqueta.Sigue(c.PagoCheque() ? kPagoCheque : kPagoEfectivo, datos, kHoja);
  maqueta.Sigue(c.PagoCheque() ? Seccion5<49>::kPlantilla : Seccion5<47>::kPlantilla, datos, kHoja);
}

std::int16_t EscribeHojaIdentificacion(Comandos& comandos, const ContextoDeclaracion& c) {
  Datos datos = DatosDe(c);
  Maqueta maqueta(comandos);
  constexpr std::int16_t kHoja = 3;
  maqueta.Escribe(kIdentificacion, datos, kHoja);
  maqueta.Sigue(vb::Trim(c.Casilla(880)).empty() ? kArrastreVacio : kArrastre, datos, kHoja);
  maqueta.Sigue(vb::Trim(c.Casilla(580)).empty() ? kCorreoVacio : kCorreo, datos, kHoja);
  maqueta.Sigue(kAmazoniaPlantilla, datos, kHoja);
  maqueta.Sigue(kUbicacion, datos, kHoja);
  maqueta.Sigue(kRegistrosPlantilla, datos, kHoja);
  if (!c.ConDonaciones()) return kHoja;
  datos.filas = static_cast<int>(c.donaciones.size());
  datos.valorFila = [&c](int fila, std::string_view nombre) -> std::string {
    const ContextoDeclaracion::Donacion& d = c.donaciones[static_cast<std::size_t>(fila)];
    return nombre == "ruc" ? d.ruc : nombre == "nombre" ? d.nombre : nombre == "fecha" ? d.fecha : d.monto;
  };
  return maqueta.Escribe(kDonaciones, datos, kHoja + 1);
}

std::int16_t EscribeHojasDeclaracion(Comandos& comandos, const ContextoDeclaracion& c) {
  EscribeHojaBalance(comandos, c);
  EscribeHojaResultados(comandos, c);
  EscribeHojaDeterminacion(comandos, c);
  return EscribeHojaIdentificacion(comandos, c);
}

}  // namespace printing
