// frmLstDetalleCredReinvers: the rows by legal norm behind a credits box (136, 125, 129), the
// other additions (546) or deductions (554) of the additions and deductions worksheets
// (TMPF917CREDITOS by box), or the other additions ("1") and deductions ("2") of one mining
// concession or hydrocarbon lot (TMPF915OTRAS by concession or lot and kind, whatever its annex
// number: the save renumbers the annexes, so only the number finds a concession's rows after a
// reopen; a concession and a lot sharing a number share their rows). One table of variants
// gives each its captions and the picture the total is handed back in.
#include <array>

#include "frm_lista_detalle.h"
#include "miembros_contrato.h"
#include "ventana_variante.h"
#include "vb.h"

namespace anexos {

namespace {

struct VarianteCredito {
  std::string_view casilla;
  std::string_view titulo;
  std::string_view marco;
  std::string_view rotuloTotal;
  std::string_view columnaMonto;
  std::string_view formatoResultado;
  bool anexo;  // TMPF915OTRAS of one concession or lot
};

constexpr std::string_view kCredito = "(###,###,###,##0)";
constexpr std::string_view kAdicion = "###,###,###,##0";

constexpr std::array<VarianteCredito, 7> kVariantes{{
    {"136", "Detalle de la casilla 136 - Crédito por Reinversiones", "Detalle de Créditos por Reinversiones",
     "Total Monto Crédito :", "Monto", kCredito, false},
    {"125", "Detalle de la casilla 125 - Otros créditos sin derecho a devolución",
     "Detalle de Créditos sin Derecho a Devolución", "Total Monto Crédito :", "Monto", kCredito, false},
    {"129", "Detalle de la casilla 129 - Otros créditos con derecho a devolución",
     "Detalle de Créditos con Derecho a Devolución", "Total Monto Crédito :", "Monto", kCredito, false},
    {"546", "Asistente de la casilla Otras Adiciones", "Detalle de Otras Adiciones", "Total Otras Adiciones:",
     "Monto Adición", kAdicion, false},
    {"554", "Asistente de la casilla Otras Deducciones", "Detalle de Otras Deducciones", "Total Otras Deducciones:",
     "Monto Deducción", kAdicion, false},
    {"1", "Otras Adiciones", "Otras Adiciones", "Total Otras Adiciones:", "Monto Adición", kAdicion, true},
    {"2", "Otras Deducciones", "Otras Deducciones", "Total Otras Deducciones:", "Monto Deducción", kAdicion, true},
}};

DescriptorLista Descriptor(const VarianteCredito& v) {
  using namespace ModObjetos::miembros;
  const std::vector<ColumnaFila> norma = {{"tip_norma"}, {"num_norma"}};
  std::vector<ColumnaFila> clave = {{"tip_norma"}, {"num_norma"}, {"anho_norma"}, {"art_norma"}};
  // The annex rows are passed on with their annex, concession or lot and kind.
  const std::vector<ColumnaFila> anexo = {{.miembro = "sNumAnexo"}, {.miembro = "sNumLote_Con"}, {.miembro = "sTipo"}};
  std::vector<ColumnaFila> nuevo(4);
  std::vector<ColumnaFila> modificar = clave;
  if (v.anexo) {
    nuevo.insert(nuevo.end(), anexo.begin(), anexo.end());
    modificar.insert(modificar.end(), anexo.begin(), anexo.end());
  }
  return DescriptorLista{
      .clave = "frmAnexo136",
      .ventana = "frmLstDetalleCredReinvers",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel, {"sCasilla", Fuente::Casilla},
                            E("sNumAnexo", 0, Cuando::CasillaUnoODos), E("sNumLote_Con", 1, Cuando::CasillaUnoODos),
                            E("sTipo", 2, Cuando::CasillaUnoODos)},
                           Da::STotal},
      .titulo = v.titulo,
      .marco = v.marco,
      .ayuda = 1032,
      .tabla = v.anexo ? "TMPF915OTRAS" : "TMPF917CREDITOS",
      .seleccionMiembros = v.anexo ? std::vector<ColumnaMiembro>{{"num_conc_lote", "sNumLote_Con"},
                                                                 {"tip_adi_ded", "sCasilla", true}}
                                   : std::vector<ColumnaMiembro>{{"casilla", "sCasilla"}},
      // The annex table has no year or article: they show empty.
      .columnasExtra = v.anexo ? "'' AS anho_norma, '' AS art_norma" : "",
      .grilla = {.grilla = "grdDetalleCasilla",
                 .datos = "dtaDatos",
                 .soloListadas = true,
                 .columnas = {{.campo = "tip_norma",
                               .titulo = "Tipo de norma",
                               .codigos = declaracion::ListaCodigos{"833", 1, 25, true}},
                              {.campo = "num_norma", .titulo = "Número"},
                              {.campo = "anho_norma", .titulo = "Año"},
                              {.campo = "art_norma", .titulo = "Artículo"},
                              {.campo = "mto_credito", .titulo = v.columnaMonto, .formato = "#,###,###,##0"}}},
      .rotuloTotal = v.rotuloTotal,
      .cajaTotal = "lblTotal",
      .sumaDe = "mto_credito",
      .formatoTotal = "##,###,###,###,##0",
      .entrada = "frmDetalleCredReinversIng",
      .totalEntrada = "sCasilla",
      .columnaElegida = "tip_norma",
      .alta =
          {
              .elementosNuevo = 4,
              .nuevo = nuevo,
          },
      .cambio =
          {
              .modificar = modificar,
          },
      .baja =
          {
              .eliminar = v.anexo ? norma : clave,
          },
      .salida =
          {
              .formatoResultado = v.formatoResultado,
          },
  };
}

}  // namespace

const DescriptorLista* ListaCreditos(std::string_view casilla) {
  static const std::vector<DescriptorLista> kListas = [] {
    std::vector<DescriptorLista> l;
    for (const VarianteCredito& v : kVariantes) l.push_back(Descriptor(v));
    return l;
  }();
  const std::string c = vb::Trim(casilla);
  for (std::size_t i = 0; i < kVariantes.size(); ++i) {
    if (kVariantes[i].casilla == c) return &kListas[i];
  }
  return nullptr;
}

std::unique_ptr<ModObjetos::Ventana> ListaCreditosElegida(const MiembrosDados& m, const Entorno& e) {
  // Any other box lists its credits as box 136 does, captions included.
  const DescriptorLista* d = ListaCreditos(TextoMiembro(m, "sCasilla"));
  return std::make_unique<FrmListaDetalle>(d ? *d : *ListaCreditos("136"), e);
}

}  // namespace anexos
