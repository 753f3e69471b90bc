#include "platform/widgets/QtFileDialog.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace brov::widgets {

namespace {

// Qt's file list gives sizes and dates in the system's language; these are
// given in the interface language, the default locale.
class InterfaceLanguageTexts final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || shown.toString().isEmpty())
            return shown;
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case 1:
            return QLocale().formattedDataSize(files->size(source));
        case 3:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            return shown;
        }
    }
};

// A text of Qt's own dialog in Qt's words, translated as Qt translates it.
QString qtText(const char* context, const char* source)
{
    return QCoreApplication::translate(context, source);
}

} // namespace

QtFileDialog::QtFileDialog(QWidget* parent, const FileDialogRequest& r, AcceptMode mode)
    : QFileDialog(parent, r.title, r.folder, qtFilter(r.filter))
{
    // The list, its texts and the preview pane are those of Qt's own dialog.
    setOption(DontUseNativeDialog);
    setAcceptMode(mode);
    // The stored texts name their patterns themselves ("user holidays
    // (.hol)"); the patterns Qt needs for filtering are not shown again.
    setOption(HideNameFilterDetails);
    setFileMode(mode == AcceptOpen && r.mustExist ? ExistingFile : AnyFile);
    setProxyModel(new InterfaceLanguageTexts(this));
    if (r.preview)
        addPreview(r.preview);
    if (!r.defaultSuffix.isEmpty())
        setDefaultSuffix(r.defaultSuffix);
    if (!r.overwritePrompt)
        setOption(DontConfirmOverwrite);
    if (!r.fileName.isEmpty())
        selectFile(r.fileName);
    // The list's texts are known once its folder is read, which Qt does
    // apart from the dialog; the opening size follows them then.
    if (auto* files = findChild<QFileSystemModel*>()) {
        folderRead_ = connect(files, &QFileSystemModel::directoryLoaded, this, [this](const QString& path) {
            if (QDir(path) == directory())
                QTimer::singleShot(0, this, &QtFileDialog::fitOnce);
        });
    }
}

QString QtFileDialog::chosenFile() const
{
    if (!typedFile_.isEmpty())
        return typedFile_;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void QtFileDialog::addPreview(const std::function<QImage(const QString&)>& preview)
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;
    auto* pane = new QLabel(this);
    pane->setObjectName(QStringLiteral("picturePreview"));
    pane->setFixedSize(160, 160);
    pane->setAlignment(Qt::AlignCenter);
    pane->setFrameShape(QFrame::StyledPanel);
    grid->addWidget(pane, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    connect(this, &QFileDialog::currentChanged, pane, [pane, preview](const QString& path) {
        QImage image = preview(path);
        if (image.isNull()) {
            pane->clear();
            return;
        }
        if (image.width() > pane->width() || image.height() > pane->height())
            image = image.scaled(pane->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pane->setPixmap(QPixmap::fromImage(image));
    });
}

void QtFileDialog::showEvent(QShowEvent* event)
{
    QFileDialog::showEvent(event);
    // A folder that Qt cannot read is never told as loaded; the side bar and
    // the header are fitted all the same.
    QTimer::singleShot(1000, this, &QtFileDialog::fitOnce);
}

// The opening size: later folders and the user's own sizing are left alone.
void QtFileDialog::fitOnce()
{
    if (fitted_)
        return;
    fitted_ = true;
    disconnect(folderRead_);
    fitToTexts();
}

// Qt sizes the dialog to its controls and its columns to English sample
// texts, which cuts sizes, types and dates ("27....KiB") and the side bar's
// places in other languages: each column and the side bar get the width of
// their texts, and the dialog grows by what the list and the side bar lack,
// within the screen. It never shrinks.
void QtFileDialog::fitToTexts()
{
    auto* list = findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* places = findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    if (!list || !places || !splitter || splitter->count() != 2)
        return;
    QHeaderView* header = list->header();
    const QAbstractItemView* rows = list; // where the texts' widths are public
    int columns = 0;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int width = std::max({header->sectionSizeHint(c), rows->sizeHintForColumn(c), header->sectionSize(c)});
        header->resizeSection(c, width);
        columns += width;
    }
    const int listLacks = std::max(0, columns - list->viewport()->width());
    const int placesLack = std::max(0, places->sizeHintForColumn(0) - places->viewport()->width());
    const int lacking = listLacks + placesLack;
    if (lacking <= 0)
        return;
    // Each side of the splitter grows by what it lacks once the dialog has
    // grown; what the screen has no room for is taken from both in proportion.
    growth_ = splitter->sizes();
    growth_[0] += placesLack;
    growth_[1] += listLacks;
    QRect frame = geometry().adjusted(-lacking / 2, 0, lacking - lacking / 2, 0);
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        const int decoration = frameGeometry().width() - geometry().width();
        frame.setWidth(std::min(frame.width(), room.width() - decoration));
        frame.moveLeft(std::clamp(frame.left(), room.left() + decoration / 2,
                                  room.right() + 1 - decoration / 2 - frame.width()));
    }
    setGeometry(frame);
}

void QtFileDialog::resizeEvent(QResizeEvent* event)
{
    QFileDialog::resizeEvent(event);
    if (growth_.isEmpty())
        return;
    if (auto* splitter = findChild<QSplitter*>(QStringLiteral("splitter")))
        splitter->setSizes(growth_);
    growth_.clear();
}

void QtFileDialog::accept()
{
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // Qt reads quoted words as several names ("a" "b"), which only a dialog
    // for several files asks for; here a typed name is the one name typed.
    if (edit && fileMode() != ExistingFiles && edit->text().contains(u'"')) {
        if (acceptTypedName(edit->text()))
            QDialog::accept();
        return;
    }
    QFileDialog::accept();
}

// Qt's own steps for one typed name: a folder is opened, the default
// extension is added to a name without one, an open dialog for existing files
// refuses a name of none and a save dialog asks before replacing a file.
bool QtFileDialog::acceptTypedName(const QString& typed)
{
    QString path = QDir::cleanPath(directory().absoluteFilePath(typed));
    QFileInfo info(path);
    if (info.isDir()) {
        setDirectory(path);
        findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->clear();
        return false;
    }
    if (!defaultSuffix().isEmpty() && !info.fileName().contains(u'.')) {
        path += u'.' + defaultSuffix();
        info.setFile(path);
    }
    if (fileMode() == ExistingFile && !info.exists()) {
        QMessageBox::warning(this, windowTitle(),
                             qtText("QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.")
                                 .arg(info.fileName()));
        return false;
    }
    if (acceptMode() == AcceptSave && info.exists() && !testOption(DontConfirmOverwrite) &&
        QMessageBox::warning(this, windowTitle(),
                             qtText("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return false;
    typedFile_ = path;
    return true;
}

} // namespace brov::widgets
