#pragma once
// One shot in flight, taken from the pool. The battle moves it every frame and asks it about the board
// edge and the terrain ahead; tanks, other bullets and the star base reach it as trigger contacts.
// Like a tank it stands on a 2 x 2 block, so it flies exactly between two cells and can strike the
// facing halves of both.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Direction.h"
#include "game/core/Location.h"

namespace game {

class TankControl;

class Bullet : public engine::Component {
public:
    // Hit box, map units: long side along the flight, narrow for bullet types 1 and 4
    static constexpr float kBoxLength = 13.0f;
    static constexpr float kBoxWidth = 8.0f;
    static constexpr float kNarrowBoxWidth = 0.5f;
    static constexpr int kSmallExplosion = 0;
    static constexpr int kLargeExplosion = 1;

    // Fields
    /// The sprite, on a child turned to the flight direction.
    engine::SpriteRenderer* image = nullptr;
    float speed = 0;
    int power = 0;
    /// Displacement per 1/120 s, map units.
    engine::Vector2 movingSpeed;
    GameDefine::Location currentLocation;
    GameDefine::Location nextLocation;
    TankControl* owner = nullptr;
    bool isReachNextLocation = false;
    engine::BoxCollider2D* box = nullptr;

    /// "bullet<type>", the sprite of a bullet type (1..10; others read as 1), made once.
    static const std::string& BulletName(int bulletType);

    GameDefine::Direction direction() const { return _direction; }
    bool isDead() const { return _isDead; }

    // Operations
    void Config(TankControl* owner, std::string_view bulletName, float speed, int bulletPower);
    void Fire(GameDefine::Direction direction, int bulletType, GameDefine::Location location);
    void MoveProcessing(float timeDistance);
    bool isOutOfRange() const;
    void CheckHitedElement();
    void Explosion();
    /// Out of its tank's list, back into the pool.
    void ReturnToBuffer();
    GameDefine::Location GetCurrentLocation() const { return currentLocation; }

    // Contacts
    void OnTriggerEnter(engine::Collider2D& other) override;

private:
    GameDefine::Direction _direction = GameDefine::Direction::NONE;
    bool _isDead = false;
};

} // namespace game
