#pragma once
// The tasks of "vellum-tasks" are saved in chunks of the task list, each a JSON array
// under "vellum-tasks/tasks/N", named in list order by the envelope's "taskChunks".
#include "task_records.h"
#include "suite/common/chunked_list.h"

namespace tasks {

namespace taskchunks {

QString key(const QString &storeName, qint64 number);

using Chunk = chunked::Chunk<Task>;
using Layout = chunked::Layout<Task>;
using Plan = chunked::Plan<Task>;

// The chunks for tasks; see chunked::plan.
Plan plan(const Layout &saved, const QList<Task> &tasks);

// Equal tasks; quick when the two share their data, as copies of one task do.
bool same(const Task &a, const Task &b);

QByteArray chunkText(const QList<Task> &tasks);
// False when the text is not a JSON array; items that are not objects are skipped.
bool readChunk(const QByteArray &text, QList<Task> &tasks);

} // namespace taskchunks

} // namespace tasks
