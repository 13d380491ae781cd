// Everything the bank editor holds while it runs: its machine and screens, the three lists,
// what each window shows and which window is active.
#pragma once
#include <array>
#include <set>
#include <string>

#include "bankedit/bank_lists.h"
#include "bankedit/list_view.h"
#include "bankedit/screen_page.h"
#include "common/textui/text_screen.h"
#include "platform/machine.h"

namespace marvolt::bankedit {

enum class Window : uint8_t { Instruments = 1, Bank = 2, Contents = 3 };

struct BankEditor {
    explicit BankEditor(pc::Machine& m)
        : machine(m), screen(m), instruments(m.heap(), kInstrumentNodeBytes),
          banks(m.heap(), kBankNodeBytes), contents(m.heap(), kBankEntryNodeBytes) {}

    pc::Machine& machine;
    TextScreen screen; // the screen itself: the splash and the MESSAGE box
    ScreenPage page;   // everything else, shown with page.show
    InstrumentFileList instruments;
    BankList banks;
    BankContents contents;
    std::array<ListView, 3> views{};
    Window active = Window::Instruments;
    // Banks already said to end early: "bank ends after N instruments" is said once a run.
    std::set<std::string> shortBanksReported;

    ListView& view(Window w) { return views[static_cast<size_t>(w) - 1]; }
    const ListView& view(Window w) const { return views[static_cast<size_t>(w) - 1]; }

    int listSize(Window w) const {
        switch (w) {
        case Window::Instruments: return instruments.size();
        case Window::Bank: return banks.size();
        case Window::Contents: return contents.size();
        }
        return 0;
    }

    // The cursor nodes; nullptr where the window's list is empty.
    const InstrumentFileNode* selectedFile() const {
        const int p = view(Window::Instruments).cursor;
        return instruments.has(p) ? &instruments.at(p) : nullptr;
    }
    BankNode* selectedBank() {
        const int p = view(Window::Bank).cursor;
        return banks.has(p) ? &banks.at(p) : nullptr;
    }
    const BankEntryNode* selectedEntry() const {
        const int p = view(Window::Contents).cursor;
        return contents.has(p) ? &contents.at(p) : nullptr;
    }

    void present() { page.show(machine); }
};

} // namespace marvolt::bankedit
