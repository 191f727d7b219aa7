/*
 * Lists the store's drawings, the latest updated first, each with its thumbnail, title and a
 * delete button. refresh() builds a signature of what the rows show and rebuilds them all when it
 * differs from the last one, so it can be called after each store change at little cost. Opening,
 * deleting and creating are only requested by signals, for the owner to carry out; a new title is
 * the one thing written to the store from here.
 */
#include "drawings_sidebar.h"

#include "draw_ui_common.h"
#include "element_items.h"
#include "suite/common/canvas/css_color.h"
#include "suite/draw/model/draw_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace draw {

namespace {

// Drawn in 64 by 40 units at double density. The picture is fitted inside without distortion and
// centred: one of 300 by 150 becomes 64 by 32 and starts 4 units from the top, with the drawing's
// background showing above and below.
QPixmap thumbnailOf(const Drawing &d)
{
    const QSize size(64, 40);
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size.width(), size.height()), 6, 6);
    p.setClipPath(clip);
    p.fillRect(QRectF(0, 0, size.width(), size.height()),
               canvaskit::isTransparent(d.background) ? QColor(0xe2e8f0) : canvaskit::cssColor(d.background, Qt::white));
    const QImage picture = d.thumbnail.isEmpty() ? QImage() : imageFromDataUrl(d.thumbnail);
    // A drawing without a thumbnail, or with one that does not decode, gets the icon in the middle
    // instead.
    if (!picture.isNull()) {
        const QSizeF fitted = QSizeF(picture.size()).scaled(size, Qt::KeepAspectRatio);
        p.drawImage(QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted), picture);
    } else {
        p.drawPixmap(QPointF(size.width() / 2 - 9, size.height() / 2 - 9), frame::icons::pixmap(QStringLiteral("shapes"), 18, QColor(0x65a30d)));
    }
    // The clip has to go before the border is drawn, or it would cut into the outline at the
    // rounded corners.
    p.setClipping(false);
    p.setPen(QPen(frame::theme::border(), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    return pixmap;
}

} // namespace

DrawingsSidebar::DrawingsSidebar(DrawStore &store, const frame::Translator &tr, QWidget *parent) : QFrame(parent), m_store(store), m_tr(tr)
{
    setObjectName(QStringLiteral("drawSidebar"));
    setFixedWidth(232);
    setStyleSheet(QStringLiteral("#drawSidebar { background: %1; border-right: 1px solid %2; }").arg(frame::theme::surface().name(), frame::theme::border().name()));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 12, 10, 12);
    layout->setSpacing(8);
    m_heading = new QLabel;
    m_heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700; padding-left: 4px;"));
    layout->addWidget(m_heading);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("drawingRows"));
    m_rows = new QVBoxLayout(body);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(4);
    // This stretch stays the last entry of the layout and pushes the rows to the top. refresh()
    // inserts in front of it and clears down to it.
    m_rows->addStretch(1);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    m_count = new QLabel;
    m_count->setObjectName(QStringLiteral("drawingCount"));
    m_count->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; padding-left: 4px;").arg(frame::theme::mutedText().name()));
    layout->addWidget(m_count);
    m_new = new QPushButton(frame::icons::icon(QStringLiteral("plus"), Qt::white), QString());
    m_new->setObjectName(QStringLiteral("newDrawing"));
    m_new->setProperty("role", "primary");
    m_new->setCursor(Qt::PointingHandCursor);
    connect(m_new, &QPushButton::clicked, this, &DrawingsSidebar::newRequested);
    layout->addWidget(m_new);
    retranslate();
}

// The tooltips of the delete buttons are set when the rows are built, so a new language needs new
// rows. With the signature cleared, refresh() no longer takes a list of drawings for unchanged.
void DrawingsSidebar::retranslate()
{
    m_heading->setText(dt(m_tr, u"drawings"));
    m_new->setText(dt(m_tr, u"newDrawing"));
    m_signature.clear();
    refresh();
}

void DrawingsSidebar::refresh()
{
    QList<Drawing> drawings = m_store.state().drawings;
    // Sorts a copy, so the store's own order is untouched. Drawings with equal times keep the
    // order they have in the store.
    std::stable_sort(drawings.begin(), drawings.end(), [](const Drawing &a, const Drawing &b) { return a.updatedAt > b.updatedAt; });
    QString signature = m_store.state().activeDrawingId;
    // The ids are joined in sorted order, so a drawing that moves up changes the signature, while
    // a new time that moves nothing does not. The thumbnail counts by its length and hash, which
    // keeps the long data URL out of the string.
    for (const Drawing &d : std::as_const(drawings))
        signature += d.id + d.title + d.background + QString::number(d.thumbnail.size()) + QString::number(qHash(d.thumbnail));
    if (signature == m_signature)
        return;
    m_signature = signature;
    // Stops at one entry, the stretch.
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        if (QWidget *row = item->widget()) {
            // A row may be the source of the event that led here, so it is deleted later, from the
            // event loop, and hidden until then. The layout item does not own the row and can go
            // at once.
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const QString active = m_store.state().activeDrawingId;
    for (qsizetype i = 0; i < drawings.size(); ++i) {
        const Drawing &d = drawings[i];
        auto *row = new PanelRow;
        row->setObjectName(QStringLiteral("drawingRow"));
        row->setProperty("drawingId", d.id);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("#drawingRow { border-radius: 10px; background: %1; } #drawingRow:hover { background: %2; }")
                               .arg(d.id == active ? QStringLiteral("rgba(132,204,22,0.16)") : QStringLiteral("transparent"),
                                    d.id == active ? QStringLiteral("rgba(132,204,22,0.22)") : (frame::theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#f1f5f9"))));
        auto *h = new QHBoxLayout(row);
        h->setContentsMargins(6, 6, 6, 6);
        h->setSpacing(8);
        auto *thumb = new QLabel;
        thumb->setPixmap(thumbnailOf(d));
        thumb->setFixedSize(64, 40);
        auto *title = new QLabel(d.title);
        title->setObjectName(QStringLiteral("drawingTitle"));
        title->setStyleSheet(d.id == active ? QStringLiteral("font-weight: 600;") : QString());
        title->setMinimumWidth(40);
        auto *remove = iconButton(QStringLiteral("trash-2"), dt(m_tr, u"deleteDrawing"), QStringLiteral("deleteDrawing"), 26);
        // Hidden from the start, so the title has the full width until PanelRow shows the button
        // under the pointer.
        remove->setVisible(false);
        // The handlers keep their own copy of the id, because `drawings` and `d` end with this
        // function.
        const QString id = d.id;
        connect(remove, &QPushButton::clicked, this, [this, id] { Q_EMIT deleteRequested(id); });
        h->addWidget(thumb);
        h->addWidget(title, 1);
        h->addWidget(remove);
        row->hoverOnly = remove;
        row->clicked = [this, id] { Q_EMIT openRequested(id); };
        // The title label is a child of the row, so the pointer held here lasts as long as the row
        // that holds this function.
        row->doubleClicked = [this, id, title] { rename(id, title); };
        m_rows->insertWidget(int(i), row);
    }
    const int n = int(drawings.size());
    m_count->setText(dt(m_tr, u"drawingCount", {{QStringLiteral("n"), n}}));
}

// Edits the title in place: the field is a child of the row but not in its layout, so it is put
// over the label by hand. The label keeps its old text; the new title appears when refresh()
// rebuilds the rows.
void DrawingsSidebar::rename(const QString &id, QLabel *title)
{
    auto *field = new QLineEdit(title->text(), title->parentWidget());
    field->setObjectName(QStringLiteral("drawingTitleField"));
    field->setGeometry(title->geometry());
    field->show();
    field->setFocus();
    field->selectAll();
    connect(field, &QLineEdit::editingFinished, this, [this, field, id] {
        const QString text = field->text().trimmed();
        // The field is still emitting this signal, so it must not be deleted at once.
        field->deleteLater();
        // A title that is empty or only spaces becomes "Sans titre", in whatever interface
        // language.
        m_store.updateDrawingTitle(id, text.isEmpty() ? QStringLiteral("Sans titre") : text);
    });
}

} // namespace draw
