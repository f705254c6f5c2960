// The register lists and their entry windows, offscreen: each entry window's checks in their
// order, adding, the duplicate refusal (also through "&Salir"), changing a row, leaving with and
// without edits, a sent copy; the lists through the dispatcher with their totals, refusals,
// deletes and the round trip to their entry windows; every descriptor of both shapes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <set>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "frm_lista_detalle.h"
#include "miembros_contrato.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::Guion;
using prueba::kRuc;
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC, not the declarant's
constexpr const char* kPersona = "10400000005";  // a valid person RUC

// Donacion seeds rows with plain SQL, past the windows' checks; Donaciones and Empresas read a
// table back as one line of text, so a single comparison covers the number of rows, their contents
// and any stray row.
class Detalle : public prueba::BaseAnexos {
 protected:
  // An entry window loaded as the dispatcher leaves it.
  static std::unique_ptr<FrmEntradaDetalle> Entrada(const DescriptorEntrada& d, int accion = 1,
                                                    std::vector<std::pair<std::string, std::string>> claves = {},
                                                    bool historico = false) {
    // The members go in before Form_Load, since the load depends on them: action 2 with its keys
    // brings up a stored row, and bHistorico locks the window.
    auto f = std::make_unique<FrmEntradaDetalle>(d, prueba::ConAvisos());
    f->SetMiembro("sRuc", std::string(kRuc));
    // The donations window takes its action as a 16-bit integer, the others as an unsigned byte.
    // Both arms build a Miembro so that the conditional has one type.
    const ModObjetos::Miembro a = d.clave == "frmDetalleDonaciones" ? ModObjetos::Miembro(std::int16_t(accion))
                                                                    : ModObjetos::Miembro(std::uint8_t(accion));
    f->SetMiembro("iAccion", a);
    f->SetMiembro("bHistorico", historico);
    for (const auto& [m, v] : claves) f->SetMiembro(m, v);
    f->Form_Load();
    return f;
  }
  // The texts come in a map, so they are set in the order of the control names, capitals before
  // small letters, and not as written. TxtNumDoc thus goes in before TxtRazon and the txtNombre
  // boxes, and the panel has already switched when the names arrive.
  static void Pon(FrmEntradaDetalle& f, const std::map<std::string, std::string>& textos) {
    for (const auto& [control, texto] : textos) {
      // A name that is neither a text box nor a date box is taken as an option group, and its text
      // as the index of the button to switch on: {"optCategVeh", "1"} selects button 1. A text
      // that is no number makes std::stoi throw.
      if (auto* t = f.Caja(control)) t->SetText(texto);
      else if (auto* d = f.CajaFecha(control)) d->SetText(texto);
      else (*f.Opciones(control))(std::stoi(texto)).SetValue(true);
    }
  }
  static void Donacion(const std::string& ruc, vb::Date fecha, const std::string& monto, const std::string& nombre = "X") {
    Db().Execute("INSERT INTO TMPF911DONAC (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_documento, num_documento, "
                 "des_nom_razon, fec_donacion, mto_donacion, cNumero) VALUES (6, ?, '2009', '0917', 6, ?, ?, ?, ?, "
                 "'000000')",
                 {kRuc, ruc, nombre, fecha, monto});
  }
  // Gives "ruc name amount" per row, joined by " | " and sorted by that text. The date is not
  // shown, and rows of other declarants or sent copies would appear too, as nothing is filtered.
  static std::string Donaciones() {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT num_documento || ' ' || des_nom_razon || ' ' || "
                "mto_donacion AS x FROM TMPF911DONAC ORDER BY 1)")
        .toText();
  }
  // Gives "ruc[business name/paternal/maternal/given names]" per row. COALESCE is needed because
  // in SQLite a null part would turn the whole text null and group_concat would skip the row; a
  // null and an empty part therefore look alike. An empty table gives "".
  static std::string Empresas() {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT nro_ruc || '[' || COALESCE(des_razon, '') || '/' || "
                "COALESCE(des_ape_pat, '') || '/' || COALESCE(des_ape_mat, '') || '/' || COALESCE(des_nombres, '') "
                "|| ']' AS x FROM TMPF915REOEMP ORDER BY 1)")
        .toText();
  }
};

// ---- Each entry window's checks, in their order: the first failure and where the focus goes ----

struct Caso {
  const char* nombre;
  // A function and not the descriptor itself: it is called while the test runs, so this table does
  // not depend on the order in which static objects of other files are built.
  const DescriptorEntrada& (*descriptor)();
  std::map<std::string, std::string> textos;
  const char* mensaje;
  const char* foco = "cmdAccion_0";  // where the focus ends: the box named, or left on the button
};

// Within a window the cases fill in a little more at a time, so each message proves that the
// checks before it passed. The limits are met from both sides: 31/12/2008 is refused while
// 01/01/2009 and 31/12/2009 get as far as the amount, and year 1799 is refused while 1800 gets as
// far as the percentage.
const Caso kCasos[] = {
    {"donacion sin nada", EntradaDonaciones, {}, "Debe registrar el número de RUC "},
    {"donacion RUC invalido", EntradaDonaciones, {{"txtNumRUC", "20130000012"}}, "El  número de RUC registrado no es válido"},
    {"donacion RUC del declarante", EntradaDonaciones, {{"txtNumRUC", kRuc}},
     "El  número de RUC registrado no debe ser igual al RUC del declarante."},
    {"donacion sin nombre", EntradaDonaciones, {{"txtNumRUC", kEmpresa}}, "Debe registrar Apellidos y Nombres, o Razón Social"},
    {"donacion sin fecha", EntradaDonaciones, {{"txtNumRUC", kEmpresa}, {"txtNombres", "A"}},
     "Debe registrar la Fecha de Donación."},
    {"donacion fecha a medias", EntradaDonaciones, {{"txtNumRUC", kEmpresa}, {"txtNombres", "A"}, {"mkeFecDonacion", "0103"}},
     "La Fecha de Donación No es Válida "},
    {"donacion fuera del ejercicio", EntradaDonaciones,
     {{"txtNumRUC", kEmpresa}, {"txtNombres", "A"}, {"mkeFecDonacion", "31/12/2008"}},
     "La Fecha de Donación Registrada No es Válida"},
    {"donacion sin monto", EntradaDonaciones,
     {{"txtNumRUC", kEmpresa}, {"txtNombres", "A"}, {"mkeFecDonacion", "01/01/2009"}}, "Debe registrar el monto de la donación"},
    {"donacion monto cero", EntradaDonaciones,
     {{"txtNumRUC", kEmpresa}, {"txtNombres", "A"}, {"mkeFecDonacion", "31/12/2009"}, {"txtMontoDonacion", "0.00"}},
     "El monto de la donación No puede ser 0. "},
    {"empresa sin RUC", EntradaEmpresasReorg, {}, "Registre el número de RUC", "TxtNumDoc"},
    {"empresa RUC invalido", EntradaEmpresasReorg, {{"TxtNumDoc", "123"}}, "Número de RUC es Invalido", "TxtNumDoc"},
    {"empresa del declarante", EntradaEmpresasReorg, {{"TxtNumDoc", kRuc}},
     "El número de RUC no debe ser igual al del declarante.", "TxtNumDoc"},
    {"persona solo nombres", EntradaEmpresasReorg, {{"TxtNumDoc", kPersona}, {"txtNombre_2", "ANA"}},
     "Debe ingresar el apellido materno", "txtNombre_1"},
    {"persona sin nombres", EntradaEmpresasReorg, {{"TxtNumDoc", kPersona}, {"txtNombre_1", "RUIZ"}}, "Debe ingresar los nombres", "txtNombre_2"},
    {"empresa sin razon", EntradaEmpresasReorg, {{"TxtNumDoc", kEmpresa}, {"txtNombre_1", "RUIZ"}}, "Ingrese la Razón Social", "TxtRazon"},
    {"vehiculo sin categoria", EntradaVehiculos, {{"txtPlaca", "AB-123"}}, "Debe Seleccionar la Categoría del Vehículo."},
    {"vehiculo sin placa", EntradaVehiculos, {{"optCategVeh", "0"}, {"txtPlaca", "  "}}, "Debe Ingresar la placa del Vehículo", "txtPlaca"},
    {"vehiculo sin marca", EntradaVehiculos, {{"optCategVeh", "1"}, {"txtPlaca", "AB-123"}}, "Debe Ingresar la marca del Vehículo", "txtMarca"},
    {"vehiculo 1799", EntradaVehiculos, {{"optCategVeh", "2"}, {"txtPlaca", "A"}, {"txtMarca", "B"}, {"MkeAnho", "1799"}},
     "El año de Adquisición no es válido.", "MkeAnho"},
    {"vehiculo año a medias", EntradaVehiculos, {{"optCategVeh", "2"}, {"txtPlaca", "A"}, {"txtMarca", "B"}, {"MkeAnho", "20"}},
     "El año de Adquisición no es válido.", "MkeAnho"},
    {"vehiculo porcentaje cero", EntradaVehiculos,
     {{"optCategVeh", "2"}, {"txtPlaca", "A"}, {"txtMarca", "B"}, {"MkeAnho", "1800"}, {"txtSaldo", "0"}},
     "El porcentaje de Depreciación debe ser mayor que 0 y menor o igual a 100%.", "txtSaldo"},
};

TEST_F(Detalle, EachEntryStopsAtItsFirstFailingCheckAndWritesNothing) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    auto f = Entrada(c.descriptor());
    prueba::Activa(*f);
    Pon(*f, c.textos);
    // A case that names no box expects the focus on cmdAccion_0, the default of its field foco.
    EXPECT_EQ(prueba::FocoTrasRehusar(host_, *f, std::string(c.descriptor().titulo), c.mensaje), c.foco);
  }
  // Counted once after the loop: nothing was stored beforehand, so a row written by any of the
  // cases would still be here.
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF911DONAC").toText(), "0");
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF915REOEMP").toText(), "0");
  EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM TMPF909VEHIC").toText(), "0");
}

TEST_F(Detalle, DonationsAreAddedOneAfterAnotherAndADuplicateIsRefusedByEitherButton) {
  auto f = Entrada(EntradaDonaciones());
  // The semicolon and the quotes must reach the row as typed; they would break a statement put
  // together from the text.
  Pon(*f, {{"txtNumRUC", kEmpresa}, {"txtNombres", "CRUZ; 'ROJA'"}, {"mkeFecDonacion", "05/03/2009"},
           {"txtMontoDonacion", "1000.60"}});
  f->grabar->click();
  EXPECT_EQ(f->Caja("txtNumRUC")->Text(), "") << "cleared for the next donation";
  EXPECT_EQ(f->CajaFecha("mkeFecDonacion")->Text(), "__/__/____");
  // The clearing after a store must not count as an edit, or Salir would ask about an empty entry.
  EXPECT_FALSE(f->Modificado());
  EXPECT_EQ(Donaciones(), std::string(kEmpresa) + " CRUZ; 'ROJA' 1000.60");

  // The same RUC and date again: refused by Grabar, and by Salir's Yes (nothing overwritten).
  Pon(*f, {{"txtNumRUC", kEmpresa}, {"txtNombres", "OTRA"}, {"mkeFecDonacion", "05/03/2009"}, {"txtMontoDonacion", "5"}});
  // An expected message is queued before the click that raises it, because the click returns only
  // when the message has been answered.
  host_.ExpectExact("Ya existe registrada una donación para ese número de RUC y Fecha",
                    "Detalle de Donaciones -  Casilla 227", ui::vbCritical);
  f->grabar->click();
  // Two messages in this order: Yes to the question tries to store, and the store is then refused
  // as Grabar's was.
  host_.Expect("¿El formulario ha sido modificado, desea guardar los cambios?", ui::vbYes)
      .Expect("Ya existe registrada una donación para ese número de RUC y Fecha");
  f->salir->click();
  EXPECT_EQ(Donaciones(), std::string(kEmpresa) + " CRUZ; 'ROJA' 1000.60");
  // Another date is another row; Salir's Yes stores it and closes.
  f->CajaFecha("mkeFecDonacion")->SetText("03/05/2009");
  // The refusals left the entry in its boxes, so the new date alone is enough to store OTRA with
  // its amount of 5.
  host_.Expect("¿El formulario ha sido modificado", ui::vbYes);
  f->salir->click();
  EXPECT_EQ(Donaciones(), std::string(kEmpresa) + " CRUZ; 'ROJA' 1000.60 | " + kEmpresa + " OTRA 5");
}

TEST_F(Detalle, ChangingADonationLocksItsKeyAndLeavingUneditedAsksNothing) {
  Donacion(kEmpresa, {2009, 3, 5}, "100");
  // The row is found by the donor's RUC and the date as dd/mm/yyyy text; the row stored for 5
  // March answers to "05/03/2009".
  auto f = Entrada(EntradaDonaciones(), 2, {{"sRucDonante", kEmpresa}, {"sFecDonacion", "05/03/2009"}});
  EXPECT_FALSE(f->Caja("txtNumRUC")->isEnabled());
  EXPECT_FALSE(f->CajaFecha("mkeFecDonacion")->isEnabled());
  EXPECT_EQ(f->Caja("txtMontoDonacion")->Text(), "100");
  EXPECT_FALSE(f->Modificado());
  // Storing a change rewrites the row found by its key: the table still holds one donation, now of
  // 250.5.
  f->Caja("txtMontoDonacion")->SetText("250.5");
  f->grabar->click();
  EXPECT_EQ(Donaciones(), std::string(kEmpresa) + " X 250.5");
  EXPECT_FALSE(f->isVisible());
}

TEST_F(Detalle, ACompanyOrAPersonIsStoredAsItsRucSaysAndNameEditsCountAsChanges) {
  auto f = Entrada(EntradaEmpresasReorg());
  // The panel follows the number while it is typed: a "2" alone, "20" and an empty box show the
  // business name, while "1" or "21" show the names of a person.
  const auto panel = [&] { return f->Panel("frarazon")->Visible() ? "razon" : "nombres"; };
  for (const auto& [ruc, esperado] : std::vector<std::pair<std::string, std::string>>{
           {"2", "razon"}, {"20", "razon"}, {"21", "nombres"}, {"1", "nombres"}, {"", "razon"}}) {
    f->Caja("TxtNumDoc")->SetText(ruc);
    EXPECT_STREQ(panel(), esperado.c_str()) << ruc;
  }
  // Names typed for a person, then a company's RUC: only the business name is kept.
  Pon(*f, {{"TxtNumDoc", kPersona}, {"txtNombre_1", "RUIZ"}, {"txtNombre_2", "ANA"}});
  f->grabar->click();
  // By the order of the map RUIZ is typed last, when the number has already made this a company,
  // and still it does not reach the row.
  Pon(*f, {{"TxtNumDoc", kEmpresa}, {"txtNombre_1", "RUIZ"}, {"TxtRazon", "ACME SAC"}});
  f->grabar->click();
  EXPECT_EQ(Empresas(), std::string(kPersona) + "[//RUIZ/ANA] | " + kEmpresa + "[ACME SAC///]");

  // Changing a person's names alone is a change: Salir asks, and Yes stores it.
  auto g = Entrada(EntradaEmpresasReorg(), 2, {{"sNumRuc", kPersona}});
  EXPECT_FALSE(g->Caja("TxtNumDoc")->isEnabled());
  EXPECT_STREQ(g->Panel("Franombres")->Visible() ? "nombres" : "razon", "nombres");
  // Boxes 0, 1 and 2 are the paternal surname, the maternal surname and the given names. The row
  // was stored without a paternal surname, so that box may stay empty while the other two are
  // demanded.
  g->Caja("txtNombre_0")->SetText("PAZ");
  host_.Expect("¿El formulario ha sido modificado", ui::vbYes);
  g->salir->click();
  EXPECT_EQ(Empresas(), std::string(kPersona) + "[/PAZ/RUIZ/ANA] | " + kEmpresa + "[ACME SAC///]");
}

TEST_F(Detalle, SalirAnswersAsAskedAndASentCopyKeepsOnlySalir) {
  struct Respuesta {
    int boton;
    bool abierta;
  };
  // Cancel keeps the window open and No closes it; neither writes, which the empty table after the
  // loop confirms.
  for (const Respuesta r : {Respuesta{ui::vbCancel, true}, Respuesta{ui::vbNo, false}}) {
    auto f = Entrada(EntradaEmpresasReorg());
    // Shown first, because a window that was not shown reports isVisible() as false whatever the
    // answer.
    f->show();
    f->Caja("TxtNumDoc")->SetText(kEmpresa);
    host_.Expect("¿El formulario ha sido modificado", r.boton);
    f->salir->click();
    EXPECT_EQ(f->isVisible(), r.abierta);
  }
  EXPECT_EQ(Empresas(), "");
  Db().Execute("INSERT INTO TMPF915REOEMP (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, casilla, nro_ruc, des_razon, "
               "cNumero) VALUES (6, ?, '2009', '0917', '278', ?, 'ACME', '000000')",
               {kRuc, kEmpresa});
  // The last argument sets bHistorico: the row still loads, but Grabar is hidden and the box can
  // only be read.
  auto h = Entrada(EntradaEmpresasReorg(), 2, {{"sNumRuc", kEmpresa}}, true);
  EXPECT_FALSE(h->grabar->Visible());
  EXPECT_TRUE(h->Caja("TxtRazon")->isReadOnly());
  EXPECT_EQ(h->Caja("TxtRazon")->Text(), "ACME");
}

TEST_F(Detalle, AStoredVehicleIsToldToTheFormsListWhileTheWindowStaysOpen) {
  // The listener must exist before the store, or it would miss the notice it is to record.
  prueba::Oidos oidos;
  auto f = Entrada(EntradaVehiculos());
  // The percentage is capped as soon as the text changes, without leaving the box: 150 becomes
  // 100.00.
  f->Caja("txtSaldo")->SetText("150");
  EXPECT_EQ(f->Caja("txtSaldo")->Text(), "100.00");
  Pon(*f, {{"optCategVeh", "0"}, {"txtPlaca", "AB-123"}, {"txtMarca", "TOYOTA"}, {"MkeAnho", ""}, {"txtSaldo", "0.50"}});
  f->grabar->click();
  EXPECT_EQ(oidos.tablas, std::vector<std::string>{"TMPF909VEHIC"});
  // The same plate under another category is another vehicle; under the same one it is refused.
  Pon(*f, {{"optCategVeh", "1"}, {"txtPlaca", "AB-123"}, {"txtMarca", "KIA"}});
  f->grabar->click();
  Pon(*f, {{"optCategVeh", "1"}, {"txtPlaca", "AB-123"}, {"txtMarca", "KIA"}});
  host_.ExpectExact("Ya se registró el dato.", "Detalle de Vehículos", ui::vbCritical);
  f->grabar->click();
  // Button 0 is stored as A2 and button 1 as A3. The columns are joined without COALESCE, so a
  // null in one of them would drop its vehicle from the text.
  EXPECT_EQ(Db()
                .Lookup("SELECT group_concat(cod_categ || ' ' || des_placa || ' ' || des_marca || ' [' || "
                        "anho_adquisic || '] [' || por_deprec || '] ' || SEMANA, ' | ') FROM TMPF909VEHIC")
                .toText(),
            "A2 AB-123 TOYOTA [] [0.50] 0 | A3 AB-123 KIA [] [] 0");
}

TEST_F(Detalle, RefusedKeysAreDroppedAndTheLengthsFollowThePoint) {
  auto d = Entrada(EntradaDonaciones());
  d->show();
  d->Caja("txtNumRUC")->setFocus();
  // Without the letters, the dash and the blank, 13 digits are typed; the first 11 give
  // 20130000011 and the last two 9s find the box full.
  QTest::keyClicks(d->Caja("txtNumRUC"), "2a0-1 3x000001199");
  EXPECT_EQ(d->Caja("txtNumRUC")->Text(), "20130000011") << "digits only, at most 11";
  QTest::keyClicks(d->Caja("txtMontoDonacion"), "1234567890123");
  EXPECT_EQ(d->Caja("txtMontoDonacion")->Text(), "123456789012") << "12 without a point";
  d->Caja("txtMontoDonacion")->SetText("12");
  QTest::keyClicks(d->Caja("txtMontoDonacion"), ".5.0");
  EXPECT_EQ(d->Caja("txtMontoDonacion")->Text(), "12.50") << "a second point is dropped";
  // A day its month has not is said at the eighth digit.
  d->CajaFecha("mkeFecDonacion")->setFocus();
  QTest::keyClicks(d->CajaFecha("mkeFecDonacion"), "3002200");
  // Queued only now, after seven digits, so that the message can come from the eighth alone, which
  // completes 30/02/2009.
  host_.ExpectExact("La Fecha no es Válida.", "Detalle de Donaciones -  Casilla 227", ui::vbCritical);
  QTest::keyClicks(d->CajaFecha("mkeFecDonacion"), "9");

  auto v = Entrada(EntradaVehiculos());
  v->show();
  // The donations window is still shown and held the focus. This one has to become active, with
  // its events handled, because Qt moves the keyboard focus only within the active window.
  v->activateWindow();
  QApplication::processEvents();
  // The year after the fiscal year is said at its fourth digit; the fiscal year itself is not.
  QTest::keyClicks(v->Caja("MkeAnho"), "200a9");
  v->Caja("MkeAnho")->SetText("201");
  host_.ExpectExact("El año no es válido.", "Detalle de Vehículos", ui::vbCritical);
  QTest::keyClicks(v->Caja("MkeAnho"), "0");
  // Letters are raised to capitals and the dash is kept, while the asterisk is dropped.
  QTest::keyClicks(v->Caja("txtPlaca"), "ab-1*2");
  EXPECT_EQ(v->Caja("txtPlaca")->Text(), "AB-12");
  v->Caja("txtSaldo")->setFocus();
  QTest::keyClicks(v->Caja("txtSaldo"), "1234");
  EXPECT_EQ(v->Caja("txtSaldo")->Text(), "100.00") << "three whole digits, then capped at 100";
  v->Caja("txtSaldo")->SetText("");
  QTest::keyClicks(v->Caja("txtSaldo"), ".5");
  // The two decimals and the leading zero are put in when the box loses the focus: ".5" turns into
  // "0.50".
  v->Caja("txtMarca")->setFocus();
  EXPECT_EQ(v->Caja("txtSaldo")->Text(), "0.50");
}

TEST_F(Detalle, AFailedWriteIsReportedAndLeavesRowsAndWindowAsTheyWere) {
  // The trigger makes the database refuse the insert after the window's own checks have passed, so
  // the failure comes from the write itself.
  Db().Execute("CREATE TRIGGER falla_reo BEFORE INSERT ON TMPF915REOEMP BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  auto f = Entrada(EntradaEmpresasReorg());
  f->show();
  Pon(*f, {{"TxtNumDoc", kEmpresa}, {"TxtRazon", "ACME"}});
  host_.Expect("Error Número : ");
  f->grabar->click();
  EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
  EXPECT_EQ(Empresas(), "");
  EXPECT_EQ(f->Caja("TxtRazon")->Text(), "ACME") << "the entry is kept";
  EXPECT_TRUE(f->isVisible());
}

// ---- The lists, as the declaration form opens them ----

// Windows registered without the declaration's notices do not open: their rows would change
// with nothing following them.
TEST_F(Detalle, AListRegisteredWithoutTheDeclarationsNoticesSaysSoAndDoesNotOpen) {
  Donacion(kEmpresa, {2009, 3, 5}, "1000.60");
  // The script fails the test if a window opens at all; the notices are taken out afterwards,
  // before the registration.
  Entorno e = Guion([](QDialog&) { ADD_FAILURE() << "the list opened"; });
  e.avisos = nullptr;
  RegistraAnexos(e);
  host_.ExpectExact("La ventana de detalle no recibió los avisos de la declaración.",
                    "Error al Abrir frmListDetDonaciones", ui::vbCritical);
  ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo227", "", "", false, "", {});
  EXPECT_EQ(Donaciones(), std::string(kEmpresa) + " X 1000.60");
}

TEST_F(Detalle, DonationsListSumsItsRowsDeletesByDateAndHandsTheTotalBack) {
  Donacion(kEmpresa, {2009, 3, 5}, "1000.60");
  Donacion(kEmpresa, {2009, 5, 3}, "2000.50");
  // The script runs while the list is open, inside the AbreDetalle call below. The buttons of a
  // list are 0 new, 1 change, 2 delete and 3 leave.
  RegistraAnexos(Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    // 1000.60 and 2000.50 make 3,001.10, shown without decimals. Once the first row is gone,
    // 2000.50 alone shows as 2,001, the half rounded up.
    EXPECT_EQ(l.total->Text(), "3,001");
    EXPECT_FALSE(l.grdDetalleCasilla->Columns("tip_doc_d").Visible());
    // The row dated 05/03/2009 goes; the one dated 03/05/2009 stays.
    for (int i = 0; i < l.grdDetalleCasilla->RowCount(); ++i) {
      // The row is looked for by its date as shown, so the order of the rows does not matter. The
      // two dates are each other with day and month swapped: a delete that mixed them up would
      // take the wrong row.
      if (l.grdDetalleCasilla->CellText(i, l.grdDetalleCasilla->Columns("fec_donacion").ColIndex()) == "05/03/2009")
        l.grdDetalleCasilla->SetRow(i);
    }
    host_.ExpectExact("¿ Esta seguro de eliminar el registro ? ", "Detalle Casilla 227 - Detalle de Donaciones",
                      ui::vbQuestion | ui::vbYesNo, ui::vbYes);
    l.cmdAccion[2]->click();
    EXPECT_EQ(l.total->Text(), "2,001");
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo227", "", "", false, "", {}).toText(), "2,001");
  EXPECT_EQ(Donaciones(), std::string(kEmpresa) + " X 2000.50");
}

// The donations' total is summed over the rows listed: Val of each amount (a blank one counts
// 0, one without a value nothing), in the list's picture; no amount at all leaves the box empty.
TEST_F(Detalle, DonationsTotalIsTheSumOfTheValueOfTheListedAmounts) {
  // In the fourth case "12abc" counts 12, "1,5" counts 1 because Val stops at the comma, and 0.49
  // makes 13.49, shown as 13. In the last, 2500000.75 less 100 plus 99.3 is 2,500,000.05.
  const struct {
    std::vector<jet::Value> montos;
    const char* total;
  } casos[] = {
      {{}, ""},
      {{jet::Value()}, ""},
      {{jet::Value(" "), jet::Value()}, "0"},
      {{jet::Value("12abc"), jet::Value("1,5"), jet::Value("0.49")}, "13"},
      {{jet::Value("2500000.75"), jet::Value("-100"), jet::Value(" 99.3")}, "2,500,000"},
  };
  for (const auto& c : casos) {
    Db().Execute("DELETE FROM TMPF911DONAC");
    // Another declarant's donation is not listed, so not summed.
    Db().Execute("INSERT INTO TMPF911DONAC (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_documento, num_documento, "
                 "fec_donacion, mto_donacion, cNumero) VALUES (6, ?, '2009', '0917', 6, ?, ?, '777', '000000')",
                 {kPersona, kEmpresa, vb::Date{2009, 1, 1}});
    // Each amount gets its own day, so that the rows do not share donor and date.
    for (std::size_t i = 0; i < c.montos.size(); ++i) {
      Db().Execute("INSERT INTO TMPF911DONAC (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, tip_documento, "
                   "num_documento, fec_donacion, mto_donacion, cNumero) VALUES (6, ?, '2009', '0917', 6, ?, ?, ?, "
                   "'000000')",
                   {kRuc, kEmpresa, vb::Date{2009, 1, 1 + static_cast<int>(i)}, c.montos[i]});
    }
    FrmListaDetalle l(ListaDonaciones(), prueba::ConAvisos());
    l.SetMiembro("sRuc", std::string(kRuc));
    l.SetMiembro("bHistorico", false);
    l.Form_Load();
    EXPECT_EQ(l.total->Text(), c.total) << c.montos.size() << " amounts";
  }
}

TEST_F(Detalle, ListRefusalsLimitAndSentCopy) {
  RegistraAnexos(Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    EXPECT_EQ(l.total->Text(), "0");
    // With an empty list the change and delete buttons only say so and open nothing. This list
    // counts its rows, so its total is "0" and not an empty box.
    host_.ExpectExact("No existen datos para modificar.", "Error", ui::vbCritical);
    l.cmdAccion[1]->click();
    host_.ExpectExact("No existen datos para eliminar.", "Error", ui::vbCritical);
    l.cmdAccion[2]->click();
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo278", "", "", false, "", {}).toText(), "0");

  // The remainder gives the month and the quotient the day, so the 50 dates differ: 12 gives 2
  // January and 50 gives 5 March.
  for (int i = 1; i <= 50; ++i) Donacion(kEmpresa, {2009, 1 + i % 12, 1 + i / 12}, "1");
  RegistraAnexos(Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    // New is refused at 50 rows before an entry window opens; had one opened, the cast to
    // FrmListaDetalle above would throw.
    host_.ExpectExact(" Solo deben registrarse las 50 principales donaciones. Estan registradas 50",
                      "Detalle Casilla 227 - Detalle de Donaciones", ui::vbCritical);
    l.cmdAccion[0]->click();
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo227", "", "", false, "", {}).toText(), "50");

  CopiaEnviada("TMPF911DONAC", "1");
  // The copy loses 8 of its 50 rows while the working rows stay at 50, so a total of 42 can come
  // only from the copy.
  Db().Execute("DELETE FROM TMPF911DONAC WHERE correl = '1' AND rowid IN (SELECT rowid FROM TMPF911DONAC "
               "WHERE correl = '1' LIMIT 8)");
  RegistraAnexos(Guion([&](QDialog& d) {
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(l.cmdAccion[i]->Enabled());
    l.grdDetalleCasilla->DblClick();  // opens nothing: an unexpected window would fail
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo227", "", "", true, "1", {}).toText(), "42")
      << "the sent copy's own rows";
}

TEST_F(Detalle, NewFromTheListOpensTheEntryAndTheListCountsWhatItStored) {
  RegistraAnexos(Guion([&](QDialog& d) {
    // The same script serves both windows: clicking New in the list opens the entry inside that
    // click, and the script is entered a second time for it.
    if (auto* e = dynamic_cast<FrmEntradaDetalle*>(&d)) {
      Pon(*e, {{"TxtNumDoc", kEmpresa}, {"TxtRazon", "ACME"}});
      e->grabar->click();
      Pon(*e, {{"TxtNumDoc", kPersona}, {"txtNombre_1", "RUIZ"}, {"txtNombre_2", "ANA"}});
      e->grabar->click();
      e->salir->click();
      return;
    }
    auto& l = dynamic_cast<FrmListaDetalle&>(d);
    l.cmdAccion[0]->click();
    // Both rows were stored while the entry window was open; the list shows them when the click
    // returns, without being opened again.
    EXPECT_EQ(l.total->Text(), "2");
    EXPECT_EQ(l.grdDetalleCasilla->CellText(0, l.grdDetalleCasilla->Columns("describe").ColIndex()).empty(), false);
    l.cmdAccion[3]->click();
  }));
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 1, "frmAnexo278", "", "", false, "", {}).toText(), "2");
  EXPECT_EQ(Empresas(), std::string(kPersona) + "[//RUIZ/ANA] | " + kEmpresa + "[ACME///]");
}

TEST(DescriptoresDetalle, EveryListAndEntryIsInTheContractAndTheTable) {
  DeclaraMiembrosAnexos();  // as the registration at start does
  std::set<std::string_view> tabla;
  for (const EntradaAnexo& e : TablaAnexos()) tabla.insert(e.clave);
  // A list needs three things to be usable: a contract for its members, a line in the dispatcher's
  // table and an entry window that really exists under the key it names.
  for (const DescriptorLista* d : ListasDetalle()) {
    EXPECT_NO_THROW(ContratoDe(d->clave));
    EXPECT_TRUE(tabla.contains(d->clave)) << d->clave;
    EXPECT_TRUE(std::ranges::any_of(EntradasDetalle(), [&](auto* e) { return e->clave == d->entrada; })) << d->entrada;
  }
  for (const DescriptorEntrada* d : EntradasDetalle()) {
    EXPECT_TRUE(tabla.contains(d->clave)) << d->clave;
    for (const ReglaEntrada& r : d->reglas) {
      // A rule has either a fixed message or a function that makes its text; with neither, its
      // refusal would have nothing to say.
      EXPECT_TRUE(!r.mensaje.empty() || r.texto) << d->clave;
      // The focus is named by a plain string, so a misspelt control would go unnoticed until the
      // rule failed; here it must be one of the window's fields.
      if (!r.foco.empty()) {
        EXPECT_TRUE(std::ranges::any_of(d->campos, [&](const CampoEntrada& c) { return c.control == r.foco; }))
            << d->clave << " " << r.foco;
      }
    }
    for (const CampoEntrada& c : d->campos) {
      // A window that loads its row by its own hook takes no key members.
      if (c.clave && !d->carga.cargaFila) {
        EXPECT_TRUE(std::ranges::any_of(ContratoDe(d->clave).miembros,
                                        [&](const ModObjetos::Asignacion& a) { return a.miembro == c.miembro; }))
            << d->clave << " " << c.control;
        // The member the field declares, set from the element it names, once.
        EXPECT_EQ(std::ranges::count_if(ContratoDe(d->clave).miembros,
                                        [&](const ModObjetos::Asignacion& a) {
                                          return a.miembro == c.miembro && a.fuente == ModObjetos::Fuente::Texto &&
                                                 a.k == c.elemento;
                                        }),
                  1)
            << d->clave << " " << c.control;
      }
    }
  }
}

}  // namespace
}  // namespace anexos
