// The song browser ("Retrieve song", ScreenId 7): the song directory's files in three columns,
// and the load of one of them.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "common/textui/screen.h"
#include "tracker/screens/song_browser_view.h"
#include "tracker/screens/song_list.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class SongBrowserScreen : public Screen {
  public:
    explicit SongBrowserScreen(TrackerApp& app);

    void draw() override;
    Next onKey(Key key) override;
    void onIdle() override;
    void onLeave() override;
    bool endedByItself() const override { return ended_; }

  private:
    // Enter on the cursor entry; true when the browser ends.
    bool loadCursorEntry();
    // The erase question and the backup of the song in memory; false to load nothing.
    bool mayReplaceSong();
    void drawList();

    TrackerApp& app_;
    std::optional<SongScan> scan_;
    ColumnListView view_ = songBrowserView(0);
    bool ended_ = false;
};

std::unique_ptr<Screen> makeSongBrowser(TrackerApp& app, const ScreenEntry& entry);

} // namespace marvolt
