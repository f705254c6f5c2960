/*
 * Gives the window's operations empty bodies, so the form and its handlers can run with no window
 * and a real one overrides only what it needs.
 */
#include "puerto_vista.h"

namespace declaracion {

// Nothing without a window.
PuertoVista::~PuertoVista() = default;
// The parameters stay unnamed because the empty bodies do not use them.
void PuertoVista::ActualizaBarraEstado(const std::string&, const std::string&, const std::string&,
                                       const std::string&) {}
void PuertoVista::UbicaForm(int, int, int, int) {}
void PuertoVista::PunteroEspera(bool) {}
void PuertoVista::AnchoListaCombo(Control, int) {}
void PuertoVista::AnchoControl(Control, int) {}
void PuertoVista::ItemValorColumna(Control, const std::string&, double, const std::string&) {}
// Leaves the code as the caller preset it, so the caller sees no change, just as after a cancelled
// picker.
void PuertoVista::MuestraUbigeo(const std::string&, const std::string&, std::string&) {}
void PuertoVista::CierraVentana() {}
void PuertoVista::AbreDetalleBalance(const std::string&, const esquema::ClaveDeclaracion&) {}
void PuertoVista::AbreTransferencia(const std::string&, const std::string&, const esquema::ClaveDeclaracion&) {}
void PuertoVista::GeneraArchivoBalance(const std::string&, const std::string&, const std::string&,
                                       const esquema::ClaveDeclaracion&) {}
void PuertoVista::MuestraGrilla(Control, int) {}

}  // namespace declaracion
