/*
 * Pins down the stateless helpers of Utils by their edge values: time, screen shape, clicks,
 * versions, arithmetic, random picks and object hierarchies. Pure functions run through tables of
 * cases. The helpers that depend on a device, on input or on objects get a fresh world, and
 * world.Step moves its frames on, because clicks last one frame and destruction waits for the
 * frame's end. The random tests seed the global generator first, so their results repeat from run
 * to run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "game/Scripts/Utils/Utils.h"

namespace selvane::keldwyn::core {
namespace {

using namespace std::chrono_literals;

TEST(UtilsTime, DifferenceIsNeverNegative) {
    const eng::UtcTime t0 = eng::FromUnixSeconds(1741944413);
    EXPECT_EQ(Utils::GetTimeDiff(t0, t0 + 90s), 90s);
    EXPECT_EQ(Utils::GetTimeDiff(t0, t0), 0ms);
    // A start 1 ms after the end would give -1 ms; the result stops at zero instead.
    EXPECT_EQ(Utils::GetTimeDiff(t0 + 1ms, t0), 0ms);
}

TEST(UtilsScreen, TabletIsNarrowerThanThreeToTwo) {
    // The limit is width / height = 1.5 and is exclusive: 1500x1000 is exactly 1.5 and no tablet,
    // while 1499x1000 at 1.499 is one. Portrait counts too, since 768 / 1024 = 0.75.
    const std::pair<eng::ScreenSize, bool> cases[] = {
        {{1024, 768}, true},  {{1920, 1080}, false}, {{1500, 1000}, false},
        {{1499, 1000}, true}, {{768, 1024}, true},
    };
    for (const auto& [screen, tablet] : cases)
        EXPECT_EQ(Utils::IsTablet(screen), tablet) << screen.width << "x" << screen.height;

    // Without an argument the helper takes the screen from the current world's device, so it
    // answers false until one is provided. 2048 / 1536 = 1.33 then passes as a tablet.
    eng::World world;
    EXPECT_FALSE(Utils::IsTablet()) << "no device known";
    world.Provide(std::make_unique<eng::Device>()).SetScreen({2048, 1536});
    EXPECT_TRUE(Utils::IsTablet());
    EXPECT_FALSE(Utils::IsMobile());
}

TEST(UtilsInput, AClickIsTheFrameOfARelease) {
    enum class Feed { LeftUp, LeftHeld, RightUp, TouchEnded, LeftUpAndTouchEnded };
    // Where each detector reports a click; none for no click.
    struct Case {
        Feed feed;
        std::optional<glm::vec2> left, right;
    };
    const glm::vec2 mouse{10, 20}, touch{300, 40};
    // A touch that ends counts for both detectors. In the last case the right detector therefore
    // still reports the touch, because the right button was not released.
    const Case cases[] = {
        {Feed::LeftUp, mouse, {}},
        {Feed::LeftHeld, {}, {}},
        {Feed::RightUp, {}, mouse},
        {Feed::TouchEnded, touch, touch},
        {Feed::LeftUpAndTouchEnded, mouse, touch},  // the mouse wins where it was released
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.feed));
        // A new world for each case keeps a button or touch of the previous one from leaking in.
        eng::World world;
        eng::Input& input = eng::Input::Install(world);
        const eng::MouseButton button =
            c.feed == Feed::RightUp ? eng::MouseButton::Right : eng::MouseButton::Left;
        if (c.feed != Feed::TouchEnded) {
            input.FeedMousePosition(mouse);
            input.FeedMouseButton(button, true);
        }
        // The touch has to begin one step before it ends, just as a button is pressed one step
        // before its release.
        if (c.feed == Feed::TouchEnded || c.feed == Feed::LeftUpAndTouchEnded)
            input.FeedTouch(0, eng::TouchPhase::Began, touch);
        world.Step(0.1f);
        EXPECT_FALSE(Utils::DetectClick(world)) << "pressed, not released";
        if (c.feed == Feed::LeftUp || c.feed == Feed::RightUp || c.feed == Feed::LeftUpAndTouchEnded)
            input.FeedMouseButton(button, false);
        if (c.feed == Feed::TouchEnded || c.feed == Feed::LeftUpAndTouchEnded)
            input.FeedTouch(0, eng::TouchPhase::Ended, touch);
        world.Step(0.1f);
        std::optional<glm::vec2> left, right;
        // The return value and the callback are checked apart: with no click the callback must not
        // run, so the optional stays empty.
        EXPECT_EQ(Utils::DetectClick(world, [&](glm::vec2 at) { left = at; }), c.left.has_value());
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(Utils::DetectRightClick([&](glm::vec2 at) { right = at; }), c.right.has_value())
            << "on the current world";
        EXPECT_EQ(right, c.right);
        world.Step(0.1f);
        EXPECT_FALSE(Utils::DetectClick(world)) << "only in the frame of the release";
    }
}

TEST(UtilsVersion, ComparesPartByPart) {
    struct Case {
        std::string_view latest, current;
        bool newer;
    };
    // Parts compare as numbers, so 10 beats 9 where text order would not. A missing part ranks
    // below a zero: "1.2.0" is newer than "1.2", but not the other way round.
    const Case cases[] = {
        {"1.2.10", "1.2.9", true},  {"1.2", "1.2.0", false},   {"1.2.0", "1.2", true},
        {"2.0", "1.9.9.9", true},   {"1.2.3", "1.2.3", false}, {"0.9", "1.0", false},
        {"1.0.0.1", "1.0.0", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::IsNewerVersion(c.latest, c.current), c.newer) << c.latest << " vs " << c.current;
}

TEST(UtilsVersion, TextThatIsNoVersionGivesFalseAndOneLine) {
    // Two to four parts are accepted, so "1" is too short and "1.2.3.4.5" too long. Empty,
    // negative or lettered parts fail, and so does 99999999999, which does not fit a 32-bit int.
    for (const std::string_view bad :
         {"abc", "1", "1.2.3.4.5", "1..2", "1.-2", "1.2a", "", "99999999999.1"}) {
        // A capture per text makes the count of one line hold for that single call.
        eng::LogCapture log;
        EXPECT_FALSE(Utils::IsNewerVersion(bad, "1.0")) << bad;
        EXPECT_EQ(log.Lines().size(), 1u) << bad;
    }
}

TEST(UtilsMath, RemapAndQuadraticProgression) {
    EXPECT_FLOAT_EQ(Utils::Remap(5, 0, 10, 100, 200), 150);
    // Values outside the input range are extrapolated, not clamped: -1 lies one whole range below
    // 0, which gives -1 * 4 = -4.
    EXPECT_FLOAT_EQ(Utils::Remap(-1, 0, 1, 0, 4), -4);
    // The values follow 20 + 20 * n(n - 1) / 2: index 3 gives 20 + 60 = 80 and index 30 gives 20 +
    // 8700 = 8720. Indexes below 1 give the start value.
    const std::pair<int, int> costs[] = {{-3, 20}, {0, 20}, {1, 20}, {2, 40}, {3, 80}, {30, 8720}};
    for (const auto& [index, value] : costs)
        EXPECT_EQ(Utils::GetQuadraticProgression(20, 20, index), value) << index;
    // Results beyond the int range stop at its ends. The lowest int is written as a subtraction
    // because 2147483648 is no int literal.
    EXPECT_EQ(Utils::GetQuadraticProgression(20, 20, 2000000000), 2147483647);
    EXPECT_EQ(Utils::GetQuadraticProgression(0, -1e30f, 3), -2147483647 - 1);
}

TEST(UtilsRandom, PickIsUniformAndRemovesTheFirstEqualElement) {
    eng::Random::Global().Seed(7);
    std::vector<int> counts(4, 0);
    std::vector<int> list{0, 1, 2, 3};
    for (int i = 0; i < 4000; ++i)
        ++counts[static_cast<std::size_t>(Utils::GetRandomElementFromList(list, false))];
    // 4000 picks over four elements average 1000 each; 120 is more than four standard deviations
    // (about 27).
    for (const int c : counts)
        EXPECT_NEAR(c, 1000, 120);

    std::vector<int> duplicates{5, 7, 5};
    const int picked = Utils::GetRandomElementFromList(duplicates, true);
    EXPECT_EQ(duplicates.size(), 2u);
    // Removal goes by value, not by the picked position: even if the last 5 was drawn, the first
    // one leaves and {7, 5} remains.
    const std::vector<int> expected = picked == 5 ? std::vector<int>{7, 5} : std::vector<int>{5, 5};
    EXPECT_EQ(duplicates, expected);
}

TEST(UtilsRandom, ShuffleKeepsTheElementsInPlace) {
    eng::Random::Global().Seed(11);
    std::vector<std::string> list{"a", "b", "c", "d", "e", "f"};
    std::vector<std::string>& same = Utils::Shuffle(list);
    EXPECT_EQ(&same, &list);
    EXPECT_THAT(list, ::testing::UnorderedElementsAre("a", "b", "c", "d", "e", "f"));
    std::vector<std::string> again{"a", "b", "c", "d", "e", "f"};
    // The same seed and the same starting order must give the same shuffle, so the generator is
    // the only source of chance.
    eng::Random::Global().Seed(11);
    Utils::Shuffle(again);
    EXPECT_EQ(again, list);
    std::vector<int> empty;
    EXPECT_TRUE(Utils::Shuffle(empty).empty());
}

struct Marker : eng::Component {};
struct Other : eng::Component {};

TEST(UtilsHierarchy, ClearChildrenHidesAtOnceAndDestroysAtTheEndOfTheFrame) {
    eng::World world;
    eng::Object& parent = world.Create("parent");
    parent.Add<Marker>();
    eng::Object& a = world.Create("a", &parent);
    a.Add<Marker>();
    eng::Object& hidden = world.Create("hidden", &parent);
    hidden.Add<Marker>();
    hidden.SetActive(false);
    // The parent of this object carries no Marker, so the search has to go below the direct
    // children to find it.
    eng::Object& deep = world.Create("deep", &world.Create("plain", &parent));
    deep.Add<Marker>();
    eng::Object& keep = world.Create("keep", &parent);
    keep.Add<Other>();
    // A Ref turns false once its object is destroyed, which lets the test ask about objects that
    // are gone.
    const eng::Ref<eng::Object> refs[] = {&parent, &a, &hidden, &deep};
    const eng::Ref<eng::Object> kept(&keep);

    Utils::ClearChildrenOfParent<Marker>(a);  // a child's own component counts
    EXPECT_FALSE(a.IsShown());
    EXPECT_TRUE(parent.IsShown());
    world.Step(0.016f);
    EXPECT_FALSE(refs[1]);
    EXPECT_TRUE(refs[0]);

    Utils::ClearChildrenOfParent<Other>(deep);  // nothing of that kind there
    // The parent carries a Marker itself, so it is cleared along with its children. That is why
    // the object with only Other goes as well.
    Utils::ClearChildrenOfParent<Marker>(parent);
    world.Step(0.016f);
    for (const auto& r : refs)
        EXPECT_FALSE(r);
    EXPECT_FALSE(kept) << "destroyed with its parent";
}

TEST(UtilsHierarchy, SortingListSetsTheSiblingOrder) {
    eng::World world;
    eng::Object& parent = world.Create("parent");
    std::vector<Marker*> list;
    for (const char* name : {"a", "b", "c"})
        list.push_back(&world.Create(name, &parent).Add<Marker>());
    // Objects were created as a, b, c, so the reversed list can only match the sibling order if
    // the call really moved them.
    std::reverse(list.begin(), list.end());
    Utils::ProcessLayoutSortingList(list);
    ASSERT_EQ(parent.ChildCount(), 3u);
    EXPECT_EQ(parent.Child(0)->Name(), "c");
    EXPECT_EQ(parent.Child(1)->Name(), "b");
    EXPECT_EQ(parent.Child(2)->Name(), "a");
}

}  // namespace
}  // namespace selvane::keldwyn::core
