/*
 * Exercises the main window from its load to its commands, with their menus, status bar, consults
 * and error messages. Windows registered with ModObjetos and an application-wide event filter turn
 * what a command opens into an entry of abiertos_, so no test waits for a user. Message boxes go
 * to ScriptedModalHost, and a test queues the text it expects before the action that shows it.
 * Commands that open windows or read tables need Load first, since it opens goBaseDatos and fills
 * the shared state.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenuBar>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <optional>
#include <variant>

#include "family_fixture.h"
#include "frm_acercade.h"
#include "frm_consultas.h"
#include "inicio.h"
#include "jet_fixture.h"
#include "mdi_frm.h"
#include "mod_funciones_generales.h"
#include "mod_objetos.h"
#include "opener.h"
#include "profile.h"
#include "scripted_modal_host.h"
#include "shared_state.h"

namespace {

// What the main window opened, with the shared values each window would have read.
struct Abierto {
  // The name given at registration or, for the shell's own dialogs, the Qt object name.
  std::string ventana;
  int opcion = 0;
  // Copied while the window opens, because gbRecupera is False again by the time the command
  // returns.
  bool recupera = false;
  bool historico = false;
};

// A window registered with the openers: records its opening; `opcion` is its iOpcion member
// when it has one, else the menu mode.
class VentanaRegistrada : public ModObjetos::Ventana {
 public:
  // Keeps a reference to the list, so the list must outlive each window built over it.
  VentanaRegistrada(std::string nombre, std::vector<Abierto>& abiertos)
      : nombre_(std::move(nombre)), abiertos_(abiertos) {}
  // Members with other names are ignored. std::get throws when the variant holds another type, so
  // iOpcion has to arrive as a 16-bit integer and bHistorico as a bool.
  void SetMiembro(std::string_view nombre, const ModObjetos::Miembro& valor) override {
    if (nombre == "iOpcion") opcion_ = std::get<std::int16_t>(valor);
    if (nombre == "bHistorico") historico_ = std::get<bool>(valor);
  }
  // Returns at once, as if the user had closed the window. The optional keeps an iOpcion of 0
  // apart from one that was not set: without it the entry takes giOpcionMenu, which is how the
  // tests see a 7 for Impresion.
  void MuestraModal() override { abiertos_.push_back({nombre_, opcion_.value_or(giOpcionMenu), gbRecupera, historico_}); }
  // Whatever member is asked for, the answer is an empty string.
  ModObjetos::Miembro Lee(std::string_view) const override { return std::string(); }

 private:
  std::string nombre_;
  std::vector<Abierto>& abiertos_;
  std::optional<int> opcion_;
  bool historico_ = false;
};

// The shell's own dialogs that a command runs modally: each is recorded when it shows and
// closed as soon as its modal loop runs.
class DialogosAbiertos : public QObject {
 public:
  explicit DialogosAbiertos(std::vector<Abierto>& abiertos) : abiertos_(abiertos) {
    // A filter on the application sees the events of its widgets before they do, so dialogs
    // created deep inside a command are caught without access to them.
    QApplication::instance()->installEventFilter(this);
  }
  ~DialogosAbiertos() override { QApplication::instance()->removeEventFilter(this); }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* dialogo = qobject_cast<QDialog*>(watched);
    // A dialog that is shown without being modal is left open and unrecorded, which lets a test
    // call show() and examine it.
    if (dialogo && event->type() == QEvent::Show && dialogo->isModal()) {
      abiertos_.push_back({dialogo->objectName().toStdString(), giOpcionMenu, gbRecupera, false});
      // The Show event arrives before the modal loop starts, so the accept is queued and runs
      // inside that loop. With the dialog as its context object, the call is dropped if the dialog
      // is destroyed first.
      QMetaObject::invokeMethod(dialogo, [dialogo] { dialogo->accept(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }
  std::vector<Abierto>& abiertos_;
};

class MdiFrm : public ::testing::Test {
 protected:
  void SetUp() override {
    // This factory and those below capture the fixture, so they must be withdrawn before it is
    // destroyed; TearDown does that.
    ModObjetos::RegistraDeclaracion([this] {
      return ModObjetos::Declaracion{std::make_unique<VentanaRegistrada>("Frm911", abiertos_), nullptr};
    });
    ModObjetos::RegistraContAbrir(Registrada("FrmContAbrir"));
    ModObjetos::RegistraContAbrirEnv(Registrada("FrmContAbrirEnv"));
    ModObjetos::RegistraImpresion(Registrada("Impresion"));
  }
  void TearDown() override {
    // A test's opener may capture its local variables, which are gone by now.
    desktop::SetUrlOpener(nullptr);
    ModObjetos::QuitaRegistros();
  }

  // Gives a factory rather than a window: each opening builds a new object, and all of them write
  // to the same abiertos_.
  ModObjetos::Fabrica<ModObjetos::Ventana> Registrada(std::string nombre) {
    return [this, nombre] { return std::make_unique<VentanaRegistrada>(nombre, abiertos_); };
  }

  // The database as the set-up leaves it, in write-ahead logging. The test of an exclusively held
  // database works without this state.
  testutils::FamilyFixture family_{testutils::Estado::Actualizada};
  testutils::ScriptedModalHost host_;
  std::vector<Abierto> abiertos_;
  // Declared after abiertos_, to which it holds a reference: it is built later and destroyed, with
  // its filter removed, earlier.
  DialogosAbiertos dialogos_{abiertos_};
};

TEST_F(MdiFrm, MenusAndToolbarAsTheUserSeesThem) {
  MDIFrm mdi;
  std::vector<std::string> menus;
  // Each top-level entry becomes one line of text, with "-" for a separator and name=caption for
  // an item. An entry without a submenu, such as the last one, is just its caption.
  for (QAction* a : mdi.menuBar()->actions()) {
    std::string linea = a->text().toStdString();
    if (a->menu()) {
      linea += ":";
      for (QAction* item : a->menu()->actions())
        linea += " " + (item->isSeparator() ? std::string("-") : item->objectName().toStdString() + "=" +
                                                                    item->text().toStdString());
    }
    menus.push_back(linea);
  }
  EXPECT_EQ(menus, (std::vector<std::string>{
                       "&Declaraciones: mnuNueva=&Nueva mnuModificar=&Modificar mnuEliminar=&Eliminar - "
                       "mnuImprimir=&Imprimir - mnuSalir=&Salir",
                       "Declaraciones &Enviadas: mnuRegistrar=&Registrar número de orden mnuEliminar1=&Eliminar - "
                       "Recuperar=&Recuperar Declaración - mnuImprimir1=&Imprimir",
                       "&Consultas: mnuDocIdent=&Bancos mnupais=&Paises mnuUIT=&UIT",
                       "&Ayuda: mnuContenido=&Contenido - mnuAcercade=Acerca &de GVX",
                       "&Verificar Versión",
                   }));
  std::vector<std::string> tips;
  // An asterisk marks a button with an icon. The empty strings are positions 6, 8 and 9, counting
  // from 1, which have neither tip nor icon.
  for (QAction* b : mdi.botones) tips.push_back(b->toolTip().toStdString() + (b->icon().isNull() ? "" : "*"));
  EXPECT_EQ(tips, (std::vector<std::string>{"Nueva*", "Modificar*", "Eliminar*", "Imprimir*", "Salir*", "",
                                            "Num. Orden*", "", "", "Ayuda*"}));
}

TEST_F(MdiFrm, LoadFillsTheStateTheStatusBarAndTheVersion) {
  // Set beforehand so that the check below proves that Load clears it.
  gbRecupera = true;
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  EXPECT_EQ(gsFormulario, "0917");
  EXPECT_EQ(gsPeriodo, "2009");
  EXPECT_FALSE(gbRecupera);
  ASSERT_TRUE(goBaseDatos);
  const auto* barra = mdi.BarradeEstadoGVX1;
  EXPECT_EQ(barra->esruc(), 1);
  EXPECT_EQ(barra->numdoc(), "");
  EXPECT_EQ(barra->razonsocial(), "");
  EXPECT_EQ(barra->periodo_ejercicio(), "2009");
  EXPECT_EQ(barra->formulario(), "0917");
  // The version row that the set-up program loads.
  EXPECT_EQ(gsVersion, "1.0");
  EXPECT_EQ(gsFechaVersion, "12/05/2010");
  // The address carries the date without its slashes: 12/05/2010 becomes f=12052010.
  EXPECT_EQ(mdi.DireccionVersion(), "https://gvx.example/gvx/gvxdown/zazevozadurevo/zazevozadurevo.htm?p=0917&v=1.0&f=12052010#p917");

  goBaseDatos->Execute("DELETE FROM PARAM WHERE Numero = '856'");
  // Reads the version again after the row is gone; the date then falls back to 10/01/2009 and the
  // address follows it.
  mdi.IniciaVersion();
  EXPECT_EQ(gsFechaVersion, "10/01/2009");
  EXPECT_EQ(mdi.DireccionVersion(), "https://gvx.example/gvx/gvxdown/zazevozadurevo/zazevozadurevo.htm?p=0917&v=1.0&f=10012009#p917");
}

// A commit that fills the log (a save rewriting most of a large declaration) returns before the
// log is folded into the file: the fold waits for the main loop, and closing the database folds
// what is left.
TEST_F(MdiFrm, ACommitThatFillsTheLogLeavesItsFoldToTheMainLoop) {
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  goBaseDatos->Execute("CREATE TABLE Grande (Texto TEXT)");
  // The name is taken now because the handle is closed before the file is measured again and
  // reopened.
  const auto archivo = goBaseDatos->Name();
  const auto antes = std::filesystem::file_size(archivo);
  jet::test::AddLargeRows(*goBaseDatos, 2000);
  EXPECT_TRUE(goBaseDatos->FoldPending());
  // The rows are committed but still in the log, so the main file has not grown by a byte.
  EXPECT_EQ(std::filesystem::file_size(archivo), antes);
  ASSERT_TRUE(ModFuncionesGenerales::CierraBaseDatos(goBaseDatos));
  // At least the text of the rows must have reached the file; its pages add some overhead, hence
  // no exact size.
  EXPECT_GE(std::filesystem::file_size(archivo), antes + 2000u * jet::test::kLargeRowBytes);
  EXPECT_EQ(jet::Database::Open(archivo)->Lookup("SELECT count(*) FROM Grande").toInt(), 2000);
}

TEST_F(MdiFrm, EachCommandSetsItsModeAndOpensItsWindow) {
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  // One command and what it should leave behind. limpiaNombre says whether the command clears the
  // taxpayer's name from the status bar.
  struct Caso {
    void (MDIFrm::*comando)();
    Abierto esperado;
    bool limpiaNombre;
  };
  // Fields left out of an Abierto keep their defaults, so Nueva expects no recovery and no
  // history. An opcion of 7 means that the command neither changed the mode nor passed iOpcion.
  // Imprimir and Imprimir1 open the same window and differ by the history flag.
  const std::vector<Caso> casos = {
      {&MDIFrm::mnuNueva_Click, {"Frm911", 0}, true},
      {&MDIFrm::mnuModificar_Click, {"FrmContAbrir", 1}, true},
      {&MDIFrm::mnuEliminar_Click, {"FrmContAbrir", 3}, true},
      {&MDIFrm::mnuImprimir_Click, {"Impresion", 7, false, false}, true},
      {&MDIFrm::mnuRegistrar_Click, {"FrmContAbrirEnv", 1}, true},
      {&MDIFrm::mnuEliminar1_Click, {"FrmContAbrirEnv", 3}, true},
      {&MDIFrm::Recuperar_Click, {"FrmContAbrirEnv", 1, true}, false},
      {&MDIFrm::mnuImprimir1_Click, {"Impresion", 7, false, true}, true},
      {&MDIFrm::mnuDocIdent_Click, {"FrmConsultas", 1}, true},
      {&MDIFrm::mnupais_Click, {"FrmConsultas", 2}, true},
      {&MDIFrm::mnuUIT_Click, {"FrmConsultas", 3}, true},
      {&MDIFrm::mnuAcercade_Click, {"frmAcercade", 7}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado.ventana + " " + std::to_string(c.esperado.opcion));
    giOpcionMenu = 7;  // a command that leaves the mode alone shows it unchanged
    // Written again for each case, because the previous command may have cleared the name.
    barra_estado::ActualizaBarraEstado("20100066603", "EMPRESA", gsPeriodo, gsFormulario);
    abiertos_.clear();
    (mdi.*c.comando)();
    // Exactly one window per command; the assertion also guards the reads of the first entry
    // below.
    ASSERT_EQ(abiertos_.size(), 1u);
    EXPECT_EQ(abiertos_[0].ventana, c.esperado.ventana);
    EXPECT_EQ(abiertos_[0].opcion, c.esperado.opcion);
    EXPECT_EQ(abiertos_[0].recupera, c.esperado.recupera);
    EXPECT_EQ(abiertos_[0].historico, c.esperado.historico);
    EXPECT_EQ(mdi.BarradeEstadoGVX1->razonsocial(), c.limpiaNombre ? "" : "EMPRESA");
    EXPECT_EQ(mdi.BarradeEstadoGVX1->numdoc(), "20100066603");  // the RUC stays
    EXPECT_FALSE(gbRecupera);  // back to False after Recuperar, whatever the list did
  }
  // Eliminar of the working declarations leaves the mode as the previous command set it.
  giOpcionMenu = 2;
  // The recorded 3 in the table above comes from iOpcion, which this command passes to the window
  // without touching giOpcionMenu.
  mdi.mnuEliminar_Click();
  EXPECT_EQ(giOpcionMenu, 2);
}

TEST_F(MdiFrm, ACommandWhoseWindowIsNotRegisteredSaysSo) {
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  // After Load and before the commands, so the openers find nothing to build.
  ModObjetos::QuitaRegistros();
  // Each named as the user knows it, never by the window's internal name.
  const std::vector<std::pair<void (MDIFrm::*)(), std::string>> casos = {
      {&MDIFrm::mnuNueva_Click, "La declaración"},
      {&MDIFrm::mnuModificar_Click, "La lista de declaraciones"},
      {&MDIFrm::mnuEliminar_Click, "La lista de declaraciones"},
      {&MDIFrm::mnuImprimir_Click, "La opción Imprimir"},
      {&MDIFrm::mnuRegistrar_Click, "La lista de declaraciones enviadas"},
      {&MDIFrm::Recuperar_Click, "La lista de declaraciones enviadas"},
      {&MDIFrm::mnuImprimir1_Click, "La opción Imprimir"},
  };
  for (const auto& [comando, queVe] : casos) {
    host_.ExpectExact(queVe + " aún no está disponible.", "No disponible", ui::vbExclamation);
    (mdi.*comando)();
  }
  EXPECT_TRUE(abiertos_.empty());
  // Recuperar sets the flag before opening its list, and must put it back even when no list opens.
  EXPECT_FALSE(gbRecupera);
}

TEST_F(MdiFrm, TheStatusBarIsTheProgramsOnlyWhileTheMainWindowExists) {
  {
    // The inner block makes the window's destruction happen before the checks that follow it.
    MDIFrm mdi;
    EXPECT_EQ(goBarraEstado, mdi.BarradeEstadoGVX1);
    barra_estado::ActualizaBarraEstado("20100066603", "EMPRESA", "2009", "0917");
    EXPECT_EQ(mdi.BarradeEstadoGVX1->numdoc(), "20100066603");
    EXPECT_EQ(mdi.BarradeEstadoGVX1->razonsocial(), "EMPRESA");
  }
  EXPECT_EQ(goBarraEstado, nullptr);
  barra_estado::ActualizaBarraEstado("20100066603", "EMPRESA", "2009", "0917");  // nothing to write to
}

TEST_F(MdiFrm, ToolbarButtonsAndThePointerOverThem) {
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  // The positions without a command: a click opens nothing and leaves the name in the status bar.
  for (int boton : {6, 8, 9}) {
    barra_estado::ActualizaBarraEstado("20100066603", "EMPRESA", gsPeriodo, gsFormulario);
    mdi.tlbMenu_ButtonClick(boton);
    EXPECT_TRUE(abiertos_.empty()) << boton;
    EXPECT_EQ(mdi.BarradeEstadoGVX1->razonsocial(), "EMPRESA") << boton;
  }
  mdi.tlbMenu_ButtonClick(2);
  ASSERT_EQ(abiertos_.size(), 1u);
  EXPECT_EQ(abiertos_[0].ventana, "FrmContAbrir");

  // Lets pending layout work finish, so that the buttons have their places before their centres
  // are measured.
  QApplication::processEvents();
  // Buttons are numbered from 1 while botones starts at 0. The result is in the toolbar's own
  // coordinates, as tlbMenu_MouseMove receives it.
  const auto centro = [&](int boton) {
    const QWidget* w = mdi.tlbMenu->widgetForAction(mdi.botones[static_cast<std::size_t>(boton - 1)]);
    return w->x() + w->width() / 2;
  };
  // The bool says whether the name stays. Passing over Salir (5), Num. Orden (7) or Ayuda (10)
  // clears it; the other positions tried leave it.
  for (const auto& [boton, queda] : std::vector<std::pair<int, bool>>{{1, true}, {4, true}, {6, true}, {8, true},
                                                                       {5, false}, {7, false}, {10, false}}) {
    barra_estado::ActualizaBarraEstado("20100066603", "EMPRESA", gsPeriodo, gsFormulario);
    mdi.tlbMenu_MouseMove(centro(boton));
    EXPECT_EQ(mdi.BarradeEstadoGVX1->razonsocial(), queda ? "EMPRESA" : "") << "button " << boton;
  }
}

TEST_F(MdiFrm, HelpAndVersionPageGoToTheDesktop) {
  std::vector<std::string> abiertas;
  // The opener stands in for the desktop. Returning true means that the page was taken, so no
  // message follows.
  desktop::SetUrlOpener([&](const QUrl& url) {
    abiertas.push_back(url.toString().toStdString());
    return true;
  });
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  mdi.Verificar_Click();
  ASSERT_EQ(abiertas.size(), 1u);
  EXPECT_EQ(abiertas[0], mdi.DireccionVersion());

  host_.Expect("No se encuentra el archivo de ayuda " + family_.systemFolder().string() + "/0917/Dc917.hlp");
  mdi.MostrarHelp();
  // The temporary stream closes at the end of the statement, so the file is complete when
  // MostrarHelp looks for it.
  std::ofstream(family_.systemFolder() / "0917" / "Dc917.hlp") << "ayuda";
  mdi.MostrarHelp();
  // Two addresses in all, one for the version page and one for the help: the first MostrarHelp
  // found no file and sent nothing to the desktop.
  ASSERT_EQ(abiertas.size(), 2u);
  EXPECT_NE(abiertas[1].find("/0917/Dc917.hlp"), std::string::npos);

  // Without a browser that takes the page, the user is told which page could not be opened.
  desktop::SetUrlOpener([](const QUrl&) { return false; });
  host_.ExpectExact("No se pudo abrir en el navegador la página de versiones " + mdi.DireccionVersion() + ".",
                    "Verificar Versión", ui::vbExclamation);
  mdi.Verificar_Click();
}

TEST_F(MdiFrm, AboutBoxShowsTheFixedVersionAndTheDateOfTheCodeTable) {
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  FrmAcercade acerca(&mdi);
  EXPECT_EQ(acerca.windowTitle().toStdString(), "Acerca de Programa GVX ");
  EXPECT_EQ(acerca.txtVersion->text().toStdString(), "Versión 1.0");
  // The same date that Load leaves in gsFechaVersion.
  EXPECT_EQ(acerca.Text3->text().toStdString(), "Actualización al 12/05/2010");
}

TEST_F(MdiFrm, ConsultsListTheirRowsInTheirOrder) {
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  struct Caso {
    int modo;
    const char* caption;
    const char* columnas;
  };
  for (const Caso& c : {Caso{1, "Bancos", "Código/Descripción"}, Caso{2, "Paises", "Código/Descripción"},
                        Caso{3, "UIT", "Fecha/Valor"}}) {
    // The constructor takes its table, caption and columns from giOpcionMenu, so the mode must be
    // set before the window is built.
    giOpcionMenu = static_cast<std::int16_t>(c.modo);
    FrmConsultas consulta(&mdi);
    EXPECT_EQ(consulta.windowTitle().toStdString(), c.caption);
    EXPECT_EQ(consulta.grdBancos->Columns("codigo").Caption() + "/" + consulta.grdBancos->Columns("descrip").Caption(),
              c.columnas);
    // The rows are exactly those of the consult's query, in its order.
    std::vector<std::string> filas;
    for (int r = 0; r < consulta.grdBancos->RowCount(); ++r)
      filas.push_back(consulta.grdBancos->CellText(r, 0) + "|" + vb::Trim(consulta.grdBancos->CellText(r, 1)));
    const char* numero = c.modo == 1 ? "004" : c.modo == 2 ? "976" : "404";
    // The expected rows are rebuilt here from the raw table, apart from the window's own query,
    // and then put in the order the window should give.
    auto rs = goBaseDatos->OpenSnapshot("SELECT Argumento, Funcion FROM PARAM WHERE Numero = ?", {numero});
    std::vector<std::string> esperadas;
    for (; !rs.Eof(); rs.MoveNext()) {
      const std::string arg = rs.Fields(0).Value().toText();
      const std::string fun = rs.Fields(1).Value().toText();
      // Code "00" of the bank table is not offered in the consult.
      if (c.modo == 1 && vb::Trim(arg) == "00") continue;
      if (c.modo == 3) {
        // The key is year, month, day: "20090101" is cut into "01", "01" and "2009". Val turns the
        // first 12 characters of "00003550.00" into the number 3550, which drops the leading zeros
        // and the decimals.
        esperadas.push_back(vb::Mid(arg, 7, 2) + "/" + vb::Mid(arg, 5, 2) + "/" + vb::Left(arg, 4) + "|" +
                            vb::NumberText(vb::Val(vb::Mid(fun, 1, 12))));
      } else {
        // Bank codes take two characters and country codes four; the description is the first 36
        // characters, trimmed.
        esperadas.push_back(vb::Mid(arg, 1, c.modo == 1 ? 2 : 4) + "|" + vb::Trim(vb::Mid(fun, 1, 36)));
      }
    }
    if (c.modo == 2) {
      // Comparing from the '|' onwards orders the countries by description and ignores the code in
      // front.
      std::sort(esperadas.begin(), esperadas.end(),
                [](const std::string& a, const std::string& b) { return a.substr(a.find('|')) < b.substr(b.find('|')); });
    } else if (c.modo == 3) {
      std::sort(esperadas.begin(), esperadas.end(), std::greater<>());
    }
    // For the banks both sides are sorted, so this checks their contents and not their order.
    if (c.modo == 1) std::sort(filas.begin(), filas.end()), std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(filas, esperadas) << c.caption;
    // Two empty lists would also compare equal, so this makes sure that rows were there.
    EXPECT_FALSE(filas.empty());
    EXPECT_TRUE(consulta.grdBancos->Enabled());
  }
  // UIT: the stored row ("20090101", "00003550.00") shows as 01/01/2009 and 3550, and being
  // the newest year it comes first.
  giOpcionMenu = 3;
  FrmConsultas uit(&mdi);
  EXPECT_EQ(uit.grdBancos->CellText(0, 0), "01/01/2009");
  EXPECT_EQ(uit.grdBancos->CellText(0, 1), "3550");
  // A code table without rows: the grid is disabled.
  goBaseDatos->Execute("DELETE FROM PARAM WHERE Numero = '976'");
  giOpcionMenu = 2;
  FrmConsultas vacia(&mdi);
  EXPECT_EQ(vacia.grdBancos->RowCount(), 0);
  EXPECT_FALSE(vacia.grdBancos->Enabled());
}

// A command that meets a database error reports it, titled with the command, and the program
// goes on: nothing reaches the window system, which would end the program without a word.
TEST_F(MdiFrm, ACommandThatMeetsADatabaseErrorReportsItAndTheProgramGoesOn) {
  jet::test::DamageTable(family_.databaseFile(), "PARAM");  // the version and every consult read it
  MDIFrm mdi;
  const std::string danada =
      "Error Número : 3049\n" + jet::Description(jet::kDamagedDatabase, family_.databaseFile().string());
  host_.ExpectExact(danada, "Versión del programa", ui::vbExclamation);
  // The version cannot be read, yet the load succeeds: that error is reported as a warning and
  // does not end the program.
  ASSERT_TRUE(mdi.Load());
  for (const auto& [item, titulo] : std::vector<std::pair<std::string, std::string>>{
           {"mnupais", "Paises"}, {"mnuDocIdent", "Bancos"}, {"mnuUIT", "UIT"}}) {
    host_.ExpectExact(danada, titulo, ui::vbCritical);
    // Triggered through the menu entry, as a click would be, so an exception that escaped the
    // command would pass through Qt's signal delivery.
    mdi.menu[item]->trigger();
    // A wait cursor set by the command must be removed on the error path as well, or it would stay
    // over the whole program.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << item;
  }
  EXPECT_TRUE(abiertos_.empty());
  ASSERT_TRUE(goBaseDatos);
  // The damage is confined to PARAM; another table still answers through the same connection.
  EXPECT_FALSE(goBaseDatos->Lookup("SELECT NOMBRE FROM CONT").isNull());  // and it still reads
}

// A family database that the set-up has not yet put in write-ahead logging can be held
// exclusively by another program: the consult says so after the wait, and works once it is free.
TEST(MdiFrmSinActualizar, AConsultOfADatabaseHeldExclusivelySaysSoAndTheNextOneWorks) {
  testutils::FamilyFixture family;
  testutils::ScriptedModalHost host;
  std::vector<Abierto> abiertos;
  DialogosAbiertos dialogos{abiertos};
  // A wait of 0 seconds makes the locked consult give up at once instead of slowing the test.
  ASSERT_TRUE(profile::WritePrivateProfileString("Options", "LockWaitSeconds", "0", family.settingsFile()));
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  sqlite3* otro = nullptr;
  ASSERT_EQ(sqlite3_open(family.databaseFile().c_str(), &otro), SQLITE_OK);
  // Taken after Load, so the program already has its database open when the other connection locks
  // it. The open transaction holds the lock until that connection closes.
  ASSERT_EQ(sqlite3_exec(otro, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  host.ExpectExact("Error Número : 3051\n" +
                       jet::Description(jet::kLockedExclusively, family.databaseFile().string()),
                   "Paises", ui::vbCritical);
  mdi.menu["mnupais"]->trigger();
  EXPECT_TRUE(abiertos.empty());
  // Closing rolls the transaction back and releases the lock, with no COMMIT needed.
  sqlite3_close(otro);
  mdi.menu["mnupais"]->trigger();
  ASSERT_EQ(abiertos.size(), 1u);
  EXPECT_EQ(abiertos[0].ventana, "FrmConsultas");
}

// Escape, pressed where the window puts the focus, closes each consult as it closes the about box.
TEST_F(MdiFrm, EscapeClosesTheConsultsAndTheAboutBox) {
  MDIFrm mdi;
  ASSERT_TRUE(mdi.Load());
  const auto escape_cierra = [](QDialog& ventana) {
    ventana.show();
    // A key goes to the widget with the focus, such as the grid, which could keep Escape for
    // itself. With no focused widget the window takes it directly.
    QWidget* destino = ventana.focusWidget() ? ventana.focusWidget() : &ventana;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(destino, &escape);
    // sendEvent delivers before it returns, so the result can be read without running the event
    // loop.
    return !ventana.isVisible();
  };
  for (const int modo : {1, 2, 3}) {
    giOpcionMenu = static_cast<std::int16_t>(modo);
    FrmConsultas consulta(&mdi);
    EXPECT_TRUE(escape_cierra(consulta)) << consulta.windowTitle().toStdString();
  }
  // Also when the grid is empty and disabled, so the window itself has the key.
  goBaseDatos->Execute("DELETE FROM PARAM WHERE Numero = '976'");
  giOpcionMenu = 2;
  FrmConsultas vacia(&mdi);
  EXPECT_TRUE(escape_cierra(vacia));
  FrmAcercade acerca(&mdi);
  EXPECT_TRUE(escape_cierra(acerca));
}

// Each block has its own settings and its own window, because a failed Load ends that start. The
// message is queued before the window exists.
TEST_F(MdiFrm, StartUpFailuresEndTheProgramWithAMessage) {
  {
    family_.WriteSettings("[Options]\nDBName=DC000.MDB\n");
    // Expect needs just part of the message, so the rest of the sentence may be left out;
    // ExpectExact compares text, title and style.
    host_.Expect("No se ha indicado la carpeta del sistema (clave SysPath");
    MDIFrm mdi;
    EXPECT_FALSE(mdi.Load());
  }
  {
    // A system folder that is a file.
    const auto archivo = family_.root() / "archivo";
    std::ofstream(archivo) << "x";
    family_.WriteSettings("[Options]\nSysPath=" + archivo.string() + "\nDBName=DC000.MDB\n");
    host_.ExpectExact("La carpeta del sistema " + archivo.string() + "/ no es una carpeta.",
                      "Error al ejecutar el módulo", ui::vbCritical);
    MDIFrm mdi;
    EXPECT_FALSE(mdi.Load());
  }
  {
    const std::string sys = family_.systemFolder().string();
    family_.WriteSettings("[Options]\nSysPath=" + sys + "/\nDBPath=" + sys + "/\nDBName=OTRA.MDB\nWorkgroupUser=" +
                          testutils::FamilyFixture::kUser + "\nWorkgroupPassword=" + testutils::FamilyFixture::kPassword +
                          "\n");
    host_.ExpectExact("No se pudo encontrar el archivo '" + sys + "/OTRA.MDB'.\n 3024", "Error de Conección", ui::vbOKOnly);
    MDIFrm mdi;
    EXPECT_FALSE(mdi.Load());
    // A failed opening must leave no database behind in the shared state.
    EXPECT_FALSE(goBaseDatos);
  }
  {
    // Settings that cannot be read are not missing settings.
    std::filesystem::remove(family_.settingsFile());
    // A folder in the file's place exists but cannot be read as text, whatever permissions the
    // user has.
    std::filesystem::create_directory(family_.settingsFile());
    host_.ExpectExact("No se puede leer el archivo de configuración " + family_.settingsFile().string() +
                          ": no es un archivo de texto (es una carpeta, una tubería o un dispositivo).",
                      "Error al ejecutar el módulo", ui::vbCritical);
    MDIFrm mdi;
    EXPECT_FALSE(mdi.Load());
  }
}

// Whether the load's work without a window ran within Load or was started with the window on a
// worker thread, the program shows the same messages in the same order, ends in the same
// cases, and starts with the same shared state.
TEST_F(MdiFrm, ALoadStartedWithTheWindowEndsAsALoadWithinLoad) {
  const std::string sys = family_.systemFolder().string();
  const std::string cuenta = std::string("WorkgroupUser=") + testutils::FamilyFixture::kUser + "\n";
  const std::string clave = std::string("WorkgroupPassword=") + testutils::FamilyFixture::kPassword + "\n";
  const std::string lugar = "[Options]\nSysPath=" + sys + "/\nDBPath=" + sys + "/\nSysUser=USUARIO1\n";
  const std::string soloLectura = "No se pudo grabar la clave SystemDB en el archivo de configuración " +
                                  family_.settingsFile().string() +
                                  ": el archivo es de sólo lectura o no tiene permiso para modificarlo.";
  struct Mensaje {
    std::string texto, titulo;
    int estilo;
  };
  struct Caso {
    const char* nombre;
    std::string ajustes;
    bool soloLectura;
    std::vector<Mensaje> mensajes;
    bool carga;
  };
  // Settings that cannot be written give a warning and the load goes on; a missing folder, a
  // missing database or a wrong password ends it. The last case joins both kinds and fixes the
  // order: the warning first, then the connection error.
  const std::vector<Caso> casos = {
      {"loads", lugar + "DBName=DC000.MDB\n" + cuenta + clave, false, {}, true},
      {"no system folder", "[Options]\nDBName=DC000.MDB\n" + cuenta + clave, false,
       {{"No se ha indicado la carpeta del sistema (clave SysPath de la sección Options de " +
             family_.settingsFile().string() + ").",
         "Error al ejecutar el módulo", ui::vbCritical}},
       false},
      {"no database", lugar + "DBName=OTRA.MDB\n" + cuenta + clave, false,
       {{"No se pudo encontrar el archivo '" + sys + "/OTRA.MDB'.\n 3024", "Error de Conección", ui::vbOKOnly}},
       false},
      {"read-only settings", lugar + "DBName=DC000.MDB\n" + cuenta + clave, true,
       {{soloLectura, "Archivo de configuración", ui::vbExclamation}}, true},
      {"read-only settings and a wrong password", lugar + "DBName=DC000.MDB\n" + cuenta + "WorkgroupPassword=otra\n",
       true,
       {{soloLectura, "Archivo de configuración", ui::vbExclamation},
        {"No es un nombre de cuenta o una contraseña válidos.\n 3029", "Error de Conección", ui::vbOKOnly}},
       false},
  };
  for (const Caso& c : casos) {
    {
      SCOPED_TRACE(c.nombre);
      // The cases share one process, so values left by an earlier load could make a later one
      // appear to work.
      ResetSharedState();
      // The previous case may have left the file read-only, which would stop the rewriting of the
      // settings.
      std::filesystem::permissions(family_.settingsFile(), std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);
      family_.WriteSettings(c.ajustes);
      if (c.soloLectura) std::filesystem::permissions(family_.settingsFile(), std::filesystem::perms::owner_read);
      // Moved away first, so that finding the system folder as current directory afterwards proves
      // that this load entered it.
      std::filesystem::current_path("/");
      // Queued before the window is created, since the work of the load may begin with the window
      // and not with Load.
      for (const Mensaje& m : c.mensajes) host_.ExpectExact(m.texto, m.titulo, m.estilo);
      const std::size_t antes = host_.shown().size();
      {
        MDIFrm mdi;
        EXPECT_EQ(mdi.Load(), c.carga);
        // The count shows that no message came twice or in addition to those queued.
        EXPECT_EQ(host_.shown().size() - antes, c.mensajes.size());
        EXPECT_EQ(static_cast<bool>(goBaseDatos), c.carga);
        // Holds for the failing cases too: no wait cursor may outlast the load.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (c.carga) {
          EXPECT_EQ(gsRutaSistema, sys + "/");
          EXPECT_EQ(gsRutaBD, sys + "/DC000.MDB");
          EXPECT_EQ(gsUsuario, "USUARIO1");
          EXPECT_EQ(std::filesystem::current_path(), family_.systemFolder());
          EXPECT_EQ(mdi.BarradeEstadoGVX1->formulario(), "0917");
          EXPECT_EQ(gsFechaVersion, "12/05/2010");
        }
      }
      goBaseDatos.reset();
    }
  }
}

TEST(MdiFrmInicio, WithoutTheLauncherWindowOnlyItsMessageIsShown) {
  testutils::ScriptedModalHost host;
  const char* display = std::getenv("DISPLAY");
  // Copied because the pointer from getenv may no longer be valid once the environment changes.
  const std::string antes = display ? display : "";
  unsetenv("DISPLAY");
  host.ExpectExact("Debe ejecutar este módulo desde el Duzirudavu del GVX", "Error al ejecutar el módulo",
                   ui::vbCritical);
  // Main ends with code 1 after the message, and goUtil stays unset.
  EXPECT_EQ(ModGen00::Main(), 1);
  EXPECT_FALSE(goUtil);
  // Put back for the tests that follow in this process; if it was not set before, it stays unset.
  if (display) setenv("DISPLAY", antes.c_str(), 1);
}

}  // namespace
