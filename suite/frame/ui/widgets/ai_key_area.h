#pragma once
// The key and model of an assistant panel ("Configurer l'IA"): the key in a hidden field,
// held by the AI settings for the run only, and one button per model.
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace frame {

class AiSettingsStore;

class AiKeyArea : public QWidget
{
public:
    AiKeyArea(AiSettingsStore &settings, const QString &keyPlaceholder, QWidget *parent = nullptr);

    QLineEdit *keyField() const { return m_key; }
    const QList<QPushButton *> &modelButtons() const { return m_models; }

private:
    void showModel();

    AiSettingsStore &m_settings;
    QLineEdit *m_key;
    QList<QPushButton *> m_models;
};

} // namespace frame
