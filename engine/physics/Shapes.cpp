// The Bullet shapes of colliders: their sizes after scale, their meshes, and what lies inside them.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletWorld.h"

namespace eng::detail {

namespace {

// Works on magnitudes, so a mirrored (negative) scale sizes a collider like its positive twin.
float MaxAbs(float a, float b) {
    return std::max(std::abs(a), std::abs(b));
}

// Copies the mesh into flat arrays held by the entry and builds a triangle tree over them.
// Bullet's vertex array only points into those arrays, so meshVertices, meshIndices and meshData
// must stay alive and unchanged while the shape is in use. A rebuild refills them, so an earlier
// mesh shape of the same entry must not be queried after it. Returns null when no triangle is
// left.
std::unique_ptr<btCollisionShape> BuildMesh(ColliderEntry& e, const glm::vec3& scale) {
    const auto& mesh = static_cast<const MeshCollider&>(*e.collider);
    e.meshVertices.clear();
    e.meshIndices.clear();
    for (const glm::vec3& v : mesh.Vertices())
        e.meshVertices.insert(e.meshVertices.end(), {v.x, v.y, v.z});
    const auto& idx = mesh.Indices();
    const std::size_t count = mesh.Vertices().size();
    std::size_t dropped = 0;
    // Stops before an incomplete last triangle: with 7 indices, i takes 0 and 3, and the index at
    // 6 is ignored.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count) {
            ++dropped;
            continue;
        }
        e.meshIndices.insert(e.meshIndices.end(), {static_cast<int>(idx[i]), static_cast<int>(idx[i + 1]),
                                                   static_cast<int>(idx[i + 2])});
    }
    if (dropped > 0 || idx.size() % 3 != 0)
        Log::Error("physics: mesh collider on \"" + e.owner->Name() + "\" has " + std::to_string(dropped) +
                   " triangles with indices out of range (dropped)");
    // The old data points into arrays that were just refilled and may have moved, so it goes
    // before the early returns below.
    e.meshData.reset();
    if (e.meshIndices.empty()) {
        if (idx.empty()) return nullptr;  // not given a mesh yet
        Log::Error("physics: mesh collider on \"" + e.owner->Name() + "\" has no triangles");
        return nullptr;
    }
    // Strides are in bytes. The vertex count is that of the whole mesh, because dropping triangles
    // does not renumber the indices.
    e.meshData = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(e.meshIndices.size() / 3), e.meshIndices.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(count), e.meshVertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
    // The scale is set on the shape, so the copied vertices stay in the mesh's own units.
    auto shape = std::make_unique<btBvhTriangleMeshShape>(e.meshData.get(), true);
    shape->setLocalScaling(ToBt(scale));
    return shape;
}

}  // namespace

// Packs the scaled size into four floats whose meaning depends on the shape: a sphere's radius; a
// capsule's radius, half core length and axis; a box's half extents; a mesh's scale. BuildShape,
// Place and the queries below read the same layout, so a change here must be made there too.
glm::vec4 DimsOf(const ColliderEntry& e, const glm::vec3& s) {
    // An entry without a collider still gets a small radius, from which Place makes bounds around
    // its position.
    if (!e.collider) return glm::vec4(0.01f, 0, 0, 0);
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere: {
            const auto& c = static_cast<const SphereCollider&>(*e.collider);
            // A sphere stays round under uneven scale by taking the largest factor: radius 0.5
            // with scale (1, -3, 2) gives 1.5.
            return {std::abs(c.radius) * std::max(MaxAbs(s.x, s.y), std::abs(s.z)), 0, 0, 0};
        }
        case ColliderShape::Capsule: {
            const auto& c = static_cast<const CapsuleCollider&>(*e.collider);
            // The clamp keeps the axis a valid index into the scale vector.
            const int axis = std::clamp(c.direction, 0, 2);
            // The radius follows the larger of the two scales across the axis; for axis 1 (y)
            // those are z and x.
            const float r = std::abs(c.radius) * MaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            // The height includes both caps. Height 2 and radius 0.5 at scale 1 leave a half core
            // of 1 - 0.5 = 0.5; a height below the diameter leaves 0, which makes a sphere.
            const float half = std::max(0.0f, std::abs(c.height * s[axis]) * 0.5f - r);
            return {r, half, static_cast<float>(axis), 0};
        }
        case ColliderShape::Box: {
            const auto& c = static_cast<const BoxCollider&>(*e.collider);
            return {glm::abs(c.size * s) * 0.5f, 0};
        }
        case ColliderShape::Mesh:
            return {glm::abs(s), 0};
    }
    return glm::vec4(0.0f);
}

// Expects dims that DimsOf made for the same entry. Sizes have a floor of 1e-4 so that a zero
// scale still gives a valid shape; the quick tests below use the same floor to agree with Bullet.
// Null comes back for a mesh without usable triangles.
std::unique_ptr<btCollisionShape> BuildShape(ColliderEntry& e, const glm::vec4& d) {
    if (!e.collider) return std::make_unique<btEmptyShape>();
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(std::max(d.x, 1e-4f));
        case ColliderShape::Capsule: {
            const float r = std::max(d.x, 1e-4f);
            if (d.y <= 0) return std::make_unique<btSphereShape>(r);
            const int axis = static_cast<int>(d.z);
            // Bullet's capsule height runs between the cap centres and leaves the caps out, hence
            // twice the half core. The plain btCapsuleShape lies along y.
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, 2 * d.y);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, 2 * d.y);
            return std::make_unique<btCapsuleShape>(r, 2 * d.y);
        }
        case ColliderShape::Box: {
            const glm::vec3 half = glm::max(glm::vec3(d), glm::vec3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Keeps the margin smaller than a thin box: a least half extent of 0.02 gets a margin
            // of 0.01 instead of 0.04.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Mesh:
            return BuildMesh(e, glm::vec3(d));
    }
    return nullptr;
}

// The centre offset is scaled first, then rotated, then moved: centre (1, 0, 0), scale 2 and
// position (5, 0, 0) without rotation give (7, 0, 0). Place computes its origin by the same
// formula, and the two must stay equal. The scale itself is left to the shape's size.
btTransform TransformOf(const ColliderEntry& e) {
    const glm::vec3 c = e.collider ? e.collider->center : glm::vec3(0.0f);
    return btTransform(ToBt(e.rotation), ToBt(e.position + e.rotation * (c * e.scale)));
}

namespace {

// How far a quick measure must be from touching to settle a query without Bullet. Boxes need
// more: Bullet rounds their edges by their margin (at most 0.04) when a capsule meets them.
constexpr float kRoundBand = 0.01f;
constexpr float kBoxBand = 0.05f;
constexpr float kBoundsSlack = 0.01f;

// Valid only after Place has filled the core fields for the current pose and size.
Swept CoreOf(const ColliderEntry& e) {
    return {e.coreA, e.coreB, e.coreRadius};
}

// Closest distance between segments [p0, p1] and [q0, q1].
float SegmentDistance(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0, const glm::vec3& q1) {
    // Finds the closest points as p0 + d1 * s and q0 + d2 * t, with s and t held in 0 to 1. Here a
    // and e are squared lengths; a sphere's core has length 0, so the cases below keep it from
    // being a divisor.
    const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) return glm::length(r);
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have a denominator near 0, so s starts at 0 and the clamping of t
            // below corrects it.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // The best t for this s. If it falls off the second segment, it is pinned to that end
            // and s is solved again for the end point. For x from 0 to 1 against x from 3 to 4: s
            // = 0, t = -3, pinned to 0, then s = 3 clamped to 1, distance 2.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return glm::length((p0 + d1 * s) - (q0 + d2 * t));
}

// Signed distance from a point in a box's frame to the box (negative inside).
float BoxDistance(const glm::vec3& q, const glm::vec3& half) {
    // Each component is the distance beyond a face, negative within. With half extents of 1, point
    // (4, 5, 0) gives (3, 4, -1) and so distance 5, while (0.8, 0, 0) gives -0.2, the way to the
    // nearest face.
    const glm::vec3 d = glm::abs(q) - half;
    const float outside = glm::length(glm::max(d, glm::vec3(0.0f)));
    return outside + std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
}

// Signed distance from a segment in a box's frame to the box: the distance along the segment is
// convex, so a golden-section search finds its least value.
float BoxDistance(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
    // Each round shrinks the interval to 0.618 of its length and reuses one of the two inner
    // samples, so it costs one new distance. About 29 rounds reach 1e-6.
    float lo = 0, hi = 1;
    constexpr float kRatio = 0.618034f;
    float x1 = hi - kRatio * (hi - lo), x2 = lo + kRatio * (hi - lo);
    float f1 = BoxDistance(a + (b - a) * x1, half), f2 = BoxDistance(a + (b - a) * x2, half);
    for (int i = 0; i < 40 && hi - lo > 1e-6f; ++i) {
        // On a convex curve the least value cannot lie beyond the higher sample, so that side is
        // cut off.
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = BoxDistance(a + (b - a) * x1, half);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = BoxDistance(a + (b - a) * x2, half);
        }
    }
    // The inner samples never quite reach the ends, where the least value often lies, so both ends
    // are measured as well.
    return std::min({f1, f2, BoxDistance(a, half), BoxDistance(b, half)});
}

// The transpose undoes the rotation because the axes are orthonormal. Place sets the axes for
// boxes only, so this must not be used for other shapes.
glm::vec3 ToLocal(const ColliderEntry& e, const glm::vec3& world) {
    return glm::transpose(e.axes) * (world - e.origin);
}

// With a band of 0.01, a gap of -0.02 is Touching, 0.02 is Apart and 0.005 is Unsure.
Verdict Judge(float gap, float band) {
    return gap < -band ? Verdict::Touching : gap > band ? Verdict::Apart : Verdict::Unsure;
}

// Where a ray (unit direction) first meets a sphere, from outside; -1 for a miss.
float RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r) {
    // Solves t * t + 2 * b * t + cc = 0, which holds only for a unit direction. From x = -5 along
    // +x at a unit sphere in the centre: b = -5, cc = 24, root 1, so t = 4. A start outside that
    // heads away is a miss; a start inside gives 0.
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc > 0 && b > 0) return -1;
    const float disc = b * b - cc;
    if (disc < 0) return -1;
    return std::max(0.0f, -b - std::sqrt(disc));
}

}  // namespace

// Tests the point in the collider's own frame. The comparisons are strict, so a point on the
// surface is outside, and a mesh counts as having no inside.
bool Contains(const ColliderEntry& e, const glm::vec3& worldPoint) {
    if (!e.collider || !e.shape) return false;
    const glm::vec3 p = ToGlm(TransformOf(e).invXform(ToBt(worldPoint)));
    const glm::vec4& d = e.dims;
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
            return glm::dot(p, p) < d.x * d.x;
        case ColliderShape::Capsule: {
            const int axis = static_cast<int>(d.z);
            glm::vec3 q = p;
            // Takes away the nearest point of the core segment: with a half core of 0.5, 0.8 along
            // the axis leaves 0.3 to compare with the radius.
            q[axis] -= std::clamp(p[axis], -d.y, d.y);
            return glm::dot(q, q) < d.x * d.x;
        }
        case ColliderShape::Box:
            return std::abs(p.x) < d.x && std::abs(p.y) < d.y && std::abs(p.z) < d.z;
        case ColliderShape::Mesh:
            return false;
    }
    return false;
}

// Caches the world-space geometry that Measure, ClearlyMisses and RayHit read. It must run again
// after a change of pose, scale, centre or dims, and dims must be current first. A mesh collider
// needs its shape built before the call, since its bounds come from Bullet.
void Place(ColliderEntry& e) {
    const glm::vec3 c = e.collider ? e.collider->center : glm::vec3(0.0f);
    e.origin = e.position + e.rotation * (c * e.scale);
    const ColliderShape shape = e.collider ? e.collider->Shape() : ColliderShape::Sphere;
    // The core segment and radius of a sphere or capsule (Bullet's sizes, with its floor of 1e-4).
    e.coreRadius = std::max(e.dims.x, 1e-4f);
    e.coreA = e.coreB = e.origin;
    switch (shape) {
        case ColliderShape::Capsule:
            if (e.dims.y > 0) {
                glm::vec3 axis(0.0f);
                axis[static_cast<int>(e.dims.z)] = e.dims.y;
                const glm::vec3 half = e.rotation * axis;
                e.coreA = e.origin - half;
                e.coreB = e.origin + half;
            }
            [[fallthrough]];
        case ColliderShape::Sphere:
            e.boundsMin = glm::min(e.coreA, e.coreB) - glm::vec3(e.coreRadius + kBoundsSlack);
            e.boundsMax = glm::max(e.coreA, e.coreB) + glm::vec3(e.coreRadius + kBoundsSlack);
            return;
        case ColliderShape::Box: {
            e.axes = glm::mat3_cast(e.rotation);
            glm::vec3 extent(0.0f);
            // Adds up the absolute world components of the rotated half axes. A box with half
            // extents of 1 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
            for (int axis = 0; axis < 3; ++axis)
                extent += glm::abs(e.axes[axis]) * e.dims[axis];
            e.boundsMin = e.origin - extent - glm::vec3(kBoundsSlack);
            e.boundsMax = e.origin + extent + glm::vec3(kBoundsSlack);
            return;
        }
        case ColliderShape::Mesh: {
            btVector3 lo, hi;
            e.shape->getAabb(TransformOf(e), lo, hi);
            e.boundsMin = ToGlm(lo) - glm::vec3(kBoundsSlack);
            e.boundsMax = ToGlm(hi) + glm::vec3(kBoundsSlack);
            return;
        }
    }
}

// Compares a query, a segment with a radius, with the cached geometry. An entry without a shape is
// Apart, and a mesh is Unsure because no quick measure exists for it.
Verdict Measure(const ColliderEntry& e, const Swept& query) {
    if (!e.collider || !e.shape) return Verdict::Apart;
    const float radius = std::max(query.radius, 1e-4f);
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
        case ColliderShape::Capsule:
            // Core distance less both radii: cores 1.0 apart with radii 0.4 and 0.5 leave a gap of
            // 0.1, which is Apart.
            return Judge(SegmentDistance(query.a, query.b, e.coreA, e.coreB) - radius - e.coreRadius,
                         kRoundBand);
        case ColliderShape::Box: {
            const glm::vec3 half = glm::max(glm::vec3(e.dims), glm::vec3(1e-4f));
            const glm::vec3 a = ToLocal(e, query.a);
            const float gap =
                query.a == query.b ? BoxDistance(a, half) : BoxDistance(a, ToLocal(e, query.b), half);
            return Judge(gap - radius, kBoxBand);
        }
        case ColliderShape::Mesh:
            return Verdict::Unsure;
    }
    return Verdict::Unsure;
}

// True rules the segment out; false only means that it may hit, so a mesh answers false.
bool ClearlyMisses(const ColliderEntry& e, const glm::vec3& from, const glm::vec3& to) {
    if (!e.collider || !e.shape) return true;
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
        case ColliderShape::Capsule:
            return SegmentDistance(from, to, e.coreA, e.coreB) > e.coreRadius + kRoundBand;
        case ColliderShape::Box: {
            // Slabs of the box, grown by the band, against the segment in the box's frame.
            const glm::vec3 half = glm::max(glm::vec3(e.dims), glm::vec3(1e-4f)) + glm::vec3(kBoxBand);
            const glm::vec3 a = ToLocal(e, from), d = ToLocal(e, to) - a;
            float t0 = 0, t1 = 1;
            for (int axis = 0; axis < 3; ++axis) {
                // A segment parallel to these two faces would divide by about 0. It misses when
                // outside them; otherwise this axis sets no limit.
                if (std::abs(d[axis]) < 1e-9f) {
                    if (std::abs(a[axis]) > half[axis]) return true;
                    continue;
                }
                float near = (-half[axis] - a[axis]) / d[axis], far = (half[axis] - a[axis]) / d[axis];
                if (near > far) std::swap(near, far);
                t0 = std::max(t0, near);
                t1 = std::min(t1, far);
                if (t0 > t1) return true;
            }
            return false;
        }
        case ColliderShape::Mesh:
            return false;
    }
    return false;
}

// The direction must have unit length, because t is used as a distance. The outputs are written
// only on a hit. A start inside the collider is no hit, and false for a mesh tells nothing about
// whether the ray meets it.
bool RayHit(const ColliderEntry& e, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
            float& distance, glm::vec3& normal) {
    if (!e.collider || !e.shape || Contains(e, origin)) return false;
    float t = -1;
    switch (e.collider->Shape()) {
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            const Swept core = CoreOf(e);
            const float r = core.radius;
            // Sorts the -1 of a miss behind real hits; a plain minimum of -1 and 4 would choose
            // the miss.
            t = std::min({RaySphere(origin, direction, core.a, r), RaySphere(origin, direction, core.b, r)},
                         [](float x, float y) { return x >= 0 && (y < 0 || x < y); });
            // The side of the cylinder between the two caps.
            const glm::vec3 axis = core.b - core.a;
            const float length = glm::length(axis);
            if (length > 1e-6f) {
                const glm::vec3 u = axis / length;
                const glm::vec3 m = origin - core.a;
                // With the parts along the axis removed, the side becomes a circle of radius r and
                // the ray a line in its plane.
                const glm::vec3 dPerp = direction - u * glm::dot(direction, u);
                const glm::vec3 mPerp = m - u * glm::dot(m, u);
                const float a = glm::dot(dPerp, dPerp), b = glm::dot(dPerp, mPerp);
                const float c = glm::dot(mPerp, mPerp) - r * r;
                const float disc = b * b - a * c;
                // A ray along the axis has a near 0 and can enter only through a cap.
                if (a > 1e-12f && disc >= 0) {
                    const float side = (-b - std::sqrt(disc)) / a;
                    const float along = glm::dot(m + direction * side, u);
                    // The cylinder is endless in the equation, so a hit counts only between the
                    // two core ends.
                    if (side >= 0 && along >= 0 && along <= length && (t < 0 || side < t)) t = side;
                }
            }
            if (t < 0 || t > maxDistance) return false;
            const glm::vec3 hit = origin + direction * t;
            // The normal points from the nearest core point to the hit, which suits caps and side
            // alike.
            const float along = length > 1e-6f
                                    ? std::clamp(glm::dot(hit - core.a, axis) / (length * length), 0.0f, 1.0f)
                                    : 0.0f;
            const glm::vec3 out = hit - (core.a + axis * along);
            const float outLength = glm::length(out);
            normal = outLength > 0 ? out / outLength : -direction;
            break;
        }
        case ColliderShape::Box: {
            const glm::vec3 half = glm::max(glm::vec3(e.dims), glm::vec3(1e-4f));
            const glm::vec3 a = ToLocal(e, origin), d = glm::transpose(e.axes) * direction;
            // Starting from 0 to maxDistance makes boxes behind the ray or too far away end in an
            // empty interval.
            float t0 = 0, t1 = maxDistance;
            int enter = -1;
            float enterSign = 0;
            for (int axis = 0; axis < 3; ++axis) {
                if (std::abs(d[axis]) < 1e-9f) {
                    if (std::abs(a[axis]) > half[axis]) return false;
                    continue;
                }
                float near = (-half[axis] - a[axis]) / d[axis], far = (half[axis] - a[axis]) / d[axis];
                // Moving up an axis enters by its negative face. From x = -3 along +x at a half
                // extent of 1: near 2, far 4, normal -x.
                float sign = -1;
                if (near > far) {
                    std::swap(near, far);
                    sign = 1;
                }
                if (near > t0) {
                    t0 = near;
                    enter = axis;
                    enterSign = sign;
                }
                t1 = std::min(t1, far);
                if (t0 > t1) return false;
            }
            // No face lies ahead of the start, as when it is already on the surface and the ray
            // leaves the box.
            if (enter < 0) return false;
            t = t0;
            normal = e.axes[enter] * enterSign;
            break;
        }
        case ColliderShape::Mesh:
            return false;
    }
    distance = t;
    return true;
}

}  // namespace eng::detail
