/*
 * Sets check boxes and combos, presses one button and queues location codes from text lines, then
 * prints the state that the questions are left in. A line's control is resolved and checked before
 * the model's setters or the controller's click are called, and the result tells whether the line
 * was recognised apart from why it was refused. Codes wait in the selector until a picker asks for
 * one, so a ubigeo line has to precede the click that consumes it. Printing walks the catalogue of
 * controls and picks the format by kind.
 */
#include "lineas_preguntas.h"

#include <charconv>

#include "controles.h"
#include "shared_state.h"
#include "vb.h"

namespace casillas {
namespace {

using declaracion::Control;
using declaracion::DefControl;
using declaracion::Modelo;
using declaracion::TipoControl;

// The text with its blanks trimmed and each run of blanks inside it made one.
std::string Compacta(std::string_view texto) {
  // A blank is kept only after a character that is not one, which drops the leading blanks; at
  // most one is left at the end and is popped. "  A   B " gives "A B". Only the space counts as a
  // blank, not the tab.
  std::string out;
  for (char ch : texto) {
    if (ch == ' ') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// "NOMBRE" or "NOMBRE(i)": the declared control of that kind and the index (the control's
// own for a single one); or why not.
struct Nombrado {
  // Null exactly when `error` holds a reason: the refusals made after the lookup reset it, so
  // callers need to test only this pointer.
  const DefControl* d = nullptr;
  int indice = 0;
  std::string error;
};

Nombrado Nombra(std::string_view nombre, TipoControl tipo, std::string_view tipoTexto) {
  Nombrado n;
  std::string_view base = nombre;
  std::optional<int> indice;
  // Without a closing parenthesis at the end the whole text is taken as the name, and the
  // catalogue lookup decides on it.
  if (const auto abre = nombre.find('('); abre != std::string_view::npos && nombre.ends_with(')')) {
    base = nombre.substr(0, abre);
    // The 2 takes off both parentheses: in "chk(12)" the opening one is at 3 and the size is 7,
    // which leaves 2 characters, "12".
    const std::string_view digitos = nombre.substr(abre + 1, nombre.size() - abre - 2);
    int i = 0;
    const auto [fin, error] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), i);
    if (digitos.empty() || error != std::errc() || fin != digitos.data() + digitos.size()) {
      n.error = "\"" + std::string(digitos) + "\" no es un índice";
      return n;
    }
    indice = i;
  }
  try {
    n.d = &declaracion::BuscaControl(base);
  } catch (const std::out_of_range&) {
    n.error = "el control " + std::string(base) + " no existe";
    return n;
  }
  if (n.d->tipo != tipo) {
    n.error = std::string(base) + " no es " + std::string(tipoTexto);
    n.d = nullptr;
    return n;
  }
  const bool arreglo = n.d->Arreglo();
  // Refuses both mismatches: an array named without an index, which would leave the element open,
  // and a single control named with one.
  if (arreglo != indice.has_value()) {
    n.error = arreglo ? std::string(base) + " es un arreglo: se nombra NOMBRE(i)" : std::string(base) + " no es un arreglo";
    n.d = nullptr;
    return n;
  }
  // A single control gets its own declared index, so the callers pass an index to the setters in
  // the same way for both forms.
  n.indice = indice.value_or(n.d->primero);
  if (!n.d->Indice(n.indice)) {
    n.error = std::string(base) + " no tiene el elemento " + std::to_string(n.indice);
    n.d = nullptr;
  }
  return n;
}

// Runs every check before SetCheck, so a refused line leaves the model untouched.
std::optional<std::string> Check(std::string_view resto, Modelo& m) {
  const auto igual = resto.find('=');
  if (igual == std::string_view::npos) return "se esperaba check NOMBRE=valor";
  const Nombrado n = Nombra(vb::Trim(resto.substr(0, igual)), TipoControl::Check, "una marca");
  if (!n.d) return n.error;
  const std::string valor = vb::Trim(resto.substr(igual + 1));
  // Only these three one-character texts pass, which is what makes the subtraction below valid:
  // "2" gives 2. Something like "01" is refused.
  if (valor != "0" && valor != "1" && valor != "2") return "el valor de una marca es 0, 1 o 2";
  m.SetCheck(n.d->id, n.indice, valor[0] - '0');
  return std::nullopt;
}

// The item whose text, its blanks compacted, is the given one; an empty text clears the
// selection; any other text is typed into the combo.
std::optional<std::string> Combo(std::string_view resto, Modelo& m) {
  // The first "=" ends the name, so the text of an item may itself contain that sign.
  const auto igual = resto.find('=');
  if (igual == std::string_view::npos) return "se esperaba combo NOMBRE=texto";
  const Nombrado n = Nombra(vb::Trim(resto.substr(0, igual)), TipoControl::Combo, "una lista");
  if (!n.d) return n.error;
  const std::string texto(resto.substr(igual + 1));
  const std::string buscado = Compacta(texto);
  // Tested before the items, so a text made only of blanks clears the selection even if the list
  // has a blank item.
  if (buscado.empty()) {
    m.SetComboListIndex(n.d->id, -1);
    return std::nullopt;
  }
  const auto& items = m.ComboItems(n.d->id);
  // Both sides are compacted, so items padded to align columns can be given with single blanks.
  // When several items compact to the same text, the first one is selected.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (Compacta(items[i]) == buscado) {
      m.SetComboListIndex(n.d->id, static_cast<int>(i));
      return std::nullopt;
    }
  }
  // The text goes in as given, not compacted, so its leading and repeated blanks are kept.
  m.EditaComboTexto(n.d->id, texto);
  return std::nullopt;
}

char Letra(bool si, char letra) { return si ? letra : '-'; }

}  // namespace

// Takes the oldest queued code and removes it, so each one serves a single picker. With none
// queued it returns false, as a cancelled window, and leaves `codigo` unchanged.
bool SelectorUbigeo::Elige(const std::string& titulo, std::ostream& out, std::string& codigo) {
  out << "VENTANA " << titulo << " -> ";
  if (codigos.empty()) {
    out << "Cancelar\n";
    return false;
  }
  codigo = codigos.front();
  codigos.pop_front();
  out << codigo << "\n";
  return true;
}

// A result that starts with true means the line belongs here, even when a reason follows. The
// controller is needed only by click and the selector only by ubigeo, so check and combo lines
// work with both null.
ResultadoLinea LineaPreguntas(std::string_view linea, Modelo& m, declaracion::Controlador* c,
                              SelectorUbigeo* selector) {
  const std::string recortada = vb::Trim(linea);
  if (linea.starts_with("check ")) return {true, Check(linea.substr(6), m)};
  if (linea.starts_with("combo ")) return {true, Combo(linea.substr(6), m)};
  if (linea.starts_with("click ")) {
    const std::string nombre = vb::Trim(linea.substr(6));
    if (nombre != "CmdZona1") return {true, "se esperaba click CmdZona1"};
    if (!c) return {true, "el controlador no está disponible"};
    c->Click(Control::CmdZona1);
    return {true, std::nullopt};
  }
  // Matched on the trimmed line, so leading blanks are allowed here, unlike in the three forms
  // above. At most one blank may stand before the "=".
  if (recortada.starts_with("ubigeo=") || recortada.starts_with("ubigeo =")) {
    const std::string codigo = vb::Trim(recortada.substr(recortada.find('=') + 1));
    if (codigo.empty()) return {true, "se esperaba ubigeo=CÓDIGO"};
    if (!selector) return {true, "el selector de ubigeo no está disponible"};
    // Codes add up: two of these lines before one picker leave the second code for the next
    // picker.
    selector->codigos.push_back(codigo);
    return {true, std::nullopt};
  }
  // The default result leaves the line unclaimed, for the caller to deal with.
  return {};
}

// Elements are numbered from the control's first index, so one declared with first 1 and count 3
// prints 1 to 3; tabs are numbered from 0. Each flag keeps its place, with "-" when it is off: an
// enabled option that is not selected prints "-E".
void ImprimePreguntas(const Modelo& m, std::ostream& out) {
  for (const DefControl& d : declaracion::kControles) {
    const std::string nombre(d.nombre);
    switch (d.tipo) {
      case TipoControl::Opciones:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i)
          out << nombre << "(" << i << ")|" << Letra(m.OpcionSel(d.id, i), 'S') << Letra(m.Enabled(d.id, i), 'E')
              << "\n";
        break;
      case TipoControl::Check:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i)
          out << (d.Arreglo() ? nombre + "(" + std::to_string(i) + ")" : nombre) << "|" << m.Check(d.id, i) << "|"
              << Letra(m.Enabled(d.id, i), 'E') << "\n";
        break;
      case TipoControl::Combo:
        out << nombre << "|" << m.ComboTexto(d.id) << "|" << Letra(m.Enabled(d.id), 'E')
            << Letra(m.FondoDe(d.id) == declaracion::Fondo::Boton, 'B') << "\n";
        break;
      case TipoControl::Pestanas:
        for (int t = 0; t < d.cuantos; ++t)
          out << nombre << "(" << t << ")|" << Letra(m.TabVisible(d.id, t), 'V') << Letra(m.Enabled(d.id, t), 'E')
              << "\n";
        break;
      // Controls of the other kinds print nothing here.
      default:
        break;
    }
  }
  for (int n : Modelo::CasillasRespuesta()) out << "sCasilla" << n << "=" << m.Respuesta(n) << "\n";
  // The rate is read from a global and the location code from the model, though both are printed
  // with the same kind of label.
  out << "gsTasaRenta=" << gsTasaRenta << "\n"
      << "gsUbigeo=" << m.sUbigeo << "\n";
}

// States the accepted words, values and blank handling of LineaPreguntas, Check and Combo, so a
// change to their parsing has to be made here too.
std::string AyudaPreguntas() {
  return "  check NOMBRE=v     pone la marca NOMBRE (NOMBRE(i) en un arreglo: chkItanPagos(0)) en v:\n"
         "                     0, 1 o 2 (gris); un valor distinto corre su Click.\n"
         "  combo NOMBRE=texto elige el elemento de la lista NOMBRE cuyo texto es ese (los blancos\n"
         "                     seguidos cuentan como uno) y corre su Click; vacío, la deja sin\n"
         "                     elemento (también corre su Click); otro texto se escribe en ella y\n"
         "                     corre su Change.\n"
         "  click CmdZona1     pulsa el botón Ubigeo: abre el selector de ubigeo de la zona elegida,\n"
         "                     \"VENTANA Ubigeo Zona z -> código\" (o \"-> Cancelar\").\n"
         "  ubigeo=CODIGO      el código que acepta el siguiente selector de ubigeo; sin uno dado,\n"
         "                     el selector se cancela.\n";
}

// Describes the letters and separators that ImprimePreguntas writes; the two have to change
// together.
std::string AyudaSalidaPreguntas() {
  return "Después, las preguntas: por cada botón de opción \"NOMBRE(i)|SE\" (S elegido, E habilitado),\n"
         "por cada marca \"NOMBRE|v|E\", por cada lista \"NOMBRE|texto|EB\" (B fondo de botón), por\n"
         "cada pestaña de SSTab1 a SSTab7 \"SSTabN(t)|VE\" (V visible, E habilitada), cada campo de\n"
         "respuesta \"sCasillaNNN=valor\", gsTasaRenta y gsUbigeo.\n";
}

}  // namespace casillas
