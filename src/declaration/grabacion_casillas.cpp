/*
 * Saves one declaration's boxes as rows of DET and, apart from that, keeps the order number of a
 * sent copy in HCAB and HDET. A save deletes the old rows, writes the numbered boxes from the
 * model and then walks a table whose entries say where each remaining value is found and when it
 * applies. The rectification answers, read once at the start, decide what is deleted, blanked and
 * written. Model and form are changed on the way, so the order of the steps matters. A refused
 * write leaves as an exception, and no transaction is opened here: undoing earlier steps is up to
 * the caller.
 */
#include "grabacion_casillas.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "clave_declaracion.h"
#include "graba_casilla.h"
#include "mod_funciones_generales.h"
#include "recordset.h"
#include "shared_state.h"
#include "vb.h"

namespace declaracion {
namespace {

// Both ends belong to the range, so a single box is written with equal ends, as in {590, 590}.
struct Rango {
  int desde, hasta;
};

// Detail boxes that assistant windows write into DET themselves: the first deletion spares them.
const std::vector<Rango> kCasillasConservadas = {
    {202, 204}, {250, 264}, {510, 519}, {318, 319}, {321, 324}, {395, 397}, {495, 497}, {655, 659},
    {694, 697}, {520, 546}, {590, 590}, {547, 554}, {600, 600}, {555, 559}, {594, 597}, {601, 609},
    {611, 619}, {621, 629}, {631, 639}, {881, 894},
};

// The ITF boxes.
const std::vector<Rango> kCasillasItf = {{155, 165}, {143, 143}, {181, 181}, {565, 565}};

// Tests the ranges one by one, so they may stand in any order; an empty list contains no box.
bool EnRangos(const std::vector<Rango>& rangos, int casilla) {
  return std::any_of(rangos.begin(), rangos.end(),
                     [&](const Rango& r) { return casilla >= r.desde && casilla <= r.hasta; });
}

// How a box of the box table takes its value.
enum class Fuente {
  Ruc,            // sRuc
  Primeros15,     // the first 15 characters of a text control
  Recortado,      // a text control, trimmed
  Opcion,         // an option array: the code of the chosen element, "" for none
  Rect871,        // the rectified concepts
  Rect005,        // "1" for a rectification, else "0"
  Periodo,        // the fiscal year
  Correo,         // a piece of 15 characters of the e-mail address (parte 0, 1, 2)
  CodigoCombo,    // the last ten characters of a combo's text, trimmed
  Fecha239,       // the masked date as yyyymmdd
  Check,          // "1" ticked, else "0"
  Casilla137,     // the text of box 137 as shown
  FormaPago,      // formapago
  Cheque,         // the cheque number
  Banco,          // the bank code, only when paying by cheque
  Literal,        // the text in `control`
  Version,        // the version-date box
  Distribucion,   // a cell of the income distribution, gated by its row box
};
// Siempre ignores the scope, Renta needs the income tax in scope, and RentaArrastre needs that and
// a visible FrameArrastre2005.
enum class Cuando { Siempre, Renta, RentaArrastre };

// One entry of the box table. The meaning of `control` and `parte` depends on `fuente`. Entries
// are filled by position, so one that gives `parte` has to spell out `codigos` too, even where its
// source makes no use of them.
struct FilaCasilla {
  const char* casilla;
  Fuente fuente;
  Cuando cuando;
  const char* control = "";
  std::array<const char*, 3> codigos{"0", "1", ""};  // Opcion: code of elements 0, 1, 2
  int parte = 0;   // Correo: 0, 1, 2; Check: the index, -1 for none; Distribucion: the row box
};

constexpr std::array<const char*, 3> kSiNo{"0", "1", ""};
// The first element is stored as an empty value, just like no choice at all; elements 1 and 2 are
// stored as "1" and "2".
constexpr std::array<const char*, 3> kPlan{"", "1", "2"};

// The boxes the form keeps outside the box list, in the order they are stored.
const std::vector<FilaCasilla> kTablaCasillas = {
    {"002", Fuente::Ruc, Cuando::Siempre},
    {"801", Fuente::Primeros15, Cuando::Siempre, "TxtRazon"},
    {"805", Fuente::Opcion, Cuando::Siempre, "OptRectifica", kSiNo},
    {"871", Fuente::Rect871, Cuando::Siempre},
    {"005", Fuente::Rect005, Cuando::Siempre},
    {"028", Fuente::Recortado, Cuando::Siempre, "TxtTelefono"},
    {"007", Fuente::Periodo, Cuando::Siempre},
    {"580", Fuente::Correo, Cuando::Siempre, "txtmail", kSiNo, 0},
    {"581", Fuente::Correo, Cuando::Siempre, "txtmail", kSiNo, 1},
    {"582", Fuente::Correo, Cuando::Siempre, "txtmail", kSiNo, 2},
    {"802", Fuente::Opcion, Cuando::Renta, "OptBeneficiosTrib", kSiNo},
    {"199", Fuente::CodigoCombo, Cuando::Renta, "cboBeneficiosTrib"},
    {"803", Fuente::Opcion, Cuando::Renta, "OptTipoCont", kSiNo},
    {"210", Fuente::CodigoCombo, Cuando::Renta, "cboBaseLegalExonera"},
    {"804", Fuente::Opcion, Cuando::Renta, "OptConvEstab", kSiNo},
    {"807", Fuente::Opcion, Cuando::Renta, "OptDomiciliado", kSiNo},
    {"809", Fuente::Opcion, Cuando::Renta, "OptUbicAmazonia", kSiNo},
    {"810", Fuente::Opcion, Cuando::Renta, "OptLeyAmazonia", kSiNo},
    {"860", Fuente::Opcion, Cuando::Renta, "OptDomFiscal", kSiNo},
    {"811", Fuente::Opcion, Cuando::Renta, "OptZona", kSiNo},
    {"812", Fuente::Recortado, Cuando::Renta, "TxtUbigeo"},
    {"821", Fuente::Opcion, Cuando::Renta, "OptActEco", kSiNo},
    {"217", Fuente::Opcion, Cuando::Renta, "OptInafectacion", kSiNo},
    {"221", Fuente::CodigoCombo, Cuando::Renta, "cboBaseLegalInafecta"},
    {"819", Fuente::Opcion, Cuando::Renta, "OptDonaciones", kSiNo},
    {"813", Fuente::Opcion, Cuando::Renta, "OptContMonExt", kSiNo},
    {"816", Fuente::Opcion, Cuando::Renta, "OptDecPagMonExt", kPlan},
    {"822", Fuente::Opcion, Cuando::Renta, "OptMineria", kSiNo},
    {"820", Fuente::Opcion, Cuando::Renta, "OptHidrocarburos", kSiNo},
    {"823", Fuente::Opcion, Cuando::Renta, "OptReorganizacion", kSiNo},
    {"233", Fuente::CodigoCombo, Cuando::Renta, "cboTipoReorganizacion"},
    {"239", Fuente::Fecha239, Cuando::Renta, "mkeFechaReorganiza"},
    {"824", Fuente::Opcion, Cuando::Renta, "OptItan", kSiNo},
    {"825", Fuente::Opcion, Cuando::Renta, "OptItanAnexo", kSiNo},
    {"826", Fuente::Check, Cuando::Renta, "chkItanPagos", kSiNo, 0},
    {"828", Fuente::Check, Cuando::Renta, "chkItanPagos", kSiNo, 1},
    {"874", Fuente::Opcion, Cuando::Renta, "OptMermas", kSiNo},
    {"873", Fuente::Opcion, Cuando::Renta, "OptDesmedros", kSiNo},
    {"875", Fuente::Opcion, Cuando::Renta, "OptRegalias", kSiNo},
    {"218", Fuente::Opcion, Cuando::Renta, "OptOperFinAdmin", kSiNo},
    {"219", Fuente::Opcion, Cuando::Renta, "OptOperAdminFin", kSiNo},
    {"827", Fuente::Opcion, Cuando::Renta, "OptPerdidaExtraord", kSiNo},
    {"830", Fuente::Opcion, Cuando::Renta, "optDesuso", kSiNo},
    {"829", Fuente::Opcion, Cuando::Renta, "OptAlquileres", kSiNo},
    {"137", Fuente::Casilla137, Cuando::Siempre},
    {"878", Fuente::Opcion, Cuando::Siempre, "OptITF", kSiNo},
    {"870", Fuente::Opcion, Cuando::Siempre, "OptPlan", kPlan},
    {"880", Fuente::Opcion, Cuando::RentaArrastre, "OptArrastre2005", kSiNo},
    {"280", Fuente::Recortado, Cuando::Renta, "TxtOfReg"},
    {"281", Fuente::Recortado, Cuando::Renta, "TxtFicha"},
    {"282", Fuente::Recortado, Cuando::Renta, "TxtFolio"},
    {"283", Fuente::Recortado, Cuando::Renta, "TxtAsiento"},
    {"223", Fuente::Recortado, Cuando::Renta, "TxtActFijAmazonia"},
    {"599", Fuente::FormaPago, Cuando::Siempre},
    {"012", Fuente::Cheque, Cuando::Siempre},
    {"015", Fuente::Banco, Cuando::Siempre},
    {"721", Fuente::Literal, Cuando::Siempre, "1.0"},
    {"790", Fuente::Version, Cuando::Siempre},
    {"815", Fuente::Primeros15, Cuando::Renta, "TxtNombreA"},
    {"814", Fuente::Primeros15, Cuando::Renta, "TxtNombreN"},
    {"817", Fuente::Primeros15, Cuando::Renta, "txtApellidoRL"},
    {"818", Fuente::Primeros15, Cuando::Renta, "txtNombreRL"},
    {"430", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 476},
    {"431", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 476},
    {"432", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 477},
    {"433", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 477},
    {"434", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 486},
    {"435", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 486},
    {"436", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 486},
    {"437", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 486},
    {"438", Fuente::Distribucion, Cuando::Renta, "", kSiNo, 486},
    {"895", Fuente::Opcion, Cuando::Renta, "optAutos", kSiNo},
    {"661", Fuente::Opcion, Cuando::Renta, "optIns", kSiNo},
    {"662", Fuente::Opcion, Cuando::Renta, "optSistema", {"A", "B", ""}},
};

// Turns a failed result into an exception, which ends the save at that box. Other results pass
// silently, so a box that was not stored for want of a value does not stop the ones after it.
void Graba(jet::Database& db, Modelo& m, const esquema::ClaveDeclaracion& clave, std::string_view casilla,
           std::string_view valor) {
  const ResultadoGrabacion r = GrabaValorCasilla(db, m, clave, casilla, valor);
  if (r.estado == Grabacion::Fallida) throw jet::Error(r.numeroError, r.descripcion);
}

// Pads to three digits, so box 7 becomes "007" and matches the way the box table writes its codes;
// 155 stays "155".
std::string Tres(int n) {
  char texto[8];
  std::snprintf(texto, sizeof texto, "%03d", n);
  return texto;
}

// An index outside 0 to 2, such as the -1 of an unanswered question, gives "". For optSistema,
// element 0 gives "A" and element 1 gives "B".
std::string CodigoOpcion(const FormaGrabacion& f, const FilaCasilla& fila) {
  const int i = f.Opcion(fila.control);
  return i >= 0 && i < 3 ? fila.codigos[static_cast<std::size_t>(i)] : "";
}

// Works out the value of one table entry. `grabar` must come in as true: it is touched just by the
// sources that have a condition of their own. A value may be returned even when `grabar` ends up
// false, so the caller has to test the flag before storing.
std::string Valor(Modelo& m, FormaGrabacion& f, const DatosCasillas& d, const Alcance& a, const FilaCasilla& fila,
                  bool& grabar) {
  switch (fila.fuente) {
    case Fuente::Ruc: return d.sRuc;
    case Fuente::Primeros15: return vb::Left(f.Texto(fila.control), 15);
    case Fuente::Recortado: return vb::Trim(f.Texto(fila.control));
    case Fuente::Opcion: return CodigoOpcion(f, fila);
    case Fuente::Rect871:
      // In a rectification the first digit stands for the income tax and the second for the ITF:
      // the ITF alone gives "01", both give "11". Otherwise the value is the single digit "0".
      return a.rectifica == 1 ? std::string(a.renta ? "1" : "0") + (a.itf ? "1" : "0") : std::string("0");
    case Fuente::Rect005: return a.rectifica == 1 ? "1" : "0";
    case Fuente::Periodo: return d.periodo;
    case Fuente::Correo: {
      const std::string correo = f.Texto(fila.control);
      const std::size_t largo = vb::Len(correo);
      // A piece is stored when the address reaches into it. With 20 characters, part 0 takes 1 to
      // 15, part 1 takes 16 to 20, and part 2 is skipped because 20 is not above 30. An address of
      // more than 45 characters stores none of the three. Skipped pieces keep no earlier row, as
      // the first deletion has removed it.
      grabar = largo >= 1 && largo <= 45 && largo > static_cast<std::size_t>(15 * fila.parte);
      return vb::Mid(correo, static_cast<std::size_t>(15 * fila.parte + 1), 15);
    }
    case Fuente::CodigoCombo: return vb::Trim(vb::Right(f.Texto(fila.control), 10));
    case Fuente::Fecha239: {
      const std::string fecha = f.Texto(fila.control);
      // Relies on the mask's fixed places: day in characters 1 and 2, month in 4 and 5, year in
      // the last four. 31/12/2023 becomes 20231231.
      return vb::Trim(vb::Right(fecha, 4)) + vb::Mid(fecha, 4, 2) + vb::Trim(vb::Left(fecha, 2));
    }
    case Fuente::Check: return f.Check(fila.control, fila.parte) == 1 ? "1" : "0";
    case Fuente::Casilla137: return m.Texto(137);
    case Fuente::FormaPago: return m.formapago;
    case Fuente::Cheque: return f.Texto("numerocheque");
    case Fuente::Banco:
      // With any other form of payment no row is written for the bank, whereas the cheque number
      // is passed on regardless.
      grabar = m.formapago == "C";
      return f.Texto("codigobanco");
    case Fuente::Literal: return fila.control;
    case Fuente::Version: grabar = false; return {};
    case Fuente::Distribucion: {
      // The gate is the text of the row's box in the model: boxes 430 and 431 depend on box 476,
      // boxes 434 to 438 on box 486. A blank gate leaves the cells without a row, whatever the
      // distribution array holds.
      grabar = !vb::Trim(m.Texto(fila.parte)).empty();
      return vb::Trim(gaDistribucion(fila.parte, static_cast<int>(vb::Val(fila.casilla))));
    }
  }
  return {};
}

}  // namespace

// Fills the members by position, so their order in Alcance counts. The check boxes are read even
// without a rectification; the scope methods then ignore them.
Alcance LeeAlcance(const FormaGrabacion& f) {
  return {f.Opcion("OptRectifica"), f.Check("ChkRenta") == 1, f.Check("ChkITF") == 1};
}

// The steps build on each other: deletions come before writes, and controls are cleared before the
// table reads them. An exception in a later step leaves the earlier ones done, including the
// changes to the model and the form.
void GrabaCasillas(jet::Database& db, Modelo& m, FormaGrabacion& f, const DatosCasillas& d) {
  // The two keys differ in the taxpayer number alone. The deletions and most of the box table go
  // by sRuc; the box list and box 599 go by ruc. Both numbers have to agree for the rows to belong
  // to one declaration.
  const auto declaracion = esquema::ClaveDeclaracion::Trabajo(d.sRuc, d.periodo, d.formulario);
  const auto delGuardado = esquema::ClaveDeclaracion::Trabajo(d.ruc, d.periodo, d.formulario);
  const Alcance a = LeeAlcance(f);
  // The cast makes the ranges compare as numbers, so the zero padding of a code such as "007"
  // plays no part.
  const std::string casilla = "CAST(CASILLA AS INTEGER)";

  // 1. Every box row but the kept detail boxes.
  {
    // Each range adds two question marks and two parameters in the same order, after those of the
    // key. Changing one without the other would shift the values that follow.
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
    // This deletion spares no detail range. The first one has already removed the rest, so what it
    // finds are the kept detail rows, none of which lies among the ITF numbers.
    auto [donde, params] = declaracion.Donde();
    donde += " AND (" + casilla + " < 155 OR " + casilla + " > 165) AND " + casilla + " <> 565 AND " + casilla +
             " <> 181";
    db.Execute("DELETE FROM DET WHERE " + donde, params);
  }
  // 3. A rectification of the income tax alone empties the ITF boxes.
  if (a.rectifica == 1 && a.renta && !a.itf)
    for (int n : {155, 156, 157, 158, 159, 160, 163, 164, 161, 565, 165, 181, 143}) m.SetTexto(n, "");
  // 4. The box list.
  for (int n : Modelo::vCasillas()) {
    const bool itf = EnRangos(kCasillasItf, n);
    bool grabar = false;
    // Without a rectification, or with both taxes ticked, each box of the list is written. With
    // one tax ticked just its side is. An unanswered question, or a rectification with neither tax
    // ticked, writes nothing from the list.
    if (a.rectifica == 0 || (a.rectifica == 1 && a.renta && a.itf))
      grabar = true;
    else if (a.rectifica == 1 && a.itf && !a.renta)
      grabar = itf;
    else if (a.rectifica == 1 && a.renta && !a.itf)
      grabar = !itf;
    if (grabar) Graba(db, m, delGuardado, Tres(n), vb::Trim(m.Texto(n)));
  }
  // 5. The answers and registry data of a hidden Amazon sub-tab are cleared.
  if (a.RentaEnAlcance() && !f.TabVisible("SSTab2", 3)) {
    // Has to come before the box table, which reads these same controls: otherwise answers the
    // user can no longer see would be stored in boxes such as 809 to 812.
    for (const char* opcion : {"OptLeyAmazonia", "OptUbicAmazonia", "OptDomFiscal", "OptZona"}) f.QuitaOpcion(opcion);
    for (const char* texto : {"TxtUbigeo", "TxtOfReg", "TxtFicha", "TxtFolio", "TxtAsiento", "TxtActFijAmazonia"})
      f.SetTexto(texto, "");
    gsUbigeo.clear();  // what emptying TxtUbigeo does on the form
  }
  // 6. The box table.
  for (const FilaCasilla& fila : kTablaCasillas) {
    // RentaArrastre entries pass through this test as well as the next one, so a visible frame is
    // not enough when the income tax is out of scope.
    if (fila.cuando != Cuando::Siempre && !a.RentaEnAlcance()) continue;
    if (fila.cuando == Cuando::RentaArrastre && !f.FrameVisible("FrameArrastre2005")) continue;
    bool grabar = true;
    const std::string valor = Valor(m, f, d, a, fila, grabar);
    // The version date is stored through the callback, at this entry's place in the table. A
    // callback that was not set is skipped; one that returns false ends the save with an error.
    if (fila.fuente == Fuente::Version) {
      if (d.grabaFechaVersion && !d.grabaFechaVersion())
        throw jet::Error(3146, "No se pudo grabar la fecha de versión de la declaración.");
      continue;
    }
    // Box 599 goes under the same key as the box list, the other entries under the key built from
    // sRuc.
    if (grabar) Graba(db, m, fila.fuente == Fuente::FormaPago ? delGuardado : declaracion, fila.casilla, valor);
  }
}

void RegistraNumeroOrden(jet::Database& db, const std::string& ruc, const std::string& periodo,
                         const std::string& formulario, const std::string& correl, std::string_view parte1,
                         std::string_view parte2) {
  const auto clave = esquema::ClaveDeclaracion::Enviada(ruc, periodo, formulario, correl);
  const auto [donde, params] = clave.Donde();
  // Text without a leading number counts as 0, which is stored as null rather than as order number
  // 0.
  const double norden = vb::Val(vb::Trim(parte1));
  db.Execute("UPDATE HCAB SET NORDEN = ? WHERE " + donde,
             [&] {
               // NORDEN's question mark stands before those of the condition, so its value has to
               // come first in the list.
               jet::Params p{norden == 0 ? jet::Value() : jet::Value(norden)};
               p.insert(p.end(), params.begin(), params.end());
               return p;
             }());
  const std::string orden = vb::Trim(parte2);
  jet::Params conCasilla = params;
  conCasilla.emplace_back("806");
  jet::Recordset rs = db.OpenDynaset("HDET", donde + " AND CASILLA = ?", conCasilla);
  if (rs.Eof()) {
    // With neither a row nor a number there is nothing to store or remove.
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
    // Computed from the pending row, so the columns it covers must be set before this line.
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
