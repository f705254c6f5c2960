// The buttons of the annex sections of the common scheme: one generic handler over the
// section's descriptor (anexos.h). The vehicles' list is bound again to the current taxpayer of
// a new declaration before any of its buttons acts.
#include <string>
#include <vector>

#include "anexos.h"
#include "copias_trabajo.h"
#include "declaracion_en_curso.h"
#include "modal_host.h"
#include "puerto_trabajo.h"
#include "shared_state.h"

namespace declaracion {

using C = Control;

namespace {

// The current row is empty: no row is current, or its first layout column holds nothing.
bool FilaVacia(const Controlador& c, const RegistroAnexo& s, const ControlDatos& dta) {
  return FilaActual(c, s.grilla, dta) < 0 || Celda(c, s.grilla, dta, s.primeraColumna).toText().empty();
}

// The rows the section's detail window edits.
esquema::Aviso FilasDe(const Controlador& c, const RegistroAnexo& s) {
  return {std::string(s.tabla), esquema::Copia::Trabajo, c.form.ClaveTrabajo(c.m.sRuc)};
}

std::vector<std::string> Arreglo(const Controlador& c, const RegistroAnexo& s, const ControlDatos& dta,
                                 const std::vector<ElementoParametro>& elementos) {
  std::vector<std::string> out;
  for (const ElementoParametro& e : elementos)
    out.push_back(e.columna.empty() ? std::string(e.texto) : Celda(c, s.grilla, dta, e.columna).toText());
  return out;
}

// After an action: the first row current, then the remembered one where the section keeps it
// (the last row when the remembered one is gone).
void Coloca(Controlador& c, const RegistroAnexo& s, const ControlDatos& dta, int recordada) {
  const long filas = dta.RecordCount();
  int fila = filas > 0 ? 0 : -1;
  const bool mantiene = (s.posicion == Colocacion::SobreCero && recordada > 0) ||
                        (s.posicion == Colocacion::Recordada && recordada >= 0);
  if (filas > 0 && mantiene) fila = recordada < filas ? recordada : static_cast<int>(filas - 1);
  c.fila[s.grilla] = fila;
}

void Nuevo(Controlador& c, const RegistroAnexo& s, ControlDatos& dta) {
  AbreDetalle(c, c.m.sRuc, 1, s.clave, Arreglo(c, s, dta, s.nuevo), OpcionDeSeccion(s.botones, 0), FilasDe(c, s));
  Coloca(c, s, dta, 0);
}

void Modificar(Controlador& c, const RegistroAnexo& s, ControlDatos& dta) {
  switch (s.rehusoModificar) {
    case RehusoModificar::Mensajes:
      if (dta.RecordCount() == 0) return Rehusa("No existen datos para modificar.");
      if (FilaVacia(c, s, dta)) return Rehusa("Tiene que seleccionar el registro a modificar.");
      break;
    case RehusoModificar::AlFinal:
      if (FilaActual(c, s.grilla, dta) < 0) return;
      break;
    case RehusoModificar::SinValor:
      if (Celda(c, s.grilla, dta, s.columnaSinValor).isNull()) return;
      break;
  }
  const int recordada = FilaActual(c, s.grilla, dta);
  AbreDetalle(c, c.m.sRuc, 2, s.clave, Arreglo(c, s, dta, s.modificar), OpcionDeSeccion(s.botones, 1),
              FilasDe(c, s));
  Coloca(c, s, dta, recordada);
}

void Eliminar(Controlador& c, const RegistroAnexo& s, ControlDatos& dta) {
  if (!s.sinFilasEliminar.empty() && dta.RecordCount() == 0) return Rehusa(s.sinFilasEliminar);
  if (FilaVacia(c, s, dta)) return Rehusa(s.filaVaciaEliminar);
  if (ui::MsgBox(s.preguntaEliminar, s.estiloEliminar, kTituloFrm911) != ui::vbYes) {
    if (s.declinadoPosiciona) Coloca(c, s, dta, 0);
    return;
  }
  SeleccionFilas b = FilasSeccion(c, s);
  // The row's own key values, as stored (a date compares as the date it is).
  for (std::string_view columna : s.columnasEliminar)
    b.donde.emplace_back(std::string(columna), Celda(c, s.grilla, dta, columna));
  if (c.trabajo.Borra({b})) c.m.AlgunCambio = true;
  Coloca(c, s, dta, 0);
}

void BotonSeccion(Controlador& c, const RegistroAnexo& s, int indice) {
  ControlDatos& dta = c.form.Datos().Busca(s.datos);
  // The taxpayer of a new declaration may have changed since the list was bound.
  if (s.botones == C::cmdVehiculos && c.m.iAccion == 0 && dta.Base())
    copias_trabajo::EnlazaVehiculos(*dta.Base(), c.form.ClaveTrabajo(c.m.sRuc), dta);
  switch (indice) {
    case 0:
      return Nuevo(c, s, dta);
    case 1:
      return Modificar(c, s, dta);
    case 2:
      return Eliminar(c, s, dta);
    default:
      return;
  }
}

template <std::size_t I>
void Boton(Controlador& c, int indice) {
  BotonSeccion(c, RegistrosAnexo()[I], indice);
}

}  // namespace

std::span<const EnlaceEvento> EventosAnexosBotones() {
  static const std::vector<EnlaceEvento> tabla =
      EnlacesPorRegistro([]<std::size_t I>(std::integral_constant<std::size_t, I>) {
        return EnlaceEvento{RegistrosAnexo()[I].botones, Evento::Click, Boton<I>};
      });
  return tabla;
}

}  // namespace declaracion
