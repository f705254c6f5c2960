// The declaration form's data controls: each one a named query over a working table (its record
// source with bound values) whose rows a list grid shows and the rules count. They need no
// widgets: a grid shows a data control's model (grillas/aplica_grilla.h). The form's controls
// follow the notices of its declaration's rows: a committed change of a table that a bound
// control reads (the table its record source reads from) reads that control's rows again, so
// whatever writes a family's rows through its repository (esquema::Filas) with the form's
// notices has the lists over it follow.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database.h"
#include "filas.h"
#include "query_model.h"

namespace declaracion {

class ControlDatos {
 public:
  // Read whole unless `lectura` says in windows (query_model.h): the form's controls read in
  // windows, a list window's whole (its totals add the rows it read).
  explicit ControlDatos(std::string nombre, jet::QueryModel::Lectura lectura = jet::QueryModel::Lectura::Entera)
      : nombre_(std::move(nombre)), lectura_(lectura) {}
  ControlDatos(const ControlDatos&) = delete;
  ControlDatos& operator=(const ControlDatos&) = delete;

  const std::string& Nombre() const { return nombre_; }

  // The statement and its values, on `db`; read at the next Refresh. `cuenta`, when given,
  // counts the statement's rows, for a control read in windows, with `valoresCuenta` when given,
  // else with the statement's values.
  void SetRecordSource(jet::Database& db, std::string sql, jet::Params parametros = {}, std::string cuenta = {},
                       std::optional<jet::Params> valoresCuenta = std::nullopt);
  const std::string& RecordSource() const { return sql_; }
  // The table the record source reads from (the name after its first FROM outside parentheses);
  // "" unbound.
  const std::string& Tabla() const { return tabla_; }
  const jet::Params& Parametros() const { return parametros_; }
  bool Enlazado() const { return db_ != nullptr; }
  // The database it is bound on; nullptr unbound.
  jet::Database* Base() const { return db_; }

  // Reads the rows of the record source again; an unbound control has none. Read in windows,
  // the first window and the count are read as `primera` says (query_model.h).
  void Refresh(jet::QueryModel::Primera primera = jet::QueryModel::Primera::Leida);
  // Whether the control is bound to `sql` with `parametros` on `db` and holds the rows it read
  // (not let go since): the notices keep such rows as the family holds them, so they need no
  // new reading.
  bool Vigente(const jet::Database& db, std::string_view sql, const jet::Params& parametros) const;
  // Runs `despues` after each reading of the rows (the first, and each one a notice asks for).
  void AlLeer(std::function<void()> despues) { alLeer_ = std::move(despues); }
  // Rows read by the last Refresh; 0 unbound or released.
  long RecordCount() const;
  // Lets the rows go (the record set set to nothing); the record source stays, so that a
  // Refresh reads them again.
  void Release();

  // The rows, for a grid: none until the first Refresh; from then on the same model, whatever
  // record source the control is given later.
  jet::QueryModel* Modelo() const { return modelo_.get(); }

 private:
  std::string nombre_;
  jet::QueryModel::Lectura lectura_;
  jet::Database* db_ = nullptr;
  std::string sql_;
  std::string cuenta_;
  std::optional<jet::Params> valoresCuenta_;
  std::string tabla_;
  jet::Params parametros_;
  bool cambio_ = false;  // record source changed since the model last read it
  bool leido_ = false;   // the model holds the record source's rows (read, not let go)
  std::function<void()> alLeer_;
  std::unique_ptr<jet::QueryModel> modelo_;
};

// The form's data controls, by their names. The first fourteen are let go in this order when
// the form is left; the last two the form binds as well. An annex register (registros_anexo.h)
// whose data control is none of these gets one of its own, after them.
class DatosFormulario {
  static constexpr jet::QueryModel::Lectura kVentanas = jet::QueryModel::Lectura::Ventanas;

 public:
  ControlDatos dtaPerdidaTributaria{"dtaPerdidaTributaria", kVentanas};
  ControlDatos dtaNoDomiciliados{"dtaNoDomiciliados", kVentanas};
  ControlDatos dtaSocios{"dtaSocios", kVentanas};
  ControlDatos dtaDesmedros{"dtaDesmedros", kVentanas};
  ControlDatos dtaAdministradorOper{"dtaAdministradorOper", kVentanas};
  ControlDatos dtaBalanceAPP{"dtaBalanceAPP", kVentanas};
  ControlDatos dtaDistribucionUtilidades{"dtaDistribucionUtilidades", kVentanas};
  ControlDatos dtaHidrocarburos{"dtaHidrocarburos", kVentanas};
  ControlDatos dtaMermas{"dtaMermas", kVentanas};
  ControlDatos dtaMineria{"dtaMineria", kVentanas};
  ControlDatos dtaOperAdministradas{"dtaOperAdministradas", kVentanas};
  ControlDatos dtaPerdidasExtraord{"dtaPerdidasExtraord", kVentanas};
  ControlDatos dtaRegalias{"dtaRegalias", kVentanas};
  ControlDatos dtaVehiculos{"dtaVehiculos", kVentanas};
  ControlDatos dtaAlquileres{"dtaAlquileres", kVentanas};
  ControlDatos dtaDesuso{"dtaDesuso", kVentanas};

  DatosFormulario();
  ~DatosFormulario();
  DatosFormulario(const DatosFormulario&) = delete;
  DatosFormulario& operator=(const DatosFormulario&) = delete;

  // Follows `avisos` (which must outlive the controls): each notice reads again the bound
  // controls over the table it names.
  void Sigue(esquema::Avisos& avisos);

  // Every control, in the order above.
  std::vector<ControlDatos*> Todos();
  // By name, exactly as spelt; std::out_of_range for a name the form has not.
  ControlDatos& Busca(std::string_view nombre);
  // Lets every control's rows go, in the order above (leaving the form).
  void Libera();

 private:
  std::vector<std::unique_ptr<ControlDatos>> registros_;  // the registers' own, as above
  esquema::Avisos* avisos_ = nullptr;
  int oyente_ = 0;
};

// Binds `dta` to the working rows of `clave` in working table `tabla` ("SELECT * FROM " the
// table " WHERE " the working key) and reads them. Only the catalogue's working tables are
// accepted (std::invalid_argument otherwise).
void RefrescaGrilla(jet::Database& db, std::string_view tabla, const esquema::ClaveDeclaracion& clave,
                    ControlDatos& dta);

}  // namespace declaracion
