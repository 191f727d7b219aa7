#pragma once
// "vellum-citations": the bibliographic sources shared by every document, in the order
// they were added. A citation in a text keeps its source's id; its number is the source's
// current place in this list, so the text and an inserted bibliography agree.
#include "suite/frame/model/store/persisted_store.h"

#include <QList>

namespace writer {

struct CitationSource
{
    QString id;
    QString type = QStringLiteral("book"); // book, article, website, other
    QString authors;
    QString title;
    QString year;
    QString publisher;
    QString url;
    QJsonObject extra; // fields we do not know, kept as they were

    QJsonObject toJson() const;
    static CitationSource fromJson(const QJsonObject &object);
    bool operator==(const CitationSource &) const = default;
};

struct CitationsState
{
    QList<CitationSource> sources;

    QJsonObject toJson() const;
    static CitationsState fromJson(const QJsonObject &object);
};

const QStringList &citationTypes();

class CitationsStore : public frame::PersistedStore<CitationsState>
{
public:
    explicit CitationsStore(frame::KeyValueStore *kv);

    // Appends the source with a new id and returns it; a blank title adds nothing.
    QString addSource(CitationSource source);
    void updateSource(const QString &id, const QJsonObject &partial);
    void removeSource(const QString &id);
    // The source's place from 1, or 0 when it is not in the list.
    int numberOf(const QString &id) const;
};

// 7 random characters of base 36.
QString newShortId();

// Item n of the bibliography: "n. Authors. Title. Publisher, Year." and, for a web source
// with an address, the address after a space.
QString bibliographyItemText(const CitationSource &source, int number);

} // namespace writer
