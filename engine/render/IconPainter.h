#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

// The code that draws the game's pictures: shapes as signed distances in picture units (the picture
// spans 0..1 on both axes, y down; negative inside), painted back to front with antialiased edges.
namespace eng::icons {

float Circle(glm::vec2 p, glm::vec2 c, float r);
float RoundBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
// A stroke of width 2r from a to b with round ends.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
std::vector<glm::vec2> StarPoints(glm::vec2 c, float outer, float inner);
glm::vec4 Rgb(int hex, float a = 1);

class Painter {
public:
    using Shape = std::function<float(glm::vec2)>;
    using Fill = std::function<glm::vec4(glm::vec2)>;

    void Layer(Shape shape, Fill fill);
    void Layer(Shape shape, glm::vec4 color);
    // A square RGBA picture of `size` pixels.
    TextureRef Paint(std::string name, int size = 128) const;

private:
    struct Entry {
        Shape shape;
        Fill fill;
    };
    std::vector<Entry> layers;
};

// A vertical light-to-dark gradient between two colours over [top, bottom].
Painter::Fill Gradient(glm::vec4 light, glm::vec4 dark, float top, float bottom);
// The soft shadow a picture sits on, so it reads on light and dark backgrounds alike.
void Shadow(Painter& p, Painter::Shape shape);

}  // namespace eng::icons
