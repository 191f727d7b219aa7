// How "vellum-tasks" reaches the key-value store: the envelope, and the tasks in chunks.
#include "tasks_store.h"

#include "suite/frame/model/store/chunked_save.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>

Q_LOGGING_CATEGORY(lcTasksStore, "nimbeo.tasks.store")

namespace tasks {

namespace {

const QLatin1StringView chunksField("taskChunks");

} // namespace

QByteArray TasksStore::stateText(const taskchunks::Plan &plan) const
{
    QJsonObject saved = m_state.toJsonWithoutTasks();
    saved.insert(chunksField, plan.layout.toJson());
    return QJsonDocument(saved).toJson(QJsonDocument::Compact);
}

QByteArray TasksStore::savedStateText() const
{
    return stateText(taskchunks::plan(m_saved, m_state.tasks));
}

void TasksStore::write(frame::KeyValueStore &kv)
{
    taskchunks::Plan plan = taskchunks::plan(m_saved, m_state.tasks);
    const QByteArray envelope = envelopeOf(stateText(plan));
    m_saved = chunked::save(kv, name(), std::move(plan), envelope, taskchunks::key,
                            [](const taskchunks::Chunk &chunk) { return taskchunks::chunkText(chunk.records); });
}

void TasksStore::installState(const QJsonObject &state)
{
    const QJsonValue layoutValue = state.value(chunksField);
    if (!layoutValue.isObject() || !storage()) {
        // Saved whole by an earlier version: the first save splits it.
        m_saved = {};
        PersistedStore::installState(state);
        return;
    }
    QJsonObject rest = state;
    rest.remove(chunksField);
    TasksState next = TasksState::fromJson(rest);
    taskchunks::Layout layout = taskchunks::Layout::fromJson(layoutValue.toObject());
    QList<Task> saved = chunked::load(*storage(), name(), layout, taskchunks::key, taskchunks::readChunk,
                                      [](const QString &key) {
                                          qCWarning(lcTasksStore).noquote() << "Saved tasks" << key << "could not be read";
                                      });
    // Tasks an earlier version wrote beside the chunks (it keeps the chunk list as a field
    // it does not know) are newer than the chunks; none is dropped.
    if (!next.tasks.isEmpty()) {
        QSet<QString> newer;
        for (const Task &task : std::as_const(next.tasks))
            newer.insert(task.id);
        saved.removeIf([&](const Task &task) { return newer.contains(task.id); });
        saved = saved + next.tasks;
    }
    next.tasks = std::move(saved);
    m_saved = std::move(layout);
    m_state = std::move(next);
}

} // namespace tasks
