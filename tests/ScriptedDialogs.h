#pragma once
// A dialog seam for tests: answers file dialogs from a queue and records every
// message box instead of showing it.

#include "platform/widgets/DialogSeam.h"

#include <QPrinter>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace brov::test {

class ScriptedDialogs : public widgets::DialogSeam {
public:
    struct Message {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
    };

    ScriptedDialogs() { widgets::setDialogs(this); }
    ~ScriptedDialogs() override { widgets::setDialogs(nullptr); }

    // Next answers of the file dialogs; nullopt = the user cancels.
    std::deque<std::optional<QString>> files;
    // Next answers of the font dialog, and the fonts it was opened with.
    std::deque<std::optional<widgets::FontChoice>> fontChoices;
    std::vector<widgets::FontChoice> fontRequests;
    // Answers the printer dialogs, which are recorded; the user confirms what
    // the dialog shows unless a test answers otherwise.
    std::function<bool(QPrinter&, widgets::PrinterDialog)> printerAnswer = [](QPrinter&, widgets::PrinterDialog) {
        return true;
    };
    std::vector<widgets::PrinterDialog> printerDialogs;
    std::vector<Message> messages;
    // Next answers of the message boxes; Ok once there are none.
    std::deque<QMessageBox::StandardButton> answers;
    std::vector<widgets::FileDialogRequest> requests;

    std::optional<QString> openFile(QWidget*, const widgets::FileDialogRequest& r) override { return next(r); }
    std::optional<QString> saveFile(QWidget*, const widgets::FileDialogRequest& r) override { return next(r); }
    QMessageBox::StandardButton message(QWidget*, QMessageBox::Icon icon, const QString& caption,
                                        const QString& text, QMessageBox::StandardButtons buttons) override
    {
        messages.push_back({icon, caption, text, buttons});
        if (answers.empty())
            return QMessageBox::Ok;
        const QMessageBox::StandardButton answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<widgets::FontChoice> chooseFontAndColor(QWidget*, const widgets::FontChoice& initial,
                                                          const QString&) override
    {
        fontRequests.push_back(initial);
        if (fontChoices.empty())
            return std::nullopt;
        auto f = fontChoices.front();
        fontChoices.pop_front();
        return f;
    }
    bool choosePrinter(QWidget*, QPrinter& printer, widgets::PrinterDialog purpose, const QString&) override
    {
        printerDialogs.push_back(purpose);
        return printerAnswer(printer, purpose);
    }

private:
    std::optional<QString> next(const widgets::FileDialogRequest& r)
    {
        requests.push_back(r);
        if (files.empty())
            return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

} // namespace brov::test
