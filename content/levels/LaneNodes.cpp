/*
 * Turns a level file's lane nodes into checked records, and those records into scene objects.
 * ReadLaneNodes reads entry by entry, reports faults through the JsonFields it is given and
 * carries on, so one pass can show several mistakes; if a check failed it returns nothing.
 * BuildLaneNodes takes accepted records and creates the colliders, path components and tap
 * markers. The loop check and LaneLinks share one neighbour rule, so both work on the same graph.
 */
#include "content/levels/LaneNodes.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "content/templates/StructureTemplates.h"
#include "engine/physics/Collider.h"
#include "game/Scripts/Game/ClickHandler.h"
#include "game/Scripts/Game/Nodes/NodeDirectionCanvas.h"
#include "game/Scripts/Tweens/ScaleTween.h"

namespace content {

namespace core = selvane::keldwyn::core;

namespace {

// The index in this list is cast straight to EPathDirection, so the order must follow the enum's
// values; swapping two words would swap their meaning without an error.
const std::vector<std::string_view> kDirections{"None", "Right", "Left", "Forward", "Backward"};

bool OnGrid(float v) {
    const float step = core::AutoPathNode::GridStep;
    // The tolerance counts in steps, not units: with a step of 10, 20.0005 gives 2.00005 and
    // passes, while 20.01 gives 2.001 and fails.
    return std::fabs(v / step - std::round(v / step)) < 1e-4f;
}

// An absent record yields the default PathTeamData and a faulty one yields nothing, so the caller
// can tell left out from wrong. Keys inside the record are optional too and keep their defaults.
std::optional<core::PathTeamData> ReadTeam(JsonFields& f, const eng::Json& node, const std::string& path,
                                           std::string_view key) {
    core::PathTeamData data;
    if (!node.contains(key)) return data;
    const std::string p = JsonFields::Join(path, key);
    const eng::Json& t = node.at(std::string(key));
    if (!f.Object(t, p, {"forceDirection", "bannedDirections", "isEnabled"})) return std::nullopt;
    bool ok = true;
    if (t.contains("forceDirection")) {
        auto d = f.Enum(t, p, "forceDirection", kDirections);
        ok &= d.has_value();
        if (d) data.ForceDirection = static_cast<core::EPathDirection>(*d);
    }
    if (t.contains("bannedDirections")) {
        if (const eng::Json* list = f.Array(t, p, "bannedDirections")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                const eng::Json& name = (*list)[i];
                // Asking for the string only after is_string sends a number or null in the list
                // down the same error path as an unknown word.
                auto it = name.is_string()
                              ? std::find(kDirections.begin(), kDirections.end(), name.get<std::string>())
                              : kDirections.end();
                if (it == kDirections.end()) {
                    f.Error(JsonFields::Index(JsonFields::Join(p, "bannedDirections"), i),
                            "is not a direction");
                    ok = false;
                } else {
                    data.BannedDirections.push_back(
                        static_cast<core::EPathDirection>(it - kDirections.begin()));
                }
            }
        } else {
            ok = false;
        }
    }
    if (t.contains("isEnabled")) {
        auto v = f.Bool(t, p, "isEnabled");
        ok &= v.has_value();
        data.IsEnabled = v.value_or(true);
    }
    return ok ? std::optional(data) : std::nullopt;
}

// Grid neighbours that discovery could link: 10 units apart on X or Z, within 5 units of height.
bool Neighbours(const LaneNodeData& a, const LaneNodeData& b) {
    const glm::vec3 d = glm::abs(a.position - b.position);
    const float step = core::AutoPathNode::GridStep;
    // One axis must differ by a step and the other by nothing, so diagonals never link: an offset
    // of (10, 3, 0) links, (10, 0, 10) and (10, 6, 0) do not.
    const bool x = std::fabs(d.x - step) < 1e-3f && d.z < 1e-3f;
    const bool z = std::fabs(d.z - step) < 1e-3f && d.x < 1e-3f;
    return (x || z) && d.y <= 5.0f;
}

// A loop among unselectable nodes, as the names along it; soldiers would skip around it forever.
std::vector<std::string> UnselectableLoop(const std::vector<LaneNodeData>& nodes) {
    std::vector<int> hidden;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i].scene.canBeSelectedByAgent) hidden.push_back(static_cast<int>(i));
    // Doubles as the visited set: a node has an entry as soon as the search enters it, and the
    // root of each search has -1.
    std::map<int, int> parent;
    std::vector<std::string> loop;
    const std::function<bool(int, int)> visit = [&](int node, int from) {
        for (int other : hidden) {
            // Links run both ways, so the node just come from is skipped; otherwise two neighbours
            // alone would count as a loop.
            if (other == node || other == from || !Neighbours(nodes[node], nodes[other])) continue;
            if (parent.contains(other)) {
                // Walks back from the current node to the one met again. For a square of nodes 0,
                // 1, 2, 3 searched in that order, node 3 meets 0 and the loop reads 3, 2, 1, 0.
                for (int at = node; at != other && at != -1; at = parent[at])
                    loop.push_back(nodes[at].name);
                loop.push_back(nodes[other].name);
                return true;
            }
            parent[other] = node;
            if (visit(other, node)) return true;
        }
        return false;
    };
    // One search covers one connected cluster, so each node not yet visited starts another.
    for (int start : hidden) {
        if (parent.contains(start)) continue;
        parent[start] = -1;
        if (visit(start, -1)) return loop;
    }
    return {};
}

}  // namespace

int PathLayer() {
    // The name is looked up on the first call and the answer kept for good, so the "Path" layer
    // has to be known by then.
    static const int layer = eng::LayerMask::NameToLayer("Path");
    return layer;
}

eng::LayerMask PathMask() {
    return eng::LayerMask::Of(PathLayer());
}

// Each link appears once, with the smaller index first: nodes at x 0, 10 and 20 on one line give
// (0, 1) and (1, 2).
std::vector<std::pair<std::size_t, std::size_t>> LaneLinks(std::span<const LaneNodeData> nodes) {
    std::vector<std::pair<std::size_t, std::size_t>> links;
    for (std::size_t a = 0; a < nodes.size(); ++a)
        for (std::size_t b = a + 1; b < nodes.size(); ++b)
            if (Neighbours(nodes[a], nodes[b])) links.emplace_back(a, b);
    return links;
}

std::optional<std::vector<LaneNodeData>> ReadLaneNodes(JsonFields& f, const eng::Json& level) {
    std::vector<LaneNodeData> nodes;
    if (!level.contains("pathNodes")) return nodes;
    const eng::Json* list = f.Array(level, "", "pathNodes");
    if (!list) return std::nullopt;
    bool ok = true;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string p = JsonFields::Index("pathNodes", i);
        const eng::Json& n = (*list)[i];
        if (!f.Object(n, p,
                      {"name", "position", "canBeSelectedByAgent", "hasAutoDirection", "blue", "red",
                       "clickable", "marker", "tutoEmitter"})) {
            ok = false;
            continue;
        }
        LaneNodeData node;
        auto name = f.String(n, p, "name");
        auto position = f.Vector3(n, p, "position");
        if (!name || !position) {
            ok = false;
            continue;
        }
        node.name = *name;
        node.position = {(*position)[0], (*position)[1], (*position)[2]};
        // A misplaced or duplicate node is still kept in the list, so its other fields and the
        // loop check get their turn; the cleared `ok` rejects the list at the end.
        if (!OnGrid(node.position.x) || !OnGrid(node.position.z)) {
            f.Error(JsonFields::Join(p, "position"), "is off the 10-unit grid");
            ok = false;
        }
        if (!names.insert(node.name).second) {
            f.Error(JsonFields::Join(p, "name"), "duplicate node name '" + node.name + "'");
            ok = false;
        }
        // An absent key gives the fallback quietly; a key of the wrong type gives it too, but
        // clears `ok`.
        const auto flag = [&](std::string_view key, bool fallback) {
            if (!n.contains(key)) return fallback;
            auto v = f.Bool(n, p, key);
            ok &= v.has_value();
            return v.value_or(fallback);
        };
        node.scene.canBeSelectedByAgent = flag("canBeSelectedByAgent", true);
        node.scene.HasAutoDirection = flag("hasAutoDirection", true);
        node.clickable = flag("clickable", false);
        node.marker = flag("marker", false);
        node.tutoEmitter = flag("tutoEmitter", false);
        auto blue = ReadTeam(f, n, p, "blue");
        auto red = ReadTeam(f, n, p, "red");
        if (!blue || !red) {
            ok = false;
            continue;
        }
        node.scene.bluePathData = *blue;
        node.scene.redPathData = *red;
        node.scene.pathMask = PathMask().value;
        nodes.push_back(std::move(node));
    }
    // Runs on the nodes that could be read, even after earlier errors, so a loop is reported in
    // the same pass.
    if (const auto loop = UnselectableLoop(nodes); !loop.empty()) {
        std::string text;
        for (const std::string& name : loop)
            text += (text.empty() ? "" : ", ") + name;
        f.Error("pathNodes", "nodes that soldiers cannot select form a loop: " + text);
        ok = false;
    }
    return ok ? std::optional(std::move(nodes)) : std::nullopt;
}

void BuildLaneNodes(eng::Object& levelRoot, const std::vector<LaneNodeData>& nodes) {
    eng::World& world = levelRoot.GetWorld();
    eng::Object& lanes = world.Create("PathNodes", &levelRoot);
    for (const LaneNodeData& data : nodes) {
        eng::Object& object = world.Create(data.name, &lanes);
        object.SetLocalPosition(data.position);
        object.SetLayer(PathLayer());
        // Tall enough to hold the marker that floats over the node, so a tap on the arrows lands here.
        auto& box = object.Add<eng::BoxCollider>();
        box.size = {5, 4, 5};
        // Half the height, so the box stands on the node and spans 0 to 4 above it.
        box.center = {0, 2, 0};
        box.isTrigger = true;
        auto& node = object.Add<core::AutoPathNode>(data.scene);
        // A marker brings the tap handler with it, even where `clickable` is false.
        if (data.clickable || data.marker) object.Add<core::ClickHandler>().layerMask = PathMask();
        if (!data.marker) continue;
        eng::Object& markerRoot = world.Create("NodeDirectionCanvas", &object);
        markerRoot.SetLocalPosition({0, MarkerHeight, 0});
        eng::Object& panel = world.Create("Arrows", &markerRoot);
        // The canvas sits on the raised root, while the tween and the arrows go on the child
        // panel, so the root's height offset stays apart from what the tween works on.
        auto& marker = markerRoot.Add<core::NodeDirectionCanvas>();
        marker.parentNode = &node;
        marker.scaleTween = &panel.Add<selvane::keldwyn::tween::ScaleTween>();
        marker.parent = &panel;
        const auto arrow = [&](const char* name, glm::vec3 direction) {
            eng::Object& o = world.Create(name, &panel);
            AddMarkerArrow(o, direction);
            return &o;
        };
        // Up and down on the marker are +Z and -Z in the world, since the lanes lie in the XZ
        // plane.
        marker.up = arrow("Up", {0, 0, 1});
        marker.down = arrow("Down", {0, 0, -1});
        marker.left = arrow("Left", {-1, 0, 0});
        marker.right = arrow("Right", {1, 0, 0});
        marker.tutoEmitter = data.tutoEmitter;
    }
    AddLaneVisual(levelRoot, nodes);
}

}  // namespace content
