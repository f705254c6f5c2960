/*
 * Shows a table model read-only, keeping each column's caption, width, number or date picture,
 * value items and footer outside the model. SetSource puts the model under a proxy, and
 * SyncColumns matches its header names to the remembered columns, at once and again when the model
 * resets or its columns or headings change. Setters store their value in the column, then call
 * ApplyColumn for layout or RefreshColumn for cell contents; painting pulls the texts back through
 * the proxy. Layout asked for while the grid is hidden or a batch is open only sets a flag,
 * answered later.
 */
#include "list_grid.h"

#include <QHash>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "twips.h"
#include "vb.h"

namespace ui {
namespace {

QString ToQ(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Decides how Match compares a value item: these types by numeric value, everything else (text and
// booleans included) by its text.
bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
  }
}


// A date as a cell holds it: the stored form "yyyy-mm-dd[ hh:nn:ss]", or the shown form
// "dd/mm/yyyy" with or without " hh:nn:ss".
std::optional<vb::Date> DateOf(std::string_view text) {
  if (auto stored = vb::ParseStored(text)) return stored;
  const std::size_t blank = text.find(' ');
  auto date = vb::ParseDmy(text.substr(0, blank));
  if (!date || blank == std::string_view::npos) return date;
  // Only the time of this parse is used; the fixed date in front completes the stored form.
  // "05/03/2024 14:30:00" takes its day from ParseDmy and its time from here, and a tail that does
  // not parse makes the whole text no date.
  const auto time = vb::ParseStored("1900-01-01 " + std::string(text.substr(blank + 1)));
  if (!time) return std::nullopt;
  date->hour = time->hour;
  date->minute = time->minute;
  date->second = time->second;
  return date;
}

// A caption measured in a header's bold font: its width on one line and its split on two lines
// that needs the least width. Kept for the process by font, resolution and caption: the same
// caption in the same font measures the same in every grid.
struct MedidaTitulo {
  int one_line = 0;
  // False for a caption of fewer than two words; two_lines is then the caption itself and
  // two_lines_width equals one_line.
  bool splits = false;
  QString two_lines;
  int two_lines_width = 0;
};

// The reference points into the hash, where a later insertion can move the entry, so a caller
// copies what it needs before measuring another caption.
const MedidaTitulo& MideTitulo(const QHeaderView& header, const QString& caption) {
  static QHash<QString, MedidaTitulo> medidas;
  QFont letra = header.font();
  letra.setBold(true);
  // The separators keep neighbouring parts from running together: without them a resolution of 96
  // with caption "1 A" and one of 961 with caption " A" would share a key.
  const QString clave = letra.key() + QChar(0x1f) + QString::number(header.logicalDpiX()) + QChar(0x1f) +
                        QString::number(header.logicalDpiY()) + QChar(0x1f) + caption;
  if (auto it = medidas.constFind(clave); it != medidas.constEnd()) return *it;
  const QFontMetrics medida(letra, &header);
  MedidaTitulo m;
  m.one_line = medida.horizontalAdvance(caption);
  const QStringList words = caption.simplified().split(QLatin1Char(' '));
  m.splits = words.size() >= 2;
  QString best = caption;
  int narrowest = m.one_line;
  // The first k words go on the first line and the longer line gives the width. With words 40, 15
  // and 25 wide and blanks of 5, the splits need 45 and 60, so the first is kept against 90 on one
  // line. The test against the caption takes the first split even when it is no narrower.
  for (qsizetype k = 1; m.splits && k < words.size(); ++k) {
    const QString first = words.mid(0, k).join(QLatin1Char(' '));
    const QString second = words.mid(k).join(QLatin1Char(' '));
    const int ancho = std::max(medida.horizontalAdvance(first), medida.horizontalAdvance(second));
    if (ancho < narrowest || best == caption) {
      narrowest = ancho;
      best = first + QLatin1Char('\n') + second;
    }
  }
  m.two_lines = best;
  m.two_lines_width = narrowest;
  return *medidas.insert(clave, std::move(m));
}

}  // namespace

// The grid's view of the source: cells show their value items or their formatted numbers,
// headers their captions, and nothing is editable.
class ListGrid::Presenter : public QIdentityProxyModel {
 public:
  explicit Presenter(ListGrid* grid) : QIdentityProxyModel(grid), grid_(grid) {}

  QVariant data(const QModelIndex& index, int role) const override {
    const bool shown = role == Qt::DisplayRole || role == Qt::DecorationRole;
    // The column list can lag behind the model while a reset or a column change is being passed
    // on, and Columns(int) throws beyond its end, so such cells fall back to the source's own
    // data.
    if (!shown || !index.isValid() || index.column() >= grid_->ColumnCount())
      return QIdentityProxyModel::data(index, role);
    // Text and picture both start from the source's display text; a decoration supplied by the
    // source itself is not shown.
    const QString stored = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
    const GridColumn& column = grid_->Columns(index.column());
    if (role == Qt::DisplayRole) return column.Display(stored);
    const QPixmap picture = column.Picture(stored);
    return picture.isNull() ? QVariant() : QVariant(picture);
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < grid_->ColumnCount()) {
      const GridColumn& column = grid_->Columns(section);
      // The wrapped heading comes first. A caption deliberately set to "" leaves heading_ empty
      // and is caught by the next test, so the header is blank instead of showing the model's
      // name.
      if (!column.heading_.isEmpty()) return column.heading_;
      if (column.has_caption_) return ToQ(column.caption_);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
  }
  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
  }

 private:
  ListGrid* grid_;
};

// The footer texts, one under each shown column.
class ListGrid::Footer : public QWidget {
 public:
  explicit Footer(ListGrid* grid) : QWidget(grid), grid_(grid) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QHeaderView* header = grid_->horizontalHeader();
    for (int i = 0; i < grid_->ColumnCount(); ++i) {
      if (header->isSectionHidden(i)) continue;
      // The viewport position already accounts for horizontal scrolling, so each text stays under
      // its column; the constructor repaints the bar on every scroll and resize for that reason.
      const QRect cell(header->sectionViewportPosition(i), 0, header->sectionSize(i), height());
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
      painter.drawText(cell.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       ToQ(grid_->Columns(i).FooterText()));
    }
  }

 private:
  ListGrid* grid_;
};

GridColumn::GridColumn(ListGrid* grid, std::string name, int index)
    : grid_(grid), name_(std::move(name)), upper_name_(vb::UCase(name_)), index_(index) {}

// Gives the caption unwrapped, without the line break that heading_ may hold.
std::string GridColumn::Caption() const {
  if (has_caption_) return caption_;
  const QAbstractItemModel* source = grid_->source_;
  return source != nullptr ? source->headerData(index_, Qt::Horizontal).toString().toStdString() : name_;
}

void GridColumn::SetCaption(std::string_view caption) {
  caption_ = caption;
  has_caption_ = true;
  grid_->ApplyColumn(*this);
  grid_->horizontalHeader()->headerDataChanged(Qt::Horizontal, index_, index_);
}

// Returns the design width when one was set, even if ApplyColumn had to show the column wider for
// its heading or footer.
int GridColumn::Width() const {
  return width_twips_ >= 0 ? width_twips_ : PixelsToTwipsX(grid_->horizontalHeader()->sectionSize(index_));
}

void GridColumn::SetWidth(int twips) {
  // Negative widths become 0 because -1 in width_twips_ marks a column that has no design width.
  width_twips_ = twips < 0 ? 0 : twips;
  grid_->ApplyColumn(*this);
}

void GridColumn::SetVisible(bool on) {
  visible_ = on;
  grid_->ApplyColumn(*this);
}

void GridColumn::SetNumberFormat(std::string_view picture) {
  number_format_ = picture;
  grid_->RefreshColumn(*this);
}

void GridColumn::SetFooterText(std::string_view text) {
  footer_ = text;
  grid_->ApplyColumn(*this);
}

void GridColumn::AddValueItem(const QVariant& value, std::string_view display) {
  items_.push_back({value, ToQ(display), QPixmap()});
  grid_->RefreshColumn(*this);
}

void GridColumn::AddValueItem(const QVariant& value, const QPixmap& picture) {
  items_.push_back({value, QString(), picture});
  grid_->RefreshColumn(*this);
}

void GridColumn::ClearValueItems() {
  items_.clear();
  grid_->RefreshColumn(*this);
}

// Items are tried in the order they were added and the first match wins, so a later duplicate has
// no effect. A numeric item 1 matches any text that ToNumber reads as 1, a text item "1" only "1".
// The pointer is good only until items are added or cleared.
const GridColumn::ValueItem* GridColumn::Match(const QString& stored) const {
  const std::string text = stored.toStdString();
  for (const ValueItem& item : items_) {
    if (IsNumber(item.value)) {
      const auto number = vb::ToNumber(text);
      if (number && *number == item.value.toDouble()) return &item;
    } else if (item.value.toString() == stored) {
      return &item;
    }
  }
  return nullptr;
}

QString GridColumn::Display(const QString& stored) const {
  // A value item goes before the number format, and one made with a picture has an empty text, so
  // its cell shows the picture alone.
  if (const ValueItem* item = Match(stored)) return item->display;
  if (number_format_.empty()) return stored;
  const std::string text = stored.toStdString();
  if (const auto date = DateOf(text)) return ToQ(vb::FormatDate(*date, number_format_));
  return ToQ(vb::Format(std::string_view(text), number_format_));
}

QPixmap GridColumn::Picture(const QString& stored) const {
  const ValueItem* item = Match(stored);
  return item != nullptr ? item->picture : QPixmap();
}

std::string GridColumn::Value() const { return grid_->CellValue(grid_->Row(), index_); }

std::string GridColumn::Text() const { return grid_->CellText(grid_->Row(), index_); }

ListGrid::ListGrid(QWidget* parent)
    : KeyedControl<QTableView>(parent), presenter_(new Presenter(this)), footer_bar_(new Footer(this)) {
  setModel(presenter_);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(false);
  footer_bar_->hide();
  // setModel installs a new selection model, so this connection has to follow it. It survives
  // SetSource, which changes the proxy's source and not the view's model. With no previous cell
  // the handler receives -1, -1.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex&, const QModelIndex& previous) {
            if (RowColChange) RowColChange(previous.row(), previous.column());
          });
  connect(horizontalHeader(), &QHeaderView::sectionResized, footer_bar_, [this] { footer_bar_->update(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_bar_, [this] { footer_bar_->update(); });
}

ListGrid::~ListGrid() = default;

void ListGrid::SetSource(QAbstractItemModel* source) {
  // Without this, a replaced model destroyed later would clear source_ and the columns of its
  // successor.
  if (source_ != nullptr) disconnect(source_, nullptr, this, nullptr);
  source_ = source;
  // Set before the connections below, so that the proxy handles a signal of the source first and
  // already reports the new rows when SyncColumns and SetRow run.
  presenter_->setSourceModel(source);
  if (source != nullptr) {
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
      SyncColumns();
      if (RowCount() > 0) SetRow(0);
    });
    connect(source, &QAbstractItemModel::columnsInserted, this, [this] { SyncColumns(); });
    connect(source, &QAbstractItemModel::columnsRemoved, this, [this] { SyncColumns(); });
    connect(source, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation orientation, int, int) {
      if (orientation == Qt::Horizontal) SyncColumns();
    });
    // The model is already being torn down here, so it is only forgotten. The settings stay in
    // known_ for the next source.
    connect(source, &QObject::destroyed, this, [this] {
      source_ = nullptr;
      columns_.clear();
    });
  }
  SyncColumns();
  if (RowCount() > 0) SetRow(0);
}

// Columns are found again by upper-case name and take their new position, so after "Id, Name"
// becomes "NAME, Id" the width of Name moves to index 0. known_ owns them through pointers and
// never drops one here, so a GridColumn reference stays valid, though its index is stale while the
// model lacks that name.
void ListGrid::SyncColumns() {
  columns_.clear();
  const int count = source_ != nullptr ? source_->columnCount() : 0;
  for (int i = 0; i < count; ++i) {
    const std::string name = source_->headerData(i, Qt::Horizontal).toString().toStdString();
    const std::string upper = vb::UCase(name);
    auto known = std::find_if(known_.begin(), known_.end(),
                              [&](const std::unique_ptr<GridColumn>& c) { return c->upper_name_ == upper; });
    if (known == known_.end()) {
      known_.push_back(std::unique_ptr<GridColumn>(new GridColumn(this, name, i)));
      known = std::prev(known_.end());
    }
    (*known)->index_ = i;
    columns_.push_back(known->get());
  }
  // Applied in a second pass because header updates read back through the presenter, which needs
  // the whole column list in place.
  for (GridColumn* column : columns_) ApplyColumn(*column);
}

// The caption on the fewest lines (one or two) that fit `width`; when none fits, on the two
// lines of the narrowest split. Also gives the width of its longest line.
QString ListGrid::Heading(GridColumn& column, const QString& caption, int width, int& needed) const {
  GridColumn::Measure& m = column.measure_;
  // The sections of the selected columns show in bold: the caption fits in bold.
  if (!m.measured || m.caption != caption || m.font != horizontalHeader()->font()) {
    m.measured = true;
    m.caption = caption;
    m.font = horizontalHeader()->font();
    const MedidaTitulo& medida = MideTitulo(*horizontalHeader(), caption);
    m.one_line = medida.one_line;
    m.splits = medida.splits;
    m.two_lines = medida.two_lines;
    m.two_lines_width = medida.two_lines_width;
  }
  // With 90 needed on one line and 45 on two, a width of 100 keeps one line, 60 takes two, and 30
  // also takes two but reports 45, from which ApplyColumn widens the column.
  if (m.one_line <= width || !m.splits) {
    needed = m.one_line;
    return caption;
  }
  needed = m.two_lines_width;
  return m.two_lines;
}

void ListGrid::MeasureCaptions(const std::vector<std::string>& captions) const {
  for (const std::string& caption : captions) MideTitulo(*horizontalHeader(), ToQ(caption));
}

void ListGrid::ApplyColumn(GridColumn& column) {
  // Hiding comes first: a hidden section reports size 0, so a hidden column without a design width
  // skips all measuring below.
  setColumnHidden(column.index_, !column.visible_);
  // The design width, or the one the column has; a column made 0 wide stays hidden that way.
  int width = column.width_twips_ >= 0 ? TwipsToPixelsX(column.width_twips_) : horizontalHeader()->sectionSize(column.index_);
  QHeaderView* header = horizontalHeader();
  const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2;
  const QString caption =
      column.has_caption_ ? ToQ(column.caption_)
                          : (source_ != nullptr ? source_->headerData(column.index_, Qt::Horizontal).toString() : QString());
  int needed = 0;
  const QString heading = width > 0 ? Heading(column, caption, width - margins, needed) : caption;
  GridColumn::Measure& m = column.measure_;
  if (width > 0 && (m.footer_width < 0 || m.footer != column.footer_ || m.footer_font != font())) {
    m.footer = column.footer_;
    m.footer_font = font();
    m.footer_width = fontMetrics().horizontalAdvance(ToQ(column.footer_));
  }
  // At width 50 with margins of 10, a caption needing 45 on its two lines and a footer of 30 give
  // max(50, 55, 38) = 55. The design width is left alone, but a column without one starts from its
  // widened size next time and so does not shrink back.
  if (width > 0) width = std::max({width, needed + margins, m.footer_width + 8});
  if (heading != column.heading_) {
    // Stored before the header is told, because the header reads the heading back through the
    // presenter.
    column.heading_ = heading;
    header->headerDataChanged(Qt::Horizontal, column.index_, column.index_);
  }
  // A hidden column without a design width has 0 on both sides of the comparison, so it is not
  // resized and keeps the size Qt restores when it is shown.
  if (column.width_twips_ >= 0 || width != header->sectionSize(column.index_)) setColumnWidth(column.index_, width);
  footer_bar_->update();
}

int ListGrid::ContentWidth() const {
  // Room for the scroll bar is counted whether or not it shows, so the width does not depend on
  // the number of rows.
  int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
  if (!verticalHeader()->isHidden()) width += verticalHeader()->sizeHint().width();
  const QHeaderView* header = horizontalHeader();
  for (int i = 0; i < header->count(); ++i) {
    if (!header->isSectionHidden(i)) width += header->sectionSize(i);
  }
  return width;
}

// Announces the change from the proxy, since the source's data is the same and only its
// presentation differs. With no rows there is no valid index range to announce.
void ListGrid::RefreshColumn(const GridColumn& column) {
  const int rows = presenter_->rowCount();
  if (rows > 0) {
    emit presenter_->dataChanged(presenter_->index(0, column.index_), presenter_->index(rows - 1, column.index_),
                                 {Qt::DisplayRole, Qt::DecorationRole});
  }
}

void ListGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  KeyedControl<QTableView>::mouseDoubleClickEvent(event);
  if (DblClick) DblClick();
}

int ListGrid::RowCount() const { return presenter_->rowCount(); }

int ListGrid::Row() const { return currentIndex().isValid() ? currentIndex().row() : -1; }

int ListGrid::Col() const { return currentIndex().isValid() ? currentIndex().column() : -1; }

void ListGrid::SetRow(int row) {
  if (row < -1 || row >= RowCount()) throw std::out_of_range("grid row out of range");
  if (row == -1) {
    setCurrentIndex(QModelIndex());
    return;
  }
  // The current column is kept; without one the first shown column is taken, and column 0 if all
  // are hidden. Moving the current cell raises RowColChange before this returns.
  int column = Col();
  for (int i = 0; column < 0 && i < ColumnCount(); ++i) {
    if (!isColumnHidden(i)) column = i;
  }
  setCurrentIndex(presenter_->index(row, column < 0 ? 0 : column));
}

// Searches the present model's columns only: a name remembered from an earlier model still throws.
GridColumn& ListGrid::Columns(std::string_view name) {
  const std::string upper = vb::UCase(name);
  for (GridColumn* column : columns_) {
    if (column->upper_name_ == upper) return *column;
  }
  throw std::out_of_range("the grid has no column " + std::string(name));
}

GridColumn& ListGrid::Columns(int index) {
  if (index < 0 || index >= ColumnCount()) throw std::out_of_range("grid column out of range");
  return *columns_[static_cast<std::size_t>(index)];
}

void ListGrid::SetColumnFooters(bool on) {
  footers_ = on;
  updateGeometries();
}

std::string ListGrid::CellValue(int row, int column) const {
  if (source_ == nullptr || row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
  // Reads the source directly, past value items and number formats; CellText goes through the
  // presenter to get them.
  return source_->data(source_->index(row, column)).toString().toStdString();
}

std::string ListGrid::CellText(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
  return presenter_->data(presenter_->index(row, column), Qt::DisplayRole).toString().toStdString();
}

QPixmap ListGrid::CellPicture(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return {};
  return presenter_->data(presenter_->index(row, column), Qt::DecorationRole).value<QPixmap>();
}

ListGrid::GeometryBatch::GeometryBatch(ListGrid& grid) : grid_(grid) { ++grid_.batches_; }

ListGrid::GeometryBatch::~GeometryBatch() {
  // With two nested batches the inner end takes the count from 2 to 1 and returns, and the outer
  // one lays out once. For a hidden grid the flag stays set for showEvent.
  if (--grid_.batches_ > 0 || !grid_.geometry_pending_ || !grid_.isVisible()) return;
  grid_.geometry_pending_ = false;
  grid_.updateGeometries();
  grid_.viewport()->update();
}

void ListGrid::showEvent(QShowEvent* event) {
  KeyedControl<QTableView>::showEvent(event);
  if (!geometry_pending_ || batches_ > 0) return;
  // Qt already counts the grid as visible during its show event, so updateGeometries passes its
  // own visibility test and does not set the flag again.
  geometry_pending_ = false;
  updateGeometries();
  viewport()->update();
}

void ListGrid::updateGeometries() {
  // A grid out of view (on a tab page not shown, or in a window not shown yet) measures its
  // headings and places its footer when it comes into view (showEvent): a column resized, a
  // caption changed or the rows read again would otherwise measure every heading of a grid
  // that nothing paints.
  if (batches_ > 0 || !isVisible()) {
    geometry_pending_ = true;
    return;
  }
  // Changing the viewport margins resizes the viewport, which can call this method again; the flag
  // stops that recursion.
  if (placing_footer_) return;
  placing_footer_ = true;
  KeyedControl<QTableView>::updateGeometries();
  const int height = footers_ ? fontMetrics().height() + 6 : 0;
  const QMargins margins = viewportMargins();
  // The base layout has just set the margins for the row and column headers, so the footer's strip
  // is added after it and the other three are passed on unchanged.
  if (margins.bottom() != height) setViewportMargins(margins.left(), margins.top(), margins.right(), height);
  if (footers_) {
    const QRect area = viewport()->geometry();
    // QRect::bottom() is the last row inside the area: a viewport at top 20 and 100 high ends at
    // 119, so the footer starts at 120.
    footer_bar_->setGeometry(area.left(), area.bottom() + 1, area.width(), height);
    footer_bar_->show();
    footer_bar_->update();
  } else {
    footer_bar_->hide();
  }
  placing_footer_ = false;
}

}  // namespace ui
