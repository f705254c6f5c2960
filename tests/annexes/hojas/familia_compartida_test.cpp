// Two programs on one family: a declaration whose monthly rows are accepted in this process, one
// after another, while after each row another program of the family runs on the same database
// (the box driver opening another taxpayer's declaration, or the set-up program), then this
// declaration is saved. The two take turns: each program ends before the next step, so the
// order is fixed without any wait. Every accepted row is stored by the save that follows it,
// and the other declaration's working rows stay as its opening left them.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "anexos_prueba.h"
#include "asistente_mensual.h"
#include "clave_declaracion.h"
#include "copias_trabajo.h"
#include "grabacion_tablas.h"

namespace anexos {
namespace {

using prueba::kOtroRuc;
using prueba::kRuc;

std::string Lee(const std::filesystem::path& archivo) {
  std::ifstream in(archivo, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class FamiliaCompartida : public prueba::BaseAnexos {
 protected:
  // Runs another program of the family to its end, on the fixture's settings; its exit code,
  // with what it wrote in `salida`.
  static int Corre(const std::string& orden, std::string& salida) {
    const std::filesystem::path archivo =
        std::filesystem::path(std::getenv("DC000_INI")).parent_path() / "otro_programa.txt";
    const int r = std::system((orden + " > '" + archivo.string() + "' 2>&1").c_str());
    salida = Lee(archivo);
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }

  static long long Cuenta(const std::string& tabla, const std::string& ruc) {
    return Db().Lookup("SELECT count(*) FROM " + tabla + " WHERE doc_id_d = ?", {ruc}).toInt();
  }
};

TEST_F(FamiliaCompartida, EveryAcceptedMonthlyRowIsStoredByTheNextSaveWhateverTheOtherProgramDid) {
  TablasDeCodigos();  // the database as set-up leaves it, which the other programs open
  // The other taxpayer's stored declaration, with two monthly rows.
  Db().Execute("INSERT INTO CAB (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, CNUMERO) VALUES (6, ?, '2009', '0917', '1')",
               {kOtroRuc});
  for (const char* mes : {"200901", "200902"})
    Db().Execute("INSERT INTO ACTA (TIP_DOC_D, DOC_ID_D, PERIODO, FORMULARIO, PER_PAG, TIPO_ASIST, PAGO_R) "
                 "VALUES (6, ?, '2009', '0917', ?, '4', '7')",
                 {kOtroRuc, mes});

  const auto clave = esquema::ClaveDeclaracion::Trabajo(kRuc, "2009", "0917");
  ASSERT_TRUE(copias_trabajo::CopiaActa(Db(), clave).Correcto());
  HojaCasillas hoja(*HojaPorClave("frmanexo128"));
  const Mensual& mensual = *hoja.Descriptor().mensual;
  std::size_t pagos = 0;  // the column of the payments of the month
  while (mensual.columnas.at(pagos).columna != "pago_r") ++pagos;
  const DatosDeclaracion declaracion{kRuc, 1, "2009", "0917"};

  const std::string casillas = std::string("'") + DC917_CASILLAS + "' --ini --ruc " + kOtroRuc + " abrir < /dev/null";
  const std::string upd917 = std::string("QT_QPA_PLATFORM=offscreen '") + DC917_UPD917 + "'";
  constexpr int kMeses = 6;
  for (int mes = 1; mes <= kMeses; ++mes) {
    SCOPED_TRACE("month " + std::to_string(mes));
    // Aceptar of box 128's assistant with one more month paid.
    hoja.SetTexto(CeldaMensual(mensual, mes, pagos), std::to_string(100 * mes));
    GrabaMensual(hoja, Db(), declaracion);

    std::string salida;
    const bool abre = mes % 2 == 1;
    ASSERT_EQ(Corre(abre ? casillas : upd917, salida), 0) << salida;
    if (abre) {
      EXPECT_NE(salida.find("BARRA " + std::string(kOtroRuc)), std::string::npos) << salida;
    }

    // Grabar's copy of the monthly rows, in its transaction.
    {
      jet::Transaction t(Db());
      declaracion::GrabaActa(Db(), kRuc, "2009", "0917", true);
      t.Commit();
    }
    EXPECT_EQ(Cuenta("ACTA", kRuc), mes) << "every month accepted so far is stored";
    EXPECT_EQ(Db().Lookup("SELECT pago_r FROM ACTA WHERE doc_id_d = ? AND per_pag = ?",
                          {std::string(kRuc), PeriodoPago("2009", mes)})
                  .toText(),
              std::to_string(100 * mes));
    EXPECT_EQ(Cuenta("TMPACTA", kOtroRuc), 2) << "the other declaration's working rows stay";
    EXPECT_EQ(Cuenta("ACTA", kOtroRuc), 2);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace anexos
