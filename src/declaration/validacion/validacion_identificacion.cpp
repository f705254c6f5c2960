// The rules of the identification tab: general data, the rectified concept, the questions of
// exonerations, agreements and benefits, mining and hydrocarbons, reorganisation and ITAN with
// box 279, domicile and the Amazon regime.
#include <cmath>

#include "validaciones.h"
#include "validacion_reglas.h"

namespace declaracion::validacion {
namespace {

using P = Control;
using T = Control;

std::string Periodo(Corrida& c) { return c.Periodo(); }

// ---- Scopes ----
bool Rectifica(Corrida& c) { return c.Sel(P::OptRectifica, 1); }
bool Renta(Corrida& c) { return c.Renta(); }
// The mining rules hang on the stability agreement: with that answered no, or not at all, kMineria
// is out of scope even when mining is marked. Index 1 of this option is read as yes and index 0 as
// no.
bool Convenio(Corrida& c) { return c.Renta() && c.Sel(P::OptConvEstab, 1); }
// Only an explicit yes to OptInafectacion takes the declaration out; while the question is
// unanswered, the reorganisation and ITAN rules still apply.
bool Afecto(Corrida& c) { return c.Renta() && !c.Sel(P::OptInafectacion, 1); }
// An unanswered mining question counts as no mining, so R40 to R43 stay in scope then too.
bool SinMineria(Corrida& c) { return !c.Sel(P::OptMineria, 1); }
bool PestanaAmazonia(Corrida& c) { return c.m.TabVisible(Control::SSTab2, 3); }
// Either yes is enough to ask for the domicile data. A hidden sub-tab overrules both answers, so
// an answer that remains selected there brings no rule in.
bool RegimenAmazonia(Corrida& c) {
  return PestanaAmazonia(c) && (c.Sel(P::OptLeyAmazonia, 1) || c.Sel(P::OptUbicAmazonia, 1));
}

// R32 and R33 work on the sum of the three boxes, so they wait until none is empty; an empty one
// is left to R31.
bool Hidrocarburos3Llenas(Corrida& c) {
  return c.Sel(P::OptHidrocarburos, 1) && !c.Vacia(275) && !c.Vacia(276) && !c.Vacia(277);
}
// With 2 in box 275, 1 in 276 and 0 in 277 the sum is 3, which R33 then wants as the number of
// rows in dtaHidrocarburos.
double SumaContratos(Corrida& c) { return c.Numero(275) + c.Numero(276) + c.Numero(277); }

// Box 279 against boxes 131 and 506, in whole units.
constexpr std::string_view kPic279 = "#############";
// Signs are dropped so that the boxes compare by size. Where the sign itself decides, as in the
// tests of box 506 against zero, the rules read Monto directly.
double Abs(Corrida& c, int n) { return std::fabs(c.Monto(n, kPic279)); }

// The e-mail address, test (a) then, when it passes, test (b).
bool CorreoMal(Corrida& c) {
  const std::string correo = c.Txt(T::txtmail);
  if (!correo.empty()) {
    const std::size_t punto = correo.find('.');
    const std::size_t arroba = correo.find('@');
    // The address needs an "@" that is neither its first nor its last character, and its first dot
    // may not end it. In "ana@" the "@" is at index 3 of 4 characters, the last one, so the
    // address is refused.
    if ((punto != std::string::npos && punto == correo.size() - 1) ||
        (arroba != std::string::npos && arroba == correo.size() - 1) || arroba == std::string::npos || arroba == 0)
      return true;
  }
  // An empty address passes, as the box is optional: the block above is skipped and there is no
  // text left to test here.
  return !vb::Trim(correo).empty() && !validaciones::CorreoValido(correo);
}

// R6 and R20 share this condition, so a change here moves both. The answer is required only while
// option 0 is enabled, because the user could not answer a disabled question.
bool BeneficiosSinRespuesta(Corrida& c) {
  return c.SinRespuesta(P::OptBeneficiosTrib) && c.OpcionHab(P::OptBeneficiosTrib, 0);
}

// The answers without which the save refuses the declaration, in its words: without them the
// income tax is out of every rule's scope, and the check must not find the declaration
// consistent.
const Regla kRespuestasDeGrabacion[] = {
    {"R0", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptRectifica); },
     "Indique si la declaración rectifica o sustituye a otra."},
    {"R0b", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptITF); },
     "Debe indicar si tiene saldo por regularizar del ITF"},
};

// An entry holds the code, the scope, the failing condition, the fixed text and, where the text
// depends on the data, a function that builds it. The condition is true for a wrong declaration,
// not for a right one.
const Regla kGenerales[] = {
    {"R1", nullptr,
     [](Corrida& c) {
       // An empty number passes, and so do six characters or more; "12345" is refused. Blanks
       // count, since the text is not trimmed here.
       const std::size_t largo = vb::Len(c.Txt(T::TxtTelefono));
       return largo >= 1 && largo <= 5;
     },
     "Identificación-Datos Generales : Ingrese su número de teléfono o un número de referencia"},
    {"R2", nullptr,
     [](Corrida& c) {
       // "000000" is long enough for R1 and is caught here by its value. Blank text is let
       // through, or leaving the box empty would be an error.
       const std::string telefono = c.Txt(T::TxtTelefono);
       return !vb::Trim(telefono).empty() && vb::Val(telefono) == 0;
     },
     "Identificación-Datos Generales : El teléfono no puede ser cero"},
    {"R3", nullptr, CorreoMal, "Identificación-Datos Generales : Ingrese correctamente el correo electrónico "},
};

// One ticked concept is enough, and both may be ticked. The section has Rectifica as its scope, so
// a declaration that replaces no other is not asked.
const Regla kRectificacion[] = {
    {"R4", nullptr,
     [](Corrida& c) { return c.m.Check(Control::ChkRenta) != 1 && c.v.vista.ChkITF() != 1; },
     "Identificación-Rectificatoria : Indique el concepto que está rectificando. "},
};

// A question must first be answered, and a yes then demands its detail. Detail boxes such as 216,
// 222 and 227 are required only while enabled, since the user could not fill them otherwise. R15
// lets exactly 50 donations pass and fails from 51.
const Regla kExoneraciones[] = {
    {"R5", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptActEco); },
     {},
     [](Corrida& c) {
       return "Indique si ha obtenido ingresos al 31 de diciembre del " + Periodo(c) +
              " iguales o superiores a S/. 1'750,000 (500 UIT) y se encuentra obligado a declarar el Balance de "
              "Comprobación según la Resolución que aprueba el presente formulario.";
     }},
    {"R6", nullptr, BeneficiosSinRespuesta,
     "Identificación-Exoneración, Convenios, Otros : Indique si esta acogido o no a Beneficios Tributarios "},
    {"R7", nullptr,
     [](Corrida& c) { return c.SinRespuesta(P::OptTipoCont) && c.OpcionHab(P::OptTipoCont, 1); },
     "Identificación - Exoneraciones y convenios : Indique si está exonerado totalmente del Impuesto a la Renta por "
     "alguna norma legal."},
    {"R8", nullptr,
     [](Corrida& c) { return c.Sel(P::OptTipoCont, 1) && vb::Trim(c.Txt(T::cboBaseLegalExonera)).empty(); },
     "Identificación - Exoneraciones y convenios : Seleccione la base legal de la Exoneración."},
    {"R9", nullptr, [](Corrida& c) { return c.Sel(P::OptTipoCont, 1) && c.EnBlanco(216) && c.Habilitada(216); },
     "Identificación - Exoneraciones y convenios : Especifique Otros tipos de base legal."},
    {"R10", nullptr,
     [](Corrida& c) { return c.SinRespuesta(P::OptInafectacion) && c.OpcionHab(P::OptInafectacion, 1); },
     "Identificación - Exoneraciones y convenios : Indicar si está Inafecto al Impuesto a la Renta por alguna norma "
     "legal."},
    {"R11", nullptr,
     [](Corrida& c) { return c.Sel(P::OptInafectacion, 1) && vb::Trim(c.Txt(T::cboBaseLegalInafecta)).empty(); },
     "Identificación - Exoneraciones y convenios : Seleccione la base legal de inafectación."},
    {"R12", nullptr,
     [](Corrida& c) { return c.Sel(P::OptInafectacion, 1) && c.EnBlanco(222) && c.Habilitada(222); },
     "Identificación - Exoneraciones y convenios : Especifique Otros tipos de base legal de inafectación."},
    {"R13", nullptr,
     [](Corrida& c) { return c.SinRespuesta(P::OptDonaciones) && c.OpcionHab(P::OptDonaciones, 0); },
     "Identificación - Exoneraciones y convenios : Indicar si está deduciendo gastos por concepto de donaciones "
     "según lo dispuesto en el literal x) del artículo 37° del TUO del Impuesto a la Renta."},
    {"R14", nullptr, [](Corrida& c) { return c.Sel(P::OptDonaciones, 1) && c.EnBlanco(227) && c.Habilitada(227); },
     "Identificación - Exoneraciones y convenios : Registre información de detalle de Donaciones."},
    {"R15", [](Corrida& c) { return c.Sel(P::OptDonaciones, 1) && !c.EnBlanco(227) && c.Habilitada(227); },
     [](Corrida& c) { return c.v.datos.Donaciones(c.Clave()) > 50; },
     "Identificación - Exoneraciones, convenios y otros : Solamente debe registrar las 50 principales donaciones."},
    {"R16", nullptr,
     [](Corrida& c) { return c.SinRespuesta(P::OptConvEstab) && c.OpcionHab(P::OptConvEstab, 0); },
     "Identificación - Exoneraciones y convenios : Indique si tiene o no convenio de estabilidad."},
    {"R17", nullptr,
     [](Corrida& c) {
       // Lengths 8, 9 and 10 are accepted, while 7 and 11 fail. None of this counts without a yes
       // to the agreement.
       const std::size_t largo = vb::Len(c.Texto(224));
       return c.Sel(P::OptConvEstab, 1) && (c.EnBlanco(224) || largo < 8 || largo > 10);
     },
     "Identificación - Exoneraciones y convenios : Registre correctamente el número de orden del formulario con el "
     "que comunicó el Convenio de Estabilidad."},
    {"R18", nullptr,
     [](Corrida& c) { return c.SinRespuesta(P::OptContMonExt) && c.OpcionHab(P::OptContMonExt, 0); },
     "Identificación - Exoneraciones y convenios : Indique si está autorizado a llevar Contabilidad en Moneda "
     "Extranjera."},
    {"R19", nullptr,
     [](Corrida& c) { return c.SinRespuesta(P::OptDecPagMonExt) && c.OpcionHab(P::OptDecPagMonExt, 2); },
     "Identificación - Exoneraciones y convenios : Indique si está autorizado a presentar sus Declaraciones de "
     "Tributos en Moneda Extranjera."},
    {"R20", nullptr, BeneficiosSinRespuesta,
     "Identificación - Exoneraciones y convenios : Indique si esta acogido o no a Beneficios Tributarios."},
    {"R21", nullptr,
     [](Corrida& c) { return c.Sel(P::OptBeneficiosTrib, 1) && c.m.ComboTexto(Control::cboBeneficiosTrib).empty(); },
     "Identificación - Exoneraciones y convenios : Selecciones el rubro del beneficio."},
    {"R22",
     [](Corrida& c) { return c.Sel(P::OptBeneficiosTrib, 1) && !c.m.ComboTexto(Control::cboBeneficiosTrib).empty(); },
     [](Corrida& c) {
       // The code of the chosen benefit sits in the last ten characters of the combo text, padded
       // with blanks, hence the Trim before the comparison. Code 9 is the one that needs a
       // description in box 201. Changing how the list entries are laid out would silently switch
       // this rule off.
       return vb::Trim(vb::Right(c.m.ComboTexto(Control::cboBeneficiosTrib), 10)) == "9" && c.EnBlanco(201) &&
              c.Habilitada(201);
     },
     "Identificación - Exoneraciones y convenios : Especifique Otros rubros del beneficio."},
};

// R23 speaks when neither question is answered, R24 and R25 when one is answered no and the other
// is open. After a yes to one, the other may stay open: mining marked with hydrocarbons unanswered
// meets none of the three.
const Regla kMineria[] = {
    {"R23", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptMineria) && c.SinRespuesta(P::OptHidrocarburos); },
     "Identificación - Minería e Hidrocarburos : Indique si tiene concesiones mineras o hidrocarburos."},
    {"R24", [](Corrida& c) { return c.Sel(P::OptHidrocarburos, 0); },
     [](Corrida& c) { return c.SinRespuesta(P::OptMineria); },
     "Identificación - Minería e Hidrocarburos : Indique si tiene concesiones mineras. "},
    {"R25", [](Corrida& c) { return c.Sel(P::OptMineria, 0); },
     [](Corrida& c) { return c.SinRespuesta(P::OptHidrocarburos); },
     "Identificación - Minería e Hidrocarburos : Indique si tiene concesiones de hidrocarburos. "},
    {"R26", nullptr, [](Corrida& c) { return c.Sel(P::OptMineria, 1) && c.Vacia(228); },
     "Identificación - Minería e Hidrocarburos : Registre información en la casilla 228 ."},
    {"R27", nullptr, [](Corrida& c) { return c.Sel(P::OptMineria, 1) && c.Vacia(238); },
     "Identificación - Minería e Hidrocarburos : Registre información en la casilla 238 ."},
    {"R28",
     [](Corrida& c) {
       // An empty box belongs to R26 and a zero to R29, so both are left out of this scope. R28
       // then fails only if no concession without agreement is recorded: with 3 in the box, one
       // record is enough. Box 238 is held tighter, as R30 wants its number to equal the count.
       const std::string casilla = vb::Trim(c.Texto(228));
       return c.Sel(P::OptMineria, 1) && !casilla.empty() && casilla != "0";
     },
     [](Corrida& c) { return c.v.datos.CuentaMineras(c.Clave(), "1") == 0; },
     {},
     [](Corrida& c) {
       return "Identificación - Minería e Hidrocarburos : Debe registrar las concesiones sin convenio  " + c.Texto(228);
     }},
    {"R29", [](Corrida& c) { return c.Sel(P::OptMineria, 1) && !c.EnBlanco(228); },
     [](Corrida& c) { return vb::Val(vb::Trim(c.Texto(228))) == 0 && c.v.datos.CuentaMineras(c.Clave(), "1") > 0; },
     "Identificación - Minería e Hidrocarburos : La casilla 228 es cero y tiene registradas concesiones de mineria "
     "sin convenio.  "},
    {"R30", [](Corrida& c) { return c.Sel(P::OptMineria, 1) && !c.EnBlanco(238); },
     [](Corrida& c) { return c.Numero(238) != static_cast<double>(c.v.datos.CuentaMineras(c.Clave(), "2")); },
     {},
     [](Corrida& c) {
       return "Identificación - Minería e Hidrocarburos : Debe registrar el mismo número de concesiones con convenio "
              "señaladas en la casilla 238 : " +
              c.Texto(238);
     }},
    {"R31", nullptr,
     [](Corrida& c) { return c.Sel(P::OptHidrocarburos, 1) && (c.Vacia(275) || c.Vacia(276) || c.Vacia(277)); },
     "Identificación - Minería e Hidrocarburos : Registre información en las casillas 275, 276 y 277."},
    {"R32", Hidrocarburos3Llenas, [](Corrida& c) { return SumaContratos(c) == 0; },
     "Identificación - Minería e Hidrocarburos : El valor de la suma de las casillas 275, 276 y 277  debe ser mayor "
     "a 0."},
    {"R33", Hidrocarburos3Llenas,
     [](Corrida& c) {
       // The match is exact in both directions: too many rows fail just as too few do. The count
       // is turned into a double because the boxes are read as doubles.
       return SumaContratos(c) != static_cast<double>(c.v.datos.Registros("dtaHidrocarburos", c.v.f.clave));
     },
     {},
     [](Corrida& c) {
       return "Identificación - Minería e Hidrocarburos : Debe registrar el mismo número de contratos señalados en "
              "las casillas 275, 276 y 277 : " +
              vb::Str(SumaContratos(c));
     }},
};

// R34 to R37 ask for type, date and companies only after a yes to the reorganisation. For ITAN the
// annex answer decides: a no asks for box 279 in R40, a yes for a ticked use of the payments in
// R44. R41 to R43 do not look at that answer, only at whether mining is marked.
const Regla kReorganizacion[] = {
    {"R34", nullptr,
     [](Corrida& c) { return c.SinRespuesta(P::OptReorganizacion) && c.OpcionHab(P::OptReorganizacion, 0); },
     {},
     [](Corrida& c) {
       return "Identificación - Reorganización de Sociedades / ITAN : Indicar si ha participado en un proceso de "
              "reorganización de sociedades durante el ejercicio " +
              Periodo(c);
     }},
    {"R35", nullptr,
     [](Corrida& c) { return c.Sel(P::OptReorganizacion, 1) && vb::Trim(c.Txt(T::cboTipoReorganizacion)).empty(); },
     "Identificación - Reorganización de Sociedades / ITAN : Debe seleccionar el tipo de Reorganización."},
    {"R36", nullptr,
     [](Corrida& c) {
       // Without a yes there is no date to judge, and the empty mask would count as a bad one.
       if (!c.Sel(P::OptReorganizacion, 1)) return false;
       const std::string& anio = c.Periodo();
       // The shared test runs first, so the range test only sees a date that parsed and lies in
       // the year. The tab check stops at the shared test; this rule also asks for the range from
       // 1 January to 31 December.
       return FechaReorganizacionMal(c) ||
              !Util().ValidaFechaRango(c.Txt(T::mkeFechaReorganiza), "01/01/" + anio, "31/12/" + anio);
     },
     "Identificación - Reorganización de Sociedades / ITAN : Registre la fecha de reorganización correctamente."},
    {"R37", nullptr,
     [](Corrida& c) { return c.Sel(P::OptReorganizacion, 1) && (c.Texto(278) == "0" || c.Vacia(278)); },
     "Identificación - Reorganización de Sociedades / ITAN : Registre las empresas participantes en la "
     "reorganización."},
    {"R38", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptItan) && c.OpcionHab(P::OptItan, 0); },
     "Identificación - Reorganización de Sociedades / ITAN : Indicar si presentado el Formulario Virtual - GVX 903 del "
     "Impuesto Temporal a los Activos Netos - ITAN."},
    {"R39", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptItanAnexo) && c.OpcionHab(P::OptItanAnexo, 0); },
     "Identificación - Reorganización de Sociedades / ITAN : Indicar si presentó Anexo aprobado por el Reg. del "
     "Impuesto Temporal a los Activos Netos - ITAN ( D.S.N° 025-2005 EF)."},
    {"R40", SinMineria, [](Corrida& c) { return c.Sel(P::OptItanAnexo, 0) && c.Vacia(279); },
     "Créditos contra el Imp. a la Renta - Casilla 279 : Registre el Saldo de Itan NO aplicado como Crédito."},
    // R41 to R43 compare box 279 with what box 131 leaves unapplied against box 506; their scopes
    // exclude one another.
    {"R41", [](Corrida& c) { return SinMineria(c) && c.Monto(506, kPic279) <= 0; },
     [](Corrida& c) { return Abs(c, 279) != Abs(c, 131); },
     "El valor de la casilla 279 debe ser igual a la casilla 131."},
    {"R42", [](Corrida& c) { return SinMineria(c) && c.Monto(506, kPic279) > 0 && Abs(c, 131) > Abs(c, 506); },
     [](Corrida& c) { return Abs(c, 279) != Abs(c, 131) - Abs(c, 506); },
     {},
     [](Corrida& c) {
       // With 1000 in box 131 and 300 in box 506, R42 expects 700 in box 279 and the text ends
       // with that figure. With 1200 in box 506 nothing is left over and R43 expects 0; with box
       // 506 at 0 or below, R41 expects the full 1000.
       return "El valor de la casilla 279 debe ser igual a la casilla 506 - 131 : " + vb::Str(Abs(c, 131) - Abs(c, 506));
     }},
    {"R43", [](Corrida& c) { return SinMineria(c) && c.Monto(506, kPic279) > 0 && Abs(c, 131) <= Abs(c, 506); },
     [](Corrida& c) { return c.Monto(279, kPic279) != 0; }, "El valor de la casilla 279 debe ser 0 ."},
    {"R44", nullptr,
     [](Corrida& c) {
       // One tick of the two is enough, and both together pass as well.
       return c.Sel(P::OptItanAnexo, 1) && c.m.Check(Control::chkItanPagos, 0) != 1 &&
              c.m.Check(Control::chkItanPagos, 1) != 1;
     },
     "Identificación - Reorganización de Sociedades / ITAN : Registre como son utilizados los pagos por concepto de "
     "Impuesto Temporal a los Activos Netos - ITAN."},
};

// Anything but an explicit no keeps this scope open, so an unanswered domicile question brings in
// R51 to R55 together with R49. The tab check is narrower: its ConZona wants a yes and a chosen
// zone.
bool SinNoEnDomFiscal(Corrida& c) { return RegimenAmazonia(c) && !c.Sel(P::OptDomFiscal, 0); }

// R45 needs no more than the section's scope; the others depend on the Amazon sub-tab. R46 waits
// until a zone is chosen, and R48 asks about the Amazon law only after a no to OptUbicAmazonia,
// because a yes there already brings the regime in.
const Regla kDomicilio[] = {
    {"R45", nullptr, [](Corrida& c) { return c.SinRespuesta(P::OptDomiciliado); },
     "Identificación- Datos generales : Indique la condición de domicilio."},
    {"R46", RegimenAmazonia,
     [](Corrida& c) { return !c.SinRespuesta(P::OptZona) && vb::Trim(c.Txt(T::TxtUbigeo)).empty(); },
     "Identificación-Régimen de la Amazonía y Frontera : Registre el Ubigeo"},
    {"R47",
     [](Corrida& c) { return PestanaAmazonia(c) && c.v.vista.MarcoHabilitado(MarcoAmazonia::UbicAmazonia); },
     [](Corrida& c) { return c.SinRespuesta(P::OptUbicAmazonia); },
     "Identificación-Régimen de la Amazonía y Frontera : Señale si esta ubicado en la amazonía"},
    {"R48", PestanaAmazonia,
     [](Corrida& c) { return c.Sel(P::OptUbicAmazonia, 0) && c.SinRespuesta(P::OptLeyAmazonia); },
     "Identificación-Régimen de la Amazonía y Frontera : Señale si esta ubicado en la amazonia"},
    {"R49", RegimenAmazonia, [](Corrida& c) { return c.SinRespuesta(P::OptDomFiscal); },
     "Identificación-Régimen de la Amazonía y Frontera : Indique si su domicilio fiscal se encuentra ubicado en la "
     "Amazonia y coincide con el lugar donde tiene su administración y contabilidad."},
    {"R50",
     [](Corrida& c) {
       // The zone is asked for only after a yes, and only while both answers can be used, so a
       // disabled question gives no message.
       return RegimenAmazonia(c) && c.OpcionHab(P::OptDomFiscal, 0) && c.OpcionHab(P::OptDomFiscal, 1) &&
              c.Sel(P::OptDomFiscal, 1);
     },
     [](Corrida& c) { return c.SinRespuesta(P::OptZona); },
     "Identificación-Régimen de la Amazonía y Frontera : Indique la zona a la que corresponde la ubicación de su "
     "domicilio."},
    {"R51", SinNoEnDomFiscal, [](Corrida& c) { return vb::Trim(c.Txt(T::TxtOfReg)).empty(); },
     "Identificación-Régimen de la Amazonía y Frontera : Ingrese la oficina registral de registros publicos"},
    {"R52", SinNoEnDomFiscal, [](Corrida& c) { return vb::Trim(c.Txt(T::TxtFicha)).empty(); },
     "Identificación-Régimen de la Amazonía y Frontera : Ingrese el tomo o ficha de registros publicos"},
    {"R53", SinNoEnDomFiscal, [](Corrida& c) { return vb::Trim(c.Txt(T::TxtFolio)).empty(); },
     "Identificación-Régimen de la Amazonía y Frontera : Ingrese el folio de registros publicos"},
    {"R54", SinNoEnDomFiscal, [](Corrida& c) { return vb::Trim(c.Txt(T::TxtAsiento)).empty(); },
     "Identificación-Régimen de la Amazonía y Frontera : Ingrese el asiento de registros publicos"},
    {"R55", SinNoEnDomFiscal, [](Corrida& c) { return vb::Trim(c.Txt(T::TxtActFijAmazonia)).empty(); },
     "Identificación-Régimen de la Amazonía y Frontera : Ingrese el monto de activos fijos ubicados en la amazonía"},
};

// The scope beside a group covers the whole group, and a rule's own scope narrows it further. A
// new rule therefore has to go where the group's scope suits it: one added to kMineria is out of
// scope without a stability agreement, and one in kReorganizacion after a yes to OptInafectacion.
const Seccion kSecciones[] = {
    {nullptr, kRespuestasDeGrabacion},
    {nullptr, kGenerales},
    {Rectifica, kRectificacion},
    {Renta, kExoneraciones},
    {Convenio, kMineria},
    {Afecto, kReorganizacion},
    {Renta, kDomicilio},
};

}  // namespace

// The span points into an array that lives as long as the program, so a caller may keep it.
std::span<const Seccion> SeccionesIdentificacion() { return kSecciones; }

// True means a bad date. R36 here and R28 of the tab check both rely on it, so a change affects
// the two checks alike.
bool FechaReorganizacionMal(const Corrida& c) {
  const std::string fecha = c.Txt(Control::mkeFechaReorganiza);
  // The untouched mask is refused first, then text that does not parse, then a date outside the
  // declaration's year. The parse cannot be left to ValidaPer_Ann, which for 2004 would accept
  // "31/02/2004" as the key "20040231".
  return fecha == "__/__/____" || !vb::ParseDmy(fecha) || !ValidaPer_Ann(fecha, c.Periodo());
}

}  // namespace declaracion::validacion
