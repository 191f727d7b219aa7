#pragma once
// Where a page asks the user for a file to read or a place to write one. Tests answer
// instead of a person by replacing the functions.
#include <QString>
#include <functional>

class QWidget;

namespace frame {

struct FileChoosers
{
    // The path to write, from the suggested file name; empty when the user cancels.
    std::function<QString(QWidget *parent, const QString &suggestedName)> save;
    // The file to read; empty when the user cancels.
    std::function<QString(QWidget *parent, const QString &filter)> open;
};

// The system's file dialogs, in the Documents folder, until replaced.
FileChoosers &fileChoosers();

} // namespace frame
