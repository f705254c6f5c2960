// Tables the family's database holds before set-up. Column order is binding where a row
// control code is computed over the first columns (CAB 5, DET 6, HDET 7, ACTA 5: the
// declaration key, CORREL in the history tables, then the columns below), and where rows are
// inserted or read by position (PARAM, Reportes, envio_t, CONT). Text fields accept the
// zero-length text, as the family ships them.
#include "fuentes.h"

namespace esquema::fuentes {

namespace {

// Family tables take empty texts; the tables created by set-up start from the engine's defaults.
jet::TableDef Previa(std::string nombre, std::vector<jet::FieldDef> columnas, const std::vector<std::string>& clave) {
  for (auto& c : columnas) c.allowZeroLength = c.type == jet::dbText;
  if (clave.empty()) return {std::move(nombre), std::move(columnas), {}, {}};
  return Tabla(std::move(nombre), std::move(columnas), clave);
}

std::vector<jet::FieldDef> ClaveDeclaracion() {
  return {Byte("TIP_DOC_D"), Texto("DOC_ID_D", 15), Texto("PERIODO", 6), Texto("FORMULARIO", 4)};
}

// The header's own columns. fec_pro is written as "dd/mm/yyyy" text; bcolibrad holds a
// two-digit bank code or a single blank.
std::vector<jet::FieldDef> DatosCabecera() {
  return {Byte("ESTADO"),        Texto("fec_pro", 10),  Texto("bcolibrad", 2), Texto("nrocheque", 15),
          Texto("cheque", 15),   Texto("Efectivo", 15), Texto("rectifica", 1)};
}

// A box value: whole units for amounts, any other text the declaration form stores.
std::vector<jet::FieldDef> DatosCasilla() { return {Texto("CASILLA", 3), Texto("i_valor", 255), Texto("idcasilla", 2)}; }

// The assistants' columns in the order of TMPACTA.
std::vector<jet::FieldDef> DatosAsistente() {
  return {Texto("PER_PAG", 6),       Texto("saluti", 15),     Texto("compen", 15),
          Texto("otrcre", 15),       Texto("pago_r", 15),     Texto("pago_iean", 15),
          Texto("pago_iean_r", 15),  Texto("TIPO_ASIST", 1),  Doble("factor")};
}

jet::FieldDef Correl() { return Texto("CORREL", 3); }
jet::FieldDef CNumero() { return Texto("cNumero", 6); }

}  // namespace

std::vector<jet::TableDef> Previas() {
  return {
      Previa("CAB", Une({ClaveDeclaracion(), DatosCabecera(), {CNumero()}}),
             {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO"}),

      Previa("DET", Une({ClaveDeclaracion(), DatosCasilla(), {CNumero()}}),
             {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", "CASILLA"}),

      // NORDEN: order numbers can pass the range of a long. CONTROL is handed on as text.
      Previa("HCAB",
             Une({ClaveDeclaracion(), {Correl()}, DatosCabecera(),
                  {Doble("NORDEN"), Fecha("FEC_ENV"), Texto("CONTROL", 20), CNumero()}}),
             {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", "CORREL"}),

      Previa("HDET", Une({ClaveDeclaracion(), {Correl()}, DatosCasilla(), {Byte("estado"), CNumero()}}),
             {"TIP_DOC_D", "DOC_ID_D", "PERIODO", "FORMULARIO", "CORREL", "CASILLA"}),

      Previa("ACTA", Une({ClaveDeclaracion(), DatosAsistente(), {CNumero()}}),
             {"tip_doc_d", "doc_id_d", "periodo", "formulario", "per_pag", "tipo_asist"}),

      Previa("HACTA", Une({ClaveDeclaracion(), {Correl()}, DatosAsistente(), {CNumero()}}),
             {"tip_doc_d", "doc_id_d", "periodo", "formulario", "correl", "per_pag", "tipo_asist"}),

      // The taxpayer list reads DOC_ID_D at position 1 and NOMBRE at position 3.
      Previa("CONT",
             {Byte("TIP_DOC_D"), Texto("DOC_ID_D", 15), Byte("Tipo_Ingreso"), Texto("NOMBRE", 100),
              Texto("USUARIO", 20)},
             {"TIP_DOC_D", "DOC_ID_D"}),

      Previa("CLAVES", {Texto("Usuario", 20), Texto("Tipo", 1)}, {"Usuario"}),

      Previa("PARAM",
             {Texto("Numero", 3), Texto("Argumento", 20), Texto("Funcion", 255), Texto("Correl_param", 3)},
             {"Numero", "Argumento"}),

      Previa("ERROR", {Texto("CodError", 4), Texto("DescError", 255)}, {"CodError"}),

      // No key: two programs may register a report at the same moment.
      Previa("SPOOL",
             {Texto("CodRep", 6), Texto("Secuencia", 6), Texto("Archivo", 12), Fecha("Fecha"), Texto("Usuario", 20),
              Byte("TIP_DOC_D"), Texto("Doc_id_d", 15)},
             {}),

      Previa("Reportes", {Texto("CodRep", 6), Texto("DescRep", 100), Byte("Activo")}, {"CodRep"}),

      Previa("envio_t",
             {Texto("formulario", 4), Texto("tabla_o", 30), Texto("tabla_d", 30), Texto("tabla_ext", 30),
              Byte("indice"), Byte("obliga"), Byte("c_tip_doc_d"), Doble("c_doc_id_d"), Doble("c_Formulario"),
              Doble("c_periodo"), Doble("c_estado"), Doble("c_envio"), Doble("c_semana")},
             {"formulario", "tabla_o"}),
  };
}

}  // namespace esquema::fuentes
