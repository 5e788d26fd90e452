#pragma once
// A probe for contact tests: records "self>other" for every contact its object begins.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace physics_test {

using Record = std::vector<std::string>;

class Toucher : public engine::Component {
public:
    explicit Toucher(Record& record) : record_(record) {}
    void OnTriggerEnter(engine::Collider2D& other) override
    {
        record_.push_back(sceneObject().name() + ">" + other.sceneObject().name());
    }

private:
    Record& record_;
};

} // namespace physics_test
