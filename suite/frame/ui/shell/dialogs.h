#pragma once
// Native message and yes/no boxes. A confirmed action runs only after a "yes", which
// arrives asynchronously. Tests install an answerer that replies instead of a person.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace frame {

class Dialogs
{
public:
    using Answerer = std::function<bool(const QString &question)>;

    explicit Dialogs(QWidget *parent = nullptr) : m_parent(parent) {}

    void setParent(QWidget *parent) { m_parent = parent; }
    void message(const QString &text);
    void confirm(const QString &question, std::function<void()> onYes, std::function<void()> onNo = {});
    // The same with buttons of the action's own words ("Supprimer" and "Annuler") in place of
    // yes and no; the second line of the question and after is the detail under it.
    void confirm(const QString &question, const QString &yesText, const QString &noText, std::function<void()> onYes,
                 std::function<void()> onNo = {});
    // Closes the questions still open and forgets their answers: the page that asked is gone,
    // and its callbacks would reach into it.
    void dropPending() { m_pending = std::make_unique<QObject>(); }

    void setAnswerer(Answerer answerer) { m_answerer = std::move(answerer); }
    // What was shown, newest last (messages and questions alike).
    const QStringList &shown() const { return m_shown; }

private:
    QWidget *m_parent;
    Answerer m_answerer;
    QStringList m_shown;
    // Context of every pending answer; replacing it cancels them all.
    std::unique_ptr<QObject> m_pending = std::make_unique<QObject>();
};

} // namespace frame
