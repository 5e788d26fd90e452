#pragma once
// Autoplay: the computer drives a player's tank (the main tank, or the second one of a two-player
// battle) by the same rules a thumb would. First the reflexes: an enemy bullet heading for the tank is
// shot down when it flies dead in line, or stepped out of the way; an enemy in clear line is fired at
// the moment the gun is ready; an enemy close by that the gun cannot answer is stepped away from. Then
// the plan: power-ups lying on the field are fetched when they are not far out of the way, enemies near
// the star base or aiming at it are hunted before any other, and the way there is found block by block
// by the time it takes (shooting through bricks when that is the short way, never driving into the
// first blocks before an enemy gun or ahead of an enemy bullet, paying to cross the lanes enemies face,
// unless a shield makes them harmless). It never fires into a friend or along a line that holds its own
// star base.
#include <cstdint>
#include <vector>

#include "engine/physics/Physics2D.h"
#include "game/battle/ComputerInputControl.h"

namespace game {

class Bullet;

class AutoPlayInputControl : public ComputerInputControl {
public:
    /// An enemy this close to the star base, in cells, or facing it down its lane, is hunted before any
    /// other.
    static constexpr int kGuardRadius = 12;
    /// Farthest shot worth lining up for, in blocks.
    static constexpr int kShotRange = 14;
    /// Nearest shot worth lining up for without a shield, in blocks.
    static constexpr int kMinShotRange = 1;
    /// Within this many blocks an enemy turns and fires faster than a dodge: its every side is a lane.
    static constexpr int kCloseRange = 3;
    /// Blocks round an enemy spawn block that are kept clear of, and their extra cost in blocks of way.
    static constexpr int kSpawnRadius = 3;
    static constexpr int kSpawnCost = 3;
    /// Stuck this long on one block, seconds, the pilot tries another way.
    static constexpr float kStuckTime = 1.0f;
    /// Enemies move: the way is planned again at least this often, seconds.
    static constexpr float kPlanInterval = 0.25f;
    /// A block of plain floor costs this much way; the other costs are in blocks.
    static constexpr int kWayUnit = 2;
    /// Extra cost of a block in an enemy's lane of fire, in blocks of way.
    static constexpr int kDangerCost = 12;
    /// How far ahead of an enemy bullet its lane counts as dangerous, in blocks.
    static constexpr int kBulletLane = 16;
    /// Blocks before an enemy's gun, the way it faces, closed to the way.
    static constexpr int kFacedDeadly = 6;
    /// Blocks before an enemy bullet closed to the way: it flies twice as fast as a tank drives.
    static constexpr int kBulletDeadly = 16;
    /// An enemy bullet this close, in cells, is answered at once: shot down or dodged.
    static constexpr int kThreatRange = 16;
    /// A power-up is fetched when it is at most this many blocks of way farther than the nearest shot.
    static constexpr int kItemDetour = 40;
    /// Shield time left, seconds, below which bullets are minded again.
    static constexpr float kShieldMargin = 0.4f;

    void Awake() override;
    void Update() override;
    /// One frame with an explicit frame time, seconds.
    void Pilot(float deltaTime);

private:
    struct Step {
        int cost;
        int node;
        bool operator>(const Step& other) const { return cost > other.cost || (cost == other.cost && node > other.node); }
    };

    struct ItemSpot {
        GameDefine::Location block;
        int code;
    };
    /// An enemy bullet heading for this tank: `offset` cells off the tank's line across its flight,
    /// `seconds` before it arrives.
    struct Threat {
        const Bullet* bullet = nullptr;
        int offset = 0;
        float seconds = 0;
    };

    // Reflexes
    /// Shoots down or dodges the most urgent bullet heading for the tank; false when none needs it.
    bool AnswerThreat();
    bool FindThreat(Threat& threat) const;
    /// One of this tank's own bullets flies head-on into `bullet` already.
    bool IsAnswered(const Bullet& bullet) const;
    /// The way across a line of fire (`offset` cells off this tank, flying up or down when
    /// `verticalFlight`, striking up to `reach` cells off) that leaves it in the fewest free blocks, or NONE.
    GameDefine::Direction Dodge(int offset, bool verticalFlight, int reach) const;
    /// Steps out of the reach of an enemy close by that the gun cannot answer now; false when none is.
    bool Evade();
    /// Faces an enemy in clear line and fires, when the gun is ready; false when there is none.
    bool Strike();
    bool IsFriendBetween(GameDefine::Location from, GameDefine::Location to, GameDefine::Direction way) const;
    bool IsShielded() const;
    bool CanFireNow() const;

    // Planning
    void Plan();
    /// The block to head for: a power-up near enough, else the nearest block with a clear shot, else
    /// the block closest to any target. Leaves the way in `parent`.
    int FindGoal();
    /// The power-ups lying on the field worth fetching, into `items`.
    void FindItems();
    void MarkSpawnZones(size_t nodes);
    bool IsWanted(int code) const;
    bool IsItemSpot(GameDefine::Location block) const;
    /// Live enemies worth hunting now, into `targets`.
    void ChooseTargets();
    bool IsAimingAtBase(const TankControl& enemy) const;
    /// Time to drive into the block, in halves of a block on plain floor.
    int DriveCost(GameDefine::Location block) const;
    /// Extra cost of driving into the block: 0 free, >0 bricks to shoot first, <0 never.
    int BlockCost(GameDefine::Location block) const;
    /// Marks the blocks an enemy or an enemy bullet is heading for, up to the first wall.
    void MarkDanger();
    /// Marks `length` blocks down the lane, the first `deadly` of them closed to the way.
    void MarkLane(GameDefine::Location from, GameDefine::Direction direction, int length, int deadly);
    bool IsShotSpot(GameDefine::Location block) const;
    /// How many cells off an enemy's line a shot still strikes it.
    int AimTolerance() const;
    bool IsClearShot(GameDefine::Location from, GameDefine::Location to, GameDefine::Direction direction) const;
    GameDefine::Direction FirstStepTowards(int goal) const;
    GameDefine::Direction FacingFor(GameDefine::Location block) const;
    GameDefine::Direction Unstick() const;
    /// A free neighbouring block out of every lane of fire, or NONE.
    GameDefine::Direction StepAside() const;

    // Firing
    void DecideFire();
    /// An enemy bullet flies at this tank down the lane it faces.
    bool IsBulletIncoming() const;
    bool IsBulletIncomingFrom(GameDefine::Direction facing) const;

    int Node(GameDefine::Location block) const { return block.x * side + block.y; }
    GameDefine::Location BlockOf(int node) const { return {node / side, node % side}; }

    int side = 0; ///< blocks per board edge
    std::vector<int> cost;
    std::vector<int> parent;
    std::vector<uint8_t> danger;
    std::vector<bool> spawnZone;
    std::vector<Step> frontier;
    std::vector<GameDefine::Location> targets;
    std::vector<ItemSpot> items;
    std::vector<engine::RaycastHit2D> fieldHits;
    GameDefine::Location plannedFrom{-1, -1};
    GameDefine::Location lastTarget{-1, -1};
    float stuckTime = 0;
    float planAge = 0;
    bool breakingWall = false;
};

} // namespace game
