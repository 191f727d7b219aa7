#pragma once
// The documents as rows (name, type, modified, a delete button on hover) or as cards.
#include "suite/frame/model/library/document_list.h"

#include <QListView>

namespace frame {

class DocumentListModel;
class Translator;

class DocumentListView : public QListView
{
    Q_OBJECT
public:
    // tr: the words of empty titles and the language of modification times.
    explicit DocumentListView(const Translator &tr, QWidget *parent = nullptr);
    const Translator &translator() const { return m_tr; }

    void setItems(QList<ListedDocument> items);
    void setGrid(bool grid);
    bool isGrid() const { return m_grid; }
    const QList<ListedDocument> &items() const;

    // Where the delete button of a row or card sits.
    QRect deleteButtonRect(const QRect &itemRect) const;

Q_SIGNALS:
    void openRequested(const ListedDocument &item);
    void deleteRequested(const ListedDocument &item);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    const Translator &m_tr;
    DocumentListModel *m_model;
    bool m_grid = false;
};

} // namespace frame
