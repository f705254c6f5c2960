// The two annex sections with rules of their own: the non-domiciled beneficiaries of deductible
// expenses (stored rows, not a working copy; the detail window takes the selected row through
// shared variables; a delete also removes the beneficiary's expenses, stored and working, in
// one transaction) and the principal partners (at most 100 through "&Nuevo", and an import).
#include <string>
#include <vector>

#include "anexos.h"
#include "declaracion_en_curso.h"
#include "modal_host.h"
#include "puerto_trabajo.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {

using C = Control;

namespace {

// Makes No the default button, so pressing Enter at either deletion question deletes nothing.
constexpr int kPreguntaNoPorDefecto = ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2;

// Gives a cell as text for the detail windows' arguments; the deletions pass on the jet::Value
// from Celda itself, without this conversion.
std::string Texto(const Controlador& c, Control grilla, const ControlDatos& dta, std::string_view campo) {
  return Celda(c, grilla, dta, campo).toText();
}

// The rows each detail window edits: the beneficiaries' stored ones, the partners' working ones.
esquema::Aviso NoDomiciliados(const Controlador& c) {
  return {"F909NODOMIC", esquema::Copia::Clave, ClaveNoDomiciliados(c)};
}
esquema::Aviso Socios(const Controlador& c) {
  return {"TMPF909SOCIOS", esquema::Copia::Trabajo, c.form.ClaveTrabajo(c.m.sRuc)};
}

// ---- Non-domiciled beneficiaries ----

void cmdNoDomic_Click(Controlador& c, int indice) {
  ControlDatos& dta = c.form.Datos().dtaNoDomiciliados;
  constexpr C grilla = C::grdGastos;
  // 0 is new, 1 modify and 2 delete. The deletion below has no index test of its own, so without
  // this guard any other index would fall through to it.
  if (indice < 0 || indice > 2) return;
  // The same taxpayer number goes to the detail window and into the deletion's key, so both work
  // on one declaration's rows.
  const std::string ruc = RucNoDomiciliados(c.m);
  if (indice == 0) {
    // Here mode 0 adds and 1 modifies, while frmDetalleSocios takes 1 to add and 2 to modify; the
    // numbers can't be swapped between the windows.
    AbreDetalle(c, ruc, 0, "frmNoDomic", {"", ""}, OpcionDeSeccion(C::cmdNoDomic, 0), NoDomiciliados(c));
    return ColocaPrimera(c, grilla, dta);
  }
  // Modifying and deleting both read the current row's cells, so without one the click ends with
  // no message.
  if (FilaActual(c, grilla, dta) < 0) return;
  if (indice == 1) {
    // The row travels in this structure; the window's own argument list stays as empty as for a
    // new beneficiary.
    NoDomiciliadoElegido elegido{Texto(c, grilla, dta, "tipo_doc"),     Texto(c, grilla, dta, "nro_doc"),
                                 Texto(c, grilla, dta, "Beneficiario"), Texto(c, grilla, dta, "cod_pais"),
                                 Texto(c, grilla, dta, "direccion"),    Texto(c, grilla, dta, "No_retencion")};
    AbreDetalle(c, ruc, 1, "frmNoDomic", {"", ""}, OpcionDeSeccion(C::cmdNoDomic, 1), NoDomiciliados(c),
                std::move(elegido));
    return ColocaPrimera(c, grilla, dta);
  }
  if (ui::MsgBox("Si Elimina los datos de No domiciliados eliminará también el detalle de Gastos. ¿Confirma que va "
                 "a eliminar?",
                 kPreguntaNoPorDefecto, kTituloFrm911) != ui::vbYes)
    return;
  const esquema::ClaveDeclaracion clave = c.form.ClaveTrabajo(ruc);
  const jet::Value tipo = Celda(c, grilla, dta, "tipo_doc"), numero = Celda(c, grilla, dta, "nro_doc");
  // Expenses are matched by document type and number alone; the beneficiary's row must also have
  // SEMANA 0.
  const esquema::Igualdades gastos{{"tipo_doc", tipo}, {"nro_doc", numero}};
  // The beneficiary and its expenses, in the working copy and in the stored table, or none.
  if (c.trabajo.Borra({{"F909NODOMIC", clave, {{"SEMANA", jet::Value(0)}, {"TIPO_DOC", tipo}, {"NRO_DOC", numero}},
                        esquema::Copia::Clave},
                       {"F909GNDOMRRTA", clave, gastos, esquema::Copia::Trabajo},
                       {"F909GNDOMRRTA", clave, gastos, esquema::Copia::Clave}}))
    c.m.AlgunCambio = true;
  // Runs even when Borra returned false; in that case AlgunCambio keeps its earlier value.
  ColocaPrimera(c, grilla, dta);
}

// ---- Principal partners ----

void cmdSocios_Click(Controlador& c, int indice) {
  ControlDatos& dta = c.form.Datos().dtaSocios;
  constexpr C grilla = C::grdPricipalesSocios;
  Modelo& m = c.m;
  switch (indice) {
    case 0:
      // With 99 partners the window still opens; with 100 the message appears instead, and the
      // break still leads to ColocaPrimera.
      if (dta.RecordCount() < 100) {
        AbreDetalle(c, m.sRuc, 1, "frmDetalleSocios", {"", "", ""}, OpcionDeSeccion(C::cmdSocios, 0), Socios(c));
      } else {
        ui::MsgBox(" Solo deben registrarse los 100 principales socios. Estan registrados " +
                       std::to_string(dta.RecordCount()),
                   ui::vbCritical, kTituloFrm911);
      }
      break;
    case 1:
      if (dta.RecordCount() == 0) {
        ui::MsgBox(" No existen registros para modificar", ui::vbCritical, kTituloFrm911);
        return;
      }
      AbreDetalle(c, m.sRuc, 2, "frmDetalleSocios",
                  {Texto(c, grilla, dta, "tipo_socio"), Texto(c, grilla, dta, "tipo_doc_socio"),
                   Texto(c, grilla, dta, "nro_doc_socio")},
                  OpcionDeSeccion(C::cmdSocios, 1), Socios(c));
      break;
    case 2: {
      // The row is tested before its cell is read, and a row with an empty tipo_socio counts as no
      // selection.
      if (FilaActual(c, grilla, dta) < 0 || Texto(c, grilla, dta, "tipo_socio").empty())
        return Rehusa("Tiene que seleccionar registro a eliminar.");
      if (ui::MsgBox("Desea eliminar los datos del socio ?", kPreguntaNoPorDefecto, kTituloFrm911) != ui::vbYes) return;
      esquema::Igualdades socio;
      // Each name serves both as the grid column read and as the table column compared. All three
      // must match, so a partner with the same number but another document type stays.
      for (std::string columna : {"tipo_socio", "tipo_doc_socio", "nro_doc_socio"})
        socio.emplace_back(columna, Celda(c, grilla, dta, columna));
      if (c.trabajo.Borra({{"TMPF909SOCIOS", c.form.ClaveTrabajo(m.sRuc), std::move(socio)}}))
        m.AlgunCambio = true;
      return ColocaPrimera(c, grilla, dta);
    }
    case 3:
      // The window receives the current count as text, "37" for 37 rows; the limit of 100 isn't
      // tested here.
      AbreDetalle(c, m.sRuc, 1, "frmImportarSocios", {std::to_string(dta.RecordCount())},
                  OpcionDeSeccion(C::cmdSocios, 3), Socios(c));
      break;
    default:
      return;
  }
  ColocaPrimera(c, grilla, dta);
}

const EnlaceEvento kPropios[] = {
    {C::cmdNoDomic, Evento::Click, cmdNoDomic_Click},
    {C::cmdSocios, Evento::Click, cmdSocios_Click},
};

}  // namespace

// The span points at a static array, so it stays valid after the return.
std::span<const EnlaceEvento> EventosAnexosPropios() { return kPropios; }

}  // namespace declaracion
