// The help pages the records and help scene shows, once per language
// ("espl001_", "espl002_", "espl006_", "espl007_" + "jp", "en", "kt", "ht"):
// their words in Japanese, English, Simplified and Traditional Chinese, and
// their painter.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/frame_painters.h"

namespace datagen::frame {

namespace {

struct HelpPage {
  const char* title;
  const char* lines[6];
};
// pages 1, 2, 6, 7: how to play (the keys first), the quiz, throwing, coins and outfits
const HelpPage kHelpPages[4][4] = {
    {{"あそびかた",
      {"← → ↑ ↓（矢印キー／パッドの方向）：あるく（2回でダッ\u2060シュ）、ジャンプ、しゃがむ",
       "キック（G／パッド5）：キック！↓と同時に押すとス\u2060ラ\u2060イ\u2060デ\u2060ィ\u2060ン\u2060グ\u2060キ\u2060ッ\u2060ク", "アイテム（スペース／パッド6）：持っているもので攻撃。メニューでは決定",
       "回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）：クイズに答える", "スタート（Enter／パッド7）：ポーズ",
       "コントローラーではパッド2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07がY\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START"}},
     {"クイズ",
      {"あそんでいると問題が出ます。", "回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）で答えよう。",
       "数字の答えは上の桁から1けたずつ入れる。",
       "回答1は1・2・3のどれでも、回答2は4・5・6、回答3は7・8・9、回答4は0：答えの数字がある組のボタンを押せばその数字になる。25なら回答1、次に回答2。",
       "問題を待つとチャージがたまる。", nullptr}},
     {"なげる",
      {"正解するとなげられる！", "アイテム（スペース／パッド6）を押してねらい、はなしてなげる。", "チャージ満\u2060タンで強力な一投。",
       "まちがえたら次の問題を待とう。", nullptr, nullptr}},
     {"コインときせかえ",
      {"たおした相手はコインを落とす。", "ひろって銀行にあずけよう。", "コインはきせかえ画面で使える。",
       "ぼうし・めがね・くつ・服を組みあわせよう！", nullptr, nullptr}}},
    {{"How to Play",
      {"← → ↑ ↓ (arrow keys / pad directions): walk (tap twice to dash), jump, crouch",
       "Kick (G / pad\u00a05): kick! Press it together with ↓ for a low sliding kick.",
       "Item (Space / pad\u00a06): attack with what you hold; OK in menus.",
       "Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03): answer the quiz.", "Start (Enter / pad\u00a07): pause.",
       "On a controller, pads 2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07 are Y\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START."}},
     {"Quiz",
      {"A question pops up while you play.", "Pick the answer with Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03).",
       "A number is keyed in one digit at a time, the first digit first.",
       "Each key covers a group of digits: Answer\u00a01 is 1, 2 or 3; Answer\u00a02 is 4, 5 or 6; Answer\u00a03 is 7, 8 or 9; Answer\u00a04 is 0. Press the key of the digit's group and it counts as that digit: for 25, Answer\u00a01, then Answer\u00a02.",
       "The charge fills while a question waits.", nullptr}},
     {"Throw",
      {"Answer right and you may throw!", "Hold Item (Space / pad\u00a06) to aim, let go to throw.",
       "A full charge makes a mighty throw.", "After a wrong answer, wait for the next question.", nullptr, nullptr}},
     {"Coins & Outfits",
      {"Defeated troublemakers drop coins.", "Pick them up and bring them to the bank.",
       "Spend them on the outfit screen.", "Mix hats, glasses, shoes and clothes!", nullptr, nullptr}}},
    {{"玩法",
      {"← → ↑ ↓（方向键／手柄方向）：行走（连按两次冲刺）、跳跃、蹲下", "踢击（G／手柄5）：踢腿！和↓同时按是滑步低踢",
       "道具（空格／手柄6）：用手中的物品攻击；在菜单中是确定", "回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）：回答问题",
       "开始（Enter／手柄7）：暂停", "控制器上，手柄2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07是Y\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START"}},
     {"答题",
      {"游戏中会出现问题。", "用回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）作答。", "数字答案从最高位起一位一位地输入。",
       "每个键代表一组数字：回答1是1、2或3，回答2是4、5或6，回答3是7、8或9，回答4是0。按下数字所在那组的键，就算输入了那个数字：25就先按回答1，再按回答2。",
       "等待问题时，蓄力会增加。", nullptr}},
     {"投掷",
      {"答对了就能投掷！", "按住道具（空格／手柄6）瞄准，松开投掷。", "蓄满力可以强力一击。", "答错了，就等下一题吧。", nullptr,
       nullptr}},
     {"金币与换装",
      {"打倒的对手会掉落金币。", "捡起来存进银行。", "在换装画面使用金币。", "自由搭配帽子、眼镜、鞋子和衣服！", nullptr,
       nullptr}}},
    {{"玩法",
      {"← → ↑ ↓（方向鍵／手把方向）：行走（連按兩次衝刺）、跳躍、蹲下", "踢擊（G／手把5）：踢腿！和↓同時按是滑步低踢",
       "道具（空白鍵／手把6）：用手中的物品攻擊；在選單中是確定", "回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）：回答問題",
       "開始（Enter／手把7）：暫停", "控制器上，手把2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07是Y\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START"}},
     {"答題",
      {"遊戲中會出現問題。", "用回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）作答。", "數字答案從最高位起一位一位地輸入。",
       "每個鍵代表一組數字：回答1是1、2或3，回答2是4、5或6，回答3是7、8或9，回答4是0。按下數字所在那組的鍵，就算輸入了那個數字：25就先按回答1，再按回答2。",
       "等待問題時，蓄力會增加。", nullptr}},
     {"投擲",
      {"答對了就能投擲！", "按住道具（空白鍵／手把6）瞄準，放開投擲。", "蓄滿力可以強力一擊。", "答錯了，就等下一題吧。", nullptr,
       nullptr}},
     {"金幣與換裝",
      {"打倒的對手會掉落金幣。", "撿起來存進銀行。", "在換裝畫面使用金幣。", "自由搭配帽子、眼鏡、鞋子和衣服！", nullptr,
       nullptr}}},
};

// How far from the help card's left edge the player figure reaches on the
// first help page (the figure stands 455 px left of the screen's centre,
// about 126 px into the card).
constexpr double kHelpFigureRight = 250;

// The width of a help page's lines.
double HelpLineWidth(int page) { return kHelpW - 150 - (page == 0 ? kHelpFigureRight : 0); }

// A help page's lines as the page sets them: in the largest size (34 at
// most) at which they all fit the card, each broken to the width of the words
// with every input's name and keys whole, and in Chinese and Japanese between
// phrases if any size lets them, else between words, else wherever the
// rules allow.
std::vector<TextLayout> HelpLines(int lang, int page) {
  const HelpPage& p = kHelpPages[lang][page];
  const double bottom = kHelpH - 30;
  constexpr double kLargest = 34, kSmallest = 20;
  const auto linesAt = [&](double size, Breaks breaks, bool* fit) {
    std::vector<TextLayout> lines;
    double y = 170;
    bool allFit = true;
    for (int i = 0; i < 6 && p.lines[i]; ++i) {
      lines.emplace_back(Font{lang, size, true}, p.lines[i], HelpLineWidth(page), breaks);
      y += lines.back().LineCount() * size * 1.4 + size * 0.8;
      allFit = allFit && lines.back().Fits() && lines.back().KeysWhole();
    }
    *fit = y - size * 1.4 - size * 0.8 + size * 0.3 <= bottom && allFit;
    return lines;
  };
  const auto even = [](const std::vector<TextLayout>& lines) {
    return std::none_of(lines.begin(), lines.end(), [](const TextLayout& l) { return l.ShortLastLine(); });
  };
  for (Breaks breaks : {Breaks::kBetweenPhrases, Breaks::kBetweenWords, Breaks::kAnywhere}) {
    for (double size = kLargest; size >= kSmallest; size -= 1) {
      bool fit = false;
      std::vector<TextLayout> lines = linesAt(size, breaks, &fit);
      if (!fit) continue;
      for (double smaller = size - 1; !even(lines) && smaller >= std::max(kSmallest, size - kEvenLinesShrink);
           smaller -= 1) {
        std::vector<TextLayout> evener = linesAt(smaller, breaks, &fit);
        if (fit && even(evener)) return evener;
      }
      return lines;
    }
  }
  bool fit = false;
  return linesAt(kSmallest, Breaks::kAnywhere, &fit);
}

}  // namespace

// variant = language * 10 + page slot (0..3 for pages 1, 2, 6, 7)
void PaintHelpPage(cairo_t* cr, int variant, int, double w, double h) {
  int lang = variant / 10, page = variant % 10;
  static const Rgb bands[4] = {kTeal, kBlue, kOrange, kPurple};
  const HelpPage& p = kHelpPages[lang][page];
  // The first page shares the screen with the player figure, which stands over
  // the card's left part: its words start to the right of the figure.
  const double left = page == 0 ? kHelpFigureRight : 0;
  Card(cr, 6, 6, w - 12, h - 12, bands[page], 96);
  FitText(lang, p.title, 54, w - 150 - left).Draw(cr, 60 + left, 76, 0, 0, kWhite, 8);
  static const char* const pageNo[4] = {"1", "2", "3", "4"};
  RoundButton(cr, w - 66, 54, 32, kYellow);
  OutlinedText(cr, pageNo[page], w - 66, 56, 36, kWhite, 5);
  const std::vector<TextLayout> lines = HelpLines(lang, page);
  double y = 170;
  for (size_t i = 0; i < lines.size(); ++i) {
    const double size = lines[i].font().size;
    Star(cr, 62 + left, y - size * 0.35, 15, 7, 5, 0);
    FillInk(cr, kButtonColours[i % 4], 2.5);
    lines[i].Draw(cr, 92 + left, y, size * 1.4, 0, kInk);
    y += lines[i].LineCount() * size * 1.4 + size * 0.8;
  }
}

const char* HelpPageLine(int lang, int page, int line) {
  if (page < 0 || page > 3 || line < 0 || line > 5) return nullptr;
  return kHelpPages[lang & 3][page].lines[line];
}

TextLayout HelpLineLayout(int lang, int page, int line) {
  if (!HelpPageLine(lang, page, line)) return TextLayout({lang & 3, 34, true}, "");
  std::vector<TextLayout> lines = HelpLines(lang & 3, page);
  return std::move(lines[size_t(line)]);
}

}  // namespace datagen::frame
