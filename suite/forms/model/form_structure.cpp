/*
 * Turns a form into a shareable JSON text and back. Export starts from the form's full JSON and
 * removes what ties it to this store. Import parses the text, checks value types before any record
 * is built, then converts field by field and assembles a fresh Form. One wrong type rejects the
 * whole text, whereas an unknown field type costs only that field.
 */
#include "form_structure.h"

#include "field_types.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace forms {

QByteArray formStructure(const Form &form)
{
    QJsonObject o = form.toJson();
    for (const char *key : {"id", "shareToken", "createdAt", "updatedAt", "versions"})
        o.remove(QLatin1String(key));
    // QJsonDocument indents by four; the structure file uses two.
    const QByteArray indented = QJsonDocument(o).toJson(QJsonDocument::Indented);
    QByteArray out;
    out.reserve(indented.size());
    // Line breaks inside JSON strings are escaped, so splitting on them separates layout lines
    // only and cannot cut a value.
    for (const QByteArray &line : indented.split('\n')) {
        qsizetype spaces = 0;
        while (spaces < line.size() && line[spaces] == ' ')
            ++spaces;
        // Halves the indent: 8 leading spaces become 4. Spaces inside the line are untouched.
        out += QByteArray(spaces / 2, ' ') + line.mid(spaces) + '\n';
    }
    // The indented JSON ends with a line break, so split yields an empty last piece and the loop
    // adds one break too many.
    out.chop(1);
    return out;
}

namespace {

// Absent and null both pass, which leaves the choice of a default to the later conversion. Only a
// present value of another type fails.
bool typed(const QJsonObject &o, const char *key, QJsonValue::Type type)
{
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isUndefined() || v.isNull() || v.type() == type;
}

bool allTyped(const QJsonObject &o, std::initializer_list<const char *> keys, QJsonValue::Type type)
{
    return std::all_of(keys.begin(), keys.end(), [&](const char *key) { return typed(o, key, type); });
}

// Has to run before FormField::fromJson, as formFromStructure relies on it to refuse mistyped
// members instead of converting them.
bool validField(const QJsonObject &f)
{
    if (!allTyped(f, {"type", "label", "description", "placeholder", "scaleMinLabel", "scaleMaxLabel", "accept"}, QJsonValue::String)
        || !allTyped(f, {"required", "multiple"}, QJsonValue::Bool)
        || !allTyped(f, {"order", "min", "max", "scaleMin", "scaleMax"}, QJsonValue::Double)
        || !allTyped(f, {"options", "conditions", "matrixRows"}, QJsonValue::Array) || !typed(f, "ratingScores", QJsonValue::Object))
        return false;
    // The three kinds of list item share one set of keys. A key that a kind does not use is
    // normally absent and so passes.
    for (const char *list : {"options", "conditions", "matrixRows"})
        for (const QJsonValue &item : f.value(QLatin1String(list)).toArray())
            if (!item.isObject() || !allTyped(item.toObject(), {"id", "label", "fieldId", "operator", "value"}, QJsonValue::String)
                || !typed(item.toObject(), "score", QJsonValue::Double))
                return false;
    return true;
}

// An image given as a web address is dropped, so displaying an imported form does not fetch it
// from elsewhere.
std::optional<QString> dataUrlOnly(const std::optional<QString> &image)
{
    if (image && image->startsWith(QLatin1String("data:image/")))
        return image;
    return std::nullopt;
}

} // namespace

// Returns a form with neither id, share token nor times; FormsStore::importFormFromJSON supplies
// them and replaces the field ids.
std::optional<Form> formFromStructure(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    if (!allTyped(o, {"title", "description"}, QJsonValue::String) || !allTyped(o, {"multiPage", "quizMode"}, QJsonValue::Bool)
        || !typed(o, "fields", QJsonValue::Array) || !allTyped(o, {"theme", "settings"}, QJsonValue::Object)
        || !typed(o, "passingScore", QJsonValue::Double))
        return std::nullopt;
    QList<FormField> fields;
    for (const QJsonValue &item : o.value(QLatin1String("fields")).toArray()) {
        if (!item.isObject() || !validField(item.toObject()))
            return std::nullopt;
        FormField f = FormField::fromJson(item.toObject());
        if (!fieldType(f.type))
            continue;
        // Numbered by position among the kept fields, ignoring the order in the file: if the
        // second of three is dropped, the others get 0 and 1.
        f.order = fields.size();
        fields.append(f);
    }
    Form form;
    // A missing, null or empty title all arrive here as empty text and get the fallback.
    const QString title = o.value(QLatin1String("title")).toString();
    form.title = title.isEmpty() ? QStringLiteral("Formulaire importé") : title;
    form.description = o.value(QLatin1String("description")).toString();
    form.fields = fields;
    form.theme = FormTheme::fromJson(o.value(QLatin1String("theme")).toObject());
    form.theme.backgroundImage = dataUrlOnly(form.theme.backgroundImage);
    form.theme.headerImage = dataUrlOnly(form.theme.headerImage);
    form.settings = FormSettings::fromJson(o.value(QLatin1String("settings")).toObject());
    form.multiPage = o.value(QLatin1String("multiPage")).toBool();
    form.quizMode = o.value(QLatin1String("quizMode")).toBool();
    if (o.value(QLatin1String("passingScore")).isDouble())
        form.passingScore = o.value(QLatin1String("passingScore")).toDouble();
    return form;
}

} // namespace forms
