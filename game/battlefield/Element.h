#pragma once
// One picture on one cell of the battlefield; ground elements also carry the terrain damage model:
// bricks lose halves from the side a bullet comes from, hard blocks have hit points and wear.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Direction.h"

namespace game {

class Element : public engine::Component {
public:
    // Fields
    engine::SpriteRenderer* image = nullptr;
    /// Bits 0-7 the ground code, bits 8-11 the presence bits (MapCore).
    int data = 0;
    /// The last CheckHitLevel: 0 not hit, 1 far half, 2 near half.
    int hitLevel = 0;
    /// Hit points left of a hard element; may go negative.
    int life = 0;
    /// Where hit pictures come from; set by the battlefield that made the element.
    const engine::SpriteAtlas* atlas = nullptr;

    // Presence bits of a brick, by quarter
    static constexpr int kBottomLeft = 0x100;
    static constexpr int kBottomRight = 0x200;
    static constexpr int kTopLeft = 0x400;
    static constexpr int kTopRight = 0x800;
    /// The half a bullet travelling in `direction` meets first, and the other; 0 for NONE.
    static constexpr int NearHalf(GameDefine::Direction direction);
    static constexpr int FarHalf(GameDefine::Direction direction);
    /// The picture of a brick holding `presence` quarters: "brick-0" .. "brick-15" by the bits shifted down.
    static const std::string& BrickPictureName(int presence);

    // Picture
    void ConfigImage(const engine::Sprite* sprite);
    /// White with opacity `a`.
    void ConfigAlpha(float a);

    // Hits
    int CheckHitLevel(GameDefine::Direction direction, int bulletPower);
    void OnBulletHit(GameDefine::Direction direction, int bulletPower);
    /// Removes the element outright: no code, no picture, named "none".
    void ClearGroundElement();

    // Queries
    int groundCode() const;
    int presenceBits() const;
    bool isHard() const;

    void Awake() override;

private:
    void HitBrick(GameDefine::Direction direction, int bulletPower);
    void HitHard(int bulletPower);
    void PlayHitSound();
    const engine::Sprite* Picture(const char* name) const;
};

constexpr int Element::NearHalf(GameDefine::Direction direction)
{
    switch (direction) {
    case GameDefine::Direction::UP: return kBottomLeft | kBottomRight;
    case GameDefine::Direction::DOWN: return kTopLeft | kTopRight;
    case GameDefine::Direction::LEFT: return kBottomRight | kTopRight;
    case GameDefine::Direction::RIGHT: return kBottomLeft | kTopLeft;
    case GameDefine::Direction::NONE: break;
    }
    return 0;
}

constexpr int Element::FarHalf(GameDefine::Direction direction)
{
    switch (direction) {
    case GameDefine::Direction::UP: return NearHalf(GameDefine::Direction::DOWN);
    case GameDefine::Direction::DOWN: return NearHalf(GameDefine::Direction::UP);
    case GameDefine::Direction::LEFT: return NearHalf(GameDefine::Direction::RIGHT);
    case GameDefine::Direction::RIGHT: return NearHalf(GameDefine::Direction::LEFT);
    case GameDefine::Direction::NONE: break;
    }
    return 0;
}

} // namespace game
