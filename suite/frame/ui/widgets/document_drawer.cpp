#include "document_drawer.h"

#include "suite/common/relative_time.h"
#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/gradient_badge.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct DrawerTexts
{
    const char *heading;
    const char *newLabel;
};

DrawerTexts textsFor(const QString &type)
{
    if (type == QLatin1String("sheets"))
        return {"Feuilles de calcul", "Nouvelle feuille"};
    if (type == QLatin1String("deck"))
        return {"Présentations", "Nouvelle présentation"};
    return {"Documents Writer", "Nouveau document"};
}

constexpr int kPanelWidth = 288;

} // namespace

DocumentDrawer::DocumentDrawer(FrameContext &frame, const QString &type, const QString &currentId, QWidget *page)
    : QWidget(page), m_frame(frame), m_type(type), m_currentId(currentId), m_panel(new QWidget(this)),
      m_search(new QLineEdit), m_rows(new QVBoxLayout), m_footer(new QLabel)
{
    setObjectName(QStringLiteral("documentDrawer"));
    hide();
    page->installEventFilter(this);
    m_disarm.setSingleShot(true);
    m_disarm.setInterval(3000);
    connect(&m_disarm, &QTimer::timeout, this, [this] {
        m_armed.clear();
        rebuild();
    });

    const AppInfo *app = apps::find(type);
    const DrawerTexts texts = textsFor(type);
    m_panel->setObjectName(QStringLiteral("drawerPanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_panel->setStyleSheet(QStringLiteral("#drawerPanel { background: %1; border-right: 1px solid %2; }")
                               .arg(theme::surface().name(), theme::border().name()));
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(10);

    auto *top = new QHBoxLayout;
    top->addWidget(new GradientBadge(QLatin1String(app->icon), QLatin1String(app->gradientFrom), QLatin1String(app->gradientTo), 30));
    auto *heading = new QLabel(QString::fromUtf8(texts.heading));
    heading->setProperty("role", "heading");
    top->addWidget(heading, 1);
    auto *closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("drawerClose"));
    closeButton->setIcon(icons::icon(QStringLiteral("x")));
    closeButton->setToolTip(QStringLiteral("Fermer"));
    connect(closeButton, &QToolButton::clicked, this, &DocumentDrawer::close);
    top->addWidget(closeButton);
    layout->addLayout(top);

    m_search->setObjectName(QStringLiteral("drawerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Rechercher…"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &DocumentDrawer::rebuild);
    layout->addWidget(m_search);
    auto *create = new QPushButton(icons::icon(QStringLiteral("plus"), Qt::white), QString::fromUtf8(texts.newLabel));
    create->setObjectName(QStringLiteral("drawerNew"));
    create->setProperty("role", "primary");
    connect(create, &QPushButton::clicked, this, [this] {
        const SuiteDocument doc = m_frame.library.createDoc(m_type);
        go(doc.id);
    });
    layout->addWidget(create);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    list->setLayout(m_rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    m_footer->setObjectName(QStringLiteral("drawerFooter"));
    m_footer->setProperty("role", "muted");
    layout->addWidget(m_footer);

    connect(&frame.library, &PersistedStoreBase::changed, this, &DocumentDrawer::rebuild);
}

void DocumentDrawer::open()
{
    m_search->clear();
    m_armed.clear();
    m_disarm.stop();
    setGeometry(parentWidget()->rect());
    m_panel->setGeometry(0, 0, kPanelWidth, height());
    rebuild();
    show();
    raise();
    QTimer::singleShot(120, m_search, [this] { m_search->setFocus(); });
}

void DocumentDrawer::close() { hide(); }

void DocumentDrawer::rebuild()
{
    clearLayout(m_rows);
    const QString needle = m_search->text().toLower();
    QList<SuiteDocument> docs;
    for (const SuiteDocument &doc : m_frame.library.docs())
        if (doc.type == m_type && doc.title.toLower().contains(needle))
            docs << doc;
    std::stable_sort(docs.begin(), docs.end(), [](const SuiteDocument &a, const SuiteDocument &b) {
        return QDateTime::fromString(a.updatedAt, Qt::ISODateWithMs) > QDateTime::fromString(b.updatedAt, Qt::ISODateWithMs);
    });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const AppInfo *app = apps::find(m_type);
    for (const SuiteDocument &doc : docs) {
        auto *row = new QPushButton;
        row->setObjectName(QStringLiteral("drawerRow-%1").arg(doc.id));
        row->setCursor(Qt::PointingHandCursor);
        row->setMinimumHeight(50);
        const bool current = doc.id == m_currentId;
        row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; border-radius: 8px; background: %1;"
                                          " border-left: 3px solid %2; }"
                                          "QPushButton:hover { background: rgba(148,163,184,0.16); }")
                               .arg(current ? QStringLiteral("rgba(59,130,246,0.12)") : QStringLiteral("transparent"),
                                    current ? theme::step(QLatin1String(app->gradientTo)).name() : QStringLiteral("transparent")));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(10, 4, 4, 4);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        auto *title = new QLabel(doc.title.isEmpty() ? QStringLiteral("Sans titre") : doc.title);
        title->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent;"));
        auto *age = new QLabel(relativeAge(doc.updatedAt, now, AgeStyle::Drawer, m_frame.language.lang()));
        age->setProperty("role", "muted");
        age->setStyleSheet(QStringLiteral("font-size: 12px; background: transparent;"));
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        age->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(title);
        texts->addWidget(age);
        line->addLayout(texts, 1);
        auto *bin = new QToolButton;
        bin->setObjectName(QStringLiteral("drawerDelete"));
        const bool armed = m_armed == doc.id;
        bin->setIcon(icons::icon(QStringLiteral("trash-2"), armed ? Qt::white : theme::mutedText()));
        bin->setToolTip(armed ? QStringLiteral("Confirmer la suppression") : QStringLiteral("Supprimer"));
        if (armed)
            bin->setStyleSheet(QStringLiteral("QToolButton { background: #ef4444; border-radius: 6px; }"));
        const QString id = doc.id;
        connect(bin, &QToolButton::clicked, this, [this, id] {
            if (m_armed != id) {
                m_armed = id;
                m_disarm.start();
                rebuild();
                return;
            }
            remove(id);
        });
        line->addWidget(bin);
        connect(row, &QPushButton::clicked, this, [this, id] { go(id); });
        m_rows->addWidget(row);
    }
    if (docs.isEmpty()) {
        auto *none = new QLabel(needle.isEmpty() ? QStringLiteral("Aucun document") : QStringLiteral("Aucun résultat"));
        none->setObjectName(QStringLiteral("drawerEmpty"));
        none->setProperty("role", "muted");
        none->setAlignment(Qt::AlignCenter);
        m_rows->addWidget(none);
    }
    m_rows->addStretch();
    const qsizetype n = docs.size();
    QString footer = QStringLiteral("%1 %2").arg(n).arg(n != 1 ? QStringLiteral("documents") : QStringLiteral("document"));
    if (!needle.isEmpty())
        footer += n != 1 ? QStringLiteral(" · filtrés") : QStringLiteral(" · filtré");
    m_footer->setText(footer);
}

void DocumentDrawer::go(const QString &id)
{
    close();
    m_frame.router.push(QLatin1Char('/') + m_type + QLatin1Char('/') + id);
}

void DocumentDrawer::remove(const QString &id)
{
    m_armed.clear();
    m_disarm.stop();
    m_frame.library.deleteDoc(id);
    if (id != m_currentId)
        return;
    // The open record is gone: open the next one of the type, or a new one.
    for (const SuiteDocument &doc : m_frame.library.docs()) {
        if (doc.type == m_type) {
            go(doc.id);
            return;
        }
    }
    go(m_frame.library.createDoc(m_type).id);
}

void DocumentDrawer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(15, 23, 42, 90));
}

void DocumentDrawer::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
}

void DocumentDrawer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

bool DocumentDrawer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        m_panel->setGeometry(0, 0, kPanelWidth, height());
    }
    return QWidget::eventFilter(watched, event);
}
