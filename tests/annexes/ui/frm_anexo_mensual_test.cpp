// The assistant windows as the declaration form opens them, through the dispatcher by their
// keys: what they show, how a cell is edited, what they hand back, a sent copy, a failed
// write, and the import that reloads them.
#include "frm_hoja_casillas.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <filesystem>

#include "anexos_prueba.h"
#include "avisos_prueba.h"
#include "asistente_mensual.h"
#include "frm_importar_pagos.h"
#include "registro_anexos.h"
#include "zip_fixture.h"

namespace anexos {
namespace {

namespace fs = std::filesystem;
using prueba::FilaActa;
using prueba::kNulo;
using prueba::kRuc;

using Guion = std::function<void(FrmHojaCasillas&)>;
using GuionImportacion = std::function<void(FrmImportarPagos&)>;

// Shows the window as the program would and lets the script play the user.
Entorno ConGuion(Guion guion, GuionImportacion importacion = {}) {
  // The sheet's script and the import's travel inside the environment, moved into the closure,
  // because ConGuion has returned by the time a window opens. What a script captures by reference
  // only has to live until Abre returns.
  Entorno e = prueba::ConAvisos();
  e.ejecuta = [guion = std::move(guion), importacion = std::move(importacion)](QDialog& d) {
    d.show();
    d.activateWindow();
    // Showing and activating queue events, so they are handled here and the script finds the focus
    // settled. Without this the checks on QApplication::focusWidget() could run too early.
    QApplication::processEvents();
    // One runner serves both windows: a script that clicks importar re-enters this closure with
    // the import dialog while the sheet's own script is still waiting in the click. With no import
    // script given, the import window is shown and left at once.
    if (auto* a = dynamic_cast<FrmHojaCasillas*>(&d)) guion(*a);
    else if (auto* i = dynamic_cast<FrmImportarPagos*>(&d); i && importacion) importacion(*i);
  };
  return e;
}

// Sends real key events, so the box's key filter and length limit apply, which setting the text
// would bypass. Typing adds to what the cell holds: "30" typed over a stored 5 reads "530". A null
// box ends only this helper, not the calling script.
void Teclea(ui::TextBox* caja, const QString& teclas) {
  ASSERT_NE(caja, nullptr);
  caja->SetFocus();
  QTest::keyClicks(caja, teclas);
}

// Adds the opening step to the shared database fixture. In Abre, `historico` true opens a sent
// copy and `accion` 0 a new declaration; the default is a declaration already under way.
class FrmAnexoMensual : public prueba::BaseAnexos {
 protected:
  // Opens the assistant of `clave` as box `casilla` of a working declaration would.
  jet::Value Abre(const std::string& clave, const std::string& casilla, Entorno entorno, bool historico = false,
                  std::int16_t accion = 1) {
    // Registers again on each call, so the dispatcher runs the script of this opening and not that
    // of an earlier one.
    RegistraAnexos(std::move(entorno));
    return ModObjetos::AbreDetalle(kRuc, accion, clave, "", casilla, historico, "", {});
  }
};

TEST_F(FrmAnexoMensual, EachBoxOpensItsAssistantWhichShowsItsRowsAndHandsBackItsTotal) {
  // The kind of result is part of the contract: 100 stored plus 1000 typed comes back as the text
  // "(1,100)" from boxes 128 and 130, but as the number 1100.0 from 131 and 126. jet::Value keeps
  // the two apart.
  const struct {
    const char* clave;
    const char* casilla;
    const char* tipo;
    const char* guardado;  // its first month, with a stored row of 100
    // Months run on past December: with 2009 as the year, 16 is April 2010, the last month of
    // boxes 128, 130 and 131, while box 126 ends at 12.
    int mes;               // month the user fills with 1000
    const char* control;
    jet::Value resultado;
  } casos[] = {
      {"frmanexo128", "", "4", "200901", 2, "TxtPagos", jet::Value("(1,100)")},
      {"frmAnexo130", "130", "8", "200901", 16, "TxtUtilSaldo", jet::Value("(1,100)")},
      {"frmAnexo131", "131", "9", "200903", 4, "TxtUtilSaldo", jet::Value(1100.0)},
      {"frmAnexo126", "126", "7", "200904", 12, "TxtUtilSaldo", jet::Value(1100.0)},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    Db().Execute("DELETE FROM TMPACTA");
    // Rows of other types stand beside the tested one, to show that Aceptar rewrites its own type
    // only. The next delete clears the tested type, so that it starts with exactly the one row
    // added after it.
    OtrasFilas();
    Db().Execute("DELETE FROM TMPACTA WHERE tipo_asist = ?", {c.tipo});
    Acta(c.tipo, c.guardado, "100");
    const auto antes = TodasLasFilas();
    std::string primero;
    const jet::Value resultado = Abre(c.clave, c.casilla, ConGuion([&](FrmHojaCasillas& w) {
                                        // The first month comes from the window's own descriptor,
                                        // and the stored period must land there: 200903, for
                                        // example, is month 3 of box 131.
                                        const int desde = w.Modelo().Descriptor().mensual->desde;
                                        primero = w.Campo({"TxtUtilSaldo", desde})->Text();
                                        // For box 128 this fills another column than the stored
                                        // 100, so its total must add across columns as well as
                                        // across months.
                                        Teclea(w.Campo({c.control, c.mes}), "1000");
                                        w.aceptar->click();
                                      }));
    EXPECT_EQ(resultado, c.resultado);
    EXPECT_EQ(primero, "100") << "the stored row, in its first month";
    const auto filas = Filas(c.tipo);
    // Has to be an ASSERT, since the rows are indexed next; two rows mean the stored month was
    // kept and the months left blank got none.
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].per_pag, c.guardado);
    EXPECT_EQ(filas[1].per_pag, PeriodoPago("2009", c.mes));
    for (const auto& [tipo, otras] : antes) {
      if (tipo != c.tipo) {
        EXPECT_EQ(Filas(tipo), otras) << tipo;
      }
    }
  }
}

TEST_F(FrmAnexoMensual, CancelarWritesNothingAndHandsBackWhatEachAssistantKeepsFromItsLoading) {
  // Expected results without rows and with a stored 1234. Box 128 hands back empty text either
  // way, 130 ungrouped text, 131 and 126 a number. The 55 typed before Cancelar must not show in
  // any of them.
  const struct {
    const char* clave;
    const char* casilla;
    const char* tipo;
    const char* guardado;
    jet::Value sinFilas;
    jet::Value conFilas;
  } casos[] = {
      {"frmanexo128", "", "4", "200901", jet::Value(""), jet::Value("")},
      {"frmAnexo130", "130", "8", "200901", jet::Value("0"), jet::Value("1234")},
      {"frmAnexo131", "131", "9", "200903", jet::Value(0.0), jet::Value(1234.0)},
      {"frmAnexo126", "126", "7", "200904", jet::Value(0.0), jet::Value(1234.0)},
  };
  // Month 5 lies within the range of all four boxes, so one script serves every case. Abre takes
  // the environment by value, which lets it be reused.
  const auto cancela = ConGuion([](FrmHojaCasillas& w) {
    Teclea(w.Campo({"TxtUtilSaldo", 5}), "55");
    w.salir->click();
  });
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    Db().Execute("DELETE FROM TMPACTA");
    EXPECT_EQ(Abre(c.clave, c.casilla, cancela), c.sinFilas);
    EXPECT_TRUE(Filas(c.tipo).empty());
    Acta(c.tipo, c.guardado, "1234");
    const auto antes = TodasLasFilas();
    EXPECT_EQ(Abre(c.clave, c.casilla, cancela), c.conFilas);
    EXPECT_EQ(TodasLasFilas(), antes);
  }
  EXPECT_TRUE(Cabeceras().empty());
}

TEST_F(FrmAnexoMensual, OpenedForANewDeclarationAceptarAddsTheHeaderPlaceholder) {
  // Aceptar is clicked with no cell filled, so the header row comes from accepting with `accion` 0
  // and not from any amount.
  Abre("frmAnexo130", "130", ConGuion([](FrmHojaCasillas& w) { w.aceptar->click(); }), false, 0);
  EXPECT_EQ(Cabeceras(), (std::vector<std::pair<std::string, std::string>>{{kRuc, "0"}}));
}

TEST_F(FrmAnexoMensual, ACellIsEditedBareAndShownGroupedAndTakesOnlyDigits) {
  Abre("frmanexo128", "", ConGuion([](FrmHojaCasillas& w) {
         ui::TextBox* enero = w.Campo({"TxtCompen", 1});
         ui::TextBox* febrero = w.Campo({"TxtCompen", 2});
         // The letter, the hyphen and the point are dropped one by one and the digits around them
         // stay, leaving 1234567.
         Teclea(enero, "12a3-4.567");
         EXPECT_EQ(enero->Text(), "1234567") << "only digits pass the key filter";
         // Leaving the cell is what groups its text and brings the totals up to date, so the focus
         // has to move before the next three checks.
         febrero->SetFocus();
         EXPECT_EQ(enero->Text(), "1,234,567");
         EXPECT_EQ(w.Campo(TotalDelMes(1))->Text(), "1,234,567");
         EXPECT_EQ(w.Campo(TotalMensual(*w.Modelo().Descriptor().mensual))->Text(), "1,234,567");
         enero->SetFocus();
         EXPECT_EQ(enero->Text(), "1234567") << "the bare number while it has the focus";

         // Twelve digits are typed and the last two are refused. The limit applies to the bare
         // number: once grouped, the same ten digits take thirteen characters.
         Teclea(febrero, "123456789012");
         EXPECT_EQ(febrero->Text(), "1234567890") << "ten characters while edited";

         // Enter goes to the next column of the same month, not down to March. Pending events are
         // handled before the checks so that the move is complete.
         QTest::keyClick(febrero, Qt::Key_Return);
         QApplication::processEvents();
         EXPECT_EQ(febrero->Text(), "1,234,567,890") << "Enter adds nothing and moves on";
         EXPECT_EQ(QApplication::focusWidget(), w.Campo({"TxtCompenItan", 2}));
         w.aceptar->click();
       }));
  // Amounts are stored bare, without the grouping commas. In a row of box 128 the blank cells are
  // written as a single space, whereas box 131 leaves its unused columns null.
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200901", " ", "1234567", " ", " ", " ", " ", "1"},
                                               {"200902", " ", "1234567890", " ", " ", " ", " ", "1"}}));
}

TEST_F(FrmAnexoMensual, PastingIntoACellInsertsNothingAndLeavesTheClipboardAlone) {
  // The clipboard holds digits only, so the key filter alone would not explain a refusal: the
  // paste itself has to be blocked.
  QApplication::clipboard()->setText("999");
  Abre("frmAnexo131", "131", ConGuion([](FrmHojaCasillas& w) {
         ui::TextBox* abril = w.Campo({"TxtUtilSaldo", 4});
         Teclea(abril, "12");
         // Each usual way to paste is tried in turn: Ctrl+V, Shift+Insert, the middle button and,
         // through the menu policy, the context menu.
         QTest::keyClick(abril, Qt::Key_V, Qt::ControlModifier);
         QTest::keyClick(abril, Qt::Key_Insert, Qt::ShiftModifier);
         QTest::mouseClick(abril, Qt::MiddleButton);
         EXPECT_EQ(abril->Text(), "12");
         EXPECT_EQ(abril->contextMenuPolicy(), Qt::NoContextMenu) << "no menu offers Pegar";
         w.salir->click();
       }));
  EXPECT_EQ(QApplication::clipboard()->text(), "999");
}

TEST_F(FrmAnexoMensual, ASentCopyIsReadOnlyAndHandsBackItsTotalAsLoaded) {
  Acta("9", "200903", "300");
  const auto antes = TodasLasFilas();
  const jet::Value resultado = Abre("frmAnexo131", "131", ConGuion([](FrmHojaCasillas& w) {
                                      ui::TextBox* marzo = w.Campo({"TxtUtilSaldo", 3});
                                      // The key is sent to a locked box, so 300 must stay as it is
                                      // instead of becoming 3009.
                                      Teclea(marzo, "9");
                                      EXPECT_EQ(marzo->Text(), "300");
                                      EXPECT_TRUE(marzo->Locked());
                                      EXPECT_FALSE(w.aceptar->Visible());
                                      EXPECT_FALSE(w.importar->Visible());
                                      EXPECT_TRUE(w.salir->Visible());
                                      w.salir->click();
                                    }),
                                    true);
  // Salir gives the loaded total as a number, as Cancelar does for this box in a working
  // declaration.
  EXPECT_EQ(resultado, jet::Value(300.0));
  EXPECT_EQ(TodasLasFilas(), antes);
}

TEST_F(FrmAnexoMensual, EachWindowOpensOnItsMonthAndTabsInItsOrder) {
  const struct {
    const char* clave;
    const char* casilla;
    // The month that has the focus on opening need not be the first: box 131 starts in March,
    // month 3, but opens on April.
    int foco;
    std::vector<std::string> tras;  // what Tab reaches from the focused month on
  } casos[] = {
      {"frmanexo128", "", 1, {"TxtCompen_1"}},
      {"frmAnexo130", "130", 1, {"TxtUtilSaldo_2"}},
      {"frmAnexo131", "131", 4, {"TxtUtilSaldo_5"}},
      {"frmAnexo126", "126", 4, {"TxtUtilSaldo_5"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    Abre(c.clave, c.casilla, ConGuion([&](FrmHojaCasillas& w) {
           EXPECT_EQ(QApplication::focusWidget(), w.Campo({"TxtUtilSaldo", c.foco}));
           // In box 128 Tab crosses to the next column of the same month; the boxes with one
           // column go down to the next month.
           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
           EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.tras[0]);
           w.salir->click();
         }));
  }
  // The last months lead to the buttons; box 126 comes back to April after Cancelar.
  const struct {
    const char* clave;
    const char* casilla;
    const char* desde;
    // Boxes 128 and 131 pass through CmdImportar on the way out; 130 and 126 go straight to
    // CmdGrabar.
    std::vector<std::string> orden;
  } vueltas[] = {
      {"frmanexo128", "", "TxtPagos_16", {"CmdImportar", "CmdGrabar", "cmdCerrar"}},
      {"frmAnexo130", "130", "TxtUtilSaldo_16", {"CmdGrabar", "cmdCerrar"}},
      {"frmAnexo131", "131", "TxtUtilSaldo_16", {"CmdImportar", "CmdGrabar", "cmdCerrar"}},
      {"frmAnexo126", "126", "TxtUtilSaldo_12", {"CmdGrabar", "cmdCerrar", "TxtUtilSaldo_4", "TxtUtilSaldo_5"}},
  };
  for (const auto& v : vueltas) {
    SCOPED_TRACE(v.clave);
    Abre(v.clave, v.casilla, ConGuion([&](FrmHojaCasillas& w) {
           auto* desde = w.findChild<QWidget*>(v.desde);
           ASSERT_NE(desde, nullptr);
           desde->setFocus(Qt::OtherFocusReason);
           std::vector<std::string> orden;
           // Presses Tab once per expected name, so the length of `orden` decides how far the
           // chain is followed. Only box 126 lists enough names to see it wrap round to the first
           // month.
           for (std::size_t i = 0; i < v.orden.size(); ++i) {
             // Each key goes to whichever control has the focus at that moment, so the walk
             // follows the real chain from stop to stop.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             orden.push_back(QApplication::focusWidget()->objectName().toStdString());
           }
           EXPECT_EQ(orden, v.orden);
           w.salir->click();
         }));
  }
}

TEST_F(FrmAnexoMensual, CaptionsFollowTheBox) {
  const struct {
    const char* clave;
    const char* casilla;
    const char* ventana;
    const char* titulo;
    const char* mes;
    const char* importe;  // lblA131(16): the amount header (box 128: its first column)
    const char* etiquetaTotal;
    // The name of the label that carries the total's caption, which is Label2 in box 130 and
    // Label1_0 in the others.
    const char* control;
    const char* ultimoMes;  // the label of its last month
    const char* etiquetaUltimoMes;
  } casos[] = {
      {"frmanexo128", "", "Asistente de Cálculo de Casilla 128", "Pagos a cuenta mensuales del ejercicio :",
       "Mes en que efectuó el Pago", "Utilización del saldo a favor", "Total importe :", "Label1_0", "lblA131_22", "04 - 2010"},
      {"frmAnexo130", "130", "Asistente de Cálculo de Casilla 130", "Retenciones de renta de tercera categoría",
       "Mes en que efectuó la Retención", "Monto de la Retención", "Total Casilla 130 :", "Label2", "lblA131_22",
       "04 - 2010"},
      {"frmAnexo131", "131", "Asistente de Cálculo de Casilla 131", "Pagos del ITAN :", "Mes en que efectuó el Pago",
       "Pago  (No incluye intereses)", "Total Casilla 131 :", "Label1_0", "lblA131_22", "04 - 2010"},
      {"frmAnexo126", "126", "Asistente de Cálculo de Casilla 126",
       "Pagos a cuenta del Impuesto a la Renta acreditados contra el ITAN :", "Mes en que efectuó el Pago",
       "Pago (No incluye intereses)", "Total Casilla 126 :", "Label1_0", "lblA131_11", "12 - 2009"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave);
    Abre(c.clave, c.casilla, ConGuion([&](FrmHojaCasillas& w) {
           // A label that does not exist yields a text with its name, so the comparison fails with
           // a readable message instead of dereferencing null.
           const auto caption = [&](const char* nombre) {
             auto* l = w.findChild<ui::Label*>(nombre);
             return l ? l->Caption() : std::string("(falta ") + nombre + ")";
           };
           EXPECT_EQ(w.windowTitle().toStdString(), c.ventana);
           EXPECT_EQ(caption("Label1_5"), c.titulo);
           EXPECT_EQ(caption("lblA131_15"), c.mes);
           // The match is exact, spacing included: box 131 has two spaces after "Pago" where box
           // 126 has one.
           EXPECT_EQ(caption("lblA131_16"), c.importe);
           EXPECT_EQ(caption(c.control), c.etiquetaTotal);
           EXPECT_EQ(caption(c.ultimoMes), c.etiquetaUltimoMes);
           w.salir->click();
         }));
  }
}

TEST_F(FrmAnexoMensual, AFailedWriteIsReportedAndTheWindowStaysOpenWithTheRowsAsBefore) {
  // April is already stored while the failure hits March, so the final comparison shows that an
  // aborted save leaves the earlier rows in place too.
  Acta("9", "200904", "44");
  const auto antes = TodasLasFilas();
  FallaMarzo();
  // The expected message is queued before the window opens, because it is shown during the click
  // on Aceptar.
  host_.Expect("Error Número : ");
  const jet::Value resultado = Abre("frmAnexo131", "131", ConGuion([&](FrmHojaCasillas& w) {
                                      Teclea(w.Campo({"TxtUtilSaldo", 3}), "30");
                                      w.aceptar->click();
                                      EXPECT_TRUE(w.isVisible()) << "still open";
                                      EXPECT_EQ(host_.shown().back().title, "Error al Ejecutar Sentencia SQL");
                                      EXPECT_EQ(w.Campo({"TxtUtilSaldo", 3})->Text(), "30") << "nothing typed is lost";
                                      w.salir->click();
                                    }),
                                    false, 0);
  EXPECT_EQ(resultado, jet::Value(44.0)) << "Cancelar: the total as loaded";
  EXPECT_EQ(TodasLasFilas(), antes);
  // With `accion` 0 a successful Aceptar adds the header placeholder, so an empty list shows that
  // the failed one left no header behind.
  EXPECT_TRUE(Cabeceras().empty());
}

class FrmAnexoMensualImportar : public FrmAnexoMensual {
 protected:
  // Builds the zip that the import will look for. The archive name comes from ImportaPagos itself
  // and the inner entry's name is derived from it, so both follow the program's own naming.
  void Archivo(const DescriptorImportacion& d, const std::string& texto) {
    const std::string nombre = ImportaPagos(d, Db(), *goUtil).KeyNombreArchivo(kRuc, "0917");
    testutils::WriteZip(carpeta_ / nombre, {{NombreDatos(nombre), texto}});
  }
};

TEST_F(FrmAnexoMensualImportar, AnItanImportReloadsTheMonthsTheFileFilledAndKeepsTheOthers) {
  Acta("9", "200903", "5");
  Archivo(ImportacionItan(), "200903|30|\r\n200904|40|\r\n");
  host_.Expect("La importación ha terminado satisfactoriamente");
  const jet::Value resultado = Abre(
      "frmAnexo131", "131",
      ConGuion(
          [](FrmHojaCasillas& w) {
            EXPECT_EQ(gsRuc, kRuc) << "the load names the taxpayer the import is for";
            // Typed but not yet saved when the import runs, so this amount exists only in the
            // window and a full reload from the table would lose it.
            Teclea(w.Campo({"TxtUtilSaldo", 5}), "77");
            w.importar->click();
            EXPECT_TRUE(gbImportado);
            EXPECT_EQ(w.Campo({"TxtUtilSaldo", 3})->Text(), "30");
            EXPECT_EQ(w.Campo({"TxtUtilSaldo", 4})->Text(), "40");
            EXPECT_EQ(w.Campo({"TxtUtilSaldo", 5})->Text(), "77") << "a month the file did not fill keeps its text";
            // 30 and 40 from the file plus the typed 77 make 147: the total is worked out again
            // over imported and typed months together.
            EXPECT_EQ(w.Campo(TotalMensual(*w.Modelo().Descriptor().mensual))->Text(), "147");
            // Asks the sheet for its own focus widget, which holds whichever window is active,
            // unlike QApplication::focusWidget().
            EXPECT_EQ(w.focusWidget(), w.Campo({"TxtUtilSaldo", 4})) << "back on April";
            w.aceptar->click();
          },
          [this](FrmImportarPagos& i) {
            // The folder has to be set before CmdGrabar_Click, which reads the archive from it.
            i.SetCarpeta(carpeta_);
            EXPECT_EQ(i.CmdGrabar_Click(), ImportaPagos::Fin::Importado);
          }));
  EXPECT_EQ(resultado, jet::Value(147.0));
  // Aceptar stores the typed May beside the imported months, and March and April keep one row each
  // although both the import and the sheet wrote them.
  EXPECT_EQ(Filas("9"), (std::vector<FilaActa>{{"200903", "30", kNulo, kNulo, kNulo, kNulo, kNulo, "1"},
                                               {"200904", "40", kNulo, kNulo, kNulo, kNulo, kNulo, "1"},
                                               {"200905", "77", kNulo, kNulo, kNulo, kNulo, kNulo, "1"}}));
}

// The sheet follows the committed import: it shows the imported months as soon as the import
// has stored them, while the import window is still open; an import that stores nothing leaves
// what was typed as it stands.
TEST_F(FrmAnexoMensualImportar, TheSheetShowsTheImportOnceCommittedAndNothingElse) {
  // The damaged line has four separators where a valid one of this import has two. It stores
  // nothing, so the cell keeps "530", the 30 typed after the stored 5.
  const struct {
    const char* caso;
    const char* archivo;
    ImportaPagos::Fin fin;
    const char* mensaje;
    const char* marzo;  // month 3 once the import has run, "30" typed after its stored 5 before
  } casos[] = {
      {"imported", "200903|60|\r\n", ImportaPagos::Fin::Importado, "La importación ha terminado satisfactoriamente",
       "60"},
      {"damaged", "200903|60|||\r\n", ImportaPagos::Fin::Danado, "El Archivo esta dañado", "530"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Db().Execute("DELETE FROM TMPACTA");
    Acta("9", "200903", "5");
    Archivo(ImportacionItan(), c.archivo);
    host_.Expect(c.mensaje);
    // Lets the import script look at the sheet beneath it. The pointer holds good there because
    // the sheet's script is still inside importar->click().
    FrmHojaCasillas* hoja = nullptr;
    std::string durante;
    Abre("frmAnexo131", "131",
         ConGuion(
             [&](FrmHojaCasillas& w) {
               hoja = &w;
               Teclea(w.Campo({"TxtUtilSaldo", 3}), "30");
               w.importar->click();
               EXPECT_EQ(w.Campo({"TxtUtilSaldo", 3})->Text(), c.marzo);
               w.salir->click();
             },
             [&](FrmImportarPagos& i) {
               i.SetCarpeta(carpeta_);
               EXPECT_EQ(i.CmdGrabar_Click(), c.fin);
               // Read before the import script returns, so the sheet must have been refreshed by
               // the commit itself and not by the closing of the import window.
               durante = hoja->Campo({"TxtUtilSaldo", 3})->Text();
             }));
    EXPECT_EQ(durante, c.marzo) << "while the import window is open";
  }
}

// Both imports run in one import window. Whether the sheet reloads depends on something having
// been stored, not on how the last attempt ended.
TEST_F(FrmAnexoMensualImportar, ADamagedFileAfterASuccessfulOneStillReloadsWhatTheFirstStored) {
  Archivo(ImportacionPagosACuenta(), "200901|100|||||0|\r\n");
  host_.Expect("La importación ha terminado satisfactoriamente").Expect("El Archivo esta dañado");
  // A foreign value to start from, so the later check cannot pass on what an earlier test left in
  // this global.
  gsRuc = "otro";
  Abre("frmanexo128", "",
       ConGuion(
           [](FrmHojaCasillas& w) {
             w.importar->click();
             EXPECT_EQ(gsRuc, kRuc) << "Importar names the taxpayer the import is for";
             EXPECT_EQ(w.Campo({"TxtUtilSaldo", 1})->Text(), "100");
             EXPECT_EQ(w.Campo({"TxtPagos", 1})->Text(), "0");
             EXPECT_EQ(w.Campo(TotalDelMes(1))->Text(), "100");
             w.aceptar->click();
           },
           [this](FrmImportarPagos& i) {
             i.SetCarpeta(carpeta_);
             EXPECT_EQ(i.CmdGrabar_Click(), ImportaPagos::Fin::Importado);
             // Writes the archive again under the same name, this time with six separators instead
             // of seven, so the second run meets a damaged file.
             Archivo(ImportacionPagosACuenta(), "200901|100|||||\r\n");
             EXPECT_EQ(i.CmdGrabar_Click(), ImportaPagos::Fin::Danado);
           }));
  // The file's explicit 0 is kept as "0", while its empty fields come out as a space: zero and
  // blank stay distinct from import to save.
  EXPECT_EQ(Filas("4"), (std::vector<FilaActa>{{"200901", "100", " ", " ", "0", " ", " ", "1"}}));
}

}  // namespace
}  // namespace anexos
