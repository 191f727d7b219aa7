/*
 * Produces the style sheet for the meeting pages as one string, with theme colours put into
 * numbered places in a fixed text. The colours are read during the call, so the result does not
 * follow a later theme change and has to be requested and set again. Widgets are matched by object
 * name and by dynamic properties, which means that the text and the widget code must agree on
 * these strings.
 */
#include "video_look.h"

#include "suite/frame/ui/theme/theme.h"

namespace meetings {

QString videoStyleSheet()
{
    const bool dark = frame::theme::isDark();
    // Turns the name of a palette step into colour text of the form #rrggbb, which a style sheet
    // can take directly.
    const auto c = [](const char *step) { return frame::theme::step(step).name(); };
    const QString surface = frame::theme::surface().name(), border = frame::theme::border().name(), muted = frame::theme::mutedText().name(),
                  text = frame::theme::text().name(), page = frame::theme::background().name();
    // The accent and the teal use the same steps in both palettes. The soft accent lies behind
    // selected items, so it switches ends: the dark step 950 in the dark theme, the light step 50
    // otherwise.
    const QString accent = c("sky-500"), accentSoft = dark ? c("sky-950") : c("sky-50"), teal = c("teal-500");
    const QString card = dark ? c("slate-900") : QStringLiteral("#ffffff");
    // Colours written out in the text, mainly for the meeting stage, stay the same in both themes;
    // only the numbered ones change. Where two rules match with equal weight the later one wins,
    // so their order matters: #emptyMark first shares a radius of 8px with #videoMark and then
    // gets 36px, and #noServerHint ends up with #94a3b8 instead of the muted colour. A misspelt
    // object name causes no error, as the rule simply matches nothing.
    QString sheet = QStringLiteral(
        "#videoHeader, #roomsColumn { background:%1; }"
        "#videoHeader { border-bottom:1px solid %2; }"
        "#roomsColumn { border-right:1px solid %2; }"
        "#videoMark, #emptyMark { border-radius:8px; background:qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 %7, stop:1 %8); }"
        "#emptyMark { border-radius:36px; }"
        "#videoViews, #recordingsView, #prejoinView, #recordingsGrid { background:%4; } #roomsScroll, #roomsList { background:%1; border:none; }"
        "#roomsTitle { font-size:15px; font-weight:600; }"
        "#newRoom { border:none; border-radius:8px; background:%7; }"
        "#newRoom:hover { background:%8; }"
        "#roomRow { border-radius:10px; }"
        "#roomRow:hover { background:%9; }"
        "#roomRow[active=\"true\"] { background:%10; border:1px solid %7; }"
        "#roomName { font-weight:600; }"
        "#roomCode, #noRooms, #emptyHint, #prejoinSubtitle, #sourceHint, #recordingMeta, #notesFooter, #chatEmpty, #transcriptEmpty,"
        " #speechUnsupported, #noServerHint { color:%3; }"
        "#roomCode { font-family:monospace; font-size:11px; }"
        "#invitationBox { background:%10; border:1px solid %2; border-radius:12px; }"
        "#invitationTitle { font-weight:600; }"
        "#invitationCode { font-family:monospace; font-size:15px; font-weight:600; color:%7; }"
        "#invitationLink { color:%3; font-size:11px; }"
        "#recordingsButton { text-align:left; padding:8px 10px; border-radius:10px; border:1px solid %2; background:transparent; }"
        "#recordingsButton[active=\"true\"] { background:%10; border-color:%7; }"
        "#viewTitle { font-size:20px; font-weight:700; }"
        "#emptyTitle { font-size:17px; font-weight:600; }"
        "#prejoinCard, #recordingCard { background:%5; border:1px solid %2; border-radius:16px; }"
        "#prejoinRoomName { font-size:22px; font-weight:700; }"
        "#sourceCard { text-align:left; border:1px solid %2; border-radius:12px; background:%5; }"
        "#sourceCard:hover { border-color:%7; }"
        "#sourceCard:checked { border:2px solid %7; background:%10; }"
        "#sourceTitle { font-weight:600; }"
        "#joinMeeting, #joinAsGuest { color:white; font-size:15px; font-weight:600; border:none; border-radius:12px;"
        " background:qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 %7, stop:1 %8); }"
        "#joinMeeting:hover, #joinAsGuest:hover { background:%7; }"
        "#joinAsGuest:disabled { background:%3; }"
        "#lastNotes { background:%9; border-radius:10px; }"
        "#lastNotesTitle { font-weight:600; font-size:12px; color:%3; }"
        "#cameraPreview { background:#020617; border:1px solid %2; border-radius:18px; }"
        "#previewUnavailable { color:#94a3b8; }"
        "#prejoinClock { color:white; background:rgba(15,23,42,0.55); border-radius:8px; padding:4px 10px; }"
        "#deviceSettings { background:rgba(15,23,42,0.55); border:none; border-radius:8px; padding:6px; }"
        "#meetingArea, #meetingStage, #noServerNotice, #meetingWebView { background:#0b1220; }"
        "#meetingBar { background:#0f172a; border-bottom:1px solid #1e293b; }"
        "#meetingRoomName { color:white; font-weight:600; font-size:14px; }"
        "#meetingElapsed { color:#cbd5e1; font-family:monospace; background:#1e293b; border-radius:6px; padding:2px 8px; }"
        "#liveDot { color:#ef4444; }"
        "#noServerTitle { color:white; font-size:17px; font-weight:600; }"
        "#noServerHint { color:#94a3b8; }"
        "QPushButton[role=\"meetingControl\"] { color:white; background:#1e293b; border:1px solid #334155; border-radius:10px; padding:4px 12px; }"
        "QPushButton[role=\"meetingControl\"]:hover { background:#334155; }"
        "QPushButton[role=\"meetingControl\"][open=\"true\"] { background:%7; border-color:%7; }"
        "QPushButton[role=\"meetingLeave\"] { color:white; background:#dc2626; border:none; border-radius:10px; padding:4px 14px; }"
        "QPushButton[role=\"meetingLeave\"]:hover { background:#b91c1c; }"
        "QPushButton#openChat[badged=\"true\"] { padding-right:34px; }"
        "#chatBadge { color:white; background:#ef4444; border-radius:9px; font-size:10px; font-weight:700; padding:0 4px; }"
        "#handBanner { color:#451a03; background:#fbbf24; padding:6px; font-weight:600; }"
        "#meetingSide { background:%5; border-left:1px solid %2; }"
        "#chatPanel, #notesPanel, #transcriptPanel, #chatLines, #transcriptLines { background:%5; }"
        "#panelTitle { font-weight:600; font-size:14px; }"
        "#transcriptLive { color:#ef4444; font-weight:600; }"
        "#chatLine, #transcriptGroup, #transcriptInterim { color:%6; }");
    // The first arg() takes nine values at once and fills %1 to %9 in this order; the second fills
    // the remaining %10. Values go to the lowest numbers present in the text, not to fixed ones,
    // so each number must stay in use. If the only rule with %6 were removed, the text colour
    // would land in %7, the accent in %8, and so on. A new colour needs the next number and a
    // further value at the end.
    return sheet.arg(surface, border, muted, page, card, text, accent, teal, dark ? c("slate-800") : c("slate-100"))
        .arg(accentSoft);
}

} // namespace meetings
