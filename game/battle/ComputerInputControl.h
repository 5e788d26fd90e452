#pragma once
// The computer's hand on a tank: every enemy and the helper of a one-player battle. It wanders the grid
// block by block, favouring straight on and turning sideways when blocked, rests now and then, gives up
// a blocked plan after 2 s, and decides each frame whether to fire by looking along its line of fire.
// Enemies fire at anything unless a fellow enemy would be hit first; the helper fires only at an enemy
// with nothing in between, and never towards its own star base.
#include <array>
#include <cstddef>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/battle/TankInputControl.h"
#include "game/core/Direction.h"
#include "game/core/Location.h"

namespace game {

class BattleControl;
class Tank;
class TankControl;

class ComputerInputControl : public TankInputControl {
public:
    /// After this long stuck on one target block, seconds, the plan is dropped.
    static constexpr float idleTimeMax = 2.0f;
    /// Distance reported when nothing lies in the line of fire, map units.
    static constexpr float kNothingInLine = 10000.0f;
    /// Tanks a scan is ready to list without growing its buffers.
    static constexpr size_t kScanCapacity = 32;

    // Set at creation
    BattleControl* battle = nullptr;
    TankControl* tankControl = nullptr;

    /// Helper only: true while the player holds the helper in place.
    bool isStopMoving = false;
    /// Live tank views in the line of fire found by the latest scan, nearest first.
    std::vector<Tank*> tankList;

    // Read by tests and the battle's diagnostics
    GameDefine::Location plannedLocation() const { return targetLocation; }
    float lastTankDistance() const { return tankDistance; }
    float lastElementDistance() const { return elementDistance; }
    /// How many times the move planner ran.
    int planCount() const { return plans; }

    // Lifecycle
    void Awake() override;
    void Update() override;

    /// One frame of the driver with an explicit frame time, seconds: the movement part, then the fire
    /// decision. Update calls it with the engine's frame time.
    void Drive(float deltaTime);

protected:
    // Shared with the autoplay driver of the players' tanks
    /// Copies what the driver sees of its tank this frame (its block, facing and bullet width).
    void ObserveTank();
    bool IsOutOfRange(GameDefine::Location location) const;
    /// The block's terrain lets a tank in: no ground element with a quarter left, no impassable floor.
    bool IsTerrainFree(GameDefine::Location location) const;
    /// Fills tankList along `direction`; returns the distance from this tank to its star base when the
    /// cast meets the base, kNothingInLine otherwise.
    float ScanLineOfFire(GameDefine::Direction direction);
    /// Distance from this tank to the first terrain element a bullet fired along `direction` would meet.
    float TestFireBullet(GameDefine::Direction direction);
    float DistanceTo(const engine::Component& other) const;
    /// A bullet flying `direction` through `block` would stop there on a quarter of a terrain element.
    bool StopsBullet(GameDefine::Location block, GameDefine::Direction direction) const;

    GameDefine::Location tankLocation;
    GameDefine::Direction tankDirection = GameDefine::Direction::NONE;
    bool isSingleBullet = false;

private:
    // Movement
    void MovingAI();
    int FindNextMovement();
    bool TryMove(GameDefine::Location testLocation) const;
    GameDefine::Direction BoardFallback() const;
    GameDefine::Direction FreeFallback() const;
    GameDefine::Direction SidewaysOf(GameDefine::Direction current, bool firstChoice) const;

    // Firing
    void FireDecision();
    GameDefine::Direction ScanDirection() const;
    void FindFrontTank();
    float FindFrontTankAndStarBase();
    float TestFireBullet();
    float CheckHitedElement(GameDefine::Location location, GameDefine::Direction direction);

    /// A fresh random integer from 1 to 100 at every read.
    static int percentage();

    GameDefine::Location targetLocation;
    float tankDistance = 0;
    float elementDistance = 0;
    GameDefine::Direction tmpDirection = GameDefine::Direction::NONE;
    std::array<bool, 4> canMove{};
    std::array<bool, 4> canPoint{};
    int numberOfSolution = 0;
    float movingTime = 0;
    float restTime = 5;
    float idleTime = 0;
    int plans = 0;
    /// The box cast's hits, reused every frame.
    std::vector<engine::RaycastHit2D> hits;
};

} // namespace game
