#pragma once
// The left side of the sign-in pages: the product mark, the badge, headline, tagline and
// description, the mock window, four feature chips and three figures, on a deep gradient.
#include <QWidget>

class QLabel;

namespace frame {

class MockWindow;
struct FrameContext;

// The suite's mark: its layers in a rounded tile.
class ProductMark : public QWidget
{
    Q_OBJECT
public:
    // onColour: drawn white for a coloured background.
    ProductMark(int size, bool onColour, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_onColour;
};

class BrandingPanel : public QWidget
{
    Q_OBJECT
public:
    explicit BrandingPanel(FrameContext &frame, QWidget *parent = nullptr);

    void retranslate();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildChips();
    QWidget *buildFigures();

    FrameContext &m_frame;
    QLabel *m_badge;
    QLabel *m_headline;
    QLabel *m_tagline;
    QLabel *m_description;
    MockWindow *m_mock;
    QList<QLabel *> m_chips;
    QList<QLabel *> m_figureLabels;
};

} // namespace frame
