/*
 * Declares one builder function per settings tab. They hand back a plain QWidget, so callers
 * depend on no tab class, and forward declarations suffice for the arguments. No parent is passed,
 * so the caller has to adopt the result and keep the objects passed by reference alive while tabs
 * use them.
 */
#pragma once
// The tabs of "Paramètres Mail". Every control writes its setting at once.
class QWidget;

namespace frame {
struct FrameContext;
}

namespace mail {

class MailSettingsStore;
class MailStore;
class Text;

namespace settingstabs {

QWidget *general(const Text &text, MailSettingsStore &settings);
QWidget *signatures(const Text &text, MailSettingsStore &settings);
QWidget *display(const Text &text, MailSettingsStore &settings);
QWidget *shortcuts(const Text &text, MailSettingsStore &settings);
QWidget *identity(const Text &text, MailSettingsStore &settings);
QWidget *vacation(const Text &text, MailSettingsStore &settings);
QWidget *rules(const Text &text, MailStore &store);
QWidget *labels(frame::FrameContext &frame, const Text &text, MailStore &store);
QWidget *notifications(const Text &text, MailSettingsStore &settings);
QWidget *advanced(frame::FrameContext &frame, const Text &text, MailStore &store, MailSettingsStore &settings);

} // namespace settingstabs

} // namespace mail
