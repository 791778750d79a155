// The keepers of the pictures that carry words, one set per language. A load
// always frees the set first; a missing picture leaves -1 in its entries
// (every piece of a cut picture) and is not reported, so it simply draws
// nothing.
#include "core/localized_images.h"

#include <cstdio>

#include "core/frame_pacing.h"
#include "core/records_state.h"
#include "core/settings.h"
#include "core/text_images.h"
#include "core/text_tables.h"
#include "kit/graph_decode_ahead.h"
#include "kit/kit.h"

// Every set starts at -1 because FreeImages hands anything else to DeleteGraph. If a slot count
// grows, its list needs more entries, since C++ fills what a list leaves out with 0, not -1.
int gHelpPageImages[kHelpPageSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int gAchievementTextImages[kAchievementTextSlots] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int gTutorialTextImages[kTutorialTextSlots] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int gKeyConfigImage = -1;
int gBackLabelImage = -1;
int gGaugeLabelImages[kGaugeLabelSlots] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
// Entries 2 and 4 are filled by no load here, so asking for them gives -1.
int gResultImages[kResultImageSlots] = {-1, -1, -1, -1, -1};

namespace {

constexpr const char* kPictureFolder = "system/plom_img/all/ktp/";
constexpr int kAchievementTexts = 30;
constexpr int kAchievementTextWidth = 310;
constexpr int kTutorialPanels = 50;

// Writes -1 back after each delete, so freeing a set twice deletes nothing twice. Each load
// command relies on this, as it frees whatever state the set is in.
void FreeImages(int* handles, int count) {
  for (int i = 0; i < count; ++i) {
    if (handles[i] != -1) {
      DeleteGraph(handles[i]);
      handles[i] = -1;
    }
  }
}

// "system/plom_img/all/ktp/" + stem + suffix + ".png"; false when the path does not fit.
bool PicturePath(char* out, int cap, const char* stem, const char* suffix) {
  // snprintf returns the length it wanted to write, so n equal to cap already means the last
  // character was cut off.
  const int n = std::snprintf(out, static_cast<std::size_t>(cap), "%s%s%s.png", kPictureFolder, stem, suffix);
  return n > 0 && n < cap;
}

// Overwrites the handle without deleting the old image, so the caller must have freed the entry
// first. When the path does not fit, the entry keeps the -1 that freeing left.
void LoadWhole(int* handle, const char* stem, const char* suffix) {
  char path[160];
  if (!PicturePath(path, sizeof path, stem, suffix)) return;
  const int h = LoadGraph(path);
  *handle = h > 0 ? h : -1;
}

// handles must have room for count entries, and count should equal cols * rows. As in LoadWhole,
// old images must be freed beforehand.
void LoadCut(int* handles, int count, int cols, int rows, int w, int h, const char* stem, const char* suffix) {
  char path[160];
  if (!PicturePath(path, sizeof path, stem, suffix)) return;
  if (LoadDivGraph(path, count, cols, rows, w, h, handles) == -1) {
    for (int i = 0; i < count; ++i) handles[i] = -1;
  }
}

// Checks both ends of the range, so an index beyond the set gives -1 instead of reading past the
// array.
int EntryOf(const int* handles, int count, int i) { return i >= 0 && i < count ? handles[i] : -1; }

// Text numbers start at 1 and entries at 0: text 1 goes to entry 0, text 30 to entry 29. Old
// handles are overwritten, so the texts must be freed before this runs.
void RenderAchievementTexts() {
  for (int k = 1; k <= kAchievementTexts; ++k) {
    const int h = RenderTextToImage(GetInfoText(k), gColorIvory2, gFontMedium, kAchievementTextWidth);
    gAchievementTextImages[k - 1] = h > 0 ? h : -1;
  }
  // The count is 30 even when some texts failed to render; their entries then hold -1.
  gAchievementCount = kAchievementTexts;
}

void LoadHelpPages(const char* code) {
  static constexpr struct {
    int entry;
    const char* stem;
  } kPages[] = {{1, "espl001_"}, {2, "espl002_"}, {6, "espl006_"}, {7, "espl007_"}};
  for (const auto& page : kPages) LoadWhole(&gHelpPageImages[page.entry], page.stem, code);
}

}  // namespace

// Keepers test the result before building a name. For a language outside 0..3 they skip the load,
// and the set stays empty.
const char* GetLanguageFileCode(int language) {
  static constexpr const char* kCodes[4] = {"jp", "en", "kt", "ht"};
  return language >= 0 && language < 4 ? kCodes[language] : nullptr;
}

// The order of the steps gives each command its meaning: HELP_PAGES_FREE leaves before the
// achievement texts are touched, so they survive it. The language is read only at load time, so
// after a change of language the old pictures stay until the next load command.
int GetHelpPageImage(int i) {
  if (i >= 0) return EntryOf(gHelpPageImages, kHelpPageSlots, i);
  FreeImages(gHelpPageImages, kHelpPageSlots);
  if (i == HELP_PAGES_FREE) return -1;
  FreeImages(gAchievementTextImages, kAchievementTextSlots);
  if (i != HELP_PAGES_RENDER_ACHIEVEMENTS) {
    if (const char* code = GetLanguageFileCode(gLanguage)) LoadHelpPages(code);
  }
  RenderAchievementTexts();
  return -1;
}

// The sheet fills entries 0..49; the upper half of the array stays at -1.
int GetTutorialTextImage(int i) {
  if (i >= 0) return EntryOf(gTutorialTextImages, kTutorialTextSlots, i);
  FreeImages(gTutorialTextImages, kTutorialTextSlots);
  if (i == TUTORIAL_PANELS_FREE) return -1;
  if (const char* code = GetLanguageFileCode(gLanguage)) {
    // One sheet of 5 x 10 panels of 400 x 250, numbered by rows.
    LoadCut(gTutorialTextImages, kTutorialPanels, 5, 10, 400, 250, "sientext_", code);
  }
  return -1;
}

// There is one picture, so the value of a non-negative i does not matter.
int GetKeyConfigImage(int i) {
  if (i >= 0) return gKeyConfigImage;
  FreeImages(&gKeyConfigImage, 1);
  if (i == -2) return -1;
  if (const char* code = GetLanguageFileCode(gLanguage)) LoadWhole(&gKeyConfigImage, "keycfg_", code);
  return -1;
}

// Unlike most keepers here, -2 does not stop after freeing: it loads the labels again.
int GetGaugeImage(int i) {
  if (i >= 0) return EntryOf(gGaugeLabelImages, kGaugeLabelSlots, i);
  FreeImages(gGaugeLabelImages, kGaugeLabelSlots);
  // The two Chinese languages share their first two labels; the Traditional
  // Chinese length label is the Japanese one.
  static constexpr const char* kLabels[4][3] = {
      {"gauge_m_jp", "gauge_p_jp", "gauge_L_jp"},
      {"gauge_m_en", "gauge_p_en", "gauge_L_en"},
      {"gauge_m_ktht", "gauge_p_ktht", "gauge_L_kt"},
      {"gauge_m_ktht", "gauge_p_ktht", "gauge_L_jp"},
  };
  // Guards the row index into kLabels. The old labels are already freed by now, so an unknown
  // language leaves the set empty.
  if (gLanguage < 0 || gLanguage > 3) return -1;
  for (int k = 0; k < 3; ++k) LoadWhole(&gGaugeLabelImages[k], kLabels[gLanguage][k], "");
  return -1;
}

int GetResultImage(int i) {
  if (i >= 0) return EntryOf(gResultImages, kResultImageSlots, i);
  FreeImages(gResultImages, kResultImageSlots);
  if (i == RESULT_IMAGES_FREE) return -1;
  if (const char* code = GetLanguageFileCode(gLanguage)) {
    // One column of two rows, 300 x 50 each: the upper half goes to entry 0, the lower to entry 1.
    LoadCut(gResultImages, 2, 1, 2, 300, 50, "result_genka_", code);
    LoadWhole(&gResultImages[3], "result_", code);
    // Loaded as a stage ends and drawn from the next pass on: decoded meanwhile
    // by a helper rather than on that pass, which the board's decode overran.
    char path[160];
    // These stems must match the two loads above, or the helper decodes pictures that nobody asked
    // for.
    for (const char* stem : {"result_", "result_genka_"})
      if (PicturePath(path, sizeof path, stem, code)) KitDecodeAhead(path);
  }
  return -1;
}

// Has no free-only command: -2 reloads the label too.
int GetBackLabelImage(int i) {
  if (i >= 0) return gBackLabelImage;
  FreeImages(&gBackLabelImage, 1);
  if (const char* code = GetLanguageFileCode(gLanguage)) LoadWhole(&gBackLabelImage, "back_", code);
  return -1;
}

void DrawBackLabel(int x, int y) {
  constexpr float kHalfHeight = 22.0f;
  if (gDrawThisFrame != 1 || gBackLabelImage <= 0) return;
  // The anchor (0, 22) puts the picture's left edge on x and 22 pixels of it above y, so it is
  // centred only while the picture is 44 pixels high.
  DrawRotaGraph2F(float(x), float(y), 0.0f, kHalfHeight, 1.0, 0.0, gBackLabelImage, TRUE);
}

