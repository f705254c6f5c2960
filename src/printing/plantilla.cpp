#include "plantilla.h"

#include <algorithm>

#include "vb.h"

namespace printing {
std::string TextoDe(const Campo& campo, const std::string& valor) {
  std::string texto = campo.fuente.empty() ? std::string(campo.texto) : valor;
  if (!campo.fuente.empty() && !campo.formato.empty() && !texto.empty()) texto = vb::Format(texto, campo.formato);
  const int falta = campo.ancho - static_cast<int>(vb::Len(texto));
  if (falta > 0) {
    if (campo.alineacion == Alineacion::Derecha) texto.insert(0, static_cast<std::size_t>(falta), ' ');
    else texto.append(static_cast<std::size_t>(falta), ' ');
  }
  return texto;
}

void Maqueta::Fijos(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja) {
  for (const Campo& c : plantilla.campos)
    comandos_.Texto(c.x, c.y, TextoDe(c, c.fuente.empty() ? std::string() : datos.valor(c.fuente)), c.negrita,
                    c.tamano, hoja);
  for (const Marco& m : plantilla.marcos) comandos_.Cuadro(m.x1, m.y1, m.x2, m.y2, hoja);
}

std::int16_t Maqueta::Escribe(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja, bool primera) {
  if (!primera) comandos_.NuevaHoja();
  Fijos(plantilla, datos, hoja);
  const int porPagina = std::max(plantilla.filasPorPagina, 1);
  for (int f = 0, enPagina = 0; f < datos.filas; ++f, ++enPagina) {
    if (enPagina == porPagina) {
      enPagina = 0;
      ++hoja;
      comandos_.NuevaHoja();
      Fijos(plantilla, datos, hoja);
    }
    const int marco = plantilla.yPrimeraFila + enPagina * kAltoFila;
    for (const Campo& c : plantilla.fila)
      comandos_.Texto(c.x, static_cast<std::int16_t>(marco + kTextoSobreMarco + c.y),
                      TextoDe(c, c.fuente.empty() ? std::string() : datos.valorFila(f, c.fuente)), c.negrita, c.tamano,
                      hoja);
    for (const Marco& m : plantilla.marcosFila)
      comandos_.Cuadro(m.x1, static_cast<std::int16_t>(marco + m.y1), m.x2, static_cast<std::int16_t>(marco + m.y2), hoja);
  }
  return hoja;
}

}  // namespace printing
