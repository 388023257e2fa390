/*
 * Covers scene loading and object templates. A scene is a registered function that fills the
 * world, and loading another one destroys the objects that were not kept, which the Refs taken
 * beforehand reveal. A template is built by a callback and then instantiated, with the references
 * inside it redirected to each copy's own objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace {

struct Link : eng::Component {
    eng::Ref<eng::Object> target;
};

TEST(Scene, AsyncLoadKeepsSurvivorsAndDestroysTheRest) {
    eng::World world;
    world.RegisterScene("A", [](eng::World& w) {
        auto& keep = w.Create("session");
        // Not marked itself: it survives the load because its parent is kept.
        w.Create("under-session", &keep);
        keep.KeepAcrossLoads();
        w.Create("page");
    });
    world.RegisterScene("B", [](eng::World& w) { w.Create("battle"); });
    ASSERT_TRUE(world.LoadSceneNow("A"));
    eng::Ref<eng::Object> page(world.FindObject("page"));
    eng::Ref<eng::Object> session(world.FindObject("session"));

    auto load = world.LoadScene("B");
    std::vector<float> progress;
    // The bound of five steps makes a load that never finishes fail the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 5 && !load->done; ++i) {
        world.Step(0.016f);
        progress.push_back(load->progress);
    }
    ASSERT_TRUE(load->done);
    EXPECT_GE(progress.size(), 2u) << "takes at least one frame";
    // The last entry comes from the step that finished the load; the one before it shows progress
    // resting at 0.9.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_EQ(world.ActiveScene(), "B");
    EXPECT_FALSE(page);
    EXPECT_TRUE(session);
    EXPECT_NE(world.FindObject("under-session"), nullptr);
    EXPECT_NE(world.FindObject("battle"), nullptr);
}

TEST(Scene, UnknownSceneIsLoggedAndNothingChanges) {
    eng::World world;
    eng::LogCapture logs;
    EXPECT_FALSE(world.LoadSceneNow("Nowhere"));
    // The asynchronous call still returns a handle for an unknown name, already marked superseded,
    // so it can be read without a null check.
    EXPECT_TRUE(world.LoadScene("Nowhere")->superseded);
    EXPECT_EQ(logs.Count("Nowhere"), 2u);
}

TEST(Template, CopiesPointIntoThemselvesAndArePlaced) {
    auto tmpl = eng::MakeTemplate("tower", [](eng::Object& root) {
        auto& muzzle = root.GetWorld().Create("muzzle", &root);
        muzzle.SetLocalPosition({0, 2, 0});
        // Points at the template's own child; each instance must end up with its own muzzle here
        // instead.
        root.Add<Link>().target = &muzzle;
    });
    eng::World world;
    world.RegisterResource("Towers/Tower", tmpl);
    ASSERT_NE(world.LoadResource("Towers/Tower"), nullptr);
    EXPECT_EQ(world.LoadResource("Towers/Missing"), nullptr);
    auto& parent = world.Create("level");
    auto& a =
        world.Instantiate(*world.LoadResource("Towers/Tower"), &parent, {5, 0, 0}, glm::quat(1, 0, 0, 0));
    auto& b = world.Instantiate(*tmpl, nullptr, {-5, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(a.Parent(), &parent);
    EXPECT_EQ(a.Get<Link>()->target.Get(), a.Find("muzzle"));
    EXPECT_EQ(b.Get<Link>()->target.Get(), b.Find("muzzle"));
    // The root's place plus the muzzle's local (0, 2, 0): b's muzzle stands at (-5, 2, 0), a's at
    // (5, 2, 0).
    EXPECT_NEAR(b.Find("muzzle")->Position().x, -5, 1e-5);
    EXPECT_NEAR(a.Find("muzzle")->Position().y, 2, 1e-5);
}

}  // namespace
