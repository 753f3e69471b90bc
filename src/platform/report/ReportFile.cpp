/*
 * Converts report pages to a compact JSON document and back. On the way out each page and item
 * becomes a JSON object, while picture bytes go into one shared table that image items refer to by
 * index. On the way in the pictures are decoded first, then the pages are rebuilt through small
 * typed readers that throw on the first value that doesn't fit. Writer and reader are two halves
 * of one format: a member name or enum word changed in one has to change in the other. The file
 * functions at the end wrap the in-memory pair and add file names to the errors.
 */
#include "platform/report/ReportFile.h"

#include "platform/files/Files.h"
#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/text/Error.h"
#include "platform/text/Format.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <map>

namespace brov::report {

namespace {

constexpr char kFormat[] = "brovantide-report";
// Upper bounds used while reading, so that a damaged count or length fails early instead of using
// up memory. kMaxItems holds for one page, kMaxText for one string in UTF-16 units (1 << 20 is
// 1,048,576). kMaxCoordinate is in page units: at zoom 50 a millimetre is about 1.89 units, so
// 1,000,000 units are roughly 529 metres.
constexpr qint64 kMaxFileSize = 512LL * 1024 * 1024;
constexpr int kMaxPages = 1000;
constexpr int kMaxItems = 100000;
constexpr int kMaxPictures = 10000;
constexpr int kMaxCoordinate = 1000000;
constexpr qsizetype kMaxText = 1 << 20;

// The common exit for malformed content. Being noreturn, it lets choice() end without a return
// value and guarantees that readItem never goes on with a null item.
[[noreturn]] void invalid()
{
    throw Error("Report file is not valid");
}

// ---- writing ----

QJsonObject fontJson(const Font& f)
{
    return QJsonObject{{"name", f.name},           {"size", f.size},
                       {"color", qint64(f.color)}, {"bold", f.bold},
                       {"italic", f.italic},       {"underline", f.underline},
                       {"strikeout", f.strikeout}, {"charset", f.charset}};
}

QJsonObject frameJson(const Frame& f)
{
    return QJsonObject{{"top", f.drawTop},   {"bottom", f.drawBottom},     {"left", f.drawLeft},
                       {"right", f.drawRight}, {"color", qint64(f.color)}, {"width", f.width}};
}

// There is no default case: Rectangle leaves the switch and gets the final return, and so would an
// enumerator added without a case. A new shape needs its word here and in the list in readItem.
// The other name functions with a switch work the same way.
const char* shapeName(ShapeType s)
{
    switch (s) {
    case ShapeType::Circle: return "circle";
    case ShapeType::HorizontalLine: return "horizontal-line";
    case ShapeType::VerticalLine: return "vertical-line";
    case ShapeType::Rectangle: break;
    }
    return "rectangle";
}

const char* fillName(FillStyle s)
{
    return s == FillStyle::Clear ? "clear" : "solid";
}

// These words are matched exactly, case included, by the list in readItem's band branch.
const char* bandName(BandType t)
{
    switch (t) {
    case BandType::PageHeader: return "page-header";
    case BandType::ColumnHeader: return "column-header";
    case BandType::Detail: return "detail";
    case BandType::PageFooter: return "page-footer";
    case BandType::Summary: return "summary";
    case BandType::Title: break;
    }
    return "title";
}

const char* binName(PaperBin b)
{
    switch (b) {
    case PaperBin::Upper: return "upper";
    case PaperBin::Lower: return "lower";
    case PaperBin::Manual: return "manual";
    case PaperBin::Auto: break;
    }
    return "auto";
}

// Collects the pictures of the whole report, shared by all its pages, and hands out each one's
// position in the JSON array. One table has to serve a complete save, since the indexes mean
// nothing outside it.
class PictureTable {
public:
    int indexOf(const picture::Picture& p)
    {
        // An empty picture takes no entry; -1 is stored in the item and readItem leaves the image
        // without a picture for it.
        if (p.isEmpty())
            return -1;
        // Pictures shared between items (a holiday picture on many days) are
        // stored once.
        const auto key = std::make_pair(p.fileName(), p.data().constData());
        // The key compares the address of the bytes, not their content. Items that share one
        // buffer under one file name get one entry, while equal bytes held in separate buffers are
        // stored separately. The addresses are only meaningful while the pictures live, which
        // holds here because saveReport's pages outlast the table.
        auto it = index_.find(key);
        if (it != index_.end())
            return it->second;
        // The size before appending is the new entry's index: the first picture gets 0, the second
        // 1.
        const int i = int(json_.size());
        json_.append(QJsonObject{{"extension", p.extension()},
                                 {"file", p.fileName()},
                                 {"data", QString::fromLatin1(p.data().toBase64())}});
        index_.emplace(key, i);
        return i;
    }
    const QJsonArray& json() const { return json_; }

private:
    std::map<std::pair<QString, const char*>, int> index_;
    QJsonArray json_;
};

// Writes the members common to all items, then those of the concrete class. The parent is stored
// as the band's index within the same page, or -1 for an item lying directly on the page, because
// a pointer has no meaning in a file.
QJsonObject itemJson(const Page& page, const Item& item, PictureTable& pictures)
{
    QJsonObject o{{"class", QString::fromLatin1(item.className())},
                  {"name", item.name()},
                  {"tag", item.tag()},
                  {"left", item.left()},
                  {"top", item.top()},
                  {"width", item.width()},
                  {"height", item.height()},
                  {"parent", item.parentBand() ? page.indexOf(item.parentBand()) : -1},
                  {"font", fontJson(item.font())},
                  {"frame", frameJson(item.frame())}};
    // The class name written above decides which of these extra members readItem expects. A new
    // item class needs a branch here and one there, as readItem rejects names it does not know.
    if (const auto* l = dynamic_cast<const Label*>(&item)) {
        o["caption"] = l->caption();
        o["alignment"] = alignmentName(l->alignment());
        o["autoSize"] = l->autoSize();
        o["wordWrap"] = l->wordWrap();
        o["transparent"] = l->isTransparent();
        o["color"] = qint64(l->color());
    } else if (const auto* i = dynamic_cast<const Image*>(&item)) {
        o["picture"] = pictures.indexOf(i->picture());
        o["stretch"] = i->stretch();
    } else if (const auto* s = dynamic_cast<const Shape*>(&item)) {
        o["shape"] = shapeName(s->shape());
        o["brush"] = QJsonObject{{"color", qint64(s->brush().color)}, {"style", fillName(s->brush().style)}};
        o["pen"] = QJsonObject{
            {"color", qint64(s->pen().color)}, {"style", fillName(s->pen().style)}, {"width", s->pen().width}};
    } else if (const auto* b = dynamic_cast<const Band*>(&item)) {
        o["bandType"] = bandName(b->bandType());
        o["color"] = qint64(b->color());
        o["transparent"] = b->isTransparent();
    }
    return o;
}

// Items are written in page order, and that order carries meaning: the parent indexes count
// positions in this array.
QJsonObject pageJson(const Page& page, PictureTable& pictures)
{
    QJsonArray items;
    for (const auto& item : page.items())
        items.append(itemJson(page, *item, pictures));
    const PageOptions& op = page.options;
    return QJsonObject{
        {"title", page.title},
        {"paper", QJsonObject{{"name", page.paperName},
                              {"width", page.paperSizeMm.width()},
                              {"height", page.paperSizeMm.height()}}},
        {"orientation", page.orientation == Orientation::Landscape ? "landscape" : "portrait"},
        {"margins", QJsonObject{{"left", page.marginsMm.left()},
                                {"top", page.marginsMm.top()},
                                {"right", page.marginsMm.right()},
                                {"bottom", page.marginsMm.bottom()}}},
        {"columns", page.columns},
        {"columnSpace", page.columnSpaceMm},
        {"zoom", page.zoom},
        {"font", fontJson(page.font)},
        {"frame", frameJson(page.frame)},
        {"options", QJsonObject{{"firstPageHeader", op.firstPageHeader},
                                {"lastPageFooter", op.lastPageFooter},
                                {"printIfEmpty", op.printIfEmpty},
                                {"copies", op.copies},
                                {"duplex", op.duplex},
                                {"allPages", op.allPages},
                                {"bin", binName(op.bin)}}},
        {"items", items}};
}

// ---- reading: every value is checked for its type and range ----

QJsonValue member(const QJsonObject& o, const char* name)
{
    const auto it = o.constFind(QLatin1String(name));
    if (it == o.constEnd())
        invalid();
    return *it;
}

QJsonObject object(const QJsonObject& o, const char* name)
{
    const QJsonValue v = member(o, name);
    if (!v.isObject())
        invalid();
    return v.toObject();
}

// The size limit is checked before the caller walks through the elements.
QJsonArray array(const QJsonObject& o, const char* name, qsizetype maxSize)
{
    const QJsonValue v = member(o, name);
    if (!v.isArray() || v.toArray().size() > maxSize)
        invalid();
    return v.toArray();
}

qint64 integer(const QJsonValue& v, qint64 min, qint64 max)
{
    if (!v.isDouble())
        invalid();
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < double(min) || d > double(max))
        invalid();
    return qint64(d);
}

// The bounds are ints, so the narrowing cast cannot lose anything.
int integer(const QJsonObject& o, const char* name, int min, int max)
{
    return int(integer(member(o, name), min, max));
}

// Goes through the 64-bit reader because the upper bound, 0xFFFFFFFF, does not fit an int.
TColor color(const QJsonObject& o, const char* name)
{
    return TColor(integer(member(o, name), 0, 0xFFFFFFFFLL));
}

double number(const QJsonObject& o, const char* name, double min, double max)
{
    const QJsonValue v = member(o, name);
    if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < min || v.toDouble() > max)
        invalid();
    return v.toDouble();
}

bool boolean(const QJsonObject& o, const char* name)
{
    const QJsonValue v = member(o, name);
    if (!v.isBool())
        invalid();
    return v.toBool();
}

// The limit applies to every string read through here, from enum words to the encoded picture
// data.
QString text(const QJsonObject& o, const char* name)
{
    const QJsonValue v = member(o, name);
    if (!v.isString() || v.toString().size() > kMaxText)
        invalid();
    return v.toString();
}

// Maps a stored word to its enumerator by a linear search through the caller's table, whose length
// N is deduced. An unknown word is an error and is never replaced by a default.
template <typename Enum, size_t N>
Enum choice(const QJsonObject& o, const char* name, const std::pair<const char*, Enum> (&options)[N])
{
    const QString value = text(o, name);
    for (const auto& [n, e] : options) {
        if (value == QLatin1String(n))
            return e;
    }
    invalid();
}

Font readFont(const QJsonObject& o)
{
    Font f;
    f.name = text(o, "name");
    f.size = integer(o, "size", 1, 1000);
    f.color = color(o, "color");
    f.bold = boolean(o, "bold");
    f.italic = boolean(o, "italic");
    f.underline = boolean(o, "underline");
    f.strikeout = boolean(o, "strikeout");
    f.charset = integer(o, "charset", 0, 255);
    return f;
}

Frame readFrame(const QJsonObject& o)
{
    Frame f;
    f.drawTop = boolean(o, "top");
    f.drawBottom = boolean(o, "bottom");
    f.drawLeft = boolean(o, "left");
    f.drawRight = boolean(o, "right");
    f.color = color(o, "color");
    f.width = integer(o, "width", 0, 100);
    return f;
}

FillStyle readFill(const QJsonObject& o)
{
    static const std::pair<const char*, FillStyle> styles[] = {{"solid", FillStyle::Solid}, {"clear", FillStyle::Clear}};
    return choice(o, "style", styles);
}

// Builds one item from its JSON object: the class name selects the concrete type and its own
// members, then the common members are set at the end. The parent is left to readPage, because the
// band it names may not have been read yet.
std::unique_ptr<Item> readItem(const QJsonObject& o, const std::vector<picture::Picture>& pictures)
{
    const QString cls = text(o, "class");
    std::unique_ptr<Item> item;
    if (cls == QLatin1String("TQRLabel")) {
        auto l = std::make_unique<Label>();
        static const std::pair<const char*, Alignment> alignments[] = {
            {"left", Alignment::Left}, {"center", Alignment::Center}, {"right", Alignment::Right}};
        // AutoSize is off while the caption, font and wrapping are filled in, and gets its stored
        // value last. The stored geometry is set after that, in the common part below.
        l->setAutoSize(false);
        l->setCaption(text(o, "caption"));
        l->setFont(readFont(object(o, "font")));
        l->setAlignment(choice(o, "alignment", alignments));
        l->setWordWrap(boolean(o, "wordWrap"));
        l->setTransparent(boolean(o, "transparent"));
        l->setColor(color(o, "color"));
        l->setAutoSize(boolean(o, "autoSize"));
        item = std::move(l);
    } else if (cls == QLatin1String("TQRImage")) {
        auto i = std::make_unique<Image>();
        // The upper bound follows the table: with three pictures -1 to 2 are accepted, with none
        // only -1.
        const int index = integer(o, "picture", -1, int(pictures.size()) - 1);
        if (index >= 0)
            i->setPicture(pictures[size_t(index)]);
        i->setStretch(boolean(o, "stretch"));
        item = std::move(i);
    } else if (cls == QLatin1String("TQRShape")) {
        auto s = std::make_unique<Shape>();
        static const std::pair<const char*, ShapeType> shapes[] = {{"rectangle", ShapeType::Rectangle},
                                                                   {"circle", ShapeType::Circle},
                                                                   {"horizontal-line", ShapeType::HorizontalLine},
                                                                   {"vertical-line", ShapeType::VerticalLine}};
        s->setShape(choice(o, "shape", shapes));
        const QJsonObject brush = object(o, "brush"), pen = object(o, "pen");
        s->brush().color = color(brush, "color");
        s->brush().style = readFill(brush);
        s->pen().color = color(pen, "color");
        s->pen().style = readFill(pen);
        s->pen().width = integer(pen, "width", 0, 100);
        item = std::move(s);
    } else if (cls == QLatin1String("TQRBand")) {
        auto b = std::make_unique<Band>();
        static const std::pair<const char*, BandType> types[] = {
            {"title", BandType::Title},           {"page-header", BandType::PageHeader},
            {"column-header", BandType::ColumnHeader}, {"detail", BandType::Detail},
            {"page-footer", BandType::PageFooter}, {"summary", BandType::Summary}};
        b->setBandType(choice(o, "bandType", types));
        b->setColor(color(o, "color"));
        b->setTransparent(boolean(o, "transparent"));
        item = std::move(b);
    } else {
        invalid();
    }
    // A label has read its font in its own branch, before its AutoSize value; the other classes
    // get theirs here.
    if (!dynamic_cast<Label*>(item.get()))
        item->setFont(readFont(object(o, "font")));
    item->setName(text(o, "name"));
    item->setTag(integer(o, "tag", INT32_MIN, INT32_MAX));
    // Positions may be negative, so an item can start left of or above its origin; widths and
    // heights may not.
    item->setGeometry(integer(o, "left", -kMaxCoordinate, kMaxCoordinate),
                      integer(o, "top", -kMaxCoordinate, kMaxCoordinate),
                      integer(o, "width", 0, kMaxCoordinate), integer(o, "height", 0, kMaxCoordinate));
    item->setFrame(readFrame(object(o, "frame")));
    return item;
}

// Reads the page's own settings, then its items in two passes: first they are created in file
// order and their parent indexes set aside, then the indexes are turned into band pointers. One
// pass would not do, as an item may name a band that comes later in the array.
Page readPage(const QJsonObject& o, const std::vector<picture::Picture>& pictures)
{
    Page page;
    page.title = text(o, "title");
    const QJsonObject paper = object(o, "paper");
    page.paperName = text(paper, "name");
    page.paperSizeMm = QSizeF(number(paper, "width", 1, 10000), number(paper, "height", 1, 10000));
    static const std::pair<const char*, Orientation> orientations[] = {{"landscape", Orientation::Landscape},
                                                                       {"portrait", Orientation::Portrait}};
    page.orientation = choice(o, "orientation", orientations);
    const QJsonObject m = object(o, "margins");
    page.marginsMm = QMarginsF(number(m, "left", 0, 1000), number(m, "top", 0, 1000), number(m, "right", 0, 1000),
                               number(m, "bottom", 0, 1000));
    page.columns = integer(o, "columns", 1, 100);
    page.columnSpaceMm = number(o, "columnSpace", 0, 1000);
    page.zoom = integer(o, "zoom", 10, 400);
    page.font = readFont(object(o, "font"));
    page.frame = readFrame(object(o, "frame"));
    const QJsonObject op = object(o, "options");
    page.options.firstPageHeader = boolean(op, "firstPageHeader");
    page.options.lastPageFooter = boolean(op, "lastPageFooter");
    page.options.printIfEmpty = boolean(op, "printIfEmpty");
    page.options.copies = integer(op, "copies", 1, 999);
    page.options.duplex = boolean(op, "duplex");
    page.options.allPages = boolean(op, "allPages");
    static const std::pair<const char*, PaperBin> bins[] = {
        {"auto", PaperBin::Auto}, {"upper", PaperBin::Upper}, {"lower", PaperBin::Lower}, {"manual", PaperBin::Manual}};
    page.options.bin = choice(op, "bin", bins);

    const QJsonArray items = array(o, "items", kMaxItems);
    std::vector<int> parents;
    for (const QJsonValue& v : items) {
        if (!v.isObject())
            invalid();
        const QJsonObject io = v.toObject();
        // The index is checked against the whole array, not against the items read so far. parents
        // and the page's items have to stay in step, one entry for each item in the same order.
        parents.push_back(integer(io, "parent", -1, int(items.size()) - 1));
        page.add(readItem(io, pictures));
    }
    // A parent must be a band that lies on the page itself.
    for (int i = 0; i < page.itemCount(); ++i) {
        // Say items 1 and 2 are bands with parent -1 and item 0 names 2: it is attached to band 2.
        // If band 2 itself named 1, item 0 would be refused, because parents[2] is no longer
        // negative. This keeps nesting to one level and rules out cycles.
        const int p = parents[size_t(i)];
        if (p < 0)
            continue;
        auto* band = dynamic_cast<Band*>(page.item(p));
        if (!band || p == i || parents[size_t(p)] >= 0)
            invalid();
        page.item(i)->setParentBand(band);
    }
    return page;
}

} // namespace

// The pages must be converted before pictures.json() is read, because converting them is what
// fills the table. An empty page list gives a valid document with two empty arrays.
QByteArray saveReport(const std::vector<Page>& pages)
{
    PictureTable pictures;
    QJsonArray pageArray;
    for (const Page& page : pages)
        pageArray.append(pageJson(page, pictures));
    const QJsonObject root{{"format", kFormat},
                           {"version", kReportFileVersion},
                           {"pictures", pictures.json()},
                           {"pages", pageArray}};
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Checks from the outside in: size, JSON syntax, format word, version, pictures, pages. Nothing is
// returned until the whole document has been accepted, so a caller that gets an error gets no
// partial report.
std::vector<Page> parseReport(const QByteArray& bytes)
{
    // Tested here as well as in loadReportFile, since bytes can also be passed in directly.
    if (bytes.size() > kMaxFileSize)
        invalid();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        invalid();
    const QJsonObject root = doc.object();
    if (text(root, "format") != QLatin1String(kFormat))
        invalid();
    // A version that is a whole number but unsupported gets its own message, so a file with
    // version 2 is reported as such when the limit is 1. A negative or fractional one counts as
    // invalid.
    const int version = integer(root, "version", 0, INT32_MAX);
    if (version < 1 || version > kReportFileVersion)
        throw Error(format("Report file version %d is not supported", version));

    // Pictures come before pages because readItem checks its index against this vector and takes
    // the picture from it. The order in the array is the numbering.
    std::vector<picture::Picture> pictures;
    for (const QJsonValue& v : array(root, "pictures", kMaxPictures)) {
        if (!v.isObject())
            invalid();
        const QJsonObject po = v.toObject();
        const QString extension = text(po, "extension");
        const QString file = text(po, "file");
        // Strict decoding: a character outside the Base64 alphabet fails the file instead of being
        // skipped, which would quietly change the picture's bytes.
        auto decoded = QByteArray::fromBase64Encoding(text(po, "data").toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            invalid();
        pictures.push_back(picture::Picture::loadFromData(*decoded, extension, file));
    }
    std::vector<Page> pages;
    for (const QJsonValue& v : array(root, "pages", kMaxPages)) {
        if (!v.isObject())
            invalid();
        pages.push_back(readPage(v.toObject(), pictures));
    }
    return pages;
}

// The report is built completely in memory before the target file is touched. The error names the
// file without its folder.
void saveReportFile(const std::vector<Page>& pages, const QString& path)
{
    const QByteArray bytes = saveReport(pages);
    if (!files::writeFileReplacing(path.toStdString(), std::string_view(bytes.constData(), size_t(bytes.size()))))
        throw Error(format("Unable to write to %s", QFileInfo(path).fileName().toUtf8().constData()));
}

std::vector<Page> loadReportFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(format("Cannot open file \"%s\"", path.toUtf8().constData()));
    // The size is looked at before reading, so an oversized file is never loaded into memory.
    const bool tooLarge = file.size() > kMaxFileSize;
    const QByteArray bytes = tooLarge ? QByteArray() : file.readAll();
    // readAll returns what it got even when reading breaks off, so the error state has to be asked
    // for separately; otherwise a cut-off file would be reported as invalid content.
    if (file.error() != QFileDevice::NoError)
        throw Error(format("Cannot open file \"%s\"", path.toUtf8().constData()));
    // The size failure is raised inside the try block so that it gets the path appended like a
    // parse error. The two errors above already contain the path and stay outside.
    try {
        if (tooLarge)
            invalid();
        return parseReport(bytes);
    } catch (const Error& e) {
        // The reason, then which file, as the holiday files' errors name theirs.
        throw Error(format("%s in %s", e.what(), path.toUtf8().constData()));
    }
}

} // namespace brov::report
