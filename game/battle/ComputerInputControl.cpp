/*
 * Steers a tank without a player: every frame it chooses a heading on the board grid and decides
 * whether to fire. Drive compares the tank's position with the last plan, runs the rest and stuck
 * timers, calls MovingAI when a new plan is due, and then FireDecision, which relies on the
 * heading just chosen. Planning fills canPoint and canMove, which the fallback helpers read;
 * scanning fills tankList, which the fire rules read. Chance comes from BattleRandom, so adding,
 * removing or reordering a draw changes the course of a seeded battle.
 */
#include "game/battle/ComputerInputControl.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/StarBase.h"
#include "game/core/BattleRandom.h"
#include "game/core/Convert.h"

namespace game {

using GameDefine::Convert;
using GameDefine::Direction;
using GameDefine::Location;
using GameDefine::TankSide;

namespace {

constexpr const auto& kDirections = GameDefine::kFacings;
// Bounds the random search. With a single open direction out of four, all twenty draws miss in
// about 0.3 percent of cases (0.75 to the 20th).
constexpr int kFallbackDraws = 20;
// The same widths as the bullet's narrow and normal hit boxes, so the scan sweeps the lane a shot
// would take.
constexpr float kNarrowScan = 0.5f;
constexpr float kWideScan = 8.0f;

// Facings are numbered from 1 in the order of kDirections; NONE has no index and must be ruled out
// by the caller.
size_t IndexOf(Direction direction) { return static_cast<size_t>(direction) - 1; }
Direction DirectionAt(int index) { return kDirections[static_cast<size_t>(index)]; }
bool IsVertical(Direction direction) { return direction == Direction::UP || direction == Direction::DOWN; }
Direction RandomDirection() { return DirectionAt(BattleRandom::Range(0, 4)); }

// The two half-cells a bullet flying `direction` from block `at` tests, with their quarter masks, in the
// order the bullet tests them.
struct FrontCells {
    Location first;
    int firstMask = 0;
    Location second;
    int secondMask = 0;
};

// The same geometry as the bullet's own terrain test, with board cells in place of offsets; the
// two must stay in step, or the tank misjudges what its shots will hit.
FrontCells FrontCellsOf(Location at, Direction direction)
{
    const int x = at.x;
    const int y = at.y;
    switch (direction) {
    case Direction::UP: return {{x, y + 1}, 0xA00, {x + 1, y + 1}, 0x500};
    case Direction::DOWN: return {{x, y}, 0xA00, {x + 1, y}, 0x500};
    case Direction::LEFT: return {{x, y}, 0xC00, {x, y + 1}, 0x300};
    case Direction::RIGHT: return {{x + 1, y}, 0xC00, {x + 1, y + 1}, 0x300};
    case Direction::NONE: break;
    }
    // Both masks are zero for NONE, so no terrain test can match.
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Frame

void ComputerInputControl::Awake()
{
    restTime = BattleRandom::Range(5.0f, 20.0f);
    // Room for every tank, bullet and item a line across the board can meet, so scans never allocate.
    tankList.reserve(kScanCapacity);
    hits.reserve(kScanCapacity * 4);
}

void ComputerInputControl::Update() { Drive(engine::Time::deltaTime()); }

void ComputerInputControl::Drive(float deltaTime)
{
    if (!tankControl || !battle) {
        return;
    }
    // A dead tank loses its heading, whereas a broken one returns below with heading and timers
    // frozen and takes them up again afterwards.
    if (tankControl->isDead) {
        _direction = Direction::NONE;
        return;
    }
    if (tankControl->isBroken()) {
        return;
    }
    // Both comparisons need last frame's values and must come before ObserveTank overwrites
    // tankLocation. The first says the tank has not started towards another block since then, the
    // second that it has taken up the planned step, so the next can be planned.
    const bool stuck = tankLocation == tankControl->targetLocation;
    const bool onPlan = targetLocation == tankControl->targetLocation;
    ObserveTank();

    if (isStopMoving) {
        // A stopped tank gives up its heading but still reaches FireDecision, so it can shoot.
        movingTime = 0;
        _direction = Direction::NONE;
    } else {
        movingTime += deltaTime;
        // With a restTime of 12 the heading is dropped after 12 seconds; if movingTime is then set
        // to -1.0, planning stays off for one second until it climbs back to 0.
        if (_direction != Direction::NONE && movingTime > restTime) {
            // A short rest: the tank finishes its step and stands for half a second to a second and a half.
            movingTime = BattleRandom::Range(-1.5f, -0.5f);
            _direction = Direction::NONE;
            restTime = BattleRandom::Range(5.0f, 20.0f);
        }
        if (movingTime >= 0) {
            if (stuck) {
                idleTime += deltaTime;
                if (idleTime >= idleTimeMax) {
                    // Dropping the heading makes the condition below call MovingAI in this same
                    // frame, with no current direction left to prefer.
                    _direction = Direction::NONE;
                    idleTime = 0;
                }
            } else {
                idleTime = 0;
            }
            if (_direction == Direction::NONE || onPlan) {
                MovingAI();
            }
        }
    }
    FireDecision();
}

void ComputerInputControl::ObserveTank()
{
    tankLocation = tankControl->targetLocation;
    tankDirection = tankControl->tankDirection;
    isSingleBullet = tankControl->isSigleBullet();
}

// ---------------------------------------------------------------------------------------------------------
// Movement

void ComputerInputControl::MovingAI()
{
    ++plans;
    // Has to run before any choice, since it refreshes the canMove and canPoint tables used by
    // everything below.
    numberOfSolution = FindNextMovement();
    tmpDirection = Direction::NONE;
    const Direction current = _direction;
    const bool free = current != Direction::NONE && canMove[IndexOf(current)];

    switch (numberOfSolution) {
    case 1:
        // Usually the only exit is taken; the other 5 percent may choose a blocked direction.
        if (percentage() <= 95) {
            for (size_t i = 0; i < canMove.size(); ++i) {
                // Exactly one entry is true here, so the loop ends with that direction.
                tmpDirection = canMove[i] ? kDirections[i] : tmpDirection;
            }
        } else {
            tmpDirection = BoardFallback();
        }
        break;
    case 2:
    case 3:
        // This roll is separate from the next one. With a free heading and two exits, straight on
        // is chosen outright in 0.95 x 0.89, about 85 percent of plans; with three exits 0.95 x
        // 0.79, about 75 percent.
        if (percentage() > 95) {
            tmpDirection = BoardFallback();
            break;
        }
        // Mostly straight on; when blocked, mostly sideways; anything left undecided goes anywhere free.
        if (percentage() <= (numberOfSolution == 2 ? 89 : 79) && current != Direction::NONE) {
            if (free) {
                tmpDirection = current;
            } else if (BattleRandom::Range(0, 5) != 0) {
                // With two exits LEFT or UP is tried first and no number is drawn; with three a
                // coin decides which side comes first.
                const bool leftOrUpFirst = numberOfSolution == 2 || BattleRandom::Range(0, 2) == 0;
                tmpDirection = SidewaysOf(current, leftOrUpFirst);
            }
        }
        // Reached without a direction when there was no heading, the roll failed, the one-in-five
        // chance skipped the turn, or both sides were blocked.
        if (tmpDirection == Direction::NONE) {
            tmpDirection = FreeFallback();
        }
        break;
    case 4:
        // The roll comes before the test for NONE, so a number is drawn even when the tank has no
        // heading.
        if (percentage() <= 89 && current != Direction::NONE) {
            tmpDirection = current;
        } else if (BattleRandom::Range(0, 20) == 0) {
            tmpDirection = RandomDirection();
        } else {
            // In the open a turn goes across the line of travel. NONE does not count as vertical,
            // so a tank without a heading sets off UP or DOWN here.
            const bool turnHorizontal = IsVertical(current);
            const bool first = BattleRandom::Range(0, 2) == 0;
            tmpDirection = turnHorizontal ? (first ? Direction::LEFT : Direction::RIGHT)
                                          : (first ? Direction::UP : Direction::DOWN);
        }
        break;
    default:
        // No exit at all: a direction that stays on the board is still chosen, blocked or not.
        tmpDirection = BoardFallback();
        break;
    }

    // The block this plan leads to; Drive compares it with the tank's own target to see when the
    // step has been taken up.
    targetLocation = tankLocation;
    targetLocation.Add(Convert::ToLocation(tmpDirection));
    _direction = tmpDirection;
}

Direction ComputerInputControl::SidewaysOf(Direction current, bool firstChoice) const
{
    // Vertical travel turns LEFT/RIGHT, horizontal UP/DOWN; the first choice is LEFT or UP.
    const Direction a = IsVertical(current) ? Direction::LEFT : Direction::UP;
    const Direction b = IsVertical(current) ? Direction::RIGHT : Direction::DOWN;
    const Direction preferred = firstChoice ? a : b;
    const Direction other = firstChoice ? b : a;
    // Relies on canMove from the current plan; NONE tells MovingAI to fall back on a random free
    // direction.
    if (canMove[IndexOf(preferred)]) {
        return preferred;
    }
    if (canMove[IndexOf(other)]) {
        return other;
    }
    return Direction::NONE;
}

Direction ComputerInputControl::FreeFallback() const
{
    for (int draw = 0; draw < kFallbackDraws; ++draw) {
        const int index = BattleRandom::Range(0, 4);
        if (canMove[static_cast<size_t>(index)]) {
            return DirectionAt(index);
        }
    }
    return BoardFallback();
}

// Asks only that the next block lies on the board, so the result may be blocked by terrain or a
// friend. If every draw misses, the last resort does not check even that.
Direction ComputerInputControl::BoardFallback() const
{
    for (int draw = 0; draw < kFallbackDraws; ++draw) {
        const int index = BattleRandom::Range(0, 4);
        if (canPoint[static_cast<size_t>(index)]) {
            return DirectionAt(index);
        }
    }
    return RandomDirection();
}

int ComputerInputControl::FindNextMovement()
{
    int solutions = 0;
    for (size_t i = 0; i < kDirections.size(); ++i) {
        Location next = tankLocation;
        next.Add(Convert::ToLocation(kDirections[i]));
        canPoint[i] = !IsOutOfRange(next);
        // The board test comes first, so terrain and tanks are not looked up for a block off the
        // board. The number of true entries, 0 to 4, selects the branch in MovingAI.
        canMove[i] = canPoint[i] && TryMove(next);
        solutions += canMove[i] ? 1 : 0;
    }
    return solutions;
}

bool ComputerInputControl::TryMove(Location testLocation) const
{
    // Tanks of the other side do not block the plan: the tank's own movement test refuses the step,
    // and the plan is dropped after two seconds.
    return IsTerrainFree(testLocation) && !battle->isTargetPositionHasFriendTank(tankControl, testLocation);
}

bool ComputerInputControl::IsTerrainFree(Location location) const { return battle->IsPassable(location); }

bool ComputerInputControl::IsOutOfRange(Location location) const
{
    return location.OutOfRange(0, battle->MaxMove());
}

// The upper bound is exclusive, giving 1 to 100, so "<= 95" holds in 95 percent of draws.
int ComputerInputControl::percentage() { return BattleRandom::Range(1, 101); }

// ---------------------------------------------------------------------------------------------------------
// Firing

void ComputerInputControl::FireDecision()
{
    // Without a heading the tank keeps its facing, so a resting or stopped tank goes on to the
    // checks below.
    if (_direction != Direction::NONE && _direction != tankControl->tankDirection) {
        _isFire = false; // a turn is about to happen
        return;
    }
    if (tankControl->tankSide == TankSide::ENEMY) {
        FindFrontTank();
        // An enemy tank fires by default, even with a wall before a player or nobody in line; only
        // another enemy first in line makes it check further. The owner can be read directly
        // because the scan keeps no tank without one.
        if (tankList.empty() || tankList.front()->owner->tankSide == TankSide::PLAYER) {
            _isFire = true;
            return;
        }
        tankDistance = DistanceTo(*tankList.front());
        elementDistance = TestFireBullet();
        // With a friend at 96 and a wall at 40 it fires; with the wall at 120, or none, it holds
        // fire.
        _isFire = elementDistance < tankDistance; // a wall stops the bullet before the friend
        return;
    }
    tankDistance = FindFrontTankAndStarBase();
    // The player side holds fire by default and needs an enemy as the first tank in line.
    if (tankList.empty() || tankList.front()->owner->tankSide != TankSide::ENEMY) {
        _isFire = false;
        return;
    }
    elementDistance = TestFireBullet();
    // An enemy at 60 is shot at when the nearest terrain is at 90 or there is none, but not when a
    // wall stands at 40.
    _isFire = elementDistance > tankDistance; // nothing in between
}

// By the time the fire rules scan, a pending turn has already returned, so this gives the same
// direction as the facing that TestFireBullet uses.
Direction ComputerInputControl::ScanDirection() const
{
    if (_direction == Direction::NONE || tankControl->isBroken() || isStopMoving) {
        return tankDirection;
    }
    return _direction;
}

void ComputerInputControl::FindFrontTank() { ScanLineOfFire(ScanDirection()); }

float ComputerInputControl::FindFrontTankAndStarBase()
{
    const float starBaseDistance = ScanLineOfFire(ScanDirection());
    // The 0 is no real distance; the caller has to look at the empty list before using it.
    if (tankList.empty()) {
        return 0;
    }
    const float firstTank = DistanceTo(*tankList.front());
    if (starBaseDistance < firstTank) {
        // The emptied list is what makes FireDecision hold fire.
        tankList.clear(); // its own base stands in the way
        return 0;
    }
    return firstTank;
}

// Leaves the living tanks in line in tankList and returns the distance of the star base, or
// kNothingInLine. The callers treat the front of the list as the nearest tank, so the hits must be
// kept in the order of the cast.
float ComputerInputControl::ScanLineOfFire(Direction direction)
{
    tankList.clear();
    const Tank* own = tankControl->tank;
    if (!own || direction == Direction::NONE) {
        return kNothingInLine;
    }
    const float side = isSingleBullet ? kNarrowScan : kWideScan;
    // The cast has no range limit and terrain is not considered here; walls are measured apart by
    // TestFireBullet and compared by distance.
    engine::Physics2D::BoxCastAll(own->transform().position().xy(), {side, side}, Convert::ToVector2(direction),
                                  std::numeric_limits<float>::infinity(), hits);
    float starBaseDistance = kNothingInLine;
    for (const engine::RaycastHit2D& hit : hits) {
        if (Tank* view = hit.collider->GetComponent<Tank>()) {
            // Wrecks are left out because bullets pass through them as well.
            if (view != own && view->owner && !view->owner->isDead) {
                tankList.push_back(view);
            }
        } else if (starBaseDistance == kNothingInLine) {
            if (const StarBase* base = hit.collider->GetComponent<StarBase>()) {
                starBaseDistance = DistanceTo(*base);
            }
        }
    }
    return starBaseDistance;
}

float ComputerInputControl::TestFireBullet() { return TestFireBullet(tankDirection); }

float ComputerInputControl::TestFireBullet(Direction direction)
{
    // Without a direction the block would not move on, and the loop below could not reach the edge
    // that ends it.
    if (direction == Direction::NONE) {
        return kNothingInLine;
    }
    Location block = tankLocation;
    for (;;) {
        // Stepping before testing puts the first check just beyond the tank: from (4, 6), which
        // covers rows 6 and 7, UP moves to block (4, 7) and tests cells (4, 8) and (5, 8).
        block.Add(Convert::ToLocation(direction));
        if (IsOutOfRange(block)) {
            return kNothingInLine;
        }
        const float distance = CheckHitedElement(block, direction);
        if (distance < kNothingInLine) {
            return distance;
        }
    }
}

float ComputerInputControl::CheckHitedElement(Location location, Direction direction)
{
    // Any quarter left counts, however hard the element: the bullet stops there.
    const FrontCells front = FrontCellsOf(location, direction);
    const MapDisplay* map = battle->map;
    // The first half-cell with a quarter left decides the distance, even if the second is filled
    // too.
    for (const auto& [cell, mask] : {std::pair{front.first, front.firstMask}, std::pair{front.second, front.secondMask}}) {
        if ((map->GetElementParameter(cell.x, cell.y) & mask) != 0) {
            if (const Element* element = map->GetElement(cell.x, cell.y)) {
                return DistanceTo(*element);
            }
        }
    }
    return kNothingInLine;
}

// The same test as CheckHitedElement without the distance: one remaining quarter in either half is
// enough.
bool ComputerInputControl::StopsBullet(Location block, Direction direction) const
{
    const FrontCells front = FrontCellsOf(block, direction);
    const MapDisplay* map = battle->map;
    return (map->GetElementParameter(front.first.x, front.first.y) & front.firstMask) != 0 ||
           (map->GetElementParameter(front.second.x, front.second.y) & front.secondMask) != 0;
}

float ComputerInputControl::DistanceTo(const engine::Component& other) const
{
    // Measured from the tank's view, where the line scan also starts, so tank, base and terrain
    // distances can be compared. They run between object positions, not between edges.
    const engine::Vector2 from = tankControl->tank ? tankControl->tank->transform().position().xy()
                                                   : transform().position().xy();
    return (other.transform().position().xy() - from).Length();
}

} // namespace game
