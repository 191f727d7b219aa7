#pragma once
// Writes small ZIP containers for the tests of readers (XLSX parts, hostile archives).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

QByteArray makeZip(const QList<QPair<QString, QByteArray>> &parts);
