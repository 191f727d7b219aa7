#pragma once
// The listed Drive items as a table: "Nom", "Type", "Taille", "Modifié". The grid shows
// the first column; names are edited in place.
#include "drive_thumbnails.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/drive/model/drive_item.h"

#include <QAbstractTableModel>
#include <QMimeData>
#include <QDateTime>
#include <QIcon>
#include <functional>

namespace drive {

class ContentStore;

// What a drag of Drive items carries: their ids, one a line.
inline const QString kItemsMime = QStringLiteral("application/x-nimbeo-drive-items");
QStringList draggedIds(const QMimeData *data);

class DriveItemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Role { ItemIdRole = Qt::UserRole + 1, TypeRole, StarredRole, ColorRole, ThumbnailRole, TrashedAgeRole };

    DriveItemModel(const ContentStore *contents, const frame::Translator &tr, QObject *parent = nullptr);
    bool inTrash() const { return m_inTrash; }
    // An uploaded picture's thumbnail once decoded (null until then, and for other items).
    QImage thumbnail(const DriveItem &item) const;
    // "Supprimé {age}".
    QString deletedText(const DriveItem &item) const;

    void setItems(QList<DriveItem> items, bool inTrash);
    const QList<DriveItem> &items() const { return m_items; }
    const DriveItem *itemAt(int row) const;
    int rowOf(const QString &id) const;
    // Items dragged onto a folder go to the store: (ids, folder id).
    void setMover(std::function<void(const QStringList &, const QString &)> mover) { m_mover = std::move(mover); }
    // Renames go to the store.
    void setRenamer(std::function<void(const QString &, const QString &)> renamer) { m_renamer = std::move(renamer); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override { return {kItemsMime}; }
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column, const QModelIndex &parent) override;

private:
    QList<DriveItem> m_items;
    bool m_inTrash = false;
    const frame::Translator &m_tr;
    DriveThumbnails *m_thumbnails;
    std::function<void(const QString &, const QString &)> m_renamer;
    std::function<void(const QStringList &, const QString &)> m_mover;
};

// An entry of the "drive" section of the translation table.
QString text(const frame::Translator &tr, QStringView key, const frame::TemplateArgs &args = {});

QString typeLabel(const frame::Translator &tr, const QString &type);
QString typeIcon(const QString &type);
// The type icon in the type's colour; a folder in its own colour.
QIcon itemIcon(const DriveItem &item);
// "—" for 0, else "12 o", "41 Ko", "1.5 Mo".
QString sizeLabel(qint64 bytes);
QString ageLabel(const frame::Translator &tr, const QString &isoTime);

} // namespace drive
