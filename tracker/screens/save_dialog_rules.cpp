// The save dialog's rules.
#include "tracker/screens/save_dialog_rules.h"

#include "common/textui/name_field.h"
#include "platform/dos/dos.h"
#include "platform/dos/dos_file.h"
#include "platform/dos/dos_path.h"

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
    return answer.upper() == Key::character('Y');
}

uint16_t trySongFile(pc::Dos& dos, const std::string& path) {
    pc::File file(dos);
    const pc::DosError opened = file.open(path, pc::OpenMode::Write);
    if (opened != pc::FileNotFound) return opened;
    std::string directory, name, ext;
    pc::splitPath(path, directory, name, ext);
    const std::string probe = directory + "~MVTRIAL.TMP";
    if (songFileExists(dos, "", probe)) return file.open(probe, pc::OpenMode::Write); // not ours
    if (const pc::DosError e = file.create(probe); e != pc::Ok) return e;
    file.close();
    (void)dos.remove(probe);
    return 0;
}

} // namespace marvolt
