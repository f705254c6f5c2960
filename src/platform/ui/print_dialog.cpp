/*
 * Lets the user pick a printer and moves it, as the dialog set it up, into a PainterSink; both
 * early exits return a null pointer with their status.
 */
#include "print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <utility>

namespace print {

Opened OpenWithDialog(QWidget* parent) {
  if (QPrinterInfo::availablePrinters().isEmpty()) return {nullptr, {Status::NoPrinter, 0, {}}};
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), parent);
  if (dialog.exec() != QDialog::Accepted) return {nullptr, {Status::Cancelled, 0, {}}};
  return {std::make_unique<PainterSink>(std::move(printer)), {}};
}

}  // namespace print
