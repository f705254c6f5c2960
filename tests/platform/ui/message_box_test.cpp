// The real message box the modal host shows, built and shown on the offscreen platform: every
// button set reads in Spanish and has the default button asked for.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "dialog_host.h"

namespace {

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(MessageBox, EachButtonSetReadsInSpanishWithItsDefaultButton) {
  struct Caso {
    int style;
    std::vector<std::string> textos;
    std::string predeterminado;
  };
  const std::vector<Caso> casos = {
      {ui::vbOKOnly, {"Aceptar"}, "Aceptar"},
      {ui::vbOKCancel | ui::vbDefaultButton2, {"Aceptar", "Cancelar"}, "Cancelar"},
      {ui::vbYesNo | ui::vbQuestion, {"Sí", "No"}, "Sí"},
      {ui::vbYesNoCancel | ui::vbDefaultButton3, {"Sí", "No", "Cancelar"}, "Cancelar"},
      {ui::vbYesNo | ui::vbDefaultButton3, {"Sí", "No"}, "Sí"},  // no third button: the first
      {ui::vbRetryCancel | ui::vbCritical, {"Reintentar", "Cancelar"}, "Reintentar"},
      {ui::vbAbortRetryIgnore | ui::vbDefaultButton2, {"Anular", "Reintentar", "Omitir"}, "Reintentar"},
  };
  for (const Caso& c : casos) {
    const auto box = ui::MakeMessageBox({"¿Desea grabar la declaración?", c.style, "Grabar"});
    box->show();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle().toStdString(), "Grabar");
    EXPECT_EQ(box->text().toStdString(), "¿Desea grabar la declaración?");
    // What the user sees: the visible push buttons of the shown dialog.
    std::vector<std::string> vistos;
    for (const QPushButton* b : box->findChildren<QPushButton*>())
      if (b->isVisible()) vistos.push_back(b->text().toStdString());
    EXPECT_EQ(Sorted(vistos), Sorted(c.textos)) << c.style;
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text().toStdString(), c.predeterminado) << c.style;
    box->close();
  }
}

}  // namespace
