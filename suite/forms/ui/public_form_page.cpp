/*
 * Builds the page behind a share link once, in the constructor: the route's token is looked up in
 * the store and the result picks one of three outcomes. A published form gets a filler and an
 * early return, an unpublished one a lock notice, an unknown token a not-found notice. The page
 * does not listen to the store, so publishing a form later leaves a page already built as it is.
 */
#include "public_form_page.h"

#include "form_filler.h"
#include "forms_ui_common.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QLabel>
#include <QVBoxLayout>

namespace forms {

PublicFormPage::PublicFormPage(frame::FrameContext &frame, FormsStore &store, const frame::RouteMatch &route, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("publicFormPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const Form *form = store.state().formByToken(route.param(QStringLiteral("token")));
    if (form && form->published) {
        frame::setPageTitle(this, QStringLiteral("Forms"), form->title);
        m_filler = new FormFiller(store, frame.tr, form->id, false);
        layout->addWidget(m_filler);
        return;
    }
    frame::setPageTitle(this, QStringLiteral("Forms"), QString());
    layout->addStretch(2);
    auto *sign = new QLabel;
    // From here on form is null for an unknown token and set for an unpublished form, so one test
    // picks icon, title and hint.
    sign->setPixmap(frame::icons::pixmap(form ? QStringLiteral("lock") : QStringLiteral("file-question"), 56, frame::theme::mutedText()));
    sign->setAlignment(Qt::AlignCenter);
    layout->addWidget(sign);
    auto *title = headingLabel(form ? text(frame.tr, u"notPublished") : text(frame.tr, u"formNotFound"), 22);
    title->setObjectName(QStringLiteral("publicTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto *detail = mutedLabel(form ? text(frame.tr, u"notPublishedHint")
                                   : text(frame.tr, u"notFoundHint"));
    detail->setAlignment(Qt::AlignCenter);
    layout->addWidget(detail);
    layout->addStretch(3);
}

} // namespace forms
