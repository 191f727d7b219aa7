#pragma once
// "Partager": invitations, the people with access and link sharing of a deck, shown as
// they will work once decks are shared. Nothing is sent and nothing changes.
#include <QDialog>

namespace frame {
struct FrameContext;
}

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace deck {

class ShareDialog : public QDialog
{
    Q_OBJECT
public:
    ShareDialog(frame::FrameContext &frame, const QString &deckTitle, QWidget *parent = nullptr);

    // The public link shown now; empty while the deck is private.
    QString publicLink() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildInvitation();
    QWidget *buildAccess();
    QWidget *buildLinkSharing();
    void sendInvitation();
    void refreshLink();
    QString tr(const char16_t *key) const;

    frame::FrameContext &m_frame;
    QLineEdit *m_address = nullptr;
    QLabel *m_sent = nullptr;
    QPushButton *m_public = nullptr;
    QWidget *m_linkRow = nullptr;
    QLineEdit *m_link = nullptr;
    QPushButton *m_copy = nullptr;
};

} // namespace deck
