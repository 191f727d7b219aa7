#pragma once
// A Writer document as a PDF file, through the same pagination as printing: the document's
// paper, orientation, margins, header, footer and page numbers. The file is written whole
// or not at all.
#include "document_paginator.h"
#include "suite/common/richtext/model/node.h"

#include <QByteArray>
#include <optional>

class QTextDocument;

namespace writer {

std::optional<QByteArray> pdfBytes(const QTextDocument &doc, const PrintSetup &setup);
// A tree alone (the command line): laid out as the page lays it out for its settings.
std::optional<QByteArray> pdfBytes(const richtext::Node &tree, const PrintSetup &setup);

} // namespace writer
