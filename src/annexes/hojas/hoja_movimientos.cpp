/*
 * Runs a worksheet of nine asset-class rows from a table of columns, where the role of a column
 * decides how its amounts are summed, shown and stored. CompletaHojaMovimientos builds the fields
 * and hooks the recalculation, load and save into the descriptor, which keeps a pointer to the
 * column table. A changed amount recomputes its row total, and the changed row total in turn
 * recomputes the box total. Loading fills the sheet through the same texts, and saving replaces
 * the stored rows and class boxes of the box served. A blank box total makes saving delete without
 * inserting.
 */
#include "hoja_movimientos.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "clave_declaracion.h"
#include "graba_casilla.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "vb.h"

namespace anexos {

namespace {

// A row's amounts and totals when shown, a percentage when shown and as stored, an amount as
// stored.
constexpr std::string_view kPicFila = "##,###,###,##0";
constexpr std::string_view kPicPorcentaje = "##0.#0";
constexpr std::string_view kPicGuardado = "#########0";

// Text made only of spaces counts as blank; a "0" does not, and that difference decides whether
// totals are shown and rows are stored.
bool Blanco(std::string_view texto) { return vb::Trim(texto).empty(); }

// Needs a descriptor already completed by CompletaHojaMovimientos, which sets the pointer
// dereferenced here.
const Movimientos& De(const HojaCasillas& h) { return *h.Descriptor().movimientos; }

// Matches on the name of the control array alone, so the class index plays no part; nullptr when
// the control is no column of the sheet.
const ColumnaMovimiento* Columna(const Movimientos& m, std::string_view control) {
  for (const ColumnaMovimiento& c : m.columnas) {
    if (c.control == control) return &c;
  }
  return nullptr;
}

// Returns the first column with the role. Callers dereference the result for TotalFila unchecked,
// so a column table must have one; TotalCargos may be absent.
const ColumnaMovimiento* ColumnaDePapel(const Movimientos& m, Papel p) {
  for (const ColumnaMovimiento& c : m.columnas) {
    if (c.papel == p) return &c;
  }
  return nullptr;
}

// Gathers the texts of one class by role and rewrites its row total. A charge goes into two lists,
// as it counts in the row total and in the total of charges; the latter is rewritten only when
// `cargos` is set and the sheet has such a column. The box total is not touched here: it follows
// from the change of the row total.
void CalculaFila(HojaCasillas& h, int clase, bool cargos) {
  const Movimientos& m = De(h);
  std::vector<std::string> sumas, restas, deCargos;
  for (const ColumnaMovimiento& c : m.columnas) {
    const std::string& t = h.Texto(CampoDe(c, clase));
    if (c.papel == Papel::Suma || c.papel == Papel::Cargo) sumas.push_back(t);
    if (c.papel == Papel::Resta) restas.push_back(t);
    if (c.papel == Papel::Cargo) deCargos.push_back(t);
  }
  h.SetTexto(CampoDe(*ColumnaDePapel(m, Papel::TotalFila), clase), TotalDeFila(sumas, restas));
  if (const ColumnaMovimiento* total = ColumnaDePapel(m, Papel::TotalCargos); total && cargos)
    h.SetTexto(CampoDe(*total, clase), TotalDeFila(deCargos, {}));
}

// Adds the nine row totals. The box stays empty while all nine are blank, but a single "0" row
// gives "0", which GrabaMovimientos takes as a sheet with data.
void CalculaTotalCasilla(HojaCasillas& h) {
  const Movimientos& m = De(h);
  const ColumnaMovimiento& fila = *ColumnaDePapel(m, Papel::TotalFila);
  bool alguna = false;
  double suma = 0;
  for (int clase = 1; clase <= kClases; ++clase) {
    const std::string& t = h.Texto(CampoDe(fila, clase));
    alguna |= !Blanco(t);
    suma += Cifra(t);
  }
  h.SetTexto(m.totalCasilla, alguna ? vb::Format(std::max(suma, 0.0), kPicFila) : std::string());
}

// A stored value as its box shows it.
std::string Cargado(const ColumnaMovimiento& c, const Movimientos& m, const std::string& valor) {
  switch (c.papel) {
    case Papel::Porcentaje: return vb::Format(std::string_view(valor), kPicPorcentaje);
    // The sign is dropped on loading because the picture marks the deduction: a stored "-1500" is
    // formatted as 1500. Blank text also returns unformatted, so it does not turn into a zero.
    case Papel::Resta: {
      const std::string t = vb::Trim(valor);
      if (t.empty() || !vb::IsNumeric(t)) return valor;  // a text that is no number shows as it is
      return vb::Format(std::fabs(Cifra(t)), m.picRetiroCarga);
    }
    default: return vb::Format(std::string_view(valor), kPicFila);
  }
}

// A box's text as stored: Null when blank (the catalogue refuses empty texts in these
// columns), a percentage in its picture, an amount as a bare whole number.
jet::Value Guardado(const ColumnaMovimiento& c, const std::string& texto) {
  if (Blanco(texto)) return {};
  if (c.papel == Papel::Porcentaje) return vb::Format(vb::Val(texto), kPicPorcentaje);
  // A retirement is stored negative also while its box still shows the bare digits of the focus.
  if (c.papel == Papel::Resta) return vb::Format(-std::fabs(Cifra(texto)), kPicGuardado);
  return vb::Format(Cifra(texto), kPicGuardado);
}

}  // namespace

double Cifra(std::string_view texto) {
  const std::string t = vb::Trim(texto);
  // The size test comes first so that front and back are not called on an empty text. "(1500)"
  // gives -1500.
  if (t.size() >= 2 && t.front() == '(' && t.back() == ')') return -Importe(std::string_view(t).substr(1, t.size() - 2));
  return Importe(t);
}

// The position is the class number less one; the same numbering is stored in CLASEACT and indexes
// CasillaServida::clases, so the order must not change.
const std::array<std::string_view, kClases>& ClasesDeActivo() {
  static constexpr std::array<std::string_view, kClases> kClasesDeActivo = {
      "Terrenos",
      "Edificios y otras construcciones",
      "Maquinaria y equipo y otras unidades de explotación",
      "Unidades de transporte",
      "Muebles y enseres",
      "Equipos diversos",
      "Unidades de reemplazo",
      "Unidades por recibir",
      "Trabajos en curso",
  };
  return kClasesDeActivo;
}

// Relies on the row total being the last column and on `corte` being at least 1, since `corte` - 1
// is used as a zero-based column index.
std::vector<Campo> CamposMovimientos(const Movimientos& m, int primeraFila) {
  const int n = static_cast<int>(m.columnas.size());
  const int totalFila = n - 1;  // the row total is the last column
  const int ultimaEntrada = totalFila - 1;
  const auto campo = [&](int k, int clase) {
    const ColumnaMovimiento& c = m.columnas[static_cast<std::size_t>(k)];
    Campo f{.id = CampoDe(c, clase),
            .tipo = c.tipo,
            .fila = primeraFila + clase - 1,
            .columna = k + 1,
            .pictures = c.pictures,
            .estado = c.tipo == TipoCampo::TotalCargos || c.tipo == TipoCampo::TotalEnfocable ? Estado::Bloqueado
                                                                                               : Estado::Editable};
    // `k` counts from 0 and `corte` from 1: with `corte` 5 this is k = 3, the fourth column, and
    // Enter goes to the fifth column of the same class in view 1.
    if (k == m.corte - 2) f.enter = {1, CampoDe(m.columnas[static_cast<std::size_t>(k + 1)], clase)};
    // Class 9 gets no such jump, as there is no next row to go to.
    if (k == ultimaEntrada && clase < kClases) f.enter = {0, CampoDe(m.columnas.front(), clase + 1)};
    return f;
  };
  std::vector<Campo> campos;
  // Half-open ranges of zero-based columns: with ten columns and `corte` 5 they are 0 to 3 and 4
  // to 8, leaving column 9, the row total, for the loop below.
  for (const auto& [desde, hasta] : {std::pair{0, m.corte - 1}, std::pair{m.corte - 1, totalFila}}) {
    for (int clase = 1; clase <= kClases; ++clase) {
      for (int k = desde; k < hasta; ++k) campos.push_back(campo(k, clase));
    }
  }
  for (int clase = 1; clase <= kClases; ++clase) campos.push_back(campo(totalFila, clase));
  campos.push_back({.id = m.totalCasilla, .tipo = TipoCampo::Total, .fila = primeraFila + kClases, .columna = n});
  return campos;
}

void CompletaHojaMovimientos(DescriptorHoja& d, const Movimientos& m, std::string_view cabeceraClases, int filaCabecera,
                             int filasCabecera) {
  // Captions and fields are both placed from this row, which keeps each class caption level with
  // its boxes.
  const int primeraFila = filaCabecera + filasCabecera;
  const int columnas = static_cast<int>(m.columnas.size());
  d.titulo = " ";
  d.ayuda = 1035;
  d.ayudaOtroPlan = 1055;
  d.rotulos.push_back({{"lblClases"}, cabeceraClases, EstiloRotulo::Cabecera, filaCabecera, 0, 1, filasCabecera});
  for (int clase = 1; clase <= kClases; ++clase)
    d.rotulos.push_back({{"lblClase", clase}, ClasesDeActivo()[static_cast<std::size_t>(clase - 1)],
                         EstiloRotulo::Descripcion, primeraFila + clase - 1, 0});
  // One column to the left of the box total, which CamposMovimientos puts in the last column of
  // the same grid row.
  d.rotulos.push_back({m.rotuloTotal, "", EstiloRotulo::Derecha, primeraFila + kClases, columnas - 1});
  d.campos = CamposMovimientos(m, primeraFila);
  d.calculaCampo = CalculaMovimiento;
  d.enviada = {Estado::Bloqueado, true};
  d.aceptar = {{"CmdGrabar"}, "&Aceptar"};
  d.salir = {{"cmdCerrar"}, "&Cancelar"};
  d.resultado = {"sTotal", m.totalCasilla, "############0", ResultadoHoja::AlSalir::CampoComoSeCargo};
  d.desplazamiento = {filaCabecera, 1, "HScroll1"};
  // Only the address is kept, so `m` must outlive the descriptor; a temporary would leave the
  // hooks with a dangling pointer.
  d.movimientos = &m;
  d.carga = CargaMovimientos;
  d.graba = GrabaMovimientos;
}

const CasillaServida* BuscaServida(const Movimientos& m, std::string_view casilla) {
  for (const CasillaServida& s : m.servidas) {
    if (s.casilla == casilla) return &s;
  }
  return nullptr;
}

// Sums {"1000", "500"} with subtraction {"(200)"} give "1,300"; "200" without parentheses
// subtracts the same. With only the subtraction filled in, the result is -200, raised to "0"
// rather than left blank.
std::string TotalDeFila(const std::vector<std::string>& sumas, const std::vector<std::string>& restas) {
  const auto blanco = [](const std::string& t) { return Blanco(t); };
  if (std::ranges::all_of(sumas, blanco) && std::ranges::all_of(restas, blanco)) return {};
  double total = 0;
  for (const std::string& t : sumas) total += Cifra(t);
  for (const std::string& t : restas) total -= std::fabs(Cifra(t));
  return vb::Format(std::max(total, 0.0), kPicFila);
}

void CalculaMovimiento(HojaCasillas& h, Id id) {
  const Movimientos& m = De(h);
  // The box total is the end of the chain, so its own change starts no further calculation.
  if (id == m.totalCasilla) return;
  const ColumnaMovimiento* c = Columna(m, id.control);
  if (!c) return;
  switch (c->papel) {
    case Papel::Porcentaje:
      // Setting "100.00" cannot trigger the cap again, because 100 is not above 100.
      if (!Blanco(h.Texto(id)) && vb::Val(h.Texto(id)) > 100) h.SetTexto(id, "100.00");
      break;
    case Papel::Suma:
    case Papel::Resta: CalculaFila(h, id.indice, false); break;
    case Papel::Cargo:
    // A change to the total of charges itself also lands here and is replaced by the sum of the
    // charge columns.
    case Papel::TotalCargos: CalculaFila(h, id.indice, true); break;
    case Papel::TotalFila: CalculaTotalCasilla(h); break;
  }
}

TeclaPorcentaje TeclaDePorcentaje(int tecla, std::string_view texto) {
  const bool conPunto = texto.find('.') != std::string_view::npos;
  // A dropped point still leaves the length at 6, because the box already has one: "12.5" with
  // another point gives key 0 and length 6, while "12" with a digit gives length 3.
  if (tecla == '.' && conPunto) tecla = 0;
  TeclaPorcentaje r{tecla, tecla == '.' || conPunto ? 6 : 3, std::nullopt};
  if (!Blanco(texto) && vb::Val(texto) > 100) r.texto = "100.00";
  return r;
}

void CargaMovimientos(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion) {
  const std::string& periodo = declaracion.periodo;
  const Movimientos& m = De(h);
  const CasillaServida* servida = BuscaServida(m, h.CasillaServida());
  // Checked before any label or amount is set, so an unserved box leaves the sheet unchanged.
  if (!servida) throw std::invalid_argument("Casilla no válida para este asistente: " + h.CasillaServida());
  h.SetRotulo(m.titulo, std::string(servida->titulo));
  if (!m.subtitulo.control.empty()) h.SetRotulo(m.subtitulo, std::string(servida->subtitulo));
  h.SetRotulo(m.periodo, "Valor histórico al 31 de diciembre de " + periodo);
  h.SetRotulo(m.rotuloTotal, "Total casilla " + h.CasillaServida());

  const bool historico = h.Historico();
  const esquema::ClaveDeclaracion clave = declaracion.Clave();
  std::vector<std::pair<int, std::vector<std::string>>> filas;
  {
    // The rows are copied out first and the recordset goes out of scope before the sheet is filled
    // and its totals recalculated.
    jet::Recordset rs = esquema::Filas(db, m.tabla, clave).Lista("*", {{"CASILLA", jet::Value(std::string(servida->casilla))}});
    for (; !rs.Eof(); rs.MoveNext()) {
      const double clase = vb::Val(rs["CLASEACT"].toText());
      // A CLASEACT such as "10" or "2.5" is skipped, since the class becomes the index of the
      // row's controls. If two rows share a class, the later one read overwrites the earlier on
      // the sheet.
      if (clase < 1 || clase > kClases || clase != std::floor(clase)) continue;  // no class of the sheet
      std::vector<std::string> valores;
      for (const ColumnaMovimiento& c : m.columnas) valores.push_back(rs[std::string(c.columna)].toText());
      filas.emplace_back(static_cast<int>(clase), std::move(valores));
    }
  }
  // Column by column in the table's order, so that the row total, set last, shows the stored
  // closing balance.
  for (const auto& [clase, valores] : filas) {
    for (std::size_t k = 0; k < m.columnas.size(); ++k)
      h.SetTexto(CampoDe(m.columnas[k], clase), Cargado(m.columnas[k], m, valores[k]));
  }
  if (historico) {
    for (const Campo& c : h.Descriptor().campos) {
      if (c.tipo != TipoCampo::Total) h.SetEstado(c.id, h.Descriptor().enviada.campos);
    }
  }
}

void GrabaMovimientos(const HojaCasillas& h, jet::Database& db, const DatosDeclaracion& declaracion) {
  const std::string& periodo = declaracion.periodo;
  const std::string& formulario = declaracion.formulario;
  const Movimientos& m = De(h);
  const CasillaServida* servida = BuscaServida(m, h.CasillaServida());
  if (!servida) throw std::invalid_argument("Casilla no válida para este asistente: " + h.CasillaServida());
  const std::string& ruc = declaracion.ruc;
  const std::int16_t accion = declaracion.accion;
  // Tells a cleared sheet from one that adds up to zero: "0" still writes the rows, a blank total
  // only deletes.
  const bool hayTotal = !Blanco(h.Texto(m.totalCasilla));
  const ColumnaMovimiento& totalFila = *ColumnaDePapel(m, Papel::TotalFila);

  jet::Transaction transaccion(db);
  AseguraCabecera(db, {ruc, accion, periodo, formulario, declaracion.avisos});
  esquema::Filas det = declaracion.Filas(db, "DET", esquema::Copia::Clave);
  // The old class boxes go first, so a class whose total is now blank keeps no earlier amount.
  for (const esquema::Entre& rango : EntreRangos(servida->rangos)) det.Borra({}, {&rango, 1});
  for (int clase = 1; hayTotal && clase <= kClases; ++clase) {
    declaracion::GrabaValorCasilla(det, declaracion::CasillaTresCifras(servida->clases[clase - 1]),
                                   h.Texto(CampoDe(totalFila, clase)));
  }
  esquema::Filas movimientos = declaracion.Filas(db, m.tabla, esquema::Copia::Clave);
  const jet::Value casilla{std::string(servida->casilla)};
  movimientos.Borra({{"CASILLA", casilla}});
  // The deletions above take effect only with a commit, so this early exit needs its own.
  if (!hayTotal) {
    transaccion.Commit();
    return;
  }
  const esquema::ClaveDeclaracion& clave = movimientos.Clave();
  // All nine classes are inserted, even those left empty, whose columns are stored as Null.
  for (int clase = 1; clase <= kClases; ++clase) {
    // The control code is computed over the row in the table's order: the key, then these.
    esquema::Igualdades valores = {
        {"SEMANA", jet::Value(0)}, {"CASILLA", casilla}, {"CLASEACT", jet::Value(std::to_string(clase))}};
    // Follows the order of the column table, on which the control code depends; reordering the
    // columns would change the codes.
    for (const ColumnaMovimiento& c : m.columnas)
      valores.emplace_back(std::string(c.columna), Guardado(c, h.Texto(CampoDe(c, clase))));
    jet::Params fila = clave.Valores().params;
    for (const auto& v : valores) fila.push_back(v.second);
    fila.emplace_back(std::string());  // cNumero's place: the control code leaves it out
    // Added to the row only after the code is computed, so the code is never part of its own
    // input.
    valores.emplace_back("CNUMERO", jet::Value(ModFuncionesGenerales::CalculaCNumero(fila, 7)));
    movimientos.Inserta(valores);
  }
  transaccion.Commit();
}

}  // namespace anexos
