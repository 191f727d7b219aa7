#pragma once
// Small pieces the Contacts page and its dialogs share: texts, avatars, buttons and the
// file choosers (replaceable so tests can answer them).
#include "suite/contacts/model/contact.h"
#include "suite/frame/model/i18n/translations.h"

#include <QPixmap>
#include <functional>

namespace frame {
struct FrameContext;
}

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace contacts {

// Lookups in the "contacts" translation section.
class Text
{
public:
    explicit Text(const frame::Translator &tr) : m_tr(tr) {}
    QString operator()(QStringView key, const frame::TemplateArgs &args = {}) const
    {
        return m_tr(u"contacts", key, args);
    }

private:
    const frame::Translator &m_tr;
};

// The photo, or the initials on the contact's colour, in a circle.
QPixmap avatar(const Contact &contact, int size);
// The picture scaled to cover 200 × 200, centred, as a JPEG data URL at quality 80.
QString photoDataUrl(const QImage &image);

QToolButton *iconButton(const QString &icon, const QString &tooltip, QWidget *parent = nullptr);
QPushButton *textButton(const QString &icon, const QString &text, QWidget *parent = nullptr);
QLabel *label(const QString &text, const char *role = nullptr, QWidget *parent = nullptr);
QString colourDot(const QString &colour, int size = 10);

// File choosers: the native dialogs by default; tests install their own answers.
struct Choosers
{
    std::function<QString(QWidget *parent, const QString &filter)> openFile;
    std::function<QString(QWidget *parent, const QString &defaultName)> saveFile;
    std::function<QString(QWidget *parent)> openImage;
};
Choosers &choosers();

// Writes the bytes atomically; false when the file could not be written.
bool saveBytes(const QString &path, const QByteArray &bytes);

} // namespace contacts