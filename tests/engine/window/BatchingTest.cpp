#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "WindowFixture.h"
#include "engine/core/Engine.h"
#include "engine/gl/MeshShape.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Icons.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"

namespace {

// Seen straight down the z axis; 12 units of the scene across the height of the picture.
class BatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::InstallRenderState(world);
        eng::WindowOptions options;
        options.width = 640;
        options.height = 360;
        auto opened = eng::Window::Open(world, options);
        ASSERT_NE(opened, nullptr) << "an offscreen OpenGL 3.3 window should open";
        window = opened.get();
        pending = std::move(opened);
        auto& cam = world.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.SetPosition(glm::vec3(0, 0, -20));
        cam.Add<eng::Camera>().orthographicSize = 6;
    }
    const eng::Image& Frame() {
        if (pending) world.AddSystem(std::move(pending));
        window->CaptureNextFrame();
        world.Step(1 / 60.0f);
        return window->CapturedFrame();
    }
    eng::MeshRenderer& Add(eng::MeshRef mesh, glm::vec3 at, glm::vec3 scale, eng::MaterialRef material) {
        auto& o = world.Create("Box");
        o.SetPosition(at);
        o.SetLocalScale(scale);
        return o.Add<eng::MeshRenderer>(std::move(mesh), std::move(material));
    }

    eng::World world;
    eng::Window* window = nullptr;
    std::unique_ptr<eng::Window> pending;
};

TEST_F(BatchingTest, RenderersSharingAMeshDrawInOneCallEachInItsOwnColourAndPlace) {
    const auto cube = eng::Mesh::Shared(eng::PrimitiveType::Cube);
    const auto red = eng::MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1});
    // Forty cubes on the left share a red material; forty on the right turn blue through their own
    // copies, one of them bleeding; a mirrored one among them keeps its colour and its light.
    for (int i = 0; i < 80; ++i) {
        const bool right = i >= 40;
        const glm::vec3 at((right ? 1.5f : -9.5f) + static_cast<float>(i % 40 % 8) * 1.1f,
                           -4.0f + static_cast<float>(i % 40 / 8) * 1.6f, 0);
        auto& r = Add(cube, at, glm::vec3(i == 41 ? -0.8f : 0.8f, 0.8f, 0.8f), red);
        if (right) r.Material().SetColor({0.1f, 0.2f, 0.9f, 1});
        if (i == 79) r.Material().SetFloat(eng::props::kBloodAmount, 1);
    }
    const Pixels px{Frame()};
    EXPECT_EQ(window->LastStats().meshes, 80);
    EXPECT_LE(window->LastStats().drawCalls, 2) << "one call, and one for the mirrored cube";
    EXPECT_GT(px.Count(Reddish, {0, 0, 320, 360}), 4000);
    EXPECT_EQ(px.Count(Bluish, {0, 0, 320, 360}), 0);
    EXPECT_GT(px.Count(Bluish, {320, 0, 320, 360}), 4000);
    // 30 pixels a unit. The mirrored cube (second on the right's bottom row) lit like its neighbour.
    const glm::ivec3 mirrored = px.At(320 + 78, 300), plain = px.At(320 + 111, 300);
    EXPECT_GT(plain.b, 70);
    EXPECT_NEAR(mirrored.b, plain.b, 6);
    // The bleeding one (top right) has turned from blue to a dark red.
    const glm::ivec3 bleeding = px.At(320 + 276, 108);
    EXPECT_GT(bleeding.r, bleeding.b);
}

TEST_F(BatchingTest, SeeThroughMeshesStillBlendFarToNear) {
    const auto plane = std::make_shared<eng::Mesh>();
    plane->vertices = {{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}};
    plane->indices = {0, 2, 1, 0, 3, 2};
    // The near square is green, the far one red, both half see-through, made in the wrong order.
    Add(plane, {0, 0, -1}, glm::vec3(1), eng::MakeMaterial("Near", {0, 1, 0, 0.5f}));
    Add(plane, {0, 0, 1}, glm::vec3(1), eng::MakeMaterial("Far", {1, 0, 0, 0.5f}));
    const Pixels px{Frame()};
    const glm::ivec3 c = px.At(320, 180);
    EXPECT_GT(c.g, c.r) << "the near one blends over the far one";
    EXPECT_GT(c.r, 20) << "and the far one shows through";
}

TEST_F(BatchingTest, ATexturedSeeThroughMarkShowsItsTexturesShape) {
    const auto plane = std::make_shared<eng::Mesh>();
    plane->vertices = {{-4, -4, 0}, {4, -4, 0}, {4, 4, 0}, {-4, 4, 0}};
    plane->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    plane->indices = {0, 2, 1, 0, 3, 2};
    auto mark = eng::MakeMaterial("Mark", {0.9f, 0.1f, 0.1f, 0.9f});
    mark->SetTexture(eng::props::kMainTex, eng::SoftDotTexture());
    Add(plane, {0, 0, 0}, glm::vec3(1), mark);
    const Pixels px{Frame()};
    EXPECT_TRUE(Reddish(px.At(320, 180))) << "the middle of the dot";
    EXPECT_FALSE(Reddish(px.At(320 - 110, 180 - 110))) << "the square's corner stays clear";
}

TEST_F(BatchingTest, AMeshCentredOffScreenStillShowsWhereItReachesIn) {
    auto& wide = world.Create("Wide");
    wide.SetPosition({14, 0, 0});  // its centre past the right edge, its left end on screen
    wide.SetLocalScale({20, 1, 1});
    wide.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube),
                                eng::MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1}));
    auto& far = world.Create("Far");
    far.SetPosition({40, 0, 0});
    far.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Sphere),
                               eng::MakeMaterial("Blue", {0.1f, 0.2f, 0.9f, 1}));
    const Pixels px{Frame()};
    EXPECT_GT(px.Count(Reddish, {320, 0, 320, 360}), 2000);
    EXPECT_EQ(window->LastStats().drawCalls, 1) << "the sphere far off screen is not drawn";
}

TEST_F(BatchingTest, ShadowsDarkenTheGroundUnderTheirObjectsInOneCall) {
    // The camera looks down on a grey floor; two figures' shadows lie on it.
    auto& cam = *world.FindAllWithTag("MainCamera").front();
    cam.SetPosition({0, 20, 0});
    cam.SetRotation(glm::quatLookAtLH(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
    Add(eng::Mesh::Shared(eng::PrimitiveType::Plane), {0, 0, 0}, glm::vec3(3),
        eng::MakeMaterial("Floor", {0.6f, 0.6f, 0.6f, 1}));
    for (const float x : {-4.0f, 4.0f}) {
        auto& figure = world.Create("Figure");
        figure.SetPosition({x, 0, 0});
        auto& shadow = figure.Add<eng::BlobShadow>();
        shadow.radius = 1.5f;
        shadow.strength = 0.8f;
        shadow.groundY = 0.05f;
    }
    const eng::Image& img = Frame();
    const Pixels px{img};
    EXPECT_EQ(window->LastStats().drawCalls, 2) << "the floor, then both shadows";
    const auto brightness = [&](int x, int y) {
        const glm::ivec3 c = px.At(x, y);
        return c.r + c.g + c.b;
    };
    const int open = brightness(320, 180);
    for (const int x : {320 - 120, 320 + 120}) {
        int darkest = open;
        for (int dx = -30; dx <= 30; dx += 3)
            for (int dy = -30; dy <= 30; dy += 3)
                darkest = std::min(darkest, brightness(x + dx, 180 + dy));
        EXPECT_LT(darkest, open * 2 / 3) << "under the figure at " << x;
    }
}

// A faceted model goes to the GPU on shared corners and is lit by the face under each pixel: it
// must look as it does lit by its own normals, turned, mirrored and seen from either side.
TEST_F(BatchingTest, FlatMeshesOnSharedCornersLookAsTheyDoWithTheirNormals) {
    const eng::Mesh faceted = eng::Mesh::Primitive(eng::PrimitiveType::Sphere).Faceted();
    ASSERT_TRUE(eng::gl::IsFlatShaded(faceted));
    // The same model with one more triangle, far outside the view, whose corners' normals are not
    // its face's: the whole mesh is then drawn with its normals.
    eng::Mesh withNormals = faceted;
    const auto base = static_cast<std::uint32_t>(withNormals.vertices.size());
    for (const glm::vec3 p : {glm::vec3(900, 0, 0), glm::vec3(901, 0, 0), glm::vec3(900, 1, 0)}) {
        withNormals.vertices.push_back(p);
        withNormals.normals.emplace_back(0, 1, 0);
        withNormals.uv.emplace_back(0, 0);
    }
    withNormals.indices.insert(withNormals.indices.end(), {base, base + 1, base + 2});
    ASSERT_FALSE(eng::gl::IsFlatShaded(withNormals));
    const auto flatRef = std::make_shared<const eng::Mesh>(faceted);
    const auto normalRef = std::make_shared<const eng::Mesh>(withNormals);
    const auto material = eng::MakeMaterial("Stone", {0.8f, 0.7f, 0.5f, 1});
    const glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0.5f)));
    // Top row plain, bottom row mirrored; flat on the left of each pair, with normals on its right.
    for (int row = 0; row < 2; ++row)
        for (int side = 0; side < 2; ++side) {
            const glm::vec3 scale = glm::vec3(row ? -4.0f : 4.0f, 4, 4);
            Add(side ? normalRef : flatRef, {side ? 4.5f : -4.5f, row ? -3.0f : 3.0f, 0}, scale, material)
                .Owner()
                .SetRotation(turn);
        }
    const Pixels px{Frame()};
    // 30 pixels a unit: each sphere about 120 pixels across, its pair 270 pixels to the side.
    int compared = 0, worst = 0;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 320; ++x) {
            const glm::ivec3 flat = px.At(x, y), lit = px.At(x + 270, y);
            const glm::ivec3 d = glm::abs(flat - lit);
            worst = std::max({worst, d.r, d.g, d.b});
            compared += flat != px.At(0, 0);
        }
    EXPECT_GT(compared, 2 * 9000) << "both rows drawn";
    EXPECT_LE(worst, 3) << "the same light on every face";
}

// Faceted models share their corners on the GPU where position, uv and colour agree.
TEST(FlatMeshes, FlatShadedMeshesAreFoundAndWeldOnlyEqualCorners) {
    using eng::PrimitiveType;
    const eng::Mesh sphere = eng::Mesh::Primitive(PrimitiveType::Sphere);
    eng::Mesh bent = sphere.Faceted();
    bent.normals[4] = -bent.normals[4];
    const struct {
        const char* what;
        eng::Mesh mesh;
        bool flat;
    } cases[] = {
        {"a faceted sphere", sphere.Faceted(), true},
        {"the plane (one normal for its flat face)", eng::Mesh::Primitive(PrimitiveType::Plane), true},
        {"a smooth sphere", sphere, false},
        {"a faceted sphere with one normal turned", bent, false},
        {"a mesh without normals",
         [] {
             eng::Mesh m = eng::Mesh::Primitive(PrimitiveType::Cube);
             m.normals.clear();
             return m;
         }(),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::gl::IsFlatShaded(c.mesh), c.flat) << c.what;

    // Without uvs, the faceted sphere's corners weld back to the smooth sphere's distinct points;
    // each triangle keeps its corners in order.
    eng::Mesh plain = sphere.Faceted();
    plain.uv.clear();
    const eng::Mesh welded = eng::gl::Welded(plain);
    EXPECT_TRUE(welded.IsValid());
    EXPECT_TRUE(welded.normals.empty());
    ASSERT_EQ(welded.indices.size(), plain.indices.size());
    for (std::size_t i = 0; i < plain.indices.size(); ++i)
        ASSERT_EQ(welded.vertices[welded.indices[i]], plain.vertices[plain.indices[i]]) << i;
    EXPECT_LT(welded.vertices.size(), plain.vertices.size() / 4);
    // Corners that differ in uv or colour stay apart.
    eng::Mesh seams = plain;
    seams.colors.assign(seams.vertices.size(), glm::vec4(1));
    seams.colors[0] = glm::vec4(1, 0, 0, 1);
    EXPECT_EQ(eng::gl::Welded(seams).vertices.size(), welded.vertices.size() + 1);
    const eng::Mesh textured = eng::gl::Welded(sphere.Faceted());
    EXPECT_GT(textured.vertices.size(), welded.vertices.size()) << "the sphere's uv seam";
    EXPECT_EQ(textured.uv.size(), textured.vertices.size());
}

// Back faces are left out only where nobody can see them: closed meshes wound to face out.
TEST(ClosedMeshes, OnlyClosedOutwardFacingMeshesAreFoundClosed) {
    using eng::PrimitiveType;
    for (const PrimitiveType type :
         {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
        EXPECT_TRUE(eng::gl::IsClosedOutward(eng::Mesh::Primitive(type))) << static_cast<int>(type);
    }
    EXPECT_FALSE(eng::gl::IsClosedOutward(eng::Mesh::Primitive(PrimitiveType::Plane)));
    eng::Mesh inward = eng::Mesh::Primitive(PrimitiveType::Cube);
    for (std::size_t t = 0; t + 2 < inward.indices.size(); t += 3)
        std::swap(inward.indices[t + 1], inward.indices[t + 2]);
    EXPECT_FALSE(eng::gl::IsClosedOutward(inward)) << "wound to face in";
    eng::Mesh open = eng::Mesh::Primitive(PrimitiveType::Cube);
    open.indices.resize(open.indices.size() - 6);
    EXPECT_FALSE(eng::gl::IsClosedOutward(open)) << "a face missing";
}

// A renderer with a coarse mesh draws it while its mesh's sphere is smaller on screen than the
// threshold, and its own mesh from there up: at a larger scale, or at the same scale in a larger
// window. Seen as in the fixture, 12 units across the window's height.
TEST(CoarseMeshes, TheCoarseMeshIsDrawnOnlyWhileTheMeshIsSmallerOnScreenThanTheThreshold) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto fine = eng::Mesh::Shared(eng::PrimitiveType::Sphere);
    const auto coarse = eng::Mesh::Shared(eng::PrimitiveType::Cube);
    const long fineTriangles = static_cast<long>(fine->indices.size() / 3);
    // The sphere's bounds are a unit cube, so its sphere is sqrt(3) units across at scale 1: about
    // 52 pixels in a window 360 pixels tall.
    const float threshold = std::sqrt(3.0f) * 360 / 12;
    const struct {
        int height;
        float scale;
        bool coarse;
    } cases[] = {{360, 0.9f, true}, {360, 1.1f, false}, {720, 0.9f, false}, {720, 0.45f, true}};
    for (const auto& c : cases) {
        eng::World world;
        eng::InstallRenderState(world);
        eng::WindowOptions options;
        options.width = c.height * 16 / 9;
        options.height = c.height;
        auto window = eng::Window::Open(world, options);
        ASSERT_NE(window, nullptr);
        eng::Window& w = *window;
        world.AddSystem(std::move(window));
        auto& cam = world.Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.SetPosition(glm::vec3(0, 0, -20));
        cam.Add<eng::Camera>().orthographicSize = 6;
        auto& o = world.Create("Ball");
        o.SetLocalScale(glm::vec3(c.scale));
        o.Add<eng::MeshRenderer>(fine, eng::MakeMaterial("Red", {0.9f, 0.1f, 0.1f, 1}))
            .SetCoarseMesh(coarse, threshold);
        world.Step(1 / 60.0f);
        const eng::RenderStats& stats = w.LastStats();
        EXPECT_EQ(stats.meshes, 1);
        EXPECT_EQ(stats.coarseMeshes, c.coarse ? 1 : 0) << c.height << " " << c.scale;
        EXPECT_EQ(stats.triangles, c.coarse ? 12 : fineTriangles) << c.height << " " << c.scale;
    }
}

}  // namespace
