#pragma once
// "À", "Cc" or "Cci": each address a chip with a remove button, and a field that suggests
// collected contacts while typing (Up, Down, Enter, Escape). Enter or "," adds what was
// typed; Backspace in an empty field removes the last chip. Addresses are not validated.
#include "suite/mail/model/mail_records.h"

#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLineEdit;
class QListWidget;

namespace mail {

class RecipientField : public QWidget
{
    Q_OBJECT
public:
    using Suggest = std::function<QList<MailContact>(const QString &typed)>;

    RecipientField(const QString &label, const QString &objectName, Suggest suggest, QWidget *parent = nullptr);

    QStringList recipients() const { return m_recipients; }
    void setRecipients(const QStringList &recipients);
    QLineEdit *input() const { return m_input; }
    QListWidget *suggestions() const { return m_suggestions; }
    // Adds what is typed, as typed, so nothing the user wrote is left out of a send.
    void commitTyped();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void add(const QString &recipient);
    void rebuildChips();
    void updateSuggestions();
    void takeSuggestion(int row);

    Suggest m_suggest;
    QStringList m_recipients;
    QHBoxLayout *m_chips = nullptr;
    QLineEdit *m_input = nullptr;
    QListWidget *m_suggestions = nullptr;
};

} // namespace mail
