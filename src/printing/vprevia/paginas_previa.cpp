#include "paginas_previa.h"

#include "filas_compartidas.h"
#include "motor_previa.h"
#include "vb.h"

namespace printing {
namespace {

constexpr std::string_view kAl = "Al 31 Dic. de 2006";
constexpr std::string_view kHistorico = "Valor Histórico";
constexpr std::string_view kAjustado = "Valor Ajustado";

// Page index 0: the liabilities, under the assets (the heading's text at 9830, its frames from
// 9780). The heading sends each text before its frame.
constexpr std::int16_t kPasivo = 9780;

// Each heading cell of the value tables is a block of its own: its title, then its frame two
// rows high.
constexpr Campo kTituloPasivo[] = {{2600, kPasivo + 50, "PASIVO"}};
constexpr Marco kMarcoPasivo[] = {{150, kPasivo, 6000, kPasivo + 540}};
constexpr Campo kTituloHistPasivo[] = {{6400, kPasivo + 50, kHistorico}};
constexpr Marco kMarcoHistPasivo[] = {{6000, kPasivo, 8500, kPasivo + 540}};
constexpr Campo kTituloAjusPasivo[] = {{9000, kPasivo + 50, kAjustado}};
constexpr Marco kMarcoAjusPasivo[] = {{8500, kPasivo, 11000, kPasivo + 540}};
constexpr Campo kFechasPasivo[] = {{6250, kPasivo + 320, kAl}, {8750, kPasivo + 320, kAl}};
constexpr BloqueCasillas kBloquePasivo[] = {{kPasivo + 540, kFilasPasivo, TipoFila::Ajustado}};
constexpr Plantilla kHoja1[] = {
    {kTituloPasivo, kMarcoPasivo},
    {kTituloHistPasivo, kMarcoHistPasivo},
    {kTituloAjusPasivo, kMarcoAjusPasivo},
    {kFechasPasivo, {}, {}, {}, 0, 0, kBloquePasivo},
};

// Page index 1: the equity from the page's top, then the income statement one empty row below.
constexpr std::int16_t kPatrimonio = 300;
constexpr Campo kTituloPatrimonio[] = {{2600, kPatrimonio + 50, "PATRIMONIO"}};
constexpr Marco kMarcoPatrimonio[] = {{150, kPatrimonio, 6000, kPatrimonio + 540}};
constexpr Campo kTituloHistPatrimonio[] = {{6400, kPatrimonio + 50, kHistorico}};
constexpr Marco kMarcoHistPatrimonio[] = {{6000, kPatrimonio, 8500, kPatrimonio + 540}};
constexpr Campo kTituloAjusPatrimonio[] = {{9000, kPatrimonio + 50, kAjustado}};
constexpr Marco kMarcoAjusPatrimonio[] = {{8500, kPatrimonio, 11000, kPatrimonio + 540}};
constexpr Campo kFechasPatrimonio[] = {{6250, kPatrimonio + 320, kAl}, {8750, kPatrimonio + 320, kAl}};
constexpr BloqueCasillas kBloquePatrimonio[] = {{kPatrimonio + 540, kFilasPatrimonio, TipoFila::Ajustado}};

// The income statement: the rows' last frame of the equity ends at 4350; its heading row starts
// at 4620.
constexpr std::int16_t kResultados = 300 + 540 + 13 * kAltoFila + kAltoFila;  // 4620
constexpr Campo kTituloResultados[] = {{300, kResultados + 50, "II.-Estado de Pérdidas y Ganancias-Valores Históricos"}};
constexpr Marco kMarcoResultados[] = {{150, kResultados, 8500, kResultados + 270}};
constexpr Campo kTituloImporte[] = {{6900, kResultados + 320, "Importe"}};
constexpr Marco kMarcosImporte[] = {{150, kResultados + 270, 6000, kResultados + 810},
                                    {6000, kResultados + 270, 8500, kResultados + 810}};
constexpr Campo kFechaResultados[] = {{6250, kResultados + 590, kAl}};
constexpr BloqueCasillas kBloqueResultados[] = {
    {kResultados + 810, kFilasResultadosVentas, TipoFila::Balance},
    {kResultados + 810 + std::size(kFilasResultadosVentas) * kAltoFila, kFilasResultadosFinal, TipoFila::Balance}};

constexpr Plantilla kHoja2[] = {
    {kTituloPatrimonio, kMarcoPatrimonio},
    {kTituloHistPatrimonio, kMarcoHistPatrimonio},
    {kTituloAjusPatrimonio, kMarcoAjusPatrimonio},
    {kFechasPatrimonio, {}, {}, {}, 0, 0, kBloquePatrimonio},
    {kTituloResultados, kMarcoResultados},
    {kTituloImporte, kMarcosImporte},
    {kFechaResultados, {}, {}, {}, 0, 0, kBloqueResultados},
};

// Page index 2: the determination of the tax, the credits, the tax debt and the form of payment,
// one column of amounts (row kind Determinacion: a text-only row is a row without a box).
using A = Alineacion;
constexpr Campo kTitulo2[] = {{300, 350, "2.-  DETERMINACION DEL IMPUESTO A LA RENTA", {}, {}, 0, A::Izquierda, true, 9}};
constexpr Marco kMarcoTitulo2[] = {{150, 300, 11000, 570}};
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
    {300, 3860, "3.-  DETERMINACION DE LA DEUDA TRIBUTARIA-CREDITOS CONTRA EL IMPUESTO A LA RENTA", {}, {}, 0,
     A::Izquierda, true, 9}};
constexpr Marco kMarcoTitulo3[] = {{150, 3810, 11000, 4080}};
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
    {6050, 6560, "124"}, {6500, 6560, {}, "importe:124"}, {8550, 6560, "129"}, {9000, 6560, {}, "importe:129"}};
constexpr Marco kMarcos124[] = {{6000, 6510, 6400, 6780}, {6400, 6510, 8500, 6780}, {8500, 6510, 8900, 6780}, {8900, 6510, 11000, 6780}};
constexpr Campo kTitulo4[] = {{300, 6830, "4.- DEUDA TRIBUTARIA", {}, {}, 0, A::Izquierda, true, 9}};
constexpr Marco kMarcoTitulo4[] = {{150, 6780, 11000, 7050}};
// The balance in the taxpayer's or the treasury's favour, three rows from 7050.
constexpr Campo kSaldo1[] = {
    {300, 7100, " SALDO POR"},  {1600, 7100, " A FAVOR DEL"}, {3300, 7100, "1.- Devolución"},
    {7250, 7200, "137"},         {7550, 7200, {}, "casilla:137", {}, 5, A::Derecha},
    {8550, 7200, "138"},         {9000, 7200, {}, "importe:138"},
};
constexpr Marco kMarcosSaldo1[] = {{150, 7050, 1500, 7860},  {1500, 7050, 3200, 7590}, {3200, 7050, 7200, 7590},
                                   {7200, 7050, 7600, 7590}, {7600, 7050, 8500, 7590}, {8500, 7050, 8900, 7590},
                                   {8900, 7050, 11000, 7590}};
constexpr Campo kSaldo2[] = {
    {300, 7370, "REGULARIZAR"}, {1600, 7370, "CONTRIBUYENTE"}, {3300, 7370, "2.- Aplicación contra futuros pagos"}};
constexpr Campo kSaldo3[] = {{1600, 7640, " A FAVOR DEL FISCO"}, {8550, 7640, "139"}, {9000, 7640, {}, "importe:139"}};
constexpr Marco kMarcosSaldo3[] = {{1500, 7590, 8500, 7860}, {8500, 7590, 8900, 7860}, {8900, 7590, 11000, 7860}};
constexpr FilaCasilla kFilasDeuda[] = {
    {"(+) Actualización del saldo", 140},
    {"Total Deuda Tributaria (Cas. 139 + 140)", 505},
    {"(-) Saldo a favor del exportador", 141},
    {"(-) Pagos realizados antes de presentar este formulario", 144},
    {"(+) Interés moratorio", 145},
    {"SALDO DE LA DEUDA TRIBUTARIA (Cas. 505 - 141 - 144 + 145)", 146},
    {"IMPORTE A PAGAR", 180, 0, true},
};
constexpr BloqueCasillas kBloqueDeuda[] = {{7860, kFilasDeuda, TipoFila::Determinacion}};
// The form of payment at 9750: its cells, then the mark in cash or cheque, and for a cheque its
// number and bank rows.
constexpr Campo kPago1[] = {{300, 9800, "Forma de Pago"}};
constexpr Marco kMarcosPago1[] = {{150, 9750, 6000, 10020}, {6000, 9750, 6400, 10020}};
constexpr Campo kPago2[] = {{6500, 9800, "EFECTIVO"}};
constexpr Marco kMarcosPago2[] = {{6400, 9750, 8500, 10020}, {8500, 9750, 8900, 10020}};
constexpr Campo kPago3[] = {{9000, 9800, "CHEQUE"}};
constexpr Marco kMarcosPago3[] = {{8900, 9750, 11000, 10020}};
constexpr Campo kMarcaEfectivo[] = {{6050, 9800, " X "}};
constexpr Campo kMarcaCheque[] = {{8550, 9800, " X "}};
constexpr Campo kCheque[] = {
    {300, 10070, "Número de Cheque"}, {8550, 10070, "012"}, {9000, 10070, {}, "nroCheque", {}, 16, A::Derecha}};
constexpr Marco kMarcosCheque[] = {{150, 10020, 6000, 10290}, {8500, 10020, 8900, 10290}, {8900, 10020, 11000, 10290}};
constexpr Campo kBanco[] = {{300, 10340, "Banco"},
                            {6050, 10340, "015"},
                            {6500, 10340, {}, "codBanco", {}, 16, A::Derecha},
                            {9000, 10340, {}, "nombreBanco", {}, 16, A::Derecha}};
constexpr Marco kMarcosBanco[] = {
    {150, 10290, 6000, 10560}, {6000, 10290, 6400, 10560}, {6400, 10290, 8500, 10560}, {8500, 10290, 11000, 10560}};

constexpr Plantilla kHoja3[] = {
    {kTitulo2, kMarcoTitulo2, {}, {}, 0, 0, kBloqueDeterminacion},
    {kTitulo3, kMarcoTitulo3, {}, {}, 0, 0, kBloqueCreditos},
    {kCampos124, kMarcos124, {}, {}, 0, 0, {}, true},
    {kTitulo4, kMarcoTitulo4},
    {kSaldo1, kMarcosSaldo1, {}, {}, 0, 0, {}, true},
    {kSaldo2, {}},
    {kSaldo3, kMarcosSaldo3, {}, {}, 0, 0, kBloqueDeuda, true},
    {kPago1, kMarcosPago1},
    {kPago2, kMarcosPago2},
    {kPago3, kMarcosPago3},
};
constexpr Plantilla kPagoCheque[] = {
    {kMarcaCheque, {}},
    {kCheque, kMarcosCheque, {}, {}, 0, 0, {}, true},
    {kBanco, kMarcosBanco, {}, {}, 0, 0, {}, true},
};
constexpr Plantilla kPagoEfectivo[] = {{kMarcaEfectivo, {}}};

// Page index 3: the identification (rows 1 to 26 from 300) and the complementary information
// (rows 27 to 46). Row r has its frame top at 300 + 270 (r - 1).
constexpr std::int16_t Fila(int r) { return static_cast<std::int16_t>(300 + kAltoFila * (r - 1)); }
constexpr std::int16_t Texto(int r) { return static_cast<std::int16_t>(Fila(r) + kTextoSobreMarco); }
constexpr Campo kTitulo5[] = {{300, Texto(1), "5.-  IDENTIFICACION", {}, {}, 0, A::Izquierda, true, 9}};
constexpr Marco kMarcoTitulo5[] = {{150, Fila(1), 11000, Fila(2)}};
constexpr FilaCasilla kFilasIdentificacion[] = {
    {"DATOS GENERALES"},
    {"Está acogido a Beneficios Tributarios", 0, 0, false, "sino:802"},
    {"Está exonerado totalmente del Impuesto a la Renta por alguna norma legal", 0, 0, false, "sino:803"},
    {"Es productor agrario cuyas ventas anuales no superan las 50 UITs", 0, 0, false, "sino:820"},
    {"Base Legal de la Exoneración", 210},
    {"Fecha de Presentación del formulario", 221, 0, false, "fecha:221"},
    {"Convenio de Estabilidad", 0, 0, false, "sino:804"},
    {"Número de Orden del Formulario con el que comunica el convenio", 224},
    {"Condición de domicilio", 0, 0, false, "domicilio"},
    {"La presente declaración rectifica o sustituye a otra", 0, 0, false, "sino:5"},
};
constexpr BloqueCasillas kBloqueIdentificacion[] = {{Fila(2), kFilasIdentificacion, TipoFila::Identificacion},
                                                    {Fila(12), kFilasAmazonia, TipoFila::Identificacion}};
// Row 19: the location's description, its first 40 characters right-aligned to 40 at x 6700,
// inside the row's frame.
constexpr Campo kUbicacion[] = {{300, Texto(19), "Descripción de Ubicación Geográfica de su Domicilio Fiscal"},
                                {6700, Texto(19), {}, "ubicacion", {}, 40, A::Derecha}};
constexpr Marco kMarcoUbicacion[] = {{150, Fila(19), 11000, Fila(20)}};
constexpr FilaCasilla kFilasActivosAmazonia[] = {
    {"Monto de Activos Fijos al 31/12/2006 ubicados en la Amazonía", 223},
};
constexpr BloqueCasillas kBloqueRegistros[] = {{Fila(20), kFilasRegistrosPublicos, TipoFila::Identificacion},
                                               {Fila(26), kFilasActivosAmazonia, TipoFila::Identificacion}};

constexpr Campo kTitulo6[] = {{300, Texto(27), "6.-  INFORMACION COMPLEMENTARIA", {}, {}, 0, A::Izquierda, true, 9}};
constexpr Marco kMarcoTitulo6[] = {{150, Fila(27), 11000, Fila(28)}};
constexpr FilaCasilla kFilasGeneral[] = {{"INFORMACION GENERAL"}};
constexpr BloqueCasillas kBloqueGeneral[] = {{Fila(28), kFilasGeneral, TipoFila::Identificacion}};
constexpr Campo kContador[] = {{300, Texto(29), "Datos del Contador"}};
constexpr Marco kMarcoContador[] = {{150, Fila(29), 11000, Fila(30)}};
// A name's row: its label, then the value at x 8950 in its cell.
constexpr Campo kNombresContador[] = {{300, Texto(30), "Apellidos"}, {8950, Texto(30), {}, "miembro:815", {}, 16, A::Derecha}};
constexpr Marco kMarcosNombresContador[] = {{150, Fila(30), 11000, Fila(31)}, {8900, Fila(30), 11000, Fila(31)}};
constexpr Campo kNombresContador2[] = {{300, Texto(31), "Nombres"}, {8950, Texto(31), {}, "miembro:814", {}, 16, A::Derecha}};
constexpr Marco kMarcosNombresContador2[] = {{150, Fila(31), 11000, Fila(32)}, {8900, Fila(31), 11000, Fila(32)}};
constexpr FilaCasilla kFilasContador[] = {
    {"Código de zona de la colegiatura o registro", 209, 0, false, "doscifras:209"},
    {"RUC", 208},
    {"C. P. C.  Nro.", 211},
    {"C. M. A.  Nro.", 212},
    {"Datos del Representante Legal"},
    {"Tipo de Documento", 225},
    {"Número de Documento", 226},
};
constexpr BloqueCasillas kBloqueContador[] = {{Fila(32), kFilasContador, TipoFila::Identificacion}};
constexpr Campo kNombresRepresentante[] = {{300, Texto(39), "Apellidos"}, {8950, Texto(39), {}, "casilla:817", {}, 16, A::Derecha}};
constexpr Marco kMarcosNombresRepresentante[] = {{150, Fila(39), 11000, Fila(40)}, {8900, Fila(39), 11000, Fila(40)}};
constexpr Campo kNombresRepresentante2[] = {{300, Texto(40), "Nombres"}, {8950, Texto(40), {}, "casilla:818", {}, 16, A::Derecha}};
constexpr Marco kMarcosNombresRepresentante2[] = {{150, Fila(40), 11000, Fila(41)}, {8900, Fila(40), 11000, Fila(41)}};
// The investment in the Amazon region: its heading two rows high over the column titles, the
// total, and two beneficiaries each with its taxpayer number and amount.
constexpr Campo kInversion[] = {{300, Texto(41), "Inversión en la Amazonía", {}, {}, 0, A::Izquierda, true},
                                {7000, Texto(42), "RUC"},
                                {9500, Texto(42), "MONTO"}};
constexpr Marco kMarcosInversion[] = {
    {150, Fila(41), 11000, Fila(43)}, {6000, Fila(42), 8500, Fila(43)}, {8500, Fila(42), 11000, Fila(43)}};
constexpr Campo kTotalInversion[] = {
    {300, Texto(43), "TOTAL INVERSION"}, {8550, Texto(43), "230"}, {9000, Texto(43), {}, "importe:230"}};
constexpr Marco kMarcosTotalInversion[] = {
    {150, Fila(43), 6000, Fila(44)}, {8500, Fila(43), 8900, Fila(44)}, {8900, Fila(43), 11000, Fila(44)}};
constexpr std::string_view kBeneficiarios = "RUC principales beneficiarios y Monto invertido";
constexpr Campo kBeneficiario1[] = {{300, Texto(44), kBeneficiarios},
                                    {6050, Texto(44), "231"},
                                    {6500, Texto(44), {}, "casilla:231", {}, 16, A::Derecha},
                                    {8550, Texto(44), "234"},
                                    {9000, Texto(44), {}, "importe:234"}};
constexpr Marco kMarcosBeneficiario1[] = {{150, Fila(44), 6000, Fila(45)},
                                          {6000, Fila(44), 6400, Fila(45)},
                                          {6400, Fila(44), 8500, Fila(45)},
                                          {8500, Fila(44), 8900, Fila(45)},
                                          {8900, Fila(44), 11000, Fila(45)}};
constexpr Campo kBeneficiario2[] = {{300, Texto(45), kBeneficiarios},
                                    {6050, Texto(45), "232"},
                                    {6500, Texto(45), {}, "casilla:232", {}, 16, A::Derecha},
                                    {8550, Texto(45), "235"},
                                    {9000, Texto(45), {}, "importe:235"}};
constexpr Marco kMarcosBeneficiario2[] = {{150, Fila(45), 6000, Fila(46)},
                                          {6000, Fila(45), 6400, Fila(46)},
                                          {6400, Fila(45), 8500, Fila(46)},
                                          {8500, Fila(45), 8900, Fila(46)},
                                          {8900, Fila(45), 11000, Fila(46)}};
constexpr FilaCasilla kFilasAtribuidos[] = {{"Ingresos Anuales Atribuidos"}};
constexpr BloqueCasillas kBloqueAtribuidos[] = {{Fila(46), kFilasAtribuidos, TipoFila::Identificacion}};

constexpr Plantilla kHoja4[] = {
    {kTitulo5, kMarcoTitulo5, {}, {}, 0, 0, kBloqueIdentificacion},
    {kUbicacion, kMarcoUbicacion, {}, {}, 0, 0, kBloqueRegistros, true},
    {kTitulo6, kMarcoTitulo6, {}, {}, 0, 0, kBloqueGeneral},
    {kContador, kMarcoContador},
    {kNombresContador, kMarcosNombresContador, {}, {}, 0, 0, {}, true},
    {kNombresContador2, kMarcosNombresContador2, {}, {}, 0, 0, kBloqueContador, true},
    {kNombresRepresentante, kMarcosNombresRepresentante, {}, {}, 0, 0, {}, true},
    {kNombresRepresentante2, kMarcosNombresRepresentante2, {}, {}, 0, 0, {}, true},
    {kInversion, kMarcosInversion, {}, {}, 0, 0, {}, true},
    {kTotalInversion, kMarcosTotalInversion, {}, {}, 0, 0, {}, true},
    {kBeneficiario1, kMarcosBeneficiario1, {}, {}, 0, 0, {}, true},
    {kBeneficiario2, kMarcosBeneficiario2, {}, {}, 0, 0, kBloqueAtribuidos, true},
};

// Page index 4: the loss carried forward (its heading only) and the expenses with non-domiciled
// beneficiaries, each an entry of two lines, 13 on the page and 24 on each continuation page,
// which repeats nothing but the rows; the totals in the next entry's place, on its second line.
constexpr Campo kPerdida[] = {{300, 350, "PERDIDA TRIBUTARIA COMPENSABLE DE EJERCICIOS ANTERIORES", {}, {}, 0, A::Izquierda, true}};
constexpr Marco kMarcoPerdida[] = {{150, 300, 11000, 570}};
constexpr Campo kAno[] = {{200, 620, "   Año"}};
constexpr Marco kMarcoAno[] = {{150, 570, 1350, 1380}};
constexpr Campo kImporteConsignado[] = {{1700, 620, "Importe consignado"}, {1700, 890, "en la DDJJ anual"}};
constexpr Marco kMarcoImporteConsignado[] = {{1350, 570, 3800, 1380}};
constexpr Campo kGastos[] = {
    {300, 1160, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE", {}, {}, 0, A::Izquierda, true}};
constexpr Marco kMarcoGastos[] = {{150, 1110, 11000, 1380}};
constexpr Campo kBeneficiario[] = {{700, 1430, "Beneficiario"}};
constexpr Marco kMarcoBeneficiario[] = {{150, 1380, 3350, 1920}};
constexpr Campo kDomicilio[] = {{6500, 1430, "Domicilio"}};
constexpr Marco kMarcosDomicilio[] = {{3350, 1380, 11000, 1920}, {3350, 1650, 11000, 1920}, {3350, 1650, 6500, 1920}};
constexpr Campo kPais[] = {{4400, 1700, "Pais"}, {8100, 1700, "Dirección"}};
constexpr Marco kMarcoPais[] = {{1500, 1920, 9300, 2460}};
constexpr Campo kIdentificacionTributaria[] = {{1900, 1970, "Identificación Tributaria"}};
constexpr Marco kMarcoIdentificacionTributaria[] = {{1500, 1920, 5000, 2460}};
constexpr Campo kGastoAnual[] = {
    {5500, 1970, "Gastos y/o costo Anual (solo"}, {6200, 2240, "mayores a 3 UIT)"}, {9450, 2240, "Monto Retenido"}};
constexpr Marco kMarcosGastoAnual[] = {{1500, 2460, 9300, 3000}, {1500, 2460, 3000, 3000}};
constexpr Campo kDocumento[] = {{2000, 2510, "Tipo"}, {1750, 2780, "Documento"}, {3350, 2510, "Nro. Documento"}};
constexpr Marco kMarcosDocumento[] = {{1500, 2460, 5000, 3000}, {1500, 2460, 7200, 3000}};
constexpr Campo kRetencion[] = {
    {5450, 2510, "No Sujeto a"}, {5450, 2780, "Retención S/."}, {7700, 2510, "Sujeto a"}, {7700, 2780, "Retención"}};
constexpr Marco kMarcoRetencion[] = {{9300, 1920, 11000, 3000}};
constexpr std::string_view kPicGasto = "###,###,###,###";
constexpr Campo kEntradaNoDomic[] = {
    {250, 0, {}, "beneficiario", {}, 25},
    {3400, 0, {}, "pais", {}, 25},
    {6700, 0, {}, "direccion", {}, 30},
    {1500, kAltoFila, {}, "Tipo_doc", {}, 15},
    {3200, kAltoFila, {}, "nro_doc", {}, 15},
    {5300, kAltoFila, {}, "No_retencion", kPicGasto, 15, A::Derecha},
    {7300, kAltoFila, {}, "retencion", kPicGasto, 15, A::Derecha},
    {9100, kAltoFila, {}, "mto_retenido", kPicGasto, 15, A::Derecha},
};
constexpr std::string_view kPicTotalGasto = "###,###,###,##0";
constexpr Campo kTotalesNoDomic[] = {
    {300, kAltoFila, "TOTALES:"},
    {5300, kAltoFila, {}, "total:No_retencion", kPicTotalGasto, 15, A::Derecha},
    {7300, kAltoFila, {}, "total:retencion", kPicTotalGasto, 15, A::Derecha},
    {9100, kAltoFila, {}, "total:mto_retenido", kPicTotalGasto, 15, A::Derecha},
};
constexpr Plantilla kRetencionYNoDomic = [] {
  Plantilla p{kRetencion, kMarcoRetencion};
  p.fila = kEntradaNoDomic;
  p.yPrimeraFila = 3000;
  p.filasPorPagina = 13;
  p.lineasFila = 2;
  p.yPrimeraFilaSigue = 570;
  p.filasPorPaginaSigue = 24;
  p.repiteFijos = false;
  p.pie = kTotalesNoDomic;
  return p;
}();
constexpr Plantilla kHoja5[] = {
    {kPerdida, kMarcoPerdida},
    {kAno, kMarcoAno},
    {kImporteConsignado, kMarcoImporteConsignado},
    {kGastos, kMarcoGastos},
    {kBeneficiario, kMarcoBeneficiario},
    {kDomicilio, kMarcosDomicilio},
    {kPais, kMarcoPais},
    {kIdentificacionTributaria, kMarcoIdentificacionTributaria},
    {kGastoAnual, kMarcosGastoAnual},
    {kDocumento, kMarcosDocumento},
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
constexpr FilaAnexo kAdiciones2[] = {
    {{"Exceso de remuneraciones al Directorio(6% de la ", "utilidad comercial)",
      "Base Legal : Inc. m) del Artículo 37 de la Ley del Imp.", "a la Renta e Inc. l) del Artículo 21 del Reglamento"},
     539},
    {{"Exceso de gastos de Representación (0.5% ingresos  brutos,", "límite 40 UIT)",
      "Base Legal : Inc. q) del Artículo 37 de la Ley del Imp. a la ",
      "Renta e Inc. m) del Artículo 21 del Reglamento"}, 540},
    {{"Exceso de viáticos cargados a gastos.", "Base Legal : Inc. r) del Artículo 37 de la Ley del ",
      "Imp. a la Renta y  Artículo 21 del Reglamento"}, 541},
    {{"Exceso de Gastos sustentados con boleta de venta.",
      "Base Legal : Artículo 37 de la Ley de Imp. a la Renta e ", "Inc. ñ) del Artículo 21 del Reglamento"}, 542},
    {{"Gastos no devengados cargados a resultados.",
      "Base Legal:Inc.a) del Artículo 57 de la Ley del Imp.a la Renta"}, 543},
    {{"Gastos de ejercicios anteriores.", "Base Legal:Inc.a) del Artículo 57 de la Ley del Imp.a la Renta"}, 544},
    {{"Otros"}, 545},
    {{"TOTAL ADICIONES"}, 0, "totalAnexo"},
};
constexpr FilaAnexo kDeducciones[] = {
    {{"Depreciaciones de activo fijo.", "Base Legal : Inc. f) del Artículo 37, 39 y 40 de la ",
      "Ley del Imp. a la Renta y Artículo 22 del Reglamento"}, 546},
    {{"Deducciones por arrendamiento financiero.", "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"}, 547},
    {{"La amortización de llaves, marcas,patentes,procedimientos de",
      "fabricación,juanillos y otros activos intangibles similares.",
      "Base Legal :  Inc. g) del Artículo 44 de la Ley del",
      "Imp. a la Renta e Inc. a) del Artículo 25 del Reglamento"}, 548},
    {{"Deducciones  para lo señalado en el Artículo 63 ", "en empresas de construcción o similares.",
      "Base Legal : Artículo 63 de la Ley del Imp. a la ", "Renta  y Artículo 36 del Reglamento"}, 549},
    {{"Dividendos percibidos.", "Base Legal:Inc.a) del Artículo 25 de la Ley del Imp.a la Renta"}, 550},
    {{"Ingresos financieros exonerados neto.", "Base Legal : Artículo 37 de la Ley del Imp. a la Renta ",
      "e Inc. p) del Artículo 21 del Reglamento"}, 551},
    {{"Otros"}, 552},
    {{"TOTAL DEDUCCIONES"}, 0, "totalAnexo"},
};
constexpr std::string_view kMonto = "    Monto";
constexpr Campo kTituloAdiciones[] = {
    {300, 350, "I.-  ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)", {}, {}, 0,
     A::Izquierda, true, 9}};
constexpr Marco kMarcosTituloAdiciones[] = {{150, 300, 11000, 570}, {150, 570, 11000, 570}};
constexpr Campo kMontoAdiciones[] = {{9400, 620, kMonto, {}, {}, 0, A::Izquierda, true}};
constexpr Marco kMarcoMontoAdiciones[] = {{8900, 570, 11000, 840}};
constexpr BloqueAnexo kBloqueAdiciones1[] = {{840, kAdiciones1}};
constexpr Plantilla kAnexo1[] = {
    {kTituloAdiciones, kMarcosTituloAdiciones},
    [] {
      Plantilla p{kMontoAdiciones, kMarcoMontoAdiciones};
      p.anexos = kBloqueAdiciones1;
      return p;
    }(),
};
constexpr Campo kMontoAdiciones2[] = {{9400, 350, kMonto, {}, {}, 0, A::Izquierda, true}};
constexpr Marco kMarcoMontoAdiciones2[] = {{8900, 300, 11000, 570}};
constexpr BloqueAnexo kBloqueAdiciones2[] = {{570, kAdiciones2}};
constexpr Plantilla kAnexo2[] = {[] {
  Plantilla p{kMontoAdiciones2, kMarcoMontoAdiciones2};
  p.anexos = kBloqueAdiciones2;
  return p;
}()};
constexpr Campo kTituloDeducciones[] = {
    {300, 6560, "II.-  ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)", {}, {}, 0,
     A::Izquierda, true, 9}};
constexpr Marco kMarcosTituloDeducciones[] = {{150, 6510, 11000, 6780}, {150, 6780, 11000, 6780}};
constexpr Campo kMontoDeducciones[] = {{9400, 6830, kMonto, {}, {}, 0, A::Izquierda, true}};
constexpr Marco kMarcoMontoDeducciones[] = {{8900, 6780, 11000, 7050}};
constexpr BloqueAnexo kBloqueDeducciones[] = {{7050, kDeducciones}};
constexpr Plantilla kAnexo3[] = {
    {kTituloDeducciones, kMarcosTituloDeducciones},
    [] {
      Plantilla p{kMontoDeducciones, kMarcoMontoDeducciones};
      p.anexos = kBloqueDeducciones;
      return p;
    }(),
};

// The driver's pages. Page 1's heading and assets are laid out by no procedure of this window.
constexpr HojaPrevia kHojas[] = {
    {0, kHoja1, 4},
    {1, kHoja2},
    {2, kHoja3, 0, "pagoCheque", kPagoCheque, kPagoEfectivo},
    {3, kHoja4},
    {4, kHoja5, 0, {}, {}, {}, true},
};

}  // namespace

std::string ImportePrevia(const std::string& valor) {
  const std::string texto = vb::Format(std::string_view(valor), kPicImporte);
  return Alinea(texto, vb::Val(valor) < 0 ? 17 : 16, Alineacion::Derecha);
}

std::span<const HojaPrevia> HojasPrevia() { return kHojas; }

std::int16_t EscribeHojaPrevia(MotorPrevia& motor, const HojaPrevia& hoja, const Datos& datos) {
  if (hoja.cabecera != 0) motor.pImpritext({std::string("Cabecera"), hoja.cabecera});
  else motor.pImpritext({std::string("pNuevaHoja")});
  Maqueta maqueta(motor);
  std::int16_t ultima = hoja.hoja;
  const auto escribe = [&](std::span<const Plantilla> bloques) {
    for (const Plantilla& bloque : bloques) {
      maqueta.Sigue(bloque, datos, ultima);
      if (!bloque.fila.empty() || !bloque.pie.empty()) ultima = maqueta.Filas(bloque, datos, ultima);
    }
  };
  escribe(hoja.bloques);
  if (!hoja.condicion.empty()) escribe(datos.valor(hoja.condicion) == "1" ? hoja.si : hoja.sino);
  return ultima;
}

int HojasContinuacionPrevia(int filas) { return PaginasSiguientes(kRetencionYNoDomic, filas); }

void EscribeAdicionesPrevia(MotorPrevia& motor, std::int16_t hoja, const Datos& adiciones) {
  Maqueta maqueta(motor);
  for (const Plantilla& bloque : kAnexo1) maqueta.Sigue(bloque, adiciones, hoja);
  motor.pImpritext({std::string("pNuevaHoja")});
  for (const Plantilla& bloque : kAnexo2) maqueta.Sigue(bloque, adiciones, static_cast<std::int16_t>(hoja + 1));
}

void EscribeDeduccionesPrevia(MotorPrevia& motor, std::int16_t hoja, const Datos& deducciones) {
  Maqueta maqueta(motor);
  for (const Plantilla& bloque : kAnexo3) maqueta.Sigue(bloque, deducciones, hoja);
}

}  // namespace printing
