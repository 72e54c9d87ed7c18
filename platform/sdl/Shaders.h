// The renderer's shader bodies, written in the GLSL ES 3.00 subset so that
// the browser build (WebGL2) compiles the same text: only the version line
// differs (ShaderPrefix).
#pragma once

namespace mk::shaders {

/// "#version 330 core" on the desktop; "#version 300 es" + precision in a browser.
const char* Prefix();

extern const char* const kMeshVS;
extern const char* const kMeshFS;
extern const char* const kReticleVS;
extern const char* const kReticleFS;
extern const char* const kSpriteVS;   // particles and UI: position, uv, colour, extra
extern const char* const kSpriteFS;
extern const char* const kLensVS;     // full-screen triangle from the vertex index
extern const char* const kLensFS;

}  // namespace mk::shaders
