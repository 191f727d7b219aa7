/*
 * Turns the argument list into a CommandLine in one pass, then fills in the data folder if no
 * option gave one. Options with a value accept both "--name value" and "--name=value" through one
 * helper, which moves the loop's index past a value it takes. A later occurrence of an option
 * replaces an earlier one. A missing value is reported in the error field and parsing goes on, so
 * callers have to look at that field.
 */
#include "command_line.h"

#include <QStandardPaths>

namespace {

// Returns true when the argument was this option, even if its value is missing, so the caller
// stops trying other names. For "--route=/documents" the value starts after the name and the
// equals sign, at index 8. A longer name such as "--routes" does not match.
bool takeValue(const QStringList &arguments, qsizetype &i, const QString &name, QString &value, QString &error)
{
    const QString &argument = arguments[i];
    if (argument.startsWith(name + QLatin1Char('='))) {
        value = argument.mid(name.size() + 1);
        return true;
    }
    if (argument != name)
        return false;
    if (i + 1 >= arguments.size()) {
        error = QStringLiteral("%1 needs a value").arg(name);
        return true;
    }
    // i is the caller's loop index: advancing it here keeps the value from being parsed as an
    // argument of its own.
    value = arguments[++i];
    return true;
}

} // namespace

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == QLatin1String("--version"))
            options.version = true;
        else if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            options.help = true;
        else if (takeValue(arguments, i, QStringLiteral("--data-dir"), options.dataDir, options.error)
                 || takeValue(arguments, i, QStringLiteral("--route"), options.route, options.error)
                 || takeValue(arguments, i, QStringLiteral("--screenshot"), options.screenshot, options.error))
            continue;
        // A link of the suite (a shared sheet) opens the page it names.
        else if (argument.startsWith(QLatin1String("nimbeo://app/")))
            options.route = argument.mid(int(QLatin1String("nimbeo://app").size()));
    }
    // Tests for an empty value, not for a missing option, so "--data-dir=" also falls back to the
    // environment and then to the platform's folder.
    if (options.dataDir.isEmpty())
        options.dataDir = qEnvironmentVariable("NIMBEO_DATA_DIR");
    if (options.dataDir.isEmpty())
        options.dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return options;
}

QString CommandLine::helpText()
{
    return QStringLiteral(
        "Usage: nimbeo [options]\n"
        "\n"
        "  --app=ID             open one application at start (writer, sheets, mail …)\n"
        "  --data-dir DIR       keep the suite's data in DIR (also NIMBEO_DATA_DIR)\n"
        "  --route PATH         open PATH after start, for example /documents\n"
        "  nimbeo://app/PATH    open the page a link of the suite names (a shared sheet)\n"
        "  --screenshot FILE    save the window as a PNG once the first page is shown, then exit\n"
        "  --convert-to csv|xlsx [--outdir DIR] FILE...\n"
        "                       convert CSV, XLSX and XLS files without opening a window\n"
        "  --convert-to docx|pdf|md|html|txt [--outdir DIR] FILE...\n"
        "                       convert .docx, .md, .html and .txt documents likewise\n"
        "                       (.pptx presentations to pdf)\n"
        "  --version            print the version\n"
        "  --help               print this help\n");
}
