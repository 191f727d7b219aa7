#pragma once
// A message body: the sanitised HTML, laid out at the card's width and as tall as its
// text. Nothing is ever fetched: inline pictures come from the text itself and every
// other resource is refused. Links are reported, never followed here.
#include <QTextBrowser>

namespace mail {

class MailBodyView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit MailBodyView(QWidget *parent = nullptr);

    // Sanitises and shows the body.
    void setBody(const QString &html);
    // The resources the document asked for and was refused (tests read it).
    const QList<QUrl> &refused() const { return m_refused; }

    QVariant loadResource(int type, const QUrl &name) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void linkActivated(const QUrl &url);

private:
    QList<QUrl> m_refused;
};

} // namespace mail
