/*
 * A component that appends one tagged line per lifecycle call to a log owned by the test, so
 * recorders sharing a log show the order of calls across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace test {

// Writes "<tag>.<hook>" for every lifecycle hook it sees.
struct Recorder : eng::Component {
    explicit Recorder(std::vector<std::string>& log, std::string tag) : log(log), tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the callback sets off is logged behind this Update.
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("Late"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { log.push_back(tag + "." + hook); }

    // Held by reference: the vector must outlive the component, since OnDestroy still writes to
    // it.
    std::vector<std::string>& log;
    std::string tag;
    std::function<void(Recorder&)> onUpdate;
};

}  // namespace test
