/*
 * Turns the descriptors into one table of keys, contracts and factories, and hands it to the
 * dispatcher. TablaAnexos builds the table on its first call. RegistraAnexos has the contracts
 * declared, then the key members, and only then registers a factory per key, so registering
 * creates no window.
 */
#include "registro_anexos.h"

#include "frm_anexo_mh.h"
#include "frm_entrada_detalle.h"
#include "frm_hoja_casillas.h"
#include "frm_importar_texto.h"
#include "frm_lista_detalle.h"
#include "ventana_variante.h"

namespace anexos {

namespace {

// A row of the table for the window of descriptor `d`, of type `Ventana` over it.
template <class Ventana, class Descriptor>
EntradaAnexo Fila(const Descriptor& d) {
  // The factory holds d by reference, so a descriptor has to outlive the table, which lasts as
  // long as the program.
  return {d.clave, d.ventana, d.contrato, [&d](const Entorno& e) { return std::make_unique<Ventana>(d, e); }};
}

// A row for the windows whose descriptor the box they serve chooses, once their members are set:
// every variant states the same contract, that of `cualquiera`.
template <class Descriptor>
EntradaAnexo Variante(const Descriptor& cualquiera, VentanaVariante::Elige elige) {
  return {cualquiera.clave, cualquiera.ventana, cualquiera.contrato,
          [elige = std::move(elige)](const Entorno& e) { return std::make_unique<VentanaVariante>(elige, e); }};
}

}  // namespace

const std::vector<EntradaAnexo>& TablaAnexos() {
  static const std::vector<EntradaAnexo> kTabla = [] {
    std::vector<EntradaAnexo> tabla;
    for (const DescriptorHoja* d : HojasDeCasillas()) tabla.push_back(Fila<FrmHojaCasillas>(*d));
    for (const DescriptorLista* d : ListasDetalle()) tabla.push_back(Fila<FrmListaDetalle>(*d));
    for (const DescriptorEntrada* d : EntradasDetalle()) tabla.push_back(Fila<FrmEntradaDetalle>(*d));
    for (const DescriptorImportacionTexto* d : {&ImportacionContrapartes(), &ImportacionSocios()})
      tabla.push_back(Fila<FrmImportarTexto>(*d));
    for (const DescriptorHoja* d : {&HojaAdicionesMH(), &HojaDeduccionesMH()})
      tabla.push_back(Fila<FrmHojaCasillas>(*d));
    for (const DescriptorMH* d : {&AnexoMineria(), &AnexoHidrocarburos()}) tabla.push_back(Fila<FrmAnexoMH>(*d));
    // Box 136 only lends its key, name and contract; the variant to open is picked by the Elegida
    // function. The lookup has to return a descriptor, as it is dereferenced here.
    tabla.push_back(Variante(*ListaCreditos("136"), ListaCreditosElegida));
    tabla.push_back(Variante(*EntradaCreditos("136"), EntradaCreditosElegida));
    return tabla;
  }();
  return kTabla;
}

void DeclaraContratosAnexos() {
  for (const EntradaAnexo& a : TablaAnexos())
    ModObjetos::DeclaraContrato(ModObjetos::ConTerminos(a.clave, a.ventana, a.contrato));
}

void DeclaraMiembrosAnexos() {
  DeclaraContratosAnexos();
  for (const DescriptorEntrada* d : EntradasDetalle()) ModObjetos::DeclaraMiembros(d->clave, MiembrosClave(*d));
}

void RegistraAnexos(Entorno entorno) {
  DeclaraMiembrosAnexos();
  for (const EntradaAnexo& a : TablaAnexos()) {
    // Holding a by reference works because the table is a static that is not changed once built;
    // entorno is copied into each factory, as the parameter ends with this call.
    ModObjetos::RegistraVentana(a.clave, [&a, entorno] { return a.fabrica(entorno); });
  }
}

}  // namespace anexos
