/*
 * Reads a conversion command line into a Request, writes one back for a subset of the files, and
 * prepares the output folder. parse() goes through the arguments once, letting optionValue()
 * consume an option together with its value; what is neither an option nor the "--" marker becomes
 * a file. Index 0 is the program name and is skipped.
 */
#include "conversion_request.h"

namespace conversion {
namespace {

const QLatin1StringView kConvertTo("--convert-to");
const QLatin1StringView kOutdir("--outdir");

// "--name value" or "--name=value"; false when the argument is not this option.
bool optionValue(const QStringList &arguments, qsizetype &i, QLatin1StringView name, QString &value, bool &missing)
{
    const QString &argument = arguments[i];
    // The "=" must follow the name directly, so "--outdirx" is not taken for "--outdir".
    if (argument.startsWith(name) && argument.size() > name.size() && argument[name.size()] == u'=') {
        value = argument.sliced(name.size() + 1);
        return true;
    }
    if (argument != name)
        return false;
    // Returning true with `missing` set lets parse() report the absent value instead of an unknown
    // option.
    if (i + 1 >= arguments.size()) {
        missing = true;
        return true;
    }
    // Moves the caller's index too, so the value is not read again as a file name.
    value = arguments[++i];
    return true;
}

} // namespace

QString usage() { return QStringLiteral("usage: nimbeo --convert-to FORMAT [--outdir DIR] FILE..."); }

bool isRequest(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (arguments[i] == kConvertTo || arguments[i].startsWith(kConvertTo + QLatin1Char('=')))
            return true;
    return false;
}

std::optional<Request> parse(const QStringList &arguments, QString &error)
{
    // The format stays empty when the option is absent; isRequest() is the check for its presence.
    // A repeated option overwrites the earlier value.
    Request request;
    bool onlyFiles = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        bool missing = false;
        if (!onlyFiles && argument == QLatin1String("--")) {
            onlyFiles = true;
        } else if (!onlyFiles && optionValue(arguments, i, kConvertTo, request.format, missing)) {
            if (missing) {
                error = QStringLiteral("--convert-to needs a format");
                return std::nullopt;
            }
        } else if (!onlyFiles && optionValue(arguments, i, kOutdir, request.outdir, missing)) {
            if (missing) {
                error = QStringLiteral("--outdir needs a folder");
                return std::nullopt;
            }
        } else if (!onlyFiles && argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            error = QStringLiteral("unknown option %1 for --convert-to").arg(argument);
            return std::nullopt;
        } else {
            // A lone "-" also counts as a file, and so does everything after "--".
            request.files.append(argument);
        }
    }
    if (request.files.isEmpty()) {
        error = QStringLiteral("no file to convert");
        return std::nullopt;
    }
    return request;
}

QStringList argumentsFor(const Request &request, const QStringList &files, const QString &program)
{
    QStringList arguments{program, kConvertTo, request.format};
    if (!request.outdir.isEmpty())
        arguments << kOutdir << request.outdir;
    // The "--" keeps a file name that begins with a dash from being parsed as an option when
    // parse() reads this list.
    return arguments << QStringLiteral("--") << files;
}

std::optional<QDir> outputFolder(const Request &request, QTextStream &err)
{
    const QDir target(request.outdir.isEmpty() ? QDir::currentPath() : request.outdir);
    // mkpath() creates missing parent folders as well, and an existing folder is used as it is.
    if (!target.exists() && !QDir().mkpath(target.absolutePath())) {
        err << "nimbeo: cannot create the folder " << target.absolutePath() << '\n';
        return std::nullopt;
    }
    return target;
}

} // namespace conversion
