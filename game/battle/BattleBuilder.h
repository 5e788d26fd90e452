#pragma once
// Builds a whole battle in one call: the battlefield with its layers and templates, the pool, the sound
// player, the enemy wave, and the battle controller with the templates of bullets, items, level and
// explosion effects and the ten shot sounds by bullet type. The battle scene, the tests, the headless
// runs and the benchmarks all build their battles here, so they all play the same game.
//
// Settings and progress are the shared GameControl and GameStatus: set the difficulty, lives and levels
// there before Start.
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteAtlas.h"
#include "game/core/MapData.h"

namespace game {

class BattleControl;
class BufferManager;
class MapDisplay;
class SoundManager;
class TankInputControl;
class TankSequence;

struct BattleObjects {
    engine::SceneObject* root = nullptr;
    BattleControl* battle = nullptr;
    MapDisplay* map = nullptr;
    BufferManager* pool = nullptr;
    SoundManager* sound = nullptr;
    TankSequence* sequence = nullptr;
};

class BattleBuilder {
public:
    /// The battle's objects under a new object "Battle" (under `parent`, or at the scene's top), with every
    /// template and picture set; no map yet. `atlas` null: the game's "Battle" atlas from the assets.
    static BattleObjects Build(engine::SceneObject* parent = nullptr,
                               std::shared_ptr<engine::SpriteAtlas> atlas = nullptr);

    /// The battle of `mapData` set up and started: CreateBattle, the main tank with `mainDriver`, the
    /// second tank with `secondDriver` in two-player mode (else the computer helper), one computer enemy
    /// per enemy slot of the difficulty, then play begins. False (with a log line) when the map is refused.
    static bool Start(const BattleObjects& objects, const MapData& mapData, TankInputControl* mainDriver,
                      TankInputControl* secondDriver = nullptr);

    /// Every pooled kind of `battle` made before play, as many as its busiest moment needs, so nothing is
    /// made during play (Start does it; a scene that starts its battle itself calls it).
    static void PrefillPool(BufferManager& pool, const BattleControl& battle);

    /// Build and Start in one call; the objects' battle is null when the map is refused.
    static BattleObjects CreateBattle(const MapData& mapData, TankInputControl* mainDriver,
                                      TankInputControl* secondDriver = nullptr, engine::SceneObject* parent = nullptr,
                                      std::shared_ptr<engine::SpriteAtlas> atlas = nullptr);
};

} // namespace game
