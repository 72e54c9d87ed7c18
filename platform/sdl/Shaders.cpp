#include "platform/sdl/Shaders.h"

namespace mk::shaders {

const char* Prefix() {
#if defined(__EMSCRIPTEN__)
  return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
  return "#version 330 core\n";
#endif
}

// Lit or unlit mesh: "_Color" (with alpha), "_MainTex", "_EmissionColor",
// "_EmissionMap"; up to two directional lights, four point lights and ambient;
// optional fog.
const char* const kMeshVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMVP;
uniform mat4 uModel;
uniform mat3 uNormalMat;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vWorld = (uModel * vec4(aPos, 1.0)).xyz;
  vNormal = uNormalMat * aNormal;
  vUV = aUV;
  vColor = aColor;
  gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// Compiled in variants (LIT, MAIN_TEX, EMISSION_MAP, FOG defined 0 or 1):
// a software renderer shades every pixel through both sides of a branch, so
// the plain coloured case must not pay for textures and fog.
const char* const kMeshFS = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform sampler2D uEmissionMap;
uniform vec4 uTexST;
uniform vec3 uLightDir[2];
uniform vec3 uLightColor[2];
uniform vec3 uAmbient;
#if POINT_LIGHTS
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
#endif
uniform vec3 uCameraPos;
uniform vec4 uFog;
out vec4 fragColor;
void main() {
  vec4 base = uColor * vColor;
#if MAIN_TEX || EMISSION_MAP
  vec2 uv = vUV * uTexST.xy + uTexST.zw;
#endif
#if MAIN_TEX
  base *= texture(uMainTex, uv);
#endif
  vec3 rgb = base.rgb;
#if LIT
  vec3 n = normalize(vNormal);
  // Unused light slots carry a black colour.
  vec3 light = uAmbient + uLightColor[0] * max(dot(n, -uLightDir[0]), 0.0) +
               uLightColor[1] * max(dot(n, -uLightDir[1]), 0.0);
#if POINT_LIGHTS
  // Point lights fade smoothly to nothing at their range.
  for (int i = 0; i < 4; ++i) {
    vec3 toLight = uPointPos[i] - vWorld;
    float d2 = dot(toLight, toLight);
    float fade = clamp(1.0 - d2 / (uPointRange[i] * uPointRange[i]), 0.0, 1.0);
    light += uPointColor[i] * (fade * fade) * max(dot(n, toLight * inversesqrt(d2 + 1e-6)), 0.0);
  }
#endif
  rgb *= light;
#endif
  vec3 e = uEmission;
#if EMISSION_MAP
  e *= texture(uEmissionMap, uv).rgb;
#endif
  rgb += e;
#if FOG
  float d = length(vWorld - uCameraPos) * uFog.w;
  rgb = mix(uFog.rgb, rgb, clamp(exp(-d * d), 0.0, 1.0));
#endif
  fragColor = vec4(rgb, base.a);
}
)";

// The gaze reticle: ring vertices (sin t, cos t, z) go on the inner (z = 0)
// or outer (z = 1) circle at "_DistanceInMeters" straight ahead of the
// reticle's camera; the part from twelve o'clock clockwise up to the
// progress angle is filled.
const char* const kReticleVS = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uProj;
uniform mat4 uModelView;
uniform float uInner;
uniform float uOuter;
uniform float uDistance;
out vec2 vDir;
out float vRadial;
void main() {
  float diameter = mix(uInner, uOuter, aPos.z);
  vec3 p = vec3(aPos.xy * diameter * 0.5, uDistance);
  vDir = aPos.xy;
  vRadial = aPos.z;
  gl_Position = uProj * uModelView * vec4(p, 1.0);
}
)";

const char* const kReticleFS = R"(
in vec2 vDir;
in float vRadial;
uniform vec4 uColor;
uniform float uProgress;
uniform float uInner;
uniform float uOuter;
out vec4 fragColor;
void main() {
  const float PI = 3.14159265;
  float a = atan(vDir.x, vDir.y);
  if (a < 0.0) a += 2.0 * PI;
  float filledTo = PI - uProgress;
  // A dot is solid; as it opens into a ring the part still to fill fades to
  // a translucent track, and the filled part stays solid like a clock hand.
  float openness = clamp(uInner / max(uOuter, 1e-5) * 1.6, 0.0, 1.0);
  float track = mix(1.0, 0.42, openness);
  float alpha = (a <= filledTo + 1e-4) ? 1.0 : track;
  fragColor = vec4(uColor.rgb, uColor.a * alpha);
}
)";

// Screen and world quads, chosen by extra.x: 0 a plain rectangle, 1 a glyph
// of the distance-field atlas (extra.y = its edge threshold), 2 a particle
// (a soft round dot unless a texture is bound), 3 a picture.
const char* const kSpriteVS = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aExtra;
uniform mat4 uMVP;
out vec2 vUV;
out vec4 vColor;
out vec2 vExtra;
void main() {
  vUV = aUV;
  vColor = aColor;
  vExtra = aExtra;
  gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// Compiled once per MODE (0 rectangle, 1 glyph, 2 particle, 3 picture): a
// software renderer runs every side of a branch for every pixel.
const char* const kSpriteFS = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vExtra;
uniform sampler2D uTex;
uniform int uHasTex;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#if MODE == 3
  c *= texture(uTex, vUV);
#elif MODE == 2
  if (uHasTex == 1) c *= texture(uTex, vUV);
  else c.a *= 1.0 - smoothstep(0.55, 1.0, length(vUV * 2.0 - 1.0));
#elif MODE == 1
  float d = texture(uTex, vUV).r;
  float w = clamp(fwidth(d) * 0.7, 0.01, 0.25);
  // Small text: the edge moves out by part of a pixel so thin stems keep
  // their ink; large text keeps its true outline.
  float lo = vExtra.y - w * 1.2, hi = vExtra.y + w * 0.8;
  vec2 dx = dFdx(vUV), dy = dFdy(vUV);
  vec2 texels = vec2(textureSize(uTex, 0));  // the atlas is wider than tall
  if (max(length(dx * texels), length(dy * texels)) > 1.5) {
    // Shrunk (small or slanted text): four samples so no stem falls between pixels.
    vec2 a = 0.25 * (dx + dy), b = 0.25 * (dx - dy);
    c.a *= 0.25 * (smoothstep(lo, hi, texture(uTex, vUV + a).r) + smoothstep(lo, hi, texture(uTex, vUV - a).r) +
                   smoothstep(lo, hi, texture(uTex, vUV + b).r) + smoothstep(lo, hi, texture(uTex, vUV - b).r));
  } else {
    c.a *= smoothstep(lo, hi, d);
  }
#endif
  fragColor = c;
}
)";

const char* const kLensVS = R"(
out vec2 vUV;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUV = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Barrel distortion of one eye's view, the inverse of a phone viewer's
// pincushion lens, with a soft dark edge where the lens ends.
const char* const kLensFS = R"(
in vec2 vUV;
uniform sampler2D uEye;
uniform float uAspect;
uniform vec2 uK;
uniform float uScale;
uniform vec3 uHalf;  // x offset and width of this eye in the texture, half a texel
out vec4 fragColor;
void main() {
  vec2 q = vUV * 2.0 - 1.0;
  q.x *= uAspect;
  float r2 = dot(q, q);
  vec2 s = q * (1.0 + uK.x * r2 + uK.y * r2 * r2) * uScale;
  s.x /= uAspect;
  vec2 uv = s * 0.5 + 0.5;
  vec2 edge = min(uv, 1.0 - uv);
  float inside = smoothstep(0.0, 0.012, min(edge.x, edge.y));
  float x = uHalf.x + clamp(uv.x * uHalf.y, uHalf.z, uHalf.y - uHalf.z);
  fragColor = vec4(texture(uEye, vec2(x, clamp(uv.y, 0.0, 1.0))).rgb * inside, 1.0);
}
)";

}  // namespace mk::shaders
