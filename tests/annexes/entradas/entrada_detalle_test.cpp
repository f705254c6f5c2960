// The entry model of every detail register without a window: the values it holds give the
// modified test and "&Salir"'s question, its checks refuse an empty entry, its write goes
// through the register's repository and is told once, the key just written is refused as a
// duplicate, and the row loaded back to be changed is what was written.
#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>

#include "anexos_prueba.h"
#include "entrada_detalle.h"
#include "entrada_prueba.h"
#include "reglas_entrada.h"
#include "vb.h"

namespace anexos {
namespace {

using prueba::kRuc;

constexpr std::string_view kPregunta = "¿El formulario ha sido modificado, desea guardar los cambios?";

// Every entry descriptor: those the dispatcher opens by key and the credit entry of each box.
std::vector<const DescriptorEntrada*> Todas() {
  std::vector<const DescriptorEntrada*> todas = EntradasDetalle();
  for (const char* casilla : {"136", "125", "129", "546", "554", "1", "2"}) todas.push_back(EntradaCreditos(casilla));
  return todas;
}

// A model as the dispatcher leaves the window: the declarant, the action, no sent copy, the
// members its key and columns read.
std::unique_ptr<EntradaDetalle> Modelo(const DescriptorEntrada& d, esquema::Avisos& avisos, int accion) {
  auto m = std::make_unique<EntradaDetalle>(d, *goBaseDatos, avisos);
  m->PonMiembro("sRuc", std::string(kRuc));
  m->PonMiembro("iAccion", std::int16_t(accion));
  m->PonMiembro("bHistorico", false);
  m->PonMiembro("sCorrel", std::string());
  for (const ColumnaMiembro& c : d.deMiembros) m->PonMiembro(c.miembro, std::string("1"));
  return m;
}

// Every field a value its column takes: a date in the fiscal year, an option's or check box's
// first code, a digit for a list's code or a box.
void Llena(EntradaDetalle& m) {
  for (const CampoEntrada& c : m.Descriptor().campos) {
    switch (c.tipo) {
      case TipoEntrada::Fecha: m.Pon(c.control, "01/01/2009"); break;
      case TipoEntrada::Opciones:
      case TipoEntrada::Marcas: m.Pon(c.control, std::string(c.codigos.front())); break;
      case TipoEntrada::Combo:
        m.Pon(c.control, "1");
        m.PonEleccion(c.control, 1, "1");
        if (c.codigoItem == CodigoItem::TipoDocumento) m.PonTipoDoc(c.control, TipoDocItem{.codigo = 1, .largo = 8});
        break;
      case TipoEntrada::Texto: m.Pon(c.control, "1"); break;
    }
  }
}

class ModeloEntrada : public prueba::SinVentanas {};

TEST_F(ModeloEntrada, EveryDescriptorsValuesGiveTheModifiedTestAndTheQuestion) {
  for (const DescriptorEntrada* d : Todas()) {
    SCOPED_TRACE(std::string(d->clave));
    auto m = Modelo(*d, avisos_, d->alta.accionNueva);
    EXPECT_FALSE(m->Modificado());
    EXPECT_EQ(m->Pregunta(), "");
    // Each field alone: one that marks changes makes the entry modified, another does not.
    for (const CampoEntrada& c : d->campos) {
      SCOPED_TRACE(std::string(c.control));
      const std::string antes = m->Texto(c.control);
      m->Pon(c.control, antes + "X");
      EXPECT_EQ(m->Modificado(), c.marcaCambio);
      EXPECT_EQ(m->Pregunta(), c.marcaCambio ? (d->salida.pregunta.empty() ? kPregunta : d->salida.pregunta) : "");
      m->Pon(c.control, antes);
      EXPECT_FALSE(m->Modificado()) << "back to what it was, nothing to keep";
    }
    Llena(*m);
    const bool marca = std::ranges::any_of(d->campos, [](const CampoEntrada& c) { return c.marcaCambio; });
    EXPECT_EQ(m->Modificado(), marca);
    m->PonMiembro("bHistorico", true);
    EXPECT_EQ(m->Pregunta(), "") << "a sent copy keeps nothing";
    m->PonMiembro("bHistorico", false);
    m->Recuerda();
    EXPECT_FALSE(m->Modificado());
    m->Limpia();
    EXPECT_FALSE(m->Modificado()) << "a cleared entry compares with its cleared values";
  }
}

TEST_F(ModeloEntrada, EveryDescriptorRefusesAnEmptyEntryWithOneOfItsOwnMessages) {
  for (const DescriptorEntrada* d : Todas()) {
    SCOPED_TRACE(std::string(d->clave));
    auto m = Modelo(*d, avisos_, d->alta.accionNueva);
    const std::optional<Rechazo> r = m->Valida();
    ASSERT_TRUE(r.has_value());
    const bool suyo = std::ranges::any_of(d->reglas, [&](const ReglaEntrada& regla) {
      return regla.texto ? regla.texto(*m) == r->mensaje : regla.mensaje == r->mensaje;
    });
    EXPECT_TRUE(suyo) << r->mensaje;
  }
}

TEST_F(ModeloEntrada, EveryDescriptorWritesThroughTheRepositoryRefusesTheSameKeyAndLoadsTheRowBack) {
  for (const DescriptorEntrada* d : Todas()) {
    SCOPED_TRACE(std::string(d->clave));
    Db().Execute("DELETE FROM " + std::string(d->tabla));
    auto m = Modelo(*d, avisos_, d->alta.accionNueva);
    Llena(*m);
    EXPECT_FALSE(m->Existe());
    {
      prueba::Oidos oidos(avisos_);
      m->Graba();
      EXPECT_EQ(oidos.tablas.size(), 1u) << "one write, one notice";
    }
    EXPECT_EQ(m->Filas().Cuenta(), 1);
    if (d->alta.correlativo.empty()) {
      // The same key entered again is refused with the register's own message.
      const std::optional<Rechazo> r = m->Duplicado();
      ASSERT_TRUE(r.has_value());
      EXPECT_EQ(r->mensaje, d->alta.duplicado);
      EXPECT_EQ(r->foco, d->alta.focoDuplicado);
    } else {
      EXPECT_EQ(m->Miembro(d->alta.miembroCorrelativo), "1") << "the number given is handed back";
    }
    if (d->carga.cargaFila) continue;  // loads the row its own way, through its window
    // Changing the row: its key from the members, the rest from the stored row.
    const int cambio = d->cambio.accionCambio >= 0 ? d->cambio.accionCambio : d->alta.accionNueva + 1;
    auto c = Modelo(*d, avisos_, cambio);
    for (const CampoEntrada& campo : d->campos) {
      if (campo.clave) c->PonMiembro(campo.miembro, m->Texto(campo.control));
    }
    if (!d->alta.correlativo.empty()) c->PonMiembro(d->alta.miembroCorrelativo, m->Miembro(d->alta.miembroCorrelativo));
    c->Carga();
    EXPECT_TRUE(c->Existe());
    for (const CampoEntrada& campo : d->campos) {
      if (campo.columna.empty() || campo.valor || campo.tocaSi || campo.escribeSi || campo.soloNuevo) continue;
      EXPECT_EQ(vb::Trim(c->Texto(campo.control)), vb::Trim(m->Texto(campo.control))) << campo.control;
    }
    c->Recuerda();
    EXPECT_EQ(c->Modificado(), d->carga.modificadoAlCargar);
    {
      prueba::Oidos oidos(avisos_);
      c->Graba();
      EXPECT_EQ(oidos.tablas.size(), 1u);
    }
    EXPECT_EQ(c->Filas().Cuenta(), 1) << "changed in place, not added";
  }
}

TEST_F(ModeloEntrada, ARowNoLongerStoredLeavesTheKeyEmpty) {
  const DescriptorEntrada& d = EntradaDonaciones();
  auto m = Modelo(d, avisos_, 2);
  m->PonMiembro("sRucDonante", std::string("20100070970"));
  m->PonMiembro("sFecDonacion", std::string("05/05/2009"));
  m->Carga();
  EXPECT_EQ(m->Texto("txtNumRUC"), "");
  EXPECT_EQ(m->Texto("mkeFecDonacion"), "__/__/____");
  EXPECT_FALSE(m->Existe());
}

// The shared checks, each over a value that passes and one that fails (and the edges between).
TEST_F(ModeloEntrada, TheSharedChecksRefuseWhatTheyNameWithTheirMessageAndFocus) {
  struct Caso {
    ReglaEntrada regla;
    std::string valor;
    bool falla;
  };
  const auto r = [](ReglaEntrada (*hace)(std::string_view, std::string_view, std::string_view)) {
    return hace("txtCampo", "Mensaje", "txtCampo");
  };
  const std::vector<Caso> casos = {
      {r(regla::Requerido), "  ", true},          {r(regla::Requerido), " a", false},
      {r(regla::Elegido), "", true},              {r(regla::Elegido), " ", false},
      {r(regla::DistintoDeCero), "0.00", true},   {r(regla::DistintoDeCero), "", true},
      {r(regla::DistintoDeCero), "-1", false},    {r(regla::MayorQueCero), "-1", true},
      {r(regla::MayorQueCero), "0", true},        {r(regla::MayorQueCero), "0.01", false},
      {r(regla::RucValido), "20100066604", true},  {r(regla::RucValido), "20100066603", false},
      {r(regla::DistintoDelDeclarante), std::string(kRuc) + " ", true},
      {r(regla::DistintoDelDeclarante), "20100066603", false},
      {r(regla::FechaRegistrada), "__/__/____", true}, {r(regla::FechaRegistrada), "1_/__/____", false},
      {r(regla::FechaCompleta), "12/05/200_", true}, {r(regla::FechaCompleta), "12/05/2009", false},
      {r(regla::FechaValida), "31/02/2009", true},   {r(regla::FechaValida), "28/02/2009", false},
      {r(regla::FechaEnRango), "31/12/2008", true},  {r(regla::FechaEnRango), "01/01/2010", true},
      {r(regla::FechaEnRango), "01/01/2009", false}, {r(regla::FechaEnRango), "31/12/2009", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE("'" + c.valor + "'");
    const DescriptorEntrada d{.clave = "prueba", .ventana = "prueba", .contrato = {}, .titulo = "Prueba",
                              .tabla = "TMPF911DONAC",
                              .campos = {{.control = "txtCampo"}}, .reglas = {c.regla}};
    auto m = Modelo(d, avisos_, 1);
    m->Pon("txtCampo", c.valor);
    const std::optional<Rechazo> rechazo = m->Valida();
    ASSERT_EQ(rechazo.has_value(), c.falla);
    if (rechazo) {
      EXPECT_EQ(rechazo->mensaje, "Mensaje");
      EXPECT_EQ(rechazo->foco, "txtCampo");
    }
  }
}

}  // namespace
}  // namespace anexos
