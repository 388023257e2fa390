#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace eng {

class Navigation;

struct NavMeshSettings {
    float cellSize = 0.2f;  // horizontal voxel size of the build
    float cellHeight = 0.1f;
    float agentHeight = 2;
    float agentRadius = 0.5f;  // walkable area keeps this far from walls and obstacles
    float agentMaxClimb = 0.5f;
    float agentMaxSlope = 45;     // degrees
    int maxAgents = 256;          // the crowd grows past it when needed
    float maxAgentRadius = 0.5f;  // sizes the crowd's neighbour grid; larger agents still work
};

// Why a build over walkable geometry spanning `extent` (world units on x and z) yields no navigation
// mesh with these settings: more voxel cells than one build holds. Nothing when its size is fine.
std::optional<std::string> NavMeshSizeProblem(glm::vec2 extent, const NavMeshSettings& settings = {});

// The geometry a navigation mesh is built from, in world space: walkable triangles (their slope
// decides what is walkable) and obstacle boxes carved out of the result.
struct NavMeshSource {
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 halfExtents{0.5f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Box> obstacles;

    void AddTriangles(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices,
                      const glm::mat4& toWorld = glm::mat4(1.0f));
    void AddWalkableBox(const Box& box);
    void AddObstacle(const Box& box) { obstacles.push_back(box); }
    // The active NavMeshShape components of a world.
    static NavMeshSource FromShapes(World& world);
};

// Marks its object's box (or mesh) as level geometry for Navigation::Build(World&): walkable
// ground, or an obstacle carved out of the navigation mesh.
class NavMeshShape : public Component {
public:
    enum class Role { Walkable, Obstacle };
    Role role = Role::Walkable;
    glm::vec3 size{1.0f};  // a box in the object's local frame...
    glm::vec3 center{0.0f};
    // ...unless a mesh is given (an obstacle uses the mesh's bounding box).
    void SetMesh(std::span<const glm::vec3> vertices, std::span<const std::uint32_t> indices);
    const std::vector<glm::vec3>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }

private:
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

// Moves its object over the navigation mesh with the crowd: the position is written into the
// object's transform every frame and the object turns toward where it goes. Moving the object's
// transform by hand teleports the agent there (as Warp does).
class NavAgent : public Component {
public:
    static constexpr float kUnknown = std::numeric_limits<float>::infinity();

    ~NavAgent() override;

    float speed = 3.5f;
    float acceleration = 8;
    float angularSpeed = 120;  // degrees per second
    float radius = 0.5f;
    float height = 2;
    float stoppingDistance = 0;  // brakes once the path left is this short

    // Asks for a path to the point of the mesh closest to p; false when there is none near it
    // or the agent is not on the mesh. The path is pending until the crowd's next update.
    bool SetDestination(const glm::vec3& p);
    glm::vec3 Destination() const { return destination; }
    bool HasDestination() const { return hasDestination; }
    // A stopped agent keeps its path and brakes with its acceleration.
    bool IsStopped() const { return stopped; }
    void SetStopped(bool on);
    void Stop() { SetStopped(true); }
    void Resume() { SetStopped(false); }
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& v);
    // Along the path left (the corridor's straight path), once the path is known: 0 with no
    // destination, kUnknown while the path is pending or when no path could be made.
    float RemainingDistance() const;
    bool PathPending() const;
    // Where the current path ends (the destination, or the nearest reachable point).
    glm::vec3 PathEndPoint() const;
    // Moves the agent to the mesh point closest to p, keeping its destination; false off the mesh.
    bool Warp(const glm::vec3& p);
    bool IsOnNavMesh() const { return slot >= 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Navigation;
    Navigation* Service() const;
    // The straight path's length, measured from the crowd's entry (its target known and valid).
    float Measure() const;

    // What a question for the remaining distance reads comes first, together.
    Navigation* nav = nullptr;  // the service it is registered with
    int slot = -1;              // crowd index
    bool registered = false;
    bool hasDestination = false;
    bool destinationFailed = false;
    bool stopped = false;
    bool arrived = false;
    // The remaining distance, valid for the crowd tick it was measured at while the target was
    // known: anything that changes the target or the path outside a crowd update sets it back to 0.
    mutable float remaining = 0;
    mutable std::uint64_t remainingTick = 0;
    std::uint64_t standingSince = 0;  // the crowd tick it has stood still from, 0 while it walks
    std::uint64_t order = 0;
    glm::vec3 destination{0.0f};
    glm::vec3 written{std::numeric_limits<float>::quiet_NaN()};  // the position last put in the transform
    // The crowd parameters last given to its crowd entry (none yet while `paramsSet` is false).
    bool paramsSet = false;
    bool paramsMoving = false;
    float paramsSpeed = 0, paramsAcceleration = 0, paramsRadius = 0, paramsHeight = 0;
    // The path's end clamped into the polygon of a one-polygon path, for that polygon and target.
    mutable std::uint32_t clampedRef = 0;
    mutable glm::vec3 clampedTarget{0.0f}, clampedEnd{0.0f};
};

// The navigation mesh of a World and the crowd of agents on it. Build it at level load;
// InstallNavigation adds the system that updates the crowd each frame (after the per-frame steps).
class Navigation {
public:
    Navigation();
    ~Navigation();
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Replaces the mesh; agents rejoin the new one where they stand. False (logged, no mesh)
    // when nothing walkable comes out.
    bool Build(const NavMeshSource& source, const NavMeshSettings& settings = {});
    // From the active NavMeshShape components of the world.
    bool Build(World& world, const NavMeshSettings& settings = {});
    bool HasMesh() const;
    const NavMeshSettings& Settings() const { return settings; }

    // The mesh point closest to p within `reach` (horizontally; twice that vertically).
    std::optional<glm::vec3> ClosestPoint(const glm::vec3& p, float reach = 2) const;
    // The corners of a path from one point to another, both ends included; empty without one.
    std::vector<glm::vec3> FindPath(const glm::vec3& from, const glm::vec3& to) const;

    // One crowd update: agents steer, move, and their objects follow.
    void Update(float dt);
    std::size_t AgentCount() const;
    // How many agents stood still through the last update (stopped or arrived, at rest): they keep
    // their place and are only obstacles to the others.
    std::size_t StandingCount() const;

private:
    friend class NavAgent;
    struct Impl;

    void Register(NavAgent& a);
    void Unregister(NavAgent& a);
    bool Join(NavAgent& a, const glm::vec3& at);
    void Leave(NavAgent& a);
    void Request(NavAgent& a);
    void ApplyParams(NavAgent& a);

    std::unique_ptr<Impl> impl;
    NavMeshSettings settings;
};

class NavigationSystem final : public System {
public:
    void Update(World& world) override;
};

// Provides the Navigation service on the world and adds the system that updates it.
Navigation& InstallNavigation(World& world);

}  // namespace eng
