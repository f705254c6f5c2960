// Prints the text of the X selection (PRIMARY; with the argument "clipboard", the clipboard),
// so that the end-to-end scripts can read what a window's text box shows: the box's text is
// selected with the keyboard, then read here.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  // The X display's selection, whatever platform the calling tests chose for themselves.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  const bool portapapeles = argc > 1 && std::strcmp(argv[1], "clipboard") == 0;
  const QByteArray texto =
      QGuiApplication::clipboard()->text(portapapeles ? QClipboard::Clipboard : QClipboard::Selection).toUtf8();
  std::fwrite(texto.constData(), 1, static_cast<std::size_t>(texto.size()), stdout);
  std::fputc('\n', stdout);
  return 0;
}
