// The decisions of the save dialog that need no screen: the file name a typed name gives, the
// two callers' forms, whether the target exists and whether to go on saving.
#pragma once
#include <optional>
#include <string>

#include "common/textui/key.h"

namespace pc {
class Dos;
}

namespace marvolt {

enum class SaveDialogCaller { PatternEditor, ExitSequence };

// What differs between the two callers: the box's right edge and the overwrite question, each
// text exactly as that caller has always shown it.
struct SaveDialogForm {
    int boxRight;
    const char* overwriteQuestion;
    int overwriteCursorCol;
};
const SaveDialogForm& saveDialogForm(SaveDialogCaller caller);

inline constexpr int kSaveNameCol = 26;
inline constexpr int kSaveNameRow = 23;
inline constexpr int kSaveNameWidth = 8;
inline constexpr int kOverwriteQuestionCol = 11;
inline constexpr int kOverwriteQuestionRow = 24;

// The song file for the name field's text: its characters up to the first blank and ".MVT".
// Nothing for an empty field: ".MVT" alone would be a hidden file on the host.
std::optional<std::string> songFileForName(const std::string& fieldText);

// Whether a file of that name is in the song directory (a search with the archive attribute).
bool songFileExists(const pc::Dos& dos, const std::string& songDirectory,
                    const std::string& fileName);

enum class SaveDecision {
    Save,
    AskOverwrite, // then save only when the answer is yes
    SaveNothing,
};
SaveDecision saveDecision(const std::optional<std::string>& fileName, bool fileExists);
// Y or y; every other key keeps the old file.
bool overwriteConfirmed(Key answer);

// Whether the song file can be written, found out without emptying a file that is there: an
// existing file is opened for writing, a new one is tried as a probe file beside it. 0, or the
// DOS code the save would meet.
uint16_t trySongFile(pc::Dos& dos, const std::string& path);

} // namespace marvolt
