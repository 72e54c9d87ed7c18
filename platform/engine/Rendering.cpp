/*
 * Edits and queries rendering data held in memory: texture pixels, mesh bounds and normals,
 * material properties, camera mappings and particles. Texture and mesh operations signal changes
 * through Touch, which raises the version a backend compares. Materials keep small name-value
 * lists behind Put and Lookup, and a renderer clones a shared material before handing it out for
 * editing. Cameras derive their matrices and pixel mappings from the transform and screen size on
 * each call. Particle systems emit, move and expire their particles in Update, drawing directions
 * from the shared random source.
 */
#include "platform/engine/Rendering.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Device.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace mk {

Color RenderSettings::ambientLight = Color(0.35f, 0.35f, 0.38f, 1);
Color RenderSettings::fogColor = Color(0.6f, 0.65f, 0.7f, 1);
bool RenderSettings::fog = false;
float RenderSettings::fogDensity = 0.01f;

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, while 1.2 gives 255.
static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

// Pixels outside the image are ignored. The version is not raised here; Fill does it once after
// its loop, and other callers need their own Touch.
void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Widening y first keeps the product out of int range limits. In an image 4 wide, pixel (1, 2)
  // starts at byte (2 * 4 + 1) * 4 = 36.
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  pixels[i] = ToByte(c.r);
  pixels[i + 1] = ToByte(c.g);
  pixels[i + 2] = ToByte(c.b);
  pixels[i + 3] = ToByte(c.a);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  size_t i = (static_cast<size_t>(y) * width + x) * 4;
  return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}

void Texture2D::Fill(Color c) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(x, y, c);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds = Bounds();
    return;
  }
  // Starting from a real vertex keeps the world origin out of the box when the mesh lies
  // elsewhere.
  bounds = Bounds(vertices[0], Vector3::zero());
  for (auto& v : vertices) bounds.Encapsulate(v);
  Touch();
}

void Mesh::RecalculateNormals() {
  normals.assign(vertices.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    auto a = static_cast<size_t>(triangles[i]), b = static_cast<size_t>(triangles[i + 1]),
         c = static_cast<size_t>(triangles[i + 2]);
    if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
    // Clockwise winding in a left-handed frame: cross(b-a, c-a) points to the viewer.
    Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The cross product is added unnormalised; its length is twice the triangle's area, so larger
    // triangles pull the shared normal harder.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (auto& n : normals) n = n.normalized();
  Touch();
}

// Replaces the value under an existing name or appends a new pair, so names stay unique as long as
// the lists are changed through here.
template <class V>
static void Put(std::vector<std::pair<std::string, V>>& list, const std::string& k, V v) {
  for (auto& [name, val] : list)
    if (name == k) {
      val = std::move(v);
      return;
    }
  list.emplace_back(k, std::move(v));
}
// Linear search; the returned pointer goes stale once the list grows.
template <class V>
static const V* Lookup(const std::vector<std::pair<std::string, V>>& list, const std::string& k) {
  for (auto& [name, val] : list)
    if (name == k) return &val;
  return nullptr;
}

void Material::SetColor(const std::string& p, Color c) { Put(colors, p, c); }
Color Material::GetColor(const std::string& p) const {
  auto* v = Lookup(colors, p);
  return v ? *v : (p == "_Color" ? Color::white() : Color::black());
}
bool Material::HasColor(const std::string& p) const { return Lookup(colors, p) != nullptr; }
void Material::SetFloat(const std::string& p, float f) { Put(floats, p, f); }
float Material::GetFloat(const std::string& p) const {
  auto* v = Lookup(floats, p);
  // A missing property and a stored 0 look the same; HasFloat tells them apart.
  return v ? *v : 0.0f;
}
bool Material::HasFloat(const std::string& p) const { return Lookup(floats, p) != nullptr; }
void Material::SetVector(const std::string& p, Vector4 v) { Put(vectors, p, v); }
Vector4 Material::GetVector(const std::string& p) const {
  auto* v = Lookup(vectors, p);
  return v ? *v : Vector4{};
}
void Material::SetTexture(const std::string& p, std::shared_ptr<Texture2D> t) { Put(textures, p, std::move(t)); }
std::shared_ptr<Texture2D> Material::GetTexture(const std::string& p) const {
  auto* v = Lookup(textures, p);
  return v ? *v : nullptr;
}
// A queue below 3000 does not force the opaque pass: the shader name and alpha are still checked.
// Alpha 254/255 is about 0.996 and already counts as transparent.
bool Material::IsTransparent() const {
  if (renderQueue >= 3000) return true;
  if (shader.find("Transparent") != std::string::npos || shader == "Reticle" || shader == "Particle") return true;
  return GetColor("_Color").a < 0.999f;
}

Material* Renderer::GetMaterial() {
  if (!material) {
    material = std::make_shared<Material>();
    ownsMaterial_ = true;
  } else if (!ownsMaterial_) {
    // Other renderers holding the old material keep it unchanged. The copy has its own property
    // lists but still points to the same textures.
    material = std::make_shared<Material>(*material);
    ownsMaterial_ = true;
  }
  return material.get();
}

float Camera::aspect() const {
  if (aspectOverridden_) return aspect_;
  // With no screen height yet, the stored ratio stands in and a division by zero is avoided.
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(Screen::height()) : aspect_;
}

Matrix4x4 Camera::projectionMatrix(float aspectOverride) const {
  return Matrix4x4::Perspective(fieldOfView, aspectOverride > 0 ? aspectOverride : aspect(), nearClipPlane,
                                farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  Transform* t = transform();
  // Unit scale is used so that scaling the camera object does not distort the view.
  return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one()).inverse();
}

Camera* Camera::main() {
  for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
    if (auto* c = go->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : World::Current().FindObjectsOfType<Camera>())
    if (c->enabled()) out.push_back(c);
  // A stable sort keeps cameras of equal depth in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Ray Camera::ScreenPointToRay(Vector2 px) const {
  float w = static_cast<float>(std::max(1, Screen::width())), h = static_cast<float>(std::max(1, Screen::height()));
  // Maps pixels to -1..1 and flips y, since pixel y grows downward: at 1920x1080, (960, 540) gives
  // (0, 0) and (1920, 0) gives (1, 1).
  float nx = px.x / w * 2.0f - 1.0f, ny = 1.0f - px.y / h * 2.0f;
  float th = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  Vector3 dirLocal{nx * th * aspect(), ny * th, 1.0f};
  Transform* t = transform();
  Vector3 dir = t->rotation() * dirLocal;
  // The near distance is measured along the ray itself, not along the camera's forward axis.
  return Ray(t->position() + dir.normalized() * nearClipPlane, dir);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = worldToCameraMatrix().MultiplyPoint3x4(world);
  float th = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
  // At zero depth the projection would divide by zero. Points behind the camera do get through,
  // with negative z and mirrored x and y, so callers must check z.
  if (std::fabs(c.z) < 1e-6f) return {0, 0, c.z};
  float nx = c.x / (c.z * th * aspect()), ny = c.y / (c.z * th);
  return {(nx + 1) * 0.5f * Screen::width(), (1 - ny) * 0.5f * Screen::height(), c.z};
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

// Restarts the clock but keeps living particles and any fraction of a particle still owed.
void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
}

// Without clear, emission ends but Update still moves and ages the remaining particles.
void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
  Transform* t = transform();
  Vector3 origin = t->position();
  Quaternion rot = t->rotation();
  // Reaching maxParticles drops the rest of the burst.
  for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
    // A direction inside the cone around forward.
    float a = Random::Range(0.0f, coneAngle) * Mathf::Deg2Rad;
    float phi = Random::Range(0.0f, 2.0f * Mathf::PI);
    // Unit vector tilted by a from +z. Since a is drawn evenly, directions crowd toward the cone's
    // axis.
    Vector3 local{std::sin(a) * std::cos(phi), std::sin(a) * std::sin(phi), std::cos(a)};
    particles.push_back({origin, rot * local * startSpeed, startColor, startSize, 0.0f, startLifetime});
  }
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  if (playing_) {
    playTime_ += dt;
    if (!loop && playTime_ > duration) playing_ = false;
    // Carries fractions between frames: at 10 per second and dt 0.016 each frame adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    emitAccumulator_ += emissionRate * dt;
    int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    if (n > 0) Emit(n);
  }
  Vector3 g = Vector3{0, -9.81f, 0} * gravityModifier;
  // Runs after emission, so new particles are also moved and aged by this frame's dt.
  for (auto& p : particles) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    float k = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    p.color = Color::Lerp(startColor, endColor, k);
  }
  particles.erase(std::remove_if(particles.begin(), particles.end(), [](auto& p) { return p.age >= p.lifetime; }),
                  particles.end());
}

}  // namespace mk
