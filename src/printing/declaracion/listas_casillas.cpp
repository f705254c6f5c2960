// The lists of the detail rows behind single boxes, printed with the annexes: a header (title,
// frame of boxes, column titles) repeated on each page and 50 rows a page. Which table, which
// stored box and which layout a box lists is a descriptor below.
#include <string>
#include <string_view>

#include "filas_lista.h"
#include "listas_declaracion.h"
#include "plantilla.h"

namespace printing {
namespace {

using A = Alineacion;

// Shared by the five layouts below, so a change here moves the page breaks of them all.
constexpr int kFilasPorPagina = 50;

// "Anexo Casilla N" above the frame; the frame and its column titles from 300.
constexpr Campo kAnexoCasilla{.x = 250, .y = 80, .valor = Dato::Titulo, .negrita = true};
// The frames share the left edge 200 and differ in the right one, so laid over one another they
// leave a column rule where each ends. With y 300 the bottom is 840, where most layouts start
// their rows. The cast is needed because y + 540 is an int and the braces reject a narrowing
// conversion.
constexpr Marco Caja(std::int16_t x2, std::int16_t y = 300) { return {200, y, x2, static_cast<std::int16_t>(y + 540)}; }
// The default 350 is 50 below the default top of Caja; a caller that lowers the frame has to lower
// the title by the same amount.
constexpr Campo Titulo(std::int16_t x, std::string_view texto, std::int16_t y = 350) {
  return {.x = x, .y = y, .texto = texto};
}

// A financial-statement box's counterparties (pCabCasillaEF).
constexpr Campo kCabCasillaEF[] = {
    kAnexoCasilla,
    Titulo(250, "Tipo de documento"),
    Titulo(2500, "Número de documento"),
    Titulo(4800, "Nombre o Razón Social"),
    Titulo(9100, "Saldo al 31/12/2009"),
};
// The first frame is the outline and the others cut it at 2300, 4700 and 8800 into four columns.
// The titles and the row fields have their x to the right of these cuts, so the three tables must
// be moved together.
constexpr Marco kCajasCasillaEF[] = {Caja(11200), Caja(2300), Caja(4700), Caja(8800)};
// The fields set no y, because it depends on the row being printed. DatosDetalle does not answer
// Dato::Persona, so its value has to come from the FilasLista behind it.
constexpr Campo kFilaCasillaEF[] = {
    {.x = 250, .valor = Columna{"tipo_doc"}.TipoDoc(), .ancho = 12},
    {.x = 2500, .valor = Columna{"nro_doc"}, .ancho = 15},
    {.x = 4800, .valor = Dato::Persona, .ancho = 30},
    {.x = 9400, .valor = Columna{"saldo"}, .formato = kImporteLista, .ancho = 15, .alineacion = A::Derecha},
};

// The legal norms of a credit (pCabRubroOtros), under "Anexo Casilla N" (136, 125) or, for the
// "Otros" rows of the additions (103) and deductions (105), under a boxed title a row higher:
// the frame 270 lower and the first row at 1160.
template <std::int16_t D>
struct Normas {
  static constexpr Campo kCampos[] = {
      Titulo(250, "Tipo de norma", 350 + D), Titulo(2400, "Número", 350 + D), Titulo(4800, "Año", 350 + D),
      Titulo(6100, "Articulo", 350 + D), Titulo(9100, "Monto", 350 + D),
  };
  // With D 270 the frames run from 570 to 1110 and the titles stand at 620; with D 0 they run from
  // 300 to 840 with the titles at 350.
  static constexpr Marco kMarcos[] = {Caja(11200, 300 + D), Caja(2300, 300 + D), Caja(4700, 300 + D),
                                      Caja(6000, 300 + D), Caja(8800, 300 + D)};
};
// Serves both kNormas and kRubroOtros: the shift D moves the header only downwards, so the columns
// keep their x.
constexpr Campo kFilaNormas[] = {
    {.x = 250, .valor = Columna{"tip_norma"}.Param("833", 20), .ancho = 20},
    {.x = 2500, .valor = Columna{"num_norma"}, .ancho = 15},
    {.x = 4800, .valor = Columna{"anho_norma"}, .ancho = 15},
    {.x = 6200, .valor = Columna{"art_norma"}, .ancho = 15},
    {.x = 9400, .valor = Columna{"mto_credito"}, .formato = kImporteLista, .ancho = 15, .alineacion = A::Derecha},
};
// The titles are named one by one because an array cannot be spliced into an initialiser. A
// further title in Normas must also be added here and in kCabRubroOtros, while kNormas takes the
// frames of Normas<0> as a whole.
constexpr Campo kCabNormas[] = {kAnexoCasilla, Normas<0>::kCampos[0], Normas<0>::kCampos[1], Normas<0>::kCampos[2],
                                Normas<0>::kCampos[3], Normas<0>::kCampos[4]};
constexpr Campo kCabRubroOtros[] = {
    {.x = 300, .y = 350, .valor = Dato::Titulo, .negrita = true, .tamano = 9},
    Normas<270>::kCampos[0],
    Normas<270>::kCampos[1],
    Normas<270>::kCampos[2],
    Normas<270>::kCampos[3],
    Normas<270>::kCampos[4],
};
// The title box ends at 570, exactly where the shifted column frames begin.
constexpr Marco kCajasRubroOtros[] = {{200, 300, 11200, 570}, Normas<270>::kMarcos[0], Normas<270>::kMarcos[1],
                                      Normas<270>::kMarcos[2], Normas<270>::kMarcos[3], Normas<270>::kMarcos[4]};

// The foreign-source tax by country (123).
constexpr Campo kCabPaises[] = {kAnexoCasilla, Titulo(250, "Nombre del país"), Titulo(9100, "Monto del impuesto")};
constexpr Marco kCajasPaises[] = {Caja(11200), Caja(8800)};
constexpr Campo kFilaPaises[] = {
    {.x = 250, .valor = Columna{"cod_pais"}.Param("976", 30), .ancho = 30},
    {.x = 9400, .valor = Columna{"mto_impuesto"}, .formato = kImporteLista, .ancho = 15, .alineacion = A::Derecha},
};

// The companies of any other box (150).
constexpr Campo kCabEmpresas[] = {kAnexoCasilla, Titulo(250, "Número de RUC"), Titulo(2500, "Razón Social"),
                                  Titulo(9100, "Monto Invertido")};
constexpr Marco kCajasEmpresas[] = {Caja(11200), Caja(2300), Caja(8800)};
constexpr Campo kFilaEmpresas[] = {
    {.x = 250, .valor = Columna{"nro_ruc"}, .ancho = 12},
    {.x = 2500, .valor = Columna{"des_razon"}, .ancho = 40},
    {.x = 9400, .valor = Columna{"monto"}, .formato = kImporteLista, .ancho = 15, .alineacion = A::Derecha},
};

constexpr Plantilla kCasillaEF{.campos = kCabCasillaEF,
                               .marcos = kCajasCasillaEF,
                               .fila = kFilaCasillaEF,
                               .yPrimeraFila = 840,
                               .filasPorPagina = kFilasPorPagina};
constexpr Plantilla kNormas{.campos = kCabNormas,
                            .marcos = Normas<0>::kMarcos,
                            .fila = kFilaNormas,
                            .yPrimeraFila = 840,
                            .filasPorPagina = kFilasPorPagina};
// Rows start at 1110: the top 300, plus 270 for the title box, plus 540 for the column frames.
constexpr Plantilla kRubroOtros{.campos = kCabRubroOtros,
                                .marcos = kCajasRubroOtros,
                                .fila = kFilaNormas,
                                .yPrimeraFila = 1110,
                                .filasPorPagina = kFilasPorPagina};
constexpr Plantilla kPaises{.campos = kCabPaises,
                            .marcos = kCajasPaises,
                            .fila = kFilaPaises,
                            .yPrimeraFila = 840,
                            .filasPorPagina = kFilasPorPagina};
constexpr Plantilla kEmpresas{.campos = kCabEmpresas,
                              .marcos = kCajasEmpresas,
                              .fila = kFilaEmpresas,
                              .yPrimeraFila = 840,
                              .filasPorPagina = kFilasPorPagina};

// A box's list: its table, the box its rows are stored under (0: the box itself), its title
// (empty: "Anexo Casilla " and the box) and its layout.
struct DescriptorCasilla {
  int casilla;  // 0: any box the others do not name
  std::string_view tabla;
  int guardadas;
  std::string_view titulo;
  // Must not be null: it is dereferenced without a check.
  const Plantilla* plantilla;
};
// The order matters. EscribeDetalleCreditos takes the first entry that fits, and the entry with
// box 0 fits any number, so it must stay last or the entries after it would never be reached.
constexpr DescriptorCasilla kCreditos[] = {
    {103, "F917CREDITOS", 546,
     "III.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)",
     &kRubroOtros},
    {105, "F917CREDITOS", 554,
     "IV.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)",
     &kRubroOtros},
    {136, "F917CREDITOS", 0, {}, &kNormas},
    {125, "F917CREDITOS", 0, {}, &kNormas},
    {123, "F909RTAFTEEXT", 0, {}, &kPaises},
    {0, "F909DETVAR", 0, {}, &kEmpresas},
};
// Used directly rather than searched for, so its 0 only means that the caller supplies the box.
constexpr DescriptorCasilla kCasillaEFDescriptor{0, "F909CASEF", 0, {}, &kCasillaEF};

// The title is captured by reference, so the string must outlive the returned Datos; a temporary
// passed here would be gone by the time a page header asks for it. Both callers keep the title and
// the rows in locals.
Datos DatosDetalle(FilasLista& filas, const std::string& titulo) {
  return filas.ComoDatos([&titulo](Dato d) -> std::optional<std::string> {
    if (d == Dato::Titulo) return titulo;
    return std::nullopt;
  });
}

// For box 136 after page 7, the rows are those stored under 136, the title is "Anexo Casilla 136"
// and writing starts at page 8. For box 103 the rows come from 546 and the title is the fixed one.
std::int16_t EscribeDetalle(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                            const DescriptorCasilla& d, int casilla, std::int16_t hoja) {
  FilasLista filas(db, c.clave, d.tabla, Condicion::Casilla(d.guardadas != 0 ? d.guardadas : casilla));
  const std::string titulo = d.titulo.empty() ? "Anexo Casilla " + std::to_string(casilla) : std::string(d.titulo);
  return Maqueta(comandos).Escribe(*d.plantilla, DatosDetalle(filas, titulo), static_cast<std::int16_t>(hoja + 1));
}

}  // namespace

// The rows and the title live only while one visit runs, so the visitor must not keep the Datos it
// is given. Table, condition and title are chosen as in EscribeDetalle, and the two must change
// together.
void RecorreListasCasillas(jet::Database& db, const ContextoDeclaracion& c, const VisitaPlantilla& visita) {
  const auto una = [&](const DescriptorCasilla& d, int casilla) {
    FilasLista filas(db, c.clave, d.tabla, Condicion::Casilla(d.guardadas != 0 ? d.guardadas : casilla));
    const std::string titulo = d.titulo.empty() ? "Anexo Casilla " + std::to_string(casilla) : std::string(d.titulo);
    visita(titulo, *d.plantilla, DatosDetalle(filas, titulo));
  };
  // The entry for any other box has no number of its own, so 150 is passed to give its query and
  // title one.
  for (const DescriptorCasilla& d : kCreditos) una(d, d.casilla != 0 ? d.casilla : 150);
  una(kCasillaEFDescriptor, 301);
}

std::int16_t EscribeDetalleCasillaEF(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c, int casilla,
                                     std::int16_t hoja) {
  return EscribeDetalle(comandos, db, c, kCasillaEFDescriptor, casilla, hoja);
}

std::int16_t EscribeDetalleCreditos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c, int casilla,
                                    std::int16_t hoja) {
  for (const DescriptorCasilla& d : kCreditos)
    if (d.casilla == casilla || d.casilla == 0) return EscribeDetalle(comandos, db, c, d, casilla, hoja);
  // Reached only if no entry has box 0; the unchanged index then means that nothing was printed.
  return hoja;
}

}  // namespace printing
