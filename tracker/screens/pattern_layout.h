// Where the pattern editor puts things: track and field columns, the rows in view, the bar
// rows, the colours of a Cell, the track headers and the edit-mask indicator.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "tracker/screens/pattern_editor_state.h"
#include "tracker/song/song.h"

namespace marvolt {

inline constexpr int kHeaderRow = 16;
inline constexpr int kFirstPatternScreenRow = 17;
inline constexpr int kLastPatternScreenRow = kFirstPatternScreenRow + kVisibleRows - 1; // 48
inline constexpr int kMaskIndicatorRow = 49;
inline constexpr int kRowNumberColumn = 1;
inline constexpr int kTrackSpacing = 14;
inline constexpr int kFirstTrackColumn = 4;
inline constexpr int kMaskIndicatorWidth = 14; // what is blanked when the cursor leaves a track

// First screen column of a Track counted from the leftmost visible one (4, 18, 32, 46, 60).
int trackColumn(int firstTrack, int track);
// Column of a cursor field (1..9) counted from the first column of its Cell.
int fieldOffset(int field);
bool trackInView(const PatternEditorState& state, int track);
int screenRowOf(const PatternEditorState& state, int patternRow);
// The one screen cell of the cursor.
int cursorColumn(const EditorState& editor, const PatternEditorState& state);
int cursorScreenRow(const EditorState& editor, const PatternEditorState& state);

enum class RowBar : uint8_t { None, Every4th, Every16th };
// Every 16th row wins over every 4th.
RowBar rowBar(int row);

// Whether the Cell lies in the marked area, as the pattern shows it.
bool isMarked(const PatternEditorState& state, int track, int row);

struct CellColours {
    uint8_t fg = 0;
    uint8_t bg = 0;
    bool operator==(const CellColours&) const = default;
};
// Text: disabled wins over 4OP, then normal. Background by bar and mark.
uint8_t trackTextColour(const Song& song, int track);
uint8_t cellBackground(RowBar bar, bool marked);
CellColours cellColours(const Song& song, const PatternEditorState& state, int track, int row);

// The 8-character label of a voice in the track header.
std::string voiceLabel(int voice, bool fourOp);
uint8_t stereoMark(uint8_t stereoPos);
// The header of a Track: 13 characters drawn in 15 on 0, except the label, which is 12 on 0
// in 4OP mode.
struct TrackHeader {
    std::string text; // "C01", the stereo mark, a blank, the label at offset 5
    uint8_t labelFg = 0;
};
inline constexpr int kHeaderLabelOffset = 5;
TrackHeader trackHeader(const Song& song, int track);

// The edit-mask indicator under the cursor Track: the note's marks always, the others when
// their bit of editMask is set, blanks otherwise.
inline constexpr CellColours kMaskIndicatorColours = {6, 1};
struct MaskIndicatorPiece {
    int column = 0;
    std::string text;
};
std::array<MaskIndicatorPiece, 4> maskIndicator(const EditorState& editor,
                                                const PatternEditorState& state);

} // namespace marvolt
