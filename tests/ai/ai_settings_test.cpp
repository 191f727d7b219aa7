/*
 * Checks the store for the AI model and API key: the model is saved and comes back after a
 * restart, while the key stays in memory and out of the saved text.
 */
#include "suite/frame/model/ai/ai_settings.h"
#include "support/temp_storage.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

TEST(AiSettings, OffersTheThreeModelsSmallFirst)
{
    ASSERT_EQ(frame::aiModels().size(), 3);
    EXPECT_EQ(frame::aiModels().at(0).id, "mistral-small-latest");
    EXPECT_EQ(frame::aiModels().at(2).label, "Mistral Large");
    frame::AiSettingsStore store(nullptr);
    // Without storage or a saved choice, the first model of the list applies.
    EXPECT_EQ(store.model(), "mistral-small-latest");
    EXPECT_TRUE(store.apiKey().isEmpty());
}

TEST(AiSettings, ModelSurvivesARestartAndTheKeyDoesNot)
{
    TempStorage storage;
    {
        frame::AiSettingsStore store(&storage.store());
        store.restore();
        int changes = 0;
        QObject::connect(&store, &frame::PersistedStoreBase::changed, [&] { ++changes; });
        store.setApiKey(QStringLiteral("sk-secret-123"));
        store.setModel(QStringLiteral("mistral-large-latest"));
        // Each setter announces its change, the key's too, although the key is not saved.
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(store.apiKey(), "sk-secret-123");
        EXPECT_FALSE(store.envelopeText().contains("sk-secret-123"));
    }
    frame::AiSettingsStore again(&storage.reopen());
    again.restore();
    EXPECT_EQ(again.model(), "mistral-large-latest");
    EXPECT_TRUE(again.apiKey().isEmpty());
    EXPECT_EQ(*storage.store().get(QStringLiteral("nimbeo-ai-settings")),
              R"({"state":{"model":"mistral-large-latest"},"version":0})");
}

// Fields the store does not know, such as x, survive a rewrite, but apiKey is dropped.
TEST(AiSettings, AKeyFoundInAnOlderSavedTextIsNotWrittenBack)
{
    frame::MemoryKeyValueStore kv;
    kv.set(QStringLiteral("nimbeo-ai-settings"), R"({"state":{"model":"m","apiKey":"old-key","x":1},"version":0})");
    frame::AiSettingsStore store(&kv);
    store.restore();
    EXPECT_TRUE(store.apiKey().isEmpty());
    // Changing the model makes the store write; until then the old text would still stand.
    store.setModel(QStringLiteral("n"));
    const QByteArray saved = *kv.get(QStringLiteral("nimbeo-ai-settings"));
    EXPECT_FALSE(saved.contains("old-key"));
    EXPECT_TRUE(saved.contains("\"x\":1"));
}
