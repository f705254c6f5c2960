// A declaration as the checks see it, without a window or a database: the model (without the
// recalculation chain, so that every box holds exactly what a test writes), the view's values
// and the registers in memory. It starts consistent: every question answered, the balance
// sheet filled and equal, the debt determined, so that a test changes what its case is about
// and reads the lines the listing mode writes.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "jet_fixture.h"
#include "shared_state.h"
#include "textfile.h"
#include "validacion.h"

namespace prueba {

using declaracion::Control;

class DatosPrueba final : public declaracion::DatosValidacion {
 public:
  std::map<std::string, long, std::less<>> registros;  // missing: 0 rows
  long minerasSinConvenio = 0;
  long minerasConConvenio = 0;
  long donaciones = 0;
  // The tax unit by year, as code table 404 holds it: the look-up takes the latest year not
  // after the one asked.
  std::map<std::string, std::string> uit{{"2008", "3500"}, {"2009", "3550"}};
  std::vector<std::optional<std::string>> saldos;
  std::optional<double> sumaPorcentajes = 100;
  bool balanceConDatos = true;
  declaracion::SumasBalance sumas{};
  // Not 0: reading a register fails with that database error.
  int errorBase = 0;
  // What the checks asked for.
  std::vector<std::string> casillasContrapartes;
  std::vector<esquema::ClaveDeclaracion> claves;

  long Registros(std::string_view r, const esquema::ClaveDeclaracion&) override {
    if (errorBase != 0) throw jet::Error::Of(errorBase, "DC000.MDB");
    const auto it = registros.find(r);
    return it == registros.end() ? 0 : it->second;
  }
  long CuentaMineras(const esquema::ClaveDeclaracion&, std::string_view tipo) override {
    return tipo == "1" ? minerasSinConvenio : minerasConConvenio;
  }
  long Donaciones(const esquema::ClaveDeclaracion& clave) override {
    claves.push_back(clave);
    return donaciones;
  }
  std::string Uit(std::string_view anio) override {
    std::string valor;
    for (const auto& [a, u] : uit)
      if (a <= anio) valor = u;
    return valor;
  }
  std::vector<std::optional<std::string>> SaldosContrapartes(const esquema::ClaveDeclaracion& clave,
                                                             const std::vector<std::string>& casillas) override {
    claves.push_back(clave);
    casillasContrapartes = casillas;
    return saldos;
  }
  std::optional<double> SumaPorcentajes(const esquema::ClaveDeclaracion& clave) override {
    claves.push_back(clave);
    return sumaPorcentajes;
  }
  bool BalanceConDatos(const esquema::ClaveDeclaracion&) override { return balanceConDatos; }
  declaracion::SumasBalance SumaBalance(const esquema::ClaveDeclaracion&) override { return sumas; }
};

// The title the fixture's form gives its message boxes.
inline const std::string kTitulo = "Formulario 0917";

struct Declaracion {
  jet::test::TempFolder carpeta;
  declaracion::Modelo m;
  declaracion::Formulario f{m, nullptr, esquema::ClaveDeclaracion::Trabajo("20100066603", "2009", "0917")};
  declaracion::VistaSimple vista;
  DatosPrueba datos;
  declaracion::Validador v{f, vista, datos, kTitulo};

  Declaracion() {
    ResetSharedState();
    gsRutaSistema = carpeta.path().string() + "/";
    Consistente();
  }
  ~Declaracion() { ResetSharedState(); }

  // Answers the question with element i (-1: none), as the form records it.
  void Responde(Control p, int i) {
    if (i < 0) m.QuitaOpcion(p);
    else m.SeleccionaOpcion(p, i);
  }
  void Texto(Control t, std::string valor) { vista.textos[t] = std::move(valor); }
  void Pon(std::initializer_list<std::pair<int, const char*>> textos) {
    for (const auto& [n, t] : textos) m.SetTexto(n, t);
  }

  // Everything answered and consistent: an existing, non-rectifying declaration of a company,
  // first chart, no trial balance, no Amazon regime, paid in cash.
  void Consistente() {
    m.iAccion = 1;
    Texto(Control::txtNumRUC, "20100066603");
    Texto(Control::TxtTelefono, "4421234");
    for (const auto& [p, i] : std::initializer_list<std::pair<Control, int>>{
             {Control::OptRectifica, 0},      {Control::OptITF, 0},           {Control::OptActEco, 0},
             {Control::OptBeneficiosTrib, 0}, {Control::OptTipoCont, 0},      {Control::OptInafectacion, 0},
             {Control::OptDonaciones, 0},     {Control::OptConvEstab, 0},     {Control::OptContMonExt, 0},
             {Control::OptDecPagMonExt, 1},   {Control::OptReorganizacion, 0}, {Control::OptItan, 0},
             {Control::OptItanAnexo, 1},      {Control::OptUbicAmazonia, 0},  {Control::OptLeyAmazonia, 0},
             {Control::OptDomiciliado, 1},    {Control::OptPlan, 1},          {Control::OptMermas, 0},
             {Control::OptDesmedros, 0},      {Control::OptRegalias, 0},      {Control::optDesuso, 0},
             {Control::OptPerdidaExtraord, 0}, {Control::OptAlquileres, 0},   {Control::OptOperAdminFin, 0},
             {Control::OptOperFinAdmin, 0},   {Control::optAutos, 0}})
      Responde(p, i);
    m.SetCheck(Control::chkItanPagos, 0, 1);
    m.SetTabVisible(Control::SSTab3, 3, false);  // the trial-balance question answered "No"
    Pon({{301, "1,000"}, {331, "400"}, {344, "600"}, {330, "1,000"}, {358, "1000"}, {461, "5,000"}, {113, "1,500"},
         {180, "0"}, {181, "0"}, {225, "01"}, {226, "12345678"}});
    m.SetComboTexto(Control::cboTipDocRepLegal, "01 - DNI");
    m.formapago = "E";
    datos.registros["dtaSocios"] = 2;
  }

  // The listing run: its result and the lines of the message file.
  struct Listado {
    bool resultado;
    std::vector<std::string> lineas;
    bool inconsistencias;  // the check counted one
  };
  Listado Corre(std::string_view tipo = "0") {
    const declaracion::ResultadoValidacion r = declaracion::ValidaDeclaracion(v, tipo);
    return {r.valida, textfile::ReadLines(carpeta.path() / "Mens.txt").value_or(std::vector<std::string>{}),
            r.inconsistencias};
  }
  // The lines of a listing run that ran to its end.
  std::vector<std::string> Lista() {
    Listado l = Corre();
    EXPECT_TRUE(l.resultado);
    EXPECT_EQ(l.inconsistencias, !l.lineas.empty());
    return l.lineas;
  }
};

// A case of a table: what it changes in the consistent declaration and the lines it gives.
struct Caso {
  const char* que;
  void (*cambia)(Declaracion&);
  std::vector<std::string> lineas;
};

inline void CorreCasos(const std::vector<Caso>& casos) {
  for (const Caso& c : casos) {
    Declaracion d;
    c.cambia(d);
    EXPECT_EQ(d.Lista(), c.lineas) << c.que;
  }
}

}  // namespace prueba
