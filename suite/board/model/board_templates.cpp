/*
 * Builds a fixed list of starter boards and turns a chosen one into board content. Each builder
 * lists its elements through the small helpers and names link ends by position in that list;
 * templateContent() then hands out ids and swaps the positions for them. The order of a template's
 * elements therefore decides both their stacking and what its links join, so an element inserted
 * in the middle means renumbering the links after it.
 */
#include "board_templates.h"

namespace board {

namespace {

using namespace Qt::Literals::StringLiterals;

// Common start of the helpers below. The id and zIndex stay at their defaults until
// templateContent() sets them.
BoardElement boxed(const QString &type, double x, double y, double w, double h)
{
    BoardElement e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    return e;
}

BoardElement sticky(const QString &color, double x, double y, double w, double h, const QString &content,
                    double size, double rotation = 0)
{
    BoardElement e = boxed(u"sticky"_s, x, y, w, h);
    e.color = color;
    e.content = content;
    e.fontSize = size;
    e.rotation = rotation;
    return e;
}

// The font family is fixed here; the alignment is centred unless the caller passes another.
BoardElement text(double x, double y, double w, double h, const QString &content, double size,
                  const QString &color, bool bold, const QString &align = u"center"_s)
{
    BoardElement e = boxed(u"text"_s, x, y, w, h);
    e.content = content;
    e.fontSize = size;
    e.fontFamily = u"Inter"_s;
    e.color = color;
    e.bold = bold;
    e.align = align;
    return e;
}

BoardElement shape(const QString &kind, double x, double y, double w, double h, const QString &fill,
                   const QString &stroke, double strokeWidth = 2)
{
    BoardElement e = boxed(u"shape"_s, x, y, w, h);
    e.kind = kind;
    e.fill = fill;
    e.stroke = stroke;
    e.strokeWidth = strokeWidth;
    return e;
}

BoardElement frame(const QString &label, double x, double y, double w, double h, const QString &fill,
                   const QString &stroke)
{
    BoardElement e = boxed(u"frame"_s, x, y, w, h);
    e.label = label;
    e.fill = fill;
    e.stroke = stroke;
    return e;
}

// Turns positions into the names templateContent() looks up: link(0, …, 2, …) joins el_0 to el_2.
// A position past the end of the list is not noticed here; the link is dropped on import.
TemplateLink link(int from, const QString &fromAnchor, int to, const QString &toAnchor, const QString &style,
                  const QString &label = {})
{
    return {u"el_"_s + QString::number(from), fromAnchor, u"el_"_s + QString::number(to), toAnchor, style, label};
}

// Set during static initialisation, while the builders run at the first boardTemplates() call.
// That call must therefore not come from another file's static initialiser, which could run before
// these are set.
const QString white = u"#ffffff"_s;
const QString slate = u"#1e293b"_s;

BoardTemplate brainstorm()
{
    BoardTemplate t{u"brainstorm"_s, u"Brainstorm"_s, u"Brainstorm"_s,
                    u"Une idée centrale entourée de notes pour capturer librement vos idées."_s, {}, {}};
    // Position 0 is the ellipse, 1 its caption and 2 to 7 the notes the links refer to. The
    // caption follows the ellipse so that it gets the higher zIndex, and shares its centre at
    // (440, 290).
    t.elements = {
        shape(u"ellipse"_s, 340, 240, 200, 100, u"#818cf8"_s, u"#6366f1"_s),
        text(350, 268, 180, 44, u"Idée centrale"_s, 18, white, true),
        sticky(u"yellow"_s, 60, 60, 160, 120, u"Idée 1"_s, 14, -6),
        sticky(u"pink"_s, 620, 60, 160, 120, u"Idée 2"_s, 14, 5),
        sticky(u"blue"_s, 60, 340, 160, 120, u"Idée 3"_s, 14, -4),
        sticky(u"green"_s, 620, 340, 160, 120, u"Idée 4"_s, 14, 4),
        sticky(u"purple"_s, 340, -60, 160, 100, u"Idée 5"_s, 14, -2),
        sticky(u"orange"_s, 340, 420, 160, 100, u"Idée 6"_s, 14, 3),
    };
    const QString curved = u"curved"_s;
    // Each link leaves the side of the ellipse that faces its note and arrives at the note's
    // opposite side; the caption has no links.
    t.links = {link(0, u"left"_s, 2, u"right"_s, curved),   link(0, u"right"_s, 3, u"left"_s, curved),
               link(0, u"left"_s, 4, u"right"_s, curved),   link(0, u"right"_s, 5, u"left"_s, curved),
               link(0, u"top"_s, 6, u"bottom"_s, curved),   link(0, u"bottom"_s, 7, u"top"_s, curved)};
    return t;
}

BoardTemplate retrospective()
{
    BoardTemplate t{u"retrospective"_s, u"Rétrospective Agile"_s, u"Rétrospective"_s,
                    u"4 colonnes pour structurer votre rétrospective de sprint."_s, {}, {}};
    // Columns are 200 wide with gaps of 20, so they start at 20, 240, 460 and 680. Each note lies
    // wholly inside its column, the first at 40 to 200 within 20 to 220, which is the condition
    // for refreshMembership() to list it as a child of that frame.
    t.elements = {
        frame(u"Bien"_s, 20, 20, 200, 360, u"#f0fdf4"_s, u"#4ade80"_s),
        frame(u"À améliorer"_s, 240, 20, 200, 360, u"#fff7ed"_s, u"#fb923c"_s),
        frame(u"Actions"_s, 460, 20, 200, 360, u"#eff6ff"_s, u"#60a5fa"_s),
        frame(u"Kudos"_s, 680, 20, 200, 360, u"#fdf4ff"_s, u"#c084fc"_s),
        sticky(u"green"_s, 40, 70, 160, 80, u"Ce qui a bien fonctionné…"_s, 13),
        sticky(u"orange"_s, 260, 70, 160, 80, u"Ce qu'on peut améliorer…"_s, 13),
        sticky(u"blue"_s, 480, 70, 160, 80, u"Action à prendre…"_s, 13),
        sticky(u"purple"_s, 700, 70, 160, 80, u"Bravo à…"_s, 13),
    };
    return t;
}

BoardTemplate mindmap()
{
    BoardTemplate t{u"mindmap"_s, u"Mind Map"_s, u"Brainstorm"_s,
                    u"Carte mentale hiérarchique pour explorer un sujet en profondeur."_s, {}, {}};
    // The four branch boxes take positions 2 to 5, the ones the links use, and their captions
    // follow in the same order. Each caption box is 5 further in than its branch: 105 to 225
    // within 100 to 230.
    t.elements = {
        shape(u"ellipse"_s, 360, 220, 160, 80, u"#0ea5e9"_s, u"#0284c7"_s),
        text(365, 247, 150, 26, u"Sujet principal"_s, 14, white, true),
        shape(u"rect"_s, 100, 80, 130, 50, u"#f0abfc"_s, u"#e879f9"_s),
        shape(u"rect"_s, 650, 80, 130, 50, u"#86efac"_s, u"#4ade80"_s),
        shape(u"rect"_s, 100, 390, 130, 50, u"#fde68a"_s, u"#fbbf24"_s),
        shape(u"rect"_s, 650, 390, 130, 50, u"#bfdbfe"_s, u"#60a5fa"_s),
        text(105, 97, 120, 16, u"Branche A"_s, 12, slate, false),
        text(655, 97, 120, 16, u"Branche B"_s, 12, slate, false),
        text(105, 407, 120, 16, u"Branche C"_s, 12, slate, false),
        text(655, 407, 120, 16, u"Branche D"_s, 12, slate, false),
    };
    const QString curved = u"curved"_s;
    t.links = {link(0, u"left"_s, 2, u"right"_s, curved), link(0, u"right"_s, 3, u"left"_s, curved),
               link(0, u"left"_s, 4, u"right"_s, curved), link(0, u"right"_s, 5, u"left"_s, curved)};
    return t;
}

BoardTemplate flowchart()
{
    BoardTemplate t{u"flowchart"_s, u"Flowchart"_s, u"Planification"_s,
                    u"Diagramme de flux pour modéliser un processus ou une décision."_s, {}, {}};
    // Shapes stand at even positions, each followed by its caption at the odd one, so links name
    // even positions only.
    t.elements = {
        shape(u"ellipse"_s, 300, 20, 160, 60, u"#4ade80"_s, u"#22c55e"_s),
        text(305, 38, 150, 24, u"Début"_s, 16, white, true),
        shape(u"rect"_s, 280, 140, 200, 70, u"#bfdbfe"_s, u"#60a5fa"_s),
        text(285, 162, 190, 26, u"Étape 1"_s, 14, slate, false),
        shape(u"diamond"_s, 280, 280, 200, 100, u"#fde68a"_s, u"#fbbf24"_s),
        text(285, 317, 190, 26, u"Décision ?"_s, 14, u"#92400e"_s, false),
        shape(u"rect"_s, 280, 450, 200, 70, u"#bfdbfe"_s, u"#60a5fa"_s),
        text(285, 472, 190, 26, u"Étape 2"_s, 14, slate, false),
        shape(u"rect"_s, 560, 310, 160, 60, u"#fecaca"_s, u"#f87171"_s),
        text(565, 328, 150, 24, u"Autre chemin"_s, 13, u"#7f1d1d"_s, false),
        shape(u"ellipse"_s, 300, 590, 160, 60, u"#f87171"_s, u"#ef4444"_s),
        text(305, 608, 150, 24, u"Fin"_s, 16, white, true),
    };
    const QString elbow = u"elbow"_s;
    // The shapes of the main column share the centre x 380, so the elbows from bottom to top come
    // out as straight vertical lines.
    t.links = {link(0, u"bottom"_s, 2, u"top"_s, elbow), link(2, u"bottom"_s, 4, u"top"_s, elbow),
               link(4, u"bottom"_s, 6, u"top"_s, elbow, u"Oui"_s), link(6, u"bottom"_s, 10, u"top"_s, elbow),
               link(4, u"right"_s, 8, u"left"_s, elbow, u"Non"_s)};
    return t;
}

BoardTemplate kanban()
{
    BoardTemplate t{u"kanban-visual"_s, u"Kanban visuel"_s, u"Planification"_s,
                    u"3 colonnes À faire / En cours / Terminé avec des cartes sticky."_s, {}, {}};
    // Cards are inset by 20 and lie wholly inside their column, so importing makes them its
    // children. The second card starts at 180, 20 below the end of the first.
    t.elements = {
        frame(u"À faire"_s, 20, 20, 220, 440, u"#f8fafc"_s, u"#94a3b8"_s),
        frame(u"En cours"_s, 260, 20, 220, 440, u"#fefce8"_s, u"#fbbf24"_s),
        frame(u"Terminé"_s, 500, 20, 220, 440, u"#f0fdf4"_s, u"#4ade80"_s),
        sticky(u"blue"_s, 40, 70, 180, 90, u"Tâche 1"_s, 13),
        sticky(u"blue"_s, 40, 180, 180, 90, u"Tâche 2"_s, 13),
        sticky(u"yellow"_s, 280, 70, 180, 90, u"Tâche 3"_s, 13),
        sticky(u"green"_s, 520, 70, 180, 90, u"Tâche 4"_s, 13),
    };
    return t;
}

BoardTemplate swot()
{
    BoardTemplate t{u"swot"_s, u"Analyse SWOT"_s, u"Analyse"_s,
                    u"Cadre stratégique : Forces, Faiblesses, Opportunités, Menaces."_s, {}, {}};
    // The title ends at y 40, above the frames that start at 60, so none of them takes it as a
    // child. The notes do lie inside their quadrants.
    t.elements = {
        text(200, 0, 400, 40, u"Analyse SWOT"_s, 24, slate, true),
        frame(u"Forces"_s, 20, 60, 360, 280, u"#f0fdf4"_s, u"#4ade80"_s),
        frame(u"Faiblesses"_s, 400, 60, 360, 280, u"#fef2f2"_s, u"#f87171"_s),
        frame(u"Opportunités"_s, 20, 360, 360, 280, u"#eff6ff"_s, u"#60a5fa"_s),
        frame(u"Menaces"_s, 400, 360, 360, 280, u"#fff7ed"_s, u"#fb923c"_s),
        sticky(u"green"_s, 40, 110, 160, 80, u"Avantage concurrentiel"_s, 12),
        sticky(u"pink"_s, 420, 110, 160, 80, u"Ressources limitées"_s, 12),
        sticky(u"blue"_s, 40, 410, 160, 80, u"Nouveau marché"_s, 12),
        sticky(u"orange"_s, 420, 410, 160, 80, u"Concurrence accrue"_s, 12),
    };
    return t;
}

BoardTemplate timeline()
{
    BoardTemplate t{u"timeline"_s, u"Timeline"_s, u"Planification"_s,
                    u"Frise chronologique pour visualiser un projet ou une roadmap."_s, {}, {}};
    // The bar comes before the circles and so lies beneath them; both are centred on y 183 (180 +
    // 3 and 158 + 25). Each note is centred on its circle, the first at x 125, with two above the
    // bar and two below.
    t.elements = {
        text(20, 0, 800, 40, u"Timeline du projet"_s, 22, slate, true),
        shape(u"rect"_s, 40, 180, 800, 6, u"#64748b"_s, u"#475569"_s, 0),
        shape(u"ellipse"_s, 100, 158, 50, 50, u"#6366f1"_s, u"#4f46e5"_s),
        shape(u"ellipse"_s, 300, 158, 50, 50, u"#0ea5e9"_s, u"#0284c7"_s),
        shape(u"ellipse"_s, 500, 158, 50, 50, u"#f59e0b"_s, u"#d97706"_s),
        shape(u"ellipse"_s, 700, 158, 50, 50, u"#22c55e"_s, u"#16a34a"_s),
        sticky(u"purple"_s, 70, 50, 110, 80, u"Phase 1\nJanvier"_s, 12),
        sticky(u"blue"_s, 270, 50, 110, 80, u"Phase 2\nMars"_s, 12),
        sticky(u"yellow"_s, 470, 250, 110, 80, u"Phase 3\nJuin"_s, 12),
        sticky(u"green"_s, 670, 250, 110, 80, u"Phase 4\nSept."_s, 12),
    };
    return t;
}

BoardTemplate storyMap()
{
    BoardTemplate t{u"user-story-map"_s, u"User Story Map"_s, u"Analyse"_s,
                    u"Cartographie des parcours utilisateur par activités et tâches."_s, {}, {}};
    t.elements = {text(20, 0, 800, 40, u"User Story Map"_s, 22, slate, true, u"left"_s)};
    // Columns stand 220 apart, at 20, 240 and 460; the story notes further down repeat these
    // numbers by hand, so a new spacing has to be changed there too.
    for (int i = 0; i < 3; ++i)
        t.elements.append(sticky(u"blue"_s, 20 + 220 * i, 60, 200, 70, u"Activité %1"_s.arg(i + 1), 16));
    for (int i = 0; i < 3; ++i)
        t.elements.append(sticky(u"yellow"_s, 20 + 220 * i, 160, 180, 70, u"Tâche utilisateur %1"_s.arg(i + 1), 12));
    t.elements.append(sticky(u"pink"_s, 20, 260, 180, 70, u"US 1.1 — En tant que…"_s, 11));
    t.elements.append(sticky(u"pink"_s, 20, 350, 180, 70, u"US 1.2 — Je veux…"_s, 11));
    t.elements.append(sticky(u"pink"_s, 240, 260, 180, 70, u"US 2.1 — En tant que…"_s, 11));
    t.elements.append(sticky(u"pink"_s, 460, 260, 180, 70, u"US 3.1 — En tant que…"_s, 11));
    return t;
}

} // namespace

const QList<BoardTemplate> &boardTemplates()
{
    // Built once, at the first call, and kept until the program ends; the pointers boardTemplate()
    // returns into this list stay valid for that reason.
    static const QList<BoardTemplate> all{brainstorm(), retrospective(), mindmap(), flowchart(),
                                          kanban(),     swot(),          timeline(), storyMap()};
    return all;
}

const BoardTemplate *boardTemplate(const QString &id)
{
    for (const BoardTemplate &t : boardTemplates())
        if (t.id == id)
            return &t;
    return nullptr;
}

const QStringList &templateCategories()
{
    // The builders write their category as plain text, so a new category or another spelling has
    // to go in both places.
    static const QStringList categories{u"Brainstorm"_s, u"Rétrospective"_s, u"Planification"_s, u"Analyse"_s};
    return categories;
}

// Works in two passes, because a link can only be resolved once the elements at both its ends have
// their new ids.
BoardContent templateContent(const BoardTemplate &boardTemplate, const std::function<QString()> &newId)
{
    BoardContent content;
    QHash<QString, QString> ids;
    for (qsizetype i = 0; i < boardTemplate.elements.size(); ++i) {
        // A copy, so the shared template keeps its empty ids and can be imported again with new
        // ones.
        BoardElement e = boardTemplate.elements[i];
        e.id = newId();
        e.zIndex = int(i) + 1;
        // Must spell the names as link() does: the third element is found under el_2.
        ids.insert(u"el_"_s + QString::number(i), e.id);
        content.elements.append(e);
    }
    for (const TemplateLink &l : boardTemplate.links) {
        // Checked before newId() is called, so a dropped link uses up no id.
        if (!ids.contains(l.from) || !ids.contains(l.to))
            continue;
        BoardConnector c;
        c.id = newId();
        c.fromId = ids.value(l.from);
        c.fromAnchor = l.fromAnchor;
        c.toId = ids.value(l.to);
        c.toAnchor = l.toAnchor;
        c.style = l.style;
        c.label = l.label;
        content.connectors.append(c);
    }
    return content;
}

} // namespace board
