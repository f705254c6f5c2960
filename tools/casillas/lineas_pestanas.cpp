// The lines of the form's tabs: a tab chosen (its Click runs, as when the user or the form
// chooses it) and a control given the focus (its GotFocus runs, as the window raises it);
// and what the tabs and the mining and hydrocarbon annexes leave: the help topic, the default
// button, the REI flag and the annex totals.
#include <charconv>
#include <string>

#include "formulario911.h"
#include "interprete.h"
#include "shared_state.h"
#include "vb.h"

namespace casillas {

namespace {

using declaracion::Control;
using declaracion::DefControl;

const DefControl* Busca(const std::string& nombre) {
  try {
    return &declaracion::BuscaControl(nombre);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

}  // namespace

std::optional<std::string> LineaPestanas(declaracion::Formulario911* form, std::string_view linea) {
  const bool tab = linea.starts_with("tab "), foco = linea.starts_with("focus ");
  if (!tab && !foco) return std::nullopt;
  if (!form) return "el formulario no está disponible";
  declaracion::Modelo& m = form->m;
  if (foco) {
    const std::string nombre = vb::Trim(linea.substr(6));
    if (!Busca(nombre)) return "el control " + nombre + " no existe";
    declaracion::Modelo::Evento evento(m);
    m.focoCasilla = 0;
    m.focoControl = nombre;
    form->controlador().Dispara(Busca(nombre)->id, declaracion::Evento::GotFocus);
    return std::string();
  }
  const std::string resto(linea.substr(4));
  const auto igual = resto.find('=');
  if (igual == std::string::npos) return "se esperaba tab NOMBRE=índice";
  const std::string nombre = vb::Trim(resto.substr(0, igual)), indice = vb::Trim(resto.substr(igual + 1));
  const DefControl* d = Busca(nombre);
  if (!d) return "el control " + nombre + " no existe";
  if (d->tipo != declaracion::TipoControl::Pestanas) return nombre + " no es un control de pestañas";
  int i = -1;
  const auto [fin, error] = std::from_chars(indice.data(), indice.data() + indice.size(), i);
  if (indice.empty() || error != std::errc() || fin != indice.data() + indice.size() || !d->Indice(i))
    return nombre + " no tiene la pestaña " + indice + " (0 a " + std::to_string(d->cuantos - 1) + ")";
  declaracion::Modelo::Evento evento(m);
  m.SetTab(d->id, i);
  return std::string();
}

void ImprimePestanas(const declaracion::Modelo& m, std::ostream& out) {
  out << "HelpContextID=" << m.HelpContextID << "\n"
      << "botonDefecto=" << m.botonDefecto << "\n"
      << "gbReiAnexos=" << gbReiAnexos << "\n";
  for (Control c : {Control::txtSaldoFavorFisco, Control::txtSaldoFavorContrib, Control::txtTotalSaldoItanNoAplicado,
                    Control::txtTotalHidrocar})
    out << declaracion::Def(c).nombre << "=" << m.TextoControl(c) << "\n";
}

}  // namespace casillas
