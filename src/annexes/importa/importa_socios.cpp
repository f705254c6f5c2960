// frmImportarSocios: the declaration's principal partners (TMPF909SOCIOS) from the file 0917 +
// RUC + "SOCIOS.TXT": partner type, document type and number, name, birth date, country, share
// and the date of becoming a partner; at most 100 partners.
#include <cmath>

#include "codigos_tabla.h"
#include "cutilitario.h"
#include "importa_texto.h"
#include "vb.h"

namespace anexos {

namespace {

constexpr int kMaximoSocios = 100;
constexpr std::string_view kMensajeMaximo = "Solo deben registrarse los 100 principales socios";
constexpr std::string_view kMensajeNombre = " Debe registrar Razón Social o Apellidos y Nombres.";

std::string TituloSocios(const ContextoImportacion&) {
  return std::string(30, ' ') + "ERRORES AL IMPORTAR DETALLE DE SOCIOS";
}

// The document type as the checks and the look-up see it: the number field 2 is; an empty
// field is type 0.
double TipoDocumento(const Campos& f) { return vb::Val(f[1]); }

std::string ColumnasSocios(const Campos& f, const cUtilitario& util) {
  return util.JustificaIzq(codigos_tabla::DescTipoDoc(vb::NumberText(TipoDocumento(f)), 2), 15) +
         util.JustificaIzq(f[2], 20);
}

// "dd/mm/yyyy" as yyyymmdd, by position.
std::string Ordenable(const std::string& fecha) {
  return vb::Right(fecha, 4) + vb::Mid(fecha, 4, 2) + vb::Mid(fecha, 1, 2);
}

std::vector<std::string> RevisaSocios(const ContextoImportacion& c, const Campos& f, const cUtilitario& util) {
  std::vector<std::string> faltas;
  const auto falta = [&](std::string_view m) { faltas.emplace_back(m); };
  const double socio = vb::Val(f[0]);
  // A type that is no number ("AB", "0x10") is checked as the text it is, so it is no valid
  // type rather than type 0.
  const bool tipoNumerico = f[1].empty() || vb::IsNumeric(f[1]);
  const double tipo = tipoNumerico ? TipoDocumento(f) : -1;
  const std::string tipoTexto = tipoNumerico ? vb::NumberText(tipo) : f[1];

  // 1. Partner type.
  if (f[0].empty()) falta("El tipo de socio está en blanco");
  else if (socio != 1 && socio != 2 && socio != 3 && socio != 4) falta("El tipo de socio no es válido.");
  // 2. Document type.
  if (socio != 4) {
    if (codigos_tabla::TipoDocValido(tipoTexto, 97)) {
      if (socio == 2 && tipo != 6)
        falta("El tipo de documento no es válido. Para Persona Juridica Domiciliado solo se debe registrar RUC");
    } else {
      falta("El tipo de documento no es válido.");
    }
  } else if (!f[1].empty()) {
    falta("No debe Registrar Tipo de documento.");
  }
  // 3, 4. Document number.
  if (f[2].empty()) {
    falta("El número de documento está en blanco");
  } else if (codigos_tabla::NumeroDocValido(tipoTexto, f[2])) {
    if (tipo == 6 && !util.ValidaRuc(f[2])) falta("El número de RUC es inválido");
    if (tipo == 1 && vb::Len(f[2]) != 8) falta("El Número de DNI debe ser de 8 dígitos");
  } else {
    falta("El número de documento es inválido");
  }
  // 5. Name.
  if (f[3].empty() ? socio != 5 : !util.ValidaNombre(f[3], true)) falta(kMensajeNombre);
  // 6. Birth date, for a DNI.
  if (tipo == 1) {
    if (f[4].empty()) falta("Debe registar la fecha de Nacimiento.");
    else if (!util.ValidaFechaRango(f[4], "01/01/1850", "01/01/2500")) falta("La fecha de nacimiento no es válida.");
  }
  // 7. Country, for the partners not domiciled.
  if (socio == 3 || socio == 4) {
    if (f[5].empty()) falta("Debe registrar el país de Residencia.");
    else if (!codigos_tabla::ExisteParam("976", f[5])) falta("El código de país es inválido.");
  }
  // 8. Share.
  const std::string& porcentaje = f[6];
  if (porcentaje.empty()) {
    falta("Debe registrar el Porcentaje de participación.");
  } else {
    const double valor = vb::Val(porcentaje);
    if (valor > 100) falta("El Porcentaje no puede ser mayor a 100%.");
    if (valor < 0) falta("El Porcentaje no puede ser negativo.");
    if (valor == 0) falta("El Porcentaje no puede ser 0.");
    const std::size_t punto = porcentaje.find('.');
    if (valor < 100 && punto != std::string::npos && porcentaje.size() - punto - 1 > 2)
      falta("El Porcentaje debe tener máximo 2 decimales.");
    if (vb::Len(porcentaje) > 6) falta("El Porcentaje ingresado debe tener memos de 6 caracteres.");
  }
  // 9. Date of becoming a partner.
  if (f[7].empty()) falta("Debe registar la fecha en que se constituye como socio.");
  else if (!util.ValidaFechaRango(f[7], "01/01/1900", "31/12/" + c.periodo))
    falta("La fecha en que se constituye como socio no es válida.");
  // 10. The dates in order.
  if (!f[4].empty() && Ordenable(f[4]) > Ordenable(f[7]))
    falta("La Fecha en que se constituye como socio, asociado, participacionista u otro no puede ser menor que la "
          "fecha de nacimiento.");
  // A birth date another document type need not have must still be a date to be stored.
  if (faltas.empty() && !f[4].empty() && !vb::ParseDmy(f[4])) falta("La fecha de nacimiento no es válida.");
  return faltas;
}

FilaImportada FilaSocios(const ContextoImportacion&, const Campos& f) {
  const std::string socio = vb::Format(vb::Val(f[0]), "00");
  const auto fecha = [](const std::string& texto) {
    const auto d = vb::ParseDmy(texto);
    return d ? jet::Value(*d) : jet::Value();
  };
  FilaImportada fila;
  fila.clave = {{"tipo_socio", jet::Value(socio)},
                {"tipo_doc_socio", jet::Value(static_cast<long long>(TipoDocumento(f)))},
                {"nro_doc_socio", jet::Value(f[2])}};
  const bool domiciliado = socio == "01" || socio == "02" || socio == "05";
  fila.datos = {{"des_nom_razon", jet::Value(vb::UCase(vb::Left(f[3], 40)))},
                {"fec_nac_socio", fecha(f[4])},
                {"cod_pais", jet::Value(domiciliado ? std::string() : f[5])},
                {"Porcentaje", jet::Value(f[6])},
                {"fec_cosnt_socio", fecha(f[7])},
                {"cNumero", jet::Value("000000")}};
  return fila;
}

// A new partner past the hundredth, or more than a hundred updated, ends the reading.
std::optional<std::string> LimiteSocios(ContextoImportacion& c, bool nuevo, const Contadores& cuenta) {
  if (nuevo ? c.registrados + 1 > kMaximoSocios : cuenta.modificados + 1 > kMaximoSocios)
    return std::string(kMensajeMaximo);
  if (nuevo) ++c.registrados;
  return std::nullopt;
}

}  // namespace

const DescriptorImportacionTexto& ImportacionSocios() {
  using namespace ModObjetos::miembros;
  static const DescriptorImportacionTexto d{
      .clave = "frmImportarSocios",
      .ventana = "frmImportarSocios",
      .contrato = Terminos{{kRuc, E("sRegActuales", 0)}},
      .caption = "Importar Detalle de Socios",
      .captionConCasilla = false,
      .terminacion = "SOCIOS.TXT",
      .tabla = "TMPF909SOCIOS",
      .codigoReporte = "RPJ042",
      .ayuda = 1048,
      .leeUit = false,
      .geometria = {885, 4830, 555, 1065, 4185, 1275},
      .etiquetas = {"<!font!>Courier New<!/font!>", "<!nHojas!>1<!/nHojas!>", "<!fontsize!>8<!/fontsize!>"},
      .titulo = TituloSocios,
      .columnas = ColumnasSocios,
      .revisa = RevisaSocios,
      .fila = FilaSocios,
      .limite = LimiteSocios,
      .avisaExito = false,
  };
  return d;
}

}  // namespace anexos
