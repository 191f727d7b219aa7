/*
 * Settings section for the AI key and the default model, both held in an AiSettingsStore. The two
 * are saved differently: a click on a model is stored at once, while the key is written only by
 * the save button. The store's changed signal leads back to refreshModel(), which keeps the model
 * buttons in step with the stored choice.
 */
#include "settings_sections.h"
#include "settings_widgets.h"

#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "suite/frame/ui/theme/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace frame {

namespace {

const char *const kConsole = "https://console.mistral.ai/api-keys";

} // namespace

AiSection::AiSection(FrameContext &frame, AiSettingsStore &ai, QWidget *parent)
    : QWidget(parent)
    , m_frame(frame)
    , m_ai(ai)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    auto *title = new QLabel(frame.tr(u"settings", u"aiTitle"));
    title->setProperty("role", "title");
    layout->addWidget(title);
    layout->addWidget(settings::muted(frame.tr(u"settings", u"aiText")));

    QVBoxLayout *keyCard = nullptr;
    // card() hands back the layout to fill through its argument, so this call has to come before
    // any use of keyCard.
    layout->addWidget(settings::card(keyCard));
    keyCard->addWidget(settings::fieldLabel(frame.tr(u"settings", u"apiKey")));
    m_key = new QLineEdit(ai.apiKey());
    m_key->setObjectName(QStringLiteral("ai-key"));
    m_key->setPlaceholderText(QStringLiteral("sk-…"));
    settings::addEyeButton(m_key);
    keyCard->addWidget(m_key);
    auto *below = new QHBoxLayout;
    below->addWidget(settings::muted(frame.tr(u"settings", u"apiKeyStored")), 1);
    auto *getKey = new QPushButton(frame.tr(u"settings", u"getKey"));
    getKey->setObjectName(QStringLiteral("ai-get-key"));
    getKey->setProperty("role", "link");
    getKey->setCursor(Qt::PointingHandCursor);
    connect(getKey, &QPushButton::clicked, this, [this] { m_frame.links.open(QUrl(QLatin1String(kConsole))); });
    below->addWidget(getKey);
    keyCard->addLayout(below);

    keyCard->addSpacing(10);
    keyCard->addWidget(settings::fieldLabel(frame.tr(u"settings", u"defaultModel")));
    for (const AiModel &model : aiModels()) {
        auto *choice = new QPushButton;
        choice->setObjectName(QStringLiteral("ai-model-") + model.id);
        // refreshModel() compares this property with the stored model, so it must hold the same id
        // that setModel() receives below.
        choice->setProperty("modelId", model.id);
        choice->setCheckable(true);
        choice->setCursor(Qt::PointingHandCursor);
        // A push button takes its size hint from its own text and icon, not from a layout placed
        // on it, so room for the two labels is reserved by hand.
        choice->setMinimumHeight(58);
        auto *words = new QVBoxLayout(choice);
        words->setContentsMargins(14, 8, 14, 8);
        words->setSpacing(2);
        auto *label = new QLabel(model.label);
        label->setStyleSheet(QStringLiteral("font-weight: 600; background: transparent;"));
        // Without this, the labels lying over the button could take the mouse events meant for it;
        // the description needs the same.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        QLabel *description = settings::muted(model.description);
        description->setStyleSheet(QStringLiteral("background: transparent; font-size: 12px;"));
        description->setAttribute(Qt::WA_TransparentForMouseEvents);
        words->addWidget(label);
        words->addWidget(description);
        choice->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border-radius: 10px; }"
                                             "QPushButton:checked { border: 2px solid %1; }")
                                  .arg(theme::accent().name()));
        // The buttons are not in an exclusive group, so a click unchecks the button that was
        // already selected and leaves the previous one checked. Calling refreshModel() after
        // setModel() corrects both cases. The id is copied because the lambda outlives the loop.
        connect(choice, &QPushButton::clicked, this, [this, id = model.id] {
            m_ai.setModel(id);
            refreshModel();
        });
        m_models.append(choice);
        keyCard->addWidget(choice);
    }

    keyCard->addSpacing(6);
    auto *save = new QPushButton(frame.tr(u"settings", u"saveKey"));
    save->setObjectName(QStringLiteral("ai-save-key"));
    save->setProperty("role", "primary");
    save->setCursor(Qt::PointingHandCursor);
    save->setMinimumWidth(160);
    connect(save, &QPushButton::clicked, this, [this, save] {
        // Trimming drops spaces or line ends picked up when a key is pasted. An empty field is
        // passed on as an empty key.
        m_ai.setApiKey(m_key->text().trimmed());
        settings::flashButton(save, m_frame.tr(u"settings", u"saved"), m_frame.tr(u"settings", u"saveKey"), 2000);
    });
    keyCard->addWidget(save, 0, Qt::AlignLeft);
    layout->addStretch();

    refreshModel();
    // Only the model buttons follow the store. The key field is read once above, so a change
    // elsewhere does not overwrite what is being typed.
    connect(&ai, &PersistedStoreBase::changed, this, &AiSection::refreshModel);
}

// Checks the button whose id equals the stored model; if none matches, all end up unchecked.
// setChecked() does not emit clicked, so this cannot call setModel() again.
void AiSection::refreshModel()
{
    for (QPushButton *choice : std::as_const(m_models))
        choice->setChecked(choice->property("modelId").toString() == m_ai.model());
}

} // namespace frame
