// The recovery window: what it shows of the copy and what "&Recuperar" tells the user.
#include "frm_recuperar.h"

#include <gtest/gtest.h>

#include "cutilitario.h"
#include "registro_prueba.h"
#include "volcado.h"

namespace {

using namespace registro_prueba;

// Checks the recovery window, which is given a copy's data as texts, shows them in read-only boxes
// and brings the copy back when "&Recuperar" is pressed. Form_Load has to run before the boxes are
// checked. Messages are announced on host_ before each click, and whole-database dumps show that a
// declined, failed or forbidden recovery changes nothing.
constexpr const char* kTitulo = "Recuperar Declaración";
constexpr const char* kHecho = "Se termino de recuperar la información satisfactoriamente.";
constexpr const char* kFallo = "No se recupero la información.";

class FrmRecuperarTest : public RegistroPrueba {
 protected:
  void SetUp() override {
    RegistroPrueba::SetUp();
    goUtil = std::make_unique<cUtilitario>();
    CabeceraEnviada(Enviada(kRucA, "001"), 111, {2010, 2, 10}, "A-1");
    Declaracion(Enviada(kRucA, "001"), 1, 2, false);
    w_.Form_Load();
  }
  // The blanks are deliberate: the boxes must show trimmed texts, and "001 " must still find copy
  // 001.
  FrmRecuperar w_{{std::string(kRucA) + "  ", " ALFA S.A. ", "111", "10/02/2010", "001 "}};
};

TEST_F(FrmRecuperarTest, ShowsTheCopyTrimmedInBoxesThatOnlyShow) {
  EXPECT_EQ(w_.windowTitle().toStdString(), kTitulo);
  EXPECT_EQ(w_.Frame1->Caption(), "Datos Origen");
  EXPECT_EQ(w_.CmdGrabar->Caption(), "&Recuperar");
  EXPECT_EQ(w_.CmdCancelar->Caption(), "&Salir");
  const struct {
    ui::TextBox* caja;
    const char* texto;
    int maximo;
  } cajas[] = {{w_.TxtRuc, kRucA, 11}, {w_.TxtRazon, "ALFA S.A.", 40}, {w_.TxtNOrden, "111", 11},
               {w_.TxtFechaE, "10/02/2010", 11}};
  for (const auto& c : cajas) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(c.caja->Text(), c.texto);
    EXPECT_EQ(c.caja->MaxLength(), c.maximo);
    EXPECT_FALSE(c.caja->Enabled());
    EXPECT_TRUE(c.caja->Locked());
  }
  EXPECT_EQ(w_.Label1[0]->Caption(), "Razon Social :");
  EXPECT_EQ(w_.Label1[2]->Caption(), "Nro de Orden :");
  EXPECT_EQ(w_.Label1[3]->Caption(), "Fecha de Envío :");
}

TEST_F(FrmRecuperarTest, RecoverSaysWhetherTheCopyCameBackAndTheWindowStaysOpen) {
  host_.ExpectExact(kHecho, kTitulo, ui::vbExclamation);
  w_.CmdGrabar->click();
  EXPECT_EQ(FilasPorTabla(Trabajo(kRucA)), Todas(Trabajo(kRucA), 2));

  // Again: the working declaration is there now; declining it changes nothing.
  host_.Expect("¿Desea sobreescribirla?", ui::vbNo);
  // Declining counts as not recovered, so the failure text follows the question, without an error
  // number.
  host_.ExpectExact(kFallo, kTitulo, ui::vbExclamation);
  const auto antes = testutils::Volcado(db());
  w_.CmdGrabar->click();
  EXPECT_EQ(testutils::Volcado(db()), antes);

  w_.CmdCancelar->click();
  EXPECT_EQ(w_.result(), QDialog::Accepted);
}

TEST_F(FrmRecuperarTest, AFailureIsShownWithItsErrorAndChangesNothing) {
  // Gives the taxpayer a working declaration, without which the question about overwriting would
  // not appear.
  Declaracion(Trabajo(kRucA), 20, 2);
  // Dropped before the dump, so the dump describes the state the failed recovery must leave. The
  // missing table raises 3078, whose number and description are added to the failure text.
  db().DropTable("HF909MERMAS");
  const auto antes = testutils::Volcado(db());
  host_.Expect("¿Desea sobreescribirla?", ui::vbYes);
  host_.ExpectExact(std::string(kFallo) + "\n\nError Número : 3078\n" + jet::Description(3078, "HF909MERMAS"), kTitulo,
                    ui::vbExclamation);
  w_.CmdGrabar->click();
  EXPECT_EQ(testutils::Volcado(db()), antes);
}

TEST_F(FrmRecuperarTest, WithoutThePreconditionNothingIsReadOrWritten) {
  // Replaces the window's precondition with one that refuses, which must stop the click before any
  // question or message.
  w_.PermiteProceso = [] { return false; };
  const auto antes = testutils::Volcado(db());
  w_.CmdGrabar->click();  // no message either
  EXPECT_EQ(testutils::Volcado(db()), antes);
}

}  // namespace
