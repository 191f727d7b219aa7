#pragma once
// The page of "/writer/:id": the title field, the save state and the editor on a white
// page. Text and title are written 1,200 ms after the last change, the header and footer
// 800 ms and the page settings 500 ms after theirs; what is pending is written when the
// page is left. Stored content that is not a readable tree is shown read-only and never
// overwritten until the user chooses to start again.
#include "suite/writer/model/block_algorithms.h"

#include <QJsonObject>
#include <QTimer>
#include <QWidget>
#include <memory>

struct FrameContext;
struct RouteMatch;
class QLabel;
class QLineEdit;
class QPushButton;
class RecordWriter;

namespace writer {

class WriterEditor;

class WriterPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTextDelayMs = 1200;
    static constexpr int kHeaderFooterDelayMs = 800;
    static constexpr int kPageSettingsDelayMs = 500;

    WriterPage(FrameContext &frame, const RouteMatch &route, QWidget *parent = nullptr);
    ~WriterPage() override;

    WriterEditor *editor() const { return m_editor; }
    const QString &documentId() const { return m_id; }

    void setHeaderText(const QString &text);
    void setFooterText(const QString &text);
    void setPageSettings(const QJsonObject &settings);

private:
    QWidget *buildHeader();
    QWidget *buildNotice(const QString &error, const QJsonValue &original);
    void contentChanged();
    void titleEdited(const QString &title);
    void writeText();
    void refreshCounts();
    void refreshTexts();

    FrameContext &m_frame;
    QString m_id;
    bool m_missing = false;
    bool m_contentLocked = false; // unreadable stored content: never overwritten
    TitleRule m_titleRule;
    std::unique_ptr<RecordWriter> m_textWriter;
    std::unique_ptr<RecordWriter> m_headerFooterWriter;
    std::unique_ptr<RecordWriter> m_pageSettingsWriter;
    QTimer m_textTimer;
    WriterEditor *m_editor = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_counts = nullptr;
    QWidget *m_notice = nullptr;
};

} // namespace writer
