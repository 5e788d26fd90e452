#include "engine/render/Graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {

Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

/// One drawing call on the screen, as SDL is to be told it. Four-byte fields and a pointer, in an order
/// with no padding, so two frames compare byte for byte.
struct Command {
    enum Kind : int32_t { Clear, Copy, CopyWhole, CopyTurned, Fill, Clip, NoClip };
    int32_t kind = Clear;
    int32_t blend = SDL_BLENDMODE_BLEND;
    int32_t flip = SDL_FLIP_NONE;
    uint32_t color = 0; ///< RGBA: the draw colour, or the texture's colour and alpha modulation
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};  ///< Clip: the clip rectangle
    SDL_FRect target{}; ///< Copy on the software renderer: whole pixels
    float angle = 0;
    SDL_FPoint center{};
    int32_t wholePixels = 0;
};
// Sixteen four-byte fields and the pointer, whatever a pointer's size (8 on the desktop, 4 in the browser).
static_assert(sizeof(Command) == 16 * sizeof(int32_t) + sizeof(SDL_Texture*),
              "a command has no padding, so frames compare byte for byte");

uint32_t Pack(Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    return static_cast<uint32_t>(r) << 24 | static_cast<uint32_t>(g) << 16 | static_cast<uint32_t>(b) << 8 | a;
}
Uint8 Part(uint32_t color, int shift) { return static_cast<Uint8>((color >> shift) & 0xFF); }

bool SameCommands(const Command* a, size_t count, const std::vector<Command>& b)
{
    return count == b.size() && (count == 0 || std::memcmp(a, b.data(), count * sizeof(Command)) == 0);
}

/// Whether any texture the calls draw changed its pixels since `version` (their textures are alive).
bool AnyChanged(const Command* commands, size_t count, uint64_t version)
{
    return std::any_of(commands, commands + count, [version](const Command& command) {
        return command.texture && RenderDevice::ChangedSince(command.texture, version);
    });
}

/// The first commands of a frame, kept in a picture of the screen's size while they stay the same.
struct Backdrop {
    SDL_Texture* picture = nullptr;
    int width = 0;
    int height = 0;
    int generation = -1;
    uint64_t version = 0; ///< the textures' content when it was composed
    bool valid = false;
    std::vector<Command> held;     ///< what the picture shows
    std::vector<Command> previous; ///< the last backdrop drawn call by call: one seen twice is composed
    std::vector<Command> group;    ///< this frame's backdrop (scratch)
    size_t lastCount = 0;          ///< calls the last drawn frame took from the picture
    bool caching = true;
    int64_t copied = 0;
    int64_t composed = 0;
};

/// The frame being noted, and the one the screen shows.
struct Frames {
    std::vector<Command> noted;
    std::vector<Command> shown;
    // Scratch for drawing only what changed: the calls of each frame after its backdrop (indices), the
    // screen pixels each of `noted` may touch, and the rectangles to draw again.
    std::vector<uint32_t> shownRest;
    std::vector<uint32_t> notedRest;
    std::vector<std::pair<uint64_t, uint32_t>> shownIndex;
    std::vector<SDL_Rect> touched;
    std::vector<SDL_Rect> dirty;
    size_t notedBackdrop = 0; ///< commands of `noted` that make its backdrop
    size_t shownBackdrop = 0;
    std::vector<uint8_t> notedRaised; ///< by command of `noted`: drawn with the backdrop though noted later
    std::vector<uint8_t> shownRaised;
    std::vector<SDL_Rect> barriers;    ///< scratch: what the calls not raised touch
    Backdrop backdrop;
    bool noting = false;
    bool shownValid = false; ///< `shown` is what the screen holds, made from the textures as they are
    bool bufferHolds = false; ///< the drawing buffer still holds `shown` (presenting may lose it)
    bool shownFromPicture = false; ///< `shown`'s backdrop came from the backdrop's picture as it is now
    bool partial = true;           ///< a frame may draw only what changed when the buffer holds the last
    uint64_t shownVersion = 0;
    uint64_t shownReleases = 0; ///< textures freed before `shown` was drawn
    int shownGeneration = -1;
    int shownWidth = 0;
    int shownHeight = 0;
    int64_t drawn = 0;
    int64_t skipped = 0;
    int64_t drawnInPart = 0;
    int64_t pixelsDrawn = 0; ///< screen pixels drawn anew, frame by frame (a whole frame: all)
};

Frames& State()
{
    static Frames frames;
    return frames;
}

void Execute(SDL_Renderer* renderer, const Command& command)
{
    switch (command.kind) {
    case Command::Clear:
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, Part(command.color, 24), Part(command.color, 16), Part(command.color, 8),
                               Part(command.color, 0));
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        break;
    case Command::Fill:
        SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(command.blend));
        SDL_SetRenderDrawColor(renderer, Part(command.color, 24), Part(command.color, 16), Part(command.color, 8),
                               Part(command.color, 0));
        if (command.wholePixels) {
            const SDL_Rect whole{static_cast<int>(command.target.x), static_cast<int>(command.target.y),
                                 static_cast<int>(command.target.w), static_cast<int>(command.target.h)};
            SDL_RenderFillRect(renderer, &whole);
        } else {
            SDL_RenderFillRectF(renderer, &command.target);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        break;
    case Command::Clip: SDL_RenderSetClipRect(renderer, &command.source); break;
    case Command::NoClip: SDL_RenderSetClipRect(renderer, nullptr); break;
    case Command::Copy:
    case Command::CopyWhole:
    case Command::CopyTurned: {
        SDL_SetTextureBlendMode(command.texture, static_cast<SDL_BlendMode>(command.blend));
        SDL_SetTextureColorMod(command.texture, Part(command.color, 24), Part(command.color, 16), Part(command.color, 8));
        SDL_SetTextureAlphaMod(command.texture, Part(command.color, 0));
        const SDL_Rect* source = command.kind == Command::CopyWhole ? nullptr : &command.source;
        if (command.kind == Command::CopyTurned) {
            SDL_RenderCopyExF(renderer, command.texture, source, &command.target, command.angle, &command.center,
                              static_cast<SDL_RendererFlip>(command.flip));
        } else if (command.wholePixels) {
            const SDL_Rect whole{static_cast<int>(command.target.x), static_cast<int>(command.target.y),
                                 static_cast<int>(command.target.w), static_cast<int>(command.target.h)};
            SDL_RenderCopy(renderer, command.texture, source, &whole);
        } else {
            SDL_RenderCopyF(renderer, command.texture, source, &command.target);
        }
        break;
    }
    default: break;
    }
}

/// Draws the backdrop's commands into its picture, made the screen's size.
bool Compose(Backdrop& backdrop, SDL_Renderer* renderer, const Command* commands, size_t count, int width, int height)
{
    const int generation = RenderDevice::generation();
    if (!backdrop.picture || backdrop.generation != generation || backdrop.width != width || backdrop.height != height) {
        backdrop.valid = false;
        backdrop.picture = RenderDevice::RemakeTarget(backdrop.picture, backdrop.generation, width, height, "Graphics backdrop");
        if (!backdrop.picture) {
            return false;
        }
        backdrop.width = width;
        backdrop.height = height;
        backdrop.generation = generation;
    }
    if (!RenderDevice::BeginTarget(backdrop.picture, width, height)) {
        Log::Warning(std::string("Graphics: cannot draw into the backdrop: ") + SDL_GetError());
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        Execute(renderer, commands[i]);
    }
    RenderDevice::EndTarget();
    SDL_SetTextureBlendMode(backdrop.picture, SDL_BLENDMODE_NONE);
    backdrop.held.assign(commands, commands + count);
    backdrop.version = RenderDevice::contentVersion();
    backdrop.valid = true;
    ++backdrop.composed;
    return true;
}

/// Copies the backdrop `group` from its picture, composing it first when it changed but was seen the same
/// in the frame before; false when it is to be drawn call by call.
bool CopyBackdrop(Backdrop& backdrop, SDL_Renderer* renderer, const std::vector<Command>& group)
{
    // A clip would have to reach past the backdrop into the calls after it.
    if (!backdrop.caching || group.size() < 2 || std::any_of(group.begin(), group.end(), [](const Command& command) {
            return command.kind == Command::Clip || command.kind == Command::NoClip;
        })) {
        return false;
    }
    const int width = RenderDevice::width();
    const int height = RenderDevice::height();
    const bool same = SameCommands(group.data(), group.size(), backdrop.held);
    const bool held = same && backdrop.valid && backdrop.generation == RenderDevice::generation() &&
                      backdrop.width == width && backdrop.height == height &&
                      !AnyChanged(group.data(), group.size(), backdrop.version);
    if (!held) {
        // Only a backdrop that stays is worth a picture: one that changes every frame is drawn as it comes.
        if (!same && !SameCommands(group.data(), group.size(), backdrop.previous)) {
            backdrop.previous = group;
            return false;
        }
        if (!Compose(backdrop, renderer, group.data(), group.size(), width, height)) {
            return false;
        }
    }
    SDL_RenderCopy(renderer, backdrop.picture, nullptr, nullptr);
    ++backdrop.copied;
    return true;
}

/// The screen pixels a command may touch, with one to spare for rounding.
SDL_Rect Touched(const Command& command)
{
    const SDL_FRect& t = command.target;
    float left = t.x;
    float top = t.y;
    float right = t.x + t.w;
    float bottom = t.y + t.h;
    if (command.kind == Command::CopyTurned) {
        // Turned about its centre point: the bounds of the turned corners.
        const float cx = t.x + command.center.x;
        const float cy = t.y + command.center.y;
        const float radians = command.angle * 3.14159265f / 180.0f;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        left = top = 1e30f;
        right = bottom = -1e30f;
        for (const SDL_FPoint corner : {SDL_FPoint{t.x, t.y}, SDL_FPoint{t.x + t.w, t.y}, SDL_FPoint{t.x, t.y + t.h},
                                        SDL_FPoint{t.x + t.w, t.y + t.h}}) {
            const float x = cx + (corner.x - cx) * c - (corner.y - cy) * s;
            const float y = cy + (corner.x - cx) * s + (corner.y - cy) * c;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    const int x0 = static_cast<int>(std::floor(left)) - 1;
    const int y0 = static_cast<int>(std::floor(top)) - 1;
    return {x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0, static_cast<int>(std::ceil(bottom)) + 1 - y0};
}

/// Marks the calls after the backdrop that may join it: those that end this frame as they ended the one
/// before (so they stay, as a heads-up display does) and touch no pixel of a call between the backdrop and
/// them that does not join. Drawn earlier, with the backdrop, they change no pixel: whatever they cover was
/// drawn before them either way. Not with a clip anywhere after the backdrop, nor while frames may be
/// drawn only where they changed: there a still call costs nothing, and raising it would change the
/// backdrop each time it (or any call after the last that moved) changes.
void RaiseStill(Frames& frames)
{
    const std::vector<Command>& noted = frames.noted;
    const std::vector<Command>& before = frames.shown;
    frames.notedRaised.assign(noted.size(), 0);
    const size_t first = frames.notedBackdrop;
    if (first < 2 || !frames.backdrop.caching || (frames.partial && frames.bufferHolds) ||
        std::any_of(noted.begin() + static_cast<std::ptrdiff_t>(first), noted.end(), [](const Command& command) {
            return command.kind == Command::Clip || command.kind == Command::NoClip || command.kind == Command::Clear;
        })) {
        return;
    }
    size_t tail = 0;
    while (tail < noted.size() - first && tail < before.size() &&
           std::memcmp(&noted[noted.size() - 1 - tail], &before[before.size() - 1 - tail], sizeof(Command)) == 0) {
        ++tail;
    }
    std::vector<SDL_Rect>& barriers = frames.barriers;
    barriers.clear();
    for (size_t i = first; i < noted.size() - tail; ++i) {
        barriers.push_back(Touched(noted[i]));
    }
    for (size_t i = noted.size() - tail; i < noted.size(); ++i) {
        const SDL_Rect touched = Touched(noted[i]);
        if (std::none_of(barriers.begin(), barriers.end(),
                         [&touched](const SDL_Rect& barrier) { return SDL_HasIntersection(&touched, &barrier); })) {
            frames.notedRaised[i] = 1;
        } else {
            barriers.push_back(touched);
        }
    }
}

/// A frame's backdrop: its first `backdropCount` calls and those `raised` after them.
void GatherBackdrop(const std::vector<Command>& commands, size_t backdropCount, const std::vector<uint8_t>& raised,
                    std::vector<Command>& group)
{
    group.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(std::min(backdropCount, commands.size())));
    for (size_t i = group.size(); i < commands.size() && i < raised.size(); ++i) {
        if (raised[i]) {
            group.push_back(commands[i]);
        }
    }
}

/// Draws a frame: its backdrop from the picture where it can, the rest call by call; returns whether the
/// backdrop came from the picture.
bool DrawFrame(const std::vector<Command>& commands, size_t backdropCount, const std::vector<uint8_t>& raised)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer) {
        return false;
    }
    Backdrop& backdrop = State().backdrop;
    GatherBackdrop(commands, backdropCount, raised, backdrop.group);
    const bool copied = CopyBackdrop(backdrop, renderer, backdrop.group);
    backdrop.lastCount = copied ? backdrop.group.size() : 0;
    for (size_t i = copied ? backdropCount : 0; i < commands.size(); ++i) {
        if (!copied || i >= raised.size() || !raised[i]) {
            Execute(renderer, commands[i]);
        }
    }
    return copied;
}

// ---------------------------------------------------------------------------------------------------------
// Drawing only what changed

/// The calls of a frame after its backdrop, by index.
void GatherRest(const std::vector<Command>& commands, size_t backdropCount, const std::vector<uint8_t>& raised,
                std::vector<uint32_t>& rest)
{
    rest.clear();
    for (size_t i = backdropCount; i < commands.size(); ++i) {
        if (i >= raised.size() || !raised[i]) {
            rest.push_back(static_cast<uint32_t>(i));
        }
    }
}

/// The screen pixels `command` may touch, cut to the screen (empty when it misses it).
SDL_Rect OnScreen(const Command& command, const SDL_Rect& screen)
{
    const SDL_Rect touched = Touched(command);
    SDL_Rect visible{0, 0, 0, 0};
    if (!SDL_IntersectRect(&touched, &screen, &visible)) {
        return {0, 0, 0, 0};
    }
    return visible;
}

/// The software renderer scales a copy from where its target starts: cut by a clip, a scaled copy may
/// sample its picture otherwise than whole, so it is drawn again only whole.
bool CutExactly(const Command& command)
{
    if (!RenderDevice::software()) {
        return true; // GL's scissor leaves every fragment as it was
    }
    int width = command.source.w;
    int height = command.source.h;
    if (command.kind == Command::CopyWhole) {
        SDL_QueryTexture(command.texture, nullptr, nullptr, &width, &height);
    } else if (command.kind != Command::Copy) {
        return true; // fills, and turned copies (turned aside, then copied pixel for pixel)
    }
    // Copied pixel for pixel (a layer's picture at its own size, wherever it lands) it cuts exactly.
    return static_cast<float>(width) == command.target.w && static_cast<float>(height) == command.target.h;
}

/// Notes `rect` to be drawn again, merged into a rectangle it overlaps.
void AddDirty(std::vector<SDL_Rect>& dirty, const SDL_Rect& rect)
{
    if (rect.w <= 0 || rect.h <= 0) {
        return;
    }
    for (SDL_Rect& other : dirty) {
        if (SDL_HasIntersection(&other, &rect)) {
            SDL_UnionRect(&other, &rect, &other);
            return;
        }
    }
    dirty.push_back(rect);
}

/// Merges the rectangles until none overlaps another (each pixel is then drawn again once); a call
/// that must be drawn whole grows the one it touches to hold it all.
void Settle(std::vector<SDL_Rect>& dirty, const std::vector<Command>& noted, const std::vector<uint32_t>& rest,
            const std::vector<SDL_Rect>& touched)
{
    bool changed = true;
    while (changed) {
        changed = false;
        for (size_t i = 0; i < dirty.size(); ++i) {
            for (size_t j = i + 1; j < dirty.size();) {
                if (SDL_HasIntersection(&dirty[i], &dirty[j])) {
                    SDL_UnionRect(&dirty[i], &dirty[j], &dirty[i]);
                    dirty[j] = dirty.back();
                    dirty.pop_back();
                    changed = true;
                } else {
                    ++j;
                }
            }
        }
        for (size_t k = 0; k < rest.size(); ++k) {
            const SDL_Rect& t = touched[k];
            if (t.w <= 0 || CutExactly(noted[rest[k]])) {
                continue;
            }
            for (SDL_Rect& rect : dirty) {
                SDL_Rect both;
                if (SDL_IntersectRect(&rect, &t, &both) && !(both.w == t.w && both.h == t.h)) {
                    SDL_UnionRect(&rect, &t, &rect);
                    changed = true;
                }
            }
        }
    }
}

/// A digest of a call's bytes, to find it again among many.
uint64_t Digest(const Command& command)
{
    uint32_t words[sizeof(Command) / sizeof(uint32_t)];
    std::memcpy(words, &command, sizeof(words));
    uint64_t digest = 14695981039346656037ull;
    for (const uint32_t word : words) {
        digest = (digest ^ word) * 1099511628211ull;
    }
    return digest;
}

/// Finds what differs between the calls on screen and those noted, after the backdrop: calls added,
/// gone, moved or changed. Each noted call is paired with the first call on screen after the last one
/// paired that draws the same pixels; what both frames draw alike in the same order leaves its pixels as
/// they are, and every call left unpaired on either side marks the pixels it touches in `frames.dirty`.
/// False when a change reaches everywhere (a clip or a clear changed).
bool FindChanges(Frames& frames, const SDL_Rect& screen)
{
    const std::vector<Command>& shown = frames.shown;
    const std::vector<Command>& noted = frames.noted;
    const std::vector<uint32_t>& a = frames.shownRest;
    const std::vector<uint32_t>& b = frames.notedRest;
    std::vector<SDL_Rect>& dirty = frames.dirty;
    dirty.clear();
    const auto mark = [&](const Command& command) {
        if (command.kind == Command::Clip || command.kind == Command::NoClip || command.kind == Command::Clear) {
            return false;
        }
        AddDirty(dirty, OnScreen(command, screen));
        return true;
    };
    // The calls on screen by digest, then by place.
    std::vector<std::pair<uint64_t, uint32_t>>& index = frames.shownIndex;
    index.clear();
    for (size_t k = 0; k < a.size(); ++k) {
        index.emplace_back(Digest(shown[a[k]]), static_cast<uint32_t>(k));
    }
    std::sort(index.begin(), index.end());
    size_t next = 0; // the first call on screen not yet passed
    for (const uint32_t j : b) {
        const Command& call = noted[j];
        size_t found = a.size();
        if (!call.texture || !RenderDevice::ChangedSince(call.texture, frames.shownVersion)) {
            const uint64_t digest = Digest(call);
            for (auto it = std::lower_bound(index.begin(), index.end(), std::make_pair(digest, static_cast<uint32_t>(next)));
                 it != index.end() && it->first == digest; ++it) {
                if (std::memcmp(&shown[a[it->second]], &call, sizeof(Command)) == 0) {
                    found = it->second;
                    break;
                }
            }
        }
        if (found == a.size()) {
            if (!mark(call)) {
                return false; // added or changed
            }
            continue;
        }
        for (; next < found; ++next) {
            if (!mark(shown[a[next]])) {
                return false; // gone, or passed over
            }
        }
        next = found + 1;
    }
    for (; next < a.size(); ++next) {
        if (!mark(shown[a[next]])) {
            return false;
        }
    }
    return true;
}

/// Draws again, into each rectangle of `frames.dirty`, the backdrop's part there and the calls that
/// touch it, cut to it: the pixels a whole frame would draw there.
void DrawDirty(Frames& frames, SDL_Renderer* renderer)
{
    const std::vector<Command>& noted = frames.noted;
    const std::vector<uint32_t>& rest = frames.notedRest;
    for (const SDL_Rect& rect : frames.dirty) {
        SDL_RenderSetClipRect(renderer, &rect);
        SDL_RenderCopy(renderer, frames.backdrop.picture, &rect, &rect);
        for (size_t k = 0; k < rest.size(); ++k) {
            const Command& command = noted[rest[k]];
            if (command.kind == Command::Clip) {
                SDL_Rect both{rect.x, rect.y, 0, 0};
                SDL_IntersectRect(&rect, &command.source, &both);
                SDL_RenderSetClipRect(renderer, &both);
            } else if (command.kind == Command::NoClip) {
                SDL_RenderSetClipRect(renderer, &rect);
            } else if (SDL_HasIntersection(&frames.touched[k], &rect)) {
                Execute(renderer, command);
            }
        }
    }
    // The clip the frame's calls leave, as a whole frame would.
    const SDL_Rect* lastClip = nullptr;
    for (const uint32_t index : rest) {
        if (noted[index].kind == Command::Clip || noted[index].kind == Command::NoClip) {
            lastClip = noted[index].kind == Command::Clip ? &noted[index].source : nullptr;
        }
    }
    SDL_RenderSetClipRect(renderer, lastClip);
}

/// Draws the noted frame over the one the buffer holds, only where they differ, when that is known to
/// give the very pixels of a whole frame: the buffer holds the frame on screen, and both take the same
/// backdrop from its picture. False (nothing drawn) otherwise, or when most of the screen changed.
bool DrawChanges(Frames& frames, int width, int height)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    Backdrop& backdrop = frames.backdrop;
    if (!renderer || !frames.partial || !frames.bufferHolds || !frames.shownValid || !frames.shownFromPicture ||
        !backdrop.caching || frames.shownGeneration != RenderDevice::generation() || frames.shownWidth != width ||
        frames.shownHeight != height || !backdrop.valid || backdrop.generation != RenderDevice::generation() ||
        backdrop.width != width || backdrop.height != height) {
        return false;
    }
    GatherBackdrop(frames.noted, frames.notedBackdrop, frames.notedRaised, backdrop.group);
    if (!SameCommands(backdrop.group.data(), backdrop.group.size(), backdrop.held) ||
        AnyChanged(backdrop.group.data(), backdrop.group.size(), backdrop.version)) {
        return false;
    }
    GatherRest(frames.shown, frames.shownBackdrop, frames.shownRaised, frames.shownRest);
    GatherRest(frames.noted, frames.notedBackdrop, frames.notedRaised, frames.notedRest);
    const SDL_Rect screen{0, 0, width, height};
    if (!FindChanges(frames, screen)) {
        return false;
    }
    frames.touched.clear();
    for (const uint32_t index : frames.notedRest) {
        frames.touched.push_back(OnScreen(frames.noted[index], screen));
    }
    Settle(frames.dirty, frames.noted, frames.notedRest, frames.touched);
    // Past half the screen one whole copy of the backdrop costs less than many parts of it.
    int64_t pixels = 0;
    for (const SDL_Rect& rect : frames.dirty) {
        pixels += static_cast<int64_t>(rect.w) * rect.h;
    }
    if (pixels * 2 > static_cast<int64_t>(width) * height) {
        return false;
    }
    DrawDirty(frames, renderer);
    backdrop.lastCount = backdrop.group.size();
    ++backdrop.copied;
    ++frames.drawnInPart;
    frames.pixelsDrawn += pixels;
    return true;
}

/// Noted while a frame is, drawn at once otherwise (into a picture, or outside a frame).
void Submit(const Command& command)
{
    Frames& frames = State();
    if (frames.noting && !RenderDevice::onTarget()) {
        frames.noted.push_back(command);
        return;
    }
    if (SDL_Renderer* renderer = RenderDevice::renderer()) {
        Execute(renderer, command);
    }
}

SDL_BlendMode BlendOf(SDL_Texture* texture)
{
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    return blend;
}

/// Copies `source` onto `target`, cut to the screen first. The software renderer scales a picture into a
/// scratch surface of the whole target's size before clipping it, so a menu's shade reaching far past
/// the screen cost a frame tens of megabytes of zeroed memory (≈ 80 ms); the part on screen is all it needs.
void CopyClipped(Command command, SDL_Rect source, SDL_Rect target)
{
    const SDL_Rect screen{0, 0, RenderDevice::width(), RenderDevice::height()};
    SDL_Rect visible;
    if (target.w <= 0 || target.h <= 0 || !SDL_IntersectRect(&target, &screen, &visible)) {
        return;
    }
    if (visible.w != target.w || visible.h != target.h) {
        // The same share of the picture as of the target, so what shows is drawn where it was.
        const double kx = static_cast<double>(source.w) / target.w;
        const double ky = static_cast<double>(source.h) / target.h;
        const int x0 = source.x + static_cast<int>(std::floor((visible.x - target.x) * kx));
        const int y0 = source.y + static_cast<int>(std::floor((visible.y - target.y) * ky));
        const int x1 = source.x + static_cast<int>(std::ceil((visible.x + visible.w - target.x) * kx));
        const int y1 = source.y + static_cast<int>(std::ceil((visible.y + visible.h - target.y) * ky));
        source = {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
        target = visible;
    }
    command.kind = Command::Copy;
    command.source = source;
    command.target = {static_cast<float>(target.x), static_cast<float>(target.y), static_cast<float>(target.w),
                      static_cast<float>(target.h)};
    command.wholePixels = 1;
    Submit(command);
}

/// A sprite of one colour, unturned or turned by quarters, is a filled rectangle: far cheaper than a
/// stretched copy (a 4 x 4 white square stretched under a whole board cost more than the board).
bool FillPlain(const Sprite& sprite, Command command, SDL_FRect target, float angle, SDL_FPoint pivot)
{
    uint32_t plain = 0;
    if (sprite.plain) {
        plain = sprite.plainColor;
    } else if (sprite.texture->plain()) {
        plain = sprite.texture->plainColor();
    } else {
        return false;
    }
    const bool quarter = angle == 0 || angle == 90 || angle == 180 || angle == 270;
    if (!quarter || (command.blend != SDL_BLENDMODE_BLEND && command.blend != SDL_BLENDMODE_NONE)) {
        return false;
    }
    if (angle == 90 || angle == 270) {
        // Turned about the pivot by a quarter: the same centre offset, the sides swapped.
        const float px = target.x + pivot.x;
        const float py = target.y + pivot.y;
        const float cx = target.x + target.w / 2 - px;
        const float cy = target.y + target.h / 2 - py;
        const float turnedX = angle == 90 ? -cy : cy;
        const float turnedY = angle == 90 ? cx : -cx;
        target = {px + turnedX - target.h / 2, py + turnedY - target.w / 2, target.h, target.w};
    } else if (angle == 180) {
        target = {2 * (target.x + pivot.x) - target.x - target.w, 2 * (target.y + pivot.y) - target.y - target.h, target.w,
                  target.h};
    }
    // As the texture's colour and alpha modulation would make it.
    const auto times = [](uint32_t a, uint32_t b) { return static_cast<Uint8>(a * b / 255); };
    const Uint8 r = times(plain >> 24, Part(command.color, 24));
    const Uint8 g = times((plain >> 16) & 0xFF, Part(command.color, 16));
    const Uint8 b = times((plain >> 8) & 0xFF, Part(command.color, 8));
    const Uint8 a = times(plain & 0xFF, Part(command.color, 0));
    if (a == 0 && command.blend == SDL_BLENDMODE_BLEND) {
        return true;
    }
    command.kind = Command::Fill;
    command.texture = nullptr;
    command.color = Pack(r, g, b, a);
    if (a == 255) {
        command.blend = SDL_BLENDMODE_NONE; // the same picture, without reading what lies below
    }
    if (RenderDevice::software()) {
        // Whole pixels, rounded edge by edge as a copy's would be.
        const float left = std::round(target.x);
        const float top = std::round(target.y);
        target = {left, top, std::round(target.x + target.w) - left, std::round(target.y + target.h) - top};
        command.wholePixels = 1;
    }
    if (target.w <= 0 || target.h <= 0) {
        return true;
    }
    command.target = target;
    Submit(command);
    return true;
}

} // namespace

int Graphics::screenWidth() { return RenderDevice::width(); }
int Graphics::screenHeight() { return RenderDevice::height(); }
bool Graphics::available() { return RenderDevice::available(); }

void Graphics::DrawSprite(const Sprite& sprite, Vector2 position, Vector2 sizePixels, float rotationDegrees,
                          Color color)
{
    DrawSprite(sprite, position, sizePixels, rotationDegrees, color, false, false);
}

void Graphics::DrawSprite(const Sprite& sprite, Vector2 position, Vector2 sizePixels, float rotationDegrees,
                          Color color, bool flipX, bool flipY)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer || !sprite.texture || !sprite.texture->native() || color.a <= 0) {
        return;
    }
    // A negative size is a mirror image.
    if (sizePixels.x < 0) {
        sizePixels.x = -sizePixels.x;
        flipX = !flipX;
    }
    if (sizePixels.y < 0) {
        sizePixels.y = -sizePixels.y;
        flipY = !flipY;
    }
    if (sizePixels.x <= 0 || sizePixels.y <= 0) {
        return;
    }
    SDL_Texture* native = sprite.texture->native();
    Command command;
    command.texture = native;
    command.blend = BlendOf(native);
    command.color = Pack(Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));

    const SDL_Rect source{sprite.rect.x, sprite.rect.y, sprite.rect.width, sprite.rect.height};
    // SDL counts y downwards from the top; the pivot is measured from the sprite's bottom-left.
    const float pivotX = (flipX ? 1 - sprite.pivot.x : sprite.pivot.x) * sizePixels.x;
    const float pivotDown = (flipY ? sprite.pivot.y : 1 - sprite.pivot.y) * sizePixels.y;
    const float screenY = static_cast<float>(RenderDevice::height()) - position.y;
    const SDL_FRect target{position.x - pivotX, screenY - pivotDown, sizePixels.x, sizePixels.y};
    const int flips = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);

    // Angles: ours turn counter-clockwise with y up, SDL's clockwise with y down.
    float angle = std::fmod(-rotationDegrees, 360.0f);
    if (angle < 0) {
        angle += 360.0f;
    }
    if (FillPlain(sprite, command, target, angle, {pivotX, pivotDown})) {
        return;
    }
    if (angle == 0 && flips == 0) {
        if (RenderDevice::software()) {
            // The software renderer cuts position and size to whole pixels one by one, so two pictures
            // that meet at a fractional edge could leave a column between them; round the edges instead.
            const int left = static_cast<int>(std::lround(target.x));
            const int top = static_cast<int>(std::lround(target.y));
            const SDL_Rect pixels{left, top, static_cast<int>(std::lround(target.x + target.w)) - left,
                                  static_cast<int>(std::lround(target.y + target.h)) - top};
            CopyClipped(command, source, pixels);
            return;
        }
        command.kind = Command::Copy;
        command.source = source;
        command.target = target;
        Submit(command);
        return;
    }
    command.kind = Command::CopyTurned;
    command.source = source;
    command.target = target;
    command.angle = angle;
    command.center = {pivotX, pivotDown};
    command.flip = flips;
    Submit(command);
}

void Graphics::DrawRect(Rect rect, Color color)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer || color.a <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    Command command;
    command.kind = Command::Fill;
    command.color = Pack(Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    command.target = {rect.x, static_cast<float>(RenderDevice::height()) - rect.y - rect.height, rect.width, rect.height};
    Submit(command);
}

void Graphics::SetClip(Rect rect)
{
    SDL_Renderer* renderer = RenderDevice::renderer();
    if (!renderer) {
        return;
    }
    const int left = static_cast<int>(std::floor(rect.x));
    const int bottom = static_cast<int>(std::floor(rect.y));
    const int right = static_cast<int>(std::ceil(rect.x + rect.width));
    const int top = static_cast<int>(std::ceil(rect.y + rect.height));
    Command command;
    command.kind = Command::Clip;
    command.source = {left, RenderDevice::height() - top, std::max(0, right - left), std::max(0, top - bottom)};
    Submit(command);
}

void Graphics::ClearClip()
{
    if (RenderDevice::renderer()) {
        Command command;
        command.kind = Command::NoClip;
        Submit(command);
    }
}

void Graphics::Clear(Color color)
{
    if (!RenderDevice::renderer()) {
        return;
    }
    Command command;
    command.kind = Command::Clear;
    command.color = Pack(Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    Submit(command);
}

void Graphics::DrawPicture(SDL_Texture* picture, FloatRect target)
{
    if (!RenderDevice::renderer() || !picture) {
        return;
    }
    Command command;
    command.kind = Command::CopyWhole;
    command.texture = picture;
    command.blend = BlendOf(picture);
    command.color = Pack(255, 255, 255, 255);
    command.target = {target.x, target.y, target.w, target.h};
    Submit(command);
}

// ---------------------------------------------------------------------------------------------------------
// Frames

void Graphics::BeginFrame()
{
    Frames& frames = State();
    frames.noted.clear();
    frames.notedBackdrop = 0;
    // The two lists take turns: each has room for a busy frame from the start (a menu over the battle),
    // so a frame with more to draw than any before it does not grow one mid-play.
    constexpr size_t kCommandsAtLeast = 1024;
    frames.noted.reserve(std::max(kCommandsAtLeast, frames.shown.capacity()));
    // So do the backdrop's lists, and what is noted of each command.
    const size_t room = frames.noted.capacity();
    for (std::vector<Command>* list : {&frames.backdrop.held, &frames.backdrop.previous, &frames.backdrop.group}) {
        list->reserve(room);
    }
    frames.notedRaised.reserve(room);
    frames.shownRaised.reserve(room);
    frames.barriers.reserve(room);
    for (std::vector<uint32_t>* list : {&frames.shownRest, &frames.notedRest}) {
        list->reserve(room);
    }
    frames.shownIndex.reserve(room);
    frames.touched.reserve(room);
    frames.dirty.reserve(room);
    frames.noting = RenderDevice::renderer() != nullptr;
}

bool Graphics::EndFrame()
{
    Frames& frames = State();
    if (!frames.noting) {
        return false;
    }
    frames.noting = false;
    const int width = RenderDevice::width();
    const int height = RenderDevice::height();
    const bool same = frames.shownValid && frames.shownGeneration == RenderDevice::generation() &&
                      frames.shownWidth == width && frames.shownHeight == height &&
                      SameCommands(frames.noted.data(), frames.noted.size(), frames.shown) &&
                      !AnyChanged(frames.noted.data(), frames.noted.size(), frames.shownVersion);
    if (same) {
        ++frames.skipped;
        return false;
    }
    RaiseStill(frames);
    if (!DrawChanges(frames, width, height)) {
        frames.shownFromPicture = DrawFrame(frames.noted, frames.notedBackdrop, frames.notedRaised);
        frames.pixelsDrawn += static_cast<int64_t>(width) * height;
    }
    frames.noted.swap(frames.shown);
    frames.notedRaised.swap(frames.shownRaised);
    frames.shownBackdrop = frames.notedBackdrop;
    frames.shownValid = true;
    frames.bufferHolds = true;
    // Read after drawing: a picture drawn into on the way must not make the next frame look changed.
    frames.shownVersion = RenderDevice::contentVersion();
    frames.shownReleases = RenderDevice::releases();
    frames.shownGeneration = RenderDevice::generation();
    frames.shownWidth = width;
    frames.shownHeight = height;
    ++frames.drawn;
    return true;
}

void Graphics::Invalidate() { State().shownValid = false; }

void Graphics::NotePresented()
{
    if (!RenderDevice::PresentKeepsPicture()) {
        NoteBufferLost();
    }
}

void Graphics::NoteBufferLost() { State().bufferHolds = false; }

void Graphics::RestorePicture()
{
    Frames& frames = State();
    // The calls on screen name textures still alive only while none was freed since.
    if (frames.noting || frames.bufferHolds || !frames.shownValid ||
        frames.shownGeneration != RenderDevice::generation() || frames.shownReleases != RenderDevice::releases() ||
        AnyChanged(frames.shown.data(), frames.shown.size(), frames.shownVersion)) {
        return;
    }
    frames.shownFromPicture = DrawFrame(frames.shown, frames.shownBackdrop, frames.shownRaised);
    frames.bufferHolds = true;
}

void Graphics::EndBackdrop()
{
    Frames& frames = State();
    if (frames.noting && !RenderDevice::onTarget()) {
        frames.notedBackdrop = frames.noted.size();
    }
}

void Graphics::SetBackdropCaching(bool caching) { State().backdrop.caching = caching; }
void Graphics::SetPartialRedraw(bool partial) { State().partial = partial; }
int64_t Graphics::framesDrawnInPart() { return State().drawnInPart; }
int64_t Graphics::pixelsDrawn() { return State().pixelsDrawn; }
int64_t Graphics::backdropsCopied() { return State().backdrop.copied; }
int64_t Graphics::backdropsComposed() { return State().backdrop.composed; }
int Graphics::backdropCalls() { return static_cast<int>(State().backdrop.lastCount); }

int64_t Graphics::framesDrawn() { return State().drawn; }
int64_t Graphics::framesSkipped() { return State().skipped; }

} // namespace engine
