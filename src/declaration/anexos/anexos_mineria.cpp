// The mining and hydrocarbon annexes of the declaration form: the two regime questions
// (OptMineria, OptHidrocarburos), which make the regimes exclusive, open the count boxes of the
// chosen one, show its annex tab, switch the tax-benefit question off and close the tabs of the
// ordinary tax; and the two annex lists' buttons (cmdMineria, cmdHidrocarburos): a new annex
// numbered after the highest annex of the list, the current one changed in its annex window
// (through the detail dispatcher), or deleted with its additions and deductions in one
// transaction; after each action the annex totals, the REI flag gbReiAnexos and box 142.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "anexos.h"
#include "controlador.h"
#include "declaracion_en_curso.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "puerto_trabajo.h"
#include "recordset.h"
#include "reglas_casillas.h"
#include "rutinas.h"
#include "shared_state.h"
#include "teclas_casillas.h"
#include "vb.h"

namespace declaracion {
namespace {

using C = Control;

// ---- The two regimes as data ----

struct Regimen {
  Control opcion;          // its question
  Control otra;            // the other regime's question
  std::vector<int> cajas;  // its count boxes
  std::vector<int> etiquetas;  // the labels of its count boxes (Label1)
  std::vector<Control> rotulos;  // the labels of its count boxes outside Label1
  int etiquetaPregunta;    // Label1 of its own question
  int etiquetaOtra;        // Label1 of the other question
  int tabPropio;           // its annex tab of SSTab3
  int tabOtro;
  std::vector<int> tabsImpuesto;  // SSTab1's tax tabs it disables
};

const Regimen kMineria{C::OptMineria, C::OptHidrocarburos, {228, 238}, {43}, {C::Label11}, 44, 41, 4, 5, {2, 3}};
const Regimen kHidrocarburos{C::OptHidrocarburos, C::OptMineria, {275, 276, 277}, {40, 42, 38}, {}, 41, 44, 5, 4,
                             {2}};

void SinBeneficios(Modelo& m) {
  m.SetEnabled(C::Label1, 6, false);
  m.QuitaOpcion(C::OptBeneficiosTrib);
  m.SetEnabled(C::OptBeneficiosTrib, 0, false);
  m.SetEnabled(C::OptBeneficiosTrib, 1, false);
  m.SetEnabled(C::Label1, 9, false);
  m.SetComboListIndex(C::cboBeneficiosTrib, -1);
  m.SetEnabled(C::cboBeneficiosTrib, false);
  m.SetFondo(C::cboBeneficiosTrib, Fondo::Boton);
  m.SetEnabled(C::Label1, 35, false);
  m.SetEnabled(C::Label1, 36, false);
  CierraYVacia(m, 201);
}

void Si(Controlador& c, const Regimen& r) {
  Modelo& m = c.m;
  for (int n : r.cajas) Abre(m, n);
  for (int e : r.etiquetas) m.SetEnabled(C::Label1, e, true);
  for (Control e : r.rotulos) m.SetEnabled(e, true);
  c.Dispara(r.otra, Evento::Click, 0);
  m.SetEnabled(C::Label1, r.etiquetaOtra, false);
  m.SetEnabled(r.otra, 0, false);
  m.SetEnabled(r.otra, 1, false);
  m.QuitaOpcion(r.otra);
  m.SetTabVisible(C::SSTab3, r.tabPropio, true);
  m.SetTabVisible(C::SSTab3, r.tabOtro, false);
  SinBeneficios(m);
  for (int t : r.tabsImpuesto) m.SetEnabled(C::SSTab1, t, false);
  if (!m.bCargando && !gbReiAnexos) CierraYVacia(m, 142);
}

void No(Controlador& c, const Regimen& r) {
  Modelo& m = c.m;
  for (int n : r.cajas) CierraYVacia(m, n);
  for (int e : r.etiquetas) m.SetEnabled(C::Label1, e, false);
  for (Control e : r.rotulos) m.SetEnabled(e, false);
  m.SetEnabled(C::Label1, r.etiquetaOtra, true);
  m.SetEnabled(r.otra, 0, true);
  m.SetEnabled(r.otra, 1, true);
  m.SetTabVisible(C::SSTab3, r.tabPropio, false);
  for (int t : r.tabsImpuesto) m.SetEnabled(C::SSTab1, t, true);
}

template <const Regimen& R>
void ClickRegimen(Controlador& c, int indice) {
  if (indice == 1) Si(c, R);
  else if (indice == 0) No(c, R);
}

// ---- The annex lists ----

struct Lista {
  Control boton;
  Control grilla;
  ControlDatos DatosFormulario::*datos;
  std::string_view tabla;
  std::string_view numero;  // the concession's or lot's column
  std::string_view ventana;  // the annex window's dispatch key
  std::string_view sinFilasModificar;
  std::string_view sinFilasEliminar;
  std::string_view pregunta;
};

const Lista kListaMineria{C::cmdMineria,
                          C::grdMineria,
                          &DatosFormulario::dtaMineria,
                          "TMPF913MINERIA",
                          "nro_concesion",
                          "frmDetalleMineras",
                          "No existen concesiones para modificar.",
                          "No existen concesiones para eliminar.",
                          "Desea eliminar los datos de la concesión ?"};
const Lista kListaHidrocarburos{C::cmdHidrocarburos,
                                C::grdHidrocarburos,
                                &DatosFormulario::dtaHidrocarburos,
                                "TMPF913HIDROCAR",
                                "nro_lote",
                                "frmDetalleHidrocarburos",
                                "No existen lotes para modificar.",
                                "No existen lotes para eliminar.",
                                "Desea eliminar los datos del lote ?"};

constexpr std::string_view kSinSeleccion = "Tiene que seleccionar registro a eliminar.";

// The open declaration's working rows in the annex tables (a sent copy's under its mark):
// " WHERE " and the working key's condition, with its values.
esquema::ClaveDeclaracion::Condicion Donde(const Controlador& c) {
  auto d = c.f.clave.DondeTrabajo();
  d.sql = " WHERE " + d.sql;
  return d;
}

void ErrorBD(const jet::Error& e) { ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), kTituloFrm911); }

ControlDatos& Datos(Controlador& c, const Lista& l) { return c.form.Datos().*(l.datos); }

// The list's rows as they stand before a button acts (bound to the whole working table if the
// opening did not bind it).
void LeeLista(Controlador& c, const Lista& l) {
  jet::Database* db = c.form.BaseDatos();
  if (!db) return;
  ControlDatos& dta = Datos(c, l);
  try {
    if (!dta.Enlazado()) RefrescaGrilla(*db, l.tabla, c.f.clave, dta);
    else dta.Refresh();
  } catch (const jet::Error& e) {
    ErrorBD(e);
  }
}

// A field of the list's current row; Null when there is no current row.
jet::Value Celda(Controlador& c, const Lista& l, std::string_view campo) {
  const ControlDatos& dta = Datos(c, l);
  const auto it = c.fila.find(l.grilla);
  const int fila = it == c.fila.end() ? -1 : it->second;
  const jet::QueryModel* modelo = dta.Modelo();
  if (!modelo || fila < 0 || fila >= modelo->rowCount()) return {};
  const int columna = modelo->column(campo);
  return columna < 0 ? jet::Value() : modelo->value(fila, columna);
}

// The grid has a current row: its first column is not empty.
bool HayFilaActual(Controlador& c, const Lista& l) {
  const auto it = c.fila.find(l.grilla);
  const int fila = it == c.fila.end() ? -1 : it->second;
  const jet::QueryModel* modelo = Datos(c, l).Modelo();
  if (!modelo || fila < 0 || fila >= modelo->rowCount() || modelo->columnCount() == 0) return false;
  return !modelo->value(fila, 0).toText().empty();
}

// The number after which the annex window numbers a new annex: the highest annex of the list
// (0 without rows), so that a deleted annex leaves no number taken twice.
std::string UltimoAnexo(Controlador& c, const Lista& l) {
  jet::Database* db = c.form.BaseDatos();
  if (!db) return "0";
  try {
    const auto donde = Donde(c);
    const jet::Value v = db->Lookup("SELECT max(nro_anexo) FROM " + std::string(l.tabla) + donde.sql, donde.params);
    return v.isNull() ? "0" : vb::NumberText(v.toDouble());
  } catch (const jet::Error& e) {
    ErrorBD(e);
    return "0";
  }
}

// The annex of the concessions without stability agreement (annex 0) exists.
bool AnexoCero(Controlador& c) {
  jet::Database* db = c.form.BaseDatos();
  if (!db) return false;
  try {
    return CuentaMineras(*db, c.f.clave, "1") > 0;
  } catch (const jet::Error& e) {
    ErrorBD(e);
    return false;
  }
}

// The annex window; the declaration counts as modified when it changed rows (VentanaDetalle).
void AbreAnexo(Controlador& c, const Lista& l, std::int16_t accion, std::vector<std::string> parametros) {
  PeticionDetalle p;
  p.sRuc = c.m.sRuc;
  p.iAccion = accion;
  p.sObjeto = std::string(l.ventana);
  p.bHistorico = c.m.bHistorico;
  p.sCorrel = c.m.sCorrel;
  p.parametros = std::move(parametros);
  p.queVe = OpcionDeSeccion(l.boton, accion == 1 ? 0 : 1);
  if (!c.abreDetalle) return;
  VentanaDetalle(c, p);
  c.form.AvisaCambio({std::string(l.tabla), esquema::Copia::Trabajo, c.form.ClaveTrabajo(c.m.sRuc)});
}

std::string InterruptorRei(const Modelo& m) { return m.OpcionSel(C::OptContMonExt, 0) ? "1" : "0"; }

// REI in a row: either amount holds a text ("0" included).
constexpr std::string_view kConRei = " AND (ifnull(mto_rei_positi, '') <> '' OR ifnull(mto_rei_negati, '') <> '')";

void CierraCaja142(Modelo& m) {
  m.SetTexto(142, "");
  m.SetLocked(142, true);
  m.SetEnabled(142, false);
  m.SetFondo(142, Fondo::Boton);
}

void PonRei(Controlador& c, bool rei) {
  gbReiAnexos = rei;
  c.f.reiAnexos = rei;
}

void TotalesMineria(Controlador& c) {
  Modelo& m = c.m;
  double fisco = 0, contrib = 0, itan = 0;
  bool rei = false;
  std::int64_t actualizacion = 0;
  if (jet::Database* db = c.form.BaseDatos()) {
    try {
      const auto donde = Donde(c);
      auto rs = db->OpenSnapshot(
          "SELECT sum(Val(ifnull(mto_sld_fa_fis, ''))), sum(Val(ifnull(mto_sld_fa_con, ''))), "
          "sum(Val(ifnull(mto_sld_itan_na, ''))) "
          "FROM TMPF913MINERIA" + donde.sql,
          donde.params);
      fisco = rs.Fields(0).Value().isNull() ? 0 : rs.Fields(0).Value().toDouble();
      contrib = rs.Fields(1).Value().isNull() ? 0 : rs.Fields(1).Value().toDouble();
      itan = rs.Fields(2).Value().isNull() ? 0 : rs.Fields(2).Value().toDouble();
      for (auto filas = db->OpenSnapshot("SELECT mto_act_saldo FROM TMPF913MINERIA" + donde.sql + std::string(kConRei),
                                         donde.params);
           !filas.Eof(); filas.MoveNext()) {
        rei = true;
        const jet::Value saldo = filas.Fields(0).Value();
        if (!saldo.isNull()) actualizacion += static_cast<std::int64_t>(std::nearbyint(vb::Val(saldo.toText())));
      }
    } catch (const jet::Error& e) {
      ErrorBD(e);
    }
  }
  m.SetTextoControl(C::txtSaldoFavorFisco, vb::Format(fisco, kPicImporte));
  m.SetTextoControl(C::txtSaldoFavorContrib, vb::Format(contrib, kPicImporte));
  m.SetTextoControl(C::txtTotalSaldoItanNoAplicado, vb::NumberText(itan));
  PonRei(c, rei);
  if (rei) m.SetTexto(142, vb::Format(static_cast<double>(actualizacion), "###,###,###,###"));
  else CierraCaja142(m);
}

void TotalesHidrocarburos(Controlador& c) {
  Modelo& m = c.m;
  double total = 0;
  bool rei = false;
  if (jet::Database* db = c.form.BaseDatos()) {
    try {
      const auto donde = Donde(c);
      const jet::Value v = db->Lookup("SELECT sum(Val(ifnull(mto_imp_renta, ''))) FROM TMPF913HIDROCAR" + donde.sql,
                                      donde.params);
      total = v.isNull() ? 0 : v.toDouble();
      rei = !db->Lookup("SELECT 1 FROM TMPF913HIDROCAR" + donde.sql + std::string(kConRei) + " LIMIT 1", donde.params)
                 .isNull();
    } catch (const jet::Error& e) {
      ErrorBD(e);
    }
  }
  m.SetTextoControl(C::txtTotalHidrocar, vb::Format(total, kPicImporte));
  PonRei(c, rei);
  if (rei) {
    m.SetLocked(142, false);
    m.SetEnabled(142, true);
    m.SetFondo(142, Fondo::Blanco);
  } else {
    CierraCaja142(m);
  }
}

// The concession's or lot's rows, with their additions and deductions, in one transaction.
bool BorraAnexo(Controlador& c, const Lista& l, const std::string& numero) {
  const esquema::ClaveDeclaracion clave = c.form.ClaveTrabajo(c.m.sRuc);
  return c.trabajo.Borra({
      {std::string(l.tabla), clave, {{std::string(l.numero), jet::Value(numero)}}},
      {"TMPF915ADMINH", clave, {{"num_conc_lote", jet::Value(numero)}}},
      {"TMPF915DEMINH", clave, {{"num_conc_lote", jet::Value(numero)}}},
  });
}

bool Confirma(const Lista& l) {
  return ui::MsgBox(l.pregunta, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTituloFrm911) == ui::vbYes;
}

void Refusa(std::string_view mensaje) {
  if (goUtil) goUtil->MuestraMensaje(mensaje, "Error", 1, 1, 1);
  else ui::MsgBox(mensaje, ui::vbCritical, "Error");
}

// A box read as a count: its number, 0 when empty or not a number.
double Cantidad(const Modelo& m, int n) {
  const std::string texto = vb::Trim(m.Texto(n));
  return vb::IsNumeric(texto) ? vb::Val(texto) : 0;
}

void cmdMineria_Click(Controlador& c, int indice) {
  const Lista& l = kListaMineria;
  Modelo& m = c.m;
  const std::string rei = InterruptorRei(m);
  LeeLista(c, l);
  const long filas = Datos(c, l).RecordCount();
  const bool anexoCero = AnexoCero(c);

  if (indice == 0) {
    const bool sinConvenio = Cantidad(m, 228) > 0 && !anexoCero;
    AbreAnexo(c, l, 1, {sinConvenio ? "0" : UltimoAnexo(c, l), "", rei, sinConvenio ? "True" : "False"});
  } else if (indice == 1) {
    if (filas < 1) {
      Refusa(l.sinFilasModificar);
    } else if (const jet::Value concesion = Celda(c, l, l.numero); !concesion.isNull()) {
      const jet::Value anexo = Celda(c, l, "nro_anexo");
      const bool cero = !anexo.isNull() && anexo.toDouble() == 0;
      AbreAnexo(c, l, 2, {anexo.toText(), concesion.toText(), rei, cero ? "True" : "False"});
    }
  } else if (indice == 2) {
    if (filas < 1) {
      Refusa(l.sinFilasEliminar);
    } else {
      if (!HayFilaActual(c, l)) {
        Refusa(kSinSeleccion);
        return;
      }
      if (!Confirma(l)) return;
      if (BorraAnexo(c, l, Celda(c, l, l.numero).toText())) m.AlgunCambio = true;
    }
  }
  TotalesMineria(c);
}

void cmdHidrocarburos_Click(Controlador& c, int indice) {
  const Lista& l = kListaHidrocarburos;
  Modelo& m = c.m;
  const std::string rei = InterruptorRei(m);
  const std::string perdida = (m.L(275) > 0 || m.L(276) > 0) ? "1" : "0";
  LeeLista(c, l);
  const long filas = Datos(c, l).RecordCount();

  if (indice == 0) {
    AbreAnexo(c, l, 1, {UltimoAnexo(c, l), "", rei, perdida});
  } else if (indice == 1) {
    if (filas < 1) {
      Refusa(l.sinFilasModificar);
    } else if (const jet::Value lote = Celda(c, l, l.numero); !lote.isNull()) {
      AbreAnexo(c, l, 2, {Celda(c, l, "nro_anexo").toText(), lote.toText(), rei, perdida});
    }
  } else if (indice == 2) {
    if (filas < 1) {
      Refusa(l.sinFilasEliminar);
    } else {
      if (!Confirma(l)) return;
      const jet::Value lote = Celda(c, l, l.numero);
      if (BorraAnexo(c, l, lote.isNull() ? std::string() : lote.toText())) m.AlgunCambio = true;
    }
  }
  TotalesHidrocarburos(c);
}

const EnlaceEvento kEventos[] = {
    {C::OptMineria, Evento::Click, ClickRegimen<kMineria>},
    {C::OptHidrocarburos, Evento::Click, ClickRegimen<kHidrocarburos>},
    {C::cmdMineria, Evento::Click, cmdMineria_Click},
    {C::cmdHidrocarburos, Evento::Click, cmdHidrocarburos_Click},
};

}  // namespace

std::span<const EnlaceEvento> EventosMineria() { return kEventos; }

}  // namespace declaracion
