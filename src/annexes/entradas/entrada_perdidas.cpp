// frmPerdidasExtraord: one extraordinary loss of the fiscal year (TMPF909PEREXTRA), numbered
// within the declaration (num_corr_perd, highest + 1): by fortuitous event or force majeure, or
// by an offence, with the court's ruling when the offence was proved in court; one of its two
// amounts.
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

// The helpers and some rules use this constant while the field table repeats the name as a
// literal. The two must stay identical, or the helpers would ask for a control the table does not
// declare.
constexpr std::string_view kInutil = "OptPerdExtraorHInutil";
constexpr std::string_view kProbado = "OptPerdidaExtraorHecho";

// "0" is the code paired with "No" in the descriptor. An unanswered question gives another text,
// so it counts as not "No" and keeps the later questions closed.
bool InutilNo(F f) { return f.Texto(kInutil) == "0"; }
// Both answers count, so a "1" left in the second question has no effect unless the first is "0".
// Answers "0" and "1" give true; "1" and "1", or none and "1", give false. The same test decides
// whether the ruling's boxes open, whether they are written and whether their rules apply, so a
// change here moves all three together.
bool ProbadoSi(F f) { return InutilNo(f) && f.Texto(kProbado) == "1"; }

void Rotulo(FrmEntradaDetalle& f, std::string_view control, bool habilitado) {
  // A control without a caption is passed over.
  if (QLabel* l = f.Etiqueta(control)) l->setEnabled(habilitado);
}

// The two answers and what they open: "No" to the useless action opens the proved-in-court
// question, "Si" closes and clears it; "Si" to that question opens the ruling's date and court,
// "No" (or none) clears and closes them. The question's caption stands disabled after its "No",
// as the window always had it.
void Respuestas(FrmEntradaDetalle& f) {
  // Read once, before the loop, since it governs both the options below and their caption at the
  // end.
  const bool abierta = InutilNo(f);
  ui::OptionArray& probado = *f.Opciones(kProbado);
  for (int i = probado.LBound(); i <= probado.UBound(); ++i) {
    // Clearing as well as disabling keeps an old answer from coming back when the question is
    // opened again.
    if (!abierta) probado(i).SetValue(false);
    probado(i).SetEnabled(abierta);
  }
  // Taken after the loop, so it sees the second question as the loop left it.
  const bool resolucion = ProbadoSi(f);
  if (!resolucion) {
    f.PonTexto("mkeFecResolJudic", "");
    // The list is touched only if something is chosen in it, so running this again on an empty
    // list does nothing.
    if (f.Combo("cboIdentifJuzgado")->ListIndex() >= 0) f.EligeIndice("cboIdentifJuzgado", -1);
  }
  // Both states are set on each run, open or closed, so the method does not depend on how the
  // window stood before. That lets it serve for a choice, for a loaded row and for a cleared entry
  // alike.
  f.Estado("mkeFecResolJudic", resolucion);
  f.Estado("cboIdentifJuzgado", resolucion);
  Rotulo(f, "mkeFecResolJudic", resolucion);
  Rotulo(f, "cboIdentifJuzgado", resolucion);
  // With the first question at "No", the caption is enabled while the second is unanswered or
  // "Si". With the first at "Si" or unanswered, it is disabled whatever the second holds.
  Rotulo(f, kProbado, abierta && f.Texto(kProbado) != "0");
}

// An amount as stored: whole units without leading zeros, or empty.
std::function<jet::Value(F)> Guardado(std::string_view control) {
  // The lambda copies the view, not the characters, so the name passed in must outlive the
  // descriptor. The string literals used below do.
  return [control](F f) {
    const std::string t = f.Trim(control);
    // "0012" is stored as "12" and "0" stays "0", because the last place of the format is forced.
    // An empty box stays empty instead of becoming zero: just one of the two amounts may be
    // filled, and a "0" shown again later would count as filled for Lleno.
    return jet::Value(t.empty() ? std::string() : vb::Format(t, "###########0"));
  };
}

// Looks at the text, not the value: "0" counts as filled and is left to the rules on zero amounts,
// while blanks alone count as empty.
bool Lleno(F f, std::string_view control) { return !f.Trim(control).empty(); }

// Worked out when the rule runs. A value placed in the static descriptor would stay at the day it
// was built.
std::string Hoy() { return vb::FormatDate(validaciones::Hoy(), "dd/mm/yyyy"); }

}  // namespace

// Respuestas is attached to both questions, to loading and to clearing, so the boxes follow the
// answers however these were set. A new box depending on an answer needs its state there, its
// write condition in the field table and a guard in its rules.
const DescriptorEntrada& EntradaPerdidasExtraord() {
  using namespace ModObjetos::miembros;
  // Paired by position with the codes below: "No" with "0", "Si" with "1". The helpers compare
  // against those codes, so reordering one list alone would invert the answers.
  static const std::vector<std::string_view> kSiNo = {"No", "Si"};
  static const std::vector<std::string_view> kCodigos = {"0", "1"};
  // The amount rules work as a set. Both boxes empty fails, both filled fails, and a single "0"
  // passes those two but fails the rule on its own box.
  static const DescriptorEntrada d{
      .clave = "frmPerdidasExtraord",
      .ventana = "frmPerdidasExtraord",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, E("sNumPerdida", 0)}},
      .titulo = "Detalle de Pérdidas Extraordinarias",
      .marco = "Pérdidas Extraordinarias",
      .ayuda = 1052,
      .tabla = "TMPF909PEREXTRA",
      .campos =
          {
              // The date boxes take what their mask allows: no message while typing, Enter types
              // nothing, and they never count as a change.
              {.control = "mkePerdidaExtraord", .etiqueta = "Fecha de la Pérdida Extraord. :",
               .tipo = TipoEntrada::Fecha, .columna = "fec_perd_extra", .marcaCambio = false,
               .enterMueve = false},
              {.control = "OptPerdidaExtraorIndem",
               .etiqueta = "¿La Pérdida está cubierta por indemnizaciones o seguros?", .tipo = TipoEntrada::Opciones,
               .columna = "ind_perd_cub", .marcaCambio = false, .opciones = kSiNo, .codigos = kCodigos,
               .enFila = true},
              {.control = "OptPerdExtraorHInutil",
               .etiqueta = "¿Es inútil ejercitar acción judicial por el hecho delictuoso?",
               .tipo = TipoEntrada::Opciones, .columna = "ind_hech_inut", .opciones = kSiNo, .codigos = kCodigos,
               .alElegir = Respuestas, .enFila = true},
              {.control = "OptPerdidaExtraorHecho", .etiqueta = "¿El hecho delictuoso ha sido probado judicialmente ?",
               .tipo = TipoEntrada::Opciones, .columna = "ind_hech_delic", .opciones = kSiNo, .codigos = kCodigos,
               .escribeSi = InutilNo, .alElegir = Respuestas, .enFila = true},
              {.control = "mkeFecResolJudic", .etiqueta = "Fecha de Resolución Judicial :", .tipo = TipoEntrada::Fecha,
               .columna = "fec_res_judic", .marcaCambio = false, .escribeSi = ProbadoSi, .enterMueve = false},
              {.control = "cboIdentifJuzgado", .etiqueta = "Identificación del Juzgado :", .tipo = TipoEntrada::Combo,
               .columna = "ind_ident_juz", .marcaCambio = false, .escribeSi = ProbadoSi,
               .llena = [](ui::ComboBox& l) { combos::LlenaComboParam(l, "836", {}, 20, 1, 1, 1, 1); }},
              {.control = "TxtValor_0",
               .etiqueta = "Importe de las pérdidas en S/. :  Por Caso Fortuito o Fuerza Mayor :", .largo = 12,
               .columna = "mto_caso_fort", .derecha = true, .prepara = doc::Importe, .valor = Guardado("TxtValor_0")},
              {.control = "TxtValor_1", .etiqueta = "Por delitos cometidos por dependientes o terceros :", .largo = 12,
               .columna = "mto_del_comet", .derecha = true, .prepara = doc::Importe, .valor = Guardado("TxtValor_1")},
          },
      .reglas =
          {
              {[](F f) { return doc::Incompleta(f, "mkePerdidaExtraord"); },
               "Registre correctamente la fecha de pérdida extraordinaria.", "mkePerdidaExtraord"},
              regla::FechaEnRango("mkePerdidaExtraord", "La Fecha de pérdida extraordinaria registrada no es Válida.", "mkePerdidaExtraord"),
              regla::Elegido("OptPerdidaExtraorIndem", "Debe seleccionar si la Pérdida está cubierta por indemnizaciones o seguros."),
              regla::Elegido(kInutil, "Debe seleccionar si es un hecho delictuoso inútil de ejercitar acción judicial."),
              {[](F f) { return InutilNo(f) && f.Texto(kProbado).empty(); },
               "Debe seleccionar si el hecho delictuoso ha sido probado judicialmente."},
              // An empty or partly typed ruling date fails here too.
              {[](F f) {
                 // The ruling must lie between the loss and today: a loss on 10 March with a
                 // ruling on 9 March is refused. ProbadoSi comes first so that the emptied date of
                 // a closed box is not tested.
                 return ProbadoSi(f) &&
                        !goUtil->ValidaFechaRango(f.Texto("mkeFecResolJudic"), f.Texto("mkePerdidaExtraord"), Hoy());
               },
               "La fecha de resolución judicial no es válida.", "mkeFecResolJudic"},
              {[](F f) {
                 // A separate limit from the one above: a ruling after the loss and before today
                 // still fails if it falls outside the fiscal year. With gsPeriodo at "2015", one
                 // given in 2016 is refused here.
                 return ProbadoSi(f) && !goUtil->ValidaFechaRango(f.Texto("mkeFecResolJudic"), "01/01/" + gsPeriodo,
                                                                  "31/12/" + gsPeriodo);
               },
               "La Fecha de resolución judicial registrada no es Válida.", "mkeFecResolJudic"},
              {[](F f) { return ProbadoSi(f) && f.Texto("cboIdentifJuzgado").empty(); },
               "Debe seleccionar la identificación del juzgado.", "cboIdentifJuzgado"},
              {[](F f) { return !Lleno(f, "TxtValor_0") && !Lleno(f, "TxtValor_1"); },
               "Registre uno de los dos importes.", "TxtValor_0"},
              {[](F f) { return Lleno(f, "TxtValor_0") && Lleno(f, "TxtValor_1"); },
               "Registre solo uno de los dos importes.", "TxtValor_0"},
              {[](F f) { return Lleno(f, "TxtValor_0") && vb::Val(f.Trim("TxtValor_0")) == 0; },
               "El importe debe ser mayor a 0 .", "TxtValor_0"},
              {[](F f) { return Lleno(f, "TxtValor_1") && vb::Val(f.Trim("TxtValor_1")) == 0; },
               "El importe debe ser mayor a 0 .", "TxtValor_1"},
          },
      .errorBajoTitulo = true,
      .carga =
          {
              .alCargar = Respuestas,
              .modificadoAlCargar = true,
          },
      .alta =
          {
              .correlativo = "num_corr_perd",
              .miembroCorrelativo = "sNumPerdida",
              .focoLimpio = "mkePerdidaExtraord",
              .alLimpiar = Respuestas,
          },
  };
  // Each call hands out the same object, which lives until the program ends, so callers may keep
  // the reference.
  return d;
}

}  // namespace anexos
