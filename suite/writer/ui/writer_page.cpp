#include "writer_page.h"

#include "editor/document_mapping.h"
#include "editor/writer_editor.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/record_writer.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/missing_document_view.h"
#include "suite/frame/ui/widgets/save_indicator.h"
#include "suite/common/json_fields.h"
#include "suite/writer/model/node.h"

#include <QApplication>
#include <QClipboard>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {
namespace {

// Writes only when flushed: the page decides when the content is taken.
constexpr int kManualFlush = 24 * 60 * 60 * 1000;

} // namespace

WriterPage::WriterPage(FrameContext &frame, const RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_id(route.param(QStringLiteral("id"))),
      m_titleRule(frame.library.getDoc(m_id) ? frame.library.getDoc(m_id)->title : QString())
{
    setObjectName(QStringLiteral("writerPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const std::optional<SuiteDocument> doc = frame.library.getDoc(m_id);
    if (!doc) {
        // Nothing typed here could be stored: offer a new document instead of an editor.
        m_missing = true;
        layout->addWidget(new MissingDocumentView(frame, QStringLiteral("writer")));
        setPageTitle(this, frame.tr(u"writer", u"appName"));
        return;
    }
    m_textWriter = std::make_unique<RecordWriter>(frame.library, m_id, kManualFlush);
    m_headerFooterWriter = std::make_unique<RecordWriter>(frame.library, m_id, kHeaderFooterDelayMs);
    m_pageSettingsWriter = std::make_unique<RecordWriter>(frame.library, m_id, kPageSettingsDelayMs);
    m_textTimer.setSingleShot(true);
    m_textTimer.setInterval(kTextDelayMs);
    connect(&m_textTimer, &QTimer::timeout, this, &WriterPage::writeText);

    layout->addWidget(buildHeader());
    const ReadResult read = documentFromStored(doc->content);
    if (!read.node) {
        m_contentLocked = true;
        m_notice = buildNotice(read.error, doc->content);
        layout->addWidget(m_notice);
    }

    auto *desk = new QWidget;
    desk->setObjectName(QStringLiteral("writerDesk"));
    desk->setAttribute(Qt::WA_StyledBackground);
    desk->setStyleSheet(QStringLiteral("#writerDesk { background: %1; }")
                            .arg(theme::isDark() ? QStringLiteral("#0b1220") : QStringLiteral("#eef2f7")));
    auto *deskLayout = new QHBoxLayout(desk);
    deskLayout->setContentsMargins(24, 24, 24, 0);
    m_editor = new WriterEditor;
    m_editor->setObjectName(QStringLiteral("writerEditor"));
    m_editor->setFixedWidth(816);
    m_editor->document()->setDocumentMargin(72);
    // The page stays white in both palettes, as paper does.
    m_editor->setStyleSheet(QStringLiteral("QTextEdit { background: #ffffff; color: #111827; border: 1px solid %1; "
                                           "border-radius: 4px; padding: 0; selection-background-color: #bfdbfe; "
                                           "selection-color: #111827; }")
                                .arg(theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#e2e8f0")));
    QPalette paper = m_editor->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, QColor(0x111827));
    paper.setColor(QPalette::PlaceholderText, QColor(0x9ca3af));
    m_editor->setPalette(paper);
    auto *shadow = new QGraphicsDropShadowEffect(m_editor);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(15, 23, 42, theme::isDark() ? 120 : 40));
    m_editor->setGraphicsEffect(shadow);
    m_editor->setPlaceholderText(frame.tr(u"writer", u"placeholder"));
    m_editor->setTree(read.node ? *read.node : emptyDocument());
    m_editor->setReadOnly(m_contentLocked);
    deskLayout->addStretch();
    deskLayout->addWidget(m_editor);
    deskLayout->addStretch();
    layout->addWidget(desk, 1);

    m_title->setText(doc->title == QLatin1String("Sans titre") ? QString() : doc->title);
    connect(m_editor, &WriterEditor::treeChanged, this, &WriterPage::contentChanged);
    connect(&frame.language, &PersistedStoreBase::changed, this, &WriterPage::refreshTexts);
    refreshCounts();
    setPageTitle(this, frame.tr(u"writer", u"appName"), doc->title);
    m_editor->setFocus();
}

WriterPage::~WriterPage()
{
    // A save still waiting when the page is left is written now.
    if (m_textTimer.isActive())
        writeText();
}

QWidget *WriterPage::buildHeader()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("writerHeader"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#writerHeader { background: %1; border-bottom: 1px solid %2; }")
                           .arg(theme::surface().name(), theme::border().name()));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 16, 8);
    row->setSpacing(10);
    auto *back = new QToolButton;
    back->setIcon(icons::icon(QStringLiteral("arrow-left")));
    back->setText(QStringLiteral("Nimbeo"));
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(back, &QToolButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    auto *logo = new QLabel;
    logo->setPixmap(icons::pixmap(QStringLiteral("file-text"), 22, theme::step(u"blue-500")));
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("writerTitle"));
    m_title->setPlaceholderText(m_frame.tr(u"common", u"untitled"));
    m_title->setMinimumWidth(280);
    m_title->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid transparent; background: transparent; font-size: 16px; "
                                          "font-weight: 600; padding: 4px 8px; } QLineEdit:hover { border-color: %1; } "
                                          "QLineEdit:focus { border-color: %2; }")
                               .arg(theme::border().name(), theme::accent().name()));
    connect(m_title, &QLineEdit::textEdited, this, &WriterPage::titleEdited);
    connect(m_title, &QLineEdit::returnPressed, this, [this] { m_editor->setFocus(); });
    auto *indicator = new SaveIndicator(m_frame, *m_textWriter);
    indicator->setObjectName(QStringLiteral("writerSaveState"));
    m_counts = new QLabel;
    m_counts->setObjectName(QStringLiteral("writerCounts"));
    m_counts->setProperty("role", "muted");
    row->addWidget(back);
    row->addSpacing(4);
    row->addWidget(logo);
    row->addWidget(m_title, 1);
    row->addWidget(indicator);
    row->addSpacing(12);
    row->addWidget(m_counts);
    return bar;
}

QWidget *WriterPage::buildNotice(const QString &error, const QJsonValue &original)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("writerUnreadable"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(24, 12, 24, 0);
    auto *text = new QLabel(m_frame.tr(u"writer", u"unreadableContent", {{QStringLiteral("error"), error}}));
    text->setObjectName(QStringLiteral("writerUnreadableText"));
    text->setProperty("role", "error");
    text->setWordWrap(true);
    auto *copy = new QPushButton(m_frame.tr(u"writer", u"copyOriginal"));
    connect(copy, &QPushButton::clicked, this, [original] {
        QApplication::clipboard()->setText(original.isString() ? original.toString()
                                           : original.isObject() ? json::compact(original.toObject())
                                           : original.isArray()  ? json::compact(original.toArray())
                                                                 : QString());
    });
    auto *restart = new QPushButton(m_frame.tr(u"writer", u"startEmpty"));
    restart->setObjectName(QStringLiteral("writerStartEmpty"));
    restart->setProperty("role", "danger");
    connect(restart, &QPushButton::clicked, this, [this] {
        m_frame.dialogs.confirm(m_frame.tr(u"writer", u"startEmptyConfirm"), [this] {
            m_contentLocked = false;
            m_editor->setReadOnly(false);
            m_editor->setTree(emptyDocument());
            m_notice->hide();
            contentChanged();
        });
    });
    row->addWidget(text, 1);
    row->addWidget(copy);
    row->addWidget(restart);
    return box;
}

void WriterPage::contentChanged()
{
    refreshCounts();
    if (const std::optional<QString> title = m_titleRule.titleAfterChange(m_title->text(), firstBlockText(m_editor->document()))) {
        m_title->setText(*title);
        setPageTitle(this, m_frame.tr(u"writer", u"appName"), *title);
    }
    if (m_contentLocked)
        return;
    m_textWriter->change({{QStringLiteral("title"), m_title->text()}});
    m_textTimer.start();
}

void WriterPage::titleEdited(const QString &title)
{
    m_titleRule.userEdited();
    setPageTitle(this, m_frame.tr(u"writer", u"appName"), title);
    m_textWriter->change({{QStringLiteral("title"), title}});
    m_textTimer.start();
}

void WriterPage::writeText()
{
    m_textTimer.stop();
    QJsonObject fields{{QStringLiteral("title"), m_title->text()}};
    if (!m_contentLocked)
        fields.insert(QStringLiteral("content"), m_editor->tree().toJson());
    m_textWriter->change(fields);
    m_textWriter->flush();
}

void WriterPage::setHeaderText(const QString &text)
{
    if (m_headerFooterWriter)
        m_headerFooterWriter->change({{QStringLiteral("header"), text}});
}

void WriterPage::setFooterText(const QString &text)
{
    if (m_headerFooterWriter)
        m_headerFooterWriter->change({{QStringLiteral("footer"), text}});
}

void WriterPage::setPageSettings(const QJsonObject &settings)
{
    if (m_pageSettingsWriter)
        m_pageSettingsWriter->change({{QStringLiteral("pageSettings"), settings}});
}

void WriterPage::refreshCounts()
{
    const Counts counts = m_editor->counts();
    m_counts->setText(m_frame.tr(u"writer", u"counts", {{QStringLiteral("words"), counts.words},
                                                         {QStringLiteral("characters"), counts.characters}}));
}

void WriterPage::refreshTexts()
{
    refreshCounts();
    m_title->setPlaceholderText(m_frame.tr(u"common", u"untitled"));
}

} // namespace writer
