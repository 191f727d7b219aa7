#pragma once
// The sheet of paper the editor sits on, drawn at its true size: background colour,
// pattern, watermark under the text, border, line numbers in a left gutter, and the
// formatting marks over the text. In focus mode it becomes a narrow rounded column.
#include "suite/writer/model/page_settings.h"

#include <QWidget>

class QTextBlock;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class PageCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLineNumberGutter = 56; // 3.5rem
    static constexpr int kFocusWidth = 672;      // 42rem

    PageCard(richtext::RichTextEditor *editor, QWidget *parent = nullptr);

    void setSettings(const PageSettings &settings);
    const PageSettings &settings() const { return m_settings; }
    void setDark(bool dark);
    void setFocusMode(bool on);
    void setLineNumbers(bool on);
    void setFormattingMarks(bool on);
    // Shown inside the sheet under the text (the footnotes); hidden, it takes no room.
    void setBelowText(QWidget *widget);
    bool lineNumbers() const { return m_lineNumbers; }
    bool formattingMarks() const { return m_marks; }

    QColor paperColor() const;
    QColor inkColor() const;
    // Where the text area starts inside the card.
    QMargins padding() const;

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void paintMarks(QPainter &painter) const;
    void paintListMarker(QPainter &painter, const QTextBlock &block) const;

    richtext::RichTextEditor *m_editor;
    QWidget *m_below = nullptr;
    PageSettings m_settings;
    bool m_dark = false;
    bool m_focus = false;
    bool m_lineNumbers = false;
    bool m_marks = false;
    bool m_relayingOut = false;
};

} // namespace writer
