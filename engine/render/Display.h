#pragma once

namespace eng {

class World;

// The screen as the game sees it: its size in pixels, the frame rate it aims for and whether it
// may sleep. The window keeps it current; headless runs keep the defaults.
struct Display {
    int width = 1920;
    int height = 1080;
    int targetFrameRate = 60;
    bool neverSleep = false;

    float Aspect() const {
        return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    }
    // Narrower than 3:2 counts as a tablet.
    bool IsTablet() const { return height > 0 && static_cast<double>(width) / height < 1.5; }

    // The world's display, or a default one when the world has none.
    static const Display& Of(const World& world);
};

}  // namespace eng
