// Procedural meshes the rooms are built from. All are centred on the origin
// unless noted, with normals and UVs, winding clockwise seen from outside.
#pragma once

#include <memory>

#include "platform/engine/Rendering.h"

namespace mk::content {

/// Unit cube (1 x 1 x 1).
std::shared_ptr<Mesh> CubeMesh();
/// Quad of 1 x 1 in the XY plane facing -Z (towards a viewer in front of it).
std::shared_ptr<Mesh> QuadMesh();
/// Plane of 1 x 1 in the XZ plane facing +Y.
std::shared_ptr<Mesh> PlaneMesh();
/// Cylinder of diameter 1 and height 1 along Y.
std::shared_ptr<Mesh> CylinderMesh(int segments = 24);
/// Sphere of diameter 1.
std::shared_ptr<Mesh> SphereMesh(int rings = 12, int segments = 24);
/// Flat disc of diameter 1 in the XZ plane facing +Y.
std::shared_ptr<Mesh> DiscMesh(int segments = 32);
/// Flat ring (annulus) in the XZ plane facing +Y, outer diameter 1.
std::shared_ptr<Mesh> RingMesh(float innerRatio = 0.7f, int segments = 32);
/// Cone of base diameter 1 and height 1 along +Y (base at y = 0).
std::shared_ptr<Mesh> ConeMesh(int segments = 24);

}  // namespace mk::content
