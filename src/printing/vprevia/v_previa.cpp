/*
 * Drives the preview window: it reads one declaration's boxes from the database, lays the pages
 * out through one engine, then shows them or prints them. Form_Load puts the engine in preview
 * mode and runs pCargar. pImprimir switches the mode and runs pCargar again, so screen and paper
 * share one layout path. The layouts pull their values through the callbacks of a Datos, which
 * read the window's own members, so pConsulta has to fill those first. iUltimaHoja carries the
 * last page index from the main pages to the annexes. The engine numbers pages from 0, while
 * iHojaActual counts from 1.
 */
#include "v_previa.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <utility>

#include "codigos_tabla.h"
#include "contexto_declaracion.h"
#include "database.h"
#include "filas.h"
#include "modal_host.h"
#include "paginas_asistente.h"
#include "paginas_previa.h"
#include "recordset.h"
#include "shared_state.h"
#include "spool.h"
#include "tabla_codigos.h"
#include "validaciones.h"
#include "vb.h"

namespace printing {
namespace {

constexpr const char* kFinalizada = "La impresión del Reporte ha sido finalizada.";
constexpr const char* kTituloFinalizada = "Reporte Formulario Renta Anual Tercera Categoría 2006";

// Checked on each use, so a database that is not open surfaces as jet::Error 91, which Form_Load
// and pCargar catch and show, rather than as a null dereference.
jet::Database& Base() {
  if (!goBaseDatos) throw jet::Error(91, "Variable de objeto o bloque With no establecido");
  return *goBaseDatos;
}

// A print that did not end well, as the error a run ends with.
ErrorPrevia ErrorDeImpresion(const print::Result& r) {
  switch (r.status) {
    case print::Status::Ok:
      break;
    case print::Status::NoPrinter:
      return Error(kErrSinImpresora);
    case print::Status::Cancelled:
      return {kErrImpresora, "La impresión ha sido cancelada."};
    case print::Status::NothingToPrint:
      return {kErrImpresora, "No hay nada que imprimir."};
    case print::Status::Failed:
      // The printer's own description wins. Without one the message is the standard text of
      // kErrImpresora, so the user never gets an empty box.
      return {kErrImpresora, r.description.empty() ? Error(kErrImpresora).what() : r.description};
  }
  return Error(kErrImpresora);
}

// Only the two printer errors get the "Error - " prefix. Database and other messages are shown as
// they come.
void Informa(int numero, const std::string& descripcion) {
  const bool impresora = numero == kErrImpresora || numero == kErrSinImpresora;
  ui::MsgBox(impresora ? "Error - " + descripcion : descripcion, ui::vbCritical);
}

}  // namespace

// The engine receives the spool registration as a callback. The lambda stored in paginasAsistente
// holds this window's address, so the window must stay where it is for as long as that function
// can be called.
VPrevia::VPrevia(Imprime imprime)
    : motor_([](std::string_view cod, std::int16_t tipo, std::string_view ruc) {
        return spool::RegistraSpool(cod, tipo, ruc);
      }),
      imprime_(std::move(imprime)) {
  // The assistant pages the annexes end with: the movements of boxes 317 and 328, box 417 with
  // box 428, and the payments of box 128, as the current declaration's report lays them out,
  // from the boxes the window has read.
  paginasAsistente = [this](Comandos& comandos, const esquema::ClaveDeclaracion& clave, std::int16_t hoja) {
    ContextoDeclaracion contexto;
    contexto.clave = clave;
    // The boxes come from the window and are not read again here, so pConsulta must have run
    // before, as it has when pCargar gets to the annexes.
    contexto.casillas = aValorCasilla;
    for (const char* casilla : {"317", "328", "417", "128"})
      hoja = pAsistente(comandos, Base(), contexto, casilla, false, hoja);
    return hoja;
  };
}

// Built afresh from the window's members on each call, so a query follows the declaration those
// members name at that moment.
esquema::ClaveDeclaracion VPrevia::Clave() const {
  return esquema::ClaveDeclaracion::Abierta(sRuc, sPeriodo, sFormulario, bHistorico, sCorrel);
}

int VPrevia::HojasContinuacion(int filas) { return HojasContinuacionPrevia(filas); }

void VPrevia::Form_Load() {
  ventana.left = 0;
  ventana.top = 100;
  iTamaLetra = 8;
  try {
    const auto clave = Clave();
    const auto donde = clave.Donde();
    jet::Recordset rs = Base().OpenSnapshot(
        "SELECT count(*) AS NoDomic FROM " + clave.Tabla("F909NODOMIC") + " WHERE " + donde.sql, donde.params);
    iNoDomic = rs.Eof() ? 0 : static_cast<int>(vb::Val(rs["NoDomic"].toText()));
  } catch (const jet::Error& e) {
    // The load goes on after the message. pCargar then does its own reads and reports its own
    // errors.
    Informa(static_cast<int>(e.number()), e.description());
  }
  iHojasContinuacion = HojasContinuacion(iNoDomic);
  motor_.sModoImpresion = std::string(kModoPrevia);
  pCargar();
  // The pages the run drew, whatever the declaration would have needed.
  const auto& paginas = motor_.Previa().PorPagina();
  // The greatest page index plus one: a last index of 8 gives 9 pages. An index skipped by the run
  // still counts, and Mostrada returns it without content. With nothing drawn the total is 1, so
  // the counter reads "1/1" and not "1/0".
  iTotalHojas = paginas.empty() ? 1 : std::max(1, paginas.rbegin()->first + 1);
  iHojaActual = 1;
  TextoPagina();
  pMostrar(1);
}

// Pairs a box number with the address of the member that keeps its answer. pConsulta writes
// through these pointers and Miembro reads through them, so a box added here is both loaded and
// offered to the layouts.
std::array<std::pair<int, std::string*>, 12> VPrevia::Respuestas() {
  return {{{5, &sNOrdenR},
           {802, &sCasilla802},
           {803, &sCasilla803},
           {804, &sCasilla804},
           {807, &sCasilla807},
           {809, &sCasilla809},
           {810, &sCasilla810},
           {811, &sCasilla811},
           {814, &sCasilla814},
           {815, &sCasilla815},
           {820, &sCasilla820},
           {860, &sCasilla860}}};
}

void VPrevia::pConsulta() {
  const auto clave = Clave();
  const auto donde = clave.Donde();
  jet::Recordset rs = Base().OpenSnapshot(
      "SELECT * FROM " + clave.Tabla("DET") + " WHERE " + donde.sql + " ORDER BY Casilla", donde.params);
  const auto respuestas = Respuestas();
  for (; !rs.Eof(); rs.MoveNext()) {
    // Text that is no number reads as 0 and is dropped by the range test, which also keeps the
    // index below within 1 to 899.
    const double n = vb::Val(rs["Casilla"].toText());
    if (n < 1 || n > 899) continue;  // no box of the declaration
    const int casilla = static_cast<int>(n);
    const std::string valor = rs["i_valor"].toText();
    aValorCasilla[static_cast<std::size_t>(casilla)] = valor;
    for (const auto& [numero, miembro] : respuestas)
      if (numero == casilla) *miembro = valor;
  }
}

// Loads the bank code and cheque number together and tells whether there is a bank. Both are
// cleared first, so a declaration without one does not keep the values of an earlier call.
bool VPrevia::fCargaPago() {
  sCodBanco.clear();
  sNroCheque.clear();
  const auto clave = Clave();
  const auto donde = clave.Donde();
  jet::Recordset rs = Base().OpenSnapshot("SELECT * FROM " + clave.Tabla("CAB") + " WHERE " + donde.sql, donde.params);
  if (!rs.Eof()) {
    const jet::Value& banco = rs["bcolibrad"];
    // A single space stands for no bank, just as Null does. The cheque number is then left empty
    // too, whatever the row holds.
    if (!banco.isNull() && banco.toText() != " ") {
      sCodBanco = banco.toText();
      sNroCheque = rs["nrocheque"].toText();  // Null reads ""
    }
  }
  return !sCodBanco.empty();
}

// A code the table does not have gives an empty name, not an error.
std::string VPrevia::GetBanco(const std::string& pCodBanco) {
  return vb::Trim(esquema::TablaCodigos(Base(), "004").Corte(pCodBanco, {38, 12}).value_or(""));
}

std::optional<std::string> VPrevia::Miembro(int casilla) {
  for (const auto& [numero, texto] : Respuestas())
    if (numero == casilla) return *texto;
  return std::nullopt;
}

std::optional<std::string> VPrevia::ValorDato(Dato dato) {
  switch (dato) {
    case Dato::Domicilio:
      return sCasilla807 == "1" ? "DOMICILIADO" : "NO DOMICILIADO";
    case Dato::Zona:
      // Three cases: no answer gives one blank, "0" gives ZONA 1, and any other text gives ZONA 2.
      return sCasilla811.empty() ? " " : sCasilla811 == "0" ? "ZONA 1" : "ZONA 2";
    case Dato::FechaPresentacion:
      return validaciones::FechaDeTexto(aValorCasilla[221]);
    case Dato::Ubicacion: {
      const std::string& c = aValorCasilla[812];
      const std::string departamento = vb::Trim(codigos_tabla::DescParam030(c));
      const std::string provincia = vb::Trim(vb::Left(codigos_tabla::DescParam031(c), 25));
      const std::string distrito = vb::Trim(codigos_tabla::DescParam001(c));
      // Without this test a blank code would print the bare separators between three empty names.
      if (vb::Trim(c).empty()) return std::string();
      // The three names joined are cut to 40 characters, and the province alone to 25 beforehand,
      // so a long province cannot push the district out by itself.
      return vb::Left(departamento + " - " + provincia + " - " + distrito, 40);
    }
    case Dato::PagoCheque:
      // This case loads what the next three return. A layout has to ask for PagoCheque before
      // NumCheque, CodigoBanco or NombreBanco, or it gets the values of the previous load.
      return fCargaPago() ? "1" : "";
    case Dato::NumCheque:
      return sNroCheque;
    case Dato::CodigoBanco:
      return sCodBanco;
    case Dato::NombreBanco:
      return GetBanco(sCodBanco);
    default:
      return std::nullopt;
  }
}

// The callbacks read the window at the moment a layout asks, not when this is called, so the
// result must not outlive the window. A box outside 1 to 899 gives no value, while one inside it
// with nothing stored gives empty text.
Datos VPrevia::DatosPaginas() {
  Datos datos;
  datos.dato = [this](Dato d, int) { return ValorDato(d); };
  datos.casilla = [this](int n) -> std::optional<std::string> {
    if (n < 1 || n > 899) return std::nullopt;
    return aValorCasilla[static_cast<std::size_t>(n)];
  };
  datos.miembro = [this](int n) { return Miembro(n); };
  datos.importe = ImportePrevia;
  return datos;
}

void VPrevia::RecorrePlantillas(const VisitaPlantilla& visita) {
  pConsulta();
  Datos datos = DatosPaginas();
  pNoDomiciliados(datos);
  RecorrePlantillasPrevia(datos, visita);
  // Kept in named variables because the Datos made from them refers to them while the layouts are
  // visited.
  const Anexo adiciones = CargaAnexo(520, 545);
  const Anexo deducciones = CargaAnexo(546, 552);
  RecorreAnexosPrevia(DatosAnexo(adiciones, 520), DatosAnexo(deducciones, 546), visita);
}

bool VPrevia::pCargar() {
  motor_.sCodReporte = sCodReporte;
  motor_.sRuc = sRuc;
  motor_.carpeta = gsRutaRpt;
  const bool impresion = motor_.Impresion();
  if (impresion) motor_.EmpiezaImpresion();
  try {
    pConsulta();
    Datos datos = DatosPaginas();
    for (const HojaPrevia& hoja : HojasPrevia()) {
      // Done before the page is laid out, as the page needs the row count, the columns and the
      // sums in datos.
      if (hoja.noDomiciliados) pNoDomiciliados(datos);
      iUltimaHoja = EscribeHojaPrevia(motor_, hoja, datos);
    }
    if (bAnexo) {
      // The first annex sheet does not start a page itself, so the break is given here.
      motor_.pImpritext({std::string("pNuevaHoja")});
      ReporteAnexos1();
      // ReporteAnexos1 fills two sheets, so this is the index of the second one: with a last page
      // of 6 the annexes are 7 and 8, and 8 is passed on.
      if (paginasAsistente) paginasAsistente(motor_, Clave(), static_cast<std::int16_t>(iUltimaHoja + 2));
    }
    // Closes the run before the engine's output is handed to the printer.
    motor_.pImpritext({std::string("Fin")});
    if (impresion) {
      const print::Result r = imprime_(motor_.Impreso(), motor_.Archivo());
      if (!r.ok()) throw ErrorDeImpresion(r);
      ui::MsgBox(kFinalizada, ui::vbInformation, kTituloFinalizada);
    }
    return true;
  } catch (const ErrorPrevia& e) {
    motor_.Abandona();
    // An error already shown to the user is not shown twice, but the run is still abandoned and
    // false returned.
    if (!e.informado()) Informa(e.numero(), e.what());
  } catch (const jet::Error& e) {
    motor_.Abandona();
    Informa(static_cast<int>(e.number()), e.description());
  }
  return false;
}

// Reads the rows and extends datos with them: the count, the column lookup, the country and the
// three sums. The callbacks share ownership of the rows, so these live as long as datos or a copy
// of it.
void VPrevia::pNoDomiciliados(Datos& datos) {
  struct Fila {
    std::string beneficiario, pais, direccion, tipoDoc, nroDoc;
    std::array<std::string, 3> importes;
  };
  // The order fixes the meaning of importes and sumas by position: the sums returned below and the
  // last three entries of kColumnas follow it, so all must change together.
  static constexpr std::array<const char*, 3> kImportes = {"No_retencion", "retencion", "mto_retenido"};
  const auto clave = Clave();
  const auto donde = clave.Donde();
  jet::Recordset rs = Base().OpenSnapshot(
      "SELECT * FROM " + clave.Tabla("F909NODOMIC") + " WHERE " + donde.sql + " ORDER BY BENEFICIARIO", donde.params);
  auto filas = std::make_shared<std::vector<Fila>>();
  std::array<double, 3> sumas{};
  std::map<std::string, std::string> paises;  // each country looked up once a run
  // The columns by name once; each row's values through them.
  jet::Field& cPais = rs.Fields("cod_pais");
  jet::Field& cBeneficiario = rs.Fields("beneficiario");
  jet::Field& cDireccion = rs.Fields("direccion");
  jet::Field& cTipoDoc = rs.Fields("Tipo_doc");
  jet::Field& cNroDoc = rs.Fields("nro_doc");
  std::array<jet::Field*, 3> cImportes{};
  for (std::size_t i = 0; i < kImportes.size(); ++i) cImportes[i] = &rs.Fields(kImportes[i]);
  for (; !rs.Eof(); rs.MoveNext()) {
    Fila f;
    const std::string pais = cPais.Value().toText();  // Null reads ""
    auto it = paises.find(pais);
    if (it == paises.end()) it = paises.emplace(pais, codigos_tabla::ValorParam("976", pais, 27, 1)).first;
    f.pais = it->second;
    f.beneficiario = cBeneficiario.Value().toText();
    f.direccion = cDireccion.Value().toText();
    f.tipoDoc = cTipoDoc.Value().toText();
    f.nroDoc = cNroDoc.Value().toText();
    for (std::size_t i = 0; i < kImportes.size(); ++i) {
      f.importes[i] = cImportes[i]->Value().toText();
      // Whole units: an empty or non-numeric amount adds 0.
      sumas[i] += vb::Val(vb::Format(std::string_view(f.importes[i]), "##############0"));
    }
    filas->push_back(std::move(f));
  }
  datos.filas = static_cast<int>(filas->size());
  datos.columna = [filas](int n, std::string_view nombre) -> std::optional<Celda> {
    static constexpr std::string_view kColumnas[] = {"beneficiario", "direccion", "Tipo_doc",    "nro_doc",
                                                     "No_retencion", "retencion", "mto_retenido"};
    // Names are compared exactly, capitals included. An unknown name or a row past the last gives
    // no value, while a negative row gives an empty cell.
    const auto it = std::find(std::begin(kColumnas), std::end(kColumnas), nombre);
    if (it == std::end(kColumnas) || n >= static_cast<int>(filas->size())) return std::nullopt;
    if (n < 0) return Celda{};
    const Fila& f = (*filas)[static_cast<std::size_t>(n)];
    const std::string* valores[] = {&f.beneficiario, &f.direccion,   &f.tipoDoc,    &f.nroDoc,
                                    &f.importes[0],  &f.importes[1], &f.importes[2]};
    return Celda{*valores[it - std::begin(kColumnas)], false};
  };
  // The earlier callback is copied out before being replaced. The new one answers the sums and the
  // country and passes the rest to that copy; going through datos.dato instead would make it call
  // itself.
  const auto dato = datos.dato;
  datos.dato = [dato, sumas, filas](Dato d, int n) -> std::optional<std::string> {
    switch (d) {
      case Dato::SumaNoRetencion:
        return vb::NumberText(sumas[0]);
      case Dato::SumaRetencion:
        return vb::NumberText(sumas[1]);
      case Dato::SumaRetenido:
        return vb::NumberText(sumas[2]);
      case Dato::Pais:
        if (n >= static_cast<int>(filas->size())) return std::nullopt;
        return n < 0 ? std::string() : (*filas)[static_cast<std::size_t>(n)].pais;
      default:
        return dato(d, n);
    }
  };
}

// Loads a run of boxes into slots counted from `desde`: for 520 to 545 there are 26 slots and box
// 530 goes to slot 10. A box with no row keeps an empty text and adds nothing to the total.
VPrevia::Anexo VPrevia::CargaAnexo(int desde, int hasta) {
  esquema::Filas det(Base(), "DET", Clave());
  const esquema::Entre rango[] = {{"CASILLA", desde, hasta}};
  const auto donde = det.Donde({}, rango);
  jet::Recordset rs =
      Base().OpenSnapshot("SELECT Casilla, i_valor FROM " + det.Tabla() + " WHERE " + donde.sql, donde.params);
  Anexo anexo;
  anexo.valores.resize(static_cast<std::size_t>(hasta - desde + 1));
  for (; !rs.Eof(); rs.MoveNext()) {
    const auto k = static_cast<int>(vb::RoundHalfEven(vb::Val(rs["Casilla"].toText()))) - desde;
    if (k < 0 || k > hasta - desde) continue;
    const std::string valor = rs["i_valor"].toText();  // Null reads "" and adds 0
    anexo.valores[static_cast<std::size_t>(k)] = vb::Format(std::string_view(valor), "#,###,###,##0");
    // Formatted again without grouping because Val stops at a comma: from "1,234" it would add 1,
    // not 1234.
    anexo.total += vb::Val(vb::Format(std::string_view(valor), "#########0"));
  }
  return anexo;
}

// The total is copied into its callback, but the boxes are read through a reference, so `anexo`
// must outlive the result. Passing a temporary would leave it dangling.
Datos VPrevia::DatosAnexo(const Anexo& anexo, int desde) {
  Datos datos;
  datos.dato = [total = vb::NumberText(anexo.total)](Dato d, int) -> std::optional<std::string> {
    if (d == Dato::Total) return total;
    return std::nullopt;
  };
  datos.casilla = [&anexo, desde](int casilla) -> std::optional<std::string> {
    const int k = casilla - desde;
    if (k < 0 || k >= static_cast<int>(anexo.valores.size())) return std::nullopt;
    return anexo.valores[static_cast<std::size_t>(k)];
  };
  return datos;
}

void VPrevia::ReporteAnexos1() {
  const auto hoja = static_cast<std::int16_t>(iUltimaHoja + 1);
  const Anexo adiciones = CargaAnexo(520, 545);
  EscribeAdicionesPrevia(motor_, hoja, DatosAnexo(adiciones, 520));
  // Comes after the additions because the deductions continue on the sheet that the additions
  // opened last, hence `hoja` + 1.
  const Anexo deducciones = CargaAnexo(546, 552);
  EscribeDeduccionesPrevia(motor_, static_cast<std::int16_t>(hoja + 1), DatosAnexo(deducciones, 546));
}

void VPrevia::TextoPagina() { txtPag = std::to_string(iHojaActual) + "/" + std::to_string(iTotalHojas); }

// Puts the page at its top left corner with both bars at 0. Callers that want it centred run
// pCuadre afterwards, since CambiaH sets the left edge to 0 here.
void VPrevia::pMostrar(int nroHoja) {
  picPrevia.left = 0;
  picPrevia.top = 0;
  iHojaActual = nroHoja;
  CambiaV(0);
  CambiaH(0);
}

// Turns the shown number into the engine's index, so page 1 looks up 0. The content is a pointer
// into the engine's own pages, null when nothing was drawn there, and is not to be kept across
// another run.
PaginaPantalla VPrevia::Mostrada() const {
  const auto hoja = static_cast<std::int16_t>(iHojaActual - 1);
  const auto& paginas = motor_.Previa().PorPagina();
  const auto it = paginas.find(hoja);
  return {hoja, kColorPagina, it == paginas.end() ? nullptr : &it->second};
}

// Buttons 2 and 3 page back and forward and stop at the ends, where only the counter is rewritten.
// The result is true for 5, and for 4 when iOpcion is 2.
bool VPrevia::Boton(int indice) {
  switch (indice) {
    case 2:
      if (iHojaActual > 1) {
        pMostrar(iHojaActual - 1);
        pCuadre();
      }
      TextoPagina();
      return false;
    case 3:
      if (iHojaActual < iTotalHojas) {
        pMostrar(iHojaActual + 1);
        pCuadre();
      }
      TextoPagina();
      return false;
    case 4:
      return pImprimir();
    case 5:
      return true;
    default:
      return false;
  }
}

bool VPrevia::pImprimir() {
  iTamaLetra = 8;
  // The mode must be set before pCargar, which asks the engine for it to decide whether to start a
  // print and send the result. The engine stays in this mode afterwards.
  motor_.sModoImpresion = std::string(kModoImprimir);
  pCargar();
  return iOpcion == 2;
}

void VPrevia::Pinta(int altoBoton2, int leftBoton5) {
  anchoEspaciador = tlbPrevia.width / 2 - (altoBoton2 + altoBoton2);
  txtPagLugar.left = leftBoton5 + 1000;
}

void VPrevia::Redimensiona(int ancho, int alto) {
  // The height taken by the toolbar, the horizontal bar and a margin of 400. With 600 and 250 that
  // is 1250, so a window 8000 high leaves 6750 for the page area.
  const int abajo = tlbPrevia.height + hsbPrevia.lugar.height + 400;
  vsbPic.lugar.left = ancho - (vsbPic.lugar.width + 100);
  vsbPic.lugar.height = alto - abajo;
  picFondo.width = ancho - (vsbPic.lugar.width + 200);
  picFondo.height = alto - abajo;
  hsbPrevia.lugar.width = ancho - (vsbPic.lugar.width + 100);
  hsbPrevia.lugar.top = alto - abajo;
  // Last, because the scroll ranges and the centring are worked out from the sizes just set.
  pCuadre();
}

void VPrevia::pCuadre() {
  vsbPic.min = 0;
  // The page can scroll 1000 beyond its lower edge: a page 15000 high with a bar of 6000 gives
  // 10000, where 9000 would just reach the bottom.
  vsbPic.max = static_cast<int>(vb::RoundHalfEven(picPrevia.height - (vsbPic.lugar.height - 1000)));
  hsbPrevia.min = 0;
  hsbPrevia.max = picFondo.width > 11000 ? 0 : 2000;
  // Half the spare width centres the page: 12000 around 11000 puts it at 500. A page wider than
  // its background starts at 0, so its left edge stays in view.
  const double d = (picFondo.width - picPrevia.width) / 2.0;
  picPrevia.left = d > 0 ? static_cast<int>(vb::RoundHalfEven(d)) : 0;
}

// The page moves against the bar: a value of 500 puts its left edge at -500, which replaces any
// centring by pCuadre.
void VPrevia::CambiaH(int valor) {
  hsbPrevia.value = valor;
  picPrevia.left = -valor;
}

void VPrevia::CambiaV(int valor) {
  vsbPic.value = valor;
  picPrevia.top = -valor;
}

}  // namespace printing
