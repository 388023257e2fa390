#pragma once

// Inside the navigation room only (it includes Recast and Detour): building a mesh from its source.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "engine/nav/Navigation.h"

namespace eng::nav {

struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

struct BuiltMesh {
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
};

// The eight corners of a box, in world space.
std::array<glm::vec3, 8> Corners(const NavMeshSource::Box& box);

// NavMeshBuild.cpp: voxels, then regions, polygons and detail (Recast), then the Detour mesh and
// its query. Empty (logged with the stage that failed) when nothing walkable comes out.
BuiltMesh BuildMesh(const NavMeshSource& source, const NavMeshSettings& settings);

}  // namespace eng::nav
