#include "game/battle/AutoPlayInputControl.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Bullet.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/StarBase.h"
#include "game/core/Convert.h"
#include "game/core/MapCore.h"

namespace game {

using GameDefine::Convert;
using GameDefine::Direction;
using GameDefine::Location;
using GameDefine::TankSide;

namespace {

constexpr std::array<Direction, 4> kDirections{Direction::UP, Direction::DOWN, Direction::LEFT, Direction::RIGHT};
constexpr int kBrickCost = 4;
constexpr int kIceCost = 8;
constexpr int kNever = -1;

int Abs(int value) { return value < 0 ? -value : value; }

Location Next(Location block, Direction direction)
{
    block.Add(Convert::ToLocation(direction));
    return block;
}

} // namespace

void AutoPlayInputControl::Update() { Pilot(engine::Time::deltaTime()); }

void AutoPlayInputControl::Pilot(float deltaTime)
{
    if (!tankControl || !battle || !battle->map) {
        return;
    }
    if (tankControl->isDead) {
        _direction = Direction::NONE;
        _isFire = false;
        plannedFrom = {-1, -1};
        return;
    }
    if (tankControl->isBroken()) {
        return;
    }
    ObserveTank();

    const bool moved = !(tankLocation == lastTarget);
    lastTarget = tankLocation;
    stuckTime = moved || _direction == Direction::NONE || breakingWall ? 0 : stuckTime + deltaTime;
    planAge += deltaTime;

    if (stuckTime >= kStuckTime) {
        // Something stands in the way (a tank, most likely): try another way for a block.
        _direction = Unstick();
        breakingWall = false;
        stuckTime = 0;
        planAge = 0;
        plannedFrom = tankLocation;
    } else if (!(tankLocation == plannedFrom) || planAge >= kPlanInterval) {
        Plan();
    }
    DecideFire();
}

// ---------------------------------------------------------------------------------------------------------
// Planning

void AutoPlayInputControl::Plan()
{
    plannedFrom = tankLocation;
    planAge = 0;
    side = battle->MaxMove() + 1;
    const size_t nodes = static_cast<size_t>(side) * static_cast<size_t>(side);
    if (cost.size() != nodes) {
        cost.resize(nodes);
        parent.resize(nodes);
        danger.resize(nodes);
        frontier.reserve(nodes * 4);
        targets.reserve(16);
    }
    ChooseTargets();
    if (targets.empty() || IsOutOfRange(tankLocation)) {
        _direction = Direction::NONE;
        breakingWall = false;
        return;
    }

    MarkDanger();
    std::fill(cost.begin(), cost.end(), INT_MAX);
    std::fill(parent.begin(), parent.end(), -1);
    const int start = Node(tankLocation);
    cost[static_cast<size_t>(start)] = 0;
    frontier.clear();
    frontier.push_back({0, start});
    int goal = -1;
    int closest = start;
    int closestDistance = INT_MAX;
    while (!frontier.empty()) {
        std::pop_heap(frontier.begin(), frontier.end(), std::greater<>{});
        const Step step = frontier.back();
        frontier.pop_back();
        if (step.cost > cost[static_cast<size_t>(step.node)]) {
            continue;
        }
        const Location block = BlockOf(step.node);
        if (IsShotSpot(block)) {
            goal = step.node;
            break;
        }
        for (const Location& target : targets) {
            const int distance = block.Distance(target);
            if (distance < closestDistance) {
                closestDistance = distance;
                closest = step.node;
            }
        }
        for (Direction direction : kDirections) {
            const Location next = Next(block, direction);
            if (IsOutOfRange(next)) {
                continue;
            }
            int extra = BlockCost(next);
            const int nextNode = Node(next);
            if (extra == kNever) {
                continue;
            }
            extra += danger[static_cast<size_t>(nextNode)] ? kDangerCost : 0;
            if (step.cost + 1 + extra >= cost[static_cast<size_t>(nextNode)]) {
                continue;
            }
            cost[static_cast<size_t>(nextNode)] = step.cost + 1 + extra;
            parent[static_cast<size_t>(nextNode)] = step.node;
            frontier.push_back({step.cost + 1 + extra, nextNode});
            std::push_heap(frontier.begin(), frontier.end(), std::greater<>{});
        }
    }
    if (goal < 0) {
        goal = closest;
    }
    if (goal == start) {
        // In line with its prey: turn to it and stand, or step aside from a shot it cannot answer.
        breakingWall = false;
        const Direction aim = FacingFor(tankLocation);
        if (danger[static_cast<size_t>(start)] && !IsBulletIncomingFrom(aim)) {
            _direction = StepAside();
            if (_direction != Direction::NONE) {
                return;
            }
        }
        _direction = aim == tankDirection ? Direction::NONE : aim;
        return;
    }
    _direction = FirstStepTowards(goal);
    breakingWall = !IsTerrainFree(Next(tankLocation, _direction));
}

void AutoPlayInputControl::ChooseTargets()
{
    targets.clear();
    const StarBase* base = battle->map->starBase;
    for (const TankControl* enemy : battle->enemyTank()) {
        if (!enemy->isDead && base && enemy->targetLocation.Distance(base->location) <= kGuardRadius) {
            targets.push_back(enemy->targetLocation);
        }
    }
    if (!targets.empty()) {
        return;
    }
    for (const TankControl* enemy : battle->enemyTank()) {
        if (!enemy->isDead) {
            targets.push_back(enemy->targetLocation);
        }
    }
}

int AutoPlayInputControl::BlockCost(Location block) const
{
    const MapDisplay* map = battle->map;
    const StarBase* base = map->starBase;
    // Bricks by the star base are its armour: never shoot a way through them.
    const bool byTheBase = base && block.Distance(base->location) <= 4;
    int extra = 0;
    for (int dx = 0; dx < 2; ++dx) {
        for (int dy = 0; dy < 2; ++dy) {
            const int x = block.x + dx;
            const int y = block.y + dy;
            if (map->speedMap.Get(x, y, 0.0f) <= 0.0f) {
                return kNever;
            }
            if (map->GetElementParameter(x, y) == 0) {
                continue;
            }
            const int type = map->GetElementType(x, y);
            if (byTheBase || type > MapCore::ELEMENT_ICE) {
                return kNever;
            }
            extra = std::max(extra, type == MapCore::ELEMENT_ICE ? kIceCost : kBrickCost);
        }
    }
    return extra;
}

void AutoPlayInputControl::MarkDanger()
{
    std::fill(danger.begin(), danger.end(), false);
    for (const TankControl* enemy : battle->enemyTank()) {
        if (!enemy->isDead) {
            MarkLane(enemy->targetLocation, enemy->tankDirection, side);
        }
    }
    for (const Bullet* bullet : battle->bullets) {
        if (!bullet->isDead() && bullet->owner && bullet->owner->tankSide == TankSide::ENEMY) {
            MarkLane(bullet->currentLocation, bullet->direction(), kBulletLane);
        }
    }
}

void AutoPlayInputControl::MarkLane(Location from, Direction direction, int length)
{
    if (direction == Direction::NONE) {
        return;
    }
    const bool vertical = direction == Direction::UP || direction == Direction::DOWN;
    Location block = from;
    for (int step = 0; step < length; ++step) {
        block = Next(block, direction);
        if (IsOutOfRange(block) || BlockCost(block) != 0) {
            return; // a wall (or the board's edge) stops the shot
        }
        for (int offset = -1; offset <= 1; ++offset) {
            const Location marked = vertical ? Location{block.x + offset, block.y} : Location{block.x, block.y + offset};
            if (!IsOutOfRange(marked)) {
                danger[static_cast<size_t>(Node(marked))] = true;
            }
        }
    }
}

int AutoPlayInputControl::AimTolerance() const
{
    // A wide bullet strikes a tank a cell off its line; a narrow one only dead on.
    return isSingleBullet ? 0 : 1;
}

bool AutoPlayInputControl::IsShotSpot(Location block) const
{
    const int tolerance = AimTolerance();
    for (const Location& target : targets) {
        if (Abs(block.x - target.x) <= tolerance && Abs(block.y - target.y) <= kShotRange && block.y != target.y) {
            if (IsClearShot(block, target, target.y > block.y ? Direction::UP : Direction::DOWN)) {
                return true;
            }
        }
        if (Abs(block.y - target.y) <= tolerance && Abs(block.x - target.x) <= kShotRange && block.x != target.x) {
            if (IsClearShot(block, target, target.x > block.x ? Direction::RIGHT : Direction::LEFT)) {
                return true;
            }
        }
    }
    return false;
}

bool AutoPlayInputControl::IsClearShot(Location from, Location to, Direction direction) const
{
    // No wall between the two blocks, and the star base nowhere along the whole line: a bullet that
    // misses flies on.
    const MapDisplay* map = battle->map;
    const bool vertical = direction == Direction::UP || direction == Direction::DOWN;
    const StarBase* base = map->starBase;
    if (base) {
        const Location at = base->location;
        const bool inLane = vertical ? Abs(at.x - from.x) <= 1 : Abs(at.y - from.y) <= 1;
        const bool ahead = vertical ? (direction == Direction::UP ? at.y > from.y : at.y < from.y)
                                    : (direction == Direction::RIGHT ? at.x > from.x : at.x < from.x);
        if (inLane && ahead) {
            return false;
        }
    }
    for (Location block = Next(from, direction); !(block == to) && !IsOutOfRange(block); block = Next(block, direction)) {
        for (const Location& corner : {Location{0, 0}, Location{1, 0}, Location{0, 1}, Location{1, 1}}) {
            if (map->GetElementParameter(block.x + corner.x, block.y + corner.y) != 0) {
                return false;
            }
        }
        if (vertical ? block.y == to.y : block.x == to.x) {
            break;
        }
    }
    return true;
}

Direction AutoPlayInputControl::FirstStepTowards(int goal) const
{
    const int start = Node(tankLocation);
    int node = goal;
    while (parent[static_cast<size_t>(node)] >= 0 && parent[static_cast<size_t>(node)] != start) {
        node = parent[static_cast<size_t>(node)];
    }
    const Location step = BlockOf(node);
    for (Direction direction : kDirections) {
        if (Next(tankLocation, direction) == step) {
            return direction;
        }
    }
    return Direction::NONE;
}

Direction AutoPlayInputControl::FacingFor(Location block) const
{
    const int tolerance = AimTolerance();
    for (const Location& target : targets) {
        if (Abs(block.x - target.x) <= tolerance && block.y != target.y) {
            return target.y > block.y ? Direction::UP : Direction::DOWN;
        }
        if (Abs(block.y - target.y) <= tolerance && block.x != target.x) {
            return target.x > block.x ? Direction::RIGHT : Direction::LEFT;
        }
    }
    return Direction::NONE;
}

Direction AutoPlayInputControl::Unstick() const
{
    const int first = engine::Random::Range(0, 4);
    for (int i = 0; i < 4; ++i) {
        const Direction direction = kDirections[static_cast<size_t>((first + i) % 4)];
        const Location next = Next(tankLocation, direction);
        if (direction != _direction && !IsOutOfRange(next) && IsTerrainFree(next)) {
            return direction;
        }
    }
    return Direction::NONE;
}

// ---------------------------------------------------------------------------------------------------------
// Firing

void AutoPlayInputControl::DecideFire()
{
    if (_direction != Direction::NONE && _direction != tankDirection) {
        _isFire = false; // still turning
        return;
    }
    if (ScanLineOfFire(tankDirection) < kNothingInLine) {
        _isFire = false; // its own star base is in the line
        return;
    }
    const float wall = TestFireBullet(tankDirection);
    if (!tankList.empty()) {
        const Tank* first = tankList.front();
        const bool nothingBetween = DistanceTo(*first) < wall;
        if (first->owner->tankSide == TankSide::ENEMY && nothingBetween) {
            _isFire = true;
            return;
        }
        if (first->owner->tankSide == TankSide::PLAYER && nothingBetween) {
            _isFire = false; // a friend before any wall
            return;
        }
    }
    _isFire = breakingWall || IsBulletIncoming();
}

Direction AutoPlayInputControl::StepAside() const
{
    for (Direction direction : kDirections) {
        const Location next = Next(tankLocation, direction);
        if (!IsOutOfRange(next) && IsTerrainFree(next) && !danger[static_cast<size_t>(Node(next))]) {
            return direction;
        }
    }
    return Direction::NONE;
}

bool AutoPlayInputControl::IsBulletIncoming() const { return IsBulletIncomingFrom(tankDirection); }

bool AutoPlayInputControl::IsBulletIncomingFrom(Direction facing) const
{
    // A bullet meeting a bullet: both go. Shooting back is the surest cover.
    const bool vertical = facing == Direction::UP || facing == Direction::DOWN;
    const Location step = Convert::ToLocation(facing);
    for (const Bullet* bullet : battle->bullets) {
        if (bullet->isDead() || !bullet->owner || bullet->owner->tankSide != TankSide::ENEMY) {
            continue;
        }
        const Location at = bullet->currentLocation;
        const Location back = Convert::ToLocation(bullet->direction());
        const bool headOn = back.x == -step.x && back.y == -step.y && (step.x != 0 || step.y != 0);
        const bool inLane = vertical ? Abs(at.x - tankLocation.x) <= 1 : Abs(at.y - tankLocation.y) <= 1;
        const int ahead = (at.x - tankLocation.x) * step.x + (at.y - tankLocation.y) * step.y;
        if (headOn && inLane && ahead > 0 && ahead <= kBulletLane) {
            return true;
        }
    }
    return false;
}

} // namespace game
