#pragma once
// The "Stats" tab: counts, completion, the quiz summary and ranking, and one card per
// question with its chart or figures.
#include <QWidget>

class QVBoxLayout;
namespace frame { class Translator; }

namespace forms {

class FormsStore;
struct Form;
struct FormField;
struct QuestionStats;
struct FormStats;

class StatsView : public QWidget
{
    Q_OBJECT
public:
    StatsView(FormsStore &store, const frame::Translator &tr, QWidget *parent = nullptr);
    void setFormId(const QString &formId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    QWidget *summaryCards(const FormStats &stats);
    QWidget *quizCard(const Form &form, const FormStats &stats);
    QWidget *questionCard(const FormField &field, const QuestionStats &q, int responses);

    FormsStore &m_store;
    const frame::Translator &m_tr;
    QString m_formId;
    bool m_stale = true;
    QVBoxLayout *m_body = nullptr;
};

} // namespace forms
