// The order list and song parameters screen (ScreenId 1): the order list, the channel table, the
// song message, the settings, the song name and composer and the two directories, eight sections
// walked with Tab and Shift+Tab.
#pragma once
#include <memory>

#include "common/textui/screen.h"
#include "tracker/screens/order_screen_sections.h"
#include "tracker/screens/text_span.h"

namespace marvolt {

struct ScreenEntry;
struct TrackerApp;

class OrderScreen : public Screen {
  public:
    explicit OrderScreen(TrackerApp& app);

    void draw() override;
    Next onKey(Key key) override;
    void onIdle() override;
    void onLeave() override;

  private:
    // The key of the active section; true when it chose another screen.
    bool sectionKey(Key key);
    bool orderListKey(Key key);
    void channelKey(Key key);
    void messageKey(Key key);
    void settingsKey(Key key);
    void fieldKey(Key key);
    // Backspace, Del, Ins and typed characters of the message and the four fields.
    void textEditKey(Key key);
    // The line or field the active section edits, drawn again.
    void redrawEditedText();

    void enter(OrderSection section);
    void drawOrderList();
    void drawSpans(const TextSpans& spans);
    void paintCursor();

    TrackerApp& app_;
    OrderScreenVisit visit_;
};

std::unique_ptr<Screen> makeOrderScreen(TrackerApp& app, const ScreenEntry& entry);

} // namespace marvolt
