/*
 * Wires the stores and services together through member initializers alone, so an inheriting
 * fixture needs no setup code. The stores share one in-memory storage, and the frame context at
 * the end ties them to the router, dialogs and notifier.
 */
#pragma once
// Everything a page's FrameContext refers to, on in-memory stores, with an open router.
// Page fixtures inherit it so that their own stores can use `storage` and `library`.
#include "suite/frame/model/apps/app_opener.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/library/document_list.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/frame/model/releases/seen_releases.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/pages/launcher/launcher_services.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "support/recording_notifier.h"

// The order of the members matters: they are built from top to bottom and destroyed in reverse.
// storage must stay above the stores that take its address, language above tr, and library and
// router above apps.
struct FrameParts
{
    frame::MemoryKeyValueStore storage;
    frame::DocumentLibrary library{&storage};
    frame::SessionStore session{&storage};
    frame::LanguageStore language{&storage};
    frame::ThemeStore themeStore{&storage};
    frame::Translator tr{language};
    frame::Router router{[] { return true; }};
    frame::Dialogs dialogs;
    frame::LinkOpener links;
    frame::NetworkPolicy network;
    frame::AppOpener apps{library, router};
    frame::LauncherServices launcher;
    QList<frame::DocumentSource> sources;
    RecordingNotifier notifier;
    frame::SeenReleases seen{storage};
    // Last, because it takes the members above; the arguments follow the order FrameContext
    // expects.
    frame::FrameContext frame{library, session, language, themeStore, tr, router, dialogs, links, network, apps, launcher, sources, notifier, seen};
};
