#pragma once
// The detail view of one promoted game: its description, a large picture, download and no-thanks.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "game/promote/PromoteLink.h"

namespace engine {
class SceneObject;
class SpriteAtlas;
class SpriteRenderer;
class UILabel;
} // namespace engine

namespace game {

class PromoteIconMenu : public engine::Component {
public:
    PromoteIconMenu();

    // Use
    /// Shows the game `promoteName`: its description in `language` and its large picture.
    void ShowMenu(const std::string& promoteName);
    /// Opens the selected game's store page.
    void OnClickDownload();
    /// Back to where the view was opened from.
    void OnClickNotDownload();

    // Tables
    /// A game's one-line descriptions in English, traditional and simplified Chinese, by key.
    static std::map<std::string, std::array<std::string, 3>, std::less<>> gameTitle();

    // Lifecycle
    /// Sets the two captions in `language` each time the view opens.
    void OnEnable() override;

    // Set up with the scene
    std::function<void()> backToPrevious;
    std::shared_ptr<engine::SpriteAtlas> atlas;
    PromoteLink::AppName currentGame = PromoteLink::NONE;
    engine::UILabel* title = nullptr;
    engine::UILabel* downloadTitle = nullptr;
    engine::UILabel* notDownloadTitle = nullptr;
    engine::SceneObject* adLabel = nullptr;
    engine::SpriteRenderer* promoteImage = nullptr;
    std::string selectedGame;
    int language = 0;
};

} // namespace game
