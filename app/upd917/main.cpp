#include <QApplication>
#include <memory>

#include "dialog_host.h"
#include "module1.h"

namespace {

// The real message boxes, with the application object made when the first one is shown: a run
// that completes in silence (every run but a failing one) starts no windowing system.
class DialogosAlMostrar final : public ui::ModalHost {
 public:
  DialogosAlMostrar(int& argc, char** argv) : argc_(argc), argv_(argv) {}
  int messageBox(const ui::MessageRequest& request) override {
    Aplicacion();
    return dialogos_.messageBox(request);
  }
  void modalWindow(std::string_view name, std::string_view what) override {
    Aplicacion();
    dialogos_.modalWindow(name, what);
  }

 private:
  void Aplicacion() {
    if (app_) return;
    app_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setApplicationName("upd917");
  }
  int& argc_;
  char** argv_;
  std::unique_ptr<QApplication> app_;
  ui::DialogHost dialogos_;
};

}  // namespace

int main(int argc, char** argv) {
  DialogosAlMostrar dialogos(argc, argv);
  ui::SetModalHost(&dialogos);
  const int codigo = Module1::Main();
  ui::SetModalHost(nullptr);
  return codigo;
}
