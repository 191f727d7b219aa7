/*
 * Builds a dialog that turns a preset button or a hand-picked time into one chosen() signal and
 * then closes. The time comes from the clock passed in, which is asked again at the click rather
 * than only at opening. Storing the snooze is left to whoever listens to chosen().
 */
#include "snooze_dialog.h"

#include "suite/mail/model/mail_compose.h"

#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace mail {

SnoozeDialog::SnoozeDialog(const Text &text, std::function<QDateTime()> clock, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("snoozeDialog"));
    setWindowTitle(text(u"snoozeTitle"));
    setMinimumWidth(340);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(6);
    auto *title = new QLabel(text(u"snoozeTitle"));
    title->setProperty("role", "heading");
    column->addWidget(title);
    const QLocale french(QLocale::French, QLocale::France);
    const QList<QPair<SnoozePreset, QString>> presets{{SnoozePreset::InOneHour, QStringLiteral("snoozeHour")},
                                                      {SnoozePreset::ThisEvening, QStringLiteral("snoozeEvening")},
                                                      {SnoozePreset::TomorrowMorning, QStringLiteral("snoozeTomorrow")},
                                                      {SnoozePreset::NextMonday, QStringLiteral("snoozeMonday")}};
    for (const auto &[preset, key] : presets) {
        // Serves the button's label only, which is not refreshed while the dialog stays open.
        const QDateTime until = mailsnooze::until(preset, clock());
        auto *button = new QPushButton(text(key) + QStringLiteral("   ·   ") + french.toString(until.toLocalTime(), QStringLiteral("ddd d MMM, HH:mm")));
        button->setObjectName(key);
        button->setStyleSheet(QStringLiteral("text-align: left;"));
        // The time is worked out afresh, so a preset that counts from now is not off by however
        // long the dialog stood open. chosen() goes out before accept(), so directly connected
        // listeners run first.
        connect(button, &QPushButton::clicked, this, [this, clock, preset] {
            Q_EMIT chosen(mailsnooze::until(preset, clock()));
            accept();
        });
        column->addWidget(button);
    }
    auto *custom = new QLabel(text(u"snoozeCustom"));
    custom->setProperty("role", "muted");
    column->addWidget(custom);
    auto *row = new QHBoxLayout;
    // Proposes one hour from now: opened at 14:00, the field shows 15:00.
    auto *when = new QDateTimeEdit(clock().toLocalTime().addSecs(3600));
    when->setObjectName(QStringLiteral("snoozeTime"));
    // This lower limit is fixed at opening and does not move with the clock.
    when->setMinimumDateTime(clock().toLocalTime());
    when->setCalendarPopup(true);
    when->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    row->addWidget(when, 1);
    auto *ok = new QPushButton(text(u"ok"));
    ok->setObjectName(QStringLiteral("snoozeOk"));
    ok->setProperty("role", "primary");
    row->addWidget(ok);
    column->addLayout(row);
    connect(ok, &QPushButton::clicked, this, [this, clock, when] {
        // A time that was allowed at opening may have passed since, so it is checked against the
        // present. If refused, the click does nothing and the dialog stays open for another
        // choice.
        if (!mailsnooze::acceptable(when->dateTime(), clock()))
            return;
        Q_EMIT chosen(when->dateTime());
        accept();
    });
}

} // namespace mail
