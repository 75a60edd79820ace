// Preference stores: typed reads, persistence across reopen and across a killed writer, and a
// damaged file moved aside.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/MemoryPrefStore.h"
#include "engine/core/SqlitePrefStore.h"
#include "platform/log.h"

extern char** environ;

namespace vel {
namespace {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    path_ = fs::temp_directory_path() /
            ("velunara-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  static inline int counter_ = 0;
};

template <class Store>
void ExpectTypedReads(Store& s) {
  s.SetInt("I", 7);
  s.SetFloat("F", 0.25f);
  s.SetString("S", "héllo \"world\"");
  EXPECT_EQ(s.GetInt("I"), 7);
  EXPECT_FLOAT_EQ(s.GetFloat("F"), 0.25f);
  EXPECT_EQ(s.GetString("S"), "héllo \"world\"");
  EXPECT_EQ(s.GetInt("missing", -1), -1);
  EXPECT_EQ(s.GetInt("S", 5), 5) << "a key of another type reads as the default";
  EXPECT_EQ(s.GetString("I", "d"), "d");
  s.DeleteKey("I");
  EXPECT_FALSE(s.HasKey("I"));
}

TEST(PrefStoreTest, TypedReadsAndDefaults) {
  MemoryPrefStore mem;
  ExpectTypedReads(mem);
  TempDir dir;
  SqlitePrefStore sql(dir.File("prefs.db"));
  ExpectTypedReads(sql);
}

TEST(PrefStoreTest, ValuesSurviveReopen) {
  TempDir dir;
  {
    SqlitePrefStore s(dir.File("sub/prefs.db"));  // the folder is created
    ASSERT_TRUE(s.IsOpen());
    s.SetInt("DIAMOND_COUNT", 120);
    s.SetString("ALL_GAME_DATA", R"({"atomNum":100})");
    s.SetInt("DIAMOND_COUNT", 121);
    s.SetFloat("VOLUME", 0.5f);
    s.DeleteKey("VOLUME");
  }
  SqlitePrefStore s(dir.File("sub/prefs.db"));
  EXPECT_EQ(s.GetInt("DIAMOND_COUNT"), 121);
  EXPECT_EQ(s.GetString("ALL_GAME_DATA"), R"({"atomNum":100})");
  EXPECT_FALSE(s.HasKey("VOLUME"));
}

TEST(PrefStoreTest, EverySetThatReturnedSurvivesAKilledWriter) {
  TempDir dir;
  // The writer is the real game binary, setting keys from a script; each result line is printed
  // after its set returned.
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::string dataDir = dir.Path().string();
  const char* argv[] = {VELUNARA_BINARY, "--headless",    "--no-start",
                        "--data-dir",    dataDir.c_str(), nullptr};
  pid_t pid;
  ASSERT_EQ(
      posix_spawn(&pid, VELUNARA_BINARY, &actions, nullptr, const_cast<char**>(argv), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);

  FILE* out = fdopen(toChild[1], "w");
  FILE* in = fdopen(fromChild[0], "r");
  for (int i = 0; i < 3000; ++i) fprintf(out, "pref set int K%d %d\n", i, i * 3);
  fflush(out);
  int confirmed = 0;
  char line[256];
  while (confirmed < 1500 && fgets(line, sizeof line, in))
    if (std::string(line).find("\"ok\":true") != std::string::npos) ++confirmed;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  fclose(out);
  fclose(in);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(confirmed, 1500);

  LogCapture log;
  SqlitePrefStore s(dir.File("prefs.db"));
  EXPECT_TRUE(s.MovedAsidePath().empty()) << "the file passes its integrity check after the kill";
  for (int i = 0; i < confirmed; ++i) ASSERT_EQ(s.GetInt("K" + std::to_string(i), -1), i * 3) << i;
}

TEST(PrefStoreTest, DamagedFileIsMovedAsideNotOverwritten) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database, but it was someone's save";
  }
  LogCapture log;
  SqlitePrefStore s(path);
  ASSERT_TRUE(s.IsOpen()) << "a fresh store is started";
  ASSERT_FALSE(s.MovedAsidePath().empty());
  EXPECT_TRUE(log.Contains("moved aside"));
  std::ifstream kept(s.MovedAsidePath(), std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "this is not a database, but it was someone's save");
  s.SetInt("A", 1);
  EXPECT_EQ(s.GetInt("A"), 1);
}

}  // namespace
}  // namespace vel
