#pragma once
// A text widget: UTF-8 text with "\n" line breaks, font size, colour, alignment and an optional width limit.
#include <array>
#include <string>
#include <string_view>

#include "engine/render/TextImage.h"
#include "engine/ui/UIWidget.h"

namespace engine {

/// The text is rasterised in the drawing step, so a text (or language) change made at any point of a
/// frame shows in that frame's picture. The label's `size` follows its text (UI pixels); `pivot` places
/// the text block, `alignment` aligns its lines within it.
class UILabel : public UIWidget {
public:
    // Text
    const std::string& text() const;
    void SetText(std::string_view utf8);
    /// A text per language (English, traditional, simplified Chinese); the label shows the one of
    /// the current Localization language, and follows it when the language changes.
    void SetLocalizedText(std::string english, std::string chineseTraditional, std::string chineseSimplified);
    /// The label counts something during play; `widest` is its widest value ("888"). Its pictures are
    /// made now at the screen's scale (again at a draw on another scale), so a new value allocates
    /// nothing, not even when the label is first shown mid-play (see TextImage::SetCounter).
    void SetCounter(std::string_view widest);
    /// Room for a text of up to `bytes`, so a text put in later (a result shown in play) allocates nothing.
    void ReserveText(size_t bytes) { text_.reserve(bytes); }

    // Look
    /// In UI pixels.
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::Center;
    /// In UI pixels; 0 is no limit. A wider text is drawn shrunk to fit (it has no spaces to wrap at in
    /// Chinese).
    float maxWidth = 0;
    /// The font size the text is drawn at, in UI pixels: `fontSize`, less when the text is shrunk to
    /// `maxWidth`. Known once the label has been refreshed.
    float fittedFontSize() const { return static_cast<float>(fontSize) * fit_; }

    /// Rasterises now (when something changed) and updates `size`. The root calls it before drawing.
    void Refresh(const UIRoot& root);

    void DrawWidget(const UIRoot& root) override;

private:
    std::string text_;
    std::array<std::string, 3> localized_;
    bool isLocalized_ = false;
    TextImage image_;
    float rasterScale_ = 1; ///< screen pixels per UI pixel the image was made for
    float fit_ = 1;         ///< the shrink to `maxWidth` (1: none)
};

} // namespace engine
