/*
 * Carries out page commands one at a time: the name picks the branch, the arguments are converted
 * to 16-bit numbers, text or a Boolean, and the result is added to a Documento. In print mode the
 * same command is then written to the open Escritor, which exists from "Cabecera" until "Fin" or
 * Abandona. Layout calls enter through Texto, Cuadro and NuevaHoja and reach the same pages and
 * file. Failures leave as an ErrorPrevia.
 */
#include "motor_previa.h"

#include <cmath>
#include <utility>

#include "vb.h"

namespace printing {

ErrorPrevia Error(int numero) {
  switch (numero) {
    case kErrDesbordamiento:
      return {numero, "Desbordamiento"};
    case kErrSubindice:
      return {numero, "El subíndice está fuera del intervalo"};
    case kErrTipos:
      return {numero, "No coinciden los tipos"};
    case kErrArchivo:
      return {numero, "Nombre o número de archivo incorrecto"};
    case kErrEscritura:
      return {numero, "Error de E/S de dispositivo"};
    case kErrRuta:
      return {numero, "Error de acceso a la ruta o el archivo"};
    case kErrImpresora:
      return {numero, "Error de impresora"};
    case kErrSinImpresora:
      return {numero, "Problema al obtener información de la impresora del sistema. Asegúrese de que la impresora "
                      "está instalada correctamente."};
    default:
      return {numero, "Error " + std::to_string(numero)};
  }
}

namespace {

// The finite test comes first because a NaN would fail both range comparisons and reach the cast.
// The range is tested after rounding: 32767.4 becomes 32767 and passes, 32767.5 becomes 32768 and
// raises error 6.
std::int16_t Redondea(double v) {
  if (!std::isfinite(v)) throw Error(kErrDesbordamiento);
  const double r = vb::RoundHalfEven(v);
  if (r < -32768 || r > 32767) throw Error(kErrDesbordamiento);
  return static_cast<std::int16_t>(r);
}

// The reference points into the command, so it is valid while the command lives.
const Valor& Arg(const Comando& c, std::size_t i) {
  if (i >= c.size()) throw Error(kErrSubindice);
  return c[i];
}

}  // namespace

std::string ComoTexto(const Valor& valor) {
  struct {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(int n) const { return std::to_string(n); }
    std::string operator()(double d) const { return vb::NumberText(d); }
    std::string operator()(const std::string& s) const { return s; }
  } texto;
  return std::visit(texto, valor);
}

std::int16_t ComoEntero(const Valor& valor) {
  struct {
    std::int16_t operator()(std::monostate) const { return 0; }
    std::int16_t operator()(bool b) const { return b ? -1 : 0; }
    std::int16_t operator()(int n) const { return Redondea(n); }
    std::int16_t operator()(double d) const { return Redondea(d); }
    std::int16_t operator()(const std::string& s) const {
      const std::optional<double> n = vb::ToNumber(s);
      if (!n) throw Error(kErrTipos);
      return Redondea(*n);
    }
  } entero;
  return std::visit(entero, valor);
}

bool ComoLogico(const Valor& valor) {
  struct {
    bool operator()(std::monostate) const { return false; }
    bool operator()(bool b) const { return b; }
    bool operator()(int n) const { return n != 0; }
    bool operator()(double d) const { return d != 0; }
    bool operator()(const std::string& s) const {
      const std::string t = vb::LCase(vb::Trim(s));
      if (t == "true") return true;
      if (t == "false") return false;
      const std::optional<double> n = vb::ToNumber(s);
      if (!n) throw Error(kErrTipos);
      return *n != 0;
    }
  } logico;
  return std::visit(logico, valor);
}

MotorPrevia::MotorPrevia(Registra registra) : registra_(std::move(registra)) {}

MotorPrevia::~MotorPrevia() { Abandona(); }

// Arguments are converted before anything is added or written, so a bad one leaves pages and file
// as they were. The order of the conversions decides which error is raised when several are bad:
// in pPos the text and the sheet are read first, x last.
void MotorPrevia::pImpritext(const Comando& sComando) {
  const std::string nombre = ComoTexto(Arg(sComando, 0));
  if (nombre == "Cabecera") {
    if (!Impresion()) return;
    const std::string hojas = ComoTexto(Arg(sComando, 1));
    const std::string archivo = registra_(sCodReporte, 6, sRuc);
    // Without a registered name there is no file to write: the run ends here.
    if (archivo.empty()) throw ErrorPrevia(kErrArchivo, "El reporte no se registró.", true);
    // A file still open from an earlier run is closed once the new registration has succeeded.
    // archivo_ changes after the file has opened, so a failed opening keeps the previous name.
    Abandona();
    iNumArchivo_ = Escritor::Abre(carpeta / archivo, Dialecto::Previa);
    if (!iNumArchivo_) throw Error(kErrRuta);
    archivo_ = archivo;
    iNumArchivo_->NumeroHojas(hojas);
    iNumArchivo_->Color(kColorPagina);
    iNumArchivo_->Orienta(Orientacion::Vertical);
  } else if (nombre == "pPos") {
    const std::string texto = ComoTexto(Arg(sComando, 3));
    const std::int16_t hoja = ComoEntero(Arg(sComando, 6));
    const std::int16_t tamano = ComoEntero(Arg(sComando, 5));
    const bool negrita = ComoLogico(Arg(sComando, 4));
    const std::int16_t y = ComoEntero(Arg(sComando, 2));
    const std::int16_t x = ComoEntero(Arg(sComando, 1));
    ppos(x, y, texto, negrita, tamano, hoja);
    // The file gets the numbers as they came while the page got rounded ones: an x of 2.5 is
    // placed at 2 but written as 2.5. The direct indexing relies on the Arg calls above having
    // checked the size.
    if (Impresion())
      Escribe("pPos", {ComoTexto(sComando[1]), ComoTexto(sComando[2]), texto, negrita ? "TRUE" : "False",
                       ComoTexto(sComando[5]), ComoTexto(sComando[6])});
  } else if (nombre == "pCuadro") {
    const std::int16_t hoja = ComoEntero(Arg(sComando, 5));
    const std::int16_t y2 = ComoEntero(Arg(sComando, 4));
    const std::int16_t x2 = ComoEntero(Arg(sComando, 3));
    const std::int16_t y1 = ComoEntero(Arg(sComando, 2));
    const std::int16_t x1 = ComoEntero(Arg(sComando, 1));
    pCuadro(x1, y1, x2, y2, hoja);
    if (Impresion())
      Escribe("pCuadro", {ComoTexto(sComando[1]), ComoTexto(sComando[2]), ComoTexto(sComando[3]),
                          ComoTexto(sComando[4]), ComoTexto(sComando[5])});
  } else if (nombre == "pNuevaHoja") {
    pNuevaHoja();
    if (Impresion()) {
      if (!iNumArchivo_) throw Error(kErrArchivo);
      iNumArchivo_->NuevaHoja();
    }
  } else if (nombre == "Fin") {
    if (!Impresion()) return;
    if (!iNumArchivo_) throw Error(kErrArchivo);
    // The writer is released before the result is tested, so after error 57 no later Abandona
    // closes it a second time.
    const bool escrito = iNumArchivo_->Cierra();
    iNumArchivo_.reset();
    if (!escrito) throw Error(kErrEscritura);
  }
}

void MotorPrevia::Escribe(std::string_view comando, std::vector<std::string> campos) {
  if (!iNumArchivo_) throw Error(kErrArchivo);
  iNumArchivo_->Registro(comando, campos);
}

// Any mode other than kModoPrevia collects for paper. The element is added before Escribe runs, so
// a text sent in print mode without an open file is in impreso_ when error 52 is raised.
void MotorPrevia::ppos(std::int16_t x, std::int16_t y, const std::string& stexto, bool bColo, std::int16_t iTama,
                       std::int16_t iHoja) {
  Elemento e{Clase::Texto, x, y, 0, 0, iTama, bColo, stexto};
  (sModoImpresion == kModoPrevia ? previa_ : impreso_).Agrega(iHoja, std::move(e));
}

void MotorPrevia::pCuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t iHoja) {
  Elemento e{Clase::Rectangulo, x1, y1, x2, y2, 0, false, {}};
  (sModoImpresion == kModoPrevia ? previa_ : impreso_).Agrega(iHoja, std::move(e));
}

void MotorPrevia::pNuevaHoja() {
  if (Impresion()) impreso_.Salto();
}

// tamano is the one number that arrives as an int: 40000 raises error 6 before anything is added.
void MotorPrevia::Texto(std::int16_t x, std::int16_t y, std::string_view texto, bool negrita, int tamano,
                        std::int16_t hoja) {
  // A layout's command holds whole numbers that are already 16-bit: it is carried out as
  // pImpritext would, without building the command.
  if (tamano < -32768 || tamano > 32767) throw Error(kErrDesbordamiento);
  const std::string t(texto);
  ppos(x, y, t, negrita, static_cast<std::int16_t>(tamano), hoja);
  if (Impresion())
    Escribe("pPos", {std::to_string(x), std::to_string(y), t, negrita ? "TRUE" : "False", std::to_string(tamano),
                     std::to_string(hoja)});
}

void MotorPrevia::Cuadro(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2, std::int16_t hoja) {
  pCuadro(x1, y1, x2, y2, hoja);
  if (Impresion())
    Escribe("pCuadro", {std::to_string(x1), std::to_string(y1), std::to_string(x2), std::to_string(y2),
                        std::to_string(hoja)});
}

void MotorPrevia::NuevaHoja() { pImpritext({std::string("pNuevaHoja")}); }

// previa_ and the last registered name stay as they are; the new file opens later, with the
// header.
void MotorPrevia::EmpiezaImpresion() {
  Abandona();
  impreso_ = Documento();
}

// Can be called repeatedly, since it does nothing without a writer. The result of Cierra is
// dropped: this also runs from the destructor, where throwing would terminate the program.
void MotorPrevia::Abandona() {
  if (iNumArchivo_) iNumArchivo_->Cierra();
  iNumArchivo_.reset();
}

}  // namespace printing
