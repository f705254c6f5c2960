#include "grabacion_casillas.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "graba_casilla.h"
#include "mod_funciones_generales.h"
#include "respuestas.h"
#include "recordset.h"
#include "registros_anexo.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

using Rango = RangoCasillas;

// Detail boxes that assistant windows write into DET themselves: the first deletion spares them.
const std::vector<Rango> kCasillasConservadas = {
    {202, 204}, {250, 264}, {510, 519}, {318, 319}, {321, 324}, {395, 397}, {495, 497}, {655, 659},
    {694, 697}, {520, 546}, {590, 590}, {547, 554}, {600, 600}, {555, 559}, {594, 597}, {601, 609},
    {611, 619}, {621, 629}, {631, 639}, {881, 894},
};

// The ITF boxes.
const std::vector<Rango> kCasillasItf = {{155, 165}, {143, 143}, {181, 181}, {565, 565}};

bool EnRangos(const std::vector<Rango>& rangos, int casilla) {
  return std::any_of(rangos.begin(), rangos.end(),
                     [&](const Rango& r) { return casilla >= r.desde && casilla <= r.hasta; });
}

// How a box of the box table takes its value.
enum class Fuente {
  Ruc,            // sRuc
  Primeros15,     // the first 15 characters of a text control
  Nombre15,       // the first 15 characters of the name a text control shows, without its blanks
  Recortado,      // a text control, trimmed
  Respuesta,      // a stored answer, as the answers' table writes it
  Rect871,        // the rectified concepts
  Rect005,        // "1" for a rectification, else "0"
  Periodo,        // the fiscal year
  Correo,         // a piece of 15 characters of the e-mail address (parte 0, 1, 2)
  CodigoCombo,    // the last ten characters of a combo's text, trimmed
  Fecha239,       // the masked date as yyyymmdd
  Casilla137,     // the text of box 137 as shown
  FormaPago,      // formapago
  Cheque,         // the cheque number
  Banco,          // the bank code, only when paying by cheque
  Literal,        // the text in `control`
  Version,        // the version-date box
  Distribucion,   // a cell of the income distribution, gated by its row box
};
enum class Cuando { Siempre, Renta };

struct FilaCasilla {
  std::string casilla;
  Fuente fuente;
  Cuando cuando = Cuando::Siempre;  // an answer's is the answers' table's
  std::optional<Control> control{};
  int parte = 0;  // Correo: 0, 1, 2; Respuesta: the check box's element, -1 for none; Distribucion: the row box
  const char* literal = "";
};

using C = Control;
constexpr Cuando R = Cuando::Renta;
constexpr Cuando S = Cuando::Siempre;

FilaCasilla Resp(std::string casilla, Control c, int indice = -1) {
  return {std::move(casilla), Fuente::Respuesta, S, c, indice};
}

// The boxes the form keeps outside the box list, in the order they are stored; the annex
// registers' answers (registros_anexo.h) follow the ITAN check boxes'.
const std::vector<FilaCasilla> kFilasPropias = {
    {"002", Fuente::Ruc, S},
    {"801", Fuente::Nombre15, S, C::TxtRazon},
    Resp("805", C::OptRectifica),
    {"871", Fuente::Rect871, S},
    {"005", Fuente::Rect005, S},
    {"028", Fuente::Recortado, S, C::TxtTelefono},
    {"007", Fuente::Periodo, S},
    {"580", Fuente::Correo, S, C::txtmail, 0},
    {"581", Fuente::Correo, S, C::txtmail, 1},
    {"582", Fuente::Correo, S, C::txtmail, 2},
    Resp("802", C::OptBeneficiosTrib),
    {"199", Fuente::CodigoCombo, R, C::cboBeneficiosTrib},
    Resp("803", C::OptTipoCont),
    {"210", Fuente::CodigoCombo, R, C::cboBaseLegalExonera},
    Resp("804", C::OptConvEstab),
    Resp("807", C::OptDomiciliado),
    Resp("809", C::OptUbicAmazonia),
    Resp("810", C::OptLeyAmazonia),
    Resp("860", C::OptDomFiscal),
    Resp("811", C::OptZona),
    {"812", Fuente::Recortado, R, C::TxtUbigeo},
    Resp("821", C::OptActEco),
    Resp("217", C::OptInafectacion),
    {"221", Fuente::CodigoCombo, R, C::cboBaseLegalInafecta},
    Resp("819", C::OptDonaciones),
    Resp("813", C::OptContMonExt),
    Resp("816", C::OptDecPagMonExt),
    Resp("822", C::OptMineria),
    Resp("820", C::OptHidrocarburos),
    Resp("823", C::OptReorganizacion),
    {"233", Fuente::CodigoCombo, R, C::cboTipoReorganizacion},
    {"239", Fuente::Fecha239, R, C::mkeFechaReorganiza},
    Resp("824", C::OptItan),
    Resp("825", C::OptItanAnexo),
    Resp("826", C::chkItanPagos, 0),
    Resp("828", C::chkItanPagos, 1),
    {"137", Fuente::Casilla137, S},
    Resp("878", C::OptITF),
    Resp("870", C::OptPlan),
    Resp("880", C::OptArrastre2005),
    {"280", Fuente::Recortado, R, C::TxtOfReg},
    {"281", Fuente::Recortado, R, C::TxtFicha},
    {"282", Fuente::Recortado, R, C::TxtFolio},
    {"283", Fuente::Recortado, R, C::TxtAsiento},
    {"223", Fuente::Recortado, R, C::TxtActFijAmazonia},
    {"599", Fuente::FormaPago, S},
    {"012", Fuente::Cheque, S},
    {"015", Fuente::Banco, S},
    {"721", Fuente::Literal, S, std::nullopt, 0, "1.0"},
    {"790", Fuente::Version, S},
    {"815", Fuente::Primeros15, R, C::TxtNombreA},
    {"814", Fuente::Primeros15, R, C::TxtNombreN},
    {"817", Fuente::Primeros15, R, C::txtApellidoRL},
    {"818", Fuente::Primeros15, R, C::txtNombreRL},
    {"430", Fuente::Distribucion, R, std::nullopt, 476},
    {"431", Fuente::Distribucion, R, std::nullopt, 476},
    {"432", Fuente::Distribucion, R, std::nullopt, 477},
    {"433", Fuente::Distribucion, R, std::nullopt, 477},
    {"434", Fuente::Distribucion, R, std::nullopt, 486},
    {"435", Fuente::Distribucion, R, std::nullopt, 486},
    {"436", Fuente::Distribucion, R, std::nullopt, 486},
    {"437", Fuente::Distribucion, R, std::nullopt, 486},
    {"438", Fuente::Distribucion, R, std::nullopt, 486},
    Resp("661", C::optIns),
    Resp("662", C::optSistema),
};

const std::vector<FilaCasilla>& TablaCasillas() {
  static const std::vector<FilaCasilla> kTabla = [] {
    std::vector<FilaCasilla> t;
    for (const FilaCasilla& f : kFilasPropias) {
      t.push_back(f);
      if (f.casilla != "828") continue;
      for (const RegistroAnexo& r : RegistrosAnexo()) t.push_back(Resp(CasillaTresCifras(r.casilla), r.pregunta));
    }
    return t;
  }();
  return kTabla;
}

// The box rows of one save: after the deletes, a box outside the kept ranges of the deleted
// declaration has no row until this save writes it, so it is added without being looked for.
class Escritura {
 public:
  Escritura(jet::Database& db, Modelo& m, esquema::ClaveDeclaracion borrada)
      : db_(db), m_(m), borrada_(std::move(borrada)) {}

  void Graba(const esquema::ClaveDeclaracion& clave, std::string_view casilla, std::string_view valor) {
    const bool sinFila = vb::Trim(clave.Ruc()) == borrada_.Ruc() && vb::Trim(clave.Periodo()) == borrada_.Periodo() &&
                         clave.Formulario() == borrada_.Formulario() &&
                         !EnRangos(kCasillasConservadas, static_cast<int>(vb::Val(casilla))) &&
                         !escritas_.contains(casilla);
    const ResultadoGrabacion r =
        sinFila ? AgregaValorCasilla(db_, &m_, clave, casilla, valor) : GrabaValorCasilla(db_, &m_, clave, casilla, valor);
    if (r.estado == Grabacion::Fallida) throw jet::Error(r.numeroError, r.descripcion);
    if (r.estado == Grabacion::Grabada) escritas_.emplace(casilla);
  }

 private:
  jet::Database& db_;
  Modelo& m_;
  const esquema::ClaveDeclaracion borrada_;
  std::set<std::string, std::less<>> escritas_;
};

// The text a control shows: a combo's, a text box's or the masked date's.
const std::string& TextoDe(const Modelo& m, Control c) {
  return Def(c).tipo == TipoControl::Combo ? m.ComboTexto(c) : m.TextoControl(c);
}

std::string Valor(Modelo& m, const DatosCasillas& d, const Alcance& a, const FilaCasilla& fila, bool& grabar) {
  switch (fila.fuente) {
    case Fuente::Ruc: return d.sRuc;
    case Fuente::Primeros15: return vb::Left(TextoDe(m, *fila.control), 15);
    // A new declaration shows the name as the taxpayer list has it, after three blanks; an
    // opened one shows it bare: the box holds the name itself either way.
    case Fuente::Nombre15: return vb::Left(vb::Trim(TextoDe(m, *fila.control)), 15);
    case Fuente::Recortado: return vb::Trim(TextoDe(m, *fila.control));
    case Fuente::Respuesta: return CodigoRespuesta(m, RespuestaDe(*fila.control, fila.parte));
    case Fuente::Rect871:
      return a.rectifica == 1 ? std::string(a.renta ? "1" : "0") + (a.itf ? "1" : "0") : std::string("0");
    case Fuente::Rect005: return a.rectifica == 1 ? "1" : "0";
    case Fuente::Periodo: return d.periodo;
    case Fuente::Correo: {
      const std::string& correo = TextoDe(m, *fila.control);
      const std::size_t largo = vb::Len(correo);
      grabar = largo >= 1 && largo <= 45 && largo > static_cast<std::size_t>(15 * fila.parte);
      return vb::Mid(correo, static_cast<std::size_t>(15 * fila.parte + 1), 15);
    }
    case Fuente::CodigoCombo: return vb::Trim(vb::Right(TextoDe(m, *fila.control), 10));
    case Fuente::Fecha239: {
      const std::string& fecha = TextoDe(m, *fila.control);
      return vb::Trim(vb::Right(fecha, 4)) + vb::Mid(fecha, 4, 2) + vb::Trim(vb::Left(fecha, 2));
    }
    case Fuente::Casilla137: return m.Texto(137);
    case Fuente::FormaPago: return m.formapago;
    case Fuente::Cheque: return m.numerocheque;
    case Fuente::Banco:
      grabar = m.formapago == "C";
      return m.codigobanco;
    case Fuente::Literal: return fila.literal;
    case Fuente::Version: grabar = false; return {};
    case Fuente::Distribucion: {
      grabar = !vb::Trim(m.Texto(fila.parte)).empty();
      return vb::Trim(gaDistribucion(fila.parte, static_cast<int>(vb::Val(fila.casilla))));
    }
  }
  return {};
}

// Whether the row is stored by this save.
bool SeGuardaFila(const Modelo& m, const Alcance& a, const FilaCasilla& fila) {
  if (fila.fuente != Fuente::Respuesta) return fila.cuando == Cuando::Siempre || a.RentaEnAlcance();
  switch (RespuestaDe(*fila.control, fila.parte).cuando) {
    case SeGuarda::Siempre: return true;
    case SeGuarda::Renta: return a.RentaEnAlcance();
    case SeGuarda::RentaArrastre: return a.RentaEnAlcance() && m.FrameVisible(Control::FrameArrastre2005);
  }
  return false;
}

}  // namespace

const std::vector<RangoCasillas>& CasillasConservadas() { return kCasillasConservadas; }

Alcance LeeAlcance(const Modelo& m) {
  return {m.Opcion(Control::OptRectifica), m.Check(Control::ChkRenta) == 1, m.Check(Control::ChkITF) == 1};
}

void GrabaCasillas(jet::Database& db, Modelo& m, const DatosCasillas& d) {
  const auto declaracion = esquema::ClaveDeclaracion::Trabajo(d.sRuc, d.periodo, d.formulario);
  const auto delGuardado = esquema::ClaveDeclaracion::Trabajo(d.ruc, d.periodo, d.formulario);
  const Alcance a = LeeAlcance(m);
  const std::string casilla = "CAST(CASILLA AS INTEGER)";

  // 1. Every box row but the kept detail boxes.
  {
    auto [donde, params] = declaracion.Donde();
    for (const Rango& r : kCasillasConservadas) {
      donde += " AND NOT (" + casilla + " BETWEEN ? AND ?)";
      params.emplace_back(r.desde);
      params.emplace_back(r.hasta);
    }
    db.Execute("DELETE FROM DET WHERE " + donde, params);
  }
  // 2. A rectification of the ITF alone keeps the ITF boxes 155 to 165, 565 and 181 only.
  if (a.rectifica == 1 && !a.renta) {
    auto [donde, params] = declaracion.Donde();
    donde += " AND (" + casilla + " < 155 OR " + casilla + " > 165) AND " + casilla + " <> 565 AND " + casilla +
             " <> 181";
    db.Execute("DELETE FROM DET WHERE " + donde, params);
  }
  Escritura escritura(db, m, declaracion);
  // 3. A rectification of the income tax alone empties the ITF boxes.
  if (a.rectifica == 1 && a.renta && !a.itf)
    for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 161, 565, 165, 181, 143}) m.SetTexto(n, "");
  // 4. The box list.
  for (int n : Modelo::vCasillas()) {
    const bool itf = EnRangos(kCasillasItf, n);
    bool grabar = false;
    if (a.rectifica == 0 || (a.rectifica == 1 && a.renta && a.itf))
      grabar = true;
    else if (a.rectifica == 1 && a.itf && !a.renta)
      grabar = itf;
    else if (a.rectifica == 1 && a.renta && !a.itf)
      grabar = !itf;
    if (grabar) escritura.Graba(delGuardado, CasillaTresCifras(n), vb::Trim(m.Texto(n)));
  }
  // 5. The answers and registry data of a hidden Amazon sub-tab are cleared.
  if (a.RentaEnAlcance() && !m.TabVisible(Control::SSTab2, 3)) {
    for (Control c : {C::OptLeyAmazonia, C::OptUbicAmazonia, C::OptDomFiscal, C::OptZona}) m.QuitaOpcion(c);
    for (Control c : {C::TxtUbigeo, C::TxtOfReg, C::TxtFicha, C::TxtFolio, C::TxtAsiento, C::TxtActFijAmazonia})
      m.SetTextoControl(c, "");
    m.sUbigeo.clear();  // what emptying TxtUbigeo does on the form
  }
  // 6. The box table.
  for (const FilaCasilla& fila : TablaCasillas()) {
    if (!SeGuardaFila(m, a, fila)) continue;
    bool grabar = true;
    const std::string valor = Valor(m, d, a, fila, grabar);
    if (fila.fuente == Fuente::Version) {
      if (d.grabaFechaVersion && !d.grabaFechaVersion())
        throw jet::Error(3146, "No se pudo grabar la fecha de versión de la declaración.");
      continue;
    }
    if (grabar) escritura.Graba(fila.fuente == Fuente::FormaPago ? delGuardado : declaracion, fila.casilla, valor);
  }
}

void RegistraNumeroOrden(jet::Database& db, const std::string& ruc, const std::string& periodo,
                         const std::string& formulario, const std::string& correl, std::string_view parte1,
                         std::string_view parte2) {
  const auto clave = esquema::ClaveDeclaracion::Enviada(ruc, periodo, formulario, correl);
  const auto [donde, params] = clave.Donde();
  const double norden = vb::Val(vb::Trim(parte1));
  jet::Params conOrden{norden == 0 ? jet::Value() : jet::Value(norden)};
  conOrden.insert(conOrden.end(), params.begin(), params.end());
  db.Execute("UPDATE HCAB SET NORDEN = ? WHERE " + donde, conOrden);
  const std::string orden = vb::Trim(parte2);
  jet::Params conCasilla = params;
  conCasilla.emplace_back("806");
  jet::Recordset rs = db.OpenDynaset("HDET", donde + " AND CASILLA = ?", conCasilla);
  if (rs.Eof()) {
    if (orden.empty()) return;
    rs.AddNew();
    rs.Fields("TIP_DOC_D") = 6;
    rs.Fields("Doc_id_d") = ruc;
    rs.Fields("periodo") = periodo;
    rs.Fields("Formulario") = formulario;
    rs.Fields("Correl") = correl;
    rs.Fields("Casilla") = "806";
    rs.Fields("i_valor") = orden;
    rs.Fields("idcasilla") = "01";
    rs.Fields("estado") = 0;
    rs.Fields("cNumero") = ModFuncionesGenerales::CalculaCNumero(rs, 7);
    rs.Update();
  } else if (orden.empty()) {
    rs.Delete();
  } else {
    rs.Edit();
    rs.Fields("i_valor") = orden;  // its code stays as first computed
    rs.Update();
  }
  rs.Close();
}

}  // namespace declaracion
