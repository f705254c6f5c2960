// DetAdicionesMH and DetDeduccionesMH: the additions (28 lines on two pages) and deductions (nine
// lines) of one mining concession or hydrocarbon block, typed amounts kept in one row of
// TMPF915ADMINH or TMPF915DEMINH found by the concession's or block's number alone, summed and
// handed back to the annex window. Their "Otros" line opens the list of other additions or
// deductions. Two descriptors of the row-list worksheet over what the two share below.
#include <cmath>
#include <string>

#include "fila_de_trabajo.h"
#include "hoja_conceptos.h"
#include "mod_funciones_generales.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {
namespace {

// The grouped pictures write the boxes; the ungrouped ones write the columns and the total handed
// back, so "12,500" on screen travels as "12500".
constexpr std::string_view kPicCarga = "#####,###,###,##0";
constexpr std::string_view kPicTotal = "####,###,###,##0";
constexpr std::string_view kPicColumna = "###########0";
constexpr std::string_view kPicResultado = "#########0";
constexpr Id kTotal{"txtTotal"};
constexpr Id Linea(int k) { return {"TxtMonto", k}; }

// What differs between the two: the table family, its amount columns, the "Otros" line.
struct Lineas {
  std::string_view familia, prefijo, columnaTotal, que;
  // `otros` counts from 0 like the control elements, so 26 is the twenty-seventh line.
  int cuantas, otros;
};
// Each count must match the rows listed in the descriptors below: 28 additions with "Otros" at
// index 26, nine deductions with it at index 7. A larger count would ask for columns and controls
// that no line has. These objects also serve as template arguments, so that each hook knows its
// list without a parameter for it.
constexpr Lineas kAdiciones{"F915ADMINH", "mto_adicion_", "mto_adicion_tot", "Adiciones", 28, 26};
constexpr Lineas kDeducciones{"F915DEMINH", "mto_deduc_", "mto_deduc_tot", "Deducciones", 9, 7};

std::string Columna(const Lineas& l, int k) { return std::string(l.prefijo) + std::to_string(k + 1); }

esquema::Filas Tabla(const Lineas& l, jet::Database& db, const DatosDeclaracion& dd) {
  return dd.Filas(db, l.familia, esquema::Copia::Trabajo);
}
// The annex number is not part of the condition, so a row stored under another annex number is
// found and updated as well. The declaration's own key comes from DatosDeclaracion::Filas.
esquema::Igualdades DeLaConcesion(const HojaCasillas& h) {
  return {{"num_conc_lote", jet::Value(h.Texto("sNumLote_Con"))}};
}
// Goes only into a row being added; an update leaves the stored nro_anexo alone. Val reads the
// leading number, so a blank annex becomes 0.
esquema::Igualdades AlAnadir(const HojaCasillas& h) {
  return {{"nro_anexo", jet::Value(static_cast<int>(vb::Val(vb::Trim(h.Texto("sNumAnexo")))))}};
}
// ActualizaOtros gets no declaration from its caller, so one is put together from the window's
// members and the global period and form. The accion is left at 0, which Clave and Filas do not
// look at. The correlative is filled only for a sent copy.
DatosDeclaracion Declaracion(const HojaCasillas& h) {
  return {h.Texto("sRuc"), 0, gsPeriodo, gsFormulario, h.Avisos(), h.Historico(),
          h.Historico() ? h.Texto("sCorrel") : std::string()};
}

// Null and empty text stay empty, so the line counts as unfilled; a stored 0 shows "0" and counts
// as filled. The sign is dropped: -1500 loads as "1,500".
std::string Magnitud(const jet::Value& v) {
  if (v.isNull() || v.toText().empty()) return {};
  return vb::Format(std::fabs(Importe(v.toText())), kPicCarga);
}

// The running total: empty while every line is, else their sum.
template <const Lineas& L>
void Suma(HojaCasillas& h) {
  bool alguna = false;
  double suma = 0;
  for (int k = 0; k < L.cuantas; ++k) {
    alguna |= !h.Texto(Linea(k)).empty();
    // Each text is brought to plain digits before conversion; what does not convert, an empty line
    // included, adds 0. Lines of "1,200", "" and "300" total "1,500".
    suma += vb::ToNumber(vb::Format(h.Texto(Linea(k)), "#########0")).value_or(0);
  }
  h.SetTexto(kTotal, alguna ? vb::Format(suma, kPicTotal) : std::string());
}

// Fills the window from the stored row: caption, lines, stored total, then the locks of a sent
// copy. An sTipo other than "M" is captioned as hydrocarbons. With no row, or a blank concession
// number, the lines keep what they held.
template <const Lineas& L>
void Carga(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& dd) {
  h.SetTitulo(std::string(h.Texto("sTipo") == "M" ? "Mineras" : "Hidrocarburos") + " - Asistente de Cálculo de " +
              std::string(L.que) + " - Anexo " + h.Texto("sNumAnexo"));
  if (!vb::Trim(h.Texto("sNumLote_Con")).empty()) {
    jet::Recordset rs = Tabla(L, db, dd).Lista("*", DeLaConcesion(h));
    if (!rs.Eof()) {
      // The lines go in before the total because a change in a line runs Suma, which would
      // overwrite a total set earlier.
      for (int k = 0; k < L.cuantas; ++k) h.SetTexto(Linea(k), Magnitud(rs[Columna(L, k)]));
      // The stored total replaces the running one.
      h.SetTexto(kTotal, Magnitud(rs[L.columnaTotal]));
    }
  }
  if (h.Historico())
    for (int k = 0; k < L.cuantas; ++k) h.SetEstado(Linea(k), Estado::Bloqueado);
}

// Aceptar: the row deleted when no line holds an amount, else added or rewritten.
template <const Lineas& L>
void Graba(const HojaCasillas& h, jet::Database& db, const DatosDeclaracion& dd) {
  jet::Transaction t(db);
  esquema::Filas filas = Tabla(L, db, dd);
  bool alguna = false;
  for (int k = 0; k < L.cuantas; ++k) alguna |= !h.Texto(Linea(k)).empty();
  // The test is on text: a window holding a single "0" keeps its row, and only one with every line
  // empty loses it.
  if (!alguna) {
    filas.Borra(DeLaConcesion(h));
  } else {
    esquema::Igualdades valores;
    // Every line is written, the empty ones as no value, so that a line the user cleared does not
    // keep its old amount in the row.
    for (int k = 0; k < L.cuantas; ++k) valores.emplace_back(Columna(L, k), ColumnaDeTexto(h.Texto(Linea(k)), kPicColumna));
    // The total is the box's, not a fresh sum: after a load it is the stored one until a changed
    // line makes Suma replace it.
    valores.emplace_back(std::string(L.columnaTotal), ColumnaDeTexto(h.Texto(kTotal), kPicColumna));
    valores.emplace_back("cnumero", jet::Value("000000"));
    ActualizaOAnade(filas, DeLaConcesion(h), valores, AlAnadir(h));
  }
  t.Commit();
}

Miembro Total(const HojaCasillas& h) { return vb::Format(h.Texto(kTotal), kPicResultado); }

// Cancelar (ActualizaOtros): the stored row brought up to date with the "Otros" line, its total
// the stored lines plus that line; the row is added when missing. What was typed in the other
// lines is not kept. A failure is shown; the total is handed back all the same.
template <const Lineas& L>
Miembro ActualizaOtros(const HojaCasillas& h) {
  // This is what is handed back if the database fails before the sum is known; a failure after
  // that, in the write or the commit, hands back the computed total.
  std::string total = "0";
  try {
    // This hook receives only the worksheet, so the database comes from the shared goBaseDatos,
    // which must be set by then.
    jet::Database& db = *goBaseDatos;
    jet::Transaction t(db);
    esquema::Filas filas = Tabla(L, db, Declaracion(h));
    double suma = 0;
    {
      // The inner block ends the recordset before the same table is written. With no stored row
      // the sum stays 0 and the total is the "Otros" line alone.
      jet::Recordset rs = filas.Lista("*", DeLaConcesion(h));
      if (!rs.Eof())
        for (int k = 0; k < L.cuantas; ++k)
          if (k != L.otros) {
            const jet::Value& v = rs[Columna(L, k)];
            if (!v.isNull()) suma += vb::ToNumber(v.toText()).value_or(vb::Val(v.toText()));
          }
    }
    const std::string& otros = h.Texto(Linea(L.otros));
    // Stored lines of 1000 and 500 with "Otros" at 300 give 1800, even if another line was just
    // retyped as 900 on screen.
    total = vb::Format(suma + Importe(otros), "###############0");
    // On an existing row only these three columns are set, so the other stored lines stay as they
    // were; an emptied "Otros" is cleared in the row.
    ActualizaOAnade(filas, DeLaConcesion(h),
                    {{Columna(L, L.otros), ColumnaDeTexto(otros, kPicColumna)},
                     {std::string(L.columnaTotal), jet::Value(total)},
                     {"cnumero", jet::Value("000000")}},
                    AlAnadir(h));
    t.Commit();
  } catch (const jet::Error& e) {
    // Only jet::Error is caught; the window still gets `total`, because the return lies outside
    // the try.
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), h.Titulo());
  }
  return vb::Format(total, kPicResultado);
}

// Takes the shared concept worksheet and replaces its calculation, load, write and results with
// those of one list. Leaving runs ActualizaOtros, which does its own writing, so Graba serves
// Aceptar.
DescriptorHoja Hoja(const Conceptos& c, const Lineas& l) {
  DescriptorHoja d = HojaDeConceptos(c);
  d.picCarga = {};
  d.salirGraba = false;
  d.resultado = {"sTotal", kTotal, kPicResultado};
  // The branch goes by address, not content: callers must pass kAdiciones or kDeducciones itself,
  // as a copy of kAdiciones would get the deductions' hooks. A third list would need a branch of
  // its own.
  if (&l == &kAdiciones) {
    d.calcula = Suma<kAdiciones>;
    d.carga = Carga<kAdiciones>;
    d.graba = Graba<kAdiciones>;
    d.alSalir = ActualizaOtros<kAdiciones>;
  } else {
    d.calcula = Suma<kDeducciones>;
    d.carga = Carga<kDeducciones>;
    d.graba = Graba<kDeducciones>;
    d.alSalir = ActualizaOtros<kDeducciones>;
  }
  d.alAceptar = Total;
  return d;
}

// The counts are the lengths of the pictures: ten digits ungrouped, thirteen characters once
// grouped, as in 9,999,999,999.
constexpr Pictures kPicturesLinea{"#########0", 10, "#,###,###,##0", 13};

}  // namespace

// The position of a row in `.filas` decides its stored column through Columna, so a line inserted
// in the middle would shift the meaning of rows already stored. The counts in kAdiciones, the tab
// order and the page sizes (13 and 15, making 28) must follow a new line. The tab order visits 27
// before 26, which leaves "Otros" for last. Row 12, named by filaPasaPagina, is the last of the
// first page.
const DescriptorHoja& HojaAdicionesMH() {
  using namespace ModObjetos::miembros;
  // Initialised on the first call and shared afterwards; kAdiciones is passed by name so that Hoja
  // recognises its address.
  static const DescriptorHoja kHoja = Hoja(
      {
          .clave = "DetAdicionesMH",
          .ventana = "DetAdicionesMH",
          .contrato = Terminos{{kRuc, kHistorico, kCorrel, E("sNumAnexo", 0), E("sNumLote_Con", 1), E("sTipo", 2)},
                               Da::STotal},
          .titulo = "Asistente de Cálculo de Adiciones",
          .anexo = {},
          .tituloConceptos = "Tipo de Adición",
          .tituloMontos = "      Monto",
          .primerEncabezado = 28,
          .filas =
              {
                  {0, "Mayor depreciación como consecuencia de revaluaciones voluntarias.",
                   "Base legal: inciso l) del Articulo 44 del TUO de la Ley del impuesto a la Renta", "\n"},
                  {0, "Depreciaciones de activo fijo en exceso.",
                   "Base Legal : Inc f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta  y "
                   "Artículo 22 del Reglamento",
                   "\n"},
                  {0, "Mermas y desmedros de existencias no sustentados.",
                   "Base Legal : Inc f) del Artículo 37 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Adiciones por arrendamiento financiero.", "Base Legal : D.Leg 299 y modificatorias", "\n"},
                  {0,
                   "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros "
                   "activos intangibles similares.",
                   "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Agregados para lo señalado en el Artídulo 63 en empresas de construcción o similares.",
                   "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Gastos Personales y de sustento del contribuyente y sus familiares.",
                   "Base Legal : Inc. a) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "El Impuesto a la Renta.",
                   "Base Legal :  Inc. b) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Multas, recargos, intereses moratorios y sanciones.",
                   "Base Legal :  Inc. c) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Donaciones y cualquier acto de liberalidad.",
                   "Base Legal :  Inc. d) del Artículo 44 de la Ley del Imp. a la Renta", "\n"},
                  {0, "Sumas Invertidas en adquisición de bienes o mejoras de carácter permanente cargado a gastos.",
                   "Base Legal :  Inc. e) del Artículo 44 y Artículo 41 del TUO de la Ley del Impuesto a la Renta",
                   "\n"},
                  {0,
                   "Las asignaciones destinadas a la constitución de reservas o provisiones cuya deducción no "
                   "admite la Ley del Imp. a la Renta.",
                   "Base Legal :  Inc. f) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Parte que exceda el porcentaje usual de comisiones mercantiles originadas en el exterior.",
                   "Base Legal : Inc. h) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0,
                   "Gastos cuya documentación sustentatoria no cumpla con los requisitos y caract. establecidas en "
                   "el Regl. de Comp. de Pago.",
                   "Base Legal : Inc j) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "El Impuesto General a las Ventas que grava el retiro de bienes.",
                   "Base Legal : Inc k) del Artículo 44 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Impuesto a la Renta de Terceros asumido por el contribuyente.",
                   "Base Legal : Artículo 47 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "La parte de los intereses que no excede el monto de los ingresos por intereses exonerados.",
                   "Base Legal :  Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Castigos por deudas incobrables que incumplen con los requisitos legales.",
                   "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta   e Inc. g) del "
                   "Artículo 21 del Reglamento",
                   "\n"},
                  {0, "Provisiones por  deudas de cobranza dudosa que incumplen con los requisitos legales.",
                   "Base Legal : Inc. i) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. f) del "
                   "Artículo 21 del Reglamento",
                   "\n"},
                  {0, "Exceso de remuneraciones al Directorio (6% de la utilidad comercial).",
                   "Base Legal : Inc. m) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. l) del "
                   "Artículo 21 del Reglamento",
                   "\n"},
                  {0, "Exceso de gastos de Representación (0.5  %  ingresos  brutos,  límite 40 UIT) .",
                   "Base Legal : Inc. q) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. m)  del "
                   "Artículo 21 del Reglamento",
                   "\n"},
                  {0, "Exceso de viaticos cargados a gastos.",
                   "Base Legal : Inc. r) del Artículo 37 del TUO de la Ley del Impuesto a la Renta  y  Artículo 21 "
                   "del Reglamento",
                   "\n"},
                  {0, "Exceso de Gastos sustentados con boleta de venta.",
                   "Base Legal : Artículo 37 del TUO de la Ley del Impuesto a la Renta  e Inc. ñ) del Artículo 21 "
                   "del Reglamento",
                   "\n"},
                  {0, "Gastos no devengados cargados a resultados.",
                   "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Gastos de ejercicios anteriores.",
                   "Base Legal :  Inc. a) del Artículo 57 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Costos y/o Gastos pagados sin utilizar Medios de Pago.", "Base Legal: artículo 8° de la Ley 28194",
                   " "},
                  {1, "Otros", {}},
                  {0, "Ajustes por aplicación de las normas de precios de transferencia",
                   "Base legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta", "\n"},
              },
          .ordenTab = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                       14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 27, 26},
          .marcos = {"fraAdicion01", "fraAdicion02"},
          .filasPorPagina = {13, 15},
          .barra = "VScroll1",
          .total = kTotal,
          .rotuloTotal = "Total Adiciones :",
          .rangos = {},
          .filaPasaPagina = 12,
          .tecleadas = true,
          .pictures = kPicturesLinea,
          .miembrosOtros = {"sNumAnexo", "sNumLote_Con"},
      },
      kAdiciones);
  return kHoja;
}

// All nine lines share a single frame. "Otros" sits at index 7 and comes last in the tab order,
// after 8; its position has to agree with kDeducciones.otros, which ActualizaOtros uses to tell it
// from the lines it sums from the table.
const DescriptorHoja& HojaDeduccionesMH() {
  using namespace ModObjetos::miembros;
  // Passing kDeducciones itself selects the deductions' hooks in Hoja; the descriptor is built
  // once and returned by later calls too.
  static const DescriptorHoja kHoja = Hoja(
      {
          .clave = "DetDeduccionesMH",
          .ventana = "DetDeduccionesMH",
          .contrato = Terminos{{kRuc, kHistorico, kCorrel, E("sNumAnexo", 0), E("sNumLote_Con", 1), E("sTipo", 2)},
                               Da::STotal},
          .titulo = "Asistente de Cálculo de Deducciones",
          .anexo = {},
          .tituloConceptos = "Tipo de Deducción",
          .tituloMontos = "      Monto",
          .primerEncabezado = 9,
          .filas =
              {
                  {0, "Depreciaciones de activo fijo.",
                   "Base Legal : Inc. f) del Artículo 37, 39 y 40 del TUO de la Ley del Impuesto a la Renta y Artículo "
                   "22 del Reglamento",
                   "\n"},
                  {0, "Deducciones por arrendamiento financiero.", "Base Legal : Artículo 19 del D.Leg 299 y D.S. 559-84-EFC",
                   "\n"},
                  {0,
                   "La amortización de llaves, marcas,patentes,procedimientos de fabricación,juanillos y otros "
                   "activos intangibles similares.",
                   "Base Legal :  Inc. g) del Artículo 44 del TUO de la Ley del Impuesto a la Renta  e Inc. a) del "
                   "Artículo 25 del Reglamento",
                   "\n"},
                  {0, "Deducciones  para lo señalado en el Artídulo 63 en empresas de construcción o similares.",
                   "Base Legal : Artículo 63 del TUO de la Ley del Impuesto a la Renta  y Artículo 36 del Reglamento",
                   "\n"},
                  {0, "Dividendos Percibidos.", "Artículo 24-B del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Ingresos financieros exonerados.",
                   "Base Legal : Inc. a) del Artículo 37 del TUO de la Ley del Impuesto a la Renta", "\n"},
                  {0, "Deducciones por personal con discapacidad empleado.",
                   "Base Legal: Inc. z) del Artículo 37 del TUO de la Ley del Impuesto a la Renta.", "\n"},
                  {2, "Otros", {}},
                  {0, "Ajustes por aplicación de las normas de precios de transferencia",
                   "Base legal: Artículo 32 A del TUO de la Ley del Impuesto a la Renta", "\n"},
              },
          .ordenTab = {0, 1, 2, 3, 4, 5, 6, 8, 7},
          .marcos = {"fraDeduccion"},
          .filasPorPagina = {9},
          .barra = {},
          .total = kTotal,
          .rotuloTotal = "Total Deducciones :",
          .rangos = {},
          .tecleadas = true,
          .pictures = kPicturesLinea,
          .miembrosOtros = {"sNumAnexo", "sNumLote_Con"},
      },
      kDeducciones);
  return kHoja;
}

}  // namespace anexos
