#pragma once
// The content of a presentation (`deckContent` of its library record): slides of
// positioned elements plus the deck-wide theme and slide size.
#include "slide_element.h"

#include <QJsonObject>
#include <QList>
#include <QSizeF>
#include <QString>

namespace deck {

struct CommentReply
{
    QString id;
    QString text;
    QString author = QStringLiteral("Moi");
    qint64 date = 0; // ms since the epoch
    QJsonObject extra;

    QJsonObject toJson() const;
    static CommentReply fromJson(const QJsonObject &object);
};

struct SlideComment
{
    QString id;
    QString slideId;
    QString text;
    QString author = QStringLiteral("Moi");
    qint64 date = 0; // ms since the epoch
    bool resolved = false;
    QList<CommentReply> replies;
    QJsonObject extra;

    QJsonObject toJson() const;
    static SlideComment fromJson(const QJsonObject &object);
};

struct DeckSlide
{
    QString id;
    QList<SlideElement> elements; // insertion order; painted by zIndex
    QString background = QStringLiteral("#ffffff");
    QString backgroundImage;      // empty: absent
    QString transition = QStringLiteral("fade");
    QString notes;
    QString layout = QStringLiteral("blank");
    QString sectionTitle;         // empty: absent
    std::optional<QList<SlideComment>> comments;
    QJsonObject extra;

    // Index of the top-level element of that id, or -1.
    int indexOf(const QString &elementId) const;
    const SlideElement *element(const QString &elementId) const;
    SlideElement *element(const QString &elementId);
    // The largest zIndex on the slide, -1 when it is empty.
    int maxZIndex() const;

    QJsonObject toJson() const;
    static DeckSlide fromJson(const QJsonObject &object);
};

struct DeckContent
{
    QList<DeckSlide> slides;
    int activeSlide = 0;
    QString theme = QStringLiteral("moderne");
    QSizeF slideSize{960, 540};
    QJsonObject extra;

    QJsonObject toJson() const;
    // Missing members take the defaults; a content without slides gets one blank slide so
    // that the deck is never empty.
    static DeckContent fromJson(const QJsonObject &object);
};

// The transitions a slide may use, in menu order.
const QStringList &deckTransitions();

struct SlideSizePreset
{
    QString id; // "16:9", "4:3", "A4"
    QSizeF size;
};
const QList<SlideSizePreset> &slideSizePresets();
// The preset whose size is `size`, or an empty id.
QString slideSizePresetId(const QSizeF &size);

} // namespace deck
