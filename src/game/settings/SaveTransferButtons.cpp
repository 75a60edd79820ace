// The Export and Import buttons of the backups page (contract in SaveTransferButtons.h).
#include "game/settings/SaveTransferButtons.h"

#include "game/progress/SaveBackups.h"
#include "game/settings/ConfirmView.h"
#include "game/settings/MyLanguageHelper.h"
#include "game/settings/SaveCodeView.h"
#include "platform/content.h"
#include "platform/device.h"
#include "platform/log.h"

namespace vel {

// Moves a save out and in through the clipboard, one method for each button. Export writes the
// code to the clipboard and reports in a SaveCodeView. Import checks the clipboard's code first,
// asks through ConfirmView, and only on OK replaces the save and reloads the scene. The component
// has no scene fields, so nothing is registered for it here.
VEL_REGISTER_COMPONENT(SaveTransferButtons, [](auto&) {});

VEL_REGISTER_ACTIONS(SaveTransferButtons, [](auto& a) {
  a.Add("ClickExport", &SaveTransferButtons::ClickExport)
      .Add("ClickImport", &SaveTransferButtons::ClickImport);
});

namespace {
std::string TransferText(const char* term, const std::string& value) {
  std::string text = MyLanguageHelper::GetLocalizedText(term);
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}
}  // namespace

std::string SaveTransferButtons::OutcomeText(const SaveTransfer::Result& r) {
  const char* term = SaveTransfer::Term(r.outcome);
  // The outcome decides what fills the term's "{0}": the version for kNewer, the save's date for
  // the others. A term without the mark ignores the value.
  if (r.outcome == SaveTransfer::Outcome::kNewer)
    return TransferText(term, std::to_string(r.version));
  return TransferText(term, SaveBackups::DateText(r.madeUtcMillis));
}

void SaveTransferButtons::ClickExport() {
  std::string code = SaveTransfer::Export();
  // The pop-up opens whether or not the copy worked; the result only selects the message, which on
  // success gives the code's length.
  bool copied = Device::Current().SetClipboardText(code);
  if (!copied) Log("SaveTransfer: the save code could not be put on the clipboard");
  SaveCodeView::Show("SaveExportTitle",
                     copied ? TransferText("SaveExportDone", std::to_string(code.size()))
                            : MyLanguageHelper::GetLocalizedText("SaveExportNoClipboard"),
                     code);
}

void SaveTransferButtons::ClickImport() {
  std::string code = Device::Current().ClipboardText();
  // Checked before the question is asked, so a refused code leads straight to the reason and never
  // to an OK button.
  SaveTransfer::Result checked = SaveTransfer::Check(code);
  if (checked.outcome != SaveTransfer::Outcome::kReady) {
    Log("SaveTransfer: the code on the clipboard is refused (" + checked.why +
        "); the save is unchanged");
    SaveCodeView::Show("SaveImportTitle", OutcomeText(checked), "");
    return;
  }
  // The step keeps its own copy of the code, so what OK imports is the code that was checked, even
  // if the clipboard changes while the question is open.
  ConfirmView::Show(nullptr, OutcomeText(checked), "SaveImportOk", [code] {
    SaveTransfer::Result r = SaveTransfer::Import(code);
    // Import reports its own outcome, so a failure at this point is shown too, and the scene is
    // not reloaded.
    if (r.outcome != SaveTransfer::Outcome::kImported) {
      SaveCodeView::Show("SaveImportTitle", OutcomeText(r), "");
      return;
    }
    // Every screen reads the save again: the scene opens anew on the imported one.
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
  });
}

}  // namespace vel
