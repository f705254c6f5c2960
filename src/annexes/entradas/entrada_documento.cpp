/*
 * Supplies the building blocks from which entry windows describe a person or company by document:
 * list fillers, key filters, field groups, stored values and checks. Most functions do no work on
 * a control when called but return or install a handler that runs later, on a key or a choice, and
 * reads the form as it is at that moment. A choice in the type list goes through TipoElegido,
 * which resets the number box, and the keys and checks of that box then consult the same list.
 * Handlers hold references to the form and its controls and views of the control names, so all of
 * these must outlive them.
 */
#include "entrada_documento.h"
#include "reglas_entrada.h"

#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <algorithm>

#include "codigos_tabla.h"
#include "combos.h"
#include "error.h"
#include "mod_funciones_generales.h"
#include "shared_state.h"
#include "validaciones.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos::documento {

std::function<void(ui::ComboBox&)> Tipos(int posicionMarca, bool blancoPrimero) {
  // The arguments are captured by value, as the list is filled after this function has returned.
  return [=](ui::ComboBox& l) { combos::LlenaTipoDocLargo(l, posicionMarca, blancoPrimero ? 1 : 0); };
}

std::function<void(ui::ComboBox&)> Parametros(std::string_view tabla, int longitud, int columnaOrden) {
  // Capturing `tabla` copies the view and not its characters, so callers must pass text that lives
  // on, such as a literal.
  return [=](ui::ComboBox& l) { combos::LlenaComboParam(l, tabla, {}, longitud, 1, 1, 0, columnaOrden); };
}

std::function<void(ui::ComboBox&)> Paises() {
  // The last argument, 2, stands where Parametros passes columnaOrden, which gives the order by
  // description.
  return [](ui::ComboBox& l) { combos::LlenaComboParam(l, "976", {"9589"}, 45, 1, 1, 0, 2); };
}

// Measures every item and not just the chosen one, so the box takes its final width at the first
// choice and does not jump at later ones. TipoElegido and Describe call it before they write the
// text, with the same cut of the item that they then show.
void AnchoParaElegidos(FrmEntradaDetalle& f, std::string_view lista, std::string_view caja,
                       const std::function<std::string(std::string_view)>& parte) {
  const ui::ComboBox* l = f.Combo(lista);
  ui::TextBox* t = f.Caja(caja);
  if (l == nullptr || t == nullptr) return;
  int ancho = 0;
  // Blanks that pad the item are cut before measuring, or they would widen the box for nothing.
  for (int i = 0; i < l->ListCount(); ++i)
    ancho = std::max(ancho, t->fontMetrics().horizontalAdvance(QString::fromStdString(vb::RTrim(parte(l->List(i))))));
  const QMargins m = t->textMargins();
  // The text needs room inside the margins and the frame on both sides, plus 8 pixels to spare.
  // With text 200 wide, no margins and a frame of 2, that is 200 + 4 + 8 = 212.
  const int necesita = ancho + m.left() + m.right() + 2 * t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 8;
  // The maximum goes up before the minimum, so the minimum never exceeds it, even in a box of
  // fixed width where both were equal.
  if (t->maximumWidth() < necesita) t->setMaximumWidth(necesita);
  if (t->minimumWidth() < necesita) t->setMinimumWidth(necesita);
  // A window in view grows with it, within the screen (one not shown yet takes its layout's
  // size when it shows).
  QWidget* ventana = t->window();
  if (!ventana->isVisible() || ventana->layout() == nullptr) return;
  // Every level up to the window asks again for its size: the layouts and also a scroll area,
  // which has none of its own and keeps its content at the size it last gave it.
  for (QWidget* w = t->parentWidget(); w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget()) {
    if (w->layout() != nullptr) w->layout()->invalidate();
    w->updateGeometry();
    if (auto* area = qobject_cast<QScrollArea*>(w); area != nullptr && area->widget() != nullptr)
      area->widget()->resize(area->widget()->size().expandedTo(area->widget()->minimumSizeHint()));
  }
  // Lays the window out now; the size hint read next would otherwise still be that of the narrower
  // box.
  ventana->layout()->activate();
  // Takes the larger of present and needed size in each direction, so the window never shrinks
  // below what the user gave it. A 600x400 window that needs 720x380 becomes 720x400, or 700x400
  // on a screen 700 wide.
  const QSize cabe = ventana->size().expandedTo(ventana->minimumSizeHint());
  const QSize pantalla = ventana->screen() != nullptr ? ventana->screen()->availableGeometry().size() : cabe;
  if (cabe != ventana->size()) ventana->resize(cabe.boundedTo(pantalla));
}

// Runs at each change of type. The list and the number box are used without a test and must exist
// in the window; the number is emptied because one typed for the former type may not fit the new
// one.
void TipoElegido(FrmEntradaDetalle& f, std::string_view tipo, std::string_view numero, std::string_view descripcion) {
  AnchoParaElegidos(f, tipo, descripcion, [](std::string_view item) { return vb::Mid(item, 8, 60); });
  ui::ComboBox* l = f.Combo(tipo);
  const TipoDocItem t = f.TipoDoc(tipo);
  ui::TextBox* n = f.Caja(numero);
  n->SetMaxLength(t.Blanco() ? 15 : t.largo);
  n->SetText("");
  // With nothing chosen the index is negative and must not reach List; the empty item then clears
  // the description as well.
  const std::string item = l->ListIndex() < 0 ? std::string() : l->List(l->ListIndex());
  f.PonTexto(descripcion, vb::Mid(item, 8, 60));
  if (ui::TextBox* d = f.Caja(descripcion)) d->setCursorPosition(0);  // the name shows, not the blanks after it
}

std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Numero(std::string_view tipo) {
  return [tipo](FrmEntradaDetalle& f, ui::TextBox& t) {
    // The type is looked up at each key, not when the handler is installed, so a new choice in the
    // list changes the filter at once.
    t.KeyPress = [&f, tipo](int& k) {
      if (EnterMueve(k)) return;
      k = Mayuscula(k);
      const bool digito = k >= '0' && k <= '9';
      if (k == 8 || digito) return;
      // Setting the key to 0 drops it. With tipoDato 0 a typed "a" arrives here as "A" and passes,
      // while "-" is dropped; with any other tipoDato the "A" is dropped too.
      if (f.TipoDoc(tipo).tipoDato != 0 || k < 'A' || k > 'Z') k = 0;
    };
  };
}

std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Nombre(bool persona) {
  return [persona](FrmEntradaDetalle&, ui::TextBox& t) {
    t.KeyPress = [persona](int& k) {
      if (EnterMueve(k)) return;
      k = Mayuscula(k);
      if (!goUtil->TeclaLetra(k, persona)) k = 0;
    };
  };
}

std::function<void(FrmEntradaDetalle&, ui::TextBox&)> NombreRecortado(bool persona) {
  return [persona](FrmEntradaDetalle& f, ui::TextBox& t) {
    // Nombre installs the key filter; only the trimming on leaving the box is added here.
    Nombre(persona)(f, t);
    t.LostFocus = [&t] { t.SetText(vb::Trim(t.Text())); };
  };
}

std::function<void(FrmEntradaDetalle&, ui::TextBox&)> NumeroTrasTipo(
    std::string_view tipo, std::function<void(FrmEntradaDetalle&, ui::TextBox&)> filtro) {
  return [tipo, filtro = std::move(filtro)](FrmEntradaDetalle& f, ui::TextBox& t) {
    // The inner filter must install its handler first, as the next statement takes that handler
    // into `siguiente` and puts the guard in its place. In the reverse order the filter would
    // overwrite the guard.
    filtro(f, t);
    t.KeyPress = [&f, tipo, siguiente = t.KeyPress](int& k) {
      if (f.TipoDoc(tipo).Blanco()) {
        k = 0;
        f.Mensaje("Tipo de Documento Inválido");
        f.Foco(tipo);
        return;
      }
      if (siguiente) siguiente(k);
    };
  };
}

bool EsRazon(const EntradaDetalle& f, const Descripcion& d) { return f.Eleccion(d.opciones) == 0; }
bool EsPersona(const EntradaDetalle& f, const Descripcion& d) { return f.Eleccion(d.opciones) == 1; }

// Any choice other than 0 takes the path of the person. "PEREZ", "LOPEZ" and "ANA" give "PEREZ
// LOPEZ, ANA"; an empty part leaves its separators in the text.
jet::Value NombreORazon(const EntradaDetalle& f, const Descripcion& d) {
  if (EsRazon(f, d)) return jet::Value(f.Texto(d.razon));
  return jet::Value(vb::Left(f.Texto(d.paterno) + " " + f.Texto(d.materno) + ", " + f.Texto(d.nombres), 60));
}

bool ConUnPunto(ui::TextBox& t, int& k, int sinPunto, int conPunto) {
  if (EnterMueve(k)) return false;
  k = goUtil->FiltraNumerico(k, true, false, false);
  // Looks at the text before the key enters it, so a point being typed now has to be tested
  // through `k`.
  const bool punto = t.Text().find('.') != std::string::npos;
  if (k == '.' && punto) {
    k = 0;
    return false;
  }
  // The limit is raised before the point goes in, or a full box would refuse it: with limits 12
  // and 15, twelve digits still accept a point and two decimals. Once the point is deleted, the
  // lower limit returns at the next accepted key.
  t.SetMaxLength(k == '.' || punto ? conPunto : sinPunto);
  return true;
}

void LetrasYDigitos(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    // The result is not tested, since a 13 or a 0 is not among the characters let through below
    // and ends as 0 there.
    EnterMueve(k);
    k = goUtil->FiltraTecla(k);
    // Code 209 counts as a letter besides the two ranges.
    const bool letra = (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || k == 209;
    if (!(letra || (k >= '0' && k <= '9') || k == 8 || k == ' ')) k = 0;
  };
}

std::function<void(FrmEntradaDetalle&, ui::ComboBox&)> Lista(int ancho, std::function<void(FrmEntradaDetalle&)> antes,
                                                             bool enterMueve) {
  return [ancho, antes = std::move(antes), enterMueve](FrmEntradaDetalle& f, ui::ComboBox& l) {
    ventanas::AnchoListaCombo(&f, l, ancho);
    l.KeyPress = [&f, &l, ancho, antes, enterMueve](int& k) {
      ventanas::AnchoListaCombo(&f, l, ancho);
      // Runs for every key, Enter included, and before Enter can move the focus away.
      if (antes) antes(f);
      // EnterMueve is called only for Enter and only when `enterMueve` is set; an Enter it does
      // not take is dropped.
      if (k == 13 && !(enterMueve && EnterMueve(k))) k = 0;
    };
  };
}

std::function<void(FrmEntradaDetalle&)> Describe(std::string_view lista, std::string_view caja, int desde, int largo) {
  return [lista, caja, desde, largo](FrmEntradaDetalle& f) {
    AnchoParaElegidos(f, lista, caja, [desde, largo](std::string_view item) { return vb::Mid(item, desde, largo); });
    // Dereferenced without a test, so the list must exist in the window.
    const ui::ComboBox& l = *f.Combo(lista);
    f.PonTexto(caja, l.ListIndex() < 0 ? std::string() : vb::Mid(l.List(l.ListIndex()), desde, largo));
    if (ui::TextBox* d = f.Caja(caja)) d->setCursorPosition(0);
  };
}

void Codigo(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    k = Mayuscula(k);
    // The dash goes round TeclaAlfanumerica, so it is kept whatever that function does with it.
    if (k != '-') k = goUtil->TeclaAlfanumerica(k, false, false);
  };
}

void Importe(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    // The first flag, true in ConUnPunto to let the point in, is false here, so these amounts are
    // whole numbers.
    k = goUtil->FiltraNumerico(k, false, false, false);
  };
}

void SoloLectura(FrmEntradaDetalle&, ui::TextBox& t) {
  t.SetEnabled(false);
  FondoBoton(&t);
}

jet::Value CodigoTipo(const EntradaDetalle& f, std::string_view tipo) {
  const TipoDocItem t = f.TipoDoc(tipo);
  return t.Blanco() ? jet::Value() : jet::Value(t.codigo);
}

jet::Value CodigoNumero(const EntradaDetalle& f, std::string_view lista) {
  const std::string c = f.Texto(lista);
  // An empty choice is stored as Null and not as 0; "06" is stored as 6.
  return c.empty() ? jet::Value() : jet::Value(static_cast<int>(vb::Val(c)));
}

std::function<jet::Value(const EntradaDetalle&)> ImporteCorto(std::string_view control) {
  return [control](const EntradaDetalle& f) { return jet::Value(FrmEntradaDetalle::NumeroCorto(f.Texto(control))); };
}

// Each check counts on those before it: the number is matched to a type only once both are filled
// in, and the RUC checks do nothing for other types.
std::vector<ReglaEntrada> ReglasDocumento(std::string_view tipo, std::string_view numero, std::string_view mismoRuc) {
  const auto esRuc = [tipo](const EntradaDetalle& f) { return f.Texto(tipo) == "06"; };
  return {
      {[tipo](const EntradaDetalle& f) { return f.Texto(tipo).empty(); }, "Debe seleccionar el tipo de documento.",
       tipo},
      {[numero](const EntradaDetalle& f) { return f.Trim(numero).empty(); }, "Registre el número de documento.",
       numero},
      {[tipo, numero](const EntradaDetalle& f) {
         // Passing the code through Val drops its leading zero, so "06" goes in as "6", whereas
         // esRuc compares the list's own text, "06".
         return !codigos_tabla::NumeroDocValido(vb::NumberText(vb::Val(f.Texto(tipo))), f.Texto(numero));
       },
       "El número de documento es incorrecto.", numero},
      {[esRuc, numero](const EntradaDetalle& f) { return esRuc(f) && !goUtil->ValidaRuc(f.Texto(numero)); },
       "El número de RUC es incorrecto.", numero},
      {[esRuc, numero](const EntradaDetalle& f) { return esRuc(f) && f.Trim(numero) == f.Ruc(); }, mismoRuc,
       numero},
  };
}

// The three fields belong together: choosing a type writes to the other two by name, and the
// number's filter reads the list. As the control names are fixed, a window can hold this group
// once.
std::vector<CampoEntrada> CamposDocumento(int elemento) {
  return {
      {.control = "cboTipoDoc", .etiqueta = "Tipo de Documento :", .tipo = TipoEntrada::Combo,
       .columna = "tip_documento", .clave = true, .marcaCambio = false, .miembro = "sTipDocumento",
       .elemento = elemento,
       .llena = Tipos(89, false), .codigoItem = CodigoItem::TipoDocumento,
       .alElegir = [](FrmEntradaDetalle& f) { TipoElegido(f, "cboTipoDoc", "txtNumDoc", "txtDescDoc"); },
       .valor = [](const EntradaDetalle& f) { return CodigoTipo(f, "cboTipoDoc"); }},
      {.control = "txtDescDoc", .etiqueta = "", .marcaCambio = false, .prepara = SoloLectura},
      {.control = "txtNumDoc", .etiqueta = "Número de Documento :", .largo = 15, .columna = "num_documento",
       .escribe = Escribe::Recortado, .clave = true, .marcaCambio = false, .miembro = "sNumDocumento",
       .elemento = elemento + 1,
       .prepara = Numero("cboTipoDoc")},
  };
}

std::vector<CampoEntrada> CamposInforme(bool derecha, int elemento) {
  return {
      {.control = "txtNumInforme", .etiqueta = "N° de Informe Técnico :", .largo = 15, .columna = "num_inf_tecnico",
       .escribe = Escribe::Recortado, .clave = true, .marcaCambio = false, .derecha = derecha,
       .miembro = "sNumInfTecnico", .elemento = elemento, .prepara = Codigo},
      {.control = "mkeFecInfTecnico", .etiqueta = "Fecha de Informe Técnico :", .tipo = TipoEntrada::Fecha,
       .columna = "fec_inf_tecnico", .fechaInvalida = "La Fecha no es Válida."},
  };
}

std::vector<CampoEntrada> CamposEmisor() {
  return {
      {.control = "txtDesNomRazon", .etiqueta = "Apellidos y nombres / Razón Social :", .largo = 40,
       .columna = "des_nom_razon", .prepara = Nombre(true)},
      {.control = "txtNumColegiatura", .etiqueta = "Nro. Colegiatura :", .largo = 15, .columna = "num_colegiatura",
       .marcaCambio = false, .prepara = Codigo},
  };
}

double UitVigente() {
  try {
    // Only jet::Error is turned into 0; any other exception reaches the caller.
    return vb::Val(codigos_tabla::Uit(*goBaseDatos, gsPeriodo));
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
    return 0;
  }
}

bool Incompleta(const EntradaDetalle& f, std::string_view fecha) {
  // "12/0_/2020" is incomplete, while "31/02/2020" is complete and is left for the check of a real
  // date.
  return f.Texto(fecha).find('_') != std::string::npos;
}

std::vector<ReglaEntrada> ReglasInforme(std::string_view invalida, std::string_view fueraDeRango) {
  using F = const EntradaDetalle&;
  // The number is padded with dashes to 20, more than the 15 the box takes, and compared with 20
  // dashes: "---" matches and is refused, "A-1" is not. An empty number would match as well, so
  // the check for one comes first. The date checks likewise go from complete to real to in range,
  // each needing the one before.
  return {
      regla::Requerido("txtNumInforme", "Registre el número del informe técnico.", "txtNumInforme"),
      {[](F f) { return goUtil->RellenaTexto(f.Trim("txtNumInforme"), 20, "-") == std::string(20, '-'); },
       "El número del informe técnico es inválido.", "txtNumInforme"},
      {[](F f) { return Incompleta(f, "mkeFecInfTecnico"); }, "Registre correctamente la fecha .", "mkeFecInfTecnico"},
      {[](F f) { return !vb::ParseDmy(f.Texto("mkeFecInfTecnico")); }, invalida, "mkeFecInfTecnico"},
      {[](F f) { return !goUtil->ValidaFechaRango(f.Texto("mkeFecInfTecnico"), "01/01/1950", "01/01/2500"); },
       fueraDeRango, "mkeFecInfTecnico"},
      {[](F f) { return !validaciones::FechaNoPosterior(f.Texto("mkeFecInfTecnico")); },
       "La fecha del informe técnico  no puede ser mayor a la fecha actual", "mkeFecInfTecnico"},
  };
}

}  // namespace anexos::documento
