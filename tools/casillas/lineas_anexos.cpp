/*
 * Turns one line of driver text into a button press, a row change or a double click on an annex
 * section, dispatched through the form's controller so that its own handlers run. The line is
 * matched by prefix, its control name is resolved in the catalogue and its number is parsed;
 * nothing is dispatched until these checks pass. The printing half finds a grid's data control
 * with the same lookup that bounds the row numbers, so the counts it shows are the ones a grid
 * line is checked against. Detail windows reach the output through a callback that is installed
 * separately on the controller.
 */
#include "lineas_anexos.h"

#include <charconv>
#include <stdexcept>

#include "anexos.h"
#include "formulario911.h"
#include "grillas_formulario.h"
#include "modal_host.h"
#include "vb.h"

namespace casillas {
namespace {

using declaracion::Control;
using declaracion::DefControl;
using declaracion::TipoControl;

// The grids the form lists beyond the grid descriptors, with their data controls.
constexpr std::pair<std::string_view, std::string_view> kOtrasGrillas[] = {
    {"grdGastos", "dtaNoDomiciliados"},
    {"grdDistribucion", "dtaDistribucionUtilidades"},
};

// Tries the short table first and the grid descriptors after it. Null means that neither gives a
// data control; the callers then count zero rows.
const declaracion::ControlDatos* DatosDe(const declaracion::Controlador& c, Control grilla) {
  const std::string_view nombre = declaracion::Def(grilla).nombre;
  declaracion::DatosFormulario& datos = c.form.Datos();
  for (const auto& [g, d] : kOtrasGrillas)
    if (g == nombre) return &datos.Busca(d);
  try {
    return &datos.Busca(declaracion::BuscaGrilla(nombre).datos);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

std::optional<int> Entero(std::string_view texto) {
  int n = 0;
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  // from_chars stops at the first character that is not a digit, so the end must be compared too:
  // "12a" parses 12 but stops at the "a" and is refused. "-1" is accepted, which the grid rows
  // need.
  if (texto.empty() || error != std::errc() || fin != texto.data() + texto.size()) return std::nullopt;
  return n;
}

// The control named, of the kind asked.
std::optional<std::string> Busca(std::string_view nombre, TipoControl tipo, const DefControl*& d) {
  try {
    d = &declaracion::BuscaControl(nombre);
  } catch (const std::out_of_range&) {
    return "el control " + std::string(nombre) + " no existe";
  }
  if (d->tipo != tipo)
    return std::string(nombre) + (tipo == TipoControl::Boton ? " no es un arreglo de botones" : " no es una grilla");
  return std::nullopt;
}

std::optional<std::string> Boton(declaracion::Controlador& c, std::string_view nombre, std::string_view valor) {
  const DefControl* d = nullptr;
  if (auto error = Busca(nombre, TipoControl::Boton, d)) return error;
  const std::optional<int> i = Entero(vb::Trim(valor));
  if (!i) return "\"" + std::string(valor) + "\" no es un índice";
  // The index is checked against the declared range before the enabled state is asked for it. A
  // disabled button is refused without running its handler.
  if (!d->Indice(*i)) return std::string(nombre) + " no tiene el botón " + std::to_string(*i);
  if (!c.m.Enabled(d->id, *i)) return std::string(nombre) + "(" + std::to_string(*i) + ") está deshabilitado";
  if (!c.Click(d->id, *i)) return std::string(nombre) + " no tiene manejador";
  return std::nullopt;
}

std::optional<std::string> Grilla(declaracion::Controlador& c, std::string_view nombre, std::string_view valor) {
  const DefControl* d = nullptr;
  if (auto error = Busca(nombre, TipoControl::Grilla, d)) return error;
  const std::optional<int> fila = Entero(vb::Trim(valor));
  if (!fila) return "\"" + std::string(valor) + "\" no es una fila";
  const declaracion::ControlDatos* dta = DatosDe(c, d->id);
  const long filas = dta ? dta->RecordCount() : 0;
  // Row -1 stands for no current row and is accepted even for an empty grid. With 3 rows the range
  // is -1 to 2; with none, or without a data control, only -1 passes.
  if (*fila < -1 || *fila >= filas)
    return std::string(nombre) + " tiene " + std::to_string(filas) + " filas (fila -1 a " + std::to_string(filas - 1) +
           ")";
  // The object lives until the function returns, so it spans both the row change and the handler.
  // The row is stored before the event is raised, so that a handler reading c.fila finds the new
  // one.
  declaracion::Modelo::Evento evento(c.m);
  c.fila[d->id] = *fila;
  c.Dispara(d->id, declaracion::Evento::FilaCambia, *fila);
  return std::nullopt;
}

// The line carries no row and leaves c.fila as it stands, so a `grid` line has to come first when
// another row is meant.
std::optional<std::string> DobleClick(declaracion::Controlador& c, std::string_view nombre) {
  const DefControl* d = nullptr;
  if (auto error = Busca(nombre, TipoControl::Grilla, d)) return error;
  if (!c.Dispara(d->id, declaracion::Evento::DblClick)) return std::string(nombre) + " no tiene manejador";
  return std::nullopt;
}

char Letra(bool on) { return on ? 'E' : '-'; }

}  // namespace

std::optional<std::optional<std::string>> LineaAnexos(declaracion::Controlador* c, std::string_view linea) {
  std::string_view resto;
  enum { Ninguna, Button, Grid, Dblclick } tipo = Ninguna;
  // Each prefix ends in a blank, so a longer word that merely begins the same way is not taken. No
  // two prefixes can match one line, hence no break.
  for (const auto& [prefijo, t] : {std::pair{std::string_view("button "), Button}, std::pair{std::string_view("grid "), Grid},
                                   std::pair{std::string_view("dblclick "), Dblclick}}) {
    if (linea.starts_with(prefijo)) {
      tipo = t;
      resto = linea.substr(prefijo.size());
    }
  }
  // This nullopt empties the outer optional. The nullopt that the handlers return further down is
  // wrapped in a filled one instead, and so reads as applied.
  if (tipo == Ninguna) return std::nullopt;
  if (!c) return std::optional<std::string>("las secciones de anexo no están disponibles");
  if (tipo == Dblclick) return DobleClick(*c, vb::Trim(resto));
  const auto igual = resto.find('=');
  if (igual == std::string_view::npos)
    return std::optional<std::string>(tipo == Button ? "se esperaba button NOMBRE=índice" : "se esperaba grid NOMBRE=fila");
  const std::string nombre = vb::Trim(resto.substr(0, igual));
  const std::string_view valor = resto.substr(igual + 1);
  return tipo == Button ? Boton(*c, nombre, valor) : Grilla(*c, nombre, valor);
}

// The callback keeps a reference to `out`, so the stream must outlive its use by the controller.
// The call is written before the window is reported as unavailable, and the handler gets an empty
// value back.
void DetallesEnConsola(declaracion::Controlador& c, std::ostream& out) {
  c.abreDetalle = [&out](const declaracion::PeticionDetalle& p) {
    out << "DETALLE " << p.sObjeto << " iAccion=" << p.iAccion << " ruc=" << p.sRuc << " [";
    for (std::size_t i = 0; i < p.parametros.size(); ++i) out << (i ? "|" : "") << p.parametros[i];
    out << "]\n";
    ui::NotAvailable(p.queVe);
    return jet::Value();
  };
}

// The registered sections come first, then two pairs named by hand. A section of three buttons
// with only the first enabled prints "E--"; a grid without a data control prints filas=0 fila=-1.
void ImprimeAnexos(const declaracion::Controlador& c, std::ostream& out) {
  const auto linea = [&](Control botones, Control grilla) {
    const DefControl& b = declaracion::Def(botones);
    out << "ANEXO " << b.nombre << " ";
    for (int i = b.primero; i < b.primero + b.cuantos; ++i) out << Letra(c.m.Enabled(botones, i));
    out << " " << declaracion::Def(grilla).nombre << " " << Letra(c.m.Enabled(grilla));
    const declaracion::ControlDatos* dta = DatosDe(c, grilla);
    out << " filas=" << (dta ? dta->RecordCount() : 0) << " fila=" << (dta ? declaracion::FilaActual(c, grilla, *dta) : -1)
        << "\n";
  };
  for (const declaracion::RegistroAnexo& s : declaracion::RegistrosAnexo()) linea(s.botones, s.grilla);
  linea(Control::cmdNoDomic, Control::grdGastos);
  linea(Control::cmdSocios, Control::grdPricipalesSocios);
  out << "txtTotalNoSujeto=" << c.m.TextoControl(Control::txtTotalNoSujeto) << "\n";
}

}  // namespace casillas
