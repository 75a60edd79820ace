// The process's Java VM and per-thread environments (see JavaVm.h).
#include "engine/jni/JavaVm.h"

#include <atomic>

#include "platform/log.h"

namespace vel::jni {

namespace {
// Atomic because Env may be called from any thread while Start or Adopt sets it.
std::atomic<JavaVM*> gVm{nullptr};

// Detaches a thread the bridge attached when the thread ends.
struct Attachment {
  // Stays null on threads that Env did not attach, so Java's own threads and the one that called
  // Start are not detached here.
  JavaVM* vm = nullptr;
  ~Attachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local Attachment tAttachment;
}  // namespace

JavaVM* JavaVm::Start(const std::vector<std::string>& options) {
  if (gVm.load()) {
    Log("JavaVm: a Java VM exists already in this process; there can be only one");
    return nullptr;
  }
  // The options point into the caller's strings, which outlive the JNI_CreateJavaVM call below.
  std::vector<JavaVMOption> opts(options.size());
  for (size_t i = 0; i < options.size(); ++i)
    opts[i].optionString = const_cast<char*>(options[i].c_str());
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_10;
  args.nOptions = static_cast<jint>(opts.size());
  args.options = opts.data();
  // An option the VM does not know makes the creation fail instead of being dropped silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
  if (rc != JNI_OK) {
    Log("JavaVm: JNI_CreateJavaVM failed with " + std::to_string(rc) +
        " (check the options and that libjvm matches the JDK)");
    return nullptr;
  }
  gVm.store(vm);
  return vm;
}

void JavaVm::Adopt(JavaVM* vm) { gVm.store(vm); }

JavaVM* JavaVm::Get() { return gVm.load(); }

JNIEnv* JavaVm::Env() {
  JavaVM* vm = gVm.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (rc == JNI_OK) return env;
  // Only a detached thread is worth attaching; any other error, such as an unsupported version,
  // ends here.
  if (rc != JNI_EDETACHED) return nullptr;
  // Attached as a daemon, so a native thread still running does not hold up the VM's shutdown.
  if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK)
    return nullptr;
  // Arms this thread's Attachment, whose destructor detaches it. Later calls on the thread return
  // at GetEnv.
  tAttachment.vm = vm;
  return env;
}

}  // namespace vel::jni
