#include "bloqueo_enviada.h"

#include <algorithm>
#include <array>
#include <vector>

#include "reglas_casillas.h"
#include "registros_anexo.h"

namespace declaracion {
namespace {

constexpr std::array kAbiertas = {103, 105, 108, 128, 476, 477, 486, 301, 304, 303, 335,
                                  337, 361, 362, 364, 365, 367, 404, 405, 407, 408};

constexpr ControlBloqueado kPrimero[] = {
    {"TxtTelefono"},
    {"Frame17"},  // "Rectificatoria"
    {"OptRectifica"},
    {"frame1", 4},  // the tax-debt tab's boxes
    {"Frame4"},     // "Balance de Comprobación"
    {"Frame6"},     // "Datos del contador"
    {"Frame7"},     // "Datos del representante legal"
    {"fraDomicilio"},
    {"Frame12"},  // "Exoneración"
    {"Frame14"},  // "Convenio de Estabilidad"
    {"Frame15"},  // "Beneficios Tributarios"
    {"Frame19"},  // "Acogimiento a la Ley de la Amazonía"
    {"Frame21"},  // "Contribuyentes ubicados en la Amazonía"
    {"Frame22"},  // "Registros Públicos"
    {"Frame27"},  // "ITF por regularizar ..."
    {"Label1", 27},  // the ITF question
    {"OptITF"},
    {"Frame28"},  // "Domicilio Fiscal"
    {"Frame33"},  // "Inafectación"
    {"OptDonaciones"},
    {"fraHidrocarburos"},
    {"fraMineria"},
    {"OptReorganizacion"},
    {"cboTipoReorganizacion"},
    {"mkeFechaReorganiza"},
    {"Frame41"},  // "Impuesto Temporal a los Activos Netos - ITAN"
    {"fraIngresosNoConsiderados"},
    {"TxtNombreA"},
    {"TxtNombreN"},
    {"CmbZona"},
    {"cboTipDocRepLegal"},
    {"txtApellidoRL"},
    {"txtNombreRL"},
    {"cmdNoDomic"},
    {"cmdHidrocarburos"},
    {"cmdMineria"},
    {"CmdValidar"},
    {"fraInstrumentos"},
};

constexpr ControlBloqueado kSegundo[] = {
    {"txtmail", -1, true},
    {"cmdSocios"},
};

constexpr ControlBloqueado kRecuperacion[] = {
    {"CmdValidar"},
    {"CmdGrabar"},
    {"TxtNumOrdenE", 0},
    {"TxtNumOrdenE", 1},
    {"fraNOrden"},
};

}  // namespace

std::span<const int> CasillasAbiertasEnviada() { return kAbiertas; }
namespace {

// A group's own controls, then the questions and buttons of the annex registers it locks.
std::vector<ControlBloqueado> ConRegistros(std::span<const ControlBloqueado> propios, Bloqueo grupo) {
  std::vector<ControlBloqueado> t(propios.begin(), propios.end());
  for (const RegistroAnexo& r : RegistrosAnexo()) {
    if (r.bloqueoPregunta == grupo) t.push_back({Def(r.pregunta).nombre});
    if (r.bloqueoBotones == grupo) t.push_back({Def(r.botones).nombre});
  }
  return t;
}

}  // namespace

std::span<const ControlBloqueado> BloqueoPrimerGrupo() {
  static const std::vector<ControlBloqueado> kGrupo = ConRegistros(kPrimero, Bloqueo::Primero);
  return kGrupo;
}
std::span<const ControlBloqueado> BloqueoSegundoGrupo() {
  static const std::vector<ControlBloqueado> kGrupo = ConRegistros(kSegundo, Bloqueo::Segundo);
  return kGrupo;
}
std::span<const ControlBloqueado> BloqueoRecuperacion() { return kRecuperacion; }

namespace {

// Disables the element, or every element, the row names.
void Deshabilita(Modelo& m, const ControlBloqueado& b) {
  const DefControl& d = BuscaControl(b.nombre);
  if (b.indice >= 0) {
    m.SetEnabled(d.id, b.indice, false);
  } else if (d.Arreglo()) {
    for (int i = d.primero; i < d.primero + d.cuantos; ++i) m.SetEnabled(d.id, i, false);
  } else {
    m.SetEnabled(d.id, false);
  }
  if (b.fondoBoton) m.SetFondo(d.id, Fondo::Boton);
}

}  // namespace

void BloqueaEnviadaPrimero(Modelo& m) {
  if (!m.bHistorico) return;
  for (int n : Modelo::vCasillas()) {
    if (std::ranges::find(kAbiertas, n) != kAbiertas.end()) continue;
    m.SetLocked(n, true);
    m.SetFondo(n, Fondo::Boton);
  }
  for (const ControlBloqueado& b : BloqueoPrimerGrupo()) Deshabilita(m, b);
  if (!m.Texto(278).empty()) m.SetFondo(278, Fondo::Cian);
}

void BloqueaEnviadaSegundo(Modelo& m, bool gbRecupera) {
  if (!m.bHistorico) return;
  for (const ControlBloqueado& b : BloqueoSegundoGrupo()) Deshabilita(m, b);
  Cierra(m, 113);
  if (gbRecupera)
    for (const ControlBloqueado& b : kRecuperacion) Deshabilita(m, b);
}

}  // namespace declaracion
