/*
 * Turns the text of a sandbox script into a list of actions, checking each line before anything is
 * played. A line is split into words, its action is looked up by name in the action table, and its
 * words are matched one by one against the argument forms of that action. What earlier lines open
 * or make is kept in a check state that later lines are checked against, so lines have to be
 * parsed in script order with the same state. The state needs its scene set first, because
 * arguments are looked up among the names and viewer size there. The first bad line ends the parse
 * with a message naming the file, the line and the reason.
 */
#include "ZelSandboxScript.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "ZelSandboxActions.h"
#include "ZelSandboxScene.h"
#include "ZelSandboxText.h"

// Outside quotes, blanks separate words and # ends the line; inside quotes both are ordinary
// characters. A quote starts a word of its own even when it touches the one before, so ab"c d"
// gives the two words ab and c d, and "" gives an empty word. On failure, words holds what came
// before the open quote.
bool ZelSandboxSplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::string word;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size()) {
          word += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        } else {
          word += line[i++];
        }
      }
      if (!closed) {
        error = "a quote is left open";
        return false;
      }
      words.push_back(word);
    } else {
      // The character at i is none of the ones searched for, so end lies beyond i and the loop
      // always moves on. A bare word also stops at # or a quote: a#b is the word a followed by a
      // comment.
      const std::size_t end = line.find_first_of(" \t\r#\"", i);
      words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? line.size() : end;
    }
  }
  return true;
}

namespace {

bool ParseNumber(const std::string& word, double& value) {
  // Without this test an empty word would pass as 0, since strtod stops at its start, which is
  // also its end.
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  // The whole word has to be used up, so 12px is refused. The finite test refuses inf, nan and
  // numbers too large for a double, such as 1e999.
  return end == word.c_str() + word.size() && std::isfinite(value);
}

std::string List(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& n : names) text += (text.empty() ? "" : ", ") + n;
  return text.empty() ? "none" : text;
}

std::string Quoted(const std::string& word) { return ZelSandboxQuoted(word); }
// A name in a message, shortened when it is very long.
std::string Shown(const std::string& word) { return ZelSandboxShortened(word); }

// Checks one line's words against its action's arguments.
class LineChecker {
 public:
  // Keeps references only, so the state, kind and words must outlive the checker. Make a new one
  // for each line: the balloon, component and new identifiers it remembers belong to one line.
  LineChecker(ZelSandboxCheckState& state, const ZelSandboxActionKind& kind, const std::vector<std::string>& words)
      : _state(state), _kind(kind), _words(words) {}

  // Walks the argument forms with at as the next unread word; CheckArg moves it on, since a form
  // can take more than one word. The state is only read here, so a line that fails leaves nothing
  // behind.
  bool Check(std::string& why) {
    std::size_t at = 1;  // words[0] is the action's name
    const int count = static_cast<int>(_kind.args.size());
    for (int a = 0; a < count; ++a) {
      const ZelSandboxArgForm& form = _kind.args[a];
      if (at >= _words.size()) {
        // Only the last forms can be left out. With three forms and one optional, running out of
        // words at a = 2 is accepted, while at a = 1 it is an error.
        if (a >= count - _kind.optional) return true;
        why = "missing " + std::string(form.kind == ZelSandboxArg::Keyword ? Quoted(form.text) : form.text) +
              " (usage: " + ZelSandboxUsage(_kind) + ")";
        return false;
      }
      if (!CheckArg(form, at, why)) return false;
    }
    if (at < _words.size()) {
      why = "unexpected " + Quoted(_words[at]) + " (usage: " + ZelSandboxUsage(_kind) + ")";
      return false;
    }
    return true;
  }

 private:
  // Returns false so that a caller can set the reason and leave in one statement.
  bool Fail(std::string& why, const std::string& text) {
    why = text;
    return false;
  }

  // Null until an argument has named an open balloon. It is also null after a NewBalloon argument,
  // as that name is not yet in the state while its own line is being checked.
  const ZelSandboxCheckState::Balloon* CurrentBalloon() const {
    auto it = _state.balloons.find(_balloon);
    return it == _state.balloons.end() ? nullptr : &it->second;
  }
  std::vector<std::string> BalloonNames() const {
    std::vector<std::string> names;
    for (const auto& [name, b] : _state.balloons) names.push_back(name);
    return names;
  }
  // Lists identifiers in the balloon's own order, for messages. onlyCombos overrides items;
  // otherwise items tells whether the items of combos are listed too. Each identifier in order
  // must also be a key of ids, or at() throws.
  std::vector<std::string> Ids(const ZelSandboxCheckState::Balloon& b, bool items, bool onlyCombos) const {
    std::vector<std::string> ids;
    for (const std::string& id : b.order) {
      const auto kind = b.ids.at(id);
      if (onlyCombos ? kind == ZelSandboxCheckState::Combo : (items || kind != ZelSandboxCheckState::ComboItem))
        ids.push_back(id);
    }
    return ids;
  }

  // Checks the word at at against one form. The caller guarantees that this word exists. On
  // success at is moved past every word the form took; on failure why is set and at no longer
  // matters, because the line is given up.
  bool CheckArg(const ZelSandboxArgForm& form, std::size_t& at, std::string& why) {
    const std::string& w = _words[at];
    const ZelSandboxScene& scene = *_state.scene;
    switch (form.kind) {
      case ZelSandboxArg::Keyword: {
        std::vector<std::string> choices;
        std::string words = form.text;
        // Splits the form's text at each bar. For on|off, s = 0 and e = 2 give on, s = 3 and e = 6
        // give off, and s = 7 ends the loop.
        for (std::size_t s = 0, e; s <= words.size(); s = e + 1) {
          e = words.find('|', s);
          if (e == std::string::npos) e = words.size();
          choices.push_back(words.substr(s, e - s));
        }
        for (const std::string& c : choices)
          if (c == w) return ++at, true;
        return Fail(why, "expected " + (choices.size() == 1 ? Quoted(choices[0]) : "one of " + List(choices)) +
                             ", got " + Quoted(w));
      }
      case ZelSandboxArg::NewBalloon:
        if (_state.balloons.count(w)) return Fail(why, "balloon " + Shown(w) + " is already open");
        // Remembered for the later arguments of the line, whose identifiers belong to this
        // balloon.
        _balloon = w;
        return ++at, true;
      case ZelSandboxArg::Balloon:
        if (!_state.balloons.count(w))
          return Fail(why, "no open balloon named " + Quoted(w) + " (open: " + List(BalloonNames()) + ")");
        _balloon = w;
        return ++at, true;
      case ZelSandboxArg::Target:
        // The word pick is taken before any name is looked up, so it means the earlier pick even
        // if the scene has an object of that name. Other words go on to the Object case.
        if (w == "pick") {
          if (!_state.picked) return Fail(why, "\"pick\" needs a pick action on an earlier line");
          return ++at, true;
        }
        [[fallthrough]];
      case ZelSandboxArg::Object: {
        auto it = scene.names.find(w);
        // References and shapes are in the same map under other values, so a name that exists can
        // still be refused here.
        if (it == scene.names.end() || (it->second != "product" && it->second != "part"))
          return Fail(why, "no product or part named " + Quoted(w) + " in the scene");
        return ++at, true;
      }
      case ZelSandboxArg::Element:
        if (!scene.names.count(w)) return Fail(why, "nothing named " + Quoted(w) + " in the scene");
        return ++at, true;
      case ZelSandboxArg::Path: {
        if (w == "pick") {
          if (!_state.picked) return Fail(why, "\"pick\" needs a pick action on an earlier line");
          return ++at, true;
        }
        const std::string text = form.text;
        // The form's own text tells whether none is allowed. For path|none, nine characters long,
        // the comparison starts at 4 and matches; a text of just |none is too short to count.
        const bool none = text.size() > 5 && text.compare(text.size() - 5, 5, "|none") == 0;
        if (none && w == "none") return ++at, true;
        auto it = scene.names.find(w);
        if (it == scene.names.end() || it->second == "reference")
          return Fail(why, "no product, part or shape named " + Quoted(w) + " in the scene" +
                               (none ? " (nor pick or none)" : " (nor pick)"));
        return ++at, true;
      }
      case ZelSandboxArg::NewIds:
        // Takes all the words that remain, so no later form can find a word. At least one
        // identifier is needed unless the form is optional, since CheckArg is not called when the
        // words have run out.
        for (; at < _words.size(); ++at)
          if (!CheckNewId(_words[at], why)) return false;
        return true;
      case ZelSandboxArg::NewId:
        if (!CheckNewId(w, why)) return false;
        return ++at, true;
      case ZelSandboxArg::Component:
      case ZelSandboxArg::Item:
      case ZelSandboxArg::Combo: {
        const ZelSandboxCheckState::Balloon* b = CurrentBalloon();
        // With no balloon the iterator is a mere placeholder; known tests b first, so it is never
        // compared.
        auto it = b ? b->ids.find(w) : decltype(b->ids.end()){};
        const bool known = b && it != b->ids.end();
        // Item accepts any identifier of the balloon, Combo only combos, and Component everything
        // except the items of a combo. The list in the message is filtered the same way.
        const bool fits =
            known && (form.kind == ZelSandboxArg::Item ||
                      (form.kind == ZelSandboxArg::Combo ? it->second == ZelSandboxCheckState::Combo
                                                         : it->second != ZelSandboxCheckState::ComboItem));
        if (!fits) {
          const char* what = form.kind == ZelSandboxArg::Combo  ? "combo"
                             : form.kind == ZelSandboxArg::Item ? "item"
                                                                : "component";
          return Fail(why, std::string("no ") + what + " " + Quoted(w) + " on balloon " + _balloon +
                               " (expected one of " +
                               List(b ? Ids(*b, form.kind == ZelSandboxArg::Item, form.kind == ZelSandboxArg::Combo)
                                      : std::vector<std::string>{}) +
                               ")");
        }
        _component = w;
        return ++at, true;
      }
      // Needs a balloon and a component argument earlier in the same action's forms: b and
      // _component are used without a test, and it is those cases that set them after finding both
      // in the state.
      case ZelSandboxArg::Value: {
        const ZelSandboxCheckState::Balloon* b = CurrentBalloon();
        const auto kind = b->ids.at(_component);
        if (kind == ZelSandboxCheckState::Combo) {
          const std::vector<std::string>& items = b->comboItems.at(_component);
          for (const std::string& item : items)
            if (item == w) return ++at, true;
          if (w == "shown" || w == "hidden") return ++at, true;
          return Fail(why, "expected shown, hidden or an item of combo " + _component + " (" + List(items) + "), got " +
                               Quoted(w));
        }
        for (const char* state : {"checked", "unchecked", "shown", "hidden", "push", "check"})
          if (w == state) return ++at, true;
        return Fail(why, "expected one of checked, unchecked, shown, hidden, push, check, got " + Quoted(w));
      }
      case ZelSandboxArg::Count: {
        double v = 0;
        // ParseNumber comes first so that v is judged only when the word is a number. The value
        // matters, not the spelling: 1e3 and 2.0 pass, 2.5 and -1 do not.
        if (!ParseNumber(w, v) || v < 0 || v != std::floor(v) || v > 86400000)
          return Fail(why,
                      std::string("expected ") + form.text + " as a whole number from 0 to 86400000, got " + Quoted(w));
        return ++at, true;
      }
      case ZelSandboxArg::Number: {
        double v = 0;
        if (!ParseNumber(w, v))
          return Fail(why, std::string("expected ") + form.text + " as a number, got " + Quoted(w));
        return ++at, true;
      }
      case ZelSandboxArg::Pixel: {
        double x = 0, y = 0;
        // The one form that takes two words. Check has only made sure of the first, so the second
        // is tested before it is read.
        if (at + 1 >= _words.size()) return Fail(why, "expected a pixel X Y, got one number");
        if (!ParseNumber(_words[at], x) || !ParseNumber(_words[at + 1], y))
          return Fail(why,
                      "expected a pixel X Y as two numbers, got " + Quoted(_words[at]) + " " + Quoted(_words[at + 1]));
        // The far edges are outside: in a viewer 800 wide, x = 799.5 passes and 800 does not.
        if (x < 0 || y < 0 || x >= scene.width || y >= scene.height)
          return Fail(why, "the pixel (" + Shown(_words[at]) + ", " + Shown(_words[at + 1]) +
                               ") is outside the viewer of " + std::to_string(static_cast<int>(scene.width)) + " x " +
                               std::to_string(static_cast<int>(scene.height)) + " pixels");
        at += 2;
        return true;
      }
      case ZelSandboxArg::Name:
        return ++at, true;
      case ZelSandboxArg::NewContent:
        if (_state.contents.count(w)) return Fail(why, "text content " + Shown(w) + " is already made");
        return ++at, true;
      case ZelSandboxArg::NewFlag:
        if (_state.flags.count(w)) return Fail(why, "flag " + Shown(w) + " is already made");
        return ++at, true;
      case ZelSandboxArg::Flag:
        if (!_state.flags.count(w)) {
          const std::vector<std::string> made(_state.flags.begin(), _state.flags.end());
          return Fail(why, "no flag named " + Quoted(w) + " (made: " + List(made) + ")");
        }
        return ++at, true;
      case ZelSandboxArg::Content:
        if (!_state.contents.count(w)) {
          const std::vector<std::string> made(_state.contents.begin(), _state.contents.end());
          return Fail(why, "no text content named " + Quoted(w) + " (made: " + List(made) + ")");
        }
        return ++at, true;
      case ZelSandboxArg::File: {
        // With no slash among the allowed characters, the name cannot lead into another folder,
        // and it cannot start with a dot or a dash.
        const bool plain = !w.empty() && w[0] != '.' && w[0] != '-' &&
                           w.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._-") ==
                               std::string::npos;
        // The length test has to precede the comparison, whose start would wrap around for a name
        // under four characters. The shortest name accepted is like a.png; an ending of .PNG is
        // refused.
        if (!plain || w.size() < 5 || w.compare(w.size() - 4, 4, ".png") != 0)
          return Fail(why,
                      "expected a plain file name ending in .png (letters, digits, '.', '_', '-'), got " + Quoted(w));
        return ++at, true;
      }
    }
    return Fail(why, "unknown argument kind");
  }

  // Compares with the identifiers already on the balloon and with those given earlier on this
  // line, which the state does not hold yet. For a balloon opened by this very line only the
  // second test applies.
  bool CheckNewId(const std::string& id, std::string& why) {
    const ZelSandboxCheckState::Balloon* b = CurrentBalloon();
    if (b && b->ids.count(id))
      return Fail(why, "the identifier " + Quoted(id) + " is already used on balloon " + _balloon);
    if (!_newIds.insert(id).second) return Fail(why, "the identifier " + Quoted(id) + " comes twice");
    return true;
  }

  ZelSandboxCheckState& _state;
  const ZelSandboxActionKind& _kind;
  const std::vector<std::string>& _words;
  std::string _balloon;    // the balloon named by an earlier argument
  std::string _component;  // the component named by an earlier argument
  // Identifiers this line has given so far, to find one that comes twice.
  std::set<std::string> _newIds;
};

}  // namespace

// Checks one line and, if it holds an action, appends it to script. An empty or comment line
// succeeds and adds nothing. The script gains an action only after every check has passed; number
// is kept with the action and not checked.
bool ZelSandboxParseLine(const std::string& line, int number, ZelSandboxCheckState& state, ZelSandboxScript& script,
                         std::string& why) {
  std::vector<std::string> words;
  if (!ZelSandboxSplitWords(line, words, why)) return false;
  if (words.empty()) return true;
  // An action of three words ("flag text on") is named by the three, one
  // of two words ("levels pick") by both.
  const ZelSandboxActionKind* kind =
      words.size() > 2 ? ZelSandboxFindAction(words[0] + " " + words[1] + " " + words[2]) : nullptr;
  if (kind) {
    // Folds the name into words[0], so that arguments start at words[1] however long the name is:
    // flag text on x becomes the two words flag text on and x. The longest name is tried first, or
    // a shorter one that begins it would win and take the rest as arguments.
    words[0] += " " + words[1] + " " + words[2];
    words.erase(words.begin() + 1, words.begin() + 3);
  } else if ((kind = words.size() > 1 ? ZelSandboxFindAction(words[0] + " " + words[1]) : nullptr)) {
    words[0] += " " + words[1];
    words.erase(words.begin() + 1);
  } else {
    kind = ZelSandboxFindAction(words[0]);
  }
  if (!kind) {
    std::string names;
    for (const ZelSandboxActionKind& k : ZelSandboxActionTable())
      names += (names.empty() ? "" : ", ") + std::string(k.name);
    why = "unknown action " + Quoted(words[0]) + " (expected one of " + names + ")";
    return false;
  }
  LineChecker checker(state, *kind, words);
  if (!checker.Check(why)) {
    why = words[0] + ": " + why;
    return false;
  }
  const std::vector<std::string> args(words.begin() + 1, words.end());
  // An action may have a check of its own. It runs after the forms, so it can count on the number
  // of words and on each argument having passed its form.
  if (kind->check && !kind->check(state, args, why)) {
    why = words[0] + ": " + why + " (usage: " + ZelSandboxUsage(*kind) + ")";
    return false;
  }
  ZelSandboxAction action;
  action.line = number;
  const std::size_t hash = line.find('#');
  action.text = line.substr(0, hash);
  // The script file is read in binary, so a line ended by \r\n still carries its \r here.
  while (!action.text.empty() &&
         (action.text.back() == ' ' || action.text.back() == '\t' || action.text.back() == '\r'))
    action.text.pop_back();
  while (!action.text.empty() && (action.text.front() == ' ' || action.text.front() == '\t')) action.text.erase(0, 1);
  action.kind = kind;
  action.args = args;
  // Updates the state that later lines are checked against. It has to follow the checks, or a line
  // could collide with the very names it makes, and precede the move below, which empties action.
  if (kind->declare) kind->declare(state, action.args);
  script.actions.push_back(std::move(action));
  return true;
}

// Parses into a local script and hands it over only once every line has passed, so on failure the
// caller's script is unchanged. Empty text succeeds with no actions.
bool ZelSandboxParseScript(const std::string& text, const std::string& path, const ZelSandboxScene& scene,
                           ZelSandboxScript& script, std::string& error) {
  ZelSandboxScript read;
  read.file = path;
  ZelSandboxCheckState state;
  state.scene = &scene;
  std::istringstream lines(text);
  std::string line;
  // Every line is counted from 1, empty and comment lines included, so the number in a message is
  // the one an editor shows.
  for (int number = 1; std::getline(lines, line); ++number) {
    std::string why;
    if (!ZelSandboxParseLine(line, number, state, read, why)) {
      // The message of a failure, built once.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      error = Shown(path) + ":" + std::to_string(number) + ": " + why;
      return false;
    }
  }
  script = std::move(read);
  return true;
}

bool ZelSandboxReadScript(const std::string& path, const ZelSandboxScene& scene, ZelSandboxScript& script,
                          std::string& error) {
  // A folder opens as a file that reads as empty: it would play nothing.
  std::error_code ec;
  // The overload with an error code does not throw; for a path that does not exist it gives false,
  // and the failed open below reports it.
  const bool folder = std::filesystem::is_directory(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (!in || folder) {
    error = Shown(path) + ": cannot read the script file (" + (folder ? "a folder, not a file" : "no such file") + ")";
    return false;
  }
  std::ostringstream text;
  // An empty file leaves text empty, which then parses as a script with no actions.
  text << in.rdbuf();
  return ZelSandboxParseScript(text.str(), path, scene, script, error);
}
