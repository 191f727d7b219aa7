#pragma once
// "Exporter le document": one button per format. Pressing one asks where to save, writes
// the file whole (or not at all) and closes; a failure says so and leaves the buttons on.
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/writer/model/formats/document_format.h"

#include <functional>

class QLabel;
class QPushButton;

namespace writer {

struct ExportSource
{
    std::function<FileDocument()> document;
    std::function<std::optional<QByteArray>()> pdf;
};

class ExportDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    ExportDialog(QWidget *page, ExportSource source);

Q_SIGNALS:
    void exported(const QString &path);

private:
    void start(const QString &id, QPushButton *pressed);
    void finish(const std::optional<QByteArray> &bytes, const QString &path);
    void setBusy(QPushButton *pressed);

    ExportSource m_source;
    QList<QPushButton *> m_buttons;
    QLabel *m_error = nullptr;
};

} // namespace writer
