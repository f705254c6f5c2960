// The list of the working declarations of the year and form, to open one in the declaration
// form (iOpcion 1) or to delete one with all its rows (iOpcion 3). The state column shows a
// green tick for 0, a diskette for 1 and a red cross for 9.
#pragma once

#include <cstdint>

#include "ventana_lista.h"

class FrmContAbrir : public registro::VentanaLista {
 public:
  explicit FrmContAbrir(QWidget* parent = nullptr);

  void Form_Load() override;

  // 1 modify, 3 delete; set before the window loads.
  std::int16_t iOpcion = 1;

 protected:
  registro::Consulta ConsultaLista() const override;
  void ConfiguraColumnas() override;
  void Accion(int index) override;
  std::string TextoError(int numero, std::string_view descripcion) const override;
  void MuestraEnBarra(const std::string& ruc, const std::string& nombre) override;

 private:
  void Modificar();
  void Eliminar();
};
