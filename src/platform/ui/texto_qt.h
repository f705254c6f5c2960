// The program's texts (UTF-8) as Qt texts.
#pragma once

#include <QString>
#include <string_view>

namespace ui {

inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace ui
