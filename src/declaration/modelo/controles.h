// The catalogue of the declaration form's controls outside the box array TxtValor: each one
// declared once with its kind and, for arrays and tab controls, its indices. Code names a
// control by its constant (`Control::OptPlan`), so that a misspelt name does not compile; a
// name that comes from outside (a line of the box driver, a widget built from this catalogue)
// is looked up with `BuscaControl`, which refuses an undeclared name. The window builds the
// widgets of these controls under their names and binds each to its state in the model.
//
// The names are the form's own; a few frames that the rules name only by their caption carry
// a name of this program (fraDomicilio for "Condición de domicilio", ...).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace declaracion {

enum class TipoControl : std::uint8_t {
  Opciones,  // an array of option buttons: at most one selected
  Check,     // a check box, or an array of check boxes
  Marco,     // a frame, or an array of frames
  Pestanas,  // a tab control: its current tab and each tab shown or hidden, enabled or not
  Combo,     // a drop-down list: its items and the selected one
  Texto,     // a text box outside TxtValor, or an array of them
  Fecha,     // a masked date box
  Etiqueta,  // a label, or an array of labels
  Boton,     // a command button, or an array of them
  Grilla,    // a grid
};
inline constexpr int kNumTipos = 10;

// The declared controls, in the order of kControles.
enum class Control : std::uint8_t {
  // Option arrays.
  OptActEco,
  OptAlquileres,
  OptArrastre2005,
  optAutos,
  OptBeneficiosTrib,
  OptContMonExt,
  OptConvEstab,
  OptDecPagMonExt,
  OptDesmedros,
  optDesuso,
  OptDomFiscal,
  OptDomiciliado,
  OptDonaciones,
  OptHidrocarburos,
  OptInafectacion,
  optIns,
  OptITF,
  OptItan,
  OptItanAnexo,
  OptLeyAmazonia,
  OptMermas,
  OptMineria,
  OptOperAdminFin,
  OptOperFinAdmin,
  OptPerdidaExtraord,
  OptPlan,
  optPTDesJurInf,
  optPTEstudioTec,
  OptPTransaccPaisesNBI,
  OptPTransfRealizo,
  OptRectifica,
  OptRegalias,
  OptReorganizacion,
  optSistema,
  OptTipoCont,
  OptUbicAmazonia,
  OptZona,
  // Check boxes.
  ChkITF,
  chkItanPagos,
  ChkRenta,
  // Frames.
  fraArrPer,
  fraDeclaracionJurada,
  fraDomicilio,
  fraDonaciones,
  fraEstudioTecnico,
  fraHidrocarburos,
  fraIngresosNoConsiderados,
  fraInstrumentos,
  fraMineria,
  fraNOrden,
  FraPlan,
  fraReorganizacion,
  frame1,
  Frame4,
  Frame6,
  Frame7,
  Frame12,
  Frame13,
  Frame14,
  Frame15,
  Frame16,
  Frame17,
  Frame19,
  Frame20,
  Frame21,
  Frame22,
  Frame23,
  Frame27,
  Frame28,
  Frame29,
  Frame32,
  Frame33,
  Frame41,
  FrameArrastre2005,
  // Tab controls.
  SSTab1,
  SSTab2,
  SSTab3,
  SSTab4,
  SSTab6,
  SSTab7,
  // Combos.
  cboBaseLegalExonera,
  cboBaseLegalInafecta,
  cboBeneficiosTrib,
  cboTipDocRepLegal,
  cboTipoReorganizacion,
  CmbRuc,
  CmbZona,
  // Text boxes.
  TxtActFijAmazonia,
  txtApellidoRL,
  TxtAsiento,
  TxtFicha,
  TxtFolio,
  txtmail,
  TxtNombreA,
  TxtNombreN,
  txtNombreRL,
  TxtNumOrdenE,
  txtNumRUC,
  TxtOfReg,
  TxtRazon,
  txtSaldoFavorContrib,
  txtSaldoFavorFisco,
  TxtTelefono,
  txtTotalHidrocar,
  txtTotalNoSujeto,
  TxtTotalSaldo,
  txtTotalSaldoItanNoAplicado,
  TxtUbigeo,
  // Masked dates.
  mkeFechaReorganiza,
  // Labels.
  Label1,
  Label11,
  lblDonaciones,
  lblocul,
  // Command buttons.
  cmdAdministradorOper,
  cmdAlquileres,
  cmdArchivo,
  CmdCancelar,
  cmdDetalleBalance,
  cmdDesmedros,
  cmdDistribucion,
  CmdEliminar,
  CmdGrabar,
  cmdHidrocarburos,
  CmdImportar,
  cmdMermas,
  cmdMineria,
  cmdNoDomic,
  cmdOperAdminis,
  cmdPerdidasExtraord,
  cmdRegalias,
  cmdSocios,
  CmdValidar,
  cmdVehiculos,
  CmdZona1,
  // Grids.
  grdAdmistOperaciones,
  grdAlquileres,
  grdBalanceAPP,
  grdDesmedros,
  grdDesuso,
  grdDistribucion,
  grdGastos,
  grdHidrocarburos,
  grdMermas,
  grdMineria,
  grdOperAdministradas,
  grdPerdidasExtraord,
  grdRegalias,
  grdPricipalesSocios,
  grdVehiculos,
};

struct DefControl {
  Control id;
  std::string_view nombre;
  TipoControl tipo;
  // Indices: an array's elements are primero .. primero + cuantos - 1; a tab control's tabs are
  // 0 .. cuantos - 1; a single control has primero 0, cuantos 1 and takes no index.
  int primero = 0;
  int cuantos = 1;

  bool Indice(int i) const { return i >= primero && i < primero + cuantos; }
  bool Arreglo() const { return cuantos != 1 || primero != 0 || tipo == TipoControl::Pestanas; }
};

inline constexpr std::array<DefControl, 149> kControles{{
    {Control::OptActEco, "OptActEco", TipoControl::Opciones, 0, 2},
    {Control::OptAlquileres, "OptAlquileres", TipoControl::Opciones, 0, 2},
    {Control::OptArrastre2005, "OptArrastre2005", TipoControl::Opciones, 0, 2},
    {Control::optAutos, "optAutos", TipoControl::Opciones, 0, 2},
    {Control::OptBeneficiosTrib, "OptBeneficiosTrib", TipoControl::Opciones, 0, 2},
    {Control::OptContMonExt, "OptContMonExt", TipoControl::Opciones, 0, 2},
    {Control::OptConvEstab, "OptConvEstab", TipoControl::Opciones, 0, 2},
    {Control::OptDecPagMonExt, "OptDecPagMonExt", TipoControl::Opciones, 1, 2},  // 1 national currency, 2 foreign currency
    {Control::OptDesmedros, "OptDesmedros", TipoControl::Opciones, 0, 2},
    {Control::optDesuso, "optDesuso", TipoControl::Opciones, 0, 2},
    {Control::OptDomFiscal, "OptDomFiscal", TipoControl::Opciones, 0, 2},
    {Control::OptDomiciliado, "OptDomiciliado", TipoControl::Opciones, 0, 2},
    {Control::OptDonaciones, "OptDonaciones", TipoControl::Opciones, 0, 2},
    {Control::OptHidrocarburos, "OptHidrocarburos", TipoControl::Opciones, 0, 2},
    {Control::OptInafectacion, "OptInafectacion", TipoControl::Opciones, 0, 2},
    {Control::optIns, "optIns", TipoControl::Opciones, 0, 2},
    {Control::OptITF, "OptITF", TipoControl::Opciones, 0, 2},
    {Control::OptItan, "OptItan", TipoControl::Opciones, 0, 2},
    {Control::OptItanAnexo, "OptItanAnexo", TipoControl::Opciones, 0, 2},
    {Control::OptLeyAmazonia, "OptLeyAmazonia", TipoControl::Opciones, 0, 2},
    {Control::OptMermas, "OptMermas", TipoControl::Opciones, 0, 2},
    {Control::OptMineria, "OptMineria", TipoControl::Opciones, 0, 2},
    {Control::OptOperAdminFin, "OptOperAdminFin", TipoControl::Opciones, 0, 2},
    {Control::OptOperFinAdmin, "OptOperFinAdmin", TipoControl::Opciones, 0, 2},
    {Control::OptPerdidaExtraord, "OptPerdidaExtraord", TipoControl::Opciones, 0, 2},
    {Control::OptPlan, "OptPlan", TipoControl::Opciones, 1, 2},  // 1 the revised chart, 2 the business chart
    {Control::optPTDesJurInf, "optPTDesJurInf", TipoControl::Opciones, 0, 3},
    {Control::optPTEstudioTec, "optPTEstudioTec", TipoControl::Opciones, 0, 3},
    {Control::OptPTransaccPaisesNBI, "OptPTransaccPaisesNBI", TipoControl::Opciones, 0, 2},
    {Control::OptPTransfRealizo, "OptPTransfRealizo", TipoControl::Opciones, 0, 2},
    {Control::OptRectifica, "OptRectifica", TipoControl::Opciones, 0, 2},
    {Control::OptRegalias, "OptRegalias", TipoControl::Opciones, 0, 2},
    {Control::OptReorganizacion, "OptReorganizacion", TipoControl::Opciones, 0, 2},
    {Control::optSistema, "optSistema", TipoControl::Opciones, 0, 2},
    {Control::OptTipoCont, "OptTipoCont", TipoControl::Opciones, 0, 2},
    {Control::OptUbicAmazonia, "OptUbicAmazonia", TipoControl::Opciones, 0, 2},
    {Control::OptZona, "OptZona", TipoControl::Opciones, 0, 2},
    {Control::ChkITF, "ChkITF", TipoControl::Check},
    {Control::chkItanPagos, "chkItanPagos", TipoControl::Check, 0, 2},  // 0 "Gasto", 1 "Crédito"
    {Control::ChkRenta, "ChkRenta", TipoControl::Check},
    {Control::fraArrPer, "fraArrPer", TipoControl::Marco},
    {Control::fraDeclaracionJurada, "fraDeclaracionJurada", TipoControl::Marco},  // "Declaración Jurada Informativa"
    {Control::fraDomicilio, "fraDomicilio", TipoControl::Marco},  // "Condición de domicilio"
    {Control::fraDonaciones, "fraDonaciones", TipoControl::Marco},  // "Donaciones"
    {Control::fraEstudioTecnico, "fraEstudioTecnico", TipoControl::Marco},  // "Estudio Técnico"
    {Control::fraHidrocarburos, "fraHidrocarburos", TipoControl::Marco},  // "Hidrocarburos Ley 26221"
    {Control::fraIngresosNoConsiderados, "fraIngresosNoConsiderados", TipoControl::Marco},  // "Monto de ingresos anuales no considerados"
    {Control::fraInstrumentos, "fraInstrumentos", TipoControl::Marco},  // "Instrumentos financieros derivados"
    {Control::fraMineria, "fraMineria", TipoControl::Marco},  // "Minería D.S. 014-92-EM "
    {Control::fraNOrden, "fraNOrden", TipoControl::Marco},
    {Control::FraPlan, "FraPlan", TipoControl::Marco},
    {Control::fraReorganizacion, "fraReorganizacion", TipoControl::Marco},  // "Reorganización de Sociedades"
    {Control::frame1, "frame1", TipoControl::Marco, 1, 9},  // the tabs' box frames
    {Control::Frame4, "Frame4", TipoControl::Marco},
    {Control::Frame6, "Frame6", TipoControl::Marco},
    {Control::Frame7, "Frame7", TipoControl::Marco},
    {Control::Frame12, "Frame12", TipoControl::Marco},
    {Control::Frame13, "Frame13", TipoControl::Marco},
    {Control::Frame14, "Frame14", TipoControl::Marco},
    {Control::Frame15, "Frame15", TipoControl::Marco},
    {Control::Frame16, "Frame16", TipoControl::Marco},
    {Control::Frame17, "Frame17", TipoControl::Marco},
    {Control::Frame19, "Frame19", TipoControl::Marco},
    {Control::Frame20, "Frame20", TipoControl::Marco},
    {Control::Frame21, "Frame21", TipoControl::Marco},
    {Control::Frame22, "Frame22", TipoControl::Marco},
    {Control::Frame23, "Frame23", TipoControl::Marco},
    {Control::Frame27, "Frame27", TipoControl::Marco},
    {Control::Frame28, "Frame28", TipoControl::Marco},
    {Control::Frame29, "Frame29", TipoControl::Marco},
    {Control::Frame32, "Frame32", TipoControl::Marco},
    {Control::Frame33, "Frame33", TipoControl::Marco},
    {Control::Frame41, "Frame41", TipoControl::Marco},
    {Control::FrameArrastre2005, "FrameArrastre2005", TipoControl::Marco},
    {Control::SSTab1, "SSTab1", TipoControl::Pestanas, 0, 7},
    {Control::SSTab2, "SSTab2", TipoControl::Pestanas, 0, 6},
    {Control::SSTab3, "SSTab3", TipoControl::Pestanas, 0, 6},
    {Control::SSTab4, "SSTab4", TipoControl::Pestanas, 0, 10},
    {Control::SSTab6, "SSTab6", TipoControl::Pestanas, 0, 2},
    {Control::SSTab7, "SSTab7", TipoControl::Pestanas, 0, 2},
    {Control::cboBaseLegalExonera, "cboBaseLegalExonera", TipoControl::Combo},
    {Control::cboBaseLegalInafecta, "cboBaseLegalInafecta", TipoControl::Combo},
    {Control::cboBeneficiosTrib, "cboBeneficiosTrib", TipoControl::Combo},
    {Control::cboTipDocRepLegal, "cboTipDocRepLegal", TipoControl::Combo},
    {Control::cboTipoReorganizacion, "cboTipoReorganizacion", TipoControl::Combo},
    {Control::CmbRuc, "CmbRuc", TipoControl::Combo},
    {Control::CmbZona, "CmbZona", TipoControl::Combo},
    {Control::TxtActFijAmazonia, "TxtActFijAmazonia", TipoControl::Texto},
    {Control::txtApellidoRL, "txtApellidoRL", TipoControl::Texto},
    {Control::TxtAsiento, "TxtAsiento", TipoControl::Texto},
    {Control::TxtFicha, "TxtFicha", TipoControl::Texto},
    {Control::TxtFolio, "TxtFolio", TipoControl::Texto},
    {Control::txtmail, "txtmail", TipoControl::Texto},
    {Control::TxtNombreA, "TxtNombreA", TipoControl::Texto},
    {Control::TxtNombreN, "TxtNombreN", TipoControl::Texto},
    {Control::txtNombreRL, "txtNombreRL", TipoControl::Texto},
    {Control::TxtNumOrdenE, "TxtNumOrdenE", TipoControl::Texto, 0, 2},  // the two parts of a sent copy's order number
    {Control::txtNumRUC, "txtNumRUC", TipoControl::Texto},
    {Control::TxtOfReg, "TxtOfReg", TipoControl::Texto},
    {Control::TxtRazon, "TxtRazon", TipoControl::Texto},
    {Control::txtSaldoFavorContrib, "txtSaldoFavorContrib", TipoControl::Texto},
    {Control::txtSaldoFavorFisco, "txtSaldoFavorFisco", TipoControl::Texto},
    {Control::TxtTelefono, "TxtTelefono", TipoControl::Texto},
    {Control::txtTotalHidrocar, "txtTotalHidrocar", TipoControl::Texto},
    {Control::txtTotalNoSujeto, "txtTotalNoSujeto", TipoControl::Texto},
    {Control::TxtTotalSaldo, "TxtTotalSaldo", TipoControl::Texto},
    {Control::txtTotalSaldoItanNoAplicado, "txtTotalSaldoItanNoAplicado", TipoControl::Texto},
    {Control::TxtUbigeo, "TxtUbigeo", TipoControl::Texto},
    {Control::mkeFechaReorganiza, "mkeFechaReorganiza", TipoControl::Fecha},
    {Control::Label1, "Label1", TipoControl::Etiqueta, 0, 80},
    {Control::Label11, "Label11", TipoControl::Etiqueta},  // box 238's label
    {Control::lblDonaciones, "lblDonaciones", TipoControl::Etiqueta},  // "Información  -  Donaciones :"
    {Control::lblocul, "lblocul", TipoControl::Etiqueta},  // the document type applied last
    {Control::cmdAdministradorOper, "cmdAdministradorOper", TipoControl::Boton, 0, 3},
    {Control::cmdAlquileres, "cmdAlquileres", TipoControl::Boton, 0, 3},
    {Control::cmdArchivo, "cmdArchivo", TipoControl::Boton},  // "Generar &Archivo" (trial balance)
    {Control::CmdCancelar, "CmdCancelar", TipoControl::Boton},  // "&Salir"
    {Control::cmdDetalleBalance, "cmdDetalleBalance", TipoControl::Boton},  // "&Detalle" (trial balance)
    {Control::cmdDesmedros, "cmdDesmedros", TipoControl::Boton, 0, 3},
    {Control::cmdDistribucion, "cmdDistribucion", TipoControl::Boton, 0, 4},
    {Control::CmdEliminar, "CmdEliminar", TipoControl::Boton},  // "&Eliminar" (trial balance)
    {Control::CmdGrabar, "CmdGrabar", TipoControl::Boton},  // "&Grabar"
    {Control::cmdHidrocarburos, "cmdHidrocarburos", TipoControl::Boton, 0, 3},
    {Control::CmdImportar, "CmdImportar", TipoControl::Boton},  // "&Importar" (trial balance)
    {Control::cmdMermas, "cmdMermas", TipoControl::Boton, 0, 3},
    {Control::cmdMineria, "cmdMineria", TipoControl::Boton, 0, 3},
    {Control::cmdNoDomic, "cmdNoDomic", TipoControl::Boton, 0, 3},
    {Control::cmdOperAdminis, "cmdOperAdminis", TipoControl::Boton, 0, 3},
    {Control::cmdPerdidasExtraord, "cmdPerdidasExtraord", TipoControl::Boton, 0, 3},
    {Control::cmdRegalias, "cmdRegalias", TipoControl::Boton, 0, 3},
    {Control::cmdSocios, "cmdSocios", TipoControl::Boton, 0, 4},
    {Control::CmdValidar, "CmdValidar", TipoControl::Boton},  // "&Validar"
    {Control::cmdVehiculos, "cmdVehiculos", TipoControl::Boton, 0, 3},
    {Control::CmdZona1, "CmdZona1", TipoControl::Boton},
    {Control::grdAdmistOperaciones, "grdAdmistOperaciones", TipoControl::Grilla},
    {Control::grdAlquileres, "grdAlquileres", TipoControl::Grilla},
    {Control::grdBalanceAPP, "grdBalanceAPP", TipoControl::Grilla},
    {Control::grdDesmedros, "grdDesmedros", TipoControl::Grilla},
    {Control::grdDesuso, "grdDesuso", TipoControl::Grilla},
    {Control::grdDistribucion, "grdDistribucion", TipoControl::Grilla},
    {Control::grdGastos, "grdGastos", TipoControl::Grilla},
    {Control::grdHidrocarburos, "grdHidrocarburos", TipoControl::Grilla},
    {Control::grdMermas, "grdMermas", TipoControl::Grilla},
    {Control::grdMineria, "grdMineria", TipoControl::Grilla},
    {Control::grdOperAdministradas, "grdOperAdministradas", TipoControl::Grilla},
    {Control::grdPerdidasExtraord, "grdPerdidasExtraord", TipoControl::Grilla},
    {Control::grdRegalias, "grdRegalias", TipoControl::Grilla},
    {Control::grdPricipalesSocios, "grdPricipalesSocios", TipoControl::Grilla},
    {Control::grdVehiculos, "grdVehiculos", TipoControl::Grilla},
}};

inline constexpr std::size_t kNumControles = kControles.size();

constexpr std::size_t Posicion(Control c) { return static_cast<std::size_t>(c); }

// The catalogue is reviewed like data: each row in the order of its constant, sizes that fit
// the model's state (a tab control's tabs are bits of 32), names unique.
constexpr bool CatalogoEnOrden() {
  for (std::size_t i = 0; i < kNumControles; ++i) {
    const DefControl& d = kControles[i];
    if (Posicion(d.id) != i || d.cuantos < 1 || d.cuantos > 128 || d.primero < 0) return false;
    if (d.tipo == TipoControl::Pestanas && (d.cuantos > 32 || d.primero != 0)) return false;
    if ((d.tipo == TipoControl::Combo || d.tipo == TipoControl::Fecha || d.tipo == TipoControl::Grilla) &&
        (d.cuantos != 1 || d.primero != 0))
      return false;
    for (std::size_t j = 0; j < i; ++j)
      if (kControles[j].nombre == d.nombre) return false;
  }
  return true;
}
static_assert(CatalogoEnOrden());

// The declaration of control c.
constexpr const DefControl& Def(Control c) { return kControles[Posicion(c)]; }

// The totals of the mining and hydrocarbon sections, which their rows alone give: shown for
// reading, never typed in (disabled, locked, aligned right, on the button face). The mining
// section's ITAN total, txtTotalSaldoItanNoAplicado, is never shown.
inline constexpr std::array kTotalesSoloLectura = {Control::txtSaldoFavorFisco, Control::txtSaldoFavorContrib,
                                                   Control::txtTotalHidrocar};
constexpr bool TotalSoloLectura(Control c) {
  for (Control t : kTotalesSoloLectura)
    if (t == c) return true;
  return false;
}

// The declared control of that name (exact spelling); std::out_of_range when none is.
const DefControl& BuscaControl(std::string_view nombre);

}  // namespace declaracion
