// frmDetalleFuenteExt: the tax paid abroad in one country, for box 123 (TMPF909RTAFTEEXT,
// casilla "123"), by the country's code.
#include "entrada_documento.h"
#include "reglas_entrada.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

}  // namespace

// The window is described purely as data: the country list, the amount box and its written value
// come from doc helpers, the checks from regla. The rules list the country first, then a missing
// amount, then a zero one, so an empty box has its own message ahead of the one for zero.
const DescriptorEntrada& EntradaFuenteExt() {
  using namespace ModObjetos::miembros;
  // Built on the first call and kept until the program ends. Designated initialisers must follow
  // the declaration order of DescriptorEntrada's members, so a new entry has to go in its declared
  // place.
  static const DescriptorEntrada d{
      .clave = "frmDetalleFuenteExt",
      .ventana = "frmDetalleFuenteExt",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}},
      .titulo = "Registro Inversiones en el Extranjero",
      .marco = "Detalle de la Inversión en el Extranjero",
      .ayuda = 1032,
      .tabla = "TMPF909RTAFTEEXT",
      .fijas = {{"casilla", jet::Value(std::string("123"))}},
      .campos =
          {
              {.control = "cboPais", .etiqueta = "Código :", .tipo = TipoEntrada::Combo, .columna = "cod_pais",
               .clave = true, .marcaCambio = false, .miembro = "sCodPais", .elemento = 1, .llena = doc::Paises()},
              {.control = "TxtMtoImpuesto", .etiqueta = "Monto del Impuesto :", .largo = 12,
               .columna = "mto_impuesto", .derecha = true, .prepara = doc::Importe,
               .valor = doc::ImporteCorto("TxtMtoImpuesto")},
          },
      .reglas =
          {
              regla::Elegido("cboPais", "Seleccione el país ", "cboPais"),
              regla::Requerido("TxtMtoImpuesto", "Registre el monto del impuesto.", "TxtMtoImpuesto"),
              regla::DistintoDeCero("TxtMtoImpuesto", "El monto del impuesto debe ser mayor a 0.", "TxtMtoImpuesto"),
          },
      .grabar = "&Aceptar",
      .alta =
          {
              .focoLimpio = "cboPais",
          },
  };
  // A reference to the one const object, the same on each call; callers must not free it.
  return d;
}

}  // namespace anexos
