#pragma once
// The properties panel of the selected field: its texts, options, bounds and the
// conditions under which it shows. Every edit goes to the store at once.
#include <QFrame>

class QStackedWidget;
namespace frame { class Translator; }
class QTabWidget;
class QVBoxLayout;

namespace forms {

class FormsStore;
struct FormField;

class FieldProperties : public QFrame
{
    Q_OBJECT
public:
    FieldProperties(FormsStore &store, const frame::Translator &tr, QWidget *parent = nullptr);
    void setFormId(const QString &formId);

private:
    void refresh();
    void rebuild();
    QWidget *buildProperties(const FormField &field);
    QWidget *buildConditions(const FormField &field);
    void edit(const std::function<void(FormField &)> &patch);
    // Typed text: shown at once, saved once typing pauses.
    void type(const std::function<void(FormField &)> &patch);

    FormsStore &m_store;
    const frame::Translator &m_tr;
    QString m_formId;
    QString m_signature;
    QVBoxLayout *m_body = nullptr;
};

} // namespace forms
