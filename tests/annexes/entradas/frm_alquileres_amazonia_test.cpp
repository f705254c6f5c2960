// The rental and Amazonia investment entry windows, offscreen: each window's checks in order
// with their messages and focus, the keys each box drops, the stored rows with their amounts as
// written, duplicates by either button, changing a row, and both windows opened by their key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "anexos_prueba.h"
#include "entrada_prueba.h"
#include "frm_entrada_detalle.h"
#include "registro_anexos.h"

namespace anexos {
namespace {

using prueba::kRuc;
// The last digit checks the other ten: weighted 5,4,3,2,7,6,5,4,3,2 they add up to 21, 21 mod 11
// is 10, and 11 - 10 gives 1. That is why 20130000012 serves below as the invalid RUC.
constexpr const char* kEmpresa = "20130000011";  // a valid company RUC, not the declarant's
constexpr const char* kAlquiler = "Registro de Detalle de Alquileres";
constexpr const char* kAmazonia = "Registro de Inversiones en la Amazonía";

using prueba::Pasos;
using prueba::Con;
using prueba::Pon;

// The windows are driven through their controls, and what they stored is read back straight from
// the two tables, so a wrong write can't be hidden by what a window shows.
class AlquileresAmazonia : public prueba::BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
  }
  // Builds a window without the dispatcher. The members go in before Form_Load, so the load
  // already finds the action and, for a change, the key of the row in `claves`.
  static std::unique_ptr<FrmEntradaDetalle> Entrada(const DescriptorEntrada& d, int accion = 1,
                                                    const std::map<std::string, std::string>& claves = {}) {
    auto f = std::make_unique<FrmEntradaDetalle>(d, prueba::ConAvisos());
    f->SetMiembro("sRuc", std::string(kRuc));
    // The action's type is part of what a window takes: a 16-bit integer for rentals, a byte for
    // the Amazonia window.
    f->SetMiembro("iAccion", d.clave == "frmDetalleAlquileres" ? ModObjetos::Miembro(std::int16_t(accion))
                                                               : ModObjetos::Miembro(std::uint8_t(accion)));
    f->SetMiembro("bHistorico", false);
    for (const auto& [m, v] : claves) f->SetMiembro(m, v);
    f->Form_Load();
    return f;
  }
  // The declarant's rentals as one text, rows sorted and joined by " | ", "" when there are none.
  // A null in a selected column makes its whole row null, and group_concat skips it, so such a row
  // would be missing from the text.
  static std::string Alquileres() {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT tipo_doc || ' ' || nro_doc || ' ' || des_nom_razon || ' ' "
                "|| mto_alquiler || ' ' || cnumero AS x FROM TMPF909ALQUILER WHERE DOC_ID_D = ? ORDER BY 1)",
                {kRuc})
        .toText();
  }
  static std::string Inversiones() {
    return Db()
        .Lookup("SELECT group_concat(x, ' | ') FROM (SELECT Casilla || ' ' || nro_ruc || ' ' || des_razon || ' ' || "
                "monto || ' ' || cNumero AS x FROM TMPF909DETVAR WHERE DOC_ID_D = ? ORDER BY 1)",
                {kRuc})
        .toText();
  }
};

// The order matters: the type comes before the number, because a number typed without a type is
// refused and another type empties it. Con replaces a step at its place, so the variants below
// keep this order.
const Pasos kAlq = {{"txtNombresAlquiler", "RUIZ ANA"}, {"CmbTipDoc245", "6"}, {"txtNumDoc", kEmpresa},
                    {"txtMontoAnual", "1200"}};
const Pasos kAma = {{"TxtNumDoc", kEmpresa}, {"TxtRazon", "ACME"}, {"txtMontoInv", "100"}};

// Most cases spoil one step of a valid entry, so the checks before the one expected pass.
// "inversion sin razon" empties the amount too, which shows that the name is checked first.
TEST_F(AlquileresAmazonia, EachCheckInOrderWithItsMessageAndFocusAndNothingWritten) {
  const struct {
    const char* nombre;
    const DescriptorEntrada& (*descriptor)();
    Pasos pasos;
    const char* mensaje;
    const char* foco;
  } casos[] = {
      {"alquiler sin nada", EntradaAlquileres, {}, "Número de Documento Inválido", "txtNumDoc"},
      {"alquiler DNI de 7", EntradaAlquileres, Con(kAlq, {{"CmbTipDoc245", "1"}, {"txtNumDoc", "1234567"}}),
       "Número de Documento Inválido", "txtNumDoc"},
      {"alquiler RUC invalido", EntradaAlquileres, Con(kAlq, {{"txtNumDoc", "20130000012"}}),
       "Número de RUC es Invalido", "txtNumDoc"},
      {"alquiler RUC del declarante", EntradaAlquileres, Con(kAlq, {{"txtNumDoc", kRuc}}),
       "No puede registrar alquiler con el número de RUC del declarante", "txtNumDoc"},
      {"alquiler sin nombre", EntradaAlquileres, Con(kAlq, {{"txtNombresAlquiler", "  "}}),
       "Ingrese Nombres o Razón Social", "txtNombresAlquiler"},
      {"alquiler sin monto", EntradaAlquileres, Con(kAlq, {{"txtMontoAnual", ""}}),
       "Debe ingresar el monto anual del alquiler", "txtMontoAnual"},
      {"alquiler monto cero", EntradaAlquileres, Con(kAlq, {{"txtMontoAnual", "0"}}),
       "El monto anual del alquiler debe ser mayor a 0.", "txtMontoAnual"},
      {"inversion sin nada", EntradaAmazonia, {}, "Registre el número de RUC", "TxtNumDoc"},
      {"inversion RUC invalido", EntradaAmazonia, Con(kAma, {{"TxtNumDoc", "20130000012"}}),
       "Número de RUC es Invalido", "TxtNumDoc"},
      {"inversion RUC del declarante", EntradaAmazonia, Con(kAma, {{"TxtNumDoc", kRuc}}),
       "El Número de RUC no puede ser igual al del declarante", "TxtNumDoc"},
      {"inversion sin razon", EntradaAmazonia, Con(kAma, {{"TxtRazon", ""}, {"txtMontoInv", ""}}),
       "Ingrese la Razón Social", "TxtRazon"},
      {"inversion sin monto", EntradaAmazonia, Con(kAma, {{"txtMontoInv", " "}}), "Registre el monto invertido.",
       "txtMontoInv"},
      {"inversion monto cero", EntradaAmazonia, Con(kAma, {{"txtMontoInv", "000"}}),
       "El monto invertido debe ser mayor a 0.", "txtMontoInv"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = Entrada(c.descriptor());
    // Qt reports a focus widget only for the active window, so without this the focus compared
    // below would be empty.
    prueba::Activa(*f);
    Pon(*f, c.pasos);
    EXPECT_EQ(prueba::FocoTrasRehusar(host_, *f, c.descriptor().titulo.data(), c.mensaje), c.foco);
  }
  // Read once after all the cases: a refused entry that had still been written would show here.
  EXPECT_EQ(Alquileres(), "");
  EXPECT_EQ(Inversiones(), "");
}

TEST_F(AlquileresAmazonia, RefusedKeysAreDroppedAndANumberBeforeATypeIsRefused) {
  // Rental number cases choose a type first, since the type decides which keys pass: RUC turns
  // "2a0-1" into "201", while type 7 turns "ab-12" into "AB12".
  const prueba::CasoTeclas casos[] = {
      {"RUC solo digitos", EntradaAlquileres, {{"CmbTipDoc245", "6"}}, "txtNumDoc", "2a0-1", "201"},
      {"pasaporte en mayusculas", EntradaAlquileres, {{"CmbTipDoc245", "7"}}, "txtNumDoc", "ab-12", "AB12"},
      {"nombre en mayusculas", EntradaAlquileres, {}, "txtNombresAlquiler", "ana 2!", "ANA 2"},
      {"monto", EntradaAlquileres, {}, "txtMontoAnual", "1a2", "12"},
      {"RUC invertido", EntradaAmazonia, {}, "TxtNumDoc", "2a01", "201"},
      {"razon en mayusculas", EntradaAmazonia, {}, "TxtRazon", "acme e.i.r.l. & cia/2 #", "ACME E.I.R.L. & CIA/2 "},
  };
  // The lambda is needed because Entrada's default arguments are lost when it is converted to a
  // std::function of one parameter.
  prueba::CompruebaTeclas(casos, [](const DescriptorEntrada& d) { return Entrada(d); });
  auto f = Entrada(EntradaAlquileres());
  prueba::Activa(*f);
  f->Caja("txtNumDoc")->setFocus();
  // Queued before the key is sent, because the message appears while the key is being handled.
  host_.ExpectExact("Tipo de Documento Inválido", kAlquiler, ui::vbCritical);
  QTest::keyClicks(f->Caja("txtNumDoc"), "1");
  QApplication::processEvents();
  EXPECT_EQ(f->Texto("txtNumDoc"), "");
  EXPECT_EQ(QApplication::focusWidget(), f->Combo("CmbTipDoc245"));
  // Another type empties the number typed.
  Pon(*f, {{"CmbTipDoc245", "1"}, {"txtNumDoc", "12345678"}, {"CmbTipDoc245", "7"}});
  // The eight digits were accepted under type 1; choosing type 7 afterwards must not leave them as
  // a number of the new type.
  EXPECT_EQ(f->Texto("txtNumDoc"), "");
}

TEST_F(AlquileresAmazonia, RentalsStoredByDocumentDuplicatesRefusedAndAChangeKeepsTheDocument) {
  auto f = Entrada(EntradaAlquileres());
  Pon(*f, Con(kAlq, {{"txtNombresAlquiler", " ruiz ana "}, {"txtMontoAnual", "0012000.6"}}));
  f->grabar->click();
  // Outer spaces go, and 0012000.6 is rounded to 12001. The name stays in lower case because Pon
  // sets the text directly, while capitals come from the handling of typed keys.
  EXPECT_EQ(Alquileres(), std::string("6 ") + kEmpresa + " ruiz ana 12001 000000");
  EXPECT_EQ(f->Combo("CmbTipDoc245")->ListIndex(), -1) << "cleared for the next rental";
  EXPECT_FALSE(f->Modificado());
  // Only the name differs from the stored rental; the document alone makes it a duplicate.
  Pon(*f, Con(kAlq, {{"txtNombresAlquiler", "OTRO"}}));
  host_.ExpectExact("Ya se registró el dato.", kAlquiler, ui::vbCritical);
  f->grabar->click();
  // Answering Yes stores through the same duplicate check, so the question is followed by the
  // refusal, in that order.
  host_.Expect("¿El formulario ha sido modificado, desea guardar los cambios?", ui::vbYes)
      .Expect("Ya se registró el dato.");
  f->salir->click();
  EXPECT_EQ(Alquileres(), std::string("6 ") + kEmpresa + " ruiz ana 12001 000000");

  // Action 2 with the document as key loads the stored row. Type and number are locked, so the
  // change can't move the rental to another document.
  auto g = Entrada(EntradaAlquileres(), 2, {{"sTipoDoc", "6"}, {"sNumDoc", kEmpresa}});
  g->show();
  EXPECT_FALSE(g->Combo("CmbTipDoc245")->isEnabled());
  EXPECT_FALSE(g->Caja("txtNumDoc")->isEnabled());
  EXPECT_EQ(g->Texto("txtNumDoc"), kEmpresa);
  EXPECT_EQ(g->Texto("txtMontoAnual"), "12001");
  g->PonTexto("txtMontoAnual", "99.4");
  g->grabar->click();
  // A stored change closes the window, whereas a new rental leaves it cleared for the next one.
  EXPECT_FALSE(g->isVisible());
  // 99.4 rounds down to 99, and the single row shows the rental was rewritten in place.
  EXPECT_EQ(Alquileres(), std::string("6 ") + kEmpresa + " ruiz ana 99 000000");
  EXPECT_EQ(g->grabar->Caption(), "Aceptar");
  EXPECT_EQ(g->salir->Caption(), "Salir");
}

TEST_F(AlquileresAmazonia, InvestmentsStoredByRucInBox150AndOpenedByTheirKey) {
  auto f = Entrada(EntradaAmazonia());
  Pon(*f, {{"TxtNumDoc", kEmpresa}, {"TxtRazon", " ACME "}, {"txtMontoInv", "0050000"}});
  f->grabar->click();
  // No step gives the box: the window itself stores 150, which is then part of the key used to
  // open the row below.
  EXPECT_EQ(Inversiones(), std::string("150 ") + kEmpresa + " ACME 50000 000000");
  EXPECT_EQ(f->Texto("TxtNumDoc"), "");
  Pon(*f, {{"TxtNumDoc", kEmpresa}, {"TxtRazon", "OTRA"}, {"txtMontoInv", "5"}});
  host_.ExpectExact("Ya se registró el dato.", kAmazonia, ui::vbCritical);
  f->grabar->click();
  EXPECT_EQ(f->Texto("TxtRazon"), "OTRA") << "the values kept";

  // Through the dispatcher, to change the row: the RUC locked, the name and amount rewritten.
  RegistraAnexos(prueba::Guion([&](QDialog& d) {
    // The reference cast throws if the key opened some other kind of window.
    auto& e = dynamic_cast<FrmEntradaDetalle&>(d);
    EXPECT_FALSE(e.Caja("TxtNumDoc")->isEnabled());
    EXPECT_EQ(e.Texto("TxtRazon"), "ACME");
    e.PonTexto("txtMontoInv", "75.00");
    e.grabar->click();
  }));
  // The last list names the row to change, box and then RUC. The script registered above runs
  // inside this call, in place of the modal loop.
  EXPECT_EQ(ModObjetos::AbreDetalle(kRuc, 2, "frmDetInverAmazoniaIng", "", "", false, "", {"150", kEmpresa}).toText(),
            "");
  // Also proves that the script ran: otherwise the amount would still be 50000.
  EXPECT_EQ(Inversiones(), std::string("150 ") + kEmpresa + " ACME 75 000000");
}

}  // namespace
}  // namespace anexos
