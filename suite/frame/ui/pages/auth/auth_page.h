#pragma once
// The split layout of the sign-in pages: the branding panel on 58 % of a wide window, the
// form centred on the right. Subclasses fill form() and redraw their labels in
// retranslate() and their colours in restyle().
#include "suite/frame/model/i18n/translations.h"

#include <QWidget>

class QScrollArea;
class QVBoxLayout;

namespace frame {

class BrandingPanel;
class ProductMark;
struct FrameContext;

class AuthPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kBrandingShare = 0.58;
    static constexpr int kWideFrom = 880;

    explicit AuthPage(FrameContext &frame, QWidget *parent = nullptr);

    BrandingPanel *branding() const { return m_branding; }

protected:
    QVBoxLayout *form() const { return m_form; }
    // An entry of the "login" translation section, which holds the words of every sign-in page.
    QString text(QStringView key, const TemplateArgs &args = {}) const;
    virtual void retranslate() {}
    virtual void restyle();

    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    FrameContext &m_frame;

private:
    BrandingPanel *m_branding;
    QScrollArea *m_scroll;
    QWidget *m_compactMark;
    QVBoxLayout *m_form;
};

} // namespace frame
