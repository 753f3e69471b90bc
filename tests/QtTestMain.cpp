// main() of the widget tests: one QApplication for the whole run.

#include <QApplication>

#include <gtest/gtest.h>

// Qt and fontconfig keep caches until the process ends, which LeakSanitizer
// reports as leaks; the widget tests leave leak reports off (the core tests,
// which link no Qt, keep them).
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brovantide"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
