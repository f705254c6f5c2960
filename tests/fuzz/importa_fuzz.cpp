// Import files come from outside the program: any bytes go through the text imports as the
// counterparties' file of a box (first byte even) or as the partners' file (odd). Each run ends
// complete or refused, never stopped by an error; it stores exactly the lines it counted as
// added, and every stored value fits its column. Each input runs inside a transaction that is
// rolled back, so the next one meets the same empty tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "cutilitario.h"
#include "database.h"
#include "esquema.h"
#include "importa_texto.h"
#include "modal_host.h"
#include "module1.h"
#include "recordset.h"
#include "shared_state.h"
#include "spool.h"
#include "vb.h"

namespace {

// Answers every message with its default button, silently.
class Silencio final : public ui::ModalHost {
 public:
  int messageBox(const ui::MessageRequest& r) override { return r.answers().at(r.defaultButton()); }
  void modalWindow(std::string_view, std::string_view) override {}
};

// A row of code table 044 as the set-up program writes it: long name, short name, length,
// the context flags (88 box detail, 97 partners), data type and length kind.
std::string TipoDoc(std::string_view nombre, std::string_view corto, std::string_view largo, char f88, char f97,
                    char dato, char exacto) {
  std::string f(130, ' ');
  f.replace(0, nombre.size(), nombre);
  f.replace(31, corto.size(), corto);
  f.replace(45, 2, largo);
  f[87] = f88;
  f[96] = f97;
  f[127] = dato;
  f[129] = exacto;
  return f;
}

struct Entorno {
  std::filesystem::path raiz;
  Silencio silencio;

  Entorno() {
    std::string patron = (std::filesystem::temp_directory_path() / "importa-fuzz-XXXXXX").string();
    if (mkdtemp(patron.data()) == nullptr) std::abort();
    raiz = patron;
    goBaseDatos = jet::Database::Create(raiz / "DC000.MDB");
    for (const jet::TableDef& t : esquema::TablasPrevias()) goBaseDatos->CreateTable(t);
    Module1::CreaTablas(*goBaseDatos);
    const auto param = [](std::string_view numero, std::string_view argumento, const std::string& funcion) {
      goBaseDatos->Execute("INSERT INTO PARAM (Numero, Argumento, Funcion) VALUES (?, ?, ?)",
                           {jet::Value(numero), jet::Value(argumento), jet::Value(funcion)});
    };
    param("044", "0", TipoDoc("OTROS TIPOS DE DOCUMENTOS", "OTROS", "15", '1', '1', '0', '0'));
    param("044", "1", TipoDoc("DOC. NACIONAL DE IDENTIDAD", "DNI", "08", '1', '1', '5', '1'));
    param("044", "4", TipoDoc("CARNET DE EXTRANJERIA", "CARNET EXT.", "12", '1', '1', '0', '0'));
    param("044", "6", TipoDoc("REG. UNICO DE CONTRIBUYENTES", "RUC", "11", '1', '1', '5', '1'));
    param("044", "7", TipoDoc("PASAPORTE", "PASAPORTE", "12", '1', '1', '0', '0'));
    param("044", "99", TipoDoc("CONSOLIDADO", "CONSOLIDADO", "16", '1', '1', '0', '0'));
    param("404", "20090101", "00003550.00");
    param("976", "ES", "ESPAÑA");
    param("976", "BR", "BRASIL");
    goUtil = std::make_unique<cUtilitario>();
    gsPeriodo = "2009";
    gsFormulario = "0917";
    ui::SetModalHost(&silencio);
  }
  ~Entorno() {
    ui::SetModalHost(nullptr);
    goBaseDatos.reset();
    std::error_code ignorado;
    std::filesystem::remove_all(raiz, ignorado);
  }
};

Entorno& ElEntorno() {
  static Entorno e;
  return e;
}

long long Cuenta(std::string_view sql) { return goBaseDatos->Lookup(sql).toInt(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Entorno& e = ElEntorno();
  const bool socios = size > 0 && (data[0] & 1) != 0;
  const anexos::DescriptorImportacionTexto& d =
      socios ? anexos::ImportacionSocios() : anexos::ImportacionContrapartes();
  anexos::ContextoImportacion c{.ruc = "20100070970", .casilla = "404", .periodo = "2009", .formulario = "0917",
                                .uit = "3550", .registrados = 0};
  const std::filesystem::path carpeta = e.raiz / "datos";
  std::filesystem::remove_all(carpeta);
  std::filesystem::create_directories(carpeta);
  {
    std::ofstream out(carpeta / anexos::NombreArchivoImportacion(d, c), std::ios::binary);
    if (size > 1) out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  long long lineasReporte = 0;
  anexos::ImportaTexto importa(
      d, *goBaseDatos, *goUtil,
      {.registraSpool = spool::RegistraSpool,
       .abreReporte = [&](const std::filesystem::path&) -> std::optional<anexos::SalidaReporte> {
         return anexos::SalidaReporte{[&](std::int16_t, std::int16_t y, std::string_view, bool, int, std::int16_t) {
                                        if (y < 0) std::abort();
                                        ++lineasReporte;
                                      },
                                      [] { return true; }};
       },
       .carpetaReportes = e.raiz,
       .reloj = [] { return std::pair<std::string, std::string>{"19/12/2026", "10:11:12"}; }});

  goBaseDatos->BeginTrans();
  const anexos::ImportaTexto::Resultado r = importa.Ejecuta(carpeta, c, d.caption);
  if (r.fin == anexos::ImportaTexto::Fin::Error) std::abort();  // no input may stop the run
  const std::string tabla(d.tabla);
  const long long filas = Cuenta("SELECT COUNT(*) FROM " + tabla);
  if (r.fin != anexos::ImportaTexto::Fin::Completa && (filas != 0 || lineasReporte != 0)) std::abort();
  if (r.fin == anexos::ImportaTexto::Fin::Completa) {
    if (filas != r.cuenta.adicionados) std::abort();
    // Every stored value fits its column.
    const jet::TableDef& def = esquema::DefTabla(tabla);
    jet::Recordset rs = goBaseDatos->OpenSnapshot("SELECT * FROM " + tabla);
    for (; !rs.Eof(); rs.MoveNext()) {
      for (const jet::FieldDef& f : def.fields) {
        const jet::Value& v = rs[f.name];
        if (f.type == jet::dbText && v.isText() && vb::Len(v.text()) > static_cast<std::size_t>(f.size)) std::abort();
      }
      if (!socios && !goUtil->EsNumerico(rs["saldo"].toText(), 0, 0, 0)) std::abort();
    }
  }
  goBaseDatos->Rollback();
  return 0;
}
