// Report page files come from outside the program: any bytes go through the reader, the screen's
// pages (whole and a range) and the paper's sheets, drawn on a recording sink.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lector.h"
#include "recording_sink.h"
#include "renderizador.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const printing::Documento documento =
      printing::LeeBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  for (const auto& rango : {std::optional<printing::Rango>(), std::optional<printing::Rango>(printing::Rango{2, 3})}) {
    for (const printing::PaginaPantalla& pagina : printing::PaginasEnPantalla(documento, rango)) {
      print::RecordingSink pantalla;
      if (pagina.elementos)
        for (const printing::Elemento& e : *pagina.elementos) printing::Dibuja(e, pantalla);
      (void)printing::TamanoPagina(pagina);
    }
    print::RecordingSink papel;
    (void)printing::Imprime(documento, rango, papel);
  }
  return 0;
}
