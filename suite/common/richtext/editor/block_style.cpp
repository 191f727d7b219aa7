/*
 * Turns the properties stored on a block (type, attributes, containers and marks, the last three
 * as JSON text) into the Qt formats that show them. charFormat and blockFormat build a complete
 * format from that data alone, and BlockStyler compares the result with what the document has and
 * writes the differences. The stored text is carried over into the new format, so styling can be
 * run again at any time. Parsed JSON and the current look are static data shared by all documents
 * and held without a lock, so calls belong on one thread.
 */
#include "block_style.h"

#include "suite/common/font_stack.h"
#include "suite/common/json_fields.h"
#include "suite/common/richtext/model/schema.h"
#include "text_properties.h"

#include <QAtomicInt>
#include <QFontMetricsF>
#include <QJsonDocument>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

namespace richtext {
namespace {

bool isListType(const QString &type)
{
    return type == QLatin1String("bulletList") || type == QLatin1String("orderedList") || type == QLatin1String("taskList");
}

// Converts points at 96 to 72, so "12pt" gives 16, and takes a bare number as pixels. Other units
// such as "2em" do not parse and give 0, which charFormat treats as no size.
double pixels(const QString &cssSize)
{
    const QString size = cssSize.trimmed();
    if (size.endsWith(QLatin1String("pt")))
        return size.chopped(2).toDouble() * 4.0 / 3.0;
    if (size.endsWith(QLatin1String("px")))
        return size.chopped(2).toDouble();
    return size.toDouble();
}

const QStringList &monospace()
{
    static const QStringList families{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")};
    return families;
}

} // namespace

// A block without a stored type counts as a paragraph. The containers are kept both parsed and as
// text, because inQuotation and blockFormat take the text.
BlockInfo BlockInfo::of(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    BlockInfo info;
    info.type = format.stringProperty(props::BlockType);
    if (info.type.isEmpty())
        info.type = QStringLiteral("paragraph");
    info.attrs = cachedObject(format.stringProperty(props::BlockAttrs));
    info.containersText = format.stringProperty(props::Containers);
    info.containers = cachedArray(info.containersText);
    return info;
}

bool BlockInfo::isAtomBlock() const
{
    const NodeSpec *spec = nodeSpec(type);
    return spec && spec->atom && spec->isBlock();
}

// A type the schema does not know counts as text here, while isAtomBlock answers no for it. The
// gap type is named separately so that it counts as text whatever the schema says.
bool BlockInfo::isTextblock() const
{
    const NodeSpec *spec = nodeSpec(type);
    return !spec || spec->isTextblock() || type == props::gapType();
}

// Searches from the innermost container outwards. For a list in a list, as bulletList, listItem,
// bulletList, listItem, blockquote, the answer is 3, and the list that holds the item is at 2.
// Outside any item the answer is -1.
int BlockInfo::itemIndex() const
{
    for (int i = int(containers.size()) - 1; i >= 0; --i) {
        const QString t = containers.at(i)[QLatin1String("t")].toString();
        if (t == QLatin1String("listItem") || t == QLatin1String("taskItem"))
            return i;
    }
    return -1;
}

QString BlockInfo::itemKey() const
{
    const int index = itemIndex();
    return index < 0 ? QString() : containers.at(index)[QLatin1String("k")].toString();
}

// Keyed by the JSON text itself, so an entry can never go stale: changed attributes make a
// different key. Text that is not a JSON object gives an empty object, which is cached too.
QJsonObject cachedObject(const QString &text)
{
    if (text.isEmpty())
        return {};
    static QHash<QString, QJsonObject> cache;
    auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return *it;
    // Drops everything at once instead of tracking use. Results are returned by value, so objects
    // already handed out survive the clearing.
    if (cache.size() > 20000)
        cache.clear();
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    cache.insert(text, object);
    return object;
}

// The array counterpart of cachedObject, with a cache of its own; text holding anything but an
// array gives an empty one.
QJsonArray cachedArray(const QString &text)
{
    if (text.isEmpty())
        return {};
    static QHash<QString, QJsonArray> cache;
    auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 20000)
        cache.clear();
    const QJsonArray array = QJsonDocument::fromJson(text.toUtf8()).array();
    cache.insert(text, array);
    return array;
}

// Keeps the finished marks, one step beyond cachedArray, because restyleChars asks for them once
// per text fragment and the same few texts come back again and again.
QList<Mark> cachedMarks(const QString &text)
{
    if (text.isEmpty())
        return {};
    static QHash<QString, QList<Mark>> cache;
    auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return *it;
    if (cache.size() > 20000)
        cache.clear();
    QList<Mark> marks;
    for (const QJsonValue &value : cachedArray(text)) {
        const QJsonObject object = value.toObject();
        marks.append(makeMark(object[QLatin1String("type")].toString(), object[QLatin1String("attrs")].toObject()));
    }
    cache.insert(text, marks);
    return marks;
}

// The reverse of cachedMarks. Marks are normalised before they are written, and no marks give an
// empty text, so charFormat then leaves the property unset instead of storing "[]".
QString marksText(const QList<Mark> &marks)
{
    if (marks.isEmpty())
        return {};
    QJsonArray list;
    for (const Mark &mark : normalisedMarks(marks))
        list.append(mark.toJson());
    return json::compact(list);
}

// Keys are unique within one run of the program and never empty, since counting starts at 1; they
// are written in base 36, so the 36th is "10".
QString newContainerKey()
{
    static QAtomicInt counter;
    return QString::number(counter.fetchAndAddRelaxed(1) + 1, 36);
}

// Attributes are added only for types whose schema defines some, completed by completeAttrs.
// Readers must therefore expect "a" to be missing; they get undefined values and fall back to
// their defaults.
QJsonObject containerEntry(const QString &type, const QJsonObject &attrs, const QString &key)
{
    QJsonObject entry{{QStringLiteral("t"), type}, {QStringLiteral("k"), key}};
    const NodeSpec *spec = nodeSpec(type);
    if (spec && !spec->attrs.isEmpty())
        entry.insert(QStringLiteral("a"), completeAttrs(spec->attrs, attrs));
    return entry;
}

QStringList cssFontFamilies(const QString &css) { return fontstack::families(css); }

// Built on first use and shared by all documents, so there is one look per process.
TextLook &currentLook()
{
    static TextLook look;
    return look;
}

bool TextLook::operator==(const TextLook &other) const
{
    if (headingFamilies != other.headingFamilies || quotation != other.quotation)
        return false;
    for (int i = 0; i < 6; ++i)
        if (headings[i] != other.headings[i])
            return false;
    return true;
}

const TextLook &textLook() { return currentLook(); }
// Affects formats built from now on. Text already in a document keeps its old colours until
// restyleForLook runs on it.
void setTextLook(const TextLook &look) { currentLook() = look; }

bool inQuotation(const QString &containersText)
{
    // Searches the text without parsing it, which works only while containers are written as
    // compact JSON: a space after the colon would hide the quotation. Quotes inside a string value
    // are escaped, so such a value cannot match by accident.
    return containersText.contains(QLatin1String("\"t\":\"blockquote\""));
}

// Layers the format from general to specific: quotation, then block type, then the marks in their
// order. A later layer overwrites what an earlier one set and leaves the rest, so a heading in a
// quotation stays italic but takes the heading colour if the look has one.
QTextCharFormat charFormat(const QList<Mark> &marks, const QString &blockType, const QJsonObject &blockAttrs,
                           const QString &containersText)
{
    QTextCharFormat f;
    if (inQuotation(containersText)) {
        f.setFontItalic(true);
        f.setForeground(currentLook().quotation);
    }
    if (blockType == QLatin1String("heading")) {
        static const int sizes[6] = {32, 24, 19, 16, 16, 12};
        static const QFont::Weight weights[6] = {QFont::Bold, QFont::DemiBold, QFont::DemiBold, QFont::Bold,
                                                 QFont::Normal, QFont::DemiBold};
        // Becomes an index from 0 to 5: a missing level counts as 1, and a level of 9 is held at
        // 6. The tests below compare the index, so 4 means a level 5 heading and 5 means a level 6
        // heading.
        const int level = qBound(1, blockAttrs.value(QLatin1String("level")).toInt(1), 6) - 1;
        f.setProperty(QTextFormat::FontPixelSize, sizes[level]);
        f.setFontWeight(weights[level]);
        if (level == 4)
            f.setFontItalic(true);
        if (level == 5) {
            f.setFontCapitalization(QFont::AllUppercase);
            f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
            f.setFontLetterSpacing(0.75);
        }
        const TextLook &look = currentLook();
        // A level 6 heading keeps the document's own family; the look's heading families apply to
        // levels 1 to 5.
        if (level < 5 && !look.headingFamilies.isEmpty())
            f.setFontFamilies(look.headingFamilies);
        if (look.headings[level].isValid())
            f.setForeground(look.headings[level]);
    } else if (blockType == QLatin1String("codeBlock")) {
        f.setFontFamilies(monospace());
        f.setProperty(QTextFormat::FontPixelSize, 14);
    } else if (blockType == QLatin1String("figureCaption")) {
        f.setFontItalic(true);
        f.setProperty(QTextFormat::FontPixelSize, 13);
        f.setForeground(currentLook().quotation); // the look's muted grey, lighter on a dark sheet
    }
    // When two marks set the same property the later one wins: a link after a textStyle colour
    // turns the text blue, and the other way round the chosen colour stays.
    for (const Mark &mark : marks) {
        const QString &t = mark.type;
        const auto attr = [&](const char *name) { return mark.attrs.value(QLatin1String(name)).toString(); };
        if (t == QLatin1String("bold")) {
            f.setFontWeight(QFont::Bold);
        } else if (t == QLatin1String("italic")) {
            f.setFontItalic(true);
        } else if (t == QLatin1String("underline")) {
            f.setFontUnderline(true);
        } else if (t == QLatin1String("strike")) {
            f.setFontStrikeOut(true);
        } else if (t == QLatin1String("code")) {
            f.setFontFamilies(monospace());
            f.setBackground(QColor(0xf1f5f9));
            f.setForeground(QColor(0xbe185d));
        } else if (t == QLatin1String("superscript")) {
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        } else if (t == QLatin1String("subscript")) {
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        } else if (t == QLatin1String("link")) {
            f.setAnchor(true);
            f.setAnchorHref(attr("href"));
            f.setFontUnderline(true);
            f.setForeground(QColor(0x2563eb));
        } else if (t == QLatin1String("highlight")) {
            const QColor colour = QColor::fromString(attr("color"));
            // A highlight with a missing or unreadable colour still shows, in the default yellow.
            f.setBackground(colour.isValid() ? colour : QColor(0xfef08a));
        } else if (t == QLatin1String("textStyle")) {
            const QColor colour = QColor::fromString(attr("color"));
            if (colour.isValid())
                f.setForeground(colour);
            if (!attr("fontFamily").isEmpty())
                f.setFontFamilies(fontstack::families(attr("fontFamily")));
            // The size is cut to whole pixels: "11pt" is 14.67 and becomes 14. An unreadable size
            // gives 0 and leaves the size of the block type in place.
            if (pixels(attr("fontSize")) > 0)
                f.setProperty(QTextFormat::FontPixelSize, int(pixels(attr("fontSize"))));
        } else if (t == QLatin1String("comment")) {
            f.setBackground(QColor(0xfef9c3));
            f.setForeground(QColor(0x1e293b)); // the pale ground needs dark ink in the dark look too
            f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            f.setUnderlineColor(QColor(0xf59e0b));
        } else if (t == QLatin1String("trackedInsertion")) {
            f.setForeground(QColor(0x15803d));
            f.setBackground(QColor(0xdcfce7));
            f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            f.setUnderlineColor(QColor(0x16a34a));
        } else if (t == QLatin1String("trackedDeletion")) {
            f.setForeground(QColor(0xdc2626));
            f.setBackground(QColor(0xfee2e2));
            f.setFontStrikeOut(true);
        }
    }
    // The marks travel inside the format they produced. restyleChars reads them back from here, so
    // without this property the next restyling would reduce the text to its plain block look.
    const QString text = marksText(marks);
    if (!text.isEmpty())
        f.setProperty(props::Marks, text);
    return f;
}

// Covers exactly the blocks for which charFormat consults the look: headings, captions and
// quotations. If another block type starts using the look, it has to be added here or it will keep
// old colours after a change.
void BlockStyler::restyleForLook()
{
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().stringProperty(props::BlockType) == QLatin1String("heading")
            || block.blockFormat().stringProperty(props::BlockType) == QLatin1String("figureCaption")
            || inQuotation(block.blockFormat().stringProperty(props::Containers)))
            restyleChars(block);
}

QTextCharFormat atomFormat(const Node &atom)
{
    // The block type is left empty, so an atom takes its look from its own marks and not, for
    // instance, from the size of the heading it stands in.
    QTextCharFormat f = charFormat(atom.marks, QString(), {});
    // The object type makes the text layout hand this character to the handler registered for it
    // instead of drawing a glyph.
    f.setObjectType(props::AtomObject);
    f.setProperty(props::AtomType, atom.type);
    f.setProperty(props::AtomAttrs, json::compact(atom.attrs));
    return f;
}

// Used both to reserve the room in blockFormat and to draw the label in paintBlockDecorations, so
// a change of size reaches both. The family is left open for the document's default font to fill
// in.
QFont captionLabelFont()
{
    QFont font;
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

// A number of "2.1" gives "2.1. ". The final space belongs to the label, so that the measured
// indent and the drawn text include the same distance to the heading.
QString legalNumberLabel(const QJsonObject &headingAttrs)
{
    const QString number = headingAttrs.value(QLatin1String("legalNumber")).toString();
    return number.isEmpty() ? QString() : number + QStringLiteral(". ");
}

// Starts from the heading's own format to get the size and family of its level, then makes the
// number bold even where the level itself is lighter.
QFont legalNumberFont(const QJsonObject &headingAttrs)
{
    QFont font = charFormat({}, QStringLiteral("heading"), headingAttrs).font();
    font.setBold(true);
    return font;
}

// Depends on its three arguments only and stores them in the result, so BlockInfo::of can read
// them back. restyleAll relies on this: the same stored data must give an equal format, or blocks
// would be rewritten on every pass.
QTextBlockFormat blockFormat(const QString &type, const QJsonObject &attrs, const QString &containersText)
{
    QTextBlockFormat b;
    b.setProperty(props::BlockType, type);
    if (!attrs.isEmpty())
        b.setProperty(props::BlockAttrs, json::compact(attrs));
    if (!containersText.isEmpty())
        b.setProperty(props::Containers, containersText);
    // Indents add up in steps of 30 and a quotation takes 22 more: a paragraph indented once
    // inside a plain quotation starts at 52. Lists add no margin here but raise the indent level,
    // which the engine turns into a distance.
    double left = attrs.value(QLatin1String("indent")).toInt() * 30;
    int depth = 0;
    for (const QJsonValue &entry : cachedArray(containersText)) {
        const QString t = entry[QLatin1String("t")].toString();
        if (t == QLatin1String("blockquote"))
            left += 22 + entry[QLatin1String("a")][QLatin1String("indent")].toInt() * 30;
        else if (isListType(t))
            ++depth;
    }
    b.setIndent(depth);
    const QString align = attrs.value(QLatin1String("textAlign")).toString();
    if (align == QLatin1String("center"))
        b.setAlignment(Qt::AlignHCenter);
    else if (align == QLatin1String("right"))
        b.setAlignment(Qt::AlignRight);
    else if (align == QLatin1String("justify"))
        b.setAlignment(Qt::AlignJustify);
    // A factor of "1.5" becomes 150 percent. Words such as "normal" parse as 0 and leave the
    // engine's own line height.
    const double lineHeight = attrs.value(QLatin1String("lineHeight")).toString().toDouble();
    if (lineHeight > 0)
        b.setLineHeight(lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    double top = 0, bottom = 10;
    if (type == QLatin1String("heading")) {
        top = 18;
        bottom = 8;
    } else if (type == QLatin1String("codeBlock")) {
        top = bottom = 8;
        b.setBackground(QColor(0xf1f5f9));
    } else if (type == QLatin1String("textBox")) {
        const QColor colour = QColor::fromString(attrs.value(QLatin1String("bgColor")).toString());
        if (colour.isValid() && colour.alpha() > 0)
            b.setBackground(colour);
        top = bottom = 8;
    } else if (type == props::gapType()) {
        bottom = 0;
    }
    // Given in points and turned into pixels below, so "12" gives a margin of 16. Missing,
    // unreadable and zero values all keep the margin of the block type.
    const double before = attrs.value(QLatin1String("spaceBefore")).toString().toDouble();
    const double after = attrs.value(QLatin1String("spaceAfter")).toString().toDouble();
    // A border drawn by paintBlockDecorations stands this far off the text.
    const QString border = attrs.value(QLatin1String("paragraphBorder")).toString();
    // Added on all four sides whichever sides are drawn, so the text does not move when a border
    // changes from one side to another.
    const double inset = border.isEmpty() || border == QLatin1String("none") ? 0 : kBorderInset;
    b.setLeftMargin(left + inset);
    b.setRightMargin(inset);
    b.setTopMargin((before > 0 ? before * 4.0 / 3.0 : top) + inset);
    b.setBottomMargin((after > 0 ? after * 4.0 / 3.0 : bottom) + inset);
    if (type == QLatin1String("heading")) {
        b.setHeadingLevel(qBound(1, attrs.value(QLatin1String("level")).toInt(1), 6));
        // Room for the number paintBlockDecorations draws before the text.
        const QString number = legalNumberLabel(attrs);
        if (!number.isEmpty())
            b.setTextIndent(QFontMetricsF(legalNumberFont(attrs)).horizontalAdvance(number));
    } else if (type == QLatin1String("figureCaption")) {
        // Centred, with room for the label paintBlockDecorations draws: a word, a number, a dash.
        b.setAlignment(Qt::AlignHCenter);
        // Measures a fixed sample because the real word and number are not known here. The label
        // is drawn back from the start of the text, so a shorter one leaves the spare room on its
        // left.
        b.setTextIndent(QFontMetricsF(captionLabelFont()).horizontalAdvance(QStringLiteral("Tableau 00 — ")));
    }
    return b;
}

// Returns the one list that belongs to a container key, so items sharing the key are counted
// together. The list is created on first use, with the given block as its first item, and brought
// up to date when its format differs. The depth counts from 1: bullets go disc, circle, square and
// then disc again at depth 4.
QTextList *BlockStyler::listFor(const QString &key, const QJsonObject &entry, int depth, const QTextBlock &block)
{
    const QString type = entry[QLatin1String("t")].toString();
    QTextListFormat format;
    if (type == QLatin1String("orderedList")) {
        const QString kind = entry[QLatin1String("a")][QLatin1String("type")].toString();
        format.setStyle(kind == QLatin1String("a")   ? QTextListFormat::ListLowerAlpha
                        : kind == QLatin1String("A") ? QTextListFormat::ListUpperAlpha
                        : kind == QLatin1String("i") ? QTextListFormat::ListLowerRoman
                        : kind == QLatin1String("I") ? QTextListFormat::ListUpperRoman
                                                     : QTextListFormat::ListDecimal);
        // The engine counts from 1 only: another start is drawn by paintBlockDecorations.
        const int start = entry[QLatin1String("a")][QLatin1String("start")].toInt(1);
        // Keeps the start and the real style as extra properties and takes the visible style away,
        // so the engine draws no marker of its own. listItemLabel reads both back.
        if (start != 1) {
            format.setProperty(props::ListStart, start);
            format.setProperty(QTextFormat::UserProperty, int(format.style()));
            format.setStyle(QTextListFormat::ListStyleUndefined);
        }
    } else {
        static const QTextListFormat::Style bullets[3] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                                          QTextListFormat::ListSquare};
        format.setStyle(bullets[(depth - 1) % 3]);
    }
    format.setIndent(depth);
    // The key goes into the list's format so that restyleAll can match existing lists to their
    // containers again.
    format.setProperty(props::Containers, key);
    // A reference into the map, so the assignment further down also records the new list. The
    // pointer empties itself when the list is deleted, and a list of another document is not
    // reused.
    QPointer<QTextList> &list = m_lists[key];
    if (list && list->document() == m_doc) {
        if (list->format() != format)
            list->setFormat(format);
        return list;
    }
    QTextCursor cursor(block);
    list = cursor.createList(format);
    return list;
}

// Brings the whole document in line with its stored properties: it first records the lists already
// present, then formats the blocks in order, then adjusts the root frame.
void BlockStyler::restyleAll()
{
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next())
        if (QTextList *list = block.textList()) {
            const QString key = list->format().stringProperty(props::Containers);
            // The first list found for a key is kept, and an entry whose list has been deleted is
            // replaced. Without this pass listFor would create a second list beside the existing
            // one and the numbering would restart.
            if (!key.isEmpty() && !m_lists.value(key))
                m_lists.insert(key, list);
        }
    // Only the first block of an item joins the list and shows a marker. A second paragraph of the
    // same item keeps the plain indent, so it lines up below the first without counting as a new
    // item.
    QSet<QString> seenItems;
    QTextCursor cursor(m_doc);
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(props::DropCapPart))
            continue; // a drop cap's room, kept by dropcap::sync
        const BlockInfo info = BlockInfo::of(block);
        QTextBlockFormat want = blockFormat(info.type, info.attrs, info.containersText);
        const int item = info.itemIndex();
        // The list stands directly before its item among the containers, so an item at index 0 has
        // no list to join.
        if (item >= 1) {
            const QJsonObject itemEntry = info.containers.at(item).toObject();
            const QString itemKey = itemEntry[QLatin1String("k")].toString();
            if (!seenItems.contains(itemKey)) {
                seenItems.insert(itemKey);
                const QJsonObject listEntry = info.containers.at(item - 1).toObject();
                QTextList *list = listFor(listEntry[QLatin1String("k")].toString(), listEntry, want.indent(), block);
                // The list's format already carries the depth, and the engine adds both indents;
                // leaving it here would indent the block twice.
                want.setIndent(0);
                // The object index is what ties a block to its list. A wanted format without one
                // takes the block out of any list it was in.
                want.setObjectIndex(list->objectIndex());
                if (itemEntry[QLatin1String("t")].toString() == QLatin1String("taskItem"))
                    want.setMarker(itemEntry[QLatin1String("a")][QLatin1String("checked")].toBool()
                                       ? QTextBlockFormat::MarkerType::Checked
                                       : QTextBlockFormat::MarkerType::Unchecked);
            }
        }
        // Unchanged blocks are left alone, which spares the layout from redoing the whole document
        // on each pass.
        if (block.blockFormat() != want) {
            const bool quoteChanged = inQuotation(block.blockFormat().stringProperty(props::Containers))
                                      != inQuotation(info.containersText);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(want);
            if (quoteChanged)
                restyleChars(block);
        }
    }
    fitRootFrame();
}

// Runs after the blocks are formatted, because the result depends on whether the first block is
// now in a list.
void BlockStyler::fitRootFrame()
{
    // The engine drops the top margin of a frame's first block, which would put a border
    // on the text: the root frame gives the border its room instead.
    const QTextBlock first = m_doc->begin();
    const QString border = BlockInfo::of(first).attrs.value(QLatin1String("paragraphBorder")).toString();
    // The extra room is given only if the first block lies directly in the root frame, has a
    // border and is not a list item. In other cases the padding is 0, which also takes the room
    // back once a border is removed.
    const double padding = first.isValid() && m_doc->rootFrame()->firstPosition() == first.position() && !border.isEmpty()
                                   && border != QLatin1String("none") && !first.textList()
                               ? kBorderInset
                               : 0;
    QTextFrameFormat root = m_doc->rootFrame()->frameFormat();
    if (root.topMargin() != m_doc->documentMargin() + padding) {
        root.setTopMargin(m_doc->documentMargin() + padding);
        m_doc->rootFrame()->setFrameFormat(root);
    }
}

// Rebuilds the character formats of one block from the marks stored in its text. Formatting that
// is not backed by a mark is lost, because the new format replaces the old one completely.
void BlockStyler::restyleChars(const QTextBlock &block)
{
    const BlockInfo info = BlockInfo::of(block);
    struct Run
    {
        int from, to;
        QTextCharFormat format;
    };
    // Changes are collected first and applied afterwards: setting a format can split or join
    // fragments, which would upset the iterator still walking over them. The positions stay valid
    // because formatting does not change the length of the text.
    QList<Run> runs;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat current = fragment.charFormat();
        // Atoms are skipped because the format built below lacks their object type and attributes;
        // writing it would turn them into ordinary characters.
        if (current.hasProperty(props::AtomType))
            continue;
        const QTextCharFormat want = charFormat(cachedMarks(current.stringProperty(props::Marks)), info.type, info.attrs,
                                                     info.containersText);
        if (current != want)
            runs.append({fragment.position(), fragment.position() + fragment.length(), want});
    }
    QTextCursor cursor(block);
    for (const Run &run : runs) {
        cursor.setPosition(run.from);
        cursor.setPosition(run.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(run.format);
    }
    cursor.setPosition(block.position());
    // The block's own character format serves where there is no text to carry one, as in an empty
    // block. paintBlockDecorations also takes the colour of a heading's number from it.
    const QTextCharFormat blockChars = charFormat({}, info.type, info.attrs, info.containersText);
    if (block.charFormat() != blockChars)
        cursor.setBlockCharFormat(blockChars);
}

} // namespace richtext
