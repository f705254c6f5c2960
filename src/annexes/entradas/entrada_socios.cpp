// frmDetalleSocios: one principal partner of the declaration (TMPF909SOCIOS). The partner type
// decides the document type (a company a RUC, a non-domiciled company none, the consolidated
// row its fixed number, name and dates) and whether a country is asked; the document type
// decides the number's length and whether a birth date is asked. One document is one partner
// within the declaration, whatever its type.
#include "codigos_tabla.h"
#include "combos.h"
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "validaciones.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

constexpr std::string_view kVacia = "__/__/____";
constexpr std::string_view kConsolidado = "CONSOLIDADO OTROS SOCIOS";
constexpr std::string_view kNumeroConsolidado = "000000000000";
constexpr std::string_view kFechaNoValida = "La Fecha no es Válida.";
constexpr std::string_view kMenorQueNacimiento =
    "La Fecha en que se constituye como socio, asociado, participacionista u otro no puede ser menor que la fecha de "
    "nacimiento.";
constexpr std::string_view kMayorA100 = "El Porcentaje no puede ser mayor a 100%.";
constexpr std::string_view kDosDecimales = "El Porcentaje debe ser máximo con 2 decimales.";

std::string Socio(F f) { return f.Texto("cboTipoSocio240"); }
std::string Documento(F f) { return f.Texto("CmbTipDoc245"); }
bool Llena(F f, std::string_view fecha) { return f.Texto(fecha) != kVacia; }

// A date box as yyyymmdd text (its placeholders kept, "________" when empty).
std::string Clave(F f, std::string_view fecha) {
  const std::string t = f.Texto(fecha);
  return vb::Mid(t, 7, 4) + vb::Mid(t, 4, 2) + vb::Mid(t, 1, 2);
}

// A plausible date: fully typed, from 1850 to today, month 1 to 12 (the day is left to the
// calendar test that every caller also makes).
bool FechaValida(F f, std::string_view fecha) {
  if (f.Texto(fecha).find('_') != std::string::npos) return false;
  const std::string c = Clave(f, fecha);
  const double mes = vb::Val(vb::Mid(f.Texto(fecha), 4, 2));
  return vb::Val(c) > 0 && c >= "18500101" && c <= vb::FormatDate(validaciones::Hoy(), "yyyymmdd") && mes >= 1 &&
         mes <= 12;
}

bool Decimales(const std::string& p, std::size_t mas) {
  const auto punto = p.find('.');
  return punto != std::string::npos && p.size() - punto - 1 > mas;
}

// The partner type's rules: the boxes emptied and enabled, then the document type, the country
// and the consolidated row's fixed values by the type.
void TipoSocio(FrmEntradaDetalle& f) {
  if (f.bLimpiando) return;
  for (std::string_view c : {"txtNumDoc", "TxtAccion_10", "MaskEdBox2", "MaskEdBox1"}) {
    f.Estado(c, true);
    f.PonTexto(c, "");
  }
  const std::string s = Socio(f);
  if (s == "02") {
    f.Elige("CmbTipDoc245", "06");
    f.Estado("CmbTipDoc245", true, true);
  } else if (s == "04") {
    f.Elige("CmbTipDoc245", "");
    f.Estado("CmbTipDoc245", false, true);
  } else if (s == "05") {
    f.Elige("CmbTipDoc245", "99");
    f.Estado("CmbTipDoc245", true, true);
  } else {
    f.Estado("CmbTipDoc245", true);
  }
  ui::ComboBox* pais = f.Combo("cboPais260");
  pais->Clear();
  if (s == "03" || s == "04") {
    combos::LlenaComboParam(*pais, "976", {}, 45, 1, 1, 0, 2);
    // The list starts empty: it grows to its names once filled.
    pais->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    f.Estado("cboPais260", true);
  } else {
    f.Estado("cboPais260", false);
  }
  if (s == "05") {
    f.PonTexto("txtNumDoc", kNumeroConsolidado);
    f.PonTexto("TxtAccion_10", kConsolidado);
    f.PonTexto("MaskEdBox1", "01/01/" + gsPeriodo);
    f.PonTexto("MaskEdBox2", "01/01/" + gsPeriodo);
    for (std::string_view c : {"txtNumDoc", "TxtAccion_10", "MaskEdBox1", "MaskEdBox2"}) f.Estado(c, false);
  }
}

// The document type's rules: the number's length, then (not while clearing) the list's lock by
// the partner type and the birth date or the consolidated number and name by the type.
void TipoDocumento(FrmEntradaDetalle& f) {
  doc::TipoElegido(f, "CmbTipDoc245", "txtNumDoc", "txtDescDoc");
  const std::string d = Documento(f);
  f.Estado("txtNumDoc", !d.empty());
  if (f.bLimpiando) return;
  const std::string s = Socio(f);
  if (s == "02") f.Estado("CmbTipDoc245", true, true);
  else if (s == "04") f.Estado("CmbTipDoc245", false, true);
  else f.Estado("CmbTipDoc245", true);
  if (d == "01") {
    f.Estado("MaskEdBox1", true);
  } else if (d == "99") {
    f.PonTexto("txtNumDoc", kNumeroConsolidado);
    f.PonTexto("TxtAccion_10", kConsolidado);
    f.Estado("txtNumDoc", false);
    f.Estado("TxtAccion_10", false);
  } else {
    f.PonTexto("MaskEdBox1", "");
    f.Estado("MaskEdBox1", false);
  }
}

// A date box once fully typed: a date, plausible, and the birth not after becoming a partner.
std::function<void(FrmEntradaDetalle&)> Fecha(std::string_view caja) {
  return [caja](FrmEntradaDetalle& f) {
    if (f.Texto(caja).find('_') != std::string::npos) return;
    if (!vb::ParseDmy(f.Texto(caja)) || !FechaValida(f, caja)) {
      f.Mensaje(kFechaNoValida);
      return f.Foco(caja);
    }
    if (f.Texto("MaskEdBox1") == kVacia || f.Texto("MaskEdBox2") == kVacia) return;
    if (Clave(f, "MaskEdBox1") > Clave(f, "MaskEdBox2")) {
      f.Mensaje(kMenorQueNacimiento);
      f.Foco(caja);
    }
  };
}

// The percentage: one point; a key the filter refuses is dropped (Enter moves on). Its change
// says at once what storing would refuse, and leaves the text as typed.
void Porcentaje(FrmEntradaDetalle& f, ui::TextBox& t) {
  t.KeyPress = [&t](int& k) {
    if (k == '.' && t.Text().find('.') != std::string::npos) {
      k = 0;
      return;
    }
    const int filtrada = goUtil->FiltraNumerico(k, true, false, false);
    if (filtrada == 0) EnterMueve(k);
    k = filtrada;
  };
  auto previo = t.Change;
  t.Change = [previo, &f, &t] {
    if (previo) previo();
    if (f.bLimpiando) return;
    if (vb::Val(t.Text()) > 100) f.Mensaje(kMayorA100);
    if (Decimales(t.Text(), 2)) f.Mensaje(kDosDecimales);
  };
}

// Something typed or chosen, and everything that the enabled controls ask for.
bool Algo(F f) {
  return !Socio(f).empty() || !f.Trim("TxtAccion_10").empty() || !Documento(f).empty() ||
         !f.Trim("txtNumDoc").empty() || !f.Texto("cboPais260").empty() || !f.Trim("TxtValor_265").empty() ||
         Llena(f, "MaskEdBox1") || Llena(f, "MaskEdBox2");
}
bool Todo(F f) {
  return !Socio(f).empty() && !f.Trim("TxtAccion_10").empty() &&
         (!Documento(f).empty() || !f.Habilitado("CmbTipDoc245")) &&
         (!f.Trim("txtNumDoc").empty() || !f.Habilitado("txtNumDoc")) &&
         (!f.Texto("cboPais260").empty() || !f.Habilitado("cboPais260")) && !f.Trim("TxtValor_265").empty() &&
         (Llena(f, "MaskEdBox1") || !f.Habilitado("MaskEdBox1")) && Llena(f, "MaskEdBox2");
}

bool SinDocumento(F f) { return Socio(f) == "04" && Documento(f).empty(); }

}  // namespace

const DescriptorEntrada& EntradaSocios() {
  using namespace ModObjetos::miembros;
  static const DescriptorEntrada d{
      .clave = "frmDetalleSocios",
      .ventana = "frmDetalleSocios",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}},
      .titulo = "Registro de Principales Socios",
      .marco = "Registro de Principales Socios",
      .ayuda = 1048,
      .tabla = "TMPF909SOCIOS",
      .campos =
          {
              // The partner type is written with the row but not looked up by.
              {.control = "cboTipoSocio240", .etiqueta = "Tipo de Socio :", .tipo = TipoEntrada::Combo,
               .columna = "tipo_socio", .clave = true, .miembro = "sTipoSocio", .elemento = 0, .llena = doc::Parametros("841", 35),
               .alElegir = TipoSocio, .buscaSi = [](F) { return false; }},
              {.control = "CmbTipDoc245", .etiqueta = "Tipo de Documento :", .tipo = TipoEntrada::Combo,
               .columna = "tipo_doc_socio", .clave = true, .miembro = "sTipoDoc", .elemento = 1, .llena = doc::Tipos(97, true),
               .codigoItem = CodigoItem::TipoDocumento, .alElegir = TipoDocumento,
               .valor = [](F f) { return Documento(f).empty() ? jet::Value(0) : doc::CodigoTipo(f, "CmbTipDoc245"); },
               .buscaSi = [](F f) { return !SinDocumento(f); }},
              {.control = "txtDescDoc", .etiqueta = "", .marcaCambio = false, .prepara = doc::SoloLectura},
              {.control = "txtNumDoc", .etiqueta = "Número de Documento :", .largo = 15, .columna = "nro_doc_socio",
               .escribe = Escribe::Recortado, .clave = true, .marcaCambio = false, .miembro = "sNumDoc", .elemento = 2,
               .prepara = doc::Numero("CmbTipDoc245"),
               .valor = [](F f) { return jet::Value(Socio(f) == "04" ? std::string() : f.Trim("txtNumDoc")); }},
              {.control = "TxtAccion_10", .etiqueta = "Nombre o Razón Social :", .largo = 40,
               .columna = "des_nom_razon", .prepara = doc::LetrasYDigitos},
              {.control = "MaskEdBox1", .etiqueta = "Fecha de Nacimiento :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_nac_socio", .alElegir = Fecha("MaskEdBox1")},
              {.control = "cboPais260", .etiqueta = "País de Residencia :", .tipo = TipoEntrada::Combo,
               .columna = "cod_pais"},
              {.control = "TxtValor_265", .etiqueta = "Porcentaje de Participación :", .largo = 6,
               .columna = "porcentaje", .marcaCambio = false, .derecha = true, .prepara = Porcentaje,
               .valor = [](F f) { return jet::Value(FrmEntradaDetalle::NumeroCorto(f.Texto("TxtValor_265"))); }},
              {.control = "MaskEdBox2", .etiqueta = "Fecha en que se Constituye como Socio :",
               .tipo = TipoEntrada::Fecha, .columna = "fec_cosnt_socio", .alElegir = Fecha("MaskEdBox2")},
          },
      .reglas =
          {
              {[](F f) { return Socio(f) != "05" && Documento(f) == "99"; }, "El tipo de documento es inválido."},
              {[](F f) {
                 return Documento(f) == "06" && !f.Texto("txtNumDoc").empty() &&
                        (!codigos_tabla::NumeroDocValido("06", f.Texto("txtNumDoc")) ||
                         !goUtil->ValidaRuc(f.Trim("txtNumDoc")));
               },
               "El RUC no es Válido.", "txtNumDoc"},
              {[](F f) { return Documento(f) == "01" && f.Texto("txtNumDoc").size() != 8; },
               "El DNI debe ser de 8 dígitos.", "txtNumDoc"},
              {[](F f) { return Algo(f) && !Todo(f); },
               "Debe consignar toda la información del principal socio, asociado, participacionista u otros.",
               "cboTipoSocio240"},
              {[](F f) {
                 return Llena(f, "MaskEdBox1") && (!vb::ParseDmy(f.Texto("MaskEdBox1")) || !FechaValida(f, "MaskEdBox1"));
               },
               "La Fecha de Nacimiento no es Válida.", "MaskEdBox1"},
              {[](F f) {
                 return Llena(f, "MaskEdBox1") &&
                        !goUtil->ValidaFechaRango(f.Texto("MaskEdBox1"), "01/01/1900", "31/12/" + gsPeriodo);
               },
               "La fecha de nacimiento registrada no es Válida.", "MaskEdBox1"},
              {[](F f) {
                 return Llena(f, "MaskEdBox2") && (!vb::ParseDmy(f.Texto("MaskEdBox2")) || !FechaValida(f, "MaskEdBox2"));
               },
               "La Fecha en que se constituye como socio no es Válida.", "MaskEdBox2"},
              {[](F f) { return !goUtil->ValidaFechaRango(f.Texto("MaskEdBox2"), "01/01/1900", "31/12/" + gsPeriodo); },
               "La fecha en que se constituye como socio no es Válida.", "MaskEdBox2"},
              {[](F f) { return Llena(f, "MaskEdBox1") && Clave(f, "MaskEdBox1") > Clave(f, "MaskEdBox2"); },
               kMenorQueNacimiento},
              {[](F f) { return vb::Val(f.Trim("TxtValor_265")) > 100; }, kMayorA100},
              regla::DistintoDeCero("TxtValor_265", "El Porcentaje no puede ser 0%."),
              {[](F f) { return Decimales(f.Trim("TxtValor_265"), 2); }, kDosDecimales},
          },
      .carga =
          {
              .modificadoAlCargar = true,
          },
      .alta =
          {
              // A new partner after which the declaration's working rows (the form's list) are more than
              // 48 closes the window.
              .cierraTrasGrabar = [](FrmEntradaDetalle& f) { return f.Filas(esquema::Copia::Trabajo).Cuenta() > 48; },
              .focoLimpio = "cboTipoSocio240",
          },
  };
  return d;
}

}  // namespace anexos
