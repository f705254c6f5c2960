// The list grid over a table model: columns by name, value items, number pictures, captions,
// widths in twips, footers and the current row.
#include "list_grid.h"

#include <gtest/gtest.h>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <stdexcept>
#include <utility>
#include <vector>

#include "twips.h"

namespace {

// Rows as the query model gives them: every field's stored value as display text, and a
// requery that replaces columns and rows in one reset.
class Rows : public QAbstractTableModel {
 public:
  // The reset signals are how an attached grid learns of the new rows. Each row needs four texts,
  // one for each name, since data() indexes by column without a check.
  void Set(const std::vector<std::vector<QString>>& rows) {
    beginResetModel();
    rows_ = rows;
    endResetModel();
  }
  int rowCount(const QModelIndex& parent = {}) const override {
    // A table's cells have no children, so a valid parent must answer 0 here and in columnCount.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    // Other roles get an invalid QVariant, so fonts, alignment and the like are left to the view.
    if (role != Qt::DisplayRole) return {};
    return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return names_[static_cast<std::size_t>(section)];
  }

 private:
  // The position in this list is the column number the tests use: 0 for tip_documento up to 3 for
  // Nombre. The names stay the same over every Set.
  const std::vector<QString> names_ = {"tip_documento", "cod_activo", "monto", "Nombre"};
  std::vector<std::vector<QString>> rows_;
};

// The window must be declared before the grid, which is created as its child and deleted by it.
struct Grid {
  QWidget window;
  ui::ListGrid* grid = new ui::ListGrid(&window);
  Rows model;
  Grid() {
    // Types 6 and 1 get value items in the tests while 99 stays without one, and the last amount
    // is empty to show what a number picture does with no value.
    model.Set({{"6", "01", "1234.5", "ACME"}, {"1", "02", "-7", "Perez"}, {"99", "9", "", "Otro"}});
    grid->SetSource(&model);
  }
};

TEST(UiListGrid, ValueItemsAndNumberPicturesChangeOnlyWhatIsShown) {
  Grid g;
  auto& tipo = g.grid->Columns("TIP_DOCUMENTO");  // names without regard to case
  // The model stores texts, so the numbers 6 and 1.0 have to match "6" and "1".
  tipo.AddValueItem(6, "RUC");
  tipo.AddValueItem(1.0, "DNI");
  auto& activo = g.grid->Columns("cod_activo");
  // Given as text because the leading zero belongs to the code.
  activo.AddValueItem(QString("01"), "EDIFICIOS");
  activo.AddValueItem(QString("9"), "OTROS");
  g.grid->Columns("monto").SetNumberFormat("#,##0.00");

  struct Cell {
    int row, column;
    std::string stored, shown;
  };
  for (const Cell& c : {Cell{0, 0, "6", "RUC"}, Cell{1, 0, "1", "DNI"}, Cell{2, 0, "99", "99"},
                        Cell{0, 1, "01", "EDIFICIOS"}, Cell{1, 1, "02", "02"}, Cell{2, 1, "9", "OTROS"},
                        Cell{0, 2, "1234.5", "1,234.50"}, Cell{1, 2, "-7", "-7.00"}, Cell{2, 2, "", ""},
                        Cell{0, 3, "ACME", "ACME"}}) {
    // CellValue must ignore items and pictures: the amount stays "1234.5" here while CellText
    // gives "1,234.50".
    EXPECT_EQ(g.grid->CellValue(c.row, c.column), c.stored) << c.row << "," << c.column;
    EXPECT_EQ(g.grid->CellText(c.row, c.column), c.shown) << c.row << "," << c.column;
  }
  EXPECT_EQ(activo.ValueItemCount(), 2);
  activo.ClearValueItems();
  // Clearing takes effect without a reset of the model.
  EXPECT_EQ(g.grid->CellText(0, 1), "01");
  EXPECT_THROW(g.grid->Columns("no_existe"), std::out_of_range);
}

// A picture item shows its picture and no text; a value no item matches shows its text alone.
TEST(UiListGrid, PictureItemsShowAPictureInPlaceOfTheValue) {
  Grid g;
  // The two differ in size and colour, so a picture shown in the wrong row is noticed.
  QPixmap seis(25, 18), uno(16, 16);
  seis.fill(Qt::green);
  uno.fill(Qt::blue);
  auto& tipo = g.grid->Columns("tip_documento");
  tipo.AddValueItem(6, seis);
  tipo.AddValueItem(QString("1"), uno);

  EXPECT_EQ(g.grid->CellText(0, 0), "");
  EXPECT_EQ(g.grid->CellPicture(0, 0).size(), QSize(25, 18));
  // QPixmap has no comparison by content, so both sides are turned into images.
  EXPECT_EQ(g.grid->CellPicture(0, 0).toImage(), seis.toImage());
  EXPECT_EQ(g.grid->CellPicture(1, 0).toImage(), uno.toImage());
  EXPECT_EQ(g.grid->CellText(2, 0), "99");
  EXPECT_TRUE(g.grid->CellPicture(2, 0).isNull());
  EXPECT_TRUE(g.grid->CellPicture(0, 3).isNull()) << "a column without items shows no picture";
  EXPECT_EQ(g.grid->CellValue(0, 0), "6") << "the stored value stays";
  tipo.ClearValueItems();
  EXPECT_TRUE(g.grid->CellPicture(0, 0).isNull());
  EXPECT_EQ(g.grid->CellText(0, 0), "6");
}

// A column's picture formats dates in either form a cell holds them; other texts are left alone.
TEST(UiListGrid, DatePicturesFormatTheDatesOfAColumn) {
  Grid g;
  auto& nombre = g.grid->Columns("Nombre");
  nombre.SetNumberFormat("dd/mm/yyyy");
  struct Caso {
    QString stored;
    std::string shown;
  };
  // Dates are read day first, so "5/3/2010" is the fifth of March. 31/02/2010 is no date of the
  // calendar and stays as it was stored.
  for (const Caso& c : {Caso{"2010-03-05 14:20:00", "05/03/2010"}, Caso{"2010-03-05", "05/03/2010"},
                        Caso{"5/3/2010", "05/03/2010"}, Caso{"05/03/2010 14:20:00", "05/03/2010"},
                        Caso{"", ""}, Caso{"31/02/2010", "31/02/2010"}, Caso{"ACME", "ACME"}}) {
    // Each pass resets the model, so the picture set once on the column must also outlive the
    // reset.
    g.model.Set({{"6", "01", "1", c.stored}});
    EXPECT_EQ(g.grid->CellText(0, 3), c.shown) << c.stored.toStdString();
  }
  // Minutes are written nn because mm is the month; the nine seconds of the value are dropped, as
  // the picture does not ask for them.
  nombre.SetNumberFormat("yyyymmdd hh:nn");
  g.model.Set({{"6", "01", "1", "05/03/2010 14:20:09"}});
  EXPECT_EQ(g.grid->CellText(0, 3), "20100305 14:20");
}

TEST(UiListGrid, CurrentRowValuesAndRowColChange) {
  Grid g;
  std::vector<std::pair<int, int>> changes;
  // The arguments name the cell that was left, not the one entered: going from row 0 to 2 and then
  // to 1 records {0, 0} and {2, 0}.
  g.grid->RowColChange = [&](int lastRow, int lastCol) { changes.emplace_back(lastRow, lastCol); };
  EXPECT_EQ(g.grid->RowCount(), 3);
  EXPECT_EQ(g.grid->Row(), 0) << "a new source puts the grid on its first row";
  // Column 0 is hidden, yet it stays the current column and is still reported as 0 in both
  // changes.
  g.grid->Columns("tip_documento").SetVisible(false);
  g.grid->SetRow(2);
  EXPECT_EQ(g.grid->Columns("Nombre").Value(), "Otro");
  g.grid->SetRow(1);
  EXPECT_EQ(g.grid->Columns("monto").Value(), "-7");
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0, 0}, {2, 0}})) << "raised at once, with the cell left";
  // -1 is accepted and means no current row, so column values read empty; 3, one past the last
  // row, throws.
  g.grid->SetRow(-1);
  EXPECT_EQ(g.grid->Columns("Nombre").Value(), "");
  EXPECT_THROW(g.grid->SetRow(3), std::out_of_range);
}

TEST(UiListGrid, ColumnSettingsSurviveTheModelBeingReadAgain) {
  Grid g;
  auto& nombre = g.grid->Columns("nombre");
  nombre.SetCaption("Razón social");
  nombre.SetWidth(1440);
  nombre.SetFooterText("Total");
  g.grid->Columns("cod_activo").SetVisible(false);
  g.grid->Columns("tip_documento").AddValueItem(6, "RUC");
  g.grid->SetColumnFooters(true);

  g.model.Set({{"6", "05", "1", "Nuevo"}});  // a requery
  // Compares addresses: a reference taken from Columns must stay usable after a requery, so the
  // column objects have to be kept and not built again.
  EXPECT_EQ(&g.grid->Columns("nombre"), &nombre);
  EXPECT_EQ(nombre.Caption(), "Razón social");
  // The test's own model answers "Nombre" whatever the caption, so the grid's model must be a
  // different one that puts captions over it.
  EXPECT_EQ(g.grid->model()->headerData(3, Qt::Horizontal).toString(), "Razón social");
  // 1440 twips are one inch. The pixels depend on the screen, so the expected width goes through
  // the same conversion.
  EXPECT_EQ(g.grid->columnWidth(3), ui::TwipsToPixelsX(1440));
  EXPECT_EQ(nombre.Width(), 1440);
  EXPECT_EQ(nombre.FooterText(), "Total");
  EXPECT_TRUE(g.grid->isColumnHidden(1));
  EXPECT_FALSE(g.grid->Columns("cod_activo").Visible());
  EXPECT_EQ(g.grid->CellText(0, 0), "RUC");
  EXPECT_EQ(g.grid->Row(), 0);
  EXPECT_EQ(g.grid->Columns("Nombre").Value(), "Nuevo");
}

// A heading fits the bold font of its own header, whether its caption was measured ahead
// (MeasureCaptions, kept for every grid) or when the column was captioned: a narrow column
// widens to the caption's narrowest split in that font.
TEST(UiListGrid, AHeadingFitsItsOwnHeaderFontWhetherMeasuredAheadOrWhenCaptioned) {
  const QString titulo = "Razón social del proveedor";
  // Returns the width that the narrow column ends up with, using a new grid each time. The font is
  // set before measuring or captioning, since both have to use it.
  const auto ancho = [&](int puntos, bool antes) {
    Grid g;
    QFont letra = g.grid->horizontalHeader()->font();
    letra.setPointSize(puntos);
    g.grid->horizontalHeader()->setFont(letra);
    if (antes) g.grid->MeasureCaptions({titulo.toStdString()});
    auto& nombre = g.grid->Columns("nombre");
    nombre.SetWidth(15);  // narrower than any heading
    nombre.SetCaption(titulo.toStdString());
    return g.grid->columnWidth(3);
  };
  const int pequena = ancho(8, true);
  EXPECT_EQ(ancho(8, false), pequena);
  // Size 20 runs first without measuring ahead, after size 8 was measured. If the kept
  // measurements ignored the font, the smaller width would be used here and the last check would
  // fail.
  const int grande = ancho(20, false);
  EXPECT_EQ(ancho(20, true), grande);
  EXPECT_GT(grande, pequena);
}

}  // namespace
