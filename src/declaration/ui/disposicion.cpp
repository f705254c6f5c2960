/*
 * Describes the declaration window as a tree of Fila values and creates no widgets itself. Small
 * helpers near the top each make one kind of row; the page functions below them nest those rows
 * into frames and pages, and Pestanas() gathers pages into a tab control, slotting in the pages
 * generated from the annex registers. Disposicion() joins the main pages under one root and
 * Ocultos() lists apart the boxes and controls that are built but not shown. Both results are made
 * on the first call, kept in function statics and handed out by const reference. The order of rows
 * in the lists is meaningful, since the builder follows it.
 */
#include "disposicion.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "anexos.h"
#include "registros_anexo.h"

namespace vista911 {
namespace {

using C = Control;
using Filas = std::vector<Fila>;

// ---- Rows ----

// A box; with a label of the array Label1 when `l` is given.
Fila Caja(int n, std::string_view texto = {}, int l = -1) {
  // The text is passed as a string_view, here and in the other helpers, so it must come from
  // storage that lasts as long as the layout: a literal does, a temporary std::string does not.
  Fila f{.tipo = Tipo::Casilla, .texto = texto, .casilla = n};
  // 0 is a possible array index, so -1 stands for "no named label". Caja(224, ..., 46) yields a
  // row whose label is Label1(46), while Caja(300, "Caja y Bancos") leaves rotulo and etiqueta at
  // Fila's defaults and gets a plain label. An index must not be reused on another row: the
  // builder treats a control placed twice as a fault of the layout.
  if (l >= 0) {
    f.rotulo = C::Label1;
    f.etiqueta = l;
  }
  return f;
}

// Boxes on rows of their own, each under its label.
Filas Cajas(std::initializer_list<std::pair<int, std::string_view>> cajas) {
  // The result has one Casilla row per pair, in the order given, and an empty list gives an empty
  // vector. No Label1 index can be passed this way, so a box with a named label needs a Caja() of
  // its own.
  Filas filas;
  for (const auto& [n, texto] : cajas) filas.push_back(Caja(n, texto));
  return filas;
}

// Two boxes on one line sharing a single text: `a` is the first and `b` the second, which is how
// they fall under the columns named by Encabezados(). Par(139, 161, ...) thus puts 139 under
// heading 0 and 161 under heading 1. Designated initialisers, here and below, must keep the order
// in which Fila declares its members.
Fila Par(int a, int b, std::string_view texto) {
  return {.tipo = Tipo::Par, .texto = texto, .casilla = a, .casilla2 = b};
}

// A question answered through the option array `c`. Each Opcion pairs the element's index in that
// array with its caption; the list's order is the order of appearance and need not follow the
// indexes.
Fila Pregunta(C c, std::string_view texto, std::vector<Opcion> opciones, int l = -1) {
  Fila f{.tipo = Tipo::Pregunta, .texto = texto, .control = c, .opciones = std::move(opciones)};
  if (l >= 0) {
    f.rotulo = C::Label1;
    f.etiqueta = l;
  }
  return f;
}

// Both lists give the same meaning to the indexes, 1 for "Si" and 0 for "No", and differ just in
// which answer comes first. Swapping one for the other changes the look and tab order of a
// question but not the index its answer has. Being vectors at namespace scope, they are filled
// during static initialisation, so Disposicion() must not be called from the static initialiser of
// another source file.
const std::vector<Opcion> kSiNo = {{1, "Si"}, {0, "No"}};
const std::vector<Opcion> kNoSi = {{0, "No"}, {1, "Si"}};

// The questions of the annex sections: index 1 "Si", index 0 "No".
Fila Seccion(C c, std::string_view texto) { return Pregunta(c, texto, kSiNo); }

// Check boxes that are elements of one control array, each with its own index and caption. Check
// boxes that are separate controls need one row each, as ChkRenta and ChkITF have, both with the
// single index 0.
Fila Checks(C c, std::vector<Opcion> opciones, std::string_view texto = {}, int l = -1) {
  Fila f{.tipo = Tipo::Checks, .texto = texto, .control = c, .opciones = std::move(opciones)};
  if (l >= 0) {
    f.rotulo = C::Label1;
    f.etiqueta = l;
  }
  return f;
}

// `casilla` ties the combo to a numbered box of the form and stays 0 for a combo that names none.
// It comes after `l`, so a combo with a box but no named label has to pass -1 explicitly, as
// cboTipDocRepLegal does with (-1, 225).
Fila Combo(C c, std::string_view texto, int l = -1, int casilla = 0) {
  Fila f{.tipo = Tipo::Combo, .texto = texto, .control = c, .casilla = casilla};
  if (l >= 0) {
    f.rotulo = C::Label1;
    f.etiqueta = l;
  }
  return f;
}

// `elementos` is given when the text control is an array: TxtNumOrdenE lists the indexes 0 and 1,
// with empty captions, to get two fields on one row. Left empty, the row stands for a single
// control.
Fila Texto(C c, std::string_view texto, int l = -1, std::vector<Opcion> elementos = {}) {
  Fila f{.tipo = Tipo::Texto, .texto = texto, .control = c, .opciones = std::move(elementos)};
  if (l >= 0) {
    f.rotulo = C::Label1;
    f.etiqueta = l;
  }
  return f;
}

// A row with text and no input. Grupo() and Encabezados() reuse the same Tipo::Etiqueta but fill
// `opciones`, so code that handles this kind of row has to look at that list as well as at the
// text.
Fila Etiqueta(std::string_view texto, int l = -1) {
  Fila f{.tipo = Tipo::Etiqueta, .texto = texto};
  if (l >= 0) {
    f.rotulo = C::Label1;
    f.etiqueta = l;
  }
  return f;
}

// Carries neither text nor label: what the grid shows is named by the title of its page or by the
// question above it.
Fila Grilla(C c) { return {.tipo = Tipo::Grilla, .control = c}; }

// A group of boxes of a Cuadro row under `titulo`, each under its own heading.
Fila Grupo(std::string_view titulo, std::vector<Opcion> cajas) {
  // Here the number in each Opcion is a box number, not an index: {240, "Activo"} is box 240 under
  // the heading "Activo". In Encabezados() the same field is a column, 0 or 1.
  return {.tipo = Tipo::Etiqueta, .texto = titulo, .opciones = std::move(cajas)};
}

// The headings of the columns of boxes of the rows below: 0 the first box, 1 the second.
Fila Encabezados(std::vector<Opcion> titulos) { return {.tipo = Tipo::Etiqueta, .opciones = std::move(titulos)}; }

// The groups travel in `filas`, as the rows of a frame do, but they are meant to be made with
// Grupo(), whose Etiqueta rows carry the boxes in `opciones`.
Fila Cuadro(std::string_view texto, Filas grupos) {
  return {.tipo = Tipo::Cuadro, .texto = texto, .filas = std::move(grupos)};
}

// The indexes identify the buttons within their control array, and the two lists agree on 0, 1 and
// 2. Whatever handles a click by index therefore works for both; "&Importar" adds index 3. The
// ampersand marks the mnemonic letter, as Qt does in button and tab texts.
const std::vector<Opcion> kNuevoModificarEliminar = {{0, "&Nuevo"}, {1, "&Modificar"}, {2, "&Eliminar"}};
const std::vector<Opcion> kConImportar = {{0, "&Nuevo"}, {1, "&Modificar"}, {2, "&Eliminar"}, {3, "&Importar"}};

// With no list given, the control gets the three usual buttons. A control that is one lone button
// passes a list with the single index 0, such as CmdZona1 with {{0, "Ubigeo"}}.
Fila Botones(C c, std::vector<Opcion> opciones = kNuevoModificarEliminar) {
  return {.tipo = Tipo::Botones, .control = c, .opciones = std::move(opciones)};
}

// A frame; `c` when the rules name it.
Fila Marco(std::string_view texto, std::optional<C> c, Filas filas, int indice = -1) {
  // nullopt makes a frame that no rule can refer to by name. `indice` matters for frame1, which is
  // an array: its elements 1 to 7 and 9 are used below, each once, and a new frame1 needs an index
  // that is still free. An empty `texto` gives a frame without a title.
  return {.tipo = Tipo::Marco, .texto = texto, .control = c, .indice = indice, .filas = std::move(filas)};
}

// A page has no control of its own; it is known by its position in the tab control that holds it.
// Adding, removing or moving a page therefore shifts the indexes of those after it, and the
// `pagina` values of the annex registers count on those positions.
Fila Pagina(std::string_view texto, Filas filas) {
  return {.tipo = Tipo::Pagina, .texto = texto, .filas = std::move(filas)};
}

// An annex register's page: its question, its own boxes, its list and its buttons.
Fila PaginaRegistro(const declaracion::RegistroAnexo& r) {
  // The question goes first so that the tab order reaches it before the boxes, list and buttons
  // that follow it. The rows come wholly from the register's entry, so a change to a register's
  // texts, boxes or controls belongs in that entry and not here.
  Filas filas{Seccion(r.pregunta, r.textoPregunta)};
  for (const declaracion::CasillaRegistro& c : r.casillas) filas.push_back(Caja(c.casilla, c.etiqueta));
  filas.push_back(Grilla(r.grilla));
  filas.push_back(Botones(r.botones));
  return Pagina(r.titulo, std::move(filas));
}

// A tab control of `paginas`, among which the pages of the annex registers that stand on it are
// put at their indexes.
Fila Pestanas(C c, Filas paginas) {
  // Pointers avoid copying the registers, but they are used after the loop that collects them, so
  // the registers have to stay where they are until this function returns.
  std::vector<const declaracion::RegistroAnexo*> suyos;
  for (const declaracion::RegistroAnexo& r : declaracion::RegistrosAnexo())
    if (r.pestanas == c) suyos.push_back(&r);
  // Ascending order makes `pagina` the final position of each register's page, because a later
  // insertion lands to the right of the earlier ones. Take six own pages and registers at 6 and 7:
  // 6 equals the size and is appended, then 7 equals the new size and is appended too. Taken the
  // other way round, 7 would exceed 6 and throw. Two registers should not share a `pagina`: the
  // second inserted would push the first one along, and the sort promises no order between equals.
  std::ranges::sort(suyos, {}, &declaracion::RegistroAnexo::pagina);
  for (const declaracion::RegistroAnexo* r : suyos) {
    // A position equal to the size is valid and means "append"; beyond it, the insertion below
    // would use an iterator past the end, which is undefined behaviour. Throwing also exposes a
    // gap in the numbering: on a tab control with no pages of its own, the first register has to
    // be at 0, since 1 > 0 already fails.
    if (r->pagina < 0 || static_cast<std::size_t>(r->pagina) > paginas.size())
      throw std::logic_error("registro de anexo " + std::string(r->nombre) + ": no hay tal página");
    // Own pages at or after this position move one to the right: with a register at 2, the page
    // that stood third becomes the fourth.
    paginas.insert(paginas.begin() + r->pagina, PaginaRegistro(*r));
  }
  return {.tipo = Tipo::Pestanas, .control = c, .filas = std::move(paginas)};
}

// ---- The identification sub-tabs (SSTab2) ----

Fila DatosGenerales() {
  // The frame around RUC, name, telephone and mail has neither title nor control, so it merely
  // groups its rows. OptPlan numbers its answers 1 and 2, leaving index 0 unused, so its index
  // cannot be read as a yes or no.
  return Pagina(
      " &Datos generales",
      {Marco("Rectificatoria", C::Frame17,
             {Pregunta(C::OptRectifica, "¿La presente declaración rectifica o sustituye a otra?", kSiNo, 11),
              Etiqueta("Ingrese el concepto que rectifica:", 29),
              Checks(C::ChkRenta, {{0, "Renta 3ra. categoría"}}), Checks(C::ChkITF, {{0, "ITF"}})}),
       Marco({}, std::nullopt,
             {{.tipo = Tipo::Ruc, .texto = "RUC"}, Texto(C::TxtRazon, "RAZON SOCIAL"),
              Texto(C::TxtTelefono, " N° DE TELEFONO"), Texto(C::txtmail, "Correo Electrónico")}),
       Marco("Número de orden", C::fraNOrden, {Texto(C::TxtNumOrdenE, "Nro. Orden:", -1, {{0, {}}, {1, {}}})}),
       Marco("ITF por regularizar -  Inc. g) Articulo 9 Ley Nro. 28194", C::Frame27,
             {Pregunta(C::OptITF,
                       "¿ Ha efectuado el pago de más del 15% de sus obligaciones sin utilizar dinero en efectivo o "
                       "Medios de Pago ?",
                       kSiNo, 27)}),
       Marco("Balance de Comprobación", C::Frame4, {Pregunta(C::OptActEco, "Balance de Comprobación", kNoSi, 25)}),
       Marco("Condición de domicilio", C::fraDomicilio,
             {Pregunta(C::OptDomiciliado, {}, {{1, "Domiciliado"}, {0, "No Domiciliado"}})}),
       Marco({}, C::FraPlan,
             {Pregunta(C::OptPlan, {},
                       {{1, "Plan Contable General Revisado, Plan Contable, Manual de Contabilidad o facultado por ley"},
                        {2, "Plan Contable General Empresarial  (PCGE)"}})})});
}

// Exemption, non-liability and tax benefits share one pattern: a question, a combo that narrows
// the answer and a box for "Otros". Under the stability agreement the questions sit in nested
// frames of their own, which lets Frame13, Frame16 and Frame32 be addressed apart from Frame14.
// The donations box is written out in full because its label is lblDonaciones, and Caja() can name
// just an element of Label1.
Fila Exoneraciones() {
  return Pagina(
      "Exonerac.y otros benef",
      {Marco("Convenio de Estabilidad", C::Frame14,
             {Marco({}, C::Frame13,
                    {Pregunta(C::OptConvEstab, "¿Tiene suscrito uno o más de los siguientes convenios?", kSiNo, 4)}),
              Caja(224, "Número de orden del formulario con el que comunica el Convenio :", 46),
              Marco({}, C::Frame16,
                    {Pregunta(C::OptContMonExt, "¿ Está autorizado a llevar Contabilidad en Moneda Extranjera ?", kNoSi,
                              30)}),
              Marco({}, C::Frame32,
                    {Pregunta(C::OptDecPagMonExt, "La Presente Declaración está expresada en :",
                              {{1, "Moneda Nacional"}, {2, "Moneda Extranjera"}}, 31)})}),
       Marco("Exoneración", C::Frame12,
             {Pregunta(C::OptTipoCont, "¿Está exonerado totalmente del Impuesto a la Renta por alguna norma legal?",
                       kSiNo, 7),
              Combo(C::cboBaseLegalExonera, "Base Legal :", 28), Caja(216, "Otros - Especifique :", 15)}),
       Marco("Inafectación", C::Frame33,
             {Pregunta(C::OptInafectacion, "¿Está Inafecto al Impuesto a la Renta por alguna norma legal?", kSiNo, 32),
              Combo(C::cboBaseLegalInafecta, "Base Legal :", 33), Caja(222, "Otros - Especifique :", 34)}),
       Marco("Beneficios Tributarios", C::Frame15,
             {Pregunta(C::OptBeneficiosTrib, "¿Está acogido a Beneficios Tributarios?", kSiNo, 6),
              Combo(C::cboBeneficiosTrib, "Rubro del Beneficio :", 9), Caja(201, "Otros - Especifique :", 36)}),
       Marco("Donaciones", C::fraDonaciones,
             {Pregunta(C::OptDonaciones,
                       "¿Está deduciendo gastos por concepto de donaciones según lo dispuesto en el literal x) del "
                       "articulo 37° del TUO de la Ley del Impuesto a la Renta?",
                       kSiNo, 39),
              {.tipo = Tipo::Casilla, .texto = "Información  -  Donaciones :", .casilla = 227,
               .rotulo = C::lblDonaciones}})});
}

// Both frames ask first and then take the quantities. The mining question lists "Si" first and the
// hydrocarbons one "No" first, but index 1 is "Si" in both. Box 238 is spelled out member by
// member because its label is the separate control Label11.
Fila MineriaHidrocarburos() {
  return Pagina(
      "Minería e Hidrocarb.",
      {Marco("Minería D.S. 014-92-EM ", C::fraMineria,
             {Pregunta(C::OptMineria,
                       "¿Cuenta con Concesiones mineras, de labor general , de transporte minero, de beneficio u otras "
                       "actividades mineras? ",
                       kSiNo, 44),
              Caja(228, "Cantidad de concesiones  y otras actividades sin convenio de estabilidad:", 43),
              {.tipo = Tipo::Casilla,
               .texto = "Cantidad de concesiones  y otras actividades con convenio de estabilidad:",
               .casilla = 238,
               .rotulo = C::Label11}}),
       Marco("Hidrocarburos Ley 26221", C::fraHidrocarburos,
             {Pregunta(C::OptHidrocarburos,
                       "¿Cuenta con Contratos de exploración y/o explotación, o realiza actividades relacionadas u "
                       "otras actividades de Hidrocarburos? ",
                       kNoSi, 41),
              Caja(275, "Cantidad de contratos de exploración y/o explotación : ", 42),
              Caja(276, "Cantidad de actividades relacionadas : ", 40), Caja(277, "Cantidad de otras actividades :", 38)})});
}

// Frame20 holds four further frames, so frames nest here to two levels. OptZona uses 0 for "Zona
// 1" and 1 for "Zona 2", one less than the number in the caption. The "Ubigeo" button stands
// between the zone and the location text so that the tab order passes through it on the way.
Fila Amazonia() {
  return Pagina(
      "&Amazonía y Frontera",
      {Marco("Acogimiento a la Ley de la Amazonía", C::Frame19,
             {Pregunta(C::OptLeyAmazonia,
                       "¿Realiza principalmente las actividades agropecuaria, acuicultura, pesca, turismo, o "
                       "actividades manufactureras vinculadas al procesamiento, transformación y comercialización de "
                       "productos primarios provenientes de estas actividades, o a la transformación o extracción "
                       "forestal?",
                       kNoSi, 12)}),
       Marco("Contribuyentes ubicados en la Amazonía", C::Frame21,
             {Pregunta(C::OptUbicAmazonia,
                       "¿Se dedica a la actividad de comercio y ha reinvertido no menos del 30% de su renta neta en obras "
                       "de infraestructura y/o adquisición de bienes de capital orientadas a incrementar el nivel de "
                       "producción?",
                       kSiNo, 17)}),
       Marco("Régimen de Amazonía", C::Frame20,
             {Marco("Domicilio Fiscal", C::Frame28,
                    {Pregunta(C::OptDomFiscal,
                              "¿Su domicilio fiscal se encuentra ubicado en la Amazonía y coincide con el lugar donde "
                              "tiene su administración y contabilidad?",
                              kNoSi, 13)}),
              Marco({}, C::Frame29,
                    {Pregunta(C::OptZona, "Señale la Zona a la que corresponde la ubicación de su domicilio",
                              {{0, "Zona 1"}, {1, "Zona 2"}}, 14),
                     Botones(C::CmdZona1, {{0, "Ubigeo"}}),
                     Texto(C::TxtUbigeo, "Ubicación Geográfica de su Domicilio Fiscal")}),
              Marco("Registros Públicos", C::Frame22,
                    {Texto(C::TxtOfReg, "Oficina Registral", 20), Texto(C::TxtFicha, "Tomo o Ficha", 18),
                     Texto(C::TxtFolio, "Folio", 19), Texto(C::TxtAsiento, "Asiento", 22)}),
              Marco("Activos Fijos", C::Frame23,
                    {Texto(C::TxtActFijAmazonia, "Monto de activos fijos al 31/12/2009 ubicados en la Amazonía :",
                           24)})})});
}

// The date row is written out because no helper makes Tipo::Fecha rows; its label is still a
// Label1 element, number 64. In chkItanPagos "Crédito" comes first but is index 1, and "Gasto" is
// index 0: position in the list says nothing about the index.
Fila ReorganizacionItan() {
  return Pagina(
      "&Reorg.Socie. - ITAN",
      {Marco("Reorganización de Sociedades", C::fraReorganizacion,
             {Pregunta(C::OptReorganizacion,
                       "¿Ha participado como adquirente en un proceso de reorganización de sociedades durante el "
                       "ejercicio? ",
                       kNoSi, 5),
              Combo(C::cboTipoReorganizacion, "Tipo de Reorganización :", 63),
              {.tipo = Tipo::Fecha, .texto = "Fecha de Reorganización :", .control = C::mkeFechaReorganiza,
               .rotulo = C::Label1, .etiqueta = 64},
              Caja(278, "Empresas participantes :", 65)}),
       Marco("Impuesto Temporal a los Activos Netos - ITAN", C::Frame41,
             {Pregunta(C::OptItan,
                       "¿ Ha presentado el Formulario Virtual - GVX 903 del Impuesto Temporal a los Activos Netos - "
                       "ITAN ?",
                       kSiNo, 69),
              Pregunta(C::OptItanAnexo,
                       "¿Presentó Anexo aprobado por el Reg. del Impuesto Temporal a los Activos Netos - ITAN ( "
                       "D.S.N° 025-2005 EF)?",
                       kSiNo, 68),
              Checks(C::chkItanPagos, {{1, "Crédito"}, {0, "Gasto"}},
                     " Los pagos por concepto de Impuesto Temporal a los Activos Netos - ITAN son utilizados como :",
                     67)})});
}

Fila PreciosTransferencia() {
  // Here 0 is "Si" and the two kinds of "NO" are 1 and 2, the reverse of kSiNo and kNoSi, where 0
  // is "No". Code that reads these two questions must not reuse the yes/no convention. The list is
  // const and copied into each Pregunta() call, so both questions get the same answers.
  const std::vector<Opcion> respuestas = {
      {0, "Si"},
      {1, "NO; No se encuentra dentro del ámbito de aplicación de los precios de transferencia"},
      {2, "NO, Fue exceptuado por la Resolución N° XXXXX"}};
  return Pagina(
      "Precios de Transferencia",
      {Pregunta(C::OptPTransaccPaisesNBI,
                "¿ Realizó transacciones desde, hacia o a través de países o territorios de baja o nula imposición en "
                "el ejercicio 2006? ",
                kNoSi, 79),
       Pregunta(C::OptPTransfRealizo, "¿ Realizó transacciones con partes vinculadas en el 2006?  ", kNoSi, 45),
       Marco("Declaración Jurada Informativa", C::fraDeclaracionJurada,
             {Pregunta(C::optPTDesJurInf, {}, respuestas)}),
       Marco("Estudio Técnico", C::fraEstudioTecnico, {Pregunta(C::optPTEstudioTec, {}, respuestas)})});
}

// The page consists of one tab control, whose own pages take positions 0 to 5 in this order before
// the annex registers assigned to SSTab2 are inserted.
Fila Identificacion() {
  return Pagina("&Identificación",
                {Pestanas(C::SSTab2, {DatosGenerales(), Exoneraciones(), MineriaHidrocarburos(), Amazonia(),
                                      ReorganizacionItan(), PreciosTransferencia()})});
}

// ---- The financial statements (SSTab3) ----

Fila EstadosFinancieros() {
  // The rows follow the order of the statement, not of the numbers: 304 comes before 303, and 328
  // before 325. Sorting the list by number would change both the reading order and the tab order.
  Filas activo1 = Cajas({{300, "Caja y Bancos"},
                         {301, "Clientes"},
                         {302, "Cuentas por cobrar accionistas y personal"},
                         {304, "Cuentas por cobrar diversas"},
                         {303, "Provision de Cuentas por Cobranza Dudosa"},
                         {305, "Mercaderías"},
                         {306, "Productos terminados"},
                         {307, "Subproductos, desechos y desperdicios"},
                         {308, "Productos en proceso"},
                         {310, "Materia prima y Auxiliares"},
                         {311, "Envases y embalajes"},
                         {313, "Suministros diversos"},
                         {314, "Existencias por recibir"},
                         {315, "Otras cuentas del activo corriente"},
                         {316, "Valores"},
                         {317, "Inmuebles, Maquinarias y Equipos"},
                         {328, "Depreciación de Inmueble Maquinaria y Equipo"},
                         {325, "Intangibles"},
                         {326, "Amortización de Intangibles"},
                         {327, "Cargas Diferidas"},
                         {329, "Otras cuentas del activo no corriente"},
                         {330, "TOTAL ACTIVO NETO"}});
  // A second set of asset boxes, 359 to 390 without gaps, beside the 300 series above. The two
  // sets share captions such as "Caja y Bancos" (300 and 359), so a box has to be told apart by
  // its number and not by its text.
  Filas activo2 = Cajas({{359, "Caja y Bancos"},
                         {360, "Inv. valor razonab. y disp. P venta"},
                         {361, "Cuentas por cobrar com.- terceros"},
                         {362, "Ctas por cobrar com - relacionadas"},
                         {363, "Ctas p cob per, acc, soc, dir y ger"},
                         {364, "Cuentas por cobrar div. - terceros"},
                         {365, "Ctas por cobrar div. - relacionadas"},
                         {366, "Serv. y otros contratad. p anticip."},
                         {367, "Estimación de ctas cobranza dudosa"},
                         {368, "Mercaderias"},
                         {369, "Productos terminados"},
                         {370, "Subproductos, desechos y desperdic."},
                         {371, "Productos en proceso"},
                         {372, "Materias primas"},
                         {373, "Mat. Auxiliar., sumin. y repuestos"},
                         {374, "Envases y embalajes"},
                         {375, "Existencias por recibir"},
                         {376, "Desvalorización de existencias"},
                         {377, "Activos no ctes manten. p la venta"},
                         {378, "Otros activos corrientes"},
                         {379, "Inversiones mobiliarias"},
                         {380, "Inversiones inmobiliarias"},
                         {381, "Activ. adq. en arrendamiento finan."},
                         {382, "Inmuebles, maquinaria y equipo"},
                         {383, "Dep Inm, activ arren fin. e IME acum."},
                         {384, "Intangibles"},
                         {385, "Activos biológicos"},
                         {386, "Deprec act biol, amort y agota acum"},
                         {387, "Desvalorización de activo inmoviliz"},
                         {388, "Activo diferido"},
                         {389, "Otros activos no corrientes"},
                         {390, "TOTAL ACTIVO NETO"}});
  Filas pasivo1 = {Etiqueta("PASIVO")};
  // Cajas() returns a temporary that lives until the loop ends, so its rows can be moved out one
  // by one. Appending them keeps the heading "PASIVO" on the line above its boxes; the equity part
  // below continues the same list, making 26 rows: 2 headings and 11 + 13 boxes.
  for (Fila& f : Cajas({{331, "Sobregiros bancarios"},
                        {332, "Tributos por pagar"},
                        {333, "Remuneraciones y participaciones por pagar"},
                        {335, "Proveedores"},
                        {336, "Dividendos por pagar"},
                        {337, "Cuentas por pagar diversas"},
                        {338, "Beneficios sociales de los trabajadores"},
                        {339, "Provisiones diversas"},
                        {340, "Ganancias diferidas"},
                        {341, "Otras cuentas del pasivo"},
                        {342, "TOTAL PASIVO"}}))
    pasivo1.push_back(std::move(f));
  pasivo1.push_back(Etiqueta("PATRIMONIO"));
  for (Fila& f : Cajas({{344, "Capital"},
                        {345, "Accionariado laboral"},
                        {346, "Capital adicional"},
                        {347, "Excedente de revaluación"},
                        {348, "Utilidades Reinvertidas - Ley 27394"},
                        {349, "Reservas"},
                        {350, "Otras cuentas del patrimonio neto"},
                        {352, "Resultados acumulados positivo"},
                        {353, "Resultados acumulados negativo"},
                        {354, "Utilidad de ejercicio"},
                        {355, "Pérdida del ejercicio"},
                        {356, "TOTAL PATRIMONIO"},
                        {358, "TOTAL PASIVO Y PATRIMONIO"}}))
    pasivo1.push_back(std::move(f));
  // Built like pasivo1, with the 400 series of boxes: 2 headings and 12 + 12 boxes. The headings
  // are plain labels with no Label1 index, so the same texts can appear in both lists without
  // clashing.
  Filas pasivo2 = {Etiqueta("PASIVO")};
  for (Fila& f : Cajas({{401, "Sobregiros bancarios"},
                        {402, "Trib y apor sis pen y salud p pagar"},
                        {403, "Remuneraciones y participaciones por pagar"},
                        {404, "Ctas p pagar comercial - terceros"},
                        {405, "Ctas p pagar comer - relacionadas"},
                        {406, "Ctas p pag acc, directrs y gerentes"},
                        {407, "Ctas por pagar diversas - terceros"},
                        {408, "Ctas p pagar divers - relacionadas"},
                        {409, "Obligaciones financieras"},
                        {410, "Provisiones"},
                        {411, "Pasivo diferido"},
                        {412, "TOTAL PASIVO"}}))
    pasivo2.push_back(std::move(f));
  pasivo2.push_back(Etiqueta("PATRIMONIO"));
  for (Fila& f : Cajas({{414, "Capital"},
                        {415, "Acciones de Inversión"},
                        {416, "Capital adicional"},
                        {418, "Resultados no realizados"},
                        {419, "Excedente de revaluación"},
                        {420, "Reservas"},
                        {421, "Resultados acumulados positivo"},
                        {422, "Resultados acumulados negativo"},
                        {423, "Utilidad de ejercicio"},
                        {424, "Pérdida del ejercicio"},
                        {425, "TOTAL PATRIMONIO"},
                        {426, "TOTAL PASIVO Y PATRIMONIO"}}))
    pasivo2.push_back(std::move(f));
  // The intermediate results take a Par, two boxes on one line under one caption, and the
  // remaining lines a single box. The signs in the captions are just text: no sum is worked out
  // here, so adding a line to the statement does not bring it into any total.
  Filas resultados = {Caja(461, "Ventas Netas o ingresos por servicios"),
                      Caja(462, "(-) Descuentos, rebajas y bonificaciones concedidas"),
                      Caja(463, "Ventas Netas"),
                      Caja(464, "(-) Costo de Ventas"),
                      Par(466, 467, "Resultado Bruto"),
                      Caja(468, "(-) Gastos de venta"),
                      Caja(469, "(-) Gastos de administración"),
                      Par(470, 471, "Resultado de operación"),
                      Caja(472, "(-) Gastos financieros"),
                      Caja(473, "(+) Ingresos financieros gravados"),
                      Caja(475, "(+) Otros ingresos gravados"),
                      Caja(476, "(+) Otros ingresos no gravados"),
                      Caja(477, "(+) Enajenación de valores y bienes del activo fijo"),
                      Caja(478, "(-) Costo enajenación de valores y bienes activo fijo"),
                      Caja(480, "(-) Gastos diversos"),
                      Caja(481, "REI Positivo "),
                      Caja(483, "REI Negativo "),
                      Par(484, 485, "Resultado antes de participaciones"),
                      Caja(486, "(-) Distribución legal de la renta"),
                      Par(487, 489, "Resultado antes del impuesto"),
                      Caja(490, "(-) Impuesto a la Renta"),
                      Par(492, 493, "Resultado del ejercicio")};
  // The first two pages hold both versions of their statement, one frame after the other:
  // frame1(1) and frame1(9) for the assets, frame1(6) and frame1(5) for the liabilities. The
  // layout does not choose between them; the different indexes are what allows them to be handled
  // separately. The lists are moved into their frames, so they must not be used after this point.
  // On the trial balance page, four buttons are four controls with index 0, not one array, hence a
  // row for each.
  return Pagina(
      "  Estados  &Financieros",
      {Pestanas(C::SSTab3,
                {Pagina("A&ctivo", {Marco({}, C::frame1, std::move(activo1), 1), Marco({}, C::frame1, std::move(activo2), 9)}),
                 Pagina("&Pasivo y Patrimonio",
                        {Marco({}, C::frame1, std::move(pasivo1), 6), Marco({}, C::frame1, std::move(pasivo2), 5)}),
                 Pagina("Estado de Gan. y Pérdidas", {Marco({}, C::frame1, std::move(resultados), 7)}),
                 Pagina("Balance Comprobación",
                        {Grilla(C::grdBalanceAPP),
                         Cuadro("Resultado del Ejercicio :",
                                {Grupo("Cuentas de Balance / Orden", {{240, "Activo"}, {241, "Pasivo"}}),
                                 Grupo("Resultados por Naturaleza", {{242, "Pérdidas"}, {243, "Ganancias"}})}),
                         Botones(C::cmdArchivo, {{0, "Generar &Archivo"}}),
                         Botones(C::cmdDetalleBalance, {{0, "&Detalle"}}), Botones(C::CmdEliminar, {{0, "&Eliminar"}}),
                         Botones(C::CmdImportar, {{0, "&Importar"}})}),
                 Pagina(declaracion::TituloSeccion(C::cmdMineria), {Grilla(C::grdMineria), Botones(C::cmdMineria),
                                    Texto(C::txtSaldoFavorFisco, "Total Saldo a Favor del Fisco :"),
                                    Texto(C::txtSaldoFavorContrib, "Total Saldo a Favor del Contribuyente :")}),
                 Pagina(declaracion::TituloSeccion(C::cmdHidrocarburos), {Grilla(C::grdHidrocarburos), Botones(C::cmdHidrocarburos),
                                          Texto(C::txtTotalHidrocar, "Total Impuesto a la Renta :")})})});
}

// ---- The income tax, the credits, the debt and the ITF ----

Fila ImpuestoRenta() {
  // The rows stand in reading order, which is why 120 precedes 108 and 111 follows 113. The loss
  // carry-over question has its own frame inside frame1(2), placed between the balance of losses
  // and box 610, and its answers are index 0 for "A" and 1 for "B".
  return Pagina(" Impuest&o a  la  Renta",
                {Marco({}, C::frame1,
                       {Caja(100, "Utilidad antes de adiciones y deducciones"),
                        Caja(101, "Pérdida antes de adiciones y deducciones"),
                        Caja(103, "(+) Adiciones para determinar la renta imponible"),
                        Caja(105, "(-) Deducciones para determinar la renta imponible"),
                        Caja(106, "Renta neta del ejercicio"), Caja(107, "Pérdida del ejercicio"),
                        Caja(120, "Ingresos Exonerados"),
                        Caja(108, "Pérdidas netas compensables de ejercicios anteriores"),
                        Caja(150, "Inversión en la Amazonía"), Caja(110, "Renta Neta Imponible"),
                        Caja(113, "Total Impuesto a la Renta"), Caja(111, "Saldo de pérdidas no compensadas"),
                        Marco({}, C::FrameArrastre2005,
                              {Pregunta(C::OptArrastre2005,
                                        "Seleccionar sistema de arrastre de pérdidas del ejercicio 2009",
                                        {{0, "A"}, {1, "B"}}, 26)}),
                        Caja(610, "Cálculo coeficiente ó porcentaje-Pagos a cuenta mensual del Impto. a la Renta")},
                       2)});
}

// The captions of the subtotals spell out the rows above them: 504 names 113 and then 123, 136,
// 134, 126 and 125, the five boxes under the first heading in that same order; 506 starts from 504
// and names 127, 128, 130, 124 and 129. Those formulas are plain text, so adding, removing or
// reordering a credit means editing the caption too.
Fila Creditos() {
  return Pagina(
      "Créd. contra Imp. &Renta",
      {Marco({}, C::frame1,
             {Etiqueta("Créditos sin Devolución"),
              Caja(123, "(-) Crédito por impuesto a la Renta de fuente extranjera"),
              Caja(136, "(-) Crédito por reinversiones"),
              Caja(134, "(-) Crédito por Inversión y/o Reinversión - Ley del Libro"),
              Caja(126, "(-) Pago a cuenta del impuesto a la Renta acreditados contra el ITAN"),
              Caja(125, "(-) Otros créditos sin derecho a devolución"),
              Caja(504, "SUBTOTAL (Cas. 113 - (123+136+134+126+125))"), Etiqueta("Créditos con devolución"),
              Caja(127, "(-) Saldo a favor no aplicado del ejercicio anterior"),
              Caja(128, "(-) Pagos a cuenta mensuales del ejercicio"),
              Caja(130, "Retenciones renta de tercera categoría"),
              Caja(124, "Ley 28843 (No incluir monto compensado contra pagos a cta. de Rta.)"),
              Caja(129, "(-) Otros créditos con derecho a devolución"),
              Caja(506, "SUBTOTAL ( Cas 504 - Cas (127+128+130+124+129)"),
              Caja(131, "Pagos del ITAN (No incluir monto compensado contra pagos a cta. de Rta.)"), Etiqueta("Otros"),
              Caja(279, "Saldo de ITAN no aplicado como crédito :", 66)},
             3)});
}

// Encabezados() has to come first, since it names the columns for the Par rows below: income tax
// in the first box and ITF in the second, as with 180 and 181 in "IMPORTE A PAGAR". Box 140 has an
// empty text and so gets no label. The Pago row names neither control nor box; its kind alone
// tells the builder what to make.
Fila Deuda() {
  return Pagina("Determinac. de la De&uda",
                {Marco({}, C::frame1,
                       {Encabezados({{0, "Imp. Renta 3ra."}, {1, "ITF"}}), Caja(137, "1.- Devolución   2.- Aplic. F. P."),
                        Caja(138, "SALDO POR REGULARIZAR A FAVOR DEL CONTRIBUYENTE"),
                        Par(139, 161, "SALDO POR REGULARIZAR A FAVOR DEL FISCO"), Caja(140),
                        Caja(142, "Actualización del saldo"), Par(505, 565, "Total Deuda Tributaria"),
                        Par(141, 143, "(-)Saldo a favor del exportador"),
                        Par(144, 163, "(-)Pagos realizados antes de presentar este formulario"),
                        Par(145, 164, "(+)Interés moratorio"), Par(146, 165, "SALDO DE LA DEUDA TRIBUTARIA"),
                        Par(180, 181, "IMPORTE A PAGAR"), {.tipo = Tipo::Pago, .texto = "Forma de Pago"}},
                       4)});
}

// The boxes are the page's rows directly, with no frame around them, so the list that Cajas()
// returns serves as the page's content as it is.
Fila Itf() {
  return Pagina(
      "Imp. Transac. Financieras",
      Cajas({{155, "Monto total de pagos realizados en el ejercicio gravable"},
             {156, "Monto de pagos realiz. en el ejerc. gravable - utiliz. efect. o Medios de Pago"},
             {157, "Pago efectuados con otros medios de pago"},
             {158, "15% sobre el total de pagos realizados en el ejercicio gravable"},
             {159, "Base Imponible - Alícuota del Ejercicio - Exceso del 15% Total de Pagos"},
             {160, "ITF - Impuesto a Pagar - Base Imponible x  0.06 % x 2"}}));
}

// ---- The complementary information (SSTab4) ----

Fila Complementaria() {
  // Box 215 has no caption because its frame's title already says what it is. The pages for SSTab6
  // and SSTab7 are passed empty lists: their contents come wholly from the annex registers
  // assigned to them, numbered from 0. The shareholders' buttons use kConImportar, which adds the
  // import button at index 3 to the usual three.
  return Pagina(
      "Información C&omplement.",
      {Pestanas(
          C::SSTab4,
          {Pagina("Información Genera&l",
                  {Marco("Monto de ingresos anuales no considerados", C::fraIngresosNoConsiderados, {Caja(215)}),
                   Marco("Datos del contador", C::Frame6,
                         {Texto(C::TxtNombreA, "Apellidos"), Texto(C::TxtNombreN, "Nombres"),
                          Combo(C::CmbZona, "Código de zona de la colegiatura o registro :", 59, 209),
                          Caja(208, "RUC"), Caja(211, "C. P. C.  Nro."), Caja(212, "C. M. A.  Nro.")}),
                   Marco("Datos del representante legal", C::Frame7,
                         {Combo(C::cboTipDocRepLegal, "Tipo de Documento", -1, 225),
                          Caja(226, "Número de Documento"), Texto(C::txtApellidoRL, "Apellidos"),
                          Texto(C::txtNombreRL, "Nombres")}),
                   Marco("Personal con discapacidad", std::nullopt,
                         {Caja(289, "Casilla 289"), Caja(290, "Casilla 290"),
                          Caja(291, "Porcentaje del personal con discapacidad empleado")}),
                   Marco("Instrumentos financieros derivados", C::fraInstrumentos,
                         {Pregunta(C::optIns,
                                   "¿Ha obtenido Pérdida del ejercicio por instrumentos financieros derivados con "
                                   "fines distintos a los de cobertura?",
                                   kSiNo),
                          Marco({}, C::fraArrPer,
                                {Pregunta(C::optSistema,
                                          "Seleccionar sistema de arrastre de perdidas del ejercicio 2009",
                                          {{0, "A"}, {1, "B"}})})})}),
           Pagina(declaracion::TituloSeccion(C::cmdNoDomic),
                  {Grilla(C::grdGastos), Botones(C::cmdNoDomic), Texto(C::txtTotalNoSujeto, "Total")}),
           Pagina(declaracion::TituloSeccion(C::cmdSocios), {Grilla(C::grdPricipalesSocios), Botones(C::cmdSocios, kConImportar)}),
           // The shrinkage, impairment and financial-operations registers stand on tabs of their own.
           Pagina("Mermas  /  Desmedros", {Pestanas(C::SSTab6, {})}),
           Pagina("Operaciones Financieras", {Pestanas(C::SSTab7, {})})})});
}

}  // namespace

// The tree is built on the first call, and the reference stays valid until the program's statics
// are destroyed. The inner tab controls are completed, with their register pages, before the page
// that holds them. If a register's position is wrong, the std::logic_error leaves through this
// call and the static stays unbuilt, so the next call tries again.
const Fila& Disposicion() {
  // This order fixes the positions 0 to 6 of the main pages, before any register assigned to
  // SSTab1 is inserted. Itf() goes last here although it is defined ahead of Complementaria().
  static const Fila kForm = Pestanas(C::SSTab1, {Identificacion(), EstadosFinancieros(), ImpuestoRenta(), Creditos(),
                                                 Deuda(), Complementaria(), Itf()});
  return kForm;
}

// A flat list and not part of the tree, so these rows have no page, frame or text. A box or
// control listed here must not also appear in Disposicion(), because the builder makes both and
// rejects anything placed twice.
const std::vector<Fila>& Ocultos() {
  // The lambda runs once, on the first call, which lets the finished list be const even though it
  // is filled in loops.
  static const std::vector<Fila> kOcultos = [] {
    std::vector<Fila> ocultos;
    // Each hidden row identifies what to build by exactly one of two members: `casilla` for these
    // thirteen boxes, `control` for the controls below. To hide another box, add its number to
    // this list.
    for (int n : {1, 2, 3, 4, 5, 6, 12, 245, 249, 264, 854, 856, 858})
      ocultos.push_back({.tipo = Tipo::Oculto, .casilla = n});
    // These four are given without an index, unlike the cmdDistribucion row after them, which has
    // to state `indice` because it hides one element of an array and not the whole of it.
    for (C c : {C::TxtTotalSaldo, C::txtTotalSaldoItanNoAplicado, C::lblocul, C::grdDistribucion})
      ocultos.push_back({.tipo = Tipo::Oculto, .control = c});
    // The assets-out-of-use section's fourth button, "&Importar", has no action: never shown.
    ocultos.push_back({.tipo = Tipo::Oculto, .control = C::cmdDistribucion, .indice = 3});
    return ocultos;
  }();
  return kOcultos;
}

}  // namespace vista911
