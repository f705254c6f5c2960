// The list of the sent copies of the year and form. Its mode comes from the shared state when
// it loads: gbRecupera recovers a copy (FrmRecuperar) or views it ("&Visualizar"); otherwise
// giOpcionMenu 1 opens the copy in the declaration form to register its order number, 3
// deletes the copy. The correlative column is never shown.
#pragma once

#include <functional>

#include "frm_recuperar.h"
#include "ventana_lista.h"

class FrmContAbrirEnv : public registro::VentanaLista {
 public:
  enum class Modo { Ninguno, Registrar, Eliminar, Recuperar };

  explicit FrmContAbrirEnv(QWidget* parent = nullptr);

  void Form_Load() override;
  Modo modo() const { return modo_; }

  // Shows the recovery window for a copy and returns when it has closed.
  std::function<void(const CopiaEnviada&)> AbreRecuperar;

 protected:
  registro::Consulta ConsultaLista() const override;
  void ConfiguraColumnas() override;
  void Accion(int index) override;
  std::string TextoError(int numero, std::string_view descripcion) const override;
  void MuestraEnBarra(const std::string& ruc, const std::string& nombre) override;

 private:
  // Opens the current copy in the declaration form.
  void AbreCopia();
  void Recuperar();
  void Eliminar();
  CopiaEnviada CopiaActual() const;

  Modo modo_ = Modo::Ninguno;
};
