// frmNoDomic: one non-domiciled beneficiary of expenses above three tax units, written at once
// into the stored table F909NODOMIC (it has no working copy), with its row control code. Action
// 0 adds one beneficiary and closes; action 1 changes the one the declaration form's list put in
// the non-domiciled globals. A new entry abandoned after an edit also drops the working expense
// rows of the typed document, unless a stored beneficiary still owns them.
#include "entrada_documento.h"
#include "mod_funciones_generales.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

bool Letra(int k) { return (k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || (k >= '0' && k <= '9'); }

// A box whose keys go through FiltraTecla and then the window's own test; Enter moves on.
std::function<void(FrmEntradaDetalle&, ui::TextBox&)> Teclas(bool (*admite)(int)) {
  return [admite](FrmEntradaDetalle&, ui::TextBox& t) {
    t.KeyPress = [admite](int& k) {
      if (EnterMueve(k)) return;
      k = goUtil->FiltraTecla(k);
      if (!(admite(k) || k == 8)) k = 0;
    };
  };
}
bool EnTipo(int k) { return Letra(k) || k == ' '; }
bool EnNumero(int k) { return Letra(k); }
bool EnNombre(int k) { return Letra(k) || k == ' ' || k == 209; }

void CajaTipo(FrmEntradaDetalle& f, ui::TextBox& t) {
  Teclas(EnTipo)(f, t);
  t.LostFocus = [&t] { t.SetText(vb::Trim(t.Text())); };
}

// The amount without separators (as the box shows it while it has the focus).
std::string Monto(F f) {
  std::string m = vb::Trim(f.Texto("txtSinRetencion"));
  std::erase(m, ',');
  return m;
}

// The amount: 12 characters without separators while it has the focus, 15 with them after.
void CajaImporte(FrmEntradaDetalle& f, ui::TextBox& t) {
  doc::Importe(f, t);
  t.GotFocus = [&t] {
    t.SetMaxLength(12);
    std::string m = t.Text();
    std::erase(m, ',');
    t.SetText(vb::Trim(m).empty() ? std::string() : vb::Format(m, "###########0"));
  };
  t.LostFocus = [&t] {
    t.SetMaxLength(15);
    std::string m = t.Text();
    std::erase(m, ',');
    t.SetText(vb::Trim(m).empty() ? std::string() : vb::Format(m, "###,###,###,##0"));
  };
}

// The chosen country's name beside the list.
void PaisElegido(FrmEntradaDetalle& f) {
  ui::ComboBox* l = f.Combo("cboPais");
  f.PonTexto("lblPais", l->ListIndex() < 0 ? std::string() : vb::Trim(vb::Left(l->List(l->ListIndex()), 170)));
}

// The beneficiary to change, as the declaration form's list showed it.
void CargaElegido(FrmEntradaDetalle& f) {
  f.PonTexto("txtTipoDoc", f.Miembro("sTipoDoc"));
  f.PonTexto("txtNumDoc", f.Miembro("sNumDoc"));
  f.PonTexto("TxtBeneficiario", f.Miembro("sBeneficiario"));
  f.Elige("cboPais", vb::Trim(f.Miembro("sPais")));
  f.PonTexto("txtDireccion", f.Miembro("sDireccion"));
  const std::string retencion = f.Miembro("sRetencion");
  f.PonTexto("txtSinRetencion", retencion.empty() ? std::string("0") : retencion);
}

// A new entry abandoned: the working expense rows of the typed document go, unless a stored
// beneficiary of that document still owns them.
void DescartaGastos(FrmEntradaDetalle& f) {
  const esquema::Igualdades documento = {{"tipo_doc", jet::Value(f.Texto("txtTipoDoc"))},
                                         {"nro_doc", jet::Value(f.Texto("txtNumDoc"))}};
  try {
    const esquema::ClaveDeclaracion clave = f.Modelo().Clave();
    jet::Database& db = f.Modelo().Base();
    if (esquema::Filas(db, "F909NODOMIC", clave, esquema::Copia::Clave).Cuenta(documento) > 0) return;
    FilasDetalle(db, "TMPF909GNDOMRRTA", clave, f.Avisos()).Borra(documento);
  } catch (const jet::Error& e) {
    ModFuncionesGenerales::MuestraErrorBD(e.number(), e.description(), "Error al Ejecutar Sentencia SQL");
  }
}

}  // namespace

const DescriptorEntrada& EntradaNoDomiciliados() {
  using namespace ModObjetos::miembros;
  static const DescriptorEntrada d{
      .clave = "frmNoDomic",
      .ventana = "frmNoDomic",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, {"sTipoDoc", Fuente::Entrega},
                            {"sNumDoc", Fuente::Entrega}, {"sBeneficiario", Fuente::Entrega},
                            {"sPais", Fuente::Entrega}, {"sDireccion", Fuente::Entrega},
                            {"sRetencion", Fuente::Entrega}}},
      .titulo = "Gastos realizados con no domiciliados deducibles de 3era Categoría",
      .marco = "Datos del no domiciliado",
      .ayuda = 1042,
      .tabla = "F909NODOMIC",
      .fijas = {{"Semana", jet::Value(0), false}},
      .campos =
          {
              {.control = "txtTipoDoc", .etiqueta = "Tipo de Documento  :", .largo = 15, .columna = "tipo_doc",
               .clave = true, .prepara = CajaTipo},
              {.control = "txtNumDoc", .etiqueta = "Número de Documento :", .largo = 15, .columna = "nro_doc",
               .clave = true, .prepara = Teclas(EnNumero)},
              {.control = "TxtBeneficiario", .etiqueta = "Beneficiario", .largo = 25, .columna = "Beneficiario",
               .prepara = Teclas(EnNombre)},
              {.control = "cboPais", .etiqueta = "País :", .tipo = TipoEntrada::Combo, .columna = "cod_pais",
               .llena = doc::Paises(), .alElegir = PaisElegido},
              {.control = "lblPais", .marcaCambio = false, .prepara = doc::SoloLectura},
              {.control = "txtDireccion", .etiqueta = "Dirección :", .largo = 30, .columna = "direccion",
               .prepara = Teclas(EnNombre)},
              {.control = "txtSinRetencion", .etiqueta = "No Sujeto a Retención :", .largo = 15,
               .columna = "No_retencion", .derecha = true, .prepara = CajaImporte,
               .valor = [](F f) {
                 const std::string m = Monto(f);
                 return jet::Value(m.empty() ? std::string("0") : vb::Format(m, "###########0"));
               }},
          },
      .reglas =
          {
              regla::Requerido("txtTipoDoc", "Ingrese el tipo de documento.", "txtTipoDoc"),
              regla::Requerido("txtNumDoc", "Ingrese el número de documento.", "txtNumDoc"),
              regla::Requerido("TxtBeneficiario", "Ingrese el beneficiario.", "TxtBeneficiario"),
              regla::Elegido("cboPais", "Ingrese el País.", "cboPais"),
              regla::Requerido("txtDireccion", "Ingrese la dirección.", "txtDireccion"),
              {[](F f) { return Monto(f).empty() || vb::Val(Monto(f)) == 0; },
               "Debe ingresar el monto no Sujeto a retención.", "txtSinRetencion"},
              // Whole units against three tax units of the fiscal year: three exactly is refused.
              {[](F f) { return !(vb::Val(vb::Format(Monto(f), "#############")) > 3 * doc::UitVigente()); },
               "El monto No sujeto a retención debe ser mayor a 3 UIT.", "txtSinRetencion"},
          },
      .grabar = "&Aceptar",
      .calculadas = {{"retencion", [](F) { return jet::Value(std::string("0")); }},
                     {"mto_retenido", [](F) { return jet::Value(std::string("0")); }}},
      .numeroControl = 7,
      .carga =
          {
              .cargaFila = CargaElegido,
          },
      .alta =
          {
              .accionNueva = 0,
              .duplicado = "Ya se registró el gasto.",
              .focoDuplicado = "TxtBeneficiario",
              .cierraTrasGrabar = [](FrmEntradaDetalle&) { return true; },
          },
      .cambio =
          {
              .accionCambio = 1,
              .filaAusente = "El gasto ya no está registrado: no se grabaron los cambios.",
          },
      .salida =
          {
              .pregunta = "¿Los datos han sido modificados, desea guardar los cambios?",
              .alDescartar = DescartaGastos,
          },
  };
  return d;
}

}  // namespace anexos
