// Every text the game draws over its pictures stands out from what lies under
// it by a contrast ratio of at least 4.5, in all four languages. The runner
// walks the menus (options, key configuration, title, records, the four help
// pages and the outfit screen) and plays the recorded opening game, each twice
// with the same script: once as the player sees them and once with all text
// left out, and the two pictures of each screen are compared text by text
// (tests/frame/text_contrast.h). The results board and the credits are not
// walked here (they take a whole stage or game): scripts/gallery.sh shows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "common/runner_process.h"
#include "common/temp_dir.h"
#include "kit/kit.h"
#include "common/scratch_fixtures.h"
#include "text_contrast.h"

namespace {

using text_contrast::FindTexts;
using text_contrast::Picture;
using text_contrast::Text;

constexpr double kLeastContrast = 4.5;

// ---- the measure itself, on small pictures ----

Picture Filled(int w, int h, uint32_t colour) { return Picture{w, h, std::vector<uint32_t>(std::size_t(w) * h, colour)}; }

void Paint(Picture& p, int x, int y, int w, int h, uint32_t colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) p.pixels[std::size_t(yy) * p.w + xx] = colour;
}

constexpr uint32_t kCream = 0xFFF0E9D0, kPaleYellow = 0xFFFAEFA0, kDeepPlum = 0xFF4C2E47;

TEST(TextContrastMeasure, CreamLettersReadOnADeepGroundButNotOnAPaleOne) {
  struct Case {
    uint32_t ground;
    bool readable;
  };
  for (const Case& c : {Case{kPaleYellow, false}, Case{kDeepPlum, true}}) {
    Picture under = Filled(60, 30, c.ground), shown = under;
    // two letters 3 px apart make one word
    Paint(shown, 10, 10, 6, 10, kCream);
    Paint(shown, 19, 10, 6, 10, kCream);
    const std::vector<Text> texts = FindTexts(shown, under);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].x, 10);
    EXPECT_EQ(texts[0].w, 15);
    EXPECT_EQ(texts[0].contrast >= kLeastContrast, c.readable) << texts[0].contrast;
  }
}

TEST(TextContrastMeasure, SeparateWordsAreMeasuredAgainstTheirOwnGround) {
  // one ground half pale, half dark: the same cream word fails on the left only
  Picture under = Filled(80, 30, kPaleYellow);
  Paint(under, 40, 0, 40, 30, kDeepPlum);
  Picture shown = under;
  Paint(shown, 8, 10, 12, 10, kCream);
  Paint(shown, 52, 10, 12, 10, kCream);
  // a one-pixel speck is no text
  Paint(shown, 30, 2, 1, 1, kCream);
  const std::vector<Text> texts = FindTexts(shown, under);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_LT(texts[0].contrast, kLeastContrast);
  EXPECT_GE(texts[1].contrast, kLeastContrast);
}

TEST(TextContrastMeasure, SoftEdgesDoNotPullAStrongTextDown) {
  // a white stroke on black with a wide grey fringe still reads as white on black
  Picture under = Filled(40, 30, 0xFF000000), shown = under;
  Paint(shown, 8, 8, 20, 14, 0xFF505050);
  Paint(shown, 12, 12, 12, 6, 0xFFFFFFFF);
  const std::vector<Text> texts = FindTexts(shown, under);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_GT(texts[0].contrast, 15.0);
}

TEST(TextContrastMeasure, AnOutlineCarriesTheLettersOverAGroundOfTheirOwnTone) {
  // white letters over a pale ground fail alone and read inside a dark outline
  struct Case {
    bool outlined;
    bool readable;
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    Picture under = Filled(60, 40, 0xFFE8E4F0), shown = under;
    if (c.outlined) Paint(shown, 10, 10, 30, 20, 0xFF202030);
    Paint(shown, 14, 14, 22, 12, 0xFFFFFFFF);
    const std::vector<Text> texts = FindTexts(shown, under);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].contrast >= kLeastContrast, c.readable) << texts[0].contrast;
  }
}

// ---- the game's screens ----

struct Language {
  const char* code;
  // clicks on the options page's language arrows, from English
  std::vector<int> arrowX;
};

void PrintTo(const Language& lang, std::ostream* os) { *os << lang.code; }

std::string Click(int tick, int x, int y) {
  return std::to_string(tick) + " mouse " + std::to_string(x) + " " + std::to_string(y) + " down\n" +
         std::to_string(tick + 1) + " mouse " + std::to_string(x) + " " + std::to_string(y) + " up\n";
}

struct Screen {
  const char* name;
  int tick;
  bool drawsText;  // the help pages and the title carry their words in their pictures
};
// Where the walk is at each shot.
const Screen kScreens[] = {{"options", 300, true},       {"key configuration", 440, true}, {"title", 700, false},
                           {"records", 880, true},       {"help page 1", 960, false},      {"help page 2", 1040, false},
                           {"help page 3", 1120, false}, {"help page 4", 1200, false}, {"outfits", 1540, true}};

// Title -> options (the language picked there) -> key configuration -> back
// -> up off the list to the title -> records -> the help pages one by one ->
// past the last back to the title -> the outfit screen.
std::string Walk(const Language& lang) {
  std::string s = Click(100, 1035, 825);
  int t = 200;
  for (int x : lang.arrowX) {
    s += Click(t, x, 405);
    t += 30;
  }
  s += Click(320, 734, 365) + Click(460, 610, 340) + Click(560, 660, 244) + Click(720, 884, 825);
  for (int t2 : {900, 980, 1060, 1140, 1220}) s += Click(t2, 960, 870);
  return s + Click(1380, 734, 825);
}

Picture Load(const std::string& path) {
  Picture p;
  const int graph = LoadGraph(path.c_str());
  if (graph <= 0) return p;
  GetGraphSize(graph, &p.w, &p.h);
  p.pixels.resize(std::size_t(p.w) * p.h);
  KitGetGraphPixels(graph, p.pixels.data(), int(p.pixels.size()));
  DeleteGraph(graph);
  return p;
}

// Runs the same input twice, as seen and with the text left out, each in its
// own scratch folder (set up alike by prepare), and checks every text of the
// shots.
void CheckScreens(const Language& lang, const std::string& input, const std::vector<Screen>& screens,
                  const std::function<void(const RunnerScratch&)>& prepare) {
  RunnerScratch shown, hidden;
  auto run = [&](const RunnerScratch& dir, const std::string& extra) {
    prepare(dir);
    std::string args = "--seed 1 --input " + input + " --ticks " + std::to_string(screens.back().tick + 1) + extra;
    for (const Screen& s : screens) args += " --shot " + std::to_string(s.tick) + "=" + (dir / (std::to_string(s.tick) + ".png"));
    return dir.Run(args);
  };
  auto hiddenRun = std::async(std::launch::async, [&] { return run(hidden, " --hide-text"); });
  const RunnerResult a = run(shown, "");
  const RunnerResult b = hiddenRun.get();
  ASSERT_EQ(a.exitCode, 0) << a.err;
  ASSERT_EQ(b.exitCode, 0) << b.err;

  ASSERT_TRUE(StartKitOnce());
  for (const Screen& s : screens) {
    const std::string file = std::to_string(s.tick) + ".png";
    const Picture seen = Load(shown / file), under = Load(hidden / file);
    ASSERT_GT(seen.w, 0) << s.name;
    const std::vector<Text> texts = FindTexts(seen, under);
    // the screen shows the words it draws (and the walk reached it)
    if (s.drawsText) {
      EXPECT_FALSE(texts.empty()) << lang.code << " " << s.name;
    }
    for (const Text& t : texts) {
      if (t.contrast >= kLeastContrast) continue;
      char colours[64];
      std::snprintf(colours, sizeof colours, "#%06X over #%06X", unsigned(t.colour), unsigned(t.ground));
      ADD_FAILURE() << lang.code << " " << s.name << ": the text at (" << t.x << ", " << t.y << ") " << t.w << " x "
                    << t.h << " is " << colours << ", contrast " << t.contrast << " (at least " << kLeastContrast
                    << ")";
    }
  }
}

class TextContrast : public testing::TestWithParam<Language> {};

TEST_P(TextContrast, EveryMenuTextStandsOutFromWhatLiesUnderIt) {
  const Language& lang = GetParam();
  TempDir scripts;
  std::ofstream(scripts / "walk.txt") << Walk(lang);
  CheckScreens(lang, scripts / "walk.txt", std::vector<Screen>(std::begin(kScreens), std::end(kScreens)),
               [](const RunnerScratch&) {});
}

// The recorded opening game, played from a main save that holds the language
// (picked on the options page and saved from the quit menu first): an enemy's
// name label, the stage's title caption at rest (a few ticks earlier the glow
// of a shot passes over its end) and a busy street with the player's name
// label.
TEST_P(TextContrast, EveryStageTextStandsOutFromWhatLiesUnderIt) {
  const Language& lang = GetParam();
  TempDir scripts;
  std::string save = Click(100, 1035, 825);
  int t = 200;
  for (int x : lang.arrowX) {
    save += Click(t, x, 405);
    t += 30;
  }
  save += Click(300, 660, 244) + Click(420, 1184, 825) + Click(480, 810, 772);
  std::ofstream(scripts / "save.txt") << save;
  const std::vector<Screen> screens = {{"enemy label", 900, true}, {"stage caption", 2160, true}, {"busy stage", 2400, true}};
  CheckScreens(lang, std::string(GORUMTALVI_FIXTURES) + "/runner/game_opening.txt", screens,
               [&](const RunnerScratch& dir) {
                 const RunnerResult r = dir.Run("--ticks 600 --input " + (scripts / "save.txt"));
                 ASSERT_EQ(r.exitCode, 0) << r.err;
                 ASSERT_TRUE(std::filesystem::exists(dir / "save/save_rv8.dat"));
               });
}

INSTANTIATE_TEST_SUITE_P(Languages, TextContrast,
                         testing::Values(Language{"jp", {834}}, Language{"en", {}}, Language{"kt", {884}},
                                         Language{"ht", {884, 884}}),
                         [](const testing::TestParamInfo<Language>& info) { return std::string(info.param.code); });

}  // namespace
