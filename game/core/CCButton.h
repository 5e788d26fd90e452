#pragma once
// A menu button: forwards a click to a handler named at set-up, with a number, and greys itself out
// as one switch (untouchable and grey together).
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}

namespace game {

class CCButton : public engine::Component {
public:
    // Set up with the scene
    /// The caption; may be absent (a picture-only button).
    engine::UILabel* label = nullptr;
    /// The button's picture.
    engine::UISprite* image = nullptr;
    /// The toolkit button; the one on the same object when left null at Awake. Its click is bound to
    /// OnClickButton unless the scene bound something else.
    engine::UIButton* button = nullptr;

    /// Called on every click before its handler (the menu click sound); set by whoever plays it.
    static inline void (*clickCue)() = nullptr;

    // Set-up
    void ConfigButton(engine::SceneObject* target, std::string functionName, int index);

    // Use
    /// Sends `functionName` with `index` to the target; no target: nothing.
    void OnClickButton();
    /// Where a click goes, and under what name.
    engine::SceneObject* target() const { return target_.Get(); }
    const std::string& functionName() const { return functionName_; }
    /// Sets the caption when there is one.
    void ChangeText(std::string_view text);
    /// Off: untouchable and in the disabled look at once; on: touchable and in the normal look.
    void ClickEnable(bool state);

    // Lifecycle
    void Awake() override;

private:
    engine::ObjectHandle target_;
    std::string functionName_;
    int index_ = 0;
};

} // namespace game
