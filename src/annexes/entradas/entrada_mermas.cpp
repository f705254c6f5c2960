// frmDetalleMermas: one shrinkage of the declaration (TMPF909MERMAS), by who prepared its
// technical report, the report's number and the preparer's document. A document may appear
// under several reports but under one kind of preparer only.
#include "codigos_tabla.h"
#include "entrada_documento.h"
#include "recordset.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

using F = const EntradaDetalle&;
namespace doc = documento;

// The same document stored under the other kind of preparer (the report number aside).
bool OtroPreparador(F f) {
  // The filter holds the document's type and trimmed number and leaves the report number out, so
  // the rows of this document come back whatever report they belong to. The kind of preparer is
  // the one column fetched, and it is compared below.
  jet::Recordset rs = f.Filas().Lista(
      "ind_inf_tecnico",
      {{"tip_documento", jet::Value(doc::CodigoTipo(f, "cboTipoDoc"))}, {"num_documento", jet::Value(f.Trim("txtNumDoc"))}});
  for (; !rs.Eof(); rs.MoveNext()) {
    // The first row of another kind settles it. With "1" chosen, stored kinds "1", "1", "2" give
    // true at the third row, while "1", "1" give false and the document may be added under a
    // further report. The stored text is trimmed because the comparison is exact.
    if (vb::Trim(rs["ind_inf_tecnico"].toText()) != f.Texto("cboInformeElabPor")) return true;
  }
  // Reached when the document has no rows yet or when its rows all carry the chosen kind.
  return false;
}

}  // namespace

// The kind of preparer is part of the row's key, so the same document under the other kind would
// not show up as a repeated key. That is why OtroPreparador is hung on the new-entry settings as a
// separate duplicate test with its own message.
const DescriptorEntrada& EntradaMermas() {
  using namespace ModObjetos::miembros;
  // Built on the first call and kept. The lambdas receive the entry as a parameter, so nothing of
  // a particular entry stays in the table. The registration number is demanded for kind "1" alone.
  static const DescriptorEntrada d{
      .clave = "frmDetalleMermas",
      .ventana = "frmDetalleMermas",
      .contrato = Terminos{{kRuc, kAccion, kHistorico, kCorrel}},
      .titulo = "Registro de Detalle de Mermas",
      .marco = "Merma",
      .ayuda = 1050,
      .tabla = "TMPF909MERMAS",
      .campos = doc::Une<CampoEntrada>({
          {
              {.control = "cboInformeElabPor", .etiqueta = "Informe Técnico Elaborado por :",
               .tipo = TipoEntrada::Combo, .columna = "ind_inf_tecnico", .clave = true, .marcaCambio = false,
               .miembro = "sIndInfTecnico", .elemento = 0, .llena = doc::Parametros("838", 45),
               .valor = [](F f) { return doc::CodigoNumero(f, "cboInformeElabPor"); }},
          },
          doc::CamposInforme(false, 1),
          doc::CamposDocumento(2),
          doc::CamposEmisor(),
          {
              {.control = "txtMontoMerma", .etiqueta = "Importe de la Merma en S/.  :", .largo = 12,
               .columna = "mto_merma", .derecha = true, .prepara = doc::Importe,
               .valor = doc::ImporteCorto("txtMontoMerma")},
          },
      }),
      .reglas = doc::Une<ReglaEntrada>({
          {
              regla::Elegido("cboInformeElabPor", "Debe seleccionar quién elaboró el informe técnico.", "cboInformeElabPor"),
          },
          doc::ReglasInforme("La registrada Fecha no es Válida.", "La registrada Fecha no es Válida."),
          doc::ReglasDocumento("cboTipoDoc", "txtNumDoc", "El número de RUC no debe ser igual al RUC del declarante."),
          {
              regla::Requerido("txtDesNomRazon", "Registre los nombres o razón social .", "txtDesNomRazon"),
              {[](F f) { return f.Texto("cboInformeElabPor") == "1" && f.Trim("txtNumColegiatura").empty(); },
               "Debe registrar el número de colegiatura .", "txtNumColegiatura"},
              regla::Requerido("txtMontoMerma", "Registre el monto de la merma.", "txtMontoMerma"),
              regla::DistintoDeCero("txtMontoMerma", "El monto de la merma debe ser mayor a 0.", "txtMontoMerma"),
          },
      }),
      .carga =
          {
              .modificadoAlCargar = true,
          },
      .alta =
          {
              .duplicados = {{OtroPreparador,
                              "Ya se registró el mismo tipo y número de documento para otro tipo elaboración del informe "
                              "técnico."}},
              .focoLimpio = "cboInformeElabPor",
          },
  };
  return d;
}

}  // namespace anexos
