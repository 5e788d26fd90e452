#include "engine/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderDevice.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UIRoot.h"

namespace engine {

// --- Text ------------------------------------------------------------------------------------------

const std::string& UILabel::text() const
{
    return isLocalized_ ? localized_[static_cast<size_t>(Localization::languageIndex())] : text_;
}

void UILabel::SetText(std::string_view utf8)
{
    text_.assign(utf8);
    isLocalized_ = false;
}

void UILabel::SetLocalizedText(std::string english, std::string chineseTraditional, std::string chineseSimplified)
{
    localized_ = {std::move(english), std::move(chineseTraditional), std::move(chineseSimplified)};
    isLocalized_ = true;
}

void UILabel::SetCounter(std::string_view widest)
{
    image_.SetCounter(widest);
    // Without a screen there is nothing to draw into (and the font would outlive the screen's own).
    const UIRoot* root = RenderDevice::available() ? UIRoot::Of(sceneObject()) : nullptr;
    if (root) {
        Refresh(*root);
    }
}

// --- Drawing ---------------------------------------------------------------------------------------

void UILabel::Refresh(const UIRoot& root)
{
    // Rasterise at the screen's resolution so text stays crisp on any screen; TextImage makes a new
    // picture only when the text, pixel size or alignment differs from last time.
    rasterScale_ = root.scale() > 0 ? root.scale() : 1;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * rasterScale_)));
    image_.Set(text(), pixelSize, alignment);
    const Vector2 uiSize = image_.sizePixels() / rasterScale_;
    fit_ = maxWidth > 0 && uiSize.x > maxWidth ? maxWidth / uiSize.x : 1;
    size = uiSize * fit_;
}

void UILabel::DrawWidget(const UIRoot& root)
{
    Refresh(root);
    if (!image_.sprite() || color.a <= 0) {
        return;
    }
    DrawPicture(image_.sprite(), PlaceOnScreen(root), localRect(), color);
}

} // namespace engine
