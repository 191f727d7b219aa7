#pragma once
// Draws the atoms of a document (page breaks, rules, images, objects, note references,
// citations) inside the text layout. Images come only from data URLs held in the
// document; nothing is read from files or fetched.
#include "editor_texts.h"

#include <QFont>
#include <QHash>
#include <QJsonObject>
#include <QImage>
#include <QObject>
#include <QTextObjectInterface>
#include <memory>

class QTextDocument;
class QFontMetricsF;

namespace math {
class Formula;
}

namespace richtext {

class AtomRenderer : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit AtomRenderer(QObject *parent = nullptr) : QObject(parent) {}
    // Registers a renderer owned by the document's layout.
    static AtomRenderer *install(QTextDocument *doc, TextSource texts = {});
    void setTextSource(TextSource texts) { m_texts = std::move(texts); }

    static constexpr double kContentsTitleHeight = 40;
    static constexpr double kContentsRowHeight = 22;
    // Where the refresh button of a contents block is, in the block's rectangle.
    static QRectF contentsRefreshArea(const QRectF &block);

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

private:
    const QImage &image(const QString &dataUrl);
    QString label(const QString &type) const;
    void paintContents(QPainter &painter, const QRectF &rect, QTextDocument *doc, QFont font, const QColor &ink);
    const math::Formula *formula(const QJsonObject &attrs, const QFontMetricsF &metrics);
    void paintEquation(QPainter &painter, const QRectF &rect, const QJsonObject &attrs, QFont font, const QColor &ink);
    static QString shownNumber(QTextDocument *doc, int position, const QString &type, const QJsonObject &attrs);
    QString word(QStringView key) const { return wordFrom(m_texts, key); }
    QHash<QString, QImage> m_images;
    QHash<QString, std::shared_ptr<math::Formula>> m_formulas;
    TextSource m_texts;
};

} // namespace richtext
