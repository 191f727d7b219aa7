/*
 * Declares plain value types that travel between JSON and memory, each record pairing a toJson
 * with a static fromJson. A Form holds its fields, theme, settings, notifications and versions by
 * value, so copying a Form copies them too. A FormResponse points back by id only: to its form, to
 * the version it answered and, through the keys of its answers, to the questions. Members whose
 * absence differs from zero or empty text are std::optional. The free functions at the end keep
 * ids and order numbers consistent when fields are copied or moved.
 */
#pragma once
// The records of "vellum-forms": forms with their fields, theme, settings, notifications
// and published versions, folders and responses. Each keeps the fields it does not know.
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace forms {

struct FieldOption
{
    QString id;
    QString label;
    // Optional, so an option without a score stays distinct from one that scores 0.
    std::optional<double> score;

    QJsonObject toJson() const;
    static FieldOption fromJson(const QJsonObject &object);
};

struct FieldCondition
{
    // The id of another field of the same form. Whoever gives fields new ids must rewrite this
    // too, as withNewIds does.
    QString fieldId;
    QString op = QStringLiteral("equals"); // equals, not_equals, contains, not_contains, is_empty, is_not_empty
    QString value;

    QJsonObject toJson() const;
    static FieldCondition fromJson(const QJsonObject &object);
};

struct MatrixRow
{
    QString id;
    QString label;

    QJsonObject toJson() const;
    static MatrixRow fromJson(const QJsonObject &object);
};

struct FormField
{
    QString id;
    QString type;
    QString label;
    std::optional<QString> description;
    std::optional<QString> placeholder;
    bool required = false;
    QList<FieldOption> options;
    QList<FieldCondition> conditions;
    // A double, so that a field can be placed between two neighbours (1.5 falls between 1 and 2)
    // before renumber restores whole numbers.
    double order = 0;
    // For a rating field, max is also the number of stars; see stars().
    std::optional<double> min, max;
    double scaleMin = 1, scaleMax = 5;
    std::optional<QString> scaleMinLabel, scaleMaxLabel;
    QList<MatrixRow> matrixRows;
    std::optional<QString> accept;
    std::optional<bool> multiple;
    QMap<int, double> ratingScores; // stars → score
    QJsonObject extra;

    // Sections share the list and the order numbers with the questions, so code that counts or
    // tabulates questions has to skip them.
    bool isSection() const { return type == QLatin1String("section"); }
    bool isChoice() const;
    // The fraction is cut: a max of 4.9 gives 4 stars, and no max gives 5. A max below 1 gives 0
    // or less, so callers that size a list by it need a lower bound.
    int stars() const { return max ? int(*max) : 5; }

    QJsonObject toJson() const;
    static FormField fromJson(const QJsonObject &object);
};

struct FormTheme
{
    QString primaryColor = QStringLiteral("#06b6d4");
    QString fontFamily = QStringLiteral("sans");
    QString layout = QStringLiteral("centered");
    bool showProgressBar = false;
    QString backgroundType = QStringLiteral("color");
    QString backgroundColor = QStringLiteral("#f8fafc");
    QString backgroundGradient;
    // An import keeps this image and headerImage only when they start with "data:image/".
    std::optional<QString> backgroundImage;
    std::optional<QString> headerImage;
    bool coverPage = false;
    std::optional<QString> coverSubtitle;
    QString thankYouType = QStringLiteral("message");
    QString fontSize = QStringLiteral("medium");
    QString buttonStyle = QStringLiteral("rounded");
    QJsonObject extra;

    QJsonObject toJson() const;
    // Missing members take their defaults.
    static FormTheme fromJson(const QJsonObject &object);
};

struct FormSettings
{
    // Also decides whether the export table has an e-mail column, even if no response carries an
    // address.
    bool collectEmail = false;
    bool limitResponses = false;
    std::optional<int> maxResponses;
    QString confirmationMessage = QStringLiteral("Merci pour votre réponse !");
    bool allowMultipleSubmissions = true;
    QJsonObject extra;

    QJsonObject toJson() const;
    static FormSettings fromJson(const QJsonObject &object);
};

// A default-constructed value has the mail, auto-reply and webhook switches off; an imported form
// is reset to exactly that.
struct FormNotifications
{
    // FormsStore::addResponse raises the unread count only while this is on.
    bool emailEnabled = false;
    QString recipientEmail;
    QString emailSubject = QStringLiteral("Nouvelle réponse reçue");
    bool includeResponseData = true;
    bool autoReplyEnabled = false;
    QString autoReplySubject = QStringLiteral("Merci pour votre réponse");
    QString autoReplyBody = QStringLiteral("Nous avons bien reçu votre formulaire et reviendrons vers vous prochainement.");
    bool webhookEnabled = false;
    QString webhookUrl;

    QJsonObject toJson() const;
    static FormNotifications fromJson(const QJsonObject &object);
};

// publishFormVersion fills this by position, so reordering the members or inserting one means
// changing that initializer as well.
struct FormVersion
{
    QString id;
    QString formId;
    QString title;
    int fieldCount = 0;
    // A full copy of the fields, so later edits to the form leave it as it was.
    QList<FormField> fieldsSnapshot;
    QString publishedAt;
    int responseCount = 0;

    QJsonObject toJson() const;
    static FormVersion fromJson(const QJsonObject &object);
};

// Filled by position in FormsStore::createFolder; keep the member order in step with it.
struct FormFolder
{
    QString id;
    QString name;
    QString color = QStringLiteral("#06b6d4");
    QString createdAt;

    QJsonObject toJson() const;
    static FormFolder fromJson(const QJsonObject &object);
};

struct Form
{
    QString id;
    QString title = QStringLiteral("Nouveau formulaire");
    QString description;
    QList<FormField> fields;
    FormTheme theme;
    FormSettings settings;
    bool published = false;
    QString shareToken;
    QString createdAt, updatedAt;
    bool multiPage = false;
    bool quizMode = false;
    std::optional<double> passingScore;
    FormNotifications notifications;
    // Newest first. addResponse takes the first one as the version being answered.
    QList<FormVersion> versions;
    QString lastModifiedBy = QStringLiteral("Demo");
    std::optional<QString> folderId;
    QJsonObject extra;

    // Points into fields, so the pointer must not be kept across a change to that list.
    const FormField *field(const QString &fieldId) const;
    int fieldIndex(const QString &fieldId) const;
    // Questions: every field but sections.
    int questionCount() const;

    QJsonObject toJson() const;
    static Form fromJson(const QJsonObject &object);
};

// An answer is a text or, for a checkbox, the list of ticked labels.
struct Answer
{
    QString text;
    QStringList list;
    // Tells which of text and list holds the answer; the other stays empty.
    bool isList = false;

    static Answer of(const QString &value) { return {value, {}, false}; }
    static Answer ofList(const QStringList &values) { return {{}, values, true}; }
    // Lists joined with ", ".
    QString joined() const;
    // Looks only at the active member: an empty text or a list with nothing ticked counts as
    // unanswered.
    bool given() const { return isList ? !list.isEmpty() : !text.isEmpty(); }
    QJsonValue toJson() const;
    static Answer fromJson(const QJsonValue &value);
    // Compares isList too, so an empty text and an empty list are different answers.
    bool operator==(const Answer &) const = default;
};

using Answers = QMap<QString, Answer>; // field id → answer

struct FormResponse
{
    QString id;
    QString formId;
    Answers data;
    std::optional<QString> respondentEmail;
    QString submittedAt;
    // Set only when the form was in quiz mode at submission; statistics use this to tell quiz
    // responses from the others.
    std::optional<double> score, maxScore;
    std::optional<QString> versionId;
    QJsonObject extra;

    QJsonObject toJson() const;
    static FormResponse fromJson(const QJsonObject &object);
};

QString newId();
// 32 lower-case hexadecimal digits from 16 random bytes of the system generator.
QString newShareToken();
// Fields sorted by order, then numbered 0, 1, 2…
void renumber(QList<FormField> &fields);
// New ids for the fields and their options; conditions follow the fields' new ids.
QList<FormField> withNewIds(QList<FormField> fields);

} // namespace forms
