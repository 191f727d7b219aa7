#pragma once
// The left column: quick views with counts, upcoming birthdays, groups (create, rename,
// delete) and smart views, and the settings link at the bottom.
#include <QFrame>

namespace frame {
struct FrameContext;
}

class QVBoxLayout;
class QIcon;
class QLineEdit;
namespace contacts {

class ContactsStore;
class Text;
}

namespace contacts {

class ContactsSidebar : public QFrame
{
    Q_OBJECT
public:
    ContactsSidebar(frame::FrameContext &frame, ContactsStore &store, const Text &text, QWidget *parent = nullptr);
    void refresh();
    // A rebuild on the next turn of the event loop.
    void later();

Q_SIGNALS:
    void settingsRequested();

private:
    QWidget *navButton(const QString &icon, const QString &text, int count, bool active, const QString &name);
    QWidget *navButton(const QIcon &icon, const QString &text, int count, bool active, const QString &name);
    void buildGroups(QVBoxLayout *layout);
    void buildViews(QVBoxLayout *layout);
    QWidget *newGroupForm();
    void groupMenu(const QString &groupId, const QPoint &globalPos);

    frame::FrameContext &m_frame;
    ContactsStore &m_store;
    const Text &m_text;
    QWidget *m_content = nullptr;
    bool m_groupsOpen = true;
    bool m_viewsOpen = false;
    bool m_groupFormOpen = false;
    QString m_groupFormColour;
    QString m_groupFormText;
    QString m_renamingGroup;
    bool m_pending = false;
};

} // namespace contacts