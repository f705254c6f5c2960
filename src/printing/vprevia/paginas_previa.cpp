#include "paginas_previa.h"

#include "filas_balance.h"
#include "motor_previa.h"
#include "vb.h"

namespace printing {
namespace {

constexpr std::string_view kAl = "Al 31 Dic. de 2006";
constexpr std::string_view kHistorico = "Valor Histórico";
constexpr std::string_view kAjustado = "Valor Ajustado";

// Page index 0: the liabilities, under the assets (the heading's text at 9830, its frames from
// 9780). The heading sends each text before its frame.
constexpr std::int16_t kPasivo = 9780;

// Each heading cell of the value tables is a block of its own: its title, then its frame two
// rows high.
constexpr Campo kTituloPasivo[] = {{2600, kPasivo + 50, "PASIVO"}};
constexpr Marco kMarcoPasivo[] = {{150, kPasivo, 6000, kPasivo + 540}};
constexpr Campo kTituloHistPasivo[] = {{6400, kPasivo + 50, kHistorico}};
constexpr Marco kMarcoHistPasivo[] = {{6000, kPasivo, 8500, kPasivo + 540}};
constexpr Campo kTituloAjusPasivo[] = {{9000, kPasivo + 50, kAjustado}};
constexpr Marco kMarcoAjusPasivo[] = {{8500, kPasivo, 11000, kPasivo + 540}};
constexpr Campo kFechasPasivo[] = {{6250, kPasivo + 320, kAl}, {8750, kPasivo + 320, kAl}};
constexpr BloqueCasillas kBloquePasivo[] = {{kPasivo + 540, kFilasPasivo, TipoFila::Ajustado}};
constexpr Plantilla kHoja1[] = {
    {kTituloPasivo, kMarcoPasivo},
    {kTituloHistPasivo, kMarcoHistPasivo},
    {kTituloAjusPasivo, kMarcoAjusPasivo},
    {kFechasPasivo, {}, {}, {}, 0, 0, kBloquePasivo},
};

// Page index 1: the equity from the page's top, then the income statement one empty row below.
constexpr std::int16_t kPatrimonio = 300;
constexpr Campo kTituloPatrimonio[] = {{2600, kPatrimonio + 50, "PATRIMONIO"}};
constexpr Marco kMarcoPatrimonio[] = {{150, kPatrimonio, 6000, kPatrimonio + 540}};
constexpr Campo kTituloHistPatrimonio[] = {{6400, kPatrimonio + 50, kHistorico}};
constexpr Marco kMarcoHistPatrimonio[] = {{6000, kPatrimonio, 8500, kPatrimonio + 540}};
constexpr Campo kTituloAjusPatrimonio[] = {{9000, kPatrimonio + 50, kAjustado}};
constexpr Marco kMarcoAjusPatrimonio[] = {{8500, kPatrimonio, 11000, kPatrimonio + 540}};
constexpr Campo kFechasPatrimonio[] = {{6250, kPatrimonio + 320, kAl}, {8750, kPatrimonio + 320, kAl}};
constexpr BloqueCasillas kBloquePatrimonio[] = {{kPatrimonio + 540, kFilasPatrimonio, TipoFila::Ajustado}};

// The income statement: the rows' last frame of the equity ends at 4350; its heading row starts
// at 4620.
constexpr FilaCasilla kFilasResultados[] = {
    {"Ventas Netas o ingresos por servicios", 461},
    {"(-) Descuentos, rebajas y bonificaciones concedidas", 462},
    {"Ventas Netas", 463},
    {"(-) Costo de Ventas", 464},
    {"Resultado Bruto                      Utilidad", 466},
    {"                                     Pérdida", 467},
    {"(-) Gastos de venta", 468},
    {"(-) Gastos de administración", 469},
    {"Resultado de operación               Utilidad", 470},
    {"                                     Pérdida", 471},
    {"(-) Gastos financieros", 472},
    {"(+) Ingresos financieros gravados", 473},
    {"(+) Otros ingresos gravados", 475},
    {"(+) Otros ingresos no gravados", 476},
    {"(+) Enajenación de valores y bienes del activo fijo", 477},
    {"(-) Costo enajenación de valores y bienes activo fijo", 478},
    {"(-) Gastos diversos", 480},
    {"Resultado antes de participaciones   Utilidad", 484},
    {"                                     Pérdida", 485},
    {"(-) Distribución legal de la renta", 486},
    {"Resultado antes del impuesto         Utilidad", 487},
    {"                                     Pérdida", 489},
    {"(-) Impuesto a la Renta", 490},
    {"Resultado del ejercicio              Utilidad", 492},
    {"                                     Pérdida", 493},
};
constexpr std::int16_t kResultados = 300 + 540 + 13 * kAltoFila + kAltoFila;  // 4620
constexpr Campo kTituloResultados[] = {{300, kResultados + 50, "II.-Estado de Pérdidas y Ganancias-Valores Históricos"}};
constexpr Marco kMarcoResultados[] = {{150, kResultados, 8500, kResultados + 270}};
constexpr Campo kTituloImporte[] = {{6900, kResultados + 320, "Importe"}};
constexpr Marco kMarcosImporte[] = {{150, kResultados + 270, 6000, kResultados + 810},
                                    {6000, kResultados + 270, 8500, kResultados + 810}};
constexpr Campo kFechaResultados[] = {{6250, kResultados + 590, kAl}};
constexpr BloqueCasillas kBloqueResultados[] = {{kResultados + 810, kFilasResultados, TipoFila::Balance}};

constexpr Plantilla kHoja2[] = {
    {kTituloPatrimonio, kMarcoPatrimonio},
    {kTituloHistPatrimonio, kMarcoHistPatrimonio},
    {kTituloAjusPatrimonio, kMarcoAjusPatrimonio},
    {kFechasPatrimonio, {}, {}, {}, 0, 0, kBloquePatrimonio},
    {kTituloResultados, kMarcoResultados},
    {kTituloImporte, kMarcosImporte},
    {kFechaResultados, {}, {}, {}, 0, 0, kBloqueResultados},
};

// The driver's pages. Page 1's heading and assets are laid out by no procedure of this window.
constexpr HojaPrevia kHojas[] = {
    {0, kHoja1, 4},
    {1, kHoja2},
};

}  // namespace

std::string ImportePrevia(const std::string& valor) {
  const std::string texto = vb::Format(std::string_view(valor), kPicImporte);
  return Alinea(texto, vb::Val(valor) < 0 ? 17 : 16, Alineacion::Derecha);
}

std::span<const HojaPrevia> HojasPrevia() { return kHojas; }

void EscribeHojaPrevia(MotorPrevia& motor, const HojaPrevia& hoja, const Datos& datos) {
  if (hoja.cabecera != 0) motor.pImpritext({std::string("Cabecera"), hoja.cabecera});
  else motor.pImpritext({std::string("pNuevaHoja")});
  Maqueta maqueta(motor);
  for (const Plantilla& bloque : hoja.bloques) maqueta.Sigue(bloque, datos, hoja.hoja);
}

}  // namespace printing
