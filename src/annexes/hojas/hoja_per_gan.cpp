// frmPerGan: one amount of the declaration broken down into its parts and handed back as their
// total. By the box it serves (nCas): box 476 into the non-taxed and exempt income (boxes 430 and
// 431), box 477 into the taxed and exempt sales of securities (432 and 433), any other into the
// five parts of the legal distribution of income (434 to 438). In the declaration's mode (sTipo
// blank) the parts are cells of gaDistribucion, which the declaration's save stores as boxes;
// in an annex's mode ("M" a mining concession, "H" a hydrocarbon block) the five parts and their
// total are one row of TMPF913DISLEG per concession or block, found by its number.
#include <array>
#include <cmath>

#include "fila_de_trabajo.h"
#include "hoja_casillas.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {
namespace {

constexpr int kPartes = 5;
constexpr Id Monto(int k) { return {"TxtMonto", k}; }
constexpr Id kTotal{"TxtTotal"};
constexpr std::string_view kPicAnexo = "#####,###,###,##0";
constexpr std::string_view kPicColumna = "###########0";

// The columns of the annex's row, by part, and its total.
constexpr std::array<std::string_view, kPartes> kColumnas = {"mto_tra", "mto_com", "mto_pat", "mto_inv", "mto_dis"};
constexpr std::string_view kColumnaTotal = "mto_tot";

struct Desglose {
  int fila;  // gaDistribucion's row
  std::string_view titulo;
  std::array<int, kPartes> casillas;  // 0: the part is not shown
  std::array<std::string_view, kPartes> nombres;
};
constexpr Desglose k476{476, "Otros Ingresos No Gravados", {430, 431}, {"Ingresos Inafectos", "Ingresos Exonerados"}};
constexpr Desglose k477{
    477, "Enajenación de Valores y Bienes Muebles", {432, 433}, {"Ingresos Afectos", "Ingresos Exonerados"}};
constexpr Desglose kDistribucion{
    486,
    "Distribución Legal de la Renta",
    {434, 435, 436, 437, 438},
    {"Participación de los Trabajadores", "Participación Comunidad Laboral",
     "Participación Patrimonial de los Trabajadores", "Investigación Científica y Tecnológica",
     "Distribución Legal de la Renta Neta, ACM "}};

const Desglose& DesgloseDe(const HojaCasillas& h) {
  const auto nCas = static_cast<int>(h.Numero("nCas"));
  return nCas == 476 ? k476 : nCas == 477 ? k477 : kDistribucion;
}
int Partes(const HojaCasillas& h) { return &DesgloseDe(h) == &kDistribucion ? kPartes : 2; }
bool DeAnexo(const HojaCasillas& h) { return !vb::Trim(h.Texto("sTipo")).empty(); }

// The total of the parts shown; empty while every one of them is.
void Suma(HojaCasillas& h) {
  double suma = 0;
  bool alguna = false;
  for (int k = 0; k < Partes(h); ++k) {
    alguna |= !h.Texto(Monto(k)).empty();
    suma += h.Valor(Monto(k));
  }
  h.SetTexto(kTotal, alguna ? vb::Format(suma, kPicMuestra) : std::string());
}

esquema::Filas Distribuciones(jet::Database& db, const DatosDeclaracion& dd) {
  return dd.Filas(db, "F913DISLEG", esquema::Copia::Trabajo);
}

// The concession's or block's row is found by its number alone, for loading, storing and
// deleting alike.
esquema::Igualdades DeLaConcesion(const HojaCasillas& h) {
  return {{"num_conc_lote", jet::Value(h.Texto("sNumLote_Con"))}};
}

std::string Magnitud(const jet::Value& v) {
  if (v.isNull() || v.toText().empty()) return {};
  return vb::Format(std::fabs(Importe(v.toText())), kPicAnexo);
}

void CargaDatos(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& dd) {
  jet::Recordset rs = Distribuciones(db, dd).Lista("*", DeLaConcesion(h));
  if (rs.Eof()) return;
  std::array<std::string, kPartes> partes;
  for (int k = 0; k < kPartes; ++k)
    partes[static_cast<std::size_t>(k)] = Magnitud(rs[kColumnas[static_cast<std::size_t>(k)]]);
  for (int k = 0; k < kPartes; ++k) h.SetTexto(Monto(k), partes[static_cast<std::size_t>(k)]);
}

void Carga(HojaCasillas& h, jet::Database& db, const DatosDeclaracion& dd) {
  const Desglose& g = DesgloseDe(h);
  h.SetTitulo(std::string(g.titulo));
  for (int k = 0; k < kPartes; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool muestra = g.casillas[i] != 0;
    for (const Id id : {Id{"lblCas", k}, Id{"lblCas", kPartes + k}, Monto(k)}) h.SetVisible(id, muestra);
    if (!muestra) continue;
    h.SetRotulo({"lblCas", k}, DeAnexo(h) ? std::string() : std::to_string(g.casillas[i]));
    h.SetRotulo({"lblCas", kPartes + k}, std::string(g.nombres[i]));
  }
  if (&g != &kDistribucion) {
    h.SetVisible({"lblTip", 0}, false);
    h.SetVisible({"lblTip", 1}, false);
  }
  if (&g == &kDistribucion && DeAnexo(h)) {
    CargaDatos(h, db, dd);
  } else {
    for (int k = 0; k < Partes(h); ++k)
      h.SetTexto(Monto(k), gaDistribucion(g.fila, g.casillas[static_cast<std::size_t>(k)]));
  }
  if (h.Historico()) {
    for (int k = 0; k < kPartes; ++k) h.SetEstado(Monto(k), Estado::Bloqueado);
  }
}

// The declaration's mode leaves the parts' texts in their cells; an annex's mode deletes the
// concession's row when every part is empty, else adds or updates it, in one transaction.
void Graba(const HojaCasillas& h, jet::Database& db, const DatosDeclaracion& dd) {
  const Desglose& g = DesgloseDe(h);
  if (!(&g == &kDistribucion && DeAnexo(h))) {
    for (int k = 0; k < Partes(h); ++k)
      gaDistribucion(g.fila, g.casillas[static_cast<std::size_t>(k)]) = h.Texto(Monto(k));
    return;
  }
  jet::Transaction transaccion(db);
  esquema::Filas filas = Distribuciones(db, dd);
  const esquema::Igualdades donde = DeLaConcesion(h);
  bool vacia = true;
  for (int k = 0; k < kPartes; ++k) vacia &= h.Texto(Monto(k)).empty();
  if (vacia) {
    filas.Borra(donde);
  } else {
    esquema::Igualdades valores;
    for (int k = 0; k < kPartes; ++k)
      valores.emplace_back(std::string(kColumnas[static_cast<std::size_t>(k)]),
                           ColumnaDeTexto(h.Texto(Monto(k)), kPicColumna));
    valores.emplace_back(std::string(kColumnaTotal), ColumnaDeTexto(h.Texto(kTotal), kPicColumna));
    ActualizaOAnade(filas, donde, valores,
                    {{"nro_anexo", jet::Value(static_cast<int>(vb::Val(vb::Trim(h.Texto("sNumAnexo")))))}});
  }
  transaccion.Commit();
}

Miembro Total(const HojaCasillas& h) { return h.Texto(kTotal); }
Miembro Entrante(const HojaCasillas& h) { return MagnitudEnDigitos(h.Texto("TotIni")); }

DescriptorHoja Construye() {
  using namespace ModObjetos::miembros;
  DescriptorHoja d{
      .clave = "frmpergan",
      .ventana = "frmPerGan",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel, {"nCas", Fuente::TotalEntero16}, E("TotIni", 0),
                            E("sNumAnexo", 1), E("sNumLote_Con", 2), E("sTipo", 3)},
                           Da::STotal},
      .titulo = "Distribución Legal de la Renta",
      .ayuda = 1037,
      .rotulos = {{{"lblTip", 0}, "Tipo de Distribución de la Renta", EstiloRotulo::Casilla, 0, 0},
                  {{"lblTip", 1}, "Monto", EstiloRotulo::Casilla, 0, 1},
                  {{"Label1", 0}, "Total", EstiloRotulo::Derecha, 2, 0}},
      .campos = {},
      .rangos = {},
      .picCarga = {},
      .calcula = Suma,
      .reglas = {},
      .enviada = {Estado::Bloqueado, true},
      .aceptar = {{"CmdGrabar"}, "&Aceptar"},
      .salir = {{"cmdCancelar"}, "&Cancelar"},
      // A text member; what it holds is the hooks' below.
      .resultado = {"sTotal", kTotal, kPicMuestra},
      .paginas = {{"fraDeduccion"}, {}, 1, 0, 2},
      .carga = Carga,
      .graba = Graba,
      .alAceptar = Total,
      .alSalir = Entrante,
  };
  for (int k = 0; k < kPartes; ++k) {
    d.rotulos.push_back({{"lblCas", k}, "", EstiloRotulo::Casilla, k, 0, 1, 1, 1});
    d.rotulos.push_back({{"lblCas", kPartes + k}, "", EstiloRotulo::Descripcion, k, 1, 1, 1, 1});
    d.campos.push_back({.id = Monto(k), .fila = k, .columna = 2, .pictures = kPicturesImporte, .pagina = 1});
  }
  d.campos.push_back({.id = kTotal, .tipo = TipoCampo::Total, .fila = 2, .columna = 1});
  return d;
}

}  // namespace

const DescriptorHoja& HojaPerGan() {
  static const DescriptorHoja kHoja = Construye();
  return kHoja;
}

}  // namespace anexos
