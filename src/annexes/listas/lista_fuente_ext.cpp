// frmLstDetFuenteExt: the foreign-source tax credit of box 123 (TMPF909RTAFTEEXT, casilla
// "123"), one row per country, the tax total handed back in parentheses.
#include "frm_lista_detalle.h"

namespace anexos {

// The window holds on to this object by reference, hence the static: it is made once and shared by
// each opening of the list.
const DescriptorLista& ListaFuenteExt() {
  using namespace ModObjetos::miembros;
  using declaracion::ColumnaOculta;
  // Within one declaration and box the country identifies the row, so cod_pais is enough for
  // eliminar; modificar sends it second, after an empty place. The column is still called cod_pais
  // although the grid shows a name there, and both lists refer to it by that field name. Taxes of
  // 10000 and 15000 add up to 25,000 in the total box and go back as (25,000).
  static const DescriptorLista d{
      .clave = "frmAnexo123",
      .ventana = "frmLstDetFuenteExt",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}, Da::STotal},
      .titulo = "Detalle Casilla 123 - Crédito por Impuesto a la Renta de Fuente Extranjera",
      .marco = "Registro Detalle Fuente Extranjera",
      .ayuda = 1032,
      .tabla = "TMPF909RTAFTEEXT",
      .seleccion = {{"casilla", jet::Value(std::string("123"))}},
      .grilla = {.grilla = "grdDetalleCasilla",
                 .datos = "dtaDatos",
                 .soloListadas = true,
                 .columnas = declaracion::UneColumnas(declaracion::ColumnasClaveDeclaracion(),
                              {ColumnaOculta("Casilla", "casilla"),
                              // The country's name (code table 976) in place of its code.
                              {.campo = "cod_pais",
                               .titulo = "Nombre del País",
                               .codigos = declaracion::ListaCodigos{"976", 1, 45, false}},
                              {.campo = "mto_impuesto", .titulo = "Monto del Impuesto"}})},
      .rotuloTotal = "Total Monto del Impuesto :",
      .cajaTotal = "TxtTotalEmpresas",
      .sumaDe = "mto_impuesto",
      .formatoTotal = "##,###,###,###,##0",
      .entrada = "frmDetalleFuenteExt",
      .cambio =
          {
              .modificar = {{}, {"cod_pais"}},
          },
      .baja =
          {
              .eliminar = {{"cod_pais"}},
          },
      .salida =
          {
              .formatoResultado = "(###,###,###,##0)",
          },
  };
  return d;
}

}  // namespace anexos
