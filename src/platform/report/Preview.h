#pragma once
// Preview of a page: a copy of the page is shown in the preview window, and the
// call returns when that window closes. Meanwhile the event loop runs, so the
// rest of the program stays usable.
//
// While a preview is open, another preview() does not open a second window:
// the open window shows the new copy (from its first page, keeping its zoom),
// comes to the front, and the call returns at once; the earlier call still
// returns when the window closes.

#include "platform/report/Page.h"

#include <vector>

namespace brov::report {

class PreviewWindow;

void preview(const Page& page);
void preview(std::vector<Page> pages);

// The open preview window, or nullptr (for tests and tools).
PreviewWindow* openPreview();
// Closes the open preview window, if any; the waiting preview() call returns
// once control is back in its event loop. For a main window that closes while
// a preview is open, so that no handler of it is left waiting.
void closePreview();

} // namespace brov::report
