#pragma once
// "Mise en forme conditionnelle": every rule of the sheet, edited as a list and applied
// as a whole; new rules cover the selection.
#include "suite/sheets/model/format_rules.h"

#include <QDialog>

namespace frame {
struct FrameContext;
}

class QLabel;
class QVBoxLayout;

namespace sheets {

class RulesDialog : public QDialog
{
    Q_OBJECT
public:
    RulesDialog(frame::FrameContext &frame, const QList<ConditionalRule> &rules, const CellRange &selection,
                QWidget *parent);
    const QList<ConditionalRule> &rules() const { return m_rules; }
    void addRule();

private:
    void rebuild();
    QWidget *ruleRow(int index);
    QString tr(const char16_t *key) const;

    frame::FrameContext &m_frame;
    QList<ConditionalRule> m_rules;
    CellRange m_selection;
    QVBoxLayout *m_list;
};

} // namespace sheets
