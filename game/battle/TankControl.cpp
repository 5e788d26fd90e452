/*
 * Turns a driver's wishes and the battle's hits into movement, shots and level changes. A step
 * runs from currentLocation to targetLocation: MoveForward picks the next block and asks the
 * battle, and MoveProcessing slides the tank until it arrives, then either chains another step or
 * snaps it into place. Equal locations are what means at rest, so a refused step has to put
 * targetLocation back. Level, the view's picture number and currentParameter change together in
 * LevelUp and LevelDown. Battle, view and driver may each be null, and the rules run on without
 * them.
 */
#include "game/battle/TankControl.h"

#include <algorithm>

#include "game/battle/BattleControl.h"
#include "game/battle/Bullet.h"
#include "game/battle/Tank.h"
#include "game/battle/TankInputControl.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/core/Convert.h"
#include "game/core/MapCore.h"

namespace game {

using GameDefine::Convert;
using GameDefine::Direction;
using GameDefine::Location;
using GameDefine::TankSide;

namespace {

/// The view number one level down: 5 -> 15, 6 -> 16, 16 -> 17, player and helper numbers one less; 0 when
/// the number has no lower level.
int LowerViewNumber(int viewNumber)
{
    switch (viewNumber) {
    case 5: return 15;
    case 6: return 16;
    case 16: return 17;
    case 22: case 23: case 24: case 32: case 33: return viewNumber - 1;
    default: return 0;
    }
}

bool CanLevelUp(int viewNumber)
{
    return viewNumber == 21 || viewNumber == 22 || viewNumber == 23 || viewNumber == 31 || viewNumber == 32;
}

} // namespace

TankControl::TankControl()
{
    // A tank never has more than a few bullets in flight; reserving keeps firing free of allocation.
    bullets.reserve(8);
}

// Derived ------------------------------------------------------------------------------------------

bool TankControl::isSigleBullet() const
{
    const int type = currentParameter.bulletType;
    return type == 1 || type == 4 || type == 7;
}

bool TankControl::canFire() const
{
    // Bullets still in flight count against the limit, so with a maximum of 1 the next shot waits
    // for BulletHited even when the reload is over.
    return tankInputControl && tankInputControl->isFire() && fireIdle <= 0 && !isBroken() && !isDead &&
           static_cast<int>(bullets.size()) < currentParameter.maxNumberOfBullet;
}

bool TankControl::isSameDirection() const
{
    return tankInputControl && tankDirection == tankInputControl->direction();
}

// Placing ------------------------------------------------------------------------------------------

void TankControl::SetTankAngle(int angle)
{
    switch (angle) {
    case 90: tankDirection = Direction::LEFT; break;
    case 180: tankDirection = Direction::DOWN; break;
    case -90: tankDirection = Direction::RIGHT; break;
    default:
        tankDirection = Direction::UP;
        angle = 0;
        break;
    }
    if (tank) {
        tank->SetAngle(static_cast<float>(angle));
    }
}

void TankControl::SetMapPosition(engine::Vector3 position)
{
    _mapPosition = position;
    if (tank) {
        tank->SetMapPosition(position);
    }
}

void TankControl::ConfigLocation(Location location)
{
    currentLocation = location;
    targetLocation = location;
    if (battle && battle->map) {
        targetMapPosition = battle->map->GetItemMapPosition(location);
    }
    SetMapPosition(targetMapPosition);
}

// Parameters ---------------------------------------------------------------------------------------

void TankControl::ConfigTankParameter()
{
    movingSpeedScale = battle ? battle->movingSpeedScale() : MapCore::NORMAL_SPEED_SCALE;
    idleSpeedScale = movingSpeedScale;
    // With a move delay the first step from rest runs at half scale; MoveProcessing switches to
    // the full scale once steps are chained.
    if (battle && battle->hasMoveDelay()) {
        idleSpeedScale *= 0.5f;
    }
    speedScale = idleSpeedScale;
    SelectTankParameter();
}

void TankControl::SelectTankParameter()
{
    if (tankSide == TankSide::PLAYER) {
        if (!parameters.empty()) {
            // A level outside the table uses the nearest row: with 4 rows, level 5 reads row 3 and
            // level -1 reads row 0.
            const int row = level < 0 ? 0 : (level >= static_cast<int>(parameters.size()) ? static_cast<int>(parameters.size()) - 1 : level);
            currentParameter = parameters[static_cast<std::size_t>(row)];
        }
    } else {
        currentParameter = MapCore::FindEnemyTankParameter(tank ? tank->index : 0);
    }
    fireIdle = currentParameter.tankFireTime;
    if (tank && tank->sound && battle) {
        const int sound = currentParameter.fireSound();
        if (sound >= 0 && sound < BattleControl::kFireSoundCount) {
            tank->sound->clip = battle->fireSound[static_cast<std::size_t>(sound)];
        }
    }
}

void TankControl::InitialCreate()
{
    // Must come before the spawn shield is set, because the reset zeroes shieldTimer.
    TimerReset();
    shieldTimer = kSpawnShield;
    fireIdle = currentParameter.tankFireTime;
    isDead = false;
    moveDirection = Direction::NONE;
    RefreshView();
    if (tank) {
        tank->Shield(true);
    }
}

void TankControl::TimerReset()
{
    shieldTimer = 0;
    superStateTimer = 0;
    tankIdle = 0;
    brokenDownTimer = 0;
    fireIdle = currentParameter.tankFireTime;
}

// Every frame --------------------------------------------------------------------------------------

void TankControl::TimeEvent()
{
    const float d = battle ? battle->stepTime() : 0.0f;
    fireIdle -= d;
    tankIdle -= d;
    brokenDownTimer -= d;
    shieldTimer -= d;
    superStateTimer -= d;
    // The protection ends with the timer alone; its picture has to be switched off separately
    // here.
    if (tank && tank->isShield() && shieldTimer <= 0) {
        tank->Shield(false);
    }
    if (tank && tank->isSmoking && brokenDownTimer <= 0) {
        tank->Smoke(false);
    }
}

void TankControl::UpdateTankDirection()
{
    moveDirection = tankInputControl ? tankInputControl->direction() : Direction::NONE;
    if (moveDirection != Direction::NONE && moveDirection != tankDirection) {
        tankDirection = moveDirection;
        if (tank) {
            tank->SetAngle(static_cast<float>(Convert::ToAngle(tankDirection)));
        }
        // Turning costs a pause: MoveForward refuses while tankIdle is above zero, so a brief
        // press turns the tank on the spot without leaving its block.
        tankIdle = kTurnPause;
    }
}

bool TankControl::MoveForward()
{
    if (isBroken() || isDead || tankIdle > 0 || !battle) {
        return false;
    }
    // Both locations are equal on entry, so this names the next block ahead. At the map's edge the
    // limit brings it back to the current one, which counts as no step.
    targetLocation.Add(Convert::ToLocation(tankDirection));
    targetLocation.Limit(0, battle->MaxMove());
    if (targetLocation == currentLocation) {
        return false;
    }
    if (!battle->TestMove(this, targetLocation)) {
        // Without this the tank would count as moving. targetMapPosition still belongs to the
        // current block, which lets MoveToTarget snap there after a refusal.
        targetLocation = currentLocation;
        return false;
    }
    const float s = battle->LandSpeed(targetLocation);
    // Super state replaces the land's speed with 2 but leaves a speed of 0 alone. With tankSpeed
    // 0.5 on land of speed 1, that gives 1 instead of 0.5.
    moveSpeed = currentParameter.tankSpeed * (isSuperState() && s != 0 ? 2.0f : s);
    if (battle->map) {
        targetMapPosition = battle->map->GetItemMapPosition(targetLocation);
    }
    return true;
}

void TankControl::MoveProcessing(float timeDistance)
{
    // A tank that breaks down in mid-step is not at its target, so it passes both checks, finishes
    // the step and stops there when MoveForward refuses the next.
    if (isReachTarget() && canMove()) {
        UpdateTankDirection();
        if (moveDirection == Direction::NONE || !MoveForward()) {
            return;
        }
    }
    if (isReachTarget()) {
        return; // broken down or dead at rest: nothing to finish
    }
    const engine::Vector2 delta = Convert::ToVector2(moveDirection) * (timeDistance * speedScale * moveSpeed);
    // This frame's movement would overshoot the block. The tank carries on only if the driver
    // still wants the same direction; otherwise it lands exactly on the block and can turn on a
    // later frame.
    if (isNearTarget(delta)) {
        const Direction wanted = tankInputControl ? tankInputControl->direction() : Direction::NONE;
        if (tankDirection != wanted) {
            MoveToTarget();
            return;
        }
        currentLocation = targetLocation;
        if (!MoveForward()) {
            MoveToTarget();
            return;
        }
        speedScale = movingSpeedScale;
    }
    // Chained steps move by the full delta without snapping first: with 1.5 units left and a delta
    // of 2, the tank ends 0.5 into the next block, so no distance is lost.
    MoveTank(delta);
}

bool TankControl::isNearTarget(engine::Vector2 delta) const
{
    const engine::Vector2 toTarget{targetMapPosition.x - _mapPosition.x, targetMapPosition.y - _mapPosition.y};
    return toTarget.Length() < delta.Length();
}

void TankControl::MoveTank(engine::Vector2 delta)
{
    SetMapPosition({_mapPosition.x + delta.x, _mapPosition.y + delta.y, _mapPosition.z});
}

void TankControl::MoveToTarget()
{
    speedScale = idleSpeedScale;
    SetMapPosition(targetMapPosition);
    currentLocation = targetLocation;
}

void TankControl::Fire()
{
    // The reload starts even if the battle has no bullet to give.
    fireIdle = currentParameter.tankFireTime;
    if (!battle) {
        return;
    }
    Bullet* bullet = battle->GetBullet();
    if (!bullet) {
        return;
    }
    bullet->Config(this, Bullet::BulletName(currentParameter.bulletType), currentParameter.bulletSpeed,
                   currentParameter.bulletPower);
    bullet->Fire(tankDirection, currentParameter.bulletType, currentLocation);
    battle->AddBullet(bullet);
    bullets.push_back(bullet);
    if (tank) {
        tank->PlayFireSound();
    }
}

// Hits and power-ups -------------------------------------------------------------------------------

void TankControl::BulletHited(Bullet* bullet)
{
    for (auto it = bullets.begin(); it != bullets.end(); ++it) {
        if (*it == bullet) {
            bullets.erase(it);
            return;
        }
    }
}

void TankControl::OnBulletHit(TankSide bulletSide, int bulletPower)
{
    // A shield stops hits from its own side too, so they don't break the tank down.
    if (isShield()) {
        return;
    }
    if (bulletPower == 0) {
        BrokenDown(kFriendlyFireBreakDown);
    }
    if (bulletSide == tankSide) {
        BrokenDown(kFriendlyFireBreakDown);
        return;
    }
    LevelDown();
}

void TankControl::BrokenDown(float timeRequire)
{
    brokenDownTimer = timeRequire;
    if (tank) {
        tank->Smoke(true);
    }
}

void TankControl::RadiationBombHit()
{
    if (!isShield()) {
        LevelDown();
    }
}

void TankControl::LevelDown()
{
    if (isDead) {
        return;
    }
    // Above level 0 a hit costs only a level. An enemy with number 6 at level 2 becomes 16, then
    // 17, and the third hit destroys it.
    if (level > 0) {
        // A number without a lower level (never met in play) keeps its level.
        if (const int lower = tank ? LowerViewNumber(tank->index) : 0; lower != 0) {
            tank->index = lower;
            --level;
        }
        SelectTankParameter();
        RefreshView();
        if (tank) {
            tank->HitFlash(); // the armour took it: the tank lives on
        }
        if (battle) {
            EffectControl* effect = tank ? battle->GetLevelDownEffect() : nullptr;
            if (effect) {
                effect->Play(&tank->sceneObject());
            }
            battle->TankLevelDown(this);
        }
        return;
    }
    if (tank) {
        tank->ConfigImage(nullptr);
        // Dead tanks get no TimeEvent, so the shield and smoke pictures must be switched off now.
        if (tank->isShield()) {
            tank->Shield(false);
        }
        if (tank->isSmoking) {
            tank->Smoke(false);
        }
    }
    TimerReset();
    if (battle) {
        if (EffectControl* explosion = battle->GetExplosionEffect(kDestroyedExplosion)) {
            explosion->transform().SetPosition(tank ? tank->transform().position() : engine::Vector3{});
            explosion->SetSize(ExplosionSizeOf(tank ? tank->index : 0));
            explosion->Play(nullptr);
        }
        battle->TankDestroy(this);
    }
    isDead = true;
}

float TankControl::ExplosionSizeOf(int index)
{
    if (index >= 31) {
        return 1.2f; // the helper
    }
    if (index >= 21) {
        return 1.3f; // a player
    }
    // Enemy kinds 1 (light) to 6 (fortress); 15 is the armoured kind without armour, 16 and 17 the fortress
    // with less of it.
    const int kind = index == 15 ? 5 : (index >= 16 ? 6 : index);
    // 15 counts as kind 5 and gives 1.4, 17 as kind 6 and gives 1.5; the clamp turns the 0 of a
    // missing view into a plain 1.0.
    return 1.0f + 0.1f * static_cast<float>(std::clamp(kind, 1, 6) - 1);
}

bool TankControl::LevelUp()
{
    if (isDead || !tank || !CanLevelUp(tank->index)) {
        return false;
    }
    // The level picks the parameter row and the number picks the picture, so both must rise before
    // the two calls below.
    ++level;
    ++tank->index;
    SelectTankParameter();
    RefreshView();
    if (battle) {
        if (EffectControl* effect = battle->GetLevelUpEffect()) {
            effect->Play(&tank->sceneObject());
        }
        battle->TankLevelUp(this);
    }
    return true;
}

bool TankControl::ShieldUp()
{
    if (isDead) {
        return false;
    }
    // Shields add up: with 4 s left the new time is 19 s. Timers run below zero, so an expired one
    // counts as 0; otherwise a tank unshielded for 20 s would gain nothing.
    shieldTimer = (shieldTimer > 0 ? shieldTimer : 0) + kShieldTime;
    superStateTimer = (superStateTimer > 0 ? superStateTimer : 0) + kShieldTime;
    if (tank) {
        tank->Shield(true);
    }
    return true;
}

void TankControl::RefreshView()
{
    if (tank && battle && battle->map) {
        tank->ConfigImage(battle->map->GetSprite(tank->GetName()));
    }
}

} // namespace game
