#pragma once
// A deck as a PDF document: one 960 × 540 point page per slide, drawn by the slide painter,
// so text and shapes stay text and lines and pictures keep their own resolution.
#include "suite/deck/model/deck_content.h"

#include <QByteArray>
#include <optional>

namespace deck {

// nullopt when the document cannot be written.
std::optional<QByteArray> deckPdf(const DeckContent &content, const QString &title);
// The deck's title made safe for a file name, or "presentation", with ".pdf".
QString pdfFileName(const QString &title);

} // namespace deck
