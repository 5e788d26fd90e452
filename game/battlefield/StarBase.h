#pragma once
// The base the players defend: one bullet destroys it. The repair power-up fortifies its ring of ground
// elements for a while; the ring then blinks and ends restored, destroyed ring elements whole again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/core/Location.h"

namespace game {

class Element;
class MapDisplay;

class StarBase : public engine::Component {
public:
    // Repair timeline, seconds
    static constexpr float kRepairTime = 15;
    static constexpr float kBlinkTime = 5;      ///< the ring blinks for the last 5 seconds
    static constexpr float kFastBlinkTime = 2;  ///< and blinks faster for the last 2
    static constexpr float kFortifiedStep = 1;
    static constexpr float kSlowBlinkStep = 0.25f;
    static constexpr float kFastBlinkStep = 0.1f;
    static constexpr int kExplosionEffect = 4;

    // Fields
    MapDisplay* map = nullptr;
    GameDefine::Location location;
    /// The ring elements, in ring order, and the code each had when the battlefield was built.
    std::vector<Element*> elements;
    std::vector<int> elementData;

    bool isDestroy() const { return _isDestroy; }

    // Operations
    /// Adds a ring element (none is skipped).
    void ConfigElement(Element* element);
    /// A bullet reached the base.
    void OnBulletHit();
    /// Starts the repair, or makes the running one 15 seconds longer.
    void Repair();
    /// true: every ring element becomes an intact rock; false: each becomes an intact brick, or an intact
    /// rock when it started as rock.
    void ChangeElement(bool isRock);

    /// Repair time left (tests and diagnostics).
    float repairTimeLeft() const { return repairTimeCount; }
    bool isRepairing() const { return repairing.IsRunning(); }

    // Lifecycle
    void Start() override;

private:
    engine::Sequence RepairSequence();

    bool _isDestroy = false;
    bool isStartRepair = false;
    bool phaseShift = false;
    float repairTimeCount = 0;
    engine::SequenceHandle repairing;
};

} // namespace game
