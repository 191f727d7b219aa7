#pragma once
// The headless conversion's command line: nimbeo --convert-to FORMAT [--outdir DIR] FILE...
// Each application that converts reads its request here and writes its own files.
#include <QDir>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace conversion {

struct Request
{
    QString format;
    QString outdir; // empty: the current folder
    QStringList files;
};

QString usage(); // "usage: nimbeo --convert-to FORMAT [--outdir DIR] FILE..."
// Whether the command line asks for a conversion (program name first, as in argv).
bool isRequest(const QStringList &arguments);
// The request, or nullopt with why in `error` (a malformed command line: exit status 2).
std::optional<Request> parse(const QStringList &arguments, QString &error);
// The command line of the same request for only some of its files (program name first).
QStringList argumentsFor(const Request &request, const QStringList &files, const QString &program);
// The output folder, created when missing; nullopt after telling err why not.
std::optional<QDir> outputFolder(const Request &request, QTextStream &err);

} // namespace conversion
