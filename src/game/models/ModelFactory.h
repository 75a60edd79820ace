// Builds the layered models from their paths. A shattered model is a hidden root whose children
// are the layer's pieces, hidden too, exactly as many as the piece table says; they tile the
// layer's shell (or a ringed body's ring): centres on a Fibonacci lattice, each piece a shallow
// six-sided gem whose rim lies on the shell and whose apex rises over it, so where neighbours
// overlap the nearer centre is in front and the shell reads as a clean mosaic from outside. All
// pieces of a model share one mesh (12 triangles) and one material, so the renderer draws them in
// one instanced call; their colours come from the body's painter as per-piece tints. A whole
// model is the same shell as one sphere mesh with the painter's texture (plus the ring mesh for a
// ringed body's last layer). Everything is a function of the path: the same path always gives
// the same model.
#pragma once

#include <memory>
#include <vector>

#include "game/models/BodyLook.h"
#include "game/models/ModelPath.h"
#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace vel {

class ModelFactory {
 public:
  // The model a path names (null when it names none).
  static std::unique_ptr<Node> Build(const ModelPath& path);
  static std::unique_ptr<Node> BuildShattered(const ModelPath& path);
  static std::unique_ptr<Node> BuildWhole(const ModelPath& path);
  // Pieces of the shattered model (its table entry, split over the twin and triple suns).
  static int PieceCount(const ModelPath& path);

  // Unit directions of `count` points spread evenly over a sphere, from the north pole down.
  static std::vector<Vector3> FibonacciDirections(int count);
  // The same directions in a fixed shuffled order, consecutive ones scattered over the sphere.
  static std::vector<Vector3> ScatteredOrder(const std::vector<Vector3>& dirs);
  // Rim radius of a piece so that `count` pieces cover a sphere of `radius` with no gap.
  static float PieceRim(int count, float radius);
  // The gem mesh of one piece: rim of radius `rim` sunk by `sag` below its apex plane, apex
  // `height` above, bottom point `depth` below; +z is outward. `curvature` is the shell radius
  // the normals bend around (0 for a flat ring piece).
  static std::shared_ptr<Mesh> PieceMesh(float rim, float sag, float height, float depth,
                                         float curvature);
};

}  // namespace vel
