/*
 * Follows taps through to a paid tower or a fired skill. A tap focuses a point or a fighting
 * tower, the focus opens a popup on the page, and the popup's close id tells whether the focus
 * ends (0) or passes on to a next popup (1). The fixture installs the services, builds the
 * interface and starts the battle before each test, then clears the focus, which is static and
 * outlives the world. Tests step a frame after a tap or a close before they look at the popup,
 * since the change may settle only then.
 */
#include <gtest/gtest.h>

#include <list>

#include <glm/gtc/quaternion.hpp>

#include "content/interface/TowerInterface.h"
#include "content/templates/TowerTemplates.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/InputGroup.h"
#include "game/Scripts/Canvas/GUIManager.h"
#include "game/Scripts/Canvas/GameScene/Popup/ActionCancel/SkillCancelPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerPopup.h"
#include "game/Scripts/Canvas/GameScene/Popup/NewTower/NewTowerSlot.h"
#include "game/Scripts/Canvas/GameScene/Popup/TowerValidation/TowerValidationPopup.h"
#include "game/Scripts/Canvas/GameScene/Skills/TowerSkillBtn.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Entities/Character/SoldierController.h"
#include "game/Scripts/Game/Entities/Towers/Skills/SoldierBoostSkill.h"
#include "game/Scripts/Game/Entities/Towers/Skills/TargetTowerSkill.h"
#include "game/Scripts/Game/Entities/Towers/TowerClickFocusHandler.h"
#include "game/Scripts/Game/Entities/Towers/UI/TowerWorldCanvas.h"
#include "game/Scripts/Session/GUIAssets.h"
#include "tests/game/screens/ScreenFixture.h"
#include "tests/game/towers/TowerFixture.h"

namespace tower_test {
namespace {

namespace ui = selvane::keldwyn::ui;
using Close = std::vector<int>;

// An aimed skill that only records where it was fired.
class RecordingSkill : public core::TargetTowerSkill {
public:
    std::vector<glm::vec3> fired;
    // Sets the seconds charged so far. The skill is ready once they reach the duration of its
    // SkillSO, and firing brings them back to 0.
    void SetTime(float seconds) { skillTime = seconds; }

protected:
    // Replaces the effect alone, so the aiming, the reach check and the recharge that run are
    // those of the base class.
    void PlayTargetSkill(glm::vec3 position) override { fired.push_back(position); }
};

// With `aimed` the skill waits for a place on the ground; without it, it fires as soon as it is
// activated.
std::shared_ptr<core::SkillSO> Skill(int id, float duration, bool aimed) {
    auto so = std::make_shared<core::SkillSO>();
    so->id = id;
    so->duration = duration;
    so->hasTargetRequired = aimed;
    return so;
}

// A running battle with the battle page's tower interface, a camera straight above the origin (one
// pixel is 1/64 of a world unit) and the ground under it.
class TowerInterface : public Towers {
protected:
    static constexpr glm::vec2 kCentre{960, 540};
    // Follows from the camera in SetUp: half the screen height over half the view height, 540 /
    // 8.4375 = 64. Change orthographicSize and this must change with it.
    static constexpr float kPixelsPerUnit = 64;

    void SetUp() override {
        eng::InstallPhysics(world);
        eng::TweenManager::Install(world);
        input = &eng::Input::Install(world);
        {
            // The inner scope closes the batch before BuildTowerInterface is given the page and
            // the assets created here.
            eng::World::Batch batch(world);
            eng::Object& root = world.Create("Interface");
            root.Add<eng::ui::InputGroup>();
            gui = &root.Add<ui::GUIAssets>();
            eng::Object& pages = world.Create("Pages", &root);
            page = &world.Create("GamePage", &pages).Add<ui::testing::TestPage>();
            root.Add<ui::GUIManager>().pageParent = &pages;
            eng::Object& cam = world.Create("Camera");
            cam.SetTag("MainCamera");
            cam.SetPosition({0, 50, 0});
            // A quarter turn about X swings a view along +Z down to -Y, onto the origin.
            cam.SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
            cam.Add<eng::Camera>().orthographicSize = 8.4375f;
            eng::Object& ground = world.Create("Ground");
            // Aimed skills pick the ground by this layer through their clickLayerMask.
            ground.SetLayer(eng::LayerMask::NameToLayer("Ground"));
            auto& floor = ground.Add<eng::BoxCollider>();
            floor.size = {200, 1, 200};
            // The box is 1 high and centred at -0.5, so its top face lies at y = 0 and hits on it
            // have the height of the towers.
            floor.center = {0, -0.5f, 0};
        }
        content::Definitions defs;
        // The interface knows these two skills by id, 7 and 8. A skill with another id gets no
        // button.
        defs.skills = {{"Aimed", aimed}, {"Horn", horn}};
        content::BuildTowerInterface(world, page->Owner(), *gui, defs);
        AddSpawner(Team::Human, {0, 0, -100});
        KeepOrcsAlive();
        ToRunning();
    }
    // The focus is static: left alone, it would still name an element of this test's world when
    // the next test starts.
    void TearDown() override { core::TowerClickFocusHandler::ResetFocus(); }

    // A point that a tap focuses, as the battlefield places them.
    core::ConstructionPoint& TappablePoint(Team team, glm::vec3 at = {0, 0, 0}) {
        core::ConstructionPoint& point = AddPoint(team, at);
        // Tap raises its click on this handler, and AddFocusOnTap turns the click into a focus. A
        // point from plain AddPoint has neither.
        point.Owner().Add<core::ClickHandler>();
        content::AddFocusOnTap(point.Owner(), point);
        return point;
    }
    // A fighting tower of the side, with the skill and the upgrades given, that a tap focuses.
    core::TowerStateController& FightingTower(Team team, std::function<void(eng::Object&)> skill,
                                              std::vector<core::TowerAsset> upgrades = {},
                                              std::shared_ptr<const core::TowerSO> so = TowerDef(100)) {
        // The handler sits on the fighting state's object, so tests tap NormalState's owner and
        // not the tower's root.
        const eng::TemplateRef pf = TowerTemplate(so, std::move(upgrades), [skill](eng::Object& normal) {
            normal.Add<core::ClickHandler>();
            content::AddFocusOnTap(normal, *normal.Get<core::TowerNormalController>());
            if (skill) skill(normal);
        });
        eng::Object& place = world.Create("Place");
        // The two sides have different types, so one is cast to the shared base to give the
        // conditional a common type.
        core::PlayerManager& side = team == Team::Orc ? static_cast<core::PlayerManager&>(*orc) : *human;
        core::TowerStateController* tower = side.CreateTowerFromPf(place, *pf);
        // Jumps over the twelve seconds of building. The frame after it lets the fighting state
        // start, which also charges its skill.
        tower->ChangeState(Phase::Normal);
        Frames(1);
        return *tower;
    }
    // Raises the click on the element directly, with no pointer, camera or collider involved.
    // TapGround takes the whole way through the input.
    static void Tap(eng::Object& element) { element.Get<core::ClickHandler>()->TriggerClick(); }
    // A tap on the ground `x` world units right of the origin.
    void TapGround(float x) {
        // For x = 5 the pointer goes to pixel 960 + 5 * 64 = 1280. Press and release are both fed
        // before the frame runs, so it sees a complete tap.
        input->FeedMousePosition(kCentre + glm::vec2(x * kPixelsPerUnit, 0));
        input->FeedMouseButton(eng::MouseButton::Left, true);
        input->FeedMouseButton(eng::MouseButton::Left, false);
        Frames(1);
    }
    // Gives null when there is no popup, when it is already being destroyed, or when it is of
    // another kind. Asking for ui::Popup itself therefore tells whether any popup is open.
    template <class T>
    T* Current() const {
        ui::Popup* popup = page->CurrentPopup();
        return popup && !popup->Owner().IsDestroying() ? popup->Owner().Get<T>() : nullptr;
    }
    // Watches the close ids of the popup.
    Close& Watch(ui::Popup& popup) {
        // The listener keeps a pointer to this entry and the caller a reference, so `closes` is a
        // list: growing a vector would move the earlier entries and leave both dangling.
        closes.emplace_back();
        popup.OnClose().Add([c = &closes.back()](int id) { c->push_back(id); });
        return closes.back();
    }
    // Markers standing, by their tag.
    std::size_t Count(const char* tag) const {
        std::size_t n = 0;
        // A destroyed object can still be found until the world removes it, so those on their way
        // out are not counted.
        for (eng::Object* o : world.FindAllWithTag(tag))
            n += o->IsDestroying() ? 0 : 1;
        return n;
    }

    std::shared_ptr<core::SkillSO> aimed = Skill(7, 1, true);
    std::shared_ptr<core::SkillSO> horn = Skill(8, 20, false);
    eng::Input* input = nullptr;
    ui::GUIAssets* gui = nullptr;
    ui::testing::TestPage* page = nullptr;
    std::list<Close> closes;
};

// Three points share one focus. The enemy's can be tapped but must never take it.
TEST_F(TowerInterface, ATapFocusesOneOwnElementAtATimeAndOpensItsPopup) {
    core::ConstructionPoint& first = TappablePoint(Team::Human, {-10, 0, 0});
    core::ConstructionPoint& second = TappablePoint(Team::Human, {10, 0, 0});
    core::ConstructionPoint& enemy = TappablePoint(Team::Orc, {0, 0, 10});
    int focused = 0;
    for (auto* p : {&first, &second, &enemy})
        p->Get<core::TowerClickFocusHandler>()->OnFocusEvent.Add([&] { ++focused; });
    Frames(1);

    struct Case {
        const char* what;
        core::ConstructionPoint* tapped;
        bool blocked;
        core::ConstructionPoint* focus;
        int events;
    };
    // The order matters, as each case starts from the focus the one before left. Tapping the
    // focused point again still raises the handler's event, hence 2, while the enemy point and the
    // blocked tap leave the count at 3 and the second point focused.
    const Case cases[] = {
        {"own point", &first, false, &first, 1},
        {"the focused point again", &first, false, &first, 2},
        {"another own point", &second, false, &second, 3},
        {"an enemy point", &enemy, false, &second, 3},
        {"while world taps are blocked", &first, true, &second, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->BlockWorldClick = c.blocked;
        Tap(c.tapped->Owner());
        Frames(1);
        EXPECT_EQ(core::TowerClickFocusHandler::CurrentFocusElement(), &c.focus->Owner());
        EXPECT_EQ(focused, c.events);
        for (auto* p : {&first, &second, &enemy})
            EXPECT_EQ(p->IsFocus(), p == c.focus);
        // After a refused tap too the popup must still be there and belong to the point that kept
        // the focus.
        auto* popup = Current<ui::NewTowerPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->TowerBrain(), c.focus);
    }
    manager->BlockWorldClick = false;
    // The match's end lets go of the focus, and the popup closes with it.
    core::TowerClickFocusHandler::ResetFocus();
    Frames(1);
    EXPECT_FALSE(second.IsFocus());
    EXPECT_EQ(core::TowerClickFocusHandler::CurrentFocusElement(), nullptr);
    EXPECT_EQ(Current<ui::NewTowerPopup>(), nullptr);
}

TEST_F(TowerInterface, TheBuildPopupLaysItsChoicesOutByTheirNumberWithTheirPrices) {
    struct Case {
        std::size_t choices;
        eng::ui::GridLayoutGroup::Constraint constraint;
        glm::vec2 spacing;
    };
    using C = eng::ui::GridLayoutGroup::Constraint;
    const Case cases[] = {{1, C::FixedRowCount, {100, 250}},
                          {2, C::FixedColumnCount, {200, 150}},
                          {3, C::FixedColumnCount, {100, 150}}};
    // The prices are 60, 70 and 80, so with about 70 elixir the first two stay white and the third
    // turns red.
    elixir->SetCurrentValue(70);
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choices << " choices");
        // Each round offers only its own choices, on a new point at x = 10, 20 or 30. Tapping that
        // point moves the focus, so the popup is laid out afresh.
        assets->towerList.clear();
        for (std::size_t i = 0; i < c.choices; ++i)
            assets->towerList.push_back(
                TowerAssetOf(TowerDef(100 + static_cast<int>(i), 60 + 10 * static_cast<int>(i))));
        core::ConstructionPoint& point = TappablePoint(Team::Human, {x += 10, 0, 0});
        Frames(1);
        Tap(point.Owner());
        Frames(1);
        auto* popup = Current<ui::NewTowerPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->grid->constraint, c.constraint);
        EXPECT_EQ(popup->grid->spacing, c.spacing);
        const auto slots = popup->Owner().GetAllInChildren<ui::NewTowerSlot>();
        ASSERT_EQ(slots.size(), c.choices);
        // White while affordable, red once the price is above the elixir.
        for (std::size_t i = 0; i < c.choices; ++i) {
            EXPECT_EQ(slots[i]->costText->text, std::to_string(60 + 10 * i));
            EXPECT_EQ(slots[i]->costText->color, i < 2 ? glm::vec4(1) : glm::vec4(1, 0, 0, 1));
            EXPECT_FALSE(slots[i]->upgradeIcon->IsShown());
        }
        // No skill on a point: no skill section.
        EXPECT_FALSE(popup->skillSection->IsShown());
    }
}

TEST_F(TowerInterface, AChoiceAsksForConfirmationWhichPaysWhileCancelAndPlainClosesEndTheFocus) {
    const auto so = TowerDef(100, 60);
    assets->towerList.push_back(TowerAssetOf(so));
    core::ConstructionPoint& point = TappablePoint(Team::Human);
    int previewed = 0;
    // Compares addresses, so a preview counts only when it receives the very definition behind the
    // chosen slot.
    point.OnUpgradeActive().Add([&](const core::TowerSO& chosen) { previewed += &chosen == so.get(); });
    Frames(1);
    // Ten short of the price of 60, so the first press on the slot must be refused.
    elixir->SetCurrentValue(50);

    // Closed plainly (id 0): the point loses the focus.
    Tap(point.Owner());
    Frames(1);
    auto* build = Current<ui::NewTowerPopup>();
    ASSERT_NE(build, nullptr);
    // Has to be attached before Close, or the id would be missed.
    Close& plain = Watch(*build);
    build->Close();
    Frames(1);
    EXPECT_EQ(plain, Close{0});
    EXPECT_FALSE(point.IsFocus());

    // A choice that cannot be paid does nothing; once affordable it closes with id 1 (the point
    // keeps its focus), shows the ghost and asks.
    Tap(point.Owner());
    Frames(1);
    build = Current<ui::NewTowerPopup>();
    ASSERT_NE(build, nullptr);
    // The second tap opened a new popup, so the earlier watch tells nothing about this one.
    Close& chosen = Watch(*build);
    ui::NewTowerSlot* slot = build->Owner().GetInChildren<ui::NewTowerSlot>();
    slot->OnClick();
    Frames(1);
    EXPECT_TRUE(chosen.empty());
    elixir->SetCurrentValue(100);
    // The slot is pressed again in the same popup, which has stayed open, after a frame with the
    // new amount.
    Frames(1);
    slot->OnClick();
    Frames(1);
    EXPECT_EQ(chosen, Close{1});
    EXPECT_TRUE(point.IsFocus());
    EXPECT_EQ(previewed, 1);
    auto* validation = Current<core::TowerValidationPopup>();
    ASSERT_NE(validation, nullptr);
    EXPECT_EQ(validation->TowerSO(), so.get());

    // Cancelled: the preview ends, nothing is paid.
    validation->CancelBtnClicked();
    Frames(1);
    EXPECT_FALSE(point.IsFocus());
    // The elixir goes on growing while frames run, so the amount is compared with a margin.
    EXPECT_NEAR(elixir->CurrentValue(), 100, 1);
    EXPECT_TRUE(human->GetAllTowers().empty());

    // Confirmed: paid and built.
    Tap(point.Owner());
    Frames(1);
    Current<ui::NewTowerPopup>()->Owner().GetInChildren<ui::NewTowerSlot>()->OnClick();
    Frames(1);
    Current<core::TowerValidationPopup>()->ValidateBtnClicked();
    Frames(1);
    // 100 less the price of 60 leaves 40, with room for what was gained in the meantime.
    EXPECT_NEAR(elixir->CurrentValue(), 40, 2);
    ASSERT_EQ(human->GetAllTowers().size(), 1u);
    EXPECT_EQ(Current<ui::Popup>(), nullptr);
}

// The tower dies between the choice and the answer. The open question must close by itself, and
// the upgrade must not be charged.
TEST_F(TowerInterface, ATowerDestroyedWhileItsQuestionIsOpenClosesItUntouched) {
    const auto branch = TowerDef(110, 50, 1);
    core::TowerStateController& tower = FightingTower(Team::Human, nullptr, {TowerAssetOf(branch)});
    elixir->SetCurrentValue(200);
    Tap(tower.NormalState()->Owner());
    Frames(1);
    auto* build = Current<ui::NewTowerPopup>();
    ASSERT_NE(build, nullptr);
    const auto slots = build->Owner().GetAllInChildren<ui::NewTowerSlot>();
    // The popup of a fighting tower offers its own upgrades, here the single branch, and not the
    // battle's tower list.
    ASSERT_EQ(slots.size(), 1u);
    slots[0]->OnClick();
    Frames(1);
    auto* validation = Current<core::TowerValidationPopup>();
    ASSERT_NE(validation, nullptr);
    Close& closed = Watch(*validation);
    Kill(tower.NormalState()->Owner());
    Frames(2);
    // Closed with id 0, the same as a plain close, so nobody takes it for a confirmation.
    EXPECT_EQ(closed, Close{0});
    EXPECT_EQ(Current<ui::Popup>(), nullptr);
    EXPECT_EQ(tower.CurrentState(), Phase::Destroyed);
    // The branch costs 50, so a payment would show far outside the margin of 1.
    EXPECT_NEAR(elixir->CurrentValue(), 200, 1);
}

TEST_F(TowerInterface, AChargedSkillFiresAsThePopupOpens) {
    // Instant: fired, and the popup closes with id 0, unfocusing the tower.
    core::TowerStateController& horned = FightingTower(
        Team::Human, [this](eng::Object& n) { n.Add<core::SoldierBoostSkill>().skillSO = horn; });
    int horns = 0;
    static_cast<core::SoldierBoostSkill*>(horned.GetSkill())->OnSkillActivatedEvent.Add([&] { ++horns; });
    // The horn takes 20 seconds to recharge but is full as soon as its fighting state is shown, so
    // no time has to pass first.
    ASSERT_TRUE(horned.GetSkill()->HasSkillUnlocked());
    Tap(horned.NormalState()->Owner());
    // The skill has fired inside the tap itself. Only the closing of the popup needs the frame
    // that follows.
    EXPECT_EQ(horns, 1);
    EXPECT_FALSE(horned.GetSkill()->HasSkillUnlocked());
    Frames(1);
    EXPECT_EQ(Current<ui::Popup>(), nullptr);
    EXPECT_FALSE(horned.NormalState()->IsFocus());

    // Aimed: the popup gives way (id 1, the focus stays) to the cancel popup and the tower keeps its focus;
    // the skill waits for its place 0.1 s later. Cancelled, it keeps its charge and the focus ends.
    core::TowerStateController& aimer =
        FightingTower(Team::Human, [this](eng::Object& n) { n.Add<RecordingSkill>().skillSO = aimed; });
    core::TowerSkill& skill = *aimer.GetSkill();
    Tap(aimer.NormalState()->Owner());
    Frames(1);
    auto* cancel = Current<ui::SkillCancelPopup>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_TRUE(aimer.NormalState()->IsFocus());
    // The focus has already passed to the cancel popup, but for the first 0.1 s the skill does not
    // listen yet.
    EXPECT_FALSE(skill.IsActivated());
    Seconds(0.1f);
    EXPECT_TRUE(skill.IsActivated());
    cancel->Cancel();
    Frames(1);
    EXPECT_FALSE(skill.IsActivated());
    // Cancelling spends nothing: only a shot empties the charge, so the player can aim again at
    // once.
    EXPECT_TRUE(skill.HasSkillUnlocked());
    EXPECT_FALSE(aimer.NormalState()->IsFocus());
    EXPECT_EQ(Current<ui::Popup>(), nullptr);
}

TEST_F(TowerInterface, AnAimedSkillFiresOnTapsWithinReachAndMarksTheOthersForFourSeconds) {
    // The tags let Count tell the refusal marker from the one that shows where a shot will land.
    eng::TemplateRef nope = eng::MakeTemplate("Nope", [](eng::Object& o) { o.SetTag("Nope"); });
    eng::TemplateRef warning = eng::MakeTemplate("Warning", [](eng::Object& o) { o.SetTag("Warning"); });
    auto so = TowerDef(100);
    // TowerDef creates the object as non-const, so casting the const away is allowed. It is done
    // before the tower is made from the definition.
    std::const_pointer_cast<core::TowerSO>(so)->minAttackRange = 2;
    std::const_pointer_cast<core::TowerSO>(so)->maxAttackRange = 8;
    core::TowerStateController& tower = FightingTower(
        Team::Human,
        [&](eng::Object& n) {
            auto& s = n.Add<RecordingSkill>();
            s.skillSO = aimed;
            s.clickLayerMask = eng::LayerMask::GetMask({"Ground"});
            s.pfNope = nope;
            s.pfWarning = warning;
        },
        {}, so);
    auto& skill = static_cast<RecordingSkill&>(*tower.GetSkill());
    // A tap released before the waiting starts is no aim.
    TapGround(5);
    EXPECT_TRUE(skill.fired.empty());

    struct Case {
        float x;
        bool fires;
    };
    // Both ends of the reach from 2 to 8 are included: 2 and 8 fire, 1 and 9 do not. The tap at -5
    // shows that the distance counts and not the side.
    const Case cases[] = {{1, false}, {2, true}, {8, true}, {9, false}, {-5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tap at " << c.x);
        // A shot in an earlier round has emptied the charge, so each round fills it again.
        skill.SetTime(aimed->duration);
        skill.fired.clear();
        skill.Activate();
        TapGround(c.x);
        // A shot ends the waiting. A tap out of reach leaves the skill waiting for a better place.
        EXPECT_EQ(skill.IsActivated(), !c.fires);
        EXPECT_EQ(Count("Nope"), c.fires ? 0u : 1u);
        if (c.fires) {
            ASSERT_EQ(skill.fired.size(), 1u);
            // Only the distance is compared, so the result does not depend on which way the
            // screen's x runs in the world.
            EXPECT_NEAR(std::abs(skill.fired[0].x), std::abs(c.x), 1e-3f);
            EXPECT_NEAR(skill.fired[0].z, 0, 1e-3f);
            EXPECT_EQ(Count("Warning"), 1u);
            EXPECT_NEAR(skill.GetSkillTime(), 0, 1e-6f);
            // Cleared by hand so that the next shot again counts exactly one.
            for (eng::Object* o : world.FindAllWithTag("Warning"))
                world.Destroy(*o);
        } else {
            EXPECT_TRUE(skill.fired.empty());
            // The two waits bracket the marker's four seconds: it still stands after about 3.9 s
            // and is gone by 4.1 s.
            Seconds(3.9f);
            EXPECT_EQ(Count("Nope"), 1u);
            Seconds(0.2f);
            EXPECT_EQ(Count("Nope"), 0u);
            // After a miss the skill is still waiting, so it is ended here to let the next round
            // activate it anew.
            skill.Cancel();
        }
        Frames(1);
    }
    // Not charged yet: the tap waits for the charge.
    skill.SetTime(0);
    skill.fired.clear();
    skill.Activate();
    TapGround(5);
    EXPECT_TRUE(skill.fired.empty());
    EXPECT_TRUE(skill.IsActivated());
}

// The three human soldiers cover one already hurried, one at normal speed and one destroyed after
// it was registered. An orc soldier stands by to show that the horn keeps to its own side.
TEST_F(TowerInterface, TheHornHurriesEachLivingHumanSoldierOnce) {
    const auto unit = Unit(1);
    AddHumanSoldier(unit);
    std::vector<core::SoldierController*> soldiers;
    for (int i = 0; i < 3; ++i) {
        eng::Object& object = world.Instantiate(*assets->soldierList.back().pf);
        soldiers.push_back(object.Get<core::SoldierController>());
        human->RegisterSoldier(*soldiers.back());
    }
    eng::Object& orcObject = world.Instantiate(*assets->orcList.front().pf);
    auto* orcSoldier = orcObject.Get<core::SoldierController>();
    orcSoldier->SetTeam(Team::Orc);
    orc->RegisterSoldier(*orcSoldier);
    Frames(1);
    soldiers[0]->ActiveSpeedBoost();  // already hurried
    // The side was told of this soldier and is not told that it is gone, so the horn has to cope
    // with its absence.
    world.Destroy(soldiers[2]->Owner());
    Frames(1);
    core::TowerStateController& tower = FightingTower(
        Team::Human, [this](eng::Object& n) { n.Add<core::SoldierBoostSkill>().skillSO = horn; });
    tower.GetSkill()->Activate();
    // The soldier hurried beforehand also ends at 1.5: a second boost does not add to the first.
    for (int i = 0; i < 2; ++i)
        EXPECT_FLOAT_EQ(soldiers[static_cast<std::size_t>(i)]->GetAttackSpeed(), 1.5f) << "soldier " << i;
    EXPECT_FLOAT_EQ(orcSoldier->GetAttackSpeed(), 1);
    EXPECT_FALSE(tower.GetSkill()->HasSkillUnlocked());
    // Not charged: a second call does nothing.
    int horns = 0;
    static_cast<core::SoldierBoostSkill*>(tower.GetSkill())->OnSkillActivatedEvent.Add([&] { ++horns; });
    tower.GetSkill()->Activate();
    EXPECT_EQ(horns, 0);
}

TEST_F(TowerInterface, TheSkillButtonShowsTheTimeLeftAndPulsesOnceCharged) {
    EXPECT_EQ(core::TowerSkillBtn::FormatTimeLeft(12.34f), "12.3");
    // This is a new SkillSO and not the fixture's `horn`, but it carries the same id 8, which is
    // enough for the button to be found.
    core::TowerStateController& tower = FightingTower(
        Team::Human, [this](eng::Object& n) { n.Add<RecordingSkill>().skillSO = Skill(8, 20, true); });
    auto& skill = static_cast<RecordingSkill&>(*tower.GetSkill());
    eng::Object& parent = world.Create("Parent");
    core::TowerSkillBtn* button = core::TowerSkillBtn::Create(parent, skill.SkillSO(), &skill);
    ASSERT_NE(button, nullptr);
    // One frame is taken off because the next one adds it back: the charge then stands at 7.66 s
    // of 20, which leaves 12.34 s.
    skill.SetTime(20 - 12.34f - kFrame);
    Frames(1);
    EXPECT_EQ(button->timeLeftText->text, "12.3");
    EXPECT_TRUE(button->timeLeftText->Owner().IsShown());
    // The image shows the share still missing, 12.34 / 20 = 0.617, and so reaches 0 when the skill
    // is charged.
    EXPECT_NEAR(button->loadingImg->fillAmount, 12.34f / 20, 1e-4f);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(button->scaleTween->IsRunning());
    skill.SetTime(20);
    Frames(1);
    EXPECT_FALSE(button->timeLeftText->Owner().IsShown());
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_FLOAT_EQ(button->loadingImg->fillAmount, 0);
    EXPECT_TRUE(button->scaleTween->IsRunning());
    // No button for a skill the catalogue does not know.
    EXPECT_EQ(core::TowerSkillBtn::Create(parent, Skill(99, 1, false).get(), &skill), nullptr);
}

TEST_F(TowerInterface, ARingGrowsInAQuarterSecondOfRealTimeEvenWhileTheGameIsPaused) {
    eng::Object& tower = world.Create("Tower");
    tower.SetPosition({3, 0, 4});
    core::TowerRangeArea& ring = content::AddRangeRing(tower, "Ring", glm::vec4(1));
    ASSERT_FALSE(ring.IsOpen());
    world.SetTimeScale(0);
    ring.Open();
    // The ring takes x and z from the tower but its own fixed height, and starts at scale 0 so
    // that it can grow.
    EXPECT_EQ(ring.Owner().Position(), glm::vec3(3, core::TowerRangeArea::Height, 4));
    EXPECT_EQ(ring.Owner().LocalScale(), glm::vec3(0));
    // At 0.2 s it is past half its size but not ready; at 0.3 s the quarter second is over. With
    // the time scale at 0, a tween on game time would not have moved at all.
    test_support::StepSeconds(world, 0.2f, kFrame);
    EXPECT_FALSE(ring.IsReady());
    EXPECT_GT(ring.Owner().LocalScale().x, 0.5f);
    test_support::StepSeconds(world, 0.1f, kFrame);
    EXPECT_TRUE(ring.IsReady());
    EXPECT_FLOAT_EQ(ring.Owner().LocalScale().x, 1);
    ring.Close();
    EXPECT_FALSE(ring.IsReady());
    world.SetTimeScale(1);
}

TEST_F(TowerInterface, OnlyOwnTowersKeepTheirCanvasWhichShowsTheSkillAndTheProgress) {
    // The same setup goes to both towers, so whatever differs afterwards comes from the side
    // alone.
    auto withCanvas = [this](eng::Object& n) {
        n.Add<RecordingSkill>().skillSO = aimed;
        content::AddTowerWorldCanvas(n, *n.Get<core::TowerNormalController>(), 4);
    };
    core::TowerStateController& mine = FightingTower(Team::Human, withCanvas);
    core::TowerStateController& theirs = FightingTower(Team::Orc, withCanvas);
    Frames(1);
    EXPECT_EQ(theirs.NormalState()->Owner().GetInChildren<core::TowerWorldCanvas>(true), nullptr);
    auto* canvas = mine.NormalState()->Owner().GetInChildren<core::TowerWorldCanvas>();
    ASSERT_NE(canvas, nullptr);
    auto* button = canvas->skillParent->GetInChildren<core::TowerSkillBtn>();
    ASSERT_NE(button, nullptr);
    // The button must be tied to this tower's own skill, since it reads the time left from it.
    EXPECT_EQ(button->GetTowerSkill(), mine.GetSkill());
    // The popup shows the skill while the tower is focused.
    mine.NormalState()->Focus();
    // While focused, the popup has the skill button, so the canvas hides its own and brings it
    // back when the focus ends.
    EXPECT_FALSE(canvas->skillParent->IsShown());
    mine.NormalState()->UnFocus();
    EXPECT_TRUE(canvas->skillParent->IsShown());
    // The loading bar stays hidden until a first progress is reported.
    EXPECT_FALSE(canvas->loading->Owner().IsShown());
    mine.NormalState()->SetLoadingProgress(0.25f);
    EXPECT_TRUE(canvas->loading->Owner().IsShown());
    EXPECT_FLOAT_EQ(canvas->loading->Value(), 0.25f);
}

}  // namespace
}  // namespace tower_test
