// The designers' data readers: the definitions of assets/data and the level files of assets/levels.
// An odd first byte replaces one shipped definitions file (picked by the rest of that byte) with the
// input and reads the whole set; an even one reads the input as the only level file, against the
// shipped definitions.
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "content/data/Definitions.h"
#include "content/levels/Levels.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

struct Fixture {
    fs::path dataDir, levelDir;
    std::vector<fs::path> dataFiles;
    std::vector<std::string> originals;
    std::optional<content::Definitions> shipped;
};

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(data, static_cast<std::streamsize>(size));
}

Fixture& Shared() {
    static Fixture fixture = [] {
        Fixture f;
        const fs::path root = fs::temp_directory_path() / ("keldwyn-fuzz-data-" + std::to_string(getpid()));
        fs::remove_all(root);
        f.dataDir = root / "data";
        f.levelDir = root / "levels";
        fs::create_directories(f.levelDir);
        fs::copy(fs::path(KELDWYN_ASSETS_DIR) / "data", f.dataDir);
        for (const auto& entry : fs::directory_iterator(f.dataDir))
            f.dataFiles.push_back(entry.path());
        std::sort(f.dataFiles.begin(), f.dataFiles.end());
        for (const auto& file : f.dataFiles)
            f.originals.push_back(Read(file));
        eng::LogCapture quiet;
        f.shipped = content::LoadDefinitions(f.dataDir).value;
        return f;
    }();
    return fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Fixture& f = Shared();
    if (!f.shipped || f.dataFiles.empty()) __builtin_trap();  // the shipped data must load
    const char* rest = reinterpret_cast<const char*>(data + 1);
    eng::LogCapture quiet;
    if (data[0] & 1) {
        const std::size_t pick = (data[0] >> 1) % f.dataFiles.size();
        Write(f.dataFiles[pick], rest, size - 1);
        (void)content::LoadDefinitions(f.dataDir);
        Write(f.dataFiles[pick], f.originals[pick].data(), f.originals[pick].size());
    } else {
        Write(f.levelDir / "Level.json", rest, size - 1);
        (void)content::LoadLevels(f.levelDir, *f.shipped);
    }
    return 0;
}
