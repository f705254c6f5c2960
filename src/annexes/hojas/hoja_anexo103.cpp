// FrmAnexo103, box 103: the total of the additions, summed from 28 rows, each one box (520 to
// 546 and 590) whose amount the addition row dialog or the list of other additions hands back.
#include "hoja_conceptos.h"

namespace anexos {

// Describes the box 103 sheet purely as data: nothing here adds amounts, reads a file or touches a
// control. HojaDeConceptos turns the rows, page sizes, tab order and control names into one
// DescriptorHoja, and the caller gets a constant reference to it. The contract takes kRuc,
// kAccion, kHistorico and kCorrel from the caller and gives back the total as Da::STotal. A row is
// known to the other lists by its position, counted from 0, so the row list, the tab order, the
// page sizes and the page-turning row have to be changed together.
const DescriptorHoja& HojaAnexo103() {
  using namespace ModObjetos::miembros;
  // The 28 rows split into pages of 13 and 15, one page for each frame in marcos: positions 0 to
  // 12 are boxes 520 to 532, and positions 13 to 27 are boxes 533 to 546 and 590. filaPasaPagina
  // is 12, the last row of the first page. ordenTab swaps its final two places, so box 590
  // (position 27) comes before Otros, box 546 (position 26). A row inserted near the top shifts
  // these positions, yet the code still compiles. rangos is split because 547 to 554 belong to the
  // box 105 sheet; a single range 520 to 590 would take them in.
  static const DescriptorHoja kHoja = HojaDeConceptos({
      .clave = "frmAnexo103",
      .ventana = "FrmAnexo103",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel}, Da::STotal},
      .titulo = "Asistente de Cálculo de Casilla 103",
      .anexo = "103",
      .tituloConceptos = "Tipo de Adición",
      .tituloMontos = "Monto Adición",
      .primerEncabezado = 29,
      .filas =
          {
              {520, "Mayor depreciación como consecuencia de revaluaciones voluntarias",
               "Base legal: inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta"},
              {521, "Depreciaciones de activo fijo en exceso",
               "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta  y Artículo 22 "
               "del Reglamento"},
              {522, "Mermas y desmedros de existencias no sustentados",
               "Base Legal : Inc f) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
              {523, "Adiciones por arrendamiento financiero", "Base Legal : D.Leg 299 y modificatorias"},
              {524,
               "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros activos "
               "intangibles similares",
               "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {525, "Agregados para lo señalado en el Artídulo 63 en empresas de construcción o similares",
               "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta"},
              {526, "Gastos Personales y de sustento del contribuyente y sus familiares",
               "Base Legal : Inc. a) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {527, "El Impuesto a la Renta",
               "Base Legal :  Inc. b) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {528, "Multas, recargos, intereses moratorios y sanciones",
               "Base Legal :  Inc. c) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {529, "Donaciones y cualquier acto de liberalidad",
               "Base Legal :  Inc. d) del Artículo 44 de la Ley del Imp. a la Renta"},
              {530, "Sumas Invertidas en adquisición de bienes o mejoras de carácter permanente cargado a gastos",
               "Base Legal :  Inc. e) del Artículo 44 y Artículo 41 del TUO de la Ley del Impuesto a la Renta"},
              {531,
               "Las asignaciones destinadas a la constitución de reservas o provisiones cuya deducción no admite la "
               "Ley del Imp. a la Renta",
               "Base Legal :  Inc. f) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {532, "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el exterior",
               "Base Legal : Inc. h) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {533,
               "Gastos cuya documentación sustentatoria no cumpla con los requisitos y caract. establecidas en el "
               "Regl. de Comp. de Pago",
               "Base Legal : Inc j) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {534, "El Impuesto General a las Ventas que grava el retiro de bienes",
               "Base Legal : Inc k) del Artículo 44 del TUO de la Ley del Impuesto a la Renta"},
              {535, "Impuesto a la Renta de Terceros asumido por el contribuyente",
               "Base Legal : Artículo 47 del TUO de la Ley del Impuesto a la Renta"},
              {536, "La parte de los intereses que no excede el monto de los ingresos por intereses exonerados",
               "Base Legal :  Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta"},
              {537, "Castigos por deudas incobrables que incumplen con los requisitos legales",
               "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta   e Inc. g) del "
               "Artículo 21 del Reglamento"},
              {538, "Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales",
               "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. f) del Artículo "
               "21 del Reglamento"},
              {539, "Exceso de remuneraciones al Directorio (6% de la utilidad comercial)",
               "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. l) del Artículo "
               "21 del Reglamento"},
              {540, "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT)",
               "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. m)  del "
               "Artículo 21 del Reglamento"},
              {541, "Exceso de viaticos cargados a gastos",
               "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  y  Artículo 21 del "
               "Reglamento"},
              {542, "Exceso de Gastos sustentados con boleta de venta",
               "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. ñ) del Artículo 21 del "
               "Reglamento"},
              {543, "Gastos no devengados cargados a resultados",
               "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta"},
              {544, "Gastos de ejercicios anteriores",
               "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta"},
              {545, "Costos y/o Gastos pagados sin utilizar Medios de Pago", "Base Legal: artículo 8° de la Ley 28194",
               ". "},
              {546, "Otros", {}},
              {590, "Ajustes por aplicación de las normas de Precios de Transferencia",
               "Base Legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta.", "\n"},
          },
      .ordenTab = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                   14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 26},
      .marcos = {"fraAdicion01", "fraAdicion02"},
      .filasPorPagina = {13, 15},
      .barra = "VScroll1",
      .total = {"txtTotal"},
      .rotuloTotal = "Total Adiciones :",
      .rangos = {{520, 546}, {590, 590}},
      .trasTecla = FocoTras::Vuelve,
      .filaPasaPagina = 12,
  });
  // The static local is built when control first reaches it, even if several threads arrive
  // together, and later calls return the same object. It lasts until the program ends, so a caller
  // may keep the reference. If building it throws, nothing is kept and the next call tries again.
  // The object is const and shared, so what the user types in an open form has to be held
  // elsewhere. The initialisers above must stay in the order in which the structure declares its
  // members, and a member left out takes its default.
  return kHoja;
}

}  // namespace anexos
