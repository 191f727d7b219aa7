/*
 * Shared helpers for the forms screens: styled labels and buttons, colour parsing, file patterns,
 * translation lookups bound to the "forms" section, and the file choosers. The widgets are created
 * without a parent, so the caller must put them in a layout or give them one.
 */
#include "forms_ui_common.h"

#include "suite/frame/ui/widgets/icons.h"

#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

namespace forms {

// Sets no colour itself; the "role" property is there for a style sheet to select on.
QLabel *mutedLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", "muted");
    label->setWordWrap(true);
    return label;
}

QLabel *headingLabel(const QString &text, int pixelSize)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: 700;").arg(pixelSize));
    label->setWordWrap(true);
    return label;
}

QIcon icon(const QString &name, const QColor &colour) { return frame::icons::icon(name, colour); }

QPushButton *iconButton(const QString &iconName, const QString &tip, const QString &objectName)
{
    auto *b = new QPushButton;
    b->setIcon(icon(iconName));
    b->setToolTip(tip);
    // The button has no text, so the tip doubles as the name that screen readers announce.
    b->setAccessibleName(tip);
    b->setObjectName(objectName);
    b->setFlat(true);
    b->setFixedSize(30, 30);
    b->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; border-radius: 8px; } QPushButton:hover { background: rgba(148,163,184,0.18); }"));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The hover colour is the fill with its brightness divided by 1.12, for example a value of 224
// drops to 200.
QPushButton *filledButton(const QString &text, const QColor &colour, int radius)
{
    auto *b = new QPushButton(text);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: %2px; padding: 10px 22px; font-weight: 600; }"
                                    "QPushButton:hover { background: %3; }")
                         .arg(colour.name())
                         .arg(radius)
                         .arg(colour.darker(112).name()));
    return b;
}

QColor hexColor(const QString &hex, const QColor &fallback)
{
    const QColor c = QColor::fromString(hex);
    return c.isValid() ? c : fallback;
}

QStringList acceptPatterns(const QString &accept)
{
    QStringList patterns;
    for (const QString &part : accept.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (p == QLatin1String("image/*"))
            patterns << QStringLiteral("*.png") << QStringLiteral("*.jpg") << QStringLiteral("*.jpeg") << QStringLiteral("*.gif")
                     << QStringLiteral("*.webp") << QStringLiteral("*.svg");
        else if (p == QLatin1String("application/pdf"))
            patterns << QStringLiteral("*.pdf");
        else if (p.startsWith(QLatin1Char('.')))
            patterns << QLatin1Char('*') + p;
    }
    return patterns;
}

QString text(const frame::Translator &tr, QStringView key, const frame::TemplateArgs &args) { return tr(u"forms", key, args); }

QString textOf(const frame::Translator &tr, QStringView map, QStringView member) { return tr.mapEntry(u"forms", map, member); }

// Returns a reference to one shared function object, so assigning to it replaces the dialog for
// all later callers. The default returns an empty string when the user cancels.
SaveChooser &saveChooser()
{
    static SaveChooser chooser = [](QWidget *parent, const QString &name) { return QFileDialog::getSaveFileName(parent, QString(), name); };
    return chooser;
}

// Replaceable in the same way; callers fetch it and call it at once, as in openChooser()(parent,
// filter).
OpenChooser &openChooser()
{
    static OpenChooser chooser = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    };
    return chooser;
}

} // namespace forms
