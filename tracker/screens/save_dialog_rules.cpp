// The save dialog's rules.
#include "tracker/screens/save_dialog_rules.h"

#include "common/textui/name_field.h"
#include "platform/dos/dos.h"

namespace marvolt {

namespace {
// "all ready" is the pattern editor's own spelling; the exit sequence spells it correctly.
constexpr SaveDialogForm kPatternEditorForm = {57, "File all ready exists, overwrite? y/n       ",
                                               49};
constexpr SaveDialogForm kExitSequenceForm = {67, "File already exists, overwrite? y/n       ", 47};
} // namespace

const SaveDialogForm& saveDialogForm(SaveDialogCaller caller) {
    return caller == SaveDialogCaller::PatternEditor ? kPatternEditorForm : kExitSequenceForm;
}

std::optional<std::string> songFileForName(const std::string& fieldText) {
    const std::string name = nameUpToBlank(fieldText);
    if (name.empty()) return std::nullopt;
    return name.substr(0, kSaveNameWidth) + ".MVT";
}

bool songFileExists(const pc::Dos& dos, const std::string& songDirectory,
                    const std::string& fileName) {
    pc::SearchRec rec;
    return dos.findFirst(songDirectory + fileName, pc::kAttrArchive, rec) == pc::Ok;
}

SaveDecision saveDecision(const std::optional<std::string>& fileName, bool fileExists) {
    if (!fileName) return SaveDecision::SaveNothing;
    return fileExists ? SaveDecision::AskOverwrite : SaveDecision::Save;
}

bool overwriteConfirmed(Key answer) {
    return !answer.isExtended() && (answer.ch() == 'Y' || answer.ch() == 'y');
}

} // namespace marvolt
