#pragma once
// The right column: the selected contact, with click-to-edit fields, photo, tags, groups,
// custom fields and notes. Values are refreshed in place so that a field being edited
// keeps its focus when the store changes.
#include <QFrame>
#include <QMap>

namespace frame {
struct FrameContext;
}

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
namespace contacts {

class ContactsStore;
struct Contact;
class Text;
}

namespace contacts {

class EditableField;

class ContactDetailPanel : public QFrame
{
    Q_OBJECT
public:
    ContactDetailPanel(frame::FrameContext &frame, ContactsStore &store, const Text &text, QWidget *parent = nullptr);
    void refresh();
    EditableField *field(const QString &key) const { return m_fields.value(key); }

private:
    // The team-messages member this contact is, empty when none.
    QString messagingProfile(const Contact &contact) const;
    void build();
    void rebuildLists();
    void choosePhoto();
    void saveName();

    frame::FrameContext &m_frame;
    ContactsStore &m_store;
    const Text &m_text;
    QString m_shownId;
    QToolButton *m_star = nullptr;
    QLabel *m_source = nullptr;
    QToolButton *m_avatar = nullptr;
    QPushButton *m_removePhoto = nullptr;
    QLineEdit *m_firstName = nullptr;
    QLineEdit *m_lastName = nullptr;
    QLabel *m_subtitle = nullptr;
    QToolButton *m_mail = nullptr;
    QToolButton *m_message = nullptr;
    QMap<QString, EditableField *> m_fields;
    QVBoxLayout *m_customBox = nullptr;
    QWidget *m_customSection = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QWidget *m_tagChips = nullptr;
    QLineEdit *m_tagInput = nullptr;
    QWidget *m_groupBoxes = nullptr;
    QLabel *m_activity = nullptr;
    QLabel *m_created = nullptr;
};

} // namespace contacts