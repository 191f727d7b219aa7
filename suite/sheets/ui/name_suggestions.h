#pragma once
// The list under the formula bar that offers function and range names while a formula is
// typed. It never takes the focus: the fields it serves hand it their arrow, Tab, Enter
// and Escape keys through handleKey().
#include "suite/sheets/model/formula_text.h"

#include <QTimer>
#include <QWidget>

class QListWidget;

namespace sheets {

class NameSuggestions : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kCloseDelayMs = 150;

    explicit NameSuggestions(QWidget *parent);

    // Recomputes the list for the text and shows it under anchor, or hides it.
    void update(const QString &text, const NamedRanges &names, QWidget *anchor);
    // True when the key was used.
    bool handleKey(int key);
    // After the field lost focus, unless it comes back meanwhile.
    void closeSoon() { m_closeTimer.start(); }
    void close();
    const QList<NameSuggestion> &entries() const { return m_entries; }
    int highlighted() const;

Q_SIGNALS:
    // The whole text with the trailing name replaced by the chosen entry.
    void chosen(const QString &text);

private:
    void choose(int index);

    QListWidget *m_list;
    QList<NameSuggestion> m_entries;
    QString m_text;
    QTimer m_closeTimer;
};

} // namespace sheets
