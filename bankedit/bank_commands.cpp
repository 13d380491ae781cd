// Insert, Replace, Extract and Create. Every change to a file goes through the shared
// instrument and bank file code, which writes it safely.
#include "bankedit/bank_commands.h"

#include "bankedit/bank_navigation.h"
#include "bankedit/bank_prompts.h"
#include "bankedit/bank_view.h"
#include "common/instruments/fib_file.h"
#include "common/instruments/instrument_file.h"
#include "common/instruments/instrument_file_name.h"
#include "common/textui/name_field.h"
#include "platform/dos/dos_file.h"

namespace marvolt::bankedit {

namespace {
constexpr const char* kExtractOverwrite =
    "File already exists, overwrite? y/n                                           ";
constexpr int kExtractAnswerCol = 37;
constexpr const char* kCreateOverwrite =
    "File already exists, overwrite? (all instruments will be destroyed) y/n       ";
constexpr int kCreateAnswerCol = 74;
constexpr const char* kBankExtension = ".FIB";

bool fileExists(pc::Dos& dos, const std::string& name) {
    pc::File file(dos);
    return file.open(name, pc::OpenMode::Read) == pc::Ok;
}

// A bank cut short is refused with a message (a new entry would land in the gap, the old
// trailer inside the entries); a full one is left alone without a word.
bool bankTakesChanges(BankEditor& editor, const BankNode& bank, const char* change) {
    if (!bank.header.complete()) {
        showMessageBox(editor, "The bank ends after " + decimal(bank.header.present) +
                                   " instruments: nothing " + change);
        return false;
    }
    return bank.header.count < kFibFullCount;
}

std::optional<DiskInstrument> readInstrumentFile(BankEditor& editor,
                                                 const InstrumentFileNode& file) {
    const InstrumentRead read = loadInstrumentFile(editor.machine.dos(), file.hostName);
    if (read.result.ok()) return read.record;
    showMessageBox(editor, failureText("Can't read " + file.hostName, read.result));
    return std::nullopt;
}

// The bank read again, window 3's cursor kept at the same index.
void showChangedBank(BankEditor& editor) {
    const ListView kept = editor.view(Window::Contents);
    const std::vector<Text> messages = readSelectedBank(editor);
    editor.view(Window::Contents) = kept;
    editor.view(Window::Contents).moveTo(kept.cursor, editor.contents.size());
    drawWindowBox(editor.page, Window::Contents);
    drawWindows(editor);
    drawMemoryLine(editor);
    showMessages(editor, messages);
}

void finishChange(BankEditor& editor, const BankNode& bank, const FileResult& result) {
    if (result.ok())
        showChangedBank(editor);
    else if (result.outcome == FileOutcome::Failed)
        showMessageBox(editor, failureText("Can't write " + bank.hostName, result));
}

// Window 1 after the rescan keeps the file it had selected when it is still there.
void rescanInstrumentFiles(BankEditor& editor, std::vector<Text>& messages) {
    const InstrumentFileNode* before = editor.selectedFile();
    const std::string selected = before ? before->hostName : std::string{};
    editor.instruments.clear();
    const ScanReport scan = scanDirectory(editor.machine.dos(), editor.instruments, nullptr);
    if (scan.outOfMemory) messages.push_back("Not enough memory to list the whole directory");
    int position = editor.view(Window::Instruments).cursor;
    for (int p = 1; p <= editor.instruments.size(); ++p)
        if (editor.instruments.at(p).hostName == selected) position = p;
    editor.view(Window::Instruments).moveTo(position, editor.instruments.size());
}

void endPrompt(BankEditor& editor) {
    clearPromptRow(editor.page);
    editor.present();
}

// The entry's 50 bytes into the file its own dosName names; that dosName as stored (all 12
// characters, as the tracker shows a saved instrument), or nothing.
std::optional<Text> writeEntryFile(BankEditor& editor, const BankNode& bank,
                                   const BankEntryNode& entry) {
    const InstrumentRead read = readFibEntry(editor.machine.dos(), bank.hostName, entry.index);
    if (!read.result.ok()) {
        showMessageBox(editor, failureText("Can't read " + bank.hostName, read.result));
        return std::nullopt;
    }
    const FixedText<12> dosName = fromDisk(read.record).dosName;
    const InstrumentFileName name = instrumentFileName(dosName);
    const FileResult saved = saveInstrumentRecord(editor.machine.dos(), "", read.record);
    if (saved.ok()) return Text(dosName.begin(), dosName.end());
    if (saved.outcome == FileOutcome::Failed)
        showMessageBox(editor, name.result.ok() ? failureText("Can't write " + name.name, saved)
                                                : saved.text);
    return std::nullopt;
}
} // namespace

void insertInstrument(BankEditor& editor) {
    const InstrumentFileNode* file = editor.selectedFile();
    BankNode* bank = editor.selectedBank();
    if (!file || !bank || !bankTakesChanges(editor, *bank, "inserted")) return;
    const std::optional<DiskInstrument> record = readInstrumentFile(editor, *file);
    if (!record) return;
    finishChange(editor, *bank, appendFibEntry(editor.machine.dos(), bank->hostName, *record));
}

void replaceEntry(BankEditor& editor) {
    const InstrumentFileNode* file = editor.selectedFile();
    BankNode* bank = editor.selectedBank();
    const BankEntryNode* entry = editor.selectedEntry();
    if (!file || !bank || !entry || !bankTakesChanges(editor, *bank, "replaced")) return;
    const std::optional<DiskInstrument> record = readInstrumentFile(editor, *file);
    if (!record) return;
    finishChange(editor, *bank,
                 replaceFibEntry(editor.machine.dos(), bank->hostName, entry->index, *record));
}

void extractEntry(BankEditor& editor) {
    const BankNode* bank = editor.selectedBank();
    const BankEntryNode* entry = editor.selectedEntry();
    if (!bank || !entry) return;
    const InstrumentFileName name = instrumentFileName(entry->dosName);
    if (name.result.outcome == FileOutcome::Skipped) return; // a blank name: nothing to say
    if (!name.result.ok()) {
        showMessageBox(editor, name.result.text);
        return;
    }
    if (fileExists(editor.machine.dos(), name.name) &&
        !askOnPromptRow(editor, kExtractOverwrite, kExtractAnswerCol))
        return endPrompt(editor);
    const std::optional<Text> written = writeEntryFile(editor, *bank, *entry);
    if (!written) return endPrompt(editor);
    showMessageBox(editor, "Instrument extracted as : " + *written);
    std::vector<Text> messages;
    rescanInstrumentFiles(editor, messages);
    clearPromptRow(editor.page);
    drawWindowFrame(editor.page, Window::Instruments, false);
    drawWindows(editor);
    drawMemoryLine(editor);
    showMessages(editor, messages);
}

void createBank(BankEditor& editor) {
    const std::optional<Text> field = enterBankName(editor);
    if (!field) return;
    const Text base = nameUpToBlank(*field);
    if (base.empty()) {
        showMessageBox(editor, "A new bank needs a name: nothing was created");
        return;
    }
    const Text fileName = base + kBankExtension;
    if (fileExists(editor.machine.dos(), fileName) &&
        !askOnPromptRow(editor, kCreateOverwrite, kCreateAnswerCol))
        return;
    const FileResult created = createFib(editor.machine.dos(), fileName);
    showMessageBox(editor, created.ok() ? Text("New bank created")
                                        : failureText("Can't create " + fileName, created));
}

} // namespace marvolt::bankedit
