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
constexpr Campo kTitulo{250, 80, {}, "titulo", {}, 0, A::Izquierda, true};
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
constexpr Marco kCajasDesuso[] = {Caja(12200), Caja(3450), Caja(4800),  Caja(6350), Caja(7500),
                                  Caja(9200),  Caja(13800), Caja(15400), Caja(16600)};
constexpr Campo kFilaDesuso[] = {
    ColumnaLista(190, "activo:cod_activo", 12),
    ColumnaLista(3500, "num_inf_tecnico", 15),
    ColumnaLista(4900, "fec_inf_tecnico", 11),
    ColumnaLista(6350, "tipodoc:tip_documento", 12),
    ColumnaLista(7600, "num_documento", 15),
    ColumnaLista(9300, "corte:23:des_nom_razon", 18),
    ColumnaLista(12200, "num_colegiatura", 15),
    ColumnaLista(13750, "mto_bien", 15, A::Derecha, kImporteLista),
    ColumnaLista(15500, "fec_desuso", 11),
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
constexpr Marco kCajasPerdidas[] = {Caja(11200),       Caja(1250),        Caja(2200, 1250), Caja(3200, 2200),
                                    Caja(4300, 3200), Caja(5700, 4300), Caja(7400, 5700), Caja(9600, 7400)};
constexpr Campo kFilaPerdidas[] = {
    ColumnaLista(190, "fec_perd_extra", 12),
    ColumnaLista(1400, "respuesta:ind_perd_cub", 8),
    ColumnaLista(2300, "respuesta:ind_hech_inut", 8),
    ColumnaLista(3300, "respuesta:ind_hech_delic", 8),
    ColumnaLista(4400, "fec_res_judic", 23),
    ColumnaLista(5700, "param:836:15:ind_ident_juz", 15),
    ColumnaLista(7500, "mto_caso_fort", 18, A::Derecha, kImporteDecimales, true),
    ColumnaLista(9200, "mto_del_comet", 18, A::Derecha, kImporteDecimales, true),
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
constexpr Campo kFilaSocios[] = {
    ColumnaLista(190, "socio:tipo_socio", 12),
    ColumnaLista(1400, "tipodoc:tipo_doc_socio", 12),
    ColumnaLista(2700, "nro_doc_socio", 15),
    ColumnaLista(4200, "corte:25:des_nom_razon", 25),
    ColumnaLista(6700, "fec_nac_socio", 11),
    ColumnaLista(8000, "param:976:17:cod_pais", 17),
    ColumnaLista(9500, "Porcentaje", 5, A::Derecha),
    ColumnaLista(10050, "fec_cosnt_socio", 11, A::Derecha),
};

// The legends of the shrinkage and impairment lists: 540 under the last row (270 under the
// place of the row after it), then a line each for the two codes.
template <const char* Titulo, const char* Uno, const char* Dos>
struct Leyenda {
  static constexpr Campo kCampos[] = {{190, 270, Titulo}, {190, 540, Uno}, {190, 810, Dos}};
};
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
constexpr Campo kFilaMermas[] = {
    ColumnaLista(190, "ind_inf_tecnico", 5),
    ColumnaLista(500, "num_inf_tecnico", 15, A::Izquierda, {}, true),
    ColumnaLista(2000, "fec_inf_tecnico", 11),
    ColumnaLista(3100, "tipodoc:tip_documento", 12),
    ColumnaLista(4350, "num_documento", 15, A::Izquierda, {}, true),
    ColumnaLista(5850, "corte:20:des_nom_razon", 23),
    ColumnaLista(8100, "num_colegiatura", 15),
    ColumnaLista(9400, "mto_merma", 18, A::Derecha, "############"),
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
constexpr Campo kFilaDesmedros[] = {
    ColumnaLista(190, "ind_destruccion", 5),
    ColumnaLista(900, "tipodoc:tip_documento", 12),
    ColumnaLista(2050, "num_documento", 15),
    ColumnaLista(3600, "des_ape_nom", 23),
    ColumnaLista(5800, "corte:15:id_juzg_paz", 15),
    ColumnaLista(7450, "fec_com_kobal", 11),
    ColumnaLista(8600, "fec_destruccion", 11),
    ColumnaLista(9300, "mto_desmedro", 18, A::Derecha, "######,###,###"),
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
    ColumnaLista(190, "fec_contrato", 11),
    ColumnaLista(1900, "tipodoc:tip_documento", 12),
    ColumnaLista(3300, "num_documento", 15),
    ColumnaLista(5800, "corte:30:des_ape_nom", 30),
    ColumnaLista(9300, "mto_regalia", 18, A::Derecha, kImporteDecimales),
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
constexpr Marco kCajasOperFin[] = {Caja(1250), Caja(3000), Caja(6050), Caja(9050), Caja(11500), Caja(14500)};
constexpr Campo kFilaOperFin[] = {
    ColumnaLista(190, "tipodoc:tip_documento", 12),
    ColumnaLista(1400, "num_documento", 15),
    ColumnaLista(3000, "corte:23:des_nom_razon", 23),
    ColumnaLista(7400, "plazo:ind_plazo", 0),
    ColumnaLista(9300, "fec_ini_contrato", 11, A::Derecha),
    ColumnaLista(11950, "fec_fin_contrato", 11, A::Derecha, {}, true),
};

// Rentals.
constexpr Campo kCabAlquileres[] = {
    kTitulo,
    L1(250, "Apellidos y nombres,denominación o razón social "), L2(250, "del que le alquila o sub-alquila los bienes"),
    L1(5350, "Tipo Documento"),
    L1(7300, "Número Documento"),
    L1(9000, "Monto anual alquiler"), L2(9800, "(S/.)"),
};
constexpr Marco kCajasAlquileres[] = {Caja(11200), Caja(5250), Caja(7200, 5250), Caja(9000, 7200), Caja(11200, 9000)};
constexpr Campo kFilaAlquileres[] = {
    ColumnaLista(190, "des_nom_razon", 43),
    ColumnaLista(5400, "tipodoc:Tipo_doc", 15),
    ColumnaLista(7300, "nro_doc", 17),
    ColumnaLista(9400, "mto_alquiler", 17, A::Derecha, "############,###"),
};

// Reorganised companies: one line of column titles.
constexpr Campo kCabReorganizacion[] = {
    kTitulo,
    L1(250, "Número de RUC"),
    L1(5350, "Apellidos y Nombres / Razón social"),
};
constexpr Marco kCajasReorganizacion[] = {Caja(10500), Caja(1600), Caja(10500, 1600)};
constexpr Campo kFilaReorganizacion[] = {
    ColumnaLista(190, "nro_ruc", 15),
    ColumnaLista(2000, "reorganizada", 0),
};

constexpr Plantilla Lista(std::span<const Campo> cabecera, std::span<const Marco> cajas, std::span<const Campo> fila,
                          std::span<const Campo> pie = {}) {
  return {cabecera, cajas, fila, {}, kPrimeraFila, kFilasPorPagina, {}, false, pie};
}

// One fifty-row list: its flag, its table and own condition, its title and its layout.
struct DescriptorLista {
  bool ListasConFilas::*hay;
  std::string_view tabla;
  Condicion condicion;
  std::string_view titulo;
  Plantilla plantilla;
};

constexpr DescriptorLista kListas[] = {
    {&ListasConFilas::desuso, "F915DESUSO", {}, "DESUSO U OBSCELECENCIA",
     Lista(kCabDesuso, kCajasDesuso, kFilaDesuso)},
    {&ListasConFilas::perdidasExtra, "F909PEREXTRA", {}, "DETALLE DE PERDIDAS EXTRAORDINARIAS",
     Lista(kCabPerdidas, kCajasPerdidas, kFilaPerdidas)},
    {&ListasConFilas::socios, "F909SOCIOS", {}, "REGISTRO DE PRINCIPALES SOCIOS",
     Lista(kCabSocios, kCajasSocios, kFilaSocios)},
    {&ListasConFilas::mermas, "F909MERMAS", {}, "DETALLE DE MERMAS",
     Lista(kCabMermas, kCajasMermas, kFilaMermas, Leyenda<kLeyendaMermas, kMermas1, kMermas2>::kCampos)},
    {&ListasConFilas::desmedros, "F909DESMEDROS", {}, "DETALLE DE DESMEDROS",
     Lista(kCabDesmedros, kCajasDesmedros, kFilaDesmedros,
           Leyenda<kLeyendaDesmedros, kDesmedros1, kDesmedros2>::kCampos)},
    {&ListasConFilas::regalias, "F909REGALIAS", {}, "REGALIAS A BENEFICIARIOS DOMICILIADOS",
     Lista(kCabRegalias, kCajasRegalias, kFilaRegalias)},
    {&ListasConFilas::operFin1, "F915OPERFIN", {"ind_tipo_oper = ?", {}, 1},
     "OPERACIONES FINANCIERAS QUE LE HAN ADMINISTRADO", Lista(kCabOperFin, kCajasOperFin, kFilaOperFin)},
    {&ListasConFilas::operFin2, "F915OPERFIN", {"ind_tipo_oper = ?", {}, 2},
     "OPERACIONES FINANCIERAS ADMINISTRADAS A TERCEROS", Lista(kCabOperFin, kCajasOperFin, kFilaOperFin)},
    {&ListasConFilas::alquileres, "F909ALQUILER", {}, "ALQUILERES PAGADOS",
     Lista(kCabAlquileres, kCajasAlquileres, kFilaAlquileres)},
    {&ListasConFilas::reorganizacion, "F915REOEMP", {"Casilla = ?", "278"}, "REORGANIZACIÓN DE SOCIEDADES",
     Lista(kCabReorganizacion, kCajasReorganizacion, kFilaReorganizacion)},
};

// One list of the descriptors on its pages from `hoja` + 1.
std::int16_t EscribeLista(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                          const DescriptorLista& lista, std::int16_t hoja) {
  FilasLista filas(db, c.clave, lista.tabla, lista.condicion);
  const Datos datos = filas.ComoDatos([&lista](std::string_view nombre) {
    return nombre == "titulo" ? std::string(lista.titulo) : std::string();
  });
  return Maqueta(comandos).Escribe(lista.plantilla, datos, static_cast<std::int16_t>(hoja + 1));
}

// Expenses with non-domiciled beneficiaries: the header on the list's first page only, two
// lines a row 540 apart (23 rows on the first page, 24 on each further one, from y 620), then
// the total of the amounts, each taken as a whole number.
constexpr Campo kCabNoDomiciliados[] = {
    {300, 350, "GASTOS REALIZADOS CON NO DOMICILIADOS DEDUCIBLES DE LA RENTA NETA IMPONIBLE", {}, {}, 0,
     A::Izquierda, true},
    {700, 620, "Beneficiario"},
    {6500, 620, "Domicilio"},
    {4400, 890, "Pais"},
    {8100, 890, "Dirección"},
    {1200, 1160, "Identificación Tributaria"},
    {6500, 1160, "Gastos y/o costo Anual (solo"},
    {7300, 1430, "mayores a 3 UIT)"},
    {1300, 1700, "Tipo"},
    {1050, 1970, "Documento"},
    {3350, 1700, "Nro. Documento"},
    {6500, 1700, "No Sujeto a Retención S/."},
};
constexpr Marco kCajasNoDomiciliados[] = {
    {150, 300, 11000, 570},    {150, 570, 3350, 1110},   {3350, 570, 11000, 1110}, {3350, 840, 11000, 1110},
    {3350, 840, 6500, 1110},   {150, 1110, 11000, 1650}, {150, 1110, 5000, 1650},  {3000, 1650, 11000, 2190},
    {150, 1650, 3000, 2190},   {150, 1650, 5000, 2190},
};
constexpr Plantilla kNoDomiciliados{kCabNoDomiciliados, kCajasNoDomiciliados};
// A row's two lines: y from its first line.
constexpr Campo kFilaNoDomiciliados[] = {
    {250, 0, {}, "Beneficiario", {}, 25},
    {3400, 0, {}, "param:976:27:cod_pais", {}, 25},
    {6700, 0, {}, "direccion", {}, 30},
    {1000, 270, {}, "Tipo_doc", {}, 15},
    {3200, 270, {}, "nro_doc", {}, 15},
    {7500, 270, {}, "No_retencion", kImporteLista, 15, A::Derecha},
};
constexpr Campo kTotalNoDomiciliados[] = {
    {300, 0, "TOTALES:"},
    {7500, 0, {}, "total", "###,###,###,##0", 15, A::Derecha},
};

std::int16_t EscribeNoDomiciliados(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                   std::int16_t hoja) {
  FilasLista filas(db, c.clave, "F909NODOMIC", {}, "Beneficiario");
  ++hoja;
  Maqueta maqueta(comandos);
  maqueta.Escribe(kNoDomiciliados, {}, hoja);
  int y = 1970;
  double total = 0;
  for (int f = 0; f < filas.Filas(); ++f) {
    if ((f + 1) % 24 == 0) {
      ++hoja;
      comandos.NuevaHoja();
      y = 350;
    }
    y += kAltoFila;
    EscribeFila(comandos, kFilaNoDomiciliados, static_cast<std::int16_t>(y), filas, f, hoja);
    y += kAltoFila;
    const std::string entero = vb::Format(filas.Columna(f, "No_retencion").toText(), "##############0");
    total += vb::ToNumber(entero).value_or(0);
  }
  const std::string suma = vb::NumberText(total);
  for (const Campo& t : kTotalNoDomiciliados)
    comandos.Texto(t.x, static_cast<std::int16_t>(y + 540), TextoDe(t, suma), t.negrita, t.tamano, hoja);
  return hoja;
}

// Vehicles, on landscape sheets in size 7: the first sheet's title box at 840 and its 23 rows
// from y 1550; each further sheet's title box at 2160 and its 24 rows from y 2830.
constexpr int kTamanoVehiculos = 7;
constexpr Campo kTituloVehiculos1[] = {
    {4800, 940, "DECLARACION DE IDENTIFICACION DE VEHICULOS", {}, {}, 0, A::Izquierda, true, kTamanoVehiculos + 6}};
constexpr Marco kCajaTituloVehiculos1[] = {{290, 840, 15200, 1210}};
constexpr Plantilla kVehiculosTitulo1{kTituloVehiculos1, kCajaTituloVehiculos1};
// The column titles (pTitulosAnexo) at the y of their box's top.
template <std::int16_t Y>
struct TitulosVehiculos {
  static constexpr Campo kCampos[] = {
      {300, Y, "Categoría", {}, {}, 0, A::Izquierda, true, kTamanoVehiculos},
      {4400, Y, "Placa", {}, {}, 0, A::Izquierda, true, kTamanoVehiculos},
      {7300, Y, "Marca", {}, {}, 0, A::Izquierda, true, kTamanoVehiculos},
      {10100, Y, "Año Adquisición", {}, {}, 0, A::Izquierda, true, kTamanoVehiculos},
      {13200, Y, "% de Depreciación", {}, {}, 0, A::Izquierda, true, kTamanoVehiculos},
  };
  static constexpr Marco kMarcos[] = {{290, Y, 15200, Y + kAltoFila}};
  static constexpr Plantilla kPlantilla{kCampos, kMarcos};
};
constexpr Campo kTituloVehiculos[] = {
    {4800, 2260, "DECLARACION DE IDENTIFICACION DE VEHICULOS", {}, {}, 0, A::Izquierda, true, kTamanoVehiculos + 6}};
constexpr Marco kCajaTituloVehiculos[] = {{290, 2160, 15200, 2560}};
constexpr Plantilla kVehiculosTitulo{kTituloVehiculos, kCajaTituloVehiculos};
// One row (pFilaAnexo): the texts filled with blanks to their widths, never cut.
constexpr Campo kFilaVehiculos[] = {
    {300, 0, {}, "categoria:cod_categ", {}, 17, A::Izquierda, false, kTamanoVehiculos},
    {4400, 0, {}, "des_placa", {}, 20, A::Izquierda, false, kTamanoVehiculos},
    {7300, 0, {}, "des_marca", {}, 40, A::Izquierda, false, kTamanoVehiculos},
    {10100, 0, {}, "anho_adquisic", {}, 4, A::Izquierda, false, kTamanoVehiculos},
    {13200, 0, {}, "porcentaje:por_deprec", {}, 0, A::Izquierda, false, kTamanoVehiculos},
};
constexpr int kVehiculosCambioHoja = 24;

}  // namespace

std::int16_t EscribeListaVehiculos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                   std::int16_t hoja) {
  FilasLista filas(db, c.clave, "F909VEHIC");
  Maqueta maqueta(comandos);
  const Datos datos;
  ++hoja;
  comandos.NuevaHoja();
  comandos.Orienta(Orientacion::Horizontal);
  maqueta.Sigue(kVehiculosTitulo1, datos, hoja);
  if (filas.Filas() == 0) return hoja;
  maqueta.Sigue(TitulosVehiculos<1210>::kPlantilla, datos, hoja);
  int y = 1280;
  for (int f = 0, enHoja = 0; f < filas.Filas(); ++f) {
    y += kAltoFila;
    if (++enHoja == kVehiculosCambioHoja) {
      ++hoja;
      comandos.NuevaHoja();
      comandos.Orienta(Orientacion::Horizontal);
      maqueta.Sigue(kVehiculosTitulo, datos, hoja);
      maqueta.Sigue(TitulosVehiculos<2560>::kPlantilla, datos, hoja);
      y = 2830;
      enHoja = 0;
    }
    EscribeFila(comandos, kFilaVehiculos, static_cast<std::int16_t>(y), filas, f, hoja);
  }
  return hoja;
}

std::int16_t EscribeListasAnexos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                 const ListasConFilas& hay, std::int16_t hoja) {
  if (hay.noDomiciliados) hoja = EscribeNoDomiciliados(comandos, db, c, hoja);
  for (const DescriptorLista& lista : kListas)
    if (hay.*lista.hay) hoja = EscribeLista(comandos, db, c, lista, hoja);
  if (hay.vehiculos) hoja = EscribeListaVehiculos(comandos, db, c, hoja);
  return hoja;
}

}  // namespace printing
