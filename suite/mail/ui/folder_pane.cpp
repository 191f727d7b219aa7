/*
 * Draws the mail side pane: mailboxes, account, system folders, custom folders and labels, as rows
 * that paint themselves. FolderPane builds the fixed frame and its two creation forms once, while
 * refresh() recreates the rows from the store's state when a key of everything they depend on has
 * changed. Rows know nothing of the store; they emit clicked() and dropped(), and the pane turns
 * these into store calls. Local view state, the label being edited and whether labels are folded,
 * is part of the key, so changing it and calling refresh() is enough to redraw.
 */
#include "folder_pane.h"

#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_folders.h"
#include "suite/mail/model/mail_list.h"
#include "suite/mail/model/mail_store.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {

namespace {

// Reads the dragged message ids, sent as UTF-8 text with one id per line. Data without this format
// yields an empty list, as do blank lines.
QStringList droppedIds(const QMimeData *data)
{
    const QByteArray bytes = data->data(QLatin1String(kMessageMime));
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

// An empty icon name makes the row show a dot in iconColour instead, as labels and shared
// mailboxes do. The fixed height leaves the width to the layout.
FolderRow::FolderRow(const QString &id, const QString &icon, const QColor &iconColour, const QString &name, int count,
                     bool selected, QWidget *parent)
    : QWidget(parent), m_id(id), m_icon(icon), m_name(name), m_iconColour(iconColour), m_count(count), m_selected(selected)
{
    setObjectName(QStringLiteral("folder-") + id);
    setFixedHeight(34);
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    setAccessibleName(name);
}

// Adds a small button that appears while the pointer is over the row. The first one added sits
// furthest right, so the order of calls sets the order on screen.
QToolButton *FolderRow::addTool(const QString &icon, const QString &tooltip, const QString &objectName)
{
    QToolButton *tool = iconButton(icon, tooltip, objectName);
    tool->setParent(this);
    tool->setIconSize({14, 14});
    tool->setFixedSize(24, 24);
    tool->setVisible(false);
    m_tools.append(tool);
    placeTools();
    return tool;
}

// Lays the tools out from the right edge inwards. In a row 240 wide the first, 24 wide, lands at x
// 210 and the second at 186. The last tool is thus the leftmost, which paintEvent() relies on to
// find where the text must stop.
void FolderRow::placeTools()
{
    int x = width() - 6;
    for (QToolButton *tool : m_tools) {
        x -= tool->width();
        tool->move(x, (height() - tool->height()) / 2);
    }
}

void FolderRow::resizeEvent(QResizeEvent *) { placeTools(); }

// Paints in layers: background, icon or dot, name, count. The name gets the width left over by the
// tools or the count and is elided to fit.
void FolderRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect().adjusted(6, 1, -6, -1);
    // A drop target takes precedence over selection, and selection over hover, in the strength of
    // the fill. Selection is stronger on the dark theme, 60 against 30, and the drop target also
    // gets a dashed outline.
    if (m_selected || m_hovered || m_dropTarget) {
        QColor fill = m_selected ? frame::theme::accent() : frame::theme::mutedText();
        fill.setAlpha(m_dropTarget ? 70 : m_selected ? (frame::theme::isDark() ? 60 : 30) : 24);
        p.setPen(m_dropTarget ? QPen(frame::theme::accent(), 1.5, Qt::DashLine) : Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(r, 8, 8);
    }
    const QColor textColour = m_selected ? (frame::theme::isDark() ? QColor(0x93, 0xc5, 0xfd) : QColor(0x1d, 0x4e, 0xd8)) : frame::theme::text();
    if (m_icon.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_iconColour);
        p.drawEllipse(QRect(r.left() + 13, r.center().y() - 4, 9, 9));
    } else {
        // Selection overrides the row's own icon colour; without a valid colour the icon is drawn
        // muted.
        p.drawPixmap(r.left() + 9, r.center().y() - 8,
                     frame::icons::pixmap(m_icon, 17, m_selected ? textColour : (m_iconColour.isValid() ? m_iconColour : frame::theme::mutedText())));
    }
    QFont font = p.font();
    font.setPixelSize(14);
    font.setWeight(m_selected || m_count > 0 ? QFont::DemiBold : QFont::Normal);
    p.setFont(font);
    p.setPen(textColour);
    // Tools and count share the right end of the row, so the count gives way while the tools are
    // shown.
    const bool toolsShown = m_hovered && !m_tools.isEmpty();
    // In a row 240 wide the content ends at x 225, or at 206 with one tool at x 210.
    const int right = toolsShown ? m_tools.last()->x() - 4 : r.right() - 8;
    QString countText = m_count > 0 && !toolsShown ? maillist::countBadge(m_count) : QString();
    QFont countFont = font;
    countFont.setPixelSize(12);
    // Measured in the smaller count font, plus 7 pixels of padding on either side. Zero means
    // there is no pill, which the drawing below tests.
    const int countWidth = countText.isEmpty() ? 0 : QFontMetrics(countFont).horizontalAdvance(countText) + 14;
    // With a pill 30 wide and the right end at 225, the name runs from x 42 for 149 pixels to 191,
    // leaving a gap of 4 before the pill at 195.
    const QRect textRect(r.left() + 36, r.top(), right - r.left() - 36 - countWidth - 4, r.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(m_name, Qt::ElideRight, textRect.width()));
    if (countWidth) {
        const QRect pill(right - countWidth, r.center().y() - 9, countWidth, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(m_selected ? frame::theme::accent() : (frame::theme::isDark() ? QColor(0x33, 0x41, 0x55) : QColor(0xe2, 0xe8, 0xf0)));
        p.drawRoundedRect(pill, 9, 9);
        p.setFont(countFont);
        p.setPen(m_selected ? QColor(Qt::white) : frame::theme::text());
        p.drawText(pill, Qt::AlignCenter, countText);
    }
}

// Reacts to the press, not the release, and to the left button alone.
void FolderRow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
}

// Showing the tools also changes the text width and hides the count, hence the repaint.
void FolderRow::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    for (QToolButton *tool : m_tools)
        tool->show();
    update();
}

void FolderRow::leaveEvent(QEvent *)
{
    m_hovered = false;
    for (QToolButton *tool : m_tools)
        tool->hide();
    update();
}

// Accepts only drags that carry message ids. Qt sends the later leave and drop events to a widget
// that accepted the enter, so other drags do not touch the highlight.
void FolderRow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(QLatin1String(kMessageMime)))
        return;
    event->acceptProposedAction();
    m_dropTarget = true;
    update();
}

void FolderRow::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dropTarget = false;
    update();
}

void FolderRow::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the highlight has to be cleared here, before the
    // ids are checked, or it would remain after an empty drop.
    m_dropTarget = false;
    update();
    const QStringList ids = droppedIds(event->mimeData());
    if (ids.isEmpty())
        return;
    event->acceptProposedAction();
    // The list is not empty at this point, which dropOnFolder() needs when it takes the first id.
    Q_EMIT dropped(ids);
}

// Builds the parts that persist between refreshes. The containers for mailboxes, account, system
// folders, custom folders and labels stay empty until the refresh() at the end, which must come
// after all of them exist.
FolderPane::FolderPane(frame::FrameContext &frame, MailStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_text(frame.tr), m_labelColour(labelColours().first())
{
    setObjectName(QStringLiteral("folderPane"));
    setAttribute(Qt::WA_StyledBackground);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // The content follows the pane's width, so with the horizontal bar switched off long names are
    // elided instead of scrolled.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto *content = new QWidget;
    scroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 12, 8, 12);
    column->setSpacing(2);

    m_mailboxes = new QWidget;
    m_mailboxes->setLayout(new QVBoxLayout);
    m_mailboxes->layout()->setContentsMargins(0, 0, 0, 8);
    column->addWidget(m_mailboxes);

    auto *compose = textButton(QStringLiteral("pencil"), m_text(u"newMessage"), QStringLiteral("composeButton"));
    compose->setProperty("role", "primary");
    compose->setIcon(frame::icons::icon(QStringLiteral("pencil"), onAccent()));
    connect(compose, &QPushButton::clicked, this, &FolderPane::composeRequested);
    column->addWidget(compose);
    column->addSpacing(10);

    m_account = new QWidget;
    m_account->setObjectName(QStringLiteral("account"));
    m_account->setLayout(new QHBoxLayout);
    m_account->layout()->setContentsMargins(8, 4, 8, 8);
    column->addWidget(m_account);

    m_system = new QVBoxLayout;
    m_system->setSpacing(1);
    column->addLayout(m_system);
    column->addSpacing(12);

    // The form is created before its header because the header's plus button captures a pointer to
    // it; the layout still places the header on top.
    m_folderForm = folderForm();
    column->addWidget(sectionHeader(m_text(u"customFolders"), QStringLiteral("newFolder"), m_folderForm, false));
    column->addWidget(m_folderForm);
    m_custom = new QVBoxLayout;
    m_custom->setSpacing(1);
    column->addLayout(m_custom);
    column->addSpacing(12);

    m_labelForm = labelForm();
    column->addWidget(sectionHeader(m_text(u"labels"), QStringLiteral("newLabel"), m_labelForm, true));
    column->addWidget(m_labelForm);
    m_labels = new QVBoxLayout;
    m_labels->setSpacing(1);
    column->addLayout(m_labels);
    column->addStretch();
    refresh();
}

// Builds a section title with a plus button that opens the given form. The foldable variant is
// tied to the labels: it toggles m_labelsFolded and uses the label tooltip, so a second foldable
// section would need its own flag.
QWidget *FolderPane::sectionHeader(const QString &title, const QString &objectName, QWidget *form, bool foldable)
{
    auto *header = new QWidget;
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 0, 4, 0);
    QWidget *titleWidget;
    if (foldable) {
        auto *fold = new QPushButton(title.toUpper());
        fold->setObjectName(QStringLiteral("labelsTitle"));
        fold->setProperty("role", "link");
        fold->setStyleSheet(QStringLiteral("color: %1; font-size: 11px; font-weight: 700;").arg(frame::theme::mutedText().name()));
        connect(fold, &QPushButton::clicked, this, [this] {
            // The flag is part of the refresh key, so refresh() sees a difference and redraws.
            m_labelsFolded = !m_labelsFolded;
            refresh();
        });
        titleWidget = fold;
    } else {
        auto *label = new QLabel(title.toUpper());
        label->setProperty("role", "section");
        // A narrow pane wraps the heading rather than pushing the counts out of sight.
        label->setWordWrap(true);
        titleWidget = label;
    }
    // A plain heading takes all the spare width so that it can wrap. The fold button keeps its
    // natural width, and a stretch pushes the plus button to the right.
    layout->addWidget(titleWidget, foldable ? 0 : 1);
    if (foldable)
        layout->addStretch();
    auto *add = iconButton(QStringLiteral("plus"), foldable ? m_text(u"newLabel") : m_text(u"newFolder"), objectName);
    add->setIconSize({14, 14});
    // The plus button opens and closes the form. The cursor goes to the first line edit found
    // inside, so a form should have its name field as that one.
    connect(add, &QToolButton::clicked, this, [form] {
        form->setVisible(!form->isVisible());
        if (auto *field = form->findChild<QLineEdit *>())
            field->setFocus();
    });
    layout->addWidget(add);
    return header;
}

// Builds the hidden form for a new folder. Its button and the Return key share one submit handler,
// so both apply the same checks.
QWidget *FolderPane::folderForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("folderForm"));
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(8, 4, 8, 6);
    m_folderName = new QLineEdit;
    m_folderName->setObjectName(QStringLiteral("folderName"));
    m_folderName->setPlaceholderText(m_text(u"folderNamePlaceholder"));
    layout->addWidget(m_folderName);
    auto *buttons = new QHBoxLayout;
    auto *create = textButton({}, m_text(u"create"), QStringLiteral("createFolder"));
    create->setProperty("role", "primary");
    auto *cancel = textButton({}, m_text(u"cancel"), QStringLiteral("cancelFolder"));
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto submit = [this, form] {
        const QString name = m_folderName->text().trimmed();
        // A name of spaces alone is treated as empty; the form stays open for another try.
        if (name.isEmpty())
            return;
        m_store.createCustomFolder(name);
        m_folderName->clear();
        form->hide();
    };
    connect(create, &QPushButton::clicked, this, submit);
    connect(m_folderName, &QLineEdit::returnPressed, this, submit);
    connect(cancel, &QPushButton::clicked, this, [this, form] {
        m_folderName->clear();
        form->hide();
    });
    form->hide();
    return form;
}

// Works like the folder form, with a colour picker added. The picker is bound to m_labelColour,
// which is read on submit.
QWidget *FolderPane::labelForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("labelForm"));
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(8, 4, 8, 6);
    m_labelName = new QLineEdit;
    m_labelName->setObjectName(QStringLiteral("labelName"));
    m_labelName->setPlaceholderText(m_text(u"labelNamePlaceholder"));
    layout->addWidget(m_labelName);
    layout->addWidget(colourPicker(m_labelColour, form));
    auto *buttons = new QHBoxLayout;
    auto *create = textButton({}, m_text(u"create"), QStringLiteral("createLabel"));
    create->setProperty("role", "primary");
    auto *cancel = textButton({}, m_text(u"cancel"), QStringLiteral("cancelLabel"));
    buttons->addWidget(create);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    auto submit = [this, form] {
        const QString name = m_labelName->text().trimmed();
        if (name.isEmpty())
            return;
        m_store.createLabel(name, m_labelColour);
        // The name is cleared but m_labelColour is not, so the last colour carries over to the
        // next label.
        m_labelName->clear();
        form->hide();
    };
    connect(create, &QPushButton::clicked, this, submit);
    connect(m_labelName, &QLineEdit::returnPressed, this, submit);
    connect(cancel, &QPushButton::clicked, this, [this, form] {
        m_labelName->clear();
        form->hide();
    });
    form->hide();
    return form;
}

// Recreates the rows from the store's state, or returns at once if nothing they show has changed.
// It can therefore be called freely after any store change. Pointers to rows do not outlive a
// rebuild.
void FolderPane::refresh()
{
    const MailState &state = m_store.state();
    // Counts and rows only change with the messages, the folders, labels and mailboxes.
    const PaneKey key{state.emails, state.labels, state.customFolders,
                      state.sharedMailboxes, state.selectedFolder, state.activeMailboxId, state.account,
                      m_editingLabel, m_labelsFolded, frame::theme::isDark(), m_store.nowMs() / 60000};
    if (key == m_key)
        return;
    m_key = key;
    const QString &selected = state.selectedFolder;
    // An empty mailbox id stands for the user's own mailbox; the row below passes an empty id to
    // return to it.
    const bool ownMailbox = state.activeMailboxId.isEmpty();

    frame::clearLayout(m_mailboxes->layout());
    m_mailboxes->setVisible(!state.sharedMailboxes.isEmpty());
    if (!state.sharedMailboxes.isEmpty()) {
        auto *title = new QLabel(m_text(u"mailboxes").toUpper());
        title->setProperty("role", "section");
        title->setContentsMargins(12, 0, 0, 4);
        m_mailboxes->layout()->addWidget(title);
        auto *own = new FolderRow({}, QStringLiteral("user"), {}, m_text(u"myMailbox"), 0, ownMailbox);
        connect(own, &FolderRow::clicked, this, [this] { m_store.setActiveMailbox({}); });
        m_mailboxes->layout()->addWidget(own);
        for (const SharedMailbox &box : state.sharedMailboxes) {
            // Mailboxes the user cannot send from are marked as read-only after their name.
            const QString name = box.canSend ? box.displayName : box.displayName + QStringLiteral(" · ") + m_text(u"readOnly");
            auto *row = new FolderRow(QStringLiteral("mailbox-") + box.id, {}, QColor::fromString(box.color), name, 0,
                                      state.activeMailboxId == box.id);
            row->setToolTip(box.email);
            // The id is copied into the handler, since box refers to an element of the store's
            // list, which may change before the click.
            connect(row, &FolderRow::clicked, this, [this, id = box.id] { m_store.setActiveMailbox(id); });
            m_mailboxes->layout()->addWidget(row);
        }
    }

    frame::clearLayout(m_account->layout());
    auto *avatar = new QLabel;
    // The picture is allocated in device pixels and painted in logical ones to stay sharp: at a
    // ratio of 2 it holds 68 × 68 pixels, while the painter still works in 34 × 34.
    QPixmap picture(34 * devicePixelRatio(), 34 * devicePixelRatio());
    picture.setDevicePixelRatio(devicePixelRatio());
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        paintAvatar(p, QRect(0, 0, 34, 34), state.account.name);
    }
    avatar->setPixmap(picture);
    m_account->layout()->addWidget(avatar);
    // Name and address are escaped because the label reads this string as HTML.
    auto *who = new QLabel(QStringLiteral("<b>%1</b><br><span style='color:%3; font-size:12px'>%2</span>")
                               .arg(state.account.name.toHtmlEscaped(), state.account.email.toHtmlEscaped(), frame::theme::mutedText().name()));
    who->setObjectName(QStringLiteral("accountName"));
    m_account->layout()->addWidget(who);
    static_cast<QHBoxLayout *>(m_account->layout())->addStretch();

    frame::clearLayout(m_system);
    QStringList folders = mailfolders::systemFolders();
    // One reading of the clock serves both the test for snoozed messages and their count, so the
    // two cannot disagree.
    const qint64 nowMs = m_store.nowMs();
    const bool anySnoozed = std::any_of(state.emails.cbegin(), state.emails.cend(),
                                        [nowMs](const MailMessage &m) { return maillist::isSnoozed(m, nowMs); });
    const bool anyScheduled = std::any_of(state.emails.cbegin(), state.emails.cend(),
                                          [](const MailMessage &m) { return m.folder == mailfolders::scheduled; });
    // The snoozed row appears only while something is snoozed. The scheduled row also stays while
    // it is selected, so that it does not disappear under a user whose last scheduled message has
    // gone.
    if (anySnoozed)
        folders.append(mailfolders::snoozed);
    if (anyScheduled || selected == mailfolders::scheduled)
        folders.append(mailfolders::scheduled);
    for (const QString &folder : folders) {
        int count = m_store.unreadCount(folder);
        // Snoozed is worked out from each message's snooze state, so its count covers all snoozed
        // messages, read ones included, rather than the unread count used for the other folders.
        if (folder == mailfolders::snoozed) {
            count = int(std::count_if(state.emails.cbegin(), state.emails.cend(),
                                      [nowMs](const MailMessage &m) { return maillist::isSnoozed(m, nowMs); }));
        }
        auto *row = new FolderRow(folder, folderIcon(folder), {}, folderName(m_text, folder, state.customFolders),
                                  count, folder == selected);
        connect(row, &FolderRow::clicked, this, [this, folder] { m_store.selectFolder(folder); });
        // Moving a message into the snoozed view would have no meaning without a wake time, so its
        // drops are not connected.
        if (folder != mailfolders::snoozed)
            connect(row, &FolderRow::dropped, this, [this, folder](const QStringList &ids) { dropOnFolder(folder, ids); });
        m_system->addWidget(row);
    }

    frame::clearLayout(m_custom);
    for (const MailFolder &folder : state.customFolders) {
        auto *row = new FolderRow(folder.id, QStringLiteral("folder"), frame::theme::step("amber-500"), folder.name,
                                  m_store.unreadCount(folder.id), folder.id == selected);
        connect(row, &FolderRow::clicked, this, [this, id = folder.id] { m_store.selectFolder(id); });
        connect(row, &FolderRow::dropped, this, [this, id = folder.id](const QStringList &ids) { dropOnFolder(id, ids); });
        // The handler copies id and name, which are still needed after the store's list has
        // changed.
        connect(row->addTool(QStringLiteral("trash-2"), m_text(u"delete"), QStringLiteral("deleteFolder")), &QToolButton::clicked,
                this, [this, id = folder.id, name = folder.name] { deleteCustomFolder(id, name); });
        m_custom->addWidget(row);
    }

    // Cleared before the folded test, so folding removes the rows and leaves the heading.
    frame::clearLayout(m_labels);
    if (m_labelsFolded)
        return;
    for (const MailLabel &label : state.labels) {
        // The label being edited gets an inline editor in place of its row. At most one is open,
        // as m_editingLabel holds a single id.
        if (label.id == m_editingLabel) {
            auto *editor = new QWidget;
            editor->setObjectName(QStringLiteral("labelEditor"));
            auto *layout = new QVBoxLayout(editor);
            layout->setContentsMargins(8, 4, 8, 6);
            auto *name = new QLineEdit(label.name);
            name->setObjectName(QStringLiteral("labelEditName"));
            layout->addWidget(name);
            // The picker writes through the shared colour, which the "OK" connection keeps alive.
            auto colour = std::make_shared<QString>(label.color);
            layout->addWidget(colourPicker(*colour, editor));
            auto *buttons = new QHBoxLayout;
            auto *ok = textButton({}, m_text(u"ok"), QStringLiteral("saveLabel"));
            ok->setProperty("role", "primary");
            auto *cancel = textButton({}, m_text(u"cancel"), QStringLiteral("cancelLabelEdit"));
            buttons->addWidget(ok);
            buttons->addWidget(cancel);
            layout->addLayout(buttons);
            connect(ok, &QPushButton::clicked, this, [this, id = label.id, name, colour] {
                // Leaving edit mode comes first, so the next refresh() draws a normal row. The
                // name field is still alive here because clearing the id does not rebuild anything
                // by itself. A blank name changes nothing in the store, so that branch refreshes
                // explicitly to close the editor.
                m_editingLabel.clear();
                if (!name->text().trimmed().isEmpty())
                    m_store.updateLabel(id, name->text().trimmed(), *colour);
                else
                    refresh();
            });
            connect(cancel, &QPushButton::clicked, this, [this] {
                m_editingLabel.clear();
                refresh();
            });
            m_labels->addWidget(editor);
            continue;
        }
        // Label rows show no count and are not selectable; they serve as drop targets and carry
        // the tools. The prefix keeps their ids apart from folder ids in row().
        auto *row = new FolderRow(QStringLiteral("label-row-") + label.id, {}, QColor::fromString(label.color), label.name, 0, false);
        // Dropping on a label assigns it to each message and moves none of them.
        connect(row, &FolderRow::dropped, this, [this, id = label.id](const QStringList &ids) {
            for (const QString &message : ids)
                m_store.assignLabel(message, id);
        });
        // Added first, the delete button sits at the right edge, with the edit button to its left.
        connect(row->addTool(QStringLiteral("trash-2"), m_text(u"delete"), QStringLiteral("deleteLabel")), &QToolButton::clicked,
                this, [this, id = label.id, name = label.name] { deleteLabel(id, name); });
        connect(row->addTool(QStringLiteral("pencil"), m_text(u"edit"), QStringLiteral("editLabel")), &QToolButton::clicked, this,
                [this, id = label.id] { editLabel(id); });
        m_labels->addWidget(row);
    }
}

// Finds a row by the id it was built with, which for mailboxes and labels includes the prefix
// "mailbox-" or "label-row-". Returns null if there is none. The result is valid until the next
// rebuild.
FolderRow *FolderPane::row(const QString &id) const
{
    for (FolderRow *row : findChildren<FolderRow *>())
        if (row->id() == id && !row->isHidden())
            return row;
    return nullptr;
}

// Handles messages dropped on a system or custom folder. ids must not be empty, since the first
// one is selected at the end; dropEvent() sees to that.
void FolderPane::dropOnFolder(const QString &folder, const QStringList &ids)
{
    if (folder == mailfolders::starred) {
        // "Importants" is a view: a message dropped there becomes important.
        for (const QString &id : ids)
            if (const MailMessage *m = m_store.email(id); m && !m->starred)
                m_store.toggleStar(id);
        // The messages stay in their folder, so neither the selected folder nor the selected
        // message changes.
        return;
    }
    // After the move the pane follows the messages: the target folder is opened and the first
    // dropped message selected in it.
    m_store.bulkMove(ids, folder);
    m_store.selectFolder(folder);
    m_store.selectEmail(ids.first());
}

// Switches the label's row to its editor. An editor open for another label is replaced without
// saving.
void FolderPane::editLabel(const QString &id)
{
    m_editingLabel = id;
    refresh();
}

// Deletes after confirmation. The answer can arrive after this method has returned, so the handler
// keeps its own copy of the id.
void FolderPane::deleteCustomFolder(const QString &id, const QString &name)
{
    m_frame.dialogs.confirm(m_text(u"confirmDelete", {{QStringLiteral("name"), name}}), [this, id] { m_store.deleteCustomFolder(id); });
}

void FolderPane::deleteLabel(const QString &id, const QString &name)
{
    m_frame.dialogs.confirm(m_text(u"confirmDelete", {{QStringLiteral("name"), name}}), [this, id] { m_store.deleteLabel(id); });
}

} // namespace mail
