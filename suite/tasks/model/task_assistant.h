#pragma once
// The Tasks assistant panel's request: the question with the task's context.
#include "suite/frame/model/ai/ai_answer.h"

namespace tasks {

struct Task;
struct TasksState;

class TaskAssistant : public frame::AiAnswer
{
    Q_OBJECT
public:
    using AiAnswer::AiAnswer;

    // False when no key is set: message() then asks for one and showConfiguration() is true.
    bool ask(const QString &question, const Task &task, const TasksState &state);
};

} // namespace tasks
