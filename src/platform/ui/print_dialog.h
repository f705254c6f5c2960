// The system's print dialog, which opens the printer object on the printer the user picks.
#pragma once

#include "painter_sink.h"

class QWidget;

namespace print {

// The print dialog on the system's printers: NoPrinter when there is none, Cancelled when the
// user closes the dialog without printing.
Opened OpenWithDialog(QWidget* parent);

}  // namespace print
