// The bank editor's one screen in the shared polling loop: the main screen on entry and after
// Create, and every key by the active window.
#pragma once
#include "bankedit/bank_editor_state.h"
#include "common/textui/screen.h"

namespace marvolt::bankedit {

class BankEditorScreen : public Screen {
  public:
    explicit BankEditorScreen(BankEditor& editor) : editor_(editor) {}
    void draw() override;
    Next onKey(Key key) override;

  private:
    Next windowKey(Key key);
    BankEditor& editor_;
};

} // namespace marvolt::bankedit
