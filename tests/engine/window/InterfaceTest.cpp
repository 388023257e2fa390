/*
 * Opens a real SDL window with an offscreen driver, draws an interface tree through it, and judges
 * the result by counting coloured pixels in captured frames or by pushing SDL events and reading
 * what the input model and buttons report. Each test calls Open first, which fills the world and
 * the raw pointers the other helpers rely on. Element and Picture then build the tree, Capture
 * steps the world and returns a frame, and ImageRect says where an element should appear in it.
 * Nothing happens between calls to World::Step: events pushed to SDL wait in its queue until the
 * next one.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceDrawing.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "engine/window/Window.h"

namespace {

namespace ui = eng::ui;

// A window with the input model and the interface installed after it, as the game does, and a
// screen canvas that scales a 1920 x 1080 layout to the window.
class InterfaceWindow : public ::testing::Test {
protected:
    // A failed ASSERT here returns from Open alone, not from the test that called it. That is why
    // each test wraps the call in ASSERT_NO_FATAL_FAILURE; without it the test would go on with
    // null pointers.
    void Open(glm::ivec2 size) {
        // The last argument 0 keeps a driver already set in the environment, so the tests can be
        // run in a visible window without changing the code.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::InstallRenderState(world);
        eng::WindowOptions options;
        options.width = size.x;
        options.height = size.y;
        auto w = eng::Window::Open(world, options);
        ASSERT_NE(w, nullptr) << "an offscreen OpenGL 3.3 window should open";
        // The world takes ownership of the window; this pointer and the ones below it only borrow,
        // and are valid as long as the world member lives.
        window = &world.AddSystem(std::move(w));
        input = &eng::Input::Install(world);
        events = &ui::EventSystem::Install(world);
        eng::ConnectInterface(world);
        canvas = &world.Create("Canvas");
        canvas->Add<ui::RectTransform>();
        canvas->Add<ui::Canvas>();
        auto& scaler = canvas->Add<ui::CanvasScaler>();
        // With this mode the canvas keeps its 1920 x 1080 units, and a 960 x 540 window shows one
        // unit as half a pixel.
        scaler.uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
        // Drain what SDL queued while the window opened.
        world.Step(1 / 60.0f);
    }
    // The text measure is set through a free function and not through the world, so it would
    // outlast this fixture. GoogleTest runs TearDown before it destroys the members, so the hook
    // is cleared while the world still exists.
    void TearDown() override { ui::SetTextMeasure(nullptr); }

    // An element placed by its lower-left corner, in the canvas's 1920 x 1080 units.
    eng::Object& Element(eng::Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
        auto& o = world.Create(name, &parent);
        auto& rt = o.Add<ui::RectTransform>();
        // With both anchors and the pivot at the parent's lower-left corner, anchoredPosition is
        // the plain offset between the two corners and sizeDelta is the plain size.
        rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0);
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return o;
    }
    ui::Image& Picture(eng::Object& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                       glm::vec4 color) {
        auto& image = Element(parent, name, at, size).Add<ui::Image>();
        image.color = color;
        return image;
    }
    // An element's screen rectangle as image pixels (rows from the top).
    eng::Rect2D ImageRect(const ui::RectTransform& rt) const {
        // ScreenRect counts y from the bottom and images count rows from the top, so the top edge
        // becomes h - y - height. In a 540-pixel window a rectangle at y 50 that is 50 high starts
        // at image row 540 - 50 - 50 = 440.
        const ui::Rect r = rt.ScreenRect();
        const float h = static_cast<float>(window->DrawableSize().y);
        return {r.x, h - r.y - r.height, r.width, r.height};
    }
    // Steps twice: the first step gives newly created objects one whole frame, and only the second
    // is captured. The result is a reference to the window's image, and a Pixels made from it
    // holds a reference too, so neither should be used after a later capture.
    const eng::Image& Capture() {
        world.Step(1 / 60.0f);
        window->CaptureNextFrame();
        world.Step(1 / 60.0f);
        return window->CapturedFrame();
    }

    eng::World world;
    eng::Window* window = nullptr;
    eng::Input* input = nullptr;
    ui::EventSystem* events = nullptr;
    eng::Object* canvas = nullptr;
};

// The window is exactly half the layout's size, so canvas coordinates halve into whole pixels and
// many checks below can ask for exact counts. World boxes, a world-space canvas and screen
// elements share one frame, placed so that the regions counted do not disturb each other.
TEST_F(InterfaceWindow, DrawsTheInterfaceTreeOverTheWorld) {
    ASSERT_NO_FATAL_FAILURE(Open({960, 540}));
    auto& cameraObj = world.Create("Main Camera");
    cameraObj.SetTag("MainCamera");
    cameraObj.SetPosition(glm::vec3(0, 20, -20));
    // The camera stands 20 up and 20 back and looks at the origin. The rotation is kept because
    // the bar's canvas uses the same one to face the camera squarely.
    const glm::quat look = glm::quatLookAtLH(glm::normalize(glm::vec3(0, -20, 20)), glm::vec3(0, 1, 0));
    cameraObj.SetRotation(look);
    auto& camera = cameraObj.Add<eng::Camera>();
    camera.orthographicSize = 6;
    world.Create("Ground").Add<eng::MeshRenderer>(
        eng::Mesh::Shared(eng::PrimitiveType::Plane),
        eng::MakeMaterial("Ground", glm::vec4(0.35f, 0.5f, 0.3f, 1)));
    for (const auto& [name, x, color] : {std::tuple("Human", -3.0f, glm::vec4(0.9f, 0.1f, 0.1f, 1)),
                                         std::tuple("Orc", 3.0f, glm::vec4(0.1f, 0.2f, 0.9f, 1))}) {
        auto& box = world.Create(name);
        box.SetPosition(glm::vec3(x, 1, 0));
        box.SetLocalScale(glm::vec3(2));
        box.Add<eng::MeshRenderer>(eng::Mesh::Shared(eng::PrimitiveType::Cube),
                                   eng::MakeMaterial(name, color));
    }
    // A health bar over the orc, on a world-space canvas facing the camera.
    auto& barCanvas = world.Create("Bar");
    barCanvas.SetPosition(glm::vec3(3, 3.5f, 0));
    barCanvas.SetRotation(look);
    barCanvas.Add<ui::RectTransform>().sizeDelta = {2.4f, 0.4f};
    barCanvas.Add<ui::Canvas>().renderMode = ui::RenderMode::WorldSpace;
    auto& bar = Picture(barCanvas, "Fill", {0, 0}, {0, 0}, {0, 1, 1, 1});
    // The zero position and size given to Picture are only placeholders; Stretch fits the fill to
    // its 2.4 x 0.4 canvas.
    bar.Owner().Get<ui::RectTransform>()->Stretch();

    // The panel has the same rectangle as the title and is created before it, so the text appears
    // on top of a dark ground where light pixels are easy to tell apart.
    Picture(*canvas, "Panel", {560, 900}, {800, 120}, {0.05f, 0.05f, 0.1f, 0.9f});
    auto& title = Element(*canvas, "Title", {560, 900}, {800, 120}).Add<ui::Text>();
    title.text = "VICTORY <color=#FFFF00>+250</color> gold";
    title.fontSize = 64;
    title.alignment = eng::ui::TextAnchor::MiddleCenter;
    auto& half = Picture(*canvas, "Half", {760, 100}, {400, 100}, {0, 1, 0, 1});
    half.type = ui::ImageType::Filled;
    half.fillAmount = 0.5f;
    // The 10 x 10 size is deliberately wrong, so the width check further down passes only if
    // SetNativeSize replaced it with the sprite's own size.
    auto& coin = Picture(*canvas, "Coin", {1700, 860}, {10, 10}, glm::vec4(1));
    coin.sprite = "GoldCoin";
    EXPECT_TRUE(coin.SetNativeSize());
    auto& rounded = Picture(*canvas, "Rounded", {1250, 60}, {200, 200}, {1, 0.5f, 0, 1});
    rounded.cornerRadius = 60;
    // A mask cuts a larger child to its own rectangle.
    auto& mask = Element(*canvas, "Mask", {1500, 500}, {200, 200});
    mask.Add<ui::RectMask>();
    // The child reaches 100 units, or 50 pixels, beyond the mask on every side. The check looks 40
    // pixels around the mask, so a child that was not cut would be seen there.
    Picture(mask, "Big", {-100, -100}, {400, 400}, {1, 0.5f, 0, 1});

    // One radial fill and the quarters of its square it should cover. The amounts are multiples of
    // a quarter turn, so each quarter is either wholly filled or wholly empty.
    struct Radial {
        int origin;
        bool clockwise;
        float amount;
        std::array<bool, 4> quarters;  // upper right, lower right, lower left, upper left
    };
    const Radial radials[] = {
        {0, true, 0.25f, {false, false, true, false}},  // from the bottom, towards the left
        {1, false, 0.5f, {true, false, false, true}},   // from the right, up over the top
        {2, true, 0.25f, {true, false, false, false}},  // from the top, towards the right
        {3, true, 0.75f, {true, true, false, true}},    // from the left, round to the bottom
    };
    // The images are remembered so that their rectangles can be read after the capture, once the
    // layout has been worked out. Index i here matches index i in radials.
    std::vector<ui::Image*> radialImages;
    for (std::size_t i = 0; i < std::size(radials); ++i) {
        auto& r =
            Picture(*canvas, "Radial" + std::to_string(i), {100 + 250.0f * i, 400}, {200, 200}, {1, 0, 1, 1});
        r.type = ui::ImageType::Filled;
        r.fillMethod = ui::FillMethod::Radial360;
        r.fillOrigin = radials[i].origin;
        r.fillClockwise = radials[i].clockwise;
        r.fillAmount = radials[i].amount;
        radialImages.push_back(&r);
    }

    const eng::Image& img = Capture();
    ASSERT_EQ(img.width, 960);
    ASSERT_EQ(img.height, 540);
    // The picture is written before the pixel checks, so it is there to compare when one of them
    // fails.
    const auto path = std::filesystem::temp_directory_path() / "keldwyn_interface_test.png";
    ASSERT_TRUE(eng::WritePng(path.string(), img));  // kept, to look at
    const Pixels px{img};

    EXPECT_GT(px.Count(Reddish, {0, 0, 480, 540}), 2000);
    EXPECT_GT(px.Count(Bluish, {480, 0, 480, 540}), 2000);

    const eng::Rect2D titleRect = ImageRect(*title.Owner().Get<ui::RectTransform>());
    EXPECT_GT(px.Count(Yellow, titleRect), 150) << "the tagged run in its colour";
    EXPECT_GT(px.Count(White, titleRect), 300) << "the rest in the text's colour";
    // Centred: as much text left of the middle as right of it.
    const eng::Rect2D leftHalf{titleRect.x, titleRect.y, titleRect.width / 2, titleRect.height};
    const eng::Rect2D rightHalf{titleRect.x + titleRect.width / 2, titleRect.y, titleRect.width / 2,
                                titleRect.height};
    const auto lit = [](glm::ivec3 c) { return White(c) || Yellow(c); };
    // Glyph shapes differ between the two halves, so the counts may differ by up to a quarter of
    // all lit pixels. Text aligned to one side would miss by far more.
    EXPECT_NEAR(px.Count(lit, leftHalf), px.Count(lit, rightHalf), px.Count(lit, titleRect) * 0.25);

    const eng::Rect2D halfRect = ImageRect(*half.Owner().Get<ui::RectTransform>());
    // Both regions stay 4 pixels away from the edges and from the fill boundary, where blending
    // could give mixed colours. The half bar is 200 x 50 pixels, so each region is 92 x 42 and the
    // filled one must hold 3864 green pixels.
    const eng::Rect2D filled{halfRect.x + 4, halfRect.y + 4, halfRect.width / 2 - 8, halfRect.height - 8};
    const eng::Rect2D empty{halfRect.x + halfRect.width / 2 + 4, halfRect.y + 4, halfRect.width / 2 - 8,
                            halfRect.height - 8};
    EXPECT_EQ(px.Count(Green, filled), static_cast<int>(filled.width) * static_cast<int>(filled.height));
    EXPECT_EQ(px.Count(Green, empty), 0);

    const eng::Rect2D coinRect = ImageRect(*coin.Owner().Get<ui::RectTransform>());
    EXPECT_FLOAT_EQ(coinRect.width, 64) << "128 native pixels at half scale";
    EXPECT_GT(px.Count([](glm::ivec3 c) { return c.r > 150 && c.g > 100 && c.b < 90; }, coinRect), 1500);

    const eng::Rect2D maskRect = ImageRect(*mask.Get<ui::RectTransform>());
    const eng::Rect2D around{maskRect.x - 40, maskRect.y - 40, maskRect.width + 80, maskRect.height + 80};
    EXPECT_EQ(px.Count(Orange, maskRect), static_cast<int>(maskRect.width * maskRect.height));
    EXPECT_EQ(px.Count(Orange, around), px.Count(Orange, maskRect)) << "nothing outside the mask";

    // Rounded corners: the middle filled, the very corners clear.
    const eng::Rect2D roundedRect = ImageRect(*rounded.Owner().Get<ui::RectTransform>());
    // The square is 100 pixels wide and its radius of 60 units becomes 30 pixels. The middle 40 x
    // 40 is therefore untouched by the corners. An 8 x 8 corner patch comes no closer to the arc's
    // centre than 22 * sqrt(2), about 31 pixels, so it lies fully outside the arc.
    EXPECT_EQ(px.Count(Orange, {roundedRect.x + 30, roundedRect.y + 30, 40, 40}), 1600);
    for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(92, 0), glm::vec2(0, 92), glm::vec2(92, 92)})
        EXPECT_EQ(px.Count(Orange, {roundedRect.x + corner.x, roundedRect.y + corner.y, 8, 8}), 0);

    for (std::size_t i = 0; i < radialImages.size(); ++i) {
        const eng::Rect2D r = ImageRect(*radialImages[i]->Owner().Get<ui::RectTransform>());
        const glm::vec2 c(r.x + r.width / 2, r.y + r.height / 2);
        // Each sample is centred 30 pixels across and 30 pixels up or down from the middle of a
        // 100-pixel square. That keeps its 8 x 8 pixels clear of the quarter boundaries and the
        // outer edge.
        const float d = r.width * 0.3f;
        // Same order as Radial::quarters. Image rows grow downwards, so minus d in y is the upper
        // half.
        const glm::vec2 at[] = {
            {c.x + d, c.y - d}, {c.x + d, c.y + d}, {c.x - d, c.y + d}, {c.x - d, c.y - d}};
        for (int q = 0; q < 4; ++q) {
            const int n = px.Count(Magenta, {at[q].x - 4, at[q].y - 4, 8, 8});
            EXPECT_EQ(n, radials[i].quarters[q] ? 64 : 0) << "radial " << i << ", quarter " << q;
        }
    }

    // The bar sits where the camera puts the canvas's centre, and can be hit there.
    const glm::vec3 centre = camera.WorldToScreenPoint(barCanvas.Position());
    // WorldToScreenPoint counts y from the bottom, so it is flipped for the image. HitTest below
    // takes the point as it is. The 20 x 6 patch must be wholly cyan, hence 120.
    const eng::Rect2D barSpot{centre.x - 10, 540 - centre.y - 3, 20, 6};
    EXPECT_EQ(px.Count(Cyan, barSpot), 120);
    EXPECT_EQ(px.Count(Cyan, {0, 0, 480, 540}), 0);
    const auto hits = events->HitTest(glm::vec2(centre));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().graphic, &bar);
}

// Where a region's light pixels are: their top and bottom rows, and how far right the ink of
// their top quarter sits from that of their bottom quarter (an upright letter leans by 0).
struct Ink {
    // Rows are inclusive, so the height is bottom - top + 1, and the starting values describe zero
    // rows.
    int top = 0, bottom = -1;
    float lean = 0;
    int Height() const { return bottom - top + 1; }
};
// First finds the rows that hold light pixels, then compares the mean x of the top and bottom
// quarters of those rows. The region must lie inside the image, since Pixels::At does not check
// its coordinates.
Ink InkOf(const Pixels& px, const eng::Rect2D& r) {
    Ink ink{static_cast<int>(r.y + r.height), -1, 0};
    const auto lit = [](glm::ivec3 c) { return c.r > 128 && c.g > 128 && c.b > 128; };
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
            if (lit(px.At(x, y))) ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
    // Mean column of the light pixels in rows y0 up to but not including y1, or 0 when those rows
    // have none.
    const auto meanX = [&](int y0, int y1) {
        double sum = 0, n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (lit(px.At(x, y))) sum += x, ++n;
        return n > 0 ? static_cast<float>(sum / n) : 0.0f;
    };
    // At least one row is used, even for ink less than four rows high. With ink in rows 100 to 171
    // the height is 72 and the quarter 18, so rows 100 to 117 are set against rows 154 to 171.
    const int quarter = std::max(1, ink.Height() / 4);
    ink.lean = meanX(ink.top, ink.top + quarter) - meanX(ink.bottom + 1 - quarter, ink.bottom + 1);
    return ink;
}

// At 1920 x 1080 one canvas unit is one pixel, which gives the letters enough rows to measure.
// Each tagged label is compared with an untagged one or with its own other half, so the test does
// not depend on the font's exact metrics.
TEST_F(InterfaceWindow, RichTextRunsDrawSlantedSizedAndColoured) {
    ASSERT_NO_FATAL_FAILURE(Open({1920, 1080}));
    const auto label = [&](const char* name, glm::vec2 at, const char* text) -> ui::Text& {
        auto& t = Element(*canvas, name, at, {500, 300}).Add<ui::Text>();
        t.text = text;
        t.fontSize = 100;
        t.alignment = ui::TextAnchor::MiddleCenter;
        return t;
    };
    const auto rectOf = [&](const ui::Text& t) { return ImageRect(*t.Owner().Get<ui::RectTransform>()); };
    // Letters made of upright strokes keep the mean column equal at top and bottom, so any lean
    // comes from the slant and not from the letter's shape.
    auto& upright = label("Upright", {100, 650}, "IIII");
    auto& slanted = label("Slanted", {700, 650}, "<i>IIII</i>");
    auto& plain = label("Plain", {100, 150}, "H");
    auto& sized = label("Sized", {700, 150}, "<size=200>H</size>");
    auto& coloured = label("Coloured", {1300, 150}, "<color=#00FF00>GG</color> <b>WW</b>");

    const eng::Image& img = Capture();
    const auto path = std::filesystem::temp_directory_path() / "keldwyn_rich_text_test.png";
    ASSERT_TRUE(eng::WritePng(path.string(), img));  // kept, to look at
    const Pixels px{img};

    const Ink up = InkOf(px, rectOf(upright)), italic = InkOf(px, rectOf(slanted));
    ASSERT_GT(up.Height(), 50);
    EXPECT_NEAR(up.lean, 0, 1.5f);
    EXPECT_GT(italic.lean, 5) << "italic leans right";
    EXPECT_NEAR(italic.Height(), up.Height(), 3);

    const Ink small = InkOf(px, rectOf(plain)), big = InkOf(px, rectOf(sized));
    EXPECT_NEAR(static_cast<float>(big.Height()) / small.Height(), 2.0f, 0.15f) << "size=200 beside 100";

    // The green run and the bold white run are centred together, so the gap between them falls
    // near the middle. Splitting there shows that the colour ends at its closing tag.
    const eng::Rect2D mixed = rectOf(coloured);
    const eng::Rect2D left{mixed.x, mixed.y, mixed.width / 2, mixed.height};
    const eng::Rect2D right{mixed.x + mixed.width / 2, mixed.y, mixed.width / 2, mixed.height};
    EXPECT_GT(px.Count(Green, left), 1500);
    EXPECT_EQ(px.Count(Green, right), 0);
    EXPECT_GT(px.Count(White, right), 1500);
}

TEST_F(InterfaceWindow, ScreenCanvasesSpanAWindowOfAnotherShape) {
    // 4:3: the 16:9 layer is letterboxed, but the interface follows the real screen to its corners.
    ASSERT_NO_FATAL_FAILURE(Open({800, 600}));
    // Element pins to the lower left; the anchors and pivot are then moved to the upper left. The
    // offset stays zero, so the square's top-left corner lands on the screen's. A centred 16:9
    // layer would leave 75-pixel bars here, so the square of about 42 pixels would lie wholly in
    // one.
    auto& corner = Element(*canvas, "Corner", {0, 0}, {100, 100});
    auto& rt = *corner.Get<ui::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 1};
    corner.Add<ui::Image>().color = {1, 0, 0, 1};
    int clicks = 0;
    corner.Add<ui::Button>().onClick.Add([&] { ++clicks; });

    const eng::Image& img = Capture();
    const Pixels px{img};
    // The scale is the smaller of 800 / 1920 = 0.417 and 600 / 1080 = 0.556, which makes the side
    // 41.67 pixels. Leaving out the last, partly covered pixel gives a solid 40 x 40 region, and
    // the region after it starts at column 42.
    const float side = 100 * 800 / 1920.0f;  // Expand: the width decides
    EXPECT_EQ(px.Count(Reddish, {0, 0, side - 1, side - 1}),
              static_cast<int>(side - 1) * static_cast<int>(side - 1));
    EXPECT_EQ(px.Count(Reddish, {side + 1, 0, 50, side}), 0);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 10;
    // SDL copies the event into its queue, so the same variable can be changed and pushed again as
    // the release.
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&e);
    world.Step(1 / 60.0f);
    EXPECT_EQ(clicks, 1);
}

// Builds a button event in window points from the top left. A which of SDL_TOUCH_MOUSEID marks a
// mouse event that SDL derived from a touch.
SDL_Event Mouse(Uint32 type, glm::ivec2 at, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = at.x;
    e.button.y = at.y;
    return e;
}

// Builds a touch event. SDL gives finger positions as fractions of the window from its top left,
// not as pixels.
SDL_Event Finger(Uint32 type, glm::vec2 normalised, SDL_FingerID finger = 5) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = normalised.x;
    e.tfinger.y = normalised.y;
    return e;
}

TEST_F(InterfaceWindow, ClicksAndTapsFromSdlEventsPressAButtonOnce) {
    ASSERT_NO_FATAL_FAILURE(Open({960, 540}));
    auto& buttonObj = Element(*canvas, "Button", {1500, 200}, {200, 100});
    buttonObj.Add<ui::Image>();
    int clicks = 0;
    buttonObj.Add<ui::Button>().onClick.Add([&] { ++clicks; });
    // Its centre in window points (origin top left): canvas (1600, 250) at half scale.
    const glm::ivec2 on(800, 540 - 125), away(100, 100);
    const glm::vec2 touch(800 / 960.0f, 415 / 540.0f);
    const Uint32 copied = SDL_TOUCH_MOUSEID;

    // Each inner vector is pushed before one step, and an empty one is a step without input. The
    // click count is the total after all the frames.
    struct Case {
        const char* name;
        std::vector<std::vector<SDL_Event>> frames;
        int clicks;
    };
    const Case cases[] = {
        {"press and release in one frame",
         {{Mouse(SDL_MOUSEBUTTONDOWN, on), Mouse(SDL_MOUSEBUTTONUP, on)}},
         1},
        {"press, then release", {{Mouse(SDL_MOUSEBUTTONDOWN, on)}, {Mouse(SDL_MOUSEBUTTONUP, on)}}, 1},
        {"released away", {{Mouse(SDL_MOUSEBUTTONDOWN, on)}, {Mouse(SDL_MOUSEBUTTONUP, away)}}, 0},
        {"right button",
         {{Mouse(SDL_MOUSEBUTTONDOWN, on, SDL_BUTTON_RIGHT), Mouse(SDL_MOUSEBUTTONUP, on, SDL_BUTTON_RIGHT)}},
         0},
        {"tap, with the mouse events SDL makes from it",
         {{Finger(SDL_FINGERDOWN, touch), Mouse(SDL_MOUSEBUTTONDOWN, on, SDL_BUTTON_LEFT, copied)},
          {Finger(SDL_FINGERUP, touch), Mouse(SDL_MOUSEBUTTONUP, on, SDL_BUTTON_LEFT, copied)},
          {}},
         1},
        {"tap within one frame", {{Finger(SDL_FINGERDOWN, touch), Finger(SDL_FINGERUP, touch)}, {}}, 1},
        {"only SDL's mouse copies of a tap",
         {{Mouse(SDL_MOUSEBUTTONDOWN, on, SDL_BUTTON_LEFT, copied),
           Mouse(SDL_MOUSEBUTTONUP, on, SDL_BUTTON_LEFT, copied)}},
         0},
    };
    for (const Case& c : cases) {
        clicks = 0;
        // The frame is copied because the cases are const and SDL_PushEvent takes a pointer to a
        // non-const event.
        for (auto frame : c.frames) {
            for (SDL_Event& e : frame)
                SDL_PushEvent(&e);
            world.Step(1 / 60.0f);
        }
        // One more step without input gives a late or repeated click time to show, and lets the
        // state settle before the next case.
        world.Step(1 / 60.0f);
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

TEST_F(InterfaceWindow, KeysWheelAndFingersReachTheInputModel) {
    ASSERT_NO_FATAL_FAILURE(Open({960, 540}));
    // Fills in both the scancode and the keycode, as a real key event would, and only queues the
    // event.
    const auto key = [](Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        SDL_PushEvent(&e);
    };
    key(SDL_KEYDOWN, SDL_SCANCODE_W);
    key(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    world.Step(1 / 60.0f);
    EXPECT_TRUE(input->GetKeyDown(eng::Key::W));
    // Up and right together are scaled to length 1, so each part is 1 / sqrt(2) = 0.7071 and
    // diagonal movement is no faster.
    EXPECT_NEAR(input->Move().x, 0.7071f, 1e-3f);
    EXPECT_NEAR(input->Move().y, 0.7071f, 1e-3f);
    key(SDL_KEYUP, SDL_SCANCODE_W);
    world.Step(1 / 60.0f);
    EXPECT_EQ(input->Move(), glm::vec2(1, 0));
    // This release waits in the queue and is handled in the same step as the wheel event below,
    // which is why Move is zero there.
    key(SDL_KEYUP, SDL_SCANCODE_RIGHT);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2;
    wheel.wheel.y = 2;
    SDL_PushEvent(&wheel);
    world.Step(1 / 60.0f);
    EXPECT_EQ(input->Move(), glm::vec2(0));
    EXPECT_EQ(input->MouseScrollDelta(), glm::vec2(0, 2));

    // Two fingers, as a pinch starts: small ids from 0, positions in screen pixels from the bottom.
    for (SDL_Event e :
         {Finger(SDL_FINGERDOWN, {0.25f, 0.25f}, 901), Finger(SDL_FINGERDOWN, {0.75f, 0.75f}, 77)})
        SDL_PushEvent(&e);
    // SDL's finger ids 901 and 77 become 0 and 1 in order of arrival. The first finger is at 0.25
    // * 960 = 240 across and (1 - 0.25) * 540 = 405 from the bottom. These fractions are exact in
    // binary, so the positions can be compared for equality.
    world.Step(1 / 60.0f);
    ASSERT_EQ(input->TouchCount(), 2);
    EXPECT_EQ(input->Touches()[0].fingerId, 0);
    EXPECT_EQ(input->Touches()[0].position, glm::vec2(240, 405));
    EXPECT_EQ(input->Touches()[1].fingerId, 1);
    EXPECT_EQ(input->Touches()[1].position, glm::vec2(720, 135));
    // Moving by 0.125 of the window gives 0.125 * 960 = 120 to the right and 0.125 * 540 = 67.5
    // downwards, which is negative because y grows upwards.
    SDL_Event spread = Finger(SDL_FINGERMOTION, {0.875f, 0.875f}, 77);
    SDL_PushEvent(&spread);
    world.Step(1 / 60.0f);
    EXPECT_EQ(input->Touches()[1].phase, eng::TouchPhase::Moved);
    EXPECT_EQ(input->Touches()[1].deltaPosition, glm::vec2(120, -67.5f));
    for (SDL_Event e :
         {Finger(SDL_FINGERUP, {0.25f, 0.25f}, 901), Finger(SDL_FINGERUP, {0.875f, 0.875f}, 77)})
        SDL_PushEvent(&e);
    world.Step(1 / 60.0f);
    // The count is read one step after the lift, so the test does not say whether a finger is
    // still listed in the frame that ends it.
    world.Step(1 / 60.0f);
    EXPECT_EQ(input->TouchCount(), 0);
    SDL_Event again = Finger(SDL_FINGERDOWN, {0.5f, 0.5f}, 3);
    SDL_PushEvent(&again);
    world.Step(1 / 60.0f);
    ASSERT_EQ(input->TouchCount(), 1);
    EXPECT_EQ(input->Touches()[0].fingerId, 0) << "a lifted finger's id is free again";
    EXPECT_FALSE(input->HasMouse()) << "touches alone bring no mouse pointer";
}

}  // namespace
