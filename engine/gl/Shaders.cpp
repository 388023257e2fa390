// The GLSL of every pass, built into programs.
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/gl/Passes.h"

namespace eng::gl {

namespace {

// FLAT: the mesh's vertices carry no normals (IsFlatShaded): each pixel is lit by the normal of
// the face it lies on, found from how its depth changes to the next pixels, so the vertices hand on
// nothing for it.
constexpr const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
#ifndef FLAT
layout(location = 1) in vec3 aNormal;
#endif
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 iClip;
#ifndef FLAT
layout(location = 8) in mat3 iNormalMat;
out vec3 vNormal;
#endif
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec4 iEmission;
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
flat out vec4 vEmission;
void main() {
#ifndef FLAT
    vNormal = iNormalMat * aNormal;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = iColor * aColor;
    vEmission = iEmission;
    gl_Position = iClip * vec4(aPos, 1.0);
}
)";

// A texture is sampled only when TEXTURED is defined and its uniform is on. Blood of 0.5 mixes in
// 37.5 percent of the red, and full blood 75 percent. uLightDir is the way the light travels,
// hence its negation. Emission is added after lighting, so it shows in the dark as well.
constexpr const char* kMeshFs = R"(#version 330 core
#ifndef FLAT
in vec3 vNormal;
#endif
#ifdef TEXTURED
in vec2 vUv;
#endif
in vec4 vColor;
flat in vec4 vEmission;
uniform sampler2D uMainTex;
uniform float uHasMainTex;
uniform sampler2D uCrack;
uniform float uHasCrack;
uniform float uCrackTiling;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFaceNormal[3];
uniform vec3 uToViewer;
out vec4 outColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    if (uHasMainTex > 0.5) base *= texture(uMainTex, vUv);
#endif
    // Blood darkens towards a deep red; cracks darken by their map.
    base.rgb = mix(base.rgb, vec3(0.42, 0.03, 0.03), clamp(vEmission.a, 0.0, 1.0) * 0.75);
#ifdef TEXTURED
    if (uHasCrack > 0.5) base.rgb *= texture(uCrack, vUv * uCrackTiling).rgb;
#endif
#ifdef FLAT
    // The camera is orthographic: a pixel's world position is an affine function of its window
    // point and depth, so the face's normal, the cross product of the position's steps to the next
    // pixels, is a fixed sum weighted by the steps of the depth.
    vec3 n = normalize(uFaceNormal[0] + dFdy(gl_FragCoord.z) * uFaceNormal[1] +
                       dFdx(gl_FragCoord.z) * uFaceNormal[2]);
    // The side of the face that is seen.
    if (dot(n, uToViewer) < 0.0) n = -n;
#else
    vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
#endif
    float diffuse = max(dot(n, -uLightDir), 0.0);
    outColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse) + vEmission.rgb, base.a);
}
)";

// Positions arrive in world space, since only the view projection is applied. Locations 0, 1 and 2
// must follow the order of the attributes given to StreamArray::Make.
constexpr const char* kEffectVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Unlit, and it always samples, so something without a texture needs the white one bound to keep
// its colour.
constexpr const char* kEffectFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform vec4 uTint;
out vec4 outColor;
void main() {
    outColor = vColor * uTint * texture(uTex, vUv);
}
)";

// Locations 0 to 4 follow the field order of InterfacePass::Vertex. aLocal and aShape are handed
// on for the rounded corners in the fragment stage.
constexpr const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec3 aShape;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec3 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vShape = aShape;
    gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// d is the signed distance to the rounded outline, negative inside. With half size 50 by 20 and
// radius 8, the point (50, 0) gives q = (8, -12) and d = 0, so alpha is halved; the corner (50,
// 20) gives q = (8, 8) and d of about 3.3, outside. Dividing by fwidth turns d into pixels, so the
// edge fades over about one pixel at any scale, and the 1e-4 floor prevents division by zero.
// Radius 0 skips all this and keeps square corners.
constexpr const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec3 vShape;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTex, vUv);
#else
    vec4 c = vColor;
#endif
    float radius = vShape.z;
    if (radius > 0.0) {
        vec2 q = abs(vLocal) - vShape.xy + radius;
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
        c.a *= clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    outColor = c;
}
)";

// Returns a shader the caller must delete, or 0 once the error is logged and the shader deleted.
GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // A longer log is cut to fit. Going through c_str() below drops the unused zeros at the
        // end.
        std::string log(1024, '\0');
        glGetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::Error("Renderer: a shader did not compile: " + std::string(log.c_str()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// The caller owns the program. A 0 is what the passes' Ok() tests look for.
GLuint Program(const char* vs, const char* fs) {
    // Both stages compile before either is tested, so one run logs the errors of both.
    const GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // While attached, a shader is only marked for deletion; GL frees it together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Renderer: a shader program did not link");
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace

GLuint MeshProgram(bool textured, bool flat) {
    // The variant without textures skips their sampling, which the software renderer pays for
    // on every pixel even when a uniform turns it off.
    std::string defines = textured ? "#define TEXTURED\n" : "";
    if (flat) defines += "#define FLAT\n";
    const auto withDefines = [&defines](std::string_view source) {
        // #version has to stay ahead of the defines, so they go in after the first newline. With
        // both on, the source starts with the version line, then TEXTURED, then FLAT.
        return std::string(source).insert(source.find('\n') + 1, defines);
    };
    // Both stages need the same defines: vNormal and vUv are declared under them on each side, and
    // an input without its output would not link. The strings are named so that they outlive the
    // c_str() pointers passed on.
    const std::string vs = withDefines(kMeshVs), fs = withDefines(kMeshFs);
    return Program(vs.c_str(), fs.c_str());
}

GLuint EffectProgram() {
    return Program(kEffectVs, kEffectFs);
}

// Only the fragment stage varies. The vertex stage writes vUv in both variants, and the untextured
// one simply does not read it.
GLuint InterfaceProgram(bool textured) {
    // What is drawn on the white texture (rectangles, plain fills) skips the sample: the software
    // renderer pays for a filtered lookup on every pixel.
    const std::string fs = std::string(kUiFs).insert(std::string_view(kUiFs).find('\n') + 1,
                                                     textured ? "#define TEXTURED\n" : "");
    return Program(kUiVs, fs.c_str());
}

}  // namespace eng::gl
