// frmDetalleCredReinversIng: one row by legal norm of the credits list. Two field groups: the
// credit layout (norm type, number, amount) of boxes 136, 125, 129 and of a concession's or
// lot's other additions and deductions ("1", "2", TMPF915OTRAS), and the base layout of the
// other additions (546) and deductions (554), whose amount comes from an accounting base and a
// tax base as temporary or permanent difference. The row is found by box, norm type and number
// (plus concession or lot and kind, whatever the annex number); year and article are written
// "0000" and "00000". Every edit of a number or amount marks the window modified, in either
// layout, so that "&Salir" asks before typed amounts are dropped.
#include <array>

#include "entrada_documento.h"
#include "hoja_adic_deduc.h"
#include "miembros_contrato.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"
#include "ventana_variante.h"

namespace anexos {

namespace {

namespace doc = documento;

struct VarianteEntrada {
  std::string_view casilla;
  std::string_view titulo;
  bool base;   // the base layout
  bool anexo;  // TMPF915OTRAS of one concession or lot
  std::string_view rotuloMonto{};  // the resulting amount's heading (base layout)
  std::string_view sinMonto{};     // the message of an amount not worked out (base layout)
};

constexpr std::array<VarianteEntrada, 7> kVariantes{{
    {"136", "Detalle Crédito por Reinversiones", false, false},
    {"125", "Detalle Otros Créditos sin Derecho a Devolución", false, false},
    {"129", "Detalle Otros créditos con derecho a devolución", false, false},
    {"1", "Ingreso del detalle de Otras Adiciones", false, true},
    {"2", "Ingreso del detalle de Otras Deducciones", false, true},
    {"546", "Ingreso del detalle de Otras Adiciones", true, false, "MONTO ADICION", "No se ha registrado Monto Adición"},
    {"554", "Ingreso del detalle de Otras Deducciones", true, false, "MONTO DEDUCCION",
     "No se ha registrado Monto Deducción"},
}};

constexpr std::string_view kContable = "TxtMonto_0", kTributaria = "TxtMonto_1", kMonto = "TxtMonto_2";
constexpr std::string_view kElegir = "ChkElegir";

// A norm's number: Enter moves on; the apostrophe is refused; a key is normalised to its
// capital and kept when a business name would take it.
void NumeroNorma(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    if (k == '\'') {
      k = 0;
      return;
    }
    k = goUtil->FiltraTecla(k);
    if (!goUtil->TeclaLetra(k, false)) k = 0;
  };
}

// A base: bare while edited, grouped when shown, digits only.
void Base(FrmEntradaDetalle&, ui::TextBox& t) { PreparaImporte(t, kPicturesImporte); }

// The resulting amount: shown only, computed by the amount rule.
void Resultado(FrmEntradaDetalle&, ui::TextBox& t) {
  t.SetLocked(true);
  FondoBoton(&t);
}

// The amount rule: temporary, the bases' difference (or the one base given); permanent, the
// tax base, the accounting base emptied and disabled; neither, nothing.
void ReglaMonto(FrmEntradaDetalle& f) {
  const std::string tipo = f.Texto(kElegir);
  if (tipo == "T") {
    f.Estado(kContable, true);
    f.PonTexto(kMonto, CalcularMonto(f.Texto(kContable), f.Texto(kTributaria)));
  } else if (tipo == "P") {
    f.PonTexto(kContable, "");
    f.Estado(kContable, false);
    f.PonTexto(kMonto, f.Texto(kTributaria));
  }
}

// A base as stored: whole units without separators, or empty.
std::function<jet::Value(const EntradaDetalle&)> Entero(std::string_view control) {
  return [control](const EntradaDetalle& f) {
    const std::string t = f.Texto(control);
    return jet::Value(vb::Trim(t).empty() ? std::string() : vb::Format(t, "############0"));
  };
}

bool Vacia(const EntradaDetalle& f, std::string_view control) { return f.Trim(control).empty(); }
double Valor(const EntradaDetalle& f, std::string_view control) {
  return vb::Val(vb::Format(f.Texto(control), "##########"));
}

CampoEntrada Norma(std::string_view control) {
  return {.control = control, .etiqueta = "Tipo  :", .tipo = TipoEntrada::Combo, .columna = "tip_norma", .clave = true,
          .marcaCambio = false, .miembro = "sTipoNorma", .llena = doc::Parametros("833", 25, 2),
          .valor = [control](const EntradaDetalle& f) { return doc::CodigoNumero(f, control); }};
}
CampoEntrada Numero(std::string_view control) {
  return {.control = control, .etiqueta = "Número :", .largo = 15, .columna = "num_norma", .escribe = Escribe::Recortado,
          .clave = true, .miembro = "sNumNorma", .prepara = NumeroNorma};
}

std::vector<CampoEntrada> Campos(const VarianteEntrada& v) {
  if (!v.base) {
    return {Norma("cboNorma"), Numero("txtNumero"),
            {.control = "TxtMtoRetenido", .etiqueta = "Monto :", .largo = 11, .columna = "mto_credito", .derecha = true,
             .prepara = doc::Importe, .valor = doc::ImporteCorto("TxtMtoRetenido")}};
  }
  return {Norma("CboNorma1"),
          Numero("TxtNumero1"),
          {.control = kElegir, .etiqueta = " Temporal / Permanente", .tipo = TipoEntrada::Marcas, .columna = "tipo",
           .marcaCambio = false, .opciones = {"Temporal", "Permanente"}, .codigos = {"T", "P"}, .alElegir = ReglaMonto},
          {.control = kContable, .etiqueta = "BASE CONTABLE", .columna = "mto_base_cont", .derecha = true,
           .prepara = Base, .alElegir = ReglaMonto, .valor = Entero(kContable)},
          {.control = kTributaria, .etiqueta = "BASE TRIBUTARIA", .columna = "mto_base_trib", .derecha = true,
           .prepara = Base, .alElegir = ReglaMonto, .valor = Entero(kTributaria)},
          {.control = kMonto, .etiqueta = v.rotuloMonto, .columna = "mto_credito", .marcaCambio = false,
           .derecha = true, .prepara = Resultado, .valor = Entero(kMonto)}};
}

std::vector<ReglaEntrada> Reglas(const VarianteEntrada& v) {
  if (!v.base) {
    return {
        regla::Elegido("cboNorma", "Seleccione el tipo de norma ", "cboNorma"),
        {[](const EntradaDetalle& f) { return Vacia(f, "txtNumero"); }, "Registre el número de la norma.",
         "txtNumero"},
        {[](const EntradaDetalle& f) { return Vacia(f, "TxtMtoRetenido"); }, "Registre el monto del crédito.",
         "TxtMtoRetenido"},
        regla::DistintoDeCero("TxtMtoRetenido", "El monto del crédito debe ser mayor a 0.", "TxtMtoRetenido"),
    };
  }
  const auto es = [](std::string_view tipo) {
    return [tipo](const EntradaDetalle& f) { return f.Texto(kElegir) == tipo; };
  };
  const auto temporal = es("T"), permanente = es("P"), ninguna = es("");
  const auto alguna = [](const EntradaDetalle& f) {
    return !f.Texto(kContable).empty() || !f.Texto(kTributaria).empty() || !f.Texto(kMonto).empty();
  };
  std::vector<ReglaEntrada> r = {
      regla::Elegido("CboNorma1", "Seleccione el tipo de norma ", "CboNorma1"),
      {[](const EntradaDetalle& f) { return Vacia(f, "TxtNumero1"); }, "Registre el número de la norma.",
       "TxtNumero1"},
      {[=](const EntradaDetalle& f) { return ninguna(f) && alguna(f); }, "Debe elegir entre Temporal o Permanente."},
      {[=](const EntradaDetalle& f) { return ninguna(f); }, "No ha ingresado montos."},
      {[=](const EntradaDetalle& f) { return temporal(f) && f.Texto(kContable).empty(); },
       "Debe ingresar Base Contable"},
      {[=](const EntradaDetalle& f) { return temporal(f) && f.Texto(kTributaria).empty(); },
       "Debe ingresar Base Tributaria"},
      {[=](const EntradaDetalle& f) { return temporal(f) && f.Texto(kMonto).empty(); }, v.sinMonto},
      {[=](const EntradaDetalle& f) {
         return temporal(f) && Valor(f, kContable) == 0 && Valor(f, kTributaria) == 0;
       },
       "Debe ingresar algun montos mayor a 0"},
      {[=](const EntradaDetalle& f) { return permanente(f) && !f.Texto(kContable).empty(); },
       "No debe haber valor en el Monto contable"},
      {[=](const EntradaDetalle& f) { return permanente(f) && f.Texto(kTributaria).empty(); },
       "Debe ingresar Base Tributaria"},
      {[=](const EntradaDetalle& f) { return permanente(f) && f.Texto(kMonto).empty(); }, v.sinMonto},
      {[=](const EntradaDetalle& f) { return permanente(f) && Valor(f, kTributaria) == 0; },
       "Monto Tributario debe ser mayor a 0"},
  };
  // The amounts' messages carry the exclamation icon and move no focus.
  for (std::size_t i = 2; i < r.size(); ++i) r[i].aviso = true;
  return r;
}

DescriptorEntrada Descriptor(const VarianteEntrada& v) {
  using namespace ModObjetos::miembros;
  return DescriptorEntrada{
      .clave = "frmDetalleCredReinversIng",
      .ventana = "frmDetalleCredReinversIng",
      .contrato = Terminos{{kRuc, kAccionByte, {"sCasilla", Fuente::Total}, kHistorico, kCorrel, E("sTipoNorma", 0),
                            E("sNumNorma", 1), E("sAnhoNorma", 2), E("sArticNorma", 3),
                            E("sNumAnexo", 4, Cuando::TotalUnoODos), E("sNumLote_Con", 5, Cuando::TotalUnoODos),
                            E("sTipo", 6, Cuando::TotalUnoODos)}},
      .titulo = v.titulo,
      .marco = "Norma",
      .ayuda = 1032,
      .tabla = v.anexo ? "TMPF915OTRAS" : "TMPF917CREDITOS",
      .fijas = v.anexo ? std::vector<ColumnaFija>{}
                       : std::vector<ColumnaFija>{{"anho_norma", jet::Value(std::string("0000")), false},
                                                  {"art_norma", jet::Value(std::string("00000")), false}},
      .campos = Campos(v),
      .reglas = Reglas(v),
      .grabar = "&Aceptar",
      .deMiembros = v.anexo ? std::vector<ColumnaMiembro>{{"num_conc_lote", "sNumLote_Con"},
                                                          {"tip_adi_ded", "sCasilla", true},
                                                          {"nro_anexo", "sNumAnexo", true, false}}
                            : std::vector<ColumnaMiembro>{{"casilla", "sCasilla"}},
      .sinNumeroControl = v.anexo,
      .alta =
          {
              .focoLimpio = v.base ? "CboNorma1" : "cboNorma",
          },
  };
}

}  // namespace

const DescriptorEntrada* EntradaCreditos(std::string_view casilla) {
  static const std::vector<DescriptorEntrada> kEntradas = [] {
    std::vector<DescriptorEntrada> e;
    for (const VarianteEntrada& v : kVariantes) e.push_back(Descriptor(v));
    return e;
  }();
  const std::string c = vb::Trim(casilla);
  for (std::size_t i = 0; i < kVariantes.size(); ++i) {
    if (kVariantes[i].casilla == c) return &kEntradas[i];
  }
  return nullptr;
}

std::unique_ptr<ModObjetos::Ventana> EntradaCreditosElegida(const MiembrosDados& m, const Entorno& e) {
  // Any other box enters its credits as box 136 does.
  const DescriptorEntrada* d = EntradaCreditos(TextoMiembro(m, "sCasilla"));
  return std::make_unique<FrmEntradaDetalle>(d ? *d : *EntradaCreditos("136"), e);
}

}  // namespace anexos
