/*
 * Runs the base's life: its ring of elements, its destruction by a single hit, the alarm and the
 * timed repair. ConfigElement fills two parallel lists, the elements and their starting codes,
 * which RingHit and ChangeElement rely on. Repair adds time and starts a clock that Update
 * advances through RunDueSteps, and each RepairStep redraws the ring as needed and sets when the
 * next is due.
 */
#include "game/battlefield/StarBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battlefield/BattleEvents.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/Element.h"
#include "game/battlefield/MapDisplay.h"
#include "game/battlefield/ScreenShake.h"
#include "game/battlefield/SoundManager.h"
#include "game/core/MapCore.h"
#include "game/progress/GameControl.h"

namespace game {

namespace {

constexpr int kIntactRock = MapCore::ELEMENT_PARAMETER | MapCore::ELEMENT_ROCK;
constexpr int kIntactBrick = MapCore::ELEMENT_PARAMETER | MapCore::ELEMENT_BRICK_0;

} // namespace

void StarBase::Start()
{
    // The base is smaller where the battle is meant to be easier on it.
    const int difficulty = GameControl::share().difficulty();
    const bool small = difficulty == DIFFICULTY_NORMAL || difficulty == DIFFICULTY_CRAZY || difficulty == DIFFICULTY_EASY;
    const float scale = small ? 0.75f : 1.1f;
    transform().SetLocalScale({scale, scale, scale});
}

void StarBase::ConfigElement(Element* element)
{
    if (!element) {
        return;
    }
    elements.push_back(element);
    // This copy is left alone when ChangeElement overwrites element->data, so the end of a repair
    // can still tell which elements began as rock.
    elementData.push_back(element->data);
}

void StarBase::OnBulletHit()
{
    if (_isDestroy) {
        return;
    }
    _isDestroy = true;
    if (BattleEvents* battle = BattleEvents::battle()) {
        battle->DestroyStarBase();
        if (EffectControl* explosion = battle->GetExplosionEffect(kExplosionEffect)) {
            explosion->transform().SetPosition(transform().position());
            explosion->Play(nullptr);
        }
    } else {
        engine::Log::Warning("the star base was destroyed with no battle running");
    }
    if (wreck) {
        wreck->transform().SetLocalPosition(transform().localPosition());
        wreck->transform().SetLocalScale(transform().localScale());
        wreck->SetActive(true);
    }
    ScreenShake::Kick(ScreenShake::kBaseFallen);
    sceneObject().SetActive(false);
}

void StarBase::RingHit(const Element* element)
{
    if (_isDestroy || !element) {
        return;
    }
    bool inRing = false;
    for (const Element* ring : elements) {
        inRing = inRing || ring == element;
    }
    if (!inRing) {
        return;
    }
    const int64_t now = engine::Time::timeUs();
    lastRingHitUs = now;
    // Only the alarm is spaced out; each ring hit refreshes lastRingHitUs. Hits at 10, 12 and 13.5
    // seconds sound it at 10 and 13.5.
    if (now - lastAlarmUs >= kAlarmGapUs) {
        lastAlarmUs = now;
        if (SoundManager* sounds = SoundManager::share()) {
            sounds->PlaySound(SoundManager::kBaseAlarm);
        }
    }
}

// The initial INT64_MIN / 2 reads as long ago, yet leaves room for this subtraction not to
// overflow.
bool StarBase::isUnderFire(int64_t us) const { return !_isDestroy && engine::Time::timeUs() - lastRingHitUs < us; }

void StarBase::Repair()
{
    repairTimeCount += kRepairTimeUs;
    isStartRepair = true;
    phaseShift = false;
    if (!repairing) {
        // The first step runs at once; a repair asked for while one runs only makes it longer.
        repairing = true;
        // Without this the due time would be stale, and the loop would run through many steps at
        // once.
        nextStepUs = engine::Time::timeUs();
        RunDueSteps();
    }
}

void StarBase::Update() { RunDueSteps(); }

void StarBase::RunDueSteps()
{
    // A long frame may hold several steps; each still happens, in order.
    while (repairing && engine::Time::timeUs() >= nextStepUs) {
        RepairStep();
    }
}

void StarBase::RepairStep()
{
    // Zero still blinks once more. A single repair takes ten steps of 1 s, twelve of 0.25 s and
    // twenty-one of 0.1 s, so it ends 15.1 s after it began.
    if (repairTimeCount < 0) {
        repairing = false;
        repairTimeCount = 0;
        ChangeElement(false);
        return;
    }
    int64_t wait = kFortifiedStepUs;
    if (repairTimeCount > kBlinkTimeUs) {
        // Repair sets this flag again, so a ring caught blinking turns back to rock at the next
        // step.
        if (isStartRepair) {
            isStartRepair = false;
            phaseShift = true;
            ChangeElement(true);
        }
    } else {
        phaseShift = !phaseShift;
        ChangeElement(phaseShift);
        wait = repairTimeCount > kFastBlinkTimeUs ? kSlowBlinkStepUs : kFastBlinkStepUs;
    }
    repairTimeCount -= wait;
    // Added to the due time, not to the current time, so a late frame causes no drift.
    nextStepUs += wait;
}

void StarBase::ChangeElement(bool isRock)
{
    const engine::Sprite* rock = map ? map->GetSprite("rock") : nullptr;
    const engine::Sprite* brick = map ? map->GetSprite("brick-15") : nullptr;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        Element* element = elements[i];
        const bool wasRock = (elementData[i] & MapCore::ELEMENT_MASK) == MapCore::ELEMENT_ROCK;
        if (isRock || wasRock) {
            element->ConfigImage(rock);
            element->data = kIntactRock;
        } else {
            element->ConfigImage(brick);
            element->data = kIntactBrick;
        }
    }
}

} // namespace game
