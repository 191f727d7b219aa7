#pragma once
// "Validation de données": the rule of the active cell — none, a list, a number within
// limits or text — with an optional message.
#include "suite/sheets/model/cell_validation.h"

#include <QDialog>
#include <optional>

namespace frame {
struct FrameContext;
}

class QButtonGroup;
class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace sheets {

class ValidationDialog : public QDialog
{
    Q_OBJECT
public:
    ValidationDialog(frame::FrameContext &frame, const QString &address, const std::optional<CellValidation> &current,
                     QWidget *parent);
    // What "Appliquer" stores; nullopt for "Aucune" (the rule goes).
    std::optional<CellValidation> rule() const;
    void chooseType(const QString &type);

private:
    void refresh();

    std::optional<CellValidation> m_current;
    QButtonGroup *m_types;
    QWidget *m_listPart;
    QWidget *m_numberPart;
    QWidget *m_messagePart;
    QLineEdit *m_values;
    QHBoxLayout *m_chips;
    QLineEdit *m_min;
    QLineEdit *m_max;
    QLineEdit *m_message;
};

} // namespace sheets
