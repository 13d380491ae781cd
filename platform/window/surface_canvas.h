// The picture kept at native size and copied, enlarged, into an SDL surface of any pixel format.
#pragma once
#include <SDL_rect.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/window/dirty_cells.h"
#include "platform/window/scale_up.h"

struct SDL_Surface;

namespace pc {

class Machine;

// Drawing costs what changed: only dirty cells are rasterised and copied to the target.
class SurfaceCanvas {
  public:
    SurfaceCanvas();

    // Brings `target` up to date with the screen and gives the rects of it that changed.
    // `wholeTarget` repaints all of it, black borders included, as a new or lost surface
    // needs; a target of another size or format than the last one is repainted anyway.
    std::vector<SDL_Rect> draw(Machine& machine, const PictureState& state, SDL_Surface* target,
                               bool wholeTarget);
    // The next draw rasterises every cell again.
    void invalidate() { dirty_.invalidate(); }

  private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const;
    };
    struct TargetShape {
        int width = 0, height = 0;
        uint32_t format = 0;
        bool operator==(const TargetShape&) const = default;
    };

    void rasteriseDirty(Machine& machine, const PictureState& state,
                        const std::vector<CellRect>& cells);
    bool prepareStaging(SDL_Surface* target);
    std::vector<PixelRect> scaleInto(const PixelBuffer& buffer, const std::vector<CellRect>& cells,
                                     int rows, bool wholeTarget) const;
    std::vector<SDL_Rect> copyOut(const std::vector<CellRect>& cells, int rows, SDL_Surface* target,
                                  bool wholeTarget);

    std::vector<uint32_t> native_;
    DirtyCells dirty_{};
    TargetShape shape_{};
    // Targets not laid out as 0xXXRRGGBB words are drawn here first, then converted.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> staging_;
};

} // namespace pc
