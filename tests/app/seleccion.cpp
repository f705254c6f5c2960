// Prints the X primary selection (the text last selected with the mouse in any window), so
// that an end-to-end script can read what a window shows in a text box.
#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  std::printf("%s\n", QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8().constData());
  return 0;
}
