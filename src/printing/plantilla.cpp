#include "plantilla.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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
  const bool conValor = !campo.valor.Vacia();
  std::string texto = conValor ? valor : std::string(campo.texto);
  if (conValor && !campo.formato.empty() && !texto.empty()) texto = vb::Format(texto, campo.formato);
  if (conValor && !campo.texto.empty()) texto.insert(0, campo.texto);
  return Alinea(std::move(texto), campo.ancho, campo.alineacion);
}

std::string_view NombreDato(Dato dato) {
  static constexpr std::string_view kNombres[] = {
      "Formulario",
      "Ejercicio",
      "Ruc",
      "RazonSocial",
      "NumControl",
      "NumOrden",
      "PagoCheque",
      "NumCheque",
      "CodigoBanco",
      "NombreBanco",
      "Moneda",
      "Zona",
      "Domicilio",
      "Arrastre",
      "Correo",
      "Ubicacion",
      "FechaReorganizacion",
      "FechaPresentacion",
      "Titulo",
      "Casilla",
      "Periodo",
      "PeriodoBlanco",
      "Total",
      "TotalAdiciones",
      "TotalDeducciones",
      "SaldoPerdidas",
      "PerdidaCompensable",
      "SumaNoRetencion",
      "SumaRetencion",
      "SumaRetenido",
      "Mes",
      "TotalFila",
      "Pagado",
      "PorFactor",
      "Pais",
      "Reorganizada",
      "Persona",
  };
  static_assert(std::size(kNombres) == static_cast<std::size_t>(Dato::Persona) + 1);
  const auto i = static_cast<std::size_t>(dato);
  return i < std::size(kNombres) ? kNombres[i] : std::string_view("?");
}

std::string Referencia::Describe() const {
  static constexpr std::string_view kFormas[] = {
      "",         ".Importe()",   ".SiNo()",   ".SiNoBlanco()", ".DosCifras()",
      ".Corte",   ".TipoDoc()",   ".Activo()", ".Categoria()",  ".Param",
      ".Socio()", ".Respuesta()", ".Plazo()",  ".Porcentaje()", ".Retiro()"};
  static_assert(std::size(kFormas) == static_cast<std::size_t>(Forma::Retiro) + 1);
  std::string d;
  switch (origen) {
    case Origen::Ninguno:
      return "(literal)";
    case Origen::Casilla:
      d = "Casilla{" + std::to_string(numero) + "}";
      break;
    case Origen::Miembro:
      d = "Miembro{" + std::to_string(numero) + "}";
      break;
    case Origen::Dato:
      return "Dato::" + std::string(NombreDato(ComoDato()));
    case Origen::Columna:
      d = "Columna{" + std::string(columna) + "}";
      break;
  }
  d += kFormas[static_cast<std::size_t>(forma)];
  if (forma == Forma::Corte) d += "(" + std::to_string(largo) + ")";
  if (forma == Forma::Param) d += "(" + std::string(tabla) + ", " + std::to_string(largo) + ")";
  return d;
}

ReferenciaNoResuelta::ReferenciaNoResuelta(const Referencia& referencia)
    : std::logic_error("referencia sin valor en la página: " + referencia.Describe()) {}

namespace {

// The value a reference reads before its form; std::nullopt when the data do not hold it.
std::optional<Celda> Lee(const Referencia& r, const Datos& d, int fila) {
  const auto texto = [](std::optional<std::string> v) -> std::optional<Celda> {
    if (!v) return std::nullopt;
    return Celda{std::move(*v), false};
  };
  switch (r.origen) {
    case Origen::Ninguno:
      return Celda{};
    case Origen::Casilla:
      return d.casilla ? texto(d.casilla(r.numero)) : std::nullopt;
    case Origen::Miembro:
      return d.miembro ? texto(d.miembro(r.numero)) : std::nullopt;
    case Origen::Dato:
      return d.dato ? texto(d.dato(r.ComoDato(), fila)) : std::nullopt;
    case Origen::Columna:
      return d.columna ? d.columna(fila, r.columna) : std::nullopt;
  }
  return std::nullopt;
}

bool NecesitaDescripcion(Forma f) {
  return f == Forma::TipoDoc || f == Forma::Activo || f == Forma::Categoria || f == Forma::Param;
}

// A retirement: a number's whole units without their sign in parentheses ("()" for 0); any
// other text as it stands; empty stays empty.
std::string ComoRetiro(const std::string& valor) {
  if (valor.empty()) return {};
  const std::optional<double> n = vb::ToNumber(valor);
  if (!n) return valor;
  return vb::Format(std::abs(vb::RoundHalfAwayFromZero(*n)), "(##########)");
}

std::string ConForma(const Referencia& r, const Datos& d, std::string v) {
  switch (r.forma) {
    case Forma::Tal:
      return v;
    case Forma::Importe:
      return d.importe ? d.importe(v) : ImporteCasilla(v);
    case Forma::SiNo:
      return v == "1" ? "SI" : "NO";
    case Forma::SiNoBlanco:
      return v.empty() ? " " : v == "1" ? "SI" : "NO";
    case Forma::DosCifras:
      return vb::Format(std::string_view(v), "0#");
    case Forma::Corte:
      return vb::Left(v, static_cast<std::size_t>(r.largo));
    case Forma::TipoDoc:
    case Forma::Activo:
    case Forma::Categoria:
    case Forma::Param:
      return d.descripcion(r.forma, r.tabla, r.largo, v);
    case Forma::Socio:
      if (v == "01") return "PN Dom.";
      if (v == "02") return "PJ Dom.";
      if (v == "03") return "PN No Dom.";
      if (v == "04") return "PJ No Dom.";
      return {};
    case Forma::Respuesta:
      return v == "1" ? "SI" : v == "0" ? "NO" : "  ";
    case Forma::Plazo:
      return v == "1" ? "SI" : "NO";
    case Forma::Porcentaje:
      return fRellenaIzq(v.empty() ? v : vb::Format(std::string_view(v), "###,##0.00"), 15);
    case Forma::Retiro:
      return ComoRetiro(v);
  }
  return v;
}

}  // namespace

std::string Resuelve(const Referencia& r, const Datos& d, int fila) {
  std::optional<Celda> celda = Lee(r, d, fila);
  if (!celda || (NecesitaDescripcion(r.forma) && !d.descripcion)) throw ReferenciaNoResuelta(r);
  return ConForma(r, d, std::move(celda->texto));
}

bool EsNulo(const Referencia& r, const Datos& d, int fila) {
  if (r.origen != Origen::Columna) return false;
  const std::optional<Celda> celda = Lee(r, d, fila);
  if (!celda) throw ReferenciaNoResuelta(r);
  return celda->nulo;
}

std::vector<std::string> ReferenciasSinResolver(const Plantilla& p, const Datos& d) {
  std::vector<std::string> sin;
  const auto prueba = [&](const Referencia& r, int fila) {
    if (r.Vacia()) return;
    try {
      Resuelve(r, d, fila);
    } catch (const ReferenciaNoResuelta&) {
      sin.push_back(r.Describe());
    }
  };
  const int primera = d.filas > 0 ? 0 : -1;
  for (const Campo& c : p.campos) prueba(c.valor, c.fila);
  for (const Campo& c : p.pie) prueba(c.valor, -1);
  for (const Campo& c : p.fila) prueba(c.valor, primera);
  for (const Pieza& pieza : p.piezas)
    if (!pieza.esMarco) prueba(pieza.campo.valor, pieza.campo.fila);
  for (const BloqueCasillas& b : p.bloques)
    for (const FilaCasilla& f : b.filas) {
      if (!f.respuesta.Vacia()) prueba(f.respuesta, -1);
      for (const int n : {f.casilla, f.casillaItf})
        if (n != 0) prueba(Casilla{n}, -1);
    }
  for (const BloqueAnexo& b : p.anexos)
    for (const FilaAnexo& f : b.filas) prueba(f.casilla != 0 ? Referencia(Casilla{f.casilla}) : f.total, -1);
  return sin;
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
      auto importe = [&](int casilla) { return Resuelve(Importe{casilla}, datos); };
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
          const bool titulo = f.casilla == 0 && f.respuesta.Vacia();
          comandos_.Texto(300, texto, f.etiqueta, titulo, 8, hoja);
          comandos_.Cuadro(150, y1, 11000, y2, hoja);
          if (titulo) break;
          if (f.casilla != 0) {
            comandos_.Texto(8550, texto, std::to_string(f.casilla), false, 8, hoja);
            comandos_.Cuadro(8500, y1, 8900, y2, hoja);
          }
          const std::string valor =
              Resuelve(!f.respuesta.Vacia() ? f.respuesta : Referencia(Casilla{f.casilla}), datos);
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
      const std::string valor = Resuelve(f.casilla != 0 ? Referencia(Casilla{f.casilla}) : f.total, datos);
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
  if (c.omiteNulo && EsNulo(c.valor, datos, fila)) return;
  const std::string valor = c.valor.Vacia() ? std::string() : Resuelve(c.valor, datos, fila);
  if (c.omiteVacio && !c.valor.Vacia() && valor.empty()) return;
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
    for (const Campo& c : plantilla.fila)
      EscribeCampo(c, datos, static_cast<std::int16_t>(marco + kTextoSobreMarco + c.y), hoja, f);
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
      EscribeCampo(c, datos, static_cast<std::int16_t>(marco + kTextoSobreMarco + c.y), hoja, -1);
  }
  return hoja;
}

}  // namespace printing
