/*
 * Maps each scene enumerator to its name as a view of a string literal, usable at compile time.
 */
#pragma once

#include <string_view>

namespace selvane::keldwyn::core {

// The enumerator's name is the scene's name.
enum class ESceneName { LoadingScene = 0, MenuScene = 1, GameScene = 2 };

constexpr std::string_view SceneName(ESceneName scene) {
    switch (scene) {
        case ESceneName::LoadingScene:
            return "LoadingScene";
        case ESceneName::MenuScene:
            return "MenuScene";
        case ESceneName::GameScene:
            return "GameScene";
    }
    // Reached only by a value outside the enumerators, such as a cast of 7, which then counts as
    // the loading scene.
    return "LoadingScene";
}

}  // namespace selvane::keldwyn::core
