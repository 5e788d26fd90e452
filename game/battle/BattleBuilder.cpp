/*
 * Puts a battle together from scene objects and returns pointers to its main parts. Build creates
 * the pool, sounds, map layers, wave sequence and controller, and stores templates in the map and
 * the controller; Start then loads the map, registers the tanks, fills the pool and, as its last
 * step, lets play begin. A template is a name with a closure that adds components to an empty
 * object, so it runs long after Build has returned and holds its settings, atlas and clip by
 * value. Pool filling goes through the same templates that BattleControl takes from during play.
 */
#include "game/battle/BattleBuilder.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Bullet.h"
#include "game/battle/Item.h"
#include "game/battle/PickUpNames.h"
#include "game/battle/Tank.h"
#include "game/battle/TankSequence.h"
#include "game/battlefield/BufferManager.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/SmokeEffect.h"
#include "game/battlefield/SoundManager.h"
#include "game/core/GameLog.h"
#include "game/core/ItemText.h"
#include "game/core/MapCore.h"
#include "game/progress/GameControl.h"
#include "game/progress/GameStatus.h"

namespace game {

namespace {

// Sizes in map units: a cell is 12, a tank or an item stands on a block of 2 x 2 cells.
constexpr float kTankRadius = 10.0f;   ///< easy shoot widens it to a whole block
// Measured from centre to edge this is 10, so a tank of radius 10 touches the item once their
// centres are less than 20 apart along an axis. Neighbouring blocks have centres 24 apart, which
// leaves a gap of 4.
constexpr float kItemBox = 20.0f;      ///< a tank beside the item does not touch it
constexpr int kBulletOrder = MapDisplay::kTankOrder;
constexpr int kEffectOrder = MapDisplay::kSkyOrder + 1; ///< flashes show above the cover

// One row of settings for a burst of particles, shared by the explosions, the level effects and
// the tanks' smoke. A null sprite marks an unused row, which Build skips, so no template is made
// for it.
struct Burst {
    const char* sprite;
    const char* clip; ///< null: silent
    int count;
    float lifetime;
    float minSpeed;
    float maxSpeed;
    float startSize;
    float endSize;
    engine::Color startColor;
    engine::Color endColor;
    const char* flash = nullptr; ///< the picture of the flash at its heart, or none
    float flashSize = 0;         ///< its side at its largest, map units
};

// Explosions by number: 0 a shell's end, 1 a heavy shell's, 3 a tank's, 4 the base's (2 is unused).
constexpr std::array<Burst, BattleControl::kExplosionCount> kExplosions{{
    {"explosion-particle", "explosion0-small", 10, 0.3f, 8, 30, 8, 2, {1, 1, 1, 1}, {1, 0.6f, 0.2f, 0}, "explosion-small", 12},
    {"explosion-particle", "explosion1-large", 18, 0.45f, 12, 45, 12, 3, {1, 1, 1, 1}, {1, 0.5f, 0.1f, 0}, "explosion-small", 20},
    {nullptr, nullptr, 0, 0, 0, 0, 0, 0, {}, {}},
    {"explosion-particle", "explosion3-tank", 28, 0.7f, 10, 55, 16, 4, {1, 1, 1, 1}, {0.9f, 0.4f, 0.1f, 0}, "explosion-large", 30},
    {"explosion-particle", "explosion4-base", 48, 1.3f, 12, 80, 24, 6, {1, 1, 1, 1}, {0.9f, 0.3f, 0.1f, 0}, "explosion-large", 56},
}};
// The two flash fields are left out and keep their defaults, and the clip is null, so
// EffectTemplate adds neither a flash child nor an audio source for this row.
constexpr Burst kLevelUp{"levelup-sparkle", nullptr, 14, 0.6f, 15, 35, 7, 2, {1, 1, 1, 1}, {1, 0.9f, 0.3f, 0}};
constexpr Burst kLevelDown{"smoke-puff-light", nullptr, 10, 0.5f, 8, 24, 8, 3, {0.8f, 0.8f, 0.8f, 0.9f}, {0.4f, 0.4f, 0.4f, 0}};
/// Objects the pool makes before play, so a battle at its busiest makes none: eight enemies and two
/// players with three bullets each (30), and an explosion for most of them at once. The bullets have room
/// besides for the battle benchmark's storm, forty kept in flight against the rules and the tanks' own
/// shots on top.
constexpr int kPooledBullets = 56;
// The explosion counts are per template, since each explosion number has its own template and is
// filled separately.
constexpr int kPooledSmallExplosions = 128;
constexpr int kPooledLargeExplosions = 48;
constexpr int kPooledTankExplosions = 16;
// A lower bound: PrefillPool raises it when the wave carries more drops than this.
constexpr int kPooledItems = 16;
// Counted for each of the two level effects, so twice this many objects are made.
constexpr int kPooledLevelEffects = 8;
// Unlike the explosions, these particles grow, from 5 to 10, while their alpha falls to 0.
// TankTemplate makes the burst loop.
constexpr Burst kSmoke{"smoke-puff", nullptr, 8, 0.9f, 4, 10, 5, 10, {0.9f, 0.9f, 0.9f, 0.9f}, {0.7f, 0.7f, 0.7f, 0}};
// The position in this array becomes the index in SoundManager's list. The null holds place 2
// open; without it "sound3-count-down" would move from index 3 to 2 and be played for the wrong
// number.
constexpr std::array<const char*, 5> kSounds{"sound0-hard-hit", "sound1-pick-up", nullptr, "sound3-count-down",
                                             "alarm-base-hit"};

// Copies one row into a particle system. The sprite name goes to the atlas unchecked, so a row
// with a null sprite has to be sorted out by the caller. Starting is left to the component that
// owns the effect, because playOnEnable is off.
void SetUpParticles(engine::ParticleSystem& particles, const Burst& burst, const engine::SpriteAtlas* atlas)
{
    particles.sprite = atlas ? atlas->GetSprite(burst.sprite) : nullptr;
    particles.count = burst.count;
    particles.lifetime = burst.lifetime;
    particles.minSpeed = burst.minSpeed;
    particles.maxSpeed = burst.maxSpeed;
    particles.startSize = burst.startSize;
    particles.endSize = burst.endSize;
    particles.startColor = burst.startColor;
    particles.endColor = burst.endColor;
    particles.playOnEnable = false;
    // A default that callers may replace after this call, as TankTemplate does for its smoke.
    particles.sortingOrder = kEffectOrder;
}

/// A pooled one-shot effect; the clip is loaded once, as the builder runs.
engine::Template EffectTemplate(std::string name, const Burst& burst, std::shared_ptr<engine::SpriteAtlas> atlas)
{
    std::shared_ptr<engine::AudioClip> clip = burst.clip ? engine::AudioClip::Load(burst.clip) : nullptr;
    // The closure outlives this function, hence the captures by value: the copies of the shared
    // pointers keep the atlas and the clip alive for as long as the template exists, and objects
    // made from it share that one clip.
    return {std::move(name), [burst, atlas, clip](engine::SceneObject& object) {
                SetUpParticles(*object.AddComponent<engine::ParticleSystem>(), burst, atlas.get());
                if (clip) {
                    object.AddComponent<engine::AudioSource>()->clip = clip;
                }
                // Added after the particle system and the optional audio source, so both are
                // already on the object when the control joins it.
                auto* control = object.AddComponent<EffectControl>();
                // Without an atlas there is no picture to show, so the child is not made and
                // control->flash is not set; code that uses the flash has to allow for that.
                if (burst.flash && atlas) {
                    engine::SceneObject* flash = engine::CreateObject("Flash", &object);
                    control->flash = flash->AddComponent<engine::SpriteRenderer>();
                    control->flash->SetSprite(atlas->GetSprite(burst.flash));
                    control->flash->sortingOrder = kEffectOrder;
                    control->flashSize = burst.flashSize;
                    // Starts switched off, so a new object shows no flash before the effect is
                    // played.
                    flash->SetActive(false);
                }
            }};
}

// The collider sits on the bullet's own object and the picture on a child, so the picture can be
// turned or shifted without moving the box. Neither the sprite nor the box size is set here.
engine::Template BulletTemplate()
{
    return {"Bullet", [](engine::SceneObject& object) {
                Bullet* bullet = object.AddComponent<Bullet>();
                bullet->box = object.AddComponent<engine::BoxCollider2D>();
                engine::SceneObject* picture = engine::CreateObject("Image", &object);
                bullet->image = picture->AddComponent<engine::SpriteRenderer>();
                bullet->image->sortingOrder = kBulletOrder;
            }};
}

// A blank item. Which item it is, its name and its sprite are filled in by BattleControl::GetItem
// each time one is taken from the pool, so one template serves the whole range of item codes.
engine::Template ItemTemplate()
{
    return {"Item", [](engine::SceneObject& object) {
                object.AddComponent<engine::SpriteRenderer>()->sortingOrder = MapDisplay::kItemOrder;
                object.AddComponent<Item>();
                object.AddComponent<engine::BoxCollider2D>()->size = {kItemBox, kItemBox};
            }};
}

// Builds the parts a tank has in common whatever its side: picture, collider, sound, shield ring,
// hit flash and two smoke plumes. The children are made even without an atlas, just with null
// sprites, so the pointers stored in Tank are set either way. The picture of the tank itself is
// not chosen here.
engine::Template TankTemplate(std::shared_ptr<engine::SpriteAtlas> atlas)
{
    return {"Tank", [atlas](engine::SceneObject& object) {
                object.AddComponent<engine::SpriteRenderer>()->sortingOrder = MapDisplay::kTankOrder;
                Tank* tank = object.AddComponent<Tank>();
                // A circle of radius 10 is 20 wide inside a block of 24, which leaves 2 units free
                // on each side when the tank stands squarely on its block.
                object.AddComponent<engine::CircleCollider2D>()->radius = kTankRadius;
                tank->sound = object.AddComponent<engine::AudioSource>();
                tank->shieldEffect = engine::CreateObject("Shield", &object);
                auto* ring = tank->shieldEffect->AddComponent<engine::SpriteRenderer>();
                ring->SetSprite(atlas ? atlas->GetSprite("shield-ring") : nullptr);
                ring->sortingOrder = MapDisplay::kItemOrder;
                // The ring and the hit flash below are children that begin inactive; Tank holds
                // them by pointer so they can be switched on later.
                tank->shieldEffect->SetActive(false);
                tank->hitFlash = engine::CreateObject("HitFlash", &object);
                auto* spark = tank->hitFlash->AddComponent<engine::SpriteRenderer>();
                spark->SetSprite(atlas ? atlas->GetSprite("explosion-small") : nullptr);
                spark->size = {16, 16};
                spark->color = {1, 1, 1, 0.85f};
                spark->sortingOrder = kEffectOrder;
                tank->hitFlash->SetActive(false);
                // Two plumes, from the engine deck on either side.
                for (std::size_t i = 0; i < tank->smokeEffect.size(); ++i) {
                    engine::SceneObject* plume = engine::CreateObject("Smoke", &object);
                    // Plume 0 sits at (-5, -5) and plume 1 at (5, -5). These are local positions,
                    // so both turn with the tank.
                    plume->transform().SetLocalPosition({i == 0 ? -5.0f : 5.0f, -5.0f, 0});
                    auto* particles = plume->AddComponent<engine::ParticleSystem>();
                    SetUpParticles(*particles, kSmoke, atlas.get());
                    // This and the sorting order below must follow SetUpParticles, which would
                    // otherwise put the smoke back on the effects' layer above the cover.
                    particles->loop = true;
                    particles->sortingOrder = MapDisplay::kItemOrder;
                    tank->smokeEffect[i] = plume->AddComponent<SmokeEffect>();
                }
            }};
}

// A bare map element with one life. Its sprite and sorting order are left unset here.
engine::Template ElementTemplate()
{
    return {"Element", [](engine::SceneObject& object) {
                object.AddComponent<engine::SpriteRenderer>();
                object.AddComponent<Element>()->life = 1;
            }};
}

// Creates the map object with its layers as children and hands it the templates. No element or
// tank exists yet: the grid waits for CreateGameMap, which BattleControl::CreateBattle calls.
MapDisplay* BuildBattlefield(engine::SceneObject* root, std::shared_ptr<engine::SpriteAtlas> atlas)
{
    engine::SceneObject* object = engine::CreateObject("Map", root);
    MapDisplay* map = object->AddComponent<MapDisplay>();
    map->atlas = atlas;
    map->elementTemplate = ElementTemplate();
    map->tankTemplate = TankTemplate(atlas);
    map->itemTemplate = ItemTemplate();
    map->underGround = engine::CreateObject("UnderGround", object);
    map->ground = engine::CreateObject("Ground", object);
    map->items = engine::CreateObject("Items", object);
    // Bullets, effects and items taken from the pool are placed under this layer, in play by
    // TakeFromPool and beforehand by PrefillPool.
    map->others = engine::CreateObject("Others", object);
    map->sky = engine::CreateObject("Sky", object);
    map->outline = engine::CreateObject("Outline", object)->AddComponent<engine::SpriteRenderer>();
    map->outline->SetSprite(atlas ? atlas->GetSprite("outline") : nullptr);
    return map;
}

/// The names of the power-ups in the player's language, one label per kind, invisible until a pick-up.
PickUpNames* BuildPickUpNames(MapDisplay* map)
{
    engine::SceneObject* object = engine::CreateObject("PickUpNames", &map->sceneObject());
    auto* names = object->AddComponent<PickUpNames>();
    // Read once, while building: the label texts are fixed from here on, so a battle keeps the
    // language it was built with.
    const int language = GameControl::share().language();
    // Item codes start at 1 and the arrays at 0, hence the code - 1 below: code 1 goes to
    // labels[0].
    for (int code = 1; code <= PickUpNames::kKinds; ++code) {
        auto* label = engine::CreateObject("PickUpName", object)->AddComponent<engine::TextMesh>();
        label->text = std::string(ItemText::In(ItemText::Of(code).name, language));
        label->size = 9;
        // Alpha 0 keeps the label unseen while its colour is already in place, so showing it takes
        // no more than raising the alpha. The shadow starts the same way.
        label->color = {1, 0.95f, 0.6f, 0};
        // One above the shadow's order and two above the flashes, so the text covers its own
        // shadow and both stay readable over an explosion.
        label->sortingOrder = kEffectOrder + 2;
        names->labels[static_cast<std::size_t>(code - 1)] = label;
        // Its dark edge: a copy a little down and right, under it, moving with it.
        auto* shadow = engine::CreateObject("PickUpNameShadow", &label->sceneObject())->AddComponent<engine::TextMesh>();
        shadow->text = label->text;
        shadow->size = label->size;
        shadow->color = {0.1f, 0.07f, 0.02f, 0};
        shadow->sortingOrder = kEffectOrder + 1;
        shadow->transform().SetLocalPosition({0.6f, -0.6f, 0});
        names->shadows[static_cast<std::size_t>(code - 1)] = shadow;
    }
    return names;
}

// Gives each sound its own child object and audio source, so different sounds can overlap without
// cutting one another off. The list it fills matches kSounds entry for entry, and users must
// expect a null at the unused place.
SoundManager* BuildSounds(engine::SceneObject* root)
{
    engine::SceneObject* object = engine::CreateObject("SoundManager", root);
    SoundManager* sounds = object->AddComponent<SoundManager>();
    for (const char* name : kSounds) {
        if (!name) {
            sounds->sound.push_back(nullptr);
            continue;
        }
        auto* source = engine::CreateObject(name, object)->AddComponent<engine::AudioSource>();
        source->clip = engine::AudioClip::Load(name);
        sounds->sound.push_back(source);
    }
    return sounds;
}

/// Makes `count` objects of the template, all out of the pool at once under `parent` (where play puts
/// them, so its list of children has room for all), and adds them to `made`.
void Prefill(BufferManager& pool, const engine::Template& objectTemplate, int count, engine::SceneObject* parent,
             std::vector<engine::SceneObject*>& made)
{
    // A template that was never set, such as that of the unused explosion, has nothing to make.
    if (!objectTemplate) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        // The pool may give back null; such a turn is skipped, so `made` can later be returned
        // without further checks.
        if (engine::SceneObject* object = pool.GetBufferObject(objectTemplate)) {
            object->SetParent(parent);
            made.push_back(object);
        }
    }
}

} // namespace

// Must run after CreateBattle, as it does in Start, because the number of drops is read from the
// wave sequence. A battle without a sequence or a map is accepted: the drops count as 0 and the
// parent is null.
void BattleBuilder::PrefillPool(BufferManager& pool, const BattleControl& battle)
{
    // Every pooled object is out at the same time before all go back: the engine's lists of drawables
    // and colliders then have room for the busiest moment of the battle, and never grow during play.
    // The wave's drops lie on the field for a while and a quick run of kills may leave all of them there
    // together: room for every one.
    const int drops = battle.sequence ? static_cast<int>(std::count_if(battle.sequence->items.begin(),
                                                                         battle.sequence->items.end(),
                                                                         [](int code) { return code != MapCore::ITEM_NONE; }))
                                      : 0;
    // With 5 drops this stays at 16; with 20 drops it becomes 20.
    const int items = std::max(kPooledItems, drops);
    std::vector<engine::SceneObject*> made;
    engine::SceneObject* others = battle.map ? battle.map->others : nullptr;
    // Reserves the exact total, so the list does not move while it fills. With 16 items that is 56
    // + 128 + 48 + 16 + 1 + 16 + 2 * 8 = 281.
    made.reserve(kPooledBullets + kPooledSmallExplosions + kPooledLargeExplosions + kPooledTankExplosions + 1 +
                 items + 2 * kPooledLevelEffects);
    Prefill(pool, battle.bulletTemplate, kPooledBullets, others, made);
    Prefill(pool, battle.explosionTemplate[BattleControl::kSmallExplosion], kPooledSmallExplosions, others, made);
    Prefill(pool, battle.explosionTemplate[BattleControl::kLargeExplosion], kPooledLargeExplosions, others, made);
    Prefill(pool, battle.explosionTemplate[BattleControl::kTankExplosion], kPooledTankExplosions, others, made);
    // One is enough, since a battle has a single base.
    Prefill(pool, battle.explosionTemplate[BattleControl::kStarBaseExplosion], 1, others, made);
    Prefill(pool, battle.itemTemplate, items, others, made);
    Prefill(pool, battle.levelUpEffectTemplate, kPooledLevelEffects, others, made);
    Prefill(pool, battle.levelDownEffectTemplate, kPooledLevelEffects, others, made);
    // The return waits until the last kind is made. An object given back right after it was taken
    // could be handed out again by the next call, and the pool would end up with far fewer objects
    // than asked for.
    for (engine::SceneObject* object : made) {
        pool.ReturnToBuffer(object);
    }
}

// The map is built before the controller because the controller copies its item template and the
// pick-up labels are attached under it. Nothing runs yet: isGameStart is not touched here, and no
// map data or tank is known.
BattleObjects BattleBuilder::Build(engine::SceneObject* parent, std::shared_ptr<engine::SpriteAtlas> atlas)
{
    // A missing atlas is not an error. The templates test for null and make objects without
    // pictures, so the rules still work.
    if (!atlas) {
        atlas = engine::SpriteAtlas::Load("Battle");
        if (!atlas) {
            GameLog::Print("the battle has no \"Battle\" atlas: it plays without pictures");
        }
    }
    BattleObjects objects;
    objects.root = engine::CreateObject("Battle", parent);
    objects.pool = engine::CreateObject("BufferManager", objects.root)->AddComponent<BufferManager>();
    objects.sound = BuildSounds(objects.root);
    objects.map = BuildBattlefield(objects.root, atlas);
    objects.sequence = engine::CreateObject("TankSequence", objects.root)->AddComponent<TankSequence>();

    BattleControl* battle = engine::CreateObject("BattleControl", objects.root)->AddComponent<BattleControl>();
    battle->map = objects.map;
    battle->sequence = objects.sequence;
    battle->bulletTemplate = BulletTemplate();
    // The same template as the map's, so items from either source have the same parts.
    battle->itemTemplate = objects.map->itemTemplate;
    battle->levelUpEffectTemplate = EffectTemplate("LevelUpEffect", kLevelUp, atlas);
    battle->levelDownEffectTemplate = EffectTemplate("LevelDownEffect", kLevelDown, atlas);
    for (std::size_t i = 0; i < kExplosions.size(); ++i) {
        // Explosion 2 is left with an empty template. Asking for it later gives null in
        // TakeFromPool rather than an effect.
        if (kExplosions[i].sprite) {
            // The number gives each explosion a template name of its own, from "Explosion0" to
            // "Explosion4".
            battle->explosionTemplate[i] = EffectTemplate("Explosion" + std::to_string(i), kExplosions[i], atlas);
        }
    }
    for (std::size_t i = 0; i < battle->fireSound.size(); ++i) {
        // Clip names count from 1 and are padded to two digits: index 0 gives "shot01", index 8
        // "shot09" and index 9 "shot10".
        const std::string name = (i + 1 < 10 ? "shot0" : "shot") + std::to_string(i + 1);
        battle->fireSound[i] = engine::AudioClip::Load(name);
    }
    battle->pickUpNames = BuildPickUpNames(objects.map);
    objects.battle = battle;
    return objects;
}

bool BattleBuilder::Start(const BattleObjects& objects, const MapData& mapData, TankInputControl* mainDriver,
                          TankInputControl* secondDriver)
{
    BattleControl* battle = objects.battle;
    if (!battle || !objects.map) {
        GameLog::Print("the battle was not built");
        return false;
    }
    // The board is sized before CreateBattle lays the map out on it.
    objects.map->AdjustBoard(mapData.boardSize);
    if (!battle->CreateBattle(mapData)) {
        return false;
    }
    // This and the calls below create tanks that are still dead. The first steps of
    // BattleControl::Update bring them onto the field through the same path as a respawn.
    battle->ConfigHumanPlayer(true, mainDriver);
    if (GameControl::share().IsTwoPlayMode()) {
        battle->ConfigHumanPlayer(false, secondDriver);
    } else {
        // The computer helper takes the place the second player would have; both end up in
        // BattleControl's helperTank.
        battle->ConfigComputerTankPlayer(false);
    }
    // This limits how many enemies can be on the field at once, not the size of the wave: a slot
    // is used again after its tank dies, until the wave runs out.
    const int slots = GameStatus::share().numberOfEnemy();
    for (int slot = 0; slot < slots; ++slot) {
        battle->ConfigComputerTankPlayer(true);
    }
    if (objects.pool) {
        PrefillPool(*objects.pool, *battle);
    }
    // Set last, because Update does nothing until this is true. When an earlier step fails the
    // flag stays untouched and the battle does not run.
    battle->isGameStart = true;
    return true;
}

BattleObjects BattleBuilder::CreateBattle(const MapData& mapData, TankInputControl* mainDriver,
                                          TankInputControl* secondDriver, engine::SceneObject* parent,
                                          std::shared_ptr<engine::SpriteAtlas> atlas)
{
    BattleObjects objects = Build(parent, std::move(atlas));
    if (!Start(objects, mapData, mainDriver, secondDriver)) {
        // Clears just the pointer in the result. The scene objects still exist under objects.root,
        // so the caller can and must dispose of them through it.
        objects.battle = nullptr;
    }
    return objects;
}

} // namespace game
