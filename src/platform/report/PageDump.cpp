/*
 * Builds the JSON text by hand, appending to one byte array as it walks the items in the order
 * paintingOrder gives. Every item gets the same keys whatever its class: casts to Label and Image
 * decide whether caption, alignment, picture and stretch come from the item or from a default. The
 * small helpers keep the punctuation uniform, while commas between keys are written by the caller.
 */
#include "platform/report/PageDump.h"

#include "platform/report/Band.h"
#include "platform/report/Image.h"
#include "platform/report/Label.h"
#include "platform/report/PagePainter.h"
#include "platform/text/Text.h"

namespace brov::report {

namespace {

// Adds no quotation marks of its own, so callers write none around it. The text passes through
// UTF-8 on its way into the array.
void appendString(QByteArray& out, const QString& text)
{
    out += QByteArray::fromStdString(text::quoted(text.toStdString()));
}

void key(QByteArray& out, const char* name)
{
    out += '"';
    out += name;
    out += "\": ";
}

void boolean(QByteArray& out, bool value)
{
    out += value ? "true" : "false";
}

} // namespace

QByteArray dumpItems(const Page& page)
{
    QByteArray out = "[";
    bool first = true;
    for (const Item* item : paintingOrder(page)) {
        const auto* label = dynamic_cast<const Label*>(item);
        const auto* image = dynamic_cast<const Image*>(item);
        QPoint origin(0, 0);
        // Items on a band store their position relative to it, so the band's corner is added to
        // get sheet coordinates: a band at top 100 with an item at top 20 gives 120. Items without
        // a band keep the origin 0,0.
        if (const Band* band = item->parentBand())
            origin = QPoint(band->left(), band->top());
        // The separator goes before an object, not after it, so the last one leaves no trailing
        // comma.
        out += first ? "\n  {" : ",\n  {";
        first = false;
        key(out, "class"); appendString(out, QString::fromLatin1(item->className()));
        out += ", "; key(out, "name"); appendString(out, item->name());
        out += ", "; key(out, "tag"); out += QByteArray::number(item->tag());
        out += ", "; key(out, "left"); out += QByteArray::number(origin.x() + item->left());
        out += ", "; key(out, "top"); out += QByteArray::number(origin.y() + item->top());
        out += ", "; key(out, "width"); out += QByteArray::number(item->width());
        out += ", "; key(out, "height"); out += QByteArray::number(item->height());
        out += ", "; key(out, "caption"); appendString(out, label ? label->caption() : QString());
        out += ", "; key(out, "alignment"); out += '"';
        // Written raw between the quotes, without appendString's escaping, so the names must stay
        // plain words.
        out += alignmentName(label ? label->alignment() : Alignment::Left);
        out += '"';
        out += ", "; key(out, "transparent"); boolean(out, item->isTransparent());
        const Font& f = item->font();
        out += ", "; key(out, "font"); out += '{';
        key(out, "name"); appendString(out, f.name);
        out += ", "; key(out, "size"); out += QByteArray::number(f.size);
        out += ", "; key(out, "color"); out += QByteArray::number(f.color);
        out += ", "; key(out, "bold"); boolean(out, f.bold);
        out += ", "; key(out, "italic"); boolean(out, f.italic);
        out += ", "; key(out, "underline"); boolean(out, f.underline);
        out += ", "; key(out, "strikeout"); boolean(out, f.strikeout);
        out += '}';
        const Frame& fr = item->frame();
        out += ", "; key(out, "frame"); out += '{';
        key(out, "top"); boolean(out, fr.drawTop);
        out += ", "; key(out, "bottom"); boolean(out, fr.drawBottom);
        out += ", "; key(out, "left"); boolean(out, fr.drawLeft);
        out += ", "; key(out, "right"); boolean(out, fr.drawRight);
        out += ", "; key(out, "color"); out += QByteArray::number(fr.color);
        out += ", "; key(out, "width"); out += QByteArray::number(fr.width);
        out += '}';
        out += ", "; key(out, "picture"); appendString(out, image ? image->picture().fileName() : QString());
        // The null test comes first, so an item that is no Image gives false without being
        // dereferenced.
        out += ", "; key(out, "stretch"); boolean(out, image && image->stretch());
        out += '}';
    }
    // A page without items gives "[]" on a single line.
    out += first ? "]\n" : "\n]\n";
    return out;
}

} // namespace brov::report
