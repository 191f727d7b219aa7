#pragma once
// The properties panel of the selected field: its texts, options, bounds and the
// conditions under which it shows. Every edit goes to the store at once.
#include <QFrame>

class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace forms {

class FormsStore;
struct FormField;

class FieldProperties : public QFrame
{
    Q_OBJECT
public:
    explicit FieldProperties(FormsStore &store, QWidget *parent = nullptr);
    void setFormId(const QString &formId);

private:
    void refresh();
    void rebuild();
    QWidget *buildProperties(const FormField &field);
    QWidget *buildConditions(const FormField &field);
    void edit(const std::function<void(FormField &)> &patch);

    FormsStore &m_store;
    QString m_formId;
    QString m_signature;
    QVBoxLayout *m_body = nullptr;
};

} // namespace forms
