// The save-format migration gate: once per format code, on a start that is not the first play,
// it stores the code this build migrates to and runs that code's pass over the progress record.
#pragma once

#include "game/progress/AllPlanetData.h"
#include "platform/scene.h"

namespace vel {

class DataReformatScript : public Component {
  VEL_COMPONENT(DataReformatScript)
 public:
  // int, default 0: the highest format code already applied.
  static constexpr const char* LAST_DATA_REFORMAT_CODE = "LAST_DATA_REFORMAT_CODE";

  int targetCode = 1;   // the format code this build migrates to
  int defaultCode = 0;  // kept for scene data; not read

  void onStart() override;
  static int GetDataFormatCode();
  // Logs "ReformatData" and runs the pass of code 1 on a read copy of the record; it writes
  // nothing, so the saved record stays as it was.
  void ReformatData();
  // The code-1 pass: Jupiter, Uranus and Neptune of the first galaxy, when complete, gain the
  // sum of their layer sizes on their grade.
  static void ApplyFormatPass1(AllPlanetData& record);
};

}  // namespace vel
