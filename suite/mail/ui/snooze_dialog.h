#pragma once
// "Snoozer l'email": four presets and a custom local date-time not before now.
#include "mail_ui_common.h"

#include <QDialog>
#include <functional>

namespace mail {

class SnoozeDialog : public QDialog
{
    Q_OBJECT
public:
    SnoozeDialog(const Text &text, std::function<QDateTime()> clock, QWidget *parent = nullptr);

Q_SIGNALS:
    void chosen(const QDateTime &until);
};

} // namespace mail
