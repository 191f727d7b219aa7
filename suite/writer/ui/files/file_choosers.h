#pragma once
// Where the Writer's imports and exports ask the user for a file. Tests answer instead.
#include <QString>
#include <functional>

class QWidget;

namespace writer {

struct FileChoosers
{
    // The path to write, from the suggested file name; empty when the user cancels.
    std::function<QString(QWidget *parent, const QString &suggestedName)> save;
    // The file to read; empty when the user cancels.
    std::function<QString(QWidget *parent, const QString &filter)> open;
};

// The system's file dialogs, in the Documents folder, until replaced.
FileChoosers &fileChoosers();

} // namespace writer
