// frmInverExtranjero: one investment in a company abroad for an earlier year's annex
// (TMPF909INVEXT), by the company's name, its country, the link with it and the operation
// made; the share held when the link calls for one, and the balance at 31/12/2004 as shown.
#include "combos.h"
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"
#include "ventana_asistente.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

constexpr std::string_view kVinculo = "cboVinculacion";
constexpr std::string_view kPorcentaje = "txtPorcentaje";

// The chosen link's item ("" none).
std::string ItemVinculo(F f) { return f.Item(kVinculo); }
// Whether the chosen link calls for a share (its item's position 123).
bool PideParticipacion(F f) { return vb::Mid(ItemVinculo(f), 123, 1) == "1"; }

// A link chosen: its description; the share open for a link that calls for one, else emptied
// and closed.
void VinculoElegido(FrmEntradaDetalle& f) {
  doc::Describe(kVinculo, "txtDescVinc", 18, 69)(f);
  if (f.bLimpiando) return;  // clearing leaves the share's state to the next link chosen
  const bool pide = PideParticipacion(f);
  if (!pide) f.PonTexto(kPorcentaje, "");
  f.Estado(kPorcentaje, pide);
}

// The share: one point at most; three characters without it, six with it; a value above 100
// becomes "100.00"; its texts while edited and when shown.
void Porcentaje(FrmEntradaDetalle&, ui::TextBox& t) {
  const auto cien = [&t] {
    t.SetMaxLength(6);
    t.SetText("100.00");
  };
  t.KeyPress = [&t, cien](int& k) {
    if (doc::ConUnPunto(t, k, 3, 6) && !vb::Trim(t.Text()).empty() && vb::Val(t.Text()) > 100) cien();
  };
  auto cambio = t.Change;
  t.Change = [cambio, &t, cien] {
    if (vb::Val(t.Text()) > 100) cien();
    if (cambio) cambio();
  };
  const auto formato = [&t](std::string_view figura) {
    t.SetMaxLength(6);
    if (!vb::Trim(t.Text()).empty()) t.SetText(vb::Format(t.Text(), figura));
  };
  t.GotFocus = [formato] { formato("###.#0"); };
  t.LostFocus = [formato] { formato("##0.#0"); };
}

// The balance: 12 digits until it is first left, 15 with its separators from then on.
void Saldo(FrmEntradaDetalle&, ui::TextBox& t) {
  PreparaImporte(t, {"############", 12, "###,###,###,##0", 15});
  t.SetMaxLength(12);
}

// The company's name: letters, digits and blanks, trimmed when left.
void Empresa(FrmEntradaDetalle& f, ui::TextBox& t) {
  doc::LetrasYDigitos(f, t);
  t.LostFocus = [&t] { t.SetText(vb::Trim(t.Text())); };
}

}  // namespace

const DescriptorEntrada& EntradaInversionExt() {
  using namespace ModObjetos::miembros;
  static const DescriptorEntrada d{
      .clave = "frmInverExtranjero",
      .ventana = "frmInverExtranjero",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}},
      .titulo = "Inversiones en el Extranjero",
      .marco = "Datos de la Inversión",
      .ayuda = 1055,
      .tabla = "TMPF909INVEXT",
      .fijas = {{"semana", jet::Value(0), false}},
      .campos =
          {
              {.control = "TxtBeneficiario", .largo = 40, .columna = "des_emp_ext", .escribe = Escribe::Recortado,
               .clave = true, .miembro = "sEmpresa", .elemento = 0, .prepara = Empresa,
               .seccion = "Razón Social, Entidad o Nombre de la Empresa en el Exterior"},
              // The countries by name, but 9589; Enter moves on; the chosen country's name beside.
              {.control = "cboPais", .tipo = TipoEntrada::Combo, .columna = "cod_pais", .clave = true,
               .miembro = "sPais", .elemento = 1,
               .llena = [](ui::ComboBox& l) { combos::LlenaComboParam(l, "976", {"9589"}, 50, 1, 0, 0, 2); },
               .codigoItem = CodigoItem::Inicio,
               .alElegir =
                   [](FrmEntradaDetalle& f) {
                     const ui::ComboBox& l = *f.Combo("cboPais");
                     f.PonTexto("lblPais", l.ListIndex() < 0 ? std::string() : vb::Trim(vb::Mid(l.List(l.ListIndex()), 5)));
                   },
               .seccion = "País", .preparaLista = doc::Lista(60, {}, true)},
              {.control = "lblPais", .largo = 50, .marcaCambio = false, .prepara = doc::SoloLectura, .seccion = "País"},
              {.control = kVinculo, .etiqueta = "Código :", .tipo = TipoEntrada::Combo, .columna = "cod_vinc",
               .clave = true, .miembro = "sVinculo", .elemento = 2,
               .llena = [](ui::ComboBox& l) { combos::LlenaComboParamLike(l, "918", "*", 115, 1, 0, 1); },
               .codigoItem = CodigoItem::Inicio, .alElegir = VinculoElegido,
               .seccion = "Vinculación con la empresa en el exterior", .preparaLista = doc::Lista(70, {})},
              {.control = "txtDescVinc", .etiqueta = "Descripción :", .largo = 69, .marcaCambio = false,
               .prepara = doc::SoloLectura, .seccion = "Vinculación con la empresa en el exterior"},
              // Written only when given; an update leaves a stored share when none is given.
              {.control = kPorcentaje, .etiqueta = "% de participación : ", .largo = 6, .columna = "mto_porc",
               .prepara = Porcentaje, .tocaSi = [](F f) { return !f.Trim(kPorcentaje).empty(); },
               .seccion = "Vinculación con la empresa en el exterior", .cargaSiempre = true},
              {.control = "cboTipoOper", .etiqueta = "Código :", .tipo = TipoEntrada::Combo, .columna = "tipo_oper",
               .clave = true, .miembro = "sOperacion", .elemento = 3,
               .llena =
                   [](ui::ComboBox& l) {
                     combos::LlenaComboParamLike(l, "919", "*", 75, 1, 0, 1, combos::MarcaFuncion{71, "1"});
                   },
               .codigoItem = CodigoItem::Inicio, .alElegir = doc::Describe("cboTipoOper", "txtDesTipoOper", 18, 30),
               .seccion = "Tipo de operación realizada", .preparaLista = doc::Lista(45, {})},
              {.control = "txtDesTipoOper", .etiqueta = "Descripción :", .largo = 30, .marcaCambio = false,
               .prepara = doc::SoloLectura, .seccion = "Tipo de operación realizada"},
              {.control = "txtSaldo", .etiqueta = "Saldo al 31/12/2004 :", .largo = 12, .columna = "mto_saldo",
               .derecha = true, .prepara = Saldo},
          },
      .reglas =
          {
              regla::Requerido("TxtBeneficiario", "Ingrese el beneficiario.", "TxtBeneficiario"),
              regla::Elegido("cboPais", "Seleccione el País.", "cboPais"),
              regla::Elegido(kVinculo, "Seleccione la vinculación.", kVinculo),
              {[](F f) { return f.Habilitado(kPorcentaje) && f.Trim(kPorcentaje).empty(); }, "Ingrese el porcentaje.",
               kPorcentaje},
              regla::Elegido("cboTipoOper", "Seleccione el tipo de operación.", "cboTipoOper"),
              regla::Requerido("txtSaldo", "Debe registrar el Saldo .", "txtSaldo"),
              regla::MayorQueCero("txtSaldo", "El Saldo debe ser mayor a 0.", "txtSaldo"),
              {[](F f) {
                 const double p = vb::Val(f.Trim(kPorcentaje));
                 return (p <= 0 || p > 100) && PideParticipacion(f);
               },
               "El porcentaje debe ser mayor que 0 y menor o igual a 100%.", kPorcentaje},
          },
      .grabar = "&Aceptar",
      .alta =
          {
              .accionNueva = 0,
              .duplicado = "Ya se registró esta información",
              .focoLimpio = "TxtBeneficiario",
          },
      .cambio =
          {
              .accionCambio = 1,
              .otraAccionGraba = true,
          },
  };
  return d;
}

}  // namespace anexos
