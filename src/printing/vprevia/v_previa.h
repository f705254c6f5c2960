// The older declaration preview without its window: the declaration's boxes loaded, the page
// driver's runs (a preview run when the window loads, a print run for each "Imprimir"), the
// page shown and its paging, and the plain arithmetic that fits the controls to the window and
// the page to its frame. Lengths are twips. The database is goBaseDatos; the report folder
// gsRutaRpt; messages go through the modal host.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clave_declaracion.h"
#include "documento.h"
#include "motor_previa.h"
#include "plantilla.h"
#include "printer.h"

namespace printing {

class VPrevia {
 public:
  // Prints what a print run collected, under the name of its report file.
  using Imprime = std::function<print::Result(const Documento& documento, const std::string& archivo)>;
  explicit VPrevia(Imprime imprime);
  // Its bound assistant pages read this window's boxes: not copied.
  VPrevia(const VPrevia&) = delete;
  VPrevia& operator=(const VPrevia&) = delete;

  // Public members, set by whoever opens the window before it loads.
  std::string sRuc;
  std::string sPeriodo;
  std::string sFormulario;
  bool bHistorico = false;
  std::string sCorrel;
  std::string sNOrdenR;
  std::string sCodReporte;
  bool bAnexo = false;
  std::int16_t iOpcion = 0;

  // The stored box values, index = box number (1 to 899); "" without a row.
  std::vector<std::string> aValorCasilla = std::vector<std::string>(900);
  std::string sCasilla802, sCasilla803, sCasilla804, sCasilla807, sCasilla809, sCasilla810, sCasilla811,
      sCasilla814, sCasilla815, sCasilla820, sCasilla860;
  // The payment by cheque, as fCargaPago found it.
  std::string sCodBanco, sNroCheque;

  int iTotalHojas = 0;  // the pages the preview run drew
  int iHojaActual = 1;  // 1-based
  int iTamaLetra = 8;
  int iNoDomic = 0;            // the declaration's non-domiciled rows
  int iHojasContinuacion = 0;  // the continuation pages they need after page 5
  int iUltimaHoja = 0;         // the index of page 5's last page, as the last run left it
  std::string txtPag;
  const std::string& sModoImpresion() const { return motor_.sModoImpresion; }

  // The window's load: the count, the preview run, page 1 shown.
  void Form_Load();
  // One run of the driver in the current mode; false when it ended on an error (told to the
  // user: "Error - " and the description for a printer's error, the description alone else).
  bool pCargar();
  // Reads the declaration's boxes and rows as pCargar does and tells `visita` of every layout of
  // the pages and annex sheets with the data they are laid out with. Nothing is written.
  void RecorrePlantillas(const VisitaPlantilla& visita);
  // The declaration's boxes into aValorCasilla and the answer members.
  void pConsulta();

  // The assistant pages of boxes "317", "328", "417" and "128" that the layout carries after
  // the annex sheets when bAnexo is set. Called with the engine, the window's declaration
  // (taxpayer, correlative and history flag, its period and form) and the index of the last
  // page laid out (the second annex sheet); it lays out its pages on from there, each begun
  // with its own "pNuevaHoja", and gives the index of its last page. A new window binds the
  // current declaration report's assistant pages; unbound, the layout ends with the second
  // annex sheet.
  using PaginasAsistente =
      std::function<std::int16_t(Comandos& comandos, const esquema::ClaveDeclaracion& clave, std::int16_t ultimaHoja)>;
  PaginasAsistente paginasAsistente;
  // True when the declaration was paid by cheque: sCodBanco and sNroCheque set from its header.
  bool fCargaPago();
  // The bank's short name in the banks' code table (004): 12 characters from the 38th of its
  // Funcion, trimmed; "" without its row.
  std::string GetBanco(const std::string& pCodBanco);
  // Shows page n (1-based): the shown page back to the frame's origin, the bars at 0.
  void pMostrar(int nroHoja);
  // The toolbar's button by index: 2 previous, 3 next, 4 print, 5 close. True when the window
  // is to close.
  bool Boton(int indice);
  // Prints: a print run; true when the window is to close (iOpcion 2).
  bool pImprimir();

  // The page pictures' size, and how many continuation pages a count of non-domiciled rows needs.
  static constexpr int kAnchoHoja = 11175;
  static constexpr int kAltoHoja = 15900;
  static int HojasContinuacion(int filas);

  // The controls' places (twips) and the bars' ranges, as the window's events leave them.
  struct Lugar {
    int left = 0, top = 0, width = 0, height = 0;
  };
  struct Barra {
    Lugar lugar;
    int min = 0, max = 0, value = 0, smallChange = 0, largeChange = 0;
  };
  Lugar ventana{0, 100, 9510, 6345};
  Lugar picFondo{0, 0, 9252, 5760};
  Lugar picPrevia{0, 0, kAnchoHoja, kAltoHoja};  // the page shown
  Barra hsbPrevia{{0, 5760, 9252, 255}, 0, 2000, 0, 200, 200};
  Barra vsbPic{{9260, 0, 235, 5772}, 0, 10000, 0, 500, 500};
  Lugar tlbPrevia{0, 5985, 9510, 360};
  Lugar txtPagLugar{7200, 100, 615, 525};
  int anchoEspaciador = 0;  // toolbar button 1

  // Paint: the spacer's width from the toolbar's and button 2's, txtPag after button 5.
  void Pinta(int altoBoton2, int leftBoton5);
  // Resize to the window's outer width and height, then pCuadre.
  void Redimensiona(int ancho, int alto);
  void pCuadre();
  // The bars' change events.
  void CambiaH(int valor);
  void CambiaV(int valor);

  // The page shown, from the preview run's pages.
  PaginaPantalla Mostrada() const;
  const MotorPrevia& Motor() const { return motor_; }

 private:
  esquema::ClaveDeclaracion Clave() const;
  // The answer members by their box.
  std::array<std::pair<int, std::string*>, 12> Respuestas();
  // The answer member of a box; std::nullopt for a box with no member.
  std::optional<std::string> Miembro(int casilla);
  // A Dato the pages read (paginas_previa.h); std::nullopt for one the window does not give.
  std::optional<std::string> ValorDato(Dato dato);
  // The pages' data: the boxes, the members, the Datos and the amount rule.
  Datos DatosPaginas();
  void TextoPagina();
  // Page 5's rows: the non-domiciled expenses ordered by beneficiary, into `datos`.
  void pNoDomiciliados(Datos& datos);
  // The annex sheets of boxes 103 and 105 after page index iUltimaHoja.
  void ReporteAnexos1();
  // The boxes desde to hasta as the annex sheets print them (grouped, the last stored row of a
  // box), and the sum of their amounts in whole units.
  struct Anexo {
    std::vector<std::string> valores;
    double total = 0;
  };
  Anexo CargaAnexo(int desde, int hasta);
  // An annex sheet's data: its boxes from `desde` and its total.
  static Datos DatosAnexo(const Anexo& anexo, int desde);

  MotorPrevia motor_;
  Imprime imprime_;
};

}  // namespace printing
