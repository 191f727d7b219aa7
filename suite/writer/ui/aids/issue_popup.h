#pragma once
// The small box under a marked word: what is wrong, one button per replacement and
// "Ignorer". A press anywhere else closes it.
#include <QFrame>
#include <functional>

namespace writer {

class IssuePopup : public QFrame
{
    Q_OBJECT
public:
    IssuePopup(const QString &message, const QStringList &replacements, const QString &ignoreText, QWidget *parent = nullptr);

Q_SIGNALS:
    void replacementChosen(const QString &replacement);
};

}
