#pragma once
// Small pieces every part of the Mail page uses: its translation section, avatars, flat
// buttons and the page's style sheet.
#include "suite/frame/model/i18n/translations.h"

#include <QColor>
#include <QDialog>
#include <QString>

class QPainter;
class QPushButton;
class QRect;
class QToolButton;
class QWidget;

namespace mail {

struct MailFolder;

// Lookups in the "mail" translation section.
class Text
{
public:
    explicit Text(const frame::Translator &tr) : m_tr(tr) {}
    QString operator()(QStringView key, const frame::TemplateArgs &args = {}) const { return m_tr(u"mail", key, args); }
    const QString &lang() const { return m_tr.lang(); }
    const frame::Translator &translator() const { return m_tr; }

private:
    const frame::Translator &m_tr;
};

// A dialog of fields and buttons: Enter belongs to the field it was typed in and never
// presses another button of the dialog.
class FormDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// One of five colours, chosen by the first character of the party's display text.
QColor avatarColour(const QString &party);
void paintAvatar(QPainter &painter, const QRect &rect, const QString &party);

QToolButton *iconButton(const QString &icon, const QString &tooltip, const QString &objectName);
QPushButton *textButton(const QString &icon, const QString &text, const QString &objectName);
// Sets the line icon again in the current text colour (after a theme switch).
void recolourIcons(QWidget *root);

// Text and icons on the accent colour.
QColor onAccent();
// The page's style sheet in the current palette.
QString styleSheet();

// "mardi 24 mars 2026, 14:05" in local time.
QString longDate(const QString &isoDate);
// "24 mars 2026, 14:05", for narrow places.
QString shortDate(const QString &isoDate);

// The mime type of dragged messages; the data is their ids, one per line.
inline constexpr const char *kMessageMime = "application/x-nimbeo-mail-ids";

// The folder's name in the interface language ("Boîte de réception" / "Inbox").
QString folderName(const Text &text, const QString &id, const QList<MailFolder> &customFolders);
// The line icon of a system folder or view; "folder" for custom folders.
QString folderIcon(const QString &id);
// The eight label colours the editors offer.
QStringList labelColours();
// The colours as round swatches; a click makes its colour `chosen`, which must outlive the row.
QWidget *colourPicker(QString &chosen, QWidget *parent = nullptr);
} // namespace mail