// The simulation switch shared by the orbit, rotation and orbit decay components, so a camera or
// a generator can start, stop, rewind and step any of them alike.
#pragma once

namespace vel {

class ISimulation {
 public:
  virtual ~ISimulation();
  virtual void StartSimulation() = 0;
  virtual void StopSimulation() = 0;
  // Back to the start values (start anomaly or angle, epoch, remembered parameters).
  virtual void ResetSimulation() = 0;
  // One frame of simulated motion with the frame's game-time step.
  virtual void UpdateSimulation() = 0;
};

}  // namespace vel
