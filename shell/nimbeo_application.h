#pragma once
#include <QApplication>

// Catches a store write that the storage refused, wherever a user action caused it: the
// change stays on screen and the user is told it is not saved, instead of the program ending.
class NimbeoApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
