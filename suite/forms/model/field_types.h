#pragma once
// The sixteen field types: palette label and group, and the field a new one starts as.
#include "form_records.h"

namespace forms {

struct FieldType
{
    QString type;
    QString paletteLabel;
    QString group;
};

// In palette order; groups appear in order of first use.
const QList<FieldType> &fieldTypes();
const FieldType *fieldType(const QString &type);
QStringList paletteGroups();
// A field of the type with its creation defaults and a new id; order 0.
FormField makeField(const QString &type);
// Whether the type shows "Texte d'exemple" and takes a placeholder.
bool takesPlaceholder(const QString &type);

struct TemplateField
{
    QString type;
    QString label;
    bool required = false;
    QString placeholder;
    QList<QPair<QString, double>> options; // label, quiz score (0 when none)
    bool scored = false;
    std::optional<double> min;
    QString scaleMinLabel, scaleMaxLabel;
    QString accept;
};

struct FormTemplate
{
    QString id, name, description, category;
    QList<TemplateField> fields;

    int questionCount() const;
};

const QList<FormTemplate> &formTemplates();
// Fields of a template as new form fields, order = position.
QList<FormField> templateFields(const FormTemplate &formTemplate);

} // namespace forms
