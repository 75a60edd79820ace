// The resource paths of the layered models, read back into what they name. Shattered models are
// "Prefabs/Planets_{g}/Seperate/{name}_shatter" and whole ones "Prefabs/Planets_{g}/Whole/{name}",
// where {name} is "{Body}_Layer{s}" (galaxies 1 and 5, by the body names of our system),
// "{g}_Planet{n}_Layer{s}" (slot n - 1), or for the twin and triple suns "{g}_Planet1_LayerB{s}"
// and "..._LayerC{s}" (models B and C).
#pragma once

#include <optional>
#include <string>

namespace vel {

struct ModelPath {
  int galaxy = 1;
  int slot = 0;
  int part = 0;  // 0 = A, 1 = B, 2 = C
  int layer = 1;
  bool shattered = true;

  // What a path names, or nothing when it names no body, layer or model of the roster.
  static std::optional<ModelPath> Parse(const std::string& path);
  // How many models a layer of this body has (2 for the twin sun, 3 for the triple sun).
  static int PartsOf(int galaxy, int slot);
  // Pieces of model `part` when a layer of `layerPieces` pieces is split over `parts` models.
  // Piece i goes to model i mod parts; a twin sun's odd last piece goes to model B, so a layer
  // of 1,323 is 661 on A and 662 on B.
  static int PartPieces(int layerPieces, int parts, int part);
  // The texture of a whole model's shell.
  std::string TexturePath() const;
  static std::optional<ModelPath> ParseTexture(const std::string& path);
};

}  // namespace vel
