#include "content/Data/Levels.h"

#include <algorithm>
#include <map>

#include "content/Data/JsonFields.h"
#include "game/Scripts/Game/GameManager/LevelManager.h"

namespace content {
namespace {

glm::vec3 ToVec3(const std::vector<float>& v) {
    return {v[0], v[1], v[2]};
}

std::optional<LevelData> ReadLevel(JsonFields& f, const eng::Json& o, const Definitions& definitions) {
    if (!f.Object(o, "",
                  {"id", "waveSO", "defaultZoom", "confiner", "cameraStartingFocusPoint", "seasonMaterial",
                   "waterMaterial"}))
        return std::nullopt;
    LevelData level;
    bool ok = true;
    const auto id = f.Int(o, "", "id");
    const auto waveName = f.String(o, "", "waveSO");
    const auto zoom = f.Float(o, "", "defaultZoom");
    const auto season = f.String(o, "", "seasonMaterial");
    const auto water = f.String(o, "", "waterMaterial");
    if (waveName) {
        const auto it = definitions.waves.find(*waveName);
        if (it == definitions.waves.end()) {
            f.Error("waveSO", "no wave definition named \"" + *waveName + "\"");
            ok = false;
        } else {
            level.waveSO = it->second;
        }
    }
    if (const auto c = o.find("confiner"); c == o.end()) {
        f.Error("confiner", "missing field");
        ok = false;
    } else if (f.Object(*c, "confiner", {"position", "scale"})) {
        const auto position = f.Vector3(*c, "confiner", "position");
        const auto scale = f.Vector3(*c, "confiner", "scale");
        if (position) level.confinerPosition = ToVec3(*position);
        if (scale) level.confinerScale = ToVec3(*scale);
        ok = ok && position && scale;
    } else {
        ok = false;
    }
    if (o.contains("cameraStartingFocusPoint")) {
        const auto focus = f.Vector3(o, "", "cameraStartingFocusPoint");
        if (focus) level.cameraStartingFocusPoint = ToVec3(*focus);
        ok = ok && focus;
    }
    if (!ok || !id || !waveName || !zoom || !season || !water) return std::nullopt;
    level.id = *id;
    level.defaultZoom = *zoom;
    level.seasonMaterial = *season;
    level.waterMaterial = *water;
    return level;
}

}  // namespace

LevelsResult LoadLevels(const std::filesystem::path& dir, const Definitions& definitions) {
    LevelsResult result;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        result.errors.push_back(dir.string() + ": cannot be listed: " + ec.message());
        return result;
    }
    std::sort(files.begin(), files.end());
    std::map<int, std::string> seen;
    for (const auto& file : files) {
        auto json = ReadJsonFile(file.string(), result.errors);
        if (!json) continue;
        JsonFields f(file.string(), result.errors);
        auto level = ReadLevel(f, *json, definitions);
        if (!level) continue;
        if (auto [it, added] = seen.emplace(level->id, file.string()); !added) {
            f.Error("id",
                    "duplicate level id " + std::to_string(level->id) + " (first in " + it->second + ")");
            continue;
        }
        result.levels.push_back(std::move(*level));
    }
    return result;
}

eng::TemplateRef MakeLevelTemplate(const LevelData& level) {
    return eng::MakeTemplate("Level" + std::to_string(level.id), [level](eng::Object& root) {
        eng::World& world = root.GetWorld();
        eng::Object& confiner = world.Create("Confiner", &root);
        confiner.SetLocalPosition(level.confinerPosition);
        confiner.SetLocalScale(level.confinerScale);
        auto& manager = root.Add<selvane::keldwyn::core::LevelManager>();
        manager.id = level.id;
        manager.waveSO = level.waveSO;
        manager.defaultZoom = level.defaultZoom;
        manager.confiner = &confiner;
        manager.seasonMaterial = level.seasonMaterial;
        manager.waterMaterial = level.waterMaterial;
        if (level.cameraStartingFocusPoint) {
            eng::Object& focus = world.Create("CameraStartingFocusPoint", &root);
            focus.SetLocalPosition(*level.cameraStartingFocusPoint);
            manager.cameraStartingFocusPoint = &focus;
        }
    });
}

void RegisterLevels(eng::World& world, const std::vector<LevelData>& levels) {
    for (const LevelData& level : levels)
        world.RegisterResource("Levels/Level" + std::to_string(level.id), MakeLevelTemplate(level));
}

}  // namespace content
