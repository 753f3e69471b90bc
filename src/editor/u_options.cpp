#include "editor/u_options.h"

#include "app/u_glowne.h"

#include <QComboBox>
#include <QListWidget>

Tf_Options* f_Options = nullptr;

Tf_Options::Tf_Options(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_Options"));
    setProperty("tag", 0);
    setWindowTitle(QStringLiteral("Edycja tematu"));
    cb_Holidays = new QComboBox(this);
    cb_Holidays->setObjectName(QStringLiteral("cb_Holidays"));
    cb_Holidays->setProperty("tag", 0);
    FormCreate(this);
}

void Tf_Options::FormCreate(QObject*)
{
    // The month names follow the main window's list, which must exist by now.
    if (f_Main)
        for (int i = 0; i < f_Main->cb_month->count(); ++i)
            cb_Holidays->addItem(f_Main->cb_month->item(i)->text());
}
