#include "plantilla.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "vb.h"

namespace printing {
std::string Alinea(std::string texto, int ancho, Alineacion alineacion) {
  const int falta = ancho - static_cast<int>(vb::Len(texto));
  if (falta > 0) {
    if (alineacion == Alineacion::Derecha) texto.insert(0, static_cast<std::size_t>(falta), ' ');
    else texto.append(static_cast<std::size_t>(falta), ' ');
  }
  return texto;
}

std::string fRellenaIzq(std::string texto, int ancho) {
  constexpr int kBlancos = 80;
  return Alinea(std::move(texto), std::min(ancho, static_cast<int>(vb::Len(texto)) + kBlancos), Alineacion::Derecha);
}

std::string TextoDe(const Campo& campo, const std::string& valor) {
  std::string texto = campo.fuente.empty() ? std::string(campo.texto) : valor;
  if (!campo.fuente.empty() && !campo.formato.empty() && !texto.empty()) texto = vb::Format(texto, campo.formato);
  if (!campo.fuente.empty() && !campo.texto.empty()) texto.insert(0, campo.texto);
  return Alinea(std::move(texto), campo.ancho, campo.alineacion);
}

std::string ImporteCasilla(const std::string& valor) {
  const std::optional<double> numero = vb::ToNumber(valor);
  const std::string texto = valor.empty() ? std::string() : vb::Format(std::string_view(valor), kPicImporte);
  return Alinea(texto, numero && *numero < 0 ? 17 : 16, Alineacion::Derecha);
}

namespace {
// A box number as the determination pages print it: three digits.
std::string TresCifras(int casilla) {
  std::string n = std::to_string(casilla);
  if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
  return n;
}
}  // namespace

void Maqueta::Bloques(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja) {
  for (const BloqueCasillas& b : plantilla.bloques) {
    int marco = b.yMarco;
    for (const FilaCasilla& f : b.filas) {
      const auto y1 = static_cast<std::int16_t>(marco);
      const auto y2 = static_cast<std::int16_t>(marco + kAltoFila);
      const auto texto = static_cast<std::int16_t>(marco + kTextoSobreMarco);
      auto importe = [&](int casilla) {
        const std::string valor = datos.casilla ? datos.casilla(casilla) : std::string();
        return datos.importe ? datos.importe(valor) : ImporteCasilla(valor);
      };
      marco += kAltoFila;
      switch (b.tipo) {
        case TipoFila::Balance:
          comandos_.Texto(300, texto, f.etiqueta, false, 8, hoja);
          comandos_.Cuadro(150, y1, 6000, y2, hoja);
          comandos_.Texto(6050, texto, std::to_string(f.casilla), false, 8, hoja);
          comandos_.Cuadro(6000, y1, 6400, y2, hoja);
          comandos_.Texto(6500, texto, importe(f.casilla), false, 8, hoja);
          comandos_.Cuadro(6400, y1, 8500, y2, hoja);
          break;
        case TipoFila::Ajustado: {
          const int ajustada = f.casilla + 100;
          comandos_.Texto(300, texto, f.etiqueta, false, 8, hoja);
          comandos_.Cuadro(150, y1, 6000, y2, hoja);
          comandos_.Texto(6050, texto, TresCifras(f.casilla), false, 8, hoja);
          comandos_.Cuadro(6000, y1, 6400, y2, hoja);
          comandos_.Texto(6500, texto, importe(f.casilla), false, 8, hoja);
          comandos_.Cuadro(6400, y1, 8500, y2, hoja);
          comandos_.Texto(8550, texto, TresCifras(ajustada), false, 8, hoja);
          comandos_.Cuadro(8500, y1, 8900, y2, hoja);
          comandos_.Texto(9000, texto, importe(ajustada), false, 8, hoja);
          comandos_.Cuadro(8900, y1, 11000, y2, hoja);
          break;
        }
        case TipoFila::Determinacion:
          if (f.etiqueta.empty() && f.casilla == 0) break;
          comandos_.Texto(f.destacada ? 3300 : 300, texto, f.etiqueta, f.destacada, 8, hoja);
          comandos_.Cuadro(150, y1, 11000, y2, hoja);
          if (f.casilla == 0) break;
          comandos_.Texto(8550, texto, TresCifras(f.casilla), false, 8, hoja);
          comandos_.Cuadro(8500, y1, 8900, y2, hoja);
          comandos_.Texto(9000, texto, importe(f.casilla), false, 8, hoja);
          comandos_.Cuadro(8900, y1, 11000, y2, hoja);
          break;
        case TipoFila::DosColumnas:
          comandos_.Texto(f.destacada ? 3300 : 300, texto, f.etiqueta, f.destacada, 8, hoja);
          comandos_.Cuadro(150, y1, 11000, y2, hoja);
          comandos_.Texto(6050, texto, TresCifras(f.casilla), false, 8, hoja);
          comandos_.Cuadro(8500, y1, 8900, y2, hoja);
          comandos_.Texto(6500, texto, importe(f.casilla), false, 8, hoja);
          comandos_.Cuadro(8900, y1, 11000, y2, hoja);
          if (f.casillaItf != 0) {
            comandos_.Texto(8550, texto, TresCifras(f.casillaItf), false, 8, hoja);
            comandos_.Texto(9000, texto, importe(f.casillaItf), false, 8, hoja);
          }
          break;
        case TipoFila::Identificacion: {
          const bool titulo = f.casilla == 0 && f.respuesta.empty();
          comandos_.Texto(300, texto, f.etiqueta, titulo, 8, hoja);
          comandos_.Cuadro(150, y1, 11000, y2, hoja);
          if (titulo) break;
          if (f.casilla != 0) {
            comandos_.Texto(8550, texto, std::to_string(f.casilla), false, 8, hoja);
            comandos_.Cuadro(8500, y1, 8900, y2, hoja);
          }
          const std::string valor = !f.respuesta.empty() ? datos.valor(f.respuesta)
                                    : datos.casilla         ? datos.casilla(f.casilla)
                                                            : std::string();
          comandos_.Texto(9000, texto, Alinea(valor, 16, Alineacion::Derecha), false, 8, hoja);
          comandos_.Cuadro(8900, y1, 11000, y2, hoja);
          break;
        }
      }
    }
  }
  Anexos(plantilla, datos, hoja);
}

int LineasAnexo(const FilaAnexo& fila) {
  int n = 0;
  while (n < static_cast<int>(fila.lineas.size()) && !fila.lineas[static_cast<std::size_t>(n)].empty()) ++n;
  return n;
}

std::int16_t AltoAnexo(const FilaAnexo& fila) {
  if (fila.alto != 0) return fila.alto;
  const int n = LineasAnexo(fila);
  return static_cast<std::int16_t>(n <= 1 ? 2 * kAltoFila : n * kAltoFila);
}

std::string ImporteAnexo(const std::string& valor) {
  return Alinea(vb::Format(std::string_view(valor), kPicImporteAnexo), 16, Alineacion::Derecha);
}

void Maqueta::Anexos(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja) {
  for (const BloqueAnexo& b : plantilla.anexos) {
    int marco = b.yMarco;
    for (const FilaAnexo& f : b.filas) {
      const int alto = AltoAnexo(f);
      const auto texto = static_cast<std::int16_t>(marco + kTextoSobreMarco);
      const int lineas = LineasAnexo(f);
      for (int i = 0; i < lineas; ++i)
        comandos_.Texto(300, static_cast<std::int16_t>(texto + kAltoFila * i), f.lineas[static_cast<std::size_t>(i)],
                        false, 8, hoja);
      const auto y1 = static_cast<std::int16_t>(marco);
      const auto y2 = static_cast<std::int16_t>(marco + alto);
      comandos_.Cuadro(150, y1, 11000, y2, hoja);
      const std::string valor = f.casilla != 0 ? (datos.casilla ? datos.casilla(f.casilla) : std::string())
                                               : datos.valor(f.total);
      comandos_.Texto(9000, texto, ImporteAnexo(valor), false, 8, hoja);
      comandos_.Cuadro(8900, y1, 11000, y2, hoja);
      marco += alto;
    }
  }
}

void Maqueta::Sigue(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja) {
  Fijos(plantilla, datos, hoja);
  Bloques(plantilla, datos, hoja);
}

void Maqueta::EscribeCampo(const Campo& c, const Datos& datos, std::int16_t y, std::int16_t hoja, int fila) {
  std::string valor;
  if (!c.fuente.empty()) valor = fila >= 0 ? datos.valorFila(fila, c.fuente) : datos.valor(c.fuente);
  if (c.omiteVacio && !c.fuente.empty() && valor.empty()) return;
  comandos_.Texto(c.x, y, TextoDe(c, valor), c.negrita, c.tamano, hoja);
}

void Maqueta::Fijos(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja) {
  const auto campo = [&](const Campo& c) { EscribeCampo(c, datos, c.y, hoja, c.fila); };
  const auto marco = [&](const Marco& m) { comandos_.Cuadro(m.x1, m.y1, m.x2, m.y2, hoja); };
  const std::size_t pares = plantilla.intercalado ? std::min(plantilla.campos.size(), plantilla.marcos.size()) : 0;
  for (std::size_t i = 0; i < pares; ++i) {
    campo(plantilla.campos[i]);
    marco(plantilla.marcos[i]);
  }
  for (const Campo& c : plantilla.campos.subspan(pares)) campo(c);
  for (const Marco& m : plantilla.marcos.subspan(pares)) marco(m);
  for (const Pieza& p : plantilla.piezas) {
    if (p.esMarco) marco(p.marco);
    else campo(p.campo);
  }
}

LugarFila LugarDeFila(const Plantilla& plantilla, int fila) {
  const int primera = std::max(plantilla.filasPorPagina, 1);
  if (fila < primera) return {0, fila};
  const int siguientes = plantilla.filasPorPaginaSigue > 0 ? plantilla.filasPorPaginaSigue : primera;
  return {1 + (fila - primera) / siguientes, (fila - primera) % siguientes};
}

int PaginasSiguientes(const Plantilla& plantilla, int filas) {
  return filas <= 0 ? 0 : LugarDeFila(plantilla, filas - 1).pagina;
}

std::int16_t Maqueta::Escribe(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja, bool primera) {
  if (!primera) comandos_.NuevaHoja();
  Fijos(plantilla, datos, hoja);
  Bloques(plantilla, datos, hoja);
  return Filas(plantilla, datos, hoja);
}

std::int16_t Maqueta::Filas(const Plantilla& plantilla, const Datos& datos, std::int16_t hoja) {
  const int alto = kAltoFila * std::max(plantilla.lineasFila, 1);
  const std::int16_t primeraHoja = hoja;
  // The frame top of a row's place on a page.
  const auto marcoEn = [&](const LugarFila& lugar) {
    const int y = lugar.pagina > 0 && plantilla.yPrimeraFilaSigue != 0 ? plantilla.yPrimeraFilaSigue : plantilla.yPrimeraFila;
    return y + lugar.enPagina * alto;
  };
  for (int f = 0; f < datos.filas; ++f) {
    const LugarFila lugar = LugarDeFila(plantilla, f);
    while (primeraHoja + lugar.pagina > hoja) {
      ++hoja;
      comandos_.NuevaHoja();
      if (plantilla.repiteFijos) Fijos(plantilla, datos, hoja);
    }
    const int marco = marcoEn(lugar);
    for (const Campo& c : plantilla.fila) {
      if (c.omiteNulo && !c.fuente.empty() && datos.nuloFila && datos.nuloFila(f, c.fuente)) continue;
      EscribeCampo(c, datos, static_cast<std::int16_t>(marco + kTextoSobreMarco + c.y), hoja, f);
    }
    for (const Marco& m : plantilla.marcosFila)
      comandos_.Cuadro(m.x1, static_cast<std::int16_t>(marco + m.y1), m.x2, static_cast<std::int16_t>(marco + m.y2), hoja);
  }
  if (!plantilla.pie.empty()) {
    // The next row's place on the last row's page.
    LugarFila lugar{0, 0};
    if (datos.filas > 0) {
      lugar = LugarDeFila(plantilla, datos.filas - 1);
      ++lugar.enPagina;
    }
    const int marco = marcoEn(lugar);
    for (const Campo& c : plantilla.pie)
      comandos_.Texto(c.x, static_cast<std::int16_t>(marco + kTextoSobreMarco + c.y),
                      TextoDe(c, c.fuente.empty() ? std::string() : datos.valor(c.fuente)), c.negrita, c.tamano, hoja);
  }
  return hoja;
}

}  // namespace printing
