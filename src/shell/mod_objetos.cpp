/*
 * Opens the program's windows for callers that know them only by a key or a purpose. The windows
 * arrive as factories through the Registra functions, and a detail window also has a contract that
 * names the members to set and the result to read back. AbreDetalle joins the two: it finds both
 * by key, sets the members that apply, runs the window modally and returns what the contract asks
 * for. The other openers follow the same path with fixed member names. A contract has to be
 * declared before its window is registered or its members are extended, because both steps refuse
 * an unknown key.
 */
#include "mod_objetos.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "clave_declaracion.h"
#include "cutilitario.h"
#include "database.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "recordset.h"
#include "shared_state.h"
#include "text_box.h"
#include "vb.h"

namespace ModObjetos {

// The registered windows, kept in the shared state (goRegistroVentanas).
struct Registro {
  // The transparent comparator lets a string_view be looked up without building a string first.
  std::map<std::string, Fabrica<Ventana>, std::less<>> detalles;  // by dispatch key
  std::function<Declaracion()> declaracion;
  std::function<void()> preparaDeclaracion;
  Fabrica<Ventana> impresion;
  Fabrica<VisorReporte> visor;
  Fabrica<Ventana> contAbrir;
  Fabrica<Ventana> contAbrirEnv;
  Balance balance;
};

Ventana::~Ventana() = default;

// ---- Public members by name ----

void MiembrosPublicos::ExponeCampo(std::string nombre, std::function<std::string()> texto) {
  // The setter is left empty, which makes the member read-only: Asigna answers it with error 438.
  // The text function runs at each read, so the reader gets the current text and not the one at
  // the time of exposure.
  miembros_[std::move(nombre)] = {{}, [texto = std::move(texto)] { return Miembro(texto()); }};
}

const MiembrosPublicos::Acceso& MiembrosPublicos::Busca(std::string_view nombre) const {
  const auto it = miembros_.find(nombre);
  if (it == miembros_.end()) throw Error(438, "El objeto no admite esta propiedad o método: " + std::string(nombre));
  return it->second;
}

// An unknown name and a member exposed without a setter give the same error 438, with the name in
// the message.
void MiembrosPublicos::Asigna(std::string_view nombre, const Miembro& valor) {
  const Acceso& acceso = Busca(nombre);
  if (!acceso.asigna) throw Error(438, "El objeto no admite esta propiedad o método: " + std::string(nombre));
  acceso.asigna(valor);
}

Miembro MiembrosPublicos::Lee(std::string_view nombre) const { return Busca(nombre).lee(); }

// ---- The detail contract ----

namespace {

// True for the sources that take their value from the parameter list at index k. It has to agree
// with the cases of ValorDe that use m.k, since DeclaraMiembros orders members by it.
bool LeeElemento(Fuente f) { return f == Fuente::Texto || f == Fuente::EsUno || f == Fuente::Booleano || f == Fuente::Numero; }

// The declared contracts: each as declared (`propios`) and with the members DeclaraMiembros
// added (`contratos`, what the dispatcher follows), by the same index.
struct Contratos {
  // DeclaraMiembros starts from this untouched copy each time, so a second call for a key replaces
  // the members added by the first instead of piling them up.
  std::vector<Contrato> propios;
  std::vector<Contrato> contratos;
};

// A static inside the function is built at the first call, so contracts can be declared while
// other static objects are still being initialized, in whatever order.
Contratos& Declarados() {
  static Contratos declarados;
  return declarados;
}

}  // namespace

// Adds a contract or replaces the one with the same key. A replacement keeps its index in both
// lists and drops what DeclaraMiembros had added to it, so those members have to be declared
// again.
void DeclaraContrato(Contrato contrato) {
  if (contrato.clave.empty() || contrato.ventana.empty())
    throw std::invalid_argument("a detail contract needs its key and its window");
  Contratos& d = Declarados();
  const auto it = std::ranges::find(d.propios, contrato.clave, &Contrato::clave);
  if (it == d.propios.end()) {
    d.propios.push_back(contrato);
    d.contratos.push_back(std::move(contrato));
    return;
  }
  const auto i = static_cast<std::size_t>(it - d.propios.begin());
  d.propios[i] = contrato;
  d.contratos[i] = std::move(contrato);
}

const std::vector<Contrato>& ContratoDetalle() { return Declarados().contratos; }

// Merges the extra members into a copy and stores it only at the end. An unknown key or a repeated
// member therefore throws with the contract in force unchanged.
void DeclaraMiembros(std::string_view clave, std::vector<Asignacion> miembros) {
  Contratos& d = Declarados();
  const std::vector<Contrato>& propio = d.propios;
  const auto it = std::ranges::find(propio, clave, &Contrato::clave);
  if (it == propio.end()) throw std::invalid_argument("the detail contract has no key " + std::string(clave));
  // The sort is stable, so members that read the same element stay in the order the caller gave.
  std::ranges::stable_sort(miembros, {}, &Asignacion::k);
  std::vector<Asignacion> todos = it->miembros;
  for (const Asignacion& m : miembros) {
    // The list grows with each insertion, so this also catches a member given twice in the same
    // call.
    if (std::ranges::any_of(todos, [&m](const Asignacion& a) { return a.miembro == m.miembro; }))
      throw std::invalid_argument("the contract of " + std::string(clave) + " sets " + std::string(m.miembro) +
                                  " already");
    // In the order of the elements the members read: before the first one set always from a
    // later element.
    const auto antes = std::ranges::find_if(todos, [&m](const Asignacion& a) {
      return LeeElemento(a.fuente) && a.cuando == Cuando::Siempre && a.k > m.k;
    });
    // With members always set from elements 0, 2 and 5, a new one for element 3 goes just before
    // the one for 5, and one for element 7 finds no later element and goes to the end. Conditional
    // members and those that read no element are passed over as insertion points.
    todos.insert(antes, m);
  }
  d.contratos[static_cast<std::size_t>(it - propio.begin())].miembros = std::move(todos);
}

namespace {

// The pointer leads into the contract list and can dangle once another contract is declared, so a
// caller that runs foreign code has to copy the contract first.
const Contrato* BuscaContrato(std::string_view clave) {
  for (const Contrato& c : ContratoDetalle()) {
    if (c.clave == clave) return &c;  // exact: case counts, no trimming
  }
  return nullptr;
}

// What was registered; none while goRegistroVentanas is empty.
const Registro kNinguno{};
// Looking up does not create the registry. Before the first registration the openers see empty
// factories and report their window as not available.
const Registro& Registrados() { return goRegistroVentanas ? *goRegistroVentanas : kNinguno; }

Registro& ParaRegistrar() {
  if (!goRegistroVentanas) goRegistroVentanas = std::make_shared<Registro>();
  return *goRegistroVentanas;
}

// ---- Messages ----

void MuestraError(int numero, std::string_view descripcion, std::string_view titulo) {
  ModFuncionesGenerales::MuestraErrorBD(numero, descripcion, titulo);
}


// Runs `accion`, showing any error it raises under `titulo`; true when it ran through.
template <class F>
bool Protegido(std::string_view titulo, F&& accion) {
  // The numbered errors are caught first so that their number reaches the message. SinVentana is
  // not a std::exception and passes through, which lets the opener report the window as not
  // available instead of as an error.
  try {
    accion();
    return true;
  } catch (const Error& e) {
    MuestraError(e.numero(), e.what(), titulo);
  } catch (const jet::Error& e) {
    MuestraError(e.number(), e.description(), titulo);
  } catch (const std::exception& e) {
    ui::MsgBox(e.what(), ui::vbCritical, titulo);
  }
  return false;
}

// A window that a factory could not give is not available either.
struct SinVentana {};

template <class T>
std::unique_ptr<T> Crea(const Fabrica<T>& fabrica) {
  // An empty factory and one that returns null end alike in SinVentana, so the caller never
  // receives a null window. An exception thrown by the factory itself goes on to Protegido.
  std::unique_ptr<T> ventana = fabrica ? fabrica() : nullptr;
  if (!ventana) throw SinVentana{};
  return ventana;
}

// ---- Conversions ----

const Elemento& Toma(const Parametros& p, int k) {
  // With three parameters k may be 0, 1 or 2; 3 or a negative k raises error 9.
  if (k < 0 || static_cast<std::size_t>(k) >= p.size()) throw Error(9, "El subíndice está fuera del intervalo");
  return p[static_cast<std::size_t>(k)];
}

// A boolean becomes a Spanish word, which BooleanoDe can read back. A text box is read at this
// moment, and a null one raises the object-not-set error.
std::string TextoDe(const Elemento& e) {
  struct Visitor {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(double d) const { return vb::NumberText(d); }
    std::string operator()(bool b) const { return b ? "Verdadero" : "Falso"; }
    std::string operator()(ui::TextBox* caja) const {
      if (!caja) throw Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                                  std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
      return caja->Text();
    }
  };
  return std::visit(Visitor{}, e);
}

// Text is tried as a number before the words, so "0" is false and "-1" is true. Otherwise the true
// and false words of both languages count in either case, and other text raises error 13.
bool BooleanoDe(const Elemento& e) {
  if (const bool* b = std::get_if<bool>(&e)) return *b;
  if (const double* d = std::get_if<double>(&e)) return *d != 0;
  const std::string texto = vb::UCase(vb::Trim(TextoDe(e)));
  if (const auto n = vb::ToNumber(texto)) return *n != 0;
  if (texto == "TRUE" || texto == "VERDADERO") return true;
  if (texto == "FALSE" || texto == "FALSO") return false;
  throw Error(13, "No coinciden los tipos");
}

// A boolean is not converted to 1 or 0: it goes through its word, which is no number, and ends in
// error 13.
double NumeroDe(const Elemento& e) {
  if (const double* d = std::get_if<double>(&e)) return *d;
  if (const auto n = vb::ToNumber(vb::Trim(TextoDe(e)))) return *n;
  throw Error(13, "No coinciden los tipos");
}

// Values outside 0 to 255 raise error 6 instead of wrapping around: 255 passes, 256 and -1 do not.
std::uint8_t AByte(std::int16_t v) {
  if (v < 0 || v > 255) throw Error(6, "Desbordamiento");
  return static_cast<std::uint8_t>(v);
}

// Rounding comes before the range check, so 32767.4 fits as 32767 while 32767.5 rounds to the even
// 32768 and raises error 6. The check has to precede the cast, which is undefined for a double out
// of range.
std::int16_t AEntero16(double v) {
  const double redondeado = vb::RoundHalfEven(v);
  if (redondeado < -32768 || redondeado > 32767) throw Error(6, "Desbordamiento");
  return static_cast<std::int16_t>(redondeado);
}

// Holds references to the arguments of AbreDetalle, so it must not outlive that call. It is filled
// by position: a new field needs its place in the initializer there too.
struct Argumentos {
  const std::string& sRuc;
  std::int16_t iAccion;
  const std::string& sTotal;
  const std::string& sCasilla;
  bool bHistorico;
  const std::string& sCorrel;
  const Parametros& aParametros;
  const Entregas& entregas;
};

// Spaces around the digit do not matter: " 2 " counts, "12" does not.
bool UnoODos(const std::string& texto) {
  const std::string t = vb::Trim(texto);
  return t == "1" || t == "2";
}

// When the condition fails the member is not set at all, and the window keeps whatever value it
// had.
bool Corresponde(Cuando cuando, const Argumentos& a) {
  switch (cuando) {
    case Cuando::Siempre: return true;
    case Cuando::CasillaUnoODos: return UnoODos(a.sCasilla);
    case Cuando::TotalUnoODos: return UnoODos(a.sTotal);
  }
  return false;
}

// Works out the value of one member. An error raised here, such as a missing parameter or an
// overflow, ends the opening before the window is shown.
Miembro ValorDe(const Asignacion& m, const Argumentos& a) {
  switch (m.fuente) {
    case Fuente::Ruc: return a.sRuc;
    case Fuente::Accion: return a.iAccion;
    case Fuente::AccionByte: return AByte(a.iAccion);
    case Fuente::Historico: return a.bHistorico;
    case Fuente::Correl: return a.sCorrel;
    case Fuente::Total: return a.sTotal;
    case Fuente::Casilla: return a.sCasilla;
    // A total of 40000 does not fit in 16 bits and ends in error 6.
    case Fuente::TotalEntero16: return AEntero16(vb::Val(a.sTotal));
    case Fuente::TotalFormato: return vb::Format(std::string_view(a.sTotal), "############0");
    case Fuente::Texto: return TextoDe(Toma(a.aParametros, m.k));
    // The comparison is exact: " 1" gives false, and so does a boolean true, whose text is
    // "Verdadero".
    case Fuente::EsUno: return TextoDe(Toma(a.aParametros, m.k)) == "1";
    case Fuente::Booleano: return BooleanoDe(Toma(a.aParametros, m.k));
    case Fuente::Numero: return NumeroDe(Toma(a.aParametros, m.k));
    case Fuente::Entrega:
      for (const auto& [nombre, valor] : a.entregas)
        if (nombre == m.miembro) return valor;
      // A member for which the caller delivered nothing gets an empty text, not an error.
      return std::string();
  }
  throw Error(5, "Llamada a procedimiento o argumento no válido");
}

jet::Value ComoValor(const Miembro& m) {
  return std::visit([](const auto& v) { return jet::Value(v); }, m);
}

// Has to run after the modal window closes and before it is destroyed, because it reads the
// members as the user left them.
jet::Value ResultadoDe(const Contrato& c, const Ventana& ventana) {
  switch (c.resultado) {
    case Da::Vacio: return jet::Value(std::string());
    case Da::STotal: return ComoValor(ventana.Lee("sTotal"));
    case Da::DTotal: return ComoValor(ventana.Lee("dTotal"));
    case Da::Campo: return ComoValor(ventana.Lee(c.campo));
    case Da::DosCampos: {
      const auto texto = [&](std::string_view campo) {
        const Miembro m = ventana.Lee(campo);
        // A member that does not hold text counts as empty, so the result still has both parts,
        // each justified to 30.
        const std::string* t = std::get_if<std::string>(&m);
        return cUtilitario().JustificaIzq(t ? *t : std::string(), 30);
      };
      return jet::Value(texto(c.campo) + texto(c.campo2));
    }
  }
  return {};
}

// Runs `accion` on a fresh window of `fabrica` under the window's error title; a missing
// window is reported as not available, by what the user knows it by (`queVe`).
template <class T, class F>
void ConVentana(const Fabrica<T>& fabrica, std::string_view nombre, std::string_view queVe, F&& accion) {
  // The action receives the window by unique_ptr and so owns it: the window is destroyed when the
  // action ends, also when an error ends it, before the message is shown.
  try {
    Protegido("Error al Abrir " + std::string(nombre), [&] { accion(Crea(fabrica)); });
  } catch (SinVentana) {
    ui::NotAvailable(queVe);
  }
}

}  // namespace

// ---- Registration ----

void RegistraVentana(std::string_view clave, Fabrica<Ventana> fabrica) {
  // The key is checked even when the factory is empty, so a mistyped key fails at registration and
  // not when the user opens the window.
  if (!BuscaContrato(clave)) throw std::invalid_argument("clave de ventana desconocida: " + std::string(clave));
  auto& detalles = ParaRegistrar().detalles;
  // A second factory for a key replaces the first, and an empty one removes the entry, so
  // HayDetalle never finds a key without a factory.
  if (fabrica) detalles.insert_or_assign(std::string(clave), std::move(fabrica));
  else if (const auto it = detalles.find(clave); it != detalles.end()) detalles.erase(it);
}

// Both functions are replaced together: registering without `prepara` also drops an earlier one.
void RegistraDeclaracion(std::function<Declaracion()> fabrica, std::function<void()> prepara) {
  ParaRegistrar().declaracion = std::move(fabrica);
  ParaRegistrar().preparaDeclaracion = std::move(prepara);
}
// Here and in the registrations below, an empty factory takes the window away and its opener
// reports it as not available.
void RegistraImpresion(Fabrica<Ventana> fabrica) { ParaRegistrar().impresion = std::move(fabrica); }
void RegistraVisor(Fabrica<VisorReporte> fabrica) { ParaRegistrar().visor = std::move(fabrica); }
void RegistraContAbrir(Fabrica<Ventana> fabrica) { ParaRegistrar().contAbrir = std::move(fabrica); }
void RegistraContAbrirEnv(Fabrica<Ventana> fabrica) { ParaRegistrar().contAbrirEnv = std::move(fabrica); }
void RegistraBalance(Balance balance) { ParaRegistrar().balance = std::move(balance); }
// Only the windows are forgotten. The declared contracts stay, so windows can be registered again
// without declaring them anew.
void QuitaRegistros() { goRegistroVentanas.reset(); }

// ---- The dispatcher ----

jet::Value AbreDetalle(const std::string& sRuc, std::int16_t iAccion, const std::string& sObjeto,
                       const std::string& sTotal, const std::string& sCasilla, bool bHistorico,
                       const std::string& sCorrel, const Parametros& aParametros, std::string_view sQueVe,
                       const Entregas& entregas) {
  const Contrato* declarado = BuscaContrato(sObjeto);
  // An unknown key returns an empty value with no message, unlike a declared key without a window,
  // which is reported under sQueVe.
  if (!declarado) return {};
  // A copy: the window may declare contracts while it is open.
  const Contrato contrato = *declarado;
  const auto& detalles = Registrados().detalles;
  const auto it = detalles.find(contrato.clave);
  // A copy: the window may register or unregister windows while it is open.
  const Fabrica<Ventana> fabrica = it == detalles.end() ? nullptr : it->second;
  const Argumentos argumentos{sRuc, iAccion, sTotal, sCasilla, bHistorico, sCorrel, aParametros, entregas};
  // Keeps its default value when the window is missing or an error stops it. A contract with
  // Da::Vacio gives an empty text instead.
  jet::Value resultado;
  ConVentana(fabrica, contrato.ventana, sQueVe, [&](std::unique_ptr<Ventana> ventana) {
    // The contract's order is the order of assignment, and all of it happens before the window is
    // shown.
    for (const Asignacion& m : contrato.miembros) {
      if (Corresponde(m.cuando, argumentos)) ventana->SetMiembro(m.miembro, ValorDe(m, argumentos));
    }
    ventana->MuestraModal();
    resultado = ResultadoDe(contrato, *ventana);
  });
  return resultado;
}

// Lets a caller find out beforehand, without a message, whether a detail can be opened. It does
// not run the factory, which could still give no window.
bool HayDetalle(const std::string& sObjeto) {
  const Contrato* contrato = BuscaContrato(sObjeto);
  return contrato && Registrados().detalles.contains(contrato->clave);
}

// ---- The openers ----

void PreparaDeclaracion() {
  const std::function<void()> prepara = Registrados().preparaDeclaracion;
  if (!prepara) return;
  try {
    prepara();
  } catch (const std::exception&) {
    // Nobody asked for it: the first opening builds it and tells the user what failed.
  }
}

// Does not use ConVentana because its factory gives a Declaracion, which carries the window
// together with the frm911 pointer.
void AbreDeclaracion(std::int16_t iAccion, const Parametros& aParametros) {
  // A copy: the form may register or unregister windows while it is open.
  const std::function<Declaracion()> fabrica = Registrados().declaracion;
  try {
    Protegido("Error al Abrir Frm911", [&] {
      Declaracion declaracion = fabrica ? fabrica() : Declaracion{};
      if (!declaracion.ventana) throw SinVentana{};
      // goFrm911 refers to the form until it closes, also when it ends by an error.
      struct Libera {
        // Declared after `declaracion`, this object is destroyed before it, so goFrm911 is already
        // null while the form is being destroyed.
        ~Libera() { goFrm911 = nullptr; }
      } libera;
      goFrm911 = declaracion.frm911;
      // Done before the form is shown, so action 0 starts with an empty gsPlan; other actions
      // leave it as it is.
      if (iAccion == 0) gsPlan.clear();
      Ventana& form = *declaracion.ventana;
      form.SetMiembro("iAccion", iAccion);
      // Only action 1 reads the parameters. Three are enough unless the third is true, when
      // elements 3 and 4 are needed as well. A list that is too short raises error 9 and the form
      // is not shown.
      if (iAccion == 1) {
        form.SetMiembro("sRuc", TextoDe(Toma(aParametros, 0)));
        form.SetMiembro("sRazon", TextoDe(Toma(aParametros, 1)));
        const bool historico = BooleanoDe(Toma(aParametros, 2));
        form.SetMiembro("bHistorico", historico);
        if (historico) {
          form.SetMiembro("sCorrel", TextoDe(Toma(aParametros, 3)));
          form.SetMiembro("sNumControl", TextoDe(Toma(aParametros, 4)));
        }
      }
      form.MuestraModal();
    });
  } catch (SinVentana) {
    ui::NotAvailable("La declaración");
  }
}

void AbreImpresion(bool bHistorico) {
  ConVentana(Registrados().impresion, "FrmTipPrnR", "La opción Imprimir", [&](std::unique_ptr<Ventana> chooser) {
    chooser->SetMiembro("bHistorico", bHistorico);
    chooser->MuestraModal();
  });
}

void AbreContAbrir(std::int16_t iOpcion) {
  ConVentana(Registrados().contAbrir, "FrmContAbrir", "La lista de declaraciones",
             [&](std::unique_ptr<Ventana> lista) {
    lista->SetMiembro("iOpcion", iOpcion);
    lista->MuestraModal();
  });
}

void AbreContAbrirEnv() {
  ConVentana(Registrados().contAbrirEnv, "FrmContAbrirEnv", "La lista de declaraciones enviadas",
             [](std::unique_ptr<Ventana> lista) { lista->MuestraModal(); });
}

void AbreDetalleBalance(const std::string& sCodigoCuenta, const esquema::ClaveDeclaracion& clave) {
  const Balance::Fabrica detalle = Registrados().balance.detalle;
  Fabrica<Ventana> fabrica;
  // The balance factory needs the declaration's key, so it is wrapped into one without arguments.
  // The wrapper is made only when there is something to call: otherwise `fabrica` stays empty and
  // the window is reported as not available. Capturing by reference works because it is called
  // before this function returns.
  if (detalle) fabrica = [&] { return detalle(clave); };
  ConVentana(fabrica, "frmDetalleBalance", "El detalle de la cuenta", [&](std::unique_ptr<Ventana> editor) {
    editor->SetMiembro("sCodigoCuenta", sCodigoCuenta);
    editor->MuestraModal();
  });
}

void AbreTransferencia(const std::string& sRuc, const std::string& sRazonSocial, const esquema::ClaveDeclaracion& clave) {
  const Balance::Fabrica transferencia = Registrados().balance.transferencia;
  Fabrica<Ventana> fabrica;
  if (transferencia) fabrica = [&] { return transferencia(clave); };
  ConVentana(fabrica, "frmTransferencia", "La opción Importar del balance de comprobación",
             [&](std::unique_ptr<Ventana> importa) {
    importa->SetMiembro("sRuc", sRuc);
    importa->SetMiembro("sRazonSocial", sRazonSocial);
    importa->MuestraModal();
  });
}

void GeneraArchivoBalance(const std::string& sRucArchivo, const std::string& sRuc, const std::string& sTitulo,
                          const esquema::ClaveDeclaracion& clave) {
  // A copy: the export may register or unregister windows while it runs.
  const auto archivo = Registrados().balance.archivo;
  // There is no window to create here, so the missing function is checked by hand instead of
  // through ConVentana.
  if (!archivo) {
    ui::NotAvailable("La opción Generar Archivo");
    return;
  }
  Protegido("Error al Generar el Archivo", [&] { archivo(sRucArchivo, sRuc, sTitulo, clave); });
}

void MuestraReporte(const std::string& sNombreArchivo, const std::string& sTipo, std::optional<PaginasReporte> paginas) {
  ConVentana(Registrados().visor, "frmPreview", "La vista previa del reporte",
             [&](std::unique_ptr<VisorReporte> visor) {
    visor->SetMiembro("sRut", sNombreArchivo);
    // Without a page range neither limit is set, and the viewer keeps its own.
    if (paginas) {
      visor->SetMiembro("iPaginaDesde", paginas->desde);
      visor->SetMiembro("iPaginaHasta", paginas->hasta);
    }
    // Only the exact text "Vprevia" shows the viewer; another sTipo is handed to pDesencripta with
    // the file name, and no modal window is run from here.
    if (sTipo == "Vprevia") visor->MuestraModal();
    else visor->pDesencripta(sNombreArchivo, sTipo);
  });
}

// ---- Box read ----

jet::Value ValorCasilla(const std::string& sCasilla, const std::string& sRuc, const std::string& sPeriodo,
                        const std::string& sFormulario, bool bHistorico, const std::string& sCorrel) {
  // Stays at its default value when the read fails, after the message. A box with no row gives
  // "0", so a caller can tell the two apart.
  jet::Value valor;
  Protegido("Error al Leer la Casilla " + sCasilla, [&] {
    if (!goBaseDatos) throw Error(ModFuncionesGenerales::kErrorObjetoNoEstablecido,
                                  std::string(ModFuncionesGenerales::kDescObjetoNoEstablecido));
    const auto clave = esquema::ClaveDeclaracion::Abierta(sRuc, sPeriodo, sFormulario, bHistorico, sCorrel);
    auto [donde, params] = clave.Donde();
    // Parameters are bound by position: the box goes last because its placeholder comes after
    // those of the key's condition.
    params.emplace_back(sCasilla);
    jet::Recordset rs =
        goBaseDatos->OpenSnapshot("SELECT i_valor FROM " + clave.Tabla("DET") + " WHERE " + donde + " AND CASILLA = ?",
                                  params);
    // Both branches give text, so the caller gets the same type whether or not the row exists.
    // Only the first row is read.
    valor = rs.Eof() ? jet::Value("0") : jet::Value(rs["i_valor"].toText());
    rs.Close();
  });
  return valor;
}

}  // namespace ModObjetos
