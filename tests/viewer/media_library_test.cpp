// The media library: shortcut folders in name order with their shown names,
// the group's own folder last as "ROOT", the limit of ten shortcuts, a changed
// folder set resetting the choices, remembered files that are gone, and the
// file kinds by name.
#include "common/media_test_env.h"

namespace {

using mediatest::MediaViewerTest;
using mediatest::Shortcut;
using mediatest::Utf8;
using mediatest::WriteWav;

TEST_F(MediaViewerTest, ShortcutsGiveFoldersInNameOrderThenRoot) {
  Shortcut("bgm", "b", "music_b");
  Shortcut("bgm", "a", "music_a");
  Shortcut("bgm", "Jazz-old.list", "music_jazz");
  WriteWav("music_a/one.wav", 100);
  WriteWav("music_b/two.wav", 100);
  WriteWav("music_b/three.wav", 100);
  WriteWav("bgm/own.wav", 100);
  ScanMusicFiles();
  const MediaGroup& g = gMediaGroups[kMediaGroupMusic];
  ASSERT_EQ(g.folderCount, 4);
  // "Jazz-old.list.lnk" sorts before "a.lnk" and "b.lnk" (upper case first) and shows as "Jazz".
  EXPECT_EQ(Utf8(g.folderName[0]), "Jazz");
  EXPECT_EQ(Utf8(g.folderName[1]), "a");
  EXPECT_EQ(Utf8(g.folderName[2]), "b");
  EXPECT_EQ(Utf8(g.folderName[3]), "ROOT");
  EXPECT_EQ(Utf8(g.folderName[4]), "Ｎ／Ａ");
  EXPECT_NE(Utf8(g.folderPath[1]).find("music_a"), std::string::npos);
  EXPECT_EQ(Utf8(g.folderPath[3]), "bgm");
  EXPECT_EQ(g.fileCount[0], 0);
  EXPECT_EQ(g.fileCount[1], 1);
  EXPECT_EQ(g.fileCount[2], 2);
  EXPECT_EQ(g.fileCount[3], 1);
  // Files are sorted, each with its folder in front; the own folder plays too.
  EXPECT_EQ(Utf8(g.files[2][0]).substr(Utf8(g.files[2][0]).size() - 9), "three.wav");
  EXPECT_EQ(Utf8(g.files[3][0]), "bgm/own.wav");
  EXPECT_EQ(gMusicTotal, 4);
}

TEST_F(MediaViewerTest, TwelveShortcutsGiveTenAndADeadShortcutHasNoFiles) {
  for (int i = 0; i < 12; ++i) Shortcut("img", "s" + std::to_string(10 + i), "pics" + std::to_string(i));
  ScanImageFiles();
  const MediaGroup& g = gMediaGroups[kMediaGroupPicture];
  EXPECT_EQ(g.folderCount, 11);
  EXPECT_EQ(Utf8(g.folderName[9]), "s19");
  EXPECT_EQ(Utf8(g.folderName[10]), "ROOT");
  // A shortcut whose target is gone leads nowhere: never the root of the file system.
  std::filesystem::remove_all("pics0");
  ScanImageFiles();
  EXPECT_EQ(Utf8(g.folderPath[0]), "");
  EXPECT_EQ(g.fileCount[0], 0);
  char16_t out[kTextSlotLen] = {u'x'};
  ResolveShortcut(out, u"img/s10.lnk");
  EXPECT_EQ(out[0], 0);
}

TEST_F(MediaViewerTest, NewFolderSetResetsChoicesToRandomOrOff) {
  WriteWav("bgm/a.wav", 100);
  WriteWav("bgm/b.wav", 100);
  ScanMusicFiles();
  MediaGroup& g = gMediaGroups[kMediaGroupMusic];
  g.choice[0] = 2;
  gResumeState = 1;
  ScanMusicFiles();  // same folders: choices stay
  EXPECT_EQ(g.choice[0], 2);
  EXPECT_EQ(gResumeState, 1);
  Shortcut("bgm", "more", "more_music");
  ScanMusicFiles();
  for (int c : g.choice) EXPECT_EQ(c, kChoiceRandom);
  EXPECT_EQ(gResumeState, 0);
  gSysRandomFolderDefault = 1;
  Shortcut("bgm", "more2", "more_music2");
  ScanMusicFiles();
  for (int c : g.choice) EXPECT_EQ(c, kChoiceOff);
  EXPECT_EQ(gMusicTotal, 0);
}

TEST_F(MediaViewerTest, RememberedFileThatIsGoneSwitchesTheFolderOff) {
  for (int i = 0; i < 20; ++i) WriteWav("bgm/f" + std::to_string(10 + i) + ".wav", 50);
  ScanMusicFiles();
  MediaGroup& g = gMediaGroups[kMediaGroupMusic];
  struct Case { int choice; int after; };
  for (Case c : {Case{30, kChoiceOff}, Case{-30, kChoiceOff}, Case{20, 20}, Case{-5, -5}, Case{0, 0}}) {
    g.choice[0] = c.choice;
    ScanMusicFiles();
    EXPECT_EQ(g.choice[0], c.after) << c.choice;
  }
  // Switched-off folders count no files.
  g.choice[0] = -5;
  RecountEnabledFolders();
  EXPECT_EQ(gMusicTotal, 0);
  g.choice[0] = 3;
  RecountEnabledFolders();
  EXPECT_EQ(gMusicTotal, 20);
}

TEST_F(MediaViewerTest, FileKindsByName) {
  struct Case { const char16_t* name; int kind; };
  for (Case c : {Case{u"a.mp3", 1}, Case{u"a.avi", 2}, Case{u"a.mp4", 3}, Case{u"a.flv", 4}, Case{u"a.ogv", 5},
                 Case{u"a.wav", 6}, Case{u"a.wma", 7}, Case{u"a.wmv", 8}, Case{u"song.mp3.wav", 1},
                 Case{u"LOUD.WAV", 6}, Case{u"notes.txt", 0}}) {
    EXPECT_EQ(GetMusicFileKind(c.name), c.kind) << Utf8(c.name);
  }
}

}  // namespace
