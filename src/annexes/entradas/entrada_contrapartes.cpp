// frmAsisCasillasEFIng: one counterparty of a financial-statement box (TMPF909CASEF), by document
// type and number within the box: a business name or a person's names, and a balance at the
// year's end above three tax units (the consolidated row of type 99 takes any balance).
#include "codigos_tabla.h"
#include "entrada_documento.h"
#include "error.h"
#include "mod_funciones_generales.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

// These views point to string literals, which live as long as the program, so the static
// descriptor and its lambdas can hold them without copying the text.
constexpr std::string_view kTipo = "cboDocumento";
constexpr std::string_view kNumero = "TxtNumDoc";
constexpr std::string_view kRazon = "TxtRazon";
// Its 34 characters fit the 40 allowed in the business name's box, into which TipoElegido puts it.
constexpr std::string_view kConsolidado = "CONSOLIDADO SALDOS MENORES A 3 UIT";
// Both values are positions in optDesc. They must agree with the order of its options and codes
// ("0", "1") in the descriptor, and with the panels fraDescripcion_0 and fraDescripcion_1.
constexpr int kRazonSocial = 0;
constexpr int kNombre = 1;

int Clase(const EntradaDetalle& f) { return f.Eleccion("optDesc"); }

// Chooses a name kind; its rules run only when it was not chosen already.
void EligeClase(FrmEntradaDetalle& f, int clase) {
  // The result is dereferenced at once, so the form must already have optDesc built as an option
  // group.
  ui::OptionArray& o = *f.Opciones("optDesc");
  // Choosing an option runs ClaseElegida, which enables the name boxes and may move the focus.
  // When the kind is already selected none of that happens, so a caller that needs a box enabled
  // or disabled has to set it itself.
  if (o.Selected() != clase) o(clase).SetValue(true);
}

void HabilitaClases(FrmEntradaDetalle& f, bool habilitadas) {
  ui::OptionArray& o = *f.Opciones("optDesc");
  for (int i = o.LBound(); i <= o.UBound(); ++i) o(i).SetEnabled(habilitadas);
}

// The choice of a type: the number's length and description; a business or a person (both for
// a RUC or another document), the fixed consolidated row (99); the focus to the number.
void TipoElegido(FrmEntradaDetalle& f) {
  // Comes first because it empties the number; the zeros of type 99 are put in afterwards and
  // would otherwise be lost.
  documento::TipoElegido(f, kTipo, kNumero, "txtDescDoc");
  const TipoDocItem t = f.TipoDoc(kTipo);
  // With no type there is no code to decide by, so the branches below must not run.
  if (t.Blanco()) {
    // Cleared for the next row: the person's names show; the rest stays as the last type left it.
    if (f.bLimpiando) EligeClase(f, kNombre);
    return;
  }
  // The order matters here: choosing the business name can run ClaseElegida, which enables the
  // box, so the box is filled and disabled only after that choice. The number is fixed at twelve
  // zeros and disabled, as this row stands for no single document.
  if (t.codigo == 99) {
    f.PonTexto(kNumero, "000000000000");
    f.Estado(kNumero, false);
    EligeClase(f, kRazonSocial);
    HabilitaClases(f, false);
    f.PonTexto(kRazon, kConsolidado);
    f.Estado(kRazon, false);
  } else {
    f.Estado(kNumero, true);
    // With code 6 or 0 the user may switch kinds. With any other code that gets here, such as 1,
    // the person's names are chosen and both options are disabled.
    const bool ambas = t.codigo == 6 || t.codigo == 0;
    EligeClase(f, t.codigo == 6 ? kRazonSocial : kNombre);
    HabilitaClases(f, ambas);
    // Needed when going from 99 to 6: the business name is already the chosen kind, so
    // ClaseElegida does not run and the box would stay disabled.
    f.Estado(kRazon, true);
  }
  // Last, because EligeClase may have sent the focus to a name box and the number is to be typed
  // first. For type 99 the number is disabled, so it is passed over.
  if (!f.bCargando && f.Habilitado(kNumero)) f.Foco(kNumero);
}

// The name kind: the business name or the three names show, enabled, and take the focus.
void ClaseElegida(FrmEntradaDetalle& f) {
  // A selection other than these two kinds matches neither branch and leaves panels and focus as
  // they are. In each branch the panel is shown and its boxes enabled before the focus moves,
  // since a hidden or disabled widget cannot take it.
  const int clase = Clase(f);
  if (clase == kRazonSocial) {
    f.MuestraPanel("fraDescripcion_0");
    f.Estado(kRazon, true);
    if (!f.bCargando) f.Foco(kRazon);
  } else if (clase == kNombre) {
    f.MuestraPanel("fraDescripcion_1");
    for (std::string_view c : {"TxtApePat", "txtApeMat", "txtNombre1"}) f.Estado(c, true);
    if (!f.bCargando) f.Foco("TxtApePat");
  }
}

// Ties the option group to the boxes of both kinds, so that EsRazon, EsPersona and NombreORazon
// all decide from the same selection.
constexpr documento::Descripcion kDescripcion{"optDesc", kRazon, "TxtApePat", "txtApeMat", "txtNombre1"};

// The balance: digits; whole units without separators on leaving (a zero empty).
void Saldo(FrmEntradaDetalle& f, ui::TextBox& t) {
  documento::Importe(f, t);
  // Set after Importe, so this is the handler that remains for leaving the box. A typed "0"
  // becomes empty, and the rule for a missing balance then catches it, for type 99 as well.
  t.LostFocus = [&t] { t.SetText(vb::Format(t.Text(), "###############")); };
}

bool EsRazon(const EntradaDetalle& f) { return documento::EsRazon(f, kDescripcion); }
bool EsPersona(const EntradaDetalle& f) { return documento::EsPersona(f, kDescripcion); }
// Fills the calculated column des_nom_razon, so a row has one name column whichever kind was
// chosen, beside the separate name columns.
jet::Value NombreORazon(const EntradaDetalle& f) { return documento::NombreORazon(f, kDescripcion); }

// Sets at each load what the shared descriptor cannot hold: the box in the title, the help topic
// and the year in the balance's label.
void CargaContraparte(FrmEntradaDetalle& f) {
  const std::string casilla = f.Miembro("sCasilla");
  f.setWindowTitle(QString::fromStdString("Detalle de Asistente Casilla " + casilla));
  // Boxes 301, 303 and 304 share one topic; any other, for example 302, opens 1040.
  f.HelpContextID = casilla == "301" || casilla == "303" || casilla == "304" ? 1035 : 1040;
  // findChild gives null when there is no label of that name, hence the test before the text is
  // set.
  if (QLabel* l = f.findChild<QLabel*>("lbl_txtSaldo")) l->setText(QString::fromStdString("Saldo al 31/12/" + gsPeriodo));
}

}  // namespace

const DescriptorEntrada& EntradaContrapartes() {
  using namespace ModObjetos::miembros;
  // Built once, so the messages that contain gsPeriodo or come from MensajeError are given as
  // functions: they are worked out when the rule fails, not frozen at the first call.
  static const DescriptorEntrada d{
      .clave = "frasiscasillasefing",
      .ventana = "frmAsisCasillasEFIng",
      .contrato = Terminos{{kRuc, kAccionByte, E("sCasilla", 0), kHistorico, kCorrel}, Da::Campo, "txtSaldo"},
      .titulo = "Detalle de Asistente Casilla ",
      .marco = "Documento",
      .tabla = "TMPF909CASEF",
      .fijas = {{"semana", jet::Value(0), false}},
      .campos =
          {
              {.control = kTipo, .etiqueta = "Codigo. :", .tipo = TipoEntrada::Combo, .columna = "tipo_doc",
               .clave = true, .miembro = "sTipoDoc", .elemento = 1, .llena = documento::Tipos(88, false),
               .codigoItem = CodigoItem::TipoDocumento, .alElegir = TipoElegido,
               .valor = [](const EntradaDetalle& f) { return documento::CodigoTipo(f, kTipo); }},
              {.control = "txtDescDoc", .etiqueta = "Descripción :", .marcaCambio = false,
               .prepara = documento::SoloLectura},
              {.control = kNumero, .etiqueta = "Número de Documento :", .largo = 15, .columna = "nro_doc",
               .clave = true, .derecha = true, .miembro = "sNumDoc", .elemento = 2, .prepara = documento::NumeroTrasTipo(kTipo, documento::Numero(kTipo))},
              {.control = "optDesc", .etiqueta = "Nombre o Razón Social", .tipo = TipoEntrada::Opciones,
               .columna = "tipo_des", .opciones = {"Razón Social", "Nombre "}, .codigos = {"0", "1"},
               .alElegir = ClaseElegida},
              {.control = "TxtApePat", .etiqueta = "Apellido Paterno :", .largo = 20, .columna = "des_apellido_p",
               .panel = "fraDescripcion_1", .prepara = documento::NombreRecortado(true), .tocaSi = EsPersona},
              {.control = "txtApeMat", .etiqueta = "Apellido Materno :", .largo = 20, .columna = "des_apellido_m",
               .panel = "fraDescripcion_1", .prepara = documento::NombreRecortado(true), .tocaSi = EsPersona},
              {.control = "txtNombre1", .etiqueta = "Nombres :", .largo = 20, .columna = "des_nombres",
               .panel = "fraDescripcion_1", .prepara = documento::NombreRecortado(true), .tocaSi = EsPersona},
              {.control = kRazon, .etiqueta = "Razón Social :", .largo = 40, .columna = "des_razon",
               .panel = "fraDescripcion_0", .prepara = documento::Nombre(true), .tocaSi = EsRazon},
              {.control = "txtSaldo", .etiqueta = "Saldo al 31/12/", .largo = 12, .columna = "saldo",
               .derecha = true, .prepara = Saldo,
               .valor = [](const EntradaDetalle& f) {
                 // Uses the same picture as Saldo, so the stored text does not depend on the box
                 // having lost the focus before saving.
                 return jet::Value(vb::Format(f.Texto("txtSaldo"), "###############"));
               }},
          },
      .paneles = {"fraDescripcion_0", "fraDescripcion_1"},
      // The name boxes straight after the number, the name kind's options last: the name's
      // first word goes into its box, not onto an option.
      .ordenFoco = {kTipo, kNumero, "TxtApePat", "txtApeMat", "txtNombre1", kRazon, "txtSaldo", "cmdAccion_0",
                    "cmdAccion_1", "optDesc_0", "optDesc_1"},
      .reglas =
          {
              regla::Requerido(kNumero, "Número de Documento Inválido", kNumero),
              {[](const EntradaDetalle& f) { return f.TipoDoc(kTipo).Blanco(); }, "Tipo de Documento Inválido",
               kTipo},
              {[](const EntradaDetalle& f) {
                 return !codigos_tabla::NumeroDocValido(f.Texto(kTipo), f.Texto(kNumero));
               },
               "Número de Documento Inválido", kNumero},
              {[](const EntradaDetalle& f) {
                 return f.Texto(kTipo) == "06" && !goUtil->ValidaRuc(f.Texto(kNumero));
               },
               "Número de RUC es Invalido", kNumero},
              {[](const EntradaDetalle& f) {
                 // The declarant's own RUC is refused in box 303 alone; the other boxes accept it.
                 return f.Texto(kTipo) == "06" && f.Miembro("sCasilla") == "303" && f.Texto(kNumero) == f.Ruc();
               },
               "El número de RUC no puede ser igual al del declarante.", kNumero},
              {[](const EntradaDetalle& f) { return EsRazon(f) && f.Trim(kRazon).empty(); }, "Ingrese Razón Social",
               kRazon},
              {[](const EntradaDetalle& f) {
                 // The paternal surname and the names are required; the maternal surname may stay
                 // empty.
                 return EsPersona(f) && (f.Trim("TxtApePat").empty() || f.Trim("txtNombre1").empty());
               },
               "", "TxtApePat", [](const EntradaDetalle&) { return codigos_tabla::MensajeError(8); }},
              {[](const EntradaDetalle& f) { return f.Trim("txtSaldo").empty(); }, "", "txtSaldo",
               [](const EntradaDetalle&) { return "Debe ingresar el Saldo al 31/12/" + gsPeriodo; }},
              {[](const EntradaDetalle& f) {
                 // The limit itself is refused: with a unit of 1000, a balance of 3000 fails and
                 // 3001 passes. Type 99 skips the comparison.
                 return f.Texto(kTipo) != "99" && 3 * documento::UitVigente() >= vb::Val(f.Trim("txtSaldo"));
               },
               "El Saldo debe ser Mayor a 3 UIT", "txtSaldo"},
          },
      .deMiembros = {{"casilla", "sCasilla"}},
      .calculadas = {{"des_nom_razon", NombreORazon}},
      .carga =
          {
              .alCargar = CargaContraparte,
          },
      .alta =
          {
              .focoLimpio = kTipo,
          },
      .salida =
          {
              .resultado = "txtSaldo",
          },
  };
  return d;
}

}  // namespace anexos
