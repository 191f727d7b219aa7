/*
 * Joins the question and the task's context into one prompt for AiAnswer.
 */
#include "task_assistant.h"

#include "task_queries.h"

namespace tasks {

bool TaskAssistant::ask(const QString &question, const Task &task, const TasksState &state)
{
    return AiAnswer::ask(taskAiPrompt(question, task, state));
}

} // namespace tasks
