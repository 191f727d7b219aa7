#pragma once
// "Paramètres Mail": the ten tabs over the mail settings, the rules and the labels.
#include "mail_ui_common.h"


namespace frame {
struct FrameContext;
}

class QListWidget;
class QStackedWidget;

namespace mail {

class MailSettingsStore;
class MailStore;

class MailSettingsDialog : public FormDialog
{
    Q_OBJECT
public:
    MailSettingsDialog(frame::FrameContext &frame, MailStore &store, MailSettingsStore &settings, QWidget *parent);

    // The tab by its name: "general", "signature", "display", "shortcuts", "identity",
    // "vacation", "rules", "labels", "notifications", "advanced".
    void showTab(const QString &name);
    QWidget *currentTab() const;

private:
    Text m_text;
    QListWidget *m_tabs = nullptr;
    QStackedWidget *m_pages = nullptr;
};

} // namespace mail
