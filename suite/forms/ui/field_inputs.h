#pragma once
// The input of one question while filling, for each of the sixteen types. It reports
// every change of its answer; the filler keeps the answers.
#include "suite/forms/model/form_records.h"

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>

namespace frame { class Translator; }

namespace forms {

struct FillerLook
{
    QColor primary;
    double textScale = 1.0; // small 0.875, medium 1, large 1.125
    int buttonRadius = 12;
};

// Stars 1…count; a click on the current value resets it to 0; lit up to the pointer.
class StarRating : public QWidget
{
    Q_OBJECT
public:
    StarRating(int count, QColor lit, QWidget *parent = nullptr);
    int value() const { return m_value; }
    void setValue(int value);
    QSize sizeHint() const override;
    // Centre of star n (1-based), for tests and the keyboard.
    QPoint starCentre(int n) const;

Q_SIGNALS:
    void valueChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int starAt(QPoint pos) const;
    int m_count;
    QColor m_lit;
    int m_value = 0;
    int m_hover = 0;
};

// A 600 × 150 surface: strokes 2 px wide in #1e293b with round ends.
class SignaturePad : public QWidget
{
    Q_OBJECT
public:
    explicit SignaturePad(QString hint, QWidget *parent = nullptr);
    bool isEmpty() const { return m_empty; }
    void clear();
    // The drawing as a PNG data URL.
    QString dataUrl() const;
    QSize sizeHint() const override { return {600, 150}; }

Q_SIGNALS:
    void strokeFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointF toSurface(QPointF pos) const;
    QString m_hint;
    QImage m_image;
    QPointF m_last;
    bool m_drawing = false;
    bool m_empty = true;
};

// Builds the input of a question; onChange receives each new answer.
QWidget *makeFieldInput(const FormField &field, const FillerLook &look, const frame::Translator &tr,
                        const std::function<void(const Answer &)> &onChange);

} // namespace forms
