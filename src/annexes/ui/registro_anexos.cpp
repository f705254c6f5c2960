#include "registro_anexos.h"

#include "frm_anexo_mh.h"
#include "frm_entrada_detalle.h"
#include "frm_hoja_casillas.h"
#include "frm_importar_texto.h"
#include "frm_lista_detalle.h"
#include "ventana_variante.h"

namespace anexos {

const std::vector<EntradaAnexo>& TablaAnexos() {
  static const std::vector<EntradaAnexo> kTabla = [] {
    std::vector<EntradaAnexo> tabla;
    for (const DescriptorHoja* d : HojasDeCasillas())
      tabla.push_back({d->clave, [d](const Entorno& e) { return std::make_unique<FrmHojaCasillas>(*d, e); }});
    for (const DescriptorLista* d : ListasDetalle())
      tabla.push_back({d->clave, [d](const Entorno& e) { return std::make_unique<FrmListaDetalle>(*d, e); }});
    for (const DescriptorEntrada* d : EntradasDetalle())
      tabla.push_back({d->clave, [d](const Entorno& e) { return std::make_unique<FrmEntradaDetalle>(*d, e); }});
    for (const DescriptorImportacionTexto* d : {&ImportacionContrapartes(), &ImportacionSocios()})
      tabla.push_back({d->clave, [d](const Entorno& e) { return std::make_unique<FrmImportarTexto>(*d, e); }});
    for (const DescriptorHoja* d : {&HojaAdicionesMH(), &HojaDeduccionesMH()})
      tabla.push_back({d->clave, [d](const Entorno& e) { return std::make_unique<FrmHojaCasillas>(*d, e); }});
    for (const DescriptorMH* d : {&AnexoMineria(), &AnexoHidrocarburos()})
      tabla.push_back({d->clave, [d](const Entorno& e) { return std::make_unique<FrmAnexoMH>(*d, e); }});
    // The windows whose descriptor the box they serve chooses, once their members are set.
    tabla.push_back({"frmAnexo136", [](const Entorno& e) { return std::make_unique<VentanaVariante>(ListaCreditosElegida, e); }});
    tabla.push_back({"frmDetalleCredReinversIng",
                     [](const Entorno& e) { return std::make_unique<VentanaVariante>(EntradaCreditosElegida, e); }});
    return tabla;
  }();
  return kTabla;
}

void DeclaraMiembrosAnexos() {
  for (const DescriptorEntrada* d : EntradasDetalle()) ModObjetos::DeclaraMiembros(d->clave, MiembrosClave(*d));
}

void RegistraAnexos(Entorno entorno) {
  DeclaraMiembrosAnexos();
  for (const EntradaAnexo& a : TablaAnexos()) {
    ModObjetos::RegistraVentana(a.clave, [&a, entorno] { return a.fabrica(entorno); });
  }
}

}  // namespace anexos
