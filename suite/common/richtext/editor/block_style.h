#pragma once
// What a block or a run of text looks like, derived from its node type, attributes,
// containers and marks.
#include "suite/common/richtext/model/node.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QJsonArray>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextDocument;
class QTextList;
class QTextBlock;

namespace richtext {

// A block's place in the tree, as stored on it.
struct BlockInfo
{
    QString type;
    QJsonObject attrs;
    QJsonArray containers;
    QString containersText;

    static BlockInfo of(const QTextBlock &block);
    bool isAtomBlock() const;
    bool isTextblock() const;
    // Index of the innermost list item container, or -1.
    int itemIndex() const;
    QString itemKey() const;
};

// Parses stored JSON texts once.
QJsonObject cachedObject(const QString &text);
QJsonArray cachedArray(const QString &text);
QList<Mark> cachedMarks(const QString &text);

QString marksText(const QList<Mark> &marks);
QString newContainerKey();
QJsonObject containerEntry(const QString &type, const QJsonObject &attrs, const QString &key = newContainerKey());

// How headings look beyond their size: fonts and colours of a document theme and of the
// light or dark display. Invalid colours and empty families leave the defaults. One look
// holds for the whole program; the page that sets one restores the default when it goes.
struct TextLook
{
    QStringList headingFamilies;
    QColor headings[6];
    QColor quotation = QColor(0x64748b);
    bool operator==(const TextLook &other) const;
};
const TextLook &textLook();
// The families of a CSS font stack, generic names mapped to installed fonts.
QStringList cssFontFamilies(const QString &css);
void setTextLook(const TextLook &look);

// The text format of a run: its marks, drawn for the block and the containers it is in.
QTextCharFormat charFormat(const QList<Mark> &marks, const QString &blockType, const QJsonObject &blockAttrs,
                           const QString &containersText = {});
bool inQuotation(const QString &containersText);
// The format of an atom's object character.
QTextCharFormat atomFormat(const Node &atom);
// "2.1. " before a heading's text, and its bold font; empty when the heading has no number.
// The bold label before a caption's text ("Fig. 2 — ").
QFont captionLabelFont();
QString legalNumberLabel(const QJsonObject &headingAttrs);
QFont legalNumberFont(const QJsonObject &headingAttrs);
constexpr double kBorderInset = 6; // between a paragraph's border and its text
// The block format of a leaf block; the list membership is set by BlockStyler.
QTextBlockFormat blockFormat(const QString &type, const QJsonObject &attrs, const QString &containersText);

// Keeps list bullets, numbers, check boxes and container indents in step with the stored
// containers: the first block of each item joins the list of its item.
class BlockStyler
{
public:
    explicit BlockStyler(QTextDocument *doc) : m_doc(doc) {}
    void restyleAll();
    // Redraws the runs of a block for its current type.
    static void restyleChars(const QTextBlock &block);
    // Redraws the runs the text look colours (headings, quotations) after it changed.
    void restyleForLook();
    // Room above a bordered first block; restyleAll does it, call it again after setDocumentMargin.
    void fitRootFrame();

private:
    QTextList *listFor(const QString &key, const QJsonObject &listEntry, int depth, const QTextBlock &block);

    QTextDocument *m_doc;
    QHash<QString, QPointer<QTextList>> m_lists;
};

} // namespace richtext
