#pragma once
// The page of "/writer/:id": header bar, ribbon, the page card on its desk with the
// header and footer fields, status bar, and the read, focus and lock modes. Text and
// title are written 1,200 ms after the last change, the header and footer 800 ms and the
// page settings 500 ms after theirs; what is pending is written when the page is left.
// Stored content that is not a readable tree is shown read-only and never overwritten
// until the user chooses to start again.
#include "suite/common/autosave/autosave.h"
#include "suite/common/richtext/model/block_algorithms.h"
#include "suite/writer/model/page_settings.h"
#include "suite/writer/model/recovery_journal.h"
#include "suite/writer/model/writer_stores.h"
#include "suite/writer/ui/print/document_paginator.h"

#include <QJsonObject>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace frame {
struct FrameContext;
struct RouteMatch;
class DocumentDrawer;
class RecordWriter;
struct SuiteDocument;
}

class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QPushButton;
class QToolButton;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class BubbleMenu;
class DeskView;
class TableToolbar;
class FindBar;
class FootnoteList;
class ReferenceTools;
class PageCard;
class PageLayoutPanel;
class ReviewWorkspace;
class Ribbon;
class Ruler;
class SlashMenu;
class StatusBar;
class WriterLanguageScope;
class WritingAids;

class WriterPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTextDelayMs = 1200;
    static constexpr int kHeaderFooterDelayMs = 800;
    static constexpr int kPageSettingsDelayMs = 500;
    // Unsaved edits go to the recovery journal at least this often.
    static constexpr int kJournalMs = 1000;

    WriterPage(frame::FrameContext &frame, WriterStores &stores, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~WriterPage() override;

    richtext::RichTextEditor *editor() const { return m_editor; }
    const QString &documentId() const { return m_id; }

    void setHeaderText(const QString &text);
    void setFooterText(const QString &text);
    void setPageSettings(const QJsonObject &settings);

    // The workspace.
    const PageSettings &pageSettings() const { return m_settings; }
    void applyPageSettings(const PageSettings &settings);
    PageCard *card() const { return m_card; }
    FootnoteList *footnotes() const { return m_footnotes; }
    ReferenceTools *references() const { return m_references; }
    Ribbon *ribbon() const { return m_ribbon; }
    StatusBar *statusBar() const { return m_status; }
    SlashMenu *slashMenu() const { return m_slash; }
    FindBar *findBar() const { return m_find; }
    DeskView *desk() const { return m_desk; }
    ReviewWorkspace *review() const { return m_review; }
    WritingAids *aids() const { return m_aids; }
    QString titleText() const;
    void setZoom(int percent);
    void setReadMode(bool on);
    void setFocusMode(bool on);
    bool readMode() const { return m_readMode; }
    bool focusMode() const { return m_focusMode; }
    // Locks with the password field's text, or unlocks when it matches; the field is
    // cleared either way it succeeds. The password is only held in memory.
    void lockOrUnlock();
    bool isLocked() const { return m_locked; }
    // Our own pagination to a printer (or a PDF file).
    bool printTo(QPrinter &printer) const;
    void print();
    // The document's paper, header, footer and title for printing and PDF export.
    PrintSetup printSetup() const;
    void openExportDialog();
    void openImportDialog();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QMenu *buildMoreMenu(QToolButton *button);
    QWidget *buildSheet();
    QWidget *buildNotice(const QString &error, const QJsonValue &original);
    QWidget *buildReadBanner();
    void contentChanged();
    void titleEdited(const QString &title);
    QJsonObject textFields() const;
    void refreshCounts();
    void refreshTexts();
    void applyLook();
    void updateEditable();
    void updateSlashMenu();
    void runSlashCommand(const QString &id);
    bool handleSlashKey(QKeyEvent *event);
    bool handlePageKey(QKeyEvent *event);
    void revealCaret();
    void updateBubble();
    void deleteDocument();
    autosave::SaveStatus writeJournal();
    void recoverUnsavedEdits(const frame::SuiteDocument &doc);

    frame::FrameContext &m_frame;
    WriterStores &m_stores;
    std::unique_ptr<WriterLanguageScope> m_language;
    QString m_id;
    bool m_missing = false;
    bool m_contentLocked = false; // unreadable stored content: never overwritten
    richtext::TitleRule m_titleRule;
    std::unique_ptr<frame::RecordWriter> m_textWriter;
    std::unique_ptr<frame::RecordWriter> m_headerFooterWriter;
    std::unique_ptr<frame::RecordWriter> m_pageSettingsWriter;
    QTimer m_countTimer;
    PageSettings m_settings;
    richtext::RichTextEditor *m_editor = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_header = nullptr;
    QLineEdit *m_footer = nullptr;
    QLabel *m_counts = nullptr;
    QWidget *m_notice = nullptr;
    QWidget *m_headerBar = nullptr;
    QWidget *m_readBanner = nullptr;
    QToolButton *m_readButton = nullptr;
    QToolButton *m_focusButton = nullptr;
    QToolButton *m_darkButton = nullptr;
    QPushButton *m_focusExit = nullptr;
    Ribbon *m_ribbon = nullptr;
    Ruler *m_ruler = nullptr;
    PageCard *m_card = nullptr;
    FootnoteList *m_footnotes = nullptr;
    ReferenceTools *m_references = nullptr;
    DeskView *m_desk = nullptr;
    StatusBar *m_status = nullptr;
    SlashMenu *m_slash = nullptr;
    BubbleMenu *m_bubble = nullptr;
    TableToolbar *m_tableBar = nullptr;
    FindBar *m_find = nullptr;
    PageLayoutPanel *m_layoutPanel = nullptr;
    WritingAids *m_aids = nullptr;
    ReviewWorkspace *m_review = nullptr;
    frame::DocumentDrawer *m_drawer = nullptr;
    bool m_readMode = false;
    bool m_focusMode = false;
    bool m_locked = false;
    bool m_rulerOn = false;
    QString m_lockPassword; // in memory only, dropped on unlock
    int m_slashDismissed = -1; // block position + slash index the user closed with Escape
    RecoveryJournal &m_journal;
    std::unique_ptr<autosave::Autosave> m_journalSave; // last: its final write reads the members above
};

} // namespace writer
