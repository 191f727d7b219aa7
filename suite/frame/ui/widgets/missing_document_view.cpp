/*
 * Builds a centred column with an icon, two lines of text and one button. The button creates a
 * document of the type given to the constructor and then sends the router to it, so the view
 * itself keeps no state beyond its child widgets.
 */
#include "missing_document_view.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace frame {

MissingDocumentView::MissingDocumentView(FrameContext &frame, const QString &type, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    auto *icon = new QLabel;
    icon->setPixmap(icons::pixmap(QStringLiteral("file-x"), 48));
    icon->setAlignment(Qt::AlignCenter);
    auto *title = new QLabel(frame.tr(u"common", u"notFound"));
    title->setProperty("role", "title");
    title->setAlignment(Qt::AlignCenter);
    auto *text = new QLabel(frame.tr(u"common", u"notFoundText"));
    text->setProperty("role", "muted");
    text->setAlignment(Qt::AlignCenter);
    auto *create = new QPushButton(frame.tr(u"common", u"createNew"));
    create->setProperty("role", "primary");
    create->setObjectName(QStringLiteral("createMissing"));
    // The frame is captured by reference and has to outlive this view; the type is copied, because
    // the constructor's argument may be gone by the time of the click.
    connect(create, &QPushButton::clicked, this, [&frame, type] {
        const SuiteDocument doc = frame.library.createDoc(type);
        // The record is created first because its id is part of the address: type "writer" and id
        // "a1" give "/writer/a1".
        frame.router.push(QLatin1Char('/') + type + QLatin1Char('/') + doc.id);
    });
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addSpacing(12);
    layout->addWidget(create, 0, Qt::AlignCenter);
    layout->addStretch();
}

} // namespace frame
