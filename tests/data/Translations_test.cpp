// The translations of our windows' texts: every text of the .ts files has a
// finished translation that keeps its placeholders, and the build lays out
// the compiled files in translations/ of the program folder.

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <ostream>

// Test failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    // Starts true because a translation element without a type attribute counts as finished.
    bool finished = true;
};

// Flattens the file into one list in document order. A name element sets the context for every
// message after it, until the next name. Source and translation fill the newest message, so they
// are ignored until a first message element has been seen.
std::vector<Message> readTs(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"message")
            messages.push_back({context, {}, {}, true});
        else if (xml.name() == u"source" && !messages.empty())
            messages.back().source = xml.readElementText();
        else if (xml.name() == u"translation" && !messages.empty()) {
            // Must run before readElementText, which moves the reader past the start tag that
            // holds the attributes. Any type value, not just "unfinished", marks the message as
            // not finished.
            messages.back().finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            messages.back().translation = xml.readElementText();
        }
    }
    // readElementText raises an error on a nested element, and an error also ends the loop above,
    // so a list cut short is reported here.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return messages;
}

// Compares as a set: "%1 of %2" and "%2: %1" match, and a repeated "%1" counts once.
QSet<QString> placeholders(const QString& text)
{
    // The digits are matched greedily, so "%12" is one placeholder, not "%1" followed by a 2.
    static const QRegularExpression re(QStringLiteral("%\\d+"));
    QSet<QString> found;
    for (const auto& m : re.globalMatch(text))
        found.insert(m.captured());
    return found;
}

const char* const kCodes[] = {"es", "pl"};

} // namespace

TEST(Translations, EveryTextHasAFinishedTranslationWithItsPlaceholders)
{
    for (const char* code : kCodes) {
        const QString path = QStringLiteral(BROV_SOURCE_DIR "/data/translations/brovantide_%1.ts").arg(code);
        const auto messages = readTs(path);
        // Without this, an empty list would skip the loop and pass unchecked.
        EXPECT_FALSE(messages.empty()) << code;
        for (const auto& m : messages) {
            SCOPED_TRACE(std::string(code) + ": " + m.context.toStdString() + " \"" + m.source.toStdString() + "\"");
            EXPECT_TRUE(m.finished);
            EXPECT_FALSE(m.translation.isEmpty());
            EXPECT_EQ(placeholders(m.translation), placeholders(m.source));
        }
    }
}

TEST(Translations, TheProgramFolderHoldsTheCompiledTranslations)
{
    for (const char* code : kCodes) {
        const QString ts = QStringLiteral(BROV_SOURCE_DIR "/data/translations/brovantide_%1.ts").arg(code);
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral("brovantide_%1").arg(code),
                                    QStringLiteral(BROV_PROGRAM_DIR "/translations")))
            << code;
        // translate returns an empty string for a text it lacks, not the source, so a missing
        // entry differs from the .ts translation.
        for (const auto& m : readTs(ts))
            EXPECT_EQ(translator.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData()),
                      m.translation)
                << code << ": " << m.source.toStdString();
    }
}
