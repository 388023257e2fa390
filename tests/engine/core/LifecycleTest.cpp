/*
 * Pins down when the world calls component hooks, when destroyed things disappear, and how
 * lookups, transforms, tags and time behave. The ordering tests attach recorders that append
 * "tag.Hook" lines to one log, run a short script of steps and compare the whole log. The
 * remaining tests build small object trees, change them and check handles, lookups or counters.
 * Many depend on destruction being deferred: an object marked for destruction exists until the end
 * of the frame.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/physics/Physics.h"
#include "tests/support/Frames.h"

using test::Recorder;
using Lines = std::vector<std::string>;

namespace {

struct Fixture {
    Lines log;  // outlives the world, whose end still calls the hooks
    eng::World world;
    // Adding the recorder to an active object runs its Awake and OnEnable at once, so those lines
    // are logged before any step.
    Recorder& Make(const std::string& tag, eng::Object* parent = nullptr) {
        return world.Create(tag, parent).Add<Recorder>(log, tag);
    }
};

struct OrderCase {
    const char* name;
    std::function<void(Fixture&)> act;
    Lines expected;
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in
    // place of its raw bytes.
    friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

class LifecycleOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LifecycleOrder, FollowsTheFrameContract) {
    Fixture f;
    GetParam().act(f);
    // Compared while the fixture is alive, so the hooks called as the world ends are not part of
    // the expected lines.
    EXPECT_EQ(f.log, GetParam().expected);
}

// The builder keeps a reference to log, so the log must outlive the template. The child is created
// inside the builder, which puts both objects in one batch: both wake before either starts.
eng::TemplateRef PairTemplate(Lines& log) {
    return eng::MakeTemplate("pair", [&log](eng::Object& root) {
        root.Add<Recorder>(log, "a");
        auto& child = root.GetWorld().Create("b", &root);
        child.Add<Recorder>(log, "b");
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleOrder,
    ::testing::Values(OrderCase{"created_outside_a_frame",
                                [](Fixture& f) {
                                    f.Make("a");
                                    f.world.Step(0.016f);
                                },
                                {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Late"}},
                      OrderCase{"template_batch_creates_all_before_any_start",
                                [](Fixture& f) {
                                    f.world.Instantiate(*PairTemplate(f.log));
                                    f.world.Step(0.016f);
                                },
                                {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                 "a.Update", "b.Update", "a.Late", "b.Late"}},
                      OrderCase{"instantiated_during_update_starts_next_frame",
                                [](Fixture& f) {
                                    auto& spawner = f.Make("s");
                                    spawner.onUpdate = [&f](Recorder&) {
                                        // Limits spawning to the first frame; the second would
                                        // otherwise create another "n". The new object wakes
                                        // inside this call, but its Start, Update and Late wait
                                        // for the next frame.
                                        if (f.world.GetTime().frameCount == 1) f.Make("n");
                                    };
                                    f.world.Step(0.016f);
                                    f.world.Step(0.016f);
                                },
                                {"s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable",
                                 "s.Late", "n.Start", "s.Update", "n.Update", "s.Late", "n.Late"}},
                      OrderCase{"hide_and_show_children_first_when_hiding",
                                [](Fixture& f) {
                                    auto& p = f.Make("p");
                                    f.Make("c", &p.Owner());
                                    // Hiding disables the child before its parent; showing enables
                                    // the parent before its child. No step is needed for either.
                                    p.Owner().SetActive(false);
                                    p.Owner().SetActive(true);
                                },
                                {"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "c.OnDisable",
                                 "p.OnDisable", "p.OnEnable", "c.OnEnable"}},
                      OrderCase{"created_hidden_waits_for_its_first_activation",
                                [](Fixture& f) {
                                    auto& o = f.world.Create("h");
                                    // Hidden before the recorder is added, so even Awake is held
                                    // back. The "--" line proves that the first step logged
                                    // nothing.
                                    o.SetActive(false);
                                    o.Add<Recorder>(f.log, "h");
                                    f.world.Step(0.016f);
                                    f.log.push_back("--");
                                    o.SetActive(true);
                                    f.world.Step(0.016f);
                                },
                                {"--", "h.Awake", "h.OnEnable", "h.Start", "h.Update", "h.Late"}},
                      OrderCase{"destroy_during_update_takes_effect_at_end_of_frame",
                                [](Fixture& f) {
                                    auto& a = f.Make("a");
                                    f.Make("b");
                                    f.world.Step(0.016f);
                                    // Drops the lines of waking and starting, leaving just the
                                    // frames around the destruction.
                                    f.log.clear();
                                    // "a" finishes this Update but gets no Late. Its OnDisable and
                                    // OnDestroy come at the end of the same frame, after b.Late,
                                    // and the next frame runs "b" alone.
                                    a.onUpdate = [&f](Recorder& r) { f.world.Destroy(r.Owner()); };
                                    f.world.Step(0.016f);
                                    f.world.Step(0.016f);
                                },
                                {"a.Update", "b.Update", "b.Late", "a.OnDisable", "a.OnDestroy", "b.Update",
                                 "b.Late"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Handles, ReadAbsentOnceTheTargetIsDestroyed) {
    Lines log;
    eng::World world;
    auto& o = world.Create("o");
    auto& r = o.Add<Recorder>(log, "o");
    eng::Ref<eng::Object> objectRef(&o);
    eng::Ref<Recorder> componentRef(&r);
    // A handle to the base type, made from the derived one, must go absent together with it.
    eng::Ref<eng::Component> baseRef(componentRef);
    // Copied now, because r must not be read once the object is destroyed.
    const eng::InstanceId id = r.Id();

    world.Destroy(o);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    world.Step(0.016f);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(componentRef.Get(), nullptr);

    // Ids are never handed out again, even when memory and slots are reused.
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(world.Create("x").Id(), id);
}

#ifndef NDEBUG
// Debug builds stop at a handle used through -> or * once its target is gone, and say which.
TEST(HandlesDeathTest, GoingThroughAnAbsentTargetStopsWithItsNameAndId) {
    // This style runs the test binary afresh for each death check instead of going on from a fork,
    // which matters if other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Lines log;
    eng::World world;
    auto& o = world.Create("Goblin");
    o.SetName("Goblin Chief");  // the name it had when it went
    eng::Ref<eng::Object> objectRef(&o);
    eng::Ref<Recorder> componentRef(&o.Add<Recorder>(log, "g"));
    // Both ids are taken while the target exists; the expected messages are built from them
    // afterwards.
    const std::string objectId = std::to_string(o.Id()), componentId = std::to_string(componentRef.Id());
    world.Destroy(o);
    world.Step(0.016f);

    // The pattern is a regular expression, so the parentheses of the message are escaped.
    EXPECT_DEATH(objectRef->Name(), "object \"Goblin Chief\" \\(id " + objectId + ", destroyed\\)");
    EXPECT_DEATH((*componentRef).tag, "test::Recorder on object \"Goblin Chief\" \\(id " + componentId);
    // A handle that never had a target has no name or id to report and gets a message of its own.
    EXPECT_DEATH(eng::Ref<eng::Object>()->Name(), "an empty handle");
}
#endif

TEST(Destruction, AfterADelayCountsGameTime) {
    eng::World world;
    auto& o = world.Create("o");
    eng::Ref<eng::Object> ref(&o);
    world.Destroy(o, 0.5);
    world.SetTimeScale(0);
    // 10 s of real time pass, but none of it counts towards the 0.5 s delay at time scale 0.
    test_support::StepFrames(world, 100, 0.1f);
    EXPECT_TRUE(ref) << "held at time scale 0";
    world.SetTimeScale(1);
    // Four frames make 0.4 s of game time, so the object is still there; the fifth reaches 0.5 s.
    test_support::StepFrames(world, 4, 0.1f);
    EXPECT_TRUE(ref);
    world.Step(0.1f);
    EXPECT_FALSE(ref);
}

TEST(Destruction, PendingObjectsGetNoFurtherSteps) {
    Lines log;
    eng::World world;
    auto& a = world.Create("a").Add<Recorder>(log, "a");
    auto& b = world.Create("b", &a.Owner()).Add<Recorder>(log, "b");
    // Uses up the waking and starting lines, so the log compared below covers one frame.
    world.Step(0.016f);
    log.clear();
    // Destroying the parent during its own Update also marks the child. The hooks then run in
    // opposite orders: OnDisable child first, OnDestroy parent first.
    a.onUpdate = [&](Recorder& self) { self.GetWorld().Destroy(self.Owner()); };
    world.Step(0.016f);
    // b is below a: pending too, so it neither updates nor late-updates.
    EXPECT_EQ(log, (Lines{"a.Update", "b.OnDisable", "a.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    (void)b;
}

TEST(Lookup, FindsFirstMatchInOrderAndSkipsHiddenChildrenUnlessAsked) {
    // Not a component type itself: lookups and handles must work through an interface that a
    // component also implements.
    struct IMarker {
        virtual ~IMarker() = default;
    };
    struct Marked : eng::Component, IMarker {};
    eng::World world;
    auto& root = world.Create("root");
    auto& hidden = world.Create("hidden", &root);
    auto& shown = world.Create("shown", &root);
    auto& deep = world.Create("deep", &shown);
    auto& inHidden = hidden.Add<Marked>();
    auto& inDeep = deep.Add<Marked>();
    hidden.SetActive(false);

    // "hidden" comes first among the children but is inactive, so the search passes on to "deep".
    // With true it counts, and being first it wins.
    EXPECT_EQ(root.GetInChildren<IMarker>(), static_cast<IMarker*>(&inDeep));
    EXPECT_EQ(root.GetInChildren<IMarker>(true), static_cast<IMarker*>(&inHidden));
    EXPECT_EQ(root.GetAllInChildren<Marked>(true).size(), 2u);
    // The search upwards begins at the object itself. From "shown" it finds nothing, as neither it
    // nor root has the component and children are not looked at.
    EXPECT_EQ(deep.GetInParent<Marked>(), &inDeep);
    EXPECT_EQ(shown.GetInParent<Marked>(), nullptr);
    // Find follows a path of names from the object, while FindDeep takes a single name at any
    // depth.
    EXPECT_EQ(root.Find("shown/deep"), &deep);
    EXPECT_EQ(root.FindDeep("deep"), &deep);
    eng::Ref<IMarker> iface(static_cast<IMarker*>(&inDeep));
    world.Destroy(deep);
    world.Step(0.016f);
    EXPECT_FALSE(iface);
}

// Lookups are remembered per object, so every change of its components must show at once.
TEST(Lookup, AnswersFollowComponentsAddedRemovedAndDestroyed) {
    struct IMarker {
        virtual ~IMarker() = default;
    };
    struct First : eng::Component, IMarker {};
    struct Second : eng::Component, IMarker {};
    eng::World world;
    auto& o = world.Create("o");
    // Asked before anything is added, so that a remembered "not found" would make the next check
    // fail.
    EXPECT_EQ(o.Get<IMarker>(), nullptr);
    auto& first = o.Add<First>();
    EXPECT_EQ(o.Get<IMarker>(), static_cast<IMarker*>(&first));
    auto& second = o.Add<Second>();
    EXPECT_EQ(o.Get<IMarker>(), static_cast<IMarker*>(&first)) << "still the first in order";
    EXPECT_EQ(o.Get<const Second>(), &second);
    world.Destroy(first);
    // The component still exists until the end of the frame, yet the lookup must change as soon as
    // Destroy is called.
    EXPECT_EQ(o.Get<IMarker>(), static_cast<IMarker*>(&second)) << "a component being destroyed is skipped";
    EXPECT_EQ(o.Get<First>(), nullptr);
    world.Step(0.016f);
    EXPECT_EQ(o.Get<IMarker>(), static_cast<IMarker*>(&second));
    world.Destroy(second);
    world.Step(0.016f);
    EXPECT_EQ(o.Get<IMarker>(), nullptr);
    // The previous answer was null again, so adding a component must replace that as well.
    auto& again = o.Add<First>();
    EXPECT_EQ(o.Get<IMarker>(), static_cast<IMarker*>(&again));
}

TEST(Transform, ReparentKeepsWorldPlacement) {
    eng::World world;
    auto& parent = world.Create("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    parent.SetLocalScale(glm::vec3(2.0f));
    auto& child = world.Create("c");
    child.SetLocalPosition({1, 2, 3});

    // Keeping the placement changes the local values. The offset (-9, 2, 3) is turned back by 90
    // degrees and halved to (-1.5, 1, -4.5), and the local scale becomes 0.5, which gives a world
    // scale of 1 under a parent scaled by 2.
    child.SetParent(&parent);
    const glm::vec3 p = child.Position();
    EXPECT_NEAR(p.x, 1, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_NEAR(p.z, 3, 1e-4);
    EXPECT_NEAR(child.LossyScale().x, 1, 1e-5);

    // The local position (-1.5, 1, -4.5) is now read without a parent, so the child jumps there.
    child.SetParent(nullptr, false);
    EXPECT_NE(child.Position(), p) << "without keepWorld the local values stay";
}

TEST(Tags, FindAllWithTagReturnsActiveObjectsInCreationOrder) {
    eng::World world;
    auto& a = world.Create("a");
    auto& b = world.Create("b");
    auto& c = world.Create("c");
    // Tagged in a different order from creation, so the result shows which of the two orders
    // counts.
    for (auto* o : {&c, &a, &b})
        o->SetTag("Spawner");
    b.SetActive(false);
    EXPECT_EQ(world.FindAllWithTag("Spawner"), (std::vector<eng::Object*>{&a, &c}));
}

TEST(Time, FixedStepsFollowScaledTimeAndAreCapped) {
    struct Counter : eng::Component {
        int fixed = 0;
        float seenDelta = 0;
        void FixedUpdate() override {
            ++fixed;
            // Inside a fixed step DeltaTime is the fixed 0.02 s, not the length of the frame.
            seenDelta = GetWorld().DeltaTime();
        }
    };
    eng::World world;
    auto& c = world.Create("c").Add<Counter>();
    world.Step(0.1f);  // starts; 5 fixed steps
    EXPECT_EQ(c.fixed, 5);
    EXPECT_FLOAT_EQ(c.seenDelta, 0.02f);
    world.SetTimeScale(0.5f);
    world.Step(0.1f);
    EXPECT_EQ(c.fixed, 5 + 2);  // 0.05 s of game time: 2 steps, 0.01 carried
    world.SetTimeScale(0);
    // Adds no game time, so the 0.01 s carried over stays below a full step.
    world.Step(0.1f);
    EXPECT_EQ(c.fixed, 7);
    world.SetTimeScale(1);
    // The next frame holds 0.2 s, enough for ten steps of 0.02 s, but no more than three may run.
    world.MutableTime().maximumFixedSteps = 3;
    world.Step(0.2f);
    EXPECT_EQ(c.fixed, 7 + 3);
    EXPECT_FLOAT_EQ(world.GetTime().unscaledDeltaTime, 0.2f);
    // A very long frame is cut to the maximum even in the unscaled time.
    world.Step(10.0f);
    EXPECT_FLOAT_EQ(world.GetTime().unscaledDeltaTime, world.GetTime().maximumDeltaTime);
}

}  // namespace

namespace {

TEST(Transform, MovesAreStampedAndHandedOverOnce) {
    eng::World world;
    eng::InstallPhysics(world);
    auto& parent = world.Create("p");
    auto& child = world.Create("c", &parent);
    // The collider sits on the child, so moving the parent matters to physics although the parent
    // has none itself.
    child.Add<eng::SphereCollider>();
    auto& still = world.Create("s");
    auto& part = world.Create("part", &parent);  // no collider on it or under it
    world.Step(0.016f);                          // creation counts as a move; the frame's end forgets it

    const auto childBefore = child.TransformStamp();
    const auto stillBefore = still.TransformStamp();
    const auto partBefore = part.TransformStamp();
    parent.SetLocalPosition({1, 0, 0});
    // A second move in the same frame must not list the parent twice.
    parent.SetLocalPosition({2, 0, 0});
    // Raises the stamp like any other move, but the object has no collider on or under it and so
    // is not handed over.
    part.SetLocalPosition({0, 1, 0});
    EXPECT_GT(child.TransformStamp(), childBefore) << "a parent's move moves the child";
    EXPECT_GT(part.TransformStamp(), partBefore);
    EXPECT_EQ(still.TransformStamp(), stillBefore);

    std::vector<eng::Object*> moved;
    world.TakeMovedObjects([&](eng::Object& o) { moved.push_back(&o); });
    EXPECT_EQ(moved, (std::vector<eng::Object*>{&parent})) << "once, and only what parents colliders";
    moved.clear();
    // The first call emptied the list, so a second one without new moves yields nothing.
    world.TakeMovedObjects([&](eng::Object& o) { moved.push_back(&o); });
    EXPECT_TRUE(moved.empty());

    child.SetParent(&still);  // reparenting moves it too
    still.SetLocalPosition({0, 0, 1});
    world.Step(0.016f);
    world.TakeMovedObjects([&](eng::Object& o) { moved.push_back(&o); });
    EXPECT_TRUE(moved.empty()) << "the end of the frame empties the list";
    EXPECT_GT(child.TransformStamp(), stillBefore) << "moved under a new parent";
    // Just "part" is left below the parent, and it has no collider, so this move is not handed
    // over.
    parent.SetLocalPosition({3, 0, 0});
    world.TakeMovedObjects([&](eng::Object& o) { moved.push_back(&o); });
    EXPECT_TRUE(moved.empty()) << "its collider left with the child";
}

}  // namespace
