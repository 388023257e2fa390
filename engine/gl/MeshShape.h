#pragma once

#include "engine/render/Mesh.h"

namespace eng::gl {

// Whether the triangles close a surface (every edge, by position, shared by exactly two triangles
// that run it in opposite directions) that faces out (encloses a positive volume). Drawn opaque,
// such a mesh never shows its inward faces, so the window leaves them out.
bool IsClosedOutward(const Mesh& mesh);

// Whether every corner's normal is its own triangle's face normal (a faceted model, a flat
// surface): such a mesh looks the same lit by the normal of the face under each pixel, which the
// window works out from the pixel's depth, so its vertices need no normals and can be shared.
// A mesh without normals is not flat (it is drawn with smooth ones).
bool IsFlatShaded(const Mesh& mesh);

// The same triangles on shared vertices: corners of equal position, uv and colour become one
// vertex (in the order they first appear), normals dropped. The GPU then transforms each corner
// once instead of once per triangle that meets there.
Mesh Welded(const Mesh& mesh);

}  // namespace eng::gl
