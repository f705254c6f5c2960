/*
 * Joins the monthly wizards and the box sheets in one table of keys and window factories, and
 * registers each key so that its window is made on request.
 */
#include "registro_anexos.h"

#include "frm_anexo_mensual.h"
#include "frm_hoja_casillas.h"

namespace anexos {

const std::vector<EntradaAnexo>& TablaAnexos() {
  static const std::vector<EntradaAnexo> kTabla = [] {
    std::vector<EntradaAnexo> tabla;
    // The factory keeps a reference to its descriptor, so the descriptors must live as long as the
    // static table.
    for (const DescriptorAsistente& d : AsistentesMensuales())
      tabla.push_back({d.clave, [&d](const Entorno& e) { return std::make_unique<FrmAnexoMensual>(d, e); }});
    for (const DescriptorHoja* d : HojasDeCasillas())
      tabla.push_back({d->clave, [d](const Entorno& e) { return std::make_unique<FrmHojaCasillas>(*d, e); }});
    return tabla;
  }();
  return kTabla;
}

void RegistraAnexos(Entorno entorno) {
  for (const EntradaAnexo& a : TablaAnexos()) {
    // `a` can be captured by reference because the table is static; entorno is copied into each
    // entry.
    ModObjetos::RegistraVentana(a.clave, [&a, entorno] { return a.fabrica(entorno); });
  }
}

}  // namespace anexos
