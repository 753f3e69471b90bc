#include "platform/report/PreviewSettings.h"

#include <QPrinter>

namespace brov::report {

PreviewSettings::PreviewSettings() = default;
PreviewSettings::~PreviewSettings() = default;

QPrinter& PreviewSettings::printer()
{
    // Made late: a printer asks the print system for its printers, which a
    // page that is never printed has no need of.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

} // namespace brov::report
