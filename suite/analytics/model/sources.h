#pragma once
// What the dashboards read: the other applications' data, as their stores hold it. Every
// member may be null (an application without a store yet, or a test that leaves it out),
// which reads as an application with no data. Nothing here is ever changed.
#include <QList>

namespace frame { struct SuiteDocument; }
namespace chat { struct ChatState; }
namespace contacts { struct ContactsState; }
namespace mail { struct MailMessage; }
namespace board { struct BoardsState; }
namespace calendar { struct CalendarState; }
namespace drive { struct DriveState; }
namespace forms { struct FormsState; }
namespace meetings { struct MeetingsState; }
namespace notes { struct NotesState; }
namespace tasks { struct TasksState; }

namespace analytics {

struct Sources
{
    const QList<frame::SuiteDocument> *documents = nullptr;
    const drive::DriveState *drive = nullptr;
    const tasks::TasksState *tasks = nullptr;
    const notes::NotesState *notes = nullptr;
    const forms::FormsState *forms = nullptr;
    const calendar::CalendarState *calendar = nullptr;
    const chat::ChatState *chat = nullptr;
    const QList<mail::MailMessage> *mail = nullptr;
    const contacts::ContactsState *contacts = nullptr;
    const board::BoardsState *boards = nullptr;
    const meetings::MeetingsState *meetings = nullptr;
};

} // namespace analytics
