/*
 * Carries one shot from its launch to its end: setup, flight along the grid, the strike on terrain
 * or on another object, and the return to the pool. Config comes first, because Fire reads the
 * owner and speed it stores; after that MoveProcessing advances the position and keeps the current
 * block up to date. Terrain is tested by grid lookup in CheckHitedElement, while tanks, bullets
 * and the star base arrive through OnTriggerEnter. Both paths end in Explosion, which only marks
 * the bullet dead and shows the effect; ReturnToBuffer is the separate step that releases the
 * object.
 */
#include "game/battle/Bullet.h"

#include <array>

#include "game/battle/BattleControl.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battlefield/BufferManager.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/StarBase.h"
#include "game/core/Convert.h"

namespace game {

using GameDefine::Convert;
using GameDefine::Direction;
using GameDefine::Location;

namespace {

constexpr int kBulletTypes = 10;

/// The two half-cells a bullet tests ahead of its block: cell offsets from its location and quarter masks.
struct FrontCells {
    Location first;
    int firstMask;
    Location second;
    int secondMask;
};

// Each quarter of a cell has its own bit, 0x400 and 0x800 for top left and right, 0x100 and 0x200
// for bottom left and right, so a half-cell is two bits: 0x800 | 0x200 gives 0xA00.
constexpr int kRightColumn = Element::kBottomRight | Element::kTopRight; // 0xA00
constexpr int kLeftColumn = Element::kBottomLeft | Element::kTopLeft;    // 0x500
constexpr int kUpperRow = Element::kTopLeft | Element::kTopRight;        // 0xC00
constexpr int kLowerRow = Element::kBottomLeft | Element::kBottomRight;  // 0x300

// The bullet flies along the seam between two cells, so it meets the inner half of each. Going UP
// from block (4, 6) it tests the right half of (4, 7) and the left half of (5, 7). NONE yields
// false and leaves the cells unset.
bool FrontCellsOf(Direction direction, FrontCells& cells)
{
    switch (direction) {
    case Direction::UP: cells = {{0, 1}, kRightColumn, {1, 1}, kLeftColumn}; return true;
    case Direction::DOWN: cells = {{0, 0}, kRightColumn, {1, 0}, kLeftColumn}; return true;
    case Direction::LEFT: cells = {{0, 0}, kUpperRow, {0, 1}, kLowerRow}; return true;
    case Direction::RIGHT: cells = {{1, 0}, kUpperRow, {1, 1}, kLowerRow}; return true;
    case Direction::NONE: break;
    }
    return false;
}

} // namespace

const std::string& Bullet::BulletName(int bulletType)
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::array<std::string, kBulletTypes> names = [] {
        std::array<std::string, kBulletTypes> made;
        for (int type = 1; type <= kBulletTypes; ++type) {
            made[static_cast<std::size_t>(type - 1)] = "bullet" + std::to_string(type);
        }
        return made;
    }();
    // Type 0 or 11 gives "bullet1" instead of an index outside the array.
    const int type = bulletType >= 1 && bulletType <= kBulletTypes ? bulletType : 1;
    return names[static_cast<std::size_t>(type - 1)];
}

// Firing -------------------------------------------------------------------------------------------

void Bullet::Config(TankControl* shooter, std::string_view bulletName, float bulletSpeed, int bulletPower)
{
    // The object is reused from the pool, so flags left from its previous flight have to be
    // cleared here; a stale dead flag would make OnTriggerEnter ignore every contact.
    _isDead = false;
    isReachNextLocation = false;
    owner = shooter;
    speed = bulletSpeed;
    power = bulletPower;
    if (image) {
        BattleControl* battle = owner ? owner->battle : nullptr;
        image->SetSprite(battle && battle->map ? battle->map->GetSprite(bulletName) : nullptr);
    }
}

void Bullet::Fire(Direction flightDirection, int bulletType, Location location)
{
    _direction = flightDirection;
    BattleControl* battle = owner ? owner->battle : nullptr;
    const float scale = battle ? battle->movingSpeedScale() : 1.0f;
    // The battle's speed scale is taken once, at launch; a later change of scale does not affect a
    // bullet already flying.
    movingSpeed = Convert::ToVector2(flightDirection) * (speed * scale);
    if (battle && battle->map) {
        transform().SetLocalPosition(battle->map->GetItemMapPosition(location));
    }
    if (image) {
        image->transform().SetLocalRotation(static_cast<float>(Convert::ToAngle(flightDirection)));
    }
    if (box) {
        const bool narrow = bulletType == 1 || bulletType == 4;
        const float width = narrow ? kNarrowBoxWidth : kBoxWidth;
        // Only the image child is turned, so the box swaps its sides instead: a type 1 bullet gets
        // 0.5 x 13 going UP and 13 x 0.5 going LEFT.
        const bool vertical = flightDirection == Direction::UP || flightDirection == Direction::DOWN;
        box->size = vertical ? engine::Vector2{width, kBoxLength} : engine::Vector2{kBoxLength, width};
    }
    currentLocation = location;
    nextLocation = location;
    // Activated last, once position, box and location are those of the new shot, so it does not
    // appear with the values of the last one.
    sceneObject().SetActive(true);
}

// Flight -------------------------------------------------------------------------------------------

void Bullet::MoveProcessing(float timeDistance)
{
    const engine::Vector3 position = transform().localPosition();
    const engine::Vector3 moved{position.x + movingSpeed.x * timeDistance, position.y + movingSpeed.y * timeDistance,
                                position.z};
    transform().SetLocalPosition(moved);
    BattleControl* battle = owner ? owner->battle : nullptr;
    if (!battle || !battle->map) {
        return;
    }
    nextLocation = battle->map->GetLocation(moved);
    // The flag goes up when the bullet enters another block and is not lowered here, so it stays
    // set over later calls within the same block.
    if (nextLocation != currentLocation) {
        isReachNextLocation = true;
        currentLocation = nextLocation;
    }
}

bool Bullet::isOutOfRange() const
{
    const BattleControl* battle = owner ? owner->battle : nullptr;
    return currentLocation.OutOfRange(0, battle ? battle->MaxMove() : 0);
}

// Tests the two half-cells ahead and lets the bullet strike only the hardest of what it finds. If
// nothing there has a matching quarter left, the bullet flies on.
void Bullet::CheckHitedElement()
{
    BattleControl* battle = owner ? owner->battle : nullptr;
    FrontCells cells;
    if (!battle || !battle->map || !FrontCellsOf(_direction, cells)) {
        return;
    }
    const std::array<Location, 2> at{Location{currentLocation.x + cells.first.x, currentLocation.y + cells.first.y},
                                     Location{currentLocation.x + cells.second.x, currentLocation.y + cells.second.y}};
    const std::array<int, 2> masks{cells.firstMask, cells.secondMask};
    std::array<Element*, 2> struck{};
    int highest = -1;
    for (std::size_t i = 0; i < at.size(); ++i) {
        if ((battle->map->GetElementParameter(at[i].x, at[i].y) & masks[i]) == 0) {
            continue;
        }
        struck[i] = battle->map->GetElement(at[i].x, at[i].y);
        const int hitLevel = battle->GetBulletHitElementLevel(at[i].x, at[i].y, *this);
        // Starting from -1 lets level 0 count as a hit, while a negative level on both sides
        // leaves the bullet flying.
        highest = hitLevel > highest ? hitLevel : highest;
    }
    if (highest < 0) {
        return;
    }
    Explosion();
    for (Element* element : struck) {
        // When the highest level is 3, a neighbour of level 1 is spared; two elements of equal
        // level are both struck.
        if (element && element->hitLevel == highest) {
            element->OnBulletHit(_direction, power);
            // The owner needs no null check here, since the battle was reached through it.
            if (owner->tankSide == GameDefine::TankSide::ENEMY && battle->map->starBase) {
                battle->map->starBase->RingHit(element);
            }
        }
    }
}

void Bullet::Explosion()
{
    // Set before the battle check, so the bullet counts as dead even when no effect can be shown.
    _isDead = true;
    BattleControl* battle = owner ? owner->battle : nullptr;
    if (!battle) {
        return;
    }
    // Power 9 still gives the small explosion, power 10 the large one.
    EffectControl* explosion = battle->GetExplosionEffect(power > 9 ? kLargeExplosion : kSmallExplosion);
    if (explosion) {
        if (battle->map) {
            explosion->transform().SetLocalPosition(battle->map->GetItemMapPosition(currentLocation));
        }
        explosion->Play(nullptr);
    }
}

void Bullet::ReturnToBuffer()
{
    // The tank is told first, while the object is still this bullet; once in the pool it may be
    // handed out for another shot.
    if (owner) {
        owner->BulletHited(this);
    }
    if (BufferManager* pool = BufferManager::share()) {
        pool->ReturnToBuffer(&sceneObject());
    } else {
        sceneObject().SetActive(false);
    }
}

// Contacts -----------------------------------------------------------------------------------------

void Bullet::OnTriggerEnter(engine::Collider2D& other)
{
    // One bullet can touch several colliders; after the first strike the rest are ignored, so it
    // deals its damage once.
    if (_isDead) {
        return;
    }
    engine::SceneObject& hit = other.sceneObject();
    if (Tank* tank = hit.GetComponent<Tank>()) {
        TankControl* target = tank->owner;
        if (!target || target == owner || target->isDead || !owner) {
            return; // its own tank and wrecks let it pass
        }
        // The shooter's side goes along with the power and the target decides what the hit means;
        // the bullet is spent on a friend as well as on a foe.
        target->OnBulletHit(owner->tankSide, power);
        Explosion();
        return;
    }
    if (Bullet* bullet = hit.GetComponent<Bullet>()) {
        Explosion();
        // Bullets cancel each other whatever their side. Both are marked dead here, so the other
        // one's own contact callback returns at once.
        if (!bullet->isDead()) {
            bullet->Explosion();
        }
        return;
    }
    if (StarBase* starBase = hit.GetComponent<StarBase>()) {
        starBase->OnBulletHit();
        Explosion();
    }
}

} // namespace game
