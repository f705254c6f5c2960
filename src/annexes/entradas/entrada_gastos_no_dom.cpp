#include "entrada_gastos_no_dom.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "combo_box.h"
#include "cutilitario.h"
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "recordset.h"
#include "shared_state.h"
#include "tabla_codigos.h"
#include "vb.h"
#include "ventanas.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;

// The base share of a service whose base the user types.
constexpr std::string_view kBaseTecleada = "999.99";

std::string Ancho(std::string_view texto, std::size_t n) { return vb::Left(std::string(texto) + vb::Space(n), n); }

bool PaisAparte(std::string_view pais) {
  const std::string p = vb::Trim(pais);
  return p == "9764" || p == "9211" || p == "9149";
}

// The chosen service's item ("" with none chosen).
std::string Item(F f) { return f.Item("cboGastos"); }

// The services of code table 842 in code order, their percentages as the country allows.
void CargaComboGastos(ui::ComboBox& l, std::string_view pais) {
  l.Clear();
  for (const esquema::FilaCodigo& fila : esquema::TablaCodigos(*goBaseDatos, "842").Filas())
    l.AddItem(ItemServicio(fila.argumento, fila.funcion, pais));
}

// The base: the percentage of the expense.
void CalculaBase(FrmEntradaDetalle& f) {
  f.PonTexto("txtBaseImp", Porcion(vb::Val(f.Trim("txtTasa")), f.Texto("txtGastoCosto")));
}

// After a change of the expense or of the percentage (`deTasa`): a percentage above 100 becomes
// 100 (its change runs this again); without a rate the base needs both boxes; a base the user
// types is left alone; otherwise the base follows.
void ReglaBase(FrmEntradaDetalle& f, bool deTasa) {
  if (f.bLimpiando) return;
  if (deTasa) {
    const std::string t = f.Trim("txtTasa");
    if (!t.empty() && vb::Val(t) > 100) return f.PonTexto("txtTasa", "100");
  }
  const std::string item = Item(f);
  if (TasaDelItem(item).empty()) {
    if (f.Trim("txtGastoCosto").empty() || f.Trim("txtTasa").empty()) return f.PonTexto("txtBaseImp", "");
  } else if (BaseDelItem(item) == kBaseTecleada) {
    return;
  }
  CalculaBase(f);
}

// After a change of the base: the tax at the service's rate, when it has one (else typed).
void ReglaTributo(FrmEntradaDetalle& f) {
  if (f.bLimpiando) return;
  const std::string r = TasaDelItem(Item(f));
  if (!r.empty()) f.PonTexto("txtTributo", Porcion(vb::Val(r), f.Texto("txtBaseImp")));
}

// A service chosen: its name shown; the boxes the user types opened, the others shut, and what
// follows from the percentages computed. While the window clears itself the boxes stay as the
// last service left them.
void ServicioElegido(FrmEntradaDetalle& f) {
  const std::string item = Item(f);
  documento::AnchoParaElegidos(f, "cboGastos", "lblGastos", [](std::string_view i) { return vb::Mid(i, 18, 70); });
  f.PonTexto("lblGastos", vb::RTrim(vb::Mid(item, 18, 70)));
  if (f.bLimpiando) return;
  const std::string p = BaseDelItem(item);
  if (p.empty()) {
    // The user types the percentage and the tax.
    f.Estado("txtTasa", true);
    f.PonTexto("txtTasa", "");
    f.PonTexto("txtBaseImp", "");
    f.Estado("txtBaseImp", false, true);
    f.Estado("txtTributo", true);
    f.PonTexto("txtTributo", "");
  } else if (p == kBaseTecleada) {
    // The user types the base; the tax too where the country has no rate.
    f.Estado("txtTasa", false, true);
    f.PonTexto("txtTasa", "");
    f.PonTexto("txtBaseImp", "");
    f.Estado("txtBaseImp", true);
    f.PonTexto("txtTributo", "");
    const bool aparte = PaisAparte(f.Miembro("sCodPais"));
    f.Estado("txtTributo", aparte, !aparte);
  } else {
    f.Estado("txtTasa", false, f.Bloqueado("txtTasa"));
    f.PonTexto("txtTasa", vb::NumberText(vb::Val(p)));
    f.Estado("txtBaseImp", false, true);
    f.PonTexto("txtBaseImp", "");
    CalculaBase(f);
    f.Estado("txtTributo", false, true);
  }
}

// Enter moves on; digits, Backspace and (with `decimales`) one point.
void Teclas(ui::TextBox& t, bool decimales, int& k) {
  if (EnterMueve(k)) return;
  if (decimales && k == '.' && t.Text().find('.') != std::string::npos) {
    k = 0;
    return;
  }
  k = goUtil->FiltraNumerico(k, decimales, false, false);
}

// A box shut until a service opens it.
void Cerrada(ui::TextBox& t) {
  t.SetEnabled(false);
  t.SetLocked(true);
  FondoBoton(&t);
}

// On gaining the focus: that many characters, the text without groups.
void AlEntrar(ui::TextBox& t, int largo, std::string_view picture) {
  t.GotFocus = [&t, largo, picture] {
    t.SetMaxLength(largo);
    t.SetText(vb::Format(t.Text(), picture));
  };
}
void AlSalir(ui::TextBox& t, int largo, std::string_view picture) {
  t.LostFocus = [&t, largo, picture] {
    t.SetMaxLength(largo);
    t.SetText(vb::Format(t.Text(), picture));
  };
}

void CajaGasto(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [&t](int& k) { Teclas(t, true, k); };
  AlEntrar(t, 12, "############.00");
  AlSalir(t, 15, "###,###,###,###.00");
}

// The percentage, followed by its sign.
void CajaTasa(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [&t](int& k) { Teclas(t, false, k); };
  Cerrada(t);
  auto* g = qobject_cast<QGridLayout*>(t.parentWidget()->layout());
  if (g == nullptr) return;
  int fila = 0, columna = 0, filas = 0, columnas = 0;
  g->getItemPosition(g->indexOf(&t), &fila, &columna, &filas, &columnas);
  g->removeWidget(&t);
  auto* junto = new QWidget(t.parentWidget());
  auto* h = new QHBoxLayout(junto);
  h->setContentsMargins(0, 0, 0, 0);
  h->addWidget(&t);
  auto* signo = new QLabel("%", junto);
  signo->setObjectName("lblPorcentaje");
  QFont letra = signo->font();
  letra.setPointSizeF(letra.pointSizeF() * 1.5);
  signo->setFont(letra);
  h->addWidget(signo);
  g->addWidget(junto, fila, columna, Qt::AlignLeft);
}

void CajaBase(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [&t](int& k) { Teclas(t, true, k); };
  Cerrada(t);
  AlEntrar(t, 12, "############.00");
}

// The tax: after each key 13 characters once it holds a point, else 10.
void CajaTributo(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [&t](int& k) {
    if (k == 13) return Teclas(t, true, k);
    if (k == '.' && t.Text().find('.') != std::string::npos) {
      k = 0;
      return;
    }
    k = goUtil->FiltraNumerico(k, true, false, false);
    t.SetMaxLength(k == '.' || t.Text().find('.') != std::string::npos ? 13 : 10);
  };
  Cerrada(t);
  AlEntrar(t, 13, "#########0.00");
  AlSalir(t, 17, "#,###,###,##0.00");
}

// What a box writes: its text through the picture; an empty box writes no value (the table's
// texts take no empty text).
std::function<jet::Value(F)> Formato(std::string_view control, std::string_view picture) {
  return [control, picture](F f) {
    const std::string texto = vb::Format(f.Trim(control), picture);
    return texto.empty() ? jet::Value() : jet::Value(texto);
  };
}

double Entero(std::string_view texto) { return vb::Val(vb::Format(vb::Trim(texto), "############")); }

bool TasaPedida(F f) { return BaseDelItem(Item(f)) != kBaseTecleada; }

void AlCargar(FrmEntradaDetalle& f) {
  ui::ComboBox& l = *f.Combo("cboGastos");
  CargaComboGastos(l, f.Miembro("sCodPais"));
  ventanas::AnchoListaCombo(&f, l, 85);
  if (ui::Frame* p = f.Panel("fraBase")) {
    p->setFlat(false);
    p->SetCaption("Determinación de la Base Imponible y Tributo");
  }
}

}  // namespace

std::string ItemServicio(std::string_view codigo, std::string_view funcion, std::string_view pais) {
  std::string p = Ancho(vb::Mid(funcion, 71, 6), 6);
  std::string r = Ancho(vb::Mid(funcion, 78, 6), 6);
  if (PaisAparte(pais)) {
    r = vb::Space(6);
    if (vb::Trim(codigo) != "34") p = vb::Space(6);
  }
  return Ancho(codigo, 12) + vb::Space(5) + Ancho(vb::Mid(funcion, 1, 70), 70) + vb::Space(60) + p + vb::Space(5) + r;
}

std::string BaseDelItem(std::string_view item) { return vb::Trim(vb::Mid(item, 148, 6)); }
std::string TasaDelItem(std::string_view item) { return vb::Trim(vb::Mid(item, 159, 6)); }

double ADosDecimales(std::string_view texto) { return vb::Val(vb::Format(vb::Trim(texto), "############.00")); }

std::string Porcion(double porcentaje, std::string_view monto) {
  return vb::Format(porcentaje / 100 * ADosDecimales(monto), "###,###,###,##0.00");
}

const DescriptorEntrada& EntradaGastosNoDom() {
  using namespace ModObjetos::miembros;
  static const DescriptorEntrada d{
      .clave = "frmGastosNoDomDet",
      .ventana = "frmGastosNoDomDet",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel, E("sTipoDoc", 0), E("sNumeroDoc", 1),
                            E("sCodPais", 3)}},
      .titulo = "Gastos incurridos con No domiciliados deducibles de 3ra. Categoría",
      .marco = "Identificación del Servicio Prestado",
      .ayuda = 1042,
      .tabla = "TMPF909GNDOMRRTA",
      .fijas = {{"semana", jet::Value(0), false}},
      .campos =
          {
              {.control = "cboGastos", .etiqueta = "Código :", .tipo = TipoEntrada::Combo, .columna = "cod_denom",
               .clave = true, .marcaCambio = false, .miembro = "sCodServ", .elemento = 2,
               .llena = [](ui::ComboBox& l) { CargaComboGastos(l, ""); }, .codigoItem = CodigoItem::Inicio,
               .alElegir = ServicioElegido},
              {.control = "lblGastos", .etiqueta = "Descripción :", .largo = 70, .marcaCambio = false,
               .prepara = documento::SoloLectura},
              {.control = "txtGastoCosto", .etiqueta = "Gasto :", .largo = 18, .columna = "mto_gasto_costo",
               .derecha = true, .panel = "fraBase", .prepara = CajaGasto,
               .alElegir = [](FrmEntradaDetalle& f) { ReglaBase(f, false); },
               .valor = Formato("txtGastoCosto", "############0.00")},
              {.control = "txtTasa", .etiqueta = "Porcentaje :", .largo = 3, .columna = "mto_tasa", .derecha = true,
               .panel = "fraBase", .prepara = CajaTasa, .alElegir = [](FrmEntradaDetalle& f) { ReglaBase(f, true); },
               .valor = Formato("txtTasa", "############")},
              {.control = "txtBaseImp", .etiqueta = "Base Imponible :", .largo = 18, .columna = "mto_base",
               .derecha = true, .panel = "fraBase", .prepara = CajaBase, .alElegir = ReglaTributo,
               .valor = Formato("txtBaseImp", "############0.00")},
              {.control = "txtTributo", .etiqueta = "Tributo :", .largo = 15, .columna = "mto_retenc",
               .derecha = true, .panel = "fraBase", .prepara = CajaTributo,
               .valor = Formato("txtTributo", "###########0.00")},
          },
      .reglas =
          {
              {[](F f) { return vb::Trim(vb::Left(Item(f), 2)).empty(); }, "Debe seleccionar el servicio.",
               "cboGastos"},
              regla::Requerido("txtGastoCosto", "Debe ingresar el Monto de Gasto-Costo.", "txtGastoCosto"),
              {[](F f) { return Entero(f.Texto("txtGastoCosto")) <= 0; }, "El Monto Gasto-Costo debe ser mayor a 0.",
               "txtGastoCosto"},
              {[](F f) { return TasaPedida(f) && f.Trim("txtTasa").empty(); }, "Debe ingresar el Porcentaje.",
               "txtTasa"},
              {[](F f) {
                 const double t = vb::Val(f.Trim("txtTasa"));
                 return TasaPedida(f) && (t <= 0 || t > 100);
               },
               "El porcentaje debe ser de 1 a 100.", "txtTasa"},
              {[](F f) { return !vb::IsNumeric(f.Texto("txtTributo")); }, "Debe ingresar el Tributo correctamente.",
               "txtTributo"},
          },
      .grabar = "&Aceptar",
      .deMiembros = {{"tipo_doc", "sTipoDoc"}, {"nro_doc", "sNumeroDoc"}},
      .carga =
          {
              .alCargar = AlCargar,
              // The percentage last: a service without percentages recomputes its base from it.
              .ordenCarga = {"txtGastoCosto", "txtBaseImp", "txtTributo", "txtTasa"},
          },
      .alta =
          {
              .accionNueva = 0,
              .duplicado = "El servicio ya se encuentra registrado ",
              .focoLimpio = "cboGastos",
          },
      .cambio =
          {
              .accionCambio = 1,
          },
  };
  return d;
}

}  // namespace anexos
