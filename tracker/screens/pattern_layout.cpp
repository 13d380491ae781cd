// The arithmetic of the pattern editor's screen.
#include "tracker/screens/pattern_layout.h"

#include "common/textui/colour_roles.h"
#include "tracker/screens/pattern_glyphs.h"

namespace marvolt {

namespace {
constexpr std::array<int, kFieldCount + 1> kFieldOffsets = {0, 0, 2, 4, 5, 7, 8, 10, 11, 12};
constexpr int kBarEvery = 4;
constexpr int kLongBarEvery = 16;
constexpr int kLabelWidth = 8;

bool voiceInFourOp(const Song& song, int voice) {
    return voice >= 1 && voice <= kVoices && song.settings.voiceFourOp[static_cast<size_t>(voice)];
}

// The pair number 1..6 from the pair's bit in register 104h.
int pairNumber(uint8_t pairBit) {
    int n = 1;
    while (pairBit > 1) {
        pairBit >>= 1;
        ++n;
    }
    return n;
}

std::string padded(std::string text) {
    text.resize(kLabelWidth, ' ');
    return text;
}
} // namespace

int trackColumn(int firstTrack, int track) {
    return kFirstTrackColumn + kTrackSpacing * (track - firstTrack);
}

int fieldOffset(int field) {
    if (field < 1 || field > kFieldCount) return 0;
    return kFieldOffsets[static_cast<size_t>(field)];
}

bool trackInView(const PatternEditorState& state, int track) {
    return track >= state.firstTrack && track <= state.lastTrack;
}

int screenRowOf(const PatternEditorState& state, int patternRow) {
    return patternRow - state.topRow + kFirstPatternScreenRow;
}

int cursorColumn(const EditorState& editor, const PatternEditorState& state) {
    return trackColumn(state.firstTrack, editor.cursorTrack) + fieldOffset(state.cursorField);
}

int cursorScreenRow(const EditorState& editor, const PatternEditorState& state) {
    return screenRowOf(state, editor.cursorRow);
}

RowBar rowBar(int row) {
    if (row % kLongBarEvery == 0) return RowBar::Every16th;
    if (row % kBarEvery == 0) return RowBar::Every4th;
    return RowBar::None;
}

bool isMarked(const PatternEditorState& state, int track, int row) {
    if (state.markWhole) return true;
    return track == state.markTrack && row >= state.markBegin && row <= state.markEnd;
}

uint8_t trackTextColour(const Song& song, int track) {
    const TrackSetup& setup = song.tracks[static_cast<size_t>(track)];
    if (!setup.enabled) return colour::kDisabled;
    if (voiceInFourOp(song, setup.voice)) return colour::kFourOpTrack;
    return colour::kWhite;
}

uint8_t cellBackground(RowBar bar, bool marked) {
    switch (bar) {
    case RowBar::Every16th: return marked ? colour::kBar16Selected : colour::kBar16;
    case RowBar::Every4th: return marked ? colour::kBar4Selected : colour::kBar4;
    case RowBar::None: break;
    }
    return marked ? colour::kAreaSelected : colour::kPatternBackground;
}

CellColours cellColours(const Song& song, const PatternEditorState& state, int track, int row) {
    return {trackTextColour(song, track), cellBackground(rowBar(row), isMarked(state, track, row))};
}

std::string voiceLabel(int voice, bool fourOp) {
    if (voice < 1 || voice >= kVoices) return fourOp ? padded("") : std::string(kLabelWidth, '-');
    const VoiceInfo& info = voiceInfo(voice);
    if (!fourOp) return padded("2OP " + std::to_string(info.channel));
    if (info.pairBit == 0) return padded("");
    return padded("4OP " + std::to_string(pairNumber(info.pairBit)) + "/" +
                  (info.firstHalf ? "1" : "2"));
}

uint8_t stereoMark(uint8_t stereoPos) {
    constexpr std::array<uint8_t, 3> kMarks = {kGlyphStereoLeft, kGlyphStereoMiddle,
                                               kGlyphStereoRight};
    return stereoPos < kMarks.size() ? kMarks[stereoPos] : ' ';
}

TrackHeader trackHeader(const Song& song, int track) {
    const TrackSetup& setup = song.tracks[static_cast<size_t>(track)];
    const bool fourOp = voiceInFourOp(song, setup.voice);
    std::string text(13, ' ');
    text[0] = 'C';
    text[1] = static_cast<char>('0' + track / 10);
    text[2] = static_cast<char>('0' + track % 10);
    text[3] = static_cast<char>(stereoMark(setup.stereoPos));
    text.replace(kHeaderLabelOffset, kLabelWidth, voiceLabel(setup.voice, fourOp));
    return {text, fourOp ? colour::kYellow : colour::kWhite};
}

std::array<MaskIndicatorPiece, 4> maskIndicator(const EditorState& editor,
                                                const PatternEditorState& state) {
    const int c = trackColumn(state.firstTrack, editor.cursorTrack);
    const auto marks = [&](uint8_t bit, int width) {
        const bool shown = bit == kMaskNote || (state.editMask & bit) != 0;
        return std::string(static_cast<size_t>(width), shown ? char(kGlyphMaskMark) : ' ');
    };
    return {{{c, marks(kMaskNote, 3)},
             {c + 4, marks(kMaskInstrument, 2)},
             {c + 7, marks(kMaskVolume, 2)},
             {c + 10, marks(kMaskEffect, 3)}}};
}

} // namespace marvolt
