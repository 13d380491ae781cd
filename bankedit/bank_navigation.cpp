// The main screen, the cursor keys, Tab, and the contents of the selected bank.
#include "bankedit/bank_navigation.h"

#include "bankedit/bank_colours.h"
#include "bankedit/bank_prompts.h"
#include "bankedit/bank_view.h"

namespace marvolt::bankedit {

namespace {

Window nextWindow(Window w) {
    switch (w) {
    case Window::Instruments: return Window::Bank;
    case Window::Bank: return Window::Contents;
    case Window::Contents: return Window::Instruments;
    }
    return Window::Instruments;
}

std::vector<Text> scanMessages(const ScanReport& scan) {
    if (scan.searchError != pc::Ok)
        return {
            failureText("Can't search the directory", FileResult::failed(scan.searchError, ""))};
    if (scan.outOfMemory) return {"Not enough memory to list the whole directory"};
    return {};
}

} // namespace

std::vector<Text> readSelectedBank(BankEditor& editor) {
    editor.contents.clear();
    BankNode* bank = editor.selectedBank();
    if (!bank) return {};
    const ContentsReport report = loadBankContents(editor.machine.dos(), *bank, editor.contents);
    if (!report.result.ok()) return {failureText("Can't read " + bank->hostName, report.result)};
    bank->header = report.header;
    bank->description = bankDescription(report.header.count);
    std::vector<Text> messages;
    if (!report.note.empty() && editor.shortBanksReported.insert(bank->hostName).second)
        messages.push_back(report.note);
    if (report.outOfMemory)
        messages.push_back("Not enough memory: " + decimal(editor.contents.size()) + " of " +
                           decimal(report.header.present) + " instruments listed");
    return messages;
}

void showMessages(BankEditor& editor, const std::vector<Text>& messages) {
    editor.present();
    for (const Text& m : messages) showMessageBox(editor, m);
}

void showMainScreen(BankEditor& editor) {
    editor.contents.clear();
    editor.banks.clear();
    editor.instruments.clear();
    editor.page.clear(attr(kPageText, kPageBackground));
    drawMainFrame(editor.page);
    drawHelpLines(editor.page, Window::Instruments);
    drawMemoryLine(editor);
    std::vector<Text> messages =
        scanMessages(scanDirectory(editor.machine.dos(), editor.instruments, &editor.banks));
    editor.views = {};
    editor.active = Window::Instruments;
    for (Text& m : readSelectedBank(editor)) messages.push_back(std::move(m));
    drawWindowFrame(editor.page, Window::Instruments, true);
    drawWindows(editor);
    drawMemoryLine(editor);
    showMessages(editor, messages);
}

void moveCursor(BankEditor& editor, bool down) {
    ListView& view = editor.view(editor.active);
    const bool moved = down ? view.down(editor.listSize(editor.active)) : view.up();
    if (!moved) return;
    if (editor.active != Window::Bank) {
        drawWindows(editor); // window 1's colours follow window 3's selection, and back
        editor.present();
        return;
    }
    const std::vector<Text> messages = readSelectedBank(editor);
    drawWindowBox(editor.page, Window::Contents);
    editor.view(Window::Contents) = ListView{};
    drawWindows(editor);
    drawMemoryLine(editor);
    showMessages(editor, messages);
}

void activateNextWindow(BankEditor& editor) {
    drawWindowFrame(editor.page, editor.active, false);
    editor.active = nextWindow(editor.active);
    drawWindowFrame(editor.page, editor.active, true);
    drawHelpLines(editor.page, editor.active);
    drawWindows(editor);
    editor.present();
}

} // namespace marvolt::bankedit
