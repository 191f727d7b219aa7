/*
 * Holds the mail preferences as plain value structs and declares the store that keeps them. A
 * default-constructed MailSettings is already usable, because its members carry their own starting
 * values. MailSettingsStore inherits its state, m_state, from frame::PersistedStore; callers read
 * it through settings() and change it through the setter methods. Signatures and aliases are
 * entries with a text id, and the methods that update, remove or pick one take that id, not a list
 * position.
 */
#pragma once
// "vellum-mail-settings": the user's mail preferences.
#include "suite/frame/model/store/persisted_store.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QStringList>

namespace mail {

struct MailSignature
{
    QString id;
    QString name;
    QString html;
    bool enabled = false;
    // Compares all four fields, so two signatures with the same id but different html are unequal.
    // Compare the ids alone to find an entry.
    bool operator==(const MailSignature &) const = default;
};

struct MailAlias
{
    QString id;
    QString email;
    QString label;
    bool isDefault = false;
    bool operator==(const MailAlias &) const = default;
};

struct VacationResponder
{
    bool enabled = false;
    QString startDate; // "YYYY-MM-DD"
    QString endDate;
    QString subject;
    QString body;
    bool operator==(const VacationResponder &) const = default;
};

struct MailSettings
{
    bool signatureEnabled = false;
    QString signature = defaultSignature();
    // The braces fill MailSignature by position: id, name, html, enabled. Reordering that struct's
    // fields would put these values in the wrong places. `signature` and this first entry both
    // start with defaultSignature(), so the single text and the list begin with the same wording.
    QList<MailSignature> signatures{{QStringLiteral("sig-default"), QStringLiteral("Principale"), defaultSignature(), false}};
    QString signaturePosition = QStringLiteral("bottom");
    int sidebarWidth = 220;
    int listWidth = 350;
    QString density = QStringLiteral("comfortable");
    QString splitView = QStringLiteral("columns");
    QString defaultReply = QStringLiteral("reply");
    bool shortcutsEnabled = true;
    int undoSendDelay = 5;
    QString autoMarkReadDelay = QStringLiteral("immediately");
    bool confirmBeforeDelete = false;
    bool showEmailPreview = true;
    int previewLines = 2;
    bool groupByThread = true;
    bool showAvatars = true;
    bool showAttachmentIcons = true;
    bool markReadOnOpen = true;
    int emailsPerPage = 50;
    QMap<QString, QString> keybindingOverrides;
    QString displayName;
    QString replyToEmail;
    QList<MailAlias> aliases;
    VacationResponder vacationResponder;
    bool notifyNewMessage = true;
    bool notifySound = false;
    bool notifyOnlyImportant = false;
    bool notifyDesktop = false;
    QStringList blockedSenders;
    QJsonObject extra;

    static QString defaultSignature();
    // What new messages are signed with: the first active signature of the list, else `signature`.
    QString activeSignature() const;
    // Brings every field within its limits and choices.
    void normalise();

    QJsonObject toJson() const;
    static MailSettings fromJson(const QJsonObject &object);
};

class MailSettingsStore : public frame::PersistedStore<MailSettings>
{
public:
    explicit MailSettingsStore(frame::KeyValueStore *kv);

    // Returns a reference to the live state, not a snapshot. A caller that needs the old values
    // after a setter has run must copy them first.
    const MailSettings &settings() const { return m_state; }
    // The plain setters: any change, then the limits are applied.
    void set(const std::function<void(MailSettings &)> &change);
    void setSidebarWidth(int width);
    void setListWidth(int width);

    MailSignature addSignature(const QString &name);
    void updateSignature(const QString &id, const std::function<void(MailSignature &)> &change);
    // Refused (false) for the last signature.
    bool deleteSignature(const QString &id);

    MailAlias addAlias(const QString &email, const QString &label);
    void removeAlias(const QString &id);
    void setDefaultAlias(const QString &id);

    void setVacationResponder(const std::function<void(VacationResponder &)> &change);
    void setKeybindingOverride(const QString &action, const QString &key);
    void resetKeybindingOverrides();
    void addBlockedSender(const QString &address);
    void removeBlockedSender(const QString &address);

protected:
    std::optional<QJsonObject> migrate(const QJsonObject &saved, int version) override;

private:
    QString timedId(const char *prefix, const QStringList &taken) const;
};

} // namespace mail
