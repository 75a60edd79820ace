// The Export and Import buttons of the backups page. Export puts the save code (SaveTransfer) on
// the clipboard and shows its two ends; Import reads the clipboard, tells a refused code's reason
// (SaveCodeView) and, for a good one, asks as a restore does (ConfirmView) before the current
// save is kept as a backup and replaced; the scene then opens again on the imported save.
#pragma once

#include <string>

#include "game/progress/SaveTransfer.h"
#include "platform/scene.h"

namespace vel {

class SaveTransferButtons : public Component {
  VEL_COMPONENT(SaveTransferButtons)
 public:
  void ClickExport();
  void ClickImport();
  // The player's text for a transfer's outcome: its term, with the code's version or date.
  static std::string OutcomeText(const SaveTransfer::Result& r);
};

}  // namespace vel
