#pragma once
// Pieces the Forms pages share: labels, icons, colours and the file choosers tests answer.
#include "suite/frame/model/i18n/translations.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace forms {

// An entry of the "forms" section of the translation table.
QString text(const frame::Translator &tr, QStringView key, const frame::TemplateArgs &args = {});
// A map entry of that section ("types" → the palette label of a field type…).
QString textOf(const frame::Translator &tr, QStringView map, QStringView member);

QLabel *mutedLabel(const QString &text);
QLabel *headingLabel(const QString &text, int pixelSize = 16);
QIcon icon(const QString &name, const QColor &colour = {});
QPushButton *iconButton(const QString &iconName, const QString &tip, const QString &objectName);
// A filled button in the colour with white text and the given corner radius.
QPushButton *filledButton(const QString &text, const QColor &colour, int radius = 10);
QColor hexColor(const QString &hex, const QColor &fallback = QColor(0x06, 0xb6, 0xd4));
// File-name patterns of an accept list ("image/*" → "*.png *.jpg …").
QStringList acceptPatterns(const QString &accept);

// Where an export is saved and which file an import reads; tests install their own.
using SaveChooser = std::function<QString(QWidget *parent, const QString &defaultName)>;
using OpenChooser = std::function<QString(QWidget *parent, const QString &filter)>;
SaveChooser &saveChooser();
OpenChooser &openChooser();

} // namespace forms
