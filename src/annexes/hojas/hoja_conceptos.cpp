/*
 * Builds the descriptor of a worksheet whose rows are concepts spread over pages, and supplies the
 * recalculation that totals them. HojaDeConceptos walks the concepts in tab order and gives each a
 * caption and a field; rows that are not typed directly also get the window their keys open. The
 * total goes in last, and SumaFilas, set as the descriptor's calcula hook, rewrites it after each
 * change of a field.
 */
#include "hoja_conceptos.h"

#include <deque>
#include <string>

#include "vb.h"

namespace anexos {

namespace {

// A row's text: bare while it has the focus, grouped when it has not.
constexpr std::string_view kPicFilaEdicion = "############0";
// Has 13 digit places and 3 commas, 16 characters, equal to kLargoFilaMuestra; keep the two in
// step.
constexpr std::string_view kPicFilaMuestra = "####,###,###,##0";
constexpr int kLargoFila = 10, kLargoOtros = 13, kLargoFilaMuestra = 16;

// The labels' captions composed from description and legal basis, kept for the descriptors
// (which hold views of them) as long as the program runs.
std::deque<std::string>& Textos() {
  // A deque, because adding at its end leaves existing strings where they are; a vector could move
  // them and break the views already handed out.
  static std::deque<std::string> textos;
  return textos;
}

}  // namespace

// The descriptor must have a Total field, as the pointer to it is used without a test.
void SumaFilas(HojaCasillas& h) {
  const DescriptorHoja& d = h.Descriptor();
  double suma = 0;
  bool alguna = false;
  const Campo* total = nullptr;
  for (const Campo& c : d.campos) {
    if (c.tipo == TipoCampo::Total) total = &c;
    if (c.tipo != TipoCampo::Fila) continue;
    alguna |= !h.Texto(c.id).empty();
    suma += h.Valor(c.id);
  }
  // Rows 1200, 300 and blank give "1,500"; all rows blank give a blank total, not "0". Writing the
  // total calls this function again, which finds the same text and stops.
  h.SetTexto(total->id, alguna ? vb::Format(suma, kPicFilaMuestra) : std::string());
}

DescriptorHoja HojaDeConceptos(const Conceptos& c) {
  DescriptorHoja d{
      .clave = c.clave,
      .ventana = c.ventana,
      .contrato = c.contrato,
      .titulo = c.titulo,
      .ayuda = 1045,
      .rotulos = {{{"lbl117", c.primerEncabezado}, c.tituloConceptos, EstiloRotulo::Cabecera, 0, 0},
                  {{"lbl117", c.primerEncabezado + 1}, c.tituloMontos, EstiloRotulo::Cabecera, 0, 1},
                  {{"Label1", 0}, c.rotuloTotal, EstiloRotulo::Derecha, 2, 0}},
      .campos = {},
      .rangos = c.rangos,
      .picCarga = kPicFilaMuestra,
      .calcula = SumaFilas,
      .reglas = {},
      .enviada = {Estado::Bloqueado, true},
      .aceptar = {{"CmdGrabar"}, "&Aceptar"},
      .salir = {{"cmdCancelar"}, "&Cancelar"},
      .resultado = {"sTotal", c.total, kPicFilaEdicion, ResultadoHoja::AlSalir::ComoSeCargo},
      .paginas = {c.marcos, c.barra, 1, 0, 2},
      .salirGraba = true,
  };
  // Each page holds the rows that follow in tab order, top to bottom.
  std::size_t pagina = 0;
  int enPagina = 0;
  // Taken by reference because the address of i gives its position in ordenTab below; a copy would
  // break that.
  for (const int& i : c.ordenTab) {
    // With 3 and 2 rows per page, the fourth concept opens page 2 at row 0. The loop also passes
    // over pages of 0 rows. The page counts must add up to at least the number of concepts, or the
    // index runs past them.
    while (enPagina == c.filasPorPagina[pagina]) {
      ++pagina;
      enPagina = 0;
    }
    const Concepto& f = c.filas[static_cast<std::size_t>(i)];
    const bool otros = f.base.empty();
    const std::string_view rotulo = f.rotulo.empty() ? f.descripcion : f.rotulo;
    const int p = static_cast<int>(pagina) + 1;
    std::string_view texto = f.descripcion;
    if (!otros) texto = Textos().emplace_back(std::string(rotulo) + std::string(f.union_) + std::string(f.base));
    d.rotulos.push_back({{"lbl117", i}, texto, EstiloRotulo::Concepto, enPagina, 0, 1, 1, p});
    if (c.tecleadas && !otros) {
      // A typed amount; Enter on the last row of a page turns to the next one.
      Salto enter;
      // Needs another entry after this one in ordenTab: its field takes the focus.
      if (i == c.filaPasaPagina) enter.destino = {"TxtMonto", c.ordenTab[&i - c.ordenTab.data() + 1]};
      d.campos.push_back({.id = {"TxtMonto", i},
                          .fila = enPagina,
                          .columna = 1,
                          .pictures = c.pictures,
                          .pagina = p,
                          .enter = enter});
      ++enPagina;
      continue;
    }
    d.campos.push_back(
        {.id = {"TxtMonto", i},
         .tipo = TipoCampo::Fila,
         .casilla = c.tecleadas ? 0 : f.casilla,  // typed lines are kept elsewhere than DET
         .fila = enPagina,
         .columna = 1,
         .pictures = {kPicFilaEdicion, otros ? kLargoOtros : kLargoFila, kPicFilaMuestra, kLargoFilaMuestra},
         .pagina = p});
    AperturaFila a{.fila = {"TxtMonto", i},
                   .clave = otros ? kClaveOtros : kClaveFilaDetalle,
                   .casilla = std::to_string(f.casilla),
                   .parametros = {},
                   .trasIntro = i == c.filaPasaPagina ? FocoTras::Pagina : FocoTras::Tab,
                   .trasTecla = otros ? FocoTras::Vuelve : c.trasTecla};
    if (!otros) a.parametros = {std::string(c.anexo), std::string(f.descripcion)};
    // The listed members' current values precede "H" in the array the window receives.
    if (otros && !c.miembrosOtros.empty()) {
      a.miembros = c.miembrosOtros;
      a.parametros = {"H"};
    }
    d.aperturas.push_back(std::move(a));
    ++enPagina;
  }
  // Also the result's field, which HojaCasillas looks up when constructed.
  d.campos.push_back({.id = c.total, .tipo = TipoCampo::Total, .fila = 2, .columna = 1});
  return d;
}

}  // namespace anexos
