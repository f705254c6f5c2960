// Leaving the declaration form: the stored statements it runs. A stored declaration whose tax
// box on screen no longer matches the stored one has its header marked not consistent (estado
// 9, with its row control code again); a new declaration that the save never saved but whose
// header an assistant added (row control code "0") is deleted from CAB, DET and ACTA. Each of
// the two is one transaction: a failure raises jet::Error and leaves every table as it was.
// Values reach the database as bound parameters.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "clave_declaracion.h"
#include "database.h"
#include "modelo.h"

namespace declaracion {

class DatosFormulario;

// The header's state of a declaration saved with inconsistencies.
inline constexpr int kEstadoInconsistente = 9;

// Marks the header of the working declaration `clave` when `texto113` (box 113 as shown),
// read as whole units, differs from its stored box 113 (none stored reads as the empty text).
// True when a header was marked.
bool MarcaImpuestoCambiado(jet::Database& db, const esquema::ClaveDeclaracion& clave, std::string_view texto113);

// Deletes the header, box rows and monthly assistant rows of the working declaration `clave`
// when its header is one that the save never wrote. True when it deleted them.
bool BorraNuncaGrabada(jet::Database& db, const esquema::ClaveDeclaracion& clave);

// What leaving asks beside the model and the database.
struct ServiciosSalida {
  // The save command (required when the save question may be answered Yes); true when it saved
  // the declaration (a save that stopped at one of its checks gives false).
  std::function<bool()> grabar;
  // The main window's status bar: RUC, name, fiscal year, form.
  std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)> barraEstado;
  // The form's data controls, whose rows are let go.
  DatosFormulario* datos = nullptr;
};

// "&Salir" (also the close box and Esc): the stored tax box checked, the question to save a
// modified declaration, a never-saved new declaration deleted, the status bar and the shared
// location code reset, the data controls let go, the income distribution emptied. True when
// the form is to close; false when it stays open: the user asked to save and the save did not
// complete, or a statement failed (reported as "Error Número : " n LF
// description; each of the two writes is whole or not at all). `abierta` is the open
// declaration's key: its year and form name the rows the exit writes or deletes.
bool CmdCancelar_Click(Modelo& m, jet::Database& db, const esquema::ClaveDeclaracion& abierta,
                       const ServiciosSalida& s);

}  // namespace declaracion
