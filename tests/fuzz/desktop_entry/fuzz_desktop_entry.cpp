// Any bytes as a desktop file: an entry that reads gives a command whose
// program is no field code and that hands the path over, whatever the Exec
// line's quotes, escapes and codes.

#include "fuzz/FuzzInputFile.h"
#include "platform/widgets/DesktopEntry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& file = brov::test::writeFuzzInput("fuzz-desktop-entry", data, size);
    const auto entry = brov::widgets::DesktopEntry::read(QString::fromStdString(file));
    if (!entry)
        return 0;
    const QString path = QStringLiteral("/fuzz dir/%f \"q\" $(x).hln");
    const QStringList command = entry->commandFor(path);
    if (command.isEmpty() || command.first().isEmpty() || command.first() == path)
        std::abort();
    bool handedOver = false;
    for (const QString& word : command)
        handedOver = handedOver || word.contains(path);
    if (!handedOver)
        std::abort();
    return 0;
}
