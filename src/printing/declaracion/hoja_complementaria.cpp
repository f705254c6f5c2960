// The complementary page: rows 0 to 36 from y 300, 270 apart, framed from 150 to 11000. Most
// are box rows of the identification kind (headings, questions, boxes as stored); the rows the
// kind does not cover are field and frame lists of their own: the section title in 9 points,
// the heading that is not bold, the names at x 8950 without a box number, the date of box 239
// (no value item when the box is empty) and box 209 with at least two digits.
#include <string>
#include <string_view>

#include "listas_declaracion.h"
#include "plantilla.h"
#include "vb.h"

namespace printing {
namespace {

using A = Alineacion;

constexpr std::int16_t Fila(int r) { return static_cast<std::int16_t>(300 + kAltoFila * r); }
constexpr std::int16_t TextoFila(int r) { return static_cast<std::int16_t>(Fila(r) + kTextoSobreMarco); }

constexpr FilaCasilla kMineria[] = {
    {"MINERIA E HIDROCARBUROS"},
    {"Minería D.S. 014-92-EM"},
    {"¿Cuenta con concesiones mineras de labor general o transporte minero?", 0, 0, false, "sino:822"},
    {"Cantidad de concesiones y otras actividades sin convenio de estabilidad", 228},
    {"Cantidad de concesiones y otras actividades con convenio de estabilidad", 238},
    {"Hidrocarburos Ley 26221"},
    {"¿Cuenta con Concesiones Mineras (D.S. 024-93-EM) ?", 0, 0, false, "sino:820"},
    {"Cantidad de contratos", 275},
    {"Cantidad de actividades relacionadas", 276},
    {"Cantidad de otras actividades relacionadas", 277},
    {"REORGANIZACION DE SOCIEDADES"},
    {"¿Ha participado en un proceso de reorganización de sociedades durante el 2009?", 0, 0, false, "sino:823"},
    {"Tipo de reorganización", 233},
};
constexpr BloqueCasillas kBloqueMineria[] = {{Fila(0), kMineria, TipoFila::Identificacion}};
constexpr Plantilla kMineriaPlantilla{{}, {}, {}, {}, 0, 0, kBloqueMineria};

// Row 13: the date of box 239 (stored yyyymmdd) as dd/mm/yyyy, only when the box holds one.
constexpr Campo kCamposFecha[] = {
    {300, TextoFila(13), "Fecha de reorganización"},
    {8550, TextoFila(13), "239"},
    {9000, TextoFila(13), {}, "fecha239", {}, 16, A::Derecha},
};
constexpr Marco kMarcosFila13[] = {{150, Fila(13), 11000, Fila(14)}, {8500, Fila(13), 8900, Fila(14)},
                                   {8900, Fila(13), 11000, Fila(14)}};
constexpr Plantilla kFecha{kCamposFecha, kMarcosFila13};
constexpr Plantilla kFechaVacia{std::span(kCamposFecha).first(2), kMarcosFila13};

constexpr FilaCasilla kItan[] = {
    {"Empresas participantes", 278},
    {"ITAN"},
    {"¿ Ha presentado el Formulario Virtual - GVX 903 del ITAN ?", 0, 0, false, "sino:824"},
    {"¿Presentó Anexo aprobado por el Reg. del ITAN ( D.S.N° 025-2005 EF)?", 0, 0, false, "sino:825"},
    {"Los pagos del ITAN son utilizados como gasto", 0, 0, false, "sino:826"},
    {"Los pagos del ITAN son utilizados como crédito", 0, 0, false, "sino:828"},
};
constexpr BloqueCasillas kBloqueItan[] = {{Fila(14), kItan, TipoFila::Identificacion}};

// Rows 20 to 25: the section's title in 9 points, the general heading, the accountant's heading
// (not bold), names and the zone code of box 209.
constexpr FilaCasilla kGeneral[] = {{"INFORMACION GENERAL"}};
constexpr BloqueCasillas kBloqueGeneral[] = {{Fila(21), kGeneral, TipoFila::Identificacion}};
constexpr Campo kCamposContador[] = {
    {300, TextoFila(20), "7.-  INFORMACION COMPLEMENTARIA", {}, {}, 0, A::Izquierda, true, 9},
    {300, TextoFila(22), "Datos del Contador"},
    {300, TextoFila(23), "Apellidos"},
    {8950, TextoFila(23), {}, "casilla:815", {}, 16, A::Derecha},
    {300, TextoFila(24), "Nombres"},
    {8950, TextoFila(24), {}, "casilla:814", {}, 16, A::Derecha},
    {300, TextoFila(25), "Código de zona de la colegiatura o registro"},
    {8550, TextoFila(25), "209"},
    {9000, TextoFila(25), {}, "casilla:209", "0#", 16, A::Derecha},
};
constexpr Marco kMarcosContador[] = {
    {150, Fila(20), 11000, Fila(21)}, {150, Fila(22), 11000, Fila(23)}, {150, Fila(23), 11000, Fila(24)},
    {8900, Fila(23), 11000, Fila(24)}, {150, Fila(24), 11000, Fila(25)}, {8900, Fila(24), 11000, Fila(25)},
    {150, Fila(25), 11000, Fila(26)}, {8500, Fila(25), 8900, Fila(26)}, {8900, Fila(25), 11000, Fila(26)},
};
constexpr Plantilla kContador{kCamposContador, kMarcosContador, {}, {}, 0, 0, kBloqueGeneral};

constexpr FilaCasilla kRepresentante[] = {
    {"RUC", 208},
    {"C. P. C.  Nro.", 211},
    {"C. M. A.  Nro.", 212},
    {"Datos del Representante Legal"},
    {"Tipo de Documento", 225},
    {"Número de Documento", 226},
};
constexpr BloqueCasillas kBloqueRepresentante[] = {{Fila(26), kRepresentante, TipoFila::Identificacion}};
// Rows 32 and 33: the representative's names from boxes 817 and 818, without box numbers.
constexpr Campo kCamposNombres[] = {
    {300, TextoFila(32), "Apellidos"},
    {8950, TextoFila(32), {}, "casilla:817", {}, 16, A::Derecha},
    {300, TextoFila(33), "Nombres"},
    {8950, TextoFila(33), {}, "casilla:818", {}, 16, A::Derecha},
};
constexpr Marco kMarcosNombres[] = {{150, Fila(32), 11000, Fila(33)}, {8900, Fila(32), 11000, Fila(33)},
                                    {150, Fila(33), 11000, Fila(34)}, {8900, Fila(33), 11000, Fila(34)}};
constexpr Plantilla kNombres{kCamposNombres, kMarcosNombres, {}, {}, 0, 0, kBloqueRepresentante};

// Rows 34 to 36: the derivatives, and box 662 as stored (no yes/no answer, no box number).
constexpr FilaCasilla kDerivados[] = {
    {"Instrumentos financieros derivados"},
    {"Pérdida del ejerc. por inst. finan. deriv. con fines distintos a los de cobertura", 0, 0, false, "sino:661"},
    {"Arrastre de pérdidas del ejercicio 2009", 0, 0, false, "casilla:662"},
};
constexpr BloqueCasillas kBloqueDerivados[] = {{Fila(34), kDerivados, TipoFila::Identificacion}};
constexpr Plantilla kItanPlantilla{{}, {}, {}, {}, 0, 0, kBloqueItan};
constexpr Plantilla kDerivadosPlantilla{{}, {}, {}, {}, 0, 0, kBloqueDerivados};

Datos DatosComplementaria(const ContextoDeclaracion& c) {
  Datos datos;
  datos.valor = [&c](std::string_view nombre) -> std::string {
    auto numero = [&](std::string_view prefijo) { return static_cast<int>(vb::Val(nombre.substr(prefijo.size()))); };
    if (nombre.starts_with("sino:")) return c.Casilla(numero("sino:")) == "1" ? "SI" : "NO";
    if (nombre.starts_with("casilla:")) return c.Casilla(numero("casilla:"));
    if (nombre == "fecha239") {
      const std::string& f = c.Casilla(239);
      return vb::Right(f, 2) + "/" + vb::Mid(f, 5, 2) + "/" + vb::Left(f, 4);
    }
    return {};
  };
  datos.casilla = [&c](int n) { return c.Casilla(n); };
  return datos;
}

}  // namespace

std::int16_t EscribeHojaComplementaria(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                                       const ListasConFilas& hay, std::int16_t hoja) {
  const Datos datos = DatosComplementaria(c);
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
