// The JNI bridge on a real JVM: text outside the Basic Multilingual Plane and 64-bit numbers
// arrive whole, classes are reached from any thread though FindClass there cannot see them, a
// Java exception is logged and cleared, and every reference the game held is released.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/jni/JavaStrings.h"
#include "engine/jni/JavaVm.h"
#include "engine/jni/JvmHarness.h"
#include "platform/log.h"

namespace vel::test {
namespace {

class JniAndroidBridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    harness = JvmHarness::Get();
    ASSERT_NE(harness, nullptr);
    harness->ClearCalls();
  }
  JvmHarness* harness = nullptr;
  jni::JniAndroidBridge& java() { return harness->Bridge(); }
};

TEST(JavaStringsTest, ConvertsEveryPlaneAndReplacesMalformedInput) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  };
  const Case cases[] = {
      {"star \xF0\x9F\x8C\x9F", u"star \U0001F31F"},        // a surrogate pair
      {"\xD9\x86\xD8\xAC\xD9\x85", u"\u0646\u062C\u0645"},  // Arabic
      {"a\xFF"
       "b",
       u"a\uFFFD"
       "b"},                                    // a byte that starts nothing
      {"\xE2\x82", u"\uFFFD\uFFFD"},            // cut short
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(jni::Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
  EXPECT_EQ(jni::Utf16ToUtf8(u"star \U0001F31F"), "star \xF0\x9F\x8C\x9F");
  EXPECT_EQ(jni::Utf16ToUtf8(std::u16string(1, u'\xD800')), "\xEF\xBF\xBD") << "lone surrogate";
}

TEST_F(JniAndroidBridgeTest, ANameOutsideTheBmpAndA40BitScoreArriveExact) {
  const std::int64_t score = std::int64_t{1} << 40;
  java().CallStatic("com.rankapp.game.rank.Rank", "reportData",
                    {JavaRef::Context(), std::string("star \xF0\x9F\x8C\x9F"), score});
  // The stand-in records the name, its length in Java characters and the score.
  EXPECT_EQ(harness->Calls(),
            "Rank.reportData(Context,star \xF0\x9F\x8C\x9F,7,1099511627776)@main");
}

TEST_F(JniAndroidBridgeTest, ClassesAreReachedFromAnyThreadThoughFindClassThereCannotSeeThem) {
  bool findClassSaw = true;
  int rank = -1;
  std::thread worker([&] {
    JNIEnv* env = jni::JavaVm::Env();
    jclass c = env->FindClass("com/rankapp/game/rank/Rank");
    findClassSaw = c != nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    rank = JavaAs<int>(
        java().CallStatic("com.rankapp.game.rank.Rank", "getRank", {JavaRef::Context()}), -1);
  });
  worker.join();
  EXPECT_FALSE(findClassSaw) << "the stand-ins must not be on the class path";
  EXPECT_EQ(rank, 0);
  EXPECT_NE(harness->Calls().find("Rank.getRank(Context)@"), std::string::npos);
}

TEST_F(JniAndroidBridgeTest, AJavaExceptionIsLoggedClearedAndTheNextCallWorks) {
  LogCapture log;
  JavaRef ad = java().NewObject("com.qel.Interstitial", {JavaRef::Context(), 7});
  ASSERT_TRUE(ad);
  java().CallStatic(JvmHarness::kRecorder, "failOn", {std::string("Interstitial.fill")});
  EXPECT_EQ(java().Call(ad, "fill", {}), JavaValue{});
  EXPECT_TRUE(log.Contains("com.qel.Interstitial.fill threw java.lang.IllegalStateException"))
      << (log.Lines().empty() ? "" : log.Lines().back());
  EXPECT_FALSE(jni::JavaVm::Env()->ExceptionCheck());
  java().Call(ad, "show", {});
  EXPECT_NE(harness->Calls().find("Interstitial.show(7)@main"), std::string::npos);
  // A method that does not exist, or arguments of the wrong kinds, say so and call nothing.
  java().Call(ad, "show", {1});
  EXPECT_TRUE(log.Contains("no public method com.qel.Interstitial.show"));
  java().Release(ad);
}

TEST_F(JniAndroidBridgeTest, UiWorkThatCouldNotBePostedNeverRunsInAnotherPostsPlace) {
  std::vector<std::string> ran;  // appended on the UI thread, read after waiting for it
  LogCapture log;
  java().CallStatic("android.app.Activity", "setRefusing", {true});
  java().RunOnUiThread([&] { ran.push_back("refused"); });
  java().CallStatic("android.app.Activity", "setRefusing", {false});
  EXPECT_TRUE(log.Contains("runOnUiThread threw java.lang.IllegalStateException"));
  java().RunOnUiThread([&] { ran.push_back("first"); });
  java().RunOnUiThread([&] { ran.push_back("second"); });
  java().WaitForUiThread();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(JniAndroidBridgeTest, EveryReferenceTheGameHeldIsReleased) {
  const int before = java().LiveRefs();
  JavaRef ad = java().NewObject("com.qel.Interstitial", {JavaRef::Context(), 8});
  JavaRef video = JavaAs<JavaRef>(java().CallStatic("com.qelapps.vesko.video.QelVideoManager",
                                                    "getVideo", {JavaRef::Context(), 9}));
  JavaRef listener = java().ImplementListener("com.qel.InterstitialListener",
                                              [](const std::string&, const JavaArgs&) {});
  ASSERT_TRUE(ad && video && listener);
  EXPECT_EQ(java().LiveRefs(), before + 3);
  for (JavaRef r : {ad, video, listener}) java().Release(r);
  EXPECT_EQ(java().LiveRefs(), before);
  LogCapture log;
  EXPECT_EQ(java().Call(ad, "fill", {}), JavaValue{}) << "a released object is not called";
  EXPECT_TRUE(log.Contains("released"));
}

TEST_F(JniAndroidBridgeTest, StaticFieldsAndResultsOfEveryKind) {
  EXPECT_EQ(
      JavaAs<int>(java().GetStaticField("android.view.HapticFeedbackConstants", "VIRTUAL_KEY")), 1);
  EXPECT_EQ(JavaAs<std::string>(java().CallStatic(JvmHarness::kRecorder, "calls", {})), "");
  java().CallStatic("com.logevent.ga.GameAnalyticsWrapper", "levelFail", {3, 2.5f});
  EXPECT_EQ(harness->Calls(), "GameAnalyticsWrapper.levelFail(3,2.5)@main");
}

}  // namespace
}  // namespace vel::test
