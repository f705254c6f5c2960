/*
 * Turns text lines into calls on an annex model and prints the state they leave. LeeOpcionesAnexo
 * picks the descriptor and starting values, Aplica runs each non-blank line inside the model's
 * Evento, and ImprimeAnexo writes the result. Answers to Yes/No questions travel through the
 * host's queue, so a reply line must come before the line that raises the question. A refused line
 * gives back its reason and does not undo the lines before it.
 */
#include "anexo_mh.h"

#include <charconv>

#include "esquema.h"
#include "modal_host.h"
#include "recordset.h"
#include "vb.h"

namespace casillas {

using anexos::AnexoMH;

namespace {

std::optional<int> Numero(std::string_view t) {
  int n = 0;
  const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  // The whole text must be the number: "12" gives 12, while "12x" stops at the x and gives
  // nothing, as do an empty text and a value too large for int. A minus sign is accepted, so
  // callers still check the result with Existe.
  if (ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
  return n;
}

// White has no letter of its own and falls out of the switch to '-', the same mark the other state
// letters use for "off".
char Fondo(anexos::Fondo f) {
  switch (f) {
    case anexos::Fondo::Boton: return 'B';
    case anexos::Fondo::Cian: return 'C';
    case anexos::Fondo::Sistema: return 'S';
    case anexos::Fondo::Blanco: break;
  }
  return '-';
}

const char* Si(bool v) { return v ? "Verdadero" : "Falso"; }

// The two dates and "no focus" share one int with the box numbers, so those constants are tested
// first; what is left is printed as a TxtValor index.
std::string Foco(int f) {
  if (f == anexos::kFirma) return "mkeFecFirma";
  if (f == anexos::kVigencia) return "mkeFecVigencia";
  if (f == anexos::kSinFoco) return "-";
  return "TxtValor(" + std::to_string(f) + ")";
}

}  // namespace

// The annex kind must be the first argument; the options after it may come in any order, and a
// repeated one keeps its last value.
std::optional<OpcionesAnexo> LeeOpcionesAnexo(const std::vector<std::string_view>& args) {
  OpcionesAnexo o;
  if (args.empty()) return std::nullopt;
  if (args[0] == "mineria") o.d = &anexos::AnexoMineria();
  else if (args[0] == "hidrocarburos") o.d = &anexos::AnexoHidrocarburos();
  else return std::nullopt;
  for (std::size_t i = 1; i < args.size(); ++i) {
    // The bound check makes a trailing "--numero" with no value fall through to the final else, so
    // the whole command line is refused. When a value exists, ++i consumes it so that it is not
    // read as an option.
    if (args[i] == "--numero" && i + 1 < args.size()) o.numero = std::string(args[++i]);
    else if (args[i] == "--codigo" && i + 1 < args.size()) o.codigo = std::string(args[++i]);
    else if (args[i] == "--rei") o.rei = true;
    else if (args[i] == "--extra") o.extra = true;
    else return std::nullopt;
  }
  return o;
}

std::string AyudaAnexo() {
  return "\n"
         "Modo anexo: casillas [--ini | --db ARCHIVO] --ruc RUC anexo mineria|hidrocarburos\n"
         "            [--numero N] [--codigo C] [--rei] [--extra] < lineas\n"
         "  Abre el anexo de una concesión minera (frmDetalleMineras) o de un lote de\n"
         "  hidrocarburos (frmDetalleHidrocarburos) como lo abre su ventana: --numero es sNumAnexo\n"
         "  (el anterior al nuevo; el del anexo con --codigo), --codigo el código guardado que se\n"
         "  modifica (sin él, un anexo nuevo), --rei activa las casillas REI y --extra es\n"
         "  bSinConvenio (minería) o bActivaPerdOtrCont (hidrocarburos).\n"
         "  Líneas:\n"
         "    N=texto            escribe el texto en la casilla TxtValor(N): corre su cadena.\n"
         "    focus N | leave N  entra o sale de la casilla N (GotFocus, LostFocus).\n"
         "    firma=texto        el texto de mkeFecFirma (\"__/__/____\" vacía); vigencia=texto, de\n"
         "                       mkeFecVigencia.\n"
         "    sistema=A|B|-      elige la opción A o B de optSistema, o ninguna.\n"
         "    reply yes | no     la respuesta a la siguiente pregunta Sí/No.\n"
         "    valida             corre ValidaDatos: \"VALIDA -> Verdadero|Falso\".\n"
         "    grabar             el botón &Grabar: \"GRABAR -> cierra|queda\".\n"
         "    limpiar            LimpiaDatos.\n"
         "  Salida: los mensajes; \"CAJA N|texto|ELVB|max\" por casilla; \"FECHA nombre|texto|EVB\";\n"
         "  \"SISTEMA marco=E opciones=EE elegida=A|B|-\"; el título; sNumAnexo, bobliga,\n"
         "  bModificado, bCargando, el miembro extra y el foco; y cada fila de la declaración en la\n"
         "  tabla de trabajo, \"FILA columna=valor|...\" (<null> sin valor).\n";
}

// Keywords are compared on the trimmed copy, but "N=texto" is split from the line as received, so
// spaces in the value reach the box. The trailing carriage return is dropped first, or it would
// become part of that value.
std::optional<std::string> InterpreteAnexo::Aplica(std::string_view linea) {
  if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
  const std::string l = vb::Trim(linea);
  if (l.empty()) return std::nullopt;
  std::optional<std::string> rechazo;
  // The lambda cannot return the reason through Evento, so it leaves it in rechazo, captured by
  // reference and returned once the event is over.
  a_.Evento([&] {
    if (l == "grabar") {
      host_.Salida() << "GRABAR -> " << (a_.Grabar() ? "cierra" : "queda") << "\n";
    } else if (l == "limpiar") {
      a_.LimpiaDatos();
    } else if (l == "valida") {
      host_.Salida() << "VALIDA -> " << Si(a_.ValidaDatos()) << "\n";
    } else if (l.starts_with("reply ")) {
      const std::string r = vb::LCase(vb::Trim(l.substr(6)));
      if (r != "yes" && r != "no") rechazo = "se esperaba reply yes o reply no";
      else host_.respuestas.push_back(r == "no" ? ui::vbNo : ui::vbYes);
    } else if (l.starts_with("focus ") || l.starts_with("leave ")) {
      const auto n = Numero(vb::Trim(l.substr(6)));
      // Both focus and leave pass this check, so the model is not called with a box number it does
      // not have.
      if (!n || !a_.Existe(*n)) rechazo = "la casilla no existe";
      else if (l[0] == 'f') {
        // The focus is moved before GotFocus runs, so the handler finds this box as the current
        // one. The leave branch runs LostFocus alone and sets no new focus here.
        a_.SetFoco(*n);
        a_.GotFocus(*n);
      } else {
        a_.LostFocus(*n);
      }
    } else if (const auto igual = linea.find('='); igual != std::string_view::npos) {
      // Only the key is trimmed: " 5 = 10" addresses box 5 with the text " 10". The first "="
      // splits, so later ones stay in the value.
      const std::string clave = vb::Trim(linea.substr(0, igual));
      std::string valor(linea.substr(igual + 1));
      if (clave == "firma" || clave == "vigencia") {
        a_.SetFecha(clave == "firma" ? anexos::kFirma : anexos::kVigencia, valor);
      } else if (clave == "sistema") {
        // The value is compared untrimmed and in capitals. A selects index 0, B index 1 and "-"
        // passes -1, matching how ImprimeAnexo turns Sistema() back into a letter.
        if (valor == "A" || valor == "B" || valor == "-") a_.SetSistema(valor == "A" ? 0 : valor == "B" ? 1 : -1);
        else rechazo = "se esperaba sistema=A, B o -";
      } else if (const auto n = Numero(clave); n && a_.Existe(*n)) {
        a_.SetTexto(*n, std::move(valor));
      } else {
        rechazo = "la casilla no existe";
      }
    } else {
      rechazo = "línea desconocida";
    }
  });
  return rechazo;
}

void ImprimeAnexo(AnexoMH& a, std::ostream& out) {
  const anexos::DescriptorMH& d = a.Descriptor();
  for (int n = 0; n < d.numCajas; ++n) {
    // Box numbers may have gaps, so each one is tested before CajaDe is asked for it.
    if (!a.Existe(n)) continue;
    const anexos::Caja& c = a.CajaDe(n);
    out << "CAJA " << n << "|" << c.texto << "|" << (c.enabled ? 'E' : '-') << (c.locked ? 'L' : '-')
        << (c.visible ? 'V' : '-') << Fondo(c.fondo) << "|" << c.maxLength << "\n";
  }
  for (const auto& [nombre, control] : {std::pair{"mkeFecFirma", anexos::kFirma}, std::pair{"mkeFecVigencia", anexos::kVigencia}}) {
    const anexos::FechaMH& f = a.Fecha(control);
    out << "FECHA " << nombre << "|" << f.texto << "|" << (f.enabled ? 'E' : '-') << (f.visible ? 'V' : '-')
        << Fondo(f.fondo) << "\n";
  }
  out << "SISTEMA " << d.marcoSistema << "=" << (a.MarcoSistema() ? 'E' : '-') << " optSistema="
      << (a.OpcionHabilitada(0) ? 'E' : '-') << (a.OpcionHabilitada(1) ? 'E' : '-')
      << " elegida=" << (a.Sistema() == 0 ? "A" : a.Sistema() == 1 ? "B" : "-") << "\n";
  out << "TITULO \"" << a.Titulo() << "\" rotulos=" << (a.RotulosConvenio() ? 'V' : '-') << "\n";
  out << "sNumAnexo=\"" << a.sNumAnexo << "\" bobliga=" << Si(a.bobliga) << " bModificado=" << Si(a.bModificado)
      << " bCargando=" << Si(a.bCargando) << " " << d.miembroExtra << "=" << Si(a.extra)
      << " foco=" << Foco(a.Foco()) << "\n";
  jet::Database* db = a.BaseDatos();
  // Without a database the output ends with the members line and no FILA lines follow.
  if (!db) return;
  const std::vector<std::string> columnas = esquema::Columnas(d.tabla);
  // The annex's own declaration's working rows; the mark that ends them is the key's, not shown.
  jet::Recordset rs = a.Filas().Lista("*", {}, "nro_anexo, " + std::string(d.columnaCodigo));
  // Drops the last field only when the table's last column is the mark. With 10 fields ending in
  // it, hasta is 9 and the loop prints fields 4 to 8.
  const std::size_t hasta = columnas.empty() || columnas.back() != esquema::kMarcaTrabajo ? rs.FieldCount()
                                                                                          : rs.FieldCount() - 1;
  for (; !rs.Eof(); rs.MoveNext()) {
    out << "FILA";
    // The first four columns are left out of every row. Field 4 is therefore the first printed and
    // follows a space; the rest are parted by "|".
    for (std::size_t i = 4; i < hasta; ++i) {
      const jet::Value& v = rs.Fields(i).Value();
      // Names come from Columnas and values from the recordset by the same index, so both must
      // keep the same column order. Null is written apart from an empty text, which prints nothing
      // after the "=".
      out << (i == 4 ? " " : "|") << columnas.at(i) << "=" << (v.isNull() ? std::string("<null>") : v.toText());
    }
    out << "\n";
  }
}

}  // namespace casillas
