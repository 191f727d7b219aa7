#pragma once
// The address book at "/contacts": a header, then the sidebar, the list and the detail
// panel of the selected contact. Redraws once per turn of the event loop after the
// store changes.
#include "contacts_ui_common.h"
#include "suite/contacts/model/birthday_reminders.h"

#include <QPointer>
#include <QWidget>

namespace mail {
class MailStore;
}

namespace frame {
struct FrameContext;
}

class QPushButton;
class QToolButton;
class QTimer;
class QMenu;

namespace contacts {

class ContactsStore;
class ContactsSidebar;
class ContactListPanel;
class ContactDetailPanel;

class ContactsPage : public QWidget
{
    Q_OBJECT
public:
    // mail: where the addresses to import from Mail come from.
    ContactsPage(frame::FrameContext &frame, ContactsStore &store, const mail::MailStore &mail, QWidget *parent = nullptr);
    ~ContactsPage() override;

    ContactListPanel *list() const { return m_list; }
    ContactDetailPanel *detail() const { return m_detail; }
    ContactsSidebar *sidebar() const { return m_sidebar; }

    void openSearch();
    void openImport();
    void openExport();
    void openSettings();
    void openStatistics();
    void openDuplicates();
    void openSmartView();
    void openAddMembers();
    void openShortcuts();
    void newContact();
    void showContextMenu(const QString &contactId, const QPoint &globalPos);

    // Shows the birthday notifications that are due; tests call it with their own time.
    QList<BirthdayNotice> checkBirthdays(const QDateTime &now);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    QWidget *buildHeader();
    void scheduleRefresh();
    void refresh();
    void applyStyle();
    bool typing() const;
    template <class Dialog>
    Dialog *present(Dialog *dialog);
    void escape();

    frame::FrameContext &m_frame;
    ContactsStore &m_store;
    const mail::MailStore &m_mail;
    Text m_text;
    ContactsSidebar *m_sidebar = nullptr;
    ContactListPanel *m_list = nullptr;
    ContactDetailPanel *m_detail = nullptr;
    QPushButton *m_addMembers = nullptr;
    QToolButton *m_darkMode = nullptr;
    QPointer<QDialog> m_dialog;
    QPointer<QMenu> m_menu;
    QTimer *m_birthdayTimer = nullptr;
    BirthdayReminders m_reminders;
    bool m_pending = false;
};

} // namespace contacts
