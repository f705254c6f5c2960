// frmFideicomiso: one investment in a trust for an earlier year's annex (TMPF909FIDEICO): the
// settlor and the beneficiary, each by document type and number and described by a business
// name or by a person's names, the fiduciary company by type and name, the estate type and the
// balance at 31/12/2004 as typed. The two parties follow the same rules; they differ in their
// controls, columns, the document types offered and the messages' endings.
#include "codigos_tabla.h"
#include "combos.h"
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

// One party of the trust: its controls, its columns and members, the document types it is
// offered (those marked at `marca`, less `excluidos`) and what its messages say.
struct Parte {
  const char* seccion;
  const char* tipo;
  const char* descripcionTipo;
  const char* numero;
  doc::Descripcion descripcion;
  const char* panelRazon;
  const char* panelNombres;
  int marca;
  std::vector<std::string> excluidos;
  const char* columnaTipo;
  const char* columnaNumero;
  const char* columnaClase;
  const char* columnaNombre;
  const char* columnaRazon;
  const char* columnaPaterno;
  const char* columnaMaterno;
  const char* columnaNombres;
  const char* miembroTipo;
  const char* miembroNumero;
  int elementoTipo;  // the opener's element of the type; the number's is the next
  const char* sinTipo;
  const char* sinNumero;
  const char* sinRazon;
  const char* quien;  // after message 8
};

const Parte& Fideicomitente() {
  static const Parte p{
      "Fideicomitente", "cboDocumentoFide", "txtDescDocFide", "txtNumDocFide",
      {"optDescFide", "TxtRazonFide", "txtApePatFide", "txtApeMatFide", "txtNombresFide"}, "fraDescripcionFide_0",
      "fraDescripcionFide_1", 82, {"02", "03"}, "tipo_doc_fide", "nro_doc_fide", "tipo_des_fide", "des_nom_razon_fide",
      "des_razon_fide", "des_apellido_p_fide", "des_apellido_m_fide", "des_nombres_fide", "sTipoDocFide",
      "sNroDocFide", 0, "Seleccione el Tipo de Documento del Fideicomitente.",
      "Ingrese el número de documento del Fideicomitente.", "Ingrese Razón Social del Fideicomitente",
      " del Fideicomitente"};
  return p;
}

const Parte& Beneficiario() {
  static const Parte p{
      "Beneficiario", "cboDocumentoBen", "txtDescDocBen", "txtNumDocBen",
      {"optDescBen", "TxtRazonBen", "TxtApePatBen", "txtApeMatBen", "txtNombresBen"}, "fraDescripcionBen_0",
      "fraDescripcionBen_1", 88, {"99"}, "tipo_doc_ben", "nro_doc_ben", "tipo_des_ben", "des_nom_razon_ben",
      "des_razon_ben", "des_apellido_p_ben", "des_apellido_m_ben", "des_nombres_ben", "sTipoDocBen", "sNroDocBen", 4,
      "Seleccione el Tipo de Documento del Beneficiario.", "Ingrese el número de documento del Beneficiario.",
      "Ingrese Razón Social del Beneficiario.", " del Beneficiario"};
  return p;
}

constexpr int kRazonSocial = 0;
constexpr int kNombre = 1;

// Chooses how a party is described; its rules run only when the choice changes.
void EligeClase(FrmEntradaDetalle& f, const Parte& p, int clase) {
  ui::OptionArray& o = *f.Opciones(p.descripcion.opciones);
  if (o.Selected() != clase) o(clase).SetValue(true);
}

// A document type chosen (or loaded): the number's length, emptied, the type's name; a RUC may
// be described either way, any other type by a person's names only; the focus to the number.
void TipoElegido(FrmEntradaDetalle& f, const Parte& p) {
  doc::TipoElegido(f, p.tipo, p.numero, p.descripcionTipo);
  const TipoDocItem t = f.TipoDoc(p.tipo);
  if (t.Blanco()) return;  // cleared for the next trust: the choice of description stays
  ui::OptionArray& o = *f.Opciones(p.descripcion.opciones);
  if (t.codigo == 6) {
    for (int i = o.LBound(); i <= o.UBound(); ++i) o(i).SetEnabled(true);
    EligeClase(f, p, kRazonSocial);
  } else {
    EligeClase(f, p, kNombre);
    for (int i = o.LBound(); i <= o.UBound(); ++i) o(i).SetEnabled(false);
    f.MuestraPanel(p.panelNombres);
  }
  if (!f.bCargando && f.Habilitado(p.numero)) f.Foco(p.numero);
}

// How the party is described: the business name or the three names show, enabled, and take
// the focus; the hidden panel keeps its texts.
void ClaseElegida(FrmEntradaDetalle& f, const Parte& p) {
  const int clase = f.Opciones(p.descripcion.opciones)->Selected();
  if (clase == kRazonSocial) {
    f.MuestraPanel(p.panelRazon);
    f.Estado(p.descripcion.razon, true);
    if (!f.bCargando) f.Foco(p.descripcion.razon);
  } else if (clase == kNombre) {
    f.MuestraPanel(p.panelNombres);
    for (std::string_view c : {p.descripcion.paterno, p.descripcion.materno, p.descripcion.nombres}) f.Estado(c, true);
    if (!f.bCargando) f.Foco(p.descripcion.paterno);
  }
}

// A number: digits only for a type of digits, else what TeclaAlfanumerica keeps; capitals. The
// box is as wide as the longest number (15), though it takes 8 before a type is chosen.
std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Numero(const Parte& p) {
  return doc::NumeroTrasTipo(p.tipo, [&p](FrmEntradaDetalle& f, ui::TextBox& t) {
    t.setFixedWidth(t.width() * 15 / 8);
    t.KeyPress = [&f, &p](int& k) {
      if (EnterMueve(k)) return;
      k = f.TipoDoc(p.tipo).tipoDato == 5 ? goUtil->FiltraNumerico(k, false, false, false)
                                          : goUtil->TeclaAlfanumerica(k, false, false);
      k = Mayuscula(k);
    };
  });
}

std::vector<CampoEntrada> CamposParte(const Parte& p) {
  const auto esRazon = [&p](F f) { return doc::EsRazon(f, p.descripcion); };
  const auto esPersona = [&p](F f) { return doc::EsPersona(f, p.descripcion); };
  const auto nombre = [&](std::string_view control, std::string_view etiqueta, std::string_view columna) {
    return CampoEntrada{.control = control, .etiqueta = etiqueta, .largo = 20, .columna = columna,
                        .panel = p.panelNombres, .prepara = doc::NombreRecortado(false), .tocaSi = esPersona,
                        .seccion = p.seccion};
  };
  return {
      {.control = p.tipo, .etiqueta = "Tipo Documento :", .tipo = TipoEntrada::Combo, .columna = p.columnaTipo,
       .clave = true, .miembro = p.miembroTipo, .elemento = p.elementoTipo,
       .llena = [&p](ui::ComboBox& l) { combos::LlenaTipoDocLargo(l, p.marca, 0, p.excluidos); },
       .codigoItem = CodigoItem::TipoDocumento, .alElegir = [&p](FrmEntradaDetalle& f) { TipoElegido(f, p); },
       .valor = [&p](F f) { return doc::CodigoTipo(f, p.tipo); }, .seccion = p.seccion,
       .preparaLista = doc::Lista(40, [&p](FrmEntradaDetalle& f) { doc::TipoElegido(f, p.tipo, p.numero, p.descripcionTipo); })},
      {.control = p.descripcionTipo, .largo = 60, .marcaCambio = false, .prepara = doc::SoloLectura, .seccion = p.seccion},
      {.control = p.numero, .etiqueta = "Número de Documento :", .largo = 8, .columna = p.columnaNumero,
       .clave = true, .derecha = true, .miembro = p.miembroNumero, .elemento = p.elementoTipo + 1, .prepara = Numero(p), .seccion = p.seccion},
      {.control = p.descripcion.opciones, .tipo = TipoEntrada::Opciones, .columna = p.columnaClase,
       .opciones = {"Razón Social", "Nombre "}, .codigos = {"0", "1"},
       .alElegir = [&p](FrmEntradaDetalle& f) { ClaseElegida(f, p); },
       .valor = [&p](F f) { return jet::Value(doc::EsRazon(f, p.descripcion) ? 0 : 1); }, .seccion = p.seccion,
       .seConserva = true, .opcionInicial = kRazonSocial},
      {.control = p.descripcion.razon, .etiqueta = "Razón Social :", .largo = 40, .columna = p.columnaRazon,
       .panel = p.panelRazon, .prepara = doc::NombreRecortado(false), .tocaSi = esRazon, .seccion = p.seccion},
      nombre(p.descripcion.paterno, "Apellido Paterno :", p.columnaPaterno),
      nombre(p.descripcion.materno, "Apellido Materno :", p.columnaMaterno),
      nombre(p.descripcion.nombres, "Nombres :", p.columnaNombres),
  };
}

// A party's checks in order: a type, a number, the number fitting the type (and a valid RUC),
// then the description its option names.
std::vector<ReglaEntrada> Reglas(const Parte& p) {
  const auto codigo = [&p](F f) { return f.Texto(p.tipo); };
  return {
      {[codigo](F f) { return codigo(f).empty(); }, p.sinTipo, p.tipo},
      {[&p](F f) { return f.Trim(p.numero).empty(); }, p.sinNumero, p.numero},
      {[&p, codigo](F f) { return !codigos_tabla::NumeroDocValido(codigo(f), f.Texto(p.numero)); },
       "Número de Documento Inválido", p.numero},
      {[&p, codigo](F f) { return codigo(f) == "06" && !goUtil->ValidaRuc(vb::Trim(f.Texto(p.numero))); },
       "Número de RUC es Invalido", p.numero},
      {[&p](F f) { return doc::EsRazon(f, p.descripcion) && f.Trim(p.descripcion.razon).empty(); }, p.sinRazon,
       p.descripcion.razon},
      {[&p](F f) {
         return doc::EsPersona(f, p.descripcion) &&
                (f.Trim(p.descripcion.paterno).empty() || f.Trim(p.descripcion.nombres).empty());
       },
       "", p.descripcion.paterno, [&p](F) { return codigos_tabla::MensajeError(8) + p.quien; }},
  };
}

std::vector<CampoEntrada> CamposFiduciaria() {
  constexpr const char* kSeccion = "Empresa Fiduciaria";
  return {
      {.control = "cboTipoFid", .etiqueta = "Cod.Tipo :  ", .tipo = TipoEntrada::Combo, .columna = "tip_emp_fidu",
       .clave = true, .miembro = "sTipoEmpFidu", .elemento = 2,
       .llena = [](ui::ComboBox& l) { combos::LlenaComboParamLike(l, "927", "*", 45, 1, 0, 1); },
       .codigoItem = CodigoItem::Inicio, .alElegir = doc::Describe("cboTipoFid", "txtDescTipoEmpFidu"),
       .seccion = kSeccion, .preparaLista = doc::Lista(65, doc::Describe("cboTipoFid", "txtDescTipoEmpFidu"))},
      {.control = "txtDescTipoEmpFidu", .etiqueta = "Descripción :  ", .largo = 60, .marcaCambio = false,
       .prepara = doc::SoloLectura, .seccion = kSeccion},
      {.control = "txtRazonFidu", .etiqueta = "Razón Social  Fiduciario :", .largo = 40, .columna = "des_razon_fidu",
       .clave = true, .miembro = "sRazonFidu", .elemento = 3, .prepara = doc::NombreRecortado(false), .seccion = kSeccion},
  };
}

std::vector<CampoEntrada> CamposPatrimonioYSaldo() {
  constexpr const char* kPatrimonio = "Patrimonio Fideicometido";
  return {
      {.control = "cboPatrimonio", .tipo = TipoEntrada::Combo, .columna = "cod_pat_fide", .clave = true,
       .miembro = "sCodPatFide", .elemento = 6,
       .llena =
           [](ui::ComboBox& l) {
             combos::LlenaComboParamLike(l, "926", "*", 69, 1, 0, 1, combos::MarcaFuncion{71, "1"});
           },
       .codigoItem = CodigoItem::Inicio, .alElegir = doc::Describe("cboPatrimonio", "txtDescTipoPat"),
       .seccion = kPatrimonio, .preparaLista = doc::Lista(80, doc::Describe("cboPatrimonio", "txtDescTipoPat"))},
      {.control = "txtDescTipoPat", .largo = 60, .marcaCambio = false, .prepara = doc::SoloLectura, .seccion = kPatrimonio},
      // The balance as typed: no separators added or taken away.
      {.control = "txtSaldo", .largo = 12, .columna = "mto_saldo", .derecha = true, .prepara = doc::Importe,
       .seccion = "Saldo al 31/12/2004"},
  };
}

}  // namespace

const DescriptorEntrada& EntradaFideicomiso() {
  using namespace ModObjetos::miembros;
  static const DescriptorEntrada d{
      .clave = "frmFideicomiso",
      .ventana = "frmFideicomiso",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}},
      .titulo = "Inversión en Fideicomiso",
      .ayuda = 1056,
      .tabla = "TMPF909FIDEICO",
      .fijas = {{"semana", jet::Value(0), false}},
      .campos = doc::Une<CampoEntrada>(
          {CamposParte(Fideicomitente()), CamposFiduciaria(), CamposParte(Beneficiario()), CamposPatrimonioYSaldo()}),
      .pilas = {{"fraDescripcionFide_0", "fraDescripcionFide_1"}, {"fraDescripcionBen_0", "fraDescripcionBen_1"}},
      .reglas = doc::Une<ReglaEntrada>({
          Reglas(Fideicomitente()),
          {regla::Elegido("cboTipoFid", "Seleccione el Tipo de Empresa Fiduciaria.", "cboTipoFid"),
           regla::Requerido("txtRazonFidu", "Ingrese la razón social de la empresa Fiduciaria.", "txtRazonFidu")},
          Reglas(Beneficiario()),
          {regla::Elegido("cboPatrimonio", "Seleccione el Tipo de Patrimonio Fideicometido.", "cboPatrimonio"),
           regla::Requerido("txtSaldo", "Debe registrar el Saldo .", "txtSaldo"),
           regla::MayorQueCero("txtSaldo", "El Saldo debe ser mayor a 0.", "txtSaldo")},
      }),
      .calculadas = {{"des_nom_razon_fide", [](F f) { return doc::NombreORazon(f, Fideicomitente().descripcion); }},
                     {"des_nom_razon_ben", [](F f) { return doc::NombreORazon(f, Beneficiario().descripcion); }}},
      .alta =
          {
              .accionNueva = 0,
              .focoLimpio = "cboDocumentoFide",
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
