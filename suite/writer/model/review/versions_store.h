#pragma once
// "vellum-versions": saved copies of Writer documents' text. A document keeps at most 30;
// past that its oldest automatic version goes first, so automatic saves never push out
// versions the user made by hand. Versions of a document that leaves the library go with it.
#include "suite/frame/model/store/persisted_store.h"

#include <QJsonObject>
#include <QList>

namespace frame {
class DocumentLibrary;
}

namespace writer {

struct WriterVersion
{
    QString id;
    QString documentId;
    QString title;
    QJsonObject content; // the document tree
    QString createdAt;
    QString label; // "manual" or "auto"
    int wordCount = 0;
    QJsonObject extra;

    bool isAutomatic() const { return label == QLatin1String("auto"); }
    QJsonObject toJson() const;
    static WriterVersion fromJson(const QJsonObject &object);
};

struct VersionsState
{
    QList<WriterVersion> versions;
    QJsonObject extra;

    QJsonObject toJson() const;
    static VersionsState fromJson(const QJsonObject &object);
};

class VersionsStore : public frame::PersistedStore<VersionsState>
{
public:
    static constexpr int kPerDocument = 30;

    explicit VersionsStore(frame::KeyValueStore *kv, frame::DocumentLibrary *library = nullptr);

    // The time is the autosave clock's, so tests can move it.
    WriterVersion saveVersion(const QString &documentId, const QString &title, const QJsonObject &content,
                              const QString &label, int wordCount);
    // Newest first.
    QList<WriterVersion> getDocVersions(const QString &documentId) const;
    int count(const QString &documentId) const;
    void deleteVersion(const QString &id);

private:
    void deleteVersionsOf(const QString &documentId);
};

} // namespace writer
