/*
 * Keeps each drawing's content under its own key beside one envelope entry, so that saving
 * rewrites just the contents that changed. The link between loading and saving is m_written, a
 * copy of the contents as last loaded or saved: installState fills it, write compares against it
 * and then renews it.
 */
#include "draw_store.h"

#include "suite/frame/model/store/key_value_store.h"

#include <QJsonDocument>
#include <QLoggingCategory>

namespace draw {

namespace {

Q_LOGGING_CATEGORY(lcDrawStore, "nimbeo.draw.store")

QString contentKey(const QString &storeName, const QString &drawingId) { return storeName + QStringLiteral("/drawing/") + drawingId; }

// Equal pointers can't be a coincidence here, because the copy in m_written keeps its buffer alive
// and its address can't be reused. Equal values in separate buffers count as changed, which costs
// one needless write.
template <class T>
bool sameList(const QList<T> &a, const QList<T> &b)
{
    return a.size() == b.size() && a.constData() == b.constData();
}

// Lists copied from each other share their data until one changes, so an unchanged
// content is told by its pointers alone.
bool unchanged(const DrawingContent &a, const DrawingContent &b)
{
    return sameList(a.layers, b.layers) && sameList(a.elements, b.elements) && sameList(a.versions, b.versions);
}

} // namespace

void DrawStore::write(frame::KeyValueStore &kv)
{
    // Contents, envelope and removals go into one atomic step, so the envelope and the contents it
    // belongs with change together.
    kv.atomically([&] {
        for (auto it = m_state.contents.constBegin(); it != m_state.contents.constEnd(); ++it) {
            const auto written = m_written.constFind(it.key());
            if (written != m_written.constEnd() && unchanged(*written, *it))
                continue;
            kv.set(contentKey(name(), it.key()), QJsonDocument(it->toJson()).toJson(QJsonDocument::Compact));
        }
        kv.set(name(), envelopeText());
        // Drawings gone from the state since the last save lose their entry here.
        for (auto it = m_written.constBegin(); it != m_written.constEnd(); ++it)
            if (!m_state.contents.contains(it.key()))
                kv.remove(contentKey(name(), it.key()));
    });
    // Copying shares the buffers again; the next edit detaches the edited list and so marks that
    // drawing as changed.
    m_written = m_state.contents;
}

void DrawStore::installState(const QJsonObject &state)
{
    m_state = DrawState::fromJson(state);
    m_written.clear();
    frame::KeyValueStore *kv = storage();
    for (const Drawing &d : std::as_const(m_state.drawings)) {
        DrawingContent content;
        const std::optional<QByteArray> text = kv ? kv->get(contentKey(name(), d.id)) : std::nullopt;
        const QJsonDocument doc = text ? QJsonDocument::fromJson(*text) : QJsonDocument();
        if (doc.isObject())
            content = DrawingContent::fromJson(doc.object());
        else
            qCWarning(lcDrawStore).noquote() << "The content of drawing" << d.id << "could not be read";
        // Every installed drawing ends up with at least one layer, even with no storage or
        // unreadable text.
        if (content.layers.isEmpty()) {
            DrawingLayer layer;
            layer.id = newElementId();
            layer.drawingId = d.id;
            layer.name = QStringLiteral("Calque 1");
            content.layers.append(layer);
        }
        m_state.contents.insert(d.id, content);
        // A content that could not be read is written again only once it changes.
        m_written.insert(d.id, content);
    }
}

} // namespace draw
