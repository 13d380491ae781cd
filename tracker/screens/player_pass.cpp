// The player screen's turn: track lines with meters and note marks, position fields, the view.
#include "tracker/screens/player_pass.h"

#include "common/textui/colour_roles.h"
#include "tracker/screens/player_navigation.h"
#include "tracker/screens/player_track_line.h"
#include "tracker/screens/track_setup.h"

namespace marvolt {

namespace {
constexpr uint8_t kDotsFg = colour::kYellow, kDotsBg = colour::kPatternBackground,
                  kValuesBg = colour::kBackgroundDark;
constexpr int kViewRowOffset = 32; // track t's line of a view is row t + 32

void append(TextSpans& to, const TextSpans& from) {
    to.insert(to.end(), from.begin(), from.end());
}

void trackLines(PlayerPass& pass, const ReplayState& replay, const Song& song, bool beatPass,
                PlayerScreenState& state) {
    for (int t = 1; t <= state.playerTracks; ++t) {
        const size_t i = static_cast<size_t>(t);
        const TrackState& ts = replay.tracks[i];
        append(pass.spans, trackLineSpans(ts, song, t));
        const MeterDecision meter =
            meterDrawnThisPass(beatPass, ts.triggered != 0, state.vuShown[i]);
        state.vuShown[i] = meter.vuShown;
        if (meter.drawn) {
            pass.meterDrawn[i] = true;
            const auto cells = meterCells(ts.outputBits, replay.vuA[i], replay.vuB[i],
                                          trackIsFourOp(song, t), playerTrackRow(t));
            pass.cells.insert(pass.cells.end(), cells.begin(), cells.end());
        }
        if (ts.triggered) state.noteHistory.strike(t, ts.note);
    }
}

void view(PlayerPass& pass, const ReplayState& replay, const Song& song, uint8_t playerView,
          bool beatPass, PlayerScreenState& state) {
    switch (playerView) {
    case kNotedotsView:
        if (!beatPass) return;
        state.noteHistory.age();
        for (int t = 1; t <= kTracks; ++t)
            pass.spans.push_back(
                {1, t + kViewRowOffset, state.noteHistory.rowText(t), kDotsFg, kDotsBg});
        return;
    case kValuesView:
        for (int t = 1; t <= kTracks; ++t) {
            const TrackState& ts = replay.tracks[static_cast<size_t>(t)];
            pass.spans.push_back(
                {1, t + kViewRowOffset, valuesRowText(t, ts), trackLineColour(ts), kValuesBg});
        }
        return;
    case kTrack18View:
        append(pass.spans, track18Window(replay.pattern, replay.playRow, song));
        return;
    default: return;
    }
}
} // namespace

PlayerPass playerPass(const ReplayState& replay, const Song& song, uint8_t playerView,
                      PlayerScreenState& state) {
    PlayerPass pass;
    // The beat is read once, as track 1 is drawn, and holds for every track of the turn.
    const bool beatPass = replay.beatFlag;
    trackLines(pass, replay, song, beatPass, state);
    // A drawn meter also rewrites the panel's pattern field with the playing entry.
    if (!pass.cells.empty())
        pass.spans.push_back(playingPatternSpan(replay.playOrder, song.orderList));
    append(pass.spans, positionFieldSpans(replay.playRow, replay.playOrder));
    view(pass, replay, song, playerView, beatPass, state);
    pass.beatUsed = beatPass;
    return pass;
}

void handBackPass(ReplayState& replay, const PlayerPass& pass) {
    for (int t = 1; t <= kTracks; ++t) {
        if (!pass.meterDrawn[static_cast<size_t>(t)]) continue;
        uint8_t& a = replay.vuA[static_cast<size_t>(t)];
        uint8_t& b = replay.vuB[static_cast<size_t>(t)];
        if (a > 0) --a;
        if (b > 0) --b;
    }
    if (pass.beatUsed) replay.beatFlag = false;
}

} // namespace marvolt
