/*
 * Packs part of a sheet into the text of a link and rebuilds a sheet from such text. Writing goes
 * from JSON to percent encoding to base64, and reading undoes these in reverse order, so the two
 * must change together. On the way back, the shape of each field used is checked before
 * Sheet::fromJson sees it, and one bad entry rejects the whole payload.
 */
#include "share_link.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace sheets {
namespace {

const QLatin1StringView kMarker("#share=");

bool isObjectOf(const QJsonValue &value, bool (*valid)(const QString &key, const QJsonValue &value))
{
    // An absent field is accepted, since a link need not carry each one.
    if (value.isUndefined())
        return true;
    if (!value.isObject())
        return false;
    const QJsonObject object = value.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it)
        if (!valid(it.key(), it.value()))
            return false;
    return true;
}

bool validCell(const QString &key, const QJsonValue &value)
{
    return parseAddress(key) && value.isObject() && value.toObject().value(QLatin1String("raw")).isString();
}

bool validSize(const QString &key, const QJsonValue &value)
{
    bool ok = false;
    // JSON keys are texts, so an index must parse entirely as an integer: "3" passes, "3a" does
    // not.
    key.toInt(&ok);
    return ok && value.isDouble();
}

bool validMerge(const QString &key, const QJsonValue &value)
{
    const QJsonObject span = value.toObject();
    return parseAddress(key) && value.isObject() && span.value(QLatin1String("rowSpan")).isDouble()
           && span.value(QLatin1String("colSpan")).isDouble();
}

} // namespace

QString sheetPageAddress(const QString &documentId) { return QStringLiteral("nimbeo://app/sheets/") + documentId; }

QString shareLink(const QString &pageAddress, const Sheet &sheet)
{
    const QJsonObject full = sheet.toJson();
    QJsonObject shared;
    // Only these five fields leave the sheet; its id and other settings stay out of the link.
    for (const char *field : {"name", "cells", "colWidths", "rowHeights", "merges"})
        shared.insert(QLatin1String(field), full.value(QLatin1String(field)));
    const QByteArray json = QJsonDocument(shared).toJson(QJsonDocument::Compact);
    // The URI component encoding: everything but letters, digits and -_.!~*'() escaped.
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromUtf8(json), "!~*'()");
    // Percent encoding comes first, so base64 sees plain ASCII: an "é" goes in as "%C3%A9".
    return pageAddress + kMarker + QString::fromLatin1(encoded.toBase64());
}

QString sharePayload(QStringView linkOrRoute)
{
    const qsizetype at = linkOrRoute.indexOf(kMarker);
    // Null without a marker, empty with nothing after it; decodeSharedSheet turns down both.
    return at < 0 ? QString() : linkOrRoute.sliced(at + kMarker.size()).toString();
}

std::optional<Sheet> decodeSharedSheet(QStringView payload)
{
    // Checked first, so an overlong text is not decoded at all.
    if (payload.isEmpty() || payload.size() > kMaxShareLinkLength)
        return std::nullopt;
    // By default Qt skips characters outside the alphabet; this option makes them an error.
    const auto base64 = QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!base64)
        return std::nullopt;
    const QByteArray json = QByteArray::fromPercentEncoding(*base64);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue name = object.value(QLatin1String("name"));
    if (!(name.isUndefined() || name.isString()) || !isObjectOf(object.value(QLatin1String("cells")), validCell)
        || !isObjectOf(object.value(QLatin1String("colWidths")), validSize)
        || !isObjectOf(object.value(QLatin1String("rowHeights")), validSize)
        || !isObjectOf(object.value(QLatin1String("merges")), validMerge))
        return std::nullopt;
    // Copies just the checked fields, so anything else in the payload is dropped. The name is
    // handled separately below.
    QJsonObject kept;
    for (const char *field : {"cells", "colWidths", "rowHeights", "merges"})
        if (object.contains(QLatin1String(field)))
            kept.insert(QLatin1String(field), object.value(QLatin1String(field)));
    Sheet sheet = Sheet::fromJson(kept);
    const QString sheetName = name.toString().trimmed();
    // A missing or blank name gets the fallback, and a long one is cut to 100 UTF-16 units.
    sheet.name = sheetName.isEmpty() ? QStringLiteral("Partagée") : sheetName.left(100);
    // The id comes from a newly created sheet, not from the link.
    sheet.id = Sheet::create().id;
    return sheet;
}

} // namespace sheets
