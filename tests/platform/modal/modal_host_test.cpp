#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "modal_host.h"

namespace {

using namespace ui;

// Without a screen the message goes to the error output and the default button answers it.
TEST(ModalHostTest, WithoutAHostTheErrorOutputAnswersWithTheDefaultButton) {
  struct Caso {
    int style;
    int respuesta;
  };
  const std::vector<Caso> casos = {
      {vbOKOnly, vbOK},
      {vbOKOnly | vbCritical | vbDefaultButton2, vbOK},  // a default the box does not show: the first
      {vbOKCancel | vbDefaultButton2, vbCancel},
      {vbAbortRetryIgnore | vbDefaultButton2, vbRetry},
      {vbAbortRetryIgnore | vbDefaultButton3, vbIgnore},
      {vbYesNoCancel | vbQuestion, vbYes},
      {vbYesNoCancel | vbDefaultButton3, vbCancel},
      {vbYesNo | vbDefaultButton2, vbNo},
      {vbYesNo | vbDefaultButton3, vbYes},
      {vbRetryCancel, vbRetry},
  };
  SetModalHost(nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.style);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MsgBox("¿Desea grabar la declaración?", c.style, "Grabar"), c.respuesta);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Grabar: ¿Desea grabar la declaración?\n");
  }
}

class Respondedor final : public ModalHost {
 public:
  int messageBox(const MessageRequest& request) override {
    pedidos.push_back(request);
    return vbNo;
  }
  std::vector<MessageRequest> pedidos;
};

TEST(ModalHostTest, AnInstalledHostAnswersUntilItIsRemoved) {
  Respondedor host;
  SetModalHost(&host);
  EXPECT_EQ(&CurrentModalHost(), &host);
  EXPECT_EQ(MsgBox("Las casillas 100 y 101 son excluyentes.", vbYesNo | vbExclamation, "Frm911"), vbNo);
  ASSERT_EQ(host.pedidos.size(), 1u);
  EXPECT_EQ(host.pedidos[0].text, "Las casillas 100 y 101 son excluyentes.");
  EXPECT_EQ(host.pedidos[0].title, "Frm911");
  EXPECT_EQ(host.pedidos[0].buttons(), vbYesNo);
  EXPECT_EQ(host.pedidos[0].icon(), vbExclamation);

  SetModalHost(nullptr);
  EXPECT_EQ(&CurrentModalHost(), &ErrorOutputHost());
  testing::internal::CaptureStderr();
  EXPECT_EQ(MsgBox("texto", vbYesNo, "titulo"), vbYes);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(host.pedidos.size(), 1u);
}

// A message that ends the program reaches the error output once whatever the host: before the
// box a host shows it in (the box still asked and answered), or as the host without a screen
// writes it.
TEST(ModalHostTest, AMessageAlsoOnTheErrorOutputIsWrittenThereOnceAndShownInTheBox) {
  Respondedor host;
  struct Caso {
    const char* que;
    ModalHost* instalado;
    int respuesta;
    std::size_t enCaja;
  };
  const std::vector<Caso> casos = {
      {"a host with boxes", &host, vbNo, 1},
      {"no host: the error output", nullptr, vbYes, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    host.pedidos.clear();
    SetModalHost(c.instalado);
    testing::internal::CaptureStderr();
    EXPECT_EQ(MsgBoxAlsoOnErrorOutput("La Aplicación ya se encuentra en ejecución", vbYesNo | vbInformation, "Título"),
              c.respuesta);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Título: La Aplicación ya se encuentra en ejecución\n");
    ASSERT_EQ(host.pedidos.size(), c.enCaja);
    if (c.enCaja == 1) {
      EXPECT_EQ(host.pedidos[0].text, "La Aplicación ya se encuentra en ejecución");
      EXPECT_EQ(host.pedidos[0].title, "Título");
      EXPECT_EQ(host.pedidos[0].style, vbYesNo | vbInformation);
    }
  }
  // A plain message stays in its box.
  SetModalHost(&host);
  testing::internal::CaptureStderr();
  MsgBox("texto", vbOKOnly, "titulo");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  SetModalHost(nullptr);
}

TEST(ModalHostTest, ModalWindowsOpenByTheirRegisteredName) {
  Respondedor host;
  SetModalHost(&host);
  int abiertas = 0;
  RegisterModalWindow("FrmConsist", [&] { ++abiertas; });
  ShowModalWindow("FrmConsist", "La lista de inconsistencias");
  EXPECT_EQ(abiertas, 1);
  EXPECT_TRUE(host.pedidos.empty());

  // A window nobody registered is said to be missing.
  ShowModalWindow("FrmOtra", "La lista de otras cosas");
  ASSERT_EQ(host.pedidos.size(), 1u);
  EXPECT_EQ(host.pedidos[0].text, "La lista de otras cosas aún no está disponible.") << "named as the user sees it";
  EXPECT_EQ(host.pedidos[0].title, "No disponible");
  EXPECT_EQ(host.pedidos[0].icon(), vbExclamation);

  // Without a screen the window is named on the error output and not shown.
  SetModalHost(nullptr);
  testing::internal::CaptureStderr();
  ShowModalWindow("FrmConsist", "La lista de inconsistencias");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Ventana FrmConsist no mostrada: no hay pantalla.\n");
  EXPECT_EQ(abiertas, 1);

  RegisterModalWindow("FrmConsist", {});
  SetModalHost(&host);
  ShowModalWindow("FrmConsist", "La lista de inconsistencias");
  EXPECT_EQ(abiertas, 1);
  EXPECT_EQ(host.pedidos.size(), 2u);
  SetModalHost(nullptr);
}

}  // namespace
