#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/core/Engine.h"

// Stand-ins for the interface toolkit's input group and text and the localised string, until the
// engine's own land; each keeps only what the screens read and write.
namespace selvane::keldwyn::ui {

class InputGroup : public eng::Component {
public:
    bool Interactable() const { return interactable; }
    void SetInteractable(bool on) { interactable = on; }
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
    bool BlocksInput() const { return blocksInput; }
    void SetBlocksInput(bool on) { blocksInput = on; }

private:
    bool interactable = true;
    float alpha = 1;
    bool blocksInput = true;
};

class Text : public eng::Component {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }

private:
    std::string text;
};

// A string table entry with named integer arguments; its text is "table/entry" followed by the
// arguments until the string tables are wired.
class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string table, std::string entry)
        : table(std::move(table)), entry(std::move(entry)) {}
    void SetArgument(const std::string& name, int value) { arguments[name] = value; }
    const std::map<std::string, int>& Arguments() const { return arguments; }
    const std::string& Entry() const { return entry; }
    std::string GetLocalizedString() const {
        std::string out = table + "/" + entry;
        for (const auto& [name, value] : arguments)
            out += " " + name + "=" + std::to_string(value);
        return out;
    }

private:
    std::string table;
    std::string entry;
    std::map<std::string, int> arguments;
};

}  // namespace selvane::keldwyn::ui
