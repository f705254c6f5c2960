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
using declaracion::Pregunta;
using declaracion::Registro;
using declaracion::TextoForma;

class DatosPrueba final : public declaracion::DatosValidacion {
 public:
  std::map<Registro, long> registros;  // missing: 0 rows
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

  long Registros(Registro r) override {
    if (errorBase != 0) throw jet::Error::Of(errorBase, "DC000.MDB");
    const auto it = registros.find(r);
    return it == registros.end() ? 0 : it->second;
  }
  long CuentaMineras(std::string_view tipo) override {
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
  bool BalanceConDatos() override { return balanceConDatos; }
  declaracion::SumasBalance SumaBalance() override { return sumas; }
};

// The answer field of each question outside the control catalogue.
inline int CasillaRespuesta(Pregunta p) {
  static const std::map<Pregunta, int> kCasillas{
      {Pregunta::OptITF, 878},          {Pregunta::OptDonaciones, 819},     {Pregunta::OptContMonExt, 813},
      {Pregunta::OptDecPagMonExt, 816}, {Pregunta::OptReorganizacion, 823}, {Pregunta::OptItan, 824},
      {Pregunta::OptItanAnexo, 825},    {Pregunta::OptMermas, 874},         {Pregunta::OptDesmedros, 873},
      {Pregunta::OptRegalias, 875},     {Pregunta::optDesuso, 830},         {Pregunta::OptPerdidaExtraord, 827},
      {Pregunta::OptAlquileres, 829},   {Pregunta::OptOperAdminFin, 219},   {Pregunta::OptOperFinAdmin, 218},
      {Pregunta::optAutos, 895},        {Pregunta::optIns, 661},            {Pregunta::optSistema, 662},
      {Pregunta::OptRectifica, 805},    {Pregunta::OptActEco, 821},         {Pregunta::OptBeneficiosTrib, 802},
      {Pregunta::OptTipoCont, 803},     {Pregunta::OptInafectacion, 217},   {Pregunta::OptConvEstab, 804},
      {Pregunta::OptMineria, 822},      {Pregunta::OptHidrocarburos, 820},  {Pregunta::OptUbicAmazonia, 809},
      {Pregunta::OptLeyAmazonia, 810},  {Pregunta::OptDomFiscal, 860},      {Pregunta::OptDomiciliado, 807},
      {Pregunta::OptZona, 811},         {Pregunta::OptPlan, 870},
  };
  return kCasillas.at(p);
}

inline const char* NombrePregunta(Pregunta p) {
  static const std::map<Pregunta, const char*> kNombres{
      {Pregunta::OptRectifica, "OptRectifica"},   {Pregunta::OptITF, "OptITF"},
      {Pregunta::OptActEco, "OptActEco"},         {Pregunta::OptBeneficiosTrib, "OptBeneficiosTrib"},
      {Pregunta::OptTipoCont, "OptTipoCont"},     {Pregunta::OptInafectacion, "OptInafectacion"},
      {Pregunta::OptDonaciones, "OptDonaciones"}, {Pregunta::OptConvEstab, "OptConvEstab"},
      {Pregunta::OptContMonExt, "OptContMonExt"}, {Pregunta::OptDecPagMonExt, "OptDecPagMonExt"},
      {Pregunta::OptMineria, "OptMineria"},       {Pregunta::OptHidrocarburos, "OptHidrocarburos"},
      {Pregunta::OptReorganizacion, "OptReorganizacion"}, {Pregunta::OptItan, "OptItan"},
      {Pregunta::OptItanAnexo, "OptItanAnexo"},   {Pregunta::OptUbicAmazonia, "OptUbicAmazonia"},
      {Pregunta::OptLeyAmazonia, "OptLeyAmazonia"}, {Pregunta::OptDomFiscal, "OptDomFiscal"},
      {Pregunta::OptDomiciliado, "OptDomiciliado"}, {Pregunta::OptZona, "OptZona"},
      {Pregunta::OptPlan, "OptPlan"},             {Pregunta::OptMermas, "OptMermas"},
      {Pregunta::OptDesmedros, "OptDesmedros"},   {Pregunta::OptRegalias, "OptRegalias"},
      {Pregunta::optDesuso, "optDesuso"},         {Pregunta::OptPerdidaExtraord, "OptPerdidaExtraord"},
      {Pregunta::OptAlquileres, "OptAlquileres"}, {Pregunta::OptOperAdminFin, "OptOperAdminFin"},
      {Pregunta::OptOperFinAdmin, "OptOperFinAdmin"}, {Pregunta::optAutos, "optAutos"},
      {Pregunta::optIns, "optIns"},               {Pregunta::optSistema, "optSistema"},
  };
  return kNombres.at(p);
}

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

  // Answers the question with element i (-1: none), as the form records it: the control when
  // the catalogue declares it, else the answer field with the element's code.
  void Responde(Pregunta p, int i) {
    try {
      const declaracion::DefControl& d = declaracion::BuscaControl(NombrePregunta(p));
      if (d.tipo == declaracion::TipoControl::Opciones) {
        if (i < 0) m.QuitaOpcion(d.id);
        else m.SeleccionaOpcion(d.id, i);
        return;
      }
    } catch (const std::out_of_range&) {
    }
    std::string codigo = i < 0 ? "" : std::to_string(i);
    if (p == Pregunta::optSistema && i >= 0) codigo = i == 0 ? "A" : "B";
    m.SetRespuesta(CasillaRespuesta(p), codigo);
  }
  void Texto(TextoForma t, std::string valor) { vista.textos[t] = std::move(valor); }
  void Pon(std::initializer_list<std::pair<int, const char*>> textos) {
    for (const auto& [n, t] : textos) m.SetTexto(n, t);
  }

  // Everything answered and consistent: an existing, non-rectifying declaration of a company,
  // first chart, no trial balance, no Amazon regime, paid in cash.
  void Consistente() {
    m.iAccion = 1;
    Texto(TextoForma::txtNumRUC, "20100066603");
    Texto(TextoForma::TxtTelefono, "4421234");
    for (const auto& [p, i] : std::initializer_list<std::pair<Pregunta, int>>{
             {Pregunta::OptRectifica, 0},      {Pregunta::OptITF, 0},           {Pregunta::OptActEco, 0},
             {Pregunta::OptBeneficiosTrib, 0}, {Pregunta::OptTipoCont, 0},      {Pregunta::OptInafectacion, 0},
             {Pregunta::OptDonaciones, 0},     {Pregunta::OptConvEstab, 0},     {Pregunta::OptContMonExt, 0},
             {Pregunta::OptDecPagMonExt, 1},   {Pregunta::OptReorganizacion, 0}, {Pregunta::OptItan, 0},
             {Pregunta::OptItanAnexo, 1},      {Pregunta::OptUbicAmazonia, 0},  {Pregunta::OptLeyAmazonia, 0},
             {Pregunta::OptDomiciliado, 1},    {Pregunta::OptPlan, 1},          {Pregunta::OptMermas, 0},
             {Pregunta::OptDesmedros, 0},      {Pregunta::OptRegalias, 0},      {Pregunta::optDesuso, 0},
             {Pregunta::OptPerdidaExtraord, 0}, {Pregunta::OptAlquileres, 0},   {Pregunta::OptOperAdminFin, 0},
             {Pregunta::OptOperFinAdmin, 0},   {Pregunta::optAutos, 0}})
      Responde(p, i);
    m.SetCheck(Control::chkItanPagos, 0, 1);
    m.SetTabVisible(Control::SSTab3, 3, false);  // the trial-balance question answered "No"
    Pon({{301, "1,000"}, {331, "400"}, {344, "600"}, {330, "1,000"}, {358, "1000"}, {461, "5,000"}, {113, "1,500"},
         {180, "0"}, {181, "0"}, {225, "01"}, {226, "12345678"}});
    m.SetComboTexto(Control::cboTipDocRepLegal, "01 - DNI");
    m.formapago = "E";
    datos.registros[Registro::dtaSocios] = 2;
  }

  // The listing run: its result and the lines of the message file.
  struct Listado {
    bool resultado;
    std::vector<std::string> lineas;
  };
  Listado Corre(std::string_view tipo = "0") {
    const bool resultado = declaracion::ValidaDeclaracion(v, tipo);
    return {resultado, textfile::ReadLines(carpeta.path() / "Mens.txt").value_or(std::vector<std::string>{})};
  }
  // The lines of a listing run that ran to its end.
  std::vector<std::string> Lista() {
    Listado l = Corre();
    EXPECT_TRUE(l.resultado);
    EXPECT_EQ(giErrorValidacion, l.lineas.empty() ? 0 : 1);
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
