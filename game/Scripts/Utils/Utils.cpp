/*
 * Adds rewards to the running save, compares dotted versions, tells tablets from phones and does
 * the small arithmetic that scenes share. The one state kept here is the generator for looks,
 * seeded on its first use and alive until the program ends. A missing save controller or an
 * unreadable version is logged, and the call then returns without effect or with false.
 */
#include "game/Scripts/Utils/Utils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "game/Scripts/Session/Save/SaveController.h"
#include "game/Scripts/Utils/Saturate.h"

namespace selvane::keldwyn::core {
namespace {

// Cuts the text at its dots and needs every piece to be a whole non-negative int. Comparing end
// with the end of the piece refuses trailing letters, so "1.2b" fails, and a final dot as in "1."
// leaves an empty piece, which fails too.
std::optional<std::vector<int>> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t dot = text.find('.', at);
        const std::string_view part = text.substr(at, dot == std::string_view::npos ? dot : dot - at);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) {
            return std::nullopt;
        }
        parts.push_back(value);
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
    return parts;
}

}  // namespace

std::chrono::milliseconds Utils::GetTimeDiff(eng::UtcTime from, eng::UtcTime to) {
    return from < to ? to - from : std::chrono::milliseconds::zero();
}

void Utils::AddRewardToSave(const RewardData& reward) {
    SaveController* saves = SaveController::Instance();
    if (!saves) {
        eng::Log::Error("Reward not added: there is no save controller");
        return;
    }
    switch (reward.type) {
        case RewardType::Gold:
            saves->AddGold(reward.amount);
            break;
        case RewardType::Gem:
            saves->AddGem(reward.amount);
            break;
        case RewardType::LuckyTicket:
            saves->AddLuckyTicket(reward.amount);
            break;
    }
}

void Utils::AddRewardsToSave(std::span<const RewardData> rewards) {
    for (const RewardData& reward : rewards)
        AddRewardToSave(reward);
}

eng::Random& Utils::LooksRandom() {
    static eng::Random looks(std::random_device{}());
    return looks;
}

// Linear and unclamped: 15 from 0..10 to 100..200 gives 15 * 100 / 10 + 100 = 250. from1 and to1
// must differ, as their difference is the divisor.
float Utils::Remap(float value, float from1, float to1, float from2, float to2) {
    return (value - from1) * (to2 - from2) / (to1 - from1) + from2;
}

bool Utils::IsMobile() {
#if defined(__ANDROID__) || defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE
    return true;
#else
    return false;
#endif
}

// 2048 x 1536 gives 1.33 and counts as a tablet, 1920 x 1080 gives 1.78 and does not. The height
// must not be zero; the overload below checks that first.
bool Utils::IsTablet(eng::ScreenSize screen) {
    return static_cast<double>(screen.width) / static_cast<double>(screen.height) < 1.5;
}

bool Utils::IsTablet() {
    const eng::World* world = eng::World::Current();
    const eng::Device* device = world ? world->Find<eng::Device>() : nullptr;
    return device && device->Screen().height > 0 && IsTablet(device->Screen());
}

bool Utils::IsNewerVersion(std::string_view latestVersion, std::string_view currentVersion) {
    const auto latest = ParseVersion(latestVersion);
    const auto current = ParseVersion(currentVersion);
    if (!latest || !current) {
        eng::Log::Error("Cannot compare versions \"" + std::string(latestVersion) + "\" and \"" +
                        std::string(currentVersion) + "\": a version is two to four dotted numbers");
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Parts compare as numbers from the left, so 1.10 beats 1.9. The -1 for a missing part
        // lies below any parsed value, so 1.2.0 beats 1.2.
        const int a = i < latest->size() ? (*latest)[i] : -1;
        const int b = i < current->size() ? (*current)[i] : -1;
        if (a != b) return a > b;
    }
    return false;
}

// The step grows by upgradeValue with each index: base 100 and upgrade 2.5 give 100, 102.5 and
// 107.5 for index 1, 2 and 3, floored to 100, 102 and 107. The product is taken in 64 bits because
// n(n - 1) can exceed an int.
int Utils::GetQuadraticProgression(int baseValue, float upgradeValue, int index) {
    const std::int64_t n = index > 1 ? index : 1;
    const std::int64_t t = n * (n - 1) / 2;
    return TruncToInt(std::floor(static_cast<float>(t) * upgradeValue + static_cast<float>(baseValue)));
}

}  // namespace selvane::keldwyn::core
