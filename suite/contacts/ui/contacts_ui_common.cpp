/*
 * Helpers that draw contact avatars, encode photos, create uniformly styled buttons and labels,
 * and handle file choosing and saving. Apart from the replaceable choosers, they keep no state of
 * their own. A photo encoded by photoDataUrl has the data URL form that avatar recognises and
 * decodes again.
 */
#include "contacts_ui_common.h"

#include "suite/contacts/model/contact_derived.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QBuffer>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QToolButton>

namespace contacts {

// Paints at twice the logical size, so size 22 gives a pixmap of 44 by 44 pixels drawn in a space
// of 22 by 22. A picture that is missing or cannot be decoded falls through to the initials.
QPixmap avatar(const Contact &c, int size)
{
    const qreal ratio = 2;
    QPixmap pixmap(int(size * ratio), int(size * ratio));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, size, size));
    if (c.avatar.startsWith(QLatin1String("data:image/"))) {
        const qsizetype comma = c.avatar.indexOf(u',');
        QImage photo;
        // The Base64 data starts after the first comma of the URL.
        if (comma > 0 && photo.loadFromData(QByteArray::fromBase64(c.avatar.mid(comma + 1).toLatin1()))) {
            p.setClipPath(circle);
            const QImage scaled = photo.scaled(int(size * ratio), int(size * ratio), Qt::KeepAspectRatioByExpanding,
                                               Qt::SmoothTransformation);
            // Cuts the middle out of the enlarged photo. At size 22 an 800 by 400 photo is scaled
            // to 88 by 44, and the source square starts at x = 22, y = 0.
            p.drawImage(QRectF(0, 0, size, size), scaled,
                        QRectF((scaled.width() - size * ratio) / 2, (scaled.height() - size * ratio) / 2,
                               size * ratio, size * ratio));
            return pixmap;
        }
    }
    p.fillPath(circle, QColor::fromString(contacts::avatarColor(contacts::displayName(c))));
    QFont font = p.font();
    // The font is 38 percent of the size but at least 9 pixels: size 40 gives 15, while size 22
    // would give 8 and gets 9.
    font.setPixelSize(std::max(9, int(size * 0.38)));
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, contacts::initials(c));
    return pixmap;
}

// A null image gives an empty string. Otherwise the shorter side becomes 200 and the longer one is
// cropped equally at both ends: 800 by 400 becomes 400 by 200, cut from x = 100. JPEG stores no
// alpha, hence the conversion to RGB32.
QString photoDataUrl(const QImage &image)
{
    if (image.isNull())
        return {};
    const QImage cover = image.scaled(200, 200, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QImage square = cover.copy((cover.width() - 200) / 2, (cover.height() - 200) / 2, 200, 200)
                              .convertToFormat(QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "JPEG", 80);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

QToolButton *iconButton(const QString &icon, const QString &tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setIcon(frame::icons::icon(icon));
    button->setIconSize(QSize(18, 18));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton *textButton(const QString &icon, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    if (!icon.isEmpty()) {
        button->setIcon(frame::icons::icon(icon));
        button->setIconSize(QSize(16, 16));
    }
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel *label(const QString &text, const char *role, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    if (role)
        l->setProperty("role", role);
    return l;
}

QString colourDot(const QString &colour, int size)
{
    return QStringLiteral("<span style=\"color:%1; font-size:%2px\">●</span>").arg(colour).arg(size + 4);
}

// Returns a reference to one shared object, so a replaced function stays in use until it is set
// again. The native dialogs return an empty path when cancelled.
Choosers &choosers()
{
    static Choosers c{
        [](QWidget *parent, const QString &filter) {
            return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
        },
        [](QWidget *parent, const QString &defaultName) {
            const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
            return QFileDialog::getSaveFileName(parent, QString(), folder + u'/' + defaultName);
        },
        [](QWidget *parent) {
            return QFileDialog::getOpenFileName(parent, QString(), QString(),
                                                QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
        },
    };
    return c;
}

// QSaveFile writes to a temporary file, and commit() puts it in place of the target. An earlier
// write error makes commit() return false and leaves an existing file as it was.
bool saveBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

} // namespace contacts
