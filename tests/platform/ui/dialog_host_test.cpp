#include <gtest/gtest.h>

#include <QGuiApplication>

#include "dialog_host.h"

namespace {

// On the offscreen platform nobody could answer a real box: the program's dialog host hands the
// message to the error output, which answers with the default button, so the program goes on.
TEST(DialogHostTest, OffscreenTheMessageGoesToTheErrorOutput) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  testing::internal::CaptureStderr();
  const int respuesta = ui::MsgBox("La Aplicación ya se encuentra en ejecución", ui::vbYesNo | ui::vbDefaultButton2,
                                   "Programa GVX");
  const std::string salida = testing::internal::GetCapturedStderr();
  ui::SetModalHost(nullptr);
  EXPECT_EQ(respuesta, ui::vbNo);
  EXPECT_EQ(salida, "Programa GVX: La Aplicación ya se encuentra en ejecución\n");
}

// Offscreen, a message meant for the error output as well is written there once, not twice.
TEST(DialogHostTest, OffscreenAMessageAlsoOnTheErrorOutputIsWrittenOnce) {
  ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
  ui::DialogHost dialogos;
  ui::SetModalHost(&dialogos);
  testing::internal::CaptureStderr();
  const int respuesta = ui::MsgBoxAlsoOnErrorOutput("La Aplicación ya se encuentra en ejecución", ui::vbInformation,
                                                    "Programa GVX");
  const std::string salida = testing::internal::GetCapturedStderr();
  ui::SetModalHost(nullptr);
  EXPECT_EQ(respuesta, ui::vbOK);
  EXPECT_EQ(salida, "Programa GVX: La Aplicación ya se encuentra en ejecución\n");
}

}  // namespace
