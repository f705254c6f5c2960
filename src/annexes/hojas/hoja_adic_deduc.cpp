// frmAdicDeduc, the row dialog of the worksheets of boxes 103 and 105 (hoja_adic_deduc.h).
#include "hoja_adic_deduc.h"

#include <cmath>

#include "fila_de_trabajo.h"
#include "hoja_casillas.h"
#include "vb.h"

namespace anexos {

// A base is absent only when its text is empty, so "0" counts as present: "0" against "700" takes
// the difference and gives 700. The magnitude drops the sign, so 1500 against 2700 and 2700
// against 1500 both give "1,200".
std::string CalcularMonto(std::string_view baseContable, std::string_view baseTributaria) {
  const bool contable = !baseContable.empty(), tributaria = !baseTributaria.empty();
  if (contable && tributaria)
    return vb::Format(std::fabs(Importe(baseContable) - Importe(baseTributaria)), kPicMuestra);
  if (contable) return vb::Format(baseContable, kPicEdicion);
  if (tributaria) return vb::Format(baseTributaria, kPicEdicion);
  return {};
}

namespace {

constexpr Id kContable{"TxtMonto", 0}, kTributaria{"TxtMonto", 1}, kMonto{"TxtMonto", 2};
constexpr Id kTemporal{"ChkElegir", 0}, kPermanente{"ChkElegir", 1};

// An annex other than "103" counts as a deduction here; the result only picks the word Estados
// puts in its messages.
bool Adicion(const HojaCasillas& h) { return h.Texto("sNumAnexo") == "103"; }

// The accounting base takes input only for a temporary difference; a permanent one is the tax
// base alone.
void BaseContableDePermanente(HojaCasillas& h) {
  // The text has to go as well as the input: Estados refuses a permanent difference while the
  // accounting base holds anything.
  h.SetTexto(kContable, "");
  h.SetEstado(kContable, Estado::Deshabilitado);
}

// The amount refresh, after every change of a box.
void Refresca(HojaCasillas& h) {
  if (h.Marcada(kTemporal)) {
    h.SetEstado(kContable, Estado::Editable);
    h.SetTexto(kMonto, CalcularMonto(h.Texto(kContable), h.Texto(kTributaria)));
  } else if (h.Marcada(kPermanente)) {
    BaseContableDePermanente(h);
    h.SetTexto(kMonto, h.Texto(kTributaria));
  } else if (h.Texto(kContable).empty() && h.Texto(kTributaria).empty()) {
    // With no kind ticked the amount empties only once both bases are empty; while either holds
    // text it keeps its last value.
    h.SetTexto(kMonto, "");
  }
}

// The kind choice: the two boxes exclude each other; unticking changes nothing else.
void Elige(HojaCasillas& h, Id opcion) {
  if (!h.Marcada(opcion)) return;
  if (opcion == kTemporal) {
    h.SetMarcada(kPermanente, false);
    h.SetEstado(kContable, Estado::Editable);
    // Works the amount out at once, since ticking need not change a base: coming from a permanent
    // 800, the accounting base is empty and CalcularMonto returns the lone "800".
    h.SetTexto(kMonto, CalcularMonto(h.Texto(kContable), h.Texto(kTributaria)));
  } else {
    h.SetMarcada(kTemporal, false);
    BaseContableDePermanente(h);
    // Bases of 500 and 800 give 300 as temporary; as permanent the 500 is cleared and the amount
    // becomes the tax base's 800. Ticking temporary again does not bring the 500 back.
    h.SetTexto(kMonto, h.Texto(kTributaria));
  }
}

// Aceptar's states in order: the first that holds refuses with its message, or lets it store.
std::optional<std::string> Estados(const HojaCasillas& h) {
  const std::string w = Adicion(h) ? "Adición" : "Deducción";
  const bool contable = !h.Texto(kContable).empty(), tributaria = !h.Texto(kTributaria).empty(),
             monto = !h.Texto(kMonto).empty();
  if (h.Marcada(kTemporal)) {
    if (!contable) return "Debe ingresar Base Contable";
    if (!tributaria) return "Debe ingresar Base Tributaria";
    if (!monto) return "Monto " + w + " debe ser mayor a Cero";
    // The test is on the bases, and both must be zero to refuse: 0 and 0 stop here, 0 and 700
    // pass.
    if (Importe(h.Texto(kContable)) == 0 && Importe(h.Texto(kTributaria)) == 0)
      return "Monto " + w + " debe ser mayor a Cero";
    return std::nullopt;
  }
  if (h.Marcada(kPermanente)) {
    if (contable) return "No debe haber valor en el Monto contable";
    if (!tributaria) return "Debe ingresar Base Tributaria";
    if (!monto) return "No se ha registrado Monto " + w;
    if (Importe(h.Texto(kMonto)) == 0) return "Monto " + w + " debe ser mayor a 0";
    if (Importe(h.Texto(kTributaria)) == 0) return "Monto Tributario debe ser mayor a 0";
    return std::nullopt;
  }
  // Deleting a stored row therefore takes unticking the kind and clearing both bases, which
  // empties the locked amount through Refresca; a ticked kind with an empty amount was already
  // refused above.
  if (contable || tributaria || monto) return "Si ha ingresado algun monto debe elegir entre Temporal o Permanente";
  return std::nullopt;  // nothing entered: the stored row is deleted
}

esquema::Filas Detalle(jet::Database& db, const DatosDeclaracion& dd) {
  return dd.Filas(db, "F917ADICDEDUC", esquema::Copia::Trabajo);
}

// Names the one row of this dialog by annex and box. The box goes in exactly as passed while the
// annex is trimmed; ActualizaOAnade copies both values into a row it adds, so a later load finds
// it by the same condition.
esquema::Igualdades DeLaFila(const HojaCasillas& h) {
  return {{"anexo", jet::Value(vb::Trim(h.Texto("sNumAnexo")))}, {"casilla", jet::Value(h.Texto("sCasilla"))}};
}

// The captions of the annex, then the stored row (kind first, then the bases and the amount,
// each change running the amount refresh). A sent copy shows its row as the working copy holds it.
void CargaDatos(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& dd) {
  const std::string anexo = h.Texto("sNumAnexo");
  if (anexo == "103" || anexo == "105") {
    h.SetTitulo((anexo == "103" ? "Adiciones - " : "Deducciones - ") + std::string("Asistente Casilla ") + anexo);
    h.SetRotulo({"Label1", 2}, anexo == "103" ? "MONTO ADICION" : "MONTO DEDUCCION");
  }
  h.SetRotulo({"lblBienes"}, h.Texto("sTipoAdicDeduc"));
  // The values are copied out so that the recordset is gone before the boxes change and their
  // refresh runs.
  std::string tipo, textos[3];
  bool hay = false;
  {
    jet::Recordset rs = Detalle(db, dd).Lista("tipo, mto_base_cont, mto_base_trib, mto_adic_deduc", DeLaFila(h));
    if (!rs.Eof()) {
      hay = true;
      tipo = rs["tipo"].toText();  // Null reads ""
      const char* columnas[3] = {"mto_base_cont", "mto_base_trib", "mto_adic_deduc"};
      for (int i = 0; i < 3; ++i) textos[i] = rs[columnas[i]].toText();
    }
  }
  if (!hay) return;
  // The kind must be ticked before the bases arrive, because Refresca chooses its branch by it:
  // under a permanent one it empties the accounting base and copies the tax base to the amount.
  if (tipo == "T")
    h.SetMarcada(kTemporal, true);
  else if (tipo == "P")
    h.SetMarcada(kPermanente, true);
  h.SetTexto(kContable, textos[0]);
  h.SetTexto(kTributaria, textos[1]);
  h.SetTexto(kMonto, textos[2]);
}

// Deletes the row when the amount is empty, else adds or updates it; one transaction.
void GrabaDatos(const HojaCasillas& h, jet::Database& db, const DatosDeclaracion& dd) {
  jet::Transaction transaccion(db);
  esquema::Filas filas = Detalle(db, dd);
  const esquema::Igualdades donde = DeLaFila(h);
  // Estados lets an empty amount through only when no kind is ticked and both bases are empty, so
  // this deletes for an emptied dialog alone.
  if (h.Texto(kMonto).empty()) {
    filas.Borra(donde);
  } else {
    const std::string tipo = h.Marcada(kTemporal) ? "T" : h.Marcada(kPermanente) ? "P" : "";
    ActualizaOAnade(filas, donde,
                    {{"tipo", ColumnaDeTexto(tipo)},
                     {"mto_base_cont", ColumnaDeTexto(h.Texto(kContable), kPicEdicion)},
                     {"mto_base_trib", ColumnaDeTexto(h.Texto(kTributaria), kPicEdicion)},
                     {"mto_adic_deduc", ColumnaDeTexto(h.Texto(kMonto), "##########")},
                     {"cnumero", jet::Value("0")}});
  }
  transaccion.Commit();
}

Miembro Monto(const HojaCasillas& h) { return h.Texto(kMonto); }
// Leaving returns the total the dialog was opened with, whatever has been typed since.
Miembro Entrante(const HojaCasillas& h) { return MagnitudEnDigitos(h.Texto("TotIni")); }

// Ties the functions above to the worksheet as hooks. The amount box is locked against typing, so
// its text comes from Refresca, Elige and CargaDatos; the kind boxes go through Elige.
DescriptorHoja Construye() {
  using namespace ModObjetos::miembros;
  constexpr Pictures kLibre = kPicturesImporte;
  DescriptorHoja d{
      .clave = "frmAdicDeduc",
      .ventana = "frmAdicDeduc",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, {"TotIni", Fuente::Total},
                            {"sCasilla", Fuente::Casilla}, E("sNumAnexo", 0), E("sTipoAdicDeduc", 1)},
                           Da::STotal},
      .titulo = "Adiciones y Deducciones",
      .rotulos = {{{"lblBienes"}, "", EstiloRotulo::Casilla, 0, 0, 4},
                  {{"Label1", 3},
                   "                ELEGIR                Temporal / Permanente",
                   EstiloRotulo::Cabecera, 0, 0, 1, 1, 1},
                  {{"Label1", 0}, "BASE CONTABLE", EstiloRotulo::Cabecera, 0, 1, 1, 1, 1},
                  {{"Label1", 1}, "BASE TRIBUTARIA", EstiloRotulo::Cabecera, 0, 2, 1, 1, 1},
                  {{"Label1", 2}, "MONTO ADICION", EstiloRotulo::Cabecera, 0, 3, 1, 1, 1},
                  {{"Label2"}, "", EstiloRotulo::Descripcion, 1, 0, 1, 1, 1}},
      .campos = {{.id = kContable, .fila = 1, .columna = 1, .pictures = kLibre, .pagina = 1},
                 {.id = kTributaria, .fila = 1, .columna = 2, .pictures = kLibre, .pagina = 1},
                 {.id = kMonto, .fila = 1, .columna = 3, .pictures = kLibre, .estado = Estado::Bloqueado, .pagina = 1}},
      .rangos = {},
      .picCarga = {},
      .calcula = Refresca,
      .reglas = {{Estados}},
      .enviada = {Estado::Editable, true},
      .aceptar = {{"CmdGrabar"}, "&Aceptar"},
      .salir = {{"cmdCancelar"}, "&Cancelar"},
      // A text member; what it holds is the hooks' below.
      .resultado = {"sTotal", kMonto, kPicEdicion},
      .paginas = {{"fraDeduccion"}, {}, 1, 0, 4},
      .opciones = {{kTemporal, "Temporal", 1, 0, 1}, {kPermanente, "Permanente", 2, 0, 1}},
      .marca = Elige,
      .iconoReglas = Icono::Exclamacion,
      .carga = CargaDatos,
      .graba = GrabaDatos,
      .alAceptar = Monto,
      .alSalir = Entrante,
  };
  return d;
}

}  // namespace

// The descriptor is built on the first call and lives until the program ends, so callers may keep
// the reference.
const DescriptorHoja& HojaAdicDeduc() {
  static const DescriptorHoja kHoja = Construye();
  return kHoja;
}

}  // namespace anexos
