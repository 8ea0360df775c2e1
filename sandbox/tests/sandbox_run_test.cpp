// A whole run: arguments, script words, the transcript of a balloon played
// by a script, and the comparison with an expected transcript.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ZelHostDialogDrivers.h"
#include "ZelSandboxMain.h"
#include "ZelSandboxScript.h"
#include "sandbox_files.h"

namespace {

// The table checks the answer and the exact message of each command line; the call after it checks
// where the values end up. Options may stand before, between or after the two file names, and the
// first free argument is the scene, the second the script.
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
      {{"s", "a.json"}, false, "a scene and a script are needed"},
      {{"s", "a.json", "b", "c"}, false, "unexpected argument c"},
      {{"s", "a.json", "b", "--colour"}, false, "unknown option --colour"},
      {{"s", "a.json", "b", "--out"}, false, "--out needs a value"},
  };
  for (const Case& c : cases) {
    ZelSandboxOptions options;
    std::string error;
    // The vector holds no closing null pointer, so the parser has to go by the count it is given.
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

}  // namespace
