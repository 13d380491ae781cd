// Host messages on the status line in the colours of a file error: both are trouble outside the
// song.
#include "tracker/shell/host_message_line.h"

#include "common/textui/colour_roles.h"
#include "platform/machine.h"
#include "tracker/shell/tracker_app.h"

namespace marvolt {

namespace {
constexpr uint8_t kHostMessageFg = colour::kWhite, kHostMessageBg = colour::kPatternBackground;
constexpr size_t kWidth = 78; // from the status line's text column to the right edge
} // namespace

void showHostMessage(TrackerApp& app) {
    if (!app.status.enabled()) return;
    if (const std::optional<std::string> message = app.machine.hostMessages().next())
        app.status.show(message->substr(0, kWidth), kHostMessageFg, kHostMessageBg);
}

} // namespace marvolt
