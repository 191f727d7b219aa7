#pragma once
// One canvas item per element kind. Each holds a copy of its element and redraws when
// given a new one; the page never edits an item, only the model.
#include "suite/common/canvas/canvas_item.h"
#include "suite/deck/model/slide_element.h"

#include <QImage>

namespace deck {

class ElementItem : public canvaskit::CanvasItem
{
public:
    explicit ElementItem(const SlideElement &element);
    const SlideElement &element() const { return m_element; }
    void setElement(const SlideElement &element);

protected:
    virtual void elementChanged() {}
    double overhang() const override;
    SlideElement m_element;

private:
    bool m_synced = false;
};

class TextItem final : public ElementItem
{
public:
    using ElementItem::ElementItem;

protected:
    void paintBody(QPainter *painter) override;
};

class ShapeItem final : public ElementItem
{
public:
    using ElementItem::ElementItem;

protected:
    void paintBody(QPainter *painter) override;
};

class ImageItem final : public ElementItem
{
public:
    ImageItem(const SlideElement &element, QString placeholder);

protected:
    void paintBody(QPainter *painter) override;

private:
    QString m_placeholder;
};

class LineItem final : public ElementItem
{
public:
    using ElementItem::ElementItem;
    QPainterPath shape() const override;

protected:
    void paintBody(QPainter *painter) override;
};

class TableItem final : public ElementItem
{
public:
    using ElementItem::ElementItem;

protected:
    void paintBody(QPainter *painter) override;
};

// The chart's picture is drawn again only when what it shows changes.
class ChartItem final : public ElementItem
{
public:
    explicit ChartItem(const SlideElement &element);

protected:
    void paintBody(QPainter *painter) override;
    void elementChanged() override;

private:
    QString m_key;
    QImage m_picture;
};

// Each member is an item of its own inside the group, so it keeps its shadow and cached
// drawing exactly as before grouping.
class GroupItem final : public ElementItem
{
public:
    GroupItem(const SlideElement &element, QString placeholder);

protected:
    void paintBody(QPainter *) override {}
    void elementChanged() override;

private:
    QString m_placeholder;
};

ElementItem *makeElementItem(const SlideElement &element, const QString &imagePlaceholder);

} // namespace deck
