/*
 * Runs the rules of a battle. CreateBattle resets the counters and loads the map, the Config
 * methods register tanks as dead, and Update then cuts each frame into short steps that spawn or
 * drive tanks, move bullets, settle hits and test for victory or defeat. Tanks are reused slots: a
 * dead one comes back while lives or wave entries remain. Lives, saved levels and coins live in
 * GameStatus, which this code changes directly, while the score is kept here and written back on a
 * win. The display and scene controls are optional, so the battle also runs without them.
 */
#include "game/battle/BattleControl.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/backend/Screen.h"
#include "engine/core/Time.h"
#include "game/battle/BattleHeadsUp.h"
#include "game/battle/BattleScene.h"
#include "game/battle/Bullet.h"
#include "game/battle/ComputerInputControl.h"
#include "game/battle/Item.h"
#include "game/battle/PickUpNames.h"
#include "game/battle/Tank.h"
#include "game/battle/TankControl.h"
#include "game/battle/TankSequence.h"
#include "game/battlefield/BufferManager.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/ScreenShake.h"
#include "game/battlefield/SoundManager.h"
#include "game/battlefield/StarBase.h"
#include "game/battlefield/TankLabel.h"
#include "game/core/BattleRandom.h"
#include "game/core/GameLog.h"
#include "game/core/MapCore.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

using GameDefine::Location;
using GameDefine::TankSide;

namespace {

/// A short buzz of the phone for the player's own tank and a longer one for a lost battle, unless the
/// player turned the sound effects off.
constexpr int kHitBuzzMs = 60;
constexpr int kDefeatBuzzMs = 400;
void Buzz(int milliseconds)
{
    if (GameControl::hasShare() && GameControl::share().IsSoundOn()) {
        engine::Screen::Vibrate(milliseconds);
    }
}

// A view number is this base plus the saved level: level 2 gives 23 for a player and, with the
// base below, 33 for the helper.
constexpr int kHumanViewBase = 21;
constexpr int kHelperViewBase = 31;
// Enemies enter facing half a turn away from the player's side, which spawns at angle 0.
constexpr int kEnemyAngle = 180;
constexpr int kSavedLevelTop = 2;
constexpr float kTimeStop = 15.0f;
constexpr int kRepairReach = 2;
/// Bullets in flight are few; reserving this many keeps the lists from growing once warm.
constexpr std::size_t kBulletReserve = 256;

void ShowAmount(TankLabel* label, int number)
{
    if (label) {
        label->ConfigAmount(number);
    }
}

// Gives null for a missing tank, a missing driver and a human driver alike, so callers need a
// single test before using computer-only settings.
ComputerInputControl* ComputerDriverOf(TankControl* tank)
{
    return tank ? dynamic_cast<ComputerInputControl*>(tank->tankInputControl) : nullptr;
}

/// Links a rules object with its view, hidden until the tank spawns.
void AttachView(TankControl* tank, TankView* view, const char* viewName)
{
    // The cast gives null both for a null view, as when there is no map, and for a view of another
    // type. The tank control then stays without a view, which is why code elsewhere tests
    // tank->tank before using it.
    tank->tank = dynamic_cast<Tank*>(view);
    if (!tank->tank) {
        GameLog::Print(std::string("the tank template has no battle tank view for ") + viewName);
        return;
    }
    tank->tank->owner = tank;
    tank->tank->sceneObject().SetName(viewName);
    tank->tank->ConfigImage(nullptr);
    tank->tank->Shield(false);
}

/// An object of the template from the pool, under the battlefield's `others`.
engine::SceneObject* TakeFromPool(const engine::Template& objectTemplate, MapDisplay* map)
{
    // Null means that no pool is registered, the template is empty or the pool gave nothing.
    // Callers pass that on as a missing bullet, effect or item instead of stopping the battle.
    BufferManager* pool = BufferManager::share();
    if (!pool || !objectTemplate) {
        return nullptr;
    }
    engine::SceneObject* object = pool->GetBufferObject(objectTemplate);
    if (object && map && map->others) {
        object->SetParent(map->others);
    }
    return object;
}

} // namespace

// Lifecycle ----------------------------------------------------------------------------------------

BattleControl::BattleControl()
    : itemName{"coin", "levelup-item", "shield-item", "repair-item", "radiation-item", "1up-item", "help-item",
               "timeStop-item"}
{
    bullets.reserve(kBulletReserve);
    removedBullets.reserve(kBulletReserve);
    // Scratch space for the casts in TestBulletContacts, kept as a member so its memory is reused
    // from one step to the next.
    contactHits.reserve(64);
    pendingRepairs.reserve(8); // a handful of repair items at once at most
}

void BattleControl::Awake()
{
    _share = this;
    BattleEvents::SetBattle(this);
}

void BattleControl::OnDestroy()
{
    // Cleared only while it still points here. If another battle has registered itself before this
    // one is destroyed, wiping the pointer would cut off the newer battle; the same holds for
    // BattleEvents below.
    if (_share == this) {
        _share = nullptr;
    }
    if (BattleEvents::battle() == this) {
        BattleEvents::SetBattle(nullptr);
    }
}

// Building -----------------------------------------------------------------------------------------

bool BattleControl::CreateBattle(const MapData& data)
{
    // Set before the checks that can fail. Update tests `status` to tell a battle that never came
    // through here.
    control = &GameControl::share();
    status = &GameStatus::share();
    mapData = data;
    if (!map || !sequence) {
        GameLog::Print("the battle has no battlefield or no wave sequence");
        return false;
    }
    // The highest coordinate at which a block of 2 x 2 cells still fits: on a board of 26 it is
    // 24, covering cells 24 and 25.
    _maxMove = mapData.boardSize - 2;
    if (!map->CreateGameMap(mapData)) {
        return false;
    }
    sequence->CreateSeqeunce(mapData.boardSize);
    _hasMoveDelay = control->hasMoveDelay();
    // The speed mode is held to -10..10 and scaled unevenly: +10 adds 0.8 to the normal scale, -10
    // takes away 0.3 and 0 leaves it as it is.
    const int m = std::clamp(control->gameSpeedMode(), -10, 10);
    _movingSpeedScale = MapCore::NORMAL_SPEED_SCALE + (m >= 1 ? 0.08f * static_cast<float>(m) : 0.03f * static_cast<float>(m));
    _isTwoPlayMode = control->IsTwoPlayMode();
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        // Counts how many of each type are still to come. CreateEnemyTank lowers these as tanks
        // enter, so the sequence has to be made first.
        _enemyAmount[static_cast<std::size_t>(i)] = sequence->GetNumberOfTank(i);
    }
    ShowEnemyAmount();
    // With no lives for the computer helper there is nothing to command. In two-player mode a
    // human drives that tank and the button is left alone.
    if (!_isTwoPlayMode && status->helperLife == 0 && uiControl) {
        uiControl->DisableHelpControlButton();
    }
    canFire = true;
    _enemyTankIndex = 0;
    _enemyTankDestroyCount = 0;
    _isGameOver = false;
    _isGameComplete = false;
    _points = 0;
    // Past level 0 the score is carried on from the status. At level 0 it starts afresh by land:
    // land 95 gives 5, land 60 gives 4 and land 10 gives 3, and the status is brought in line at
    // once.
    if (status->currentLevel != 0) {
        _score = status->score;
    } else {
        _score = status->currentLand >= 90 ? 5 : (status->currentLand >= 50 ? 4 : 3);
        status->score = _score;
    }
    return true;
}

// New tanks begin dead on purpose of RunStep, which spawns dead tanks: the first appearance and a
// later respawn then share one path. The caller still has to set the side, parameters, driver and
// view.
TankControl* BattleControl::CreateTankControl(const char* name)
{
    engine::SceneObject* object = engine::CreateObject(name, &sceneObject());
    TankControl* tank = object->AddComponent<TankControl>();
    tank->battle = this;
    tank->isDead = true;
    return tank;
}

// The second player is stored in helperTank, the same place a computer helper would take, so code
// that must tell the two apart checks _isTwoPlayMode.
TankControl* BattleControl::ConfigHumanPlayer(bool isMainPlayer, TankInputControl* tankInputControl)
{
    TankControl* tank = CreateTankControl(isMainPlayer ? "MainPlayer" : "SecondPlayer");
    tank->tankInputControl = tankInputControl;
    // Autoplay drives a player's tank with a computer driver: it needs to know its tank.
    if (auto* computer = dynamic_cast<ComputerInputControl*>(tankInputControl)) {
        computer->battle = this;
        computer->tankControl = tank;
    }
    tank->tankSide = TankSide::PLAYER;
    tank->parameters = MapCore::playTankParameters;
    // The view is made at a placeholder number and place; SpawnTank sets the real ones. Without a
    // map the tank is still registered, just with no view.
    AttachView(tank, map ? map->AddPlayerTank(-1, {0, 0}) : nullptr, isMainPlayer ? "MainTank" : "SecondTank");
    tank->ConfigTankParameter();
    (isMainPlayer ? mainTank : helperTank) = tank;
    // The overlap and spawn tests walk this list, so a tank left out of it would be invisible to
    // the others.
    _tankList.push_back(tank);
    return tank;
}

TankControl* BattleControl::ConfigComputerTankPlayer(bool isEnemy)
{
    // Read before the tank is added, so the first enemy is number 0 and its index equals its
    // position in _enemyTank.
    const std::string slot = std::to_string(_enemyTank.size());
    // The joined name is a temporary that lives until the end of this statement, so the pointer is
    // valid during the call but must not be kept.
    TankControl* tank = CreateTankControl(isEnemy ? ("EnemyPlayer-" + slot).c_str() : "HelperPlayer");
    ComputerInputControl* driver = tank->sceneObject().AddComponent<ComputerInputControl>();
    driver->battle = this;
    driver->tankControl = tank;
    tank->tankInputControl = driver;
    if (isEnemy) {
        tank->index = static_cast<int>(_enemyTank.size());
        tank->tankSide = TankSide::ENEMY;
        tank->parameters = MapCore::enemyTankParameters;
        AttachView(tank, map ? map->AddEnemyTank(-1, {0, 0}) : nullptr, ("EnemyTank-" + slot).c_str());
        _enemyTank.push_back(tank);
    } else {
        tank->tankSide = TankSide::PLAYER;
        tank->parameters = MapCore::helperTankParameters;
        AttachView(tank, map ? map->AddHelperTank(-1, {0, 0}) : nullptr, "HelperTank");
        // RunStep spawns this tank from the helper's lives, whereas enemies draw on the wave.
        helperTank = tank;
    }
    _tankList.push_back(tank);
    return tank;
}

// Spawning -----------------------------------------------------------------------------------------

Location BattleControl::SpecialLocation(int slot) const
{
    // A slot the map does not have gives a default Location rather than reading past the end, so
    // callers need no check of their own for short lists.
    const auto& others = mapData.others;
    return slot >= 0 && static_cast<std::size_t>(slot) < others.size() ? others[static_cast<std::size_t>(slot)] : Location{};
}

// Brings a registered tank onto the field; `tank` must not be null. The level is stored before
// ConfigTankParameter so the parameters can follow it, and InitialCreate comes last, once number,
// place, angle and level are set.
void BattleControl::SpawnTank(TankControl* tank, int viewNumber, int level, int angle, Location location)
{
    if (tank->tank) {
        tank->tank->index = viewNumber;
    }
    tank->ConfigLocation(location);
    tank->SetTankAngle(angle);
    tank->level = level;
    tank->ConfigTankParameter();
    tank->InitialCreate();
}

void BattleControl::CreateMainTank() { CreateHumanTank(true, SpecialLocation(MapData::kMainTankSlot)); }

// Both kinds of second tank use the same spawn slot, and RunStep tests that one slot before
// calling this.
void BattleControl::CreateSecondTank()
{
    const Location location = SpecialLocation(MapData::kSecondTankSlot);
    if (_isTwoPlayMode) {
        CreateHumanTank(false, location);
    } else {
        CreateHelperTank(location);
    }
}

void BattleControl::CreateHumanTank(bool isMainPlayer, Location location)
{
    TankControl* tank = isMainPlayer ? mainTank : helperTank;
    // The saved level is held inside the parameter table, since it comes from stored progress and
    // the table's length sets the limit.
    const int saved = std::clamp(isMainPlayer ? status->playerTankLevel : status->helperTankLevel, 0,
                                 static_cast<int>(MapCore::playTankParameters.size()) - 1);
    if (tank && tank->tank) {
        tank->tank->pictureShift = isMainPlayer ? 0 : Tank::kSecondPlayerPictures; // green, as on the display
    }
    SpawnTank(tank, kHumanViewBase + saved, saved, 0, location);
}

void BattleControl::CreateHelperTank(Location location)
{
    const int saved = std::clamp(status->helperTankLevel, 0, static_cast<int>(MapCore::helperTankParameters.size()) - 1);
    if (helperTank && helperTank->tank) {
        helperTank->tank->pictureShift = 0;
    }
    // A saved level of 1 gives view 32 at level 1, facing angle 0.
    SpawnTank(helperTank, kHelperViewBase + saved, saved, 0, location);
}

void BattleControl::CreateEnemyTank(TankControl* tank, Location location)
{
    // Takes the next entry of the wave. There is no bounds test here: the index must be below the
    // length of the wave, as RunStep makes sure before calling.
    const int type = sequence->tanks[static_cast<std::size_t>(_enemyTankIndex)];
    ++_enemyTankIndex;
    // Types 1 to 4 have one level, type 5 two; anything else is the three-level type 6.
    const bool isTypeSix = type < 1 || type > 5;
    const int viewNumber = isTypeSix ? 6 : type;
    // Type 3 gives view 3 at level 0 and type 5 gives view 5 at level 1, while 0 or 9 both give
    // view 6 at level 2.
    const int level = isTypeSix ? 2 : (type == 5 ? 1 : 0);
    // View numbers run from 1 to 6 and the counters from 0 to 5. Going by the view number keeps
    // odd types inside the array, as they count as type 6.
    _enemyAmount[static_cast<std::size_t>(viewNumber - 1)] -= 1;
    SpawnTank(tank, viewNumber, level, kEnemyAngle, location);
}

void BattleControl::CreateEnemyTank(int index, Location location)
{
    if (index >= 0 && static_cast<std::size_t>(index) < _enemyTank.size()) {
        CreateEnemyTank(_enemyTank[static_cast<std::size_t>(index)], location);
    }
}

// The frame ----------------------------------------------------------------------------------------

void BattleControl::Update()
{
    if (!isGameStart || !sequence || !status) {
        return; // not started, or started on a battle that was never built
    }
    const float frameTime = engine::Time::deltaTime();
    if (frameTime <= 0) {
        return; // paused: nothing spawns or moves while the pause menu is up
    }
    // A long frame runs as equal short steps: every step moves a tank less than a cell and a bullet
    // less than its own length, so nothing skips a block, a wall, a tank or the base.
    const int steps = std::max(1, static_cast<int>(std::ceil(frameTime / kLongestStep - 1e-4f)));
    // A frame of 2.5 times kLongestStep is cut into 3 equal steps. The small amount subtracted
    // before rounding up keeps float noise from turning a frame of exactly one longest step into
    // two.
    _stepTime = frameTime / static_cast<float>(steps);
    // Tells RunStep to look for contacts itself. It is switched off again after the loop, so the
    // flag holds only during the steps of a long frame.
    substepping = steps > 1;
    for (int step = 0; step < steps; ++step) {
        // Movement is measured in units of 1/120 second: a step that long counts as 1, and one of
        // 1/60 second as 2.
        RunStep(_stepTime * 120.0f);
    }
    substepping = false;
}

// The order matters: tanks are spawned or driven, then bullets move, contacts and arrivals are
// settled, spent bullets leave the list, and the outcome is judged last on a finished step.
void BattleControl::RunStep(float timeDistance)
{
    if (mainTank) {
        if (!mainTank->isDead) {
            DriveTank(mainTank, timeDistance);
        } else if (status->playerLife >= 1 && !hasTank(SpecialLocation(MapData::kMainTankSlot))) {
            // No life is taken here, since TankDestroy did that at the moment of death. While
            // another tank stands on the spawn block this is tried again on each following step.
            CreateMainTank();
            ShowLives(true);
        }
    }
    if (helperTank) {
        if (!helperTank->isDead) {
            DriveTank(helperTank, timeDistance);
        } else if (status->helperLife >= 1 && !hasTank(SpecialLocation(MapData::kSecondTankSlot))) {
            CreateSecondTank();
            ShowLives(false);
            // Called after the spawn so that a helper told to stop before it died starts out
            // moving again.
            HelperTankCreated();
        }
    }
    for (TankControl* enemy : _enemyTank) {
        if (!enemy->isDead) {
            DriveTank(enemy, timeDistance);
        } else if (_enemyTankIndex < static_cast<int>(sequence->tanks.size())) {
            // Draws one of the enemy entry slots. If it is occupied, the enemy waits and draws
            // again on the next step, so one blocked entry does not hold up the wave. The wave
            // index moves on only when a tank is really placed.
            const Location at = SpecialLocation(MapData::kFirstEnemySlot + BattleRandom::Range(0, 3));
            if (!hasTank(at)) {
                CreateEnemyTank(enemy, at);
                ShowEnemyAmount();
            }
        }
    }
    MoveBullets(timeDistance);
    // With a single step the engine's own contact pass covers the frame, and asking here too would
    // deliver contacts twice.
    if (substepping) {
        TestBulletContacts();
    }
    for (Bullet* bullet : bullets) {
        // A bullet may have died in the contact pass just above. Those still between grid
        // locations have nothing to test yet.
        if (bullet->isDead() || !bullet->isReachNextLocation) {
            continue;
        }
        // Tested first, so the element lookup is not made for a bullet that has left the board.
        if (bullet->isOutOfRange()) {
            bullet->Explosion();
        } else {
            bullet->CheckHitedElement();
        }
    }
    // Done after the loops, because erasing from the list inside them would break the iteration.
    RemoveSpentBullets();
    TestOutcome();
}

void BattleControl::DriveTank(TankControl* tank, float timeDistance)
{
    tank->TimeEvent();
    tank->MoveProcessing(timeDistance);
    // Two gates: the battle's own flag, which falls at victory or defeat, and the tank's
    // readiness. Tanks therefore keep driving after the outcome but fire no more.
    if (canFire && tank->canFire()) {
        tank->Fire();
    }
}

void BattleControl::MoveBullets(float timeDistance)
{
    for (Bullet* bullet : bullets) {
        bullet->MoveProcessing(timeDistance);
    }
}

void BattleControl::TestBulletContacts()
{
    // Between two contact steps of the engine (one per frame) a long frame's short steps ask the same
    // colliders what each bullet touches now, and deliver it as the contact the engine would have.
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        // Walked by index with the size read afresh each turn, so the loop stays valid even if a
        // contact handler adds to the list.
        Bullet* bullet = bullets[i];
        if (bullet->isDead() || !bullet->box) {
            continue;
        }
        const engine::Vector3 centre = bullet->transform().position();
        // With a distance of 0 the cast does not travel; it reports what overlaps the box where
        // the bullet is now.
        engine::Physics2D::BoxCastAll({centre.x, centre.y}, bullet->box->size, {0, 1}, 0, contactHits);
        for (const engine::RaycastHit2D& hit : contactHits) {
            // An earlier hit in this list may have ended the bullet, and a dead bullet must not
            // strike the remaining colliders as well.
            if (bullet->isDead()) {
                break;
            }
            // The bullet's own box lies inside the cast and has to be left out.
            if (hit.collider && hit.collider != bullet->box) {
                bullet->OnTriggerEnter(*hit.collider);
            }
        }
    }
    // Tanks of the player's side pick up the items they cross.
    for (TankControl* tank : _tankList) {
        if (tank->isDead || tank->tankSide != TankSide::PLAYER || !tank->tank) {
            continue;
        }
        auto* collider = tank->tank->GetComponent<engine::Collider2D>();
        if (!collider) {
            continue;
        }
        const engine::Bounds2D bounds = collider->WorldBounds();
        // The bounding box stands in for the collider's shape: a circle of radius 10 is tested as
        // a square of 20 x 20, so the corners reach slightly further than the circle does.
        const engine::Vector2 size{bounds.max.x - bounds.min.x, bounds.max.y - bounds.min.y};
        const engine::Vector2 centre{(bounds.max.x + bounds.min.x) * 0.5f, (bounds.max.y + bounds.min.y) * 0.5f};
        engine::Physics2D::BoxCastAll(centre, size, {0, 1}, 0, contactHits);
        for (const engine::RaycastHit2D& hit : contactHits) {
            // Passes on items alone. Walls, bullets and other tanks found by the same cast are
            // ignored here.
            if (hit.collider && hit.collider != collider && hit.collider->GetComponent<Item>()) {
                tank->tank->OnTriggerEnter(*hit.collider);
            }
        }
    }
}

// Dead bullets are collected, then erased from the live list, then handed back. Erasing comes
// before the return so that the live list holds no object that already lies in the pool, from
// where it may be taken and reset.
void BattleControl::RemoveSpentBullets()
{
    for (Bullet* bullet : bullets) {
        if (bullet->isDead()) {
            removedBullets.push_back(bullet);
        }
    }
    if (removedBullets.empty()) {
        return;
    }
    std::erase_if(bullets, [](const Bullet* bullet) { return bullet->isDead(); });
    for (Bullet* bullet : removedBullets) {
        bullet->ReturnToBuffer();
    }
    // Clearing keeps the reserved memory for the next step.
    removedBullets.clear();
}

void BattleControl::TestOutcome()
{
    // The outcome is settled once; without this the menus would be loaded again on each later
    // step.
    if (isDecided()) {
        return;
    }
    const bool waveSpawned = _enemyTankIndex >= static_cast<int>(sequence->tanks.size());
    // Holds for an empty list too, so a battle with no enemy slots and an empty wave counts as
    // won.
    const bool slotsDead =
        std::all_of(_enemyTank.begin(), _enemyTank.end(), [](const TankControl* tank) { return tank->isDead; });
    // Victory is tested before defeat: if the last enemy and the base fall in the same step, the
    // battle is won.
    if (waveSpawned && slotsDead) {
        LoadGameCompleted();
        return;
    }
    // The first player's lives and the base decide a defeat. The second tank's lives are not
    // asked, so a living helper does not keep the battle going.
    if (status->playerLife <= 0 || isStarBaseFallen()) {
        LoadGameOver();
    }
}

bool BattleControl::isStarBaseFallen() const { return map && map->starBase && map->starBase->isDestroy(); }

// The flag is set even without a scene control, so runs without menus can still read the result.
// The score goes to the status here, where CreateBattle picks it up for the next level.
void BattleControl::LoadGameCompleted()
{
    _isGameComplete = true;
    canFire = false;
    status->score = _score;
    if (sceneControl) {
        sceneControl->LoadGameCompletedMenu();
    }
}

void BattleControl::LoadGameOver()
{
    // Sets the flag and stops the firing as a win does, but leaves the score in the status as it
    // was.
    _isGameOver = true;
    Buzz(kDefeatBuzzMs);
    canFire = false;
    if (sceneControl) {
        sceneControl->LoadGameOverMenu();
    }
}

// Heads-up display ---------------------------------------------------------------------------------

void BattleControl::GamePause(bool pauseState)
{
    if (uiControl) {
        uiControl->GamePause(pauseState);
    }
}

void BattleControl::HelperSwitchState()
{
    // The wish is remembered even when no computer drives the tank. The display is told the
    // opposite value, because it shows whether the helper can move.
    _helperStopMove = !_helperStopMove;
    if (ComputerInputControl* driver = ComputerDriverOf(helperTank)) {
        driver->isStopMoving = _helperStopMove;
    }
    if (uiControl) {
        uiControl->HelpCanMove(!_helperStopMove);
    }
}

void BattleControl::HelperTankCreated()
{
    if (_isTwoPlayMode) {
        return;
    }
    // A new helper starts out free to move, so both the remembered wish and the driver's own flag
    // are reset; clearing one alone would make the next press of the button act the wrong way
    // round.
    _helperStopMove = false;
    if (ComputerInputControl* driver = ComputerDriverOf(helperTank)) {
        driver->isStopMoving = false;
    }
    if (uiControl) {
        uiControl->EnableHelpControlButton();
    }
}

void BattleControl::HelperTankDestroy()
{
    // The button goes only when the last life is spent. TankDestroy lowers the count before
    // calling this, so the test sees the new value.
    if (!_isTwoPlayMode && status->helperLife <= 0 && uiControl) {
        uiControl->DisableHelpControlButton();
    }
}

void BattleControl::ShowLives(bool isMainPlayer)
{
    if (uiControl) {
        // Lives include the tank on the field, so the label shows what is left in reserve: 3 lives
        // read as 2. This fits a living tank, which is why callers update it on a spawn or for a
        // tank that is not dead.
        ShowAmount(isMainPlayer ? uiControl->mainTankLabel : uiControl->helperTankLabel,
                   (isMainPlayer ? status->playerLife : status->helperLife) - 1);
    }
}

void BattleControl::ShowEnemyAmount()
{
    if (!uiControl) {
        return;
    }
    for (std::size_t i = 0; i < _enemyAmount.size(); ++i) {
        ShowAmount(uiControl->enemyTankLabel[i], _enemyAmount[i]);
    }
}

// Movement tests on the grid -----------------------------------------------------------------------

bool BattleControl::IsPassable(Location target) const
{
    if (!map) {
        return false;
    }
    // A tank covers 2 x 2 cells from `target`, and one blocked cell is enough to refuse the move.
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            const int x = target.x + dx;
            const int y = target.y + dy;
            // A cell is free when it has no element parameter and its speed is above zero. Cells
            // off the speed map read as the fallback 0 and so block like a wall.
            if (map->GetElementParameter(x, y) != 0 ||
                map->speedMap.Get(x, y, 0.0f) <= std::numeric_limits<float>::denorm_min()) {
                return false;
            }
        }
    }
    return true;
}

bool BattleControl::TestMove(const TankControl* tank, Location target) const
{
    // The tank has already taken `target` as its target block; asking about the block itself also answers
    // a caller that has not.
    return IsPassable(target) && !OverlapsOtherTank(tank, target);
}

// The mean over the tank's four cells: two at 1.0 and two at 0.5 give 0.75. Cells off the map
// count as 0 and slow the tank down.
float BattleControl::LandSpeed(Location target) const
{
    if (!map) {
        return 0;
    }
    float sum = 0;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            sum += map->speedMap.Get(target.x + dx, target.y + dy, 0.0f);
        }
    }
    return sum * 0.25f;
}

// Two blocks of 2 x 2 share a cell when their corners differ by at most 1 on both axes. Blocks at
// (4, 4) and (5, 5) share cell (5, 5); those at (4, 4) and (6, 4) merely touch.
bool BattleControl::isItemOverlap(Location a, Location b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; }

bool BattleControl::isTankOverlap(const TankControl* tank) const { return OverlapsOtherTank(tank, tank->targetLocation); }

bool BattleControl::OverlapsOtherTank(const TankControl* tank, Location block) const
{
    // Compares with the block each tank is heading for, not where its picture is, so a block
    // counts as taken from the moment a tank claims it. Dead tanks keep an old target and must be
    // skipped.
    for (const TankControl* other : _tankList) {
        if (other != tank && !other->isDead && isItemOverlap(other->targetLocation, block)) {
            return true;
        }
    }
    return false;
}

bool BattleControl::isTargetPositionHasFriendTank(const TankControl* tank, Location target) const
{
    for (const TankControl* other : _tankList) {
        // The same test narrowed to one side, for callers to whom an enemy in the way is a
        // different matter from a friend.
        if (other != tank && !other->isDead && other->tankSide == tank->tankSide &&
            isItemOverlap(other->targetLocation, target)) {
            return true;
        }
    }
    return false;
}

// Leaves no tank out, unlike the tests above: the tank about to spawn is dead and so does not
// count against itself.
bool BattleControl::hasTank(Location location) const
{
    for (const TankControl* tank : _tankList) {
        if (!tank->isDead && isItemOverlap(tank->targetLocation, location)) {
            return true;
        }
    }
    return false;
}

// Pooled objects -----------------------------------------------------------------------------------

Bullet* BattleControl::GetBullet()
{
    // The bullet is not yet part of the battle. Until it goes through AddBullet it is neither
    // moved nor tested nor returned by RunStep.
    engine::SceneObject* object = TakeFromPool(bulletTemplate, map);
    Bullet* bullet = object ? object->GetComponent<Bullet>() : nullptr;
    if (object && !bullet) {
        GameLog::Print("the bullet template has no Bullet");
    }
    return bullet;
}

void BattleControl::AddBullet(Bullet* bullet) { bullets.push_back(bullet); }

EffectControl* BattleControl::TakeEffect(const engine::Template& effectTemplate)
{
    engine::SceneObject* object = TakeFromPool(effectTemplate, map);
    return object ? object->GetComponent<EffectControl>() : nullptr;
}

EffectControl* BattleControl::GetExplosionEffect(int index)
{
    // Numbers outside the table give null, and so does one inside it whose template was left
    // empty. Callers must be ready for an explosion without an effect.
    if (index < 0 || index >= kExplosionCount) {
        return nullptr;
    }
    return TakeEffect(explosionTemplate[static_cast<std::size_t>(index)]);
}

EffectControl* BattleControl::GetLevelUpEffect() { return TakeEffect(levelUpEffectTemplate); }

EffectControl* BattleControl::GetLevelDownEffect() { return TakeEffect(levelDownEffectTemplate); }

int BattleControl::GetBulletHitElementLevel(int x, int y, const Bullet& bullet)
{
    Element* element = map ? map->GetElement(x, y) : nullptr;
    if (!element) {
        return 0;
    }
    // Reset first, so that a check which leaves the level untouched is not answered with the
    // result of an earlier bullet.
    element->hitLevel = 0;
    element->CheckHitLevel(bullet.direction(), bullet.power);
    return element->hitLevel;
}

// Tank events --------------------------------------------------------------------------------------

void BattleControl::TankDestroy(TankControl* tank)
{
    if (tank->tankSide == TankSide::ENEMY) {
        const auto& drops = sequence->items;
        // Drops go by the order of the kills, not by the tank: the third enemy destroyed yields
        // items[2], whichever it was. Once the list is used up there is no drop.
        int code = static_cast<std::size_t>(_enemyTankDestroyCount) < drops.size()
                       ? drops[static_cast<std::size_t>(_enemyTankDestroyCount)]
                       : MapCore::ITEM_NONE;
        ++_enemyTankDestroyCount;
        _points += kPointsPerEnemy;
        // With two human players there is no computer helper to call, so that item is replaced by
        // a coin.
        if (_isTwoPlayMode && code == MapCore::ITEM_HELP) {
            code = MapCore::ITEM_COIN;
        }
        if (code != MapCore::ITEM_NONE) {
            if (Item* item = GetItem(code)) {
                item->isUnused = true;
                // Placed on the block the tank was heading for, so the item lies on the grid even
                // if the tank died between two cells.
                item->transform().SetLocalPosition(map->GetItemMapPosition(tank->targetLocation));
                item->StartCountDown();
            }
        }
    } else if (isDecided()) {
        return; // a shot still in flight at the outcome costs the next battle nothing
    } else if (tank == mainTank) {
        Buzz(kHitBuzzMs);
        // Death costs the saved level and one life right here; RunStep reads both when it respawns
        // the tank, and TestOutcome sees the new number of lives in the same step.
        status->playerTankLevel = 0;
        status->playerLife -= 1;
        ScreenShake::Kick(ScreenShake::kPlayerDestroyed);
    } else if (tank == helperTank) {
        if (_isTwoPlayMode) {
            ScreenShake::Kick(ScreenShake::kPlayerDestroyed);
        }
        status->helperTankLevel = 0;
        // Must come before HelperTankDestroy, which reads the lives to decide about the button.
        status->helperLife -= 1;
        HelperTankDestroy();
    }
}

void BattleControl::KeepLevel(const TankControl* tank)
{
    // The carried level is the tank's own; only the top level (3) is never carried.
    const int kept = std::clamp(tank->level, 0, kSavedLevelTop);
    // A tank at level 3 is saved as 2 and one at level 1 as 1. Enemies match neither test, so
    // nothing is saved for them.
    if (tank == mainTank) {
        status->playerTankLevel = kept;
    } else if (tank == helperTank) {
        status->helperTankLevel = kept;
    }
}

// Saves tank->level as it stands, so the caller must already have changed it; TankLevelDown relies
// on the same. After the outcome the saved level is frozen.
void BattleControl::TankLevelUp(TankControl* tank)
{
    if (!isDecided()) {
        KeepLevel(tank);
    }
}

void BattleControl::TankLevelDown(TankControl* tank)
{
    if (isDecided()) {
        return;
    }
    if (tank == mainTank) {
        Buzz(kHitBuzzMs);
    }
    // Losing a level costs a point of score for tanks driven by players. The computer helper's
    // losses are free, though its level is still saved below.
    if (tank == mainTank || (tank == helperTank && _isTwoPlayMode)) {
        _score -= 1;
    }
    KeepLevel(tank);
}

void BattleControl::DestroyStarBase()
{
    if (!map) {
        return;
    }
    // Gives the four cells of the base normal speed, so the speed test in IsPassable no longer
    // blocks them. The range check guards the write in case the map has no base slot or it lies at
    // the edge. Defeat is not declared here; TestOutcome finds it by asking the base itself.
    const Location base = SpecialLocation(MapData::kStarBaseSlot);
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            if (map->speedMap.InRange(base.x + dx, base.y + dy)) {
                map->speedMap(base.x + dx, base.y + dy) = 1.0f;
            }
        }
    }
}

// Items --------------------------------------------------------------------------------------------

const std::string& BattleControl::getItemName(int index) const
{
    // Codes count from 1 and the names from 0, so the order of the names in the constructor must
    // follow the codes. An unknown code is shown as a coin, which matches the default case of
    // UseItem.
    const int code = index >= 1 && index <= kItemCount ? index : MapCore::ITEM_COIN;
    return itemName[static_cast<std::size_t>(code - 1)];
}

Item* BattleControl::GetItem(int itemIndex)
{
    engine::SceneObject* object = TakeFromPool(itemTemplate, map);
    Item* item = object ? object->GetComponent<Item>() : nullptr;
    if (!item) {
        if (object) {
            GameLog::Print("the item template has no Item");
        }
        return nullptr;
    }
    // The object may have been used before, so its scale is put back to normal before it is shown
    // again.
    object->transform().SetLocalScale(engine::Vector3::one());
    const std::string& name = getItemName(itemIndex);
    object->SetName(name);
    // SetName has just replaced the object's name with that of the item, so the template's name is
    // kept separately.
    item->poolName = itemTemplate.name;
    item->index = itemIndex;
    if (engine::SpriteRenderer* image = item->image()) {
        image->sortingOrder = MapDisplay::kItemOrder;
    }
    // The item's name is also its sprite's name. Position and countdown are left to the caller.
    item->ConfigImage(map ? map->GetSprite(name) : nullptr);
    return item;
}

void BattleControl::ItemCapture(Tank* tank, Item* item)
{
    TankControl* owner = tank ? tank->owner : nullptr;
    if (!owner || owner->isDead || !item) {
        return;
    }
    // The effect comes first, while item->index is still that of the item picked up, and Used
    // follows. After the outcome UseItem does nothing, yet the item still disappears with its
    // sound.
    UseItem(item->index, owner);
    if (pickUpNames) {
        pickUpNames->Show(item->index, tank->transform().position());
    }
    item->Used();
    if (SoundManager* sound = SoundManager::share()) {
        sound->PlaySound(SoundManager::kItemPickUp);
    }
}

// With a tank given, level and shield items act on that tank alone and return 0; with null they
// act on the human players and return how many gained. Repair and help return 1, radiation and
// time stop return 1 only if an enemy was alive, and an extra life or a coin returns 0.
int BattleControl::UseItem(int itemIndex, TankControl* tankControl)
{
    if (isDecided() || !status) {
        return 0;
    }
    // Null unless a second person plays, so items used without a tank pass over the computer
    // helper.
    TankControl* second = _isTwoPlayMode ? helperTank : nullptr;
    switch (itemIndex) {
    case MapCore::ITEM_LEVELUP: {
        if (tankControl) {
            tankControl->LevelUp();
            return 0;
        }
        // The two tanks are raised in separate statements, so both are tried even if the first
        // fails. If the main tank gains a level and the second cannot, the result is 1.
        int levelled = mainTank && mainTank->LevelUp() ? 1 : 0;
        levelled += second && second->LevelUp() ? 1 : 0;
        return levelled;
    }
    case MapCore::ITEM_SHIELD: {
        if (tankControl) {
            tankControl->ShieldUp();
            return 0;
        }
        int shielded = mainTank && mainTank->ShieldUp() ? 1 : 0;
        shielded += second && second->ShieldUp() ? 1 : 0;
        return shielded;
    }
    case MapCore::ITEM_REPAIR:
        RepairSequence();
        return 1;
    case MapCore::ITEM_RADIATION: return FireRaditionBomb() ? 1 : 0;
    case MapCore::ITEM_1UP:
        // The extra life goes to the second player only if that player picked it up; otherwise it
        // goes to the first, also when the computer helper drove over it.
        if (_isTwoPlayMode && tankControl && tankControl == helperTank) {
            status->helperLife = GameStatus::Sum(status->helperLife, 1);
            if (!helperTank->isDead) {
                ShowLives(false);
            }
        } else {
            status->playerLife = GameStatus::Sum(status->playerLife, 1);
            // While the tank is dead its label is left alone, because RunStep refreshes it on the
            // respawn.
            if (mainTank && !mainTank->isDead) {
                ShowLives(true);
            }
        }
        return 0;
    case MapCore::ITEM_HELP:
        // A dead helper needs no spawn here: with lives above zero, RunStep brings it back as soon
        // as its block is free.
        status->helperLife = GameStatus::Sum(status->helperLife, 3);
        if (helperTank && !helperTank->isDead) {
            ShowLives(false);
        }
        if (uiControl) {
            uiControl->DisableHelpButton();
        }
        return 1;
    case MapCore::ITEM_TIMESTOP: return TimeStopEvent() ? 1 : 0;
    // The coin and unknown codes end here, so an odd item is worth one coin.
    default:
        status->SetEarnedCoins(GameStatus::Sum(status->earnedCoins(), 1));
        return 0;
    }
}

bool BattleControl::FireRaditionBomb()
{
    bool any = false;
    for (TankControl* enemy : _enemyTank) {
        if (!enemy->isDead) {
            // Noted before the hit, which may kill the tank. The loop is not upset by a death, as
            // slots stay in the list.
            any = true;
            enemy->RadiationBombHit();
        }
    }
    return any;
}

bool BattleControl::TimeStopEvent()
{
    bool any = false;
    for (TankControl* enemy : _enemyTank) {
        if (!enemy->isDead) {
            any = true;
            // Stops the enemies alive at this moment. One that spawns afterwards is not held by
            // this call.
            enemy->BrokenDown(kTimeStop);
        }
    }
    return any;
}

// Counts living tanks of both sides. With the base at (12, 0), a tank at (10, 2) is near, since
// both distances are 2, while one at (9, 0) is not.
bool BattleControl::TankNearStarBase() const
{
    const Location base = SpecialLocation(MapData::kStarBaseSlot);
    return std::any_of(_tankList.begin(), _tankList.end(), [base](const TankControl* tank) {
        return !tank->isDead && std::abs(tank->targetLocation.x - base.x) <= kRepairReach &&
               std::abs(tank->targetLocation.y - base.y) <= kRepairReach;
    });
}

void BattleControl::RepairSequence()
{
    // Looked at once, then once a frame from the next frame on, as a chain of frame waits would be; kept
    // here rather than in a coroutine so that a repair makes nothing on the heap.
    pendingRepairs.push_back({engine::Time::frameCount(), !TankNearStarBase()});
}

// Each request stores the frame of its last look and whether the base was clear then. A request
// made in frame 100 with nobody near is repaired in frame 101. If a tank was near in 100 and gone
// in 101, that look marks it due and the repair comes in 102.
void BattleControl::LateUpdate()
{
    const int64_t frame = engine::Time::frameCount();
    // The list is packed in place: `kept` never runs ahead of the entry being read, so nothing
    // unread is overwritten and the order stays.
    std::size_t kept = 0;
    for (PendingRepair& repair : pendingRepairs) {
        if (repair.frame >= frame) {
            pendingRepairs[kept++] = repair; // asked for in this frame: its next look is the next frame
            continue;
        }
        if (repair.due) {
            // A due request is dropped even when there is no base to repair, so it cannot wait
            // forever.
            if (map && map->starBase) {
                map->starBase->Repair();
            }
            continue;
        }
        repair = {frame, !TankNearStarBase()};
        pendingRepairs[kept++] = repair;
    }
    // Only ever shrinks the list, so its memory stays reserved for later repairs.
    pendingRepairs.resize(kept);
}

} // namespace game
