#pragma once
// The page of "/f/:token", open without signing in: the form whose share token it is,
// filled in on one page when published, or why it cannot be.
#include <QWidget>

namespace frame {
struct FrameContext;
struct RouteMatch;
}

namespace forms {

class FormFiller;
class FormsStore;

class PublicFormPage : public QWidget
{
    Q_OBJECT
public:
    PublicFormPage(frame::FrameContext &frame, FormsStore &store, const frame::RouteMatch &route, QWidget *parent = nullptr);

    // Null when the form is missing or not published.
    FormFiller *filler() const { return m_filler; }

private:
    FormFiller *m_filler = nullptr;
};

} // namespace forms
