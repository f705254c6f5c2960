// Rows that the declaration's pages and the older preview print alike: the balance sheet's
// liabilities and equity of the first chart of accounts (label and box), and the Amazon
// region's identification rows (label and box, or the answer's name).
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
inline constexpr FilaCasilla kFilasAmazonia[] = {
    {"REGIMEN DE LA AMAZONIA"},
    {"Acogimiento a la Ley de la Amazonía", 0, 0, false, "sinoblanco:810"},
    {"Contribuyente Ubicado en la Amazonía", 0, 0, false, "sinoblanco:809"},
    {"Domicilio Fiscal"},
    {"Domicilio Fiscal ubicado en la Amazonía junto con su Administración y Contabilidad", 0, 0, false,
     "sinoblanco:860"},
    {"Zona a la que corresponde la ubicación de su domicilio", 0, 0, false, "zona"},
    {"Ubicación Geográfica de su Domicilio Fiscal", 812},
};

}  // namespace printing
