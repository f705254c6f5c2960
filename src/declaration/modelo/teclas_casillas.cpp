/*
 * Decides what a key typed in a numbered box does. Boxes in the assisted table answer a digit,
 * Backspace or Enter by opening their detail window through the services, and the value that comes
 * back becomes the box's text. Other keys and boxes go through a filter per box, which returns the
 * key to type or 0 to drop it. A double click takes the same path as Enter on an assisted box. The
 * tables are constant, and the state that changes lives in the Modelo passed in.
 */
#include "teclas_casillas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cutilitario.h"
#include "reglas_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

constexpr int kBackspace = 8;
constexpr int kEnter = 13;

constexpr Argumento kVacio{};
// Only the box number is kept here; Valor reads the text when the request is built, so the window
// gets what the box shows at that moment.
constexpr Argumento De(int casilla) { return {Origen::TextoDe, casilla}; }
constexpr Argumento Lit(std::string_view texto) { return {Origen::Literal, 0, texto}; }

// A box whose worksheet of detail rows gives its total.
constexpr CasillaAsistida Detalle(int casilla, std::string_view indicacion) {
  return {casilla, "frasiscasillasef", kVacio, kVacio, Parametros::Detalle, indicacion};
}
// A box of the fixed-asset assistants, which are told the box they serve by the request.
constexpr CasillaAsistida Activos(int casilla, std::string_view clave, std::string_view numero) {
  // The box number fills both arguments, so for 317 the request's sTotal and sCasilla are both
  // "317" and no amount is sent.
  return {casilla, clave, Lit(numero), Lit(numero), Parametros::Ninguno, {}, true};
}
// A box of other income and its distribution.
constexpr CasillaAsistida OtrosIngresos(int casilla, std::string_view numero, bool deduccion) {
  return {casilla, "frmpergan", Lit(numero), Lit(numero), Parametros::OtrosIngresos, {}, false, deduccion};
}

// Rows must stay in strictly ascending box order, because Asistida searches them by halves; a new
// row goes in its numeric place and the array's size grows with it.
constexpr std::array<CasillaAsistida, 38> kAsistidas{{
    {103, "frmAnexo103", De(106), De(108)},
    {105, "frmAnexo105", De(106), De(108)},
    {108, "frmAnexo108", kVacio, kVacio, Parametros::Magnitudes106y107},
    {123, "frmAnexo123", De(123), kVacio},
    {125, "frmAnexo136", De(125), Lit("125")},
    {126, "frmAnexo126", De(126), Lit("126")},
    {127, "frmAnexo127", De(127), kVacio},
    {128, "frmanexo128", kVacio, kVacio},
    {129, "frmAnexo136", De(129), Lit("129")},
    {130, "frmAnexo130", De(130), Lit("130")},
    {131, "frmAnexo131", De(131), Lit("131")},
    {136, "frmAnexo136", De(136), Lit("136")},
    {150, "frmAnexo150", De(150), kVacio},
    {227, "frmAnexo227", De(227), kVacio},
    {278, "frmAnexo278", De(278), kVacio},
    Detalle(301, "Ingrese el Detalle de Clientes : "),
    Detalle(303, "Ingrese el Detalle de Provisión por Cuentas de Cobranza Dudosa : "),
    Detalle(304, "Ingrese el Detalle de Cuentas por Cobrar Diversas : "),
    Activos(317, "frmanexo317A", "317"),
    Activos(328, "frmanexo328B", "328"),
    Detalle(335, "Ingrese el Detalle de Proveedores : "),
    Detalle(337, "Ingrese el Detalle de Cuentas por Pagar Diversas : "),
    Detalle(361, "Ingrese el Detalle de Cuentas por cobrar comerciales - terceros : "),
    Detalle(362, "Ingrese el Detalle de Cuentas por cobrar comerciales - relacionadas : "),
    Detalle(364, "Ingrese el Detalle de Cuentas por Cobrar Diversas - terceros : "),
    Detalle(365, "Ingrese el Detalle de Cuentas por Cobrar Diversas - relacionadas : "),
    Detalle(367, "Ingrese el Detalle de Estimación de Cuentas de Cobranza Dudosa : "),
    Activos(380, "frmanexo317A", "380"),
    Activos(381, "frmanexo317A", "381"),
    Activos(382, "frmanexo317A", "382"),
    Activos(383, "frmanexo328B", "383"),
    Detalle(404, "Ingrese el Detalle de Ctas por pagar comerciales - terceros : "),
    Detalle(405, "Ingrese el Detalle de Ctas por pagar comerciales - relacionadas : "),
    Detalle(407, "Ingrese el Detalle de Ctas por Pagar Diversas - terceros : "),
    Detalle(408, "Ingrese el Detalle de Ctas por Pagar Diversas - relacionadas : "),
    OtrosIngresos(476, "476", false),
    OtrosIngresos(477, "477", false),
    OtrosIngresos(486, "486", true),
}};

// The assisted boxes the user may also type in.
constexpr std::array kTecleables = {103, 105, 108, 317, 328, 380, 381, 382, 383};

// The results no rule opens for typing (113, 120 and 142 are opened by their answers). Boxes 100
// and 101, which take the income statement's result, stay open to typing.
constexpr std::array kCalculadas = {106, 107, 110, 111, 138, 139, 146, 157, 158, 159, 160, 161, 165,
                                    330, 342, 356, 358, 463, 466, 467, 470, 471, 484, 485, 487, 489, 492, 493,
                                    504, 505, 565};

// The boxes a combo fills: 209 from CmbZona. Box 225, which cboTipDocRepLegal fills, keeps its
// own key rule and stays open.
constexpr std::array kDeCombo = {209};

// The comparison is strict, so a box listed twice stops the build just as a row out of order does.
constexpr bool AsistidasEnOrden() {
  for (std::size_t i = 1; i < kAsistidas.size(); ++i)
    if (kAsistidas[i - 1].casilla >= kAsistidas[i].casilla) return false;
  return true;
}
static_assert(AsistidasEnOrden());

std::string Valor(const Modelo& m, const Argumento& a) {
  switch (a.origen) {
    case Origen::Vacio: return {};
    case Origen::TextoDe: return m.Texto(a.casilla);
    case Origen::Literal: return std::string(a.texto);
  }
  return {};
}

// The bare magnitude of a box read through "############".
std::string Magnitud(const Modelo& m, int casilla) {
  // Format has to come before Val, which would stop at the comma and read "1,234" as 1. A text
  // "(1,234)" becomes -1234 and then "1234".
  return vb::NumberText(std::fabs(vb::Val(vb::Format(std::string_view(m.Texto(casilla)), "############"))));
}

// What the dispatcher handed back, as the box's text.
std::string TextoDeResultado(const jet::Value& v) {
  if (v.isNumber()) return vb::NumberText(v.toDouble());
  return v.toText();
}

bool EsDigito(int c) { return c >= '0' && c <= '9'; }
bool EsMayuscula(int c) { return c >= 'A' && c <= 'Z'; }
int Mayuscula(int tecla) {
  // A key for which Chr gives no character is returned as it came, since Asc would have nothing to
  // read.
  const std::string c = vb::Chr(tecla);
  return c.empty() ? tecla : vb::Asc(vb::UCase(c));
}
bool Uno(int tecla, std::string_view admitidos) {
  // The range is tested before the cast to char, which could otherwise fold a larger code onto an
  // admitted one: 301 would become 45, the "-".
  return tecla > 0 && tecla < 128 && admitidos.find(static_cast<char>(tecla)) != std::string_view::npos;
}

// Keeps `tecla` when `admite` says so, else 0.
template <typename Admite>
int Filtra(int tecla, Admite admite) {
  // Backspace passes whatever the rule says, so that text can still be erased. Other control keys,
  // such as Enter, become 0 unless the rule admits them.
  return tecla == kBackspace || admite(tecla) ? tecla : 0;
}

const cUtilitario& Util() {
  static const cUtilitario util;
  // The shared object is looked up on each call and used once it is set; until then a local one
  // serves.
  return goUtil ? *goUtil : util;
}

}  // namespace

std::span<const CasillaAsistida> CasillasAsistidas() { return kAsistidas; }

const CasillaAsistida* Asistida(int casilla) {
  const auto it = std::ranges::lower_bound(kAsistidas, casilla, {}, &CasillaAsistida::casilla);
  // The search stops at the first box not below the one asked for, so equality must be checked:
  // 104 lands on 105 and gives nullptr.
  return it != kAsistidas.end() && it->casilla == casilla ? &*it : nullptr;
}

bool Tecleable(const CasillaAsistida& a) { return std::ranges::find(kTecleables, a.casilla) != kTecleables.end(); }

std::span<const int> CasillasDeCombo() { return kDeCombo; }

bool Calculada(int casilla) { return std::ranges::find(kCalculadas, casilla) != kCalculadas.end(); }

// Gathers the request from the model without changing it. The elements of `parametros` go by
// position, so their order and number matter to whoever reads them.
PeticionDetalle PeticionDe(const Modelo& m, const CasillaAsistida& a) {
  PeticionDetalle p;
  p.sRuc = m.sRuc;
  p.iAccion = static_cast<std::int16_t>(m.iAccion);
  p.sObjeto = std::string(a.clave);
  p.sTotal = Valor(m, a.total);
  p.sCasilla = Valor(m, a.casillaArg);
  p.bHistorico = m.bHistorico;
  p.sCorrel = m.sCorrel;
  p.queVe = "El asistente de la casilla " + std::to_string(a.casilla);
  // Several boxes share a window key (317, 380, 381 and 382 use "frmanexo317A"), so the key alone
  // does not tell which box is served.
  if (a.casillaAsistente) p.casillaServida = std::to_string(a.casilla);
  switch (a.parametros) {
    case Parametros::Ninguno: break;
    // Signs are dropped: a box 106 showing "(500)" is sent as "500".
    case Parametros::Magnitudes106y107: p.parametros = {Magnitud(m, 106), Magnitud(m, 107)}; break;
    case Parametros::Detalle: p.parametros = {std::to_string(a.casilla), std::string(a.indicacion)}; break;
    // Four elements are sent, the last three empty; only the first carries the box's text.
    case Parametros::OtrosIngresos: p.parametros = {m.Texto(a.casilla), "", "", ""}; break;
  }
  return p;
}

// Returns the key to type, possibly changed to its capital, or 0 to refuse it. Letters are raised
// before the filter because the filter admits only A to Z: "a" in box 211 is typed as "A".
int ReglaTecla(const Modelo& m, int casilla, int tecla) {
  const auto alfanumerico = [](int c) { return EsMayuscula(c) || EsDigito(c); };
  switch (casilla) {
    case 291: return Util().FiltraNumerico(tecla, true, false, false);
    case 137: return Filtra(tecla, [](int c) { return c == '1' || c == '2'; });
    case 211:
    case 212:
    case 225:
      return Filtra(Mayuscula(tecla), [&](int c) { return alfanumerico(c) || Uno(c, "-./ "); });
    case 226: {
      // The 71st character of the combo's text selects the rule: 0 admits letters and digits,
      // another number digits only. A shorter text gives an empty Mid, which Val reads as 0, so
      // letters are admitted then too.
      const double tipoDato = vb::Val(vb::Mid(m.ComboTexto(Control::cboTipDocRepLegal), 71, 1));
      if (tipoDato == 0) return Filtra(Mayuscula(tecla), alfanumerico);
      return Filtra(Mayuscula(tecla), EsDigito);
    }
    case 201:
    case 216:
    case 222:
    case 227: return Filtra(Mayuscula(tecla), [&](int c) { return alfanumerico(c) || c == ' '; });
    // Digits only, so a minus sign, comma or decimal point cannot be typed in the remaining boxes.
    default: return Filtra(tecla, EsDigito);
  }
}

// `tecla` is both input and result: on return it holds the key the control should type, or 0 for
// none. The callbacks in `s` may be unset, so each is tested before it is called.
void TxtValor_KeyPress(Modelo& m, const ServiciosTeclas& s, int casilla, int& tecla) {
  const CasillaAsistida* asistida = Asistida(casilla);
  // Enter moves on at once but does not return; the key still goes through the rule below.
  // Assisted boxes are left out because they move on after their window.
  if (tecla == kEnter && !asistida && s.enterComoTab) s.enterComoTab();

  if (asistida && (EsDigito(tecla) || tecla == kBackspace || tecla == kEnter)) {
    const jet::Value total = s.abreDetalle ? s.abreDetalle(PeticionDe(m, *asistida)) : jet::Value();
    // A null total leaves the box's text as it was, but the focus steps below still run.
    if (!total.isNull()) {
      m.SetTexto(casilla, TextoDeResultado(total));
      // The plain total is stored first, so its change runs the box's chain before the text is
      // rewritten as a deduction: "1234" becomes "(1,234)".
      if (asistida->deduccionInmediata) m.SetTexto(casilla, vb::Format(std::string_view(m.Texto(casilla)), kPicDeduccion));
    }
    if (s.eventosPendientes) s.eventosPendientes();
    // The focus is set on this box before enterComoTab, so that the move to the next one starts
    // here and not from wherever the window left it.
    m.focoCasilla = casilla;
    m.focoControl.clear();
    if (s.eventosPendientes) s.eventosPendientes();
    if (s.enterComoTab) s.enterComoTab();
    // The assistant has given the box its text: the key that opened it types nothing more.
    tecla = 0;
    // Without its assistant window (the dispatcher has said so) nothing changed.
    if (m.AsistenteDisponible && !m.AsistenteDisponible(casilla)) return;
  } else if (casilla == 291 && tecla == '.' && m.Texto(291).find('.') != std::string::npos) {
    // A second decimal point, as after "12.5", is dropped, and the return leaves the text and
    // AlgunCambio untouched.
    tecla = 0;
    return;
  } else {
    // Assisted boxes come here too with keys that do not open their window: a letter is refused in
    // 301 but admitted in 227, which has its own rule.
    tecla = ReglaTecla(m, casilla, tecla);
  }

  if (casilla == 137) {
    // The box holds one character: an accepted key replaces it, so that the option kept
    // beside it is always what the box shows.
    // The option is set before the text, whose chain reads it.
    if (tecla != 0) {
      std::string opcion = tecla == kBackspace ? std::string() : vb::Chr(tecla);
      m.SetRespuesta(137, opcion);
      m.SetTexto(137, std::move(opcion));
      // The character is already in the box; passing the key on would type it a second time.
      tecla = 0;
    }
    // Runs for refused keys as well, and after the text's chain, so the stored option ends equal
    // to the text the box finally holds.
    m.SetRespuesta(137, vb::Trim(m.Texto(137)));
  }

  m.SetTexto(casilla, vb::LTrim(m.Texto(casilla)));
  // Set for refused keys too; only the two early returns above skip it.
  m.AlgunCambio = true;
}

void TxtValor_DblClick(Modelo& m, const ServiciosTeclas& s, int casilla) {
  // Without this test the Enter sent below would act as a Tab on a box that has no window.
  if (!Asistida(casilla)) return;
  int tecla = kEnter;
  TxtValor_KeyPress(m, s, casilla, tecla);
}

}  // namespace declaracion
