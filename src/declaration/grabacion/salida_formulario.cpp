/*
 * Decides what leaving the declaration form does to the stored rows and to the shared state. The
 * exit command first compares the tax box with its stored value, then offers to save, and last
 * deletes a new declaration that was never saved. Each write commits on its own, so an earlier one
 * stands when a later step fails. Shared state is reset only after the database work has
 * succeeded.
 */
#include "salida_formulario.h"

#include <string>

#include "cadena.h"
#include "datos_formulario.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "reglas_casillas.h"
#include "recordset.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {

bool MarcaImpuestoCambiado(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view texto113) {
  const std::string pantalla = vb::Format(texto113, kPicEntero);
  const auto [donde, params] = clave.Donde();

  // The box number goes last because its placeholder follows those of the key; `params` stays as
  // it is for the CAB query below.
  jet::Params conCasilla = params;
  conCasilla.emplace_back(std::string("113"));
  jet::Recordset det =
      db.OpenSnapshot("SELECT i_valor FROM " + clave.Tabla("DET") + " WHERE " + donde + " AND CASILLA = ?", conCasilla);
  // Both sides pass through the same picture, so only a difference that it shows counts. With no
  // stored row, any non-empty screen text is a change.
  const std::string almacenado = det.Eof() ? std::string() : vb::Format(std::string_view(det["i_valor"].toText()), kPicEntero);
  det.Close();
  if (pantalla == almacenado) return false;

  jet::Transaction transaccion(db);
  jet::Recordset cab = db.OpenDynaset(clave.Tabla("CAB"), donde, params);
  // Without a header there is nothing to mark: the result is false although the amounts differ.
  if (cab.Eof()) return false;
  cab.Edit();
  cab.Fields("ESTADO") = kEstadoInconsistente;
  // Computed after ESTADO is assigned, while the row is being edited, so the code is taken from a
  // row that already holds the new state.
  cab.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(cab, 5);
  cab.Update();
  cab.Close();
  transaccion.Commit();
  return true;
}

bool BorraNuncaGrabada(jet::Database& db, const esquema::ClaveDeclaracion& clave) {
  const auto [donde, params] = clave.Donde();
  jet::Params conMarca = params;
  conMarca.emplace_back(std::string("0"));
  // The lookup is null when no header matches, so a missing header and one with another code both
  // delete nothing.
  const bool nuncaGrabada =
      !db.Lookup("SELECT 1 FROM " + clave.Tabla("CAB") + " WHERE " + donde + " AND cNumero = ?", conMarca).isNull();
  if (!nuncaGrabada) return false;

  jet::Transaction transaccion(db);
  for (const char* familia : {"CAB", "DET", "ACTA"})
    db.Execute("DELETE FROM " + clave.Tabla(familia) + " WHERE " + donde, params);
  transaccion.Commit();
  return true;
}

namespace {

// The stored tax box is checked for a stored declaration opened to be modified, unless it is
// exonerated or it rectifies the ITF alone.
bool RevisaImpuesto(const Modelo& m) {
  if (m.bHistorico || giOpcionMenu != 1 || !m.OpcionSel(Control::OptTipoCont, 0)) return false;
  const bool soloItf =
      m.OpcionSel(Control::OptRectifica, 1) && m.Check(Control::ChkITF) == 1 && m.Check(Control::ChkRenta) == 0;
  return !soloItf;
}

}  // namespace

bool CmdCancelar_Click(Modelo& m, jet::Database& db, const esquema::ClaveDeclaracion& abierta,
                       const ServiciosSalida& s) {
  giEstadoValidacion = 3;
  try {
    if (RevisaImpuesto(m)) {
      const auto clave = esquema::ClaveDeclaracion::Trabajo(vb::Trim(m.TextoControl(Control::txtNumRUC)),
                                                            abierta.Periodo(), abierta.Formulario());
      // Committed before the question below, so the mark remains even if the user answers No or
      // the save stops.
      MarcaImpuestoCambiado(db, clave, m.Texto(113));
    }

    if (!gbRecupera && m.AlgunCambio) {
      const int respuesta = ui::MsgBox("¿La declaración ha sido modificada, desea guardar los cambios?",
                                       ui::vbQuestion + ui::vbYesNo, kTituloFrm911);
      if (respuesta == ui::vbYes) {
        // A completed save returns from this branch and never reaches the deletion below.
        if (!s.grabar()) return false;
        m.sUbigeo.clear();
        gaDistribucion.Limpia();
        return true;
      }
    }

    // Only the taxpayer a new declaration accepted: another one picked and refused keeps
    // whatever it has stored.
    if (m.iAccion == 0 && m.sPuedeRegistrar == "S" && !vb::Trim(m.sRuc).empty())
      BorraNuncaGrabada(db, esquema::ClaveDeclaracion::Trabajo(vb::Trim(m.sRuc), abierta.Periodo(), abierta.Formulario()));
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloFrm911);
    return false;
  }

  if (s.barraEstado) s.barraEstado("", "", abierta.Periodo(), abierta.Formulario());
  m.sUbigeo.clear();
  if (s.datos) s.datos->Libera();
  gaDistribucion.Limpia();
  return true;
}

}  // namespace declaracion
