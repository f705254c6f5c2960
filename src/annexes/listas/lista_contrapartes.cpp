// frmAsisCasillasEF: the counterparties behind one of the fourteen financial-statement boxes
// (TMPF909CASEF by box), their balances' total handed back as the total box's text.
#include "frm_lista_detalle.h"
#include "shared_state.h"

namespace anexos {

namespace {

// The help topic by the box and the chart plan of the declaration.
int AyudaContrapartes(std::string_view casilla) {
  // Compares whole texts, so a box number with a blank or a leading zero matches nothing and ends
  // in the fallback topic of its plan.
  const auto es = [casilla](std::initializer_list<std::string_view> casillas) {
    for (std::string_view c : casillas) {
      if (c == casilla) return true;
    }
    return false;
  };
  // The plan is tested first, because each plan has its own set of boxes. Box "301" gives 1035
  // under plan "1" but 1056 under another; box "361" gives 1040 under plan "1" and 1055 otherwise.
  if (gsPlan == "1") return es({"301", "303", "304"}) ? 1035 : 1040;
  return es({"361", "362", "364", "365", "367"}) ? 1055 : 1056;
}

// Fills in what the descriptor cannot fix, since it depends on the box the window was opened for;
// sCasilla and sTitulo must therefore be set before this runs. lblTitulo is used without a null
// check, which relies on lineaTitulo being true in the descriptor below.
void CargaContrapartes(FrmListaDetalle& f) {
  const std::string casilla = f.Miembro("sCasilla");
  f.setWindowTitle(QString::fromStdString("Asistente de la Casilla " + casilla));
  f.lblTitulo->setText(QString::fromStdString(f.Miembro("sTitulo")));
  f.lblDesTot->setText(QString::fromStdString("Total Casilla " + casilla + " : "));
  f.HelpContextID = AyudaContrapartes(casilla);
}

}  // namespace

const DescriptorLista& ListaContrapartes() {
  using namespace ModObjetos::miembros;
  using declaracion::ColumnaOculta;
  // One descriptor serves all the boxes because the rows are chosen by the member sCasilla instead
  // of a fixed number. The same member goes first to the entry window and to the import. For a new
  // row two empty entries follow it, in the places where modificar puts tipo_doc and nro_doc; keep
  // both lists in step. TxtTotalImp is named three times, in the contract, as the total's box and
  // as the result, so a rename has to reach them all.
  static const DescriptorLista d{
      .clave = "frasiscasillasef",
      .ventana = "frmAsisCasillasEF",
      .contrato = Terminos{{kRuc, kAccionByte, E("sCasilla", 0), E("sTitulo", 1), kHistorico, kCorrel},
                           Da::Campo, "TxtTotalImp"},
      .titulo = "Asistente de la Casilla ",
      .marco = "",
      .tabla = "TMPF909CASEF",
      .seleccionMiembros = {{"casilla", "sCasilla"}},
      .grilla = {.grilla = "grdDetalleCasilla",
                 .datos = "dtaDatos",
                 .soloListadas = true,
                 .columnas = declaracion::UneColumnas(declaracion::ColumnasClaveDeclaracion(),
                              {ColumnaOculta("Casilla", "casilla"),
                              // The document types of the financial statements, by their short names.
                              {.campo = "tipo_doc",
                               .titulo = "Tipo de Documento",
                               .codigos = declaracion::ListaCodigos{"044", 32, 10, true, 88}},
                              {.campo = "nro_doc", .titulo = "Número de documento"},
                              {.campo = "des_nom_razon", .titulo = "Nombre o Razón Social"},
                              {.campo = "saldo", .titulo = "Saldo al 31/12/2009", .formato = "##,###,###,###,##0"}})},
      .lineaTitulo = true,
      .rotuloTotal = "",
      .cajaTotal = "TxtTotalImp",
      .sumaDe = "saldo",
      .formatoTotal = "##,###,###,###,##0",
      .entrada = "frasiscasillasefing",
      .carga =
          {
              .alCargar = CargaContrapartes,
          },
      .alta =
          {
              .nuevo = {{.miembro = "sCasilla"}, {}, {}},
              .importar = "frasiscasillasefimp",
              .elementosImportar = {{.miembro = "sCasilla"}},
          },
      .cambio =
          {
              .modificar = {{.miembro = "sCasilla"}, {"tipo_doc"}, {"nro_doc"}},
          },
      .baja =
          {
              .eliminar = {{"tipo_doc"}, {"nro_doc"}},
          },
      .salida =
          {
              .resultado = "TxtTotalImp",
          },
  };
  return d;
}

}  // namespace anexos
