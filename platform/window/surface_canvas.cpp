// Dirty cells rasterised at native size, scaled straight into 32-bit targets or via a staging
// surface and SDL's converting blit into any other.
#include "platform/window/surface_canvas.h"

#include <SDL.h>

#include "platform/machine.h"
#include "platform/window/rasterise.h"
#include "platform/window/scale_up.h"
#include "platform/window/screen_layout.h"

namespace pc {

namespace {

// Keeps a native-size picture current and copies its changed parts into an SDL surface. draw takes
// the dirty cells, rasterises them into native_, then has copyOut scale them into the target,
// directly or through staging_. Because native_ lasts between calls, a full repaint can reuse
// cells that did not change. shape_ remembers the last target, so a new size or format brings a
// full repaint. The rects returned are the ones the caller has to present.
constexpr uint32_t kBlack = 0xFF000000u;

// Our 0xFFRRGGBB words need no conversion into these; SDL's RGB888 ignores the top byte.
bool takesOurPixels(const SDL_Surface* surface) {
    const uint32_t format = surface->format->format;
    // A surface that needs locking goes through staging, since its pixels may not be written
    // directly without a lock.
    return (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) &&
           !SDL_MUSTLOCK(surface);
}

// SDL counts pitch in bytes and PixelBuffer in pixels, hence the division by 4; it holds only for
// 32-bit surfaces.
PixelBuffer bufferOf(SDL_Surface* surface) {
    return {static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

// With 25 rows of 16 lines, the single cell at column 2, row 3 becomes x 16, y 48, 8 wide and 16
// high.
PixelRect nativeRectOf(const CellRect& cells, int rows) {
    const int height = cellHeightFor(rows);
    return {cells.col * kGlyphWidth, cells.row * height, cells.cols * kGlyphWidth,
            cells.rows * height};
}

SDL_Rect sdlRectOf(const PixelRect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

void SurfaceCanvas::SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

SurfaceCanvas::SurfaceCanvas()
    : native_(static_cast<size_t>(kNativeWidth) * kNativeHeight, kBlack) {}

std::vector<SDL_Rect> SurfaceCanvas::draw(Machine& machine, const PictureState& state,
                                          SDL_Surface* target, bool wholeTarget) {
    const std::vector<CellRect> cells = dirty_.take(machine.text(), state);
    rasteriseDirty(machine, state, cells);
    const TargetShape shape{target->w, target->h, target->format->format};
    // shape_ starts out as zeros, so the first draw also repaints everything.
    if (!(shape == shape_)) wholeTarget = true;
    shape_ = shape;
    if (!takesOurPixels(target) && !prepareStaging(target)) {
        dirty_.invalidate(); // nothing reached the target; try everything again next time
        // The cleared shape differs from a real target's, so the next draw covers the borders as
        // well as the cells.
        shape_ = {};
        return {};
    }
    return copyOut(cells, state.rows, target, wholeTarget);
}

void SurfaceCanvas::rasteriseDirty(Machine& machine, const PictureState& state,
                                   const std::vector<CellRect>& cells) {
    for (const CellRect& rect : cells)
        rasteriseCells(machine, native_.data(), kNativeWidth, rect, state.blinkPhase,
                       state.cursorPhase);
}

// The staging surface matches the target's size; it must not blend when blitted.
bool SurfaceCanvas::prepareStaging(SDL_Surface* target) {
    if (staging_ && staging_->w == target->w && staging_->h == target->h) return true;
    // Having the target's size lets copyOut use the same rect on both sides of the blit.
    staging_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, target->w, target->h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!staging_) return false;
    SDL_SetSurfaceBlendMode(staging_.get(), SDL_BLENDMODE_NONE);
    return true;
}

std::vector<PixelRect> SurfaceCanvas::scaleInto(const PixelBuffer& buffer,
                                                const std::vector<CellRect>& cells, int rows,
                                                bool wholeTarget) const {
    const ScreenPlacement placement = placeScreen(buffer.width, buffer.height);
    if (wholeTarget) {
        const PixelRect picture = scaleUp(
            native_.data(), PixelRect{0, 0, kNativeWidth, kNativeHeight}, placement, buffer);
        fillAround(buffer, picture, kBlack);
        // The rect covers the borders too, as fillAround has just painted them and they must reach
        // the screen.
        return {PixelRect{0, 0, buffer.width, buffer.height}};
    }
    std::vector<PixelRect> written;
    for (const CellRect& rect : cells) {
        const PixelRect out = scaleUp(native_.data(), nativeRectOf(rect, rows), placement, buffer);
        // In a window smaller than the picture, cells beyond its edge scale to nothing; they are
        // dropped here so that no empty rect is blitted or presented.
        if (!out.empty()) written.push_back(out);
    }
    return written;
}

std::vector<SDL_Rect> SurfaceCanvas::copyOut(const std::vector<CellRect>& cells, int rows,
                                             SDL_Surface* target, bool wholeTarget) {
    const bool direct = takesOurPixels(target);
    // staging_ is set whenever the target is not direct, because draw calls prepareStaging first
    // and gives up if that fails.
    const std::vector<PixelRect> written =
        scaleInto(bufferOf(direct ? target : staging_.get()), cells, rows, wholeTarget);
    std::vector<SDL_Rect> rects;
    for (const PixelRect& rect : written) {
        rects.push_back(sdlRectOf(rect));
        if (direct) continue;
        SDL_Rect to = rects.back(); // the blit may change the rect it is given
        // The blit converts from ARGB8888 to the target's format, and only within the rects just
        // written.
        SDL_BlitSurface(staging_.get(), &rects.back(), target, &to);
    }
    return rects;
}

} // namespace pc
