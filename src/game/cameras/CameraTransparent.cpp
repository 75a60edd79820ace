// Walls between the player and the camera turn see-through.
#include "game/cameras/CameraTransparent.h"

#include "platform/content.h"
#include "platform/physics.h"

namespace vel {

// Swaps the material of a wall between player and camera, and puts it back later. A line is cast
// each frame; last_obj and lastWallMat remember the swapped wall. RestoreLastWall has to run
// before another wall is taken, or the first one's material would be lost.
VEL_REGISTER_COMPONENT(CameraTransparent, [](auto& f) {
  f.Add("mainPlayer", &CameraTransparent::mainPlayer);
  f.Add("transparentMat", &CameraTransparent::transparentMat);
});

void CameraTransparent::onStart() { buildingLayer = Layers::GetMask({"Building", "Culling"}); }

void CameraTransparent::onFrame() {
  Node* player = mainPlayer.Get();
  if (!player) return;
  RaycastHit hit;
  if (!Physics::Linecast(player->Position(), GetNode()->Position(), hit, buildingLayer)) {
    RestoreLastWall();
    return;
  }
  if (hit.node == last_obj.Get()) return;
  RestoreLastWall();
  MeshRenderer* wall = hit.node ? hit.node->GetComponent<MeshRenderer>() : nullptr;
  if (!wall) return;
  // Recorded only once a renderer is found, and the wall's own material is saved before it is
  // overwritten.
  last_obj = hit.node;
  lastWallMat = wall->sharedMaterial;
  wall->sharedMaterial = transparentMat;
}

// A wall left see-through when the camera goes would stay so.
void CameraTransparent::onDeactivate() { RestoreLastWall(); }

// Clearing both fields makes a repeated call do nothing.
void CameraTransparent::RestoreLastWall() {
  if (Node* wall = last_obj.Get())
    if (MeshRenderer* r = wall->GetComponent<MeshRenderer>()) r->sharedMaterial = lastWallMat;
  last_obj = nullptr;
  lastWallMat = nullptr;
}

}  // namespace vel
