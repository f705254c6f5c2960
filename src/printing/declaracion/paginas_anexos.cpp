#include "paginas_anexos.h"

#include <string_view>

#include "contexto_declaracion.h"
#include "vb.h"

namespace printing {
namespace {

// The heading's items, from the row they stand on (its frame's top).
struct Titulo {
  std::int16_t x;
  std::string_view texto;
};
constexpr std::string_view kTitulo = "OTRAS ADICIONES Y DEDUCCIONES DE MINERIA E HIDROCARBUROS";
// The column frame: the outer box and the four column rules, from x 200 to each x.
constexpr std::int16_t kColumnas[] = {11200, 2300, 3900, 6700, 9400};
constexpr Titulo kTitulos[] = {
    {250, "Concesión"}, {2400, "Tipo Adi/Ded"}, {4000, "Tipo de norma"}, {6800, "Número"}, {9500, "Monto"},
};
constexpr std::int16_t kAltoFila = 270;

}  // namespace

void pCabOtrasAdicDeduc(Comandos& c, std::int16_t& yMarco, std::int16_t& yTexto, int tamano, std::int16_t hoja) {
  c.Texto(300, yTexto, kTitulo, true, 9, hoja);
  c.Cuadro(200, yMarco, 11200, static_cast<std::int16_t>(yMarco + kAltoFila), hoja);
  yTexto = static_cast<std::int16_t>(yTexto + kAltoFila);
  yMarco = static_cast<std::int16_t>(yMarco + kAltoFila);
  for (const std::int16_t x : kColumnas) c.Cuadro(200, yMarco, x, static_cast<std::int16_t>(yMarco + 2 * kAltoFila), hoja);
  for (const Titulo& t : kTitulos) c.Texto(t.x, yTexto, t.texto, false, tamano, hoja);
}

bool Revaluacion(const ContextoDeclaracion& contexto) {
  return vb::Val(contexto.Casilla(332)) != 0 || vb::Val(contexto.Casilla(333)) != 0;
}

}  // namespace printing
