// A read-only list grid over any table model (the program's query model is the usual one).
// Columns are addressed by the model's column names, without regard to case. Per column: a
// caption, a width in twips, hidden or shown, a list of value items (a stored value shown
// as a text or as a picture), a picture for the shown numbers (vb::Format) or dates
// (vb::FormatDate), and a footer text.
// Row is the current row, 0-based, -1 when there is none; RowColChange(lastRow, lastCol) is
// raised at once whenever the current cell moves; DblClick on a double click. Tab and Enter
// are left to the window (Tab leaves the grid), so that Enter as Tab works on it as on any
// control.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QTableView>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "control.h"

class QAbstractItemModel;

namespace ui {

class ListGrid;

class GridColumn {
 public:
  const std::string& Name() const { return name_; }
  int ColIndex() const { return index_; }

  std::string Caption() const;
  void SetCaption(std::string_view caption);
  // In twips: the design width. The column shows at least as wide as its heading needs: a
  // caption wider than the column wraps on two lines, and the column widens to the longer.
  int Width() const;
  void SetWidth(int twips);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  // The picture of the shown values: a stored date ("dd/mm/yyyy" with or without the time,
  // or "yyyy-mm-dd hh:nn:ss") is shown with it as a date picture, any other value as a number
  // picture (a text that is no number stays as it is).
  const std::string& NumberFormat() const { return number_format_; }
  void SetNumberFormat(std::string_view picture);
  const std::string& FooterText() const { return footer_; }
  void SetFooterText(std::string_view text);

  // Value items: a cell whose stored value equals `value` shows `display`. A numeric value
  // (a number QVariant) matches a cell whose stored text is that number; any other value
  // matches the same text.
  void AddValueItem(const QVariant& value, std::string_view display);
  // A value item that shows `picture` and no text; a stored value that no item matches shows
  // as it is, without a picture.
  void AddValueItem(const QVariant& value, const QPixmap& picture);
  void ClearValueItems();
  int ValueItemCount() const { return static_cast<int>(items_.size()); }

  // The stored value, as text, and the shown text of the column in the current row; "" when
  // there is no current row.
  std::string Value() const;
  std::string Text() const;

  // The shown text and the picture (null when none) of a stored value.
  QString Display(const QString& stored) const;
  QPixmap Picture(const QString& stored) const;

 private:
  friend class ListGrid;
  GridColumn(ListGrid* grid, std::string name, int index);

  struct ValueItem {
    QVariant value;
    QString display;
    QPixmap picture;
  };
  const ValueItem* Match(const QString& stored) const;

  ListGrid* grid_;
  std::string name_;
  std::string upper_name_;  // the name in capitals: names are compared without regard to case
  int index_;
  std::string caption_;
  bool has_caption_ = false;
  bool visible_ = true;
  int width_twips_ = -1;
  QString heading_;  // the caption as the heading shows it, on one or two lines
  // The caption and footer as last measured, in the fonts they were measured in: the caption's
  // width on one line and its split on two lines that needs the least width (whatever the
  // column's width, the heading is one of the two), the footer's width. A column applied again
  // with the same caption, footer and fonts measures nothing again.
  struct Measure {
    QString caption;
    QFont font;
    bool measured = false;
    int one_line = 0;
    bool splits = false;  // two words or more
    QString two_lines;
    int two_lines_width = 0;
    std::string footer;
    QFont footer_font;
    int footer_width = -1;
  } measure_;
  std::string number_format_;
  std::string footer_;
  std::vector<ValueItem> items_;
};

class ListGrid : public KeyedControl<QTableView> {
 public:
  explicit ListGrid(QWidget* parent = nullptr);
  ~ListGrid() override;

  // Shows the rows of `source` (not owned; it must outlive the grid or be replaced first).
  // Settings of columns whose names the new model has again are kept.
  void SetSource(QAbstractItemModel* source);
  QAbstractItemModel* Source() const { return source_; }
  // Measures these captions in the header's font now (they are kept by font and caption for
  // every grid): a window built ahead of its first use has its columns' headings measured
  // before they are shown.
  void MeasureCaptions(const std::vector<std::string>& captions) const;

  int RowCount() const;
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  int Row() const;
  // -1..RowCount()-1; std::out_of_range otherwise.
  void SetRow(int row);
  int Col() const;

  // std::out_of_range for a name or index the model does not have.
  GridColumn& Columns(std::string_view name);
  GridColumn& Columns(int index);

  // The width that shows every visible column side by side, with the row header, the frame and
  // room for a vertical scroll bar: what a window sized to its list asks for the grid.
  int ContentWidth() const;

  bool ColumnFooters() const { return footers_; }
  void SetColumnFooters(bool on);

  // The stored text and the shown text of a cell; "" outside the rows.
  std::string CellValue(int row, int column) const;
  std::string CellText(int row, int column) const;
  // The picture a cell shows; a null pixmap when none or outside the rows.
  QPixmap CellPicture(int row, int column) const;

  // While one lives, the grid's geometry (its header's size, the footer's place) is laid out
  // once, when the last one ends, however many columns were moved, shown, hidden or captioned
  // meanwhile: each of those otherwise measures every heading again. A grid out of view (on a
  // tab page not shown, or in a window not shown yet), in a batch or not, is laid out only when
  // it comes into view.
  class GeometryBatch {
   public:
    explicit GeometryBatch(ListGrid& grid);
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

   private:
    ListGrid& grid_;
  };

  std::function<void(int lastRow, int lastCol)> RowColChange;
  // A double click anywhere on the grid's rows or empty area.
  std::function<void()> DblClick;

 protected:
  void updateGeometries() override;
  void showEvent(QShowEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  friend class GridColumn;
  class Presenter;
  class Footer;

  void SyncColumns();
  void ApplyColumn(GridColumn& column);
  // The caption of `column` on the fewest lines (one or two) that fit `width`, and the width of
  // its longest line.
  QString Heading(GridColumn& column, const QString& caption, int width, int& needed) const;
  void RefreshColumn(const GridColumn& column);
  void ConnectSelection();

  QAbstractItemModel* source_ = nullptr;
  Presenter* presenter_;
  Footer* footer_bar_;
  // Every column the grid has known, so that a column's settings survive the model being
  // read again; columns_ are those of the model now, in its order.
  std::vector<std::unique_ptr<GridColumn>> known_;
  std::vector<GridColumn*> columns_;
  bool footers_ = false;
  bool placing_footer_ = false;
  int batches_ = 0;               // GeometryBatch scopes open
  bool geometry_pending_ = false;  // a layout was asked for within them
};

}  // namespace ui
