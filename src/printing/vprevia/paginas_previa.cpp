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

// The driver's pages. Page 1's heading and assets are laid out by no procedure of this window.
constexpr HojaPrevia kHojas[] = {
    {0, kHoja1, 4},
    {1, kHoja2},
    {2, kHoja3, 0, "pagoCheque", kPagoCheque, kPagoEfectivo},
    {3, kHoja4},
};

}  // namespace

std::string ImportePrevia(const std::string& valor) {
  const std::string texto = vb::Format(std::string_view(valor), kPicImporte);
  return Alinea(texto, vb::Val(valor) < 0 ? 17 : 16, Alineacion::Derecha);
}

std::span<const HojaPrevia> HojasPrevia() { return kHojas; }

void EscribeHojaPrevia(MotorPrevia& motor, const HojaPrevia& hoja, const Datos& datos) {
  if (hoja.cabecera != 0) motor.pImpritext({std::string("Cabecera"), hoja.cabecera});
  else motor.pImpritext({std::string("pNuevaHoja")});
  Maqueta maqueta(motor);
  for (const Plantilla& bloque : hoja.bloques) maqueta.Sigue(bloque, datos, hoja.hoja);
  if (hoja.condicion.empty()) return;
  for (const Plantilla& bloque : datos.valor(hoja.condicion) == "1" ? hoja.si : hoja.sino)
    maqueta.Sigue(bloque, datos, hoja.hoja);
}

}  // namespace printing
