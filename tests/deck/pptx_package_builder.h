/*
 * Puts together a whole PPTX archive in memory from pieces of XML given as strings. A test fills
 * in the fields of the builder, and build() wraps each piece in its part's root element, links the
 * parts through relationship files and zips the result. The free functions make the shapes and
 * fills that go into the slide, layout and master trees. Nothing is escaped or checked on the way,
 * so the pieces must already be well-formed XML using the prefixes a, r and p.
 */
#pragma once
// Small presentation packages written part by part, for the tests of the PPTX reader.
#include "support/zip_writer.h"

#include <QString>
#include <QStringList>

struct PptxBuilder
{
    // In EMU, 914400 to the inch: 10 by 5.625 inches, which is 16:9.
    qint64 width = 9144000;
    qint64 height = 5143500;
    QStringList slides;      // the inside of each slide's spTree
    // Matched to slides by index and may be shorter; slides past its end get no background.
    QStringList backgrounds; // each slide's <p:bg>, or empty
    QString theme;           // the whole theme part, or empty for none
    QString layoutTree;      // the layout's spTree inside
    QString masterTree;      // the master's spTree inside
    QString masterBackground;
    QString masterStyles;    // the master's <p:txStyles> inside
    QString masterColourMap; // the master's <p:clrMap …/>
    // Changes only the list in presentation.xml. Every slide is still written and related, so {2,
    // 1} swaps two slides and {2} leaves the first one in the package but unlisted. A number above
    // the slide count would list an id that has no relationship.
    QList<int> order;        // the slides in the presentation's list (1-based); empty: 1…n
    // Path and bytes, put into the archive as they are after all other parts.
    QList<QPair<QString, QByteArray>> extraParts;
    // Their ids must differ from rIdL, which build() uses for the layout.
    QStringList slideRelationships; // extra <Relationship/> lines of every slide

    static QString ns()
    {
        return QStringLiteral("xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
                              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                              "xmlns:p=\"http://schemas.openxmlformats.org/presentationml/2006/main\"");
    }

    // The four values are filled in by a single arg() call, so a percent sign in a target is not
    // taken for a place marker.
    static QString rel(const QString &id, const QString &type, const QString &target, bool external = false)
    {
        return QStringLiteral("<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/%2\" "
                              "Target=\"%3\"%4/>")
            .arg(id, type, target, external ? QStringLiteral(" TargetMode=\"External\"") : QString());
    }

    static QByteArray rels(const QStringList &lines)
    {
        return (QStringLiteral("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">")
                + lines.join(QString()) + QStringLiteral("</Relationships>"))
            .toUtf8();
    }

    QByteArray build() const
    {
        QList<QPair<QString, QByteArray>> parts;
        QString ids;
        QStringList presentationRels;
        const QList<int> listed = order.isEmpty() ? [this] {
            QList<int> all;
            for (int i = 1; i <= slides.size(); ++i)
                all.append(i);
            return all;
        }() : order;
        for (int n : listed) {
            // Slide ids start at 256, the lowest the format allows: slide 1 gets 255 + 1. The r:id
            // has to match the relationship made below from the same number.
            ids += QStringLiteral("<p:sldId id=\"%1\" r:id=\"rIdS%2\"/>").arg(255 + n).arg(n);
        }
        for (int i = 1; i <= slides.size(); ++i)
            presentationRels.append(rel(QStringLiteral("rIdS%1").arg(i), QStringLiteral("slide"), QStringLiteral("slides/slide%1.xml").arg(i)));
        // The ids go in before the numbers, and they hold no percent sign, so the later arg()
        // calls find only %3 and %4.
        parts.append({QStringLiteral("ppt/presentation.xml"),
                      QStringLiteral("<?xml version=\"1.0\"?><p:presentation %1><p:sldIdLst>%2</p:sldIdLst><p:sldSz cx=\"%3\" cy=\"%4\"/></p:presentation>")
                          .arg(ns(), ids)
                          .arg(width)
                          .arg(height)
                          .toUtf8()});
        parts.append({QStringLiteral("ppt/_rels/presentation.xml.rels"), rels(presentationRels)});
        if (!theme.isEmpty())
            parts.append({QStringLiteral("ppt/theme/theme1.xml"), theme.toUtf8()});
        parts.append({QStringLiteral("ppt/slideLayouts/slideLayout1.xml"),
                      QStringLiteral("<p:sldLayout %1><p:cSld><p:spTree>%2</p:spTree></p:cSld></p:sldLayout>").arg(ns(), layoutTree).toUtf8()});
        parts.append({QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
                      rels({rel(QStringLiteral("rId1"), QStringLiteral("slideMaster"), QStringLiteral("../slideMasters/slideMaster1.xml"))})});
        // The order is the schema's: the background before the shape tree, the colour map and then
        // the text styles after the common slide data.
        parts.append({QStringLiteral("ppt/slideMasters/slideMaster1.xml"),
                      QStringLiteral("<p:sldMaster %1><p:cSld>%2<p:spTree>%3</p:spTree></p:cSld>%4<p:txStyles>%5</p:txStyles></p:sldMaster>")
                          .arg(ns(), masterBackground, masterTree, masterColourMap, masterStyles)
                          .toUtf8()});
        for (int i = 0; i < slides.size(); ++i) {
            const QString bg = i < backgrounds.size() ? backgrounds[i] : QString();
            parts.append({QStringLiteral("ppt/slides/slide%1.xml").arg(i + 1),
                          QStringLiteral("<?xml version=\"1.0\"?><p:sld %1><p:cSld>%2<p:spTree>%3</p:spTree></p:cSld></p:sld>")
                              .arg(ns(), bg, slides[i])
                              .toUtf8()});
            parts.append({QStringLiteral("ppt/slides/_rels/slide%1.xml.rels").arg(i + 1),
                          rels(QStringList{rel(QStringLiteral("rIdL"), QStringLiteral("slideLayout"), QStringLiteral("../slideLayouts/slideLayout1.xml"))}
                               + slideRelationships)});
        }
        parts.append(extraParts);
        return makeZip(parts);
    }
};

// A shape with a transform in EMU, optional fill, line, preset and text body.
inline QString pptxShape(qint64 x, qint64 y, qint64 cx, qint64 cy, const QString &inside, const QString &body = {},
                         const QString &nonVisual = QStringLiteral("<p:nvSpPr><p:cNvPr id=\"2\" name=\"s\"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>"))
{
    // The caller's own XML goes in last and in one call, so a percent sign in a text such as "50
    // %1" stays as written. The transform always comes first inside spPr, as the schema wants,
    // with fill and line from inside after it.
    return QStringLiteral("<p:sp>%1<p:spPr><a:xfrm><a:off x=\"%2\" y=\"%3\"/><a:ext cx=\"%4\" cy=\"%5\"/></a:xfrm>%6</p:spPr>%7</p:sp>")
        .arg(nonVisual)
        .arg(x)
        .arg(y)
        .arg(cx)
        .arg(cy)
        .arg(inside, body.isEmpty() ? QString() : QStringLiteral("<p:txBody><a:bodyPr/>%1</p:txBody>").arg(body));
}

// Takes six hex digits without a leading #, as srgbClr expects.
inline QString solid(const QString &hex) { return QStringLiteral("<a:solidFill><a:srgbClr val=\"%1\"/></a:solidFill>").arg(hex); }
