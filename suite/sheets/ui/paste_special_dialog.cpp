/*
 * Asks which part of the copied cells to paste, as one radio button per PasteMode with a muted
 * hint below it. The numeric value of the mode serves as the button's id in the group, so mode()
 * and setMode() convert between the two without a table. The caller reads mode() once the dialog
 * is accepted.
 */
#include "paste_special_dialog.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sheets {

PasteSpecialDialog::PasteSpecialDialog(frame::FrameContext &frame, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("sheetsPasteSpecial"));
    setWindowTitle(frame.tr(u"sheets", u"pasteSpecial"));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(frame.tr(u"sheets", u"pasteSpecial"));
    title->setProperty("role", "heading");
    layout->addWidget(title);
    m_choices = new QButtonGroup(this);
    // Each key does three jobs: pasteAll is the label's translation key, pasteAllHint the
    // description's, and sheetsPaste_pasteAll the object name. Renaming a key therefore means
    // changing the translations too.
    const std::pair<PasteMode, const char16_t *> choices[] = {
        {PasteMode::All, u"pasteAll"}, {PasteMode::Values, u"pasteValues"},
        {PasteMode::Formulas, u"pasteFormulas"}, {PasteMode::Format, u"pasteFormat"}};
    for (const auto &[mode, key] : choices) {
        auto *choice = new QRadioButton(frame.tr(u"sheets", QStringView(key)));
        choice->setObjectName(QStringLiteral("sheetsPaste_") + QString::fromUtf16(key));
        auto *description = new QLabel(frame.tr(u"sheets", QString::fromUtf16(key) + QStringLiteral("Hint")));
        description->setProperty("role", "muted");
        description->setContentsMargins(24, 0, 0, 6);
        m_choices->addButton(choice, int(mode));
        layout->addWidget(choice);
        layout->addWidget(description);
    }
    // One button is checked from the start and the group is exclusive, so checkedId() does not
    // return -1 and mode() has a real mode to cast.
    m_choices->button(int(PasteMode::All))->setChecked(true);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(frame.tr(u"common", u"cancel"), QDialogButtonBox::RejectRole);
    QPushButton *paste = buttons->addButton(frame.tr(u"sheets", u"paste"), QDialogButtonBox::AcceptRole);
    paste->setObjectName(QStringLiteral("sheetsPasteConfirm"));
    paste->setProperty("role", "primary");
    paste->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

PasteMode PasteSpecialDialog::mode() const { return PasteMode(m_choices->checkedId()); }

// The mode has to be one of those listed in the constructor, since button() returns null for an id
// it does not know.
void PasteSpecialDialog::setMode(PasteMode mode) { m_choices->button(int(mode))->setChecked(true); }

} // namespace sheets
