/*
 * Changes the case of the selected text character by character, so that each replaced character
 * keeps its own format, and offers the variants in a menu. The selection is split into blocks, and
 * both blocks and characters are worked through from last to first, because a replacement may be
 * longer than what it replaces. All edits go through one cursor between beginStep() and endStep(),
 * and the selection is put back at the end.
 */
#include "case_menu.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/text_properties.h"

#include <QMenu>
#include <QTextBlock>

namespace writer {

using richtext::CaseChange;

bool changeSelectionCase(richtext::RichTextEditor &editor, CaseChange change)
{
    const QTextCursor selection = editor.textCursor();
    // False means that nothing was attempted; true does not promise that a character really
    // changed.
    if (!selection.hasSelection() || editor.isReadOnly())
        return false;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QList<QTextBlock> blocks;
    // The end is exclusive, so a block that starts exactly there is left out. Blocks flagged as
    // part of a drop cap are skipped.
    for (QTextBlock b = editor.document()->findBlock(start); b.isValid() && b.position() < end; b = b.next())
        if (!b.blockFormat().hasProperty(richtext::props::DropCapPart))
            blocks.prepend(b); // last first: earlier positions stay valid
    QTextCursor step = editor.beginStep(false);
    int grown = 0;
    for (const QTextBlock &block : blocks) {
        const int from = std::max(start, block.position()) - block.position();
        // A block's length counts its separator; the -1 keeps that out of the range, so paragraphs
        // are not joined.
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        const QString text = block.text();
        const QList<QString> changed = richtext::caseChanged(text, from, to, change);
        for (int i = to - 1; i >= from; --i) {
            // The result has one entry per character of the range, counted from its start: with
            // from 4, character 6 is entry 2.
            const QString &now = changed[i - from];
            if (now.size() == 1 && now[0] == text[i])
                continue;
            QTextCursor look(editor.document());
            // charFormat() describes the character before the cursor, so the cursor has to stand
            // after character i to read its format.
            look.setPosition(block.position() + i + 1);
            step.setPosition(block.position() + i);
            step.setPosition(block.position() + i + 1, QTextCursor::KeepAnchor);
            step.insertText(now, look.charFormat());
            grown += int(now.size()) - 1;
        }
    }
    // If one "ß" became "SS", grown is 1 and a selection of 5 to 10 is restored as 5 to 11.
    step.setPosition(start);
    step.setPosition(end + grown, QTextCursor::KeepAnchor);
    editor.endStep(step);
    return true;
}

QMenu *caseMenu(richtext::RichTextEditor &editor, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("writerCaseMenu"));
    const std::pair<const char16_t *, CaseChange> entries[] = {
        {u"caseUpper", CaseChange::Upper},           {u"caseLower", CaseChange::Lower},
        {u"caseWords", CaseChange::WordStarts},      {u"caseToggle", CaseChange::Toggle},
        {u"caseSentences", CaseChange::SentenceStarts}, {u"caseNoAccents", CaseChange::NoAccents}};
    for (const auto &[key, change] : entries) {
        const CaseChange chosen = change;
        // The menu is the action's context and owns it; the editor is held by reference and has to
        // outlive the menu.
        menu->addAction(wt(key), menu, [&editor, chosen] { changeSelectionCase(editor, chosen); });
    }
    return menu;
}

} // namespace writer
