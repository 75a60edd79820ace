// The velunara command line through the real binary: the help lists every option, a wrong or
// misplaced option is refused with its name, --version answers, and the player's text size is
// applied at the next start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/GameProcess.h"

namespace vel::test {
namespace {

// Starts the game as a separate process through GameProcess::Run, giving it a first argument, the
// input text and the remaining arguments, and judges it by exit code, replies and log. Nothing
// passes between runs in memory, so tests that need one run to see another's work give both the
// same --data-dir under a temporary folder. The runs in such a test build on each other and must
// keep their order. Exit code 2 is expected for a command line that is refused, 1 for a
// well-formed request that could not be carried out.
std::string OutputOf(const GameProcess::Result& r) {
  std::string out;
  // A string reply is taken as it is, because dump() would add quotes and escapes and the text
  // searches would no longer match.
  for (const Json& line : r.replies)
    out += (line.is_string() ? line.get<std::string>() : line.dump()) + "\n";
  return out;
}

TEST(CommandLineTest, HelpListsEveryOptionOnItsOwnLineAndVersionAnswers) {
  auto help = GameProcess::Run("--help", "", {});
  EXPECT_EQ(help.exitCode, 0) << help.log;
  std::string text = OutputOf(help);
  for (const char* option :
       {"--help", "--version", "--headless", "--offscreen", "--size", "--data-dir",
        "--memory-prefs", "--assets", "--no-start", "--frames", "--screenshot", "--fixed-step",
        "--overlay", "--no-vsync", "--verbose"}) {
    // "  --size WxH   The window ..." or "  -h,--help   Print ...": the option leads its line.
    size_t at = text.find(std::string(option) + " ");
    // A hit that follows anything but a space or comma, such as an opening bracket, is a mention
    // inside a description, so the search moves on by one character.
    while (at != std::string::npos && text[at - 1] != ' ' && text[at - 1] != ',')
      at = text.find(std::string(option) + " ", at + 1);
    ASSERT_NE(at, std::string::npos) << option << " is not listed:\n" << text;
    // On the first line rfind returns npos, and adding 1 wraps to 0, the start of the text. For "
    // -h,--help   Print" the option stands 5 characters into the line, so the lead is "  -h,".
    size_t lineStart = text.rfind('\n', at) + 1;
    std::string lead = text.substr(lineStart, at - lineStart);
    EXPECT_TRUE(lead == "  " || lead == "  -h,") << option << " does not lead its line:\n" << text;
  }
  auto version = GameProcess::Run("--version", "", {});
  EXPECT_EQ(version.exitCode, 0);
  // The whole output is compared, so one extra line before or after the version fails too.
  EXPECT_EQ(OutputOf(version), std::string("velunara ") + VELUNARA_VERSION + "\n");
}

TEST(CommandLineTest, WrongAndIgnoredOptionsAreRefusedByName) {
  struct Case {
    std::vector<std::string> args;
    const char* named;  // the log names this
  };
  // The named text is not always an option that was given: --screenshot alone must be refused by
  // naming the --frames it lacks. Other rows hold a bad value (a zero width, a third dimension, an
  // empty folder name) or options that may not be combined.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"--headless", "--frames", "3"}, "--frames"},
      {{"--headless", "--fixed-step"}, "--fixed-step"},
      {{"--headless", "--overlay"}, "--overlay"},
      {{"--offscreen", "--no-vsync"}, "--no-vsync"},
      {{"--headless", "--offscreen"}, "--offscreen"},
      {{"--offscreen", "script.txt", "--frames", "2"}, "--frames"},
      {{"--screenshot", "shot.png"}, "--frames"},
      {{"--frames", "0"}, "--frames"},
      {{"--headless", "--size", "0x960"}, "--size"},
      {{"--headless", "--size", "540x960x2"}, "--size"},
      {{"--headless", "--data-dir", ""}, "--data-dir"},
      {{"--headless", VELUNARA_TEST_ASSETS}, "is a folder"},
      {{"--offscreen", VELUNARA_TEST_ASSETS}, "is a folder"},
      {{"--list-backups", "--restore-backup", "1"}, "choose one"},
      {{"--restore-backup", "0"}, "--restore-backup"},
      {{"--list-backups", "--headless"}, "take no mode"},
      {{"--list-backups", "--memory-prefs"}, "--memory-prefs"},
      {{"--export-save", "a.txt", "--import-save", "b.txt"}, "choose one"},
      {{"--import-save", "a.txt", "--restore-backup", "1"}, "choose one"},
      {{"--export-save", "a.txt", "--headless"}, "take no mode"},
      {{"--import-save", "a.txt", "--memory-prefs"}, "--memory-prefs"},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const auto& a : c.args) what += a + " ";
    // Run takes the first argument separately, so each row needs at least one.
    auto r = GameProcess::Run(c.args[0], "", {c.args.begin() + 1, c.args.end()});
    EXPECT_EQ(r.exitCode, 2) << what << r.log;
    // No replies means that the refusal came before the game answered anything.
    EXPECT_TRUE(r.replies.empty()) << what << "ran anyway";
    EXPECT_NE(r.log.find(c.named), std::string::npos) << what << "-> " << r.log;
  }
}

TEST(CommandLineTest, BackupsAreListedAndRestoredFromTheCommandLine) {
  auto dir =
      std::filesystem::temp_directory_path() / ("velunara-backups-cli-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::string data = (dir / "data").string();
  // The data folder does not exist yet; listing it must still succeed rather than count as an
  // error.
  auto none = GameProcess::Run("--list-backups", "", {"--data-dir", data});
  EXPECT_EQ(none.exitCode, 0) << none.log;
  for (const char* level : {"4", "5"}) {
    // For "4" this builds a save that begins {"level":4,"atomNum":100. The two passes differ only
    // in the level, which is how the backups are told apart later.
    std::string record = std::string(R"(pref set string ALL_GAME_DATA {"level":)") + level +
                         R"(,"atomNum":100,"planetList1":[{"index":0,"Name":"Sun","grade":3}]})";
    auto r =
        GameProcess::Run("--headless", record + "\nquit\n", {"--no-start", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.log;
  }
  // This run changes no preference itself; it stands between saving level 5 and the listing that
  // must show both levels.
  auto launch = GameProcess::Run("--headless", "quit\n", {"--no-start", "--data-dir", data});
  auto list = GameProcess::Run("--list-backups", "", {"--data-dir", data});
  std::string text;
  for (const Json& j : list.replies)
    text += (j.is_string() ? j.get<std::string>() : j.dump()) + "\n";
  EXPECT_NE(text.find("1  "), std::string::npos) << text << list.log;
  EXPECT_NE(text.find("galaxy 1  level 5"), std::string::npos) << text;
  EXPECT_NE(text.find("galaxy 1  level 4"), std::string::npos) << text;
  // Entry 2 must be the level 4 save, the older of the two, so this also pins the numbering: newer
  // backups come first.
  auto restore = GameProcess::Run("--restore-backup", "", {"2", "--data-dir", data});
  EXPECT_EQ(restore.exitCode, 0) << restore.log;
  auto check = GameProcess::Run("--headless", "pref get ALL_GAME_DATA\nquit\n",
                                {"--no-start", "--data-dir", data});
  ASSERT_FALSE(check.replies.empty()) << check.log;
  // The save is JSON text inside a JSON reply, so dump() escapes its quotes. The text searched for
  // is level\":4, backslash included.
  EXPECT_NE(check.replies[0].dump().find("level\\\":4"), std::string::npos)
      << check.replies[0].dump();
  // 9 is a valid number with no backup behind it, hence exit code 1, whereas the 0 in the table of
  // refused options gives 2.
  auto missing = GameProcess::Run("--restore-backup", "", {"9", "--data-dir", data});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.log.find("no backup 9"), std::string::npos) << missing.log;
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, TheTextSizeChosenInOneRunIsAppliedAtTheNextStart) {
  auto dir =
      std::filesystem::temp_directory_path() / ("velunara-text-size-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::string data = (dir / "data").string();
  auto choose = GameProcess::Run("--headless", "accessibility text 150\nquit\n",
                                 {"--no-start", "--data-dir", data});
  ASSERT_EQ(choose.exitCode, 0) << choose.log;
  // A second process on the same folder can know the size only from what the first one stored.
  auto next =
      GameProcess::Run("--headless", "accessibility\nquit\n", {"--no-start", "--data-dir", data});
  ASSERT_FALSE(next.replies.empty()) << next.log;
  // 150 percent becomes a scale of 1.5, which a double holds exactly, so plain equality works. If
  // the key is missing, the default 0.0 fails the check.
  EXPECT_EQ(next.replies[0].value("textScale", 0.0), 1.5) << next.replies[0].dump();
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, TheScriptIsTheModesOperandWhereverItStands) {
  // Only straight after --headless was it taken; elsewhere the run was refused (exit 2).
  auto dir = std::filesystem::temp_directory_path() /
             ("velunara-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  // The test writes the script here itself, so the folder has to exist before the stream opens.
  std::filesystem::create_directories(dir);
  std::string script = (dir / "quit.txt").string();
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before a run reads it.
  std::ofstream(script) << "quit\n";
  std::string data = (dir / "data").string();
  // The script stands last, in the middle and first; the rows with --data-dir also check that the
  // folder is not mistaken for the script.
  const std::vector<std::vector<std::string>> orders = {
      {"--headless", "--memory-prefs", script},   {"--memory-prefs", "--headless", script},
      {"--data-dir", data, "--headless", script}, {"--headless", script, "--data-dir", data},
      {script, "--headless", "--memory-prefs"},
  };
  for (const auto& args : orders) {
    std::string what;
    for (const auto& a : args) what += a + " ";
    auto r = GameProcess::Run(args[0], "", {args.begin() + 1, args.end()});
    EXPECT_EQ(r.exitCode, 0) << what << r.log;
    // The input is empty, so the single reply can only answer the quit in the script file.
    ASSERT_EQ(r.replies.size(), 1u) << what << r.log;
    EXPECT_EQ(r.replies[0].dump(), R"({"ok":true})") << what;
  }
  struct Refused {
    std::vector<std::string> args;
    const char* named;
  };
  const Refused refused[] = {{{script}, "give --headless or --offscreen"},
                             {{"--headless", script, script}, "takes one script"}};
  for (const Refused& c : refused) {
    auto r = GameProcess::Run(c.args[0], "", {c.args.begin() + 1, c.args.end()});
    EXPECT_EQ(r.exitCode, 2) << r.log;
    EXPECT_NE(r.log.find(c.named), std::string::npos) << r.log;
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, DebugLinesShowOnlyWithVerboseAndNotesAlways) {
  // The game's own chatter (the whole save, the satellite table, every ad check) drowned real
  // problems: 53 of the first 68 lines.
  const std::string play = "pref set int PREF_IS_FIRST_PLAY 1\nadvance 3\nquit\n";
  auto quiet = GameProcess::Run("--headless", play, {"--memory-prefs"});
  // Same input as the quiet run, so --verbose is the only difference between the two logs.
  auto verbose = GameProcess::Run("--headless", play, {"--memory-prefs", "--verbose"});
  ASSERT_EQ(quiet.exitCode, 0) << quiet.log;
  ASSERT_EQ(verbose.exitCode, 0) << verbose.log;
  // Finding each text in the verbose log proves that the script reaches the code that prints it;
  // without that, its absence from the quiet log would show nothing.
  for (const char* debug : {"GetAllGameData: ", "SateStr: ", "RewardAd:"}) {
    EXPECT_EQ(quiet.log.find(debug), std::string::npos) << debug << " in\n" << quiet.log;
    EXPECT_NE(verbose.log.find(debug), std::string::npos) << debug << " missing in\n"
                                                          << verbose.log;
  }
  EXPECT_NE(quiet.log.find("DesktopAds: unrewarded breaks are off"), std::string::npos)
      << "notes still show:\n"
      << quiet.log;
}

}  // namespace
}  // namespace vel::test

namespace vel::test {
namespace {

TEST(CommandLineTest, ASaveMovesThroughAFileAndABadFileChangesNothing) {
  auto dir = std::filesystem::temp_directory_path() /
             ("velunara-transfer-cli-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::string home = (dir / "home").string(), away = (dir / "away").string();
  std::string file = (dir / "save.txt").string();
  // Level "6" also stores 60 diamonds and "2" stores 20, so a transfer that moved only the main
  // record would be noticed.
  auto play = [](const std::string& data, const std::string& level) {
    std::string script = std::string(R"(pref set string ALL_GAME_DATA {"level":)") + level +
                         R"(,"atomNum":100,"planetList1":[{"index":0,"Name":"Sun","grade":3}]})" +
                         "\npref set int DIAMOND_COUNT " + level + "0\nquit\n";
    return GameProcess::Run("--headless", script, {"--no-start", "--data-dir", data});
  };
  // Joins every reply, the diamonds included, into one string that is only compared for equality
  // and never parsed.
  auto levelOf = [](const std::string& data) {
    auto r =
        GameProcess::Run("--headless", "pref get ALL_GAME_DATA\npref get DIAMOND_COUNT\nquit\n",
                         {"--no-start", "--data-dir", data});
    std::string out;
    for (const Json& j : r.replies) out += j.dump();
    return out;
  };
  ASSERT_EQ(play(home, "6").exitCode, 0);
  ASSERT_EQ(play(away, "2").exitCode, 0);
  auto exported = GameProcess::Run("--export-save", "", {file, "--data-dir", home});
  ASSERT_EQ(exported.exitCode, 0) << exported.log;
  // No partial file may remain beside the finished export.
  EXPECT_FALSE(std::filesystem::exists(file + ".part"));

  // A code with one character changed: refused, and the save is the one it was.
  std::string code;
  {
    std::ifstream in(file);
    std::getline(in, code);
  }
  // rfind with position 0 tests for a prefix. Stopping here on failure also guarantees at least 16
  // characters, so size() - 10 below cannot wrap.
  ASSERT_EQ(code.rfind("VELUNARA-SAVE-1:", 0), 0u) << code;
  std::string bad = code;
  // Choosing between Q and R makes sure the character really changes, while the length stays the
  // same.
  bad[bad.size() - 10] = bad[bad.size() - 10] == 'Q' ? 'R' : 'Q';
  std::string badFile = (dir / "bad.txt").string();
  std::ofstream(badFile) << bad << "\n";
  // Read in the same way before and after the refused import, so any change to the save would
  // show.
  std::string awayBefore = levelOf(away);
  auto refused = GameProcess::Run("--import-save", "", {badFile, "--data-dir", away});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.log.find("checksum"), std::string::npos) << refused.log;
  EXPECT_NE(refused.log.find("the save is unchanged"), std::string::npos) << refused.log;
  EXPECT_EQ(levelOf(away), awayBefore);
  auto missing =
      GameProcess::Run("--import-save", "", {(dir / "none.txt").string(), "--data-dir", away});
  EXPECT_EQ(missing.exitCode, 1);

  auto imported = GameProcess::Run("--import-save", "", {file, "--data-dir", away});
  ASSERT_EQ(imported.exitCode, 0) << imported.log;
  // Both folders now answer with level 6 and 60 diamonds; the two failed imports before must not
  // have got in the way.
  EXPECT_EQ(levelOf(away), levelOf(home));
  auto list = GameProcess::Run("--list-backups", "", {"--data-dir", away});
  std::string text;
  for (const Json& j : list.replies) text += (j.is_string() ? j.get<std::string>() : j.dump());
  EXPECT_NE(text.find("1  "), std::string::npos);
  EXPECT_NE(text.find("level 2"), std::string::npos) << "the replaced save is kept: " << text;

  // A folder the export cannot write: a clear refusal, no file left behind.
  auto unwritable = GameProcess::Run(
      "--export-save", "", {(dir / "no" / "such" / "x.txt").string(), "--data-dir", home});
  // The parent folders "no/such" were never created, and the export must report that rather than
  // make them.
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.log.find("could not be written"), std::string::npos) << unwritable.log;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vel::test
