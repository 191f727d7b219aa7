/*
 * Converts forms, their parts and their responses to and from JSON, and supplies the id, token and
 * ordering helpers they need. Reading goes top down: a form reads its fields, theme, settings,
 * notifications and versions through their own fromJson, and a missing or mistyped value falls
 * back to a default or stays unset instead of failing. Fields, themes, settings, forms and
 * responses also carry an extra object with the keys they do not know, which toJson uses as its
 * starting point so that those keys survive a load and save. A key added to one of these records
 * therefore has to be handled in toJson, in fromJson and in the list passed to json::without.
 */
#include "form_records.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>

namespace forms {

namespace {

// Keeps "not set" apart from "set to empty": "" comes back as an empty string, while a missing
// key, null or a number comes back as nullopt.
std::optional<QString> optionalText(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

// Accepts JSON numbers only. 0 is a set value, while the string "3" or a missing key gives
// nullopt.
std::optional<double> optionalNumber(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

// Writes no key at all for an unset value, not a null. That mirrors optionalText and
// optionalNumber, so an unset value is still unset after a save and a load.
template <class T>
void put(QJsonObject &o, QLatin1StringView key, const std::optional<T> &value)
{
    if (value)
        o.insert(key, *value);
}

} // namespace

QJsonObject FieldOption::toJson() const
{
    QJsonObject o{{QLatin1String("id"), id}, {QLatin1String("label"), label}};
    // An option without a score is saved without the key, which keeps it distinct from one scored
    // 0. Quiz scoring treats both as 0 points.
    put(o, QLatin1String("score"), score);
    return o;
}

FieldOption FieldOption::fromJson(const QJsonObject &o)
{
    // The values fill the struct by position, so this order has to follow the member order in the
    // struct. The same holds for the other fromJson methods here that return a braced list.
    return {json::text(o, QLatin1String("id")), json::text(o, QLatin1String("label")), optionalNumber(o, QLatin1String("score"))};
}

QJsonObject FieldCondition::toJson() const
{
    // The member is called op because operator is a C++ keyword; the JSON key keeps the full word.
    return {{QLatin1String("fieldId"), fieldId}, {QLatin1String("operator"), op}, {QLatin1String("value"), value}};
}

FieldCondition FieldCondition::fromJson(const QJsonObject &o)
{
    // A condition saved without an operator is read as equals, one of the names conditionHolds
    // compares against.
    return {json::text(o, QLatin1String("fieldId")), json::text(o, QLatin1String("operator"), QStringLiteral("equals")),
            json::text(o, QLatin1String("value"))};
}

QJsonObject MatrixRow::toJson() const { return {{QLatin1String("id"), id}, {QLatin1String("label"), label}}; }

MatrixRow MatrixRow::fromJson(const QJsonObject &o)
{
    return {json::text(o, QLatin1String("id")), json::text(o, QLatin1String("label"))};
}

bool FormField::isChoice() const
{
    return type == QLatin1String("radio") || type == QLatin1String("checkbox") || type == QLatin1String("select");
}

// Optional members go through put and are left out when unset; the others are written even when
// they hold their default, so a saved field does not depend on the reader's defaults for them.
QJsonObject FormField::toJson() const
{
    // Unknown keys go in first, so the inserts below win if a name occurs in both.
    QJsonObject o = extra;
    o.insert(QLatin1String("id"), id);
    o.insert(QLatin1String("type"), type);
    o.insert(QLatin1String("label"), label);
    put(o, QLatin1String("description"), description);
    put(o, QLatin1String("placeholder"), placeholder);
    o.insert(QLatin1String("required"), required);
    o.insert(QLatin1String("options"), json::fromRecords(options));
    o.insert(QLatin1String("conditions"), json::fromRecords(conditions));
    o.insert(QLatin1String("order"), order);
    put(o, QLatin1String("min"), min);
    put(o, QLatin1String("max"), max);
    o.insert(QLatin1String("scaleMin"), scaleMin);
    o.insert(QLatin1String("scaleMax"), scaleMax);
    put(o, QLatin1String("scaleMinLabel"), scaleMinLabel);
    put(o, QLatin1String("scaleMaxLabel"), scaleMaxLabel);
    o.insert(QLatin1String("matrixRows"), json::fromRecords(matrixRows));
    put(o, QLatin1String("accept"), accept);
    put(o, QLatin1String("multiple"), multiple);
    // JSON object keys are strings, so star counts are written as text: 3 stars worth 1.5 points
    // becomes "3": 1.5. With no scores the key is left out, and reading then gives an empty map
    // again.
    if (!ratingScores.isEmpty()) {
        QJsonObject scores;
        for (auto it = ratingScores.begin(); it != ratingScores.end(); ++it)
            scores.insert(QString::number(it.key()), it.value());
        o.insert(QLatin1String("ratingScores"), scores);
    }
    return o;
}

// Builds a field from whatever the object holds. Lists go through json::records, optional members
// stay unset when their key is missing or has the wrong type, and the order read here is
// provisional: Form::fromJson renumbers its fields afterwards.
FormField FormField::fromJson(const QJsonObject &o)
{
    FormField f;
    f.id = json::text(o, QLatin1String("id"));
    // A field without a type becomes a short text question.
    f.type = json::text(o, QLatin1String("type"), QStringLiteral("short_text"));
    f.label = json::text(o, QLatin1String("label"));
    f.description = optionalText(o, QLatin1String("description"));
    f.placeholder = optionalText(o, QLatin1String("placeholder"));
    f.required = json::boolean(o, QLatin1String("required"));
    f.options = json::records<FieldOption>(o, QLatin1String("options"));
    f.conditions = json::records<FieldCondition>(o, QLatin1String("conditions"));
    f.order = json::number(o, QLatin1String("order"));
    f.min = optionalNumber(o, QLatin1String("min"));
    f.max = optionalNumber(o, QLatin1String("max"));
    // Without stored bounds the scale runs from 1 to 5.
    f.scaleMin = json::number(o, QLatin1String("scaleMin"), 1);
    f.scaleMax = json::number(o, QLatin1String("scaleMax"), 5);
    f.scaleMinLabel = optionalText(o, QLatin1String("scaleMinLabel"));
    f.scaleMaxLabel = optionalText(o, QLatin1String("scaleMaxLabel"));
    f.matrixRows = json::records<MatrixRow>(o, QLatin1String("matrixRows"));
    f.accept = optionalText(o, QLatin1String("accept"));
    // Has three states: true, false and not set. Reading it with a plain false default would turn
    // "not set" into false, and the next save would write that out.
    if (o.value(QLatin1String("multiple")).isBool())
        f.multiple = o.value(QLatin1String("multiple")).toBool();
    // toObject gives an empty object when the key is missing or holds something else, so the loop
    // then simply does not run.
    const QJsonObject scores = o.value(QLatin1String("ratingScores")).toObject();
    for (auto it = scores.begin(); it != scores.end(); ++it) {
        bool ok = false;
        const int stars = it.key().toInt(&ok);
        // Entries whose key is not a whole number or whose value is not a JSON number are skipped
        // one by one; the rest of the map is still read.
        if (ok && it.value().isDouble())
            f.ratingScores.insert(stars, it.value().toDouble());
    }
    // Has to name each key handled above. If "placeholder" were missing here, it would stay in
    // extra, and clearing the placeholder would not last: put writes nothing for an unset value,
    // so the old text from extra would be saved again.
    f.extra = json::without(o, {QLatin1String("id"), QLatin1String("type"), QLatin1String("label"), QLatin1String("description"),
                                QLatin1String("placeholder"), QLatin1String("required"), QLatin1String("options"),
                                QLatin1String("conditions"), QLatin1String("order"), QLatin1String("min"), QLatin1String("max"),
                                QLatin1String("scaleMin"), QLatin1String("scaleMax"), QLatin1String("scaleMinLabel"),
                                QLatin1String("scaleMaxLabel"), QLatin1String("matrixRows"), QLatin1String("accept"),
                                QLatin1String("multiple"), QLatin1String("ratingScores")});
    return f;
}

QJsonObject FormTheme::toJson() const
{
    // Same scheme as the field: unknown keys first, known values over them.
    QJsonObject o = extra;
    o.insert(QLatin1String("primaryColor"), primaryColor);
    o.insert(QLatin1String("fontFamily"), fontFamily);
    o.insert(QLatin1String("layout"), layout);
    o.insert(QLatin1String("showProgressBar"), showProgressBar);
    o.insert(QLatin1String("backgroundType"), backgroundType);
    o.insert(QLatin1String("backgroundColor"), backgroundColor);
    o.insert(QLatin1String("backgroundGradient"), backgroundGradient);
    put(o, QLatin1String("backgroundImage"), backgroundImage);
    put(o, QLatin1String("headerImage"), headerImage);
    o.insert(QLatin1String("coverPage"), coverPage);
    put(o, QLatin1String("coverSubtitle"), coverSubtitle);
    o.insert(QLatin1String("thankYouType"), thankYouType);
    o.insert(QLatin1String("fontSize"), fontSize);
    o.insert(QLatin1String("buttonStyle"), buttonStyle);
    return o;
}

FormTheme FormTheme::fromJson(const QJsonObject &o)
{
    // A default-constructed theme supplies the fallbacks, so most default values are kept in the
    // struct alone. The two flags and the gradient are read without it; changing their defaults in
    // the struct does not change what a missing key gives here.
    const FormTheme d;
    FormTheme t;
    t.primaryColor = json::text(o, QLatin1String("primaryColor"), d.primaryColor);
    t.fontFamily = json::text(o, QLatin1String("fontFamily"), d.fontFamily);
    t.layout = json::text(o, QLatin1String("layout"), d.layout);
    t.showProgressBar = json::boolean(o, QLatin1String("showProgressBar"));
    t.backgroundType = json::text(o, QLatin1String("backgroundType"), d.backgroundType);
    t.backgroundColor = json::text(o, QLatin1String("backgroundColor"), d.backgroundColor);
    t.backgroundGradient = json::text(o, QLatin1String("backgroundGradient"));
    // The images and the cover subtitle have no fallback: unset means there is none, and toJson
    // then leaves the key out.
    t.backgroundImage = optionalText(o, QLatin1String("backgroundImage"));
    t.headerImage = optionalText(o, QLatin1String("headerImage"));
    t.coverPage = json::boolean(o, QLatin1String("coverPage"));
    t.coverSubtitle = optionalText(o, QLatin1String("coverSubtitle"));
    t.thankYouType = json::text(o, QLatin1String("thankYouType"), d.thankYouType);
    t.fontSize = json::text(o, QLatin1String("fontSize"), d.fontSize);
    t.buttonStyle = json::text(o, QLatin1String("buttonStyle"), d.buttonStyle);
    // Keep this in step with the keys read above, for the same reason as in FormField::fromJson.
    t.extra = json::without(o, {QLatin1String("primaryColor"), QLatin1String("fontFamily"), QLatin1String("layout"),
                                QLatin1String("showProgressBar"), QLatin1String("backgroundType"), QLatin1String("backgroundColor"),
                                QLatin1String("backgroundGradient"), QLatin1String("backgroundImage"), QLatin1String("headerImage"),
                                QLatin1String("coverPage"), QLatin1String("coverSubtitle"), QLatin1String("thankYouType"),
                                QLatin1String("fontSize"), QLatin1String("buttonStyle")});
    return t;
}

QJsonObject FormSettings::toJson() const
{
    QJsonObject o = extra;
    o.insert(QLatin1String("collectEmail"), collectEmail);
    o.insert(QLatin1String("limitResponses"), limitResponses);
    // The limit is a separate value from the limitResponses flag, so a stored number is kept even
    // while the flag is off.
    if (maxResponses)
        o.insert(QLatin1String("maxResponses"), *maxResponses);
    o.insert(QLatin1String("confirmationMessage"), confirmationMessage);
    o.insert(QLatin1String("allowMultipleSubmissions"), allowMultipleSubmissions);
    return o;
}

FormSettings FormSettings::fromJson(const QJsonObject &o)
{
    const FormSettings d;
    FormSettings s;
    s.collectEmail = json::boolean(o, QLatin1String("collectEmail"));
    s.limitResponses = json::boolean(o, QLatin1String("limitResponses"));
    // A stored number is raised to at least 1, so 0 or -3 becomes 1. Without a number the limit
    // stays unset, which is not the same as a limit of 1.
    if (o.value(QLatin1String("maxResponses")).isDouble())
        s.maxResponses = std::max(1, json::integer(o, QLatin1String("maxResponses"), 1));
    s.confirmationMessage = json::text(o, QLatin1String("confirmationMessage"), d.confirmationMessage);
    // Repeat submissions are allowed unless the stored settings say otherwise, so settings without
    // this key read as true.
    s.allowMultipleSubmissions = json::boolean(o, QLatin1String("allowMultipleSubmissions"), true);
    s.extra = json::without(o, {QLatin1String("collectEmail"), QLatin1String("limitResponses"), QLatin1String("maxResponses"),
                                QLatin1String("confirmationMessage"), QLatin1String("allowMultipleSubmissions")});
    return s;
}

// The struct is flat while the JSON has one object for each channel: email, autoReply and webhook.
// Names such as enabled and subject occur in more than one of them, so what a key means depends on
// the object it sits in. No extra is kept here, so unknown keys are not written back.
QJsonObject FormNotifications::toJson() const
{
    return {{QLatin1String("email"), QJsonObject{{QLatin1String("enabled"), emailEnabled},
                                                 {QLatin1String("recipientEmail"), recipientEmail},
                                                 {QLatin1String("subject"), emailSubject},
                                                 {QLatin1String("includeResponseData"), includeResponseData}}},
            {QLatin1String("autoReply"), QJsonObject{{QLatin1String("enabled"), autoReplyEnabled},
                                                     {QLatin1String("subject"), autoReplySubject},
                                                     {QLatin1String("body"), autoReplyBody}}},
            {QLatin1String("webhook"), QJsonObject{{QLatin1String("enabled"), webhookEnabled}, {QLatin1String("url"), webhookUrl}}}};
}

FormNotifications FormNotifications::fromJson(const QJsonObject &o)
{
    const FormNotifications d;
    FormNotifications n;
    // A missing channel reads as an empty object, and each of its values then takes its fallback.
    // Notifications that are absent altogether therefore load without a special case.
    const QJsonObject email = o.value(QLatin1String("email")).toObject();
    const QJsonObject reply = o.value(QLatin1String("autoReply")).toObject();
    const QJsonObject hook = o.value(QLatin1String("webhook")).toObject();
    n.emailEnabled = json::boolean(email, QLatin1String("enabled"));
    n.recipientEmail = json::text(email, QLatin1String("recipientEmail"));
    n.emailSubject = json::text(email, QLatin1String("subject"), d.emailSubject);
    // Response data is included unless the stored value turns it off, unlike the enabled flags,
    // which are read without a true default.
    n.includeResponseData = json::boolean(email, QLatin1String("includeResponseData"), true);
    n.autoReplyEnabled = json::boolean(reply, QLatin1String("enabled"));
    n.autoReplySubject = json::text(reply, QLatin1String("subject"), d.autoReplySubject);
    n.autoReplyBody = json::text(reply, QLatin1String("body"), d.autoReplyBody);
    n.webhookEnabled = json::boolean(hook, QLatin1String("enabled"));
    n.webhookUrl = json::text(hook, QLatin1String("url"));
    return n;
}

// The snapshot stores the complete fields, not references to the form's current ones, so later
// edits to the form do not alter a saved version.
QJsonObject FormVersion::toJson() const
{
    return {{QLatin1String("id"), id},
            {QLatin1String("formId"), formId},
            {QLatin1String("title"), title},
            {QLatin1String("fieldCount"), fieldCount},
            {QLatin1String("fieldsSnapshot"), json::fromRecords(fieldsSnapshot)},
            {QLatin1String("publishedAt"), publishedAt},
            {QLatin1String("responseCount"), responseCount}};
}

FormVersion FormVersion::fromJson(const QJsonObject &o)
{
    // Filled by position in member order. fieldCount is read as stored and not recomputed from the
    // snapshot.
    return {json::text(o, QLatin1String("id")),
            json::text(o, QLatin1String("formId")),
            json::text(o, QLatin1String("title")),
            json::integer(o, QLatin1String("fieldCount")),
            json::records<FormField>(o, QLatin1String("fieldsSnapshot")),
            json::text(o, QLatin1String("publishedAt")),
            json::integer(o, QLatin1String("responseCount"))};
}

QJsonObject FormFolder::toJson() const
{
    return {{QLatin1String("id"), id}, {QLatin1String("name"), name}, {QLatin1String("color"), color}, {QLatin1String("createdAt"), createdAt}};
}

FormFolder FormFolder::fromJson(const QJsonObject &o)
{
    // Folders saved without a color get this one; the other texts have no fallback of their own.
    return {json::text(o, QLatin1String("id")), json::text(o, QLatin1String("name")),
            json::text(o, QLatin1String("color"), QStringLiteral("#06b6d4")), json::text(o, QLatin1String("createdAt"))};
}

// Returns a pointer into this form's own list, or null when no field has the id. Adding, removing
// or sorting fields can leave it dangling, so use it at once and do not store it.
const FormField *Form::field(const QString &fieldId) const
{
    const int i = fieldIndex(fieldId);
    return i < 0 ? nullptr : &fields[i];
}

// Linear search that returns the first match, or -1 when the id is unknown; field() relies on the
// negative value to return null.
int Form::fieldIndex(const QString &fieldId) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].id == fieldId)
            return i;
    return -1;
}

// Sections are headings and not questions: a list of one section and three other fields counts 3.
int Form::questionCount() const
{
    return int(std::count_if(fields.begin(), fields.end(), [](const FormField &f) { return !f.isSection(); }));
}

QJsonObject Form::toJson() const
{
    // Unknown top-level keys go in first and the known ones overwrite them. Nested records write
    // their own objects, each with its own extra where it has one.
    QJsonObject o = extra;
    o.insert(QLatin1String("id"), id);
    o.insert(QLatin1String("title"), title);
    o.insert(QLatin1String("description"), description);
    o.insert(QLatin1String("fields"), json::fromRecords(fields));
    o.insert(QLatin1String("theme"), theme.toJson());
    o.insert(QLatin1String("settings"), settings.toJson());
    o.insert(QLatin1String("published"), published);
    o.insert(QLatin1String("shareToken"), shareToken);
    o.insert(QLatin1String("createdAt"), createdAt);
    o.insert(QLatin1String("updatedAt"), updatedAt);
    o.insert(QLatin1String("multiPage"), multiPage);
    o.insert(QLatin1String("quizMode"), quizMode);
    put(o, QLatin1String("passingScore"), passingScore);
    o.insert(QLatin1String("notifications"), notifications.toJson());
    o.insert(QLatin1String("versions"), json::fromRecords(versions));
    o.insert(QLatin1String("lastModifiedBy"), lastModifiedBy);
    put(o, QLatin1String("folderId"), folderId);
    return o;
}

// Accepts an incomplete object: an empty one gives a form with default theme, settings and
// notifications. The id is read as stored and none is generated here, so a form saved without one
// loads without one.
Form Form::fromJson(const QJsonObject &o)
{
    Form f;
    f.id = json::text(o, QLatin1String("id"));
    f.title = json::text(o, QLatin1String("title"));
    f.description = json::text(o, QLatin1String("description"));
    f.fields = json::records<FormField>(o, QLatin1String("fields"));
    // Stored orders may have gaps or repeats. After this call the list is sorted and each field's
    // order equals its index.
    renumber(f.fields);
    // A missing theme is passed on as an empty object, so FormTheme::fromJson fills in its
    // defaults; settings and notifications work the same way.
    f.theme = FormTheme::fromJson(o.value(QLatin1String("theme")).toObject());
    f.settings = FormSettings::fromJson(o.value(QLatin1String("settings")).toObject());
    f.published = json::boolean(o, QLatin1String("published"));
    f.shareToken = json::text(o, QLatin1String("shareToken"));
    f.createdAt = json::text(o, QLatin1String("createdAt"));
    f.updatedAt = json::text(o, QLatin1String("updatedAt"));
    f.multiPage = json::boolean(o, QLatin1String("multiPage"));
    f.quizMode = json::boolean(o, QLatin1String("quizMode"));
    f.passingScore = optionalNumber(o, QLatin1String("passingScore"));
    f.notifications = FormNotifications::fromJson(o.value(QLatin1String("notifications")).toObject());
    f.versions = json::records<FormVersion>(o, QLatin1String("versions"));
    f.lastModifiedBy = json::text(o, QLatin1String("lastModifiedBy"), QStringLiteral("Demo"));
    f.folderId = optionalText(o, QLatin1String("folderId"));
    // Lists the keys read above. passingScore and folderId matter most, because put skips them
    // when unset and a copy left in extra would bring the old value back on save.
    f.extra = json::without(o, {QLatin1String("id"), QLatin1String("title"), QLatin1String("description"), QLatin1String("fields"),
                                QLatin1String("theme"), QLatin1String("settings"), QLatin1String("published"),
                                QLatin1String("shareToken"), QLatin1String("createdAt"), QLatin1String("updatedAt"),
                                QLatin1String("multiPage"), QLatin1String("quizMode"), QLatin1String("passingScore"),
                                QLatin1String("notifications"), QLatin1String("versions"), QLatin1String("lastModifiedBy"),
                                QLatin1String("folderId")});
    return f;
}

// A list of A and B gives "A, B", and an empty list gives empty text. Conditions compare against
// this exact form, so changing the separator changes which equals conditions hold.
QString Answer::joined() const { return isList ? list.join(QStringLiteral(", ")) : text; }

// A list stays an array even with one item or none, which is how fromJson tells a list answer from
// a text answer.
QJsonValue Answer::toJson() const { return isList ? QJsonValue(QJsonArray::fromStringList(list)) : QJsonValue(text); }

Answer Answer::fromJson(const QJsonValue &value)
{
    if (value.isArray()) {
        QStringList items;
        for (const QJsonValue &item : value.toArray())
            items.append(item.isString() ? item.toString() : item.toVariant().toString());
        return ofList(items);
    }
    // Numbers are turned into text because a single answer is held as text: a stored 4 becomes
    // "4", which quizScore can parse back as a star count.
    if (value.isDouble())
        return of(QString::number(value.toDouble()));
    // toString gives empty text for anything that is not a string, so null reads as an empty
    // answer.
    return of(value.toString());
}

// Answers are written into an object of their own under "data", so their keys cannot clash with
// the response's own keys such as id or score.
QJsonObject FormResponse::toJson() const
{
    QJsonObject o = extra;
    QJsonObject answers;
    for (auto it = data.begin(); it != data.end(); ++it)
        answers.insert(it.key(), it.value().toJson());
    o.insert(QLatin1String("id"), id);
    o.insert(QLatin1String("formId"), formId);
    o.insert(QLatin1String("data"), answers);
    put(o, QLatin1String("respondentEmail"), respondentEmail);
    o.insert(QLatin1String("submittedAt"), submittedAt);
    // Both scores are optional: a response without them is saved without the keys, which keeps
    // "not scored" apart from a score of 0.
    put(o, QLatin1String("score"), score);
    put(o, QLatin1String("maxScore"), maxScore);
    put(o, QLatin1String("versionId"), versionId);
    return o;
}

FormResponse FormResponse::fromJson(const QJsonObject &o)
{
    FormResponse r;
    r.id = json::text(o, QLatin1String("id"));
    r.formId = json::text(o, QLatin1String("formId"));
    // Missing data gives a response without answers. Keys are taken as they are and not checked
    // against the form's fields, so answers to fields that no longer exist are kept.
    const QJsonObject answers = o.value(QLatin1String("data")).toObject();
    for (auto it = answers.begin(); it != answers.end(); ++it)
        r.data.insert(it.key(), Answer::fromJson(it.value()));
    r.respondentEmail = optionalText(o, QLatin1String("respondentEmail"));
    r.submittedAt = json::text(o, QLatin1String("submittedAt"));
    r.score = optionalNumber(o, QLatin1String("score"));
    r.maxScore = optionalNumber(o, QLatin1String("maxScore"));
    r.versionId = optionalText(o, QLatin1String("versionId"));
    r.extra = json::without(o, {QLatin1String("id"), QLatin1String("formId"), QLatin1String("data"), QLatin1String("respondentEmail"),
                                QLatin1String("submittedAt"), QLatin1String("score"), QLatin1String("maxScore"),
                                QLatin1String("versionId")});
    return r;
}

// A random UUID in its 36-character form, with hyphens and without braces.
QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

QString newShareToken()
{
    // Four 32-bit words make 128 random bits. They come from the system generator and not from the
    // seeded global one, so tokens do not follow from a seed. As hex, the 16 bytes give 32
    // characters.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

void renumber(QList<FormField> &fields)
{
    // The sort has to be stable so that fields with equal order keep their place in the list: A,
    // B, C with orders 5, 1, 5 become B, A, C and are then numbered 0, 1, 2.
    std::stable_sort(fields.begin(), fields.end(), [](const FormField &a, const FormField &b) { return a.order < b.order; });
    for (int i = 0; i < fields.size(); ++i)
        fields[i].order = i;
}

// Takes the list by value, so the caller's fields keep their ids. Conditions that point at a field
// inside the list are moved to its new id, so the copy depends on its own fields and not on the
// originals.
QList<FormField> withNewIds(QList<FormField> fields)
{
    // Maps old field ids to new ones for the second pass.
    QMap<QString, QString> renamed;
    for (FormField &f : fields) {
        const QString fresh = newId();
        renamed.insert(f.id, fresh);
        f.id = fresh;
        for (FieldOption &option : f.options)
            option.id = newId();
    }
    // Needs a pass of its own: a condition may refer to a field further down, whose new id is not
    // known until the first loop has finished.
    for (FormField &f : fields)
        for (FieldCondition &c : f.conditions)
            c.fieldId = renamed.value(c.fieldId, c.fieldId);
    return fields;
}

} // namespace forms
