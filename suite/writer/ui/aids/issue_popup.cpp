/*
 * Builds a popup with a message, a row of replacement buttons and an ignore button. Choosing a
 * replacement emits it and closes the box; ignoring just closes it, so the receiver of
 * replacementChosen makes the actual change in the text.
 */
#include "suite/writer/ui/aids/issue_popup.h"

#include "suite/frame/ui/theme/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace writer {

IssuePopup::IssuePopup(const QString &message, const QStringList &replacements, const QString &ignoreText, QWidget *parent)
    : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("writerIssuePopup"));
    // Closing also deletes the popup, so callers must not keep a plain pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The selectors match the object names set in this constructor; rename both together.
    setStyleSheet(QStringLiteral("#writerIssuePopup { background: %1; border: 1px solid %2; border-radius: 6px; }"
                                 "#issueMessage { color: %3; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(), frame::theme::text().name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(6);
    auto *text = new QLabel(message);
    text->setObjectName(QStringLiteral("issueMessage"));
    text->setWordWrap(true);
    text->setMaximumWidth(260);
    layout->addWidget(text);
    auto *choices = new QHBoxLayout;
    choices->setSpacing(4);
    for (const QString &replacement : replacements) {
        auto *button = new QPushButton(replacement);
        button->setObjectName(QStringLiteral("issueReplacement"));
        button->setCursor(Qt::PointingHandCursor);
        // The replacement is captured by value because the loop's reference is gone by the time of
        // a click. The signal goes out before close starts the deletion.
        connect(button, &QPushButton::clicked, this, [this, replacement] {
            Q_EMIT replacementChosen(replacement);
            close();
        });
        choices->addWidget(button);
    }
    choices->addStretch();
    layout->addLayout(choices);
    auto *ignore = new QPushButton(ignoreText);
    ignore->setObjectName(QStringLiteral("issueIgnore"));
    ignore->setFlat(true);
    connect(ignore, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(ignore, 0, Qt::AlignLeft);
}

}
