#pragma once
// The page of "/forms/:id": the header with the view tabs and the form commands, the
// list of forms, and the builder, preview, responses or statistics of the open form.
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QPointer>
#include <QWidget>

namespace frame {
struct FrameContext;
struct RouteMatch;
}

class QLabel;
class QPushButton;
class QStackedWidget;

namespace forms {

class FormBuilder;
class FormFiller;
class FormListPanel;
class FormsStore;
class ResponsesView;
class StatsView;

class FormsPage : public QWidget
{
    Q_OBJECT
public:
    FormsPage(frame::FrameContext &frame, FormsStore &store, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~FormsPage() override;

    const QString &formId() const { return m_formId; }
    FormBuilder *builder() const { return m_builder; }
    FormFiller *preview() const { return m_preview; }
    ResponsesView *responses() const { return m_responses; }
    StatsView *stats() const { return m_stats; }
    FormListPanel *list() const { return m_list; }
    frame::PageOverlay *openDialog() const { return m_dialog; }
    // "builder", "preview", "responses", "analytics" or "none" (no form).
    QString currentView() const;

    void showView(const QString &view);
    void openExport();
    void newForm();
    void deleteForm(const QString &formId);

    // Below this width the header keeps the back button, the title, the publish switch and
    // the tabs, and the list, palette and properties are not shown.
    static constexpr int kNarrowWidth = 1100;
    bool isNarrow() const { return m_narrow; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildNoForm();
    void refreshHeader();
    void showDialog(frame::PageOverlay *dialog);
    void exportStructure();

    frame::FrameContext &m_frame;
    FormsStore &m_store;
    QString m_formId;
    QLabel *m_title = nullptr;
    QList<QPushButton *> m_tabs;
    QPushButton *m_publish = nullptr;
    QPushButton *m_versions = nullptr;
    QPushButton *m_bell = nullptr;
    QPushButton *m_themeButton = nullptr;
    QList<QWidget *> m_formCommands;
    QList<QWidget *> m_wideOnly; // header pieces a narrow window leaves out
    bool m_narrow = false;
    FormListPanel *m_list = nullptr;
    QStackedWidget *m_views = nullptr;
    FormBuilder *m_builder = nullptr;
    QWidget *m_previewHost = nullptr;
    FormFiller *m_preview = nullptr;
    ResponsesView *m_responses = nullptr;
    StatsView *m_stats = nullptr;
    QPointer<frame::PageOverlay> m_dialog;
};

} // namespace forms
