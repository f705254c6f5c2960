// The older preview's pages as layouts run by the Maqueta into its page engine, and the page
// driver's list of pages. Every amount of these pages is printed by one rule (ImportePrevia).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "plantilla.h"

namespace printing {

class MotorPrevia;

// A box's amount: its stored text formatted "###,###,###,##0;(###,###,###,##0)" (a text that
// is no number stays as it is, an empty one empty), right-aligned to 17 characters when the
// text's leading number is below 0, else to 16. Padding only: a longer amount is printed whole.
std::string ImportePrevia(const std::string& valor);

// One page of the preview: its index and its blocks, in the order they are laid out. A page
// after the first begins with a break; the first begins with the header command, whose page
// count is `cabecera`.
struct HojaPrevia {
  std::int16_t hoja = 0;
  std::span<const Plantilla> bloques;
  int cabecera = 0;
  // Blocks laid out after `bloques` by a condition: `si` when the value `condicion` reads "1",
  // else `sino`.
  Referencia condicion = {};
  std::span<const Plantilla> si = {};
  std::span<const Plantilla> sino = {};
  // The page lists the declaration's non-domiciled expenses (Datos::filas, Datos::columna),
  // read just before it is laid out.
  bool noDomiciliados = false;
};

// The pages the driver lays out, in their order.
std::span<const HojaPrevia> HojasPrevia();

// Lays out one page: the header or the break, then its blocks, each command handed to the
// engine; a list goes on over as many pages as its rows take. The page reads the boxes
// (Casilla{n}, Importe{n} by ImportePrevia), the window's answer members (Miembro{n}, SiNo{n}),
// its Datos (the payment's, the identification's answers worked out of boxes), the
// non-domiciled rows by their columns (Columna{"beneficiario"}..., Dato::Pais the country's name)
// and their sums (Dato::SumaNoRetencion...). The last page index written.
std::int16_t EscribeHojaPrevia(MotorPrevia& motor, const HojaPrevia& hoja, const Datos& datos);

// Each layout of the pages with the pages' data, and of the annex sheets with each sheet's,
// under the name of its page.
void RecorrePlantillasPrevia(const Datos& datos, const VisitaPlantilla& visita);
void RecorreAnexosPrevia(const Datos& adiciones, const Datos& deducciones, const VisitaPlantilla& visita);

// How many continuation pages page 5 takes for a count of non-domiciled rows: none up to 13,
// then one for every 24 rows more (or part of them).
int HojasContinuacionPrevia(int filas);

// The annex sheets of the additions (box 103) and deductions (box 105). The additions: the
// first sheet on page index `hoja` (after the driver's own break) with boxes 520 to 538, a
// break, then the second sheet on `hoja` + 1 with boxes 539 to 545 and their total. The
// deductions go on that second sheet, on page index `hoja`: their heading, boxes 546 to 552
// and their total. Each reads the amounts through `casilla` (as stored, already grouped) and
// its total as Dato::Total; every amount prints by ImporteAnexo.
void EscribeAdicionesPrevia(MotorPrevia& motor, std::int16_t hoja, const Datos& adiciones);
void EscribeDeduccionesPrevia(MotorPrevia& motor, std::int16_t hoja, const Datos& deducciones);

}  // namespace printing
