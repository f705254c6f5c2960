// hace_plantillas FOLDER: makes the test run's family templates in FOLDER.
#include <QCoreApplication>
#include <exception>
#include <iostream>

#include "plantillas.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "uso: hace_plantillas CARPETA\n";
    return 2;
  }
  try {
    testutils::HacePlantillas(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
