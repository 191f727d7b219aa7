#pragma once
// Draws the atoms of a document (page breaks, rules, images, objects, note references,
// citations) inside the text layout. Images come only from data URLs held in the
// document; nothing is read from files or fetched.
#include <QHash>
#include <QImage>
#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

namespace writer {

class AtomRenderer : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    explicit AtomRenderer(QObject *parent = nullptr) : QObject(parent) {}
    // Registers a renderer owned by the document's layout.
    static void install(QTextDocument *doc);

    QSizeF intrinsicSize(QTextDocument *doc, int posInDocument, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int posInDocument,
                    const QTextFormat &format) override;

private:
    const QImage &image(const QString &dataUrl);
    QHash<QString, QImage> m_images;
};

} // namespace writer
