#pragma once
// The music of a battle: the calm loop, the tense one while the base is under fire or the last tank is in
// play, and a jingle when the battle is won or lost.
#include <cstdint>

#include "engine/core/Component.h"

namespace game {

class BattleControl;

class BattleMusic : public engine::Component {
public:
    /// The base counts as under fire this long after an enemy bullet struck its ring.
    static constexpr int64_t kUnderFireUs = 8'000'000;

    // Set up with the scene
    BattleControl* battle = nullptr;

    /// Whether the battle is in danger now: its base under fire, or one life left.
    bool isTense() const;

    /// Starts the calm loop; the scene calls it in the frame after the one that builds the battle.
    void Begin();

    void Start() override;
    void Update() override;

private:
    bool ended = false;
};

} // namespace game
