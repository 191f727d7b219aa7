/*
 * Shows how well a password meets the criteria of the password rules, as a strength word, a bar
 * and a list of ticked labels. The constructor builds the rows once, and setPassword() then
 * recomputes all of the state from the given text. The password is kept so that restyle() can run
 * the same path again after a theme change.
 */
#include "password_checklist.h"

#include "suite/frame/model/i18n/translations.h"

#include "password_rules.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace frame {

StrengthBar::StrengthBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("strengthBar"));
    setFixedHeight(6);
}

void StrengthBar::setLevel(int met, const QColor &colour)
{
    m_met = met;
    m_colour = colour;
    update();
}

void StrengthBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = rect();
    painter.setBrush(theme::border());
    painter.drawRoundedRect(track, 3, 3);
    // With nothing met only the track is drawn. Otherwise the fill is a share of the width, so 3
    // criteria of 5 colour 60 percent of it.
    if (m_met > 0) {
        painter.setBrush(m_colour);
        painter.drawRoundedRect(QRectF(0, 0, track.width() * fraction(), track.height()), 3, 3);
    }
}

PasswordChecklist::PasswordChecklist(const Translator &tr, QWidget *parent)
    : QFrame(parent), m_tr(tr)
{
    setObjectName(QStringLiteral("passwordChecklist"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(8);

    auto *header = new QHBoxLayout;
    auto *caption = new QLabel(tr(u"login", u"strength"));
    caption->setProperty("role", "muted");
    caption->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 600;"));
    header->addWidget(caption);
    header->addStretch();
    m_strength = new QLabel;
    m_strength->setObjectName(QStringLiteral("strengthLabel"));
    header->addWidget(m_strength);
    layout->addLayout(header);
    m_bar = new StrengthBar;
    layout->addWidget(m_bar);
    layout->addSpacing(2);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(6);
    // The list must follow the order of password::criteria(), since labels and results are paired
    // by index. value() gives an empty string for an entry the translation lacks, where indexing
    // would go out of range.
    const QStringList labels = tr.list(u"login", u"criteria");
    for (int i = 0; i < password::kCriteria; ++i) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        auto *mark = new QLabel;
        mark->setFixedSize(16, 16);
        auto *label = new QLabel(labels.value(i));
        label->setObjectName(QStringLiteral("criterion%1").arg(i));
        row->addWidget(mark);
        row->addWidget(label, 1);
        // The last criterion has a row of its own, so its label is never cut.
        grid->addLayout(row, i / 2, i % 2, 1, i == password::kCriteria - 1 ? 2 : 1);
        m_marks.append(mark);
        m_labels.append(label);
    }
    layout->addLayout(grid);
    // Must come after the loop, because setPassword() indexes m_marks and m_labels up to
    // kCriteria.
    setPassword({});
}

void PasswordChecklist::setPassword(const QString &password)
{
    m_password = password;
    const auto met = password::criteria(password);
    const int count = password::metCount(password);
    const password::Strength strength = password::strength(count);
    m_strength->setText(m_tr(u"login", QStringView(strength.labelKey)));
    m_strength->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 700; color: %1;").arg(strength.colour.name()));
    m_bar->setLevel(count, strength.colour);

    // The tick colour is fixed into pixmaps and style sheets below, so a theme change does not
    // reach it until restyle() is called.
    const QColor done = theme::step(theme::isDark() ? QStringLiteral("emerald-400") : QStringLiteral("emerald-600"));
    for (int i = 0; i < password::kCriteria; ++i) {
        const bool ok = met[std::size_t(i)];
        m_labels[i]->setProperty("met", ok);
        m_marks[i]->setPixmap(ok ? icons::pixmap(QStringLiteral("circle-check"), 16, done)
                                 : icons::pixmap(QStringLiteral("circle"), 16, theme::mutedText()));
        m_labels[i]->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;")
                                       .arg(ok ? done.name() : theme::mutedText().name()));
    }
}

// Passing the kept password through setPassword() rebuilds the pixmaps, colours and bar without
// changing the result shown.
void PasswordChecklist::restyle() { setPassword(m_password); }

void PasswordChecklist::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme::border(), 1));
    painter.setBrush(theme::isDark() ? QColor(255, 255, 255, 10) : theme::background());
    // A pen one pixel wide is centred on its path, so the half-pixel inset keeps the border sharp
    // and wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace frame
