#pragma once
// The document that uses every node, mark and attribute of the schema.
#include "suite/writer/model/node.h"

#include <QFile>
#include <QJsonDocument>

inline QJsonObject everyTypeJson()
{
    QFile file(QStringLiteral(WRITER_FIXTURES "/every_type.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline writer::Node everyTypeDocument() { return *writer::nodeFromJson(everyTypeJson()).node; }
