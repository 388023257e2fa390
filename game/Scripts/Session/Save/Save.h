#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/Scripts/Session/Save/MetaData.h"
#include "game/Scripts/Session/Save/PlayerData.h"

namespace selvane::keldwyn::core {

// Why a stored or fetched save could not be read: a kind name and a human message.
struct SaveError {
    std::string kind;
    std::string message;
};

struct SaveReadResult;

// The whole persistent state of a player.
class Save {
public:
    core::PlayerData PlayerData;
    core::MetaData MetaData;

    Save() = default;
    Save(core::PlayerData playerData, core::MetaData metaData)
        : PlayerData(std::move(playerData)), MetaData(std::move(metaData)) {}

    // Compact JSON, members in declaration order.
    std::string ToJson() const;
    // Members missing from the text keep their defaults and unknown ones are ignored; anything
    // else that does not fit (bad JSON, too deep, a known member of the wrong type or out of
    // range) is an error, so a damaged text never half-replaces a save.
    static SaveReadResult FromJson(std::string_view json);
};

struct SaveReadResult {
    std::optional<Save> save;
    SaveError error;  // set when save is absent

    explicit operator bool() const { return save.has_value(); }
};

}  // namespace selvane::keldwyn::core
