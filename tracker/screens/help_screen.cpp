// The help screen's drawing: a fixed page under its title bar on row 9, or the song message.
#include "tracker/screens/help_screen.h"

#include <string>

#include "common/textui/colour_roles.h"
#include "tracker/screens/help_pages.h"
#include "tracker/shell/status_line.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
constexpr uint8_t kPageFg = colour::kWhite, kPageBg = colour::kBackgroundLight;
constexpr int kTitleRow = 9, kLastRow = 50;

void drawFixedPage(TextScreen& s, int page) {
    const std::vector<std::string>& lines = helpPageLines(page);
    for (size_t i = 0; i < lines.size(); ++i)
        s.writeAt(1, kFixedHelpRowOffset + static_cast<int>(i) + 1, lines[i], kPageFg, kPageBg);
}

void drawMessagePage(TextScreen& s, const Song& song) {
    const MessagePage page = messagePage(song);
    s.writeCentered(MessagePage::kNameRow, page.name, kPageFg, kPageBg);
    s.writeCentered(MessagePage::kComposerRow, page.composer, kPageFg, kPageBg);
    for (const TextSpan& line : page.lines)
        s.writeAt(line.col, line.row, line.text, line.fg, line.bg);
}
} // namespace

// The message page comes straight after a load and keeps row 14 free, so it keeps the status
// line: the load's report (a damaged song, say) stays readable there. The fixed pages cover it.
bool HelpScreen::showsStatusLine() const {
    return app_.editor.helpPage == kSongMessagePage;
}

void HelpScreen::draw() {
    const bool statusLine = showsStatusLine();
    app_.status.setEnabled(statusLine);
    TextScreen& s = app_.screen;
    for (int row = kTitleRow; row <= kLastRow; ++row) {
        if (row == kStatusRow && statusLine && app_.status.ticksLeft() > 0) continue;
        s.fillRow(row, kPageBg, kPageBg);
    }
    if (app_.editor.helpPage == kSongMessagePage)
        drawMessagePage(s, app_.song);
    else
        drawFixedPage(s, app_.editor.helpPage);
}

// A fixed page covers the status row too: the screen that follows must not show its remains
// there. On the message page the row is the status line's, and a report on it stays its time.
void HelpScreen::onLeave() {
    if (app_.screenId != kScreenExit && !showsStatusLine())
        app_.screen.fillRow(kStatusRow, kPageBg, kPageBg);
    app_.status.setEnabled(true);
}

std::unique_ptr<Screen> makeHelpScreen(TrackerApp& app, const ScreenEntry&) {
    return std::make_unique<HelpScreen>(app);
}

} // namespace marvolt
