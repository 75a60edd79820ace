// What the overlook cameras share: a name label for every active child of `planetsParent` (a copy
// of `labelTemplate` under `indicatorParent`, whose first child is never removed), built when the
// node becomes active and taken away when it goes inactive; SingleTap registered for the single
// and double taps of GlobalTouchManager for that time (and every handler of the component removed
// at teardown); bodies held as weak links, so a destroyed body's label is dropped on the next
// frame; and each frame every label put over its body's screen point (a body behind the camera is
// pushed to the edge it lies towards). The names follow a change of language. A subclass picks the
// bodies' texts in InitAllData and lifts, sizes and shows each label in PlaceLabel. The frame's
// placement allocates nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/camera.h"
#include "platform/content.h"
#include "platform/math.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class OverlookCamBase : public Component {
 public:
  Ref<Camera> camera;  // the overlook camera (this node's when unset)
  Ref<Node> indicatorParent;
  std::string labelTemplate;
  Ref<Node> planetsParent;

  std::vector<Ref<Node>> targetList;
  std::vector<Ref<Node>> indicatorList;
  std::vector<Ref<Text>> nameTextList;

  virtual void InitAllData() = 0;
  // Destroys every child of `indicatorParent` but the first and empties the lists.
  virtual void ClearAllData();
  // Screen position in pixels.
  virtual void SingleTap(Vector3 /*screen*/) {}
  void DoubleTap(Vector3 /*screen*/) {}
  void UpdateTargetIconPosition();

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onTeardown() override;

  // The content fields every overlook reads: camera, indicatorParent, labelTemplate,
  // planetsParent.
  template <class O>
  static void AddLabelFields(FieldList<O>& f) {
    f.template Add<Ref<Camera>>("camera", &O::camera);
    f.template Add<Ref<Node>>("indicatorParent", &O::indicatorParent);
    f.template Add<std::string>("labelTemplate", &O::labelTemplate);
    f.template Add<Ref<Node>>("planetsParent", &O::planetsParent);
  }

 protected:
  explicit OverlookCamBase(std::string templatePath) : labelTemplate(std::move(templatePath)) {}
  // A copy (an instantiated template) takes the content fields, not the labels or the listener.
  OverlookCamBase(const OverlookCamBase& o)
      : Component(o),
        camera(o.camera),
        indicatorParent(o.indicatorParent),
        labelTemplate(o.labelTemplate),
        planetsParent(o.planetsParent) {}

  // Empties the lists and takes this node's camera when none is linked.
  void BeginLabels();
  // The label template, loaded once; without it, says once that `what` are not labelled.
  bool LoadLabelTemplate(std::string_view what);
  // Makes body's label showing the localized `term` in the Text of its child `textChild` (the
  // first Text of the label when empty), shown or hidden, and adds the three to the lists. Needs
  // the template.
  Node* AddLabel(Node* body, std::string term, bool shown, std::string_view textChild = {});
  // Lifts, sizes and shows label i, already placed at its body's screen point; `viewport` is
  // the body's viewport point (before any push to the edge), `distance` its distance from the
  // camera.
  virtual void PlaceLabel(size_t i, Node& label, Vector3 viewport, float distance) = 0;
  // After every label of a frame was placed.
  virtual void LabelsPlaced() {}
  // Label i is about to leave the lists (its body is gone): drop what the subclass keeps for it.
  virtual void LabelDropped(size_t /*i*/) {}

 private:
  void DropLabel(size_t i);
  void RefreshNames();

  std::shared_ptr<NodeTemplate> template_;
  bool templateLogged_ = false;
  std::vector<std::string> terms_;  // each label's term, same order
  int languageListener_ = 0;
};

}  // namespace vel
