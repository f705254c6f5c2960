// The lists of the detail rows behind single boxes, printed with the annexes: a header (title,
// frame of boxes, column titles) repeated on each page and 50 rows a page. Which table, which
// stored box and which layout a box lists is a descriptor below.
#include <string>
#include <string_view>

#include "filas_lista.h"
#include "listas_declaracion.h"
#include "plantilla.h"

namespace printing {
namespace {

using A = Alineacion;

constexpr int kFilasPorPagina = 50;

// "Anexo Casilla N" above the frame; the frame and its column titles from 300.
constexpr Campo kAnexoCasilla{250, 80, {}, "titulo", {}, 0, A::Izquierda, true};
constexpr Marco Caja(std::int16_t x2, std::int16_t y = 300) { return {200, y, x2, static_cast<std::int16_t>(y + 540)}; }
constexpr Campo Titulo(std::int16_t x, std::string_view texto, std::int16_t y = 350) { return {x, y, texto}; }

// A financial-statement box's counterparties (pCabCasillaEF).
constexpr Campo kCabCasillaEF[] = {
    kAnexoCasilla,
    Titulo(250, "Tipo de documento"),
    Titulo(2500, "Número de documento"),
    Titulo(4800, "Nombre o Razón Social"),
    Titulo(9100, "Saldo al 31/12/2009"),
};
constexpr Marco kCajasCasillaEF[] = {Caja(11200), Caja(2300), Caja(4700), Caja(8800)};
constexpr Campo kFilaCasillaEF[] = {
    ColumnaLista(250, "tipodoc:tipo_doc", 12),
    ColumnaLista(2500, "nro_doc", 15),
    ColumnaLista(4800, "persona", 30),
    ColumnaLista(9400, "saldo", 15, A::Derecha, kImporteLista),
};

// The legal norms of a credit (pCabRubroOtros), under "Anexo Casilla N" (136, 125) or, for the
// "Otros" rows of the additions (103) and deductions (105), under a boxed title a row higher:
// the frame 270 lower and the first row at 1160.
template <std::int16_t D>
struct Normas {
  static constexpr Campo kCampos[] = {
      Titulo(250, "Tipo de norma", 350 + D), Titulo(2400, "Número", 350 + D), Titulo(4800, "Año", 350 + D),
      Titulo(6100, "Articulo", 350 + D), Titulo(9100, "Monto", 350 + D),
  };
  static constexpr Marco kMarcos[] = {Caja(11200, 300 + D), Caja(2300, 300 + D), Caja(4700, 300 + D),
                                      Caja(6000, 300 + D), Caja(8800, 300 + D)};
};
constexpr Campo kFilaNormas[] = {
    ColumnaLista(250, "param:833:20:tip_norma", 20),
    ColumnaLista(2500, "num_norma", 15),
    ColumnaLista(4800, "anho_norma", 15),
    ColumnaLista(6200, "art_norma", 15),
    ColumnaLista(9400, "mto_credito", 15, A::Derecha, kImporteLista),
};
constexpr Campo kCabNormas[] = {kAnexoCasilla, Normas<0>::kCampos[0], Normas<0>::kCampos[1], Normas<0>::kCampos[2],
                                Normas<0>::kCampos[3], Normas<0>::kCampos[4]};
constexpr Campo kCabRubroOtros[] = {{300, 350, {}, "titulo", {}, 0, A::Izquierda, true, 9},
                                    Normas<270>::kCampos[0], Normas<270>::kCampos[1], Normas<270>::kCampos[2],
                                    Normas<270>::kCampos[3], Normas<270>::kCampos[4]};
constexpr Marco kCajasRubroOtros[] = {{200, 300, 11200, 570}, Normas<270>::kMarcos[0], Normas<270>::kMarcos[1],
                                      Normas<270>::kMarcos[2], Normas<270>::kMarcos[3], Normas<270>::kMarcos[4]};

// The foreign-source tax by country (123).
constexpr Campo kCabPaises[] = {kAnexoCasilla, Titulo(250, "Nombre del país"), Titulo(9100, "Monto del impuesto")};
constexpr Marco kCajasPaises[] = {Caja(11200), Caja(8800)};
constexpr Campo kFilaPaises[] = {
    ColumnaLista(250, "param:976:30:cod_pais", 30),
    ColumnaLista(9400, "mto_impuesto", 15, A::Derecha, kImporteLista),
};

// The companies of any other box (150).
constexpr Campo kCabEmpresas[] = {kAnexoCasilla, Titulo(250, "Número de RUC"), Titulo(2500, "Razón Social"),
                                  Titulo(9100, "Monto Invertido")};
constexpr Marco kCajasEmpresas[] = {Caja(11200), Caja(2300), Caja(8800)};
constexpr Campo kFilaEmpresas[] = {
    ColumnaLista(250, "nro_ruc", 12),
    ColumnaLista(2500, "des_razon", 40),
    ColumnaLista(9400, "monto", 15, A::Derecha, kImporteLista),
};

constexpr Plantilla kCasillaEF{kCabCasillaEF, kCajasCasillaEF, kFilaCasillaEF, {}, 840, kFilasPorPagina};
constexpr Plantilla kNormas{kCabNormas, Normas<0>::kMarcos, kFilaNormas, {}, 840, kFilasPorPagina};
constexpr Plantilla kRubroOtros{kCabRubroOtros, kCajasRubroOtros, kFilaNormas, {}, 1110, kFilasPorPagina};
constexpr Plantilla kPaises{kCabPaises, kCajasPaises, kFilaPaises, {}, 840, kFilasPorPagina};
constexpr Plantilla kEmpresas{kCabEmpresas, kCajasEmpresas, kFilaEmpresas, {}, 840, kFilasPorPagina};

// A box's list: its table, the box its rows are stored under (0: the box itself), its title
// (empty: "Anexo Casilla " and the box) and its layout.
struct DescriptorCasilla {
  int casilla;  // 0: any box the others do not name
  std::string_view tabla;
  int guardadas;
  std::string_view titulo;
  const Plantilla* plantilla;
};
constexpr DescriptorCasilla kCreditos[] = {
    {103, "F917CREDITOS", 546,
     "III.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 103 (Adiciones para determinar la Renta Imponible)",
     &kRubroOtros},
    {105, "F917CREDITOS", 554,
     "IV.-  DETALLE DEL RUBRO OTROS DEL ASISTENTE DE LA CASILLA 105 (Deducciones para determinar la Renta Imponible)",
     &kRubroOtros},
    {136, "F917CREDITOS", 0, {}, &kNormas},
    {125, "F917CREDITOS", 0, {}, &kNormas},
    {123, "F909RTAFTEEXT", 0, {}, &kPaises},
    {0, "F909DETVAR", 0, {}, &kEmpresas},
};
constexpr DescriptorCasilla kCasillaEFDescriptor{0, "F909CASEF", 0, {}, &kCasillaEF};

std::int16_t EscribeDetalle(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c,
                            const DescriptorCasilla& d, int casilla, std::int16_t hoja) {
  FilasLista filas(db, c.clave, d.tabla, {"VAL(CASILLA) = ?", {}, d.guardadas != 0 ? d.guardadas : casilla});
  const std::string titulo = d.titulo.empty() ? "Anexo Casilla " + std::to_string(casilla) : std::string(d.titulo);
  const Datos datos = filas.ComoDatos([&titulo](std::string_view nombre) {
    return nombre == "titulo" ? titulo : std::string();
  });
  return Maqueta(comandos).Escribe(*d.plantilla, datos, static_cast<std::int16_t>(hoja + 1));
}

}  // namespace

std::int16_t EscribeDetalleCasillaEF(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c, int casilla,
                                     std::int16_t hoja) {
  return EscribeDetalle(comandos, db, c, kCasillaEFDescriptor, casilla, hoja);
}

std::int16_t EscribeDetalleCreditos(Comandos& comandos, jet::Database& db, const ContextoDeclaracion& c, int casilla,
                                    std::int16_t hoja) {
  for (const DescriptorCasilla& d : kCreditos)
    if (d.casilla == casilla || d.casilla == 0) return EscribeDetalle(comandos, db, c, d, casilla, hoja);
  return hoja;
}

}  // namespace printing
