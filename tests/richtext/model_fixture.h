#pragma once
// The document that uses every node, mark and attribute of the schema.
#include "suite/common/richtext/model/node.h"

#include <QFile>
#include <QJsonDocument>

inline QJsonObject everyTypeJson()
{
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/every_type.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline richtext::Node everyTypeDocument() { return *richtext::nodeFromJson(everyTypeJson()).node; }
