#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Random.h"
#include "game/Scripts/Game/GameManager/RewardData.h"

namespace selvane::keldwyn::core {

// Helpers shared by every scene.
class Utils {
public:
    // to - from, or zero when from is not before to.
    static std::chrono::milliseconds GetTimeDiff(eng::UtcTime from, eng::UtcTime to);

    // Into the running save, without saving it.
    static void AddRewardToSave(const RewardData& reward);
    static void AddRewardsToSave(std::span<const RewardData> rewards);

    // For draws that only change how things look (the drift of a floating number, the speed of a
    // rising tile): a generator of their own, so that what a battle or a menu draws never depends on
    // what the screen shows.
    static eng::Random& LooksRandom();

    static float Remap(float value, float from1, float to1, float from2, float to2);
    // Android or iOS.
    static bool IsMobile();
    // Width / height below 1.5; the screen of the current world's device without an argument.
    static bool IsTablet(eng::ScreenSize screen);
    static bool IsTablet();
    // Dotted versions of two to four numbers; a missing part is lower than any present one. A text
    // that is no version gives false and a log line.
    static bool IsNewerVersion(std::string_view latestVersion, std::string_view currentVersion);
    // floor(base + upgradeValue x n(n - 1)/2) with n = max(index, 1), saturated to the int range.
    static int GetQuadraticProgression(int baseValue, float upgradeValue, int index);

    // A uniform pick; with removeElement, the first element equal to it leaves the list. The list
    // must not be empty.
    template <class T>
    static T GetRandomElementFromList(std::vector<T>& list, bool removeElement) {
        const int index = eng::Random::Global().Range(0, static_cast<int>(list.size()));
        T picked = list[static_cast<std::size_t>(index)];
        if (removeElement) list.erase(std::find(list.begin(), list.end(), picked));
        return picked;
    }

    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 0; i < count; ++i) {
            const int j = eng::Random::Global().Range(i, count);
            std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
        }
        return list;
    }

    // Hides and destroys the object of every T on parent and below, hidden ones included; hiding
    // shows the removal in this frame, destruction only lands at its end.
    template <class T>
    static void ClearChildrenOfParent(eng::Object& parent) {
        for (T* component : parent.GetAllInChildren<T>(true)) {
            eng::Object& owner = component->Owner();
            owner.SetActive(false);
            owner.GetWorld().Destroy(owner);
        }
    }

    // Sibling order becomes list order.
    template <class T>
    static void ProcessLayoutSortingList(std::span<T* const> list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            list[i]->Owner().SetSiblingIndex(static_cast<int>(i));
    }
    template <class T>
    static void ProcessLayoutSortingList(const std::vector<T*>& list) {
        ProcessLayoutSortingList(std::span<T* const>(list));
    }
};

}  // namespace selvane::keldwyn::core
