/*
 * Lists the layers of the active drawing, topmost first, with buttons to show, lock, move and
 * delete them, and an opacity slider for the active one. Control runs one way: the handlers change
 * only the store, and the panel shows the result when refresh() next reads it, throwing the rows
 * away and building them anew through layerRow(). Nothing in a row is therefore kept between
 * refreshes, and the handlers hold ids rather than layers.
 */
#include "layers_panel.h"

#include "draw_ui_common.h"
#include "suite/draw/model/draw_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace draw {

LayersPanel::LayersPanel(DrawStore &store, frame::FrameContext &frame, QWidget *parent) : QFrame(parent), m_store(store), m_frame(frame)
{
    setObjectName(QStringLiteral("drawLayers"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    auto *head = new QHBoxLayout;
    m_title = new QLabel;
    m_title->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 700;"));
    auto *add = iconButton(QStringLiteral("plus"), QString(), QStringLiteral("addLayer"), 28);
    connect(add, &QPushButton::clicked, this, [this] { m_store.addLayer(m_store.state().activeDrawingId); });
    m_addButton = add;
    head->addWidget(m_title);
    head->addStretch(1);
    head->addWidget(add);
    layout->addLayout(head);
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(4);
    layout->addLayout(m_rows);
    layout->addSpacing(6);
    m_opacityLabel = new QLabel;
    m_opacityLabel->setStyleSheet(QStringLiteral("font-size: 12px;"));
    m_opacity = new QSlider(Qt::Horizontal);
    m_opacity->setObjectName(QStringLiteral("layerOpacity"));
    m_opacity->setRange(0, 100);
    connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
        const DrawingLayer *layer = m_store.activeLayer();
        // Compares in whole percent, so a value that only mirrors the layer is not written back:
        // an opacity of 0.333 shows as 33 and is not cut to 0.33.
        if (layer && std::lround(layer->opacity * 100) != value)
            m_store.updateLayer(m_store.state().activeDrawingId, layer->id, [value](DrawingLayer &l) { l.opacity = value / 100.0; });
    });
    layout->addWidget(m_opacityLabel);
    layout->addWidget(m_opacity);
    layout->addStretch(1);
    // Has to come last: it fills the labels and calls refresh(), which uses the rows and the
    // slider.
    retranslate();
}

void LayersPanel::retranslate()
{
    m_title->setText(dt(m_frame.tr, u"layers"));
    m_addButton->setToolTip(dt(m_frame.tr, u"newLayer"));
    refresh();
}

QWidget *LayersPanel::layerRow(const DrawingLayer &layer, bool active, bool deletable)
{
    const QString drawingId = m_store.state().activeDrawingId;
    // The handlers outlive this call, while the layer belongs to a local list in refresh(), so
    // they capture copies of the ids.
    const QString id = layer.id;
    auto *row = new PanelRow;
    row->setObjectName(QStringLiteral("layerRow"));
    row->setProperty("layerId", id);
    row->setFixedHeight(40);
    row->setStyleSheet(QStringLiteral("#layerRow { border-radius: 8px; background: %1; border: 1px solid %2; }")
                           .arg(active ? QStringLiteral("rgba(249,115,22,0.12)") : QStringLiteral("transparent"),
                                active ? QStringLiteral("rgba(249,115,22,0.5)") : frame::theme::border().name()));
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(4, 2, 4, 2);
    h->setSpacing(0);
    const frame::Translator &tr = m_frame.tr;
    auto *eye = iconButton(layer.visible ? QStringLiteral("eye") : QStringLiteral("eye-off"), dt(tr, layer.visible ? u"hide" : u"show"),
                           QStringLiteral("layerVisible"), 28);
    connect(eye, &QPushButton::clicked, this, [this, drawingId, id] {
        // Flips the value in the store, not the one the row was drawn with.
        m_store.updateLayer(drawingId, id, [](DrawingLayer &l) { l.visible = !l.visible; });
    });
    auto *lock = iconButton(layer.locked ? QStringLiteral("lock") : QStringLiteral("lock-open"), dt(tr, layer.locked ? u"unlock" : u"lock"),
                            QStringLiteral("layerLock"), 28);
    connect(lock, &QPushButton::clicked, this, [this, drawingId, id] {
        m_store.updateLayer(drawingId, id, [](DrawingLayer &l) { l.locked = !l.locked; });
    });
    auto *name = new QLabel(layer.name);
    name->setObjectName(QStringLiteral("layerName"));
    name->setStyleSheet(active ? QStringLiteral("font-weight: 600;") : QString());
    auto *up = iconButton(QStringLiteral("chevron-up"), dt(tr, u"layerUp"), QStringLiteral("layerUp"), 24);
    // The rows are in reverse of layersByOrder(), so up on screen is a step of +1 in the order and
    // down is -1.
    connect(up, &QPushButton::clicked, this, [this, drawingId, id] { m_store.moveLayer(drawingId, id, 1); });
    auto *down = iconButton(QStringLiteral("chevron-down"), dt(tr, u"layerDown"), QStringLiteral("layerDown"), 24);
    connect(down, &QPushButton::clicked, this, [this, drawingId, id] { m_store.moveLayer(drawingId, id, -1); });
    h->addWidget(eye);
    h->addWidget(lock);
    h->addSpacing(4);
    h->addWidget(name, 1);
    h->addWidget(up);
    h->addWidget(down);
    if (deletable) {
        auto *remove = iconButton(QStringLiteral("trash-2"), dt(tr, u"deleteLayer"), QStringLiteral("layerDelete"), 24);
        const QString layerName = layer.name;
        connect(remove, &QPushButton::clicked, this, [this, drawingId, id, layerName] {
            // Deletion waits for the answer: the store is touched only in the callback given to
            // confirm().
            m_frame.dialogs.confirm(dt(m_frame.tr, u"deleteLayerQuestion", {{QStringLiteral("name"), layerName}}), dt(m_frame.tr, u"delete"),
                                    dt(m_frame.tr, u"cancel"), [this, drawingId, id] { m_store.deleteLayer(drawingId, id); });
        });
        h->addWidget(remove);
    }
    row->clicked = [this, id] {
        if (m_store.state().activeLayerId != id)
            m_store.setActiveLayerId(id);
    };
    row->doubleClicked = [this, id, name] { rename(id, name); };
    return row;
}

void LayersPanel::rename(const QString &layerId, QLabel *name)
{
    // The field is a child of the row, laid over the label outside the layout, so it goes with the
    // row if a refresh drops it.
    auto *field = new QLineEdit(name->text(), name->parentWidget());
    field->setObjectName(QStringLiteral("layerNameField"));
    field->setGeometry(name->geometry());
    field->show();
    field->setFocus();
    field->selectAll();
    // Taken when editing starts, so the name still goes to the right drawing if another one is
    // opened before editing ends.
    const QString drawingId = m_store.state().activeDrawingId;
    // Qt sends this on Return and also when the field loses focus, so clicking elsewhere keeps the
    // typed name. deleteLater() is needed because the field is still sending the signal.
    connect(field, &QLineEdit::editingFinished, this, [this, field, drawingId, layerId] {
        const QString text = field->text().trimmed();
        field->deleteLater();
        // Blank input leaves the name as it was.
        if (!text.isEmpty())
            m_store.updateLayer(drawingId, layerId, [&text](DrawingLayer &l) { l.name = text; });
    });
}

void LayersPanel::refresh()
{
    // Rows go later: the click being handled may come from one of them.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        // Deletion waits for the event loop, so the old row is hidden at once. takeAt() hands over
        // the layout item but not its widget, hence the two deletions.
        if (QWidget *row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const DrawingContent &content = m_store.activeContent();
    QList<DrawingLayer> layers = content.layersByOrder();
    std::reverse(layers.begin(), layers.end());
    // A drawing's only layer gets no delete button.
    for (const DrawingLayer &layer : std::as_const(layers))
        m_rows->addWidget(layerRow(layer, layer.id == m_store.state().activeLayerId, layers.size() > 1));
    const DrawingLayer *active = m_store.activeLayer();
    m_opacityLabel->setVisible(active);
    m_opacity->setVisible(active);
    if (active) {
        const int percent = int(std::lround(active->opacity * 100));
        m_opacityLabel->setText(dt(m_frame.tr, u"opacity") + QStringLiteral(" — ") + QString::number(percent) + u'%');
        if (m_opacity->value() != percent) {
            // Without the blocker, setting the slider would run the valueChanged handler in the
            // middle of a refresh.
            const QSignalBlocker block(m_opacity);
            m_opacity->setValue(percent);
        }
    }
}

} // namespace draw
