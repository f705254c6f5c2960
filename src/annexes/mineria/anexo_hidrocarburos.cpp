// The annex of one hydrocarbon block (frmDetalleHidrocarburos, TMPF913HIDROCAR): its boxes with
// their change steps, its leaving table, its columns, and what it does its own way: the loss of
// other contracts in the taxable income, the box 17 rule, its checks, its opening (loaded while
// bCargando is raised) and its clearing.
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


// Total taxable income or total loss: 15 - 16 - 17 + 18 - 19 into 20 and 21.
void TotRta(AnexoMH& a, int) {
  // The boxes are read without their sign, so the formula alone decides what adds and what
  // subtracts. With 1,000 in 15, 200 in 17, 50 in 18 and 100 in 19 the result is 750: 20 shows 750
  // and 21 shows (0). Zero counts as income.
  const long long t = Magnitud(a, 15) - Magnitud(a, 16) - Magnitud(a, 17) + Magnitud(a, 18) - Magnitud(a, 19);
  if (t >= 0) {
    a.SetTexto(20, Formato(t, "######,###,###,##0"));
    a.SetTexto(21, "(0)");
  } else {
    // A loss of 500 in 16 with 100 in 18 and 50 in 19 gives -450, shown as 0 in 20 and (450) in
    // 21.
    a.SetTexto(20, "0");
    a.SetTexto(21, Formato(-t, "(######,###,###,##0)"));
  }
}

// The loss of other contracts is closed while the result is a loss; it opens again only when
// the declaration lets this annex use it.
void Regla17(AnexoMH& a, int) {
  // Emptying 17 also runs its own TotRta. With a profit, 16 shows (0) and the decision passes to
  // `extra`.
  if (Magnitud(a, 16) > 0) a.VaciaYCierra(17);
  else if (a.extra) a.Abre(17);
}

bool Valida(AnexoMH& a) {
  if (vb::Trim(a.Texto(0)).empty() || vb::Trim(a.Texto(1)).empty()) {
    a.Mensaje("Debe registrar el N°de Lote en Exploración y/o Explotación o Actividad y la Descripción del Lote en "
              "Exploración y/o Explotación o Actividad.",
              ui::vbCritical);
    a.SetFoco(0);
    return false;
  }
  // Evaluation stops at the first check that fails, so the user gets one message at a time.
  return revisa::Fechas(a, "La Fecha de firma del contrato no es válida ") && revisa::Plazo(a) &&
         revisa::AlgunoLleno(a, {8, 9, 10, 11, 12, 13, 14, 17, 18, 19, 22, 23}) && revisa::Amazonia(a) &&
         revisa::Tasa(a) && revisa::Lleno(a, 27, 27) && revisa::Balance(a) && revisa::SistemaElegido(a);
}

void Abre(AnexoMH& a) {
  // Keeps Excluyente from asking which of 11 and 12 to keep while the record fills them.
  a.bCargando = true;
  // A new annex takes the number after the one it was given: 3 becomes 4.
  if (!a.codigo.empty()) a.CargaDatos();
  else a.sNumAnexo = vb::Str(vb::Val(vb::Trim(a.sNumAnexo)) + 1);
  a.SetTitulo("Anexo " + a.sNumAnexo);
  // Done after the load, so stored amounts in boxes this declaration does not use are dropped and
  // the results follow through the steps.
  if (!a.bActivaRei)
    for (int c : {11, 12}) a.VaciaYCierra(c);
  if (!a.extra) a.VaciaYCierra(17);
  a.bCargando = false;
}

void Limpia(AnexoMH& a) {
  a.bCargando = true;
  // Ascending order matters: clearing a box makes its steps write results, and each result box has
  // a higher number than the boxes that feed it, so it is emptied after their last write. Boxes 2
  // and 3 are not defined and are skipped.
  for (int c = 0; c <= 27; ++c)
    if (a.Existe(c)) a.SetTexto(c, "");
  a.SetFecha(kFirma, std::string(kFechaVacia));
  a.SetFecha(kVigencia, std::string(kFechaVacia));
  a.Abre(0);
  a.sNumAnexo = vb::Str(vb::Val(vb::Trim(a.sNumAnexo)) + 1);
  a.SetTitulo("Anexo " + a.sNumAnexo);
  a.bCargando = false;
  // Lowered after the texts and dates are cleared, because each changed text raises it.
  a.bModificado = false;
  a.SistemaNoDisponible();
}

const std::vector<Paso> kUtil{UtilPerd};
// Excluyente goes first: its answer may empty 11 or 12 before the result is computed.
const std::vector<Paso> kRei{Excluyente, UtilPerd};
// Regla17 goes first so that the total is taken once 17 has been emptied or opened.
const std::vector<Paso> kResultado{Regla17, TotRta};
const std::vector<Paso> kTot{TotRta};
const std::vector<Paso> kImpuesto{Impuesto};

// Columns 6 to 33 of TMPF913HIDROCAR: column n belongs to TxtValor(n - 5), but for the dates.
std::vector<ColumnaMH> Columnas() {
  std::vector<ColumnaMH> c{{6, 1, Carga::ComoGuardado, Graba::Texto},
                           {7, kFirma, Carga::Fecha, Graba::Fecha},
                           {8, kVigencia, Carga::Fecha, Graba::Fecha}};
  for (int pos = 9; pos <= 32; ++pos) {
    // Position 12 gives box 7, the one amount loaded with its sign; position 30 gives box 25,
    // stored as a rate.
    const int caja = pos - 5;
    Carga carga = caja == 7 ? Carga::ConSigno : Carga::ComoGuardado;
    for (int d : {9, 12, 13, 14, 16, 17, 19, 21, 22, 23})
      if (caja == d) carga = Carga::Deduccion;
    c.push_back({pos, caja, carga, caja == 25 ? Graba::Tasa : Graba::Entero});
  }
  // Kept last, because the steps of 4, 21 and 22 and the effective date can clear the chosen
  // system while the record loads.
  c.push_back({33, -1, Carga::Sistema, Graba::Sistema});
  return c;
}

}  // namespace

const DescriptorMH& AnexoHidrocarburos() {
  using namespace ModObjetos::miembros;
  // Built once, on the first call, from the lists above, which must be initialised by then. The
  // leaving table is searched from the top and its last row, with no boxes, takes whatever the
  // others leave, so it has to stay last. Column 33 is beyond the last one saved by position;
  // GrabaDatos writes the system by name.
  static const DescriptorMH d{
      .clave = "frmDetalleHidrocarburos",
      .ventana = "frmDetalleHidrocarburos",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, E("sNumAnexo", 0), E("sNumLote", 1),
                            {"bActivaRei", Fuente::EsUno, 2}, {"bActivaPerdOtrCont", Fuente::EsUno, 3}}},
      .titulo = "Hidrocarburos - Anexo",
      .marco = "Anexo de Hidrocarburos",
      .marcoSistema = "fraSistema",
      .sistemaHabilitado = false,
      .tipo = 'H',
      .tabla = "TMPF913HIDROCAR",
      .columnaCodigo = "nro_lote",
      .miembroCodigo = "sNumLote",
      .miembroExtra = "bActivaPerdOtrCont",
      .numCajas = 28,
      .cajas = Une({
          {
              {0, "N°de Lote en Exploración y/o Explotación o Actividad", 15, I::Blanco, R::Codigo, {}},
              {1, "Descripción del Lote en Exploración y/o Explotación o Actividad", 40, I::Blanco, R::Nombre, {}},
              {4, "Plazo de Duración del Convenio (Años)", 2, I::Blanco, R::Digitos, {Sistema}},
          }, CajasBalanceYResultado(kUtil, kRei), {
              {15, "Resultado antes de Impto (Utilidad)", 0, I::Gris, R::Ninguna, kResultado},
              {16, "Resultado antes de Impto (Pérdida)", 0, I::Gris, R::Ninguna, kResultado},
              {17, "Pérdida de otros contratos o activid. relacionad.", 12, I::Blanco, R::Digitos, kTot},
              {18, "Adiciones", 12, I::Cian, R::Abre, kTot, "DetAdicionesMH"},
              {19, "Deducciones", 12, I::Cian, R::Abre, kTot, "DetDeduccionesMH"},
              {20, "Total Renta Imponible", 0, I::GrisEnfocable, R::Digitos, {ReglaAmazonia, RentaNeta}},
              {21, "Total Pérdida ", 0, I::GrisEnfocable, R::Digitos, {ReglaAmazonia, Sistema, RentaNeta}},
              {22, "Pérdida de Ejercicios anteriores", 12, I::Blanco, R::Digitos, {Sistema, RentaNeta}},
              {23, "Inversiones en la Amazonía", 12, I::Gris, R::Digitos, {RentaNeta}},
              {24, "Renta Neta Imponible", 0, I::GrisBloqueado, R::Ninguna, kImpuesto},
              {25, "Tasa del Impto a la Renta aplicada", 6, I::Blanco, R::Tasa, kImpuesto},
              {26, "Impuesto Mínimo a la Renta", 12, I::Blanco, R::Digitos, kImpuesto},
              {27, "Impuesto a la Renta", 0, I::GrisEnfocable, R::Digitos, {}},
          }}),
      .alSalir =
          {
              {{0}, 15, Muestra::Igual, 1, 40},
              {{1}, 40, Muestra::Igual},
              {{4}, 2, Muestra::Igual},
              {{9, 12, 13, 14, 16, 17, 19, 21, 22, 23}, 17, Muestra::Deduccion},
              {{5, 7}, 17, Muestra::ConSigno},
              {{25}, 12, Muestra::Tasa},
              {{}, 15, Muestra::Importe},
          },
      .limiteAlSalir = 12,
      .columnas = Columnas(),
      .ultimaGrabada = 32,
      .picConSignoCarga = "#######,###,###,##0",
      .limiteConSignoSiempre = true,
      .renta = {20, 21, 22, 23, 24, 25, 26, 27},
      .yaRegistrado = "Ya se registró este lote.",
      .numeroDe = "Número de Lote en Exploración y/o Explotación o Actividad",
      .valida = Valida,
      .abre = Abre,
      .limpia = Limpia,
  };
  return d;
}

}  // namespace anexos
