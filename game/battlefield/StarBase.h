#pragma once
// The base the players defend: one bullet destroys it. The repair power-up fortifies its ring of ground
// elements for a while; the ring then blinks and ends restored, destroyed ring elements whole again.
//
// The repair keeps its own clock of game time: each step is due a fixed time after the one before, not
// after the frame in which the one before ran, so long frames do not stretch the timeline.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/Location.h"

namespace game {

class Element;
class MapDisplay;

class StarBase : public engine::Component {
public:
    // Repair timeline, microseconds of game time
    static constexpr int64_t kRepairTimeUs = 15'000'000;
    static constexpr int64_t kBlinkTimeUs = 5'000'000;     ///< the ring blinks for the last 5 seconds
    static constexpr int64_t kFastBlinkTimeUs = 2'000'000; ///< and blinks faster for the last 2
    static constexpr int64_t kFortifiedStepUs = 1'000'000;
    static constexpr int64_t kSlowBlinkStepUs = 250'000;
    static constexpr int64_t kFastBlinkStepUs = 100'000;
    static constexpr int kExplosionEffect = 4;
    static constexpr int64_t kAlarmGapUs = 3'000'000;

    // Fields
    MapDisplay* map = nullptr;
    GameDefine::Location location;
    /// What is left of the base once it has fallen, shown in its place (the base itself goes inactive).
    engine::SceneObject* wreck = nullptr;
    /// The ring elements, in ring order, and the code each had when the battlefield was built.
    std::vector<Element*> elements;
    std::vector<int> elementData;

    bool isDestroy() const { return _isDestroy; }

    // Operations
    /// Adds a ring element (none is skipped).
    void ConfigElement(Element* element);
    /// A bullet reached the base.
    void OnBulletHit();
    /// An enemy bullet struck `element`: when it is one of the ring's, the alarm sounds (at most every
    /// kAlarmGapUs) and the base counts as under fire.
    void RingHit(const Element* element);
    /// Whether an enemy bullet struck the ring within the last `us` of game time.
    bool isUnderFire(int64_t us) const;
    /// Starts the repair, or makes the running one 15 seconds longer.
    void Repair();
    /// true: every ring element becomes an intact rock; false: each becomes an intact brick, or an intact
    /// rock when it started as rock.
    void ChangeElement(bool isRock);

    /// Repair time left, seconds (tests and diagnostics).
    float repairTimeLeft() const { return static_cast<float>(repairTimeCount) / 1e6f; }
    bool isRepairing() const { return repairing; }

    // Lifecycle
    void Start() override;
    /// Runs the repair steps that have come due.
    void Update() override;

private:
    /// One step of the repair's timeline: fortify, blink or end; schedules the next.
    void RepairStep();
    void RunDueSteps();

    bool _isDestroy = false;
    bool isStartRepair = false;
    bool phaseShift = false;
    /// Repair time left, microseconds.
    int64_t repairTimeCount = 0;
    /// A repair is running; it stops with the object, as the base is deactivated when destroyed.
    bool repairing = false;
    /// Game time at which the next repair step is due.
    int64_t nextStepUs = 0;
    /// Game time of the last enemy hit on the ring and of the last alarm; none yet: far in the past.
    int64_t lastRingHitUs = INT64_MIN / 2;
    int64_t lastAlarmUs = INT64_MIN / 2;
};

} // namespace game
