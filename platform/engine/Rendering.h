// Data of rendering: textures, meshes, materials, renderers, cameras, lights
// and particle emitters. No graphics API here: backends read this data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"

namespace mk {

/// RGBA8 image; `version` grows on every change so a backend re-uploads it.
class Texture2D {
 public:
  Texture2D() = default;
  Texture2D(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 255) {}
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< row 0 is the top row
  std::string name;
  bool filterNearest = false;
  uint64_t version = 1;
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  void Fill(Color c);
  void Touch() { ++version; }
};

/// Triangle mesh. Index triples wind clockwise seen from the front (left-handed).
class Mesh {
 public:
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  Bounds bounds;
  uint64_t version = 1;
  /// Recomputes `bounds` from the vertices.
  void RecalculateBounds();
  /// Flat-ish normals accumulated per vertex from the triangles.
  void RecalculateNormals();
  void Touch() { ++version; }
};

/// Named shader properties: colours, floats, vectors and textures.
class Material {
 public:
  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
  /// "Standard" (lit), "Unlit", "Transparent", "UnlitTransparent", "Reticle", "Sky", ...
  std::string shader = "Standard";
  std::string name;
  /// -1 keeps the shader's default; 3000+ draws with the transparent pass.
  int renderQueue = -1;

  void SetColor(const std::string& prop, Color c);
  Color GetColor(const std::string& prop) const;
  bool HasColor(const std::string& prop) const;
  void SetFloat(const std::string& prop, float v);
  float GetFloat(const std::string& prop) const;
  bool HasFloat(const std::string& prop) const;
  void SetVector(const std::string& prop, Vector4 v);
  Vector4 GetVector(const std::string& prop) const;
  void SetTexture(const std::string& prop, std::shared_ptr<Texture2D> t);
  std::shared_ptr<Texture2D> GetTexture(const std::string& prop) const;
  /// Shorthands for "_Color" and "_MainTex".
  Color color() const { return GetColor("_Color"); }
  void SetColor(Color c) { SetColor("_Color", c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }
  /// Transparent pass: the shader says so, the queue says so, or "_Color" alpha < 1.
  bool IsTransparent() const;

  std::vector<std::pair<std::string, Color>> colors;
  std::vector<std::pair<std::string, float>> floats;
  std::vector<std::pair<std::string, Vector4>> vectors;
  std::vector<std::pair<std::string, std::shared_ptr<Texture2D>>> textures;
};

/// Holds the mesh an object draws.
class MeshFilter : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
};

/// Draws the object's MeshFilter mesh with a material.
class Renderer : public Component {
 public:
  std::shared_ptr<Material> material;
  /// Higher draws later (over lower) in the transparent pass.
  int sortingOrder = 0;
  bool receiveShadows = true;
  /// The material, made unique to this renderer on first access (as a scene
  /// does when a script changes one object's colour).
  Material* GetMaterial();
  std::shared_ptr<Material> sharedMaterial() const { return material; }
  bool isVisible() const { return isActiveAndEnabled() && material; }

 private:
  bool ownsMaterial_ = false;
};

class MeshRenderer : public Renderer {};

enum class StereoTargetEye { None = 0, Left = 1, Right = 2, Both = 3 };
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A view into the scene.
class Camera : public Behaviour {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0;  ///< cameras draw in increasing depth
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor = Color::Hex(0x314D79);
  StereoTargetEye stereoTargetEye = StereoTargetEye::Both;
  /// Screen width / height; ResetAspect() makes it follow the screen again.
  float aspect() const;
  void SetAspect(float a) { aspect_ = a; aspectOverridden_ = true; }
  void ResetAspect() { aspectOverridden_ = false; }
  Matrix4x4 projectionMatrix(float aspectOverride = 0.0f) const;
  /// World -> camera space (left-handed, looking along +z).
  Matrix4x4 worldToCameraMatrix() const;
  /// The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  /// Every enabled camera on an active object.
  static std::vector<Camera*> allCameras();
  /// Screen pixel -> world ray (origin at the near plane).
  Ray ScreenPointToRay(Vector2 screenPixel) const;
  /// World point -> screen pixel (x right, y down) and depth.
  Vector3 WorldToScreenPoint(Vector3 world) const;

 private:
  float aspect_ = 16.0f / 9.0f;
  bool aspectOverridden_ = false;
};

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;
  float range = 10.0f;
};

/// Scene-wide lighting.
struct RenderSettings {
  static Color ambientLight;
  static Color fogColor;
  static bool fog;
  static float fogDensity;
};

/// A simple emitter of camera-facing particles, simulated by the engine.
class ParticleSystem : public Behaviour {
 public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size;
    float age;
    float lifetime;
  };
  float emissionRate = 10;   ///< particles per second while playing
  float startLifetime = 2;   ///< seconds
  float startSpeed = 2;      ///< m/s along the emitter's cone
  float startSize = 0.1f;    ///< metres
  float coneAngle = 25;      ///< degrees around the emitter's forward
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  float gravityModifier = 0;
  int maxParticles = 500;
  bool loop = true;
  float duration = 5;        ///< seconds per cycle when not looping
  bool playOnAwake = true;
  /// Emits `count` particles at once (a firework burst).
  void Emit(int count);
  void Play();
  void Stop(bool clear = false);
  void Clear() { particles.clear(); }
  bool isPlaying() const { return playing_; }
  std::vector<Particle> particles;
  std::shared_ptr<Material> material;

  void Awake() override;
  void Update() override;

 private:
  bool playing_ = false;
  float emitAccumulator_ = 0;
  float playTime_ = 0;
};

}  // namespace mk
