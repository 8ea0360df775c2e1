// A whole run: arguments, script words, the transcript of a balloon played
// by a script, and the comparison with an expected transcript.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "ZelAsmIndicatorFlag.h"
#include "ZelHostDialogDrivers.h"
#include "ZelHostSYPClassRegistry.h"
#include "ZelHostSelection.h"
#include "ZelHostSelectionDrivers.h"
#include "ZelHostSession.h"
#include "ZelHostVidGPLabel.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxBalloon.h"
#include "ZelSandboxMain.h"
#include "ZelSandboxRunner.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"
#include "sandbox_files.h"

namespace {

TEST(SandboxArgumentsTest, FilesOptionsHelpAndRefusals) {
  struct Case {
    std::vector<const char*> argv;
    bool ok;
    const char* error;
  };
  const Case cases[] = {
      {{"s", "a.json", "b.zelscript"}, true, ""},
      {{"s", "a.json", "--out", "pics", "b.zelscript", "--expect", "t.txt"}, true, ""},
      {{"s", "--help"}, true, ""},
      {{"s", "--version"}, true, ""},
      {{"s", "a.json"}, false, "a scene and a script are needed"},
      {{"s", "a.json", "b", "c"}, false, "unexpected argument c"},
      {{"s", "a.json", "b", "--colour"}, false, "unknown option --colour"},
      {{"s", "a.json", "b", "--out"}, false, "--out needs a value"},
  };
  for (const Case& c : cases) {
    ZelSandboxOptions options;
    std::string error;
    EXPECT_EQ(ZelSandboxParseArguments(static_cast<int>(c.argv.size()), c.argv.data(), options, error), c.ok)
        << c.argv.back();
    EXPECT_EQ(error, c.error);
  }
  ZelSandboxOptions options;
  std::string error;
  const char* full[] = {"s", "a.json", "--out", "pics", "b.zelscript", "--expect", "t.txt"};
  ASSERT_TRUE(ZelSandboxParseArguments(7, full, options, error));
  EXPECT_EQ(options.scene, "a.json");
  EXPECT_EQ(options.script, "b.zelscript");
  EXPECT_EQ(options.outFolder, "pics");
  EXPECT_EQ(options.expected, "t.txt");
  const char* version[] = {"s", "--version"};
  ASSERT_TRUE(ZelSandboxParseArguments(2, version, options, error));
  EXPECT_TRUE(options.version);
  EXPECT_FALSE(options.help);
  EXPECT_TRUE(std::regex_match(ZelSandboxVersionText(), std::regex("zelasm_sandbox [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << ZelSandboxVersionText();
}

// The help is made from the table of actions, so that it cannot go stale:
// every action with its arguments and its line of help (wrapped).
TEST(SandboxArgumentsTest, HelpListsEveryActionWithItsArgumentsAndItsHelp) {
  // The wrapped lines joined again: each continuation ("\n" and six blanks)
  // becomes one blank.
  const std::string wrapped = ZelSandboxUsageText();
  std::string help;
  for (std::size_t from = 0;;) {
    const std::size_t at = wrapped.find("\n      ", from);
    help.append(wrapped, from, at == std::string::npos ? std::string::npos : at - from);
    if (at == std::string::npos) break;
    help += ' ';
    from = at + 7;
  }
  for (const ZelSandboxActionKind& kind : ZelSandboxActionTable()) {
    // Appended in place (g++ 12's optimiser warns of an overlap that a chain
    // of concatenated temporaries cannot have).
    std::string line("\n  ");
    line += ZelSandboxUsage(kind);
    line += ' ';
    line += kind.help;
    line += '\n';
    EXPECT_NE(help.find(line), std::string::npos) << kind.name;
  }
  EXPECT_NE(help.find("--version"), std::string::npos);
}

// An output folder is refused when it is a file, or cannot be written or
// made; a missing one is judged by the nearest folder above it and is not
// made by the check.
using SandboxOutputFolderTest = SandboxFiles;

TEST_F(SandboxOutputFolderTest, RefusedWhenAFileOrBelowAFileNotMadeByTheCheck) {
  Write("taken.txt", "a file\n");
  std::filesystem::create_directories(Path("pictures"));
  struct Case {
    std::string folder;
    bool ok;
    const char* error;
  } cases[] = {
      {Path("pictures"), true, ""},
      {Path("new/deeper"), true, ""},
      {"relative-name", true, ""},
      {Path("taken.txt"), false, ": a file, not a folder"},
      {Path("taken.txt/pictures"), false, ": cannot be made, "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ZelSandboxCheckOutFolder(c.folder, error), c.ok) << c.folder;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.folder << ": " << error;
    if (!c.ok) {
      EXPECT_EQ(error.rfind("--out " + c.folder, 0), 0u) << error;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(Path("new")));
  EXPECT_FALSE(std::filesystem::exists("relative-name"));
}

// Read-only permissions bind everyone but the superuser.
TEST_F(SandboxOutputFolderTest, RefusedWhenItCannotBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into a read-only folder";
  std::filesystem::create_directories(Path("locked"));
  ASSERT_EQ(chmod(Path("locked").c_str(), 0555), 0);
  std::string error;
  EXPECT_FALSE(ZelSandboxCheckOutFolder(Path("locked"), error));
  EXPECT_NE(error.find(": the folder cannot be written"), std::string::npos) << error;
  EXPECT_FALSE(ZelSandboxCheckOutFolder(Path("locked/pictures"), error));
  EXPECT_NE(error.find(": cannot be made, "), std::string::npos) << error;
  chmod(Path("locked").c_str(), 0755);
}

// The same vector serves several calls and is compared whole each time, so a call has to replace
// the words of the one before, not append to them.
TEST(SandboxScriptWordsTest, BlanksQuotesAndComments) {
  std::vector<std::string> words;
  std::string error;
  ASSERT_TRUE(ZelSandboxSplitWords("  click Info \"Fix it\"  # a comment \"x\"", words, error));
  EXPECT_EQ(words, (std::vector<std::string>{"click", "Info", "Fix it"}));
  // Within quotes a backslash keeps the next quote as text. The lone quote after the # must not
  // count: if comments were scanned for quotes, this line would be refused like the one below.
  ASSERT_TRUE(ZelSandboxSplitWords("set B \"say \\\"hi\\\"\" # \"", words, error));
  EXPECT_EQ(words, (std::vector<std::string>{"set", "B", "say \"hi\""}));
  EXPECT_FALSE(ZelSandboxSplitWords("click \"Fix", words, error));
  EXPECT_EQ(error, "a quote is left open");
}

// A report line says where, in which function and, when the report names
// it, what was checked.
TEST(SandboxReportTextTest, PlaceFunctionAndCheckFromTheLoggedMessage) {
  struct Case {
    const char* what;
    std::string entry, text;
  } cases[] = {
      {"unnamed", "AssertionFailed: \nFile: a/b.cpp\nLine: 7\nFunction: Update\nUpdate() (lib.so+0x10)\n",
       "a/b.cpp:7 in Update"},
      {"a named check", "AssertionFailed: alias\nFile: a/b.cpp\nLine: 62\nFunction: UpdateContent\n",
       "a/b.cpp:62 in UpdateContent \"AssertionFailed: alias\""},
      {"a check of many words, quoted", "AssertionFailed: Bad \"x\" \\ y\nFile: f.cpp\nLine: 1\nFunction: f\n",
       "f.cpp:1 in f \"AssertionFailed: Bad \\\"x\\\" \\\\ y\""},
      {"no function line", "AssertionFailed: p\nFile: f.cpp\nLine: 3\n", "f.cpp:3 \"AssertionFailed: p\""},
      {"another form", "something else\nmore", "something else"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelSandboxReportText(c.entry), c.text) << c.what;
}

using SandboxRunTest = SandboxFiles;

const char* const kPlay = R"(# a balloon on the box, played
balloon Info on Bracket
button Info Fix check
combo Info Mode Rigid Flexible
show Info
click Info Fix
open Info Mode
hover Info Flexible
leave Info
wait 200
read Info Mode
anchor Bracket
snapshot shot.png
release Info
)";

TEST_F(SandboxRunTest, TranscriptOfABalloonPlayedByAScript) {
  ASSERT_EQ(Play(kBoxScene, kPlay), 0) << err;
  EXPECT_EQ(err, "");
  // The events in the order they came, with the session clock.
  for (const char* line :
       {"0 event Info ButtonEnter Fix\n", "0 event Info ButtonClick Fix\n",
        "0 event Info ComboPreselect Mode Flexible\n", "150 event Info ComboAutohide Mode\n",
        "200 read Info Mode visible 1 selected Rigid preselected -\n", "200 snapshot shot.png 800x600\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "in:\n" << out;
  // The loop above finds each line wherever it stands, so the order needs comparisons of its own.
  EXPECT_LT(out.find("ButtonClick Fix"), out.find("ComboAutohide"));
  // The controller's callback is heard after the widget that it calls first.
  EXPECT_LT(out.find("event Info ButtonClick Fix"), out.find("callback Info ZelAsmBalloonControllerBALLOON_SELECTEvt"));
  EXPECT_NE(out.find("anchor Bracket ("), std::string::npos);
  // A picture of the viewer's size.
  std::ifstream png(Path("out/shot.png"), std::ios::binary);
  ASSERT_TRUE(png);
  unsigned char header[24] = {};
  png.read(reinterpret_cast<char*>(header), sizeof header);
  EXPECT_EQ(header[1], 'P');
  // A PNG has 8 signature bytes, then a 4-byte length and the 4-byte chunk name, so the width
  // fills bytes 16 to 19 and the height 20 to 23. The low two bytes are enough here: 800 is 3 *
  // 256 + 32.
  EXPECT_EQ((header[18] << 8) | header[19], 800);  // IHDR width and height, big-endian
  EXPECT_EQ((header[22] << 8) | header[23], 600);
}

// A scene carries the library's settings from the environment: the autohide
// delay the balloons of the run wait, none, or a refused value said once
// before the first action; the next run is back to the default.
TEST_F(SandboxRunTest, SceneSetsTheBalloonAutohideDelayForItsRunOnly) {
  std::string scene = kBoxScene;
  struct Case {
    const char* what;
    const char* setting;
    const char* autohide;  // the autohide line, null: none
    const char* log;       // the log line, null: none
  } cases[] = {
      {"longer", R"("400")", "400 event Info ComboAutohide Mode\n", nullptr},
      {"a number", "400", "400 event Info ComboAutohide Mode\n", nullptr},
      {"none", R"("0")", nullptr, nullptr},
      {"refused", R"("-1")", "150 event Info ComboAutohide Mode\n",
       "0 log ZelAssemblyUIBase: ZEL_ASM_BALLOON_AUTOHIDE_MS=\"-1\" refused: expected a whole number of milliseconds "
       "from 0 to 60000; the default 150 ms is kept\n"},
      {"not set, after the others", nullptr, "150 event Info ComboAutohide Mode\n", nullptr},
  };
  const std::string script =
      "balloon Info on Bracket\ncombo Info Mode Rigid Flexible\nshow Info\nopen Info Mode\n"
      "hover Info Flexible\nleave Info\nwait 1000\nread Info Mode\nrelease Info\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string withSetting = scene;
    if (c.setting)
      withSetting.insert(withSetting.find('{') + 1,
                         std::string("\n  \"environment\": {\"ZEL_ASM_BALLOON_AUTOHIDE_MS\": ") + c.setting + "},");
    ASSERT_EQ(Play(withSetting, script), 0) << err;
    EXPECT_EQ(out.find("ComboAutohide") != std::string::npos, c.autohide != nullptr) << out;
    if (c.autohide) {
      EXPECT_NE(out.find(c.autohide), std::string::npos) << out;
    }
    if (c.log) {
      EXPECT_EQ(out.rfind(c.log, 0), 0U) << out;
    } else {
      EXPECT_EQ(out.find(" log "), std::string::npos) << out;
    }
    EXPECT_NE(out.find(c.autohide ? "read Info Mode visible 1 selected Rigid preselected -"
                                  : "read Info Mode visible 1 selected Rigid preselected Flexible"),
              std::string::npos)
        << out;
  }
  EXPECT_EQ(ZelHostIsLibraryLoaded("ZelAssemblyUIBase"), true);
}

// The first run's own output serves as the expected text, so this test also needs two runs of one
// script to write the same transcript.
TEST_F(SandboxRunTest, ExpectedTranscriptStopsAtTheFirstDifferenceShowingBothLines) {
  ASSERT_EQ(Play(kBoxScene, kPlay), 0) << err;
  const std::string transcript = out;
  ASSERT_EQ(Play(kBoxScene, kPlay, transcript), 0) << err;  // the same transcript passes

  // Both earlier runs left a shot.png; without this removal the check below that no picture exists
  // would fail.
  std::filesystem::remove_all(Path("out"));
  std::string changed = transcript;
  const std::string from = "150 event Info ComboAutohide Mode";
  // Only the time of one line changes, from 150 to 149. If that line were not in the transcript,
  // replace would throw on the position npos.
  changed.replace(changed.find(from), from.size(), "149 event Info ComboAutohide Mode");
  EXPECT_EQ(Play(kBoxScene, kPlay, changed), 1);
  EXPECT_NE(err.find("(script line 10: wait 200) differs:\n  expected: 149 event Info ComboAutohide Mode\n  got:      "
                     "150 event Info ComboAutohide Mode"),
            std::string::npos)
      << err;
  EXPECT_EQ(out.find("read Info"), std::string::npos);  // stopped there
  EXPECT_FALSE(std::filesystem::exists(Path("out/shot.png")));

  // Here every line that the run writes matches, and the difference is an expected line left over
  // at the end.
  EXPECT_EQ(Play(kBoxScene, kPlay, transcript + "300 event Info More\n"), 1);
  EXPECT_NE(err.find("expected: 300 event Info More\n  got:      (end of the transcript)"), std::string::npos) << err;
}

TEST_F(SandboxRunTest, WhatAnActionCannotDoIsWrittenAndTheRunGoesOn) {
  const char* play = R"(pick 5 5
balloon Info on pick
balloon Other on Bracket
button Other Fix
click Other Fix
set Other Fix checked
)";
  // The status stays 0, because actions that fail are transcript lines and not errors of the run.
  // Other is never shown, which is why its click misses.
  ASSERT_EQ(Play(kBoxScene, play), 0) << err;
  EXPECT_NE(out.find("0 pick 5 5 nothing\n"), std::string::npos) << out;
  EXPECT_NE(out.find("0 miss balloon Info: the last pick met nothing, the balloon points at nothing\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("0 miss click Other Fix: the balloon is hidden\n"), std::string::npos) << out;
  EXPECT_NE(out.find("0 result set Other Fix checked S_FALSE\n"), std::string::npos) << out;  // a push button
}

// What only the run can tell is a miss line; a command still running at the
// end is stopped without a line, and the cursors it defined are freed (the
// session's leak check sees an image left alive otherwise).
TEST_F(SandboxRunTest, ACommandLeftRunningEndsQuietlyAndFreesItsCursors) {
  // Pixel 400 300 is the middle of the 800 x 600 viewer, where the sight meets the box. The script
  // never releases the button, so the second press finds it held.
  const char* play = R"(command start Select
cursor cross
cursor Missing
press 400 300 shift
press 400 300
)";
  // The count is compared with its value before the run, so cursors that were defined earlier in
  // the process do not matter.
  const int cursors = ZelHostDialog::DefinedCursorCount();
  ASSERT_EQ(Play(kBoxScene, play), 0) << err;
  EXPECT_EQ(ZelHostDialog::DefinedCursorCount(), cursors);
  for (const char* line : {"0 cursor Select cross\n", "0 miss cursor Missing: no Missing.png in the resource folders\n",
                           "0 deliver Select ZelActivate Pick at 400 300 keys shift\n",
                           "0 miss press 400 300: the button is held already\n"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "in:\n" << out;
  EXPECT_NE(out.find("0 offer Select Pick Root/Bracket ("), std::string::npos) << out;
  EXPECT_EQ(out.find("ended"), std::string::npos) << out;
  // This cuts out the last line: the search starts before the final newline, finds the newline
  // that ends the previous line, and the text after it is kept.
  EXPECT_EQ(out.substr(out.rfind('\n', out.size() - 2) + 1), "0 miss press 400 300: the button is held already\n");
}

// Each icon name of the scene that lies neither where scene objects and the
// level list look ("<icon>.png") nor where flags look (by the flags' rule)
// gives one miss line, before the first action's lines.
TEST_F(SandboxRunTest, IconsNoResourceFolderHoldsAreSaidAtLoad) {
  Write("icons/I_Plain.png", "an image");
  Write("icons/normal/I_Flag.png", "an image");
  Write("icons/normalmap.png", "an image");
  const char* scene = R"({
    "resources": ["icons"],
    "root": [{"product": "Root", "icon": "I_Plain", "children": [
      {"part": "A", "icon": "I_Flag"},
      {"part": "B", "icon": "I_Blot"},
      {"part": "C", "icon": "I_Blot"},
      {"part": "D", "icon": "normalmap"},
      {"part": "E", "icon": "normal"},
      {"part": "F", "icon": "Normal"}
    ]}]})";
  ASSERT_EQ(Play(scene, "wait 0\nanchor A\n"), 0) << err;
  const char* const folders = " in the resource folders (icons, then the library's)\n";
  EXPECT_EQ(out.substr(0, out.find("0 anchor")),
            std::string("0 miss scene icon I_Blot: no I_Blot.png nor normal\\I_Blot.png (a flag's)") + folders +
                "0 miss scene icon normal: no normal.png" + folders +
                "0 miss scene icon Normal: no Normal.png nor normal\\Normal.png (a flag's)" + folders);
}

TEST_F(SandboxRunTest, AReportLineSaysTheFunctionAndWhatWasChecked) {
  // The box's part has no alias: the product flag reports it.
  ASSERT_EQ(Play(kBoxScene, "flag product on F Bracket\n"), 0) << err;
  EXPECT_TRUE(
      std::regex_search(out, std::regex("0 report ZelAssembly3DComponents/src/flag/ZelAsmProductIndicatorFlag\\.cpp:"
                                        "[0-9]+ in UpdateContentFromInternalOccurrence "
                                        "\"AssertionFailed: alias\"\n")))
      << out;
}

// What a script gives reaches the transcript escaped, as in messages.
TEST_F(SandboxRunTest, TranscriptLinesShowControlCharactersEscaped) {
  ASSERT_EQ(Play(kBoxScene, "flag text at F 10 10\nflag text set F \"\x1b[2J\x07\xff\"\nflag read F\n"), 0) << err;
  // (The host's strings took the stray byte for a replacement character.)
  EXPECT_NE(out.find("text \"\\x1B[2J\\x07"), std::string::npos) << out;
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  EXPECT_EQ(out.find('\xff'), std::string::npos);
}

// Played one action at a time, as a step-by-step player does, each action
// leaves its feature's part of the board as the next action and a picture
// read it: the mouse, the last pick and anchors, the open balloons, the
// widgets over the view.
TEST(SandboxRunnerTest, EachActionLeavesItsPartOfTheBoard) {
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(kBoxScene, "box.json", scene, error)) << error;
  ZelSandboxScript script;
  ASSERT_TRUE(
      ZelSandboxParseScript("balloon Info on Bracket\npick 400 300\nanchor Bracket\nlabel L 10 10 Hello\n"
                            "label L 20 20 Again\nmouse move 5 5\nrelease Info\n",
                            "board.zelscript", scene, script, error))
      << error;
  ZelSandboxTranscript transcript(nullptr);
  ZelSandboxWorld world;
  ASSERT_TRUE(world.Build(scene, error)) << error;
  ZelSandboxRunner runner(world, transcript, "");
  ASSERT_EQ(script.actions.size(), 7u);
  auto play = [&](std::size_t i) { ASSERT_TRUE(runner.PlayOne(script.actions[i])) << script.actions[i].text; };

  play(0);
  ASSERT_NE(runner.balloons.Find("Info"), nullptr);
  EXPECT_NE(runner.balloons.Find("Info")->Balloon(), nullptr);
  EXPECT_EQ(runner.balloons.All().size(), 1u);
  EXPECT_FALSE(runner.pointer.known);  // nothing moved the mouse yet
  EXPECT_FALSE(runner.picks.last.hit);

  play(1);
  EXPECT_TRUE(runner.picks.last.hit);
  EXPECT_EQ(runner.picks.last.object, "Bracket");
  EXPECT_TRUE(runner.pointer.known);
  EXPECT_EQ(runner.pointer.x, 400);
  EXPECT_EQ(runner.pointer.y, 300);

  play(2);
  ASSERT_EQ(runner.picks.anchors.size(), 1u);
  EXPECT_EQ(runner.picks.anchors[0].object, "Bracket");

  play(3);
  play(4);  // the same name: the label replaced
  ASSERT_EQ(runner.widgets.placed.size(), 1u);
  EXPECT_STREQ(runner.widgets.placed[0]->GetName().ConvertToChar(), "L");

  play(5);
  EXPECT_EQ(runner.pointer.x, 5);
  EXPECT_EQ(runner.pointer.y, 5);
  EXPECT_TRUE(runner.picks.last.hit);  // the mouse is no pick

  play(6);
  EXPECT_EQ(runner.balloons.Find("Info"), nullptr);
  EXPECT_TRUE(runner.balloons.All().empty());
  EXPECT_EQ(runner.widgets.placed.size(), 1u);
}

// A folder opens as a file that reads as empty: as a script it played
// nothing with success.
TEST_F(SandboxRunTest, FoldersGivenAsFilesAreRefused) {
  std::filesystem::create_directories(Path("folder"));
  const std::string scene = Write("scene.json", kBoxScene), script = Write("play.zelscript", "wait 0\n");
  struct Case {
    std::string scene, script, expected;
    const char* message;
  } cases[] = {
      {Path("folder"), script, "", "folder: cannot read the scene file (a folder, not a file)"},
      {scene, Path("folder"), "", "folder: cannot read the script file (a folder, not a file)"},
      {scene, script, Path("folder"), "folder: cannot read the expected transcript"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlayFiles(c.scene, c.script, c.expected), 1) << c.message;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
}

}  // namespace

namespace {

// Takes the flag named out of the runner's widgets when the pre-selection
// changes, as a handler of the application that lets go of the flag would;
// keeps the reference taken until the test drops it.
class FlagTaker : public ZelEventSubscriber {
 public:
  FlagTaker(ZelSandboxRunner& runner, const char* name) : _runner(runner), _name(name) {
    AddCallback(ZelFrmEditor::GetCurrentEditor()->GetPSO(), ZelSO::CHANGED(), &FlagTaker::OnChanged, nullptr);
  }
  ZelOmxSR<ZelVidWidget> taken;

 protected:
  ~FlagTaker() override = default;

 private:
  void OnChanged(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    std::vector<ZelOmxSR<ZelVidWidget>>& placed = _runner.widgets.placed;
    for (auto it = placed.begin(); it != placed.end(); ++it)
      if (!taken && (*it)->GetName() == _name) {
        taken = std::move(*it);
        placed.erase(it);
        return;
      }
  }
  ZelSandboxRunner& _runner;
  const char* _name;
};

// The release of a flag under the mouse takes its element out of the
// pre-selection: a handler of that change may change the runner's widgets,
// and the release still hands over the flag's reference, and only it.
TEST(SandboxRunnerTest, AFlagReleasedWhileAHandlerChangesTheWidgetsLeavesTheOthersHeld) {
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(kBoxScene, "box.json", scene, error)) << error;
  ZelSandboxScript script;
  ASSERT_TRUE(ZelSandboxParseScript("flag path on F Bracket 40 40\nlabel L 10 10 Hello\nflag over F\nflag release F\n",
                                    "release.zelscript", scene, script, error))
      << error;
  ZelSandboxTranscript transcript(nullptr);
  ZelSandboxWorld world;
  ASSERT_TRUE(world.Build(scene, error)) << error;
  ZelSandboxRunner runner(world, transcript, "");
  for (std::size_t i = 0; i < 3; ++i) ASSERT_TRUE(runner.PlayOne(script.actions[i])) << script.actions[i].text;
  ASSERT_EQ(runner.widgets.placed.size(), 2u);
  ASSERT_EQ(ZelFrmEditor::GetCurrentEditor()->GetPSO()->GetSize(), 1);
  ZelOmxSR<FlagTaker> taker(new FlagTaker(runner, "F"));
  ZelBaseUnknown_WR flag(runner.widgets.placed[0].Get());

  ASSERT_TRUE(runner.PlayOne(script.actions[3]));

  // The flag was out of the list before the handler ran: gone with the
  // pending work, the label still held.
  EXPECT_FALSE(taker->taken);
  EXPECT_FALSE(flag.IsAlive());
  ASSERT_EQ(runner.widgets.placed.size(), 1u);
  EXPECT_STREQ(runner.widgets.placed[0]->GetName().ConvertToChar(), "L");
}

// A widget placed under a name already used takes the old one's place: the
// old one, a label over the flag under the mouse, leaves the container, the
// flag is hovered again, and a handler of that lets go of a widget before it
// in the list.
TEST(SandboxRunnerTest, AWidgetReplacedWhileAHandlerChangesTheWidgetsTakesItsPlace) {
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(kBoxScene, "box.json", scene, error)) << error;
  ZelSandboxScript script;
  ASSERT_TRUE(
      ZelSandboxParseScript("label A 200 200 x\nflag path on F Bracket 40 40\nmouse move 392 322\n"
                            "label L 380 310 \"a text over the flag\"\nmouse move 393 322\nlabel L 10 10 Hi\n",
                            "replace.zelscript", scene, script, error))
      << error;
  ZelSandboxTranscript transcript(nullptr);
  ZelSandboxWorld world;
  ASSERT_TRUE(world.Build(scene, error)) << error;
  ZelSandboxRunner runner(world, transcript, "");
  for (std::size_t i = 0; i < 5; ++i) ASSERT_TRUE(runner.PlayOne(script.actions[i])) << script.actions[i].text;
  ASSERT_EQ(runner.widgets.placed.size(), 3u);
  ASSERT_EQ(ZelFrmEditor::GetCurrentEditor()->GetPSO()->GetSize(), 0);  // the label covers the flag
  ZelOmxSR<FlagTaker> taker(new FlagTaker(runner, "A"));

  ASSERT_TRUE(runner.PlayOne(script.actions[5]));

  // A went to the handler; the flag and the new label L are held, in order
  // (not the old label with the new one's reference lost).
  ASSERT_TRUE(taker->taken);
  EXPECT_STREQ(taker->taken->GetName().ConvertToChar(), "A");
  ASSERT_EQ(runner.widgets.placed.size(), 2u);
  EXPECT_STREQ(runner.widgets.placed[0]->GetName().ConvertToChar(), "F");
  EXPECT_STREQ(runner.widgets.placed[1]->GetName().ConvertToChar(), "L");
  auto* label = ZelSysDynamicCast(ZelVidGPLabel, runner.widgets.placed[1].Get());
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->GetText().ConvertToChar(), "Hi");
}

}  // namespace

namespace {

// Lets go of the flag named at the first change of its content's properties,
// as a handler of the application would: the runner's reference, the last
// one, goes at once, while the action that changed the content runs.
class FlagDropper : public ZelBaseUnknown {
 public:
  FlagDropper(ZelSandboxRunner& runner, ZelVidWidget* content, const char* name) : _runner(runner), _name(name) {
    ZelOmxSR<ZelSYPEventHandler> handler(ZelSYPMakeHandler(this, &FlagDropper::OnChanged));
    content->AddHandler(ZelSYPIntrospectableAdapter::PropertyModified(), handler.Get(), 0);
  }
  bool dropped = false;

 protected:
  ~FlagDropper() override = default;

 private:
  void OnChanged(ZelBaseUnknown*, ZelSYPEventArgs*) {
    std::vector<ZelOmxSR<ZelVidWidget>>& placed = _runner.widgets.placed;
    for (auto it = placed.begin(); it != placed.end(); ++it)
      if (!dropped && (*it)->GetName() == _name) {
        dropped = true;
        placed.erase(it);
        return;
      }
  }
  ZelSandboxRunner& _runner;
  const char* _name;
};

// An action that calls its flag again after a call whose handler released
// it calls it no more: the release takes effect at once (under the
// sanitizers a second call would read the flag freed).
TEST(SandboxRunnerTest, AFlagReleasedByAHandlerDuringItsActionIsCalledNoMore) {
  struct Case {
    const char* before;  // lines played before the handler listens
    const char* action;  // calls the flag, then again
  };
  const Case cases[] = {
      // Cropping is off in this environment: 0 is what it takes.
      {"flag text at F 40 40\n", "flag text crop F 0"},
      {"flag text at F 40 40\nflag text set F \"a longer text\"\n", "flag text crop F 0"},
  };
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(kBoxScene, "box.json", scene, error)) << error;
  for (const Case& c : cases) {
    ZelSandboxScript script;
    ASSERT_TRUE(ZelSandboxParseScript(std::string(c.before) + c.action + "\n", "drop.zelscript", scene, script, error))
        << error;
    ZelSandboxTranscript transcript(nullptr);
    ZelSandboxWorld world;
    ASSERT_TRUE(world.Build(scene, error)) << error;
    ZelSandboxRunner runner(world, transcript, "");
    for (std::size_t i = 0; i + 1 < script.actions.size(); ++i)
      ASSERT_TRUE(runner.PlayOne(script.actions[i])) << script.actions[i].text;
    ASSERT_EQ(runner.widgets.placed.size(), 1u);
    auto* flag = ZelSysDynamicCast(ZelAsmIndicatorFlag, runner.widgets.placed[0].Get());
    ASSERT_NE(flag, nullptr);
    ZelOmxSR<FlagDropper> dropper(new FlagDropper(runner, flag->GetContentWidget(), "F"));
    ZelBaseUnknown_WR watch(flag);

    EXPECT_TRUE(runner.PlayOne(script.actions.back())) << c.action;

    EXPECT_TRUE(dropper->dropped) << c.action;
    EXPECT_FALSE(watch.IsAlive()) << c.action;
    EXPECT_TRUE(runner.widgets.placed.empty()) << c.action;
    // Nothing said of a flag no longer there.
    for (const std::string& line : transcript.Lines()) EXPECT_EQ(line.find("refused"), std::string::npos) << line;
  }
}

}  // namespace

namespace {

// Closes the editor at the first change of its selection, as the user may
// while a pick goes in.
class EditorCloser : public ZelEventSubscriber {
 public:
  EditorCloser() {
    AddCallback(ZelFrmEditor::GetCurrentEditor()->GetCSO(), ZelSO::CHANGED(), &EditorCloser::OnChanged, nullptr);
  }
  bool closed = false;

 protected:
  ~EditorCloser() override = default;

 private:
  void OnChanged(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData, ZelCallback) {
    if (closed) return;
    closed = true;
    ZelHostEditor::Close();
  }
};

// The level list's pick empties the selection, then adds the path: an editor
// closed by a handler of the emptying takes no pick, and says so.
TEST(SandboxRunnerTest, ALevelPickWhoseEditorAHandlerClosesGoesNoFurther) {
  ZelSandboxScene scene;
  std::string error;
  ASSERT_TRUE(ZelSandboxParseScene(kBoxScene, "box.json", scene, error)) << error;
  ZelSandboxScript script;
  // Something selected already: the pick's emptying is a change.
  ASSERT_TRUE(ZelSandboxParseScript("cso add Bracket\nlevels pick 400 300\n", "close.zelscript", scene, script, error))
      << error;
  ZelSandboxTranscript transcript(nullptr);
  ZelSandboxWorld world;
  ASSERT_TRUE(world.Build(scene, error)) << error;
  ZelSandboxRunner runner(world, transcript, "");
  ASSERT_TRUE(runner.PlayOne(script.actions[0]));
  ZelOmxSR<EditorCloser> closer(new EditorCloser);

  EXPECT_TRUE(runner.PlayOne(script.actions[1]));

  EXPECT_TRUE(closer->closed);
  EXPECT_EQ(ZelFrmEditor::GetCurrentEditor(), nullptr);
  const std::vector<std::string>& lines = transcript.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "0 miss levels pick 400 300: the editor was closed"), lines.end())
      << ::testing::PrintToString(lines);
}

}  // namespace
