// The conversion pop-up ("Views/Main/ConversionView"): the player picks diamonds in steps of
// `everyTransNumber` (at most the balance, never growing past 1000) and trades them for atoms, ten
// seconds of the stored record's production a diamond (1000 a diamond before any record exists).
// The trade is reckoned in 64 bits and never pays past the wallet's top: when the wallet has room
// for fewer diamonds' worth, only those diamonds are taken, so what is taken always matches what
// is paid.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace vel {

class ConversionView : public Component {
  VEL_COMPONENT(ConversionView)
 public:
  static constexpr const char* kViewPath = "Views/Main/ConversionView";
  static constexpr int kMaxChosen = 1000;  // plus stops once the choice reaches this
  static constexpr int kAtomsPerDiamondNoRecord = 1000;
  static constexpr int kSecondsPerDiamond = 10;
  static constexpr int kWalletTop = 2147483646;  // the wallet's overflow value

  Ref<Node> panelView;
  Ref<Text> diamondText, atomText, titleText;
  int diamondNumber = 0;      // chosen
  int allDiamondNumber = 0;   // the balance when the view opened
  int everyTransNumber = 10;  // the step
  Ref<Button> plusBtn, minusBtn, ConversionBtn;

  void onStart() override;
  void Inint();
  void PlusBtnClick();
  void MinusBtnClick();
  void ConversionBtnClick();
  void CloseBtnClick();

  // Atoms `diamondCount` diamonds buy at the stored record's production.
  static long long GetEqualAtomNum(int diamondCount);
  // Atoms a diamond buys: 1000 without a stored record, else ten seconds of `production`.
  static long long AtomsPerDiamond(bool haveRecord, int production);
  // The stored record's production in wallet units (as the production loop reckons it live).
  static int StoredProduction();

  // What a conversion of `chosen` diamonds at `rate` atoms each does to a wallet of `wallet`.
  struct Trade {
    int diamonds = 0;  // taken
    int atoms = 0;     // paid
  };
  static Trade Plan(int chosen, long long rate, int wallet);

 private:
  void Redraw();
  bool StepUsable() const;
};

}  // namespace vel
