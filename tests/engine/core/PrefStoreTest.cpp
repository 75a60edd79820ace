// Preference stores: typed reads, persistence across reopen and across a killed writer, damaged
// or foreign files moved aside untouched, unreadable rows skipped, failed writes reported, a
// journal that stays small, and a second copy of the game kept from writing beside the first.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/MemoryPrefStore.h"
#include "engine/core/SqlitePrefStore.h"
#include "platform/log.h"

// POSIX leaves this declaration to the program. The killed-writer test hands it to posix_spawn so
// that the child gets this process's environment.
extern char** environ;

namespace vel {
namespace {

namespace fs = std::filesystem;

// Gives a test a folder of its own and deletes it with everything inside when the object goes out
// of scope. Declare it before the stores that use it: locals are destroyed in reverse order, so
// the stores close their files before the folder goes.
class TempDir {
 public:
  TempDir() {
    // The process id separates test processes that run at once, and the counter separates folders
    // within one process: the second TempDir of process 4711 is velunara-test-4711-1.
    path_ = fs::temp_directory_path() /
            ("velunara-test-" + std::to_string(getpid()) + "-" + std::to_string(counter_++));
    // A run that was killed never reached its destructor, and process ids are reused, so a folder
    // of this name may still hold old files.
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

// Puts the same demands on whichever store it is given, so the in-memory store and the SQLite one
// cannot drift apart. The store must not already hold the key "missing".
template <class Store>
void ExpectTypedReads(Store& s) {
  s.SetInt("I", 7);
  s.SetFloat("F", 0.25f);
  // The accented letter and the quotes show that text comes back byte for byte, without escaping
  // or re-encoding.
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
    // The second set of a key has to replace the first, so 121 and not 120 is expected after the
    // reopen. The deletion below has to last in the same way.
    s.SetInt("DIAMOND_COUNT", 121);
    s.SetFloat("VOLUME", 0.5f);
    s.DeleteKey("VOLUME");
  }
  // The first store has closed at the end of its block. A second one opened beside it would be
  // read-only, as the test of the second copy shows.
  SqlitePrefStore s(dir.File("sub/prefs.db"));
  EXPECT_EQ(s.GetInt("DIAMOND_COUNT"), 121);
  EXPECT_EQ(s.GetString("ALL_GAME_DATA"), R"({"atomNum":100})");
  EXPECT_FALSE(s.HasKey("VOLUME"));
}

TEST(PrefStoreTest, EverySetThatReturnedSurvivesAKilledWriter) {
  if (std::string_view(VELUNARA_BINARY).empty())
    GTEST_SKIP() << "the game binary is not built in this configuration";
  TempDir dir;
  // The writer is the real game binary, setting keys from a script; each result line is printed
  // after its set returned.
  int toChild[2], fromChild[2];
  // In each pair, element 0 is the read end and element 1 the write end. toChild carries the
  // commands and fromChild the result lines.
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads its commands as standard input and writes its results to standard output. It
  // also closes its copies of the parent's two ends; otherwise it would hold the write end of its
  // own input and never see that input end.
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
  // The parent drops the ends the child uses. If it kept fromChild[1] open, fgets below would wait
  // forever after an early death of the child instead of returning null.
  close(toChild[0]);
  close(fromChild[1]);

  FILE* out = fdopen(toChild[1], "w");
  FILE* in = fdopen(fromChild[0], "r");
  // Twice as many sets are sent as are waited for, so the kill can fall while the writer still has
  // commands to work through.
  for (int i = 0; i < 3000; ++i) fprintf(out, "pref set int K%d %d\n", i, i * 3);
  // Output to a pipe is buffered, so without the flush the loop below could wait for results of
  // commands that were never sent.
  fflush(out);
  int confirmed = 0;
  char line[256];
  // Lines without the ok mark are passed over. The loop ends at 1500 confirmed sets, or sooner if
  // the child closes its output, and the assertion on the count then fails.
  while (confirmed < 1500 && fgets(line, sizeof line, in))
    if (std::string(line).find("\"ok\":true") != std::string::npos) ++confirmed;
  // SIGKILL cannot be caught, so the writer gets no chance to flush or close its database.
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  fclose(out);
  fclose(in);
  // A writer that had exited by itself would have closed its store normally, and the test would
  // prove nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(confirmed, 1500);

  LogCapture log;
  SqlitePrefStore s(dir.File("prefs.db"));
  EXPECT_TRUE(s.MovedAsidePath().empty()) << "the file passes its integrity check after the kill";
  // Commands are answered in order, so the first 1500 confirmations stand for K0 to K1499, the
  // last with the value 4497. Later keys may or may not have been written and are not checked.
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

// A file that cannot be opened gives an empty string, not an error, so a comparison with expected
// bytes fails plainly.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Builds a database file at `path` by running `sql` with the SQLite library directly.
void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT macros need a function that returns void, and they leave only this helper: the calling
  // test goes on after a failure here.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Five rows go in and only DIAMOND_COUNT is readable. The others have a null key, an unknown kind,
// text under the integer kind and a null value. SQLite accepts the null key because a TEXT primary
// key on an ordinary table allows nulls unless NOT NULL is declared.
TEST(PrefStoreTest, RowsThatCannotBeReadAreKeptUnderTheirOwnKeyAndNeverOverwritten) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  // Kind 7 and a text under kind 0 are one flipped bit away from a stored record (kind 2).
  MakeDatabase(path,
               "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value);"
               "INSERT INTO prefs VALUES (NULL, 2, 'orphan');"
               "INSERT INTO prefs VALUES ('ALL_GAME_DATA', 7, '{\"level\":2}');"
               "INSERT INTO prefs VALUES ('GALAXY1', 0, '{\"keys\":[]}');"
               "INSERT INTO prefs VALUES ('NAME', 2, NULL);"
               "INSERT INTO prefs VALUES ('DIAMOND_COUNT', 0, 120);");
  LogCapture log;
  {
    SqlitePrefStore s(path);
    ASSERT_TRUE(s.IsOpen());
    EXPECT_TRUE(s.MovedAsidePath().empty()) << "a file with odd rows is still the player's file";
    EXPECT_EQ(s.GetInt("DIAMOND_COUNT"), 120);
    EXPECT_FALSE(s.HasKey("ALL_GAME_DATA"));
    // Each kept row is named after its key with _UNREADABLE added, and the row without a key gets
    // UNREADABLE_ROW in its place. Comparing vectors also fixes the order, which is that of the
    // inserts.
    EXPECT_EQ(s.Status().keptRows,
              (std::vector<std::string>{"UNREADABLE_ROW_UNREADABLE", "ALL_GAME_DATA_UNREADABLE",
                                        "GALAXY1_UNREADABLE", "NAME_UNREADABLE"}));
    EXPECT_TRUE(log.Contains("the row of 'ALL_GAME_DATA' in '" + path + "' cannot be read"));
    // The game starts a new record under the key: the unreadable one stays as it was.
    EXPECT_TRUE(s.SetString("ALL_GAME_DATA", "{\"level\":1}"));
  }
  {
    SqlitePrefStore again(path);
    EXPECT_TRUE(again.Status().keptRows.empty()) << "kept rows are told once, when they are kept";
    EXPECT_EQ(again.GetString("ALL_GAME_DATA"), "{\"level\":1}");
  }
  // The kept row is read through SQLite itself, because the store's typed reads would not show the
  // raw kind.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT kind, value FROM prefs WHERE key = 'ALL_GAME_DATA_UNREADABLE'", -1,
                     &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(q, 0), 7) << "kept as it was, kind and all";
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), "{\"level\":2}");
  sqlite3_finalize(q);
  sqlite3_close(db);
}

TEST(PrefStoreTest, AnIntOutsideThirtyTwoBitsReadsAsTheNearestAndIsKeptAsText) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  // The values lie just past the edges: 2147483648 is INT32_MAX + 1 and -2147483649 is INT32_MIN -
  // 1. 4294967306 is 2^32 + 10, so cutting it to 32 bits would give a believable 10.
  MakeDatabase(path,
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
               "INSERT INTO prefs VALUES ('BIG', 0, 2147483648);"
               "INSERT INTO prefs VALUES ('WRAPS', 0, 4294967306);"
               "INSERT INTO prefs VALUES ('LOW', 0, -2147483649);");
  LogCapture log;
  SqlitePrefStore s(path);
  EXPECT_EQ(s.GetInt("BIG"), INT32_MAX) << "not -2147483648";
  EXPECT_EQ(s.GetInt("WRAPS"), INT32_MAX) << "not 10";
  EXPECT_EQ(s.GetInt("LOW"), INT32_MIN);
  EXPECT_EQ(s.GetString("WRAPS_UNREADABLE"), "4294967306");
  EXPECT_TRUE(log.Contains("holds 4294967306, outside 32 bits"));
}

TEST(PrefStoreTest, ATableWithoutItsPrimaryKeyOrAnEmptyFileIsMovedAside) {
  // Without the key as primary key every save would add a row.
  TempDir dir;
  std::string path = dir.File("prefs.db");
  MakeDatabase(path,
               "CREATE TABLE prefs (key TEXT, kind INTEGER, value);"
               "INSERT INTO prefs VALUES ('A', 0, 1);");
  LogCapture log;
  {
    SqlitePrefStore s(path);
    EXPECT_FALSE(s.MovedAsidePath().empty());
    EXPECT_TRUE(s.SetInt("A", 2));
    EXPECT_TRUE(s.SetInt("A", 3));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  // One row means that the second set replaced the first, and that the old row left with the old
  // file.
  EXPECT_EQ(sqlite3_column_int(q, 0), 1);
  sqlite3_finalize(q);
  sqlite3_close(db);

  TempDir other;
  std::string empty = other.File("prefs.db");
  // Creates the file with 0 bytes and closes it at once. The braces matter: with parentheses the
  // line would declare a variable called empty.
  std::ofstream{empty};
  SqlitePrefStore s(empty);
  EXPECT_FALSE(s.MovedAsidePath().empty()) << "a save that became 0 bytes is told, not ignored";
  EXPECT_TRUE(log.Contains("because it is empty (0 bytes)"));
}

// A store's file and journal as a crash leaves them: three sets, none checkpointed.
void MakeCrashedStore(const TempDir& dir, const std::string& path) {
  std::string live = dir.File("live.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(live.c_str(), &db), SQLITE_OK);
  // With automatic checkpoints off, the inserts below stay in the journal.
  const char* sql =
      "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT "
      "ROWID;";
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // Moves the new table into the main file and empties the journal, which then holds the three
  // inserts and nothing else.
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Each insert runs as its own transaction, so the journal gets a separate commit for K1, K2 and
  // K3.
  for (int i = 1; i <= 3; ++i)
    ASSERT_EQ(sqlite3_exec(db,
                           ("INSERT INTO prefs VALUES ('K" + std::to_string(i) + "', 0, " +
                            std::to_string(i) + ")")
                               .c_str(),
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  // The copies must be made while the connection is open: closing the last connection checkpoints
  // the journal into the main file and deletes it.
  fs::copy_file(live, path);
  fs::copy_file(live + "-wal", path + "-wal");
  sqlite3_close(db);
}

TEST(PrefStoreTest, ADamagedJournalIsKeptAsideAndTold) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  MakeCrashedStore(dir, path);
  {
    SqlitePrefStore intact(dir.File("copy.db"));  // an undamaged journal is no news
  }
  std::string clean = dir.File("clean.db");
  // The undamaged case runs on its own copy, since opening a store may use up the journal that the
  // damaged case still needs.
  fs::copy_file(path, clean);
  fs::copy_file(path + "-wal", clean + "-wal");
  {
    LogCapture log;
    SqlitePrefStore s(clean);
    EXPECT_TRUE(s.KeptJournalPath().empty());
    // K3 was only ever in the journal, so reading 3 shows that the journal was replayed to its
    // end.
    EXPECT_EQ(s.GetInt("K3"), 3);
  }
  // One flipped byte in the first set's page: SQLite replays nothing after it.
  std::string wal = ReadBytes(path + "-wal");
  // A WAL file has a 32-byte header, then frames of a 24-byte header and one page, here 4096
  // bytes. The size must exceed 32 + 2 * 4120 = 8272, so valid-looking frames follow the damaged
  // one.
  ASSERT_GT(wal.size(), 32u + 2 * (24 + 4096));
  // Byte 256 lies 200 bytes into the first frame's page. Frame checksums build on those before
  // them, so this one bit spoils the first frame and all that follow.
  wal[32 + 24 + 200] ^= 0x01;
  std::ofstream(path + "-wal", std::ios::binary | std::ios::trunc) << wal;
  LogCapture log;
  SqlitePrefStore s(path);
  ASSERT_FALSE(s.KeptJournalPath().empty());
  EXPECT_EQ(s.Status().keptJournalPath, s.KeptJournalPath());
  EXPECT_EQ(ReadBytes(s.KeptJournalPath()), wal) << "kept as it was";
  EXPECT_TRUE(s.MovedAsidePath().empty()) << "the file itself is intact";
  EXPECT_TRUE(log.Contains("the journal of '" + path + "' is damaged"));
}

TEST(PrefStoreTest, AJournalThatIsAFolderIsMovedAsideAndTheIntactFileKept) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  {
    SqlitePrefStore s(path);
    s.SetInt("DIAMOND_COUNT", 120);
  }
  // Does nothing if closing the store has already deleted the journal. The folder made next takes
  // its name, and SQLite cannot open a folder as a journal.
  fs::remove(path + "-wal");
  fs::create_directory(path + "-wal");
  LogCapture log;
  SqlitePrefStore s(path);
  EXPECT_TRUE(s.MovedAsidePath().empty()) << "never moved aside for its journal's fault";
  EXPECT_EQ(s.GetInt("DIAMOND_COUNT"), 120);
  ASSERT_FALSE(s.KeptJournalPath().empty());
  EXPECT_TRUE(fs::is_directory(s.KeptJournalPath()));
  EXPECT_TRUE(s.SetInt("DIAMOND_COUNT", 121));
}

TEST(PrefStoreTest, ADatabaseOfAnotherShapeIsMovedAsideUntouched) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  MakeDatabase(path, "CREATE TABLE users (name TEXT); INSERT INTO users VALUES ('ada');");
  // WAL mode is recorded in the database header, so even a change of journal mode would show up as
  // a difference from these bytes.
  const std::string before = ReadBytes(path);
  LogCapture log;
  SqlitePrefStore s(path);
  ASSERT_FALSE(s.MovedAsidePath().empty());
  EXPECT_EQ(ReadBytes(s.MovedAsidePath()), before) << "not switched to WAL or otherwise changed";
  EXPECT_FALSE(fs::exists(s.MovedAsidePath() + "-wal"));
  EXPECT_TRUE(s.SetInt("A", 1));
}

TEST(PrefStoreTest, KeptFilesNeverOverwriteEachOther) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  LogCapture log;
  std::set<std::string> kept;
  for (int i = 0; i < 3; ++i) {
    {
      // From the second pass on, the path holds the fresh database started by the store before,
      // and truncating replaces it with new damage.
      std::ofstream f(path, std::ios::binary | std::ios::trunc);
      f << "damage number " << i;
    }
    SqlitePrefStore s(path);
    // A set drops duplicates, so a name used twice would leave fewer than three entries.
    kept.insert(s.MovedAsidePath());
    EXPECT_EQ(ReadBytes(s.MovedAsidePath()), "damage number " + std::to_string(i));
  }
  EXPECT_EQ(kept.size(), 3u) << "three damaged files within a second keep three names";
  for (const std::string& k : kept) EXPECT_TRUE(fs::exists(k)) << k;
}

TEST(PrefStoreTest, AFailedWriteIsReportedAndTheValueKeptInMemory) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  LogCapture log;
  {
    SqlitePrefStore s(path);
    ASSERT_TRUE(s.SetString("ALL_GAME_DATA", "saved before the disk filled"));
    s.SetPageLimit(1);  // as if the disk were full
    // 64 KiB is far more than the small file has room for, so the write needs new pages that the
    // limit refuses.
    const std::string big(64 * 1024, 'x');
    EXPECT_FALSE(s.SetString("ALL_GAME_DATA", big));
    EXPECT_EQ(s.GetString("ALL_GAME_DATA"), big) << "the running game still reads its value";
    EXPECT_FALSE(s.Status().writeError.empty());
    EXPECT_TRUE(log.Contains("could not write to '" + path + "'"));
    // The value is one character longer than the one held in memory, so this is a real new write
    // and not a repeat of the last.
    EXPECT_FALSE(s.SetString("ALL_GAME_DATA", big + "y")) << "the next set tries again";
  }
  // A new store starts without the page limit and sees only what reached the disk. The big value
  // lived in the first store's memory and went with it.
  SqlitePrefStore s(path);
  EXPECT_EQ(s.GetString("ALL_GAME_DATA"), "saved before the disk filled");
  EXPECT_TRUE(s.SetInt("DIAMOND_COUNT", 6)) << "with room again, writes succeed";
  EXPECT_TRUE(s.Status().writeError.empty());
}

TEST(PrefStoreTest, AFileTheGameMayNotWriteIsLoadedReadOnlyAndNeverMoved) {
  if (geteuid() == 0) GTEST_SKIP() << "file permissions do not bind the superuser";
  TempDir dir;
  std::string folder = dir.File("ro");
  // The permissions are taken from a subfolder, which leaves the TempDir itself writable.
  fs::create_directories(folder);
  std::string path = folder + "/prefs.db";
  {
    SqlitePrefStore s(path);
    ASSERT_TRUE(s.SetString("ALL_GAME_DATA", "a good save"));
  }
  // Without write permission on the folder, no journal can be created beside the database and the
  // file cannot be renamed.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  LogCapture log;
  {
    SqlitePrefStore s(path);
    EXPECT_TRUE(s.IsReadOnly());
    EXPECT_EQ(s.GetString("ALL_GAME_DATA"), "a good save");
    EXPECT_TRUE(s.MovedAsidePath().empty());
    EXPECT_FALSE(log.Contains("moved aside"));
    EXPECT_FALSE(s.SetInt("A", 1));
    EXPECT_FALSE(s.Status().writeError.empty());
  }
  // TempDir could not delete files from a folder without write permission, so it is given back
  // before the test ends. The checks in the block above are EXPECTs, which do not leave the test
  // early and skip this line.
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(fs::exists(path));
}

TEST(PrefStoreTest, TheJournalIsCutBackBelowItsLimitOnceWritesPause) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  SqlitePrefStore s(path);
  const std::string value(4096, 'v');
  // 3000 sets of 4 KiB send about 12 MB through the journal, while the 50 keys in turn hold only
  // about 200 KiB of live data. The journal therefore grows far beyond what the database needs.
  for (int i = 0; i < 3000; ++i) ASSERT_TRUE(s.SetString("K" + std::to_string(i % 50), value));
  std::error_code ec;
  // With an error code, file_size does not throw but returns the largest uintmax_t, so a missing
  // journal counts as too big and cannot pass the check below.
  auto walSize = [&] { return fs::file_size(path + "-wal", ec); };
  ASSERT_GT(walSize(), static_cast<std::uintmax_t>(SqlitePrefStore::kWalLimitBytes))
      << "the stream of sets outgrew the limit, as it may before a pause";
  // The background thread checkpoints on its own once the sets stop.
  for (int i = 0;
       i < 100 && walSize() > static_cast<std::uintmax_t>(SqlitePrefStore::kWalLimitBytes); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // The loop above gives the background thread up to 100 waits of 50 ms, about 5 seconds, and
  // stops as soon as the journal is small enough.
  EXPECT_LE(walSize(), static_cast<std::uintmax_t>(SqlitePrefStore::kWalLimitBytes));
  EXPECT_TRUE(s.SetInt("AFTER", 1));
}

TEST(PrefStoreTest, ASecondCopyOfTheGameReadsTheFileButNeverWritesBesideTheFirst) {
  TempDir dir;
  std::string path = dir.File("prefs.db");
  {
    SqlitePrefStore first(path);
    ASSERT_TRUE(first.SetString("ALL_GAME_DATA", "the first copy's save"));
    first.Checkpoint();
    LogCapture log;
    {
      // Both stores live in this one process, so the check for a file in use has to hold between
      // two stores and not only between two processes.
      SqlitePrefStore second(path);
      EXPECT_TRUE(second.IsReadOnly());
      EXPECT_TRUE(second.MovedAsidePath().empty()) << "a file in use is not damaged";
      EXPECT_EQ(second.GetString("ALL_GAME_DATA"), "the first copy's save");
      EXPECT_FALSE(second.SetString("ALL_GAME_DATA", "the second copy's save"));
      EXPECT_FALSE(second.Status().writeError.empty());
      EXPECT_TRUE(log.Contains("in use by another copy of the game"));
    }
    EXPECT_TRUE(first.SetInt("DIAMOND_COUNT", 8)) << "the first copy keeps the file and writes on";
  }
  // Both earlier stores are closed, so the file is free and this one may write. The values it
  // reads show that the refused set left no trace and that the first copy's later set arrived.
  SqlitePrefStore again(path);
  EXPECT_FALSE(again.IsReadOnly());
  EXPECT_EQ(again.GetString("ALL_GAME_DATA"), "the first copy's save");
  EXPECT_EQ(again.GetInt("DIAMOND_COUNT"), 8);
}

}  // namespace
}  // namespace vel
