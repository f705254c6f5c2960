#include "paginas_declaracion.h"

#include <string>
#include <string_view>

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
    {9000, 1450, {}, "telefono"},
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
constexpr FilaCasilla kPasivo1[] = {
    {"Sobregiros bancarios", 331},
    {"Tributos por pagar", 332},
    {"Remuneraciones y participaciones por pagar", 333},
    {"Proveedores", 335},
    {"Dividendos por pagar", 336},
    {"Cuentas por pagar diversas", 337},
    {"Beneficios sociales de los trabajadores", 338},
    {"Provisiones diversas", 339},
    {"Ganancias diferidas", 340},
    {"Otras cuentas del pasivo", 341},
    {"TOTAL PASIVO", 342},
};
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

constexpr FilaCasilla kPatrimonio1[] = {
    {"Capital", 344},
    {"Accionariado laboral", 345},
    {"Capital adicional", 346},
    {"Excedente de revaluación", 347},
    {"Utilidades Reinvertidas - Ley 27394", 348},
    {"Reservas", 349},
    {"Otras cuentas del patrimonio neto", 350},
    {"Resultados acumulados positivo", 352},
    {"Resultados acumulados negativo", 353},
    {"Utilidad de ejercicio", 354},
    {"Pérdida del ejercicio", 355},
    {"TOTAL PATRIMONIO", 356},
    {"TOTAL PASIVO Y PATRIMONIO", 358},
};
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
constexpr FilaCasilla kResultados[] = {
    {"Ventas Netas o ingresos por servicios", 461},
    {"(-) Descuentos, rebajas y bonificaciones concedidas", 462},
    {"Ventas Netas", 463},
    {"(-) Costo de Ventas", 464},
    {"Resultado Bruto                      Utilidad", 466},
    {"                                     Pérdida", 467},
    {"(-) Gastos de venta", 468},
    {"(-) Gastos de administración", 469},
    {"Resultado de operación               Utilidad", 470},
    {"                                     Pérdida", 471},
    {"(-) Gastos financieros", 472},
    {"(+) Ingresos financieros gravados", 473},
    {"(+) Otros ingresos gravados", 475},
    {"(+) Otros ingresos no gravados", 476},
    {"(+) Enajenación de valores y bienes del activo fijo", 477},
    {"(-) Costo enajenación de valores y bienes activo fijo", 478},
    {"(-) Gastos diversos", 480},
    {"REI Positivo ", 481},
    {"REI Negativo ", 483},
    {"Resultado antes de participaciones   Utilidad", 484},
    {"                                     Pérdida", 485},
    {"(-) Distribución legal de la renta", 486},
    {"Resultado antes del impuesto         Utilidad", 487},
    {"                                     Pérdida", 489},
    {"(-) Impuesto a la Renta", 490},
    {"Resultado del ejercicio              Utilidad", 492},
    {"                                     Pérdida", 493},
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
  static constexpr BloqueCasillas kBloque[] = {{B + 810, kResultados}};
  static constexpr Plantilla kPlantilla{kCampos, kMarcos, {}, {}, 0, 0, kBloque};
};
constexpr std::int16_t kResultadosPlan1 = 840 + 14 * kAltoFila;  // 4620
constexpr std::int16_t kResultadosPlan2 = 840 + 13 * kAltoFila;  // 4350

}  // namespace

void EscribeHojaBalance(Comandos& comandos, const ContextoDeclaracion& c) {
  Datos datos;
  datos.valor = [&c](std::string_view nombre) -> std::string {
    if (nombre == "formulario") return vb::Right(c.clave.Formulario(), 3);
    if (nombre == "ejercicio") return "Ejercicio gravable " + c.clave.Periodo();
    if (nombre == "ruc") return c.clave.Ruc();
    if (nombre == "razonSocial") return c.razonSocial;
    if (nombre == "telefono") return c.Casilla(28);
    if (nombre == "numControl") return c.numControl;
    if (nombre == "numOrden") return c.numOrden;
    return {};
  };
  datos.casilla = [&c](int n) { return c.Casilla(n); };
  Maqueta maqueta(comandos);
  maqueta.Escribe(kTitulo, datos, 0, true);
  if (c.Historica()) maqueta.Sigue(kEnviada, datos, 0);
  maqueta.Sigue(c.PrimerPlan() ? kActivoPlan1 : kActivoPlan2, datos, 0);
  maqueta.Sigue(c.PrimerPlan() ? kPasivoPlantilla1 : kPasivoPlantilla2, datos, 0);
}

void EscribeHojaResultados(Comandos& comandos, const ContextoDeclaracion& c) {
  Datos datos;
  datos.valor = [](std::string_view) { return std::string(); };
  datos.casilla = [&c](int n) { return c.Casilla(n); };
  Maqueta maqueta(comandos);
  maqueta.Escribe(c.PrimerPlan() ? kPatrimonioPlan1 : kPatrimonioPlan2, datos, 1);
  maqueta.Sigue(c.PrimerPlan() ? Resultados<kResultadosPlan1>::kPlantilla : Resultados<kResultadosPlan2>::kPlantilla,
                datos, 1);
}

}  // namespace printing
