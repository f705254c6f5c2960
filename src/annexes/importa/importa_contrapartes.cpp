// frmImportarCasEF: the counterparties of a financial-statement box (TMPF909CASEF under the box)
// from the file 0917 + RUC + box + ".TXT": document type, number, name kind, the two surnames,
// the given names, the business name and the balance. Type 99 is the consolidation of the
// balances below three tax units, stored under a fixed number and description.
#include "codigos_tabla.h"
#include "cutilitario.h"
#include "importa_texto.h"
#include "vb.h"

namespace anexos {

namespace {

constexpr std::string_view kConsolidado = "CONSOLIDADO SALDOS MENORES A 3 UIT";
constexpr std::string_view kNumeroConsolidado = "000000000000";
constexpr double kTipoConsolidado = 99;
constexpr std::size_t kAnchoApellidos = 20;

std::string TituloContrapartes(const ContextoImportacion& c) {
  return std::string(10, ' ') + "ERRORES AL IMPORTAR DETALLE DE CASILLAS EN ESTADOS FINANCIEROS - CASILLA " + c.casilla;
}

// A refused line's columns start after five blanks of their own, and the report's line puts
// five more before them: ten in all (the partners' report has only the line's five).
std::string ColumnasContrapartes(const Campos& f, const cUtilitario& util) {
  return std::string(5, ' ') + util.JustificaIzq(f[0], 12) + util.JustificaIzq(f[1], 20);
}

bool EsRucUOtros(double tipo) { return tipo == 6 || tipo == 0; }

std::vector<std::string> RevisaContrapartes(const ContextoImportacion& c, const Campos& f, const cUtilitario& util) {
  std::vector<std::string> faltas;
  const auto falta = [&](std::string_view m) { faltas.emplace_back(m); };
  // A type that is no number ("AB", "0x10") is checked as the text it is, so it is no valid
  // type rather than type 0.
  const bool tipoNumerico = vb::IsNumeric(f[0]);
  const double tipo = tipoNumerico ? vb::Val(f[0]) : -1;
  const std::string tipoTexto = tipoNumerico ? vb::NumberText(tipo) : f[0];
  const auto largos = [&] {
    return vb::Len(f[3]) > kAnchoApellidos || vb::Len(f[4]) > kAnchoApellidos || vb::Len(f[5]) > kAnchoApellidos;
  };

  if (f[0].empty()) {
    falta("El tipo de documento está en blanco");
  } else {
    if (!codigos_tabla::TipoDocValido(tipoTexto, 88)) falta("El tipo de documento no es válido.");
    if (tipo != kTipoConsolidado) {
      if (f[1].empty()) falta("El número de documento está en blanco");
      if (!codigos_tabla::NumeroDocValido(tipoTexto, f[1])) falta("El número de documento es inválido");
      else if (tipo == 6 && !util.ValidaRuc(f[1])) falta("El número de RUC es inválido");

      if (EsRucUOtros(tipo)) {
        if (f[2] != "1" && f[2] != "0") {
          falta("Debe registar 1 o 0 según vaya a consignar : 1=Nombres  0=Razón Social");
        } else if (f[2] == "0") {
          if (f[6].empty()) falta("Si indicó 0 debe registrar Razón Social.");
        } else {
          if (f[3].empty() || f[5].empty()) falta("Si indicó 1 debe registrar por lo menos Apellido Paterno y Nombres.");
          if (largos()) falta("Apellidos y Nombres no pueden exceder de 20 caracteres");
        }
      } else {
        if (f[3].empty() || f[5].empty())
          falta("Si el tipo de documento es diferente de RUC debe registrar por lo menos Apellido Paterno y Nombres.");
        if (largos()) falta("Apellidos y Nombres no pueden exceder de 20 caracteres");
      }
    }
  }

  // The balance.
  const std::string& saldo = f[7];
  if (saldo.empty()) {
    falta("Debe registar el Saldo. Numérico de hasta 12 posiciones sin Decimales ni comas");
  } else {
    if (!util.EsNumerico(saldo, 0, 0, 0) || vb::Len(saldo) > 12)
      falta("El Saldo debe ser Numérico de hasta 12 posiciones sin Decimales ni comas");
    if (tipo != kTipoConsolidado) {
      if (!(vb::Val(saldo) > 3 * vb::Val(c.uit))) falta("El Saldo debe ser Mayor a 3 UIT");
    } else if (vb::Val(saldo) == 0) {
      falta("El Saldo no puede ser 0");
    }
  }
  return faltas;
}

FilaImportada FilaContrapartes(const ContextoImportacion& c, const Campos& f) {
  const double tipo = vb::Val(f[0]);
  const bool consolidado = tipo == kTipoConsolidado;
  FilaImportada fila;
  fila.clave = {{"semana", jet::Value(0)},
                {"casilla", jet::Value(c.casilla)},
                {"tipo_doc", jet::Value(static_cast<long long>(tipo))},
                {"nro_doc", jet::Value(consolidado ? std::string(kNumeroConsolidado) : f[1])}};
  auto& d = fila.datos;
  // The checks held the surnames and names to 20 characters.
  const auto nombres = [&] {
    d.emplace_back("des_nom_razon", vb::UCase(vb::Left(f[3] + " " + f[4] + ", " + f[5], 60)));
    d.emplace_back("des_apellido_p", vb::UCase(vb::Left(f[3], kAnchoApellidos)));
    d.emplace_back("des_apellido_m", vb::UCase(vb::Left(f[4], kAnchoApellidos)));
    d.emplace_back("des_nombres", vb::UCase(vb::Left(f[5], kAnchoApellidos)));
  };
  if (consolidado) {
    d = {{"tipo_des", jet::Value("0")},
         {"des_nom_razon", jet::Value(kConsolidado)},
         {"des_razon", jet::Value(kConsolidado)}};
  } else if (!EsRucUOtros(tipo)) {
    d.emplace_back("tipo_des", jet::Value("1"));
    nombres();
  } else {
    d.emplace_back("tipo_des", jet::Value(f[2]));
    if (f[2] == "0") {
      const std::string razon = vb::UCase(vb::Left(f[6], 40));
      d.emplace_back("des_nom_razon", razon);
      d.emplace_back("des_razon", razon);
    } else {
      nombres();
    }
  }
  d.emplace_back("saldo", jet::Value(f[7]));
  d.emplace_back("cnumero", jet::Value("000000"));
  return fila;
}

}  // namespace

const DescriptorImportacionTexto& ImportacionContrapartes() {
  using namespace ModObjetos::miembros;
  static const DescriptorImportacionTexto d{
      .clave = "frasiscasillasefimp",
      .ventana = "frmImportarCasEF",
      .contrato = Terminos{{E("sCasilla", 0), kRuc}},
      .caption = "Importar Detalle de Casilla ",
      .captionConCasilla = true,
      .terminacion = ".TXT",
      .tabla = "TMPF909CASEF",
      .codigoReporte = "RPJ041",
      .ayuda = 1038,
      .leeUit = true,
      .geometria = {825, 5010, 435, 1005, 4125, 1335},
      .etiquetas = {"<!font!>Courier New<!/font!>", "<!fontsize!>8<!/fontsize!>"},
      .titulo = TituloContrapartes,
      .columnas = ColumnasContrapartes,
      .revisa = RevisaContrapartes,
      .fila = FilaContrapartes,
  };
  return d;
}

}  // namespace anexos
