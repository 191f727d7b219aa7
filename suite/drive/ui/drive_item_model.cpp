/*
 * Serves a flat list of Drive items to Qt views as a four-column table, with dragging, dropping
 * and in-place renaming. The rows are replaced as a whole by setItems, and nothing here edits an
 * item: a rename or a drop is handed to a callback, and its outcome shows once setItems is called
 * again. Thumbnails are asked for as a view reads them, and a signal announces the row again when
 * its picture is ready. The free functions turn types, sizes and times into labels and icons.
 */
#include "drive_item_model.h"

#include "suite/common/relative_time.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

namespace drive {

namespace {

using L = QLatin1StringView;

QColor typeColour(const QString &type)
{
    if (type == L("folder"))
        return QColor(0x3b82f6);
    if (type == L("writer"))
        return QColor(0x2563eb);
    if (type == L("sheets"))
        return QColor(0x16a34a);
    if (type == L("deck"))
        return QColor(0xea580c);
    if (type == L("image"))
        return QColor(0x9333ea);
    if (type == L("pdf"))
        return QColor(0xdc2626);
    return frame::theme::mutedText();
}

} // namespace

QString text(const frame::Translator &tr, QStringView key, const frame::TemplateArgs &args) { return tr(u"drive", key, args); }

QString typeLabel(const frame::Translator &tr, const QString &type)
{
    if (type == L("folder"))
        return text(tr, u"folder");
    if (type == L("image"))
        return text(tr, u"image");
    // Only the first letter changes, so "writer" becomes "Writer"; these three names do not go
    // through the translation table.
    if (type == L("writer") || type == L("sheets") || type == L("deck"))
        return type.at(0).toUpper() + type.mid(1);
    return type == L("pdf") ? QStringLiteral("PDF") : text(tr, u"file");
}

QString typeIcon(const QString &type)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("folder"), QStringLiteral("folder")},       {QStringLiteral("writer"), QStringLiteral("file-text")},
        {QStringLiteral("sheets"), QStringLiteral("sheet")},        {QStringLiteral("deck"), QStringLiteral("presentation")},
        {QStringLiteral("image"), QStringLiteral("image")},         {QStringLiteral("pdf"), QStringLiteral("file-type")}};
    return names.value(type, QStringLiteral("file"));
}

QIcon itemIcon(const DriveItem &item)
{
    // A colour set on the item wins; typeColour is the fallback when it is empty.
    return frame::icons::icon(typeIcon(item.type), item.color.isEmpty() ? typeColour(item.type) : QColor(item.color));
}

// Ko are rounded down by integer division, while Mo keep one decimal: 1023 gives "1023 o", 2047
// gives "1 Ko" and 1572864 gives "1.5 Mo". Mo is the largest unit, and a negative size is shown
// like 0.
QString sizeLabel(qint64 bytes)
{
    if (bytes <= 0)
        return QStringLiteral("—");
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" o");
    if (bytes < 1024 * 1024)
        return QString::number(bytes / 1024) + QStringLiteral(" Ko");
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" Mo");
}

QString ageLabel(const frame::Translator &tr, const QString &isoTime)
{
    return relativeAge(isoTime, QDateTime::currentDateTimeUtc(), AgeStyle::Documents, tr.lang());
}

DriveItemModel::DriveItemModel(const ContentStore *contents, const frame::Translator &tr, QObject *parent)
    : QAbstractTableModel(parent), m_tr(tr), m_thumbnails(new DriveThumbnails(contents, this))
{
    // The loop does not stop at the first match, so each row with this storage key is announced.
    // Only column 0 and ThumbnailRole are named, which spares views from reading the rest again.
    connect(m_thumbnails, &DriveThumbnails::ready, this, [this](const QString &key) {
        for (int row = 0; row < m_items.size(); ++row)
            if (m_items.at(row).storageKey == key)
                Q_EMIT dataChanged(index(row, 0), index(row, 0), {ThumbnailRole});
    });
}

QImage DriveItemModel::thumbnail(const DriveItem &item) const
{
    if (item.type != QLatin1String("image") || !item.hasContent())
        return {};
    return m_thumbnails->picture(item.storageKey, item.size);
}

// The reset makes views drop their indexes and selection, and pointers from itemAt end with the
// old list, so callers must fetch both again.
void DriveItemModel::setItems(QList<DriveItem> items, bool inTrash)
{
    beginResetModel();
    m_items = std::move(items);
    m_inTrash = inTrash;
    endResetModel();
}

// Null for a row out of range, which includes an invalid index, whose row is -1; data, flags and
// the drop check rely on that.
const DriveItem *DriveItemModel::itemAt(int row) const
{
    return row >= 0 && row < m_items.size() ? &m_items.at(row) : nullptr;
}

int DriveItemModel::rowOf(const QString &id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i).id == id)
            return i;
    return -1;
}

// Items have no children here, folders included, so a valid parent gives 0; otherwise a tree view
// would nest the whole table under each row.
int DriveItemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int DriveItemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant DriveItemModel::data(const QModelIndex &index, int role) const
{
    const DriveItem *item = itemAt(index.row());
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0: return item->name;
        case 1: return typeLabel(m_tr, item->type);
        case 2: return item->isFolder() ? QString() : sizeLabel(item->size);
        default: return m_inTrash ? deletedText(*item) : ageLabel(m_tr, item->updatedAt);
        }
    case Qt::EditRole: return item->name;
    case Qt::DecorationRole:
        if (index.column() != 0)
            return {};
        return itemIcon(*item);
    case Qt::ToolTipRole: return item->name;
    case ItemIdRole: return item->id;
    case TypeRole: return item->type;
    case StarredRole: return item->starred;
    case ColorRole: return item->color;
    case ThumbnailRole: return thumbnail(*item);
    case TrashedAgeRole: return m_inTrash ? deletedText(*item) : QString();
    default: return {};
    }
}

// The row keeps its old name and no dataChanged is sent: true means only that the renamer was
// called.
bool DriveItemModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const DriveItem *item = itemAt(index.row());
    if (role != Qt::EditRole || !item || !m_renamer)
        return false;
    m_renamer(item->id, value.toString());
    return true;
}

QString DriveItemModel::deletedText(const DriveItem &item) const
{
    return text(m_tr, u"deletedAgo", {{QStringLiteral("age"), ageLabel(m_tr, item.trashedAt)}});
}

QVariant DriveItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Same order as the columns in data. A section past the end gets an empty title from value().
    const QStringList titles = {text(m_tr, u"name"), text(m_tr, u"type"), text(m_tr, u"size"), text(m_tr, u"modified")};
    return titles.value(section);
}

Qt::ItemFlags DriveItemModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const DriveItem *item = itemAt(index.row());
    // In the trash only the base flags remain, so items there cannot be dragged, renamed or
    // dropped on.
    if (!item || m_inTrash)
        return f;
    f |= Qt::ItemIsDragEnabled;
    if (index.column() == 0)
        f |= Qt::ItemIsEditable;
    if (item->isFolder())
        f |= Qt::ItemIsDropEnabled;
    return f;
}

QStringList draggedIds(const QMimeData *data)
{
    return data && data->hasFormat(kItemsMime) ? QString::fromUtf8(data->data(kItemsMime)).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

QMimeData *DriveItemModel::mimeData(const QModelIndexList &indexes) const
{
    QStringList ids;
    // A row selected in the list brings one index per column, so ids are added once: two rows with
    // four indexes each give two ids. draggedIds splits on the newline that joins them, so an id
    // must not contain one.
    for (const QModelIndex &index : indexes)
        if (const DriveItem *item = itemAt(index.row()); item && !ids.contains(item->id))
            ids.append(item->id);
    auto *data = new QMimeData;
    data->setData(kItemsMime, ids.join(u'\n').toUtf8());
    return data;
}

bool DriveItemModel::canDropMimeData(const QMimeData *data, Qt::DropAction, int, int, const QModelIndex &parent) const
{
    // A drop between rows or on empty space has an invalid parent and is refused. So is a drop on
    // a folder that is itself among the dragged ids.
    const DriveItem *target = itemAt(parent.row());
    const QStringList ids = draggedIds(data);
    return parent.isValid() && target && target->isFolder() && !ids.isEmpty() && !ids.contains(target->id);
}

bool DriveItemModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent)
{
    // This check must come before the move: it proves that itemAt below is not null.
    if (!m_mover || !canDropMimeData(data, action, row, column, parent))
        return false;
    // The store moves them; the listing is rebuilt from it, so the view removes nothing itself.
    m_mover(draggedIds(data), itemAt(parent.row())->id);
    return false;
}

} // namespace drive
