// The window's port of the declaration form, which the form and its controller's handlers share.
#pragma once

#include <string>

#include "clave_declaracion.h"
#include "controles.h"

namespace declaracion {

// What the procedures ask of the window that shows the form. Each does nothing by default.
class PuertoVista {
 public:
  virtual ~PuertoVista();
  // The main window's status bar: taxpayer number, name, fiscal year and form.
  virtual void ActualizaBarraEstado(const std::string& ruc, const std::string& nombre, const std::string& periodo,
                                    const std::string& formulario);
  // The window's place and size in twips, in its normal state.
  virtual void UbicaForm(int left, int top, int height, int width);
  // The hourglass while the form opens, and the normal pointer again.
  virtual void PunteroEspera(bool on);
  // The width of a combo's drop-down list, in average letters of the window's font.
  virtual void AnchoListaCombo(Control combo, int caracteres);
  // A control's width in twips.
  virtual void AnchoControl(Control c, int twips);
  // A value item of a grid's column: cells holding `valor` show `texto`.
  virtual void ItemValorColumna(Control grilla, const std::string& columna, double valor, const std::string& texto);
  // The location picker titled `titulo`, modal, for the zone `zona` ("1", "2", "" none) and
  // preset with `codigo`: accepted, it writes the chosen code into `codigo`; when it closes the
  // form is activated again (Form_Activate). By default nothing is shown: as cancelled.
  virtual void MuestraUbigeo(const std::string& titulo, const std::string& zona, std::string& codigo);
  // The form is unloaded (a sent copy's order number was registered): the window closes at
  // once, without leaving through CmdCancelar_Click.
  virtual void CierraVentana();
  // The trial balance's account editor, its import window and its export (the shell's openers),
  // each on the working trial balance of declaration `clave`.
  virtual void AbreDetalleBalance(const std::string& codigo, const esquema::ClaveDeclaracion& clave);
  virtual void AbreTransferencia(const std::string& ruc, const std::string& razonSocial,
                                 const esquema::ClaveDeclaracion& clave);
  virtual void GeneraArchivoBalance(const std::string& rucArchivo, const std::string& ruc, const std::string& titulo,
                                    const esquema::ClaveDeclaracion& clave);
  // A grid's data control read its rows again: the grid shows them, its footers, and row `fila`.
  virtual void MuestraGrilla(Control grilla, int fila);
};

}  // namespace declaracion
