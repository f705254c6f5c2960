// frmListaDetEmpReorg: the reorganised companies of box 278 (TMPF915REOEMP), their count handed
// back.
#include "frm_lista_detalle.h"

namespace anexos {

const DescriptorLista& ListaEmpresasReorg() {
  using namespace ModObjetos::miembros;
  using declaracion::ColumnaOculta;
  // With no sumaDe the total is the number of rows: three companies give 3, whatever they hold. In
  // describe each part goes through COALESCE because in SQL one NULL operand turns the whole
  // concatenation into NULL, which would blank the name. Surnames A and B with name C give "A B
  // C"; without the second surname two blanks remain between A and C. The empty name in modificar
  // keeps nro_ruc in second place, and the text "278" picks this box's rows.
  static const DescriptorLista d{
      .clave = "frmAnexo278",
      .ventana = "frmListaDetEmpReorg",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}, Da::STotal},
      .titulo = "Detalle de Reorganización de Empresas",
      .marco = "Empresas Registradas",
      .ayuda = 1043,
      .tabla = "TMPF915REOEMP",
      .seleccion = {{"casilla", jet::Value(std::string("278"))}},
      // A business shows its name and two blanks; a person the surnames and names.
      .columnasExtra = "COALESCE(des_razon, '') || COALESCE(des_ape_pat, '') || ' ' || COALESCE(des_ape_mat, '') "
                       "|| ' ' || COALESCE(des_nombres, '') AS describe",
      .grilla = {.grilla = "grdDetalleCasilla",
                 .datos = "dtaDatos",
                 .soloListadas = true,
                 .columnas = declaracion::UneColumnas(declaracion::ColumnasClaveDeclaracion(),
                              {ColumnaOculta("Casilla", "casilla"),
                              {.campo = "nro_ruc", .titulo = "Número de RUC"},
                              {.campo = "describe", .titulo = "Apellidos y Nombres / Razón social"}})},
      .rotuloTotal = "Total de Empresas Registradas :",
      .cajaTotal = "TxtTotalEmpresas",
      .entrada = "frmDetEmpresasReorg",
      .alta =
          {
              .elementosNuevo = 3,
          },
      .cambio =
          {
              .modificar = {{""}, {"nro_ruc"}},
          },
      .baja =
          {
              .eliminar = {{"nro_ruc"}},
          },
  };
  return d;
}

}  // namespace anexos
