// Saves the game in a loop into the store given on the command line, each save one step further
// than the one it finds there, and writes one byte to stdout after each. The kill test runs it and
// kills it at random instants (tests/game/save/KillDuringSaveTest.cpp).
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "tests/game/save/SaveLoopSave.h"
#include "tests/game/save/SaveWorld.h"

int main(int argc, char** argv) {
    using namespace selvane::keldwyn::core;
    if (argc != 2) return 2;
    testing::SaveWorld env(std::make_unique<eng::SqlitePreferences>(argv[1]));
    SaveController& saves = env.AddController();
    for (int step = saves.Gold() + 1;; ++step) {
        saves.SetLocalSave(testing::SaveLoopSave(step));
        saves.Save(false);
        if (write(STDOUT_FILENO, "s", 1) != 1) return 1;
    }
}
