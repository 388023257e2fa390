/*
 * Checks the state that drawing relies on, without a window: materials, meshes, particles, trails,
 * cameras, the lists of active renderers, 2D commands and icons. Most tests build a small World,
 * add components and step it by hand, then read the state that a renderer would use. Where a value
 * comes from stepping, as with camera following, trails and particles, the checks are only valid
 * after the step before them. The mesh, 2D and icon tests need no world and look at the produced
 * data directly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Icons.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderLists.h"
#include "engine/render/Renderer.h"
#include "tests/support/Frames.h"

namespace {

using eng::MeshRenderer;

TEST(Material, InstanceIsCopiedOnFirstUseAndSharedWritesReachOnlyTheSharers) {
    eng::World world;
    auto shared = eng::MakeMaterial("Soldier", glm::vec4(1, 0, 0, 1));
    shared->SetFloat(eng::props::kBloodAmount, 0.0f);
    auto& a = world.Create("a").Add<MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube), shared);
    auto& b = world.Create("b").Add<MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube), shared);

    // Asking for Material() is what makes the private copy; DrawnMaterial() only reports the one
    // in use, so checking b does not give it a copy.
    a.Material().SetFloat(eng::props::kBloodAmount, 0.7f);
    EXPECT_TRUE(a.HasMaterialInstance());
    EXPECT_FALSE(b.HasMaterialInstance());
    EXPECT_FLOAT_EQ(a.DrawnMaterial()->GetFloat(eng::props::kBloodAmount), 0.7f);
    EXPECT_FLOAT_EQ(b.DrawnMaterial()->GetFloat(eng::props::kBloodAmount), 0.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat(eng::props::kBloodAmount), 0.0f);
    // The copy keeps what the shared material had at the time.
    EXPECT_EQ(a.DrawnMaterial()->Color(), glm::vec4(1, 0, 0, 1));

    // A second use returns the same copy, not a fresh one.
    a.Material().SetColor(eng::props::kEmissionColor, glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(a.DrawnMaterial()->GetFloat(eng::props::kBloodAmount), 0.7f);

    // The shared material turns blue after a made its copy: b follows, while a keeps the red it
    // copied.
    shared->SetColor(glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(b.DrawnMaterial()->Color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(a.DrawnMaterial()->Color(), glm::vec4(1, 0, 0, 1));

    // Assigning a shared material drops the private copy, and a is drawn with the very same object
    // as b again.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.HasMaterialInstance());
    EXPECT_EQ(a.DrawnMaterial(), shared.get());
}

TEST(Material, PropertiesByNameWithFallbacksAndTextureRemoval) {
    eng::Material m;
    EXPECT_EQ(m.Color(), glm::vec4(1));
    // The fallback is used only while the property is absent; once set, the stored 2 wins.
    EXPECT_FLOAT_EQ(m.GetFloat(eng::props::kCrackTilling, 3.0f), 3.0f);
    m.SetFloat(eng::props::kCrackTilling, 2.0f);
    m.SetTexture(eng::props::kBaseCrackMap, eng::IconTexture(eng::Icon::Star));
    EXPECT_TRUE(m.HasProperty(eng::props::kBaseCrackMap));
    EXPECT_FLOAT_EQ(m.GetFloat(eng::props::kCrackTilling), 2.0f);
    // A null texture removes the property altogether, so HasProperty answers as if it had not been
    // set.
    m.SetTexture(eng::props::kBaseCrackMap, nullptr);
    EXPECT_FALSE(m.HasProperty(eng::props::kBaseCrackMap));
}

TEST(Mesh, PrimitivesAreValidAndSized) {
    struct Case {
        eng::PrimitiveType type;
        glm::vec3 size;
    };
    // Sizes are full extents: capsule and cylinder are two units tall, and the plane is 10 by 10
    // with no height.
    const Case cases[] = {
        {eng::PrimitiveType::Cube, {1, 1, 1}},    {eng::PrimitiveType::Sphere, {1, 1, 1}},
        {eng::PrimitiveType::Capsule, {1, 2, 1}}, {eng::PrimitiveType::Cylinder, {1, 2, 1}},
        {eng::PrimitiveType::Plane, {10, 0, 10}}, {eng::PrimitiveType::Cone, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const eng::Mesh m = eng::Mesh::Primitive(c.type);
        EXPECT_TRUE(m.IsValid()) << m.name;
        EXPECT_EQ(m.normals.size(), m.vertices.size()) << m.name;
        // The bounds come from the vertices, so a round shape must have vertices at its outermost
        // points to reach the full size.
        const glm::vec3 size = m.GetBounds().Size();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], 1e-3f) << m.name << " axis " << k;
    }
}

// Every facet of `m` faces away from `centre` (a convex solid seen from outside).
void ExpectFacingOut(const eng::Mesh& m, glm::vec3 centre, const std::string& what) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                        c = m.vertices[m.indices[i + 2]];
        // The order of the corners decides which way the cross product points. The facet faces out
        // if that direction agrees with the line from the centre to the middle of the facet.
        const glm::vec3 n = glm::cross(b - a, c - a);
        // Checked first, because a facet without area has a zero normal and would be reported as
        // facing in.
        ASSERT_GT(glm::length(n), 1e-9f) << what << ": a facet of no area";
        ASSERT_GT(glm::dot(n, (a + b + c) / 3.0f - centre), 0) << what << ": facet " << i / 3 << " faces in";
    }
}

TEST(Mesh, ModelsBuiltFromSolidsFaceOutwardEvenMirroredAndKeepOneColourPerVertex) {
    // A closed solid of revolution: its poles make no slivers.
    const std::vector<glm::vec2> profile{{0, -1}, {0.8f, -0.6f}, {1, 0}, {0.7f, 0.7f}, {0, 1}};
    const eng::Mesh ball = eng::Mesh::Lathe("Ball", profile, 6);
    ASSERT_TRUE(ball.IsValid());
    ExpectFacingOut(ball, {0, 0, 0}, "lathe");
    // Five profile points make four bands. The two at the poles are fans of 6 triangles, the two
    // between are 6 quads of two triangles each: 3 * 6 * (2 + 4) = 108 indices.
    EXPECT_EQ(ball.indices.size(), 3u * 6 * (2 + 2 * 2)) << "two fans and two bands of quads";

    const eng::Mesh cube = eng::Mesh::Primitive(eng::PrimitiveType::Cube);
    eng::Mesh model;
    model.Append(cube, glm::translate(glm::mat4(1), {2, 0, 0}));
    EXPECT_TRUE(model.colors.empty()) << "no colours until one is asked for";
    const glm::vec4 red{1, 0, 0, 1};
    // Mirrored: the winding must be turned back or the part would face in.
    model.Append(cube, glm::scale(glm::translate(glm::mat4(1), {-2, 0, 0}), {-1, 2, 1}), red);
    ASSERT_TRUE(model.IsValid());
    // The first coloured part brings in the colour array, and the vertices appended earlier must
    // be filled in with white to keep one colour per vertex.
    ASSERT_EQ(model.colors.size(), model.vertices.size());
    EXPECT_EQ(model.colors.front(), glm::vec4(1)) << "the first part stays white";
    EXPECT_EQ(model.colors.back(), red);

    const eng::Mesh faceted = model.Faceted();
    ASSERT_TRUE(faceted.IsValid());
    // Every triangle corner gets a vertex of its own, since corners shared between facets could
    // not carry different normals.
    ASSERT_EQ(faceted.vertices.size(), model.indices.size());
    eng::Mesh right, left;
    // Both parts are the same cube and keep the order in which they were appended, so the first
    // half of the indices belongs to the one at x = 2. They are separated because the facing check
    // needs one convex solid and its centre.
    const std::size_t half = faceted.indices.size() / 2;
    for (std::size_t i = 0; i < faceted.indices.size(); ++i) {
        eng::Mesh& side = i < half ? right : left;
        side.indices.push_back(static_cast<std::uint32_t>(side.vertices.size()));
        side.vertices.push_back(faceted.vertices[faceted.indices[i]]);
        // Flat shading: the stored normal is the facet's own.
        if (i % 3 == 0) {
            const glm::vec3 n = faceted.normals[faceted.indices[i]];
            EXPECT_NEAR(glm::length(n), 1, 1e-4f);
        }
    }
    ExpectFacingOut(right, {2, 0, 0}, "part");
    ExpectFacingOut(left, {-2, 0, 0}, "mirrored part");
    EXPECT_EQ(faceted.colors.back(), red);
}

TEST(Mesh, GeneratedMeshRejectsOutOfRangeIndices) {
    eng::Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // With this order the edges are (0,0,1) and (1,0,0), whose cross product is (0,1,0), so the
    // computed normal points up.
    m.indices = {0, 2, 1};
    EXPECT_TRUE(m.IsValid());
    m.RecalculateNormals();
    EXPECT_NEAR(m.normals[0].y, 1.0f, 1e-5f);
    // Three vertices allow indices 0 to 2, so 3 is out of range. The two indices further down are
    // in range but do not make a triangle.
    m.indices = {0, 2, 3};
    EXPECT_FALSE(m.IsValid());
    m.indices = {0, 2};
    EXPECT_FALSE(m.IsValid());
}

struct ParticleWorld : ::testing::Test {
    eng::World world;
    // With a rate of zero, only the burst of 5 at the start of each half-second cycle makes
    // particles, so the counts are exact. A particle lives for a second and so outlasts the cycle
    // that made it.
    eng::ParticleSystem& Make(bool loop) {
        auto& ps = world.Create("fx").Add<eng::ParticleSystem>();
        ps.main.loop = loop;
        ps.main.duration = 0.5f;
        ps.main.startLifetime = 1.0f;
        ps.emission.rateOverTime = 0;
        ps.emission.bursts = {{0.0f, 5}};
        return ps;
    }
    void Run(float seconds) { test_support::StepSeconds(world, seconds, 0.05f); }
};

TEST_F(ParticleWorld, OneShotIsAliveUntilItsLastParticleDies) {
    auto& ps = Make(false);
    // One step is needed for the burst to be emitted; after that the clock stands at 0.05.
    world.Step(0.05f);
    EXPECT_EQ(ps.ParticleCount(), 5);
    Run(0.5f);
    // At about 0.55 seconds the single cycle is over, but the particles live until about 1 second.
    // Alive and emitting are therefore separate answers.
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsAlive());
    Run(0.6f);
    // At about 1.15 seconds the last particle has gone, and the system stops playing by itself.
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleWorld, StopEndsEmissionButLetsLiveParticlesFinishAndPauseHoldsThem) {
    auto& ps = Make(true);
    Run(0.75f);  // into the second cycle: two bursts, all still alive
    EXPECT_EQ(ps.ParticleCount(), 10);
    ps.Stop();
    // Two seconds is twice a lifetime, so the particles survive it only if they age by scaled
    // time.
    world.SetTimeScale(0);
    Run(2.0f);
    EXPECT_TRUE(ps.IsAlive());
    world.SetTimeScale(1);
    // The second burst came at about 0.5 seconds and has less than a second left, so 1.1 seconds
    // outlasts it.
    Run(1.1f);
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    world.Step(0.05f);
    // Play starts a new cycle from its beginning, with a single burst of 5.
    EXPECT_EQ(ps.ParticleCount(), 5);
    // Clearing ends the particles at once, with no step in between.
    ps.Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsAlive());
}

// A world nobody draws makes no particles, yet every system in it answers what it would with them:
// the same two systems, one in each world, asked after every frame through their whole lives.
TEST(ParticlesUndrawn, SystemsHoldNoneAndAnswerAsIfTheyDid) {
    struct Case {
        const char* name;
        bool loop;
        float rate;
        float stopAt;  // seconds; never when negative
    };
    const Case cases[] = {
        {"one shot burst", false, 0, -1},
        {"looping burst, stopped", true, 0, 0.75f},
        {"steady rate, stopped", true, 40, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::World drawn, undrawn;
        // Provided before the system is created, so the undrawn world has it from the first frame
        // on.
        undrawn.Provide(std::make_unique<eng::ParticlesUndrawn>());
        auto make = [&](eng::World& world) -> eng::ParticleSystem& {
            auto& ps = world.Create("fx").Add<eng::ParticleSystem>();
            ps.main.loop = c.loop;
            ps.main.duration = 0.5f;
            ps.main.startLifetime = 0.3f;
            ps.emission.rateOverTime = c.rate;
            ps.emission.bursts = {{0.0f, 5}};
            return ps;
        };
        eng::ParticleSystem& a = make(drawn);
        eng::ParticleSystem& b = make(undrawn);
        // 60 frames of 0.05 make 3 seconds, well beyond the last stop and the 0.3 second lifetime.
        for (int frame = 0; frame < 60; ++frame) {
            // Turns seconds into a frame number, 0.5 into about 10. A stopAt of -1 gives a
            // negative number that no frame matches, so that case runs out by itself.
            if (frame == static_cast<int>(c.stopAt / 0.05f)) {
                a.Stop();
                b.Stop();
            }
            drawn.Step(0.05f);
            undrawn.Step(0.05f);
            // Holding no particles, the undrawn system must work out from times alone when its
            // last one would have died.
            ASSERT_EQ(b.ParticleCount(), 0);
            ASSERT_EQ(a.IsAlive(), b.IsAlive()) << "frame " << frame;
            ASSERT_EQ(a.IsPlaying(), b.IsPlaying()) << "frame " << frame;
            ASSERT_EQ(a.IsEmitting(), b.IsEmitting()) << "frame " << frame;
        }
        EXPECT_FALSE(b.IsAlive()) << "over in the end";
        // Emitting by hand after the end makes the system alive again, though there is still
        // nothing to count.
        b.Emit(1);
        EXPECT_TRUE(b.IsAlive());
        b.Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
        EXPECT_FALSE(b.IsAlive());
    }
}

TEST(Trail, RecordsWhileEmittingAndForgetsOldPoints) {
    eng::World world;
    auto& obj = world.Create("arrow");
    auto& trail = obj.Add<eng::TrailRenderer>();
    trail.time = 0.3f;
    for (int i = 0; i < 5; ++i) {
        obj.SetPosition(glm::vec3(static_cast<float>(i), 0, 0));
        world.Step(0.05f);
    }
    // The object moves before each step, so each of the five steps records a point; the oldest is
    // not yet 0.3 seconds old.
    EXPECT_EQ(trail.PositionCount(), 5);
    trail.emitting = false;
    for (int i = 5; i < 8; ++i) {
        obj.SetPosition(glm::vec3(static_cast<float>(i), 0, 0));
        world.Step(0.05f);
    }
    // Three more steps take the first point past 0.3 seconds. The object kept moving, but with
    // emitting off no point at x = 5 or beyond was added.
    EXPECT_LT(trail.PositionCount(), 5);
    EXPECT_LT(trail.Points().back().position.x, 5.0f);
    world.Step(0.3f);
    EXPECT_EQ(trail.PositionCount(), 0);
}

TEST(Camera, FollowsItsTargetAndProjectsItToTheScreenCentre) {
    eng::World world;
    world.Provide(std::make_unique<eng::Display>(eng::Display{1600, 900}));
    auto& target = world.Create("target");
    target.SetPosition(glm::vec3(4, 0, 7));
    auto& camObj = world.Create("camera");
    camObj.SetTag("MainCamera");
    auto& cam = camObj.Add<eng::Camera>();
    cam.orthographicSize = 10;
    cam.followTarget = &target;
    cam.followOffset = glm::vec3(0, 40, -30);
    cam.hasFollowOffset = true;
    // The camera takes up its place behind the target during the step, so nothing can be projected
    // sensibly before it.
    world.Step(0.02f);

    ASSERT_EQ(eng::Camera::Main(world), &cam);
    // The target's (4, 0, 7) plus the offset (0, 40, -30) is (4, 40, -23).
    EXPECT_NEAR(glm::distance(camObj.Position(), glm::vec3(4, 40, -23)), 0, 1e-4f);
    const glm::vec3 s = cam.WorldToScreenPoint(target.Position());
    EXPECT_NEAR(s.x, 800, 1e-2f);
    EXPECT_NEAR(s.y, 450, 1e-2f);
    // The depth is the length of the offset: the square root of 40 * 40 + 30 * 30 is 50.
    EXPECT_NEAR(s.z, 50, 1e-3f);

    // Half the view height above the centre is the top edge of the screen.
    const glm::vec3 up = target.Position() + camObj.Up() * 10.0f;
    EXPECT_NEAR(cam.WorldToScreenPoint(up).y, 900, 1e-2f);
    // The half width is about 17.78 units, so 5 units to the right is 225 pixels, and x should be
    // 1025.
    const glm::vec3 right = target.Position() + camObj.Right() * 5.0f;
    // The view is 10 * 16/9 world units wide on each side of the centre, over 800 pixels.
    EXPECT_NEAR(cam.WorldToScreenPoint(right).x, 800 + 5 / (10 * 16 / 9.0f) * 800, 1e-2f);

    // A ray through a screen point comes back to that point and runs along the view.
    const eng::Ray ray = cam.ScreenPointToRay(glm::vec2(300, 200));
    // The distance of 25 is arbitrary: in an orthographic view, each point on the ray projects to
    // the same pixel.
    const glm::vec3 onRay = ray.GetPoint(25);
    const glm::vec3 back = cam.WorldToScreenPoint(onRay);
    EXPECT_NEAR(back.x, 300, 1e-2f);
    EXPECT_NEAR(back.y, 200, 1e-2f);
    EXPECT_NEAR(glm::dot(ray.direction, glm::normalize(target.Position() - camObj.Position())), 1, 1e-5f);
}

TEST(Camera, MainIsTheTaggedOneElseTheFirstCreatedThatIsActive) {
    eng::World world;
    auto& a = world.Create("a").Add<eng::Camera>();
    auto& b = world.Create("b").Add<eng::Camera>();
    auto& tagged = world.Create("tagged");
    auto& c = tagged.Add<eng::Camera>();
    EXPECT_EQ(eng::Camera::Main(world), &a);
    tagged.SetTag("MainCamera");
    EXPECT_EQ(eng::Camera::Main(world), &c);
    // With the tagged camera's object inactive and a disabled, the choice passes to b, the next by
    // creation.
    tagged.SetActive(false);
    a.SetEnabled(false);
    EXPECT_EQ(eng::Camera::Main(world), &b);
    a.SetEnabled(true);  // back in its place by creation, not at the end
    EXPECT_EQ(eng::Camera::Main(world), &a);
    world.Destroy(a.Owner());
    world.Destroy(b);
    world.Step(0.016f);
    // The third camera still exists, but its object has been inactive since before, so there is no
    // main camera to return.
    EXPECT_EQ(eng::Camera::Main(world), nullptr);
    tagged.SetActive(true);
    EXPECT_EQ(eng::Camera::Main(world), &c);
}

// The window draws from these lists: what is on them must be exactly what is active, in creation
// order, whatever switches it on and off.
TEST(RenderLists, HoldWhatIsActiveEachKindInCreationOrder) {
    eng::World world;
    const auto cube = eng::Mesh::Shared(eng::PrimitiveType::Cube);
    auto& parent = world.Create("parent");
    auto& a = world.Create("a", &parent).Add<MeshRenderer>(cube);
    auto& b = world.Create("b").Add<MeshRenderer>(cube);
    auto& c = world.Create("c").Add<MeshRenderer>(cube);
    auto& trail = b.Owner().Add<eng::TrailRenderer>();    // overrides OnEnable
    auto& sparks = c.Owner().Add<eng::ParticleSystem>();  // overrides OnDisable
    auto& shadow = a.Owner().Add<eng::BlobShadow>();
    auto& line = world.Create("line").Add<eng::LineRenderer>();
    auto& light = world.Create("light").Add<eng::Light>();
    // The reference is taken once, and the later checks read the same lists again to see them
    // change.
    const eng::RenderLists& lists = *eng::RenderLists::Of(world);
    using Meshes = std::vector<MeshRenderer*>;
    EXPECT_EQ(lists.meshes.items, (Meshes{&a, &b, &c}));
    EXPECT_EQ(lists.trails.items, std::vector<eng::TrailRenderer*>{&trail});
    EXPECT_EQ(lists.particles.items, std::vector<eng::ParticleSystem*>{&sparks});
    EXPECT_EQ(lists.shadows.items, std::vector<eng::BlobShadow*>{&shadow});
    EXPECT_EQ(lists.lines.items, std::vector<eng::LineRenderer*>{&line});
    EXPECT_EQ(lists.lights.items, std::vector<eng::Light*>{&light});

    parent.SetActive(false);  // hides its children's too
    b.SetEnabled(false);
    sparks.SetEnabled(false);
    // Three different switches are at work: a is off through its parent, b through its own flag,
    // and c stays although the particle system beside it is disabled.
    EXPECT_EQ(lists.meshes.items, Meshes{&c});
    EXPECT_TRUE(lists.shadows.items.empty());
    EXPECT_TRUE(lists.particles.items.empty());
    // b comes back before a here, so simply appending on enable would give the wrong order.
    b.SetEnabled(true);
    parent.SetActive(true);  // back in their places by creation, not at the end
    EXPECT_EQ(lists.meshes.items, (Meshes{&a, &b, &c}));

    // Destroying the owner takes the mesh and the trail with it, while destroying the line removes
    // only that component. The lists are read after a step, by which time both must be gone.
    world.Destroy(b.Owner());
    world.Destroy(line);
    world.Step(0.016f);
    EXPECT_EQ(lists.meshes.items, (Meshes{&a, &c}));
    EXPECT_TRUE(lists.trails.items.empty());
    EXPECT_TRUE(lists.lines.items.empty());
}

TEST(Display, TabletIsNarrowerThanThreeByTwo) {
    struct Case {
        int w, h;
        bool tablet;
    };
    // 1024 by 768 is 1.33 and counts as a tablet. 1500 by 1000 is exactly 1.5 and does not, so the
    // limit is exclusive.
    for (const Case c : {Case{1024, 768, true}, Case{1920, 1080, false}, Case{1500, 1000, false}}) {
        EXPECT_EQ((eng::Display{c.w, c.h}.IsTablet()), c.tablet) << c.w << "x" << c.h;
    }
}

TEST(Draw2D, ClipsIntersectAndLetterboxCentresTheLogicalScreen) {
    eng::Draw2D d;
    d.PushClip({0, 0, 100, 100});
    d.PushClip({50, 50, 100, 100});
    // The rectangle lies wholly outside the clip, yet it is still recorded; the command carries
    // the clip with it.
    d.FillRect({0, 0, 10, 10}, glm::vec4(1), 4);
    d.PopClip();
    d.PopClip();
    d.Text({0, 0, 10, 10}, "hi");
    ASSERT_EQ(d.Commands().size(), 2u);
    // The two clips overlap from 50 to 100 on both axes, which is a rectangle at (50, 50) of size
    // 50 by 50.
    EXPECT_EQ(d.Commands()[0].clip, (eng::Rect2D{50, 50, 50, 50}));
    EXPECT_FALSE(d.Commands()[1].clipped);

    const eng::Letterbox tablet = eng::Letterbox::Fit({1024, 768});
    // The width allows a scale of 0.533 and the height 0.711. The smaller one fits the whole 1920
    // by 1080 screen, which becomes 576 high and leaves (768 - 576) / 2 = 96 above and below.
    EXPECT_FLOAT_EQ(tablet.scale, 1024.0f / 1920.0f);
    EXPECT_NEAR(tablet.offset.y, (768 - 1080 * tablet.scale) / 2, 1e-3f);
    // Mapping to the window and back must cancel out, offset included.
    EXPECT_NEAR(tablet.ToLogical(tablet.ToWindow({960, 540})).x, 960, 1e-3f);
}

TEST(Icons, EveryIconHasOpaqueAndClearPixels) {
    for (const eng::IconInfo& icon : eng::IconCatalogue()) {
        const std::string name(icon.name);
        const eng::TextureRef t = eng::IconTexture(icon.name);
        ASSERT_TRUE(t && t->IsValid()) << name;
        EXPECT_EQ(t->width, icon.size) << name;
        EXPECT_EQ(t->height, icon.size) << name;
        EXPECT_EQ(eng::IconTexture(icon.name), t) << "painted once, then shared";
        int opaque = 0, clear = 0;
        // Pixels are four bytes with alpha last, so the walk starts at 3. Partly transparent edge
        // pixels count for neither side.
        for (std::size_t i = 3; i < t->pixels.size(); i += 4) {
            opaque += t->pixels[i] == 255;
            clear += t->pixels[i] == 0;
        }
        const int pixels = icon.size * icon.size;
        // An icon 48 pixels wide, for example, has 2304 pixels and needs more than 192 opaque and
        // more than 230 clear ones, which rules out blank and solid squares.
        EXPECT_GT(opaque, pixels / 12) << name;
        EXPECT_GT(clear, pixels / 10) << name;
    }
    // The enum and the name must lead to the same shared texture, not to two equal ones.
    EXPECT_EQ(eng::IconTexture(eng::Icon::Star), eng::IconTexture("Star"));
    eng::LogCapture log;
    // An unknown name gives null and logs the name, so callers have to be ready for a missing
    // texture.
    EXPECT_EQ(eng::IconTexture("NoSuchIcon"), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchIcon"));
}

}  // namespace
