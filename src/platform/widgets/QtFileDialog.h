#pragma once
// Qt's own file dialog as the program shows it (see DialogSeam.h): the stored
// dialog's filter, title, folder, name and default extension; a picture
// preview beside the list when asked for; a list whose columns show their
// texts whole at the opening size, with sizes and dates in the interface
// language; and a typed name taken as the one name typed.

#include "platform/widgets/DialogSeam.h"

#include <QFileDialog>

namespace brov::widgets {

class QtFileDialog : public QFileDialog {
    Q_OBJECT
public:
    QtFileDialog(QWidget* parent, const FileDialogRequest& request, AcceptMode mode);

    // The file chosen once the dialog was accepted.
    QString chosenFile() const;

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void addPreview(const std::function<QImage(const QString&)>& preview);
    void fitOnce();
    void fitToTexts();
    bool acceptTypedName(const QString& typed);

    QList<int> growth_; // the splitter's sizes once the dialog has grown
    QString typedFile_;
    bool fitted_ = false;
    QMetaObject::Connection folderRead_; // until the dialog is fitted
};

} // namespace brov::widgets
