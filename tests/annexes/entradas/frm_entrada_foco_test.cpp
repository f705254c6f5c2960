// The order in which Tab and Enter move through each entry window, as its layout lists it: the
// boxes first, then the buttons, and an option array where the window's description puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "entrada_prueba.h"
#include "entrada_gastos_no_dom.h"
#include "frm_entrada_detalle.h"
#include "mod_objetos.h"

namespace anexos {
namespace {

using prueba::Pasos;
using prueba::Pon;

struct CasoFoco {
  const char* nombre;
  const DescriptorEntrada* descriptor;
  std::map<std::string, std::string> miembros;
  Pasos pasos;                     // what puts the window in the state shown
  std::vector<std::string> orden;  // the controls Tab visits, from the first one round to it
};

// Whether the window's contract takes the action as a byte.
bool AccionEnByte(std::string_view clave) {
  for (const ModObjetos::Contrato& c : ModObjetos::ContratoDetalle()) {
    if (c.clave != clave) continue;
    for (const ModObjetos::Asignacion& a : c.miembros)
      if (a.fuente == ModObjetos::Fuente::AccionByte) return true;
  }
  return false;
}

class FocoEntradas : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
  // The controls Tab reaches from the first of the window until it comes back to it.
  static std::vector<std::string> OrdenTab(FrmEntradaDetalle& f, const std::string& primero) {
    QWidget* w = f.findChild<QWidget*>(QString::fromStdString(primero));
    EXPECT_NE(w, nullptr) << primero;
    if (w == nullptr) return {};
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    std::vector<std::string> orden{prueba::NombreDelFoco()};
    for (int i = 0; i < 30; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QApplication::processEvents();
      const std::string foco = prueba::NombreDelFoco();
      if (foco == orden.front()) break;
      orden.push_back(foco);
    }
    return orden;
  }
};

TEST_F(FocoEntradas, TabAndEnterFollowEachWindowsOrder) {
  using O = std::vector<std::string>;
  const O botones = {"cmdAccion_0", "cmdAccion_1"};
  const auto con = [&botones](O o) {
    o.insert(o.end(), botones.begin(), botones.end());
    return o;
  };
  const CasoFoco casos[] = {
      // The name kind's options come last, after the buttons.
      {"contrapartes, nombres", &EntradaContrapartes(), {{"sCasilla", "404"}}, {{"cboDocumento", "0"}},
       {"cboDocumento", "TxtNumDoc", "TxtApePat", "txtApeMat", "txtNombre1", "txtSaldo", "cmdAccion_0", "cmdAccion_1",
        "optDesc_0", "optDesc_1"}},
      {"contrapartes, razon social", &EntradaContrapartes(), {{"sCasilla", "404"}}, {{"cboDocumento", "6"}},
       {"cboDocumento", "TxtNumDoc", "TxtRazon", "txtSaldo", "cmdAccion_0", "cmdAccion_1", "optDesc_0", "optDesc_1"}},
      {"vehiculos", &EntradaVehiculos(), {}, {},
       con({"optCategVeh_0", "optCategVeh_1", "optCategVeh_2", "txtPlaca", "txtMarca", "MkeAnho", "txtSaldo"})},
      {"donaciones", &EntradaDonaciones(), {}, {}, con({"txtNumRUC", "txtNombres", "mkeFecDonacion", "txtMontoDonacion"})},
      {"empresas reorganizadas", &EntradaEmpresasReorg(), {}, {}, con({"TxtNumDoc", "TxtRazon"})},
      {"socios", &EntradaSocios(), {}, {},
       con({"cboTipoSocio240", "CmbTipDoc245", "txtNumDoc", "TxtAccion_10", "MaskEdBox1", "cboPais260", "TxtValor_265",
            "MaskEdBox2"})},
      {"mermas", &EntradaMermas(), {}, {},
       con({"cboInformeElabPor", "txtNumInforme", "mkeFecInfTecnico", "cboTipoDoc", "txtNumDoc", "txtDesNomRazon",
            "txtNumColegiatura", "txtMontoMerma"})},
      {"desmedros", &EntradaDesmedros(), {}, {},
       con({"cboDestruccionEfectuada", "cboTipoDocumento", "txtNumDoc", "txtNombres", "txtJuzgado", "mkeFecComKobal",
            "mkeFecDestrucc", "txtImporteDesmedro"})},
      {"regalias", &EntradaRegalias(), {}, {},
       con({"mkeFecContrato", "cboTipoDoc", "txtNumDoc", "txtNomBeneficiario", "txtMontoDevengado"})},
      {"fuente extranjera", &EntradaFuenteExt(), {}, {}, con({"cboPais", "TxtMtoImpuesto"})},
      {"amazonia", &EntradaAmazonia(), {}, {}, con({"TxtNumDoc", "TxtRazon", "txtMontoInv"})},
      {"alquileres", &EntradaAlquileres(), {}, {{"CmbTipDoc245", "6"}}, con({"txtNombresAlquiler", "CmbTipDoc245", "txtNumDoc", "txtMontoAnual"})},
      {"no domiciliados", &EntradaNoDomiciliados(), {}, {},
       con({"txtTipoDoc", "txtNumDoc", "TxtBeneficiario", "cboPais", "txtDireccion", "txtSinRetencion"})},
      {"perdidas extraordinarias", &EntradaPerdidasExtraord(), {}, {},
       con({"mkePerdidaExtraord", "OptPerdidaExtraorIndem_0", "OptPerdidaExtraorIndem_1", "OptPerdExtraorHInutil_0",
            "OptPerdExtraorHInutil_1", "TxtValor_0", "TxtValor_1"})},
      {"operaciones financieras", &EntradaOperacFinancieras(), {}, {},
       con({"cboTipoDoc", "txtNumDoc", "txtDesNomRazon", "mkeFecContrato", "optPlazoDuracion_0", "optPlazoDuracion_1"})},
      {"desuso", &EntradaDesuso(), {}, {},
       con({"cboInformeElabPor", "txtNumInforme", "mkeFecInfTecnico", "cboTipoDoc", "txtNumDoc", "txtDesNomRazon",
            "txtNumColegiatura", "txtBien", "mkeFecDesuso"})},
      {"fideicomiso", &EntradaFideicomiso(), {}, {{"cboDocumentoFide", "6"}, {"cboDocumentoBen", "6"}},
       con({"cboDocumentoFide", "txtNumDocFide", "optDescFide_0", "optDescFide_1", "TxtRazonFide", "cboTipoFid",
            "txtRazonFidu", "cboDocumentoBen", "txtNumDocBen", "optDescBen_0", "optDescBen_1", "TxtRazonBen",
            "cboPatrimonio", "txtSaldo"})},
      {"inversion extranjera", &EntradaInversionExt(), {}, {},
       con({"TxtBeneficiario", "cboPais", "cboVinculacion", "txtPorcentaje", "cboTipoOper", "txtSaldo"})},
      {"gastos con retencion", &EntradaGastosNoDom(), {{"sCodPais", "9999"}}, {{"cboGastos", "99"}},
       con({"cboGastos", "txtGastoCosto", "txtTasa", "txtTributo"})},
      {"creditos", EntradaCreditos("136"), {{"sCasilla", "136"}}, {}, con({"cboNorma", "txtNumero", "TxtMtoRetenido"})},
      {"creditos con base", EntradaCreditos("546"), {{"sCasilla", "546"}}, {},
       con({"CboNorma1", "TxtNumero1", "ChkElegir_0", "ChkElegir_1", "TxtMonto_0", "TxtMonto_1", "TxtMonto_2"})},
  };

  for (const CasoFoco& c : casos) {
    SCOPED_TRACE(c.nombre);
    const DescriptorEntrada& d = *c.descriptor;
    auto f = prueba::AbreEntrada(d, d.alta.accionNueva, c.miembros, AccionEnByte(d.clave));
    prueba::Activa(*f);
    QApplication::processEvents();
    Pon(*f, c.pasos);
    EXPECT_EQ(OrdenTab(*f, c.orden.front()), c.orden);
    // Enter in a text box goes where Tab goes (a box whose own rule keeps Enter, a date or a
    // locked total, stays).
    int movidas = 0;
    for (std::size_t i = 0; i < c.orden.size(); ++i) {
      auto* caja = f->findChild<QLineEdit*>(QString::fromStdString(c.orden[i]));
      if (caja == nullptr) continue;
      caja->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      QTest::keyClick(caja, Qt::Key_Return);
      QApplication::processEvents();
      const std::string foco = prueba::NombreDelFoco();
      if (foco == c.orden[i]) continue;
      ++movidas;
      EXPECT_EQ(foco, c.orden[(i + 1) % c.orden.size()]) << "Enter in " << c.orden[i];
    }
    EXPECT_GT(movidas, 0) << "Enter moves on somewhere";
  }
}

// Enter on a button presses it: on the store button of an empty entry, its first check's
// message and the focus on the box it names; on the leaving button of an untouched entry, the
// window closed. Enter from the last box reaches the store button first.
TEST_F(FocoEntradas, EnterOnAButtonPressesIt) {
  auto f = prueba::AbreEntrada(EntradaMermas(), EntradaMermas().alta.accionNueva, {});
  prueba::Activa(*f);
  QApplication::processEvents();
  f->Caja("txtMontoMerma")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(prueba::NombreDelFoco(), "cmdAccion_0");
  const std::string titulo(EntradaMermas().titulo);
  host_.ExpectExact("Debe seleccionar quién elaboró el informe técnico.", titulo, ui::vbCritical);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(prueba::NombreDelFoco(), "cboInformeElabPor");
  EXPECT_TRUE(f->isVisible());
  f->salir->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  QTest::keyClick(f->salir, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(f->isVisible()) << "untouched, it closes without asking";
}

}  // namespace
}  // namespace anexos
