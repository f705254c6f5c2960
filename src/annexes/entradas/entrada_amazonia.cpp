// frmDetInverAmazoniaIng: one company invested in within the Amazonia, for box 150
// (TMPF909DETVAR, Casilla "150"), by its RUC.
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

}  // namespace

// The RUC is the only key field shown; it is element 1 because the contract gives element 0 to
// sCasilla. The box written to the row does not come from that member but from the fixed column,
// which is "150" for each row. The RUC is checked for presence, then for validity, then against
// the declarant's own, each with its message. The amount has separate rules for an empty text and
// for a zero, so a typed "0" is told apart from nothing typed.
const DescriptorEntrada& EntradaAmazonia() {
  using namespace ModObjetos::miembros;
  // Built at the first call and kept until the program ends, so the returned reference stays good.
  // The declarant's RUC is read inside the rule's lambda, not here, since it can differ from one
  // use of the window to the next.
  static const DescriptorEntrada d{
      .clave = "frmDetInverAmazoniaIng",
      .ventana = "frmDetInverAmazoniaIng",
      .contrato = Terminos{{kRuc, kAccionByte, E("sCasilla", 0), kHistorico, kCorrel}},
      .titulo = "Registro de Inversiones en la Amazonía",
      .marco = "Empresa",
      .ayuda = 1045,
      .tabla = "TMPF909DETVAR",
      .fijas = {{"Casilla", jet::Value(std::string("150"))}},
      .campos =
          {
              // The RUC takes the amount's keys: digits through FiltraNumerico, Enter moves on.
              {.control = "TxtNumDoc", .etiqueta = "Número de RUC :", .largo = 11, .columna = "nro_ruc",
               .escribe = Escribe::Recortado, .clave = true, .derecha = true, .miembro = "sNumRuc", .elemento = 1,
               .prepara = doc::Importe},
              {.control = "TxtRazon", .etiqueta = "Razón Social :", .largo = 40, .columna = "des_razon",
               .escribe = Escribe::Recortado, .prepara = doc::Nombre(true)},
              {.control = "txtMontoInv", .etiqueta = "Monto Invertido :", .largo = 12, .columna = "monto",
               .derecha = true, .prepara = doc::Importe, .valor = doc::ImporteCorto("txtMontoInv")},
          },
      .reglas =
          {
              regla::Requerido("TxtNumDoc", "Registre el número de RUC", "TxtNumDoc"),
              regla::RucValido("TxtNumDoc", "Número de RUC es Invalido", "TxtNumDoc"),
              {[](F f) { return f.Texto("TxtNumDoc") == f.Ruc(); },
               "El Número de RUC no puede ser igual al del declarante", "TxtNumDoc"},
              regla::Requerido("TxtRazon", "Ingrese la Razón Social", "TxtRazon"),
              regla::Requerido("txtMontoInv", "Registre el monto invertido.", "txtMontoInv"),
              regla::DistintoDeCero("txtMontoInv", "El monto invertido debe ser mayor a 0.", "txtMontoInv"),
          },
      .alta =
          {
              .focoTrasLimpiar = true,
          },
  };
  return d;
}

}  // namespace anexos
