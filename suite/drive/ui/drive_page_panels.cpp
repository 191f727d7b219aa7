// The parts of the Drive page around the listing: the quick-access row, the details panel
// of the selected item, and the side bar's drop targets.
#include "drive_item_model.h"
#include "drive_page.h"
#include "suite/common/relative_time.h"
#include "suite/drive/model/drive_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QDropEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace drive {

namespace {

using L = QLatin1StringView;

// Writes an ISO time as a long date with hours and minutes in local time: 13:07 UTC reads 14:07 on
// a machine one hour ahead. Text that cannot be parsed gives an empty string.
QString createdText(const QString &iso)
{
    const QDateTime at = QDateTime::fromString(iso, Qt::ISODateWithMs).toLocalTime();
    return at.isValid() ? frenchLongDate(at.date()) + QStringLiteral(" à ") + at.time().toString(QStringLiteral("HH:mm")) : QString();
}

} // namespace

// Turns item drags over the watched widgets into moves. m_folderTree is dereferenced for whatever
// event comes in, so it must exist before the filter is installed. A watched widget other than the
// tree's viewport counts as the root. Returning true keeps the event from the widget, false lets
// the widget handle it.
bool DrivePage::eventFilter(QObject *watched, QEvent *event)
{
    const bool tree = watched == m_folderTree->viewport();
    const auto type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QWidget::eventFilter(watched, event);
    // Drag-enter and drag-move events derive from QDropEvent, so the cast holds for all three
    // types.
    auto *drop = static_cast<QDropEvent *>(event);
    const QStringList ids = draggedIds(drop->mimeData());
    QString target; // empty: the root
    if (tree) {
        // Where no folder lies under the pointer there is no target, and the tree gets the event
        // itself.
        const QTreeWidgetItem *node = m_folderTree->itemAt(drop->position().toPoint());
        if (!node)
            return false;
        target = node->data(0, Qt::UserRole).toString();
    }
    // Refuses drags that carry no item ids, and a folder dropped on itself: with a and b dragged,
    // b is no target.
    if (ids.isEmpty() || ids.contains(target)) {
        drop->ignore();
        return true;
    }
    // accept() keeps the action set just before it. Enter and move events are accepted as well, or
    // Qt would not deliver the drop; the items move at the drop alone.
    drop->setDropAction(Qt::MoveAction);
    drop->accept();
    if (type == QEvent::Drop)
        m_store.bulkMove(ids, target);
    return true;
}

// The row belongs to the root of the "drive" section without a search. Elsewhere the list stays
// empty, which hides the row and leaves nothing to build.
void DrivePage::refreshQuickAccess(const DriveViews &views)
{
    frame::clearLayout(m_quickRow);
    const DriveState &s = m_store.state();
    const bool shown = s.activeSection == L("drive") && s.currentFolderId.isEmpty() && m_store.searchQuery().trimmed().isEmpty();
    const QList<DriveItem> items = shown ? views.quickAccess() : QList<DriveItem>();
    m_quickAccess->setVisible(!items.isEmpty());
    for (const DriveItem &item : items) {
        auto *card = new QPushButton;
        card->setObjectName(QStringLiteral("driveQuick-") + item.id);
        card->setProperty("quick", true);
        card->setCursor(Qt::PointingHandCursor);
        card->setFixedSize(150, 58);
        auto *h = new QHBoxLayout(card);
        h->setContentsMargins(10, 8, 10, 8);
        auto *icon = new QLabel;
        icon->setPixmap(itemPicture(item, 28));
        h->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *name = new QLabel;
        // Of the card's 150 pixels, the margins take 20 and the icon 28, leaving 102; a text of 92
        // leaves 10 for the gap between them. The tooltip has the full name.
        name->setText(name->fontMetrics().elidedText(item.name, Qt::ElideRight, 92));
        name->setToolTip(item.name);
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        texts->addWidget(name);
        auto *age = new QLabel(ageLabel(m_frame.tr, item.updatedAt));
        age->setProperty("role", "muted");
        texts->addWidget(age);
        h->addLayout(texts, 1);
        // The card outlives the list, so the click keeps its own copy of the item.
        connect(card, &QPushButton::clicked, this, [this, item] { openItem(item); });
        m_quickRow->addWidget(card);
    }
    if (!items.isEmpty())
        m_quickRow->addStretch();
}

// Shows the panel when it is switched on and exactly one item is selected, and fills it from
// scratch.
void DrivePage::refreshDetails()
{
    frame::clearLayout(m_detailsBody);
    const DriveState &s = m_store.state();
    const QStringList selected = m_store.selectedIds();
    const DriveItem *item = selected.size() == 1 ? s.item(selected.first()) : nullptr;
    m_details->setVisible(s.showInfoPanel && item);
    // isVisibleTo tells whether the panel would show along with the page, so it is filled even
    // while the page is not yet on screen. A null item has hidden the panel, so this return also
    // protects the uses of item below.
    if (!m_details->isVisibleTo(this))
        return;
    auto *title = new QLabel(text(m_frame.tr, u"details"));
    title->setProperty("role", "heading");
    m_detailsBody->addWidget(title);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("driveDetailsPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setMinimumHeight(140);
    picture->setPixmap(itemPicture(*item, 120));
    m_detailsBody->addWidget(picture);
    auto *name = new QLabel(item->name);
    name->setObjectName(QStringLiteral("driveDetailsName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    m_detailsBody->addWidget(name);
    auto *kind = new QLabel(typeLabel(m_frame.tr, item->type));
    kind->setProperty("role", "muted");
    m_detailsBody->addWidget(kind);
    // Trashed items get no button, because openItem ignores them. The click holds a copy, as item
    // points into the store's state and the button stays after this call.
    if (!item->docId.isEmpty() && !item->isTrashed()) {
        auto *open = new QPushButton(frame::icons::icon(QStringLiteral("external-link")), text(m_frame.tr, u"openIn", {{QStringLiteral("type"), typeLabel(m_frame.tr, item->type)}}));
        open->setObjectName(QStringLiteral("driveDetailsOpen"));
        connect(open, &QPushButton::clicked, this, [this, copy = *item] { openItem(copy); });
        m_detailsBody->addWidget(open);
    }
    auto *facts = new QFormLayout;
    facts->setHorizontalSpacing(16);
    facts->setVerticalSpacing(8);
    const auto fact = [facts](const QString &label, const QString &value) {
        auto *l = new QLabel(label);
        l->setProperty("role", "muted");
        auto *v = new QLabel(value);
        v->setWordWrap(true);
        facts->addRow(l, v);
    };
    fact(text(m_frame.tr, u"type"), typeLabel(m_frame.tr, item->type));
    if (!item->isFolder())
        fact(text(m_frame.tr, u"size"), sizeLabel(item->size));
    fact(text(m_frame.tr, u"createdOn"), createdText(item->createdAt));
    fact(text(m_frame.tr, u"modified"), ageLabel(m_frame.tr, item->updatedAt));
    // An item whose parent is not found in the state is shown under the root's name.
    const DriveItem *parent = s.item(item->parentId);
    fact(text(m_frame.tr, u"folder"), parent ? parent->name : text(m_frame.tr, u"rootFolder"));
    if (item->starred)
        fact(text(m_frame.tr, u"starred"), text(m_frame.tr, u"starredYes"));
    m_detailsBody->addLayout(facts);
    m_detailsBody->addStretch();
}

} // namespace drive
