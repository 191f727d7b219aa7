#pragma once
// The built-in boards a person can start from. Connector ends name elements by their
// position in the template's list ("el_0", "el_1", …).
#include "board_records.h"

namespace board {

struct TemplateLink
{
    QString from, fromAnchor; // "el_N"
    QString to, toAnchor;
    QString style;
    QString label;
};

struct BoardTemplate
{
    QString id;
    QString name;
    QString category;
    QString description;
    QList<BoardElement> elements; // ids empty: they get new ones on import
    QList<TemplateLink> links;
};

// brainstorm, retrospective, mindmap, flowchart, kanban-visual, swot, timeline, user-story-map.
const QList<BoardTemplate> &boardTemplates();
const BoardTemplate *boardTemplate(const QString &id);
// "Brainstorm", "Rétrospective", "Planification", "Analyse".
const QStringList &templateCategories();

// The template's content with new ids (from `newId`), zIndex = position + 1 and its
// links resolved into connectors; a link whose end cannot be resolved is dropped.
BoardContent templateContent(const BoardTemplate &boardTemplate, const std::function<QString()> &newId);

} // namespace board
