/*
 * Wraps the account editor and the import window as shell windows, and hands the shell a factory
 * for each together with the export function. The shell sets members by name, which land in plain
 * strings of the wrapper. MuestraModal then builds the real form from those strings and runs it,
 * so members must be set before it is called.
 */
#include "registro_balance.h"

#include <QApplication>
#include <memory>
#include <string>
#include <utility>

#include "comandos_balance.h"
#include "frm_detalle_balance.h"
#include "frm_transferencia.h"
#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "shared_state.h"

namespace balance {
namespace {

using ModObjetos::Miembro;

// Reached only from MuestraModal, so a wrapper can be created with no database open; showing it
// then throws the object-not-set error instead of dereferencing null.
jet::Database& BaseDatos() {
  if (!goBaseDatos)
    throw ModObjetos::Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                            std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
  return *goBaseDatos;
}

// The account editor of a declaration, on the account its member sCodigoCuenta names.
class VentanaDetalle final : public ModObjetos::Ventana {
 public:
  explicit VentanaDetalle(esquema::ClaveDeclaracion clave) : clave_(std::move(clave)) {
    miembros_.Expone("sCodigoCuenta", &codigo_);
  }
  void SetMiembro(std::string_view nombre, const Miembro& valor) override { miembros_.Asigna(nombre, valor); }
  Miembro Lee(std::string_view nombre) const override { return miembros_.Lee(nombre); }
  void MuestraModal() override {
    // gsPlan is read here, not at construction, so the editor gets the chart in force when it is
    // shown.
    frmDetalleBalance ventana(BaseDatos(), clave_, gsPlan, codigo_, QApplication::activeWindow());
    ventana.exec();
  }

 private:
  esquema::ClaveDeclaracion clave_;
  ModObjetos::MiembrosPublicos miembros_;
  std::string codigo_;
};

// The import window of a declaration, for the taxpayer its members sRuc and sRazonSocial name.
class VentanaTransferencia final : public ModObjetos::Ventana {
 public:
  explicit VentanaTransferencia(esquema::ClaveDeclaracion clave) : clave_(std::move(clave)) {
    miembros_.Expone("sRuc", &ruc_);
    miembros_.Expone("sRazonSocial", &razonSocial_);
  }
  void SetMiembro(std::string_view nombre, const Miembro& valor) override { miembros_.Asigna(nombre, valor); }
  Miembro Lee(std::string_view nombre) const override { return miembros_.Lee(nombre); }
  void MuestraModal() override {
    frmTransferencia ventana(BaseDatos(), clave_, QApplication::activeWindow());
    // Must precede exec, which does not return until the window closes.
    ventana.SetContribuyente(ruc_, razonSocial_);
    ventana.exec();
  }

 private:
  esquema::ClaveDeclaracion clave_;
  ModObjetos::MiembrosPublicos miembros_;
  std::string ruc_;
  std::string razonSocial_;
};

}  // namespace

void RegistraBalance() {
  // The qualifier matters: unqualified, the name would find this function itself. Each factory
  // call makes a new wrapper holding its own copy of the key.
  ModObjetos::RegistraBalance({
      [](const esquema::ClaveDeclaracion& clave) { return std::make_unique<VentanaDetalle>(clave); },
      [](const esquema::ClaveDeclaracion& clave) { return std::make_unique<VentanaTransferencia>(clave); },
      &GeneraArchivo,
  });
}

}  // namespace balance
