// FrmAnexo105, box 105: the total of the deductions, summed from nine rows, each one box (547
// to 554 and 600) whose amount the deduction row dialog or the list of other deductions hands
// back. After Backspace or a digit on a described row the focus moves on.
#include "hoja_conceptos.h"

namespace anexos {

// Gives the box 105 sheet in the same form as the box 103 one: a constant description, built once
// by HojaDeConceptos from rows and control names, with the contract taking the same four members
// and returning Da::STotal. The nine rows fit one frame, so there is a single page, no scroll bar
// and no page-turning row to keep in step.
const DescriptorHoja& HojaAnexo105() {
  using namespace ModObjetos::miembros;
  // Positions run from 0 to 8, and ordenTab ends in 8, 7 so that box 600 (position 8) is reached
  // before Otros, box 554 (position 7). filasPorPagina must go on adding up to the number of rows.
  // Box 549 carries its description twice with different spacing, the second wording being the one
  // box 524 has on the box 103 sheet, so a correction to one copy leaves the others as they were.
  static const DescriptorHoja kHoja = HojaDeConceptos({
      .clave = "frmAnexo105",
      .ventana = "FrmAnexo105",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel}, Da::STotal},
      .titulo = "Asistente de Cálculo de Casilla 105",
      .anexo = "105",
      .tituloConceptos = "Tipo de Deducción",
      .tituloMontos = "      Monto         Deducción",
      .primerEncabezado = 9,
      .filas =
          {
              {547, "Depreciaciones de activo fijo",
               "Base Legal : Inc. f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta y Artículo 22 "
               "del Reglamento"},
              {548, "Deducciones por arrendamiento financiero",
               "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC"},
              {549,
               "La amortización de llaves, marcas, patentes, procedimientos de fabricación, juanillos y otros activos "
               "intangibles similares",
               "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta  e Inc. a) del "
               "Artículo 25 del Reglamento",
               ".\n",
               "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros activos "
               "intangibles similares"},
              {550, "Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o similares",
               "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta  y Artículo 36 del Reglamento"},
              {551, "Dividendos Percibidos", "Artículo 24-B del TUO de la Ley del Impuesto a la Renta"},
              {552, "Ingresos financieros exonerados",
               "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
              {553, "Deducciones por personal con discapacidad empleado",
               "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta."},
              {554, "Otros", {}},
              {600, "Ajustes por aplicación de las normas de precios de transferencia",
               "Base legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta", "\n"},
          },
      .ordenTab = {0, 1, 2, 3, 4, 5, 6, 8, 7},
      .marcos = {"fraDeduccion"},
      .filasPorPagina = {9},
      .barra = {},
      .total = {"TxtTotal"},
      .rotuloTotal = "Total Deducciones :",
      .rangos = {{547, 554}, {600, 600}},
      .trasTecla = FocoTras::Tab,
  });
  // The same object on each call, alive until the program ends; callers share it and cannot alter
  // it.
  return kHoja;
}

}  // namespace anexos
