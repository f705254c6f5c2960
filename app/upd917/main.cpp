#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "modal_host.h"
#include "module1.h"

extern char** environ;

namespace {

// The real message boxes, shown by the program's message window (upd917-mensaje, beside this
// program) started for each one: a run that completes in silence (every run but a failing one)
// loads no windowing library at all. Without that program the message goes to the error output.
class DialogosAparte final : public ui::ModalHost {
 public:
  DialogosAparte(int argc, char** argv) : argumentos_(argv + (argc > 0 ? 1 : 0), argv + argc) {}

  int messageBox(const ui::MessageRequest& request) override {
    std::error_code error;
    const std::filesystem::path propio = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string ventana = (propio.parent_path() / "upd917-mensaje").string();
    // The style, title and text, then this program's own arguments (the windowing options).
    std::vector<std::string> textos = {ventana, std::to_string(request.style), request.title, request.text};
    textos.insert(textos.end(), argumentos_.begin(), argumentos_.end());
    std::vector<char*> argv;
    for (std::string& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int estado = 0;
    if (!error && posix_spawn(&pid, ventana.c_str(), nullptr, nullptr, argv.data(), environ) == 0 &&
        waitpid(pid, &estado, 0) == pid && WIFEXITED(estado)) {
      const int respuesta = WEXITSTATUS(estado);
      for (const int a : request.answers())
        if (a == respuesta) return respuesta;
    }
    return ui::ErrorOutputHost().messageBox(request);
  }

 private:
  std::vector<std::string> argumentos_;
};

}  // namespace

int main(int argc, char** argv) {
  DialogosAparte dialogos(argc, argv);
  ui::SetModalHost(&dialogos);
  const int codigo = Module1::Main();
  ui::SetModalHost(nullptr);
  return codigo;
}
