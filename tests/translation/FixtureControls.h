#pragma once
// Small stand-in controls for the translation tests, named like the classes a
// language file knows, in a namespace of their own.

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVector>

namespace fixture {

class TPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    using QFrame::QFrame;
    QString caption() const { return caption_; }
    void setCaption(const QString& c) { caption_ = c; }

private:
    QString caption_;
};

class TStaticText : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    using QToolButton::QToolButton;
};

// Caption in the group box title, items as radio buttons inside it.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems)
public:
    using QGroupBox::QGroupBox;
    QStringList items() const
    {
        QStringList out;
        for (QRadioButton* b : buttons_)
            out << b->text();
        return out;
    }
    void setItems(const QStringList& items)
    {
        while (buttons_.size() > items.size())
            delete buttons_.takeLast();
        while (buttons_.size() < items.size())
            buttons_ << new QRadioButton(this);
        for (int i = 0; i < items.size(); ++i)
            buttons_[i]->setText(items[i]);
    }

private:
    QVector<QRadioButton*> buttons_;
};

class TStringGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int colCount READ colCount)
    Q_PROPERTY(int rowCount READ rowCount)
public:
    TStringGrid(int cols, int rows, QWidget* parent) : QWidget(parent), cols_(cols), rows_(rows)
    {
        cells_.resize(cols * rows);
    }
    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    Q_INVOKABLE QString cell(int col, int row) const
    {
        return inside(col, row) ? cells_[row * cols_ + col] : QString();
    }
    Q_INVOKABLE void setCell(int col, int row, const QString& text)
    {
        if (inside(col, row))
            cells_[row * cols_ + col] = text;
        else
            ++outside;
    }
    int outside = 0;

private:
    bool inside(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    int cols_, rows_;
    QVector<QString> cells_;
};

// Records, whenever its caption is set, whether its window could redraw and
// which cursor the program showed.
class TPanelProbe : public TPanel {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
public:
    using TPanel::TPanel;
    QString caption() const { return caption_; }
    void setCaption(const QString& c)
    {
        caption_ = c;
        windowRedrawing << window()->updatesEnabled();
        for (QWidget* w : watched)
            othersRedrawing << w->updatesEnabled();
        cursors << (QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor);
    }
    QList<bool> windowRedrawing;
    QList<bool> othersRedrawing;
    QList<Qt::CursorShape> cursors;
    QList<QWidget*> watched;

private:
    QString caption_;
};

} // namespace fixture

// A panel whose class does not give its caption to the meta-object system.
namespace bare {
class TPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
};
} // namespace bare
