#pragma once
// The body editor of a note: the Writer's editor with what Notes adds on top: the "/"
// command menu, a bubble over selected text, task boxes that tick on a click, colouring
// of code blocks, and images dropped or pasted as embedded data.
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QFont>
#include <optional>

class QFrame;
class QListWidget;

namespace notes {

struct SlashCommand
{
    QString id;
    QString title;
    QString description;
};

class NoteEditor : public richtext::RichTextEditor
{
    Q_OBJECT
public:
    explicit NoteEditor(QWidget *parent = nullptr);

    static const QList<SlashCommand> &slashCommands();
    // The commands whose title or description contains the query (case ignored).
    static QList<SlashCommand> filterCommands(const QString &query);

    bool slashMenuOpen() const;
    QListWidget *slashMenu() const { return m_slashList; }
    QFrame *bubble() const { return m_bubble; }
    void runCommand(const QString &id);

    // Inserts an image file as an embedded data address; false when it is not an image.
    bool insertImageFile(const QString &path);
    bool insertImage(const QImage &image);
    // Ticks or unticks the task item of the block at the position.
    bool toggleTaskAt(int position);

    // Font family ("sans", "serif", "mono"), pixel size and line spacing of the body.
    void setBodyStyle(const QString &font, int pixels, double lineSpacing);

Q_SIGNALS:
    void imageRequested();
    void linkClicked(const QString &href);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateSlashMenu();
    void closeSlashMenu();
    void applySlash(int row);
    void updateBubble();
    void scheduleBodyLook();
    void applyBodyLook();

    QFrame *m_slashFrame = nullptr;
    QListWidget *m_slashList = nullptr;
    int m_slashStart = -1; // position of the "/" while the menu is open
    QFrame *m_bubble = nullptr;
    double m_lineSpacing = 1.6;
    std::optional<QFont> m_bodyFont;
    bool m_lookPending = false;
};

} // namespace notes
