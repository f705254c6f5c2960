// The marks of the declarations open in the family's programs: a declaration held by a process
// that runs is refused to any other, a holder that ended (killed, or started before the machine
// started again) gives its mark up to the next one, and one process takes, switches and lets go
// its marks as often as it likes.
#include "marcas_apertura.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "jet_fixture.h"

namespace esquema {

// Failure messages show a holder by its fields.
inline void PrintTo(const Titular& t, std::ostream* os) {
  *os << t.maquina << " / " << t.arranque << " / " << t.espacio << " / pid " << t.pid << " / " << t.inicio;
}

}  // namespace esquema

namespace {

using esquema::ClaveDeclaracion;
using esquema::MarcaApertura;
using esquema::Titular;

const ClaveDeclaracion kTrabajo = ClaveDeclaracion::Trabajo("20100070970", "2009", "0917");
const ClaveDeclaracion kOtra = ClaveDeclaracion::Trabajo("20999999999", "2009", "0917");
const ClaveDeclaracion kEnviada = ClaveDeclaracion::Enviada("20100070970", "2009", "0917", "002");

// Another program: a process of its own (toma_marca) with a connection of its own to the file,
// which takes the mark of `clave`, says whether it did, and holds it until it is killed.
class OtroPrograma {
 public:
  OtroPrograma(const std::filesystem::path& archivo, const ClaveDeclaracion& clave) {
    int salida[2], entrada[2];
    if (pipe(salida) != 0 || pipe(entrada) != 0) throw std::runtime_error("pipe");
    const std::string ruta = archivo.string();
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      dup2(entrada[0], STDIN_FILENO);
      dup2(salida[1], STDOUT_FILENO);
      for (int fd : {salida[0], salida[1], entrada[0], entrada[1]}) close(fd);
      execl(DC917_TOMA_MARCA, DC917_TOMA_MARCA, ruta.c_str(), clave.Ruc().c_str(), clave.Periodo().c_str(),
            clave.Formulario().c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(salida[1]);
    close(entrada[0]);
    entrada_ = entrada[1];  // kept open: the other program waits on it
    char respuesta = 0;
    const bool leida = read(salida[0], &respuesta, 1) == 1;
    close(salida[0]);
    tomada_ = leida && respuesta == 'y';
  }
  ~OtroPrograma() {
    if (pid_ > 0 && !recogido_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (entrada_ >= 0) close(entrada_);
  }
  OtroPrograma(const OtroPrograma&) = delete;
  OtroPrograma& operator=(const OtroPrograma&) = delete;

  bool Tomada() const { return tomada_; }
  pid_t Pid() const { return pid_; }
  // kill -9; returns once the process has ended, reaped by its parent (this test) or not yet.
  void Mata(bool recoge) {
    ASSERT_EQ(kill(pid_, SIGKILL), 0);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | (recoge ? 0 : WNOWAIT)), 0);
    ASSERT_EQ(info.si_code, CLD_KILLED);
    recogido_ = recoge;
  }

 private:
  pid_t pid_ = -1;
  int entrada_ = -1;
  bool tomada_ = false;
  bool recogido_ = false;
};

class MarcasAperturaTest : public jet::test::DatabaseTest {
 protected:
  long long Marcas() { return db_->TableExists(esquema::kTablaAbiertas) ? Count(std::string(esquema::kTablaAbiertas)) : 0; }
  // The mark of `clave` as the holder `t` left it, never let go.
  void Escribe(const ClaveDeclaracion& clave, const Titular& t) {
    if (!db_->TableExists(esquema::kTablaAbiertas)) db_->CreateTable(esquema::DefAbiertas());
    const auto ins = clave.ValoresTrabajo();
    jet::Params valores = ins.params;
    for (const jet::Value& v : {jet::Value(t.maquina), jet::Value(t.arranque), jet::Value(t.espacio), jet::Value(t.pid),
                                jet::Value(t.inicio)})
      valores.push_back(v);
    db_->Execute("INSERT INTO " + std::string(esquema::kTablaAbiertas) + " (" + ins.columnas +
                     ", maquina, arranque, espacio, pid, inicio) VALUES (" + ins.marcas + ", ?, ?, ?, ?, ?)",
                 valores);
  }
};

TEST_F(MarcasAperturaTest, ADeclarationHeldByAnotherRunningProgramIsRefusedUntilThatProgramIsKilled) {
  for (const bool recogido : {false, true}) {
    SCOPED_TRACE(recogido ? "killed and reaped" : "killed, not yet reaped");
    db_->Execute("DROP TABLE IF EXISTS " + std::string(esquema::kTablaAbiertas));
    OtroPrograma otro(file_, kTrabajo);
    ASSERT_TRUE(otro.Tomada());
    const std::optional<Titular> suyo = esquema::TitularDe(*db_, kTrabajo);
    ASSERT_TRUE(suyo);
    EXPECT_EQ(suyo->pid, otro.Pid());
    EXPECT_TRUE(esquema::AbiertaEnOtro(*db_, kTrabajo));

    MarcaApertura marca(db_.get());
    EXPECT_FALSE(marca.Toma(kTrabajo));
    EXPECT_EQ(marca.Tenida(), std::nullopt);
    EXPECT_EQ(esquema::TitularDe(*db_, kTrabajo), suyo) << "a refused take writes nothing";
    // Its sent copy and other taxpayers' declarations stay open to this program.
    EXPECT_TRUE(marca.Toma(kEnviada));
    EXPECT_TRUE(marca.Toma(kOtra));
    EXPECT_EQ(esquema::TitularDe(*db_, kEnviada), std::nullopt) << "switching lets the one before go";
    {
      OtroPrograma tercero(file_, kOtra);
      EXPECT_FALSE(tercero.Tomada()) << "held here, it is refused to the other programs";
    }
    EXPECT_EQ(esquema::TitularDe(*db_, kOtra), Titular::EsteProceso());

    otro.Mata(recogido);
    EXPECT_FALSE(esquema::AbiertaEnOtro(*db_, kTrabajo));
    EXPECT_TRUE(marca.Toma(kTrabajo));
    EXPECT_EQ(esquema::TitularDe(*db_, kTrabajo), Titular::EsteProceso());
    EXPECT_EQ(marca.Tenida(), kTrabajo);
    EXPECT_EQ(esquema::TitularDe(*db_, kOtra), std::nullopt);
  }
}

TEST_F(MarcasAperturaTest, AHolderThatCannotBeRunningGivesItsMarkUpAndOneThatMayBeRunningKeepsIt) {
  const Titular yo = Titular::EsteProceso();
  const auto Con = [&](auto cambia) {
    Titular t = yo;
    cambia(t);
    return t;
  };
  // A process that surely runs here: this test's parent process, with its own start time.
  const std::optional<Titular> padre = Titular::DelProceso(getppid());
  ASSERT_TRUE(padre);
  struct Caso {
    const char* nombre;
    Titular titular;
    bool sigue;
  };
  const Caso casos[] = {
      {"a running process of this machine", *padre, true},
      {"the same id started at another time", Con([&](Titular& t) { t.pid = padre->pid; t.inicio = "1"; }), false},
      {"a machine started again since", Con([&](Titular& t) { t.pid = padre->pid; t.arranque = "otro-arranque"; }), false},
      {"another machine's process", Con([&](Titular& t) { t.maquina = yo.maquina + "-otra"; t.arranque = "x"; }), true},
      {"another id namespace", Con([&](Titular& t) { t.espacio = "pid:[1]"; t.pid = 999999999; }), true},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    db_->Execute("DROP TABLE IF EXISTS " + std::string(esquema::kTablaAbiertas));
    Escribe(kTrabajo, caso.titular);
    EXPECT_EQ(caso.titular.PuedeSeguir(), caso.sigue);
    MarcaApertura marca(db_.get());
    EXPECT_EQ(marca.Toma(kTrabajo), !caso.sigue);
    EXPECT_EQ(esquema::TitularDe(*db_, kTrabajo), caso.sigue ? caso.titular : yo);
  }
}

TEST_F(MarcasAperturaTest, OneProgramReopensSwitchesAndLetsGoItsMarks) {
  {
    MarcaApertura primera(db_.get());
    EXPECT_FALSE(db_->TableExists(esquema::kTablaAbiertas)) << "the table is made by the first take";
    ASSERT_TRUE(primera.Toma(kTrabajo));
    // A second connection of the same program, reopening the same declaration: its own again.
    auto otraConexion = jet::Database::Open(file_);
    MarcaApertura segunda(otraConexion.get());
    EXPECT_TRUE(segunda.Toma(kTrabajo));
    EXPECT_FALSE(esquema::AbiertaEnOtro(*otraConexion, kTrabajo));
    // Switching between taxpayers, in turn.
    EXPECT_TRUE(segunda.Toma(kOtra));
    EXPECT_TRUE(segunda.Toma(kTrabajo));
    EXPECT_TRUE(segunda.Toma(kOtra));
    EXPECT_EQ(esquema::TitularDe(*db_, kTrabajo), Titular::EsteProceso()) << "still held by the first";
    primera.Suelta();
    EXPECT_EQ(esquema::TitularDe(*db_, kTrabajo), std::nullopt);
    EXPECT_EQ(primera.Tenida(), std::nullopt);
    EXPECT_EQ(Marcas(), 1);
  }
  EXPECT_EQ(Marcas(), 0) << "a mark goes with the form that held it";
}

TEST_F(MarcasAperturaTest, AMarkTakenInATransactionThatIsRolledBackIsAsIfNeverTaken) {
  MarcaApertura marca(db_.get());
  ASSERT_TRUE(marca.Toma(kOtra));
  {
    jet::Transaction t(*db_);
    ASSERT_TRUE(marca.Toma(kTrabajo));
    EXPECT_EQ(marca.Tenida(), kTrabajo);
  }
  EXPECT_EQ(marca.Tenida(), kOtra);
  EXPECT_EQ(esquema::TitularDe(*db_, kOtra), Titular::EsteProceso());
  EXPECT_EQ(esquema::TitularDe(*db_, kTrabajo), std::nullopt);
}

TEST_F(MarcasAperturaTest, TheMessageNamesTheTaxpayerTheYearAndTheOtherProgram) {
  EXPECT_EQ(esquema::MensajeAbiertaEnOtro(kTrabajo),
            "La declaración del RUC 20100070970 del período 2009 se encuentra abierta en otro programa.");
  EXPECT_EQ(esquema::MensajeAbiertaEnOtro(kEnviada),
            "La declaración enviada del RUC 20100070970 del período 2009 se encuentra abierta en otro programa.");
}

}  // namespace
