#pragma once
// A notifier that shows nothing: it answers the permission question as told and keeps
// every notification it was given.
#include "suite/frame/model/notifications/desktop_notifier.h"

#include <QList>
#include <QPair>
#include <QStringList>

class RecordingNotifier final : public frame::DesktopNotifier
{
public:
    Permission permission() const override { return current; }
    void requestPermission() override
    {
        ++asked;
        current = answer;
    }
    void notify(const QString &title, const QString &body) override { shown.append({title, body}); }
    void notifyTagged(const QString &tag, const QString &title, const QString &body) override
    {
        tags.append(tag);
        notify(title, body);
    }
    void close(const QString &tag) override { closed.append(tag); }

    Permission current = Permission::Undecided;
    Permission answer = Permission::Granted; // what the person says when asked
    int asked = 0;
    QList<QPair<QString, QString>> shown;
    QStringList tags;   // of the tagged ones, in order
    QStringList closed; // tags taken away
};
