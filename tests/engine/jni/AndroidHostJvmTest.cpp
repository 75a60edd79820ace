// The game's start-up on Android, on a real JVM: the host activity's class loads the native
// library and its JNI_OnLoad caches the app's classes and registers the activity's natives; the
// lifecycle the activity reports from its own thread reaches the main thread in order at the
// next frame; the bridge goes with the activity's destroy and comes back with its create; and the
// device opens addresses and shares through intents on the UI thread, refusing what it must.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/jni/AndroidDevice.h"
#include "engine/jni/AndroidHost.h"
#include "engine/jni/JavaVm.h"
#include "engine/jni/JvmHarness.h"
#include "platform/log.h"
#include "support/TestSupport.h"

namespace vel::test {
namespace {

// Runs the Android host and device code against a JVM held by a harness that all the tests share,
// and checks what reached Java as lines of text, where "@ui" marks a call made on the UI thread.
// Two flows meet here: lifecycle calls from Java are queued until the engine's next frame, and
// device calls go from the engine out to the UI thread, which has to be drained before the record
// is read. This helper splits that record into one entry per call.
std::vector<std::string> CallLines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The harness outlives each test, so a test that takes the bridge away must bring it back:
// TearDown and the tests that follow use it. Only the record of calls is cleared in between.
class AndroidHostJvmTest : public testing::Test {
 protected:
  void SetUp() override {
    harness = JvmHarness::Get();
    ASSERT_NE(harness, nullptr);
    harness->ClearCalls();
  }
  void TearDown() override {
    harness->Bridge().WaitForUiThread();
    // A JNIEnv belongs to its thread, so this covers the test's own thread. An exception left
    // pending would make most later JNI calls invalid.
    EXPECT_FALSE(jni::JavaVm::Env()->ExceptionCheck()) << "a Java exception was left pending";
  }
  // Waits first, because calls posted to the UI thread may not have been recorded yet.
  std::vector<std::string> Calls() {
    harness->Bridge().WaitForUiThread();
    return CallLines(harness->Calls());
  }
  JvmHarness* harness = nullptr;
};

TEST_F(AndroidHostJvmTest, JniOnLoadCachedTheAppsClassesThatFindClassCannotSeeLater) {
  EXPECT_TRUE(jni::AndroidHost::Loaded());
  ASSERT_NE(jni::AndroidHost::ClassLoader(), nullptr);
  EXPECT_TRUE(harness->Bridge().OnDevice());
  // Outside JNI_OnLoad this thread's FindClass sees only the system's classes, as on a device.
  JNIEnv* env = jni::JavaVm::Env();
  jclass seen = env->FindClass(jni::AndroidHost::kActivityClass);
  EXPECT_EQ(seen, nullptr) << "the host activity must come only through the loader OnLoad cached";
  // The failed FindClass leaves an exception pending, which must go before the next JNI call and
  // before TearDown checks for one.
  env->ExceptionClear();
  // Loading the library again (a second activity) keeps the one registration.
  EXPECT_EQ(jni::AndroidHost::OnLoad(jni::JavaVm::Get()), JNI_VERSION_1_6);
}

TEST_F(AndroidHostJvmTest, TheLifecycleFromTheUiThreadReachesTheMainThreadInOrderAtTheNextFrame) {
  Engine engine{TestOptions(), nullptr, nullptr};
  jni::AndroidHost::Attach(engine);
  HookLog().clear();
  Node::Create("Game")->AddComponent<HookRecorder>()->label = "game";
  engine.RunFrames(1);
  // Drops the hooks of the component's own start, so that the log holds only what the lifecycle
  // brings.
  HookLog().clear();
  jni::JniAndroidBridge& java = harness->Bridge();
  EXPECT_EQ(DeviceBridge(), &java) << "an engine made after the create gets the bridge";
  java.RunOnUiThread([this] {
    harness->Lifecycle("onResume");  // no pause before it: nothing to return from
    harness->Lifecycle("onPause");
    harness->Lifecycle("onResume");
  });
  java.WaitForUiThread();
  // The leading resume is queued like the others. It is dropped only on delivery, which is why
  // three events end in two hooks.
  EXPECT_EQ(jni::AndroidHost::Pending(), 3);
  EXPECT_TRUE(HookLog().empty()) << "nothing of the game runs on the activity's thread";
  engine.RunFrames(1);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"game:pause", "game:resume"}));
  EXPECT_EQ(jni::AndroidHost::Pending(), 0);
}

TEST_F(AndroidHostJvmTest, DestroyWithdrawsTheBridgeAndOnlyAWholeCreateMakesItAnew) {
  Engine engine{TestOptions(), nullptr, nullptr};
  jni::AndroidHost::Attach(engine);
  jni::JniAndroidBridge* before = &harness->Bridge();
  // Drains the UI thread while the bridge still exists; the pointer is not used after the destroy.
  before->WaitForUiThread();
  harness->Lifecycle("onDestroy");
  engine.RunFrames(1);
  EXPECT_EQ(jni::AndroidHost::Bridge(), nullptr);
  EXPECT_EQ(DeviceBridge(), nullptr) << "the game's bridges fall back to their desktop forms";
  {
    // A create that hands over no activity or context keeps the desktop forms, and says so.
    JNIEnv* env = jni::JavaVm::Env();
    // The class is taken from the activity object, since FindClass on this thread would not see
    // it.
    jclass cls = env->GetObjectClass(harness->activity);
    jmethodID create = env->GetStaticMethodID(cls, "velunaraCreate",
                                              "(Landroid/app/Activity;Landroid/content/Context;)V");
    ASSERT_NE(create, nullptr);
    env->CallStaticVoidMethod(cls, create, nullptr, nullptr);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(cls);
    // The capture starts before the frame because the create is judged when it is delivered, not
    // when Java calls it.
    LogCapture log;
    engine.RunFrames(1);
    EXPECT_EQ(jni::AndroidHost::Bridge(), nullptr);
    EXPECT_TRUE(log.Contains("the game keeps its desktop forms"));
  }
  // A complete create gives the harness its bridge back, which TearDown needs as well.
  harness->Lifecycle("onCreate");
  engine.RunFrames(1);
  ASSERT_NE(jni::AndroidHost::Bridge(), nullptr);
  EXPECT_EQ(DeviceBridge(), jni::AndroidHost::Bridge()) << "provided to the running engine";
  // A round trip into Java shows that the new bridge works, and the count after it that the call
  // left no reference behind.
  EXPECT_EQ(JavaAs<int>(harness->Bridge().CallStatic(JvmHarness::kRecorder, "echo", {5})), 5);
  EXPECT_EQ(harness->Bridge().LiveRefs(), 0);
}

// An engine with an AndroidDevice that is given the bridge directly, without AndroidHost::Attach.
// Members are built in the order declared, so engine must stay above device, which refers into it.
// The process id in the folder name keeps test processes running side by side apart.
struct DeviceGame {
  std::filesystem::path data = std::filesystem::temp_directory_path() /
                               ("velunara-android-device-" + std::to_string(getpid()));
  Engine engine{TestOptions(), nullptr, std::make_unique<jni::AndroidDevice>()};
  Device& device = engine.GetDevice();
  explicit DeviceGame(jni::JniAndroidBridge& java) {
    Services::Provide<AndroidBridge>(java);
    device.SetPersistentDataPath(data.string());
  }
};

TEST_F(AndroidHostJvmTest, AnAddressOpensThroughAViewIntentAndOnlyWebAddressesAreOpened) {
  DeviceGame game(harness->Bridge());
  // Compared again at the end, so that neither an opened nor a refused address may leave a Java
  // reference behind.
  const int refs = harness->Bridge().LiveRefs();
  game.device.OpenURL("https://apps.apple.com/app/id1234567");
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"Uri.parse(https://apps.apple.com/app/id1234567)@ui",
                                      "Activity.startActivity(Intent{android.intent.action.VIEW "
                                      "data=https://apps.apple.com/app/id1234567})@ui"}));
  harness->ClearCalls();
  LogCapture log;
  // The first three have another scheme, the next two name no host, and the last two contain a
  // space or a line break. None may get as far as Uri.parse.
  for (const char* refused :
       {"javascript:alert(1)", "intent://scan#Intent;end", "file:///etc/passwd", "https://",
        "https:///path", "https://a b.example", "http://x\n"})
    game.device.OpenURL(refused);
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(log.Contains("only http and https addresses open"));
  EXPECT_EQ(harness->Bridge().LiveRefs(), refs);
}

TEST_F(AndroidHostJvmTest, ASharePassesTextWholeAndADataFolderPictureByItsContentAddress) {
  DeviceGame game(harness->Bridge());
  const int refs = harness->Bridge().LiveRefs();
  // The star takes four bytes in UTF-8, while JNI's modified UTF-8 writes such a character as a
  // surrogate pair, so it arrives whole only if the text is converted. The empty second argument
  // means no picture, hence text/plain.
  game.device.Share("star \xF0\x9F\x8C\x9F", "");
  const std::string text =
      "Intent{android.intent.action.SEND type=text/plain android.intent.extra.TEXT=star "
      "\xF0\x9F\x8C\x9F}";
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"Intent.createChooser(" + text + ",null)@ui",
                                      "Activity.startActivity(Intent{android.intent.action.CHOOSER "
                                      "android.intent.extra.INTENT=" +
                                          text + "})@ui"}));
  harness->ClearCalls();
  // The picture is never written to disk, so the outcome rests on its path and not on the file.
  game.device.Share("Look", (game.data / "screenshot.png").string());
  std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], "Uri.parse(content://org.velunara.Velunara.files/share/screenshot.png)@ui");
  // The value flags=1 is FLAG_GRANT_READ_URI_PERMISSION, which lets the app that receives the
  // share read the content address.
  EXPECT_EQ(calls[1],
            "Intent.createChooser(Intent{android.intent.action.SEND type=image/png flags=1 "
            "android.intent.extra.STREAM=content://org.velunara.Velunara.files/share/"
            "screenshot.png android.intent.extra.TEXT=Look},null)@ui");
  harness->ClearCalls();
  LogCapture log;
  game.device.Share("x", "/etc/passwd");
  // This path begins with the data folder's own text but leads to its parent, so comparing
  // prefixes alone would let it through.
  game.device.Share("x", (game.data / ".." / "screenshot.png").string());
  EXPECT_TRUE(Calls().empty());
  EXPECT_TRUE(log.Contains("is not a picture of the data folder"));
  EXPECT_EQ(harness->Bridge().LiveRefs(), refs);
}

// Neither Attach nor Provide is called, so this engine has no bridge although the harness's JVM is
// running. The address is only logged, and the empty record shows that Java was not asked.
TEST_F(AndroidHostJvmTest, WithoutTheBridgeTheDeviceKeepsTheDesktopForms) {
  Engine engine{TestOptions(), nullptr, std::make_unique<jni::AndroidDevice>()};
  LogCapture log;
  engine.GetDevice().OpenURL("https://example.org/");
  EXPECT_TRUE(log.Contains("the address was https://example.org/"));
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace vel::test
