// What the text imports' tests share: the import file written into the user's folder, the run
// of the engine with a recording report writer (or the program's page-file writer) and a fixed
// clock, and the report lines a run wrote.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "anexos_prueba.h"
#include "escritor.h"
#include "importa_texto.h"
#include "spool.h"
#include "textfile.h"

namespace anexos::prueba {

inline const std::pair<std::string, std::string> kHora{"19/12/2026", "10:11:12"};

// The program's report writer, as app/dc917 gives it.
inline AbreReporte EscritorDelPrograma() {
  return [](const std::filesystem::path& ruta) -> std::optional<SalidaReporte> {
    std::shared_ptr<printing::Escritor> e = printing::Escritor::Abre(ruta);
    if (!e) return std::nullopt;
    return SalidaReporte{[e](std::int16_t x, std::int16_t y, std::string_view t, bool n, int s, std::int16_t h) {
                           e->pImprimePos(x, y, t, n, s, h);
                         },
                         [e] { return e->Cierra(); }};
  };
}

class BaseImportacion : public BaseAnexos {
 protected:
  void SetUp() override {
    BaseAnexos::SetUp();
    TablasDeCodigos();
    gsRutaRpt = (temporal_ / "RPT").string();
    std::filesystem::create_directories(gsRutaRpt);
  }

  // One item the report writer was given: a text at a place of a page, a tag, a page break.
  struct Item {
    int x = 0, y = 0, hoja = 0;
    std::string texto;
  };
  // A writer that keeps what it is given.
  AbreReporte Grabadora() {
    return [this](const std::filesystem::path& ruta) -> std::optional<SalidaReporte> {
      rutaReporte_ = ruta;
      items_.clear();
      return SalidaReporte{[this](std::int16_t x, std::int16_t y, std::string_view t, bool, int, std::int16_t h) {
                             items_.push_back({x, y, h, std::string(t)});
                           },
                           [] { return true; }};
    };
  }

  static ContextoImportacion Contexto(const std::string& casilla = "404") {
    return {.ruc = kRuc, .casilla = casilla, .periodo = "2009", .formulario = "0917", .uit = "3550", .registrados = 0};
  }

  // Writes the import file (Windows-1252, CR LF) into the user's folder.
  void Archivo(const DescriptorImportacionTexto& d, const std::vector<std::string>& lineas,
               const ContextoImportacion& c = Contexto()) const {
    ASSERT_TRUE(textfile::WriteLines(carpeta_ / NombreArchivoImportacion(d, c), lineas));
  }

  ImportaTexto::Resultado Corre(const DescriptorImportacionTexto& d, ContextoImportacion& c,
                                AbreReporte abre = {}, std::int16_t ultimaPagina = 32767) {
    ImportaTexto importa(d, Db(), *goUtil,
                         {.registraSpool = spool::RegistraSpool,
                          .abreReporte = abre ? abre : Grabadora(),
                          .carpetaReportes = gsRutaRpt,
                          .reloj = [] { return kHora; },
                          .ultimaPagina = ultimaPagina});
    return importa.Ejecuta(carpeta_, c, d.caption);
  }
  ImportaTexto::Resultado Corre(const DescriptorImportacionTexto& d, const std::vector<std::string>& lineas,
                                ContextoImportacion c = Contexto()) {
    Archivo(d, lineas, c);
    return Corre(d, c);
  }

  // The report's texts below the header, without the five blanks.
  std::vector<std::string> Lineas() const {
    std::vector<std::string> lineas;
    int cabecera = 0;
    for (const Item& i : items_) {
      if (i.texto.starts_with("<!") || i.texto == "pNuevaHoja") {
        cabecera = i.texto == "<!bold!>" ? 1 : cabecera;
        if (i.texto == "<!/bold!>") cabecera = 0;
        continue;
      }
      if (cabecera == 0) lineas.push_back(i.texto.substr(5));
    }
    return lineas;
  }
  // The messages of the report's lines: each line less its document columns.
  std::vector<std::string> Mensajes(std::size_t columnas) const {
    std::vector<std::string> mensajes;
    for (const std::string& l : Lineas()) mensajes.push_back(l.substr(std::min(columnas, l.size())));
    return mensajes;
  }

  // A line and the messages of its report lines: none for a valid line.
  struct Caso {
    std::string linea;
    std::vector<std::string> mensajes;
  };
  // Each line imported alone into the emptied table: a valid line is added and stored, any
  // other rejected with exactly its messages (after the `columnas` characters of the
  // document columns).
  void CompruebaCasos(const DescriptorImportacionTexto& d, const std::vector<Caso>& casos, std::size_t columnas) {
    const std::string tabla(d.tabla);
    for (const Caso& caso : casos) {
      SCOPED_TRACE(caso.linea);
      Db().Execute("DELETE FROM " + tabla);
      const auto r = Corre(d, {caso.linea});
      EXPECT_EQ(r.fin, ImportaTexto::Fin::Completa);
      EXPECT_EQ(Mensajes(columnas), caso.mensajes);
      EXPECT_EQ(r.cuenta.rechazados, caso.mensajes.empty() ? 0 : 1);
      EXPECT_EQ(r.cuenta.adicionados, caso.mensajes.empty() ? 1 : 0);
      EXPECT_EQ(Db().Lookup("SELECT COUNT(*) FROM " + tabla).toInt(), caso.mensajes.empty() ? 1 : 0);
    }
  }

  static long long Spool(const std::string& codigo) {
    return Db().Lookup("SELECT COUNT(*) FROM SPOOL WHERE CodRep = ?", {codigo}).toInt();
  }

  std::vector<Item> items_;
  std::filesystem::path rutaReporte_;
};

}  // namespace anexos::prueba
