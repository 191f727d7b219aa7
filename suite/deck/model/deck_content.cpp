/*
 * Converts a deck and its slides, comments and replies to and from JSON, each level calling the
 * one below, and holds the fixed lists of transitions and size presets. Reading puts members it
 * doesn't know into extra; writing starts from extra and then sets the known ones, so unknown data
 * survives a load and save. A new member therefore has to be added in three places: toJson,
 * fromJson and the list passed to json::without. Left out of that list, it would be kept in extra
 * as well.
 */
#include "deck_content.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QUuid>

namespace deck {

using namespace Qt::StringLiterals;

namespace {

// JSON numbers are read as doubles here, which hold whole milliseconds exactly up to 2^53, far
// beyond present-day dates.
qint64 millis(const QJsonObject &object, QLatin1StringView key)
{
    return static_cast<qint64>(json::number(object, key));
}

} // namespace

QJsonObject CommentReply::toJson() const
{
    // Starting from extra lets the inserts below win if a key occurs in both.
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("text"_L1, text);
    o.insert("author"_L1, author);
    o.insert("date"_L1, static_cast<double>(date));
    return o;
}

CommentReply CommentReply::fromJson(const QJsonObject &o)
{
    CommentReply r;
    r.id = json::text(o, "id"_L1);
    r.text = json::text(o, "text"_L1);
    // The freshly built reply's own author is passed as the fallback, so the default is written
    // once, in the struct.
    r.author = json::text(o, "author"_L1, r.author);
    r.date = millis(o, "date"_L1);
    r.extra = json::without(o, {"id"_L1, "text"_L1, "author"_L1, "date"_L1});
    return r;
}

QJsonObject SlideComment::toJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    // Stored with the comment itself, although comments are also nested in their slide; nothing
    // here compares the two ids.
    o.insert("slideId"_L1, slideId);
    o.insert("text"_L1, text);
    o.insert("author"_L1, author);
    o.insert("date"_L1, static_cast<double>(date));
    o.insert("resolved"_L1, resolved);
    QJsonArray list;
    for (const CommentReply &reply : replies)
        list.append(reply.toJson());
    o.insert("replies"_L1, list);
    return o;
}

SlideComment SlideComment::fromJson(const QJsonObject &o)
{
    SlideComment c;
    c.id = json::text(o, "id"_L1);
    c.slideId = json::text(o, "slideId"_L1);
    c.text = json::text(o, "text"_L1);
    c.author = json::text(o, "author"_L1, c.author);
    c.date = millis(o, "date"_L1);
    c.resolved = json::boolean(o, "resolved"_L1);
    for (const QJsonValue &reply : json::array(o, "replies"_L1))
        c.replies.append(CommentReply::fromJson(reply.toObject()));
    c.extra = json::without(o, {"id"_L1, "slideId"_L1, "text"_L1, "author"_L1, "date"_L1, "resolved"_L1,
                                "replies"_L1});
    return c;
}

// A linear search that returns the first match. Elements inside a group are not searched.
int DeckSlide::indexOf(const QString &elementId) const
{
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].id == elementId)
            return i;
    return -1;
}

const SlideElement *DeckSlide::element(const QString &elementId) const
{
    const int i = indexOf(elementId);
    return i < 0 ? nullptr : &elements[i];
}

// The pointer goes into the elements list: adding or removing elements can invalidate it, so look
// it up again after such a change.
SlideElement *DeckSlide::element(const QString &elementId)
{
    const int i = indexOf(elementId);
    return i < 0 ? nullptr : &elements[i];
}

int DeckSlide::maxZIndex() const
{
    // Starting at -1 also means that a slide whose indexes are all lower reports -1.
    int top = -1;
    for (const SlideElement &e : elements)
        top = std::max(top, e.zIndex);
    return top;
}

QJsonObject DeckSlide::toJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    QJsonArray list;
    for (const SlideElement &e : elements)
        list.append(e.toJson());
    o.insert("elements"_L1, list);
    o.insert("background"_L1, background);
    // Written only when set, so an absent member stays absent after a round trip.
    if (!backgroundImage.isEmpty())
        o.insert("backgroundImage"_L1, backgroundImage);
    o.insert("transition"_L1, transition);
    o.insert("notes"_L1, notes);
    o.insert("layout"_L1, layout);
    if (!sectionTitle.isEmpty())
        o.insert("sectionTitle"_L1, sectionTitle);
    // The optional keeps "no comments member" apart from an empty list: the first writes nothing,
    // the second writes an empty array.
    if (comments) {
        QJsonArray commentList;
        for (const SlideComment &c : *comments)
            commentList.append(c.toJson());
        o.insert("comments"_L1, commentList);
    }
    return o;
}

DeckSlide DeckSlide::fromJson(const QJsonObject &o)
{
    DeckSlide s;
    s.id = json::text(o, "id"_L1);
    // Elements and slides are found by id, so a slide stored without one gets a fresh UUID. It
    // becomes permanent only once the deck is saved.
    if (s.id.isEmpty())
        s.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Entries that are not objects are skipped; converting them would add elements made of nothing
    // but defaults.
    for (const QJsonValue &e : json::array(o, "elements"_L1))
        if (e.isObject())
            s.elements.append(SlideElement::fromJson(e.toObject()));
    s.background = json::text(o, "background"_L1, s.background);
    s.backgroundImage = json::text(o, "backgroundImage"_L1);
    s.transition = json::text(o, "transition"_L1, s.transition);
    s.notes = json::text(o, "notes"_L1);
    s.layout = json::text(o, "layout"_L1, s.layout);
    s.sectionTitle = json::text(o, "sectionTitle"_L1);
    if (o.value("comments"_L1).isArray()) {
        QList<SlideComment> list;
        for (const QJsonValue &c : o.value("comments"_L1).toArray())
            list.append(SlideComment::fromJson(c.toObject()));
        s.comments = list;
    }
    s.extra = json::without(o, {"id"_L1, "elements"_L1, "background"_L1, "backgroundImage"_L1, "transition"_L1,
                                "notes"_L1, "layout"_L1, "sectionTitle"_L1, "comments"_L1});
    return s;
}

QJsonObject DeckContent::toJson() const
{
    QJsonObject o = extra;
    QJsonArray list;
    for (const DeckSlide &s : slides)
        list.append(s.toJson());
    o.insert("slides"_L1, list);
    o.insert("activeSlide"_L1, activeSlide);
    o.insert("theme"_L1, theme);
    o.insert("slideSize"_L1, QJsonObject{{u"width"_s, slideSize.width()}, {u"height"_s, slideSize.height()}});
    return o;
}

DeckContent DeckContent::fromJson(const QJsonObject &o)
{
    DeckContent c;
    for (const QJsonValue &s : json::array(o, "slides"_L1))
        if (s.isObject())
            c.slides.append(DeckSlide::fromJson(s.toObject()));
    // Code such as DeckEditor::currentSlide() indexes the list without checking, so it must hold
    // at least one slide. Entries skipped above count as missing: a list of non-objects also ends
    // up with the blank slide.
    if (c.slides.isEmpty()) {
        DeckSlide blank;
        blank.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        c.slides.append(blank);
    }
    c.activeSlide = json::integer(o, "activeSlide"_L1);
    c.theme = json::text(o, "theme"_L1, c.theme);
    // A missing or non-object slideSize gives an empty object, and both numbers then take their
    // fallbacks. A size with width 800 and no height becomes 800 × 540.
    const QJsonObject size = o.value("slideSize"_L1).toObject();
    const double width = json::number(size, "width"_L1, 960);
    const double height = json::number(size, "height"_L1, 540);
    // Both sides have to be positive, otherwise the pair is dropped and the struct's default size
    // stays. A width of 0 with a height of 700 gives 960 × 540, not 960 × 700.
    if (width > 0 && height > 0)
        c.slideSize = QSizeF(width, height);
    c.extra = json::without(o, {"slides"_L1, "activeSlide"_L1, "theme"_L1, "slideSize"_L1});
    return c;
}

const QStringList &deckTransitions()
{
    static const QStringList list{u"none"_s, u"fade"_s, u"slide"_s, u"zoom"_s,
                                  u"flip"_s, u"push"_s, u"wipe"_s, u"cube"_s};
    return list;
}

const QList<SlideSizePreset> &slideSizePresets()
{
    static const QList<SlideSizePreset> presets{{u"16:9"_s, QSizeF(960, 540)},
                                                {u"4:3"_s, QSizeF(960, 720)},
                                                {u"A4"_s, QSizeF(794, 1123)}};
    return presets;
}

// QSizeF compares with a small tolerance, so rounding in a stored size doesn't lose its preset.
// Orientation counts: 540 × 960 matches none.
QString slideSizePresetId(const QSizeF &size)
{
    for (const SlideSizePreset &preset : slideSizePresets())
        if (preset.size == size)
            return preset.id;
    return {};
}

} // namespace deck
