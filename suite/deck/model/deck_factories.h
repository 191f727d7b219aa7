#pragma once
// Builders of new elements, slides and decks with every default. Each call draws fresh
// UUIDs, so two calls never share ids.
#include "deck_content.h"

#include <QJsonObject>
#include <QStringList>

namespace deck {

QString newDeckId();

// The text defaults, then `overrides` (element JSON members) laid over them.
SlideElement makeTextElement(const QJsonObject &overrides = {});
SlideElement makeTableElement(int rows = 3, int cols = 3, double x = 100, double y = 100);
SlideElement makeChartElement(double x = 100, double y = 80);
// "rect", "ellipse", "triangle", "arrow" or "star" at 200, 150; `fill` is the theme's accent.
SlideElement makeShapeElement(const QString &kind, const QString &fill);
SlideElement makeImageElement(const QString &src);
SlideElement makeLineElement(bool arrow);
// The "Zone de texte" command's text box in the deck's theme.
SlideElement makeTextBox(const QString &themeId);

// The six layouts, in menu order.
const QStringList &slideLayouts();
// An unknown id gives no elements.
QList<SlideElement> makeLayoutElements(const QString &layoutId);
DeckSlide makeSlide(const QString &layoutId = QStringLiteral("title"));
DeckContent makeDefaultDeckContent();
// What the library gives a new deck document.
QJsonValue defaultDeckContent();

} // namespace deck
