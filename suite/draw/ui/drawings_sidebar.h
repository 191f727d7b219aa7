#pragma once
// The drawings side bar: every drawing, most recently updated first, with its thumbnail
// on its background colour; double-click renames, the hover button deletes; the count
// and "new drawing" below.
#include <QFrame>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace frame {
class Translator;
} // namespace frame

namespace draw {

class DrawStore;

class DrawingsSidebar : public QFrame
{
    Q_OBJECT
public:
    DrawingsSidebar(DrawStore &store, const frame::Translator &tr, QWidget *parent = nullptr);
    void refresh();
    void retranslate();

Q_SIGNALS:
    void openRequested(const QString &id);
    void deleteRequested(const QString &id);
    void newRequested();

private:
    void rename(const QString &id, QLabel *title);

    DrawStore &m_store;
    const frame::Translator &m_tr;
    QVBoxLayout *m_rows;
    QLabel *m_heading;
    QLabel *m_count;
    QPushButton *m_new;
    QString m_signature;
};

} // namespace draw
