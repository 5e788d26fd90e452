#pragma once
// Runs one battle. It builds the battlefield and the enemy wave from the map, makes one reusable tank per
// combatant, and from the moment play begins runs the whole battle from its frame update: tank timers,
// movement and firing, spawns and respawns, bullet flight and terrain hits, the removal of spent bullets,
// then the test for victory before the test for defeat. It is also the service point that tanks,
// bullets, items and drivers ask for whatever concerns more than one object: the movement tests on the
// grid, pooled bullets, items and effects, and the bookkeeping of levels, lives and the star score.
//
// A long frame (a dragged window, a busy phone) is run as several short steps, so no tank skips a block
// and no bullet jumps a wall, a tank or the base.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/physics/Physics2D.h"
#include "game/battlefield/BattleEvents.h"
#include "game/core/Location.h"
#include "game/core/MapData.h"

namespace game {

class BattleHeadsUp;
class BattleScene;
class Bullet;
class EffectControl;
class GameControl;
class GameStatus;
class Item;
class MapDisplay;
class PickUpNames;
class Tank;
class TankControl;
class TankInputControl;
class TankSequence;

class BattleControl : public engine::Component, public BattleEvents {
public:
    // Explosion effects by number
    static constexpr int kSmallExplosion = 0;
    static constexpr int kLargeExplosion = 1;
    static constexpr int kTankExplosion = 3;
    static constexpr int kStarBaseExplosion = 4;
    static constexpr int kExplosionCount = 5;
    static constexpr int kFireSoundCount = 10;
    static constexpr int kEnemyTypeCount = 6;
    static constexpr int kItemCount = 8;
    /// The longest step of the rules, seconds: a long frame runs as several of these.
    static constexpr float kLongestStep = 1.0f / 60.0f;

    /// The running battle, or null.
    static BattleControl* share() { return _share; }

    // Set up with the scene
    BattleScene* sceneControl = nullptr;
    engine::Template bulletTemplate;
    engine::Template itemTemplate;
    engine::Template levelUpEffectTemplate;
    engine::Template levelDownEffectTemplate;
    /// 0 small (bullets), 1 large (power 10 and more), 3 tank destroyed, 4 star base destroyed.
    std::array<engine::Template, kExplosionCount> explosionTemplate;
    /// Shot sounds by bullet type - 1.
    std::array<std::shared_ptr<engine::AudioClip>, kFireSoundCount> fireSound;
    BattleHeadsUp* uiControl = nullptr;
    /// Floats a picked-up power-up's name above the tank; may be absent.
    PickUpNames* pickUpNames = nullptr;
    MapDisplay* map = nullptr;
    TankSequence* sequence = nullptr;

    // Combatants
    TankControl* mainTank = nullptr;
    /// The second human tank in two-player mode, else the computer helper.
    TankControl* helperTank = nullptr;
    /// Every bullet in flight, in firing order.
    std::vector<Bullet*> bullets;
    /// Set by the scene when play begins; nothing runs before.
    bool isGameStart = false;

    // Read by tanks and bullets
    bool hasMoveDelay() const { return _hasMoveDelay; }
    float movingSpeedScale() const { return _movingSpeedScale; }
    int MaxMove() const { return _maxMove; }
    /// Seconds of the step being run (a long frame runs in several).
    float stepTime() const { return _stepTime; }

    // Progress of the battle (display, tests, headless runs)
    bool isGameOver() const { return _isGameOver; }
    bool isGameComplete() const { return _isGameComplete; }
    /// Won or lost: from then on nothing changes lives, levels, the star score or the saved progress.
    bool isDecided() const { return _isGameOver || _isGameComplete; }
    int score() const { return _score; }
    /// What the player chases on the victory menu: kPointsPerEnemy for each enemy destroyed.
    int points() const { return _points; }
    static constexpr int kPointsPerEnemy = 100;
    /// The star base has fallen (one way a battle is lost; the other is no lives left).
    bool isStarBaseFallen() const;
    int enemyTankIndex() const { return _enemyTankIndex; }
    int enemyTankDestroyCount() const { return _enemyTankDestroyCount; }
    const std::array<int, kEnemyTypeCount>& enemyAmount() const { return _enemyAmount; }
    const std::vector<TankControl*>& enemyTank() const { return _enemyTank; }
    const std::vector<TankControl*>& tankList() const { return _tankList; }
    bool helperStopMove() const { return _helperStopMove; }
    bool isTwoPlayMode() const { return _isTwoPlayMode; }

    // Building, called by the scene in this order, then isGameStart = true
    /// Builds the battlefield and the wave; false (with a log line) for a map the battlefield refuses.
    bool CreateBattle(const MapData& mapData);
    TankControl* ConfigHumanPlayer(bool isMainPlayer, TankInputControl* tankInputControl);
    /// A tank driven by a computer driver: an enemy slot, or (false) the helper.
    TankControl* ConfigComputerTankPlayer(bool isEnemy);

    // Heads-up display
    void GamePause(bool pauseState);
    void HelperSwitchState();

    // Movement tests on the grid
    bool TestMove(const TankControl* tank, GameDefine::Location target) const;
    /// The terrain half of TestMove: no ground element with a quarter left and no impassable floor under
    /// any of the block's four cells (off the board counts as impassable).
    bool IsPassable(GameDefine::Location target) const;
    float LandSpeed(GameDefine::Location target) const;
    static bool isItemOverlap(GameDefine::Location a, GameDefine::Location b);
    bool isTankOverlap(const TankControl* tank) const;
    bool isTargetPositionHasFriendTank(const TankControl* tank, GameDefine::Location target) const;
    bool hasTank(GameDefine::Location location) const;

    // Pooled objects
    Bullet* GetBullet();
    void AddBullet(Bullet* bullet);
    EffectControl* GetExplosionEffect(int index) override;
    EffectControl* GetLevelUpEffect();
    EffectControl* GetLevelDownEffect();
    int GetBulletHitElementLevel(int x, int y, const Bullet& bullet);

    // Tank events
    void TankDestroy(TankControl* tank);
    void TankLevelUp(TankControl* tank);
    void TankLevelDown(TankControl* tank);
    void DestroyStarBase() override;

    // Items
    Item* GetItem(int itemIndex);
    const std::string& getItemName(int index) const;
    void ItemCapture(Tank* tank, Item* item);
    /// How many stock units the use consumed (0, 1 or 2); a pick-up ignores it.
    int UseItem(int itemIndex, TankControl* tankControl);
    bool FireRaditionBomb();
    bool TimeStopEvent();
    /// One repair's wait: the star base's Repair() comes one frame after the frame in which no tank stands
    /// near the base, checked from the next frame on (every repair asked for waits on its own).
    void RepairSequence();

    // Lifecycle
    BattleControl();
    void Awake() override;
    void Update() override;
    /// Runs the repairs whose wait is over.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // Spawning
    void CreateMainTank();
    void CreateSecondTank();
    void CreateHumanTank(bool isMainPlayer, GameDefine::Location location);
    void CreateHelperTank(GameDefine::Location location);
    void CreateEnemyTank(TankControl* tank, GameDefine::Location location);
    void CreateEnemyTank(int index, GameDefine::Location location);
    void SpawnTank(TankControl* tank, int viewNumber, int level, int angle, GameDefine::Location location);
    TankControl* CreateTankControl(const char* name);

    // The frame
    void RunStep(float timeDistance);
    void DriveTank(TankControl* tank, float timeDistance);
    void MoveBullets(float timeDistance);
    void TestBulletContacts();
    void RemoveSpentBullets();
    void TestOutcome();
    void LoadGameCompleted();
    void LoadGameOver();

    /// The saved level of a human or helper tank follows the tank's level, below the top.
    void KeepLevel(const TankControl* tank);

    // Helper tank
    void HelperTankCreated();
    void HelperTankDestroy();

    // Labels
    void ShowLives(bool isMainPlayer);
    void ShowEnemyAmount();

    // Repairs
    /// A repair asked for and not yet made: `due` once the base's surroundings were seen clear, `frame` the
    /// frame it was last looked at.
    struct PendingRepair {
        int64_t frame = 0;
        bool due = false;
    };
    bool TankNearStarBase() const;

    EffectControl* TakeEffect(const engine::Template& effectTemplate);
    /// Some other live tank's target block overlaps `block`.
    bool OverlapsOtherTank(const TankControl* tank, GameDefine::Location block) const;
    GameDefine::Location SpecialLocation(int slot) const;

    static inline BattleControl* _share = nullptr;
    std::vector<Bullet*> removedBullets;
    std::vector<TankControl*> _enemyTank;
    std::vector<TankControl*> _tankList;
    std::vector<engine::RaycastHit2D> contactHits;
    std::vector<PendingRepair> pendingRepairs;
    GameControl* control = nullptr;
    GameStatus* status = nullptr;
    MapData mapData;
    bool _hasMoveDelay = false;
    float _movingSpeedScale = 0.65f;
    int _maxMove = 0;
    float _stepTime = 0;
    bool substepping = false;
    int _enemyTankIndex = 0;
    int _enemyTankDestroyCount = 0;
    bool _helperStopMove = false;
    bool canFire = false;
    bool _isTwoPlayMode = false;
    std::array<int, kEnemyTypeCount> _enemyAmount{};
    int _score = 0;
    int _points = 0;
    std::array<std::string, kItemCount> itemName;
    bool _isGameOver = false;
    bool _isGameComplete = false;
};

} // namespace game
