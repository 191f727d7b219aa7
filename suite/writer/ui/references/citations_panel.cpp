/*
 * Shows the sources of a citations store as rows and offers a foldable form to add more. The panel
 * holds no list of its own: the form and the bins write to the store, the store's changed signal
 * runs rebuild, and rebuild draws the rows anew from the store's state. Citing and the
 * bibliography go the other way, from the store into the editor, and then give the editor the
 * focus. Numbers shown to the user come from a source's place in the store, counted from 1.
 */
#include "citations_panel.h"

#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/model/references/citations_store.h"
#include "suite/writer/ui/writer_texts.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace writer {
namespace {

// Turns a stored type key into a label in the interface language. A key it does not know, or an
// empty one, gets the book label, so a row is never left without a type.
QString typeLabel(const QString &type)
{
    if (type == QLatin1String("article"))
        return wt(u"sourceArticle");
    if (type == QLatin1String("website"))
        return wt(u"sourceWebsite");
    if (type == QLatin1String("other"))
        return wt(u"sourceOther");
    return wt(u"sourceBook");
}

} // namespace

CitationsPanel::CitationsPanel(CitationsStore &store, richtext::RichTextEditor *editor, QWidget *parent)
    : ReferencePanel(QStringLiteral("writerCitationsPanel"), wt(u"citationsPanelTitle"), parent), m_store(store), m_editor(editor)
{
    setProperty("side", QStringLiteral("right"));
    setDark(dark());
    auto *actions = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("+"));
    add->setObjectName(QStringLiteral("writerAddSource"));
    add->setToolTip(wt(u"addSource"));
    add->setFixedWidth(36);
    // m_form is read when the button is clicked, not when it is connected, so the connection can
    // stand here although the form is built further down.
    connect(add, &QPushButton::clicked, this, [this] { m_form->setVisible(!m_form->isVisible()); });
    m_bibliography = new QPushButton(wt(u"insertBibliography"));
    m_bibliography->setObjectName(QStringLiteral("writerInsertBibliography"));
    connect(m_bibliography, &QPushButton::clicked, this, &CitationsPanel::insertBibliography);
    actions->addWidget(m_bibliography);
    actions->addStretch();
    actions->addWidget(add);
    header()->addLayout(actions);
    m_form = buildForm();
    header()->addWidget(m_form);
    // The signal reports later changes, so the first rows need the direct call below. That call
    // must come after m_bibliography is set, because rebuild shows or hides that button.
    connect(&store, &frame::PersistedStoreBase::changed, this, &CitationsPanel::rebuild);
    rebuild();
}

// Builds the form and fills the field members that submitForm and resetForm use. The caller
// assigns m_form from the result, so m_form is still null while this runs, and the resetForm call
// at the end must not touch it.
QWidget *CitationsPanel::buildForm()
{
    auto *form = new QFrame;
    form->setObjectName(QStringLiteral("writerSourceForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 6, 0, 6);
    auto *title = new QLabel(wt(u"newSource"));
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    column->addWidget(title);
    m_type = new QComboBox;
    m_type->setObjectName(QStringLiteral("writerSourceType"));
    // The translated label is what the user sees; the raw key goes in as item data. submitForm
    // reads the data, so the stored type does not depend on the interface language.
    for (const QString &type : citationTypes())
        m_type->addItem(typeLabel(type), type);
    column->addWidget(m_type);
    // The pointer is taken by reference, so each call below sets the member itself and not a local
    // copy.
    const auto field = [&](QLineEdit *&edit, const char *name, QStringView placeholder) {
        edit = new QLineEdit;
        edit->setObjectName(QLatin1String(name));
        edit->setPlaceholderText(wt(placeholder));
        column->addWidget(edit);
    };
    field(m_authors, "writerSourceAuthors", u"sourceAuthors");
    field(m_title, "writerSourceTitle", u"sourceTitle");
    field(m_year, "writerSourceYear", u"sourceYear");
    field(m_publisher, "writerSourcePublisher", u"sourcePublisher");
    field(m_url, "writerSourceUrl", u"sourceUrl");
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(wt(u"sourceCancel"));
    cancel->setObjectName(QStringLiteral("writerSourceCancel"));
    auto *submit = new QPushButton(wt(u"sourceAdd"));
    submit->setObjectName(QStringLiteral("writerSourceAdd"));
    submit->setProperty("role", "primary");
    connect(cancel, &QPushButton::clicked, this, [this] {
        resetForm();
        m_form->hide();
    });
    connect(submit, &QPushButton::clicked, this, &CitationsPanel::submitForm);
    // Enter submits from the title field; the other fields have no such connection.
    connect(m_title, &QLineEdit::returnPressed, this, &CitationsPanel::submitForm);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(submit);
    column->addLayout(buttons);
    // An explicit hide keeps the form closed when the panel around it is shown. Without it the
    // form would open together with the panel.
    form->hide();
    resetForm();
    return form;
}

// Empties the text fields and returns to the first type. The year is not left blank but filled
// with the current one, read anew at each reset.
void CitationsPanel::resetForm()
{
    m_type->setCurrentIndex(0);
    for (QLineEdit *edit : {m_authors, m_title, m_publisher, m_url})
        edit->clear();
    m_year->setText(QString::number(QDate::currentDate().year()));
}

void CitationsPanel::submitForm()
{
    CitationSource source;
    source.type = m_type->currentData().toString();
    source.authors = m_authors->text().trimmed();
    source.title = m_title->text().trimmed();
    source.year = m_year->text().trimmed();
    source.publisher = m_publisher->text().trimmed();
    source.url = m_url->text().trimmed();
    // An empty result means that the store did not take the source. The form then keeps what was
    // typed, so it can be corrected. After a success the fields are emptied but the form stays
    // open for the next source.
    if (m_store.addSource(source).isEmpty())
        return;
    resetForm();
}

// Clears the rows and makes them again for the whole list. Removing the first of three sources
// therefore turns [2] and [3] into [1] and [2] with no renumbering code.
void CitationsPanel::rebuild()
{
    clearRows();
    const QList<CitationSource> &sources = m_store.state().sources;
    m_bibliography->setVisible(!sources.isEmpty());
    if (sources.isEmpty()) {
        addEmptyText({wt(u"noSources"), wt(u"noSourcesHint")});
        return;
    }
    for (int i = 0; i < sources.size(); ++i) {
        const CitationSource &source = sources[i];
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("writerSourceRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(6, 6, 4, 6);
        auto *text = new QLabel;
        text->setObjectName(QStringLiteral("writerSourceText"));
        text->setWordWrap(true);
        // The label reads its text as HTML, so whatever the user typed is escaped first; a title
        // with a < in it would otherwise be taken for the start of a tag. The source at index 0 is
        // shown as [1].
        QString html = QStringLiteral("<b>[%1]</b> %2").arg(i + 1).arg(source.title.toHtmlEscaped());
        if (!source.authors.isEmpty())
            html += QStringLiteral("<br>") + source.authors.toHtmlEscaped();
        html += QStringLiteral("<br><span style=\"color:#94a3b8\">%1 — %2</span>").arg(typeLabel(source.type), source.year.toHtmlEscaped());
        text->setText(html);
        auto *insert = new QPushButton(wt(u"citationInsert"));
        insert->setObjectName(QStringLiteral("writerCiteSource"));
        insert->setToolTip(wt(u"citationInsertHint"));
        // The id is copied for the two click handlers, which run long after this pass of the loop.
        // The citation number is asked of the store at the click and not kept here.
        const QString id = source.id;
        connect(insert, &QPushButton::clicked, this, [this, id] {
            m_editor->commands().insertCitation(id, m_store.numberOf(id));
            m_editor->setFocus();
        });
        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("writerRemoveSource"));
        remove->setIcon(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xdc2626)));
        remove->setToolTip(wt(u"citationRemoveHint"));
        remove->setAutoRaise(true);
        connect(remove, &QToolButton::clicked, this, [this, id] { m_store.removeSource(id); });
        line->addWidget(text, 1);
        line->addWidget(insert, 0, Qt::AlignTop);
        line->addWidget(remove, 0, Qt::AlignTop);
        // Inserts before the layout's last item, which thus stays at the end while the rows keep
        // the order of the sources: with one item there at first, they land at index 0, 1, 2.
        rows()->insertWidget(rows()->count() - 1, row);
    }
}

// Builds a level 2 heading and an ordered list with one paragraph per source, cited in the text or
// not. Each item text gets i + 1, the same number its row shows. The nodes hold plain text made at
// this moment, so a later change in the store does not reach them through this panel.
void CitationsPanel::insertBibliography()
{
    using richtext::makeNode;
    using richtext::makeText;
    QList<richtext::Node> items;
    const QList<CitationSource> &sources = m_store.state().sources;
    for (int i = 0; i < sources.size(); ++i)
        items.append(makeNode(QStringLiteral("listItem"), {},
                              {makeNode(QStringLiteral("paragraph"), {}, {makeText(bibliographyItemText(sources[i], i + 1))})}));
    // The button is hidden while there are no sources, but this method is public and can be called
    // without it; the check keeps a lone heading out of the text.
    if (items.isEmpty())
        return;
    m_editor->commands().insertBlocksAtCaret(
        {makeNode(QStringLiteral("heading"), {{QStringLiteral("level"), 2}}, {makeText(wt(u"bibliographyHeading"))}),
         makeNode(QStringLiteral("orderedList"), {}, items)});
    m_editor->setFocus();
}

} // namespace writer
