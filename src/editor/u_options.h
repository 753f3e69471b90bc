#pragma once
// The theme editor dialog. It works on the editor copy of the theme and writes it
// back into the current theme only when the user confirms.

#include <QDialog>
#include <QString>

class QComboBox;

class Tf_Options : public QDialog {
    Q_OBJECT
public:
    explicit Tf_Options(QWidget* parent = nullptr);

    void FormCreate(QObject* Sender);

    // The editor's month list, a copy of the main window's.
    QComboBox* cb_Holidays = nullptr;
};

extern Tf_Options* f_Options;
