/*
 * Edits the assistant's key and model directly in the settings store. What is typed goes to the
 * store at once, and a click on a model button sets that model; in the other direction, the
 * store's changed signal makes showModel mark the button whose model is current. The store is held
 * by reference and must outlive the widget.
 */
#include "ai_key_area.h"

#include "suite/frame/model/ai/ai_settings.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace frame {

AiKeyArea::AiKeyArea(AiSettingsStore &settings, const QString &keyPlaceholder, QWidget *parent)
    : QWidget(parent), m_settings(settings), m_key(new QLineEdit(settings.apiKey()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_key->setObjectName(QStringLiteral("aiKey"));
    m_key->setEchoMode(QLineEdit::Password);
    m_key->setPlaceholderText(keyPlaceholder);
    layout->addWidget(m_key);
    // textEdited fires for the user's typing but not for setText, so filling the field from code
    // does not write to the store.
    connect(m_key, &QLineEdit::textEdited, this, [this](const QString &key) { m_settings.setApiKey(key); });
    auto *models = new QHBoxLayout;
    for (const AiModel &model : aiModels()) {
        // Removing the shared word can leave a space at the edge of the label, which trimmed takes
        // off.
        auto *button = new QPushButton(QString(model.label).remove(QStringLiteral("Mistral")).trimmed());
        button->setObjectName(QStringLiteral("aiModel_") + model.id);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        models->addWidget(button);
        m_models.append(button);
        // The id is captured by value because the loop variable is gone by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, id = model.id] { m_settings.setModel(id); });
    }
    // The buttons had no parent until now; adding their row to the widget's layout makes this
    // widget their owner.
    layout->addLayout(models);
    // Palette roles, so the buttons follow the light and dark themes without a restyle.
    setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid palette(mid); border-radius: 13px; padding: 4px 9px; }"
                                 "QPushButton:checked { border: 2px solid palette(highlight); color: palette(highlight); font-weight: 600; }"));
    connect(&m_settings, &PersistedStoreBase::changed, this, &AiKeyArea::showModel);
    showModel();
}

void AiKeyArea::showModel()
{
    // Buttons and models are matched by position, so m_models must keep the order and length of
    // aiModels().
    for (qsizetype i = 0; i < m_models.size(); ++i)
        m_models.at(i)->setChecked(aiModels().at(i).id == m_settings.model());
}

} // namespace frame
