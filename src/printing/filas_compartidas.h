// Rows that the declaration's pages and the older preview print alike: the balance sheet's
// liabilities and equity of the first chart of accounts and the income statement (label and
// box), and the Amazon region's identification rows (label and box, or the answer's name).
#pragma once

#include "plantilla.h"

namespace printing {

inline constexpr FilaCasilla kFilasPasivo[] = {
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
inline constexpr FilaCasilla kFilasPatrimonio[] = {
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
// The income statement in two parts: from the sales to the sundry expenses (boxes 461 to
// 480), and from the result before participations (box 484) to the year's result.
inline constexpr FilaCasilla kFilasResultadosVentas[] = {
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
};
inline constexpr FilaCasilla kFilasResultadosFinal[] = {
    {"Resultado antes de participaciones   Utilidad", 484},
    {"                                     Pérdida", 485},
    {"(-) Distribución legal de la renta", 486},
    {"Resultado antes del impuesto         Utilidad", 487},
    {"                                     Pérdida", 489},
    {"(-) Impuesto a la Renta", 490},
    {"Resultado del ejercicio              Utilidad", 492},
    {"                                     Pérdida", 493},
};
inline constexpr FilaCasilla kFilasAmazonia[] = {
    {"REGIMEN DE LA AMAZONIA"},
    {.etiqueta = "Acogimiento a la Ley de la Amazonía", .respuesta = SiNoBlanco{810}},
    {.etiqueta = "Contribuyente Ubicado en la Amazonía", .respuesta = SiNoBlanco{809}},
    {"Domicilio Fiscal"},
    {.etiqueta = "Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad",
     .respuesta = SiNoBlanco{860}},
    {.etiqueta = "Zona a la que corresponde la ubicación de su domicilio", .respuesta = Dato::Zona},
    {"Ubicación Geográfica de su Domicilio Fiscal", 812},
};
// The public-registry rows and the heading of the fixed assets.
inline constexpr FilaCasilla kFilasRegistrosPublicos[] = {
    {"Registros Públicos"},
    {"Oficina Registral", 280},
    {"Tomo o Ficha", 281},
    {"Folio", 282},
    {"Asiento", 283},
    {"Activos Fijos"},
};

}  // namespace printing
