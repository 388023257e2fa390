/*
 * Builds the displays that report the battle's events and hands them to their managers.
 * BuildBattleFeedback places the wave bar, the boss bar column and the banner layer on the page,
 * and makes a separate world object for the floating numbers. Each manager gets a template, from
 * which a bar, banner or number can be made when needed. The template builders wire up what a copy
 * needs to run and, for boss bars and banners, to remove itself.
 */
#include "content/interface/BattleFeedback.h"

#include "content/interface/Elements.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Layout.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBar.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarManager.h"
#include "game/Scripts/Canvas/GameScene/Game/BossHealthBarShield.h"
#include "game/Scripts/Canvas/GameScene/Game/GameMessage.h"
#include "game/Scripts/Canvas/GameScene/Game/GameMessageManager.h"
#include "game/Scripts/Game/WorldCanvas/Billboard.h"
#include "game/Scripts/Game/WorldCanvas/GameWorldCanvasManager.h"
#include "game/Scripts/Game/WorldCanvas/WorldCanvasMessage.h"
#include "game/Scripts/Tweens/ValueTween.h"
#include "game/Scripts/Utils/UtilsDestroy.h"

namespace content {

namespace core = selvane::keldwyn::core;
namespace ui = selvane::keldwyn::ui;

namespace {

constexpr glm::vec4 kBossRed{0.86f, 0.22f, 0.18f, 1};
constexpr glm::vec4 kShieldBlue{0.45f, 0.76f, 1.0f, 1};
constexpr glm::vec4 kWaveOrange{0.95f, 0.58f, 0.18f, 1};
constexpr glm::vec4 kTrail{1, 1, 1, 0.85f};
// World units per canvas unit of a floating number: size 15 reads about half a unit high.
constexpr float kNumberScale = 0.032f;

// The bar's two fills under `o`: the white trail shows what the last hit took, over a dark back.
void Fills(eng::Object& o, ui::SmoothHealthSlider& bar, glm::vec4 fillColour) {
    // The trail is created before the fill so that the fill lies over it. The second bar is made
    // without a back of its own, which would otherwise hide the trail. Boss bars and shield layers
    // share this build.
    eng::World& world = o.GetWorld();
    eng::Object& trail = world.Create("Trail", &o);
    Stretch(trail);
    eng::Object& fill = world.Create("Fill", &o);
    Stretch(fill);
    bar.whiteFill = &Bar(world, trail, kTrail, 1);
    bar.fill = &Bar(world, fill, fillColour, 1, nullptr, false);
}

eng::TemplateRef ShieldTemplate() {
    return eng::MakeTemplate("BossShield", [](eng::Object& root) {
        Place(root, {0, 1}, {0, 0}, {84, 20}, {0, 1});
        Fills(root, root.Add<ui::BossHealthBarShield>(), kShieldBlue);
    });
}

eng::TemplateRef BossBarTemplate() {
    return eng::MakeTemplate("BossHealthBar", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Place(root, {0, 1}, {0, 0}, {470, 72}, {0, 1});
        eng::Object& tag = world.Create("Tag", &root);
        Place(tag, {0, 1}, {0, 0}, {100, 44}, {0, 1});
        Picture(tag, {0.35f, 0.06f, 0.06f, 0.95f});
        Localize(Label(world, tag, "Text", "", 26), {"Battle", "boss", {}});
        eng::Object& health = world.Create("Health", &root);
        Place(health, {0, 1}, {108, 0}, {362, 44}, {0, 1});
        // The script sits on the root although its fills are under "Health". OnEmpty destroys the
        // script's owner, so the tag and the shields go together with the bar.
        auto& bar = root.Add<ui::BossHealthBar>();
        Fills(health, bar, kBossRed);
        eng::Object& shields = world.Create("Shields", &root);
        Place(shields, {0, 1}, {108, -50}, {362, 20}, {0, 1});
        // Four shield layers of 84 with 6 between them take 354 of the 362 units; a fifth would
        // need 444.
        Lay<eng::ui::HorizontalLayoutGroup>(shields, 6);
        bar.shieldParent = &shields;
        bar.pfShield = ShieldTemplate();
        // A fallen boss's bar goes once its trail has run down.
        bar.OnEmpty.AddBound(&bar, [b = &bar] { b->GetWorld().Destroy(b->Owner()); });
    });
}

// Pops in, holds, fades and goes: 2.4 s of game time.
eng::TemplateRef WaveBannerTemplate() {
    return eng::MakeTemplate("WaveMessage", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        Place(root, {0.5f, 0.5f}, {0, 170}, {720, 140});
        auto& group = root.Add<eng::ui::InputGroup>();
        // The banner lies across the middle of the page, so it must let taps through to what is
        // behind it.
        group.blocksRaycasts = false;
        Picture(root, {0.08f, 0.10f, 0.16f, 0.82f});
        eng::Object& edge = world.Create("Edge", &root);
        Place(edge, {0.5f, 0}, {0, 0}, {720, 8}, {0.5f, 0});
        Picture(edge, kGold);
        eng::ui::Text& text = Label(world, root, "Text", "", 76);
        text.color = kGold;
        root.Add<ui::GameMessage>().text = &text;
        PopIn(root, 0.6f, 0.35f);
        // The fade runs from 1.8 to 2.3 s and the object is destroyed at 2.4 s. The three times
        // belong together: a longer hold or fade needs a later destruction, or the banner is cut
        // off while still visible.
        auto& fade = root.Add<core::ValueTween>();
        fade.startValue = 1;
        fade.endValue = 0;
        fade.duration = 0.5f;
        fade.startingDelay = 1.8f;
        fade.startOnAwake = true;
        // Drives the group's alpha, so plate, edge and text fade as one.
        fade.onValueChangedEvent.AddBound(&fade, [g = &group](float a) { g->alpha = a; });
        root.Add<core::UtilsDestroy>().destroyAfterDelay = 2.4f;
    });
}

// A number on a small world canvas that faces the camera, over a dark copy of itself.
eng::TemplateRef DamageNumberTemplate() {
    return eng::MakeTemplate("DamageNumber", [](eng::Object& root) {
        eng::World& world = root.GetWorld();
        root.SetLocalScale(glm::vec3(kNumberScale));
        // At kNumberScale the rect of 160 by 40 measures 5.12 by 1.28 world units.
        root.Add<eng::ui::RectTransform>().sizeDelta = {160, 40};
        root.Add<eng::ui::Canvas>().renderMode = eng::ui::RenderMode::WorldSpace;
        root.Add<Billboard>();
        auto& message = root.Add<WorldCanvasMessage>();
        // Created before the number so that it lies beneath it. The offset of 1.5 units right and
        // down is 0.048 in the world. The script holds both labels, since both have to show the
        // same text.
        eng::ui::Text& shadow = Label(world, root, "Shadow", "", 15);
        shadow.color = {0, 0, 0, 0.65f};
        shadow.Owner().Get<eng::ui::RectTransform>()->anchoredPosition = {1.5f, -1.5f};
        message.shadow = &shadow;
        message.message = &Label(world, root, "Text", "", 15);
    });
}

}  // namespace

void BuildBattleFeedback(eng::World& world, eng::Object& page) {
    // Top left: the waves' progress, and under it a bar for every boss on the field.
    eng::Object& waves = world.Create("WaveProgress", &page);
    Place(waves, {0, 1}, {30, -24}, {400, 40}, {0, 1});
    eng::ui::Slider& progress = Bar(world, waves, kWaveOrange, 1);
    Localize(Label(world, waves, "Title", "", 26), {"Battle", "waves", {}});
    eng::Object& bosses = world.Create("BossBars", &page);
    // Starts 16 units under the wave bar, which ends at -64. Five boss bars of 72 with 10 between
    // them fill the 400 units exactly.
    Place(bosses, {0, 1}, {30, -80}, {470, 400}, {0, 1});
    Lay<eng::ui::VerticalLayoutGroup>(bosses, 10);
    auto& bars = bosses.Add<ui::BossHealthBarManager>();
    bars.waveSlider = &progress;
    bars.pfHealthBar = BossBarTemplate();

    eng::Object& banners = world.Create("GameMessages", &page);
    Stretch(banners);
    auto& messages = banners.Add<ui::GameMessageManager>();
    messages.pfWaveMessage = WaveBannerTemplate();
    messages.newWaveLS = {"Battle", "newWave", {}};

    // Created without a parent, so the numbers live in the world and not under the battle page.
    auto& numbers = world.Create("GameWorldCanvas").Add<GameWorldCanvasManager>();
    // The names must match the project's layers: these two select soldiers and structures.
    numbers.layerMask = eng::LayerMask::GetMask("Entity", "Structure");
    numbers.pfMessage = DamageNumberTemplate();
}

}  // namespace content
