// The declaration form as the tests drive it: the model, a data port over rows held in memory
// and the form's own recalculation chain (TablaDespacho), so that every box write runs what it
// runs in the program.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cadena.h"
#include "puerto_datos.h"

namespace prueba {

// Stored rows by kind: detail boxes of the declaration, monthly assistant rows by type (a read
// gives those of one type in a period range), and movement rows by table and box.
class PuertoPrueba final : public declaracion::PuertoDatos {
 public:
  std::vector<declaracion::FilaDetalle> detalle;
  std::vector<std::pair<std::string, declaracion::FilaAsistente>> asistente;  // type, row
  std::map<std::pair<declaracion::Movimiento, std::string>, std::vector<declaracion::FilaMovimiento>> movimientos;

  std::vector<declaracion::FilaDetalle> FilasDetalle(int desde, int hasta) override {
    std::vector<declaracion::FilaDetalle> out;
    for (const auto& f : detalle)
      if (f.casilla >= desde && f.casilla <= hasta) out.push_back(f);
    return out;
  }
  std::vector<declaracion::FilaAsistente> FilasAsistente(std::string_view tipo, std::string_view desde,
                                                        std::string_view hasta) override {
    std::vector<declaracion::FilaAsistente> out;
    for (const auto& [t, fila] : asistente)
      if (t == tipo && fila.perPag >= desde && fila.perPag <= hasta) out.push_back(fila);
    return out;
  }
  std::vector<declaracion::FilaMovimiento> FilasMovimiento(declaracion::Movimiento tabla,
                                                          std::string_view casilla) override {
    const auto it = movimientos.find({tabla, std::string(casilla)});
    return it == movimientos.end() ? std::vector<declaracion::FilaMovimiento>{} : it->second;
  }
};

// The model of a working declaration of 2009, its rows and the real chain, declared in the order
// they must be built.
struct Formulario {
  PuertoPrueba datos;
  declaracion::Modelo m;
  declaracion::Formulario f{m, &datos, esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917")};
  declaracion::Cadena cadena{f, declaracion::TablaDespacho()};

  // Writes boxes as the loading of a stored declaration does (bCargando set), so that only the
  // steps that run while loading see them.
  void Carga(std::initializer_list<std::pair<int, const char*>> textos) {
    m.bCargando = true;
    for (const auto& [n, t] : textos) m.SetTexto(n, t);
    m.bCargando = false;
  }
  // Calls `ver` with each box whose change the chain is about to handle, its new text written.
  void AntesDeCadaCambio(std::function<void(int casilla)> ver) {
    m.Change = [cadena = m.Change, ver = std::move(ver)](int n) {
      ver(n);
      cadena(n);
    };
  }

  // Sets box texts without running the chain: a state to start from that the chain need not
  // have produced (a stale result, say).
  void Pon(std::initializer_list<std::pair<int, const char*>> textos) {
    const auto cadena = std::move(m.Change);
    m.Change = nullptr;
    for (const auto& [n, t] : textos) m.SetTexto(n, t);
    m.Change = cadena;
  }
};

}  // namespace prueba
