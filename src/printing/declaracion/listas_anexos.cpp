// The lists of the declaration's registers. Ten of them are one shape: a header (title, frame
// of boxes, column titles on up to two lines) repeated on each page and 50 rows a page, the
// first at y 890; each is a descriptor below, run by one printer. The non-domiciled list (two
// lines a row, its header on its first page only, a total) and the landscape vehicle list are
// hooks of their own.
#include <string>
#include <string_view>

#include "descripciones.h"
#include "filas_lista.h"
#include "listas_declaracion.h"
#include "plantilla.h"
#include "documento.h"
#include "vb.h"

namespace printing {
namespace {

using A = Alineacion;

// Every list page's header starts with its title, at x 250 above the frame of boxes.
constexpr Campo kTitulo{.x = 250, .y = 80, .valor = Dato::Titulo, .negrita = true};
// A column title on the header's first (y 350) or second (y 620) line.
constexpr Campo L1(std::int16_t x, std::string_view texto) { return {x, 350, texto}; }
constexpr Campo L2(std::int16_t x, std::string_view texto) { return {x, 620, texto}; }
// A header box from x1 to x2, 540 high under the title.
constexpr Marco Caja(std::int16_t x2, std::int16_t x1 = 200) { return {x1, 300, x2, 840}; }

constexpr std::int16_t kPrimeraFila = 840;  // frame top of a page's first row: its text at 890
constexpr int kFilasPorPagina = 50;
constexpr std::string_view kImporteDecimales = "###,###,###,###.#0";

// Assets out of use.
constexpr Campo kCabDesuso[] = {
    kTitulo,
    L1(1600, "Tipo"), L2(1550, "Activo"),
    L1(3500, "Nro. Informe"), L2(3800, "Técnico"),
    L1(4900, "Fecha Informe"), L2(5000, "Técnico"),
    L1(6400, "Tipo"), L2(6400, "Documento"),
    L1(8000, "Número"), L2(8000, "Documento"),
    L1(9500, "Apellidos y Nombres "), L2(9500, " o Razón Social "),
    L1(12500, "Número de"), L2(12500, "Colegiatura"),
    L1(14200, "Valor del"), L2(14300, " Bien"),
    L1(15500, "Fecha de"), L2(15700, "Desuso"),
};
// The boxes overlap: each starts at x 200 and its right edge closes one column, so the document
// type lies between 6350 and 7500. Moving a column means moving its edge here, its titles above
// and its field below together.
constexpr Marco kCajasDesuso[] = {Caja(12200), Caja(3450), Caja(4800),  Caja(6350), Caja(7500),
                                  Caja(9200),  Caja(13800), Caja(15400), Caja(16600)};
// The fields give no y, because the row decides it; each x is matched by hand to the header's
// column. Asset and document type codes are printed as names, looked up through the Datos of
// FilasLista.
constexpr Campo kFilaDesuso[] = {
    {.x = 190, .valor = Columna{"cod_activo"}.Activo(), .ancho = 12},
    {.x = 3500, .valor = Columna{"num_inf_tecnico"}, .ancho = 15},
    {.x = 4900, .valor = Columna{"fec_inf_tecnico"}, .ancho = 11},
    {.x = 6350, .valor = Columna{"tip_documento"}.TipoDoc(), .ancho = 12},
    {.x = 7600, .valor = Columna{"num_documento"}, .ancho = 15},
    {.x = 9300, .valor = Columna{"des_nom_razon"}.Corte(23), .ancho = 18},
    {.x = 12200, .valor = Columna{"num_colegiatura"}, .ancho = 15},
    {.x = 13750, .valor = Columna{"mto_bien"}, .formato = kImporteLista, .ancho = 15, .alineacion = A::Derecha},
    {.x = 15500, .valor = Columna{"fec_desuso"}, .ancho = 11},
};

// Extraordinary losses.
constexpr Campo kCabPerdidas[] = {
    kTitulo,
    L1(500, "Fecha"), L2(250, "Perd. Ext."),
    L1(1350, "Perd."), L2(1350, "Indem.S."),
    L1(2300, "H. Inut."), L2(2300, "Acción J."),
    L1(3400, "Hecho"), L2(3400, "Prob. J."),
    L1(4400, "Fecha"), L2(4400, "Res. Jud."),
    L1(5800, "Identif."), L2(5800, "Juzgado"),
    L1(7600, "Perdida Caso"), L2(7600, "Fortuito, Fuerza"),
    L1(9700, "Perdida delitos"), L2(9700, "Depend. o Terc."),
};
// Except for the last, each column has a box of its own, starting where the one before ends; the
// last, from 9600, is closed on the right by the outer box to 11200.
constexpr Marco kCajasPerdidas[] = {Caja(11200),       Caja(1250),        Caja(2200, 1250), Caja(3200, 2200),
                                    Caja(4300, 3200), Caja(5700, 4300), Caja(7400, 5700), Caja(9600, 7400)};
// The court's identification is a code whose text is the first 15 characters of its row in table
// 836, empty when there is no such row. Lee hands the layout a Null flag beside the text, so the
// amounts marked omiteNulo can tell Null from an empty text.
constexpr Campo kFilaPerdidas[] = {
    {.x = 190, .valor = Columna{"fec_perd_extra"}, .ancho = 12},
    {.x = 1400, .valor = Columna{"ind_perd_cub"}.Respuesta(), .ancho = 8},
    {.x = 2300, .valor = Columna{"ind_hech_inut"}.Respuesta(), .ancho = 8},
    {.x = 3300, .valor = Columna{"ind_hech_delic"}.Respuesta(), .ancho = 8},
    {.x = 4400, .valor = Columna{"fec_res_judic"}, .ancho = 23},
    {.x = 5700, .valor = Columna{"ind_ident_juz"}.Param("836", 15), .ancho = 15},
    {.x = 7500,
     .valor = Columna{"mto_caso_fort"},
     .formato = kImporteDecimales,
     .ancho = 18,
     .alineacion = A::Derecha,
     .omiteNulo = true},
    {.x = 9200,
     .valor = Columna{"mto_del_comet"},
     .formato = kImporteDecimales,
     .ancho = 18,
     .alineacion = A::Derecha,
     .omiteNulo = true},
};

// Principal partners.
constexpr Campo kCabSocios[] = {
    kTitulo,
    L1(250, "Tipo de"), L2(250, "Socio"),
    L1(1350, "Tipo"), L2(1350, "Documento"),
    L1(2600, "Nro. Documento"),
    L1(4200, "Nombre o Razon Social"),
    L1(6800, "Fecha Nac."),
    L1(7900, "Pais Resid."),
    L1(9650, "Porc."), L2(9650, "Part."),
    L1(10200, "Fecha"), L2(10200, "Socio"),
};
constexpr Marco kCajasSocios[] = {Caja(11200), Caja(1250), Caja(2500), Caja(4150),
                                  Caja(6700),  Caja(7800), Caja(9550), Caja(10100)};
// FilasLista matches column names without regard to case, so `Porcentaje` finds PORCENTAJE; a name
// the table lacks gives no cell at all rather than an empty one. Countries are codes too, read as
// 17 characters from table 976.
constexpr Campo kFilaSocios[] = {
    {.x = 190, .valor = Columna{"tipo_socio"}.Socio(), .ancho = 12},
    {.x = 1400, .valor = Columna{"tipo_doc_socio"}.TipoDoc(), .ancho = 12},
    {.x = 2700, .valor = Columna{"nro_doc_socio"}, .ancho = 15},
    {.x = 4200, .valor = Columna{"des_nom_razon"}.Corte(25), .ancho = 25},
    {.x = 6700, .valor = Columna{"fec_nac_socio"}, .ancho = 11},
    {.x = 8000, .valor = Columna{"cod_pais"}.Param("976", 17), .ancho = 17},
    {.x = 9500, .valor = Columna{"Porcentaje"}, .ancho = 5, .alineacion = A::Derecha},
    {.x = 10050, .valor = Columna{"fec_cosnt_socio"}, .ancho = 11, .alineacion = A::Derecha},
};

// The legends of the shrinkage and impairment lists: 540 under the last row (270 under the
// place of the row after it), then a line each for the two codes.
template <const char* Titulo, const char* Uno, const char* Dos>
struct Leyenda {
  // The array is a static member because a Plantilla refers to it through a span: it needs storage
  // that lasts as long as the program. The y values count down from the place of the row after the
  // last, so the title comes 270 below it and the two codes at 540 and 810.
  static constexpr Campo kCampos[] = {
      {.x = 190, .y = 270, .texto = Titulo},
      {.x = 190, .y = 540, .texto = Uno},
      {.x = 190, .y = 810, .texto = Dos},
  };
};
// These texts are named arrays because a string literal cannot be a template argument; Leyenda
// takes their addresses at compile time.
constexpr char kLeyendaMermas[] = "Informe Técnico Elaborado por :";
constexpr char kMermas1[] = "1    Profesional Independiente competente y colegiado";
constexpr char kMermas2[] = "2    Organismo Técnico Competente";
constexpr char kLeyendaDesmedros[] = "Destrucción efectuada ante :";
constexpr char kDesmedros1[] = "1    Notario Publico";
constexpr char kDesmedros2[] = "2    Juez de Paz";

// Shrinkage.
constexpr Campo kCabMermas[] = {
    kTitulo,
    L1(250, "Inf."), L2(250, "Elab."),
    L1(900, "Nro. Inf."),
    L1(2100, "Fecha"), L2(2100, "Informe"),
    L1(3100, "Tipo"), L2(3100, "Documento"),
    L1(4350, "Nro. Documento"),
    L1(5850, "Nombre o Razon Social"),
    L1(8100, "Nro. Colegiatura"),
    L1(9700, "Monto Merma"),
};
constexpr Marco kCajasMermas[] = {Caja(11200), Caja(800),  Caja(2000), Caja(3000),
                                  Caja(4250),  Caja(5750), Caja(8000), Caja(9600)};
// The first field prints the stored code itself, without a name; the legend under the last row is
// what explains it. A Null report or document number is left out by omiteNulo.
constexpr Campo kFilaMermas[] = {
    {.x = 190, .valor = Columna{"ind_inf_tecnico"}, .ancho = 5},
    {.x = 500, .valor = Columna{"num_inf_tecnico"}, .ancho = 15, .omiteNulo = true},
    {.x = 2000, .valor = Columna{"fec_inf_tecnico"}, .ancho = 11},
    {.x = 3100, .valor = Columna{"tip_documento"}.TipoDoc(), .ancho = 12},
    {.x = 4350, .valor = Columna{"num_documento"}, .ancho = 15, .omiteNulo = true},
    {.x = 5850, .valor = Columna{"des_nom_razon"}.Corte(20), .ancho = 23},
    {.x = 8100, .valor = Columna{"num_colegiatura"}, .ancho = 15},
    {.x = 9400, .valor = Columna{"mto_merma"}, .formato = "############", .ancho = 18, .alineacion = A::Derecha},
};

// Impairments.
constexpr Campo kCabDesmedros[] = {
    kTitulo,
    L1(250, "Dest."), L2(250, "Ante"),
    L1(900, "Tipo"), L2(900, "Documento"),
    L1(2050, "Nro.Documento"),
    L1(3600, "Nombre o"), L2(3600, "Razon social"),
    L1(5800, "Juzgado Paz"),
    L1(7450, "Fecha"), L2(7450, "KOBAL"),
    L1(8600, "Fecha"), L2(8600, "Destruc."),
    L1(9700, "Imp.Desmedro"),
};
constexpr Marco kCajasDesmedros[] = {Caja(11200), Caja(800),  Caja(2000), Caja(3500),
                                     Caja(5700),  Caja(7350), Caja(8500), Caja(9600)};
// The destruction code is printed as stored too, and its legend explains it. Amounts are grouped
// by thousands here, while the shrinkage list's pattern has no separators.
constexpr Campo kFilaDesmedros[] = {
    {.x = 190, .valor = Columna{"ind_destruccion"}, .ancho = 5},
    {.x = 900, .valor = Columna{"tip_documento"}.TipoDoc(), .ancho = 12},
    {.x = 2050, .valor = Columna{"num_documento"}, .ancho = 15},
    {.x = 3600, .valor = Columna{"des_ape_nom"}, .ancho = 23},
    {.x = 5800, .valor = Columna{"id_juzg_paz"}.Corte(15), .ancho = 15},
    {.x = 7450, .valor = Columna{"fec_com_kobal"}, .ancho = 11},
    {.x = 8600, .valor = Columna{"fec_destruccion"}, .ancho = 11},
    {.x = 9300, .valor = Columna{"mto_desmedro"}, .formato = "######,###,###", .ancho = 18, .alineacion = A::Derecha},
};

// Royalties.
constexpr Campo kCabRegalias[] = {
    kTitulo,
    L1(250, "Fecha"), L2(250, "Contrato"),
    L1(1900, "Tipo"), L2(1900, "Documento"),
    L1(3300, "Nro.Documento"),
    L1(5800, "Nombre Beneficiario"), L2(5800, "Domiciliado"),
    L1(9100, "Monto Devengado"),
};
constexpr Marco kCajasRegalias[] = {Caja(11200), Caja(1800), Caja(3200), Caja(5700), Caja(9000)};
constexpr Campo kFilaRegalias[] = {
    {.x = 190, .valor = Columna{"fec_contrato"}, .ancho = 11},
    {.x = 1900, .valor = Columna{"tip_documento"}.TipoDoc(), .ancho = 12},
    {.x = 3300, .valor = Columna{"num_documento"}, .ancho = 15},
    {.x = 5800, .valor = Columna{"des_ape_nom"}.Corte(30), .ancho = 30},
    {.x = 9300, .valor = Columna{"mto_regalia"}, .formato = kImporteDecimales, .ancho = 18, .alineacion = A::Derecha},
};

// Financial operations, both kinds.
constexpr Campo kCabOperFin[] = {
    kTitulo,
    L1(500, "Tipo"), L2(250, "Documento"),
    L1(1350, "Nro. Documento"),
    L1(3100, "Nombre o Razon Social"),
    L1(6050, "     ¿Plazo de "), L2(6050, "    duración indefinido ?"),
    L1(9050, " Fecha Inicial del"), L2(9200, "  Contrato"),
    L1(11650, " Fecha Final del "), L2(11450, "     Contrato"),
};
// No separate outer box is needed: the widest, to 14500, already frames the whole header, and the
// narrower ones lie inside it. Both kinds of operation share these arrays, so a change shows in
// two lists.
constexpr Marco kCajasOperFin[] = {Caja(1250), Caja(3000), Caja(6050), Caja(9050), Caja(11500), Caja(14500)};
constexpr Campo kFilaOperFin[] = {
    {.x = 190, .valor = Columna{"tip_documento"}.TipoDoc(), .ancho = 12},
    {.x = 1400, .valor = Columna{"num_documento"}, .ancho = 15},
    {.x = 3000, .valor = Columna{"des_nom_razon"}.Corte(23), .ancho = 23},
    {.x = 7400, .valor = Columna{"ind_plazo"}.Plazo()},
    {.x = 9300, .valor = Columna{"fec_ini_contrato"}, .ancho = 11, .alineacion = A::Derecha},
    {.x = 11950, .valor = Columna{"fec_fin_contrato"}, .ancho = 11, .alineacion = A::Derecha, .omiteNulo = true},
};

// Rentals.
constexpr Campo kCabAlquileres[] = {
    kTitulo,
    L1(250, "Apellidos y nombres,denominación o razón social "), L2(250, "del que le alquila o sub-alquila los bienes"),
    L1(5350, "Tipo Documento"),
    L1(7300, "Número Documento"),
    L1(9000, "Monto anual alquiler"), L2(9800, "(S/.)"),
};
// The last three columns have boxes of their own, end to end: 5250 to 7200, 7200 to 9000 and 9000
// to 11200.
constexpr Marco kCajasAlquileres[] = {Caja(11200), Caja(5250), Caja(7200, 5250), Caja(9000, 7200), Caja(11200, 9000)};
constexpr Campo kFilaAlquileres[] = {
    {.x = 190, .valor = Columna{"des_nom_razon"}, .ancho = 43},
    {.x = 5400, .valor = Columna{"Tipo_doc"}.TipoDoc(), .ancho = 15},
    {.x = 7300, .valor = Columna{"nro_doc"}, .ancho = 17},
    {.x = 9400, .valor = Columna{"mto_alquiler"}, .formato = "############,###", .ancho = 17, .alineacion = A::Derecha},
};

// Reorganised companies: one line of column titles.
constexpr Campo kCabReorganizacion[] = {
    kTitulo,
    L1(250, "Número de RUC"),
    L1(5350, "Apellidos y Nombres / Razón social"),
};
constexpr Marco kCajasReorganizacion[] = {Caja(10500), Caja(1600), Caja(10500, 1600)};
// The name is not a column but a value FilasLista works out of the row: the company's name when it
// has one, otherwise the person's surnames and names.
constexpr Campo kFilaReorganizacion[] = {
    {.x = 190, .valor = Columna{"nro_ruc"}, .ancho = 15},
    {.x = 2000, .valor = Dato::Reorganizada},
};

// The spans must refer to arrays that outlive the layout; the namespace-level and static arrays
// used here do. Without a `pie` the list ends with its last row.
constexpr Plantilla Lista(std::span<const Campo> cabecera, std::span<const Marco> cajas, std::span<const Campo> fila,
                          std::span<const Campo> pie = {}) {
  return {.campos = cabecera,
          .marcos = cajas,
          .fila = fila,
          .yPrimeraFila = kPrimeraFila,
          .filasPorPagina = kFilasPorPagina,
          .pie = pie};
}

// One fifty-row list: its flag, its table and own condition, its title and its layout.
struct DescriptorLista {
  // Which flag of ListasConFilas belongs to this list; reading it as `hay.*lista.hay` lets one
  // loop test the whole table.
  bool ListasConFilas::*hay;
  std::string_view tabla;
  Condicion condicion;
  // Also the name RecorreListas passes for this layout, so two lists on one table need different
  // titles to be told apart.
  std::string_view titulo;
  Plantilla plantilla;
};

// The order of the entries is the order the lists are printed in. F915OPERFIN appears twice with
// one layout: its rows are split by ind_tipo_oper, compared as the numbers 1 and 2. Box 278 of
// F915REOEMP is compared as a text, because `texto` is not empty and `entero` is not set. A
// further list of this shape needs its flag in ListasConFilas and its entry here, with no new
// printing code.
constexpr DescriptorLista kListas[] = {
    {&ListasConFilas::desuso, "F915DESUSO", {}, "DESUSO U OBSCELECENCIA", Lista(kCabDesuso, kCajasDesuso, kFilaDesuso)},
    {&ListasConFilas::perdidasExtra,
     "F909PEREXTRA",
     {},
     "DETALLE DE PERDIDAS EXTRAORDINARIAS",
     Lista(kCabPerdidas, kCajasPerdidas, kFilaPerdidas)},
    {&ListasConFilas::socios,
     "F909SOCIOS",
     {},
     "REGISTRO DE PRINCIPALES SOCIOS",
     Lista(kCabSocios, kCajasSocios, kFilaSocios)},
    {&ListasConFilas::mermas,
     "F909MERMAS",
     {},
     "DETALLE DE MERMAS",
     Lista(kCabMermas, kCajasMermas, kFilaMermas, Leyenda<kLeyendaMermas, kMermas1, kMermas2>::kCampos)},
    {&ListasConFilas::desmedros,
     "F909DESMEDROS",
     {},
     "DETALLE DE DESMEDROS",
     Lista(kCabDesmedros, kCajasDesmedros, kFilaDesmedros,
           Leyenda<kLeyendaDesmedros, kDesmedros1, kDesmedros2>::kCampos)},
    {&ListasConFilas::regalias,
     "F909REGALIAS",
     {},
     "REGALIAS A BENEFICIARIOS DOMICILIADOS",
     Lista(kCabRegalias, kCajasRegalias, kFilaRegalias)},
    {&ListasConFilas::operFin1,
     "F915OPERFIN",
     {.columna = "ind_tipo_oper", .numero = 1},
     "OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO",
     Lista(kCabOperFin, kCajasOperFin, kFilaOperFin)},
    {&ListasConFilas::operFin2,
     "F915OPERFIN",
     {.columna = "ind_tipo_oper", .numero = 2},
     "OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS",
     Lista(kCabOperFin, kCajasOperFin, kFilaOperFin)},
    {&ListasConFilas::alquileres,
     "F909ALQUILER",
     {},
     "ALQUILERES PAGADOS",
     Lista(kCabAlquileres, kCajasAlquileres, kFilaAlquileres)},
    {&ListasConFilas::reorganizacion,
     "F915REOEMP",
     {.columna = "Casilla", .texto = "278"},
     "REORGANIZACIÓN DE SOCIEDADES",
     Lista(kCabReorganizacion, kCajasReorganizacion, kFilaReorganizacion)},
};

// Joins a list's rows with its title. ComoDatos answers the values it works out of a row first and
// passes the rest to this callback, which knows the title alone. The result refers to both
// arguments, so `filas` and `lista` must live as long as it is used.
Datos DatosLista(FilasLista& filas, const DescriptorLista& lista) {
  return filas.ComoDatos([&lista](Dato d) -> std::optional<std::string> {
    if (d == Dato::Titulo) return std::string(lista.titulo);
    return std::nullopt;
  });
}

// One list of the descriptors on its pages from `hoja` + 1.
std::int16_t EscribeLista(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                          const DescriptorLista& lista, std::int16_t hoja) {
  FilasLista filas(db, c.clave, lista.tabla, lista.condicion);
  // The layout starts on the page after `hoja`, and the number Escribe returns is passed on as the
  // last one used; the cast is needed because the sum is an int.
  return Maqueta(comandos).Escribe(lista.plantilla, DatosLista(filas, lista), static_cast<std::int16_t>(hoja + 1));
}

// Expenses with non-domiciled beneficiaries: the header on the list's first page only, two
// lines a row 540 apart (23 rows on the first page, 24 on each further one, from y 620), then
// the total of the amounts, each taken as a whole number.
constexpr Campo kCabNoDomiciliados[] = {
    {.x = 300,
     .y = 350,
     .texto = "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE",
     .negrita = true},
    {.x = 700, .y = 620, .texto = "Beneficiario"},
    {.x = 6500, .y = 620, .texto = "Domicilio"},
    {.x = 4400, .y = 890, .texto = "Pais"},
    {.x = 8100, .y = 890, .texto = "Dirección"},
    {.x = 1200, .y = 1160, .texto = "Identificación Tributaria"},
    {.x = 6500, .y = 1160, .texto = "Gastos y/o costo Anual (solo"},
    {.x = 7300, .y = 1430, .texto = "mayores a 3 UIT)"},
    {.x = 1300, .y = 1700, .texto = "Tipo"},
    {.x = 1050, .y = 1970, .texto = "Documento"},
    {.x = 3350, .y = 1700, .texto = "Nro. Documento"},
    {.x = 6500, .y = 1700, .texto = "No Sujeto a Retención S/."},
};
constexpr Marco kCajasNoDomiciliados[] = {
    {150, 300, 11000, 570},    {150, 570, 3350, 1110},   {3350, 570, 11000, 1110}, {3350, 840, 11000, 1110},
    {3350, 840, 6500, 1110},   {150, 1110, 11000, 1650}, {150, 1110, 5000, 1650},  {3000, 1650, 11000, 2190},
    {150, 1650, 3000, 2190},   {150, 1650, 5000, 2190},
};
constexpr Plantilla kNoDomiciliados{.campos = kCabNoDomiciliados, .marcos = kCajasNoDomiciliados};
// A row's two lines: y from its first line.
constexpr Campo kFilaNoDomiciliados[] = {
    {.x = 250, .valor = Columna{"Beneficiario"}, .ancho = 25},
    {.x = 3400, .valor = Columna{"cod_pais"}.Param("976", 27), .ancho = 25},
    {.x = 6700, .valor = Columna{"direccion"}, .ancho = 30},
    {.x = 1000, .y = 270, .valor = Columna{"Tipo_doc"}, .ancho = 15},
    {.x = 3200, .y = 270, .valor = Columna{"nro_doc"}, .ancho = 15},
    {.x = 7500,
     .y = 270,
     .valor = Columna{"No_retencion"},
     .formato = kImporteLista,
     .ancho = 15,
     .alineacion = A::Derecha},
};
// The final 0 of the pattern makes an empty list's total print as "0", where a row's zero amount
// stays blank. The y of these fields is not used: the footer loop places both at one height.
constexpr Campo kTotalNoDomiciliados[] = {
    {.x = 300, .y = 0, .texto = "TOTALES:"},
    {.x = 7500, .valor = Dato::Total, .formato = "###,###,###,##0", .ancho = 15, .alineacion = A::Derecha},
};

// The rows' fields and the total as a layout of their own, written by the list's own loop.
constexpr Plantilla kFilasNoDomiciliados{.fila = kFilaNoDomiciliados, .pie = kTotalNoDomiciliados};

// The non-domiciled rows' data, whose Dato::Total is `suma`.
Datos DatosNoDomiciliados(FilasLista& filas, const std::string& suma) {
  // `suma` is captured by reference, not copied: the total is known only after the rows are
  // written, and the footer must see the value it has by then. The string must therefore outlive
  // the Datos.
  return filas.ComoDatos([&suma](Dato d) -> std::optional<std::string> {
    if (d == Dato::Total) return suma;
    return std::nullopt;
  });
}

// Places the rows by hand instead of through the layout's paging, since a row takes two lines and
// the header is not repeated. `hoja` comes in as the last page used and goes out the same way;
// between rows `y` holds the height of the last line written.
std::int16_t EscribeNoDomiciliados(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                   std::int16_t hoja) {
  FilasLista filas(db, c.clave, "F909NODOMIC", {}, "Beneficiario");
  std::string suma;
  const Datos datos = DatosNoDomiciliados(filas, suma);
  ++hoja;
  Maqueta maqueta(comandos);
  maqueta.Escribe(kNoDomiciliados, Datos{}, hoja);
  // The height of the header's lowest text, so the first row falls on 2240, one line below.
  int y = 1970;
  double total = 0;
  for (int f = 0; f < filas.Filas(); ++f) {
    // Counts from 1, so the row with f = 23 opens the second page after 23 rows, and f = 47 the
    // third after 24 more.
    if ((f + 1) % 24 == 0) {
      ++hoja;
      comandos.NuevaHoja();
      y = 350;
    }
    // Each row moves `y` twice: to its first line before the fields are written, then to its
    // second. Row 0 has its lines at 2240 and 2510, row 1 at 2780 and 3050.
    y += kAltoFila;
    for (const Campo& campo : kFilasNoDomiciliados.fila)
      maqueta.EscribeCampo(campo, datos, static_cast<std::int16_t>(y + campo.y), hoja, f);
    y += kAltoFila;
    // Each amount is rounded before it is added, so the total matches whole amounts: 10.4 and 10.4
    // make 20, not 21. A text that does not read as a number, such as a Null amount's empty text,
    // counts as 0.
    const std::string entero = vb::Format(filas.Columna(f, "No_retencion").toText(), "##############0");
    total += vb::ToNumber(entero).value_or(0);
  }
  // Must come before the footer loop, which reads this string through `datos`.
  suma = vb::NumberText(total);
  // The footer goes 540 below the last line, leaving one line blank, and row -1 says it belongs to
  // no row. With no rows at all it is written at 2510.
  for (const Campo& t : kFilasNoDomiciliados.pie)
    maqueta.EscribeCampo(t, datos, static_cast<std::int16_t>(y + 540), hoja, -1);
  return hoja;
}

// Vehicles, on landscape sheets in size 7: the first sheet's title box at 840 and its 23 rows
// from y 1550; each further sheet's title box at 2160 and its 24 rows from y 2830.
constexpr int kTamanoVehiculos = 7;
constexpr Campo kTituloVehiculos1[] = {
    {.x = 4800,
     .y = 940,
     .texto = "DECLARACION DE IDENTIFICACION DE VEHICULOS",
     .negrita = true,
     .tamano = kTamanoVehiculos + 6},
};
constexpr Marco kCajaTituloVehiculos1[] = {{290, 840, 15200, 1210}};
constexpr Plantilla kVehiculosTitulo1{.campos = kTituloVehiculos1, .marcos = kCajaTituloVehiculos1};
// The column titles (pTitulosAnexo) at the y of their box's top.
template <std::int16_t Y>
struct TitulosVehiculos {
  static constexpr Campo kCampos[] = {
      {.x = 300, .y = Y, .texto = "Categoría", .negrita = true, .tamano = kTamanoVehiculos},
      {.x = 4400, .y = Y, .texto = "Placa", .negrita = true, .tamano = kTamanoVehiculos},
      {.x = 7300, .y = Y, .texto = "Marca", .negrita = true, .tamano = kTamanoVehiculos},
      {.x = 10100, .y = Y, .texto = "Año Adquisición", .negrita = true, .tamano = kTamanoVehiculos},
      {.x = 13200, .y = Y, .texto = "% de Depreciación", .negrita = true, .tamano = kTamanoVehiculos},
  };
  // The box is one line high and starts where the title box ends: 1210 to 1480 on the first sheet,
  // 2560 to 2830 on the others.
  static constexpr Marco kMarcos[] = {{290, Y, 15200, Y + kAltoFila}};
  static constexpr Plantilla kPlantilla{.campos = kCampos, .marcos = kMarcos};
};
constexpr Campo kTituloVehiculos[] = {
    {.x = 4800,
     .y = 2260,
     .texto = "DECLARACION DE IDENTIFICACION DE VEHICULOS",
     .negrita = true,
     .tamano = kTamanoVehiculos + 6},
};
constexpr Marco kCajaTituloVehiculos[] = {{290, 2160, 15200, 2560}};
constexpr Plantilla kVehiculosTitulo{.campos = kTituloVehiculos, .marcos = kCajaTituloVehiculos};
// One row (pFilaAnexo): the texts filled with blanks to their widths, never cut.
constexpr Campo kFilaVehiculos[] = {
    {.x = 300, .valor = Columna{"cod_categ"}.Categoria(), .ancho = 17, .tamano = kTamanoVehiculos},
    {.x = 4400, .valor = Columna{"des_placa"}, .ancho = 20, .tamano = kTamanoVehiculos},
    {.x = 7300, .valor = Columna{"des_marca"}, .ancho = 40, .tamano = kTamanoVehiculos},
    {.x = 10100, .valor = Columna{"anho_adquisic"}, .ancho = 4, .tamano = kTamanoVehiculos},
    {.x = 13200, .valor = Columna{"por_deprec"}.Porcentaje(), .tamano = kTamanoVehiculos},
};
constexpr Plantilla kFilasVehiculos{.fila = kFilaVehiculos};
constexpr int kVehiculosCambioHoja = 24;

// The layouts made of fixed texts, under the names RecorreListas passes to its visitor; the
// writers use them directly.
constexpr PlantillaNombrada kFijas[] = {
    {"noDomiciliados", &kNoDomiciliados},
    {"vehiculosTitulo1", &kVehiculosTitulo1},
    {"vehiculosTitulos1", &TitulosVehiculos<1210>::kPlantilla},
    {"vehiculosTitulo", &kVehiculosTitulo},
    {"vehiculosTitulos", &TitulosVehiculos<2560>::kPlantilla},
};

}  // namespace

// The sheet is opened and turned here before anything is written, so the layouts follow with
// Sigue. A declaration without vehicles still gets a sheet with the title alone, and its number
// counts in the result.
std::int16_t EscribeListaVehiculos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                   std::int16_t hoja) {
  FilasLista filas(db, c.clave, "F909VEHIC");
  Maqueta maqueta(comandos);
  const Datos datos = filas.ComoDatos();
  ++hoja;
  comandos.NuevaHoja();
  comandos.Orienta(Orientacion::Horizontal);
  maqueta.Sigue(kVehiculosTitulo1, datos, hoja);
  if (filas.Filas() == 0) return hoja;
  maqueta.Sigue(TitulosVehiculos<1210>::kPlantilla, datos, hoja);
  // One line above the first row: 1280 + 270 gives 1550.
  int y = 1280;
  for (int f = 0, enHoja = 0; f < filas.Filas(); ++f) {
    y += kAltoFila;
    // The counter reaches 24 at f = 23, so the first sheet holds 23 rows, at 1550 to 7490. That
    // row becomes the first of the next sheet and the counter restarts at 0, not 1, which gives
    // each further sheet up to 24 rows, from 2830 down to 9040.
    if (++enHoja == kVehiculosCambioHoja) {
      ++hoja;
      comandos.NuevaHoja();
      comandos.Orienta(Orientacion::Horizontal);
      maqueta.Sigue(kVehiculosTitulo, datos, hoja);
      maqueta.Sigue(TitulosVehiculos<2560>::kPlantilla, datos, hoja);
      // Replaces the step already taken above, so the row is written at 2830 itself and not a line
      // lower.
      y = 2830;
      enHoja = 0;
    }
    for (const Campo& campo : kFilasVehiculos.fila)
      maqueta.EscribeCampo(campo, datos, static_cast<std::int16_t>(y + campo.y), hoja, f);
  }
  return hoja;
}

// Walks the layouts of these lists and writes nothing itself, giving `visita` each one with its
// name and data. It reads the lists' tables whatever the flags of a report say. The data refer to
// rows that live only for one loop turn or for this call, so a visitor must not keep them.
void RecorreListas(jet::Database& db, const ContextoDeclaracion& c, const VisitaPlantilla& visita) {
  for (const PlantillaNombrada& p : kFijas) visita(p.nombre, *p.plantilla, Datos{});
  for (const DescriptorLista& lista : kListas) {
    FilasLista filas(db, c.clave, lista.tabla, lista.condicion);
    visita(lista.titulo, lista.plantilla, DatosLista(filas, lista));
  }
  FilasLista noDomiciliados(db, c.clave, "F909NODOMIC", {}, "Beneficiario");
  // No amounts are added up here, so the total reads as "0"; the string is a named local because
  // the Datos refers to it.
  const std::string suma = "0";
  visita("noDomiciliadosFilas", kFilasNoDomiciliados, DatosNoDomiciliados(noDomiciliados, suma));
  FilasLista vehiculos(db, c.clave, "F909VEHIC");
  visita("vehiculosFilas", kFilasVehiculos, vehiculos.ComoDatos());
}

// Chains the lists through `hoja`: each writer takes the last page used and returns its own last
// one, and a list whose flag is off leaves the number as it was. With no flags set the caller gets
// back what it passed in. The non-domiciled expenses come first, then the lists of kListas in
// their order, and the vehicles last.
std::int16_t EscribeListasAnexos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                 const ListasConFilas& hay, std::int16_t hoja) {
  if (hay.noDomiciliados) hoja = EscribeNoDomiciliados(comandos, db, c, hoja);
  for (const DescriptorLista& lista : kListas)
    if (hay.*lista.hay) hoja = EscribeLista(comandos, db, c, lista, hoja);
  if (hay.vehiculos) hoja = EscribeListaVehiculos(comandos, db, c, hoja);
  return hoja;
}

}  // namespace printing
