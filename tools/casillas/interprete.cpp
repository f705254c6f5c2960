/*
 * Drives the declaration's model from text and prints the state it ends in. Interprete::Aplica
 * offers each line to its handlers in a fixed order and the first that claims it decides; the
 * plain "NNN=texto" form comes last because it would claim nearly any line with an "=". An empty
 * result means the line was accepted, otherwise it holds the reason for the refusal. HostConsola
 * answers the message boxes from the same queue that reply lines fill, so a reply must precede the
 * line that asks. Imprime and ImprimeControles only read the model.
 */
#include "interprete.h"

#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "controles.h"
#include "lineas_anexos.h"
#include "shared_state.h"
#include "textfile.h"
#include "vb.h"

namespace casillas {
namespace {

using declaracion::Control;
using declaracion::DefControl;
using declaracion::Modelo;
using declaracion::TipoControl;

// "clave=valor" split at the first "=", the key trimmed, the value as written.
bool Parte(std::string_view linea, std::string& clave, std::string& valor) {
  // Cutting at the first "=" keeps later ones in the value: "010=a=b" gives "010" and "a=b".
  // Without an "=" both outputs are left untouched.
  const auto igual = linea.find('=');
  if (igual == std::string_view::npos) return false;
  clave = vb::Trim(linea.substr(0, igual));
  valor = std::string(linea.substr(igual + 1));
  return true;
}

// A whole number written with digits only (a minus sign allowed when `signo`): the number, or
// why the text is none.
struct Numero {
  // Empty exactly when error holds the reason; callers test this before using the number.
  std::optional<int> valor;
  std::string error;
};

// Separates two refusals: text that is not a number, described with the caller's words in que, and
// a number too large for int.
Numero LeeNumero(std::string_view texto, std::string_view que, bool signo = false) {
  int n = 0;
  const bool negativo = signo && texto.starts_with('-');
  const std::string_view digitos = texto.substr(negativo ? 1 : 0);
  // "12a", "+5", a lone "-" and an empty text all stop here, so past this point from_chars can
  // only fail on size.
  if (digitos.empty() || digitos.find_first_not_of("0123456789") != std::string_view::npos)
    return {std::nullopt, "\"" + std::string(texto) + "\" no es " + std::string(que)};
  // Parses texto and not digitos, so that an accepted minus sign counts: "-1" gives -1.
  const auto [fin, error] = std::from_chars(texto.data(), texto.data() + texto.size(), n);
  if (error != std::errc() || fin != texto.data() + texto.size())
    return {std::nullopt, "el número " + std::string(texto) + " está fuera de rango"};
  return {n, {}};
}

// White has no letter and reaches the final '-', which is why it shares its case with no return
// value.
char LetraFondo(declaracion::Fondo f) {
  switch (f) {
    case declaracion::Fondo::Boton:
      return 'B';
    case declaracion::Fondo::Cian:
      return 'C';
    case declaracion::Fondo::Sistema:
      return 'S';
    case declaracion::Fondo::Blanco:
      break;
  }
  return '-';
}

// The last index is primero + cuantos - 1: an array starting at 0 with 2 elements reads "0 a 1".
std::string Indices(const DefControl& d) {
  return std::to_string(d.primero) + " a " + std::to_string(d.primero + d.cuantos - 1);
}

// The texts of the form outside the boxes that a `form` line sets, named as their controls.
constexpr declaracion::Control kTextosForma[] = {
    declaracion::Control::CmbRuc,
    declaracion::Control::txtNumRUC,
    declaracion::Control::TxtTelefono,
    declaracion::Control::txtmail,
    declaracion::Control::TxtUbigeo,
    declaracion::Control::TxtOfReg,
    declaracion::Control::TxtFicha,
    declaracion::Control::TxtFolio,
    declaracion::Control::TxtAsiento,
    declaracion::Control::TxtActFijAmazonia,
    declaracion::Control::cboBaseLegalExonera,
    declaracion::Control::cboBaseLegalInafecta,
    declaracion::Control::cboTipoReorganizacion,
    declaracion::Control::mkeFechaReorganiza,
};

// Built from kControles, so an option array added to that table shows up in the help without
// editing the text.
std::string NombresDeOpciones() {
  std::string lista;
  for (const DefControl& d : declaracion::kControles) {
    if (d.tipo != TipoControl::Opciones) continue;
    if (!lista.empty()) lista += ", ";
    lista += std::string(d.nombre) + " (" + Indices(d) + ")";
  }
  return lista;
}

}  // namespace

// The neighbouring literals join at compile time, and the generated pieces are spliced in with +.
// Each splice needs a std::string on one side, since two literals cannot be added.
std::string Ayuda() {
  return "uso: casillas [--ini | --db ARCHIVO] [--ruc RUC] [abrir [--razon NOMBRE] [--correl C]] < lineas\n"
         "     casillas --help\n"
         "\n"
         "Aplica a las casillas de la declaración las líneas de la entrada estándar, como si el\n"
         "usuario las tecleara (cada escritura corre la cadena de recálculo), y al final imprime\n"
         "el estado del formulario.\n"
         "\n"
         "Opciones:\n"
         "  --ini        abre la base de datos compartida que indica el archivo de configuración\n"
         "               de la familia (DC000_INI, o ~/.config/dc000/DC000.INI), con la cuenta del\n"
         "               grupo de trabajo; nunca escribe ese archivo. Sin él termina con error.\n"
         "  --db ARCHIVO abre ese archivo de base de datos.\n"
         "  (ninguna)    sin base de datos: los cálculos no leen filas guardadas.\n"
         "  --ruc RUC    el RUC del contribuyente de la declaración (las filas de detalle).\n"
         "  abrir        abre antes la declaración como la abre el formulario, copias de trabajo\n"
         "               incluidas: la guardada del RUC dado (--razon su nombre; --correl C, la\n"
         "               copia enviada de ese correlativo), o una nueva sin --ruc (la línea abrir,\n"
         "               más abajo, hace solo las copias). Necesita base de datos. Escribe la\n"
         "               barra de estado (\"BARRA ruc|nombre|ejercicio|formulario\") y, al final,\n"
         "               los controles que tienen algo, \"NOMBRE=valor\" (NOMBRE(i) en un arreglo).\n"
         "  --help       muestra esta ayuda.\n"
         "\n"
         "Líneas (una por línea; las líneas en blanco no cuentan):\n"
         "  NNN=texto          escribe el texto en la casilla NNN (una casilla de TxtValor).\n"
         "  answer NNN=valor   pone el valor en el campo de respuesta sCasillaNNN.\n"
         "  option NOMBRE=i    selecciona la opción i del arreglo de opciones NOMBRE:\n"
         "                     " + NombresDeOpciones() + ".\n"
         "  reply yes | no     la respuesta a la siguiente pregunta Sí/No (Sí cuando no se da).\n"
         "  load               activa o desactiva la carga de una declaración (bCargando).\n"
         "  abrir [CORREL]     hace las copias de trabajo de la declaración del RUC (la enviada\n"
         "                     con ese correlativo, si se da) como al abrirla, con el plan de\n"
         "                     cuentas de OptPlan, y escribe \"filas TABLA=n\" por cada tabla de\n"
         "                     trabajo, los totales de minería e hidrocarburos, gbReiAnexos y,\n"
         "                     con plan, S1 a S14 del balance de comprobación. Necesita --ini o\n"
         "                     --db; si una copia falla no cambia nada y la línea se rechaza.\n"
         "  form NOMBRE=valor  pone el texto de un control del formulario fuera de las casillas\n"
         "                     (CmbRuc, txtNumRUC, TxtTelefono, txtmail, TxtUbigeo, TxtOfReg, TxtFicha,\n"
         "                     TxtFolio, TxtAsiento, TxtActFijAmazonia, cboBaseLegalExonera,\n"
         "                     cboBaseLegalInafecta, cboTipoReorganizacion, mkeFechaReorganiza,\n"
         "                     codigobanco, numerocheque, cboBeneficiosTrib, cboTipDocRepLegal), la\n"
         "                     marca ChkITF (0 o 1), la forma de pago formapago, iAccion (0 nueva, 1\n"
         "                     existente) o sPuedeRegistrar. Los controles quedan habilitados.\n"
         + AyudaPreguntas() +
         "  validar [modo]     corre la validación de la declaración: modo 0 (si no se da) lista\n"
         "                     cada inconsistencia en Mens.txt, en la carpeta del sistema (con --ini)\n"
         "                     o en la actual, y la imprime como \"INCONSISTENCIA texto\"; modo 2 se\n"
         "                     detiene en la primera. Luego imprime \"VALIDAR modo -> Verdadero|Falso\n"
         "                     giErrorValidacion=n\" y, en modo 2, el mensaje de la regla que falló.\n"
         "                     Sin base de datos los registros se cuentan vacíos y no hay UIT.\n"
         "  button NOMBRE=i    pulsa el botón i del arreglo NOMBRE de una sección de anexo (cmdAlquileres,\n"
         "                     cmdVehiculos, cmdNoDomic, cmdSocios...); un botón deshabilitado se rechaza.\n"
         "                     Cada ventana de detalle que abriría se escribe \"DETALLE clave iAccion=n\n"
         "                     ruc=R [elementos]\" y se informa como no disponible.\n"
         "  grid NOMBRE=fila   hace actual la fila (desde 0; -1 ninguna) de la grilla NOMBRE.\n"
         "  dblclick NOMBRE    doble clic en la grilla NOMBRE.\n"
         "                     Con base de datos se imprime al final, por sección, \"ANEXO botones\n"
         "                     estados grilla estado filas=n fila=r\" (E habilitado, - no) y\n"
         "                     txtTotalNoSujeto.\n"
         "  tab NOMBRE=i       elige la pestaña i del control de pestañas NOMBRE (SSTab1 a SSTab7): corre\n"
         "                     su Click, como cuando la elige el usuario o el formulario.\n"
         "  focus NOMBRE       da el foco al control NOMBRE: corre su GotFocus (el de SSTab1 revisa\n"
         "                     antes la pestaña de identificación, como la ventana).\n"
         "Una línea que no sigue esta forma, una casilla, respuesta u opción que no existe o un\n"
         "número fuera de rango se rechaza: se dice en la salida de errores y termina con\n"
         "estado 3 sin aplicar nada más.\n"
         "\n"
         "Salida: cada mensaje como se muestra, \"MSG [título] texto -> botón\"; al final una\n"
         "línea por casilla, \"NNN|texto|ELVB\", con las letras del estado en ese orden:\n"
         "  E habilitada (Enabled)   L bloqueada (Locked)   V visible   B fondo de botón\n"
         "  (C celeste, S color del sistema); '-' en su lugar cuando no lo está (el fondo\n"
         "  blanco también es '-'),\n"
         "y después AlgunCambio, bCargando, formapago, montopago, foco, FrameArrastre2005,\n"
         "OptArrastre2005, SSTab1, SSTab4 y SSTab3(3).visible.\n"
         + AyudaSalidaPreguntas() +
         "Luego HelpContextID (el tema de\n"
         "ayuda de la pestaña a la vista), botonDefecto, gbReiAnexos y los totales de minería e\n"
         "hidrocarburos (txtSaldoFavorFisco, txtSaldoFavorContrib, txtTotalSaldoItanNoAplicado,\n"
         "txtTotalHidrocar).\n"
         "\n"
         "Estado de salida: 0 bien; 1 no se pudo abrir la base de datos, falta la\n"
         "configuración o falló la apertura de la declaración; 2 opciones mal dadas; 3 una línea\n"
         "rechazada.\n";
}

// Only records that the window was asked for; the second argument is ignored and nothing is waited
// for.
void HostConsola::modalWindow(std::string_view nombre, std::string_view) { out_ << "VENTANA " << nombre << "\n"; }

int HostConsola::messageBox(const ui::MessageRequest& r) {
  int respuesta = ui::vbOK;
  // Only questions with Yes and No take a queued reply. A plain message answers OK and leaves the
  // queue alone, so replies stay paired with the questions they were written for.
  if (r.buttons() == ui::vbYesNo || r.buttons() == ui::vbYesNoCancel) {
    // Replies are used in the order given, and with none left the answer is Yes. One "reply no"
    // before two questions therefore answers No, then Yes.
    respuesta = respuestas.empty() ? ui::vbYes : respuestas.front();
    if (!respuestas.empty()) respuestas.pop_front();
  }
  const char* boton = respuesta == ui::vbYes ? "Si" : respuesta == ui::vbNo ? "No" : "Aceptar";
  out_ << "MSG [" << r.title << "] " << r.text << " -> " << boton << "\n";
  return respuesta;
}

// Returns nothing for an applied or blank line and the reason for a refused one. The word prefixes
// are tested on the line as received, so those keywords must start it, while load and a bare
// validar are compared trimmed.
std::optional<std::string> Interprete::Aplica(std::string_view linea) {
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  const std::string recortada = vb::Trim(linea);
  if (recortada.empty()) return std::nullopt;
  std::string clave, valor;

  // mia tells whether the line belonged to this handler; when it did, rechazo is the final answer,
  // even if empty, and no later form is tried.
  if (const ResultadoLinea r = LineaPreguntas(linea, m_, controlador_, selector_); r.mia) return r.rechazo;
  if (recortada == "load") {
    m_.bCargando = !m_.bCargando;
    return std::nullopt;
  }
  if (linea.starts_with("reply ")) {
    const std::string r = vb::LCase(vb::Trim(linea.substr(6)));
    if (r != "yes" && r != "no") return "se esperaba reply yes o reply no";
    // r can only be "yes" or "no" by now, so whatever is not "no" is Yes. The answer waits at the
    // back of the queue until messageBox takes it.
    host_.respuestas.push_back(r == "no" ? ui::vbNo : ui::vbYes);
    return std::nullopt;
  }
  if (linea.starts_with("answer ")) {
    if (!Parte(linea.substr(7), clave, valor)) return "se esperaba answer NNN=valor";
    const Numero n = LeeNumero(clave, "un número de casilla");
    if (!n.valor) return n.error;
    // Having a box and having an answer field are separate tests: answer lines go by EsRespuesta,
    // plain box lines by EsTxtValor.
    if (!Modelo::EsRespuesta(*n.valor)) return "la casilla " + clave + " no tiene campo de respuesta";
    m_.SetRespuesta(*n.valor, valor);
    return std::nullopt;
  }
  if (linea.starts_with("option ")) {
    if (!Parte(linea.substr(7), clave, valor)) return "se esperaba option NOMBRE=índice";
    const DefControl* d = nullptr;
    // BuscaControl reports an unknown name by throwing; it is turned into a refusal here so that a
    // mistyped name does not end the program.
    try {
      d = &declaracion::BuscaControl(clave);
    } catch (const std::out_of_range&) {
      return "el control " + clave + " no existe";
    }
    if (d->tipo != TipoControl::Opciones) return clave + " no es un arreglo de opciones";
    // Here a minus sign is let through, so a negative index is judged by Indice below and, if
    // refused, the message lists the valid indices.
    const Numero i = LeeNumero(vb::Trim(valor), "un índice", true);
    if (!i.valor) return i.error;
    if (!d->Indice(*i.valor))
      return clave + " no tiene la opción " + std::to_string(*i.valor) + " (índices " + Indices(*d) + ")";
    m_.SeleccionaOpcion(d->id, *i.valor);
    return std::nullopt;
  }
  // An engaged result means the line was an annex line; its content is then returned as it is,
  // whether reason or success.
  if (auto anexos = LineaAnexos(controlador_, linea)) return *anexos;
  if (linea.starts_with("form ")) {
    if (!Parte(linea.substr(5), clave, valor)) return "se esperaba form NOMBRE=valor";
    return Forma(clave, std::move(valor));
  }
  // "validar" has 7 letters, so "validar 2" leaves "2" and a bare "validar" leaves an empty text,
  // which Valida reads as mode 0.
  if (recortada == "validar" || linea.starts_with("validar ")) return Valida(vb::Trim(recortada.substr(7)));
  // This handler marks its own line by returning a string, empty when it went well. That empty
  // string has to become nullopt, or the caller would take a success for a refusal.
  if (auto r = LineaPestanas(form_, linea)) return r->empty() ? std::nullopt : r;
  // Must stay after the keyword forms: "option X=1" would also split here, and be refused because
  // "option X" is not a number.
  if (Parte(linea, clave, valor)) {
    const Numero n = LeeNumero(clave, "un número de casilla");
    if (!n.valor) return n.error;
    if (!Modelo::EsTxtValor(*n.valor)) return "la casilla " + clave + " no existe";
    // The value goes in untrimmed, spaces included, as the box's text.
    m_.SetTexto(*n.valor, valor);
    return std::nullopt;
  }
  return "línea no reconocida";
}

// Looks the name up in order: the form's own texts, the payment fields, the 0/1 flags, the other
// named members and last the model's combos. The first match stores the value and ends the search.
std::optional<std::string> Interprete::Forma(std::string_view clave, std::string valor) {
  // The test covers the whole method, so without a view even names kept in the model, such as
  // formapago, are refused.
  if (!vista_) return "la validación no está disponible";
  // Runs before the combo search below, so the cbo names in kTextosForma are stored in the view's
  // texts and do not reach SetComboTexto.
  for (const declaracion::Control texto : kTextosForma) {
    if (declaracion::Def(texto).nombre != clave) continue;
    vista_->textos[texto] = std::move(valor);
    return std::nullopt;
  }
  // The payment control's bank and cheque.
  if (clave == "codigobanco" || clave == "numerocheque") {
    (clave == "codigobanco" ? m_.codigobanco : m_.numerocheque) = std::move(valor);
    return std::nullopt;
  }
  // Takes its target by auto& so that one check serves members of different types. The text must
  // be exactly "0" or "1": " 1" is refused and the target keeps its old value.
  const auto cero_o_uno = [&](auto& destino) -> std::optional<std::string> {
    if (valor != "0" && valor != "1") return std::string(clave) + " es 0 o 1";
    destino = valor == "1" ? 1 : 0;
    return std::nullopt;
  };
  if (clave == "ChkITF") return cero_o_uno(vista_->chkITF);
  if (clave == "iAccion") return cero_o_uno(m_.iAccion);
  if (clave == "formapago") {
    m_.formapago = std::move(valor);
    return std::nullopt;
  }
  if (clave == "sPuedeRegistrar") {
    m_.sPuedeRegistrar = std::move(valor);
    return std::nullopt;
  }
  // A name that BuscaControl does not know and a known control that is not a combo end in the same
  // refusal after the block, which is why the exception is caught and dropped.
  try {
    const DefControl& d = declaracion::BuscaControl(clave);
    if (d.tipo == TipoControl::Combo) {
      m_.SetComboTexto(d.id, std::move(valor));
      return std::nullopt;
    }
  } catch (const std::out_of_range&) {
  }
  return "el control " + std::string(clave) + " no se pone con form";
}

// Runs the validation and prints its outcome. A declaration that fails it is still an accepted
// line: the verdict goes to the output, and a reason is returned only when there is no validator.
std::optional<std::string> Interprete::Valida(std::string_view modo) {
  if (!validador_) return "la validación no está disponible";
  const std::string sTipo = modo.empty() ? "0" : std::string(modo);
  const declaracion::ResultadoValidacion resultado = declaracion::ValidaDeclaracion(*validador_, sTipo);
  std::ostream& out = host_.Salida();
  // The file is read after the validation has run, and in every mode but "2". If it cannot be
  // read, the empty list stands in and no INCONSISTENCIA line is written.
  if (sTipo != "2")
    for (const std::string& linea : textfile::ReadLines(gsArchivoSalida).value_or(std::vector<std::string>{}))
      out << "INCONSISTENCIA " << linea << "\n";
  // The flag is printed from inconsistencias and the verdict from valida, two separate fields of
  // the result.
  out << "VALIDAR " << sTipo << " -> " << (resultado.valida ? "Verdadero" : "Falso")
      << " giErrorValidacion=" << (resultado.inconsistencias ? 1 : 0);
  // Mode 2 adds its message to the same line, and only if there is one, so the output has no
  // trailing space otherwise.
  if (sTipo == "2" && resultado.mensaje && !resultado.mensaje->empty()) out << " " << *resultado.mensaje;
  out << "\n";
  return std::nullopt;
}

// Writes one line per box in the order CasillasTxtValor gives, then the form's flags, focus and
// tabs.
void Imprime(const Modelo& m, std::ostream& out) {
  for (int n : Modelo::CasillasTxtValor()) {
    const declaracion::Caja& c = m.TxtValor(n);
    char numero[8];
    // Pads to three digits, so box 7 prints as 007; a longer number is written whole as far as the
    // buffer allows.
    std::snprintf(numero, sizeof numero, "%03d", n);
    out << numero << '|' << c.texto << '|' << (c.enabled ? 'E' : '-') << (c.locked ? 'L' : '-')
        << (c.visible ? 'V' : '-') << LetraFondo(c.fondo) << '\n';
  }
  // For foco, a box number other than 0 wins; 0 means no box has the focus and the control's name
  // is printed instead.
  out << "AlgunCambio=" << m.AlgunCambio << "\n"
      << "bCargando=" << m.bCargando << "\n"
      << "formapago=" << m.formapago << "\n"
      << "montopago=" << m.montopago << "\n"
      << "foco=" << (m.focoCasilla != 0 ? std::to_string(m.focoCasilla) : m.focoControl) << "\n"
      << "FrameArrastre2005=" << m.FrameVisible(Control::FrameArrastre2005) << "\n"
      << "OptArrastre2005=" << m.Opcion(Control::OptArrastre2005) << "\n"
      << "SSTab1=" << m.Tab(Control::SSTab1) << "\n"
      << "SSTab4=" << m.Tab(Control::SSTab4) << "\n"
      << "SSTab3(3).visible=" << m.TabVisible(Control::SSTab3, 3) << "\n";
}

// Walks kControles and prints only controls that hold something, so a control missing from the
// output is empty, unchecked or unselected, or of a kind that is not listed.
void ImprimeControles(const Modelo& m, std::ostream& out) {
  for (const DefControl& d : declaracion::kControles) {
    // The index is added only for arrays: element 2 of an array X prints as "X(2)". Tab controls
    // keep the bare name even when Arreglo() holds.
    const auto nombre = [&](int i) {
      return d.Arreglo() && d.tipo != TipoControl::Pestanas
                 ? std::string(d.nombre) + "(" + std::to_string(i) + ")"
                 : std::string(d.nombre);
    };
    switch (d.tipo) {
      case TipoControl::Opciones:
        // A negative index means no option is chosen, so 0 is a real choice and is printed.
        if (m.Opcion(d.id) >= 0) out << d.nombre << "=" << m.Opcion(d.id) << "\n";
        break;
      case TipoControl::Check:
        // Array elements run from primero, which need not be 0, for cuantos elements; the text and
        // date case walks the same range.
        for (int i = d.primero; i < d.primero + d.cuantos; ++i)
          if (m.Check(d.id, i) != 0) out << nombre(i) << "=" << m.Check(d.id, i) << "\n";
        break;
      case TipoControl::Combo:
        // The test is on the selected item, not on the text, so a combo with text but no selection
        // is left out.
        if (m.ComboListIndex(d.id) >= 0) out << d.nombre << "=" << vb::Trim(m.ComboTexto(d.id)) << "\n";
        break;
      case TipoControl::Texto:
      case TipoControl::Fecha:
        for (int i = d.primero; i < d.primero + d.cuantos; ++i)
          if (!m.TextoControl(d.id, i).empty()) out << nombre(i) << "=" << m.TextoControl(d.id, i) << "\n";
        break;
      // These kinds are named one by one in place of a default, so a compiler that checks enum
      // switches can point out a kind added later.
      case TipoControl::Marco:
      case TipoControl::Pestanas:
      case TipoControl::Etiqueta:
      case TipoControl::Boton:
      case TipoControl::Grilla:
        break;
    }
  }
}

}  // namespace casillas
