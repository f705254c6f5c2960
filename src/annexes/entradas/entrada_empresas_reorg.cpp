// frmDetEmpresasReorg: one company of box 278's reorganisation (TMPF915REOEMP), by its RUC. A RUC
// that begins with "20" is a company, stored with its business name; any other a person, stored
// with surnames and names; the other kind is stored empty.
#include "frm_entrada_detalle.h"
#include "reglas_entrada.h"
#include "shared_state.h"
#include "vb.h"

namespace anexos {

namespace {

bool EsEmpresa(const EntradaDetalle& f) { return f.Trim("TxtNumDoc").starts_with("20"); }

void Ruc(FrmEntradaDetalle&, ui::TextBox& t) {
  t.KeyPress = [](int& k) {
    if (EnterMueve(k)) return;
    k = goUtil->FiltraNumerico(k, false, false, false);
  };
}

void Letras(ui::TextBox& t, bool persona) {
  t.KeyPress = [persona](int& k) {
    if (EnterMueve(k)) return;
    k = Mayuscula(k);
    if (!goUtil->TeclaLetra(k, persona)) k = 0;
  };
}

// The panel of the kind the RUC typed so far makes likely: the business name while it is
// empty, "2" or begins "20", else the names.
void Panel(FrmEntradaDetalle& f) {
  const std::string r = f.Trim("TxtNumDoc");
  f.MuestraPanel(r.empty() || r == "2" || r.starts_with("20") ? "frarazon" : "Franombres");
}

}  // namespace

const DescriptorEntrada& EntradaEmpresasReorg() {
  using namespace ModObjetos::miembros;
  static const DescriptorEntrada d{
      .clave = "frmDetEmpresasReorg",
      .ventana = "frmDetEmpresasReorg",
      .contrato = Terminos{{kRuc, kAccionByte, kHistorico, kCorrel}},
      .titulo = "Registro Empresa Reorganizada",
      .marco = "Empresa",
      .tabla = "TMPF915REOEMP",
      .fijas = {{"casilla", jet::Value(std::string("278"))}},
      .campos =
          {
              {.control = "TxtNumDoc", .etiqueta = "Número de RUC :", .largo = 11, .columna = "nro_ruc",
               .escribe = Escribe::Recortado, .clave = true, .derecha = true, .miembro = "sNumRuc", .elemento = 1, .prepara = Ruc},
              {.control = "TxtRazon", .etiqueta = "Razón Social", .largo = 40, .columna = "des_razon",
               .escribe = Escribe::Recortado, .panel = "frarazon", .escribeSi = EsEmpresa,
               .prepara = [](FrmEntradaDetalle&, ui::TextBox& t) { Letras(t, false); }},
              {.control = "txtNombre_0", .etiqueta = "Apellido Paterno :", .largo = 20, .columna = "des_ape_pat",
               .escribe = Escribe::Recortado, .panel = "Franombres",
               .escribeSi = [](const EntradaDetalle& f) { return !EsEmpresa(f); },
               .prepara = [](FrmEntradaDetalle&, ui::TextBox& t) { Letras(t, true); }},
              {.control = "txtNombre_1", .etiqueta = "Apellido Materno :", .largo = 20, .columna = "des_ape_mat",
               .escribe = Escribe::Recortado, .panel = "Franombres",
               .escribeSi = [](const EntradaDetalle& f) { return !EsEmpresa(f); },
               .prepara = [](FrmEntradaDetalle&, ui::TextBox& t) { Letras(t, true); }},
              {.control = "txtNombre_2", .etiqueta = "Nombres :", .largo = 20, .columna = "des_nombres",
               .escribe = Escribe::Recortado, .panel = "Franombres",
               .escribeSi = [](const EntradaDetalle& f) { return !EsEmpresa(f); },
               .prepara = [](FrmEntradaDetalle&, ui::TextBox& t) { Letras(t, true); }},
          },
      .paneles = {"frarazon", "Franombres"},
      .reglas =
          {
              regla::Requerido("TxtNumDoc", "Registre el número de RUC", "TxtNumDoc"),
              regla::RucValido("TxtNumDoc", "Número de RUC es Invalido", "TxtNumDoc"),
              regla::DistintoDelDeclarante("TxtNumDoc", "El número de RUC no debe ser igual al del declarante.", "TxtNumDoc"),
              // A person needs the maternal surname and the names; the paternal one may be blank.
              {[](const EntradaDetalle& f) { return !EsEmpresa(f) && f.Trim("txtNombre_1").empty(); },
               "Debe ingresar el apellido materno", "txtNombre_1"},
              {[](const EntradaDetalle& f) { return !EsEmpresa(f) && f.Trim("txtNombre_2").empty(); },
               "Debe ingresar los nombres", "txtNombre_2"},
              {[](const EntradaDetalle& f) { return EsEmpresa(f) && f.Trim("TxtRazon").empty(); },
               "Ingrese la Razón Social", "TxtRazon"},
          },
      .alCambiar = Panel,
      .alta =
          {
              .focoTrasLimpiar = true,
          },
  };
  return d;
}

}  // namespace anexos
