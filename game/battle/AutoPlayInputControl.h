#pragma once
// Autoplay: the computer drives a player's tank (the main tank, or the second one of a two-player
// battle) by the same rules a thumb would. It hunts the enemy nearest to the star base first, finds its
// way there block by block (shooting through bricks when that is the short way, keeping out of the
// lanes enemies and their bullets are heading down), fires when an enemy or an enemy bullet is in line
// with no friend in the way, and never fires along a line that holds its own star base.
#include <vector>

#include "game/battle/ComputerInputControl.h"

namespace game {

class AutoPlayInputControl : public ComputerInputControl {
public:
    /// An enemy this close to the star base, in cells, is hunted before any other.
    static constexpr int kGuardRadius = 12;
    /// Farthest shot worth lining up for, in blocks.
    static constexpr int kShotRange = 14;
    /// Stuck this long on one block, seconds, the pilot tries another way.
    static constexpr float kStuckTime = 1.0f;
    /// Enemies move: the way is planned again at least this often, seconds.
    static constexpr float kPlanInterval = 0.25f;
    /// Extra cost of a block in an enemy's lane of fire, in blocks of way.
    static constexpr int kDangerCost = 6;
    /// How far ahead of an enemy bullet its lane counts as dangerous, in blocks.
    static constexpr int kBulletLane = 10;

    void Update() override;
    /// One frame with an explicit frame time, seconds.
    void Pilot(float deltaTime);

private:
    struct Step {
        int cost;
        int node;
        bool operator>(const Step& other) const { return cost > other.cost || (cost == other.cost && node > other.node); }
    };

    // Planning
    void Plan();
    /// Live enemies worth hunting now, into `targets`.
    void ChooseTargets();
    /// Extra cost of driving into the block: 0 free, >0 bricks to shoot first, <0 never.
    int BlockCost(GameDefine::Location block) const;
    /// Marks the blocks an enemy or an enemy bullet is heading for, up to the first wall.
    void MarkDanger();
    void MarkLane(GameDefine::Location from, GameDefine::Direction direction, int length);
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
    std::vector<bool> danger;
    std::vector<Step> frontier;
    std::vector<GameDefine::Location> targets;
    GameDefine::Location plannedFrom{-1, -1};
    GameDefine::Location lastTarget{-1, -1};
    float stuckTime = 0;
    float planAge = 0;
    bool breakingWall = false;
};

} // namespace game
