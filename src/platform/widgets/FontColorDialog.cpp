#include "platform/widgets/FontColorDialog.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>

#include <climits>

namespace brov::widgets {

namespace {

struct NamedColor {
    const char* name;
    QRgb rgb;
};

// The sixteen colours that the platform's font dialog offers; their names are
// shown translated.
constexpr NamedColor kColors[] = {
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Maroon"), 0x800000},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Olive"), 0x808000},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Navy"), 0x000080},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Teal"), 0x008080},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Gray"), 0x808080},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Red"), 0xFF0000},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Yellow"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Blue"), 0x0000FF},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "Aqua"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("brov::widgets::FontColorDialog", "White"), 0xFFFFFF},
};

QIcon swatch(const QColor& c)
{
    QPixmap pm(16, 12);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(Qt::black);
    // With a one-pixel pen the outline covers one pixel more than the given size, so 15 by 11
    // frames the whole 16 by 12 pixmap.
    p.drawRect(0, 0, 15, 11);
    return QIcon(pm);
}

// The open list of colours as wide as its longest name, which the combo box
// itself is not in every language.
void fitList(QComboBox* box)
{
    QAbstractItemView* list = box->view();
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth() +
                          list->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// Every family once: Qt names a family that several foundries make once per
// foundry ("C059 [urw]", "C059 [UKWN]"), while a font is chosen by its family
// alone. The program's own page fonts are application fonts and among them.
QStringList familyNames()
{
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\]]*\\]$"));
    QStringList names;
    QSet<QString> seen;
    for (QString family : QFontDatabase::families()) {
        family.remove(foundry);
        const QString key = family.toCaseFolded();
        if (!seen.contains(key)) {
            seen.insert(key);
            names << family;
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

FontColorDialog::FontColorDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FontColorDialog"));
    setWindowTitle(tr("Font"));

    face = new QComboBox(this);
    face->setObjectName(QStringLiteral("face"));
    face->setEditable(true);
    face->setInsertPolicy(QComboBox::NoInsert);
    face->addItems(familyNames());
    face->setMinimumWidth(200);

    size = new QComboBox(this);
    size->setObjectName(QStringLiteral("size"));
    size->setEditable(true);
    size->setInsertPolicy(QComboBox::NoInsert);
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        size->addItem(QString::number(s));
    size->lineEdit()->setValidator(new QIntValidator(1, INT_MAX, size));

    bold = new QCheckBox(tr("Bold"), this);
    bold->setObjectName(QStringLiteral("bold"));
    italic = new QCheckBox(tr("Italic"), this);
    italic->setObjectName(QStringLiteral("italic"));

    auto* effects = new QGroupBox(tr("Effects"), this);
    strikeout = new QCheckBox(tr("Strikeout"), effects);
    strikeout->setObjectName(QStringLiteral("strikeout"));
    underline = new QCheckBox(tr("Underline"), effects);
    underline->setObjectName(QStringLiteral("underline"));
    color = new QComboBox(effects);
    color->setObjectName(QStringLiteral("color"));
    for (const auto& c : kColors)
        color->addItem(swatch(QColor(c.rgb)), tr(c.name), QColor(c.rgb));
    otherIndex_ = color->count();
    color->addItem(tr("Other..."));
    fitList(color);
    auto* effectsLayout = new QGridLayout(effects);
    effectsLayout->addWidget(strikeout, 0, 0, 1, 2);
    effectsLayout->addWidget(underline, 1, 0, 1, 2);
    effectsLayout->addWidget(new QLabel(tr("Color:"), effects), 2, 0);
    effectsLayout->addWidget(color, 2, 1);

    auto* sampleBox = new QGroupBox(tr("Sample"), this);
    sample = new QLabel(QStringLiteral("AaBbYyZz"), sampleBox);
    sample->setObjectName(QStringLiteral("sample"));
    sample->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sample->setFixedSize(240, 80);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Font:"), this), 0, 0);
    layout->addWidget(new QLabel(tr("Size:"), this), 0, 1);
    layout->addWidget(face, 1, 0);
    layout->addWidget(size, 1, 1);
    layout->addWidget(bold, 2, 0);
    layout->addWidget(italic, 3, 0);
    layout->addWidget(effects, 4, 0);
    layout->addWidget(sampleBox, 4, 1);
    layout->addWidget(buttons, 5, 0, 1, 2);

    connect(face, &QComboBox::currentTextChanged, this, &FontColorDialog::updateSample);
    connect(size, &QComboBox::currentTextChanged, this, &FontColorDialog::updateSample);
    for (QCheckBox* b : {bold, italic, underline, strikeout})
        connect(b, &QCheckBox::toggled, this, &FontColorDialog::updateSample);
    connect(color, &QComboBox::activated, this, [this](int index) {
        if (index == otherIndex_)
            pickOtherColor();
        else
            lastColor_ = color->itemData(index).value<QColor>();
        updateSample();
    });
}

namespace {

// The list's entry of the text selected, so that the open list shows it
// chosen; a text the list lacks (a face that is not installed, a size of no
// entry) is shown as typed.
void showChosen(QComboBox* box, const QString& text)
{
    box->setCurrentIndex(box->findText(text, Qt::MatchFixedString));
    box->setEditText(text);
}

} // namespace

void FontColorDialog::setChoice(const FontChoice& choice)
{
    showChosen(face, choice.font.family());
    const int points = choice.font.pointSize() > 0 ? choice.font.pointSize() : 8;
    showChosen(size, QString::number(points));
    bold->setChecked(choice.font.bold());
    italic->setChecked(choice.font.italic());
    underline->setChecked(choice.font.underline());
    strikeout->setChecked(choice.font.strikeOut());
    selectColor(choice.color.isValid() ? choice.color : QColor(Qt::black));
    updateSample();
}

// Builds a fresh font from the controls, so attributes of the initial font that the dialog does
// not show are not carried over.
FontChoice FontColorDialog::choice() const
{
    FontChoice c;
    c.font = QFont(face->currentText());
    bool ok = false;
    const int points = size->currentText().toInt(&ok);
    // An empty or unreadable size falls back to 8 points, as in setChoice.
    c.font.setPointSize(ok && points > 0 ? points : 8);
    c.font.setBold(bold->isChecked());
    c.font.setItalic(italic->isChecked());
    c.font.setUnderline(underline->isChecked());
    c.font.setStrikeOut(strikeout->isChecked());
    // "Other..." has no colour data and yields an invalid QColor, which becomes black.
    c.color = color->currentData().value<QColor>();
    if (!c.color.isValid())
        c.color = Qt::black;
    return c;
}

void FontColorDialog::selectColor(const QColor& c)
{
    lastColor_ = c;
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    for (int i = 0; i < color->count(); ++i) {
        const QColor item = color->itemData(i).value<QColor>();
        if (item.isValid() && (item.rgb() & 0xFFFFFF) == rgb) {
            color->setCurrentIndex(i);
            return;
        }
    }
    // A colour outside the list gets an entry of its own before "Other...".
    color->insertItem(otherIndex_, swatch(c), tr("Custom"), c);
    ++otherIndex_;
    color->setCurrentIndex(otherIndex_ - 1);
    fitList(color);
}

void FontColorDialog::pickOtherColor()
{
    // A cancelled picker returns an invalid colour. Selecting lastColor_ again moves the list off
    // "Other...", which choice() would report as black.
    const QColor picked = QColorDialog::getColor(lastColor_, this);
    selectColor(picked.isValid() ? picked : lastColor_);
}

void FontColorDialog::updateSample()
{
    FontChoice c = choice();
    sample->setFont(c.font);
    QPalette pal = sample->palette();
    pal.setColor(QPalette::WindowText, c.color);
    sample->setPalette(pal);
}

} // namespace brov::widgets
