// The complementary page: rows 0 to 36 from y 300, 270 apart, framed from 150 to 11000. Most
// are box rows of the identification kind (headings, questions, boxes as stored); the rows the
// kind does not cover are field and frame lists of their own: the section title in 9 points,
// the heading that is not bold, the names at x 8950 without a box number, the date of box 239
// (no value item when the box is empty) and box 209 with at least two digits.
#include <string>
#include <string_view>

#include "listas_declaracion.h"
#include "paginas_declaracion.h"
#include "plantilla.h"
#include "vb.h"

namespace printing {
namespace {

using A = Alineacion;

constexpr FilaCasilla kMineria[] = {
    {"MINERIA E HIDROCARBUROS"},
    {"Minería D.S. 014-92-EM"},
    {.etiqueta = "¿Cuenta con concesiones mineras de labor general o transporte minero?", .respuesta = SiNo{822}},
    {"Cantidad de concesiones y otras actividades sin convenio de estabilidad", 228},
    {"Cantidad de concesiones y otras actividades con convenio de estabilidad", 238},
    {"Hidrocarburos Ley 26221"},
    {.etiqueta = "¿Cuenta con Concesiones Mineras (D.S. 024-93-EM) ?", .respuesta = SiNo{820}},
    {"Cantidad de contratos", 275},
    {"Cantidad de actividades relacionadas", 276},
    {"Cantidad de otras actividades relacionadas", 277},
    {"REORGANIZACION DE SOCIEDADES"},
    {.etiqueta = "¿Ha participado en un proceso de reorganización de sociedades durante el 2009?",
     .respuesta = SiNo{823}},
    {"Tipo de reorganización", 233},
};
constexpr BloqueCasillas kBloqueMineria[] = {{MarcoDeFila(0), kMineria, TipoFila::Identificacion}};
constexpr Plantilla kMineriaPlantilla{.bloques = kBloqueMineria};

// Row 13: the date of box 239 (stored yyyymmdd) as dd/mm/yyyy, only when the box holds one.
constexpr Campo kCamposFecha[] = {
    {.x = 300, .y = TextoDeFila(13), .texto = "Fecha de reorganización"},
    {.x = 8550, .y = TextoDeFila(13), .texto = "239"},
    {.x = 9000, .y = TextoDeFila(13), .valor = Dato::FechaReorganizacion, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosFila13[] = {{150, MarcoDeFila(13), 11000, MarcoDeFila(14)},
                                   {8500, MarcoDeFila(13), 8900, MarcoDeFila(14)},
                                   {8900, MarcoDeFila(13), 11000, MarcoDeFila(14)}};
constexpr Plantilla kFecha{.campos = kCamposFecha, .marcos = kMarcosFila13};
constexpr Plantilla kFechaVacia{.campos = std::span(kCamposFecha).first(2), .marcos = kMarcosFila13};

constexpr FilaCasilla kItan[] = {
    {"Empresas participantes", 278},
    {"ITAN"},
    {.etiqueta = "¿ Ha presentado el Formulario Virtual - GVX 903 del ITAN ?", .respuesta = SiNo{824}},
    {.etiqueta = "¿Presentó Anexo aprobado por el Reg. del ITAN ( D.S.N° 025-2005 EF)?", .respuesta = SiNo{825}},
    {.etiqueta = "Los pagos del ITAN son utilizados como gasto", .respuesta = SiNo{826}},
    {.etiqueta = "Los pagos del ITAN son utilizados como crédito", .respuesta = SiNo{828}},
};
constexpr BloqueCasillas kBloqueItan[] = {{MarcoDeFila(14), kItan, TipoFila::Identificacion}};

// Rows 20 to 25: the section's title in 9 points, the general heading, the accountant's heading
// (not bold), names and the zone code of box 209.
constexpr FilaCasilla kGeneral[] = {{"INFORMACION GENERAL"}};
constexpr BloqueCasillas kBloqueGeneral[] = {{MarcoDeFila(21), kGeneral, TipoFila::Identificacion}};
constexpr Campo kCamposContador[] = {
    {.x = 300, .y = TextoDeFila(20), .texto = "7.-  INFORMACION COMPLEMENTARIA", .negrita = true, .tamano = 9},
    {.x = 300, .y = TextoDeFila(22), .texto = "Datos del Contador"},
    {.x = 300, .y = TextoDeFila(23), .texto = "Apellidos"},
    {.x = 8950, .y = TextoDeFila(23), .valor = Casilla{815}, .ancho = 16, .alineacion = A::Derecha},
    {.x = 300, .y = TextoDeFila(24), .texto = "Nombres"},
    {.x = 8950, .y = TextoDeFila(24), .valor = Casilla{814}, .ancho = 16, .alineacion = A::Derecha},
    {.x = 300, .y = TextoDeFila(25), .texto = "Código de zona de la colegiatura o registro"},
    {.x = 8550, .y = TextoDeFila(25), .texto = "209"},
    {.x = 9000, .y = TextoDeFila(25), .valor = Casilla{209}, .formato = "0#", .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosContador[] = {
    {150, MarcoDeFila(20), 11000, MarcoDeFila(21)},  {150, MarcoDeFila(22), 11000, MarcoDeFila(23)},
    {150, MarcoDeFila(23), 11000, MarcoDeFila(24)},  {8900, MarcoDeFila(23), 11000, MarcoDeFila(24)},
    {150, MarcoDeFila(24), 11000, MarcoDeFila(25)},  {8900, MarcoDeFila(24), 11000, MarcoDeFila(25)},
    {150, MarcoDeFila(25), 11000, MarcoDeFila(26)},  {8500, MarcoDeFila(25), 8900, MarcoDeFila(26)},
    {8900, MarcoDeFila(25), 11000, MarcoDeFila(26)},
};
constexpr Plantilla kContador{.campos = kCamposContador, .marcos = kMarcosContador, .bloques = kBloqueGeneral};

constexpr FilaCasilla kRepresentante[] = {
    {"RUC", 208},
    {"C. P. C.  Nro.", 211},
    {"C. M. A.  Nro.", 212},
    {"Datos del Representante Legal"},
    {"Tipo de Documento", 225},
    {"Número de Documento", 226},
};
constexpr BloqueCasillas kBloqueRepresentante[] = {{MarcoDeFila(26), kRepresentante, TipoFila::Identificacion}};
// Rows 32 and 33: the representative's names from boxes 817 and 818, without box numbers.
constexpr Campo kCamposNombres[] = {
    {.x = 300, .y = TextoDeFila(32), .texto = "Apellidos"},
    {.x = 8950, .y = TextoDeFila(32), .valor = Casilla{817}, .ancho = 16, .alineacion = A::Derecha},
    {.x = 300, .y = TextoDeFila(33), .texto = "Nombres"},
    {.x = 8950, .y = TextoDeFila(33), .valor = Casilla{818}, .ancho = 16, .alineacion = A::Derecha},
};
constexpr Marco kMarcosNombres[] = {{150, MarcoDeFila(32), 11000, MarcoDeFila(33)},
                                    {8900, MarcoDeFila(32), 11000, MarcoDeFila(33)},
                                    {150, MarcoDeFila(33), 11000, MarcoDeFila(34)},
                                    {8900, MarcoDeFila(33), 11000, MarcoDeFila(34)}};
constexpr Plantilla kNombres{.campos = kCamposNombres, .marcos = kMarcosNombres, .bloques = kBloqueRepresentante};

// Rows 34 to 36: the derivatives, and box 662 as stored (no yes/no answer, no box number).
constexpr FilaCasilla kDerivados[] = {
    {"Instrumentos financieros derivados"},
    {.etiqueta = "Pérdida del ejerc. por inst. finan. deriv. con fines distintos a los de cobertura",
     .respuesta = SiNo{661}},
    {.etiqueta = "Arrastre de pérdidas del ejercicio 2009", .respuesta = Casilla{662}},
};
constexpr BloqueCasillas kBloqueDerivados[] = {{MarcoDeFila(34), kDerivados, TipoFila::Identificacion}};
constexpr Plantilla kItanPlantilla{.bloques = kBloqueItan};
constexpr Plantilla kDerivadosPlantilla{.bloques = kBloqueDerivados};

constexpr PlantillaNombrada kPlantillas[] = {
    {"mineria", &kMineriaPlantilla},     {"fecha", &kFecha},       {"fechaVacia", &kFechaVacia},
    {"itan", &kItanPlantilla},           {"contador", &kContador}, {"nombres", &kNombres},
    {"derivados", &kDerivadosPlantilla},
};

}  // namespace

std::span<const PlantillaNombrada> PlantillasComplementaria() { return kPlantillas; }

std::int16_t EscribeHojaComplementaria(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                       const ListasConFilas& hay, std::int16_t hoja) {
  const Datos datos = DatosDeclaracion(c);
  Maqueta maqueta(comandos);
  ++hoja;
  maqueta.Escribe(kMineriaPlantilla, datos, hoja);
  maqueta.Sigue(c.Casilla(239).empty() ? kFechaVacia : kFecha, datos, hoja);
  maqueta.Sigue(kItanPlantilla, datos, hoja);
  maqueta.Sigue(kContador, datos, hoja);
  maqueta.Sigue(kNombres, datos, hoja);
  maqueta.Sigue(kDerivadosPlantilla, datos, hoja);
  return EscribeListasAnexos(comandos, db, c, hay, hoja);
}

}  // namespace printing
