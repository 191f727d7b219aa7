// The Insertion, Conception, Affichage, Dessin and Révision tabs of the ribbon.
#include "ribbon.h"

#include "suite/common/document_theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/ui/editor/block_style.h"
#include "suite/writer/ui/editor/editor_commands.h"
#include "suite/writer/ui/editor/writer_editor.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QWidgetAction>

namespace writer {

QWidget *Ribbon::buildInsert()
{
    EditorCommands &c = m_editor->commands();
    QToolButton *link = soon(QStringLiteral("link"), QStringLiteral("Insérer un lien (Ctrl+K)"));
    QToolButton *image = soon(QStringLiteral("image"), QStringLiteral("Insérer une image"));
    QToolButton *table = button(QStringLiteral("table"), QStringLiteral("Insérer un tableau"));
    table->setObjectName(QStringLiteral("writerInsertTable"));
    connect(table, &QToolButton::clicked, this, [&c] { c.insertTable(); });
    QToolButton *pageBreak = button(QStringLiteral("between-horizontal-end"), QStringLiteral("Saut de page (Ctrl+Entrée)"));
    connect(pageBreak, &QToolButton::clicked, this, [&c] { c.setPageBreak(); });
    QToolButton *rule = button(QStringLiteral("separator-horizontal"), QStringLiteral("Séparateur horizontal"));
    connect(rule, &QToolButton::clicked, this, [&c] { c.insertBlockNode(makeNode(QStringLiteral("horizontalRule"))); });
    QToolButton *footnote = soon({}, QStringLiteral("Note de bas de page"), QStringLiteral("fn"));
    QToolButton *quote = button(QStringLiteral("quote"), QStringLiteral("Citation en bloc"));
    connect(quote, &QToolButton::clicked, this, [&c] { c.toggleBlockquote(); });
    QToolButton *code = button(QStringLiteral("code"), QStringLiteral("Bloc de code"));
    connect(code, &QToolButton::clicked, this, [&c] { c.toggleCodeBlock(); });
    QToolButton *textBox = button(QStringLiteral("text-cursor-input"), QStringLiteral("Zone de texte flottante"));
    connect(textBox, &QToolButton::clicked, this, [&c] { c.insertTextBox(); });
    QToolButton *figure = button(QStringLiteral("captions"), QStringLiteral("Insérer une légende de figure (Fig. N)"), QStringLiteral("Fig."));
    connect(figure, &QToolButton::clicked, this, [&c] { c.insertFigureCaption(QStringLiteral("figure")); });
    QToolButton *tableCaption = button({}, QStringLiteral("Insérer une légende de tableau"), QStringLiteral("Tab."));
    connect(tableCaption, &QToolButton::clicked, this, [&c] { c.insertFigureCaption(QStringLiteral("tableau")); });
    return tab({group(QStringLiteral("Éléments"), {link, image, table, pageBreak, rule}),
                group(QStringLiteral("Blocs"), {footnote, quote, code, soon(QStringLiteral("list-tree"), QStringLiteral("Table des matières"))}),
                group(QStringLiteral("Objets"), {soon(QStringLiteral("shapes"), QStringLiteral("Formes (rectangles, cercles, flèches…)")),
                                                 soon(QStringLiteral("chart-bar"), QStringLiteral("Graphiques (barres, courbes, camembert)")),
                                                 soon(QStringLiteral("omega"), QStringLiteral("Caractères spéciaux et symboles")),
                                                 soon(QStringLiteral("sigma"), QStringLiteral("Insérer une équation (LaTeX)")), textBox}),
                group(QStringLiteral("Références"), {soon(QStringLiteral("bookmark"), QStringLiteral("Ajouter un signet à la sélection")),
                                                     soon(QStringLiteral("book-open"), QStringLiteral("Citations et bibliographie"))}),
                group(QStringLiteral("Légendes"), {figure, tableCaption}),
                group(QString(), {soon(QStringLiteral("blocks"), QStringLiteral("Blocs réutilisables (clauses, modèles de texte)"),
                                       QStringLiteral("Blocs"))})});
}

QWidget *Ribbon::buildDesign()
{
    m_themeButton = button(QStringLiteral("palette"), QStringLiteral("Thème du document (polices et couleurs)"), QStringLiteral("Thème"));
    m_themeButton->setObjectName(QStringLiteral("writerThemeButton"));
    m_themeButton->setPopupMode(QToolButton::InstantPopup);
    auto *themes = new QMenu(m_themeButton);
    for (const DocumentTheme &theme : documentThemes()) {
        auto *row = new QWidgetAction(themes);
        auto *label = new QLabel(QStringLiteral("<span style='color:%1;font-size:14px;font-weight:600;font-family:%2'>%3</span><br>"
                                                "<span style='font-size:11px;font-family:%4'>Aa — texte exemple</span>")
                                     .arg(theme.h1, theme.headingFont.isEmpty() ? QStringLiteral("Inter") : cssFontFamilies(theme.headingFont).first(),
                                          theme.label, theme.bodyFont.isEmpty() ? QStringLiteral("Inter") : cssFontFamilies(theme.bodyFont).first()));
        label->setContentsMargins(28, 4, 12, 4);
        label->setStyleSheet(QStringLiteral("QLabel { border-left: 10px solid %1; margin-left: 8px; padding-left: 8px; }").arg(theme.accent));
        row->setDefaultWidget(label);
        const QString id = theme.id;
        connect(row, &QAction::triggered, this, [this, id] { editSettings([&](PageSettings &s) { s.theme = id; }); });
        themes->addAction(row);
    }
    m_themeButton->setMenu(themes);
    QToolButton *portrait = button(QStringLiteral("rectangle-vertical"), QStringLiteral("Portrait"));
    QToolButton *landscape = button(QStringLiteral("rectangle-horizontal"), QStringLiteral("Paysage"));
    m_orientation = {portrait, landscape};
    for (QToolButton *b : m_orientation) {
        b->setCheckable(true);
        const QString value = b == portrait ? QStringLiteral("portrait") : QStringLiteral("landscape");
        connect(b, &QToolButton::clicked, this, [this, value] { editSettings([&](PageSettings &s) { s.orientation = value; }); });
    }
    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("writerPaperSize"));
    m_paper->setToolTip(QStringLiteral("Taille de la page"));
    m_paper->setFocusPolicy(Qt::NoFocus);
    for (const PaperSize &size : paperSizes())
        m_paper->addItem(size.id, size.id);
    connect(m_paper, &QComboBox::activated, this, [this](int index) {
        const QString id = m_paper->itemData(index).toString();
        editSettings([&](PageSettings &s) { s.size = id; });
    });
    m_columns.clear();
    for (int n = 1; n <= 3; ++n) {
        QToolButton *b = button({}, QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("colonne") : QStringLiteral("colonnes")),
                                QString::number(n));
        b->setObjectName(QStringLiteral("writerColumns%1").arg(n));
        b->setCheckable(true);
        connect(b, &QToolButton::clicked, this, [this, n] { editSettings([&](PageSettings &s) { s.columns = n; }); });
        m_columns.append(b);
    }
    m_grid = new QComboBox;
    m_grid->setObjectName(QStringLiteral("writerGrid"));
    m_grid->setToolTip(QStringLiteral("Fond de page quadrillé"));
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->addItem(QStringLiteral("Sans fond"), QStringLiteral("none"));
    m_grid->addItem(QStringLiteral("Ligné"), QStringLiteral("lines"));
    m_grid->addItem(QStringLiteral("Quadrillé"), QStringLiteral("grid"));
    m_grid->addItem(QStringLiteral("Pointillés"), QStringLiteral("dots"));
    connect(m_grid, &QComboBox::activated, this, [this](int index) {
        const QString value = m_grid->itemData(index).toString();
        editSettings([&](PageSettings &s) { s.backgroundGrid = value; });
    });
    QToolButton *ruler = button(QStringLiteral("ruler"), QStringLiteral("Afficher/masquer la règle"), QStringLiteral("Règle"));
    ruler->setObjectName(QStringLiteral("writerRulerToggle"));
    ruler->setCheckable(true);
    connect(ruler, &QToolButton::toggled, this, &Ribbon::rulerToggled);
    QToolButton *advanced = button(QStringLiteral("settings-2"),
                                   QStringLiteral("Mise en page avancée (marges, filigrane, couleur de page, bordures…)"),
                                   QStringLiteral("Avancé…"));
    advanced->setObjectName(QStringLiteral("writerLayoutPanelButton"));
    connect(advanced, &QToolButton::clicked, this, &Ribbon::layoutPanelToggled);
    QList<QWidget *> columns(m_columns.begin(), m_columns.end());
    return tab({group(QStringLiteral("Thème"), {m_themeButton}), group(QStringLiteral("Orientation"), {portrait, landscape}),
                group(QStringLiteral("Taille"), {m_paper}), group(QStringLiteral("Colonnes"), columns),
                group(QStringLiteral("Fond"), {m_grid}), group(QString(), {ruler, advanced})});
}

QWidget *Ribbon::buildView()
{
    QToolButton *lines = button(QStringLiteral("list-ordered"), QStringLiteral("Afficher/masquer les numéros de lignes"),
                                QStringLiteral("N° de lignes"));
    lines->setObjectName(QStringLiteral("writerLineNumbersToggle"));
    lines->setCheckable(true);
    connect(lines, &QToolButton::toggled, this, &Ribbon::lineNumbersToggled);
    auto *goal = new QLineEdit;
    goal->setObjectName(QStringLiteral("writerGoal"));
    goal->setPlaceholderText(QStringLiteral("Objectif…"));
    goal->setToolTip(QStringLiteral("Objectif de nombre de mots"));
    goal->setValidator(new QIntValidator(0, 1000000, goal));
    goal->setFixedWidth(90);
    connect(goal, &QLineEdit::textChanged, this, [this](const QString &text) { Q_EMIT goalChanged(text.toInt()); });
    auto *words = new QLabel(QStringLiteral("mots"));
    words->setProperty("role", "muted");
    return tab({group(QStringLiteral("Outils"), {soon(QStringLiteral("book-a"), QStringLiteral("Dictionnaire des synonymes"), QStringLiteral("Synonymes")),
                                                soon(QStringLiteral("bookmark"), QStringLiteral("Panneau des signets"), QStringLiteral("Signets"))}),
                group(QStringLiteral("Affichage"), {lines}),
                group(QStringLiteral("IA"), {soon(QStringLiteral("sparkles"), QStringLiteral("Complétion IA automatique (Tab pour accepter, Échap pour rejeter)"),
                                                  QStringLiteral("Auto-complétion IA")),
                                             soon(QStringLiteral("network"), QStringLiteral("Carte mentale du document (arborescence des titres)"),
                                                  QStringLiteral("Carte mentale"))}),
                group(QStringLiteral("Objectif"), {goal, words})});
}

QWidget *Ribbon::buildDraw()
{
    return tab({group(QStringLiteral("Zone"), {soon(QStringLiteral("square-pen"), QStringLiteral("Insérer une zone de dessin"), QStringLiteral("Insérer zone"))}),
                group(QStringLiteral("Outils"), {soon(QStringLiteral("pen-tool"), QStringLiteral("Stylo (trait fin)")),
                                                 soon(QStringLiteral("brush"), QStringLiteral("Feutre (trait épais)")),
                                                 soon(QStringLiteral("highlighter"), QStringLiteral("Surligneur (semi-transparent)")),
                                                 soon(QStringLiteral("eraser"), QStringLiteral("Gomme"))}),
                group(QStringLiteral("Couleur :"), {soon(QStringLiteral("palette"), QStringLiteral("Couleur du tracé"))})});
}

QWidget *Ribbon::buildReview()
{
    auto *author = new QLineEdit;
    author->setPlaceholderText(QStringLiteral("Auteur"));
    author->setEnabled(false);
    author->setToolTip(QStringLiteral("Bientôt"));
    author->setFixedWidth(110);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("writerLockPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(QStringLiteral("Mot de passe"));
    m_password->setToolTip(QStringLiteral("Entrez un mot de passe pour verrouiller le document"));
    m_password->setFixedWidth(130);
    m_lock = button(QStringLiteral("lock-open"), QStringLiteral("Verrouiller le document (lecture seule)"));
    m_lock->setObjectName(QStringLiteral("writerLockButton"));
    connect(m_lock, &QToolButton::clicked, this, &Ribbon::lockClicked);
    connect(m_password, &QLineEdit::returnPressed, this, &Ribbon::lockClicked);
    QToolButton *legal = button(QStringLiteral("gavel"), QStringLiteral("Numérotation juridique — numéroter automatiquement les articles (1., 1.1., 1.1.1.)"),
                                QStringLiteral("Juridique"));
    legal->setCheckable(true);
    connect(legal, &QToolButton::clicked, this, [this, legal] {
        m_editor->commands().toggleLegalNumbering();
        legal->setChecked(m_editor->commands().legalNumbering());
    });
    return tab({group(QStringLiteral("Suivi"), {author, soon(QStringLiteral("git-compare"), QStringLiteral("Suivi des modifications"))}),
                group(QStringLiteral("Langue"), {soon(QStringLiteral("spell-check"), QStringLiteral("Correcteur orthographique (LanguageTool)"), QStringLiteral("Correcteur")),
                                                 soon(QStringLiteral("languages"), QStringLiteral("Traduire la sélection ou le document (Mistral AI)"), QStringLiteral("Traduction"))}),
                group(QStringLiteral("Restrictions"), {m_password, m_lock}),
                group(QString(), {soon(QStringLiteral("variable"), QStringLiteral("Rédaction conditionnelle — remplacer les variables {{nom}} par leurs valeurs"),
                                       QStringLiteral("Variables")),
                                  legal})});
}

void Ribbon::setSettings(const PageSettings &settings)
{
    m_settings = settings;
    if (m_orientation.size() == 2) {
        m_orientation[0]->setChecked(!settings.landscape());
        m_orientation[1]->setChecked(settings.landscape());
    }
    for (int i = 0; i < m_columns.size(); ++i)
        m_columns[i]->setChecked(settings.columns == i + 1);
    if (m_paper)
        m_paper->setCurrentIndex(qMax(0, m_paper->findData(settings.size)));
    if (m_grid)
        m_grid->setCurrentIndex(qMax(0, m_grid->findData(settings.grid())));
}

} // namespace writer
