#pragma once
// What the battlefield asks of the battle controller. The battle controller implements it and registers
// itself while its scene runs.
namespace game {

class EffectControl;

class BattleEvents {
public:
    virtual ~BattleEvents() = default;

    /// Makes the four base cells passable and marks the battle's base as destroyed.
    virtual void DestroyStarBase() = 0;
    /// A pooled explosion effect (4 is the star base's), under the battlefield's `others`, ready to Play.
    virtual EffectControl* GetExplosionEffect(int index) = 0;

    // The running battle
    static BattleEvents* battle() { return _battle; }
    static void SetBattle(BattleEvents* battle) { _battle = battle; }

private:
    static inline BattleEvents* _battle = nullptr;
};

} // namespace game
