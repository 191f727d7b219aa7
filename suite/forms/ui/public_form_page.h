#pragma once
// The page of "/f/:token", open without signing in: the form whose share token it is,
// filled in on one page when published, or why it cannot be.
#include <QWidget>

struct FrameContext;
struct RouteMatch;

namespace forms {

class FormFiller;
class FormsStore;

class PublicFormPage : public QWidget
{
    Q_OBJECT
public:
    PublicFormPage(FrameContext &frame, FormsStore &store, const RouteMatch &route, QWidget *parent = nullptr);

    // Null when the form is missing or not published.
    FormFiller *filler() const { return m_filler; }

private:
    FormFiller *m_filler = nullptr;
};

} // namespace forms
