#pragma once
// "Propriétés": the controls for what is selected. Every edit applies to every selected
// element at once, as one undo step.
#include "suite/board/model/board_rules.h"

#include <QFrame>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace board {

class BoardsStore;

class BoardProperties : public QFrame
{
    Q_OBJECT
public:
    using Text = std::function<QString(QStringView key)>;
    BoardProperties(BoardsStore &store, QString boardId, Text text, QWidget *parent = nullptr);

    void refresh();
    // The style clipboard, shared with the context menu.
    void copyStyle(const QString &elementId);
    void pasteStyle(const QStringList &targets);
    bool hasCopiedStyle() const { return m_style.has_value(); }

Q_SIGNALS:
    void deleteRequested();

private:
    void build();
    void addConnectorControls(const BoardConnector &c);
    void addElementControls(const BoardElement &first, const QStringList &elements);
    void addCommonControls(const BoardElement &first, const QStringList &elements);
    void editAll(const QStringList &ids, const std::function<void(BoardElement &)> &patch);
    QWidget *colourRow(const QString &current, const std::function<void(const QString &)> &pick, const QString &name);

    BoardsStore &m_store;
    QString m_boardId;
    Text m_text;
    QVBoxLayout *m_body;
    QString m_shown;
    std::optional<ElementStyle> m_style;
};

} // namespace board
