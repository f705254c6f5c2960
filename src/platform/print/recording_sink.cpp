/*
 * Records drawn items in memory instead of painting them. Items go to the last page of the current
 * document, which therefore must have at least one page; the constructor and EndDoc both see to
 * that. EndDoc keeps a document only if something was drawn on it.
 */
#include "recording_sink.h"

#include <utility>

namespace print {

RecordingSink::RecordingSink(QSizeF portraitTwips, int dpi) : portrait_(portraitTwips), dpi_(dpi) {
  current_.push_back({orientation_, {}});
}

QSizeF RecordingSink::PrintableTwips() const {
  // The default 11520 x 15120 becomes 15120 x 11520 in landscape.
  return orientation_ == Orientation::Portrait ? portrait_ : portrait_.transposed();
}

void RecordingSink::SetOrientation(Orientation orientation) {
  orientation_ = orientation;
  // A page that already has items keeps its orientation; the new one applies from the next page.
  if (current_.back().items.empty()) current_.back().orientation = orientation;
}

void RecordingSink::Text(QPointF at, std::string_view text, const TextFont& font) {
  current_.back().items.push_back({Item::Kind::Text, std::string(text), at, at, font, 0});
}

void RecordingSink::Line(QPointF from, QPointF to, int width) {
  current_.back().items.push_back({Item::Kind::Line, {}, from, to, {}, width});
}

void RecordingSink::Box(QPointF corner1, QPointF corner2, int width) {
  current_.back().items.push_back({Item::Kind::Box, {}, corner1, corner2, {}, width});
}

void RecordingSink::NewPage() { current_.push_back({orientation_, {}}); }

Result RecordingSink::EndDoc() {
  Document ended = std::exchange(current_, Document{{orientation_, {}}});
  // A planned failure serves once, and the document it refuses is dropped.
  if (failure_) return *std::exchange(failure_, std::nullopt);
  for (const Page& page : ended)
    if (!page.items.empty()) {
      documents_.push_back(std::move(ended));
      return {};
    }
  return {Status::NothingToPrint, 0, {}};
}

}  // namespace print
