// The entry windows of partners, shrinkage, impairments and royalties, offscreen: the entry
// shape's lists and their rules (a choice runs its field's rules once, a locked list keeps its
// item), each window's checks in order with their messages and focus, the cascades as state
// tables, date boundaries, the stored rows, duplicates by either button, the generated
// correlative, changing a row and the partner count that closes the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "anexos_prueba.h"
#include "frm_entrada_detalle.h"
#include "validaciones.h"

namespace anexos {
namespace {

using prueba::kRuc;
// Filled in as the third party's document in the valid shrinkage, royalty and notary entries. It
// has to differ from kRuc, because an entry naming the declarant itself is refused by a rule of
// its own.
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC, not the declarant's
constexpr const char* kOtra = "20100113610";     // another valid one
constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

// Fixes "today" at 15 June 2010, so 16/06/2010 in the cases below is always tomorrow. It also lies
// after the end of 2009, which lets 01/01/2010 be a past date that some rules still refuse.
vb::Date Hoy() { return {2010, 6, 15}; }

// What a step does to the window: a text typed into a box or date box, or a list's item chosen
// by its code ("" none).
using Pasos = std::vector<std::pair<std::string, std::string>>;

// Gives each test an updated database, a fixed clock and helpers to build a window, fill it and
// read back rows. The windows run without a dispatcher: Entrada sets by hand the members they
// need.
class Registros : public prueba::BaseAnexos {
 protected:
  // The database as the set-up run leaves it: the code tables the lists are filled from.
  void SetUp() override {
    BaseAnexos::SetUp();
    // The handle opened by the base set-up is dropped before family_ is updated, and a new one is
    // opened afterwards, so the tests work through a handle that dates from after the update.
    goBaseDatos.reset();
    family_.Actualiza();
    goBaseDatos = family_.Open();
    // Set before a test builds its window, so the rules that compare a date with today get Hoy()
    // and not the machine's date.
    validaciones::FijaReloj(Hoy);
  }
  void TearDown() override {
    // The clock is set through a free function and outlives the fixture. Without this reset, later
    // tests in the same program would go on running in June 2010.
    validaciones::FijaReloj(nullptr);
    BaseAnexos::TearDown();
  }
  // An entry window loaded as the dispatcher leaves it (the partners' action is a byte).
  static std::unique_ptr<FrmEntradaDetalle> Entrada(const DescriptorEntrada& d, int accion = 1,
                                                    const std::map<std::string, std::string>& claves = {}) {
    auto f = std::make_unique<FrmEntradaDetalle>(d);
    f->SetMiembro("sRuc", std::string(kRuc));
    // Both branches build the Miembro themselves. Were the conditional to choose between the bare
    // numbers, uint8_t and int16_t would both be promoted to int and the byte type would be lost.
    f->SetMiembro("iAccion", d.clave == "frmDetalleSocios" ? ModObjetos::Miembro(std::uint8_t(accion))
                                                           : ModObjetos::Miembro(std::int16_t(accion)));
    f->SetMiembro("bHistorico", false);
    // The keys go in after the common members, so a test can also override one of those, and
    // before Form_Load, so that loading already finds them.
    for (const auto& [m, v] : claves) f->SetMiembro(m, v);
    f->Form_Load();
    return f;
  }
  static void Pon(FrmEntradaDetalle& f, const Pasos& pasos) {
    // The steps run strictly in the order listed, which is why Pasos is a vector and not a map: a
    // document type, for instance, is chosen before its number is typed.
    for (const auto& [control, texto] : pasos) {
      // Combo gives null for a name that is not a list, and that alone decides whether the second
      // string is taken as an item's code or as typed text.
      if (f.Combo(control) != nullptr) f.Elige(control, texto);
      else f.PonTexto(control, texto);
    }
  }
  static std::string Filas(const std::string& sql) {
    // The query passed in must name its single column x. Its rows come back as one text joined by
    // " | ", so one comparison covers content, number and order of rows.
    return Db().Lookup("SELECT group_concat(x, ' | ') FROM (" + sql + ")").toText();
  }
};

// ---- The shape's lists ----

TEST(TipoDocItem, ItemDataCarriesCodeLengthAndFlags) {
  // These items are cut by position. The padding brings each description to 60 characters, which
  // after the 7 of "01  -  " puts the length at offset 67: "08 1 1" reads as length 8, data type
  // 1, length type 1.
  const std::string dni = "01  -  " + std::string("DOC. NACIONAL DE IDENTIDAD") + std::string(34, ' ') + "08 1 1";
  const std::string otros = "00  -  " + std::string("OTROS TIPOS DE DOCUMENTOS") + std::string(35, ' ') + "15 0 0";
  const std::string consolidado = "99  -  " + std::string("CONSOLIDADO") + std::string(49, ' ') + "16 0 1";
  const struct {
    std::string item;
    int codigo, largo, tipoDato, tipoLongitud;
    std::string texto;
  } casos[] = {{dni, 1, 8, 1, 1, "01"},
               {otros, 0, 15, 0, 0, "00"},
               {consolidado, 99, 16, 0, 1, "99"},
               {std::string(75, ' '), -1, 15, 0, 0, ""}};
  // The blank item is the edge case: it yields code -1 with length 15, which keeps "nothing
  // chosen" apart from the real code 0 of "00".
  for (const auto& c : casos) {
    SCOPED_TRACE(c.item);
    // Goes the whole way from text to packed item data and back, so a field lost or overlapped in
    // either the packing or the unpacking shows up here.
    const TipoDocItem t = DesempacaTipoDoc(EmpacaTipoDoc(LeeTipoDoc(c.item)));
    EXPECT_EQ(t.codigo, c.codigo);
    EXPECT_EQ(t.largo, c.largo);
    EXPECT_EQ(t.tipoDato, c.tipoDato);
    EXPECT_EQ(t.tipoLongitud, c.tipoLongitud);
    // Codigo() restores the leading zero that the number drops: 1 gives "01" and 0 gives "00",
    // while -1 gives an empty text.
    EXPECT_EQ(t.Codigo(), c.texto);
  }
}

// Follows one counter through six choices. The three calls to Elige bring it to 3, the user's pick
// on the locked list leaves it there, the window's own choice makes 4 and the pick after unlocking
// makes 5.
TEST_F(Registros, AChoiceRunsItsRulesOnceAndALockedListKeepsItsItem) {
  int veces = 0;
  // A one-list descriptor without rules, so the counter can only move through alElegir. Its key is
  // not the partners' one, so Entrada passes the action as a 16-bit number.
  DescriptorEntrada d{.clave = "frmDetalleRegalias", .ventana = "prueba", .titulo = "Prueba",
                      .tabla = "TMPF909REGALIAS",
                      .campos = {{.control = "cboTipo", .tipo = TipoEntrada::Combo, .columna = "tip_documento",
                                  .llena = [](ui::ComboBox& l) {
                                    l.AddItem(std::string(75, ' '));
                                    l.AddItem("06  -  REG. UNICO DE CONTRIBUYENTES" + std::string(32, ' ') + "11 1 1");
                                    l.AddItem("01  -  DOC. NACIONAL DE IDENTIDAD" + std::string(34, ' ') + "08 1 1");
                                  },
                                  .codigoItem = CodigoItem::TipoDocumento,
                                  .alElegir = [&veces](FrmEntradaDetalle&) { ++veces; }}},
                      .reglas = {}};
  auto f = Entrada(d);
  ui::ComboBox& l = *f->Combo("cboTipo");
  // The item data is worked out from the item's text when the list is filled: "01 ... 08 1 1"
  // becomes code 1, length 8 and both flags 1. The test's own AddItem calls give no item data.
  EXPECT_EQ(l.ItemData(2), EmpacaTipoDoc({1, 8, 1, 1}));
  f->Elige("cboTipo", "1");  // a type code is matched as a number
  EXPECT_EQ(l.ListIndex(), 2);
  EXPECT_EQ(f->Texto("cboTipo"), "01");
  EXPECT_EQ(veces, 1);
  f->Elige("cboTipo", "");
  EXPECT_EQ(l.ListIndex(), 0) << "the blank item";
  EXPECT_EQ(f->Texto("cboTipo"), "");
  f->Elige("cboTipo", "06");
  // The third argument is the lock; the second stays true here and in the later unlocking call, so
  // only the lock changes between the two picks.
  f->Estado("cboTipo", true, true);
  // In Qt, setCurrentIndex does not emit activated, so the signal is sent by hand. Together the
  // two lines reproduce a user's pick, and the window has to undo the first one while the list is
  // locked.
  l.setCurrentIndex(2);
  l.activated(2);  // the user picks another item of the locked list
  // Back on item 1, the "06" chosen before locking, and the count of 3 shows that restoring it did
  // not run the field's rules again.
  EXPECT_EQ(l.ListIndex(), 1);
  EXPECT_EQ(veces, 3);
  f->Elige("cboTipo", "01");  // the window itself may still choose
  EXPECT_EQ(l.ListIndex(), 2);
  f->Estado("cboTipo", true, false);
  l.setCurrentIndex(1);
  l.activated(1);
  EXPECT_EQ(veces, 5);
}

// ---- Each window's checks, in order: the first failure, its message and where the focus goes ----

struct Caso {
  // Shown through SCOPED_TRACE, so a failure inside the long table names its row.
  const char* nombre;
  // A pointer to the function, not its result: the descriptor is fetched when the case runs and
  // not while the table's static data is being set up.
  const DescriptorEntrada& (*descriptor)();
  Pasos pasos;
  const char* mensaje;
  // The default suits failures for which no single box is sent the focus, such as two dates that
  // contradict each other: the focus then stays where the test put it.
  const char* foco = "cmdAccion_0";   // the box named, or left on the button
  // These come up during Pon, before the save button is pressed. 31/02/2009 is reported at once as
  // no real date, whereas 31/12/1949 exists and is only refused on saving.
  std::vector<const char*> alTeclear{};  // messages the boxes show at once while filled
};

// A complete entry from which the cases are derived. Its order matters, since Hasta cuts it at a
// control. It must also stay above kCasos, because statics of one source file are initialised from
// top to bottom and the table copies from it.
const Pasos kMerma = {{"cboInformeElabPor", "1"}, {"txtNumInforme", "INF-1"}, {"mkeFecInfTecnico", "10/05/2009"},
                      {"cboTipoDoc", "6"},        {"txtNumDoc", kEmpresa},     {"txtDesNomRazon", "ACME"},
                      {"txtNumColegiatura", "C-1"}, {"txtMontoMerma", "100"}};
const Pasos kRegalia = {{"mkeFecContrato", "10/05/2009"}, {"cboTipoDoc", "6"}, {"txtNumDoc", kEmpresa},
                        {"txtNomBeneficiario", "ACME"}, {"txtMontoDevengado", "100"}};
// The two dates are exactly 8 days apart, from 1 to 9 March, the least the rule accepts. Moving
// the second one to 08/03/2009 leaves 7 days and makes the "siete dias" case.
const Pasos kNotario = {{"cboDestruccionEfectuada", "1"}, {"txtNumDoc", kEmpresa}, {"txtNombres", "PEREZ"},
                        {"mkeFecComKobal", "01/03/2009"}, {"mkeFecDestrucc", "09/03/2009"},
                        {"txtImporteDesmedro", "100"}};
// The start date, 01/01/2000, is the reference for the "nacido despues" case, which moves the
// birth to 02/01/2000, a single day later. The 8-digit number fits document type 1.
const Pasos kSocio = {{"cboTipoSocio240", "01"}, {"CmbTipDoc245", "1"}, {"txtNumDoc", "12345678"},
                      {"TxtAccion_10", "ANA"}, {"MaskEdBox1", "01/01/1970"}, {"TxtValor_265", "10"},
                      {"MaskEdBox2", "01/01/2000"}};

// The steps of a valid entry with some replaced (at their place) or cut after a control.
Pasos Con(const Pasos& base, const Pasos& cambios) {
  // Works on a copy, so the shared base entries stay valid for the other rows of the table.
  Pasos p = base;
  for (const auto& [c, v] : cambios) {
    auto it = std::ranges::find_if(p, [&](const auto& x) { return x.first == c; });
    // A replaced value keeps its position, so a changed document type is still set before its
    // number. A control that the base does not have is added as the last step.
    if (it != p.end()) it->second = v;
    else p.emplace_back(c, v);
  }
  return p;
}
// The named control is left out as well: Hasta(kMerma, "txtNumInforme") keeps only the choice in
// cboInformeElabPor. A name that is not in the base returns all the steps, which would turn the
// case into a valid entry.
Pasos Hasta(const Pasos& base, const std::string& control) {
  Pasos p;
  for (const auto& x : base) {
    if (x.first == control) break;
    p.push_back(x);
  }
  return p;
}

// Rows built with Con break one rule of an otherwise complete entry, and rows built with Hasta
// stop just before the box that should be asked for. The expected message therefore also pins the
// order of the checks. Partners show it best: an entirely empty entry is refused for its start
// date, but one with only type and document filled is refused as incomplete. Limits are tried one
// step outside, as with 100.01 per cent, 31/12/1899 or 01/01/2010.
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
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    // A new window for each case, so neither text nor locks left by the previous case can affect
    // the next.
    auto f = Entrada(c.descriptor());
    f->show();
    // Qt reports a focus widget only within an active window, so without this the focus checks
    // below would find null.
    QApplication::setActiveWindow(f.get());
    // Queued before filling, because these messages appear while Pon is still typing. The message
    // of the save is queued later, which keeps the two stages apart.
    for (const char* m : c.alTeclear) host_.ExpectExact(m, std::string(c.descriptor().titulo), ui::vbCritical);
    Pon(*f, c.pasos);
    // click() does not move the focus in Qt, so it is put on the button first. A case expecting
    // cmdAccion_0 then proves that the failed check sent it nowhere else. It also makes the last
    // box lose the focus before saving.
    f->grabar->setFocus();
    // Lets everything set off by leaving the last box finish before the save's own message is
    // expected.
    QApplication::processEvents();
    host_.ExpectExact(c.mensaje, std::string(c.descriptor().titulo), ui::vbCritical);
    f->grabar->click();
    QApplication::processEvents();
    // Stops here when nothing has the focus, since the next line dereferences the pointer.
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.foco);
  }
  // Checked once after all the cases: a single row stored by any refused entry would make its
  // table's count differ from 0.
  for (const char* t : {"TMPF909MERMAS", "TMPF909REGALIAS", "TMPF909DESMEDROS", "TMPF909SOCIOS"})
    EXPECT_EQ(Db().Lookup(std::string("SELECT COUNT(*) FROM ") + t).toText(), "0") << t;
}

}  // namespace
}  // namespace anexos
