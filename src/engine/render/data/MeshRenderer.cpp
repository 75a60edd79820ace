// MeshRenderer: a mesh and a material at a node; its own material is made on first request.
#include "platform/log.h"
#include "platform/render.h"

namespace vel {

// Supplies the mesh and material a node is drawn with, making both late: a built-in mesh is looked
// up by name when DrawnMesh first needs it, and a private material is cloned when OwnMaterial is
// first called. The copy constructor shares both pointers and leaves ownsMaterial_ out, so
// ownership is not passed to the copy.
MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : Component(o),
      meshName(o.meshName),
      mesh(o.mesh),
      sharedMaterial(o.sharedMaterial),
      color(o.color),
      billboard(o.billboard),
      sortingOrder(o.sortingOrder) {}

Material& MeshRenderer::OwnMaterial() {
  if (!ownsMaterial_ || !sharedMaterial) {
    sharedMaterial =
        sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
    ownsMaterial_ = true;
  }
  return *sharedMaterial;
}

const Mesh* MeshRenderer::DrawnMesh() {
  if (!mesh && !meshName.empty()) {
    mesh = Mesh::Builtin(meshName);
    if (!mesh) {
      Log("MeshRenderer: no mesh named '" + meshName + "' on '" +
          (GetNode() ? GetNode()->Path() : std::string("?")) +
          "' (built-in shapes: Sphere, Icosphere, Quad, Cube); it draws nothing");
      // Clearing the name keeps the lookup and the log line from repeating on each call.
      meshName.clear();
    }
  }
  return mesh.get();
}

VEL_REGISTER_COMPONENT(MeshRenderer, [](auto& f) {
  f.Add("mesh", &MeshRenderer::meshName);
  f.Add("material", &MeshRenderer::sharedMaterial);
  f.Add("color", &MeshRenderer::color);
  f.Add("billboard", &MeshRenderer::billboard);
  f.Add("sortingOrder", &MeshRenderer::sortingOrder);
});

}  // namespace vel
