// fontedit: one Space, the pixel toggle with its font upload and redraw, through to a presented
// window frame. Held Space repeats at the keyboard's rate, so this must stay well under a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/textui/key.h"
#include "fontedit/font_editor.h"
#include "platform/machine.h"
#include "platform/window/sdl_window.h"

namespace {

void BM_FonteditSpaceToPresentedFrame(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<pc::SdlWindowFrontend> window = pc::SdlWindowFrontend::open(error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    pc::Machine machine;
    machine.video().setMode(pc::TextMode::Cols80Rows50);
    marvolt::fontedit::FontEditor editor(machine);
    for (size_t i = 0; i < editor.font.size(); ++i) editor.font[i] = static_cast<uint8_t>(i * 37);
    const marvolt::Key space = marvolt::Key::character(' ');
    marvolt::fontedit::handleEditorKey(editor, space);
    window->presentNow(machine);
    for (auto _ : state) {
        marvolt::fontedit::handleEditorKey(editor, space);
        window->presentChanges(machine);
    }
}
BENCHMARK(BM_FonteditSpaceToPresentedFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

} // namespace
