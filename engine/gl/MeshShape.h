#pragma once

#include "engine/render/Mesh.h"

namespace eng::gl {

// Whether the triangles close a surface (every edge, by position, shared by exactly two triangles
// that run it in opposite directions) that faces out (encloses a positive volume). Drawn opaque,
// such a mesh never shows its inward faces, so the window leaves them out.
bool IsClosedOutward(const Mesh& mesh);

}  // namespace eng::gl
