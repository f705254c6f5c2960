// The entry windows of partners, shrinkage, impairments and royalties, offscreen: the entry
// shape's lists and their rules (a choice runs its field's rules once, a locked list keeps its
// item), each window's checks in order with their messages and focus, the cascades as state
// tables, date boundaries, the stored rows, duplicates by either button, the generated
// correlative, changing a row and the partner count that closes the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "validaciones.h"

namespace anexos {
namespace {

using prueba::kRuc;
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC, not the declarant's
constexpr const char* kOtra = "20100113610";     // another valid one
// The question Salir asks when the window counts as modified. It is a string_view, so the tests
// build a std::string from it wherever they hand it to the host.
constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

// The fixed today that the date checks see. The upper limits in the tests hang on it: a
// destruction dated 15/06/2010 is stored, while 16/06/2010 is refused as tomorrow. Moving this
// date means moving those cases too.
vb::Date Hoy() { return {2010, 6, 15}; }

// What a step does to the window: a text typed into a box or date box, or a list's item chosen
// by its code ("" none).
using prueba::Pasos;
using prueba::Con;
using prueba::Pon;

// Fixture for the four entry windows. The tests open a window through Entrada, fill it by control
// name, press its real buttons, and compare the working tables through Filas. The inherited host_
// takes the expected message boxes and their answers, which are queued before the click that
// brings them up.
class Registros : public prueba::BaseAnexos {
 protected:
  // The database as the set-up run leaves it: the code tables the lists are filled from.
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
    validaciones::FijaReloj(Hoy);
  }
  void TearDown() override {
    // Puts the clock back, so that the fixed date does not outlive the test that set it.
    validaciones::FijaReloj(nullptr);
    BaseAnexos::TearDown();
  }
  // An entry window loaded as the dispatcher leaves it (the partners' action is a byte).
  static std::unique_ptr<FrmEntradaDetalle> Entrada(const DescriptorEntrada& d, int accion = 1,
                                                    const std::map<std::string, std::string>& claves = {}) {
    // Action 1 opens an empty entry for a new row. Action 2 opens the stored row that the keys in
    // claves identify, and those keys are passed as text whatever the column's type. The last
    // argument is true just for the partners' descriptor.
    return prueba::AbreEntrada(d, accion, claves, d.clave == "frmDetalleSocios");
  }
  static std::string Filas(const std::string& sql) {
    // The query must name its single column x; its rows come back as one text joined by " | ". In
    // SQLite a concatenation with a NULL is NULL, and group_concat skips NULLs, so a row with one
    // NULL column would vanish from the result instead of showing a gap. A query over a column
    // that may be NULL needs COALESCE, as the partners' birth date has.
    return Db().Lookup("SELECT group_concat(x, ' | ') FROM (" + sql + ")").toText();
  }
};

// ---- The shape's lists ----

TEST(TipoDocItem, ItemDataCarriesCodeLengthAndFlags) {
  // The items have fixed positions: two digits of code, a five-character separator, a description
  // padded to 60 characters, then the length and two flags. Here the description is 26 characters
  // plus 34 blanks, so "08 1 1" starts at position 67 counted from 0. A change to a description
  // must change its padding by the same amount, or the length and flags are read from the wrong
  // place.
  const std::string dni = "01  -  " + std::string("DOC. NACIONAL DE IDENTIDAD") + std::string(34, ' ') + "08 1 1";
  const std::string otros = "00  -  " + std::string("OTROS TIPOS DE DOCUMENTOS") + std::string(35, ' ') + "15 0 0";
  const std::string consolidado = "99  -  " + std::string("CONSOLIDADO") + std::string(49, ' ') + "16 0 1";
  // The expected fields of each item. A blank item gives code -1, because 0 is a real code ("00"),
  // and it falls back to length 15 with both flags 0 and an empty code text.
  const struct {
    std::string item;
    int codigo, largo, tipoDato, tipoLongitud;
    std::string texto;
  } casos[] = {{dni, 1, 8, 1, 1, "01"},
               {otros, 0, 15, 0, 0, "00"},
               {consolidado, 99, 16, 0, 1, "99"},
               {std::string(75, ' '), -1, 15, 0, 0, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.item);
    // Reads the item, packs it into the number a list keeps as ItemData, and unpacks it again. A
    // field that the packing cut short or mixed with its neighbour would fail here; the widest
    // values in the table are code 99 and length 16, and -1 has to survive as well.
    const TipoDocItem t = DesempacaTipoDoc(EmpacaTipoDoc(LeeTipoDoc(c.item)));
    EXPECT_EQ(t.codigo, c.codigo);
    EXPECT_EQ(t.largo, c.largo);
    EXPECT_EQ(t.tipoDato, c.tipoDato);
    EXPECT_EQ(t.tipoLongitud, c.tipoLongitud);
    EXPECT_EQ(t.Codigo(), c.texto);
  }
}

// Uses a descriptor made for the test, with one list and a rule that merely counts its runs. The
// royalties' contract and table are borrowed so that the window can be opened like a real one.
TEST_F(Registros, AChoiceRunsItsRulesOnceAndALockedListKeepsItsItem) {
  // Counts the runs of the list's rule. It is declared before the descriptor and the window
  // because the rule holds a reference to it, and so it must be destroyed after them.
  int veces = 0;
  DescriptorEntrada d{.clave = "frmDetalleRegalias", .ventana = "prueba", .contrato = EntradaRegalias().contrato,
                      .titulo = "Prueba",
                      .tabla = "TMPF909REGALIAS",
                      .campos = {{.control = "cboTipo", .tipo = TipoEntrada::Combo, .columna = "tip_documento",
                                  .llena = [](ui::ComboBox& l) {
                                    // The order of adding fixes the indexes checked below: 0 is
                                    // the blank item, 1 the RUC and 2 the DNI.
                                    l.AddItem(std::string(75, ' '));
                                    l.AddItem("06  -  REG. UNICO DE CONTRIBUYENTES" + std::string(32, ' ') + "11 1 1");
                                    l.AddItem("01  -  DOC. NACIONAL DE IDENTIDAD" + std::string(34, ' ') + "08 1 1");
                                  },
                                  .codigoItem = CodigoItem::TipoDocumento,
                                  .alElegir = [&veces](FrmEntradaDetalle&) { ++veces; }}},
                      .reglas = {}};
  auto f = Entrada(d);
  ui::ComboBox& l = *f->Combo("cboTipo");
  // The list has packed the item's own text as it was filled: "01 ... 08 1 1" gives code 1, length
  // 8 and both flags 1.
  EXPECT_EQ(l.ItemData(2), EmpacaTipoDoc({1, 8, 1, 1}));
  f->Elige("cboTipo", "1");  // a type code is matched as a number
  EXPECT_EQ(l.ListIndex(), 2);
  EXPECT_EQ(f->Texto("cboTipo"), "01");
  // One choice, one run. Filling the list and opening the window must not have run the rule
  // either, or the count would already be higher.
  EXPECT_EQ(veces, 1);
  f->Elige("cboTipo", "");
  EXPECT_EQ(l.ListIndex(), 0) << "the blank item";
  EXPECT_EQ(f->Texto("cboTipo"), "");
  f->Elige("cboTipo", "06");
  // The third argument locks the list while the second leaves it enabled. The count is 3 by now:
  // the DNI, the blank item and the RUC.
  f->Estado("cboTipo", true, true);
  // Qt emits activated for a user's pick but not for setCurrentIndex, so the test moves the index
  // and then emits the signal itself. The lock has to undo the move, which puts the list back on
  // index 1, and must do so without running the rule: the count stays at 3.
  l.setCurrentIndex(2);
  l.activated(2);  // the user picks another item of the locked list
  EXPECT_EQ(l.ListIndex(), 1);
  EXPECT_EQ(veces, 3);
  f->Elige("cboTipo", "01");  // the window itself may still choose
  EXPECT_EQ(l.ListIndex(), 2);
  // Unlocked again, the same imitated pick is kept and runs the rule. The count of 5 is made of
  // the three choices before the lock, the window's own choice while locked, and this one.
  f->Estado("cboTipo", true, false);
  l.setCurrentIndex(1);
  l.activated(1);
  EXPECT_EQ(veces, 5);
}

// ---- Each window's checks, in order: the first failure, its message and where the focus goes ----

using Caso = prueba::CasoRegla;

// A complete shrinkage that passes its checks; the cases below spoil one part of it at a time. The
// order of the steps matters: choosing a document type empties the number, so the type has to come
// before the number. Preparer "1" is the one that must give a professional registration number;
// the stored-row test leaves it empty under preparer "2".
const Pasos kMerma = {{"cboInformeElabPor", "1"}, {"txtNumInforme", "INF-1"}, {"mkeFecInfTecnico", "10/05/2009"},
                      {"cboTipoDoc", "6"},        {"txtNumDoc", kEmpresa},     {"txtDesNomRazon", "ACME"},
                      {"txtNumColegiatura", "C-1"}, {"txtMontoMerma", "100"}};
// A complete royalty. As in the shrinkage, the document type precedes the number that it would
// otherwise empty.
const Pasos kRegalia = {{"mkeFecContrato", "10/05/2009"}, {"cboTipoDoc", "6"}, {"txtNumDoc", kEmpresa},
                        {"txtNomBeneficiario", "ACME"}, {"txtMontoDevengado", "100"}};
// A complete impairment destroyed before a notary. From 01/03/2009 to 09/03/2009 is exactly 8
// days, the shortest wait that is accepted, so a destruction one day earlier is enough to fail.
// There is no document type to choose, since the notary's is set to RUC by the first list.
const Pasos kNotario = {{"cboDestruccionEfectuada", "1"}, {"txtNumDoc", kEmpresa}, {"txtNombres", "PEREZ"},
                        {"mkeFecComKobal", "01/03/2009"}, {"mkeFecDestrucc", "09/03/2009"},
                        {"txtImporteDesmedro", "100"}};
// A complete partner of type 01 with a DNI. The partner type comes first because choosing it
// empties the number and the name and sets the other controls' states; the document type comes
// next because it empties the number as well. The birth date is open here thanks to the DNI.
const Pasos kSocio = {{"cboTipoSocio240", "01"}, {"CmbTipDoc245", "1"}, {"txtNumDoc", "12345678"},
                      {"TxtAccion_10", "ANA"}, {"MaskEdBox1", "01/01/1970"}, {"TxtValor_265", "10"},
                      {"MaskEdBox2", "01/01/2000"}};

using prueba::Hasta;

// Each case gives its name, the window, the steps, the message that stops it, the control that
// gets the focus (left out where none is stated) and, last, any further messages the case brings
// up. Hasta keeps the steps before the named control, so that control and those after it stay
// untouched; Con keeps the whole entry but with other values. Dates are tried just past their
// limit: 31/12/1949 for a shrinkage, 31/12/1899 and 01/01/2010 for a royalty, and 08/03/2009, 7
// days after the notice of 01/03/2009.
const Caso kCasos[] = {
    {"merma sin nada", EntradaMermas, {}, "Debe seleccionar quién elaboró el informe técnico.", "cboInformeElabPor"},
    {"merma sin informe", EntradaMermas, Hasta(kMerma, "txtNumInforme"), "Registre el número del informe técnico.",
     "txtNumInforme"},
    {"merma informe de guiones", EntradaMermas, Con(kMerma, {{"txtNumInforme", "---"}}),
     "El número del informe técnico es inválido.", "txtNumInforme"},
    {"merma fecha a medias", EntradaMermas, Con(kMerma, {{"mkeFecInfTecnico", "1005"}}),
     "Registre correctamente la fecha .", "mkeFecInfTecnico"},
    {"merma fecha imposible", EntradaMermas, Con(kMerma, {{"mkeFecInfTecnico", "31/02/2009"}}),
     "La registrada Fecha no es Válida.", "mkeFecInfTecnico", {"La Fecha no es Válida."}},
    {"merma antes de 1950", EntradaMermas, Con(kMerma, {{"mkeFecInfTecnico", "31/12/1949"}}),
     "La registrada Fecha no es Válida.", "mkeFecInfTecnico"},
    {"merma mañana", EntradaMermas, Con(kMerma, {{"mkeFecInfTecnico", "16/06/2010"}}),
     "La fecha del informe técnico  no puede ser mayor a la fecha actual", "mkeFecInfTecnico"},
    {"merma sin tipo", EntradaMermas, Con(kMerma, {{"cboTipoDoc", ""}}), "Debe seleccionar el tipo de documento.",
     "cboTipoDoc"},
    {"merma sin numero", EntradaMermas, Con(kMerma, {{"txtNumDoc", " "}}), "Registre el número de documento.",
     "txtNumDoc"},
    {"merma DNI de 7", EntradaMermas, Con(kMerma, {{"cboTipoDoc", "1"}, {"txtNumDoc", "1234567"}}),
     "El número de documento es incorrecto.", "txtNumDoc"},
    {"merma RUC invalido", EntradaMermas, Con(kMerma, {{"txtNumDoc", "20130000012"}}), "El número de RUC es incorrecto.",
     "txtNumDoc"},
    {"merma RUC del declarante", EntradaMermas, Con(kMerma, {{"txtNumDoc", kRuc}}),
     "El número de RUC no debe ser igual al RUC del declarante.", "txtNumDoc"},
    {"merma sin nombre", EntradaMermas, Con(kMerma, {{"txtDesNomRazon", ""}}), "Registre los nombres o razón social .",
     "txtDesNomRazon"},
    {"merma profesional sin colegiatura", EntradaMermas, Con(kMerma, {{"txtNumColegiatura", " "}}),
     "Debe registrar el número de colegiatura .", "txtNumColegiatura"},
    {"merma sin monto", EntradaMermas, Con(kMerma, {{"txtMontoMerma", ""}}), "Registre el monto de la merma.",
     "txtMontoMerma"},
    {"merma monto cero", EntradaMermas, Con(kMerma, {{"txtMontoMerma", "000"}}),
     "El monto de la merma debe ser mayor a 0.", "txtMontoMerma"},
    {"regalia sin fecha", EntradaRegalias, {}, "Registre correctamente la fecha .", "mkeFecContrato"},
    {"regalia 1899", EntradaRegalias, Con(kRegalia, {{"mkeFecContrato", "31/12/1899"}}),
     "La fecha registrada no es Válida.", "mkeFecContrato"},
    {"regalia 2010", EntradaRegalias, Con(kRegalia, {{"mkeFecContrato", "01/01/2010"}}),
     "La fecha registrada no es Válida.", "mkeFecContrato"},
    {"regalia sin tipo", EntradaRegalias, Hasta(kRegalia, "cboTipoDoc"), "Debe seleccionar el tipo de documento.",
     "cboTipoDoc"},
    {"regalia sin numero", EntradaRegalias, Hasta(kRegalia, "txtNumDoc"), "Registre el número de documento.",
     "txtNumDoc"},
    {"regalia DNI de 7", EntradaRegalias, Con(kRegalia, {{"cboTipoDoc", "1"}, {"txtNumDoc", "1234567"}}),
     "El número de documento es incorrecto.", "txtNumDoc"},
    {"regalia RUC invalido", EntradaRegalias, Con(kRegalia, {{"txtNumDoc", "20130000012"}}),
     "El número de RUC es incorrecto.", "txtNumDoc"},
    {"regalia RUC del declarante", EntradaRegalias, Con(kRegalia, {{"txtNumDoc", kRuc}}),
     "El número de RUC no puede ser igual al del declarante.", "txtNumDoc"},
    {"regalia sin nombre", EntradaRegalias, Hasta(kRegalia, "txtNomBeneficiario"),
     "Registre el nombre del beneficiario.", "txtNomBeneficiario"},
    {"regalia sin monto", EntradaRegalias, Hasta(kRegalia, "txtMontoDevengado"), "Registre el monto devengado.",
     "txtMontoDevengado"},
    {"regalia monto cero", EntradaRegalias, Con(kRegalia, {{"txtMontoDevengado", "0"}}),
     "El monto devengado debe ser mayor a 0.", "txtMontoDevengado"},
    {"desmedro sin nada", EntradaDesmedros, {}, "Debe seleccionar ante quien fue efectuada la destrucción.",
     "cboDestruccionEfectuada"},
    {"notario sin numero", EntradaDesmedros, Hasta(kNotario, "txtNumDoc"), "Registre el número de documento.",
     "txtNumDoc"},
    {"notario sin nombres", EntradaDesmedros, Hasta(kNotario, "txtNombres"), "Registre los apellidos y nombres.",
     "txtNombres"},
    {"notario RUC corto", EntradaDesmedros, Con(kNotario, {{"txtNumDoc", "2013000001"}}),
     "El número de documento es incorrecto.", "txtNumDoc"},
    {"notario RUC invalido", EntradaDesmedros, Con(kNotario, {{"txtNumDoc", "20130000012"}}),
     "El número de RUC es incorrecto.", "txtNumDoc"},
    {"notario del declarante", EntradaDesmedros, Con(kNotario, {{"txtNumDoc", kRuc}}),
     "El número de RUC no debe ser igual al RUC del declarante.", "txtNumDoc"},
    {"juez sin juzgado", EntradaDesmedros, {{"cboDestruccionEfectuada", "2"}},
     "Registre la identificación Juzgado de Paz.", "txtJuzgado"},
    {"juez de guiones", EntradaDesmedros, {{"cboDestruccionEfectuada", "2"}, {"txtJuzgado", "-----"}},
     "La identificación Juzgado de Paz es inválida.", "txtJuzgado"},
    {"aviso vacio", EntradaDesmedros, Hasta(kNotario, "mkeFecComKobal"),
     "Registre correctamente la fecha de comunicación previa a KOBAL.", "mkeFecComKobal"},
    {"aviso 2008", EntradaDesmedros, Con(kNotario, {{"mkeFecComKobal", "31/12/2008"}}),
     "La fecha de comunicación previa a KOBAL no es Válida.", "mkeFecComKobal"},
    {"aviso 2010", EntradaDesmedros, Con(kNotario, {{"mkeFecComKobal", "01/01/2010"}}),
     "La fecha de comunicación previa a KOBAL no es Válida.", "mkeFecComKobal"},
    {"aviso imposible", EntradaDesmedros, Con(kNotario, {{"mkeFecComKobal", "31/02/2009"}}),
     "La fecha de comunicación previa a KOBAL no es Válida.", "mkeFecComKobal",
     {"La Fecha de comunicación previa a KOBAL no es Válida."}},
    {"destruccion vacia", EntradaDesmedros, Hasta(kNotario, "mkeFecDestrucc"),
     "Registre correctamente la fecha de destrucción.", "mkeFecDestrucc"},
    {"destruccion mañana", EntradaDesmedros, Con(kNotario, {{"mkeFecDestrucc", "16/06/2010"}}),
     "La fecha de destrucción no es Válida.", "mkeFecDestrucc"},
    {"siete dias", EntradaDesmedros, Con(kNotario, {{"mkeFecDestrucc", "08/03/2009"}}),
     "La Fecha de Destrucción deberá ser MAYOR ó IGUAL a 8 días de la Fecha de comunicación previa a KOBAL."},
    {"destruccion antes del aviso", EntradaDesmedros, Con(kNotario, {{"mkeFecDestrucc", "28/02/2009"}}),
     "La Fecha de Destrucción deberá ser MAYOR ó IGUAL a 8 días de la Fecha de comunicación previa a KOBAL."},
    {"desmedro sin importe", EntradaDesmedros, Con(kNotario, {{"txtImporteDesmedro", " "}}),
     "Registre el importe del desmedro.", "txtImporteDesmedro"},
    {"desmedro importe cero", EntradaDesmedros, Con(kNotario, {{"txtImporteDesmedro", "00"}}),
     "El importe del desmedro debe ser mayor a 0.", "txtImporteDesmedro"},
    {"socio sin nada", EntradaSocios, {}, "La fecha en que se constituye como socio no es Válida.", "MaskEdBox2"},
    {"socio documento 99", EntradaSocios, Con(kSocio, {{"CmbTipDoc245", "99"}}), "El tipo de documento es inválido."},
    {"socio RUC invalido", EntradaSocios, Con(kSocio, {{"CmbTipDoc245", "6"}, {"txtNumDoc", "20130000012"}}),
     "El RUC no es Válido.", "txtNumDoc"},
    {"socio DNI de 7", EntradaSocios, Con(kSocio, {{"txtNumDoc", "1234567"}}), "El DNI debe ser de 8 dígitos.",
     "txtNumDoc"},
    {"socio incompleto", EntradaSocios, Hasta(kSocio, "TxtAccion_10"),
     "Debe consignar toda la información del principal socio, asociado, participacionista u otros.",
     "cboTipoSocio240"},
    {"socio sin RUC", EntradaSocios, Con(kSocio, {{"CmbTipDoc245", "6"}, {"txtNumDoc", ""}}),
     "Debe consignar toda la información del principal socio, asociado, participacionista u otros.",
     "cboTipoSocio240"},
    {"nacido en 1899", EntradaSocios, Con(kSocio, {{"MaskEdBox1", "31/12/1899"}}),
     "La fecha de nacimiento registrada no es Válida.", "MaskEdBox1"},
    {"socio desde 2010", EntradaSocios, Con(kSocio, {{"MaskEdBox2", "01/01/2010"}}),
     "La fecha en que se constituye como socio no es Válida.", "MaskEdBox2"},
    {"nacido despues", EntradaSocios, Con(kSocio, {{"MaskEdBox1", "02/01/2000"}}),
     "La Fecha en que se constituye como socio, asociado, participacionista u otro no puede ser menor que la fecha "
     "de nacimiento.",
     "cmdAccion_0",
     {"La Fecha en que se constituye como socio, asociado, participacionista u otro no puede ser menor que la "
      "fecha de nacimiento."}},
    {"porcentaje 100.01", EntradaSocios, Con(kSocio, {{"TxtValor_265", "100.01"}}),
     "El Porcentaje no puede ser mayor a 100%.", "cmdAccion_0", {"El Porcentaje no puede ser mayor a 100%."}},
    {"porcentaje 0.00", EntradaSocios, Con(kSocio, {{"TxtValor_265", "0.00"}}), "El Porcentaje no puede ser 0%."},
    {"porcentaje 12.345", EntradaSocios, Con(kSocio, {{"TxtValor_265", "12.345"}}),
     "El Porcentaje debe ser máximo con 2 decimales.", "cmdAccion_0",
     {"El Porcentaje debe ser máximo con 2 decimales."}},
};

TEST_F(Registros, EachEntryStopsAtItsFirstFailingCheckAndWritesNothing) {
  // The lambda is needed because a default argument is not part of a function's type: Entrada
  // itself could not be passed where a callable with just the descriptor is wanted.
  prueba::CompruebaReglas(host_, kCasos, [](const DescriptorEntrada& d) { return Entrada(d); });
  // Counted once after all the cases. Nothing in this test deletes rows, so a case that wrote one
  // by mistake would still show here.
  for (const char* t : {"TMPF909MERMAS", "TMPF909REGALIAS", "TMPF909DESMEDROS", "TMPF909SOCIOS"})
    EXPECT_EQ(Db().Lookup(std::string("SELECT COUNT(*) FROM ") + t).toText(), "0") << t;
}

// ---- The lists as filled, and the cascades as state tables ----

std::vector<std::string> Codigos(FrmEntradaDetalle& f, const std::string& lista) {
  // Reads the codes by choosing the items one after another, since a code is what the window gives
  // as the text of a chosen item. The list is left on its last item, so the window is no longer in
  // its opening state afterwards. An empty list gives an empty vector.
  std::vector<std::string> codigos;
  ui::ComboBox& l = *f.Combo(lista);
  for (int i = 0; i < l.ListCount(); ++i) {
    f.EligeIndice(lista, i);
    codigos.push_back(f.Texto(lista));
  }
  return codigos;
}

TEST_F(Registros, ListsHoldTheirCodeTablesInOrder) {
  using V = std::vector<std::string>;
  auto m = Entrada(EntradaMermas());
  EXPECT_EQ(Codigos(*m, "cboInformeElabPor"), (V{"1", "2"}));
  // The document types follow the table's own order, with the RUC first, and not the order of the
  // codes. This list has no blank item, unlike the partners' list below, which starts with one and
  // also ends with the consolidated type 99.
  EXPECT_EQ(Codigos(*m, "cboTipoDoc"), (V{"06", "01", "04", "07", "00"}));
  auto d = Entrada(EntradaDesmedros());
  EXPECT_EQ(Codigos(*d, "cboDestruccionEfectuada"), (V{"1", "2"}));
  auto s = Entrada(EntradaSocios());
  EXPECT_EQ(Codigos(*s, "cboTipoSocio240"), (V{"01", "02", "03", "04", "05"}));
  EXPECT_EQ(Codigos(*s, "CmbTipDoc245"), (V{"", "06", "01", "04", "07", "00", "99"}));
}

// A control's state as the rules leave it: its text (a list's code), E enabled or D disabled,
// L when locked.
std::string Estado(FrmEntradaDetalle& f, const std::string& c) {
  // An empty control gives a text that starts with the blank, such as " D". A RUC that is fixed by
  // a rule but still enabled gives "06 EL", and a disabled and locked list without a choice gives
  // " DL".
  std::string e = f.Texto(c) + (f.Habilitado(c) ? " E" : " D");
  if (f.Bloqueado(c)) e += "L";
  return e;
}

// One row of a state table: the steps to take and the states expected after the last of them.
// Controls missing from estados are not compared, so a case says nothing about them.
struct Cascada {
  const char* nombre;
  Pasos pasos;
  std::map<std::string, std::string> estados;
};

void Comprueba(FrmEntradaDetalle& f, const Cascada& c) {
  SCOPED_TRACE(c.nombre);
  Pon(f, c.pasos);
  // EXPECT_EQ lets the loop go on after a mismatch, so one run shows every control that differs,
  // each with its name.
  for (const auto& [control, estado] : c.estados) EXPECT_EQ(Estado(f, control), estado) << control;
}

TEST_F(Registros, ThePartnerTypeDecidesDocumentCountryAndFixedValues) {
  // The text of an empty date box: the mask with its blanks still to fill.
  const std::string v = "__/__/____";
  const std::string dni = "01 E";  // a DNI chosen before the partner type
  // Each case starts from a filled DNI entry, so an empty text below means the rule emptied the
  // box. Type 02 forces the RUC and closes the birth date, 04 takes no document but opens the
  // country, and 05 fills in fixed values. The last two cases show what stays behind: after 02 the
  // RUC remains chosen but its lock is gone. In "02 y luego 01" the birth date is open although
  // the document is a RUC, because the partner type's rule ran last.
  const Cascada casos[] = {
      {"01", {{"cboTipoSocio240", "01"}},
       {{"CmbTipDoc245", dni}, {"txtNumDoc", " E"}, {"TxtAccion_10", " E"}, {"MaskEdBox1", v + " E"},
        {"MaskEdBox2", v + " E"}, {"cboPais260", " D"}}},
      {"02", {{"cboTipoSocio240", "02"}},
       {{"CmbTipDoc245", "06 EL"}, {"txtNumDoc", " E"}, {"TxtAccion_10", " E"}, {"MaskEdBox1", v + " D"},
        {"MaskEdBox2", v + " E"}, {"cboPais260", " D"}}},
      {"03", {{"cboTipoSocio240", "03"}},
       {{"CmbTipDoc245", dni}, {"txtNumDoc", " E"}, {"MaskEdBox1", v + " E"}, {"cboPais260", " E"}}},
      {"04", {{"cboTipoSocio240", "04"}},
       {{"CmbTipDoc245", " DL"}, {"txtNumDoc", " D"}, {"TxtAccion_10", " E"}, {"MaskEdBox1", v + " D"},
        {"MaskEdBox2", v + " E"}, {"cboPais260", " E"}}},
      {"05", {{"cboTipoSocio240", "05"}},
       {{"CmbTipDoc245", "99 EL"}, {"txtNumDoc", "000000000000 D"}, {"TxtAccion_10", "CONSOLIDADO OTROS SOCIOS D"},
        {"MaskEdBox1", "01/01/2009 D"}, {"MaskEdBox2", "01/01/2009 D"}, {"cboPais260", " D"}}},
      {"ninguno", {{"cboTipoSocio240", "02"}, {"cboTipoSocio240", ""}},
       {{"CmbTipDoc245", "06 E"}, {"txtNumDoc", " E"}, {"MaskEdBox1", v + " E"}, {"cboPais260", " D"}}},
      {"02 y luego 01", {{"cboTipoSocio240", "02"}, {"cboTipoSocio240", "01"}},
       {{"CmbTipDoc245", "06 E"}, {"MaskEdBox1", v + " E"}, {"MaskEdBox2", v + " E"}, {"cboPais260", " D"}}},
  };
  for (const Cascada& c : casos) {
    auto f = Entrada(EntradaSocios());
    // Typed before the partner type is chosen, so that its rule has something to empty or to keep.
    Pon(*f, {{"CmbTipDoc245", "1"}, {"txtNumDoc", "12345678"}, {"TxtAccion_10", "ANA"}, {"MaskEdBox1", "01/01/1970"}});
    Comprueba(*f, c);
    // The country list holds items exactly when the country is open, that is for types 03 and 04.
    // The lookup uses at(), which throws for a missing key, so every case added to the table has
    // to state cboPais260.
    EXPECT_EQ(f->Combo("cboPais260")->ListCount() > 0, c.estados.at("cboPais260") == " E") << c.nombre;
  }
}

TEST_F(Registros, TheDocumentTypeDecidesNumberLengthBirthDateAndTheConsolidatedRow) {
  // The lengths come from the chosen item, and the blank one falls back to 15. The birth date
  // keeps its value for the DNI and for 99; the other types empty and close it. For 99 the limit
  // is 16 while the number filled in is just 12 zeros, so the two columns must not be derived from
  // each other.
  const struct {
    const char* codigo;
    int largo;
    const char* numero;
    const char* descripcion;
    const char* nacimiento;
  } casos[] = {
      {"", 15, " D", "", "__/__/____ D"},
      {"6", 11, " E", "REG. UNICO DE CONTRIBUYENTES", "__/__/____ D"},
      {"1", 8, " E", "DOC. NACIONAL DE IDENTIDAD", "01/01/1970 E"},
      {"4", 12, " E", "CARNET DE EXTRANJERIA", "__/__/____ D"},
      {"7", 12, " E", "PASAPORTE", "__/__/____ D"},
      {"0", 15, " E", "OTROS TIPOS DE DOCUMENTOS", "__/__/____ D"},
      {"99", 16, "000000000000 D", "CONSOLIDADO", "01/01/1970 E"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    auto f = Entrada(EntradaSocios());
    // The document type comes last so that its rule meets a birth date and a number already there.
    // The "X" must be gone afterwards, replaced by nothing or by the zeros of 99. Codes are given
    // without their leading zero, as a type code is matched as a number: "6" finds "06".
    Pon(*f, {{"cboTipoSocio240", "01"}, {"MaskEdBox1", "01/01/1970"}, {"txtNumDoc", "X"}, {"CmbTipDoc245", c.codigo}});
    EXPECT_EQ(f->Caja("txtNumDoc")->MaxLength(), c.largo);
    EXPECT_EQ(Estado(*f, "txtNumDoc"), c.numero);
    EXPECT_EQ(f->Trim("txtDescDoc"), c.descripcion);
    EXPECT_EQ(Estado(*f, "MaskEdBox1"), c.nacimiento);
  }
  // After 99 another type opens the number again; the name stays as 99 left it until a partner
  // type is chosen again.
  auto f = Entrada(EntradaSocios());
  Pon(*f, {{"cboTipoSocio240", "01"}, {"CmbTipDoc245", "99"}, {"CmbTipDoc245", "4"}});
  EXPECT_EQ(Estado(*f, "txtNumDoc"), " E");
  EXPECT_EQ(Estado(*f, "TxtAccion_10"), "CONSOLIDADO OTROS SOCIOS D");
  // The same choice in the royalty and shrinkage lists: the number emptied and limited.
  for (const DescriptorEntrada* d : {&EntradaRegalias(), &EntradaMermas()}) {
    auto g = Entrada(*d);
    // From a passport with letters to a DNI: if the old number stayed, it would be one that the
    // new type does not take. The limit falls from 12 to 8 with it.
    Pon(*g, {{"cboTipoDoc", "7"}, {"txtNumDoc", "AB12"}, {"cboTipoDoc", "1"}});
    EXPECT_EQ(g->Texto("txtNumDoc"), "");
    EXPECT_EQ(g->Caja("txtNumDoc")->MaxLength(), 8);
    EXPECT_EQ(g->Trim("txtDescDoc"), "DOC. NACIONAL DE IDENTIDAD");
  }
}

TEST_F(Registros, BeforeWhomTheDestructionWasDoneDecidesItsIdentification) {
  // The notary's state has the RUC fixed in a closed and locked list; the court's has no document
  // at all and just the court's identification open. What was typed for one is dropped on changing
  // to the other. Choosing nothing ends in the notary's state, which is also where a cleared entry
  // stands after storing.
  const Cascada casos[] = {
      {"notario", {{"cboDestruccionEfectuada", "1"}},
       {{"cboTipoDocumento", "06 DL"}, {"txtNumDoc", " E"}, {"txtNombres", " E"}, {"txtJuzgado", " D"}}},
      {"juez", {{"txtNumDoc", "2013"}, {"txtNombres", "PEREZ"}, {"cboDestruccionEfectuada", "2"}},
       {{"cboTipoDocumento", " D"}, {"txtNumDoc", " D"}, {"txtNombres", " D"}, {"txtJuzgado", " E"}}},
      {"juez y luego notario", {{"cboDestruccionEfectuada", "2"}, {"txtJuzgado", "J1"}, {"cboDestruccionEfectuada", "1"}},
       {{"cboTipoDocumento", "06 DL"}, {"txtNumDoc", " E"}, {"txtNombres", " E"}, {"txtJuzgado", " D"}}},
      {"ninguno", {{"cboDestruccionEfectuada", "2"}, {"cboDestruccionEfectuada", ""}},
       {{"cboTipoDocumento", "06 DL"}, {"txtNumDoc", " E"}, {"txtJuzgado", " D"}}},
  };
  for (const Cascada& c : casos) {
    auto f = Entrada(EntradaDesmedros());
    Comprueba(*f, c);
  }
  auto f = Entrada(EntradaDesmedros());
  Pon(*f, {{"cboDestruccionEfectuada", "1"}});
  // The length limit must follow the RUC even though the rule chose it and not the user.
  EXPECT_EQ(f->Caja("txtNumDoc")->MaxLength(), 11);
}

// ---- Stored rows, duplicates, the correlative and changing a row ----

TEST_F(Registros, ShrinkageRowsKeepOneKindOfPreparerPerDocumentWhicheverButtonStores) {
  auto f = Entrada(EntradaMermas());
  // The test types real keys and reads the focus widget, and Qt reports a focus widget just for an
  // active window.
  prueba::Activa(*f);
  // The report number is left empty so that it can be typed by key. The name has both kinds of
  // quote and a trailing blank, and the amount has leading zeros.
  Pon(*f, Con(kMerma, {{"txtNumInforme", ""}, {"txtDesNomRazon", "O'BRIEN \"SAC\" "}, {"txtMontoMerma", "0050000"}}));
  f->Caja("txtNumInforme")->setFocus();
  QTest::keyClicks(f->Caja("txtNumInforme"), "12-a'");  // upper-cased; the quote is refused
  EXPECT_EQ(f->Texto("txtNumInforme"), "12-A");
  f->grabar->click();
  // Runs the events still pending after the click, so that the focus has settled before it is
  // read.
  QApplication::processEvents();
  EXPECT_EQ(f->Texto("mkeFecInfTecnico"), "__/__/____") << "cleared for the next shrinkage";
  EXPECT_EQ(f->Texto("cboInformeElabPor"), "");
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "cboInformeElabPor");
  EXPECT_FALSE(f->Modificado());
  const std::string filas =
      "SELECT ind_inf_tecnico || '/' || num_inf_tecnico || '/' || fec_inf_tecnico || '/' || tip_documento || '/' || "
      "num_documento || '/' || des_nom_razon || '/' || num_colegiatura || '/' || mto_merma || '/' || cNumero AS x "
      "FROM TMPF909MERMAS ORDER BY x";
  // The name is stored exactly as typed, quotes and trailing blank included, whereas the amount
  // loses its leading zeros: "0050000" becomes 50000. The document type "06" is stored as the
  // number 6.
  const std::string primera = std::string("1/12-A/2009-05-10 00:00:00/6/") + kEmpresa + "/O'BRIEN \"SAC\" /C-1/50000/000000";
  EXPECT_EQ(Filas(filas), primera);

  const std::string titulo = "Registro de Detalle de Mermas";
  const std::string otro =
      "Ya se registró el mismo tipo y número de documento para otro tipo elaboración del informe técnico.";
  // The same key again; the same document under the other preparer, by Grabar and by Salir's Yes.
  Pon(*f, Con(kMerma, {{"txtNumInforme", "12-A"}}));
  // ExpectExact compares the whole text, the title and the icon. The answer has to be queued
  // first, because the message comes up during the click itself.
  host_.ExpectExact("Ya se registró el dato.", titulo, ui::vbCritical);
  f->grabar->click();
  // The report number is INF-1 here, so this is not the stored key again. It is refused by the
  // other rule: a document that appears under one preparer may not appear under the other.
  Pon(*f, Con(kMerma, {{"cboInformeElabPor", "2"}, {"txtNumColegiatura", ""}}));
  host_.ExpectExact(otro, titulo, ui::vbCritical);
  f->grabar->click();
  // Two boxes in a row: the question is answered Yes, which tries to store, and the refusal
  // follows. Leaving must then be called off, so the window is still visible.
  host_.Expect(std::string(kPregunta), ui::vbYes).ExpectExact(otro, titulo, ui::vbCritical);
  f->salir->click();
  EXPECT_TRUE(f->isVisible());
  // Another report of the same preparer and document is another row.
  Pon(*f, Con(kMerma, {{"txtNumInforme", "13"}, {"txtMontoMerma", "7.50"}}));
  f->grabar->click();
  // The new report is accepted because the report number is part of the key. Its amount 7.50 is
  // stored as 7.5.
  EXPECT_EQ(Filas(filas), primera + " | 1/13/2009-05-10 00:00:00/6/" + kEmpresa + "/ACME/C-1/7.5/000000");
}

TEST_F(Registros, AShrinkageOpenedToChangeCountsAsModifiedAndChangesItsDataOnly) {
  // Stored directly, to have a row with features the window must cope with: a quote in a key
  // column, a NULL registration number, and a cNumero other than the 000000 that the window
  // writes.
  Db().Execute("INSERT INTO TMPF909MERMAS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, ind_inf_tecnico, num_inf_tecnico, "
               "fec_inf_tecnico, tip_documento, num_documento, des_nom_razon, num_colegiatura, mto_merma, cNumero) "
               "VALUES (6, ?, '2009', '0917', 2, 'I''1', ?, 1, '12345678', 'ANA', NULL, '80', 'ABCDEF')",
               {kRuc, vb::Date{2009, 4, 1}});
  // The four keys that find a shrinkage. The quote in I'1 has to reach the search intact, or the
  // row would not be found and the boxes checked below would be empty.
  const std::map<std::string, std::string> claves = {
      {"sIndInfTecnico", "2"}, {"sNumInfTecnico", "I'1"}, {"sTipDocumento", "1"}, {"sNumDocumento", "12345678"}};
  auto f = Entrada(EntradaMermas(), 2, claves);
  for (const char* c : {"cboInformeElabPor", "txtNumInforme", "cboTipoDoc", "txtNumDoc"})
    EXPECT_FALSE(f->Habilitado(c)) << c;
  EXPECT_EQ(f->Texto("txtNumDoc"), "12345678");
  EXPECT_EQ(f->Texto("mkeFecInfTecnico"), "01/04/2009");
  EXPECT_TRUE(f->Modificado()) << "Salir asks though nothing was typed";
  // No leaves without storing, so the second window finds the row as it was inserted.
  host_.Expect(std::string(kPregunta), ui::vbNo);
  f->salir->click();
  auto g = Entrada(EntradaMermas(), 2, claves);
  Pon(*g, {{"txtMontoMerma", "90"}, {"mkeFecInfTecnico", "02/04/2009"}});
  g->grabar->click();
  // The date and the amount are the typed ones, and cNumero goes from ABCDEF to 000000 although
  // nobody typed it. The name, which was not touched, is written back as loaded.
  EXPECT_EQ(Filas("SELECT fec_inf_tecnico || '/' || mto_merma || '/' || cNumero || '/' || des_nom_razon AS x "
                  "FROM TMPF909MERMAS"),
            "2009-04-02 00:00:00/90/000000/ANA");
}

TEST_F(Registros, RoyaltiesAreKeyedByDocumentAndContractDate) {
  auto f = Entrada(EntradaRegalias());
  // The earliest contract date accepted, one day after the 31/12/1899 of the failing cases. The
  // next entry takes the latest, 31/12/2009, so both ends are tried with the same document, and
  // the date alone makes them two rows.
  Pon(*f, Con(kRegalia, {{"mkeFecContrato", "01/01/1900"}, {"txtMontoDevengado", "000150"}}));
  f->grabar->click();
  Pon(*f, Con(kRegalia, {{"mkeFecContrato", "31/12/2009"}, {"txtNomBeneficiario", "  BETA  "}}));
  f->grabar->click();
  const std::string filas =
      "SELECT fec_contrato || '/' || tip_documento || '/' || num_documento || '/' || des_ape_nom || '/' || "
      "mto_regalia AS x FROM TMPF909REGALIAS ORDER BY x";
  const std::string ambas = std::string("1900-01-01 00:00:00/6/") + kEmpresa + "/ACME/150 | 2009-12-31 00:00:00/6/" +
                            kEmpresa + "/BETA/100";
  // The royalty's name is trimmed, "  BETA  " becoming BETA, unlike the shrinkage's, which keeps
  // its blank.
  EXPECT_EQ(Filas(filas), ambas);
  // The same contract again: refused by Grabar and by Salir's Yes, nothing replaced.
  Pon(*f, Con(kRegalia, {{"mkeFecContrato", "31/12/2009"}, {"txtNomBeneficiario", "OTRO"}}));
  // The name differs from the stored one, but a duplicate is judged by document and contract date
  // alone.
  host_.Expect("Ya se registró el dato.");
  f->grabar->click();
  host_.Expect(std::string(kPregunta), ui::vbYes).Expect("Ya se registró el dato.");
  f->salir->click();
  EXPECT_EQ(Filas(filas), ambas);
  // Typing only a type and a number is no change; a name is.
  auto g = Entrada(EntradaRegalias());
  Pon(*g, {{"cboTipoDoc", "6"}, {"txtNumDoc", kOtra}});
  EXPECT_FALSE(g->Modificado());
  Pon(*g, {{"txtNomBeneficiario", "X"}});
  EXPECT_TRUE(g->Modificado());

  // Changed by its date's value: the name and amount only.
  auto h = Entrada(EntradaRegalias(), 2,
                   {{"sTipDocumento", "6"}, {"sNumDocumento", kEmpresa}, {"sFechaContrato", "31/12/2009"}});
  // The date key came as the text 31/12/2009 while the column holds 2009-12-31 00:00:00, so
  // finding BETA shows that the two are compared as dates and not as texts. The 1900 row of the
  // same document must not be the one loaded.
  EXPECT_EQ(h->Texto("txtNomBeneficiario"), "BETA");
  EXPECT_FALSE(h->Habilitado("mkeFecContrato"));
  EXPECT_TRUE(h->Modificado());
  Pon(*h, {{"txtNomBeneficiario", "GAMMA"}, {"txtMontoDevengado", "0012.50"}});
  h->grabar->click();
  EXPECT_EQ(Filas(filas), std::string("1900-01-01 00:00:00/6/") + kEmpresa + "/ACME/150 | 2009-12-31 00:00:00/6/" +
                              kEmpresa + "/GAMMA/12.5");
}

TEST_F(Registros, ImpairmentsAreNumberedHighestPlusOneAndKeepTheirIdentification) {
  auto f = Entrada(EntradaDesmedros());
  Pon(*f, kNotario);
  f->grabar->click();
  EXPECT_EQ(f->Texto("cboDestruccionEfectuada"), "") << "cleared";
  // Clearing runs the first list's rule again, so the RUC is back in its closed list and the
  // court's box is closed. That must not count as a change, or Salir would ask about an empty
  // entry.
  EXPECT_EQ(Estado(*f, "cboTipoDocumento"), "06 DL");
  EXPECT_EQ(Estado(*f, "txtJuzgado"), " D");
  EXPECT_FALSE(f->Modificado());
  // A court's impairment at both upper limits: the notice on the last day of 2009 and the
  // destruction on the fixed today.
  Pon(*f, {{"cboDestruccionEfectuada", "2"}, {"txtJuzgado", "JUZ 'A'"}, {"mkeFecComKobal", "31/12/2009"},
           {"mkeFecDestrucc", "15/06/2010"}, {"txtImporteDesmedro", "0012"}});
  f->grabar->click();
  // The first entry again, value for value. It is stored as number 3 and not refused, since the
  // number generated for each row makes it a new one.
  Pon(*f, kNotario);
  f->grabar->click();
  const std::string filas =
      "SELECT num_corr_desm || '/' || ind_destruccion || '/' || tip_documento || '/' || num_documento || '/' || "
      "des_ape_nom || '/' || id_juzg_paz || '/' || fec_com_kobal || '/' || fec_destruccion || '/' || mto_desmedro "
      "|| '/' || cnumero AS x FROM TMPF909DESMEDROS ORDER BY num_corr_desm";
  const std::string notario = std::string("/1/6/") + kEmpresa +
                              "/PEREZ//2009-03-01 00:00:00/2009-03-09 00:00:00/100/000000";
  // A court has no document, so its row gets type 0 and a number of 15 zeros, which is also how
  // the keys must name it when it is opened to change.
  EXPECT_EQ(Filas(filas), "1" + notario + " | 2/2/0/000000000000000//JUZ 'A'/2009-12-31 00:00:00/2010-06-15 00:00:00/12/"
                          "000000 | 3" + notario);
  // The highest deleted, the next takes its number again; a gap below it stays.
  Db().Execute("DELETE FROM TMPF909DESMEDROS WHERE num_corr_desm IN (1, 3)");
  Pon(*f, kNotario);
  f->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT group_concat(num_corr_desm) FROM TMPF909DESMEDROS").toText(), "2,3");

  // The court's row changed: its identification locked and kept, its dates and amount rewritten.
  auto g = Entrada(EntradaDesmedros(), 2,
                   {{"sIndDestrucc", "2"}, {"sTipDocumento", "0"}, {"sNumDocumento", "000000000000000"},
                    {"sIndJuzPaz", "JUZ 'A'"}, {"sNumDesmedro", "2"}});
  EXPECT_EQ(g->Texto("txtJuzgado"), "JUZ 'A'");
  EXPECT_EQ(g->Texto("cboTipoDocumento"), "");
  for (const char* c : {"cboDestruccionEfectuada", "cboTipoDocumento", "txtNumDoc", "txtNombres", "txtJuzgado"})
    EXPECT_FALSE(g->Habilitado(c)) << c;
  // This time the change is stored by answering Yes to Salir's question, the other way into the
  // same write.
  Pon(*g, {{"mkeFecComKobal", "01/12/2009"}, {"txtImporteDesmedro", "5"}});
  host_.Expect(std::string(kPregunta), ui::vbYes);
  g->salir->click();
  // The LIMIT can be appended because filas ends in its ORDER BY. Number 2 is the lowest left, so
  // the court's row is the one read.
  EXPECT_EQ(Filas(filas + " LIMIT 1"), "2/2/0/000000000000000//JUZ 'A'/2009-12-01 00:00:00/2010-06-15 00:00:00/5/000000");
}

TEST_F(Registros, PartnersByTypeAndOneDocumentIsOnePartner) {
  // Collects the names of the tables reported as changed. It has to exist before the first store,
  // since it hears just what happens while it lives.
  prueba::Oidos oidos;
  auto f = Entrada(EntradaSocios());
  f->show();
  // The percentage is the one value to type: type 05 fills in the document, the name and both
  // dates itself.
  Pon(*f, {{"cboTipoSocio240", "05"}, {"TxtValor_265", "12.50"}});
  f->grabar->click();
  // Type 04 has no document and needs a country. The percentage of 100 is the highest accepted,
  // with 100.01 refused in the failing cases.
  Pon(*f, {{"cboTipoSocio240", "04"}, {"TxtAccion_10", "ACME LTD"}, {"cboPais260", "US"}, {"TxtValor_265", "100"},
           {"MaskEdBox2", "31/12/2009"}});
  f->grabar->click();
  EXPECT_EQ(oidos.tablas, (std::vector<std::string>{"TMPF909SOCIOS", "TMPF909SOCIOS"}));
  // The birth date is NULL for type 04, so it is replaced by "-"; without that the whole row would
  // disappear from the joined text.
  const std::string filas =
      "SELECT tipo_socio || '/' || tipo_doc_socio || '/' || nro_doc_socio || '/' || des_nom_razon || '/' || "
      "COALESCE(fec_nac_socio, '-') || '/' || cod_pais || '/' || porcentaje || '/' || fec_cosnt_socio || '/' || "
      "cNumero AS x FROM TMPF909SOCIOS ORDER BY x";
  const std::string dos =
      "04/0//ACME LTD/-/US/100/2009-12-31 00:00:00/000000 | "
      "05/99/000000000000/CONSOLIDADO OTROS SOCIOS/2009-01-01 00:00:00//12.5/2009-01-01 00:00:00/000000";
  EXPECT_EQ(Filas(filas), dos);
  // A second partner without document; the consolidated document under its own type again.
  Pon(*f, {{"cboTipoSocio240", "04"}, {"TxtAccion_10", "OTRA"}, {"cboPais260", "PE"}, {"TxtValor_265", "1"},
           {"MaskEdBox2", "01/01/2009"}});
  // Having no document counts as a document too: type 0 with an empty number is already taken by
  // ACME LTD, so the second such partner is refused although its name and country differ.
  host_.Expect("Ya se registró el dato.");
  f->grabar->click();
  // One DNI is one partner, whatever the type; Salir's Yes refuses it too.
  Pon(*f, kSocio);
  f->grabar->click();
  Pon(*f, Con(kSocio, {{"cboTipoSocio240", "03"}, {"cboPais260", "AR"}}));
  host_.Expect("Ya se registró el dato.");
  f->grabar->click();
  host_.Expect(std::string(kPregunta), ui::vbYes).Expect("Ya se registró el dato.");
  f->salir->click();
  // The types 05, 04 and 01 stored so far; neither refusal has left a row.
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909SOCIOS").toText(), "3");
  // The row after which the form's list (the working copy) holds more than 48 closes the window.
  for (int i = 0; i < 44; ++i)
    Db().Execute("INSERT INTO TMPF909SOCIOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tipo_socio, tipo_doc_socio, "
                 "nro_doc_socio, cNumero) VALUES (6, ?, '2009', '0917', '01', 1, printf('%08d', ?), '000000')",
                 {kRuc, i});
  // Partners of another taxpayer's declaration, which another program of the family has open in
  // the same working table, are not this declaration's and do not count.
  for (int i = 0; i < 5; ++i)
    Db().Execute("INSERT INTO TMPF909SOCIOS (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tipo_socio, tipo_doc_socio, "
                 "nro_doc_socio, cNumero) VALUES (6, '20999999999', '2009', '0917', '01', 1, printf('%08d', ?), "
                 "'000000')",
                 {i});
  // The 3 partners stored plus 44 inserted make 47, so this one is the 48th and the window stays
  // open. The next is the 49th, above the limit, and closes it. If the 5 rows of the other
  // declaration counted, the window would have closed here already. The inserted numbers run from
  // 00000000 to 00000043 and so do not clash with those typed.
  Pon(*f, Con(kSocio, {{"txtNumDoc", "12345679"}}));
  f->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909SOCIOS WHERE DOC_ID_D = ?", {kRuc}).toInt(), 48);
  EXPECT_TRUE(f->isVisible());
  Pon(*f, Con(kSocio, {{"txtNumDoc", "12345670"}}));
  f->grabar->click();
  EXPECT_FALSE(f->isVisible());

  // The partner without document opened to change: its type's rules run, the key is locked.
  auto g = Entrada(EntradaSocios(), 2, {{"sTipoSocio", "04"}, {"sTipoDoc", "0"}, {"sNumDoc", ""}});
  // The type 04 rule on its own leaves this list without a choice, so the stored type 0 must be
  // shown after the rule has run.
  EXPECT_EQ(g->Texto("CmbTipDoc245"), "00");
  EXPECT_EQ(g->Texto("cboPais260"), "US");
  EXPECT_EQ(g->Texto("TxtAccion_10"), "ACME LTD");
  for (const char* c : {"cboTipoSocio240", "CmbTipDoc245", "txtNumDoc"}) EXPECT_FALSE(g->Habilitado(c)) << c;
  EXPECT_TRUE(g->Modificado());
  Pon(*g, {{"TxtValor_265", "55.5"}});
  g->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT porcentaje FROM TMPF909SOCIOS WHERE tipo_socio = '04'").toText(), "55.5");
}

// ---- Keys: what each box drops ----

TEST_F(Registros, RefusedKeysAreDropped) {
  // Each case gives the window, the steps before typing, the box, the keys pressed and the text
  // left in the box. The filter belongs to the key press: a dot typed into the shrinkage's amount
  // is dropped, "1a2.5" leaving 125, while the tests that set 7.50 directly get it stored. A
  // passport turns to capitals and loses its hyphen, and the percentage takes one dot and drops
  // the second.
  const prueba::CasoTeclas casos[] = {
      {"DNI solo digitos", EntradaRegalias, {{"cboTipoDoc", "1"}}, "txtNumDoc", "12ab34-", "1234"},
      {"pasaporte letras", EntradaRegalias, {{"cboTipoDoc", "7"}}, "txtNumDoc", "ab-12", "AB12"},
      {"nombre de empresa", EntradaMermas, {}, "txtDesNomRazon", "ana s.a. 2#", "ANA S.A. 2"},
      {"colegiatura", EntradaMermas, {}, "txtNumColegiatura", "c-1.5", "C-15"},
      {"monto sin punto", EntradaMermas, {}, "txtMontoMerma", "1a2.5", "125"},
      {"juzgado", EntradaDesmedros, {{"cboDestruccionEfectuada", "2"}}, "txtJuzgado", "juz 2-a", "JUZ 2-A"},
      {"porcentaje un punto", EntradaSocios, {}, "TxtValor_265", "12..5a", "12.5"},
      {"socio nombre", EntradaSocios, {}, "TxtAccion_10", "o'nu 3", "ONU 3"},
  };
  prueba::CompruebaTeclas(casos, [](const DescriptorEntrada& d) { return Entrada(d); });
  // Enter moves on from a shrinkage's date, not from an impairment's.
  for (const auto& [d, caja, sigue] : {std::tuple{&EntradaMermas, "mkeFecInfTecnico", true},
                                       std::tuple{&EntradaDesmedros, "mkeFecComKobal", false}}) {
    auto f = Entrada(d());
    prueba::Activa(*f);
    // The box must really hold the focus before Enter is sent, otherwise the comparison below
    // would prove nothing.
    f->CajaFecha(caja)->setFocus();
    QTest::keyClick(f->CajaFecha(caja), Qt::Key_Return);
    QApplication::processEvents();
    // Compares whether the focus has left the date box with what the pair expects, so one line
    // serves both the box that moves on and the one that stays.
    EXPECT_EQ(QApplication::focusWidget() != f->CajaFecha(caja), sigue) << caja;
  }
}

TEST_F(Registros, AFailingStatementIsReportedAndTheEntryStaysAsTyped) {
  // The numbered write fails: nothing stored, the entry kept.
  Db().Execute("CREATE TRIGGER falla_desmedro BEFORE INSERT ON TMPF909DESMEDROS "
               "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  auto f = Entrada(EntradaDesmedros());
  prueba::Activa(*f);
  Pon(*f, kNotario);
  // RAISE(ABORT) reaches the program as a constraint error, which is why the user is told of an
  // integrity rule and does not see the trigger's own text.
  host_.ExpectExact("Error Número : 3000\nLos cambios solicitados no se realizaron porque no cumplen una regla de "
                    "integridad de la tabla.",
                    "Error al Ejecutar Sentencia SQL", ui::vbCritical);
  f->grabar->click();
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909DESMEDROS").toText(), "0");
  EXPECT_EQ(f->Texto("txtNombres"), "PEREZ");
  EXPECT_TRUE(f->isVisible());
  // The duplicate tests' reading fails: reported, nothing written, the window stays.
  auto g = Entrada(EntradaMermas());
  prueba::Activa(*g);
  Pon(*g, kMerma);
  // Dropped after the window has been opened and filled, so that the first statement to miss the
  // table is the duplicate test run by Grabar.
  Db().Execute("DROP TABLE TMPF909MERMAS");
  // Just the start of the text is given, since the rest depends on the error; the title is checked
  // separately from the last box shown.
  host_.Expect("Error Número : ");
  g->grabar->click();
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_TRUE(g->isVisible());
}

}  // namespace
}  // namespace anexos
