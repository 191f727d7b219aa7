/*
 * Holds the catalogue of form field types and the ready-made form templates, and turns both into
 * fields for a form. makeField() gives a new field the starting values of its type, and
 * templateFields() builds on it, laying a template's own values over those defaults. The type
 * string is the key that ties it together: the catalogue, the defaults and the templates all
 * compare or store the same strings. Both lists are built once, on first use, and then handed out
 * by const reference.
 */
#include "field_types.h"

namespace forms {

// The order of the entries matters: paletteGroups() derives the order of the groups from it. The
// first string is the key that the code compares, the other two are the label and the group shown
// to users, so only those can be reworded freely.
const QList<FieldType> &fieldTypes()
{
    static const QList<FieldType> types = {
        {QStringLiteral("short_text"), QStringLiteral("Texte court"), QStringLiteral("Texte")},
        {QStringLiteral("long_text"), QStringLiteral("Texte long"), QStringLiteral("Texte")},
        {QStringLiteral("email"), QStringLiteral("E-mail"), QStringLiteral("Texte")},
        {QStringLiteral("number"), QStringLiteral("Nombre"), QStringLiteral("Texte")},
        {QStringLiteral("date"), QStringLiteral("Date"), QStringLiteral("Date/Heure")},
        {QStringLiteral("time"), QStringLiteral("Heure"), QStringLiteral("Date/Heure")},
        {QStringLiteral("radio"), QStringLiteral("Choix unique"), QStringLiteral("Choix")},
        {QStringLiteral("checkbox"), QStringLiteral("Cases à cocher"), QStringLiteral("Choix")},
        {QStringLiteral("select"), QStringLiteral("Liste déroulante"), QStringLiteral("Choix")},
        {QStringLiteral("rating"), QStringLiteral("Note"), QStringLiteral("Spécial")},
        {QStringLiteral("file"), QStringLiteral("Fichier"), QStringLiteral("Spécial")},
        {QStringLiteral("scale"), QStringLiteral("Échelle"), QStringLiteral("Avancé")},
        {QStringLiteral("matrix"), QStringLiteral("Grille"), QStringLiteral("Avancé")},
        {QStringLiteral("ranking"), QStringLiteral("Classement"), QStringLiteral("Avancé")},
        {QStringLiteral("signature"), QStringLiteral("Signature"), QStringLiteral("Avancé")},
        {QStringLiteral("section"), QStringLiteral("Section"), QStringLiteral("Mise en page")},
    };
    return types;
}

// The pointer leads into the static list, so it stays valid for the rest of the program and must
// not be deleted. An unknown type gives nullptr, which callers have to check, as defaultLabel()
// does.
const FieldType *fieldType(const QString &type)
{
    for (const FieldType &t : fieldTypes())
        if (t.type == type)
            return &t;
    return nullptr;
}

// Groups come in the order of their first appearance in the catalogue, starting with "Texte" and
// ending with "Mise en page". Types of one group need not stand next to each other, since a group
// already listed is skipped.
QStringList paletteGroups()
{
    QStringList groups;
    for (const FieldType &t : fieldTypes())
        if (!groups.contains(t.group))
            groups.append(t.group);
    return groups;
}

namespace {

// Each option gets its own new id, so options stay distinct even when their labels are equal. The
// empty last value means that the option carries no score, which is not the same as a score of 0.
QList<FieldOption> optionsOf(const QStringList &labels)
{
    QList<FieldOption> options;
    for (const QString &label : labels)
        options.append({newId(), label, std::nullopt});
    return options;
}

// Three types start with a label other than their palette name; the rest use the palette name, so
// "number" becomes "Nombre". A type missing from the catalogue falls back to its own string, which
// keeps the label filled.
QString defaultLabel(const QString &type)
{
    if (type == QLatin1String("email"))
        return QStringLiteral("Adresse e-mail");
    if (type == QLatin1String("matrix"))
        return QStringLiteral("Grille de questions");
    if (type == QLatin1String("section"))
        return QStringLiteral("Titre de section");
    const FieldType *t = fieldType(type);
    return t ? t->paletteLabel : type;
}

} // namespace

// Does not reject an unknown type: such a field gets an id and the type string as its label, and
// nothing else is set. Types without a branch below keep the defaults of FormField for their
// options and bounds.
FormField makeField(const QString &type)
{
    FormField f;
    f.id = newId();
    f.type = type;
    f.label = defaultLabel(type);
    // Choice types start with two options, so that a new field has something to pick from before
    // it is edited.
    if (type == QLatin1String("radio") || type == QLatin1String("checkbox") || type == QLatin1String("select"))
        f.options = optionsOf({QStringLiteral("Option 1"), QStringLiteral("Option 2")});
    else if (type == QLatin1String("rating") || type == QLatin1String("scale"))
        f.max = 5;
    else if (type == QLatin1String("matrix")) {
        // In a grid the options are the answers and matrixRows the questions, so this one starts
        // as two questions with three answers each.
        f.options = optionsOf({QStringLiteral("D'accord"), QStringLiteral("Neutre"), QStringLiteral("Pas d'accord")});
        f.matrixRows = {{newId(), QStringLiteral("Question 1")}, {newId(), QStringLiteral("Question 2")}};
    } else if (type == QLatin1String("ranking"))
        f.options = optionsOf({QStringLiteral("Élément 1"), QStringLiteral("Élément 2"), QStringLiteral("Élément 3")});
    return f;
}

// Among the choice types only "select" is included; radio buttons and checkboxes have no empty box
// in which a hint could stand.
bool takesPlaceholder(const QString &type)
{
    return type == QLatin1String("short_text") || type == QLatin1String("long_text") || type == QLatin1String("email")
        || type == QLatin1String("number") || type == QLatin1String("select");
}

// Section headings take no answer and are left out: the "commande" template has 8 fields, 2 of
// them sections, and so counts 6 questions.
int FormTemplate::questionCount() const
{
    return int(std::count_if(fields.begin(), fields.end(), [](const TemplateField &f) { return f.type != QLatin1String("section"); }));
}

namespace {

// The base of the helpers below, which set further members on its result. The type must be spelled
// as in fieldTypes(); a misspelt one is not reported, because makeField() accepts any string.
TemplateField field(const char *type, const QString &label, bool required, const QString &placeholder = {})
{
    TemplateField f;
    f.type = QString::fromLatin1(type);
    f.label = label;
    f.required = required;
    f.placeholder = placeholder;
    return f;
}

TemplateField choice(const char *type, const QString &label, bool required, const QStringList &labels)
{
    TemplateField f = field(type, label, required);
    // The 0 only fills the pair. templateFields() does not pass it on unless the field is marked
    // as scored.
    for (const QString &l : labels)
        f.options.append({l, 0});
    return f;
}

// Scored questions are always required. The number beside each label is its points, and several
// options may carry some: in the quiz's question on European countries, "Allemagne" and "Espagne"
// both bring 1.
TemplateField scored(const char *type, const QString &label, const QList<QPair<QString, double>> &options)
{
    TemplateField f = field(type, label, true);
    f.options = options;
    f.scored = true;
    return f;
}

// Takes the field by value and hands it back, so it can wrap a field() call right inside a
// template's list, as for the quantity with a minimum of 1.
TemplateField bounded(TemplateField f, double min)
{
    f.min = min;
    return f;
}

// Sets only the words at the two ends and makes the question required. The upper bound of 5 comes
// later, from makeField().
TemplateField scale(const QString &label, const QString &left, const QString &right)
{
    TemplateField f = field("scale", label, true);
    f.scaleMinLabel = left;
    f.scaleMaxLabel = right;
    return f;
}

QList<FormTemplate> buildTemplates()
{
    // Built ahead of the list because its accepted file type has to be set in a statement of its
    // own, which the nested braces below cannot hold. It is used as the last field of the "rh"
    // template.
    TemplateField cv = field("file", QStringLiteral("CV (PDF)"), false);
    cv.accept = QStringLiteral("application/pdf");
    return {
        {QStringLiteral("contact"), QStringLiteral("Formulaire de contact"),
         QStringLiteral("Un formulaire simple pour recevoir des messages de vos visiteurs."), QStringLiteral("Communication"),
         {field("short_text", QStringLiteral("Nom complet"), true), field("email", QStringLiteral("Adresse e-mail"), true),
          field("short_text", QStringLiteral("Sujet"), true),
          field("long_text", QStringLiteral("Message"), true, QStringLiteral("Décrivez votre demande..."))}},
        {QStringLiteral("inscription"), QStringLiteral("Formulaire d'inscription"),
         QStringLiteral("Pour inscrire des participants à un événement ou une formation."), QStringLiteral("Événement"),
         {field("short_text", QStringLiteral("Prénom"), true), field("short_text", QStringLiteral("Nom"), true),
          field("email", QStringLiteral("E-mail"), true), field("short_text", QStringLiteral("Téléphone"), false),
          choice("radio", QStringLiteral("Type de billet"), true, {QStringLiteral("Standard"), QStringLiteral("Premium"), QStringLiteral("VIP")}),
          field("date", QStringLiteral("Date d'inscription souhaitée"), false),
          field("long_text", QStringLiteral("Remarques"), false, QStringLiteral("Questions ou demandes particulières..."))}},
        {QStringLiteral("satisfaction"), QStringLiteral("Enquête de satisfaction"),
         QStringLiteral("Mesurez la satisfaction de vos clients ou participants."), QStringLiteral("Feedback"),
         {field("rating", QStringLiteral("Note globale"), true),
          choice("radio", QStringLiteral("Recommanderiez-vous nos services ?"), true,
                 {QStringLiteral("Certainement"), QStringLiteral("Probablement"), QStringLiteral("Peu probable"), QStringLiteral("Non")}),
          choice("checkbox", QStringLiteral("Points à améliorer"), false,
                 {QStringLiteral("Qualité du service"), QStringLiteral("Délais"), QStringLiteral("Communication"), QStringLiteral("Prix"),
                  QStringLiteral("Support client")}),
          field("long_text", QStringLiteral("Commentaires libres"), false, QStringLiteral("Partagez votre expérience..."))}},
        {QStringLiteral("quiz"), QStringLiteral("Quiz de connaissances"), QStringLiteral("Évaluez les connaissances de vos apprenants."),
         QStringLiteral("Éducation"),
         {field("short_text", QStringLiteral("Votre nom"), true),
          scored("radio", QStringLiteral("Quelle est la capitale de la France ?"),
                 {{QStringLiteral("Lyon"), 0}, {QStringLiteral("Paris"), 1}, {QStringLiteral("Marseille"), 0}}),
          scored("radio", QStringLiteral("Combien font 7 × 8 ?"), {{QStringLiteral("54"), 0}, {QStringLiteral("56"), 1}, {QStringLiteral("48"), 0}}),
          scored("checkbox", QStringLiteral("Quels sont des pays européens ?"),
                 {{QStringLiteral("Allemagne"), 1}, {QStringLiteral("Brésil"), 0}, {QStringLiteral("Espagne"), 1}, {QStringLiteral("Canada"), 0}})}},
        {QStringLiteral("commande"), QStringLiteral("Bon de commande"), QStringLiteral("Collectez les commandes en ligne de manière structurée."),
         QStringLiteral("Commerce"),
         {field("section", QStringLiteral("Informations client"), false), field("short_text", QStringLiteral("Nom / Entreprise"), true),
          field("email", QStringLiteral("E-mail de livraison"), true), field("short_text", QStringLiteral("Adresse de livraison"), true),
          field("section", QStringLiteral("Commande"), false),
          choice("select", QStringLiteral("Produit"), true, {QStringLiteral("Produit A"), QStringLiteral("Produit B"), QStringLiteral("Produit C")}),
          bounded(field("number", QStringLiteral("Quantité"), true), 1), field("long_text", QStringLiteral("Instructions spéciales"), false)}},
        {QStringLiteral("rh"), QStringLiteral("Candidature RH"), QStringLiteral("Collectez les informations des candidats à un poste."),
         QStringLiteral("RH"),
         {field("short_text", QStringLiteral("Nom complet"), true), field("email", QStringLiteral("E-mail"), true),
          field("short_text", QStringLiteral("Téléphone"), false),
          choice("select", QStringLiteral("Poste visé"), true,
                 {QStringLiteral("Développeur"), QStringLiteral("Designer"), QStringLiteral("Chef de projet"), QStringLiteral("Commercial")}),
          bounded(field("number", QStringLiteral("Années d'expérience"), true), 0),
          choice("radio", QStringLiteral("Disponibilité"), true, {QStringLiteral("Immédiate"), QStringLiteral("1 mois"), QStringLiteral("3 mois")}),
          field("long_text", QStringLiteral("Lettre de motivation"), true), cv}},
        {QStringLiteral("feedback"), QStringLiteral("Feedback produit"),
         QStringLiteral("Recueillez les retours utilisateurs sur votre produit ou service."), QStringLiteral("Feedback"),
         {scale(QStringLiteral("Facilité d'utilisation"), QStringLiteral("Très difficile"), QStringLiteral("Très facile")),
          scale(QStringLiteral("Satisfaction générale"), QStringLiteral("Insatisfait"), QStringLiteral("Très satisfait")),
          choice("checkbox", QStringLiteral("Fonctionnalités utilisées"), false,
                 {QStringLiteral("Tableau de bord"), QStringLiteral("Rapports"), QStringLiteral("Exports"), QStringLiteral("Notifications"),
                  QStringLiteral("API")}),
          field("long_text", QStringLiteral("Ce qui pourrait être amélioré"), false),
          field("short_text", QStringLiteral("Votre plus grand souhait pour la prochaine version"), false)}},
        {QStringLiteral("sondage"), QStringLiteral("Sondage rapide"), QStringLiteral("Posez quelques questions courtes pour sonder votre audience."),
         QStringLiteral("Sondage"),
         {choice("radio", QStringLiteral("Comment nous avez-vous connu ?"), true,
                 {QStringLiteral("Bouche à oreille"), QStringLiteral("Réseaux sociaux"), QStringLiteral("Google"), QStringLiteral("Publicité"),
                  QStringLiteral("Autre")}),
          choice("checkbox", QStringLiteral("Quels sujets vous intéressent ?"), false,
                 {QStringLiteral("Technologie"), QStringLiteral("Design"), QStringLiteral("Marketing"), QStringLiteral("Gestion"),
                  QStringLiteral("Finance")}),
          field("rating", QStringLiteral("Votre niveau de satisfaction"), true), field("long_text", QStringLiteral("Un dernier mot ?"), false)}},
    };
}

} // namespace

// Built on the first call and kept, so references and pointers to a template stay valid for the
// rest of the program.
const QList<FormTemplate> &formTemplates()
{
    static const QList<FormTemplate> templates = buildTemplates();
    return templates;
}

// Makes a fresh set of fields at each call, with new ids for the fields and their options, so that
// two forms started from one template do not share them.
QList<FormField> templateFields(const FormTemplate &formTemplate)
{
    QList<FormField> fields;
    for (const TemplateField &t : formTemplate.fields) {
        FormField f = makeField(t.type);
        // Label and required flag always come from the template. The members after them are copied
        // only when the template sets them, so the defaults of makeField() survive otherwise: a
        // scale keeps its maximum of 5 while its end labels are replaced.
        f.label = t.label;
        f.required = t.required;
        if (!t.placeholder.isEmpty())
            f.placeholder = t.placeholder;
        if (!t.options.isEmpty()) {
            // Removes the starter options such as "Option 1", which would otherwise stand in front
            // of the template's own.
            f.options.clear();
            // A scored option keeps its number even when it is 0, while an unscored one gets no
            // value at all: "Lyon" in the quiz ends with 0, "Standard" in the registration form
            // with none.
            for (const auto &[label, score] : t.options)
                f.options.append({newId(), label, t.scored ? std::optional<double>(score) : std::nullopt});
        }
        if (t.min)
            f.min = t.min;
        if (!t.scaleMinLabel.isEmpty())
            f.scaleMinLabel = t.scaleMinLabel;
        if (!t.scaleMaxLabel.isEmpty())
            f.scaleMaxLabel = t.scaleMaxLabel;
        if (!t.accept.isEmpty())
            f.accept = t.accept;
        // Taken before the append, so the size is the field's own position: 0 for the first, 1 for
        // the second, without gaps.
        f.order = fields.size();
        fields.append(f);
    }
    return fields;
}

} // namespace forms
