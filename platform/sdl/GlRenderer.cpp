/*
 * Draws the current World with OpenGL: meshes, particles, UI and text, to a window or an offscreen
 * target, flat or as two eyes through a lens pass. Init loads the GL functions and builds the
 * programs and must succeed before Render. Render collects the drawables once, runs DrawScene for
 * each view, then lays the screen canvases on top. Meshes and textures are uploaded on first use
 * and again when their version changes. Particles, UI and text share one vertex list that
 * FlushSprites draws and empties. `currentVariant` must be -1 when DrawMesh runs after another
 * program was bound.
 */
#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <unordered_map>

#include "platform/engine/Device.h"
#include "platform/engine/Rendering.h"
#include "platform/engine/Time.h"
#include "platform/engine/UI.h"
#include "platform/engine/World.h"
#include "platform/sdl/FontAtlas.h"
#include "platform/sdl/ImageFile.h"
#include "platform/sdl/Shaders.h"
#include "platform/sdl/TextLayout.h"

namespace mk {

namespace {

// The GL copy of one Mesh. The cache finds it by the mesh's address, so `version` tells when the
// contents changed and `owner` tells when the address now belongs to another mesh.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  // Number of indices, not triangles: two triangles give 6.
  GLsizei count = 0;
  uint64_t version = 0;
  // Weak, so the cache does not keep a mesh alive; Render drops entries whose owner is gone.
  std::weak_ptr<Mesh> owner;
  // False for a mesh that cannot be drawn. The entry stays cached, so the indices are not checked
  // again until the version changes.
  bool valid = false;
};

// The GL copy of one Texture2D, cached and renewed by the same rules as GpuMesh.
struct GpuTexture {
  GLuint tex = 0;
  uint64_t version = 0;
  std::weak_ptr<Texture2D> owner;
};

// One vertex of a UI quad, glyph or particle.
struct SpriteVertex {
  // In whatever units the matrix given to FlushSprites expects: world units for particles, canvas
  // units for UI. The order of the fields and the grouping into 3, 2, 4 and 2 floats must match
  // the attributes set up in Build.
  float x, y, z;
  float u, v;
  float r, g, b, a;
  // `mode` repeats the batch's mode (0 rectangle, 1 glyph, 2 particle, 3 picture). `edge` is the
  // distance-field threshold between 0 and 1 for glyphs and 0 for the rest.
  float mode, edge;
};

// An offscreen framebuffer with a colour texture that a later pass can sample. `depth` stays 0
// when it was made without a depth buffer, and EnsureTarget relies on that to tell the two kinds
// apart.
struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
};

// One mesh to draw, gathered by Collect once per Render and used by every view of that frame. The
// raw pointers are not owned and are meant for that frame.
struct Drawable {
  Renderer* renderer;
  Mesh* mesh;
  // Keeps the mesh alive while it is listed and gives MeshFor the shared pointer it compares with
  // the cached owner.
  std::shared_ptr<Mesh> meshRef;
  Material* material;
  Matrix4x4 model;
  Vector3 center;
  float radius;  // of a sphere around the world bounds, for view culling
  bool transparent;
  bool reticle;
  int order;
};

// One camera's or eye's matrices, its viewport in pixels from the bottom left, and how the
// viewport is cleared first.
struct View {
  Matrix4x4 view, proj, viewProj;
  Vector3 position, forward;
  int x = 0, y = 0, w = 0, h = 0;
  CameraClearFlags clear = CameraClearFlags::SolidColor;
  Color background = Color::black();
};

bool ContainsNoCase(const std::string& s, const char* word) {
  std::string a = s, b = word;
  std::transform(a.begin(), a.end(), a.begin(), ::tolower);
  std::transform(b.begin(), b.end(), b.begin(), ::tolower);
  return a.find(b) != std::string::npos;
}

// The words match anywhere in the name and in any letter case: "Unlit/Texture" is unlit, while
// "Standard" contains none of them and is lit.
bool IsLit(const std::string& shader) {
  // Few shader names exist; remember the answer for each.
  static std::unordered_map<std::string, bool> known;
  auto it = known.find(shader);
  if (it != known.end()) return it->second;
  bool lit = true;
  for (const char* w : {"Unlit", "Sky", "UI", "Sprite", "Particle", "Text", "Color", "Emissive"})
    if (ContainsNoCase(shader, w)) lit = false;
  return known[shader] = lit;
}

// The matrices are stored row by row, so GL is asked to transpose them. A location of -1 means the
// program has no such uniform, and the call is skipped.
void Upload(const gl::Functions& gl, GLint loc, const Matrix4x4& m) {
  if (loc >= 0) gl.UniformMatrix4fv(loc, 1, GL_TRUE, &m.m[0][0]);
}

// Multiplies channel by channel, alpha included, so white leaves the other colour unchanged.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The six planes of a view-projection matrix (a, b, c, d; inside when >= 0).
struct Frustum {
  float p[6][4];
  // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the matrix's w row
  // plus or minus its x, y or z row. The order is left, right, bottom, top, near, far. For
  // example, clip x = -2 with w = 1 gives -1 on the first plane, which is outside.
  explicit Frustum(const Matrix4x4& m) {
    for (int i = 0; i < 3; ++i)
      for (int sgn = 0; sgn < 2; ++sgn) {
        float* q = p[i * 2 + sgn];
        float s = sgn ? -1.0f : 1.0f;
        for (int c = 0; c < 4; ++c) q[c] = m.m[3][c] + s * m.m[i][c];
        // Dividing by the normal's length makes the plane's value a distance in world units, which
        // Sees can compare with a radius.
        float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2]);
        if (n > 0)
          for (float& v : std::span<float>(q, 4)) v /= n;
      }
  }
  // A sphere is rejected when it lies wholly behind one plane: at distance -2 a radius of 1 is out
  // and a radius of 3 is in. Near a corner this may keep a sphere that is not visible, which costs
  // a draw but loses nothing.
  bool Sees(Vector3 c, float r) const {
    for (const auto& q : p)
      if (q[0] * c.x + q[1] * c.y + q[2] * c.z + q[3] < -r) return false;
    return true;
  }
};

}  // namespace

// Holds all GL objects and drawing state behind GlRenderer. The GL objects are freed by Release,
// not by destruction, so Shutdown has to run while the context is still current.
class GlRendererImpl {
 public:
  gl::Functions gl;
  GLuint reticleProg = 0, lensProg = 0;
  GLuint spriteProg[4] = {0, 0, 0, 0};  // by mode: rectangle, glyph, particle, picture
  // Mesh shader variants by feature bits: 1 lit, 2 main texture, 4 emission map, 8 fog,
  // 16 point lights (lit only).
  struct MeshVariant {
    // 0 until Variant first builds this combination.
    GLuint prog = 0;
    // Remembers a failed build, so the shader is not compiled again for every object drawn with
    // it.
    bool failed = false;
    long viewStamp = -1;  // the view whose lights and fog it holds
    // Locations are -1 for uniforms a variant does not use; GL ignores values sent to -1.
    GLint mvp, model, normalMat, color, emission, mainTex, emissionMap, texST, lightDir, lightColor, ambient,
        cameraPos, fog, pointPos, pointColor, pointRange;
  };
  // Five feature bits make 32 combinations, and the key is the index.
  MeshVariant variants[32];
  // Index of the mesh variant whose program is bound, or -1 when another program may be bound.
  // DrawMesh skips UseProgram when it matches.
  int currentVariant = -1;
  // Grows by one for each DrawScene. Variants start at -1, so each one receives the view's values
  // the first time it is used in a view.
  long viewStamp = 0;
  std::string buildError;
  // What the current view's lit variants need.
  float viewLightDir[6] = {0}, viewLightColor[6] = {0};
  static constexpr int kPointLights = 4;  // the nearest ones to the view
  float viewPointPos[3 * kPointLights] = {0}, viewPointColor[3 * kPointLights] = {0},
        viewPointRange[kPointLights] = {0};
  int viewPointCount = 0;
  MeshVariant* Variant(int key);
  // Uniform locations of the reticle program. Build fills them with a brace list in this order, so
  // a field added or moved here must be added or moved there too; the same goes for the two
  // structs below.
  struct {
    GLint proj, modelView, inner, outer, distance, color, progress;
  } ru{};
  struct {
    GLint mvp, tex, hasTex;
  } su[4]{};
  struct {
    GLint eye, aspect, k, scale, half;
  } lu{};
  // `emptyVao` has no attributes: a core profile refuses to draw without a bound vertex array,
  // even when the vertex shader reads no buffers, as in the lens pass.
  GLuint spriteVao = 0, spriteVbo = 0, emptyVao = 0;
  // In bytes, not vertices.
  size_t spriteCapacity = 0;
  // `white` is a single white pixel bound wherever a draw has no texture of its own.
  GLuint white = 0, atlasTex = 0;
  int atlasGeneration = -1;
  int atlasHeight = 0;  // rows of the atlas texture as last sent
  Target frame, eyes[2];
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Texture2D*, GpuTexture> textures;
  FontAtlas font;
  // DrawScene keeps pointers into this vector while it sorts and draws, so it must not change
  // between Collect and the end of the frame.
  std::vector<Drawable> drawables;
  // Triangles waiting to be drawn, six vertices per quad. All of them share one matrix, texture
  // and mode, so a change of any of these needs a flush first.
  std::vector<SpriteVertex> sprites;
  // The caller's statistics, set only while Render runs; code that counts tests it for null.
  RenderStats* stats = nullptr;
  bool hasFrame = false;
  bool offscreen = true;  // the last frame went to `frame`, not the window's back buffer
  int frameW = 0, frameH = 0;
  long frameNo = 0;

  bool Build(std::string& error);
  GLuint Program(const char* vs, const char* fs, const char* what, std::string& error, const std::string& defines = "");
  void Release();
  void EnsureTarget(Target& t, int w, int h, bool withDepth = true);
  void FreeTarget(Target& t);
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& m);
  GLuint TextureFor(const std::shared_ptr<Texture2D>& t);
  void Collect();
  void DrawScene(const View& v);
  void DrawMesh(const View& v, const Drawable& d);
  void DrawReticle(const View& v, const Drawable& d);
  void DrawParticles(const View& v);
  void DrawWorldCanvases(const View& v);
  void DrawScreenCanvases(int w, int h);
  void DrawCanvasTree(Transform* t, Canvas* canvas, const std::unordered_map<const Graphic*, Selectable*>& tints);
  void AddRect(const Rect& r, Color c, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, float mode = 0,
               float edge = 0);
  void AddText(const Text& t, const Rect& r, Color tint);
  TextStyle StyleOf(const Text& t, Color tint);
  /// Lays out and batches `text`, leaving out its first `skip` glyphs.
  TextBlock AddTextRun(const std::string& text, const Rect& r, const TextStyle& st, size_t skip);
  void FlushSprites(const Matrix4x4& mvp, GLuint tex, int mode);
  /// UI batches: one shader mode and texture each; a change draws what came before.
  void Batch(int mode, GLuint tex);
  void FlushUi();
  void Lens(const Target& eyes, int eye, int x, int w, int h);
  std::unordered_map<const Graphic*, Selectable*> TintMap();
  void DrawCaret(const InputField& f, Color tint);
  // The matrix, texture and mode of the waiting UI batch. Each canvas sets all three before its
  // tree is walked, and Batch changes the last two.
  Matrix4x4 uiMvp;
  GLuint uiTex = 0;
  int uiMode = 0;
};

// Compiles and links one program, returning 0 with `error` set on failure and nothing left
// allocated. Each stage is joined from three strings, with `defines` ahead of the body so they are
// in force throughout it.
GLuint GlRendererImpl::Program(const char* vs, const char* fs, const char* what, std::string& error,
                               const std::string& defines) {
  auto compile = [&](GLenum type, const char* body) -> GLuint {
    GLuint s = gl.CreateShader(type);
    const char* parts[3] = {shaders::Prefix(), defines.c_str(), body};
    gl.ShaderSource(s, 3, parts, nullptr);
    gl.CompileShader(s);
    GLint ok = 0;
    gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char log[2048] = {0};
      gl.GetShaderInfoLog(s, sizeof log, nullptr, log);
      error = std::string("The ") + what + " shader does not compile: " + log;
      gl.DeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = compile(GL_VERTEX_SHADER, vs);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs);
  if (!f) {
    gl.DeleteShader(v);
    return 0;
  }
  GLuint p = gl.CreateProgram();
  gl.AttachShader(p, v);
  gl.AttachShader(p, f);
  gl.LinkProgram(p);
  // Deleting an attached shader only marks it; GL frees it together with the program, so only the
  // program needs tracking.
  gl.DeleteShader(v);
  gl.DeleteShader(f);
  GLint ok = 0;
  gl.GetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {0};
    gl.GetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("The ") + what + " shader does not link: " + log;
    gl.DeleteProgram(p);
    return 0;
  }
  return p;
}

// Builds the programs and the GL objects that all frames share. After a failure, what was already
// made stays in the members, where Release finds it.
bool GlRendererImpl::Build(std::string& error) {
  // The everyday variants now, so a broken driver shows at start.
  for (int key : {0, 1}) {
    if (!Variant(key)) {
      error = buildError;
      return false;
    }
  }
  reticleProg = Program(shaders::kReticleVS, shaders::kReticleFS, "reticle", error);
  // A local flag that hides the member vector of the same name. The first failure skips the
  // programs after it, so `error` keeps the message of the one that failed.
  bool sprites = reticleProg != 0;
  for (int m = 0; m < 4 && sprites; ++m) {
    spriteProg[m] = Program(shaders::kSpriteVS, shaders::kSpriteFS, "sprite", error, "#define MODE " + std::to_string(m) + "\n");
    sprites = spriteProg[m] != 0;
  }
  lensProg = sprites ? Program(shaders::kLensVS, shaders::kLensFS, "lens", error) : 0;
  if (!lensProg) return false;
  auto L = [&](GLuint p, const char* n) { return gl.GetUniformLocation(p, n); };
  ru = {L(reticleProg, "uProj"), L(reticleProg, "uModelView"), L(reticleProg, "uInner"), L(reticleProg, "uOuter"),
        L(reticleProg, "uDistance"), L(reticleProg, "uColor"), L(reticleProg, "uProgress")};
  for (int m = 0; m < 4; ++m) su[m] = {L(spriteProg[m], "uMVP"), L(spriteProg[m], "uTex"), L(spriteProg[m], "uHasTex")};
  lu = {L(lensProg, "uEye"), L(lensProg, "uAspect"), L(lensProg, "uK"), L(lensProg, "uScale"), L(lensProg, "uHalf")};

  gl.GenVertexArrays(1, &spriteVao);
  gl.GenBuffers(1, &spriteVbo);
  // The vertex array records the layout together with the buffer bound now. FlushSprites can
  // therefore give that buffer new storage without repeating these calls.
  gl.BindVertexArray(spriteVao);
  gl.BindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  const GLsizei stride = sizeof(SpriteVertex);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, r)));
  gl.EnableVertexAttribArray(3);
  gl.VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, mode)));
  gl.GenVertexArrays(1, &emptyVao);
  gl.BindVertexArray(0);

  gl.GenTextures(1, &white);
  gl.BindTexture(GL_TEXTURE_2D, white);
  const uint8_t px[4] = {255, 255, 255, 255};
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// Returns the program for a set of feature bits, building it on first use, or null when it does
// not build. Key 11 is 1 + 2 + 8, so it defines LIT, MAIN_TEX and FOG as 1 and the other two as 0.
GlRendererImpl::MeshVariant* GlRendererImpl::Variant(int key) {
  MeshVariant& v = variants[key & 31];
  if (v.prog) return &v;
  if (v.failed) return nullptr;
  std::string defines = std::string("#define LIT ") + ((key & 1) ? "1" : "0") + "\n#define MAIN_TEX " +
                        ((key & 2) ? "1" : "0") + "\n#define EMISSION_MAP " + ((key & 4) ? "1" : "0") +
                        "\n#define FOG " + ((key & 8) ? "1" : "0") + "\n#define POINT_LIGHTS " +
                        ((key & 16) ? "1" : "0") + "\n";
  v.prog = Program(shaders::kMeshVS, shaders::kMeshFS, "mesh", buildError, defines);
  if (!v.prog) {
    v.failed = true;
    return nullptr;
  }
  auto L = [&](const char* n) { return gl.GetUniformLocation(v.prog, n); };
  v.mvp = L("uMVP");
  v.model = L("uModel");
  v.normalMat = L("uNormalMat");
  v.color = L("uColor");
  v.emission = L("uEmission");
  v.mainTex = L("uMainTex");
  v.emissionMap = L("uEmissionMap");
  v.texST = L("uTexST");
  v.lightDir = L("uLightDir");
  v.lightColor = L("uLightColor");
  v.ambient = L("uAmbient");
  v.cameraPos = L("uCameraPos");
  v.fog = L("uFog");
  v.pointPos = L("uPointPos");
  v.pointColor = L("uPointColor");
  v.pointRange = L("uPointRange");
  // Sampler units are stored in the program, so setting them once is enough: the main texture on
  // unit 0, the emission map on unit 1, as DrawMesh binds them.
  gl.UseProgram(v.prog);
  gl.Uniform1i(v.mainTex, 0);
  gl.Uniform1i(v.emissionMap, 1);
  gl.UseProgram(0);
  // No program is bound now; without this DrawMesh could take the previous variant for current and
  // skip UseProgram.
  currentVariant = -1;
  return &v;
}

// Clears the ids as well, so a second call does nothing.
void GlRendererImpl::FreeTarget(Target& t) {
  if (t.fbo) gl.DeleteFramebuffers(1, &t.fbo);
  if (t.color) gl.DeleteTextures(1, &t.color);
  if (t.depth) gl.DeleteRenderbuffers(1, &t.depth);
  t = {};
}

// Makes the target, or keeps it when size and kind already match. A rebuild leaves its framebuffer
// bound while a reuse binds nothing, so callers must bind the framebuffer they want afterwards.
void GlRendererImpl::EnsureTarget(Target& t, int w, int h, bool withDepth) {
  w = std::max(1, w);
  h = std::max(1, h);
  // A switch between flat and goggles mode changes whether `frame` needs depth, which rebuilds it
  // even at the same size.
  if (t.fbo && t.w == w && t.h == h && (t.depth != 0) == withDepth) return;
  FreeTarget(t);
  t.w = w;
  t.h = h;
  gl.GenTextures(1, &t.color);
  gl.BindTexture(GL_TEXTURE_2D, t.color);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (withDepth) {
    gl.GenRenderbuffers(1, &t.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, t.depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  }
  gl.GenFramebuffers(1, &t.fbo);
  gl.BindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (withDepth) gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
}

// Deletes the GL objects and sets the members back to their unbuilt state. The context must be
// current.
void GlRendererImpl::Release() {
  for (auto& [k, m] : meshes) {
    gl.DeleteVertexArrays(1, &m.vao);
    gl.DeleteBuffers(1, &m.vbo);
    gl.DeleteBuffers(1, &m.ibo);
  }
  meshes.clear();
  for (auto& [k, t] : textures) gl.DeleteTextures(1, &t.tex);
  textures.clear();
  FreeTarget(frame);
  FreeTarget(eyes[0]);
  FreeTarget(eyes[1]);
  for (GLuint* p : {&reticleProg, &lensProg, &spriteProg[0], &spriteProg[1], &spriteProg[2], &spriteProg[3]})
    if (*p) gl.DeleteProgram(*p), *p = 0;
  for (auto& v : variants) {
    if (v.prog) gl.DeleteProgram(v.prog);
    // Also clears `failed`, so a later build tries every variant again.
    v = {};
  }
  currentVariant = -1;
  if (spriteVao) gl.DeleteVertexArrays(1, &spriteVao);
  if (emptyVao) gl.DeleteVertexArrays(1, &emptyVao);
  if (spriteVbo) gl.DeleteBuffers(1, &spriteVbo);
  if (white) gl.DeleteTextures(1, &white);
  if (atlasTex) gl.DeleteTextures(1, &atlasTex);
  spriteVao = emptyVao = spriteVbo = white = atlasTex = 0;
  // With no texture and a height of 0, the next text drawn sends the whole atlas again.
  atlasGeneration = -1;
  atlasHeight = 0;
}

// Returns the GL copy of a mesh, uploading it when it is new or changed, or null when it cannot be
// drawn. A new mesh at the address of a dead one reuses the old GL objects and overwrites their
// contents.
GpuMesh* GlRendererImpl::MeshFor(const std::shared_ptr<Mesh>& mp) {
  const Mesh& m = *mp;
  GpuMesh& g = meshes[&m];
  if (g.vao && g.version == m.version && !g.owner.expired() && g.owner.lock() == mp) return g.valid ? &g : nullptr;
  if (!g.vao) {
    gl.GenVertexArrays(1, &g.vao);
    gl.GenBuffers(1, &g.vbo);
    gl.GenBuffers(1, &g.ibo);
  }
  g.owner = mp;
  // Stored before the checks, so a mesh that fails them is also remembered for this version.
  g.version = m.version;
  size_t n = m.vertices.size();
  // A mesh with an index outside its vertices is skipped, not drawn as garbage.
  g.valid = n > 0 && m.triangles.size() >= 3;
  for (int i : m.triangles)
    if (i < 0 || static_cast<size_t>(i) >= n) g.valid = false;
  if (!g.valid) return nullptr;
  // Normals are used only when there is one per vertex. Otherwise they are made by adding up the
  // face normals around each vertex; a cross product is twice the triangle's area long, so large
  // faces count for more.
  std::vector<Vector3> normals = m.normals;
  if (normals.size() != n) {
    normals.assign(n, Vector3{0, 0, 0});
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
      int a = m.triangles[t], b = m.triangles[t + 1], c = m.triangles[t + 2];
      Vector3 e1 = m.vertices[b] - m.vertices[a], e2 = m.vertices[c] - m.vertices[a];
      Vector3 fn = Vector3::Cross(e1, e2);
      normals[a] = normals[a] + fn;
      normals[b] = normals[b] + fn;
      normals[c] = normals[c] + fn;
    }
    // A vertex in no triangle, or only in ones without area, has a zero sum that cannot be
    // normalised, so it points up.
    for (auto& v : normals) v = v.sqrMagnitude() > 0 ? v.normalized() : Vector3{0, 1, 0};
  }
  std::vector<float> buf;
  // Twelve floats per vertex: 3 position, 3 normal, 2 texture coordinates, 4 colour. The offsets
  // 0, 3, 6 and 8 below follow from this.
  buf.reserve(n * 12);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& p = m.vertices[i];
    // Short `uv` or `colors` arrays are allowed: missing entries become (0, 0) and white.
    Vector2 uv = i < m.uv.size() ? m.uv[i] : Vector2{0, 0};
    Color c = i < m.colors.size() ? m.colors[i] : Color::white();
    float v[12] = {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y, c.r, c.g, c.b, c.a};
    buf.insert(buf.end(), v, v + 12);
  }
  gl.BindVertexArray(g.vao);
  gl.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buf.size() * sizeof(float)), buf.data(), GL_STATIC_DRAW);
  // The vertex array also stores the index buffer binding, so this must come while `g.vao` is
  // bound.
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  // Leftover indices are dropped: 8 indices become 6, two whole triangles.
  std::vector<uint32_t> idx(m.triangles.begin(), m.triangles.begin() + (m.triangles.size() / 3) * 3);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  const GLsizei stride = 12 * sizeof(float);
  gl.EnableVertexAttribArray(0);
  gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  gl.EnableVertexAttribArray(1);
  gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  gl.EnableVertexAttribArray(2);
  gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  gl.EnableVertexAttribArray(3);
  gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  gl.BindVertexArray(0);
  g.count = static_cast<GLsizei>(idx.size());
  return &g;
}

// Returns the GL copy of a texture, uploading it when new or changed. The result is 0 for null,
// for an empty size and for fewer pixels than the size needs; callers take 0 as having no texture.
GLuint GlRendererImpl::TextureFor(const std::shared_ptr<Texture2D>& tp) {
  if (!tp || tp->width <= 0 || tp->height <= 0 ||
      tp->pixels.size() < static_cast<size_t>(tp->width) * tp->height * 4)
    return 0;
  GpuTexture& g = textures[tp.get()];
  if (g.tex && g.version == tp->version && g.owner.lock() == tp) return g.tex;
  if (!g.tex) gl.GenTextures(1, &g.tex);
  g.owner = tp;
  g.version = tp->version;
  gl.BindTexture(GL_TEXTURE_2D, g.tex);
  gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows are stored top first; GL's t runs bottom up, and mesh UVs follow GL.
  std::vector<uint8_t> level(tp->pixels.size());
  // Bytes per row. In a picture of 4 rows, stored row 0 is copied to row 3.
  size_t row = static_cast<size_t>(tp->width) * 4;
  for (int y = 0; y < tp->height; ++y)
    std::memcpy(&level[static_cast<size_t>(tp->height - 1 - y) * row], &tp->pixels[static_cast<size_t>(y) * row], row);
  int w = tp->width, h = tp->height;
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  if (tp->filterNearest) {
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else {
    // The smaller levels are made here: the software renderer's own
    // glGenerateMipmap builds a blit shader first and costs ~100 ms.
    int levels = 1;
    // Halves until both sides are 1: 8x2 gives 4x1, 2x1 and 1x1, so `levels` ends at 4 and the
    // highest level is 3. HalfSize is given the size of the level it shrinks, so w and h change
    // only after it.
    for (; w > 1 || h > 1; ++levels) {
      level = ImageFile::HalfSize(level, w, h);
      w = std::max(1, w / 2);
      h = std::max(1, h / 2);
      gl.TexImage2D(GL_TEXTURE_2D, levels, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  // Coordinates beyond 0..1 tile the picture, which a material's texture scale may ask for.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return g.tex;
}

// Lists the visible meshes with what sorting and culling need, so that several views share the
// work. Culling itself waits for DrawScene, since it differs per view.
void GlRendererImpl::Collect() {
  drawables.clear();
  for (MeshRenderer* mr : World::Current().FindObjectsOfType<MeshRenderer>()) {
    if (!mr->isVisible()) continue;
    auto* mf = mr->GetComponent<MeshFilter>();
    if (!mf || !mf->mesh || mf->mesh->vertices.empty()) continue;
    Drawable d;
    d.renderer = mr;
    d.meshRef = mf->mesh;
    d.mesh = mf->mesh.get();
    d.material = mr->material.get();
    // A reticle is put with the transparent objects, where DrawScene gives it its own path.
    d.reticle = d.material->shader == "Reticle";
    d.transparent = d.reticle || d.material->IsTransparent();
    d.order = mr->sortingOrder;
    Transform* t = mr->transform();
    d.model = t->localToWorldMatrix();
    d.center = d.model.MultiplyPoint3x4(d.mesh->bounds.center);
    Vector3 e = d.mesh->bounds.extents;
    // The length of a matrix column is the scale along that axis.
    auto col = [&](int c) {
      return std::sqrt(d.model.m[0][c] * d.model.m[0][c] + d.model.m[1][c] * d.model.m[1][c] +
                       d.model.m[2][c] * d.model.m[2][c]);
    };
    // The largest scale is used, so the sphere still encloses a mesh stretched along one axis.
    // Extents (1, 2, 2) have length 3; with scales (1, 1, 4) the radius is 12.
    float k = std::max(col(0), std::max(col(1), col(2)));
    d.radius = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z) * k;
    // Bounds never recalculated (all zero) must not hide the mesh.
    if (!(d.radius > 0)) d.radius = 1e30f;
    drawables.push_back(std::move(d));
  }
}

// Draws one mesh with the variant that fits its material and the view. Depth, blend and cull state
// are left as DrawScene set them.
void GlRendererImpl::DrawMesh(const View& v, const Drawable& d) {
  GpuMesh* g = MeshFor(d.meshRef);
  if (!g) return;
  const Material& m = *d.material;
  GLuint mt = TextureFor(m.GetTexture("_MainTex"));
  GLuint et = TextureFor(m.GetTexture("_EmissionMap"));
  bool fog = RenderSettings::fog && RenderSettings::fogDensity > 0;
  bool lit = IsLit(m.shader);
  // A lit material with a main texture and fog gives 1 + 2 + 8 = 11. The point-light bit needs a
  // lit shader, so unlit ones do not split into further variants.
  int key = (lit ? 1 : 0) | (mt ? 2 : 0) | (et ? 4 : 0) | (fog ? 8 : 0) | (lit && viewPointCount > 0 ? 16 : 0);
  MeshVariant* p = Variant(key);
  // Keys 0 and 1 are the ones Build insists on, so this fallback exists once Init has succeeded.
  if (!p) p = Variant(key & 1);  // a variant that does not build: draw it plain
  if (!p) return;
  if (currentVariant != (p - variants)) {
    gl.UseProgram(p->prog);
    currentVariant = static_cast<int>(p - variants);
  }
  // Uniforms stay in their program when another is bound, so the values that hold for a whole view
  // are sent once per variant and view, not for each object.
  if (p->viewStamp != viewStamp) {
    p->viewStamp = viewStamp;
    Color amb = RenderSettings::ambientLight;
    gl.Uniform3f(p->ambient, amb.r, amb.g, amb.b);
    gl.Uniform3f(p->cameraPos, v.position.x, v.position.y, v.position.z);
    Color fc = RenderSettings::fogColor;
    // The fog's density travels in the fourth component, where a colour has its alpha.
    gl.Uniform4f(p->fog, fc.r, fc.g, fc.b, RenderSettings::fogDensity);
    gl.Uniform3fv(p->lightDir, 2, viewLightDir);
    gl.Uniform3fv(p->lightColor, 2, viewLightColor);
    if (p->pointPos >= 0) {
      gl.Uniform3fv(p->pointPos, kPointLights, viewPointPos);
      gl.Uniform3fv(p->pointColor, kPointLights, viewPointColor);
      gl.Uniform1fv(p->pointRange, kPointLights, viewPointRange);
    }
  }
  Matrix4x4 mvp = v.viewProj * d.model;
  Upload(gl, p->mvp, mvp);
  Upload(gl, p->model, d.model);
  // The inverse transpose keeps normals at right angles to a surface that is scaled unevenly. Only
  // the upper 3x3 part is sent, which leaves the translation out.
  Matrix4x4 nm = d.model.inverse().transpose();
  float n3[9] = {nm.m[0][0], nm.m[0][1], nm.m[0][2], nm.m[1][0], nm.m[1][1], nm.m[1][2], nm.m[2][0], nm.m[2][1], nm.m[2][2]};
  gl.UniformMatrix3fv(p->normalMat, 1, GL_TRUE, n3);
  Color c = m.HasColor("_Color") ? m.GetColor("_Color") : Color::white();
  gl.Uniform4f(p->color, c.r, c.g, c.b, c.a);
  // Without an emission colour, a material with an emission map gets white and one without gets
  // black.
  Color e = m.HasColor("_EmissionColor") ? m.GetColor("_EmissionColor") : (et ? Color::white() : Color::black());
  gl.Uniform3f(p->emission, e.r, e.g, e.b);
  // When only one of the two is present, the other unit gets the white pixel; otherwise it would
  // keep the texture of an earlier mesh.
  if (mt || et) {
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, mt ? mt : white);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, et ? et : white);
    // Unit 0 is made active again because TextureFor binds on whichever unit is active.
    gl.ActiveTexture(GL_TEXTURE0);
    Vector4 st = m.vectors.empty() ? Vector4{1, 1, 0, 0} : m.GetVector("_MainTex_ST");
    // A scale of (0, 0) would shrink the texture to one point, so it counts as not set: (0, 0,
    // 0.5, 0) becomes (1, 1, 0.5, 0).
    if (st.x == 0 && st.y == 0) st = {1, 1, st.z, st.w};
    gl.Uniform4f(p->texST, st.x, st.y, st.z, st.w);
  }
  gl.BindVertexArray(g->vao);
  gl.DrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
  if (stats) {
    ++stats->drawCalls;
    ++stats->meshesDrawn;
  }
}

// Draws a gaze ring with its own program. The projection and the model-view matrix are sent apart,
// unlike in DrawMesh, which sends their product.
void GlRendererImpl::DrawReticle(const View& v, const Drawable& d) {
  GpuMesh* g = MeshFor(d.meshRef);
  if (!g) return;
  const Material& m = *d.material;
  gl.UseProgram(reticleProg);
  // The ring sits in its own object's frame (the camera's), unscaled, so each
  // eye of goggles mode sees it where the gaze ray goes.
  Transform* t = d.renderer->transform();
  Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
  Upload(gl, ru.proj, v.proj);
  Upload(gl, ru.modelView, v.view * model);
  gl.Uniform1f(ru.inner, m.GetFloat("_InnerDiameter"));
  gl.Uniform1f(ru.outer, m.GetFloat("_OuterDiameter"));
  gl.Uniform1f(ru.distance, m.HasFloat("_DistanceInMeters") ? m.GetFloat("_DistanceInMeters") : 10.0f);
  gl.Uniform1f(ru.progress, m.HasFloat("_ProgressReticle") ? m.GetFloat("_ProgressReticle") : 3.14159265f);
  Color c = m.HasColor("_Color") ? m.GetColor("_Color") : Color::white();
  gl.Uniform4f(ru.color, c.r, c.g, c.b, c.a);
  gl.BindVertexArray(g->vao);
  gl.DrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
  // The reticle program is bound now, so the next DrawMesh has to bind its own.
  currentVariant = -1;
  if (stats) {
    ++stats->drawCalls;
    stats->reticleDrawn = true;
  }
}

// Draws one view into the bound framebuffer: clear, choose lights, opaque meshes, then transparent
// ones with particles and world canvases among them. The states it needs are set here, since other
// passes switch several of them off.
void GlRendererImpl::DrawScene(const View& v) {
  gl.Viewport(v.x, v.y, v.w, v.h);
  // A clear ignores the viewport but obeys the scissor; without it, clearing the right eye would
  // wipe the left one beside it.
  gl.Enable(GL_SCISSOR_TEST);
  gl.Scissor(v.x, v.y, v.w, v.h);
  // A depth clear has no effect while depth writes are off.
  gl.DepthMask(GL_TRUE);
  // A skybox camera is cleared to its background colour as well. With any flag not tested here,
  // the earlier picture and depth stay.
  if (v.clear == CameraClearFlags::SolidColor || v.clear == CameraClearFlags::Skybox) {
    gl.ClearColor(v.background.r, v.background.g, v.background.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (v.clear == CameraClearFlags::Depth) {
    gl.Clear(GL_DEPTH_BUFFER_BIT);
  }
  gl.Disable(GL_SCISSOR_TEST);

  // This view's lights: up to two directional ones and the point lights
  // nearest the view; the rest of the slots black.
  ++viewStamp;
  int lights = 0;
  std::fill(std::begin(viewLightDir), std::end(viewLightDir), 0.0f);
  std::fill(std::begin(viewLightColor), std::end(viewLightColor), 0.0f);
  std::fill(std::begin(viewPointColor), std::end(viewPointColor), 0.0f);
  std::fill(std::begin(viewPointRange), std::end(viewPointRange), 1.0f);
  std::vector<std::pair<float, Light*>> points;
  for (Light* l : World::Current().FindObjectsOfType<Light>()) {
    if (!l->isActiveAndEnabled()) continue;
    if (l->type == LightType::Point) {
      // A light with no range or intensity is left out, so it cannot take one of the few slots
      // from one that shines.
      if (l->range > 0 && l->intensity > 0)
        points.emplace_back((l->transform()->position() - v.position).sqrMagnitude(), l);
      continue;
    }
    // Further directional lights are ignored, but the loop goes on because point lights may still
    // follow. Anything that is not a point light is handled as directional.
    if (lights >= 2) continue;
    Vector3 d = l->transform()->forward().normalized();
    Color c = l->color * l->intensity;
    viewLightDir[lights * 3] = d.x, viewLightDir[lights * 3 + 1] = d.y, viewLightDir[lights * 3 + 2] = d.z;
    viewLightColor[lights * 3] = c.r, viewLightColor[lights * 3 + 1] = c.g, viewLightColor[lights * 3 + 2] = c.b;
    ++lights;
  }
  // Compares the squared distances only, which order the same way as distances and need no square
  // root.
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  viewPointCount = std::min(static_cast<int>(points.size()), kPointLights);
  for (int i = 0; i < viewPointCount; ++i) {
    Light* l = points[static_cast<size_t>(i)].second;
    Vector3 p = l->transform()->position();
    Color c = l->color * l->intensity;
    viewPointPos[i * 3] = p.x, viewPointPos[i * 3 + 1] = p.y, viewPointPos[i * 3 + 2] = p.z;
    viewPointColor[i * 3] = c.r, viewPointColor[i * 3 + 1] = c.g, viewPointColor[i * 3 + 2] = c.b;
    viewPointRange[i] = l->range;
  }
  // An earlier view may have ended with the sprite program bound.
  currentVariant = -1;

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Enable(GL_CULL_FACE);
  gl.CullFace(GL_BACK);
  gl.FrontFace(GL_CW);  // meshes wind clockwise seen from the front
  gl.Disable(GL_BLEND);
  // Opaque objects nearest first, so hidden pixels fail the depth test
  // before they are shaded (what a software renderer spends its time on).
  Frustum frustum(v.viewProj);
  std::vector<std::pair<float, const Drawable*>> opaque;
  opaque.reserve(drawables.size());
  for (const Drawable& d : drawables)
    if (!d.transparent && frustum.Sees(d.center, d.radius))
      opaque.emplace_back((d.center - v.position).sqrMagnitude(), &d);
  std::sort(opaque.begin(), opaque.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // A software renderer rasterises what was flushed on its worker threads
  // while this thread goes on sending (more objects, the see-through ones,
  // the UI, the other eye); unflushed, it waits for the swap to do it all.
  size_t sent = 0;
  for (const auto& [dist, d] : opaque) {
    DrawMesh(v, *d);
    // With 150 objects this flushes after 64 and 128, and the flush below sends the remaining 22.
    if (++sent % 64 == 0) gl.Flush();
  }
  gl.Flush();

  // Transparent objects: by sorting order, then farthest first.
  std::vector<const Drawable*> trans;
  // A see-through object at alpha 0 (a finished fade) changes no pixel: skip it.
  for (const Drawable& d : drawables)
    if (d.transparent && (d.reticle || (frustum.Sees(d.center, d.radius) &&
                                        !(d.material->HasColor("_Color") && d.material->GetColor("_Color").a <= 0.0f))))
      trans.push_back(&d);
  // Stable, so objects with equal order and distance keep their collected order. With order 0 at
  // distances 2 and 5 and order 1 at 9, the drawing order is 5, 2, 9.
  std::stable_sort(trans.begin(), trans.end(), [&](const Drawable* a, const Drawable* b) {
    if (a->order != b->order) return a->order < b->order;
    return (a->center - v.position).sqrMagnitude() > (b->center - v.position).sqrMagnitude();
  });
  gl.Enable(GL_BLEND);
  // Alpha is added at full weight, so the target collects coverage: 0.5 over an empty 0 gives 0.5,
  // where the colour factor would give 0.25.
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent objects are still hidden by opaque ones but do not hide each other.
  gl.DepthMask(GL_FALSE);
  // Makes particles and canvases appear once per view. With sorting orders 0, 0, 5 they are drawn
  // after the second object; with no order above 0 they come after the loop.
  bool uiDrawn = false;
  for (const Drawable* d : trans) {
    // World-space canvases go with the default sorting order, before overlays.
    if (!uiDrawn && d->order > 0) {
      DrawParticles(v);
      DrawWorldCanvases(v);
      // FlushSprites may have bound a sprite program without recording it here.
      currentVariant = -1;
      uiDrawn = true;
    }
    if (d->reticle) {
      // Over everything: no depth test, no culling (either side of the ring).
      gl.Disable(GL_DEPTH_TEST);
      gl.Disable(GL_CULL_FACE);
      DrawReticle(v, *d);
      gl.Enable(GL_DEPTH_TEST);
      gl.Enable(GL_CULL_FACE);
      continue;
    }
    gl.Disable(GL_CULL_FACE);  // a see-through object shows its far side too
    DrawMesh(v, *d);
    gl.Enable(GL_CULL_FACE);
  }
  if (!uiDrawn) {
    DrawParticles(v);
    DrawWorldCanvases(v);
  }
  // Depth writes go back on, so a later clear or view starts from the usual state.
  gl.DepthMask(GL_TRUE);
  gl.BindVertexArray(0);
}

// Draws the waiting vertices with one matrix, texture and mode, then empties the list; with
// nothing waiting it does nothing. It leaves `currentVariant` alone, so DrawScene resets that
// itself.
void GlRendererImpl::FlushSprites(const Matrix4x4& mvp, GLuint tex, int mode) {
  if (sprites.empty()) return;
  mode = std::clamp(mode, 0, 3);
  gl.UseProgram(spriteProg[mode]);
  Upload(gl, su[mode].mvp, mvp);
  gl.Uniform1i(su[mode].tex, 0);
  gl.Uniform1i(su[mode].hasTex, tex ? 1 : 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, tex ? tex : white);
  gl.BindVertexArray(spriteVao);
  gl.BindBuffer(GL_ARRAY_BUFFER, spriteVbo);
  size_t bytes = sprites.size() * sizeof(SpriteVertex);
  if (bytes > spriteCapacity) {
    // Growing to at least double keeps reallocations rare: from 1000 bytes, a need of 1200 gives
    // 2000 and a need of 2500 gives 2500.
    spriteCapacity = std::max(bytes, spriteCapacity * 2);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(spriteCapacity), nullptr, GL_DYNAMIC_DRAW);
  }
  gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), sprites.data());
  gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(sprites.size()));
  gl.BindVertexArray(0);
  sprites.clear();
  if (stats) ++stats->drawCalls;
}

// Draws each particle as a square turned to the camera, using the camera's right and up axes taken
// from the inverse view matrix. Particles go in stored order and are not sorted by distance.
void GlRendererImpl::DrawParticles(const View& v) {
  Matrix4x4 inv = v.view.inverse();
  Vector3 right = inv.MultiplyVector({1, 0, 0}).normalized(), up = inv.MultiplyVector({0, 1, 0}).normalized();
  gl.Disable(GL_CULL_FACE);
  for (ParticleSystem* ps : World::Current().FindObjectsOfType<ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || ps->particles.empty()) continue;
    GLuint tex = ps->material ? TextureFor(ps->material->mainTexture()) : 0;
    Color tint = ps->material && ps->material->HasColor("_Color") ? ps->material->GetColor("_Color") : Color::white();
    for (const auto& p : ps->particles) {
      float h = p.size * 0.5f;
      Vector3 a = p.position - right * h - up * h, b = p.position - right * h + up * h;
      Vector3 c = p.position + right * h + up * h, d = p.position + right * h - up * h;
      Color col = Mul(p.color, tint);
      auto V = [&](Vector3 q, float u, float w) {
        sprites.push_back({q.x, q.y, q.z, u, w, col.r, col.g, col.b, col.a, 2, 0});
      };
      // Two triangles, a-b-c and a-c-d, sharing the diagonal from bottom left to top right.
      V(a, 0, 0), V(b, 0, 1), V(c, 1, 1), V(a, 0, 0), V(c, 1, 1), V(d, 1, 0);
    }
    // Flushed per system, because the next one may have another texture.
    FlushSprites(v.viewProj, tex, 2);
  }
  gl.Enable(GL_CULL_FACE);
}

// Appends a rectangle as two triangles. (x, y) is the bottom-left corner and gets (u0, v0). The
// caller must have called Batch with the same mode first.
void GlRendererImpl::AddRect(const Rect& r, Color c, float u0, float v0, float u1, float v1, float mode, float edge) {
  float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
  auto V = [&](float x, float y, float u, float v) { sprites.push_back({x, y, 0, u, v, c.r, c.g, c.b, c.a, mode, edge}); };
  V(x0, y0, u0, v0), V(x0, y1, u0, v1), V(x1, y1, u1, v1), V(x0, y0, u0, v0), V(x1, y1, u1, v1), V(x1, y0, u1, v0);
}

// Must come before the vertices it is meant for are added. Mode 0 ignores the texture, so plain
// rectangles stay in one batch.
void GlRendererImpl::Batch(int mode, GLuint tex) {
  if (mode == 0) tex = 0;
  if (mode == uiMode && tex == uiTex) return;
  // Has to run before the two assignments below, since it draws the old vertices with the old mode
  // and texture.
  FlushUi();
  uiMode = mode;
  uiTex = tex;
}

void GlRendererImpl::FlushUi() { FlushSprites(uiMvp, uiTex, uiMode); }

void GlRendererImpl::AddText(const Text& t, const Rect& r, Color tint) {
  if (!font.loaded() || t.text.empty()) return;
  AddTextRun(t.text, r, StyleOf(t, tint), 0);
  if (stats) ++stats->textsDrawn;
}

// Used for drawing a text and for placing its caret, so both start from the same font size,
// wrapping and alignment.
TextStyle GlRendererImpl::StyleOf(const Text& t, Color tint) {
  TextStyle st;
  st.fontSize = static_cast<float>(t.fontSize);
  st.color = Mul(t.color, tint);
  st.bold = t.fontStyle == FontStyle::Bold || t.fontStyle == FontStyle::BoldAndItalic;
  st.italic = t.fontStyle == FontStyle::Italic || t.fontStyle == FontStyle::BoldAndItalic;
  st.rich = t.richText;
  st.wrap = t.wrap;
  st.lineSpacing = t.lineSpacing;
  st.alignment = t.alignment;
  return st;
}

// Works in three steps: lay out the text, make sure the atlas texture holds all its glyphs, then
// add the quads. The whole text is laid out even when glyphs are skipped, so the rest land where
// they would in the full text. Returns the layout so the caller can place things beside it.
TextBlock GlRendererImpl::AddTextRun(const std::string& text, const Rect& r, const TextStyle& st, size_t skip) {
  TextBlock block = TextLayout::Layout(font, text, r, st);
  // Rasterise first: a full atlas starts over, and this label must not mix generations.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int gen = font.generation;
    // If a glyph in the middle makes the atlas start over, the ones asked for before it are gone;
    // the second round puts them back.
    for (const PlacedGlyph& g : block.glyphs) font.Glyph(g.cp);
    if (gen == font.generation) break;
  }
  if (font.dirty || atlasGeneration != font.generation || !atlasTex) {
    // The atlas changes under batched glyphs: draw those with the old one first.
    if (uiMode == 1) FlushUi();
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!atlasTex) {
      gl.GenTextures(1, &atlasTex);
      gl.BindTexture(GL_TEXTURE_2D, atlasTex);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // A new height needs new texture storage, so all rows are sent.
    if (atlasHeight != font.height()) {
      gl.BindTexture(GL_TEXTURE_2D, atlasTex);
      gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, font.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                    font.pixels().data());
      atlasHeight = font.height();
    } else if (font.dirtyTop < font.dirtyBottom) {
      // Only the rows new glyphs went into.
      gl.BindTexture(GL_TEXTURE_2D, atlasTex);
      gl.TexSubImage2D(GL_TEXTURE_2D, 0, 0, font.dirtyTop, FontAtlas::kSize, font.dirtyBottom - font.dirtyTop, GL_RED,
                       GL_UNSIGNED_BYTE, font.pixels().data() + static_cast<size_t>(font.dirtyTop) * FontAtlas::kSize);
    }
    font.dirty = false;
    // Top at the height and bottom at 0 make an empty range, which the test above skips.
    font.dirtyTop = font.height();
    font.dirtyBottom = 0;
    atlasGeneration = font.generation;
  }
  Batch(1, atlasTex);
  const float normalEdge = static_cast<float>(FontAtlas::kOnEdge) / 255.0f;
  for (size_t i = skip; i < block.glyphs.size(); ++i) {
    const PlacedGlyph& g = block.glyphs[i];
    const AtlasGlyph& a = font.Glyph(g.cp);
    if (a.empty) continue;
    // Glyph boxes are in em units from the pen: with x0 = 0.05 and size 40 the quad starts 2 units
    // right of the pen.
    float x0 = g.x + a.x0 * g.size, x1 = g.x + a.x1 * g.size;
    float y0 = g.baseline + a.y0 * g.size, y1 = g.baseline + a.y1 * g.size;
    // 180 / 255 is about 0.706, and bold lowers it to about 0.616. The field falls off away from
    // the glyph, so a lower threshold takes in more around the outline.
    float edge = g.bold ? normalEdge - 0.09f : normalEdge;
    float shear = g.italic ? 0.2f : 0.0f;
    Color c = g.color;
    auto V = [&](float x, float y, float u, float v) {
      // Slants around the baseline: a corner 30 units above it moves 6 to the right, one 10 below
      // it moves 2 to the left.
      sprites.push_back({x + (y - g.baseline) * shear, y, 0, u, v, c.r, c.g, c.b, c.a, 1, edge});
    };
    // Atlas rows run top down: v0 is the glyph's top.
    V(x0, y0, a.u0, a.v1), V(x0, y1, a.u0, a.v0), V(x1, y1, a.u1, a.v0);
    V(x0, y0, a.u0, a.v1), V(x1, y1, a.u1, a.v0), V(x1, y0, a.u1, a.v1);
  }
  return block;
}

// Maps a graphic to the control whose state tints it, so DrawCanvasTree can look it up instead of
// searching. If two controls share a graphic, the later one found wins.
std::unordered_map<const Graphic*, Selectable*> GlRendererImpl::TintMap() {
  std::unordered_map<const Graphic*, Selectable*> m;
  for (Selectable* s : World::Current().FindObjectsOfType<Selectable>())
    if (s->targetGraphic) m[s->targetGraphic] = s;
  return m;
}

// Draws the uncommitted input text with its underline, then the blinking caret. The committed text
// is drawn by its own Text graphic, not here.
void GlRendererImpl::DrawCaret(const InputField& f, Color tint) {
  const Text* t = f.textComponent;
  RectTransform* rt = t ? t->rectTransform() : nullptr;
  if (!rt || !font.loaded()) return;
  Rect r = rt->canvasRect();
  TextStyle st = StyleOf(*t, tint);
  st.rich = false;
  Color c = st.color;
  // Used when the layout yields no glyph. In a field 40 high at y = 0 with font size 20, the
  // baseline is 20 - 7 = 13.
  float x = r.x + 2, base = r.y + r.height * 0.5f - st.fontSize * 0.35f;
  if (!f.composition.empty()) {
    // What the input method is still composing follows the text, underlined.
    size_t typed = TextLayout::Layout(font, t->text, r, st).glyphs.size();
    TextBlock b = AddTextRun(t->text + f.composition, r, st, typed);
    if (b.glyphs.size() > typed) {
      const PlacedGlyph& first = b.glyphs[typed];
      const PlacedGlyph& last = b.glyphs.back();
      float x1 = last.x + font.Advance(last.cp) * last.size;
      Batch(0, 0);
      // The descent is negative, so the line lies below the baseline: with descent -0.2 and size
      // 30 it starts 3 units below and is 2 thick, as 30 * 0.06 = 1.8 is raised to 2.
      AddRect({first.x, first.baseline + font.descent() * st.fontSize * 0.5f, x1 - first.x,
               std::max(2.0f, st.fontSize * 0.06f)}, c);
    }
  }
  // Where the next character would go: lay out the text with a marker glyph.
  TextBlock b = TextLayout::Layout(font, t->text + f.composition + "|", r, st);
  // The marker is the last glyph, so its pen position is the caret's. It is only laid out, not
  // drawn.
  if (!b.glyphs.empty()) {
    x = b.glyphs.back().x;
    base = b.glyphs.back().baseline;
  }
  // Shown for the first 0.6 of each second: visible at 12.3 s, hidden at 12.7 s.
  if (std::fmod(Time::realtimeSinceStartup(), 1.0) < 0.6) {
    Batch(0, 0);
    AddRect({x, base + font.descent() * st.fontSize, std::max(2.0f, st.fontSize * 0.08f), st.fontSize}, c);
  }
}

// Draws an object's graphics, then its children in order, so a child covers its parent and a later
// sibling covers an earlier one. An inactive object or a nested canvas ends the walk for
// everything below it.
void GlRendererImpl::DrawCanvasTree(Transform* t, Canvas* canvas,
                                    const std::unordered_map<const Graphic*, Selectable*>& tints) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy()) return;
  if (Canvas* own = go->GetComponent<Canvas>(); own && own != canvas) return;  // a nested canvas draws itself
  for (Graphic* g : go->GetComponents<Graphic>()) {
    if (!g->enabled()) continue;
    RectTransform* rt = g->rectTransform();
    if (!rt) continue;
    Rect r = rt->canvasRect();
    Color tint = Color::white();
    if (auto it = tints.find(g); it != tints.end()) tint = it->second->stateTint();
    if (auto* text = dynamic_cast<Text*>(g)) {
      AddText(*text, r, tint);
    } else if (auto* img = dynamic_cast<Image*>(g)) {
      Color c = Mul(img->color, tint);
      GLuint tex = img->sprite ? TextureFor(img->sprite) : 0;
      Rect q = r;
      float u1 = 1;
      // Cuts the picture from the right instead of squeezing it: a fill of 0.25 keeps a quarter of
      // the width and the texture's left quarter.
      if (img->type == Image::Type::Filled) {
        float f = Mathf::Clamp01(img->fillAmount);
        q.width *= f;
        u1 = f;
      }
      // Fits the picture's shape inside the rectangle and centres it. A square picture in 200x100
      // becomes 100 wide and moves right by 50; in 100x200 it becomes 100 high and moves up by 50.
      if (img->preserveAspect && img->sprite && img->sprite->height > 0 && q.height > 0) {
        float ia = static_cast<float>(img->sprite->width) / static_cast<float>(img->sprite->height);
        if (q.width / q.height > ia) {
          float w = q.height * ia;
          q.x += (q.width - w) * 0.5f;
          q.width = w;
        } else {
          float h = q.width / ia;
          q.y += (q.height - h) * 0.5f;
          q.height = h;
        }
      }
      // Invisible images are dropped before Batch, so they do not split a batch.
      if (c.a > 0 && q.width > 0 && q.height > 0) {
        Batch(tex ? 3 : 0, tex);
        AddRect(q, c, 0, 0, u1, 1, tex ? 3.0f : 0.0f);
      }
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
      Color c = Mul(raw->color, tint);
      GLuint tex = raw->texture ? TextureFor(raw->texture) : 0;
      if (c.a > 0) {
        Batch(tex ? 3 : 0, tex);
        // Shows a part of the texture: x = 0.5 and width = 0.5 pick its right half.
        const Rect& uv = raw->uvRect;
        AddRect(r, c, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, tex ? 3.0f : 0.0f);
      }
    }
  }
  // Comes after the object's own graphics, so the caret lies over the field's background.
  if (auto* field = go->GetComponent<InputField>(); field && field->isFocused() && field->isActiveAndEnabled()) {
    DrawCaret(*field, Color::white());
  }
  for (Transform* c : t->children()) DrawCanvasTree(c, canvas, tints);
}

// Draws the canvases placed in the scene, by sorting order and then farthest first. The depth test
// is still on, so nearer opaque meshes hide them.
void GlRendererImpl::DrawWorldCanvases(const View& v) {
  std::vector<Canvas*> canvases;
  for (Canvas* c : World::Current().FindObjectsOfType<Canvas>())
    if (c->enabled() && c->renderMode == RenderMode::WorldSpace) canvases.push_back(c);
  if (canvases.empty()) return;
  std::stable_sort(canvases.begin(), canvases.end(), [&](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return (a->transform()->position() - v.position).sqrMagnitude() >
           (b->transform()->position() - v.position).sqrMagnitude();
  });
  auto tints = TintMap();
  // Lets a canvas be seen from behind too.
  gl.Disable(GL_CULL_FACE);
  for (Canvas* c : canvases) {
    // Canvas units from the rect's bottom-left corner, through the object's transform.
    Vector2 size = c->size();
    Vector2 pivot = c->GetComponent<RectTransform>() ? c->GetComponent<RectTransform>()->pivot : Vector2{0.5f, 0.5f};
    // Moves the origin so the pivot lands on the object's position: a 200x100 canvas with pivot
    // (0.5, 0.5) is shifted by (-100, -50).
    Matrix4x4 local = c->transform()->localToWorldMatrix() *
                      Matrix4x4::Translate({-size.x * pivot.x, -size.y * pivot.y, 0});
    uiMvp = v.viewProj * local;
    uiTex = 0;
    uiMode = 0;
    DrawCanvasTree(c->transform(), c, tints);
    // Must happen before the next canvas replaces `uiMvp`, or its quads would be drawn with the
    // wrong matrix.
    FlushUi();
  }
  gl.Enable(GL_CULL_FACE);
}

// Draws the flat UI over the finished frame, without depth, in the order UI::ScreenCanvases gives.
void GlRendererImpl::DrawScreenCanvases(int w, int h) {
  auto canvases = UI::ScreenCanvases();
  if (canvases.empty()) return;
  auto tints = TintMap();
  gl.Viewport(0, 0, w, h);
  gl.Disable(GL_DEPTH_TEST);
  gl.Disable(GL_CULL_FACE);
  gl.Enable(GL_BLEND);
  gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  for (Canvas* c : canvases) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    float k = c->scaleFactor();
    // Canvas units are pixels divided by the scale factor: a window 1920 wide at factor 2 is 960
    // units wide, with the origin at the bottom left.
    uiMvp = Matrix4x4::Ortho(0, static_cast<float>(w) / k, 0, static_cast<float>(h) / k, -1, 1);
    uiTex = 0;
    uiMode = 0;
    DrawCanvasTree(c->transform(), c, tints);
    FlushUi();
  }
}

// Draws one eye's half of the shared picture through the lens shader into columns x to x + w of
// the bound framebuffer. Three vertices without attributes are sent, so the vertex shader has to
// place them itself.
void GlRendererImpl::Lens(const Target& eyes, int eye, int x, int w, int h) {
  gl.Viewport(x, 0, w, h);
  gl.UseProgram(lensProg);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindTexture(GL_TEXTURE_2D, eyes.color);
  gl.Uniform1i(lu.eye, 0);
  // This eye's half of the shared target, kept half a texel inside its edges.
  float texel = 1.0f / static_cast<float>(std::max(1, eyes.w));
  // The half starts at 0 for eye 0 and at 0.5 for eye 1. The inset matters because linear
  // filtering at the middle would mix in the other eye.
  gl.Uniform3f(lu.half, eye * 0.5f, 0.5f, texel * 0.5f);
  gl.Uniform1f(lu.aspect, static_cast<float>(w) / static_cast<float>(std::max(1, h)));
  gl.Uniform2f(lu.k, 0.22f, 0.10f);
  gl.Uniform1f(lu.scale, 0.86f);
  gl.BindVertexArray(emptyVao);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  gl.BindVertexArray(0);
  if (stats) ++stats->drawCalls;
}

// --- the public face ---

GlRenderer::GlRenderer() : impl_(std::make_unique<GlRendererImpl>()) {}
// Defined here, where GlRendererImpl is complete, as unique_ptr needs. It makes no GL calls;
// Shutdown does the freeing.
GlRenderer::~GlRenderer() = default;

// Needs a current GL context. On failure `error` holds either the missing function names or the
// shader log.
bool GlRenderer::Init(gl::ProcGetter get, std::string& error) {
  std::string missing;
  if (!impl_->gl.Load(get, &missing)) {
    error = "This OpenGL lacks functions the game needs (OpenGL 3.3 core is required): " + missing;
    return false;
  }
  return impl_->Build(error);
}

void GlRenderer::Shutdown() {
  // The pointer is null when Init never loaded the functions, and then there is nothing to free.
  if (impl_->gl.DeleteProgram) impl_->Release();
}

// Touches no GL state; the atlas texture is sent when the first text is drawn.
bool GlRenderer::SetFont(FontBytes data, int index, std::string& error) {
  return impl_->font.Load(std::move(data), index, error);
}

bool GlRenderer::hasFont() const { return impl_->font.loaded(); }

namespace {

// Compares whole strings, unlike ContainsNoCase. The casts matter because tolower is undefined for
// negative char values.
bool SameNoCase(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Builds a view from a pose; `cam` may be null, which gives a 60 degree field of view and a black
// background. Scale is left out, so a scaled camera object does not distort the picture.
View ViewOf(const Vector3& pos, const Quaternion& rot, const Camera* cam, float aspect, int x, int w, int h) {
  View v;
  v.position = pos;
  v.forward = rot * Vector3::forward();
  v.view = Matrix4x4::TRS(pos, rot, Vector3::one()).inverse();
  float fov = cam ? cam->fieldOfView : 60.0f, n = cam ? cam->nearClipPlane : 0.3f, f = cam ? cam->farClipPlane : 1000.0f;
  // Keeps the depth range from collapsing: with near 0.3 and far 0.1, far becomes 0.301.
  v.proj = Matrix4x4::Perspective(fov, aspect, std::max(1e-4f, n), std::max(n + 1e-3f, f));
  v.viewProj = v.proj * v.view;
  v.x = x;
  v.y = 0;
  v.w = w;
  v.h = h;
  if (cam) {
    v.clear = cam->clearFlags;
    v.background = cam->backgroundColor;
  }
  return v;
}

}  // namespace

// Draws one frame: collect, choose flat or stereo, draw the views, add the screen UI. Offscreen
// frames stay in `frame` for ReadPixels; the others go to the window's back buffer, which the
// caller swaps.
void GlRenderer::Render(int w, int h, DisplayMode mode, RenderStats& stats, bool offscreen) {
  GlRendererImpl& r = *impl_;
  const gl::Functions& gl = r.gl;
  stats = {};
  stats.frame = Time::frameCount();
  r.stats = &stats;
  w = std::max(1, w);
  h = std::max(1, h);
  r.Collect();

  std::vector<Camera*> cams = Camera::allCameras();
  Camera* left = nullptr;
  Camera* right = nullptr;
  for (Camera* c : cams) {
    if (!c->gameObject()->activeInHierarchy()) continue;
    // The first active camera for each eye wins.
    if (c->stereoTargetEye == StereoTargetEye::Left && !left) left = c;
    if (c->stereoTargetEye == StereoTargetEye::Right && !right) right = c;
  }
  bool stereo = mode == DisplayMode::Goggles;
  if (mode == DisplayMode::Auto)
    stereo = (XRSettings::enabled() && SameNoCase(XRSettings::loadedDeviceName(), "cardboard")) || (left && right);
  stats.stereo = stereo;

  // Goggles draw the frame with the lens pass and flat UI only: no depth.
  if (offscreen) r.EnsureTarget(r.frame, w, h, !stereo);
  else r.FreeTarget(r.frame);
  r.offscreen = offscreen;
  r.frameW = w;
  r.frameH = h;
  const GLuint out = offscreen ? r.frame.fbo : 0;
  // Bound explicitly, because EnsureTarget may have left another framebuffer bound or none of its
  // own.
  gl.BindFramebuffer(GL_FRAMEBUFFER, out);
  gl.Viewport(0, 0, w, h);
  // A full-frame clear is wasted work when the lens pass or the first
  // camera's own clear covers every pixel anyway.
  bool covered = stereo;
  if (!stereo) {
    for (Camera* c : cams) {
      if (!c->gameObject()->activeInHierarchy() || c->stereoTargetEye == StereoTargetEye::Left ||
          c->stereoTargetEye == StereoTargetEye::Right)
        continue;
      // Only the first active camera that is not an eye camera matters, as later ones draw over
      // it. If there is none, `covered` stays false and the frame is cleared.
      covered = c->clearFlags == CameraClearFlags::SolidColor || c->clearFlags == CameraClearFlags::Skybox;
      break;
    }
  }
  if (!covered) {
    gl.ClearColor(0, 0, 0, 1);
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  if (!stereo) {
    bool any = false;
    // Each camera covers the full window, so one that clears depth alone is laid over those before
    // it.
    for (Camera* c : cams) {
      if (!c->gameObject()->activeInHierarchy()) continue;
      if (c->stereoTargetEye == StereoTargetEye::Left || c->stereoTargetEye == StereoTargetEye::Right) continue;
      Transform* t = c->transform();
      r.DrawScene(ViewOf(t->position(), t->rotation(), c, c->aspect(), 0, w, h));
      any = true;
    }
    // The goggles set-up turns the main camera off; a window still shows the left eye.
    if (!any && (left || right)) {
      Camera* c = left ? left : right;
      r.DrawScene(ViewOf(c->transform()->position(), c->transform()->rotation(), c,
                         static_cast<float>(w) / static_cast<float>(h), 0, w, h));
    }
  } else {
    int ew = w / 2;
    float aspect = static_cast<float>(ew) / static_cast<float>(h);
    // Eyes: the scene's eye cameras, or the head camera moved half the eye
    // separation to each side.
    Camera* base = Camera::main();
    // Without a main camera, the first active one serves as the head.
    if (!base) {
      for (Camera* c : cams)
        if (c->gameObject()->activeInHierarchy()) { base = c; break; }
    }
    Transform* head = nullptr;
    if (GameObject* mc = GameObject::FindWithTag("MainCamera")) head = mc->transform();
    // Both eyes side by side in one target: one pass for the renderer to
    // finish before the lens pass reads it, instead of two.
    r.EnsureTarget(r.eyes[0], w, h);
    // Needed even when the target was kept, since EnsureTarget binds nothing then.
    gl.BindFramebuffer(GL_FRAMEBUFFER, r.eyes[0].fbo);
    for (int e = 0; e < 2; ++e) {
      Camera* eyeCam = e == 0 ? left : right;
      // The right eye takes the odd column: a width of 801 splits into 400 and 401.
      int x = e * ew, vw = e == 0 ? ew : w - ew;
      View v;
      // Eye cameras are used only as a pair; a single one falls through to the head camera.
      if (left && right) {
        v = ViewOf(eyeCam->transform()->position(), eyeCam->transform()->rotation(), eyeCam, aspect, x, vw, h);
      } else if (base || head) {
        Transform* t = base ? base->transform() : head;
        // With a separation of 0.064 the eyes sit 0.032 to the left and right of the head.
        float half = XRSettings::eyeSeparation() * 0.5f * (e == 0 ? -1.0f : 1.0f);
        v = ViewOf(t->position() + t->right() * half, t->rotation(), base, aspect, x, vw, h);
      } else {
        // With nothing to look from, the eye is painted black, or it would keep what an earlier
        // frame left in the target.
        gl.Enable(GL_SCISSOR_TEST);
        gl.Scissor(x, 0, vw, h);
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Disable(GL_SCISSOR_TEST);
        continue;
      }
      r.DrawScene(v);
      if (e == 0) gl.Flush();  // the left eye rasterises while the right one is sent
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, out);
    // DrawScene leaves depth testing, blending and culling on; the lens pass must simply
    // overwrite.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_CULL_FACE);
    r.Lens(r.eyes[0], 0, 0, ew, h);
    r.Lens(r.eyes[0], 1, ew, w - ew, h);
    // The divider a phone viewer's partition lines up with.
    gl.Enable(GL_SCISSOR_TEST);
    // At least 2 pixels wide: a width of 1920 gives 4, covering columns 958 to 961.
    int lw = std::max(2, w / 400);
    gl.Scissor(w / 2 - lw / 2, 0, lw, h);
    gl.ClearColor(0.55f, 0.55f, 0.55f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    gl.Disable(GL_SCISSOR_TEST);
  }

  // Comes after the lens pass, so this UI is not distorted and spans both eyes.
  r.DrawScreenCanvases(w, h);

  gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
  // Nothing swaps an offscreen frame, and a driver that queues frames until a
  // swap (Mesa's software one) would hold every frame's memory; waiting for
  // each frame here keeps it at one.
  if (offscreen) gl.Finish();
  r.hasFrame = true;
  // It points at the caller's object, which may be gone after the return.
  r.stats = nullptr;

  // Forget buffers of meshes and textures that no longer exist.
  if (++r.frameNo % 120 == 0) {
    // Runs here because deleting GL objects needs the current context, which the place where a
    // mesh dies may not have. A dead entry can hold its buffers for up to 120 frames.
    for (auto it = r.meshes.begin(); it != r.meshes.end();) {
      if (it->second.owner.expired()) {
        gl.DeleteVertexArrays(1, &it->second.vao);
        gl.DeleteBuffers(1, &it->second.vbo);
        gl.DeleteBuffers(1, &it->second.ibo);
        it = r.meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = r.textures.begin(); it != r.textures.end();) {
      if (it->second.owner.expired()) {
        gl.DeleteTextures(1, &it->second.tex);
        it = r.textures.erase(it);
      } else {
        ++it;
      }
    }
  }
}

// Copies the last frame as RGBA, top row first; false before the first Render. A window frame has
// to be read before the buffers are swapped, as the back buffer's contents are undefined
// afterwards.
bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& w, int& h) {
  GlRendererImpl& r = *impl_;
  if (!r.hasFrame || (r.offscreen && !r.frame.fbo)) return false;
  w = r.frameW;
  h = r.frameH;
  rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  r.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, r.offscreen ? r.frame.fbo : 0);
  r.gl.ReadBuffer(r.offscreen ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  r.gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
  r.gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  r.gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads bottom up; callers want the top row first.
  size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from the outside in: with 5 rows, 0 and 4, then 1 and 3, and the middle row stays.
  for (int y = 0; y < h / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(h - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // The frame's alpha is the blend's by-product; a screenshot is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

}  // namespace mk
