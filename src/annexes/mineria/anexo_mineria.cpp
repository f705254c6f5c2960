// The annex of one mining concession (frmDetalleMineras, TMPF913MINERIA): its boxes with their
// change steps, its leaving table, its columns, and what it does its own way: the taxable
// income with additions and deductions, the credits and balances, the box 36 rule, its checks,
// its opening (annex 0 of the concessions without stability agreement) and its clearing.
#include <cstdlib>

#include "anexos_mh.h"
#include "modal_host.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace anexos {
namespace {

using namespace pasos;
using I = Inicial;
using R = Teclas;

// Keeps the sign, unlike Magnitud: the subtotal in 31 may be below zero and the balances depend on
// it.
long long Signo(const AnexoMH& a, int n) { return Unidades(a.Texto(n)); }

// Total taxable income or total loss: 15 - 16 + 17 - 18 into 19 and 20.
void TotRta(AnexoMH& a, int) {
  // With 1,000 in 15, 300 in 17 and 400 in 18, box 19 gets 900. A loss of 500 in 16 with the same
  // additions and deductions gives -600, shown as 0 in 19 and in parentheses in 20.
  const long long t = Magnitud(a, 15) - Magnitud(a, 16) + Magnitud(a, 17) - Magnitud(a, 18);
  if (t >= 0) {
    a.SetTexto(19, Formato(t, declaracion::kPicImporte));
    a.SetTexto(20, "(0)");
  } else {
    a.SetTexto(19, "0");
    a.SetTexto(20, Formato(-t, declaracion::kPicDeduccion));
  }
}

// The tax less credits and payments; only the first difference is floored at zero.
void SubTotal(AnexoMH& a, int) {
  // The credits of 27 can cancel the tax but not go beyond it, while 28 to 30 can take the
  // subtotal below zero: a tax of 100 with 150 in 27 and 20 in 28 gives 0 - 20 = -20.
  long long d = Magnitud(a, 26) - Magnitud(a, 27);
  if (d < 0) d = 0;
  a.SetTexto(31, Formato(d - Magnitud(a, 28) - Magnitud(a, 29) - Magnitud(a, 30), declaracion::kPicConSigno));
}

// The ITAN payments not used as credit.
void SaldoItan(AnexoMH& a, int) {
  // With nothing to pay, all of 32 remains; a subtotal above it uses it up; otherwise the excess
  // remains, so 100 in 31 and 130 in 32 leave 30 in 33.
  const long long s = Signo(a, 31), p = Signo(a, 32);
  if (s <= 0) a.SetTexto(33, Formato(p, declaracion::kPicImporte));
  else if (s - p > 0) a.SetTexto(33, "0");
  else a.SetTexto(33, Formato(p - s, declaracion::kPicImporte));
}

// The final balance, for the fisc (34) or for the taxpayer (35).
void SaldoFavor(AnexoMH& a, int) {
  // Needs 33 already up to date. 100 in 31 less 30 in 32 puts 70 in 34. 100 against 130 leaves 30
  // in 33, so 35 gets -30; -20 against 50 leaves 50 in 33, so 35 gets -70. A balance for the
  // taxpayer is thus a negative number.
  const long long s = Signo(a, 31), p = Signo(a, 32), u = Signo(a, 33);
  if (s != 0 && s - p > 0) {
    a.SetTexto(34, Formato(s - p, declaracion::kPicImporte));
    a.SetTexto(35, "(0)");
  } else {
    a.SetTexto(34, "0");
    a.SetTexto(35, Formato(s > 0 ? -u : s - u, declaracion::kPicConSigno));
  }
}

// Box 36 is open while a REI box holds any text.
void Regla36(AnexoMH& a, int) {
  // Only emptiness is tested, so a 0 in 11 or 12 opens 36 too. Closing 36 also discards its text.
  if (!a.Texto(11).empty() || !a.Texto(12).empty()) a.Abre(36);
  else a.VaciaYCierra(36);
}

bool Valida(AnexoMH& a) {
  if (vb::Trim(a.Texto(0)).empty() || vb::Trim(a.Texto(1)).empty()) {
    a.Mensaje("Debe registrar el código y nombre de la concesión", ui::vbCritical);
    a.SetFoco(0);
    return false;
  }
  // Without an agreement there are no dates or term to check, and Abre has hidden their boxes.
  const bool conConvenio = vb::Trim(a.sNumAnexo) != "0" && !a.extra;
  if (conConvenio && (!revisa::Fechas(a, "La Fecha de firma del contrato no es Válida") || !revisa::Plazo(a)))
    return false;
  // Box 34 is calculated and disabled, so it cannot take the focus; when it is blank the focus is
  // sent to 0 instead.
  return revisa::AlgunoLleno(a, {8, 9, 10, 11, 12, 13, 14, 17, 18, 21, 22, 27, 28, 29, 30, 31, 32}) &&
         revisa::Amazonia(a) && revisa::Tasa(a) && revisa::Lleno(a, 34, 0) && revisa::Balance(a) &&
         revisa::SistemaElegido(a);
}

// The agreement's boxes and their captions shown or hidden.
void Convenio(AnexoMH& a, bool visible) {
  // Only the visibility changes with `visible`; the dates stay enabled and the texts are kept.
  for (int f : {kFirma, kVigencia}) a.SetFechaEstado(f, true, visible, Fondo::Blanco);
  a.SetVisible(4, visible);
  a.SetRotulosConvenio(visible);
}

void Abre(AnexoMH& a) {
  if (!a.codigo.empty()) a.CargaDatos();
  else a.sNumAnexo = vb::Str(vb::Val(vb::Trim(a.sNumAnexo)) + 1);
  a.SetTitulo("Anexo " + a.sNumAnexo);
  // Replaces the number and title set just above: all the concessions without agreement share
  // annex 0.
  if (a.extra) {
    a.sNumAnexo = "0";
    a.SetTitulo(" Anexo de Concesiones sin Convenio de Estabilidad ");
  }
  // Done after the load, so stored REI amounts are dropped when the declaration does not use them;
  // emptying them also closes 36 through Regla36.
  if (!a.bActivaRei)
    for (int c : {11, 12}) a.VaciaYCierra(c);
  if (a.extra) Convenio(a, false);
}

// After annex 0 the next annex follows the highest annex of the declaration's concessions, as
// the section numbers a new one (counting the rows repeated a number once one was deleted).
void Limpia(AnexoMH& a) {
  // Tested before anything is reset, because leaving annex 0 also means bringing the agreement's
  // boxes back.
  if (a.sNumAnexo != "0") {
    a.sNumAnexo = vb::Str(vb::Val(vb::Trim(a.sNumAnexo)) + 1);
  } else {
    // With 7 as the highest annex stored the next is 8; with no rows it is 1.
    a.sNumAnexo = vb::Str(a.UltimoAnexo() + 1);
    Convenio(a, true);
    a.Abre(4);
    // Must precede the clearing: the steps of 4, 20 and 21 run SistemaPerdida, which ignores the
    // effective date while `extra` is set.
    a.extra = false;
  }
  a.bCargando = true;
  // Ascending, so each result up to 33 is emptied after the boxes that feed it. 34 and 35 lie
  // beyond the loop and show what SaldoFavor writes as 31 to 33 are cleared; 36 is emptied by
  // Regla36 when clearing 11 and 12 leaves both without text.
  for (int c = 0; c <= 33; ++c)
    if (a.Existe(c)) a.SetTexto(c, "");
  a.SetFecha(kFirma, std::string(kFechaVacia));
  a.SetFecha(kVigencia, std::string(kFechaVacia));
  a.SetTitulo("Anexo " + a.sNumAnexo);
  a.Abre(0);
  a.SistemaNoDisponible();
  a.bCargando = false;
  a.bModificado = false;
}

const std::vector<Paso> kUtil{UtilPerd, Regla36};
// Excluyente comes first because its answer may empty one of the two REI boxes, which both
// UtilPerd and Regla36 then read.
const std::vector<Paso> kRei{Excluyente, UtilPerd, Regla36};
const std::vector<Paso> kTot{TotRta};
const std::vector<Paso> kRenta{RentaNeta};
const std::vector<Paso> kImpuesto{Impuesto};
const std::vector<Paso> kSub{SubTotal};
// SaldoItan goes first because SaldoFavor reads 33. SaldoFavor is listed as well because 33 may
// keep its text, and then its own step does not run.
const std::vector<Paso> kItan{SaldoItan, SaldoFavor};

// Columns 6 to 42 of TMPF913MINERIA: column n belongs to TxtValor(n - 5), but for the dates.
std::vector<ColumnaMH> Columnas() {
  std::vector<ColumnaMH> c{{6, 1, Carga::ComoGuardado, Graba::Texto},
                           {7, kFirma, Carga::Fecha, Graba::Fecha},
                           {8, kVigencia, Carga::Fecha, Graba::Fecha}};
  for (int pos = 9; pos <= 41; ++pos) {
    // Position 9 gives box 4 and position 41 gives box 36; the two dates before them have rows of
    // their own.
    const int caja = pos - 5;
    Carga carga = Carga::ComoGuardado;
    for (int d : {9, 12, 13, 14, 16, 18, 20, 21, 22, 27, 28, 29, 30})
      if (caja == d) carga = Carga::Deduccion;
    // No box is in both lists, so the order of the two loops does not matter. A signed box gets
    // parentheses only when its stored value is negative, a deduction whenever it holds a number.
    for (int s : {7, 31, 32, 33, 35, 36})
      if (caja == s) carga = Carga::ConSigno;
    c.push_back({pos, caja, carga, caja == 24 ? Graba::Tasa : Graba::Entero});
  }
  // Kept last, so that the system is chosen after the dates and boxes that can clear it have been
  // loaded.
  c.push_back({42, -1, Carga::Sistema, Graba::Sistema});
  return c;
}

}  // namespace

const DescriptorMH& AnexoMineria() {
  using namespace ModObjetos::miembros;
  // Built once, on the first call, from the lists above. `renta` gives the shared steps the same
  // roles as in the hydrocarbon annex, one number lower: total income is 19 here and 20 there. A
  // general leaving limit of 0 means that only the matching row of the leaving table sets one, and
  // the row without boxes must stay last.
  static const DescriptorMH d{
      .clave = "frmDetalleMineras",
      .ventana = "frmDetalleMineras",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, E("sNumAnexo", 0), E("sNumConcesion", 1),
                            {"bActivaRei", Fuente::EsUno, 2}, {"bSinConvenio", Fuente::Booleano, 3}}},
      .titulo = "Mineras - Anexo",
      .marco = "Anexo de Mineras",
      .marcoSistema = "Frasistema",
      .sistemaHabilitado = true,
      .tipo = 'M',
      .tabla = "TMPF913MINERIA",
      .columnaCodigo = "nro_concesion",
      .miembroCodigo = "sNumConcesion",
      .miembroExtra = "bSinConvenio",
      .numCajas = 37,
      .cajas = Une({
          {
              {0, "N°de Código de Concesión o U.E.A.", 15, I::Blanco, R::Codigo, {}},
              {1, "Nombre de la Concesión o U.E.A.", 40, I::Blanco, R::Nombre, {}},
              {4, "Plazo Duración del Convenio (Años)", 2, I::Blanco, R::Digitos, {Sistema}},
          }, CajasBalanceYResultado(kUtil, kRei), {
              {15, "Resultado antes de Impto (Utilidad)", 0, I::Gris, R::Ninguna, kTot},
              {16, "Resultado antes de Impto (Pérdida)", 0, I::Gris, R::Ninguna, kTot},
              {17, "Adiciones", 12, I::Cian, R::Abre, kTot, "DetAdicionesMH"},
              {18, "Deducciones", 12, I::Cian, R::Abre, kTot, "DetDeduccionesMH"},
              {19, "Total Renta Imponible", 0, I::GrisBloqueado, R::Ninguna, {ReglaAmazonia, RentaNeta}},
              {20, "Total Pérdida ", 0, I::GrisBloqueado, R::Ninguna, {ReglaAmazonia, Sistema, RentaNeta}},
              {21, "Pérdida de Ejercicios anteriores", 12, I::Blanco, R::Digitos, {Sistema, RentaNeta}},
              {22, "Inversiones en la Amazonía", 12, I::Gris, R::Digitos, kRenta},
              {23, "Renta Neta Imponible", 0, I::GrisBloqueado, R::Ninguna, kImpuesto},
              {24, "Tasa del Impto a la Renta aplicada  (%)", 6, I::Blanco, R::Tasa, kImpuesto},
              {25, "Impuesto Mínimo a la Renta", 12, I::Blanco, R::Digitos, kImpuesto},
              {26, "Impuesto a la Renta", 0, I::GrisBloqueado, R::Ninguna, kSub},
              {27, "Otros Créditos s/der.Devolución ", 12, I::Blanco, R::Digitos, kSub},
              {28, "Saldo a favor del ejercicio anterior", 12, I::Blanco, R::Digitos, kSub},
              {29, "Pagos a cuenta", 12, I::Blanco, R::Digitos, kSub},
              {30, "Otros Créditos c/der.Devolución ", 12, I::Blanco, R::Digitos, kSub},
              {31, "Sub - total", 12, I::GrisBloqueado, R::Ninguna, kItan},
              {32, "Pagos ITAN contra impto regularización", 12, I::Blanco, R::Digitos, kItan},
              {33, "Saldo de ITAN no aplicado como crédito ", 0, I::GrisBloqueado, R::Ninguna, {SaldoFavor}},
              {34, "Saldo a favor del Fisco", 0, I::GrisBloqueado, R::Ninguna, {}},
              {35, "Saldo a favor del Contribuyente", 0, I::GrisBloqueado, R::Ninguna, {}},
              {36, "Actualización del Saldo", 12, I::Gris, R::Digitos, {}},
          }}),
      .alSalir =
          {
              {{0}, 15, Muestra::Igual},
              {{1}, 40, Muestra::Igual},
              {{4}, 2, Muestra::Igual},
              {{9, 12, 13, 14, 18, 20, 21, 22, 26, 27, 28, 29, 30, 34}, 17, Muestra::Deduccion},
              {{5, 7}, 17, Muestra::ConSigno},
              {{24}, 6, Muestra::Tasa},
              {{}, 15, Muestra::Importe},
          },
      .limiteAlSalir = 0,
      .columnas = Columnas(),
      .ultimaGrabada = 41,
      .picConSignoCarga = "#####,###,###,##0",
      .limiteConSignoSiempre = false,
      .renta = {19, 20, 21, 22, 23, 24, 25, 26},
      .yaRegistrado = "Ya se registró esta concesión.",
      .numeroDe = "Número de Concesión ",
      .valida = Valida,
      .abre = Abre,
      .limpia = Limpia,
  };
  return d;
}

}  // namespace anexos
