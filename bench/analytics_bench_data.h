/*
 * Fills one set of in-memory stores from a fixed random seed and lends it out through pointers.
 * The set is built on the first call of stores() and kept for the rest of the process; sources()
 * then gives the analytics functions addresses into it, without copying a list. The times count
 * back from kNow, so a caller has to pass that same instant as its present for the date ranges to
 * cover the data.
 */
#pragma once
// Large stores for the analytics benchmarks: 10,000 documents, 20,000 mails, 5,000 tasks and
// 5,000 notes, 2,000 Drive items, 1,000 contacts, events and responses, times spread over
// the last two years.
#include "suite/analytics/model/figures.h"
#include "suite/calendar/model/calendar_state.h"
#include "suite/contacts/model/contacts_state.h"
#include "suite/drive/model/drive_state.h"
#include "suite/forms/model/forms_state.h"
#include "suite/frame/model/library/suite_document.h"
#include "suite/mail/model/mail_records.h"
#include "suite/notes/model/notes_state.h"
#include "suite/tasks/model/tasks_state.h"

#include <QRandomGenerator>

namespace benchanalytics {

using namespace analytics;

// A fixed instant instead of the system clock, so the share of records inside each date range does
// not change from one day to the next.
inline const QDateTime kNow = QDateTime::fromString(QStringLiteral("2027-01-02T12:00:00.000Z"), Qt::ISODateWithMs);

struct LargeStores
{
    QList<frame::SuiteDocument> documents;
    drive::DriveState drive;
    tasks::TasksState tasks;
    notes::NotesState notes;
    forms::FormsState forms;
    calendar::CalendarState calendar;
    QList<mail::MailMessage> mail;
    contacts::ContactsState contacts;

    LargeStores()
    {
        // The fixed seed gives the same values on each run. The loops below share this generator,
        // so adding or removing one draw shifts the values drawn after it.
        QRandomGenerator random(37);
        // Goes back from kNow by 0 up to maxDays * 86400 - 1 seconds, so no time lies in the
        // future. The largest use, 800 days, gives a bound of 69,120,000, which fits an int.
        const auto when = [&](int maxDays) { return kNow.addSecs(-qint64(random.bounded(maxDays * 86400))).toString(Qt::ISODateWithMs); };
        const QStringList types{QStringLiteral("writer"), QStringLiteral("sheets"), QStringLiteral("deck"), QStringLiteral("notes")};
        for (int i = 0; i < 10000; ++i) {
            frame::SuiteDocument doc;
            doc.id = QString::number(i);
            doc.title = QStringLiteral("Document %1").arg(i);
            doc.type = types.at(i % types.size());
            doc.createdAt = when(800);
            doc.updatedAt = when(400);
            documents.append(doc);
        }
        for (int i = 0; i < 2000; ++i) {
            drive::DriveItem item;
            item.id = QString::number(i);
            item.name = QStringLiteral("Fichier %1").arg(i);
            item.type = i % 10 == 0 ? QStringLiteral("folder") : QStringLiteral("pdf");
            item.size = random.bounded(10000000);
            item.createdAt = item.updatedAt = when(400);
            drive.items.append(item);
        }
        for (int p = 0; p < 20; ++p)
            for (int c = 0; c < 4; ++c) {
                tasks::TaskColumn column;
                column.id = QStringLiteral("c%1-%2").arg(p).arg(c);
                column.projectId = QStringLiteral("p%1").arg(p);
                column.order = c;
                tasks.columns.append(column);
            }
        for (int i = 0; i < 5000; ++i) {
            tasks::Task task;
            task.id = QString::number(i);
            task.projectId = QStringLiteral("p%1").arg(i % 20);
            // Has to name a column made by the loop above, with the same id pattern: task 27 gets
            // project p7 and column c7-3.
            task.columnId = QStringLiteral("c%1-%2").arg(i % 20).arg(i % 4);
            task.tags = {QStringLiteral("tag%1").arg(i % 12)};
            task.subtasks.append({QStringLiteral("s"), QStringLiteral("Étape"), i % 2 == 0, {}});
            task.timeEntries.append({QStringLiteral("t"), 30, {}, task.createdAt, {}});
            task.createdAt = when(300);
            task.updatedAt = when(100);
            tasks.tasks.append(task);
        }
        for (int i = 0; i < 5000; ++i) {
            notes::Note note;
            note.id = QString::number(i);
            note.notebookId = notes::defaultNotebookId();
            note.tags = {QStringLiteral("tag%1").arg(i % 9)};
            note.createdAt = when(300);
            note.updatedAt = when(100);
            notes.notes.append(note);
        }
        for (int i = 0; i < 20000; ++i) {
            mail::MailMessage message;
            message.id = QString::number(i);
            // Every seventh message, starting with 0, was sent: 2,858 of the 20,000.
            message.folder = i % 7 == 0 ? QStringLiteral("sent") : QStringLiteral("inbox");
            message.read = i % 3 != 0;
            message.date = when(400);
            mail.append(message);
        }
        for (int i = 0; i < 1000; ++i) {
            contacts::Contact contact;
            contact.id = QString::number(i);
            contact.email = QStringLiteral("p%1@exemple.test").arg(i);
            contact.sentCount = i % 5;
            contacts.contacts.append(contact);
            calendar::CalendarEvent event;
            event.startDate = when(60);
            event.endDate = event.startDate;
            calendar.events.append(event);
            forms::FormResponse response;
            response.submittedAt = when(100);
            forms.responses.append(response);
        }
    }

    Sources sources() const
    {
        // Holds addresses of this object's members, so it must not be used after the LargeStores
        // it came from is gone.
        Sources s;
        s.documents = &documents;
        s.drive = &drive;
        s.tasks = &tasks;
        s.notes = &notes;
        s.forms = &forms;
        s.calendar = &calendar;
        s.mail = &mail;
        s.contacts = &contacts;
        return s;
    }
};

inline const LargeStores &stores()
{
    // Built by the first caller and shared by the later ones, so the cost of filling it is paid
    // once. Being const, it cannot be changed by one benchmark under the next.
    static const LargeStores large;
    return large;
}

} // namespace benchanalytics
