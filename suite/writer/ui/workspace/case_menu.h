#pragma once
// "Changer la casse": the case of the selected text, its formatting kept, as one undo step.
#include "suite/common/richtext/model/case_change.h"

class QMenu;
class QWidget;

namespace richtext {
class RichTextEditor;
}

namespace writer {

bool changeSelectionCase(richtext::RichTextEditor &editor, richtext::CaseChange change);
QMenu *caseMenu(richtext::RichTextEditor &editor, QWidget *parent);

} // namespace writer
