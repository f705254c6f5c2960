// The PARAM rows that upd917 keeps current, step by step in the order of the load. Funcion
// texts are fixed-width records: every blank sits where the readers cut the fields.
#include "codigos.h"

namespace setup {
namespace {

// Builds a step that writes its row whether or not the row is already there. Leaving out correl
// does not keep a stored Correl_param: the step then carries the default empty text, which
// replaces it. Row 09 of 004 does so, while row 20040101 of 404 passes 011. The two key parts are
// text and have to stay text: under 044 the arguments 1 and 10 are different rows, 842 writes 01
// with its leading zero, and one argument of 044 is a hyphen, which no number could hold.
constexpr PasoParam Graba(std::string_view numero, std::string_view argumento, std::string_view funcion,
                          std::string_view correl = "") {
  // The braces fill PasoParam in the order its members are declared. The four texts share one
  // type, so two of them swapped would still compile and write a wrong row. The step holds views,
  // not copies; they stay valid because the rows below pass string literals, which live as long as
  // the program, whereas a text built at run time would leave its view dangling. The length comes
  // from the literal as well, so closing blanks count: "Decreto Ley " is a text of 12 characters.
  return {Operacion::Graba, numero, argumento, funcion, correl};
}

// Builds a step for a row that a database may lack and must then go on lacking. Document types 97
// and 98 of 044 use it: where row 97 exists, its Funcion and Correl_param are replaced; where it
// does not, nothing is added. Turning such a row into a Graba step would bring the document type
// into databases that never had it. Unlike in Graba, correl has no default, so a refresh has to
// say which correlative it leaves; both rows give 000.
constexpr PasoParam Actualiza(std::string_view numero, std::string_view argumento, std::string_view funcion,
                              std::string_view correl) {
  // Apart from op this step looks just like one made by Graba, with a full set of texts. The
  // loader therefore has to decide by op, not by which members are filled.
  return {Operacion::Actualiza, numero, argumento, funcion, correl};
}

// Builds a step that removes one row by its whole key, whatever the row holds. There is no range
// or prefix: removing 160203 leaves 160204 to a step of its own, which is why the closed districts
// are listed one by one. Dropping such a step from a list does not bring the row back; it only
// leaves the row standing in a database that still has it.
constexpr PasoParam Borra(std::string_view numero, std::string_view argumento) {
  // The two empty texts only fill the members this operation has no use for. They are not values
  // to store, and nothing should take the step for a row with a blank Funcion.
  return {Operacion::Borra, numero, argumento, "", ""};
}

// Before the report catalogue.
constexpr PasoParam kInicio[] = {
    // Registry of the declaration's detail tables: name (1-15), "R", blank, "1000", count
    // right-aligned (22-25). Each stored table is followed by its history copy.
    Graba("996", "370", "F909CASEF      R 1000   6"),
    Graba("996", "371", "HF909CASEF     R 1000   6"),
    Graba("996", "374", "F909GNDOMRRTA  R 1000   6"),
    Graba("996", "375", "HF909GNDOMRRTA R 1000   6"),
    Graba("996", "376", "F909VEHIC      R 1000   6"),
    Graba("996", "377", "HF909VEHIC     R 1000   6"),
    Graba("996", "378", "F909NODOMIC    R 1000   7"),
    Graba("996", "379", "HF909NODOMIC   R 1000   8"),
    Graba("996", "380", "F909MOVDA_IME  R 1000   6"),
    Graba("996", "381", "HF909MOVDA_IME R 1000   6"),
    Graba("996", "382", "F909MOV_IME    R 1000   6"),
    Graba("996", "383", "HF909MOV_IME   R 1000   6"),
    Graba("996", "545", "F917BALANCE    R 1000   5"),
    Graba("996", "546", "HF917BALANCE   R 1000   6"),
    Graba("996", "547", "F917ADICDEDUC  R 1000   6"),
    Graba("996", "548", "HF917ADICDEDUC R 1000   7"),
    Graba("996", "549", "F917CREDITOS   R 1000   5"),
    Graba("996", "550", "HF917CREDITOS  R 1000   6"),
    Graba("996", "386", "F909ALQUILER   R 1000   6"),
    Graba("996", "387", "HF909ALQUILER  R 1000   6"),
    Graba("996", "388", "F909DETVAR     R 1000   6"),
    Graba("996", "389", "HF909DETVAR    R 1000   6"),
    Graba("996", "392", "F909HIDROCAR   R 1000   5"),
    Graba("996", "393", "HF909HIDROCAR  R 1000   6"),
    Graba("996", "394", "F909RTAFTEEXT  R 1000   5"),
    Graba("996", "395", "HF909RTAFTEEXT R 1000   6"),
    Graba("996", "398", "F909SOCIOS     R 1000   5"),
    Graba("996", "399", "HF909SOCIOS    R 1000   6"),
    Graba("996", "400", "F909MERMAS     R 1000   5"),
    Graba("996", "401", "HF909MERMAS    R 1000   6"),
    Graba("996", "402", "F909DESMEDROS  R 1000   5"),
    Graba("996", "403", "HF909DESMEDROS R 1000   6"),
    Graba("996", "404", "F909REGALIAS   R 1000   5"),
    Graba("996", "405", "HF909REGALIAS  R 1000   6"),
    Graba("996", "406", "F909PEREXTRA   R 1000   5"),
    Graba("996", "407", "HF909PEREXTRA  R 1000   6"),
    Graba("996", "470", "F911MINERIA    R 1000   5"),
    Graba("996", "471", "HF911MINERIA   R 1000   6"),
    Graba("996", "472", "F911HIDROCAR   R 1000   5"),
    Graba("996", "473", "HF911HIDROCAR  R 1000   6"),
    Graba("996", "478", "F911REDUIT     R 1000   6"),
    Graba("996", "479", "HF911REDUIT    R 1000   6"),
    Graba("996", "480", "F911DONAC      R 1000   6"),
    Graba("996", "481", "HF911DONAC     R 1000   6"),
    Graba("996", "515", "F913MINERIA    R 1000   5"),
    Graba("996", "516", "HF913MINERIA   R 1000   6"),
    Graba("996", "517", "F913HIDROCAR   R 1000   5"),
    Graba("996", "518", "HF913HIDROCAR  R 1000   6"),
    Graba("996", "519", "F913DISLEG     R 1000   7"),
    Graba("996", "520", "HF913DISLEG    R 1000   8"),
    Graba("996", "530", "F915ADMINH     R 1000   6"),
    Graba("996", "531", "HF915ADMINH    R 1000   7"),
    Graba("996", "532", "F915DEMINH     R 1000   6"),
    Graba("996", "533", "HF915DEMINH    R 1000   7"),
    Graba("996", "534", "F915DESUSO     R 1000   8"),
    Graba("996", "535", "HF915DESUSO    R 1000   9"),
    Graba("996", "536", "F915OTRAS      R 1000   9"),
    Graba("996", "537", "HF915OTRAS     R 1000  10"),
    Graba("996", "538", "F915REOEMP     R 1000   6"),
    Graba("996", "539", "HF915REOEMP    R 1000   7"),
    Graba("996", "523", "F915OPERFIN    R 1000   6"),
    Graba("996", "524", "HF915OPERFIN   R 1000   7"),
    // Flag of form 0917.
    Graba("992", "0917", "1"),
    // Box formulas of form 0917.
    Graba("845", "0917 146 CO", "0- +505-141-144+145"),
    Graba("845", "0917 505 CO", "0- +139+142"),
    // Flag (1) and three dates yyyymmdd (3-10, 12-19, 21-28).
    Graba("880", "0917", "1 20070601 20991231 20070301", "000"),
};

// Between the report catalogue and the chart of accounts.
constexpr PasoParam kMedio[] = {
    // Districts: name (1-30), codes (32-58, may be blank), two zone masks (60-69, 71-80).
    Graba("001", "080910", "PICHARI                        0103 03 03 05 ...... 0101   1000000000 0000000000", "000"),
    Graba("001", "211210", "SAN PEDRO DE PUTINA PUNCO      0213 03 03 05 ...... 021101 1000000000 0000000000", "000"),
    Graba("001", "240203", "CANOAS DE PUNTA SAL            0083 03 03 05 ...... 0081   0000000000 1000000000", "000"),
    Graba("001", "160114", "TENIENTE MANUEL CLAVERO        0123 03 03 05 ...... 0121   0100000000 0000000000", "000"),
    // Provinces: name (1-25), two zone masks (27-36, 38-47).
    Graba("031", "1607", "DATEM DEL MARAÑON         0100000000 0000000000", "000"),
    // Districts 160203, 160204, 160207, 160208 and 160209 no longer exist.
    Borra("001", "160203"),
    Borra("001", "160204"),
    Borra("001", "160207"),
    Borra("001", "160208"),
    Borra("001", "160209"),
    // Districts of the province 1607.
    Graba("001", "160701", "BARRANCA                       0123 03 03 05 ...... 0121   0100000000 0000000000", "000"),
    Graba("001", "160702", "CAHUAPANAS                     0123 03 03 05 ...... 0121   0100000000 0000000000", "000"),
    Graba("001", "160703", "MANSERICHE                     0123 03 03 05 ...... 0121   0100000000 0000000000", "000"),
    Graba("001", "160704", "MORONA                         0123 03 03 05 ...... 0121   0100000000 0000000000", "000"),
    Graba("001", "160705", "PASTAZA                        0123 03 03 05 ...... 0121   0100000000 0000000000", "000"),
    Graba("001", "160706", "ANDOAS                         0123 03 03 05 ...... 0121   0100000000 0000000000", "000"),
    // Banks: name (1-36), short name (38-49), "15 1 2 3 110" (50-61).
    Graba("004", "09", "SCOTIABANK PERU                      SCOTIABANK  15 1 2 3 110"),
    Graba("004", "53", "HSBC BANK PERU S.A.                  HSBC        15 1 2 3 110"),
    Graba("004", "54", "BANCO FALABELLA PERU                 FALABELLA   15 1 2 3 110"),
    Graba("004", "50", "BNP PARIBAS                          BNP PARIBAS 15 1 2 3 110"),
    // Tax unit (UIT) from the date in Argumento: eight integer digits, a point and two decimals.
    Graba("404", "20040101", "00003200.00", "011"),
    Graba("404", "20050101", "00003300.00", "012"),
    Graba("404", "20060101", "00003400.00", "013"),
    Graba("404", "20070101", "00003450.00", "014"),
    Graba("404", "20080101", "00003500.00", "000"),
    Graba("404", "20090101", "00003550.00", "000"),
    // Income types of non-domiciled beneficiaries: name (1-70), two percentages (71-76, 78-83).
    Graba("842", "01", "ACTIVIDADES DE SEGUROS                                                007.00 030.00"),
    Graba("842", "02", "ALQUILER DE AERONAVES                                                 060.00 010.00"),
    Graba("842", "03", "ALQUILER DE NAVES                                                     080.00 010.00"),
    Graba("842", "04", "SERVICIO DE TELECOMUNICACIONES ENTRE LA REPUBLICA Y EL EXTRANJERO     005.00 030.00"),
    Graba("842", "05", "TRANSPORTES AEREO                                                     001.00 030.00"),
    Graba("842", "06", "FLETAMIENTO O TRANSPORTE MARITIMO                                     002.00 030.00"),
    Graba("842", "07", "SUMINISTRO DE NOTICIAS Y MATERIAL GRAFICO                             010.00 030.00"),
    Graba("842", "08", "DISTRIBUCION PELICULAS DE CINE Y SIMILARES                            020.00 030.00"),
    Graba("842", "11", "SUMINISTRO DE CONTENEDORES DE TRANSPORTE                              015.00 030.00"),
    Graba("842", "12", "SOBRESTADIA CONTENEDORES                                              080.00 030.00"),
    Graba("842", "13", "CESION DE DERECHOS DE RETRANSMISION TELEVISIVA                        020.00 030.00"),
    Graba("842", "15", "REGALIAS                                                              100.00 030.00"),
    Graba("842", "16", "INTERESES CREDITOS EXTERNOS                                           100.00 004.99"),
    Graba("842", "17", "INTERESES EMPRESAS BANCARIAS Y FINANCIERAS                            100.00 001.00"),
    Graba("842", "18", "SERVICIOS DIGITALES PRESTADOS A TRAVES DE INTERNET                    100.00 030.00"),
    Graba("842", "19", "ASISTENCIA TECNICA SIN CERTIFICADO                                    100.00 030.00"),
    Graba("842", "20", "ASISTENCIA TECNICA CON CERTIFICADO                                    100.00 015.00"),
    Graba("842", "30", "PERSONA NATURAL - RENTA DE PRIMERA CATEGORIA                          080.00 030.00"),
    Graba("842", "31", "PERSONA NATURAL - RENTA DE SEGUNDA CATEGORIA                          100.00 030.00"),
    Graba("842", "32", "PERSONA NATURAL - RENTA DE CUARTA CATEGORIA                           080.00 030.00"),
    Graba("842", "33", "PERSONA NATURAL - RENTA DE QUINTA CATEGORIA                           100.00 030.00"),
    Graba("842", "34", "RECUPER.CAPITAL INV. LIT. G) ART.76 TUO DE LA LEY DEL IMP.A LA RENTA  999.99 030.00"),
    Graba("842", "35", "RETENC.SOCIEDAD GESTIÓN COLECTIVA INC.B)ART.77-A TUO LEY IMP.A LA RTA 100.00 030.00"),
    Graba("842", "99", "OTROS                                                                              "),
    // Kinds of link with a foreign company: name (1-104), flag (106).
    Graba("918", "01", "SUCURSALES, AGENCIAS O ESTABLECIMIENTOS PERMANENTES U OFICINAS DE REPRESENTACION                         0"),
    Graba("918", "02", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - ACCIONES                                                      1"),
    Graba("918", "03", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - TITULAR                                                       0"),
    Graba("918", "04", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - DIRECTOR                                                      0"),
    Graba("918", "05", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - BENEFICIARIO                                                  0"),
    Graba("918", "06", "PARTICIPACION EN LA EMPRESA DEL EXTERIOR - PRESTAMISTA                                                   0"),
    Graba("918", "07", "NINGUNA VINCULACION                                                                                      0"),
    Graba("918", "99", "OTRO TIPO DE VINCULACION                                                                                 0"),
    // Kinds of foreign investment: name (1-68), "11" (70-71).
    Graba("919", "01", "COMPRA DE BONOS                                                      11"),
    Graba("919", "02", "COMPRA DE CERTIFICADOS                                               11"),
    Graba("919", "03", "INVERSION EN BOLSA DE VALORES                                        11"),
    Graba("919", "04", "PRESTAMOS                                                            11"),
    Graba("919", "05", "COMPRA DE ACCIONES                                                   11"),
    Graba("919", "06", "COMPRA DE INMUEBLES                                                  11"),
    Graba("919", "07", "COMPRA DE VEHICULOS, AERONAVES O EMBARCACIONES                       11"),
    Graba("919", "99", "OTROS                                                                11"),
    // Kinds of asset held in trust: name (1-68), "11" (70-71).
    Graba("926", "01", "BIENES MUEBLES                                                       11"),
    Graba("926", "02", "BIENES INMUEBLES                                                     11"),
    Graba("926", "03", "ACTIVOS MOBILIARIOS(CERTIFICADOS,ACCIONES O BONOS DE TITULIZACION)   11"),
    Graba("926", "04", "HIPOTECAS                                                            11"),
    Graba("926", "05", "PRENDAS                                                              11"),
    Graba("926", "06", "CREDITOS (CUENTAS POR COBRAR)                                        11"),
    Graba("926", "99", "OTROS                                                                11"),
    // Parties of a securitisation: name in 41 characters.
    Graba("927", "01", "EMPRESA EMISORA O SOCIEDAD TITULIZADORA  "),
    Graba("927", "02", "SOCIEDADES DE PROPOSITO ESPECIAL - S.A.C."),
    // Exempt entities. This table and the following ones up to 841 hold the name only, unfilled.
    Graba("831", "1", "Sociedades e Instituciones religiosas (inc. a) del art. 19° del TUO de la Ley del Impuesto a la Renta)"),
    Graba("831", "2", "Fundaciones afectas y  asociaciones sin fines de lucro (inc. b) del art. 19° del TUO de la Ley del Impuesto a la Renta)"),
    Graba("831", "3", "Univ. Privadas constituidas bajo la forma jurídica-art.6° Ley 23733(inciso m) del art.19° del TUO de la Ley del Impto. a la Renta)"),
    Graba("831", "4", "Otros - Especifique"),
    // Non-taxed entities.
    Graba("832", "1", "Sector Público Nacional (inc. a) del art. 18° del TUO de la Ley del Impuesto a la Renta)"),
    Graba("832", "2", "Fundac. establec.para fines de cultura,investig.superior,benefic.,Asist.social y hospit.y Benef.social.(inc.c)art.18°TUO Ley Impto.a la Rta."),
    Graba("832", "3", "Entidades de auxilio mutuo (inc. d) del art. 18° del TUO de la Ley de Impuesto a la Renta"),
    Graba("832", "4", "Comunidades campesinas (inc. e) del art. 18° del TUO de la Ley del Impuesto a la Renta)"),
    Graba("832", "5", "Comunidades nativas (inc. f) del art. 18° del TUO de la Ley de Impuesto a la Renta)"),
    Graba("832", "6", "Otros - Especifique"),
    // Kinds of legal norm ("Decreto Ley " keeps its trailing blank).
    Graba("833", "1", "Ley"),
    Graba("833", "2", "Decreto Ley "),
    Graba("833", "3", "Decreto Supremo"),
    Graba("833", "4", "Decreto Legislativo"),
    Graba("833", "5", "Decreto de Urgencia"),
    Graba("833", "9", "Otros"),
    // Kinds of company reorganisation.
    Graba("835", "1", "Fusión por Constitución"),
    Graba("835", "2", "Fusión por Absorción"),
    Graba("835", "3", "Escisión por División"),
    Graba("835", "4", "Escisión por Segregación"),
    Graba("835", "5", "Otras formas de Reorg. De Sociedades"),
    // Courts.
    Graba("836", "1", "Juzgado Civil"),
    Graba("836", "2", "Juzgado Penal"),
    Graba("836", "3", "Corte superior"),
    Graba("836", "4", "Corte Suprema"),
    // Who issued the technical report of a shrinkage.
    Graba("838", "1", "Profesional Independiente competente y colegiado"),
    Graba("838", "2", "Organismo Técnico Competente"),
    // Before whom a destruction was attested.
    Graba("839", "1", "Notario Publico"),
    Graba("839", "2", "Juez de Paz"),
    // Kinds of partner.
    Graba("841", "01", "Persona Natural Domiciliado"),
    Graba("841", "02", "Persona Juridica Domiciliado"),
    Graba("841", "03", "Persona Natural No Domiciliado"),
    Graba("841", "04", "Persona Juridica No Domiciliado"),
    Graba("841", "05", "Consolidado"),
    // Document types: long name (1-30), short name (32-43), code (44), number length (46-47),
    // context flags (49-54), display order (56-57), context flags (59-103), flag (126),
    // kind of content (128), exact length (130).
    Graba("044", "-", "SIN DOCUMENTO                                15 000000 00 000000000000100000000000000000000000000000000                      0 0 1", "001"),
    Graba("044", "0", "OTROS TIPOS DE DOCUMENTOS      OTROS         15 000000 15 000000000000000000000000001011101111001000011                      1 0 0", "015"),
    Graba("044", "1", "DOC. NACIONAL DE IDENTIDAD     DNI         2 08 111110 03 111111111111111111111111110111110111111111011                      1 5 1", "002"),
    Graba("044", "10", "AUTOGENERADO                   AUTOGENERADO1 15 001001 09 010000011001000000100000000000000000000000000                      1 0 1", "003"),
    Graba("044", "11", "PART. DE NACIMIENTO-IDENTIDAD  P. NAC.     1 15 001001 10 010000011001000000100000000000010111000011011                      1 0 0", "014"),
    Graba("044", "12", "DOC. EDUCACION SUPERIOR        ED. SUP       15 000001 14 000000001010000000100000000000000000000000000                      1 0 0", "013"),
    Graba("044", "13", "TRAB. MENOR DE EDAD/INTERDICT  MENOR/INTER.1 15 010001 13 100111000110000000100000000000000000000000000                      1 0 1", "005"),
    Graba("044", "14", "TRABAJADOR MENOR DE EDAD       MENOR EDAD  1 15 010001 13 100111000110000000100000000000000000000000000                      1 0 1", "017"),
    Graba("044", "15", "INTERDICTO                     INTERDICTO  1 15 010001 13 100111000110000000100000000000000000000000000                      1 0 1", "018"),
    Graba("044", "2", "CARNET DE FUERZAS POLICIALES   CARNET FFPP 3 12 111111 05 111111111111111111111111110111110111001000000                      1 0 0", "006"),
    Graba("044", "3", "CARNET DE FUERZAS ARMADAS      CARNET FFAA 4 12 111111 06 111111111111111111111111110111110111001000000                      1 0 0", "007"),
    Graba("044", "4", "CARNET DE EXTRANJERIA          CARNET EXT. 5 12 111111 07 111111111111111111111111111111111111111111011                      1 0 0", "008"),
    Graba("044", "5", "LIBRETA-CEDULA TRIBUTARIA      L.T./C.T.     10 100000 11 000000000000000000000100000000000000000000000                      0 0 0", "009"),
    Graba("044", "6", "REG. UNICO DE CONTRIBUYENTES   RUC           11 000110 01 000001000001100111011111010111110111111100111                      0 5 1", "010"),
    Graba("044", "7", "PASAPORTE                      PASAPORTE   6 12 111111 08 111111111111111111111111111111111111111111011                      1 0 0", "011"),
    Graba("044", "8", "DOC. PROVISIONAL DE IDENTIDAD  DPI         2 08 111010 04 111111111111000000100000000100010111000000000                      1 5 1", "012"),
    Graba("044", "80", "SIN RUC                        SIN RUC       15 000000 00 000000000000000000000000000000000000000000100                      0 0 1", "000"),
    // Rows 97 and 98 are only refreshed where the database already has them.
    Actualiza("044", "97", "TRABAJADOR ESPECIAL ONP S.VAL. TRAB. ONP(S)2 08 111110 03 1111111111111111111111101101100101111001110                        1 5 1", "000"),
    Actualiza("044", "98", "TRABAJADOR ESPECIAL ONP        TRAB. ONP   2 08 111110 03 1111111111111111111111101101100101111001110                        1 5 1", "000"),
    Graba("044", "99", "CONSOLIDADO                    CONSOLIDADO 9 16 000000 16 000000000000000000000000000001000000101000100                      1 0 0", "016"),
};

// After the chart of accounts.
constexpr PasoParam kFinal[] = {
    // Special regimes and tax benefits (name only).
    Graba("847", "1", "Sector Agrario - Ley 27360"),
    Graba("847", "2", "Acuicultura Ley N° 27460 Ley de Promoción y Desarrollo de la Acuicultura"),
    Graba("847", "3", "Empresa industrial ubicada en Zona de Frontera – Ley N° 27158"),
    Graba("847", "5", "Construcción - Determinación de la Renta segun Inc a) art°63° del TUO del Impuesto a la Renta"),
    Graba("847", "6", "Construcción - Determinación de la Renta segun Inc b) art°63° del TUO del Impuesto a la Renta"),
    Graba("847", "7", "Construcción - Determinación de la Renta segun Inc c) art°63° del TUO del Impuesto a la Renta"),
    Graba("847", "9", "Otros - Especifique"),
    // Kinds of fixed asset (name only).
    Graba("848", "1", "1. Ganado de trabajo y reproducción; redes de pesca."),
    Graba("848", "2", "2. Vehículos de Transporte terrestre (excepto ferrocarriles); hornos en general."),
    Graba("848", "3", "3. Maquinaria y equipo utilizados por las actividades minera, petrolera y de construcción; excepto muebles, enseres y equipo de oficina."),
    Graba("848", "4", "4. Equipos de procesamiento de datos."),
    Graba("848", "5", "5. Maquinaria y Equipo adquirido a partir de 01.01.91."),
    Graba("848", "6", "6. Otros bienes del Activo Fijo."),
    // Version of form 0917: version (1-3), date dd/mm/yyyy (5-14), box that stores the date
    // (20-22).
    Graba("856", "0917", "1.0 12/05/2010     790"),
    // Districts.
    Graba("001", "100111", "PILLCO MARCA                   0193 03 03 05 ...... 0191   1000000000 0000000000"),
    Graba("001", "250107", "MANANTAY                       0153 02 03 05 ...... 0151   1000000000 0000000000"),
    // District 160111 no longer exists.
    Borra("001", "160111"),
    Graba("001", "160511", "YAQUERANA                      0123 03 03 05 ...... 0121   0100000000 0000000000"),
    Graba("001", "230402", "HEROES ALBARRACIN              0113 03 03 05 ...... 0111   1000000000 1000000000"),
    Graba("001", "170204", "HUEPETUHE                                                  0100000000 0000000000"),
};

}  // namespace

// The span takes its length from the array, so a row added above is loaded with no count to
// change, and it stays valid after the call because the array is static. In a 996 row the blanks
// do the aligning: HF915OTRAS has 10 characters, so 5 blanks bring the R to position 16, and its
// count of 10 takes two blanks before it to end at 25. A history count can't be worked out from
// the stored one: F917BALANCE goes from 5 to 6, but F909CASEF and its copy both have 6.
std::span<const PasoParam> PasosParamInicio() { return kInicio; }
// Positions in these rows count characters, with an accented letter or Ñ as one: DATEM DEL MARAÑON
// has 17, so 9 blanks put its first mask at 27. Editing a name means adding or taking out as many
// blanks, or every later field of that row shifts. A field without a value keeps its width too:
// row 99 of 842 has blanks, not zeros, where the percentages go. In 404 the padding also matters
// in the key: dates written as yyyymmdd sort as text in date order, and 00003550.00 stands for
// 3550.00.
std::span<const PasoParam> PasosParamMedio() { return kMedio; }
// Districts under 001 are spread over this stretch and the middle one, so a search for a code has
// to cover both. HUEPETUHE has no codes, and the blanks in their place keep its masks at 60 and
// 71. In the 856 row, five blanks after the date bring 790 to position 20. Across the three
// stretches no pair of numero and argumento appears twice, so no step overwrites or deletes what
// another has written; were a pair repeated, the later step would decide what stays in PARAM.
std::span<const PasoParam> PasosParamFinal() { return kFinal; }

}  // namespace setup
