// The engine of the mining and hydrocarbon annexes (anexos_mh.h): the boxes and their change
// rule, focus and leaving, the record's load, write, duplicate test and carry-forward rule, and
// the calculations and checks both annexes share.
#include "anexos_mh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "cutilitario.h"
#include "mod_funciones_generales.h"
#include "modal_host.h"
#include "recordset.h"
#include "reglas_casillas.h"
#include "vb.h"

namespace anexos {

namespace {

constexpr std::string_view kPicImporte = declaracion::kPicImporte;      // "###,###,###,##0"
constexpr std::string_view kPicDeduccion = declaracion::kPicDeduccion;  // "(###,###,###,##0)"
// A stored deduction or negative signed amount as the load shows it.
constexpr std::string_view kPicCargaDeduccion = "(#####,###,###,##0)";
constexpr int kEnie = 209;  // Ñ (Windows-1252)

bool Blanco(std::string_view t) { return vb::Trim(t).empty(); }

// A box holds a non-zero amount: not blank and not 0 through "############0.#0".
bool NoCero(std::string_view t) {
  if (Blanco(t)) return false;
  // Text that does not read as a number counts as zero.
  return vb::ToNumber(vb::Format(vb::Trim(t), "############0.#0")).value_or(0) != 0;
}

// An underscore marks a position not yet typed. A complete text can still be an impossible date,
// such as 31/02/2004.
bool Completa(std::string_view fecha) { return fecha.find('_') == std::string_view::npos; }

// The date plus whole years, as "dd/mm/yyyy" (29 February of a year that is not leap becomes
// the 28th).
std::string MasAnios(const vb::Date& d, int anios) {
  vb::Date r = d;
  r.year += anios;
  // A change of year can make no other day invalid: 29/02/2000 plus 3 years is 28/02/2003, plus 4
  // it stays 29/02/2004.
  if (r.month == 2 && r.day == 29 && !vb::IsValidDate(r.year, 2, 29)) r.day = 28;
  return vb::FormatDate(r, "dd/mm/yyyy");
}

// A date box's text as year, month and day, for the order of the two dates.
std::string Clave(std::string_view f) { return vb::Mid(f, 7, 4) + vb::Mid(f, 4, 2) + vb::Mid(f, 1, 2); }

}  // namespace

// Rounds to whole units, halves away from zero.
long long Unidades(std::string_view texto) { return std::llround(declaracion::Unidades(texto)); }
// Drops the sign, so a deduction shown in parentheses enters a formula as a plain amount and the
// formula says whether to subtract it.
long long Magnitud(const AnexoMH& a, int caja) { return std::llabs(Unidades(a.Texto(caja))); }
// The double holds whole numbers exactly up to 2^53, far above the 12 digits that can be typed in
// a box.
std::string Formato(long long v, std::string_view picture) { return vb::Format(static_cast<double>(v), picture); }

// Boxes 5 to 14, alike in both annexes. The caller supplies the steps for the result: `rei` for 11
// and 12, `ingreso` for the rest from 8 on. The three balance boxes have none and are compared
// only by revisa::Balance.
std::vector<CajaMH> CajasBalanceYResultado(const std::vector<Paso>& ingreso, const std::vector<Paso>& rei) {
  using I = Inicial;
  using R = Teclas;
  return {
      {5, "Total Activo", 12, I::Blanco, R::ConSigno, {}},
      {6, "Total Pasivo", 12, I::Blanco, R::Digitos, {}},
      {7, "Total Patrimonio", 12, I::Blanco, R::ConSigno, {}},
      {8, "Ventas Netas", 12, I::Blanco, R::Digitos, ingreso},
      {9, "Costo de Ventas", 12, I::Blanco, R::Digitos, ingreso},
      {10, "Otros Ingresos", 12, I::Blanco, R::Digitos, ingreso},
      {11, "REI del ejercicio positivo", 12, I::Blanco, R::Digitos, rei},
      {12, "REI del ejercicio negativo", 12, I::Blanco, R::Digitos, rei},
      {13, "Otros Gastos", 12, I::Blanco, R::Digitos, ingreso},
      {14, "Distribución Legal de la Renta", 12, I::Cian, R::Abre, ingreso, "frmpergan"},
  };
}

std::vector<CajaMH> Une(std::initializer_list<std::vector<CajaMH>> partes) {
  std::vector<CajaMH> todas;
  for (const auto& p : partes) todas.insert(todas.end(), p.begin(), p.end());
  return todas;
}

// Reads the rate as a whole number of hundredths to keep floating point out of the tax: "29.5" is
// formatted as 29.50 and its digits give 2950. Text that is no number gives 0.
long long TasaCentesimas(std::string_view texto) {
  const std::string f = vb::Format(texto, "###########0.00");
  if (!vb::ToNumber(f)) return 0;
  long long v = 0;
  bool negativo = false;
  for (char c : f) {
    if (c == '-') negativo = true;
    else if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  }
  return negativo ? -v : v;
}

long long ImpuestoExacto(long long base, long long tasaCentesimas, long long minimo) {
  // 128 bits hold the product of any two long long values. A base of 1,001 at 2950 gives
  // 2,952,950, that is 295.295 units.
  const __int128 producto = static_cast<__int128>(base) * tasaCentesimas;  // in 1/10,000 units
  // The minimum is compared with the tax before rounding: 300 becomes 3,000,000, above 2,952,950,
  // so 300 is returned.
  if (static_cast<__int128>(minimo) * 10000 > producto) return minimo;
  // Division truncates toward zero, so half a unit is added on the side of the sign: 147,500
  // (14.75) becomes 152,500 and gives 15.
  const __int128 entero = (producto < 0 ? producto - 5000 : producto + 5000) / 10000;
  return static_cast<long long>(entero);
}

// ---- The model ----

AnexoMH::AnexoMH(const DescriptorMH& d, jet::Database* db, std::string periodo, std::string formulario)
    : d_(d), db_(db), periodo_(std::move(periodo)), formulario_(std::move(formulario)) {
  // Box numbers have gaps, so `cajas_` is indexed by box number and `indice_` turns that number
  // into a position in the descriptor's list, with -1 for a number not defined.
  cajas_.resize(static_cast<std::size_t>(d_.numCajas));
  indice_.assign(static_cast<std::size_t>(d_.numCajas), -1);
  for (std::size_t i = 0; i < d_.cajas.size(); ++i) {
    const CajaMH& c = d_.cajas[i];
    // The checked at() comes before the plain indexing below, so a descriptor whose box number is
    // not under numCajas throws here.
    indice_.at(static_cast<std::size_t>(c.indice)) = static_cast<int>(i);
    Caja& k = cajas_[static_cast<std::size_t>(c.indice)];
    k.maxLength = c.max;
    // Locked and disabled differ: a locked box still takes the focus, which the cyan ones need to
    // open their detail window by key, while SetFoco passes over a disabled one.
    switch (c.inicial) {
      case Inicial::Blanco: break;
      case Inicial::Cian: k.locked = true; k.fondo = Fondo::Cian; break;
      case Inicial::Gris: k.enabled = false; k.fondo = Fondo::Boton; break;
      case Inicial::GrisBloqueado: k.enabled = false; k.locked = true; k.fondo = Fondo::Boton; break;
      case Inicial::GrisEnfocable: k.locked = true; k.fondo = Fondo::Boton; break;
    }
  }
  marcoSistema_ = d_.sistemaHabilitado;
}

bool AnexoMH::Existe(int caja) const {
  return caja >= 0 && caja < d_.numCajas && indice_[static_cast<std::size_t>(caja)] >= 0;
}

const CajaMH& AnexoMH::Definicion(int caja) const {
  // The one test of box numbers: CajaDe and Mut call this first and rely on the exception before
  // indexing.
  if (!Existe(caja)) throw std::out_of_range("TxtValor(" + std::to_string(caja) + ") no existe");
  return d_.cajas[static_cast<std::size_t>(indice_[static_cast<std::size_t>(caja)])];
}

const Caja& AnexoMH::CajaDe(int caja) const {
  Definicion(caja);
  return cajas_[static_cast<std::size_t>(caja)];
}

Caja& AnexoMH::Mut(int caja) {
  Definicion(caja);
  return cajas_[static_cast<std::size_t>(caja)];
}

void AnexoMH::SetTexto(int caja, std::string texto) {
  Caja& c = Mut(caja);
  // An equal text ends the chain here. Steps write the same results again and again, and without
  // this each write would run the steps of the boxes below it.
  if (c.texto == texto) return;
  // Stored before Change, because the steps read the box through Texto.
  c.texto = std::move(texto);
  cambio_ = true;
  Change(caja);
}

void AnexoMH::Change(int caja) {
  // Steps run in the listed order, and one that writes another box runs that box's steps before it
  // returns, so the later steps here see the finished results.
  for (Paso p : Definicion(caja).pasos) p(*this, caja);
  // Texts set by the program count as well as typed ones, so clearing a form has to lower the flag
  // afterwards.
  Cambia(bModificado, true);
}

void AnexoMH::SetEnabled(int caja, bool v) { Cambia(Mut(caja).enabled, v); }
void AnexoMH::SetLocked(int caja, bool v) { Cambia(Mut(caja).locked, v); }
void AnexoMH::SetFondo(int caja, Fondo f) { Cambia(Mut(caja).fondo, f); }
void AnexoMH::SetMaxLength(int caja, int n) { Cambia(Mut(caja).maxLength, n); }
void AnexoMH::SetVisible(int caja, bool v) { Cambia(Mut(caja).visible, v); }

// Abre and Cierra leave `locked` and the length limit alone: a box that starts locked is still
// locked once opened.
void AnexoMH::Abre(int caja) {
  SetEnabled(caja, true);
  SetFondo(caja, Fondo::Blanco);
}

void AnexoMH::Cierra(int caja) {
  SetEnabled(caja, false);
  SetFondo(caja, Fondo::Boton);
}

void AnexoMH::VaciaYCierra(int caja) {
  // The text goes first, so the totals that use it are recalculated without it.
  SetTexto(caja, "");
  Cierra(caja);
}

const FechaMH& AnexoMH::Fecha(int control) const {
  if (control == kFirma) return firma_;
  if (control == kVigencia) return vigencia_;
  throw std::out_of_range("no es un control de fecha");
}

void AnexoMH::SetFecha(int control, std::string texto) {
  // Fecha picks the control and throws for any other number. The cast is sound because this method
  // runs on a non-const object.
  FechaMH& f = const_cast<FechaMH&>(Fecha(control));
  if (f.texto == texto) return;
  f.texto = std::move(texto);
  cambio_ = true;
  FechaChange(control);
}

void AnexoMH::SetFechaEstado(int control, bool enabled, bool visible, Fondo fondo) {
  FechaMH& f = const_cast<FechaMH&>(Fecha(control));
  Cambia(f.enabled, enabled);
  Cambia(f.visible, visible);
  Cambia(f.fondo, fondo);
}

void AnexoMH::FechaChange(int control) {
  const std::string& t = Fecha(control).texto;
  // While the date is being typed nothing is checked, and the carry-forward rule keeps its last
  // outcome until the date is complete.
  if (!Completa(t)) return;
  if (!vb::ParseDmy(t)) {
    Mensaje("La Fecha no es Válida.", ui::vbCritical);
    SetFoco(control);
    return;
  }
  // Only the effective date matters to the carry-forward rule; the signing date does not enter it.
  if (control == kVigencia) SistemaPerdida();
}

void AnexoMH::SetFoco(int control) {
  if (control == kFirma || control == kVigencia) {
    const FechaMH& f = Fecha(control);
    // A request for a disabled, hidden or undefined control is dropped and the focus stays where
    // it was, so callers need not test first.
    if (!f.enabled || !f.visible) return;
  } else if (!Existe(control) || !CajaDe(control).enabled || !CajaDe(control).visible) {
    return;
  }
  Cambia(foco_, control);
}

int AnexoMH::Mensaje(std::string_view texto, int estilo) const { return ui::MsgBox(texto, estilo, d_.titulo); }

// ---- Entering and leaving a box ----

void AnexoMH::GotFocus(int caja) {
  const CajaMH& def = Definicion(caja);
  const std::string t = Texto(caja);
  // Code, name and term are plain text: they get their typing limit back but no reformatting.
  if (caja == 0 || caja == 1 || caja == 4) {
    SetMaxLength(caja, caja == 0 ? 15 : caja == 1 ? 40 : 2);
    return;
  }
  if (def.regla == Teclas::Tasa) {
    if (!t.empty()) SetTexto(caja, vb::Format(t, "##0.00"));
    if (d_.tipo == 'M') SetMaxLength(caja, 6);
    return;
  }
  // From here on the box holds an amount. The display form is replaced by bare digits for editing:
  // (1,500) becomes 1500, or -1500 in a box that accepts a sign.
  SetMaxLength(caja, 12);
  if (t.empty()) return;
  const long long v = Unidades(t);
  SetTexto(caja, std::to_string(def.regla == Teclas::ConSigno ? v : std::llabs(v)));
}

void AnexoMH::LostFocus(int caja) {
  Definicion(caja);
  // A general limit for every box, empty ones included; a matching row of the table replaces it
  // below.
  if (d_.limiteAlSalir > 0) SetMaxLength(caja, d_.limiteAlSalir);
  const std::string t = Texto(caja);
  if (t.empty()) return;
  const AlSalir* fila = nullptr;
  // The first row that fits wins, and a row with no boxes fits them all, so it must be the last of
  // its table.
  for (const AlSalir& s : d_.alSalir)
    if (s.cajas.empty() || std::ranges::find(s.cajas, caja) != s.cajas.end()) {
      fila = &s;
      break;
    }
  if (!fila) return;
  // Set before the text, because the display form is longer than what was typed: 12 digits with
  // three commas and parentheses take 17 characters.
  SetMaxLength(caja, fila->limite);
  if (fila->otraCaja >= 0) SetMaxLength(fila->otraCaja, fila->otroLimite);
  const long long v = Unidades(t);
  switch (fila->muestra) {
    case Muestra::Igual: break;
    case Muestra::Deduccion: SetTexto(caja, Formato(std::llabs(v), kPicDeduccion)); break;
    // A negative amount is shown by parentheses instead of a minus sign: -1500 becomes (1,500).
    case Muestra::ConSigno: SetTexto(caja, v >= 0 ? Formato(v, kPicImporte) : Formato(-v, kPicDeduccion)); break;
    case Muestra::Tasa: SetTexto(caja, vb::Format(t, "###0.00")); break;
    case Muestra::Importe: SetTexto(caja, Formato(v, kPicImporte)); break;
  }
}

// ---- The record ----

esquema::Filas AnexoMH::Filas(std::string_view tabla) const {
  // A sent copy's annex shows the working rows the form opened for it, under its mark.
  const auto clave = esquema::ClaveDeclaracion::Abierta(sRuc, periodo_, formulario_, bHistorico, sCorrel);
  // Without a table name the annex's own table is used; Salir passes the names of the detail
  // tables.
  return esquema::Filas(*db_, tabla.empty() ? d_.tabla : tabla, clave, esquema::Copia::Trabajo, avisos_);
}

void AnexoMH::Abrir() { d_.abre(*this); }

void AnexoMH::CargaDatos() {
  try {
    if (db_) {
      // Only the first row found is read. With no row or no database the boxes stay as they are.
      jet::Recordset rs = Filas().Lista("*", {{std::string(d_.columnaCodigo), jet::Value(codigo)}});
      if (!rs.Eof()) {
        SetTexto(0, codigo);
        // Each text set runs its steps, so results are recalculated along the way. The columns are
        // listed in ascending order, so a result's stored value arrives after those of the boxes
        // that feed it and is the one that stays.
        for (const ColumnaMH& col : d_.columnas) {
          const jet::Value v = rs.Fields(static_cast<std::size_t>(col.pos)).Value();
          const std::string t = v.isNull() ? std::string() : v.toText();
          switch (col.carga) {
            // A is the first option and B the second; any other value chooses neither.
            case Carga::Sistema:
              if (t == "A") SetSistema(0);
              else if (t == "B") SetSistema(1);
              break;
            case Carga::Fecha: {
              std::optional<vb::Date> f;
              // The column may hold a true date or a date kept as text; whatever cannot be read
              // leaves the box with the blank mask.
              if (v.isDate()) f = v.date();
              else if (!v.isNull()) f = vb::ParseStored(t);
              SetFecha(col.caja, f ? vb::FormatDate(*f, "dd/mm/yyyy") : std::string(kFechaVacia));
              break;
            }
            case Carga::ComoGuardado: SetTexto(col.caja, t); break;
            case Carga::Deduccion:
            case Carga::ConSigno: {
              const auto n = vb::ToNumber(t);
              if (t.empty() || !n) {  // empty, or no number: as stored
                SetTexto(col.caja, t);
                break;
              }
              // A deduction is shown in parentheses whatever its stored sign: 1500 and -1500 both
              // become (1,500).
              const bool negativa = col.carga == Carga::Deduccion || *n < 0;
              // The limit is widened before the text goes in, to make room for separators and
              // parentheses.
              if (negativa || d_.limiteConSignoSiempre) SetMaxLength(col.caja, 17);
              SetTexto(col.caja, negativa ? vb::Format(std::fabs(*n), kPicCargaDeduccion)
                                          : vb::Format(*n, d_.picConSignoCarga));
              break;
            }
          }
        }
      }
    }
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), d_.titulo);
  }
  // Outside the try block, so the code box is closed even when no row was found or reading failed:
  // an existing record keeps its code.
  SetEnabled(0, false);
  SetFondo(0, Fondo::Boton);
}

bool AnexoMH::ValidaDatos() { return d_.valida(*this); }

bool AnexoMH::GrabaDatos() {
  if (!db_) return false;
  // An empty text is stored as Null.
  const auto texto = [](const std::string& t) { return t.empty() ? jet::Value() : jet::Value(t); };
  try {
    // Update or insert happens inside this transaction. An exception goes to the handler without
    // reaching Commit.
    jet::Transaction transaccion(*db_);
    esquema::Filas filas = Filas();
    // The columns after the key are the descriptor's by position in the table's order.
    const jet::TableDef& def = db_->TableDefinition(filas.Tabla());
    esquema::Igualdades valores = {
        {"ind_sistema", sistema_ == 0 ? jet::Value("A") : sistema_ == 1 ? jet::Value("B") : jet::Value()}};
    for (const ColumnaMH& col : d_.columnas) {
      // Relies on the columns being in ascending order of position. The system column lies after
      // the last one saved and has already been set by name above.
      if (col.pos > d_.ultimaGrabada) break;
      jet::Value v;
      // A blank or impossible date leaves the value Null.
      if (col.graba == Graba::Fecha) {
        const std::string& f = Fecha(col.caja).texto;
        if (f != kFechaVacia)
          if (auto d = vb::ParseDmy(f)) v = *d;
      } else {
        const std::string& t = Texto(col.caja);
        if (!t.empty()) {
          // The separators of the display form are not stored: 1,500 is written as 1500.
          if (col.graba == Graba::Entero) v = vb::Format(t, "###########0");
          else if (col.graba == Graba::Tasa) v = vb::Format(t, "##0.00");
          else v = t;
        }
      }
      // The same position that CargaDatos reads gives the field's name, so a change in the table's
      // column order affects load and save alike.
      valores.emplace_back(def.fields.at(static_cast<std::size_t>(col.pos)).name, std::move(v));
    }
    valores.emplace_back("cnumero", jet::Value("000000"));
    const esquema::Igualdades delCodigo = {{std::string(d_.columnaCodigo), jet::Value(codigo)}};
    // The update is tried first, by the code the annex was opened with. Only when it touches no
    // row is one inserted, adding the annex number and the code from box 0; an update leaves those
    // two as stored.
    if (filas.Actualiza(delCodigo, valores) == 0) {
      esquema::Igualdades fila = {{"nro_anexo", jet::Value(static_cast<long long>(vb::Val(vb::Trim(sNumAnexo))))},
                                  {std::string(d_.columnaCodigo), texto(Texto(0))}};
      fila.insert(fila.end(), valores.begin(), valores.end());
      filas.Inserta(fila);
    }
    transaccion.Commit();
    return true;
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), d_.titulo);
    return false;
  }
}

bool AnexoMH::ExisteRegistro() {
  if (!db_) return false;
  try {
    // Looks for the code now in box 0, not the one the annex was opened with. No database and a
    // failed count both answer false, the latter after its message.
    return Filas().Cuenta({{std::string(d_.columnaCodigo), jet::Value(Texto(0))}}) > 0;
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), d_.titulo);
    return false;
  }
}

int AnexoMH::UltimoAnexo() {
  if (!db_) return 0;
  try {
    jet::Recordset rs = Filas().Lista("max(nro_anexo)");
    const jet::Value v = rs.Fields(std::size_t{0}).Value();
    // The maximum over no rows is Null, which gives 0, so the first annex numbered from here is 1.
    return v.isNull() ? 0 : static_cast<int>(v.toInt());
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), d_.titulo);
    return 0;
  }
}

void AnexoMH::LimpiaDatos() { d_.limpia(*this); }

void AnexoMH::SistemaPerdida() {
  // Lowered first, because the path where the system is not available returns without setting it
  // again.
  Cambia(bobliga, false);
  const CajasRenta& r = d_.renta;
  const cUtilitario u;
  const std::string& vig = vigencia_.texto;
  // A loss this year with no loss brought forward; a zero amount counts as none.
  const bool perdidaAnio = NoCero(Texto(r.totalPerdida)) && !NoCero(Texto(r.perdidaAnterior));
  // The two ranges meet between 30 and 31 December 2003. A date before 1950 falls in neither.
  const bool tardio = u.ValidaFechaRango(vig, "31/12/2003", "01/01/2500");
  const bool temprano = u.ValidaFechaRango(vig, "01/01/1950", "30/12/2003");
  const auto terminaEnAnio = [&] {
    // Tested before the date is parsed, since the parse result is used without a check.
    if (!temprano) return false;
    // An effective date of 15/06/2000 with a term of 10 ends on 15/06/2010, so this is true only
    // for the 2010 period.
    const std::string fin = MasAnios(*vb::ParseDmy(vig), static_cast<int>(vb::Val(Texto(4))));
    return u.ValidaFechaRango(fin, "01/01/" + periodo_, "31/12/" + periodo_);
  };
  // A new loss makes the choice compulsory under a late agreement, and optional under an early one
  // ending this year. A loss brought forward makes it optional under that same early case,
  // provided the term is filled. Without an agreement the new loss alone makes it compulsory.
  // Otherwise no system can be chosen.
  enum { Obligatorio, Opcional, NoDisponible } resultado = NoDisponible;
  if (d_.tipo == 'M' && extra) resultado = perdidaAnio ? Obligatorio : NoDisponible;
  else if (perdidaAnio) resultado = tardio ? Obligatorio : temprano && terminaEnAnio() ? Opcional : NoDisponible;
  else if (!Blanco(Texto(4)) && NoCero(Texto(r.perdidaAnterior)) && temprano && terminaEnAnio())
    resultado = Opcional;
  if (resultado == NoDisponible) {
    SistemaNoDisponible();
    return;
  }
  Cambia(bobliga, resultado == Obligatorio);
  // The options are enabled without touching the selection, so a choice already made survives a
  // recalculation that still allows one.
  SetMarcoSistema(true);
  SetOpcionHabilitada(0, true);
  SetOpcionHabilitada(1, true);
}

void AnexoMH::SistemaNoDisponible() {
  SetMarcoSistema(false);
  // -1 stands for no system chosen; it is stored as Null and fails SistemaElegido when a choice is
  // compulsory.
  SetSistema(-1);
  SetOpcionHabilitada(0, false);
  SetOpcionHabilitada(1, false);
}

void AnexoMH::CasillasExcluyentes(int p, int q) {
  // A zero in either box is no conflict. This also ends the recursion: emptying one box below runs
  // Excluyente again, which then finds a zero and asks nothing.
  if (std::llabs(Unidades(Texto(p))) == 0 || std::llabs(Unidades(Texto(q))) == 0) return;
  const std::string np(Definicion(p).caption), nq(Definicion(q).caption);
  const int r = Mensaje("Las casillas " + np + " y " + nq + " son excluyentes." + "\n" +
                            "¿Desea registrar información en la casilla " + np + "?.",
                        ui::vbYesNo | ui::vbQuestion);
  // Yes keeps `p`, the box that has just changed, and No keeps the other one.
  if (r == ui::vbYes) {
    SetTexto(q, "");
    SetFoco(p);
  } else {
    SetTexto(p, "");
    SetFoco(q);
  }
}

bool AnexoMH::Grabar() {
  if (!ValidaDatos()) return false;
  // Editing ends here, and true can only come from this line. A new annex always returns false,
  // because after saving it the form is cleared for the next one.
  if (iAccion != 1) return GrabaDatos();
  if (ExisteRegistro()) {
    Mensaje(d_.yaRegistrado, ui::vbCritical);
    return false;
  }
  // A failed write leaves the boxes filled, so nothing typed is lost.
  if (GrabaDatos()) {
    LimpiaDatos();
    SetFoco(0);
  }
  return false;
}

bool AnexoMH::Salir() {
  // True lets the window go; Cancel, a failed check or a failed write keeps it open.
  if (!bModificado) return true;
  const int r = Mensaje("¿El formulario ha sido modificado, desea guardar los cambios?", ui::vbYesNoCancel | ui::vbQuestion);
  if (r == ui::vbCancel) return false;
  if (r == ui::vbNo) {
    // The additions and deductions of a box left empty go, both in one transaction: a failure
    // leaves both tables as they were, and the notices are told once it is committed.
    if (!db_) return true;
    try {
      jet::Transaction transaccion(*db_);
      // Detail boxes are found by their key, since their numbers differ: 17 and 18 for mining, 18
      // and 19 for hydrocarbons. A box with a total keeps its rows.
      for (const CajaMH& c : d_.cajas) {
        const std::string_view tabla = c.clave == "DetAdicionesMH"     ? "TMPF915ADMINH"
                                       : c.clave == "DetDeduccionesMH" ? "TMPF915DEMINH"
                                                                       : "";
        if (tabla.empty() || !Texto(c.indice).empty()) continue;
        Filas(tabla).Borra({{"num_conc_lote", jet::Value(Texto(0))}});
      }
      transaccion.Commit();
    } catch (const jet::Error& e) {
      ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
    }
    // A failed deletion has been told by now and does not hold the user in the form.
    return true;
  }
  if (!ValidaDatos()) return false;
  // A new annex whose code has a row would be a second row of that concession.
  if (iAccion == 1 && ExisteRegistro()) {
    Mensaje(d_.yaRegistrado, ui::vbCritical);
    return false;
  }
  return GrabaDatos();
}

// The key comes by reference: setting it to 0 swallows it, changing it replaces the character.
// True is returned for Enter in an ordinary box, or when a detail window was opened.
bool AnexoMH::Tecla(int caja, int& tecla) {
  const CajaMH& def = Definicion(caja);
  const cUtilitario u;
  if (tecla == 13) {
    tecla = 0;
    if (def.regla == Teclas::Abre) return AbreVentana(caja);
    return true;
  }
  const std::string& t = Texto(caja);
  const bool esDigito = tecla >= '0' && tecla <= '9';
  switch (def.regla) {
    case Teclas::Abre:
      // In the additions and deductions boxes every key is swallowed, and a digit opens the window
      // where the rows behind the total are kept. The distribution box lets digits and backspace
      // through and opens on Enter.
      if (def.clave != "frmpergan") {
        const bool abre = esDigito;
        tecla = 0;
        Cambia(bModificado, true);
        return abre && AbreVentana(caja);
      }
      if (!esDigito && tecla != 8) tecla = 0;
      break;
    case Teclas::ConSigno:
      if (tecla == '-') {
        // A second minus is swallowed, and returning here leaves bModificado as it was.
        if (t.find('-') != std::string::npos) {
          tecla = 0;
          return false;
        }
        // With text present the sign is put in front wherever the cursor stands: 500 becomes -500.
        // In a blank box the key itself goes through.
        if (!vb::Trim(t).empty()) {
          tecla = 0;
          SetTexto(caja, "-" + t);
        }
        break;
      }
      tecla = u.FiltraNumerico(tecla, false, false, false);
      break;
    case Teclas::Tasa:
      tecla = u.FiltraNumerico(tecla, true, false, false);
      if (tecla == '.' && t.find('.') != std::string::npos) {
        tecla = 0;
        return false;
      }
      // Three characters are enough for 100; once there is a point, six allow 100.00.
      SetMaxLength(caja, tecla == '.' || t.find('.') != std::string::npos ? 6 : 3);
      break;
    case Teclas::Codigo:
      // Lower case becomes upper case before the test, so the stored code holds only capitals and
      // digits.
      if (tecla >= 'a' && tecla <= 'z') tecla -= 'a' - 'A';
      if (!((tecla >= 'A' && tecla <= 'Z') || esDigito || tecla == 8)) tecla = 0;
      break;
    case Teclas::Nombre:
      // As the declaration's name boxes: capitals, an accented letter as its plain capital, Ñ
      // kept (a Spanish name loses no letter), the digits, the blank.
      tecla = u.FiltraTecla(tecla);
      if (!((tecla >= 'A' && tecla <= 'Z') || esDigito || tecla == kEnie || tecla == 8 || tecla == ' ')) tecla = 0;
      break;
    case Teclas::Digitos:
    case Teclas::Ninguna:
      if (!esDigito && tecla != 8) tecla = 0;
      break;
  }
  Cambia(bModificado, true);
  return false;
}

bool AnexoMH::AbreVentana(int caja) {
  const CajaMH& def = Definicion(caja);
  // Detail rows are filed under the code in box 0, so it must be there before any window opens.
  if (vb::Trim(Texto(0)).empty()) {
    const std::string_view que = def.clave == "DetAdicionesMH"     ? "las Adiciones"
                                 : def.clave == "DetDeduccionesMH" ? "las Deducciones"
                                                                   : "la Distribución Legal de la Renta";
    Mensaje("Para ingresar a registrar " + std::string(que) + " debe primero ingresar el " + std::string(d_.numeroDe),
            ui::vbCritical);
    return false;
  }
  // The duplicate test runs on every path: a digit opened the rows of the concession already
  // registered under that code.
  if (iAccion == 1 && ExisteRegistro()) {
    Mensaje("Ya se registró este " + std::string(d_.numeroDe), ui::vbCritical);
    return false;
  }
  // From here the code is fixed: changing it would separate the annex from the rows saved under
  // it.
  Cierra(0);
  const std::string tipo(1, d_.tipo);
  std::vector<std::string> elementos{sNumAnexo, Texto(0), tipo};
  // The distribution window expects the box's present amount ahead of the annex number, the code
  // and the type letter.
  if (def.clave == "frmpergan") elementos.insert(elementos.begin(), Texto(caja));
  if (abreDetalle)
    if (const auto total = abreDetalle(def.clave, elementos)) SetTexto(caja, *total);
  SetFoco(caja);
  return true;
}

// ---- Shared steps ----

namespace pasos {

void UtilPerd(AnexoMH& a, int) {
  const auto b = [&](int n) { return Magnitud(a, n); };
  // Sales 1,000, cost 600, other income 50, negative REI 20, other expenses 100 and distribution
  // 30 give 300: 15 shows 300 and 16 shows (0).
  const long long r = b(8) - b(9) + b(10) + b(11) - b(12) - b(13) - b(14);
  if (r >= 0) {
    // Both boxes are written each time. The steps run by the first may still see the old value of
    // the second; writing the second runs them again with the right pair.
    a.SetTexto(15, Formato(r, kPicImporte));
    a.SetTexto(16, "(0)");
  } else {
    a.SetTexto(15, "0");
    a.SetTexto(16, Formato(-r, kPicDeduccion));
  }
}

void RentaNeta(AnexoMH& a, int) {
  const CajasRenta& c = a.Descriptor().renta;
  const auto b = [&](int n) { return Magnitud(a, n); };
  // Of total income and total loss one is zero, so a loss can only push this below zero, where it
  // is shown as 0. Income of 1,000 with 300 brought forward and 100 invested gives 600.
  const long long n = b(c.totalRenta) - b(c.totalPerdida) - b(c.perdidaAnterior) - b(c.amazonia);
  a.SetTexto(c.rentaNeta, n >= 0 ? Formato(n, kPicImporte) : "0");
}

void Impuesto(AnexoMH& a, int) {
  const CajasRenta& c = a.Descriptor().renta;
  // A blank rate counts as zero, which leaves a positive minimum as the tax. With a net income of
  // 600, a rate of 30 and a minimum of 200 the tax is 200, since 30% is only 180.
  const long long tasa = Blanco(a.Texto(c.tasa)) ? 0 : std::llabs(TasaCentesimas(a.Texto(c.tasa)));
  const long long i = ImpuestoExacto(std::llabs(Unidades(a.Texto(c.rentaNeta))), tasa, Unidades(a.Texto(c.minimo)));
  a.SetTexto(c.impuesto, Formato(i, kPicImporte));
}

void ReglaAmazonia(AnexoMH& a, int) {
  const CajasRenta& c = a.Descriptor().renta;
  // Listed before RentaNeta in the total boxes, so an investment emptied here is no longer
  // subtracted there.
  if (Unidades(a.Texto(c.totalRenta)) > 0) a.Abre(c.amazonia);
  else a.VaciaYCierra(c.amazonia);
}

void Sistema(AnexoMH& a, int) { a.SistemaPerdida(); }

void Excluyente(AnexoMH& a, int caja) {
  // The box that changed is passed first, so the question is about keeping that one.
  if (!a.bCargando) a.CasillasExcluyentes(caja, caja == 11 ? 12 : 11);
}

}  // namespace pasos

// ---- Shared checks ----

namespace revisa {

namespace {
// Returns false so that a check can tell the user and fail in one statement.
bool Falla(AnexoMH& a, std::string_view mensaje, int foco = kSinFoco) {
  a.Mensaje(mensaje, ui::vbCritical);
  if (foco != kSinFoco) a.SetFoco(foco);
  return false;
}
}  // namespace

bool Fechas(AnexoMH& a, std::string_view firmaFueraDeRango) {
  const cUtilitario u;
  // Both dates must fall between 1950 and the last day of the declared year.
  const std::string fin = "31/12/" + a.Periodo();
  const std::string& firma = a.Fecha(kFirma).texto;
  const std::string& vig = a.Fecha(kVigencia).texto;
  if (Completa(firma)) {
    if (!vb::ParseDmy(firma)) return Falla(a, "La Fecha de firma del contrato no es Válida");
    // A completely blank date is accepted; one left half typed fails.
    if (!u.ValidaFechaRango(firma, "01/01/1950", fin)) return Falla(a, firmaFueraDeRango);
  } else if (firma != kFechaVacia && !vb::ParseDmy(firma)) {
    return Falla(a, "La Fecha de firma del contrato no es válida ");
  }
  if (Completa(vig)) {
    if (!vb::ParseDmy(vig)) return Falla(a, "La Fecha de vigencia del contrato no es Válida");
    if (!u.ValidaFechaRango(vig, "01/01/1950", fin)) return Falla(a, "La Fecha de vigencia No es Válida ");
  } else if (vig != kFechaVacia && !vb::ParseDmy(vig)) {
    return Falla(a, "La Fecha de vigencia del contrato no es válida ");
  }
  // Year, month and day have fixed widths, so comparing the texts compares the dates: 05/03/2001
  // becomes 20010305. Equal dates pass.
  if (Clave(vig) < Clave(firma)) return Falla(a, "La fecha de vigencia debe ser mayor a la de firma.");
  return true;
}

bool Plazo(AnexoMH& a) {
  const std::string t = vb::Trim(a.Texto(4));
  // The term is optional; once filled, 0 and anything above 99 are refused.
  if (t.empty()) return true;
  const double v = vb::Val(t);
  if (v == 0 || v > 99) return Falla(a, "El Plazo de Duración del Convenio (Años) debe ser entre 1 y 99.", 4);
  return true;
}

bool AlgunoLleno(AnexoMH& a, const std::vector<int>& cajas) {
  // A box with 0 counts as filled; only blanks do not.
  for (int c : cajas)
    if (!Blanco(a.Texto(c))) return true;
  return Falla(a, "Debe registrar Información en el Estado de Ganancias y Pérdidas.");
}

bool Amazonia(AnexoMH& a) {
  const CajasRenta& c = a.Descriptor().renta;
  // With an income of 1,000, an investment of 200 passes (1,000 < 1,000 is false) and 201 fails
  // (1,000 < 1,005). Whole numbers keep the limit exact.
  const long long t = Unidades(a.Texto(c.totalRenta));
  const long long inv = std::llabs(Unidades(a.Texto(c.amazonia)));
  // 0.2 x T < A, in whole numbers: T < 5 x A.
  if (t > 0 && inv > 0 && t < 5 * inv)
    return Falla(a,
                 "El valor de Inversión en la Amazonía no debe ser  mayor al 20% del Total de la Renta Imponible.");
  return true;
}

bool Tasa(AnexoMH& a) {
  const int caja = a.Descriptor().renta.tasa;
  const std::string t = vb::Trim(a.Texto(caja));
  if (t.empty()) return Falla(a, "Debe registrar la tasa del impuesto a la renta aplicada.", caja);
  // Exactly 100 is accepted. Text that is no number is judged by what Val reads from it.
  if (vb::ToNumber(t).value_or(vb::Val(t)) > 100)
    return Falla(a, "La tasa del Tasa del Impto a la Renta aplicada no puede ser mayor a 100", caja);
  return true;
}

bool Lleno(AnexoMH& a, int caja, int foco) {
  if (Blanco(a.Texto(caja))) return Falla(a, "Debe registrar datos en el balance.", foco);
  return true;
}

bool Balance(AnexoMH& a) {
  if (Blanco(a.Texto(5)) || Blanco(a.Texto(6)) || Blanco(a.Texto(7)))
    return Falla(a, "Debe registrar Activo, pasivo y patrimonio.", 5);
  // Read with their sign, because assets and equity may be negative: liabilities of 150 and equity
  // of -50 match assets of 100.
  const auto v = [&](int n) { return Unidades(vb::Trim(a.Texto(n))); };
  if (v(6) + v(7) != v(5)) return Falla(a, "El Activo debe ser igual al pasivo más patrimonio.", 5);
  return true;
}

bool SistemaElegido(AnexoMH& a) {
  // `bobliga` is kept up to date by SistemaPerdida; when the choice is optional, leaving it open
  // passes.
  if (a.bobliga && a.Sistema() < 0) return Falla(a, "Se debe indicar el sistema de arrastre de pérdidas.");
  return true;
}

}  // namespace revisa

}  // namespace anexos
