#pragma once
// A notifier that shows nothing: it answers the permission question as told and keeps
// every notification it was given.
#include "suite/frame/model/notifications/desktop_notifier.h"

#include <QList>
#include <QPair>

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

    Permission current = Permission::Undecided;
    Permission answer = Permission::Granted; // what the person says when asked
    int asked = 0;
    QList<QPair<QString, QString>> shown;
};
