/*
 * Draws a sprite over the widget's rectangle, either as one stretched picture or as nine slices.
 * Changing the sprite or border cuts the slices at once, in sprite pixels, and drawing only reads
 * them. Each draw works out four shared edges per axis in the widget's UI pixels, moves them onto
 * whole screen pixels where it can, and passes each slice with its rectangle to the base class.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIRoot.h"

namespace engine {

// --- Picture ---------------------------------------------------------------------------------------

void UISprite::SetSprite(const Sprite* sprite)
{
    // Ends any shared ownership, so from here on the caller must keep the sprite alive.
    owned_.reset();
    sprite_ = sprite;
    Slice();
}

void UISprite::SetSprite(std::shared_ptr<const Sprite> sprite)
{
    owned_ = std::move(sprite);
    // The argument was moved from, so the plain pointer has to come from owned_; a null owner
    // leaves no picture.
    sprite_ = owned_.get();
    Slice();
}

void UISprite::SetSpriteName(std::string_view name)
{
    SetSprite(atlas ? atlas->GetSprite(name) : nullptr);
}

void UISprite::MakePixelPerfect()
{
    if (sprite_) {
        size = {static_cast<float>(sprite_->rect.width), static_cast<float>(sprite_->rect.height)};
    }
}

// --- Slicing ---------------------------------------------------------------------------------------

void UISprite::SetBorder(UIBorder border)
{
    border_ = border;
    Slice();
}

void UISprite::Slice()
{
    // Cleared first, so that an early return makes DrawWidget stretch the whole sprite instead of
    // using slices of the previous picture.
    sliced_ = false;
    if (!sprite_ || border_.empty()) {
        return;
    }
    const RectInt r = sprite_->rect;
    // Borders larger than the picture are clamped so that no slice reaches outside it.
    const int left = std::clamp(static_cast<int>(std::lround(border_.left)), 0, r.width);
    // The left border is served first and the right one gets what remains: on a picture 20 wide,
    // left 15 and right 10 become 15 and 5, with a middle of 0. Top and bottom share the height in
    // the same way.
    const int right = std::clamp(static_cast<int>(std::lround(border_.right)), 0, r.width - left);
    const int top = std::clamp(static_cast<int>(std::lround(border_.top)), 0, r.height);
    const int bottom = std::clamp(static_cast<int>(std::lround(border_.bottom)), 0, r.height - top);
    const int xs[3] = {r.x, r.x + left, r.x + r.width - right};
    const int ws[3] = {left, r.width - left - right, right};
    // Texture rows run from the top; slice rows are counted from the bottom.
    const int ys[3] = {r.y + r.height - bottom, r.y + top, r.y};
    // With r.y 0, height 30, top 4 and bottom 6, the rows start at 24, 4 and 0 and are 6, 20 and 4
    // high.
    const int hs[3] = {bottom, r.height - top - bottom, top};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            Sprite& slice = slices_[row * 3 + column];
            slice.name = sprite_->name;
            slice.texture = sprite_->texture;
            slice.rect = {xs[column], ys[row], ws[column], hs[row]};
            slice.pivot = {0, 0};
            slice.pixelsPerUnit = 1;
        }
    }
    sliced_ = true;
}

// --- Drawing ---------------------------------------------------------------------------------------

void UISprite::SnapToPixels(float (&edges)[4], float origin, float scale)
{
    if (scale == 0) {
        return;
    }
    for (float& edge : edges) {
        // Rounds in screen pixels, then converts back. With origin 100 and scale 1.5, edge 5 falls
        // at 107.5, rounds to 108 and returns as 5.33. A zero scale has no way back, hence the
        // early return.
        edge = (std::round(origin + edge * scale) - origin) / scale;
    }
}

void UISprite::DrawWidget(const UIRoot& root)
{
    if (!sprite_ || color.a <= 0) {
        return;
    }
    const ScreenPlacement placement = PlaceOnScreen(root);
    const Rect local = localRect();
    if (!sliced_) {
        DrawPicture(*sprite_, placement, local, color);
        return;
    }
    // Corners keep one UI pixel per sprite pixel; on a widget too small for both borders they shrink
    // in proportion.
    float left = static_cast<float>(slices_[0].rect.width);
    // Columns share widths and rows share heights, so slices 0 and 2 give the side borders, and
    // slices 0 and 6 the bottom and top.
    float right = static_cast<float>(slices_[2].rect.width);
    float bottom = static_cast<float>(slices_[0].rect.height);
    float top = static_cast<float>(slices_[6].rect.height);
    // For width 30 with borders 20 and 40, k is 0.5: they shrink to 10 and 20 and the middle
    // vanishes. The second test prevents a division by zero when the width is negative and there
    // are no side borders.
    if (left + right > local.width && left + right > 0) {
        const float k = local.width / (left + right);
        left *= k;
        right *= k;
    }
    if (top + bottom > local.height && top + bottom > 0) {
        const float k = local.height / (top + bottom);
        top *= k;
        bottom *= k;
    }
    float xEdges[4] = {local.x, local.x + left, local.x + local.width - right, local.x + local.width};
    float yEdges[4] = {local.y, local.y + bottom, local.y + local.height - top, local.y + local.height};
    // Under a turn the slice edges no longer run along pixel rows and columns, so rounding them
    // per axis would not align them.
    if (placement.rotation == 0) {
        // At a scale that is not a whole number the slice edges fall between pixels; rounded one slice at
        // a time they would leave hairlines of background between the slices. Neighbours share one edge.
        SnapToPixels(xEdges, placement.position.x, placement.scale.x);
        SnapToPixels(yEdges, placement.position.y, placement.scale.y);
    }
    const float xs[3] = {xEdges[0], xEdges[1], xEdges[2]};
    const float ws[3] = {xEdges[1] - xEdges[0], xEdges[2] - xEdges[1], xEdges[3] - xEdges[2]};
    const float ys[3] = {yEdges[0], yEdges[1], yEdges[2]};
    const float hs[3] = {yEdges[1] - yEdges[0], yEdges[2] - yEdges[1], yEdges[3] - yEdges[2]};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Sprite& slice = slices_[row * 3 + column];
            // A border of 0 on one side, or borders that use up the picture, leave slices with no
            // source pixels to draw.
            if (slice.rect.width <= 0 || slice.rect.height <= 0) {
                continue;
            }
            DrawPicture(slice, placement, {xs[column], ys[row], ws[column], hs[row]}, color);
        }
    }
}

} // namespace engine
