#pragma once
// The builder: the field palette, the canvas of field cards and the properties of the
// selected field. Fields are added by a click or by dragging a palette entry onto the
// canvas; cards are reordered by dragging their handle or with Alt+Up and Alt+Down.
#include <QFrame>
#include <QPointer>

class QLabel;
namespace frame { class Translator; }
class QLineEdit;
class QScrollArea;
class QVBoxLayout;

namespace forms {

class FieldProperties;
class FormsStore;
class FieldCard;
struct Form;
struct FormField;

class FormBuilder : public QWidget
{
    Q_OBJECT
public:
    FormBuilder(FormsStore &store, const frame::Translator &tr, QWidget *parent = nullptr);

    void setFormId(const QString &formId);
    QWidget *paletteEntry(const QString &type) const;
    QWidget *canvas() const { return m_canvas; }
    QList<FieldCard *> cards() const { return m_cards; }
    FieldProperties *properties() const { return m_properties; }
    // A narrow window shows the canvas alone, without palette and properties.
    void setNarrow(bool narrow);

    // Where a drop at this canvas position inserts: the index among the cards.
    int insertionIndex(QPoint canvasPos) const;
    // A palette entry or a card released over the canvas at this global position.
    void dropType(const QString &type, QPoint globalPos);
    void dropCard(const QString &fieldId, QPoint globalPos);
    void moveCard(const QString &fieldId, int delta);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPalette();
    void refresh();
    void syncCards(const Form &form);
    FieldCard *buildCard(const FormField &field, bool selected);
    void showDropLine(QPoint globalPos);

    FormsStore &m_store;
    const frame::Translator &m_tr;
    QString m_formId;
    QHash<QString, QWidget *> m_paletteEntries;
    QWidget *m_palette = nullptr;
    QWidget *m_propertiesHost = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_description = nullptr;
    QWidget *m_canvas = nullptr;
    QVBoxLayout *m_cardsLayout = nullptr;
    QLabel *m_empty = nullptr;
    QFrame *m_dropLine = nullptr;
    QScrollArea *m_canvasScroll = nullptr;
    QList<FieldCard *> m_cards;
    FieldProperties *m_properties = nullptr;

    friend class DragSource;
};

// A card of the canvas: handle, type icon, label, badges and the edit and delete buttons.
class FieldCard : public QFrame
{
    Q_OBJECT
public:
    FieldCard(const QString &fieldId, QWidget *parent = nullptr);
    const QString &fieldId() const { return m_fieldId; }
    QWidget *handle() const { return m_handle; }
    void setHandle(QWidget *handle) { m_handle = handle; }
    const QString &signature() const { return m_signature; }
    void setSignature(const QString &signature) { m_signature = signature; }

private:
    QString m_fieldId;
    QString m_signature;
    QWidget *m_handle = nullptr;
};

} // namespace forms
