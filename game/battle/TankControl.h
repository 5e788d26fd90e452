#pragma once
// The rules of one tank, whoever drives it: its block on the grid, the step-by-step movement, firing,
// the timers (turn pause, reload, break-down, shield, super state), its level, being hit and dying.
// It never reads a key: it obeys its driver's direction and fire wish. The battle makes one per
// combatant at the start and revives the same one at every spawn; death only hides it.
//
// Grid: a tank stands on a 2 x 2 block named by its lower-left cell. Speeds are in map units per
// 1/120 s (`timeDistance` is the frame time x 120); timers are seconds and run below zero unclamped.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/core/Direction.h"
#include "game/core/Location.h"
#include "game/core/TankParameter.h"

namespace game {

class BattleControl;
class Bullet;
class Tank;
class TankInputControl;

class TankControl : public engine::Component {
public:
    // Timings, seconds
    static constexpr float kTurnPause = 0.12f;
    static constexpr float kSpawnShield = 2.0f;
    static constexpr float kFriendlyFireBreakDown = 8.0f;
    static constexpr float kShieldTime = 15.0f;
    static constexpr int kDestroyedExplosion = 3;
    /// How big the blast of a tank of picture number `index` is: light enemies 1, heavier kinds bigger,
    /// the players' own tanks big enough to see at once.
    static float ExplosionSizeOf(int index);

    // Fields, set up by the battle
    /// Enemies: the slot in the battle's enemy list; 0 otherwise.
    int index = 0;
    TankInputControl* tankInputControl = nullptr;
    BattleControl* battle = nullptr;
    GameDefine::TankSide tankSide = GameDefine::TankSide::PLAYER;
    /// The view; null in a battle without pictures.
    Tank* tank = nullptr;

    // State
    GameDefine::Direction tankDirection = GameDefine::Direction::UP;
    /// The direction of the current step; NONE when the driver asked for none.
    GameDefine::Direction moveDirection = GameDefine::Direction::NONE;
    /// Player 0..3, helper 0..2, enemies 0..2; 0: the next hit destroys it.
    int level = 0;
    /// The table of its kind (player, helper or enemy rows).
    std::span<const TankParameter> parameters;
    bool isDead = true;
    /// The block it stands on, or is leaving while it moves.
    GameDefine::Location currentLocation;
    /// The block it moves to; equal to currentLocation at rest.
    GameDefine::Location targetLocation;
    engine::Vector3 targetMapPosition;
    float speedScale = 1;
    float moveSpeed = 0;
    float fireIdle = 0;
    float tankIdle = 0;
    float brokenDownTimer = 0;
    float shieldTimer = 0;
    float superStateTimer = 0;
    float idleSpeedScale = 1;
    float movingSpeedScale = 1;
    TankParameter currentParameter;
    /// Its bullets in flight, in firing order.
    std::vector<Bullet*> bullets;

    // Derived
    bool isShield() const { return shieldTimer > 0; }
    bool isBroken() const { return brokenDownTimer > 0; }
    bool isSuperState() const { return superStateTimer > 0; }
    /// Narrow bullets (types 1, 4, 7).
    bool isSigleBullet() const;
    bool canFire() const;
    bool canMove() const { return !isBroken() && !isDead; }
    GameDefine::Location tankLocation() const { return targetLocation; }
    bool isSameDirection() const;
    bool isReachTarget() const { return currentLocation == targetLocation; }

    /// 90 faces LEFT, 180 DOWN, -90 RIGHT, anything else UP (angle 0).
    void SetTankAngle(int angle);
    /// Places the tank and its view (map-local).
    void SetMapPosition(engine::Vector3 position);
    /// Where it is now (map-local): the view's position, kept here too so a battle runs without pictures.
    engine::Vector3 mapPosition() const { return _mapPosition; }

    // Spawning, in the battle's order: ConfigLocation, SetTankAngle, level, ConfigTankParameter, InitialCreate
    void ConfigTankParameter();
    void ConfigLocation(GameDefine::Location location);
    void InitialCreate();

    // Every frame, live tanks only
    void TimeEvent();
    void MoveProcessing(float timeDistance);
    /// Only when canFire holds and the battle allows firing.
    void Fire();

    // Hits and power-ups
    /// One of its bullets went back to the pool.
    void BulletHited(Bullet* bullet);
    void OnBulletHit(GameDefine::TankSide bulletSide, int bulletPower);
    void BrokenDown(float timeRequire);
    void RadiationBombHit();
    bool LevelUp();
    bool ShieldUp();

    // Lifecycle
    TankControl();

private:
    void SelectTankParameter();
    void TimerReset();
    void LevelDown();
    void UpdateTankDirection();
    bool MoveForward();
    bool isNearTarget(engine::Vector2 delta) const;
    void MoveTank(engine::Vector2 delta);
    void MoveToTarget();
    /// The view's picture for its current number (cleared while dead).
    void RefreshView();

    engine::Vector3 _mapPosition;
};

} // namespace game
