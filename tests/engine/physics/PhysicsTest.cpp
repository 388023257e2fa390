#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace {

using eng::LayerMask;

int Layer(const char* name) {
    return LayerMask::NameToLayer(name);
}

std::vector<std::string> Names(const std::vector<eng::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs)
        out.push_back(c->Owner().Name());
    return out;
}

std::vector<std::string> Names(const std::vector<eng::RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits)
        out.push_back(h.object->Name());
    return out;
}

TEST(Layers, NamesMasksAndUnknownNames) {
    EXPECT_EQ(Layer("Default"), 0);
    EXPECT_GT(Layer("InvisibleWall"), 0);
    EXPECT_EQ(LayerMask::LayerToName(Layer("Gate")), "Gate");
    EXPECT_EQ(Layer("NoSuchLayer"), -1);
    const LayerMask m = LayerMask::GetMask("Entity", "Structure");
    EXPECT_TRUE(m.Contains(Layer("Entity")));
    EXPECT_TRUE(m.Contains(Layer("Structure")));
    EXPECT_FALSE(m.Contains(Layer("Ground")));
    eng::LogCapture log;
    EXPECT_EQ(LayerMask::GetMask("Entity", "Nope"), LayerMask::GetMask("Entity"));
    EXPECT_TRUE(log.Contains("Nope"));
}

// A row of shapes on mixed layers, one of them on a hidden object, plus a ground mesh.
class PhysicsScene : public ::testing::Test {
protected:
    void SetUp() override {
        physics = &eng::InstallPhysics(world);
        auto& a = Make("A", {0, 0, 0}, "Entity").Add<eng::SphereCollider>();
        a.radius = 1;
        auto& b = Make("B", {5, 0, 0}, "Structure").Add<eng::BoxCollider>();
        b.size = {2, 2, 2};
        auto& c = Make("C", {10, 0, 0}, "Entity").Add<eng::CapsuleCollider>();
        c.radius = 0.5f;
        c.height = 2;
        auto& d = Make("D", {3, 0, 0}, "Entity");
        d.Add<eng::SphereCollider>().radius = 0.5f;
        d.SetActive(false);
        auto& e = Make("E", {0, -1, 0}, "Ground");
        const std::vector<glm::vec3> quad = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
        const std::vector<std::uint32_t> tris = {0, 1, 2, 0, 2, 3};
        e.Add<eng::MeshCollider>().SetMesh(quad, tris);
        Make("F", {0, 0, 0}, "Wall").Add<eng::SphereCollider>().radius = 0.5f;
    }

    eng::Object& Make(const char* name, glm::vec3 at, const char* layer) {
        auto& o = world.Create(name);
        o.SetLocalPosition(at);
        o.SetLayer(Layer(layer));
        return o;
    }

    eng::World world;
    eng::Physics* physics = nullptr;
};

TEST_F(PhysicsScene, QueriesFollowMasksOrderAndSkipHiddenAndEnclosingShapes) {
    const LayerMask all = LayerMask::All();
    const LayerMask structure = LayerMask::GetMask("Structure");
    const LayerMask entity = LayerMask::GetMask("Entity");
    struct Ray {
        const char* what;
        glm::vec3 from, dir;
        float maxDistance;
        LayerMask mask;
        const char* hit;  // "" for none
        float distance;
    };
    const Ray rays[] = {
        {"nearest of several", {-5, 0, 0}, {1, 0, 0}, eng::Physics::kUnlimited, all, "A", 4},
        {"mask skips nearer ones", {-5, 0, 0}, {1, 0, 0}, eng::Physics::kUnlimited, structure, "B", 9},
        {"too short", {-5, 0, 0}, {1, 0, 0}, 8.5f, structure, "", 0},
        {"starts inside A and F, passes hidden D",
         {0, 0, 0},
         {2, 0, 0},
         eng::Physics::kUnlimited,
         all,
         "B",
         4},
        {"down onto the mesh", {2, 5, 0}, {0, -1, 0}, 100, all, "E", 6},
        {"nothing on the mask", {-5, 0, 0}, {1, 0, 0}, 100, LayerMask::GetMask("Gate"), "", 0},
        {"zero direction", {-5, 0, 0}, {0, 0, 0}, 100, all, "", 0},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.what);
        const auto hit = physics->Raycast(r.from, r.dir, r.maxDistance, r.mask);
        if (std::string(r.hit).empty()) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->object->Name(), r.hit);
        EXPECT_EQ(hit->collider, hit->object->Get<eng::Collider>());
        EXPECT_NEAR(hit->distance, r.distance, 1e-3);
        EXPECT_NEAR(glm::length(hit->point - (r.from + glm::normalize(r.dir) * r.distance)), 0, 1e-3);
    }
    const auto down = physics->Raycast({2, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->normal.y, 1, 1e-4);
    const auto side = physics->Raycast({-5, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->normal.x, -1, 1e-3);

    struct Overlap {
        const char* what;
        std::optional<glm::vec3> capsuleEnd;
        glm::vec3 at;
        float radius;
        LayerMask mask;
        std::vector<std::string> found;
    };
    const Overlap overlaps[] = {
        {"creation order, hidden D left out", {}, {0, 0, 0}, 6, all, {"A", "B", "E", "F"}},
        {"mask", {}, {0, 0, 0}, 6, entity, {"A"}},
        {"bounding boxes touch, shapes do not", {}, {6.3f, 1.3f, 0}, 0.4f, all, {}},
        {"barely into the box", {}, {6.5f, 0, 0}, 0.51f, structure, {"B"}},
        {"capsule over B and C", glm::vec3(11, 3, 0), {4, 3, 0}, 2.2f, all, {"B", "C"}},
        {"capsule above everything", glm::vec3(11, 3, 0), {4, 3, 0}, 1.5f, all, {}},
    };
    for (const Overlap& o : overlaps) {
        SCOPED_TRACE(o.what);
        const auto found = o.capsuleEnd ? physics->OverlapCapsule(o.at, *o.capsuleEnd, o.radius, o.mask)
                                        : physics->OverlapSphere(o.at, o.radius, o.mask);
        EXPECT_EQ(Names(found), o.found);
    }
}

TEST_F(PhysicsScene, RaycastAllGivesEachColliderOnceNearestFirst) {
    // Through F (inside A's far half), B, hidden D, C; and the mesh is hit twice by no ray here.
    const auto hits = physics->RaycastAll({-5, 0, 0}, {1, 0, 0});
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"A", "F", "B", "C"}));
    for (std::size_t i = 1; i < hits.size(); ++i)
        EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    EXPECT_EQ(Names(physics->RaycastAll({-5, 0, 0}, {1, 0, 0}, 100, LayerMask::GetMask("Entity"))),
              (std::vector<std::string>{"A", "C"}));
    // A closed box's far face is a second hit of the same collider: still one result.
    const auto through = physics->RaycastAll({5, 5, 0}, {0, -1, 0}, 100, LayerMask::GetMask("Structure"));
    ASSERT_EQ(through.size(), 1u);
    EXPECT_NEAR(through[0].distance, 4, 1e-3);
}

TEST_F(PhysicsScene, CollidersFollowTransformsLayersAndActivity) {
    auto* d = world.FindObject("A");
    ASSERT_NE(d, nullptr);
    d->SetLocalPosition({0, 0, 30});
    EXPECT_EQ(Names(physics->OverlapSphere({0, 0, 30}, 0.1f)), (std::vector<std::string>{"A"}));
    d->SetLayer(Layer("Gate"));
    EXPECT_TRUE(physics->OverlapSphere({0, 0, 30}, 0.1f, LayerMask::GetMask("Entity")).empty());

    // Scale grows the shape.
    d->SetLocalScale(glm::vec3(3));
    EXPECT_EQ(physics->OverlapSphere({0, 0, 32.5f}, 0.1f).size(), 1u);

    // Hidden and shown again; a parent's move carries the child.
    d->SetActive(false);
    EXPECT_TRUE(physics->OverlapSphere({0, 0, 30}, 0.1f).empty());
    d->SetActive(true);
    EXPECT_EQ(physics->OverlapSphere({0, 0, 30}, 0.1f).size(), 1u);
    auto& parent = world.Create("parent");
    d->SetParent(&parent);
    parent.SetLocalPosition({0, 50, 0});
    EXPECT_EQ(Names(physics->OverlapSphere({0, 50, 30}, 0.1f)), (std::vector<std::string>{"A"}));

    // With auto-sync off, queries see the last synced placement until SyncTransforms.
    physics->SetAutoSyncTransforms(false);
    parent.SetLocalPosition({0, 0, 0});
    EXPECT_EQ(physics->OverlapSphere({0, 50, 30}, 0.1f).size(), 1u);
    physics->SyncTransforms();
    EXPECT_TRUE(physics->OverlapSphere({0, 50, 30}, 0.1f).empty());
    physics->SetAutoSyncTransforms(true);

    // Destroyed: gone after the frame.
    const std::size_t before = physics->ColliderCount();
    world.Destroy(*d);
    world.Step(0.01f);
    EXPECT_EQ(physics->ColliderCount(), before - 1);
    EXPECT_TRUE(physics->OverlapSphere({0, 0, 30}, 0.1f).empty());
}

// Only objects that carry or parent colliders are listed as moved; colliders must still follow
// every move that places them, whether they sit deep in a tree or join after the move.
TEST_F(PhysicsScene, CollidersFollowMovesOfTreesAndOfObjectsThatGainThemLater) {
    const auto at = [&](glm::vec3 p) {
        return Names(physics->OverlapSphere(p, 0.1f, LayerMask::GetMask("Gate")));
    };
    const std::vector<std::string> none;
    auto& rig = Make("rig", {0, 0, 60}, "Gate");
    rig.Add<eng::SphereCollider>().radius = 0.5f;
    auto& arm = world.Create("arm", &rig);  // no collider of its own
    arm.SetLocalPosition({2, 0, 0});
    auto& hand = world.Create("hand", &arm);
    hand.SetLayer(Layer("Gate"));
    hand.SetLocalPosition({2, 0, 0});
    hand.Add<eng::SphereCollider>().radius = 0.5f;
    EXPECT_EQ(at({4, 0, 60}), (std::vector<std::string>{"hand"}));

    rig.SetLocalPosition({0, 0, 70});
    EXPECT_EQ(at({0, 0, 70}), (std::vector<std::string>{"rig"}));
    EXPECT_EQ(at({4, 0, 70}), (std::vector<std::string>{"hand"})) << "a collider two levels down follows";
    arm.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    EXPECT_EQ(at({2, 0, 68}), (std::vector<std::string>{"hand"})) << "a colliderless middle's turn";

    auto& bare = Make("bare", {0, 0, 80}, "Gate");
    world.Step(0.016f);
    bare.SetLocalPosition({0, 0, 90});           // moved with nothing to sync
    bare.Add<eng::SphereCollider>().radius = 2;  // sized after it joined the physics world
    EXPECT_EQ(at({0, 0, 91.5f}), (std::vector<std::string>{"bare"}));

    auto& sleeper = *hand.Get<eng::SphereCollider>();
    sleeper.SetEnabled(false);
    rig.SetLocalPosition({0, 0, 100});
    world.Step(0.016f);
    sleeper.SetEnabled(true);
    EXPECT_EQ(at({2, 0, 98}), (std::vector<std::string>{"hand"})) << "moved while out of the world";
    EXPECT_EQ(at({2, 0, 68}), none);
}

// The targeted queries are shortcuts of the general ones: on a crowded field of mixed shapes
// (some rotated, scaled, offset, sharing a place, hidden or on other layers) they must give what
// the general query gives, query after query while things move.
TEST(PhysicsField, NearestAndTargetedRayAgreeWithTheGeneralQueries) {
    eng::World world;
    auto& physics = eng::InstallPhysics(world);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-12, 12), unit(0, 1);
    std::vector<eng::Object*> objects;
    for (int i = 0; i < 80; ++i) {
        auto& o = world.Create(std::to_string(i));
        // Every fifth one shares the previous one's place: ties go to the first created.
        o.SetLocalPosition(i % 5 == 4 ? objects.back()->LocalPosition()
                                      : glm::vec3(across(rng), 0, across(rng)));
        o.SetLayer(Layer(i % 7 == 0 ? "Structure" : i % 11 == 0 ? "Gate" : "Entity"));
        o.SetLocalRotation(glm::angleAxis(unit(rng) * 6.28f, glm::vec3(0, 1, 0)));
        switch (i % 3) {
            case 0:
                o.Add<eng::SphereCollider>().radius = 0.3f + unit(rng);
                break;
            case 1: {
                auto& c = o.Add<eng::CapsuleCollider>();
                c.radius = 0.3f + 0.5f * unit(rng);
                c.height = 1 + 2 * unit(rng);
                c.direction = i % 2 == 0 ? 1 : 2;
                break;
            }
            default: {
                auto& c = o.Add<eng::BoxCollider>();
                c.size = {0.5f + 2 * unit(rng), 2, 0.5f + 2 * unit(rng)};
                c.center = {0, 0, unit(rng) - 0.5f};
                o.SetLocalScale(glm::vec3(0.5f + unit(rng)));
            }
        }
        if (i % 13 == 6) o.SetActive(false);
        objects.push_back(&o);
    }
    const LayerMask mask = LayerMask::GetMask("Entity", "Structure");
    auto odd = [](eng::Collider& c) { return c.Owner().Name().back() % 2 == 1; };
    int found = 0, reached = 0, blocked = 0, grazed = 0;
    for (int round = 0; round < 300; ++round) {
        const glm::vec3 center(across(rng), unit(rng) - 0.5f, across(rng));
        const float radius = 0.5f + 6 * unit(rng);
        eng::Collider* expected = nullptr;
        float nearest = 0;
        // The layers as the objects have them now (the queries keep their own copy).
        for (eng::Collider* c : physics.OverlapSphere(center, radius)) {
            const float d = glm::distance(center, c->Owner().Position());
            if (mask.Contains(c->Owner().Layer()) && odd(*c) && (!expected || d < nearest))
                expected = c, nearest = d;
        }
        SCOPED_TRACE("round " + std::to_string(round));
        // A check that looks along its own sight line, as targeting does, must not disturb the query.
        auto sighted = [&](eng::Collider& c) {
            const glm::vec3 to = c.Owner().Position() - center;
            if (glm::length(to) > 0) physics.Raycast(center, to, glm::length(to), mask);
            return odd(c);
        };
        EXPECT_EQ(physics.OverlapSphereNearest(center, radius, mask, sighted), expected);
        found += expected != nullptr;

        eng::Object& target = *objects[static_cast<std::size_t>(round) % objects.size()];
        const glm::vec3 aim = target.Position() + glm::vec3(unit(rng) - 0.5f, 0, unit(rng) - 0.5f);
        const float length = glm::distance(center, aim) + 1;
        const auto general = physics.Raycast(center, aim - center, length, mask);
        const auto direct = physics.RaycastTo(target, center, aim - center, length, mask);
        const bool generalReaches = general && general->object == &target;
        if (generalReaches && direct) {
            // Bullet's ray against a convex shape stops within a centimetre or so of the surface (more
            // along a ray that meets it at a slant), so both points lie on the target's surface.
            EXPECT_EQ(direct->collider, general->collider);
            for (const glm::vec3& p : {direct->point, general->point}) {
                const auto at = Names(physics.OverlapSphere(p, 0.05f, mask));
                EXPECT_TRUE(std::find(at.begin(), at.end(), target.Name()) != at.end()) << target.Name();
            }
            EXPECT_NEAR(direct->distance, general->distance, 0.1f);
            ++reached;
        } else if (!generalReaches && !direct) {
            blocked += general.has_value();
        } else {
            // They may differ only where the ray grazes a shape within that tolerance: the target
            // (or what Bullet saw in front of it) touches the ray's end, or something else is that
            // close to the ray on its way.
            ++grazed;
            const glm::vec3 end = general ? general->point : direct->point;
            const auto near = Names(physics.OverlapCapsule(center, end, 0.05f, mask));
            const std::string grazedName = direct ? general->object->Name() : target.Name();
            EXPECT_TRUE(std::find(near.begin(), near.end(), grazedName) != near.end() || near.size() > 1)
                << target.Name() << " behind " << (general ? general->object->Name() : "nothing");
        }
        // Keep the field moving, so the queries also see places changed since the last one.
        objects[static_cast<std::size_t>(round * 7) % objects.size()]->SetLocalPosition(
            {across(rng), 0, across(rng)});
        if (round % 10 == 3) {
            eng::Object& changed = *objects[static_cast<std::size_t>(round * 3) % objects.size()];
            changed.SetLayer(Layer(changed.Layer() == Layer("Entity") ? "Gate" : "Entity"));
        }
    }
    // The field is dense enough that every kind of answer came up many times.
    EXPECT_GT(found, 100);
    EXPECT_GT(reached, 30);
    EXPECT_GT(blocked, 30);
    EXPECT_LE(grazed, 3);
}

// A crowd in one cell of the query grid: records come and go in every order (moves within the
// cell, out of it and back, deactivation, destruction), and each query still finds exactly those
// in reach, the nearest one by its current place.
TEST(PhysicsField, ACrowdedCellKeepsEveryRecordThroughMovesAndRemovals) {
    eng::World world;
    auto& physics = eng::InstallPhysics(world);
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> inCell(0.3f, 3.7f), unit(0, 1);
    std::vector<eng::Object*> crowd;
    for (int i = 0; i < 14; ++i) {
        auto& o = world.Create(std::to_string(i));
        o.SetLocalPosition({inCell(rng), 0, inCell(rng)});
        o.Add<eng::SphereCollider>().radius = 0.2f;
        crowd.push_back(&o);
    }
    world.Step(0.016f);  // sizes set after a collider joins count from the next physics step
    const auto all = [](eng::Collider&) { return true; };
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        eng::Object* o = crowd[static_cast<std::size_t>(rng()) % crowd.size()];
        switch (round % 5) {
            case 0:
            case 1:
                o->SetLocalPosition({inCell(rng), 0, inCell(rng)});
                break;
            case 2:  // to the next cell, or back
                o->SetLocalPosition(o->LocalPosition().x < 4 ? glm::vec3(6, 0, 2)
                                                             : glm::vec3(inCell(rng), 0, 1));
                break;
            case 3:
                o->SetActive(!o->IsShown());
                break;
            default:
                if (round % 20 == 9) {
                    world.Destroy(*o);
                    std::erase(crowd, o);
                    world.Step(0.016f);
                }
        }
        const glm::vec3 center(4 * unit(rng), 0, 4 * unit(rng));
        const float radius = 0.5f + 2 * unit(rng);
        std::vector<std::string> expected;
        eng::Object* nearest = nullptr;
        for (eng::Object* c : crowd) {  // created in name order
            const float d = glm::distance(center, c->Position());
            if (!c->IsActive() || d > radius + 0.2f) continue;
            expected.push_back(c->Name());
            if (!nearest || d < glm::distance(center, nearest->Position())) nearest = c;
        }
        EXPECT_EQ(Names(physics.OverlapSphere(center, radius)), expected);
        eng::Collider* got = physics.OverlapSphereNearest(center, radius, LayerMask::All(), all);
        EXPECT_EQ(got ? &got->Owner() : nullptr, nearest);
    }
}

TEST(PhysicsMesh, BadIndicesAreDroppedAndLogged) {
    eng::World world;
    auto& physics = eng::InstallPhysics(world);
    eng::LogCapture log;
    auto& o = world.Create("ground");
    const std::vector<glm::vec3> v = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}};
    const std::vector<std::uint32_t> bad = {0, 1, 7};
    o.Add<eng::MeshCollider>().SetMesh(v, bad);
    EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, -1, 0}));
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_TRUE(log.Contains("no triangles"));
    o.Get<eng::MeshCollider>()->SetMesh(v, std::vector<std::uint32_t>{0, 2, 1});
    EXPECT_TRUE(physics.Raycast({0.5f, 1, -0.5f}, {0, -1, 0}));
}

// A body dropped from 10 units, stepped by the world's fixed steps.
class FallingBody : public ::testing::Test {
protected:
    void SetUp() override {
        physics = &eng::InstallPhysics(world);
        ball = &world.Create("ball");
        ball->SetLocalPosition({0, 10, 0});
        ball->Add<eng::SphereCollider>().radius = 0.25f;
        body = &ball->Add<eng::Rigidbody>();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i)
            world.Step(0.02f);
    }

    eng::World world;
    eng::Physics* physics = nullptr;
    eng::Object* ball = nullptr;
    eng::Rigidbody* body = nullptr;
};

TEST_F(FallingBody, FallsUnderGravityAndTheTransformFollows) {
    Seconds(1);
    // Semi-implicit Euler over 50 steps of 0.02 s: 9.81 * 0.02^2 * 50 * 51 / 2.
    EXPECT_NEAR(ball->Position().y, 10 - 5.003f, 0.02f);
    EXPECT_NEAR(body->Velocity().y, -9.81f, 0.05f);
    // Queries find it where it went.
    EXPECT_EQ(physics->OverlapSphere(ball->Position(), 0.1f).size(), 1u);
}

TEST_F(FallingBody, GravityOffDragAndVelocity) {
    body->SetUseGravity(false);
    body->SetVelocity({2, 0, 0});
    Seconds(1);
    EXPECT_NEAR(ball->Position().x, 2, 1e-3);
    EXPECT_NEAR(ball->Position().y, 10, 1e-4);
    body->SetDrag(5);
    Seconds(0.2f);
    EXPECT_NEAR(body->Velocity().x, 2 * std::pow(0.9f, 10), 1e-3);
}

TEST_F(FallingBody, KinematicSwitchFollowsTheTransformThenFallsAgain) {
    Seconds(0.5f);
    body->SetKinematic(true);
    ball->SetPosition({3, 20, 0});
    Seconds(0.5f);
    EXPECT_EQ(ball->Position(), glm::vec3(3, 20, 0));
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_EQ(physics->OverlapSphere({3, 20, 0}, 0.1f).size(), 1u);
    body->SetKinematic(false);
    Seconds(0.5f);
    EXPECT_LT(ball->Position().y, 19);
    EXPECT_NEAR(ball->Position().x, 3, 1e-4);
}

TEST_F(FallingBody, ContactAndTriggerEventsComeOnceWithTheOtherCollider) {
    auto& gate = world.Create("gate");
    gate.SetLocalPosition({0, 5, 0});
    auto& trigger = gate.Add<eng::BoxCollider>();
    trigger.size = {4, 0.5f, 4};
    trigger.isTrigger = true;
    auto& floor = world.Create("floor");
    auto& ground = floor.Add<eng::BoxCollider>();
    ground.size = {10, 1, 10};
    std::vector<std::string> seen;
    auto& ballCollider = *ball->Get<eng::Collider>();
    ballCollider.OnTriggerEnter.Add(
        [&](eng::Collider& o) { seen.push_back("ball trigger " + o.Owner().Name()); });
    ballCollider.OnCollisionEnter.Add(
        [&](eng::Collider& o) { seen.push_back("ball hit " + o.Owner().Name()); });
    trigger.OnTriggerEnter.Add([&](eng::Collider& o) { seen.push_back("gate trigger " + o.Owner().Name()); });
    ground.OnCollisionEnter.Add([&](eng::Collider& o) { seen.push_back("floor hit " + o.Owner().Name()); });
    Seconds(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"ball trigger gate", "gate trigger ball", "ball hit floor",
                                              "floor hit ball"}));
    EXPECT_NEAR(ball->Position().y, 0.75f, 0.05f) << "rests on the floor, passed through the trigger";
}

TEST_F(FallingBody, BodyMovesToAnotherColliderAndOutlivesItsColliders) {
    Seconds(0.2f);
    const float y = ball->Position().y;
    // Its collider goes away: the body keeps falling on its own and is no longer found.
    ball->Get<eng::SphereCollider>()->SetEnabled(false);
    EXPECT_TRUE(physics->OverlapSphere(ball->Position(), 0.5f).empty());
    Seconds(0.2f);
    EXPECT_LT(ball->Position().y, y - 0.5f);
    ball->Add<eng::BoxCollider>();
    Seconds(0.2f);
    EXPECT_EQ(physics->OverlapSphere(ball->Position(), 0.1f).size(), 1u);
    EXPECT_LT(body->Velocity().y, -5) << "the velocity carries over";
}

}  // namespace
