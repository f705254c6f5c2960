/*
 * Turns a file path or a text into a QUrl and passes it to one process-wide handler, which can be
 * replaced.
 */
#include "opener.h"

#include <QDesktopServices>
#include <QFile>
#include <QString>
#include <QUrl>
#include <system_error>
#include <utility>

namespace desktop {
namespace {

UrlOpener& Installed() {
  // Built at first use, so other static initialisers may already call it.
  static UrlOpener opener;
  return opener;
}

bool Open(const QUrl& url) {
  const UrlOpener& opener = Installed();
  return opener ? opener(url) : QDesktopServices::openUrl(url);
}

}  // namespace

UrlOpener SetUrlOpener(UrlOpener opener) { return std::exchange(Installed(), std::move(opener)); }

bool OpenHelpFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  // A relative path would give a file URL that doesn't name its folder.
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) return false;
  return Open(QUrl::fromLocalFile(QFile::decodeName(absolute.c_str())));
}

bool OpenUrl(std::string_view url) {
  const QUrl address(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
  // "localhost" parses as valid but has no scheme, so it is relative and refused.
  if (!address.isValid() || address.isRelative()) return false;
  return Open(address);
}

}  // namespace desktop
