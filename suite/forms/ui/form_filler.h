#pragma once
// Filling a form: the cover page, the questions on one page or split by sections, the
// checks on submission, then the thank-you or quiz result screen. Used by the "Aperçu"
// tab and the public page; answers live here until submitted.
#include "field_inputs.h"
#include "suite/forms/model/form_records.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
namespace frame { class Translator; }
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace forms {

class FormsStore;

class FormFiller : public QWidget
{
    Q_OBJECT
public:
    // pagedBySections: the multi-page filler (primary colour and width only).
    FormFiller(FormsStore &store, const frame::Translator &tr, const QString &formId, bool pagedBySections, QWidget *parent = nullptr);

    // "cover", "form", "thanks" or "result".
    QString screen() const { return m_screen; }
    int currentPage() const { return m_page; }
    int pageCount() const { return int(m_pages.size()); }
    const Answers &answers() const { return m_answers; }
    QWidget *fieldBlock(const QString &fieldId) const { return m_blocks.value(fieldId); }
    QString messageOf(const QString &fieldId) const;

    void start();
    void next();
    void previous();
    void submit();
    void restart();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Form *form() const;
    void showScreen(const QString &screen);
    void buildCover(QVBoxLayout *column);
    void buildForm(QVBoxLayout *column);
    void buildThanks(QVBoxLayout *column);
    void buildResult(QVBoxLayout *column);
    QWidget *fieldBlockFor(const FormField &field);
    void answerChanged(const QString &fieldId, const Answer &answer);
    void refreshVisibility();
    // Messages for the missing answers among these fields; true when there are none.
    bool check(const QList<FormField> &fields, bool withEmail);
    QPushButton *actionButton(const QString &text, const QString &objectName);

    FormsStore &m_store;
    const frame::Translator &m_tr;
    QString m_formId;
    bool m_paged;
    FillerLook m_look;
    QString m_screen;
    QList<QList<FormField>> m_pages;
    int m_page = 0;
    Answers m_answers;
    QString m_email;
    std::optional<FormResponse> m_lastResponse;
    QScrollArea *m_scroll = nullptr;
    QProgressBar *m_progress = nullptr;
    QHash<QString, QWidget *> m_blocks;
    QHash<QString, QLabel *> m_messages;
    QPointer<QLabel> m_emailMessage;
    QImage m_backgroundImage;
};

} // namespace forms
