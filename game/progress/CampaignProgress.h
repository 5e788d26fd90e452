#pragma once
// The campaign's owner: the one place that turns the campaign position and the stored progress into the
// set-up of a battle, writes that start into the shared settings and progress, and records a battle's
// result (coins, the unlocked area, stars, the lives carried on) into the stored progress. The stage
// menu, the command line, the headless runner, the tour and the result menus all come through here.
#include "game/progress/BattleResult.h"
#include "game/progress/BattleSetup.h"

#include <optional>

namespace game {

class CampaignProgress {
public:
    // Set-ups
    /// The first level of an area with full lives and tanks at level 0, at the stored difficulty; with
    /// two players the second brings full lives too.
    static BattleSetup NewBattle(int land, int area, bool twoPlayers);
    /// The stored position again, with the lives and levels the players carry (Re-Play).
    static BattleSetup SameBattle();
    /// After a won battle: the next level of the area, or the first of the next area (the campaign stays
    /// in its last land), with the lives and levels the players carry.
    static BattleSetup NextBattle();

    /// A battle on a board the player built, at `difficulty`, from the campaign's position: full lives,
    /// tanks at level 0.
    static BattleSetup BuiltBattle(MapData map, int difficulty);

    // Starting
    /// Writes the battle's start into the shared settings and progress and keeps the set-up as the
    /// current one; the battle scene or the battle builder then plays it.
    static void Begin(const BattleSetup& setup);
    /// The set-up of the battle begun last (a default one before any).
    static const BattleSetup& current() { return _current; }
    /// Back to a default set-up (no run options, the campaign's maps), as at start.
    static void Forget() { _current = {}; }

    // Results
    /// The battle in progress as it stands: its score, coins and the lives left.
    static BattleResult ResultOfBattle(bool victory);
    /// Whether winning the current battle finishes its area (the last of its levels).
    static bool FinishesArea();
    /// Writes the result into the stored progress, saved before anything else can happen: the coins;
    /// for a victory that finishes an area the unlocked area and the stars (when they improve) and for any
    /// victory lives for the next battle (never none); for a defeat the run is no longer resumable.
    static void Record(const BattleResult& result);
    /// The end of a battle on a built board (won, lost or left): nothing recorded, the campaign's
    /// position, lives and tank levels put back as they were before it began.
    static void EndBuiltBattle(std::optional<bool> victory);
    /// How the last battle on a built board ended: won, lost, or left (nothing); read by the
    /// construction scene when it opens again.
    static std::optional<bool> lastBuiltVictory() { return _lastBuiltVictory; }
    static void ForgetBuiltVictory() { _lastBuiltVictory.reset(); }

private:
    static BattleSetup Carried(int land, int area, int level);
    static void RecordFinishedArea(int land, int area, int stars);

    static inline BattleSetup _current{};
    /// The campaign as it stood when a battle on a built board began.
    static inline BattleSetup _campaignKept{};
    static inline std::optional<bool> _lastBuiltVictory;
};

} // namespace game
