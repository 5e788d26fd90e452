/*
 * Plays a tank by computer: each frame Pilot sets a direction and a fire flag. Reflexes come
 * first, in a fixed order: answer a bullet, strike an enemy in line, get away from one close by.
 * When none applies, the tank follows a plan, made by a cheapest-way search over the board towards
 * a power-up or a block to shoot from, with lanes of fire and spawn zones made dearer. A reflex
 * voids the plan, so the next quiet frame makes a new one. Locations name the lower-left of the
 * two by two cells a tank covers, and up is +y.
 */
#include "game/battle/AutoPlayInputControl.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Bullet.h"
#include "game/battle/Item.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/StarBase.h"
#include "game/core/BattleRandom.h"
#include "game/core/Convert.h"
#include "game/core/MapCore.h"

namespace game {

using GameDefine::Convert;
using GameDefine::Direction;
using GameDefine::Location;
using GameDefine::TankSide;

namespace {

constexpr const auto& kDirections = GameDefine::kFacings;
// Extra cost of a block that must be shot open, counted in blocks of floor at speed 1; FindGoal
// multiplies it by kWayUnit.
constexpr int kBrickCost = 4;
constexpr int kIceCost = 8;
// BlockCost's answer for a block that cannot be entered. It is negative, so it has to be tested
// before any sum is made with it.
constexpr int kNever = -1;
// Marks of the danger map
constexpr uint8_t kExposed = 1; ///< in a lane of fire
// Must stay above kExposed: MarkLane keeps the larger of two marks where lanes cross.
constexpr uint8_t kDeadly = 2;  ///< in a lane of fire, a few blocks from the gun
/// Room for every power-up, tank, bullet and the base that one look over the field can meet.
constexpr size_t kFieldCapacity = 128;

int Abs(int value) { return value < 0 ? -value : value; }
bool IsVertical(Direction direction) { return direction == Direction::UP || direction == Direction::DOWN; }

/// Narrow bullets strike only dead in line.
bool IsNarrow(const Bullet& bullet) { return bullet.box && std::min(bullet.box->size.x, bullet.box->size.y) < 1.0f; }

Direction Opposite(Direction direction)
{
    switch (direction) {
    case Direction::UP: return Direction::DOWN;
    case Direction::DOWN: return Direction::UP;
    case Direction::LEFT: return Direction::RIGHT;
    case Direction::RIGHT: return Direction::LEFT;
    case Direction::NONE: break;
    }
    return Direction::NONE;
}

// The block is taken by value, so the caller's own stays where it was.
Location Next(Location block, Direction direction)
{
    block.Add(Convert::ToLocation(direction));
    return block;
}

} // namespace

// These lists are refilled during play; room reserved once spares new memory as long as they stay
// within it.
void AutoPlayInputControl::Awake()
{
    ComputerInputControl::Awake();
    items.reserve(kFieldCapacity);
    fieldHits.reserve(kFieldCapacity);
    targets.reserve(kFieldCapacity);
}

void AutoPlayInputControl::Update() { Pilot(engine::Time::deltaTime()); }

void AutoPlayInputControl::Pilot(float deltaTime)
{
    // Without a tank, a battle and its map there is nothing to steer, and the orders stay as they
    // were.
    if (!tankControl || !battle || !battle->map) {
        return;
    }
    if (tankControl->isDead) {
        _direction = Direction::NONE;
        _isFire = false;
        // No block of the board is at -1, so the tank plans afresh as soon as it lives again.
        plannedFrom = {-1, -1};
        return;
    }
    // A broken tank keeps its last orders, and its timers stand still.
    if (tankControl->isBroken()) {
        return;
    }
    ObserveTank();

    const bool moved = !(tankLocation == lastTarget);
    lastTarget = tankLocation;
    // Time counts as stuck only while the tank is told to drive, stays on its block and is not
    // shooting a wall open; any of the three ending sets it back to zero.
    stuckTime = moved || _direction == Direction::NONE || breakingWall ? 0 : stuckTime + deltaTime;
    planAge += deltaTime;

    // The first reflex that answers has already set direction and fire, and the later ones are not
    // asked. Under a shield, bullets and close enemies are ignored, but a shot in line is still
    // taken.
    if ((!IsShielded() && AnswerThreat()) || Strike() || (!IsShielded() && Evade())) {
        plannedFrom = {-1, -1}; // plan afresh once the bullet or the enemy is dealt with
        return;
    }
    if (stuckTime >= kStuckTime) {
        // Something stands in the way (a tank, most likely): try another way for a block.
        _direction = Unstick();
        breakingWall = false;
        stuckTime = 0;
        planAge = 0;
        // Marks the sidestep as the current plan, so it holds until the tank reaches another block
        // or kPlanInterval runs out.
        plannedFrom = tankLocation;
    } else if (!(tankLocation == plannedFrom) || planAge >= kPlanInterval) {
        Plan();
    }
    // Runs on frames that keep the old plan too, since what stands in the line of fire changes
    // between plans.
    DecideFire();
}

// ---------------------------------------------------------------------------------------------------------
// Reflexes

bool AutoPlayInputControl::AnswerThreat()
{
    // Two answers are tried in order: shoot the bullet down when the gun can meet it in time,
    // otherwise leave its lane.
    Threat threat;
    if (!FindThreat(threat)) {
        return false;
    }
    breakingWall = false;
    const Direction face = Opposite(threat.bullet->direction());
    // Bullets only meet dead in line; a shot leaves from the block the tank stands on or is leaving.
    const Location from = tankControl->currentLocation;
    const Location at = threat.bullet->currentLocation;
    const bool deadInLine = IsVertical(face) ? at.x == from.x : at.y == from.y;
    // A turn needs the tank to stand on its block; if it already faces the bullet, it may be
    // mid-step.
    const bool canFace = tankDirection == face || tankControl->isReachTarget();
    // A tenth of a second is kept in hand: for a bullet 0.5 seconds away the gun must be ready in
    // less than 0.4.
    const bool readyInTime = CanFireNow() || tankControl->fireIdle < threat.seconds - 0.1f;
    if (deadInLine && canFace && readyInTime && tankControl->bullets.size() < static_cast<size_t>(tankControl->currentParameter.maxNumberOfBullet)) {
        // No direction means stay and keep facing; the turn is ordered only when it is needed.
        _direction = tankDirection == face ? Direction::NONE : face;
        _isFire = true; // a turn at rest and the shot come in the same frame
        return true;
    }
    const Direction dodge = Dodge(threat.offset, IsVertical(threat.bullet->direction()), IsNarrow(*threat.bullet) ? 0 : 1);
    if (dodge == Direction::NONE) {
        if (deadInLine && canFace) {
            _direction = tankDirection == face ? Direction::NONE : face;
            _isFire = true; // nowhere to go: meet it with the next shot
            return true;
        }
        // Neither shot nor way out: giving false lets Strike and Evade have their try in the same
        // frame.
        return false;
    }
    _direction = dodge;
    // A dodge along the way the tank already faces may still fire.
    DecideFire();
    return true;
}

// Finds the enemy bullet that will arrive soonest among those in the tank's lane, with no wall
// between and not yet met by a shot of its own. Leaves `threat` as it was when there is none.
bool AutoPlayInputControl::FindThreat(Threat& threat) const
{
    bool found = false;
    for (const Bullet* bullet : battle->bullets) {
        if (bullet->isDead() || !bullet->owner || bullet->owner->tankSide != TankSide::ENEMY) {
            continue;
        }
        const Direction flight = bullet->direction();
        const Location step = Convert::ToLocation(flight);
        const Location at = bullet->currentLocation;
        const bool vertical = IsVertical(flight);
        const int reach = IsNarrow(*bullet) ? 0 : 1;
        const int offset = vertical ? at.x - tankLocation.x : at.y - tankLocation.y;
        // Blocks from the bullet to the tank along its flight: a bullet at y 10 flying down at a
        // tank at y 4 gives (4 - 10) * -1 = 6. A bullet that has passed by more than one block is
        // dropped below.
        const int ahead = vertical ? (tankLocation.y - at.y) * step.y : (tankLocation.x - at.x) * step.x;
        if (Abs(offset) > reach || ahead < -1 || ahead > kThreatRange || IsAnswered(*bullet)) {
            continue;
        }
        bool walled = false;
        Location block = at;
        // Stops two blocks short of the tank: with 6 ahead it tests the bullet's own block and the
        // next four.
        for (int k = 0; k <= ahead - 2 && !walled; ++k) {
            walled = StopsBullet(block, flight);
            block.Add(step);
        }
        if (walled) {
            continue;
        }
        const float unitsPerSecond = bullet->movingSpeed.Length() * 120.0f;
        // Blocks are turned into world units before the division. A bullet without speed counts as
        // arriving at once, which also avoids dividing by zero.
        const float seconds = unitsPerSecond > 0 ? static_cast<float>(ahead) * MapCore::displayScale / unitsPerSecond : 0;
        if (!found || seconds < threat.seconds) {
            threat = {bullet, offset, seconds};
            found = true;
        }
    }
    return found;
}

// True when one of the tank's own bullets flies against this one on the very same line and has not
// passed it by more than a block. FindThreat then skips it, so no second shot or dodge is spent on
// it.
bool AutoPlayInputControl::IsAnswered(const Bullet& bullet) const
{
    const Direction flight = bullet.direction();
    const Location step = Convert::ToLocation(flight);
    for (const Bullet* own : tankControl->bullets) {
        if (own->isDead() || own->direction() != Opposite(flight)) {
            continue;
        }
        const Location a = bullet.currentLocation;
        const Location b = own->currentLocation;
        const bool sameLine = IsVertical(flight) ? a.x == b.x : a.y == b.y;
        // A bullet at y 10 flying down and an own one at y 6 flying up give (6 - 10) * -1 = 4,
        // still to meet.
        const int ahead = (b.x - a.x) * step.x + (b.y - a.y) * step.y;
        if (sameLine && ahead >= -1) {
            return true;
        }
    }
    return false;
}

// Picks the shorter open way sideways out of a lane, or NONE when both are shut. `offset` is how
// far the lane's middle lies to the right of or above the tank, and `reach` how far to each side
// it strikes.
Direction AutoPlayInputControl::Dodge(int offset, bool verticalFlight, int reach) const
{
    Direction best = Direction::NONE;
    int bestSteps = INT_MAX;
    for (int side : {-1, 1}) {
        const Direction way = verticalFlight ? (side > 0 ? Direction::RIGHT : Direction::LEFT)
                                             : (side > 0 ? Direction::UP : Direction::DOWN);
        int steps = 1;
        // Counts the blocks needed to get clear. With offset 1 and reach 1, going towards the
        // lane's middle takes 3 steps and going away takes 1.
        while (Abs(offset - side * steps) <= reach) {
            ++steps;
        }
        Location block = tankLocation;
        bool open = true;
        for (int k = 0; k < steps && open; ++k) {
            block = Next(block, way);
            // Only the first block is asked of the battle for this tank; those behind it are
            // judged by their terrain.
            open = !IsOutOfRange(block) && (k == 0 ? battle->TestMove(tankControl, block) : IsTerrainFree(block));
        }
        // Facing the way already saves the turn's pause: it breaks a tie.
        const int score = steps * 2 + (way == tankDirection ? 0 : 1);
        // Two steps cost 4 when the tank faces that way and 5 when it must turn, so one step with
        // a turn, at 3, still wins. On a full tie left or down stays, being tried first.
        if (open && score < bestSteps) {
            bestSteps = score;
            best = way;
        }
    }
    return best;
}

bool AutoPlayInputControl::Evade()
{
    // An enemy this close turns and fires before a dodge could start: out of its reach while the gun
    // cannot answer it.
    const Location from = tankLocation;
    const TankControl* nearest = nullptr;
    int nearestAlong = INT_MAX;
    int nearestOffset = 0;
    bool nearestVertical = false;
    for (const TankControl* enemy : battle->enemyTank()) {
        if (enemy->isDead || enemy->isBroken()) {
            continue;
        }
        const Location at = enemy->targetLocation;
        const int reach = enemy->isSigleBullet() ? 0 : 1;
        // An enemy may line up along either axis, so both are measured and the shorter distance
        // wins over all enemies.
        for (bool vertical : {true, false}) {
            const int offset = vertical ? at.x - from.x : at.y - from.y;
            const int along = vertical ? Abs(at.y - from.y) : Abs(at.x - from.x);
            if (Abs(offset) <= reach && along >= 1 && along <= kCloseRange && along < nearestAlong) {
                nearest = enemy;
                nearestAlong = along;
                nearestOffset = offset;
                nearestVertical = vertical;
            }
        }
    }
    if (!nearest) {
        return false;
    }
    const Location at = nearest->targetLocation;
    // The way the enemy would have to face to hit this tank: one standing above it must look down.
    const Direction towardsUs = nearestVertical ? (at.y > from.y ? Direction::DOWN : Direction::UP)
                                                : (at.x > from.x ? Direction::LEFT : Direction::RIGHT);
    // The offset is 1 or -1 here, since no reach is larger, so a single block across brings it to
    // 0.
    if (nearestOffset != 0 && nearest->tankDirection != towardsUs && CanFireNow()) {
        // It looks away: one block across puts it dead in line for a shot.
        const Direction across = nearestVertical ? (nearestOffset > 0 ? Direction::RIGHT : Direction::LEFT)
                                                 : (nearestOffset > 0 ? Direction::UP : Direction::DOWN);
        const Location next = Next(tankLocation, across);
        if (!IsOutOfRange(next) && battle->TestMove(tankControl, next)) {
            breakingWall = false;
            _direction = across;
            // Holds the shot during the step; Strike runs before Evade and takes it once the line
            // is right.
            _isFire = false;
            return true;
        }
    }
    const Direction dodge = Dodge(nearestOffset, nearestVertical, nearest->isSigleBullet() ? 0 : 1);
    if (dodge == Direction::NONE) {
        return false;
    }
    breakingWall = false;
    _direction = dodge;
    DecideFire();
    return true;
}

// Turns to and fires at the best enemy in line, if the gun is ready and nothing but the enemy
// would be hit on the way. Does no driving: an enemy out of line is left to the plan.
bool AutoPlayInputControl::Strike()
{
    if (!CanFireNow()) {
        return false;
    }
    // Mid-step the tank cannot turn: only the way it faces counts until it stands on its block.
    const bool atRest = tankControl->isReachTarget();
    const Location from = tankControl->currentLocation;
    const int tolerance = AimTolerance();
    Direction best = Direction::NONE;
    int bestScore = INT_MAX;
    for (const TankControl* enemy : battle->enemyTank()) {
        if (enemy->isDead || enemy->isShield()) {
            continue; // a shot at a shield is a shot lost, and the gun holds only one or two
        }
        const Location at = enemy->targetLocation;
        // The vertical line is tested first, so an enemy within tolerance on both axes is shot at
        // upwards or downwards.
        const Direction way = Abs(at.x - from.x) <= tolerance ? (at.y > from.y ? Direction::UP : Direction::DOWN)
                              : Abs(at.y - from.y) <= tolerance ? (at.x > from.x ? Direction::RIGHT : Direction::LEFT)
                                                                : Direction::NONE;
        const int distance = at.Distance(from);
        // Bars targets out of line, too far off, or needing a turn while the tank is between
        // blocks.
        if (way == Direction::NONE || distance > kShotRange || (!atRest && way != tankDirection)) {
            continue;
        }
        if (!IsClearShot(from, at, way) || IsFriendBetween(from, at, way)) {
            continue;
        }
        // The nearest first, and one that faces this tank before one that does not.
        const int score = distance + (enemy->tankDirection == Opposite(way) ? 0 : kShotRange);
        // No distance here exceeds kShotRange, so adding it whole puts enemies that look elsewhere
        // behind those facing the tank, however near they are.
        if (score < bestScore) {
            bestScore = score;
            best = way;
        }
    }
    if (best == Direction::NONE) {
        return false;
    }
    breakingWall = false;
    _direction = best == tankDirection ? Direction::NONE : best;
    _isFire = true;
    return true;
}

// Keeps a shot from hitting the other player's tank. The lane is taken one cell wide to each side
// whatever the bullet's width, and a friend level with the target or beyond it does not count.
bool AutoPlayInputControl::IsFriendBetween(Location from, Location to, Direction way) const
{
    for (const TankControl* friendTank : {battle->mainTank, battle->helperTank}) {
        if (!friendTank || friendTank == tankControl || friendTank->isDead) {
            continue;
        }
        const Location at = friendTank->targetLocation;
        const bool inLane = IsVertical(way) ? Abs(at.x - from.x) <= 1 : Abs(at.y - from.y) <= 1;
        // From y 2 to a target at y 9, a friend at y 5 is 3 ahead with a reach of 7, so it blocks
        // the shot.
        const int ahead = IsVertical(way) ? (at.y - from.y) * (way == Direction::UP ? 1 : -1)
                                          : (at.x - from.x) * (way == Direction::RIGHT ? 1 : -1);
        const int reach = IsVertical(way) ? Abs(to.y - from.y) : Abs(to.x - from.x);
        if (inLane && ahead > 0 && ahead < reach) {
            return true;
        }
    }
    return false;
}

// A shield about to run out no longer counts, so the tank turns careful again before it is bare.
bool AutoPlayInputControl::IsShielded() const { return tankControl->shieldTimer > kShieldMargin; }

// The pause after the last shot must be over and fewer bullets in flight than the tank's present
// level allows.
bool AutoPlayInputControl::CanFireNow() const
{
    return tankControl->fireIdle <= 0 &&
           tankControl->bullets.size() < static_cast<size_t>(tankControl->currentParameter.maxNumberOfBullet);
}

// ---------------------------------------------------------------------------------------------------------
// Planning

void AutoPlayInputControl::Plan()
{
    plannedFrom = tankLocation;
    planAge = 0;
    // Coordinates run from 0 to MaxMove, both included, hence the one more.
    side = battle->MaxMove() + 1;
    const size_t nodes = static_cast<size_t>(side) * static_cast<size_t>(side);
    // Holds at the first plan and when the board's size changes. Spawn zones are marked just then,
    // while danger is made anew for each search.
    if (cost.size() != nodes) {
        cost.resize(nodes);
        parent.resize(nodes);
        danger.resize(nodes);
        // The search expands a block once and offers at most four neighbours, so this much room is
        // enough.
        frontier.reserve(nodes * 4);
        MarkSpawnZones(nodes);
    }
    // Targets must come before items: IsWanted refuses some power-ups when no target is left.
    ChooseTargets();
    FindItems();
    // A tank off the board has no valid node to start from, and without targets or items there is
    // nowhere to go; both cases stand still.
    if ((targets.empty() && items.empty()) || IsOutOfRange(tankLocation)) {
        _direction = Direction::NONE;
        breakingWall = false;
        return;
    }

    // The search reads these marks, and so does StepAside, so they are made before either.
    MarkDanger();
    const int goal = FindGoal();
    const int start = Node(tankLocation);
    if (goal == start) {
        // In line with its prey: turn to it and stand, or step aside from a shot it cannot answer.
        breakingWall = false;
        const Direction aim = FacingFor(tankLocation);
        // It stays in the lane when a bullet comes from the side it will face, since DecideFire
        // can then shoot that bullet down.
        if (danger[static_cast<size_t>(start)] && !IsShielded() && !IsBulletIncomingFrom(aim)) {
            _direction = StepAside();
            // With no unmarked block beside it, the tank falls through and faces its target
            // instead.
            if (_direction != Direction::NONE) {
                return;
            }
        }
        _direction = aim == tankDirection ? Direction::NONE : aim;
        return;
    }
    _direction = FirstStepTowards(goal);
    // A wall on the first step tells DecideFire to shoot, and keeps the wait in front of it from
    // counting as stuck.
    breakingWall = !IsTerrainFree(Next(tankLocation, _direction));
}

// Searches outwards from the tank, cheapest block first, so the first item spot or shot spot met
// is also the cheapest to reach. A shot spot does not end the search while power-ups are about:
// one found within kItemDetour more blocks is preferred. If neither turns up, the goal is the
// reached block nearest to a target, or the start itself when there are no targets.
int AutoPlayInputControl::FindGoal()
{
    std::fill(cost.begin(), cost.end(), INT_MAX);
    std::fill(parent.begin(), parent.end(), -1);
    const int start = Node(tankLocation);
    const bool shielded = IsShielded();
    // Under a shield lanes of fire and spawn zones cost nothing extra, so the way goes straight
    // through them.
    const int dangerCost = shielded ? 0 : kDangerCost;
    const int spawnCost = shielded ? 0 : kSpawnCost;
    cost[static_cast<size_t>(start)] = 0;
    frontier.clear();
    frontier.push_back({0, start});
    int shot = -1;
    int shotCost = 0;
    int closest = start;
    int closestDistance = INT_MAX;
    while (!frontier.empty()) {
        // std::greater turns the heap round, so the cheapest step is at the front; pop_heap moves
        // it to the back, where it can be taken off.
        std::pop_heap(frontier.begin(), frontier.end(), std::greater<>{});
        const Step step = frontier.back();
        frontier.pop_back();
        // An older entry for a block that has since been reached more cheaply: the better one has
        // been or will be handled on its own.
        if (step.cost > cost[static_cast<size_t>(step.node)]) {
            continue;
        }
        if (shot >= 0 && step.cost > shotCost + kItemDetour * kWayUnit) {
            break; // no power-up near enough to be worth the way
        }
        const Location block = BlockOf(step.node);
        if (IsItemSpot(block)) {
            return step.node;
        }
        if (shot < 0 && IsShotSpot(block)) {
            shot = step.node;
            shotCost = step.cost;
            // With no power-up on the board the first shot spot cannot be bettered.
            if (items.empty()) {
                break;
            }
        }
        // Kept for the case that no target can be shot at from a block the tank can reach: it then
        // at least drives closer.
        for (const Location& target : targets) {
            const int distance = block.Distance(target);
            if (distance < closestDistance) {
                closestDistance = distance;
                closest = step.node;
            }
        }
        for (Direction direction : kDirections) {
            const Location next = Next(block, direction);
            // Has to come before Node, whose result is used as an index.
            if (IsOutOfRange(next)) {
                continue;
            }
            int extra = BlockCost(next);
            const int nextNode = Node(next);
            if (extra == kNever) {
                continue;
            }
            if (danger[static_cast<size_t>(nextNode)] == kDeadly && !shielded) {
                continue; // right before a gun: no dodge would come in time
            }
            // Time is what a way costs: a slow floor keeps the tank longer in each lane it crosses.
            const int drive = DriveCost(next);
            // On floor of speed 1 a bare block costs kWayUnit and one with bricks kWayUnit + 4 *
            // kWayUnit, so a way round of up to four more blocks is cheaper than shooting through.
            int total = drive + kWayUnit * extra;
            total += danger[static_cast<size_t>(nextNode)] ? dangerCost * drive : 0;
            // A flat charge, whatever the floor, where the danger charge grows with the time spent
            // on the block.
            total += spawnZone[static_cast<size_t>(nextNode)] ? spawnCost * kWayUnit : 0;
            // An equal cost is turned away too, so a block's first way stays and it is not queued
            // again for nothing.
            if (step.cost + total >= cost[static_cast<size_t>(nextNode)]) {
                continue;
            }
            cost[static_cast<size_t>(nextNode)] = step.cost + total;
            // FirstStepTowards follows these links back from the goal.
            parent[static_cast<size_t>(nextNode)] = step.node;
            frontier.push_back({step.cost + total, nextNode});
            std::push_heap(frontier.begin(), frontier.end(), std::greater<>{});
        }
    }
    return shot >= 0 ? shot : closest;
}

// Marks a square around each of the three enemy spawn blocks in the map's data. These do not move
// during a battle, so the marks outlast the single plan.
void AutoPlayInputControl::MarkSpawnZones(size_t nodes)
{
    // A new enemy fires the moment it appears: its spawn block is no place to wait or pass.
    spawnZone.assign(nodes, false);
    const auto& others = battle->map->mapData.others;
    for (int slot = MapData::kFirstEnemySlot; slot < MapData::kFirstEnemySlot + 3; ++slot) {
        // A shorter list of places ends the loop before the index runs past it.
        if (static_cast<size_t>(slot) >= others.size()) {
            break;
        }
        const Location spawn = others[static_cast<size_t>(slot)];
        for (int dx = -kSpawnRadius; dx <= kSpawnRadius; ++dx) {
            for (int dy = -kSpawnRadius; dy <= kSpawnRadius; ++dy) {
                const Location near{spawn.x + dx, spawn.y + dy};
                if (!IsOutOfRange(near)) {
                    spawnZone[static_cast<size_t>(Node(near))] = true;
                }
            }
        }
    }
}

void AutoPlayInputControl::FindItems()
{
    // Cleared before any return, so a plan without a tank body sees no items from an earlier look.
    items.clear();
    const MapDisplay* map = battle->map;
    const Tank* own = tankControl->tank;
    if (!own) {
        return;
    }
    // One look over the whole board (and a margin) finds whatever lies on it.
    const int last = battle->MaxMove() + 3;
    const engine::Vector3 low = map->GetItemMapPosition(-2, -2);
    const engine::Vector3 high = map->GetItemMapPosition(last, last);
    const engine::Vector2 a = map->transform().TransformPoint(low.xy());
    const engine::Vector2 b = map->transform().TransformPoint(high.xy());
    const engine::Vector2 centre{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // The corners may come out in either order in world space, so the size is taken without its
    // sign.
    const engine::Vector2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // A box as large as the board, moved by no distance, reports whatever it overlaps.
    engine::Physics2D::BoxCastAll(centre, size, {1, 0}, 0, fieldHits);
    for (const engine::RaycastHit2D& hit : fieldHits) {
        const Item* item = hit.collider->GetComponent<Item>();
        if (item && item->isUnused && IsWanted(item->index) && items.size() < kFieldCapacity) {
            // The item's world position goes back into the map's own space, because GetLocation is
            // given map positions.
            const engine::Vector2 local = map->transform().InverseTransformPoint(item->transform().position().xy());
            items.push_back({map->GetLocation({local.x, local.y, 0}), item->index});
        }
    }
}

bool AutoPlayInputControl::IsWanted(int code) const
{
    switch (code) {
    // One set of parameters per level: with four sets a tank at level 3 is at the top and leaves
    // the power-up alone.
    case MapCore::ITEM_LEVELUP: return tankControl->level < static_cast<int>(tankControl->parameters.size()) - 1;
    case MapCore::ITEM_SHIELD:
    case MapCore::ITEM_REPAIR:
    case MapCore::ITEM_1UP:
    case MapCore::ITEM_HELP: return true;
    case MapCore::ITEM_RADIATION:
    // These act on enemies, so without one on the field they are not worth the way.
    case MapCore::ITEM_TIMESTOP: return !targets.empty();
    default: return false; // a coin buys nothing in this battle
    }
}

bool AutoPlayInputControl::IsItemSpot(Location block) const
{
    // A tank a cell off the item's block already touches it.
    for (const ItemSpot& item : items) {
        if (Abs(item.block.x - block.x) <= 1 && Abs(item.block.y - block.y) <= 1) {
            return true;
        }
    }
    return false;
}

// Enemies close to the star base or aiming at it come first: if there is even one, the others are
// no targets at all. Otherwise all living enemies are.
void AutoPlayInputControl::ChooseTargets()
{
    targets.clear();
    const StarBase* base = battle->map->starBase;
    for (const TankControl* enemy : battle->enemyTank()) {
        // The base is tested before IsAimingAtBase, which uses it without asking.
        if (!enemy->isDead && base && (enemy->targetLocation.Distance(base->location) <= kGuardRadius || IsAimingAtBase(*enemy))) {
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

int AutoPlayInputControl::DriveCost(Location block) const
{
    if (tankControl->isSuperState()) {
        return 1; // double speed on any floor
    }
    const float speed = battle->LandSpeed(block);
    // Time to cross a block: speed 1 gives kWayUnit and half speed twice that, held between 1 and
    // 20. A floor without speed gets the top value instead of a division by zero.
    return speed > 0 ? std::clamp(static_cast<int>(std::lround(kWayUnit / speed)), 1, 20) : 20;
}

bool AutoPlayInputControl::IsAimingAtBase(const TankControl& enemy) const
{
    // Faces the base down its lane with nothing harder than bricks between: it will shoot its way in.
    const MapDisplay* map = battle->map;
    const Location base = map->starBase->location;
    const Location at = enemy.targetLocation;
    const Direction facing = enemy.tankDirection;
    const bool vertical = IsVertical(facing);
    // One cell to either side still counts as the base's lane, because base and bullet are wider
    // than one cell.
    if (facing == Direction::NONE || (vertical ? Abs(at.x - base.x) : Abs(at.y - base.y)) > 1) {
        return false;
    }
    const Location step = Convert::ToLocation(facing);
    // For a base at y 0 and an enemy at y 8 facing down this is (0 - 8) * -1 = 8; zero or less
    // means it faces away. The loop then looks at the 7 blocks between.
    const int ahead = (base.x - at.x) * step.x + (base.y - at.y) * step.y;
    if (ahead <= 0) {
        return false;
    }
    Location block = at;
    for (int k = 1; k < ahead; ++k) {
        block.Add(step);
        for (int dx = 0; dx < 2; ++dx) {
            for (int dy = 0; dy < 2; ++dy) {
                const int x = block.x + dx;
                const int y = block.y + dy;
                // A parameter of 0 means that nothing stands in the cell any more, whatever its
                // type says.
                if (map->GetElementParameter(x, y) != 0 && map->GetElementType(x, y) >= MapCore::ELEMENT_ROCK) {
                    return false;
                }
            }
        }
    }
    return true;
}

// What it costs beyond the drive to enter a block: 0 when free, kNever when it cannot or must not
// be opened. The four cells give the largest cost, not the sum, so two bricks side by side cost no
// more than one.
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
            // Types above ice cannot be shot away, so no way is planned through them.
            if (byTheBase || type > MapCore::ELEMENT_ICE) {
                return kNever;
            }
            extra = std::max(extra, type == MapCore::ELEMENT_ICE ? kIceCost : kBrickCost);
        }
    }
    return extra;
}

// Draws the lanes of enemy guns and bullets on the board as they stand now. The marks hold until
// the next plan; enemies driving on meanwhile are left to the reflexes.
void AutoPlayInputControl::MarkDanger()
{
    std::fill(danger.begin(), danger.end(), uint8_t{0});
    for (const TankControl* enemy : battle->enemyTank()) {
        if (enemy->isDead || enemy->isBroken()) {
            continue; // a stopped enemy fires at nothing
        }
        // Close by it turns and fires in a moment: every side is a lane for a few blocks.
        for (Direction direction : kDirections) {
            const bool faced = direction == enemy->tankDirection;
            // The lane it faces runs across the whole board and is deadly for kFacedDeadly blocks;
            // the other three end after kCloseRange and are deadly throughout.
            MarkLane(enemy->targetLocation, direction, faced ? side : kCloseRange, faced ? kFacedDeadly : kCloseRange);
        }
    }
    for (const Bullet* bullet : battle->bullets) {
        if (!bullet->isDead() && bullet->owner && bullet->owner->tankSide == TankSide::ENEMY) {
            MarkLane(bullet->currentLocation, bullet->direction(), kBulletLane, kBulletDeadly);
        }
    }
}

// Marks `length` blocks ahead of `from`, which itself stays unmarked, with the first `deadly` of
// them as the worst.
void AutoPlayInputControl::MarkLane(Location from, Direction direction, int length, int deadly)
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
        // Three cells across, since a tank one cell off the line still sticks into it.
        for (int offset = -1; offset <= 1; ++offset) {
            const Location marked = vertical ? Location{block.x + offset, block.y} : Location{block.x, block.y + offset};
            if (!IsOutOfRange(marked)) {
                uint8_t& mark = danger[static_cast<size_t>(Node(marked))];
                // With `deadly` at 3, steps 0 to 2 are deadly and the rest exposed. The larger
                // mark stays, so a distant lane cannot soften a near one.
                mark = std::max(mark, step < deadly ? kDeadly : kExposed);
            }
        }
    }
}

int AutoPlayInputControl::AimTolerance() const
{
    // A wide bullet strikes a tank a cell off its line; a narrow one only dead on.
    return isSingleBullet ? 0 : 1;
}

// Tells FindGoal whether a tank on this block could hit a target: in line, near enough, not too
// near, and with a clear shot. Only where targets stand now is considered, so the answer ages with
// the plan.
bool AutoPlayInputControl::IsShotSpot(Location block) const
{
    const int tolerance = AimTolerance();
    // Fought from range, a shot can be answered or dodged; a shield makes range needless.
    const int minimum = IsShielded() ? 1 : kMinShotRange;
    for (const Location& target : targets) {
        if (Abs(block.x - target.x) <= tolerance && Abs(block.y - target.y) <= kShotRange && Abs(block.y - target.y) >= minimum) {
            if (IsClearShot(block, target, target.y > block.y ? Direction::UP : Direction::DOWN)) {
                return true;
            }
        }
        if (Abs(block.y - target.y) <= tolerance && Abs(block.x - target.x) <= kShotRange && Abs(block.x - target.x) >= minimum) {
            if (IsClearShot(block, target, target.x > block.x ? Direction::RIGHT : Direction::LEFT)) {
                return true;
            }
        }
    }
    return false;
}

// Expects `to` to lie in `direction` from `from`, give or take the aim's tolerance to the side.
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
        // The target's distance is left out on purpose of the test: a base behind the enemy bars
        // the shot too.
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
        // With one cell of tolerance the line may run beside the target: from (4, 2) up to (5, 9)
        // it passes (4, 9) and never equals the target, so being level with it ends the walk.
        if (vertical ? block.y == to.y : block.x == to.x) {
            break;
        }
    }
    return true;
}

// Walks the links back from the goal to the block whose parent is the start. If the way is start,
// B, C and C is the goal, it stops at B and gives the direction to B. Called on the start itself
// it gives NONE.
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

// Gives the side of the first target in line, without looking for walls: where the goal was a shot
// spot, the search has already done that.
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
    // A random first side keeps two tanks that block each other from trying the same one again and
    // again. Starting at 3 the order is 3, 0, 1, 2.
    const int first = BattleRandom::Range(0, 4);
    for (int i = 0; i < 4; ++i) {
        const Direction direction = kDirections[static_cast<size_t>((first + i) % 4)];
        const Location next = Next(tankLocation, direction);
        // The way that did not work is left out, and tanks are not looked for, only terrain.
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
    // A shot now would leave in the old direction.
    if (_direction != Direction::NONE && _direction != tankDirection) {
        _isFire = false; // still turning
        return;
    }
    if (ScanLineOfFire(tankDirection) < kNothingInLine) {
        _isFire = false; // its own star base is in the line
        return;
    }
    // This test comes before tankList is read; the tank at its front decides only if it is nearer
    // than the wall.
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
    // With no tank in the way a bullet is spent just on a wall that bars the route or on an enemy
    // bullet, so the gun stays free for better use.
    _isFire = breakingWall || IsBulletIncoming();
}

// Takes the first neighbouring block that is free and bears no danger mark, not even kExposed.
// NONE when there is none, and Plan then stands its ground.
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
        // The flight must be the exact reverse of the facing. The test for a step of zero keeps a
        // facing of NONE from matching a bullet without direction.
        const bool headOn = back.x == -step.x && back.y == -step.y && (step.x != 0 || step.y != 0);
        const bool inLane = vertical ? Abs(at.x - tankLocation.x) <= 1 : Abs(at.y - tankLocation.y) <= 1;
        // Facing up from y 4, a bullet at y 9 is (9 - 4) * 1 = 5 ahead; one behind the tank comes
        // out negative and is passed over.
        const int ahead = (at.x - tankLocation.x) * step.x + (at.y - tankLocation.y) * step.y;
        if (headOn && inLane && ahead > 0 && ahead <= kBulletLane) {
            return true;
        }
    }
    return false;
}

} // namespace game
