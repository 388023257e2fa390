#pragma once

#include <map>
#include <memory>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// Open DejaVu fonts by pixel size and style, for the window and for text measurement (main
// thread only). Inside the engine only: it hands out SDL_ttf fonts.
class Fonts {
public:
    static Fonts& Get();
    ~Fonts();
    // Null when SDL_ttf or the font files are missing (logged once).
    TTF_Font* Font(int pixelSize, bool bold, bool italic = false);

private:
    Fonts() = default;
    struct Close {
        void operator()(TTF_Font* font) const;
    };
    std::map<int, std::unique_ptr<TTF_Font, Close>> open;
    bool initialised = false;
    bool failed = false;
};

}  // namespace eng
