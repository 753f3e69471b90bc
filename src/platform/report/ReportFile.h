#pragma once
// Report files: the pages of a preview saved with everything needed to show and
// print them again, pictures included (as the bytes of the files they came
// from, decoded again by the picture loader when the file is read).
//
// The form is our own: a JSON document {"format": "brovantide-report",
// "version": 1, "pictures": [...], "pages": [...]}. Reading checks every value's
// type and range, so a damaged or hostile file raises brov::Error ("Report file
// is not valid", or a picture's own error) and never more.

#include "platform/report/Page.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace brov::report {

inline constexpr int kReportFileVersion = 1;

QByteArray saveReport(const std::vector<Page>& pages);
std::vector<Page> parseReport(const QByteArray& bytes);

// Raise "Unable to write to %s" and "Cannot open file "%s""; a file that
// opens but holds no valid report raises parseReport's error followed by
// " in " and the file's path.
void saveReportFile(const std::vector<Page>& pages, const QString& path);
std::vector<Page> loadReportFile(const QString& path);

} // namespace brov::report
