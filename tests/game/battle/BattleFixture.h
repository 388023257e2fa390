/*
 * Supplies battle tests with a physics world and with participants whose behaviour the test sets
 * by hand. Dummy answers the entity interfaces from its public fields and keeps a record of the
 * damage it takes, so a test sets stats first, lets the code under test act, and reads the record
 * afterwards. RecordingMethod does the same on the attacking side by writing the calls it gets to
 * a log owned by the test. BattleWorld creates dummies and walls on the layers the game code looks
 * for and moves time forward in fixed steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/Scripts/Game/Entities/Interfaces/IArrowSticking.h"
#include "game/Scripts/Game/Entities/Interfaces/IBattleMethod.h"
#include "game/Scripts/Game/Entities/Interfaces/IDetectable.h"
#include "game/Scripts/Game/Entities/Interfaces/IEntity.h"
#include "game/Scripts/Game/Entities/Interfaces/IStats.h"
#include "game/Scripts/Game/Entities/Modules/Damage/IDamageable.h"
#include "tests/support/Frames.h"

namespace battle_test {

using namespace selvane::keldwyn::core;

// A stand-in entity with settable stats that records every hit it takes.
class Dummy : public eng::Component,
              public IEntity,
              public IStats,
              public IDetectable,
              public IDamageable,
              public IArrowSticking {
public:
    Team team = Team::None;
    // By default an entity is noticed at 10 units but can be attacked from 2.
    float damage = 10, attackSpeed = 1, minRange = 0, maxRange = 2, detectionRange = 10;
    float critChance = 0, critDamage = 1;
    bool detectable = true;
    // Left empty, the dummy is detected at its own position.
    std::optional<glm::vec3> detectionOffset;
    eng::Ref<eng::Object> stickParent;
    float health = 100, maxHealth = 100;
    // The second part is empty when the damage came without a contact record, as with an
    // explosion.
    std::vector<std::pair<DamageData, std::optional<DamageHitData>>> hits;

    eng::InstanceId GetInstanceId() const override { return Owner().Id(); }
    Team GetTeam() const override { return team; }
    float GetDamage() const override { return damage; }
    // This is the health stat, so it stays at the maximum; the health that is left comes from
    // GetCurrentHealth.
    float GetHealth() const override { return maxHealth; }
    int GetArmor() const override { return 0; }
    float GetAttackSpeed() const override { return attackSpeed; }
    float GetCritChance() const override { return critChance; }
    float GetCritDamage() const override { return critDamage; }
    float GetMinRange() const override { return minRange; }
    float GetMaxRange() const override { return maxRange; }
    float GetDetectionRange() const override { return detectionRange; }
    int GetDetectionPriority() const override { return 0; }
    bool IsDetectable() const override { return detectable; }
    glm::vec3 GetDetectionPosition() const override {
        return Owner().Position() + detectionOffset.value_or(glm::vec3(0.0f));
    }
    eng::Object* GetStickParent() const override { return stickParent.Get(); }

    HitEvent& OnHit() override { return onHit; }
    eng::Event<int>& OnHeal() override { return onHeal; }
    eng::Event<>& OnDeath() override { return onDeath; }
    // The hit is stored and the health lowered before the event goes out, so a listener already
    // sees the new state. At zero health the dummy stays in the world and goes on recording; a
    // test that wants it gone destroys it.
    void TakeDamage(const DamageData& data, std::optional<DamageHitData> hit = std::nullopt) override {
        hits.emplace_back(data, hit);
        health = std::max(0.0f, health - data.Damage);
        onHit.Invoke(data, hit);
    }
    // Healing stops at the maximum: 95 of 100 healed by 20 gives 100.
    void Heal(int amount, eng::Object*) override { health = std::min(maxHealth, health + amount); }
    int GetCurrentHealth() const override { return static_cast<int>(health); }
    int GetMaxHealth() const override { return static_cast<int>(maxHealth); }
    // The check avoids a division by zero for a dummy set up without health.
    float GetNormalizedValue() const override { return maxHealth > 0 ? health / maxHealth : 0; }
    bool IsAlive() const override { return health > 0; }

    // Adds the damage as it was dealt, not as health lost: two hits of 80 on 100 health give 160.
    float TotalDamage() const {
        float sum = 0;
        for (const auto& h : hits)
            sum += h.first.Damage;
        return sum;
    }

private:
    HitEvent onHit;
    eng::Event<int> onHeal;
    eng::Event<> onDeath;
};

// Records the calls an attack method gets, in order.
class RecordingMethod : public eng::Component, public IBattleMethod {
public:
    // Owned by the test and possibly shared with other writers, which shows the order of calls
    // across them. Without a log the calls still change begins and available.
    std::vector<std::string>* log = nullptr;
    bool available = true;
    bool endOnBegin = false;  // a method that is free again at once
    int begins = 0;

    void OnAttackStart() override { Write("start"); }
    void OnAttackStop() override { Write("stop"); }
    // Counts the call and then stays occupied until OnAttackEnd, unless endOnBegin is set. The
    // entry is written first, so it comes before whatever the caller does next.
    void OnAttackBegin(eng::Object*, glm::vec3) override {
        ++begins;
        Write("method.begin");
        if (!endOnBegin) available = false;
    }
    void OnAttackEnd() override {
        Write("end");
        available = true;
    }
    bool IsAvailable() const override { return available; }

private:
    void Write(const char* what) {
        if (log) log->emplace_back(what);
    }
};

inline int Layer(std::string_view name) {
    return eng::LayerMask::NameToLayer(name);
}

struct BattleWorld : testing::Test {
    eng::World world;
    // Declared after the world because members are initialised in this order and the physics needs
    // the finished world. It is in place before a test spawns its first collider.
    eng::Physics& physics = eng::InstallPhysics(world);

    // An entity on the Entity layer with a unit sphere collider.
    Dummy& Spawn(std::string name, Team team, glm::vec3 position, float radius = 0.5f) {
        eng::Object& o = world.Create(std::move(name));
        // The Entity layer is what attack masks such as the melee one select; on another layer the
        // dummy would not be found by them.
        o.SetLayer(Layer("Entity"));
        o.SetPosition(position);
        o.Add<eng::SphereCollider>().radius = radius;
        auto& dummy = o.Add<Dummy>();
        dummy.team = team;
        return dummy;
    }

    // Scenery: a box collider with no entity.
    eng::Object& Wall(glm::vec3 position, glm::vec3 size, std::string_view layer = "Wall") {
        eng::Object& o = world.Create("Wall");
        o.SetLayer(Layer(layer));
        o.SetPosition(position);
        o.Add<eng::BoxCollider>().size = size;
        return o;
    }

    // The step decides how finely time is resolved: 0.1 s is five frames at the default of 0.02.
    void Run(float seconds, float dt = 0.02f) { test_support::StepSeconds(world, seconds, dt); }
};

}  // namespace battle_test
