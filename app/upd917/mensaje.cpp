// The set-up program's message window: upd917-mensaje STYLE TITLE TEXT [window options...]
// shows one message box as the program's dialogs show it and ends with the button chosen (an
// MsgBoxResult) as its exit code; 0 when it was started wrongly.
#include <QApplication>
#include <string>
#include <vector>

#include "dialog_host.h"

int main(int argc, char** argv) {
  if (argc < 4) return 0;
  ui::MessageRequest request;
  try {
    request.style = std::stoi(argv[1]);
  } catch (const std::exception&) {
    return 0;
  }
  request.title = argv[2];
  request.text = argv[3];
  // The application sees the program's own name and its window options.
  std::vector<char*> propios = {argv[0]};
  for (int i = 4; i < argc; ++i) propios.push_back(argv[i]);
  int n = static_cast<int>(propios.size());
  propios.push_back(nullptr);
  QApplication app(n, propios.data());
  QApplication::setApplicationName("upd917");
  ui::DialogHost dialogos;
  return dialogos.messageBox(request);
}
