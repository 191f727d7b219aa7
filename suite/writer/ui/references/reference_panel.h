#pragma once
// A side panel of the Writer page: its title with a close button over a scrolling body.
// The panels rebuild their lists from the document or their store; a panel starts closed.
#include <QFrame>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace writer {

class ReferencePanel : public QFrame
{
    Q_OBJECT
public:
    static constexpr int kWidth = 288;

    ReferencePanel(const QString &objectName, const QString &title, QWidget *parent = nullptr);
    void setDark(bool dark);

protected:
    // The body's rows, under the title; `clearRows` empties it.
    QVBoxLayout *rows() const { return m_rows; }
    void clearRows();
    // Grey lines where a list is empty.
    void addEmptyText(const QStringList &lines);
    QVBoxLayout *header() const { return m_header; }
    bool dark() const { return m_dark; }

private:
    QVBoxLayout *m_header;
    QVBoxLayout *m_rows;
    bool m_dark = false;
};

} // namespace writer
