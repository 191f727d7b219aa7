// The tabs made only of switches and choices, and the rules tab.
#include "mail_ui_common.h"
#include "rules_editor.h"
#include "settings_form.h"
#include "settings_tabs.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/mail/model/mail_settings.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace mail::settingstabs {

namespace {

using settingsform::Options;

// One of several options side by side: its title and, under it, a line that wraps.
class OptionCard : public QAbstractButton
{
public:
    // The button's own text is the title alone; the detail stays in m_detail for measuring and
    // painting. The accessible name joins both, so title "A" with detail "B" is announced as "A,
    // B".
    OptionCard(const QString &title, const QString &detail) : m_detail(detail)
    {
        setText(title);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(detail.isEmpty() ? title : title + QStringLiteral(", ") + detail);
    }

    // Both hints take their height from heightForWidth, so the size asked for fits the wrapped
    // detail. At 80 pixels the card can be taller than at 140, since the detail then breaks into
    // more lines.
    QSize sizeHint() const override { return {140, heightForWidth(140)}; }
    QSize minimumSizeHint() const override { return {80, heightForWidth(80)}; }
    bool hasHeightForWidth() const override { return true; }
    // Adds up what paintEvent draws: padding above and below, one title line and, with a detail, a
    // 2 pixel gap and the wrapped text. At width 140 the detail wraps within 140 - 20 = 120
    // pixels; without a detail the height is 20 plus one line. Change it together with paintEvent,
    // or the text no longer fits the card.
    int heightForWidth(int width) const override
    {
        // The floor of 20 keeps some wrapping width for a card narrower than 40 pixels, where the
        // subtraction gives less or even a negative value.
        const int inner = std::max(20, width - 2 * kPadding);
        int height = 2 * kPadding + fontMetrics().height();
        if (!m_detail.isEmpty())
            height += 2 + QFontMetrics(detailFont()).boundingRect(QRect(0, 0, inner, 1000), Qt::TextWordWrap | Qt::AlignHCenter, m_detail).height();
        return height;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = frame::theme::accent();
        QColor fill = accent;
        // An unchecked card gets an alpha of zero, so only its outline shows. The checked tint is
        // stronger in the dark theme, 0.25 against 0.08.
        fill.setAlphaF(isChecked() ? (frame::theme::isDark() ? 0.25f : 0.08f) : 0.0f);
        // Checked wins over hover: a checked card keeps its accent outline under the mouse, while
        // an unchecked one goes from the border colour to the muted one.
        painter.setPen(QPen(isChecked() ? accent : underMouse() ? frame::theme::mutedText() : frame::theme::border(), isChecked() ? 2 : 1));
        painter.setBrush(fill);
        // A stroke is centred on its path, so the 2 pixel outline reaches 1 pixel outwards; the
        // inset of 1 keeps it from being clipped at the widget's edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        const QRect inner = rect().adjusted(kPadding, kPadding, -kPadding, -kPadding);
        QFont title = font();
        title.setWeight(QFont::DemiBold);
        painter.setFont(title);
        painter.setPen(isChecked() ? accent : frame::theme::text());
        // The title has one line and does not wrap. Its height comes from the widget's own font,
        // as in heightForWidth, not from the heavier one set on the painter.
        painter.drawText(QRect(inner.left(), inner.top(), inner.width(), fontMetrics().height()), Qt::AlignHCenter | Qt::AlignVCenter, text());
        if (!m_detail.isEmpty()) {
            painter.setFont(detailFont());
            painter.setPen(frame::theme::mutedText());
            painter.drawText(inner.adjusted(0, fontMetrics().height() + 2, 0, 0), Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignTop, m_detail);
        }
    }
    void enterEvent(QEnterEvent *event) override
    {
        // The outline colour depends on underMouse(), so entering and leaving must each ask for a
        // repaint. update() only queues it, so the base class handles the event before the
        // painting.
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        update();
        QAbstractButton::leaveEvent(event);
    }

private:
    static constexpr int kPadding = 10;
    // Measuring and painting both take the font from here, so the detail wraps the same way in
    // each.
    QFont detailFont() const
    {
        QFont small = font();
        small.setPixelSize(12);
        return small;
    }

    QString m_detail;
};

// Builds one card per value and hands the value of a clicked card to `chosen`. `labels` and
// `values` are matched by position, so `labels` needs at least as many entries: at() does not
// accept an index past the end. A `current` that equals none of the values leaves the cards
// unchecked.
QWidget *optionCards(const QList<std::pair<QString, QString>> &labels, const QStringList &values, const QString &current,
                     const QString &objectName, std::function<void(const QString &)> chosen)
{
    auto *cards = new QWidget;
    cards->setObjectName(objectName);
    auto *line = new QHBoxLayout(cards);
    line->setContentsMargins(0, 0, 0, 0);
    // A button group is exclusive by default, so checking one card unchecks the others. The row of
    // cards owns the group.
    auto *group = new QButtonGroup(cards);
    for (qsizetype i = 0; i < values.size(); ++i) {
        auto *card = new OptionCard(labels.at(i).first, labels.at(i).second);
        card->setObjectName(objectName + u'_' + values.at(i));
        card->setChecked(values.at(i) == current);
        group->addButton(card);
        line->addWidget(card, 1);
        // clicked does not come from the setChecked above, so building the row stores nothing.
        // Each handler has its own copy of the callback and the value, since it runs long after
        // this function has returned.
        QObject::connect(card, &QAbstractButton::clicked, card, [chosen, value = values.at(i)] { chosen(value); });
    }
    return cards;
}

} // namespace

// Each control starts from the stored value and writes its own field through settings.set as soon
// as it is used; there is no save step. The handlers keep a reference to `settings`, so the store
// must outlive the page.
QWidget *general(const Text &text, MailSettingsStore &settings)
{
    QVBoxLayout *content = nullptr;
    QWidget *page = settingsform::page(content);
    const MailSettings &s = settings.settings();
    content->addWidget(settingsform::heading(text(u"setBehaviour")));
    content->addWidget(settingsform::row(
        text(u"setDefaultReply"), text(u"setDefaultReplyHint"),
        settingsform::choice({{text(u"reply"), QStringLiteral("reply")}, {text(u"replyAll"), QStringLiteral("reply-all")}}, s.defaultReply,
                             QStringLiteral("defaultReply"),
                             [&settings](const QVariant &v) { settings.set([&](MailSettings &m) { m.defaultReply = v.toString(); }); })));
    content->addWidget(settingsform::row(text(u"shortcutsTitle"), QStringLiteral("j/k, e, #, r, f, s, u, c, ?"),
                                         settingsform::toggle(s.shortcutsEnabled, QStringLiteral("shortcutsEnabled"), [&settings](bool on) {
                                             settings.set([on](MailSettings &m) { m.shortcutsEnabled = on; });
                                         })));
    content->addWidget(settingsform::row(text(u"setSignature"), text(u"setSignatureHint"),
                                         settingsform::toggle(s.signatureEnabled, QStringLiteral("signatureEnabled"), [&settings](bool on) {
                                             settings.set([on](MailSettings &m) { m.signatureEnabled = on; });
                                         })));
    content->addWidget(settingsform::heading(text(u"setSending")));
    Options delays;
    // The label carries the unit and the data is the plain number: 5 shows as "5s" and reaches the
    // handler as the integer 5. For a stored value outside the list, say 15, choice() shows the
    // first entry, "0s", while the setting stays at 15 until a pick is made.
    for (int seconds : {0, 5, 10, 30})
        delays.append({QString::number(seconds) + u's', seconds});
    content->addWidget(settingsform::row(text(u"setUndoDelay"), text(u"setUndoDelayHint"),
                                         settingsform::choice(delays, s.undoSendDelay, QStringLiteral("undoSendDelay"), [&settings](const QVariant &v) {
                                             // The inner lambda borrows `v`, which exists only
                                             // while this handler runs, so set() has to call it
                                             // before returning.
                                             settings.set([&](MailSettings &m) { m.undoSendDelay = v.toInt(); });
                                         })));
    content->addWidget(settingsform::row(text(u"setConfirmDelete"), text(u"setConfirmDeleteHint"),
                                         settingsform::toggle(s.confirmBeforeDelete, QStringLiteral("confirmBeforeDelete"), [&settings](bool on) {
                                             settings.set([on](MailSettings &m) { m.confirmBeforeDelete = on; });
                                         })));
    content->addWidget(settingsform::heading(text(u"setReading")));
    Options lines;
    for (int n : {1, 2, 3})
        lines.append({QString::number(n), n});
    // Built ahead of the preview switch, which stands above it on the page, because the switch's
    // handler needs the pointer to this row.
    QWidget *previewLines = settingsform::row(
        text(u"setPreviewLines"), {}, settingsform::choice(lines, s.previewLines, QStringLiteral("previewLines"), [&settings](const QVariant &v) {
            settings.set([&](MailSettings &m) { m.previewLines = v.toInt(); });
        }));
    content->addWidget(settingsform::row(text(u"setPreview"), text(u"setPreviewHint"),
                                         settingsform::toggle(s.showEmailPreview, QStringLiteral("showEmailPreview"), [&settings, previewLines](bool on) {
                                             settings.set([on](MailSettings &m) { m.showEmailPreview = on; });
                                             // Only the row is hidden; the chosen number of lines
                                             // stays stored and shows again with the row.
                                             previewLines->setVisible(on);
                                         })));
    previewLines->setVisible(s.showEmailPreview);
    content->addWidget(previewLines);
    content->addWidget(settingsform::row(
        text(u"setMarkRead"), text(u"setMarkReadHint"),
        settingsform::choice({{text(u"setMarkReadNow"), QStringLiteral("immediately")},
                              {text(u"setMarkRead3s"), QStringLiteral("3s")},
                              {text(u"setMarkReadNever"), QStringLiteral("never")}},
                             s.autoMarkReadDelay, QStringLiteral("autoMarkReadDelay"),
                             [&settings](const QVariant &v) { settings.set([&](MailSettings &m) { m.autoMarkReadDelay = v.toString(); }); })));
    content->addWidget(settingsform::row(text(u"setGroupThreads"), text(u"setGroupThreadsHint"),
                                         settingsform::toggle(s.groupByThread, QStringLiteral("groupByThread"), [&settings](bool on) {
                                             settings.set([on](MailSettings &m) { m.groupByThread = on; });
                                         })));
    content->addStretch(1);
    return page;
}

QWidget *display(const Text &text, MailSettingsStore &settings)
{
    QVBoxLayout *content = nullptr;
    QWidget *page = settingsform::page(content);
    const MailSettings &s = settings.settings();
    content->addWidget(settingsform::heading(text(u"setDensity")));
    content->addWidget(optionCards({{text(u"setDensityCompact"), text(u"setDensityCompactHint")},
                                    {text(u"setDensityComfortable"), text(u"setDensityComfortableHint")},
                                    {text(u"setDensitySpacious"), text(u"setDensitySpaciousHint")}},
                                   {QStringLiteral("compact"), QStringLiteral("comfortable"), QStringLiteral("spacious")}, s.density,
                                   QStringLiteral("density"),
                                   [&settings](const QString &v) { settings.set([&](MailSettings &m) { m.density = v; }); }));
    content->addWidget(settingsform::heading(text(u"setLayout")));
    // The empty details make these cards one title line high, since OptionCard then skips the
    // detail in both measuring and painting.
    content->addWidget(optionCards({{text(u"layoutColumns"), {}}, {text(u"layoutBottom"), {}}, {text(u"layoutListOnly"), {}}},
                                   {QStringLiteral("columns"), QStringLiteral("bottom"), QStringLiteral("list-only")}, s.splitView,
                                   QStringLiteral("splitView"),
                                   [&settings](const QString &v) { settings.set([&](MailSettings &m) { m.splitView = v; }); }));
    content->addWidget(settingsform::heading(text(u"setDisplayOptions")));
    content->addWidget(settingsform::row(text(u"setAvatars"), text(u"setAvatarsHint"),
                                         settingsform::toggle(s.showAvatars, QStringLiteral("showAvatars"), [&settings](bool on) {
                                             settings.set([on](MailSettings &m) { m.showAvatars = on; });
                                         })));
    content->addWidget(settingsform::row(text(u"setAttachmentIcons"), text(u"setAttachmentIconsHint"),
                                         settingsform::toggle(s.showAttachmentIcons, QStringLiteral("showAttachmentIcons"), [&settings](bool on) {
                                             settings.set([on](MailSettings &m) { m.showAttachmentIcons = on; });
                                         })));
    content->addWidget(settingsform::row(text(u"setMarkReadOnOpen"), text(u"setMarkReadOnOpenHint"),
                                         settingsform::toggle(s.markReadOnOpen, QStringLiteral("markReadOnOpen"), [&settings](bool on) {
                                             settings.set([on](MailSettings &m) { m.markReadOnOpen = on; });
                                         })));
    Options perPage;
    for (int n : {25, 50, 100})
        perPage.append({QString::number(n), n});
    content->addWidget(settingsform::row(text(u"setPerPage"), {},
                                         settingsform::choice(perPage, s.emailsPerPage, QStringLiteral("emailsPerPage"), [&settings](const QVariant &v) {
                                             settings.set([&](MailSettings &m) { m.emailsPerPage = v.toInt(); });
                                         })));
    content->addStretch(1);
    return page;
}

QWidget *notifications(const Text &text, MailSettingsStore &settings)
{
    QVBoxLayout *content = nullptr;
    QWidget *page = settingsform::page(content);
    const MailSettings &s = settings.settings();
    // The pointer to member lets the same code read a field for the initial state and write it
    // from the handler, so another switch needs just a further entry in the table below.
    struct Switch
    {
        const char16_t *title;
        const char16_t *hint;
        bool MailSettings::*field;
        const char *name;
    };
    for (const Switch &sw : {Switch{u"setNotifyNew", u"setNotifyNewHint", &MailSettings::notifyNewMessage, "notifyNewMessage"},
                             Switch{u"setNotifySound", u"setNotifySoundHint", &MailSettings::notifySound, "notifySound"},
                             Switch{u"setNotifyImportant", u"setNotifyImportantHint", &MailSettings::notifyOnlyImportant, "notifyOnlyImportant"},
                             Switch{u"setNotifyDesktop", u"setNotifyDesktopHint", &MailSettings::notifyDesktop, "notifyDesktop"}}) {
        // The handler copies the member pointer because `sw` refers to a table that is gone once
        // the loop ends. `s.*sw.field` means s.*(sw.field), as the plain dot binds tighter.
        content->addWidget(settingsform::row(text(sw.title), text(sw.hint),
                                             settingsform::toggle(s.*sw.field, QLatin1String(sw.name), [&settings, field = sw.field](bool on) {
                                                 settings.set([&](MailSettings &m) { m.*field = on; });
                                             })));
    }
    content->addStretch(1);
    return page;
}

// The switch, the dates and the subject are stored as they change; the message is stored only by
// the button inside htmlField. That field also keeps a reference to `text`, so both `text` and
// `settings` must outlive the page.
QWidget *vacation(const Text &text, MailSettingsStore &settings)
{
    QVBoxLayout *content = nullptr;
    QWidget *page = settingsform::page(content);
    const VacationResponder &v = settings.settings().vacationResponder;
    content->addWidget(settingsform::row(text(u"setVacation"), text(u"setVacationHint"),
                                         settingsform::toggle(v.enabled, QStringLiteral("vacationEnabled"), [&settings](bool on) {
                                             settings.setVacationResponder([on](VacationResponder &r) { r.enabled = on; });
                                         })));
    // An empty date shows as a blank field: the earliest date stands for it.
    const QDate none(2000, 1, 1);
    // Makes the field for either end of the period; `field` picks the member to write. The handler
    // copies it and `none`, as both are gone when it runs.
    const auto dateField = [&](const QString &stored, const QString &name, QString VacationResponder::*field) {
        auto *edit = new QDateEdit;
        edit->setObjectName(name);
        edit->setCalendarPopup(true);
        edit->setMinimumDate(none);
        // Qt shows the special text at the minimum date, but an empty text switches this off,
        // hence the single space.
        edit->setSpecialValueText(QStringLiteral(" "));
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        const QDate date = QDate::fromString(stored, Qt::ISODate);
        // The date is set before the connection below, so showing the stored value does not write
        // it back.
        edit->setDate(date.isValid() ? date : none);
        QObject::connect(edit, &QDateEdit::dateChanged, edit, [&settings, field, none](const QDate &d) {
            // The field shows day/month/year while the settings hold ISO text, year first. The
            // earliest date is written as an empty string, so it cannot be stored as a real day.
            settings.setVacationResponder([&](VacationResponder &r) { r.*field = d == none ? QString() : d.toString(Qt::ISODate); });
        });
        return edit;
    };
    auto *dates = new QHBoxLayout;
    dates->addWidget(frame::settings::fieldLabel(text(u"setVacationFrom")));
    dates->addWidget(dateField(v.startDate, QStringLiteral("vacationStart"), &VacationResponder::startDate), 1);
    dates->addSpacing(12);
    dates->addWidget(frame::settings::fieldLabel(text(u"setVacationTo")));
    dates->addWidget(dateField(v.endDate, QStringLiteral("vacationEnd"), &VacationResponder::endDate), 1);
    content->addLayout(dates);
    content->addWidget(frame::settings::fieldLabel(text(u"subject")));
    auto *subject = new QLineEdit(v.subject);
    subject->setObjectName(QStringLiteral("vacationSubject"));
    subject->setPlaceholderText(text(u"setVacationSubjectPlaceholder"));
    // textEdited reports typing but not setText, and each edit stores the whole subject.
    QObject::connect(subject, &QLineEdit::textEdited, subject, [&settings](const QString &value) {
        settings.setVacationResponder([&](VacationResponder &r) { r.subject = value; });
    });
    content->addWidget(subject);
    content->addWidget(frame::settings::fieldLabel(text(u"setVacationMessage")));
    content->addWidget(settingsform::htmlField(text, v.body, text(u"setVacationMessagePlaceholder"), QStringLiteral("vacationBody"),
                                               [&settings](const QString &html) {
                                                   settings.setVacationResponder([&](VacationResponder &r) { r.body = html; });
                                               }));
    content->addStretch(1);
    return page;
}

// The editor takes the remaining height through its stretch of 1, so no empty stretch follows as
// in the other tabs here. It holds references to `text` and `store`, which must outlive the page.
QWidget *rules(const Text &text, MailStore &store)
{
    QVBoxLayout *content = nullptr;
    QWidget *page = settingsform::page(content);
    content->addWidget(settingsform::heading(text(u"setRulesHeading")));
    content->addWidget(new RulesEditor(text, store), 1);
    return page;
}

} // namespace mail::settingstabs
