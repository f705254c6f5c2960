// The older preview's page engine: one page command at a time, as its page procedures build
// them (a name and elements kept as the values they were given, so that a field written "as
// passed" stays exactly what was passed). In preview mode ("Picprevia") a text or a rectangle
// goes to the preview's pages, a page for any index; in print mode ("IMPRIMIR") the header
// registers the report in the spool and opens its page file, every text, rectangle and break
// is collected for paper and written as one line of the file in the older dialect, and "Fin"
// closes the file. Any other name is ignored.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "comandos.h"
#include "documento.h"
#include "escritor.h"

namespace printing {

// One element of a page command: Empty, a Boolean, a whole number, a number or a text.
using Valor = std::variant<std::monostate, bool, int, double, std::string>;
// A page command: element 0 its name, then its arguments.
using Comando = std::vector<Valor>;

// An error that ends a run: its number and its description. `informado` when it was already
// shown to the user where it happened (the spool registration tells its own failure).
class ErrorPrevia : public std::runtime_error {
 public:
  ErrorPrevia(int numero, const std::string& descripcion, bool informado = false)
      : std::runtime_error(descripcion), numero_(numero), informado_(informado) {}
  int numero() const { return numero_; }
  bool informado() const { return informado_; }

 private:
  int numero_;
  bool informado_;
};

// The errors a run meets, by number.
inline constexpr int kErrDesbordamiento = 6;
inline constexpr int kErrSubindice = 9;
inline constexpr int kErrTipos = 13;
inline constexpr int kErrArchivo = 52;
inline constexpr int kErrEscritura = 57;
inline constexpr int kErrRuta = 75;
inline constexpr int kErrImpresora = 482;
inline constexpr int kErrSinImpresora = 484;
ErrorPrevia Error(int numero);

// The conversions of an element: to a text (numbers in plain decimal, Booleans "True"/"False",
// Empty ""), to a 16-bit whole number (rounded half to even; a text must read as a number, a
// Boolean True is -1; error 13 for what is no number, 6 outside -32768..32767) and to a Boolean
// (a number is True when not 0; a text "True"/"False" in any case or a number; else error 13).
std::string ComoTexto(const Valor& valor);
std::int16_t ComoEntero(const Valor& valor);
bool ComoLogico(const Valor& valor);

inline constexpr std::string_view kModoPrevia = "Picprevia";
inline constexpr std::string_view kModoImprimir = "IMPRIMIR";

class MotorPrevia final : public Comandos {
 public:
  // Registers a report in the spool (code, document type, taxpayer) and gives its file name,
  // "" when it failed (the registration told the user).
  using Registra = std::function<std::string(std::string_view, std::int16_t, std::string_view)>;
  explicit MotorPrevia(Registra registra);
  ~MotorPrevia() override;

  // The window's members the engine reads.
  std::string sModoImpresion{kModoPrevia};
  std::string sCodReporte;
  std::string sRuc;
  // The report folder the page file is written in.
  std::filesystem::path carpeta;

  // Carries out one command; an ErrorPrevia ends the run.
  void pImpritext(const Comando& sComando);
  // One text, one rectangle outline, a new sheet on paper.
  void ppos(std::int16_t x, std::int16_t y, const std::string& stexto, bool bColo, std::int16_t iTama,
            std::int16_t iHoja);
  void pCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t iHoja);
  void pNuevaHoja();

  // The page commands of a layout (the Maqueta), each sent as a command of whole numbers.
  void Texto(std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, int tamano,
             std::int16_t hoja) override;
  void Cuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t hoja) override;
  void NuevaHoja() override;

  // The preview's pages, as the preview runs drew them.
  const Documento& Previa() const { return previa_; }
  // What the current print run has collected for paper.
  const Documento& Impreso() const { return impreso_; }
  // A new print run: nothing collected yet.
  void EmpiezaImpresion();
  // Ends a failed run: its file is closed as far as it was written.
  void Abandona();
  // The file name of the last print run's report ("" before one registered).
  const std::string& Archivo() const { return archivo_; }
  bool Impresion() const { return sModoImpresion == kModoImprimir; }

 private:
  void Escribe(std::string_view comando, std::vector<std::string> campos);

  Registra registra_;
  Documento previa_;
  Documento impreso_;
  std::unique_ptr<Escritor> iNumArchivo_;
  std::string archivo_;
};

}  // namespace printing
