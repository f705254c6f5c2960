// A sink that keeps every drawn item, page by page, for tests to look at.
#pragma once

#include <optional>
#include <vector>

#include "printer.h"

namespace print {

class RecordingSink final : public Sink {
 public:
  struct Item {
    enum class Kind { Text, Line, Box };
    Kind kind = Kind::Text;
    std::string text;  // texts
    QPointF at;        // the text's top left, a line's start, a box's first corner
    QPointF to;        // a line's end, a box's other corner
    TextFont font;     // texts
    int width = 0;     // lines and boxes, in device pixels
  };
  struct Page {
    Orientation orientation = Orientation::Portrait;
    std::vector<Item> items;
  };
  using Document = std::vector<Page>;

  // The printable area in portrait, in twips, and the resolution measurements are made at.
  explicit RecordingSink(QSizeF portraitTwips = {11520, 15120}, int dpi = 600);

  // Makes the next EndDoc fail with this outcome (a printer that refuses the job).
  void FailNextEndDoc(Result failure) { failure_ = std::move(failure); }

  // The documents ended so far, and the pages of the one being drawn.
  const std::vector<Document>& Documents() const { return documents_; }
  const Document& Current() const { return current_; }

  int Resolution() const override { return dpi_; }
  QSizeF PrintableTwips() const override;
  void SetOrientation(Orientation orientation) override;
  Orientation CurrentOrientation() const override { return orientation_; }
  void Text(QPointF at, std::string_view text, const TextFont& font) override;
  void Line(QPointF from, QPointF to, int width) override;
  void Box(QPointF corner1, QPointF corner2, int width) override;
  void NewPage() override;
  Result EndDoc() override;

 private:
  QSizeF portrait_;
  int dpi_;
  Orientation orientation_ = Orientation::Portrait;
  std::optional<Result> failure_;
  Document current_;
  std::vector<Document> documents_;
};

}  // namespace print
