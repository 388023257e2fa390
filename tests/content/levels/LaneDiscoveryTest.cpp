// Lane discovery, at load and in the battle, against the plain node-by-node searches it must agree
// with: on every shipped level, on irregular generated layouts, and on lanes far longer than any
// level's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "content/levels/Battlefield.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Json.h"
#include "game/Scripts/Game/Nodes/PathRay.h"

namespace {

namespace core = selvane::keldwyn::core;
using content::LaneNodeData;

// The plain definition of grid neighbours: 10 units apart on X or Z, within 5 units of height.
bool Neighbours(const LaneNodeData& a, const LaneNodeData& b) {
    const glm::vec3 d = glm::abs(a.position - b.position);
    const bool x = std::fabs(d.x - 10) < 1e-3f && d.z < 1e-3f;
    const bool z = std::fabs(d.z - 10) < 1e-3f && d.x < 1e-3f;
    return (x || z) && d.y <= 5.0f;
}

std::vector<std::pair<std::size_t, std::size_t>> EveryPair(const std::vector<LaneNodeData>& nodes) {
    std::vector<std::pair<std::size_t, std::size_t>> links;
    for (std::size_t a = 0; a < nodes.size(); ++a)
        for (std::size_t b = a + 1; b < nodes.size(); ++b)
            if (Neighbours(nodes[a], nodes[b])) links.emplace_back(a, b);
    return links;
}

// A link as a node holds it: direction, the node it leads to, and the side it serves.
using Link = std::tuple<core::EPathDirection, const core::AutoPathNode*, core::Team>;
using Links = std::map<const core::AutoPathNode*, std::vector<Link>>;

// Discovery written as the recursive walk it is: probe the four neighbours in order, link each one
// found but the node this one was reached from (one link per direction and side), then walk on from it.
void Explore(eng::World& world, const core::AutoPathNode& node, const core::AutoPathNode* parent,
             core::Team team, std::set<const core::AutoPathNode*>& visited, Links& links) {
    if (!visited.insert(&node).second) return;
    const std::pair<core::EPathDirection, glm::vec3> probes[] = {
        {core::EPathDirection::Forward, {0, 0, 10}},
        {core::EPathDirection::Right, {10, 0, 0}},
        {core::EPathDirection::Backward, {0, 0, -10}},
        {core::EPathDirection::Left, {-10, 0, 0}}};
    for (const auto& [direction, offset] : probes) {
        if (!node.CanExploreDirection(team, direction)) continue;
        eng::Object* hit = core::CastPathRay(world, node.Owner().Position() + offset + glm::vec3(0, 5, 0),
                                             {0, -1, 0}, 10, content::PathMask().value);
        const core::AutoPathNode* next = hit ? hit->Get<core::AutoPathNode>() : nullptr;
        if (!next || next == &node || next == parent || !next->IsEnabled(team)) continue;
        std::vector<Link>& list = links[&node];
        if (std::none_of(list.begin(), list.end(), [&](const Link& l) {
                return std::get<0>(l) == direction && std::get<2>(l) == team;
            }))
            list.emplace_back(direction, next, team);
        Explore(world, *next, &node, team, visited, links);
    }
}

// Builds the nodes, starts each side's discovery from its start nodes in turn, and checks that every
// node holds exactly the links of the recursive walk, in the same order.
void ExpectDiscoveryAsTheWalk(const std::vector<LaneNodeData>& nodes,
                              const std::vector<std::pair<std::size_t, core::Team>>& starts) {
    eng::World world;
    eng::InstallPhysics(world);
    const auto lanes =
        eng::MakeTemplate("Level", [&](eng::Object& root) { content::BuildLaneNodes(root, nodes); });
    eng::Object& root = world.Instantiate(*lanes, nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    std::vector<core::AutoPathNode*> built;
    for (const LaneNodeData& node : nodes)
        built.push_back(root.FindDeep(node.name)->Get<core::AutoPathNode>());
    Links expected;
    for (const auto& [start, team] : starts) {
        std::set<const core::AutoPathNode*> visited;
        Explore(world, *built[start], nullptr, team, visited, expected);
    }
    for (const auto& [start, team] : starts)
        built[start]->StartPathFinding(team);
    std::size_t linked = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::vector<Link> found;
        for (const core::PathLinkNode& link : built[i]->LinkedNodes())
            found.emplace_back(link.Direction, link.Node.Get(), link.Team);
        EXPECT_EQ(found, expected[built[i]]) << nodes[i].name;
        linked += found.size();
    }
    EXPECT_GT(linked, 0u);
}

// The level's Human and Orc spawners with the nodes under them, in the order of the level file.
std::vector<std::pair<std::size_t, core::Team>> SpawnerStarts(const content::LevelData& level) {
    std::vector<std::pair<std::size_t, core::Team>> starts;
    for (const content::StructureData& spawner : level.spawners)
        for (std::size_t i = 0; i < level.pathNodes.size(); ++i) {
            const glm::vec3 d = level.pathNodes[i].position - spawner.position;
            if (std::abs(d.x) > 1 || std::abs(d.z) > 1 || std::abs(d.y) > 5) continue;
            starts.emplace_back(i, spawner.team);
            break;
        }
    return starts;
}

TEST(LaneDiscovery, EveryShippedLevelFindsTheLanesOfTheNodeByNodeSearch) {
    const content::ContentResult loaded =
        content::LoadContent(std::filesystem::path(KELDWYN_SOURCE_DIR) / "assets");
    ASSERT_TRUE(loaded.content) << (loaded.errors.empty() ? "" : loaded.errors.front());
    ASSERT_FALSE(loaded.content->levels.empty());
    for (const content::LevelData& level : loaded.content->levels) {
        SCOPED_TRACE("Level" + std::to_string(level.id));
        EXPECT_EQ(content::LaneLinks(level.pathNodes), EveryPair(level.pathNodes));
        const auto starts = SpawnerStarts(level);
        EXPECT_EQ(starts.size(), level.spawners.size());
        ExpectDiscoveryAsTheWalk(level.pathNodes, starts);
    }
}

// An irregular field: holes, steps of height (some too high to link), forced and banned directions,
// nodes closed to one side and unselectable ones, from a fixed seed.
std::vector<LaneNodeData> Field(std::uint32_t seed, int side) {
    std::mt19937 rng(seed);
    const auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    const auto direction = [&] { return static_cast<core::EPathDirection>(1 + rng() % 4); };
    std::vector<LaneNodeData> nodes;
    for (int x = 0; x < side; ++x)
        for (int z = 0; z < side; ++z) {
            if (chance(20)) continue;
            LaneNodeData node;
            node.name = "N" + std::to_string(x) + "_" + std::to_string(z);
            const float heights[] = {0, 0, 0, 2, 4, 6};
            node.position = {10 * x, heights[rng() % 6], 10 * z};
            node.scene.pathMask = content::PathMask().value;
            node.scene.canBeSelectedByAgent = !chance(15);
            for (core::PathTeamData* data : {&node.scene.bluePathData, &node.scene.redPathData}) {
                data->IsEnabled = !chance(5);
                if (chance(10)) data->ForceDirection = direction();
                if (chance(10)) data->BannedDirections = {direction(), direction()};
            }
            nodes.push_back(std::move(node));
        }
    std::shuffle(nodes.begin(), nodes.end(), rng);
    return nodes;
}

TEST(LaneDiscovery, IrregularFieldsFindTheLanesOfTheNodeByNodeSearch) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const std::vector<LaneNodeData> nodes = Field(seed, 18);
        EXPECT_EQ(content::LaneLinks(nodes), EveryPair(nodes));
        // Two starts a side, so the second walk meets nodes that the first one linked.
        ExpectDiscoveryAsTheWalk(nodes, {{0, core::Team::Human},
                                         {nodes.size() / 2, core::Team::Human},
                                         {nodes.size() - 1, core::Team::Orc},
                                         {nodes.size() / 3, core::Team::Orc}});
    }
}

// The loop finder as the recursive walk over unselectable nodes that it is, for comparing the loop
// it names.
std::string LoopOf(const std::vector<LaneNodeData>& nodes) {
    std::map<std::size_t, std::size_t> parent;
    constexpr std::size_t kNone = ~std::size_t{0};
    std::vector<std::string> loop;
    const std::function<bool(std::size_t, std::size_t)> visit = [&](std::size_t node, std::size_t from) {
        for (std::size_t other = 0; other < nodes.size(); ++other) {
            if (nodes[other].scene.canBeSelectedByAgent || other == node || other == from ||
                !Neighbours(nodes[node], nodes[other]))
                continue;
            if (parent.contains(other)) {
                for (std::size_t at = node; at != other && at != kNone; at = parent[at])
                    loop.push_back(nodes[at].name);
                loop.push_back(nodes[other].name);
                return true;
            }
            parent[other] = node;
            if (visit(other, node)) return true;
        }
        return false;
    };
    for (std::size_t start = 0; start < nodes.size(); ++start) {
        if (nodes[start].scene.canBeSelectedByAgent || parent.contains(start)) continue;
        parent[start] = kNone;
        if (visit(start, kNone)) break;
    }
    std::string text;
    for (const std::string& name : loop)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

eng::Json ToJson(const std::vector<LaneNodeData>& nodes) {
    eng::Json list = eng::Json::array();
    for (const LaneNodeData& node : nodes)
        list.push_back({{"name", node.name},
                        {"position", {node.position.x, node.position.y, node.position.z}},
                        {"canBeSelectedByAgent", node.scene.canBeSelectedByAgent}});
    return {{"pathNodes", list}};
}

TEST(LaneDiscovery, TheLoaderNamesTheLoopOfTheRecursiveWalk) {
    int loops = 0;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<LaneNodeData> nodes = Field(seed, 8);
        // Far more unselectable nodes than a level has, so that loops form.
        std::mt19937 rng(seed);
        for (LaneNodeData& node : nodes)
            node.scene.canBeSelectedByAgent = rng() % 100 < 30;
        const std::string loop = LoopOf(nodes);
        std::vector<std::string> errors;
        content::JsonFields f("Level9.json", errors);
        const auto read = content::ReadLaneNodes(f, ToJson(nodes));
        if (loop.empty()) {
            EXPECT_TRUE(read) << (errors.empty() ? "" : errors[0]);
            continue;
        }
        ++loops;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0],
                  "Level9.json: pathNodes: nodes that soldiers cannot select form a loop: " + loop);
    }
    EXPECT_GT(loops, 2);
}

// A lane of `count` nodes winding over a field `width` nodes wide: a row, a step up at its end, the
// next row back, and so on; rows two steps apart, so that the lane never touches itself.
std::vector<LaneNodeData> Winding(int count, int width, bool selectable) {
    std::vector<LaneNodeData> nodes;
    glm::ivec2 at{0, 0};
    int dx = 1;
    for (int i = 0; i < count; ++i) {
        LaneNodeData node;
        node.name = "N" + std::to_string(i);
        node.position = {10 * at.x, 0, 10 * at.y};
        node.scene.pathMask = content::PathMask().value;
        node.scene.canBeSelectedByAgent = selectable;
        nodes.push_back(std::move(node));
        const bool rowEnd = at.y % 2 == 0 && (at.x + dx < 0 || at.x + dx >= width);
        if (at.y % 2 == 1 || rowEnd) {
            ++at.y;
            if (at.y % 2 == 0) dx = -dx;
        } else {
            at.x += dx;
        }
    }
    return nodes;
}

// Far longer than any level's: the walks keep their own stacks, whatever the length of a lane.
TEST(LaneDiscovery, AVeryLongLaneIsWalkedToItsEndAtLoadAndInTheBattle) {
    constexpr int kCount = 60'000;
    std::vector<std::string> errors;
    content::JsonFields f("Level9.json", errors);
    EXPECT_TRUE(content::ReadLaneNodes(f, ToJson(Winding(kCount, 100, false))))
        << (errors.empty() ? "" : errors[0]);

    const std::vector<LaneNodeData> nodes = Winding(kCount, 100, true);
    EXPECT_EQ(content::LaneLinks(nodes).size(), static_cast<std::size_t>(kCount - 1));
    eng::World world;
    eng::InstallPhysics(world);
    const auto lanes =
        eng::MakeTemplate("Level", [&](eng::Object& root) { content::BuildLaneNodes(root, nodes); });
    eng::Object& root = world.Instantiate(*lanes, nullptr, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    auto* first = root.FindDeep(nodes.front().name)->Get<core::AutoPathNode>();
    first->StartPathFinding(core::Team::Human);
    int walked = 1;
    for (const core::AutoPathNode* at = first; at->GetLinkedNodeCount(core::Team::Human) == 1; ++walked)
        at = at->GetCurrentLinkedNode(core::Team::Human)->Node.Get();
    EXPECT_EQ(walked, kCount);
}

}  // namespace
