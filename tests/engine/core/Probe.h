#pragma once
// A component that writes its callbacks to a shared record as "<tag>.<Hook>", and a system that writes
// "draw" when the frame is drawn: the scenario tests read the record.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace enginetest {

using Record = std::vector<std::string>;

class Probe : public engine::Component {
public:
    Probe(Record& record, std::string tag) : record_(record), tag_(std::move(tag)) {}

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

    void Write(const std::string& what) { record_.push_back(tag_ + "." + what); }
    Record& record() { return record_; }

private:
    Record& record_;
    std::string tag_;
};

class DrawProbe : public engine::EngineSystem {
public:
    explicit DrawProbe(Record& record) : record_(record) {}
    void Draw() override { record_.push_back("draw"); }
    void BeforeSceneUnload() override { record_.push_back("unload"); }

private:
    Record& record_;
};

} // namespace enginetest
