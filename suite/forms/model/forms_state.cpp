/*
 * Finds forms and responses in the in-memory state and converts that state to and from its stored
 * JSON. fromJson reads the known members with fallbacks and puts the remaining ones in extra;
 * toJson starts from extra and writes the known members over it, so unknown members survive a
 * round trip. migrateFromV1 works on raw JSON and fills in what older data lacks. The list of
 * dialog flags drives saving, loading and the clean-up of extra alike.
 */
#include "forms_state.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace forms {

// A new flag needs to be added only here to be saved and restored; one missing here would be lost
// on the next save.
const QStringList &dialogFlags()
{
    static const QStringList flags = {QStringLiteral("showExport"),          QStringLiteral("showSettings"),
                                      QStringLiteral("showShare"),           QStringLiteral("showKeyboardShortcuts"),
                                      QStringLiteral("showNotifications"),   QStringLiteral("showTemplateGallery"),
                                      QStringLiteral("showVersionHistory")};
    return flags;
}

// The pointer leads into the forms list, so look it up again after anything that changes that
// list.
const Form *FormsState::form(const QString &id) const
{
    const int i = formIndex(id);
    return i < 0 ? nullptr : &forms[i];
}

// Returns the first match, or -1. An index outlives a copy of the state, but not an insertion or
// removal before it.
int FormsState::formIndex(const QString &id) const
{
    for (int i = 0; i < forms.size(); ++i)
        if (forms[i].id == id)
            return i;
    return -1;
}

const Form *FormsState::formByToken(const QString &token) const
{
    // Without this check, an empty token would match a form whose shareToken is empty.
    if (token.isEmpty())
        return nullptr;
    for (const Form &f : forms)
        if (f.shareToken == token)
            return &f;
    return nullptr;
}

// Returns copies in submission order, so the caller may sort or change them freely.
QList<FormResponse> FormsState::responsesOf(const QString &formId) const
{
    QList<FormResponse> list;
    for (const FormResponse &r : responses)
        if (r.formId == formId)
            list.append(r);
    return list;
}

// Counts in place, without the copies responsesOf would make.
int FormsState::responseCount(const QString &formId) const
{
    return int(std::count_if(responses.begin(), responses.end(), [&formId](const FormResponse &r) { return r.formId == formId; }));
}

namespace {

QJsonValue nullable(const QString &id) { return id.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(id); }

} // namespace

QJsonObject FormsState::toJson() const
{
    // Starting from extra lets the inserts below win whenever a name occurs in both.
    QJsonObject o = extra;
    o.insert(QLatin1String("forms"), json::fromRecords(forms));
    o.insert(QLatin1String("folders"), json::fromRecords(folders));
    o.insert(QLatin1String("responses"), json::fromRecords(responses));
    o.insert(QLatin1String("selectedFormId"), nullable(selectedFormId));
    o.insert(QLatin1String("selectedFieldId"), nullable(selectedFieldId));
    o.insert(QLatin1String("selectedFolderId"), nullable(selectedFolderId));
    o.insert(QLatin1String("activeView"), activeView);
    // A flag never set reads as false, so the saved object contains every flag.
    for (const QString &flag : dialogFlags())
        o.insert(flag, dialogs.value(flag));
    o.insert(QLatin1String("unreadNotifications"), unreadNotifications);
    return o;
}

FormsState FormsState::fromJson(const QJsonObject &o)
{
    FormsState s;
    s.forms = json::records<Form>(o, QLatin1String("forms"));
    s.folders = json::records<FormFolder>(o, QLatin1String("folders"));
    s.responses = json::records<FormResponse>(o, QLatin1String("responses"));
    // A restored page opens with nothing selected; the page picks the form from its route.
    s.selectedFolderId = json::text(o, QLatin1String("selectedFolderId"));
    static const QStringList views = {QStringLiteral("builder"), QStringLiteral("preview"), QStringLiteral("responses"),
                                      QStringLiteral("analytics")};
    const QString view = json::text(o, QLatin1String("activeView"), QStringLiteral("builder"));
    // A stored view that is not in the list falls back to the builder tab.
    s.activeView = views.contains(view) ? view : QStringLiteral("builder");
    // A flag that is missing or not a boolean becomes false.
    for (const QString &flag : dialogFlags())
        s.dialogs.insert(flag, o.value(flag).toBool());
    // A negative stored count is raised to 0.
    s.unreadNotifications = std::max(0, json::integer(o, QLatin1String("unreadNotifications")));
    // What is left after removing the known names becomes extra. A member newly added to toJson
    // belongs in this list too, or extra would carry a stale copy of it.
    QJsonObject rest = o;
    for (const char *key : {"forms", "folders", "responses", "selectedFormId", "selectedFieldId", "selectedFolderId", "activeView",
                            "unreadNotifications"})
        rest.remove(QLatin1String(key));
    for (const QString &flag : dialogFlags())
        rest.remove(flag);
    s.extra = rest;
    return s;
}

QJsonObject FormsState::migrateFromV1(QJsonObject old)
{
    QJsonArray forms = old.value(QLatin1String("forms")).toArray();
    // The item refers into the array, but toObject returns a copy, so each changed object must be
    // assigned back at the end of its loop.
    for (QJsonValueRef item : forms) {
        QJsonObject form = item.toObject();
        // Added only where absent, so a value already stored is kept.
        for (const char *key : {"multiPage", "quizMode"})
            if (!form.contains(QLatin1String(key)))
                form.insert(QLatin1String(key), false);
        if (!form.contains(QLatin1String("versions")))
            form.insert(QLatin1String("versions"), QJsonArray());
        if (!form.contains(QLatin1String("lastModifiedBy")))
            form.insert(QLatin1String("lastModifiedBy"), QStringLiteral("Demo"));
        // Tests the type and not just presence, so a null or mistyped value is replaced by the
        // defaults too.
        if (!form.value(QLatin1String("notifications")).isObject())
            form.insert(QLatin1String("notifications"), FormNotifications().toJson());
        // The round trip through FormTheme writes a default for each member the old theme lacks; a
        // missing theme becomes a complete default one.
        form.insert(QLatin1String("theme"), FormTheme::fromJson(form.value(QLatin1String("theme")).toObject()).toJson());
        QJsonArray fields = form.value(QLatin1String("fields")).toArray();
        for (QJsonValueRef f : fields) {
            QJsonObject field = f.toObject();
            // As with notifications, anything but an array is replaced by an empty list.
            if (!field.value(QLatin1String("conditions")).isArray())
                field.insert(QLatin1String("conditions"), QJsonArray());
            f = field;
        }
        form.insert(QLatin1String("fields"), fields);
        item = form;
    }
    // The loop worked on a copy of the array, so without this insert its changes would be lost.
    old.insert(QLatin1String("forms"), forms);
    old.insert(QLatin1String("unreadNotifications"), 0);
    for (const char *flag : {"showTemplateGallery", "showVersionHistory", "showNotifications"})
        old.insert(QLatin1String(flag), false);
    return old;
}

} // namespace forms
