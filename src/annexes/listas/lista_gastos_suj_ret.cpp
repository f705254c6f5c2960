/*
 * Describes a list narrowed to one beneficiary's document, which the opener passes in as type and
 * number. Those two values choose the rows and are also passed on to the entry window, while the
 * country code is merely carried through to it. Three columns are summed; two of the sums return
 * to the opener and the taxable base is just shown.
 */
#include "lista_gastos_suj_ret.h"

namespace anexos {

namespace {
// Shared by the three totals so that they read alike; it has no decimals, so 1234.00 shows as
// 1,234 although the grid's amounts carry cents.
constexpr std::string_view kFormatoTotal = "##,###,###,###,##0";
}  // namespace

const DescriptorLista& ListaGastosSujRet() {
  using namespace ModObjetos::miembros;
  using declaracion::ColumnaOculta;
  // The two boxes named in the contract must match cajaTotal and an entry of otrosTotales, since
  // the results are found by those names. Adding and changing send the same four places: type,
  // number, service, country; a new row leaves the third empty. eliminar needs the service alone
  // because the selection already fixes the document.
  static const DescriptorLista d{
      .clave = "frmAsistGastosSujRet",
      .ventana = "frmAsistGastosSujRet",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, E("sTipoDoc", 0), E("sNumeroDoc", 1), E("sCodPais", 2)},
                           Da::DosCampos, "lblTotalGastoCosto", "lblTotMtoRet"},
      .titulo = "Asistente de Gastos Sujetos a Retención",
      .marco = "Ingresar datos de los Gastos realizados con No domiciliados deducibles de la Renta Bruta :",
      .ayuda = 1042,
      .tabla = "TMPF909GNDOMRRTA",
      .seleccionMiembros = {{"tipo_doc", "sTipoDoc"}, {"nro_doc", "sNumeroDoc"}},
      .grilla = {.grilla = "grdPerdidaTributaria",
                 .datos = "dtaDatos",
                 .soloListadas = true,
                 .columnas = declaracion::UneColumnas(declaracion::ColumnasClaveDeclaracion(),
                              {ColumnaOculta("tipo_doc", "tipo_doc"), ColumnaOculta("nro_doc", "nro_doc"),
                              // The service's name (code table 842) in place of its code.
                              {.campo = "Cod_denom",
                               .titulo = "Denominación",
                               .codigos = declaracion::ListaCodigos{"842", 1, 70, false}},
                              {.campo = "mto_gasto_costo", .titulo = "Gasto", .formato = "###,###,###,###.00"},
                              {.campo = "mto_tasa", .titulo = "Porcentaje", .formato = "###,###.00"},
                              {.campo = "mto_base", .titulo = "Base Imponible", .formato = "###,###,###,###.00"},
                              {.campo = "mto_retenc", .titulo = "Monto Retenido"}})},
      .rotuloTotal = "Total Gasto :",
      .cajaTotal = "lblTotalGastoCosto",
      .sumaDe = "mto_gasto_costo",
      .formatoTotal = kFormatoTotal,
      .otrosTotales = {{"Total Base Imponible :", "lblTotBase", "mto_base", kFormatoTotal},
                       {"Total Monto Retenido :", "lblTotMtoRet", "mto_retenc", kFormatoTotal}},
      .entrada = "frmGastosNoDomDet",
      .alta =
          {
              .accionNuevo = 0,
              .nuevo = {{.miembro = "sTipoDoc"}, {.miembro = "sNumeroDoc"}, {}, {.miembro = "sCodPais"}},
          },
      .cambio =
          {
              .accionModificar = 1,
              .modificar = {{.miembro = "sTipoDoc"}, {.miembro = "sNumeroDoc"}, {"cod_denom"}, {.miembro = "sCodPais"}},
          },
      .baja =
          {
              .eliminar = {{"cod_denom"}},
              .eliminarSinIcono = true,
          },
  };
  return d;
}

}  // namespace anexos
