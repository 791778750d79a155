// The pictures that carry words, once per language ("jp", "en", "kt", "ht"):
// tutorial text panels, the key-configuration pad, the gauge
// labels, the results board and the "back" label of the leaving arrows, plus
// the title-menu labels. All words are
// written here in Japanese, English, Simplified and Traditional Chinese; the
// help pages' words and painter are in frame_help_pages.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "tools/datagen/frame_painters.h"
#include "tools/datagen/word_breaks.h"

namespace datagen::frame {

namespace {

// ---- texts, [language][...] in the order jp, en, kt, ht ----

const char* const kMenuLabels[4][12] = {
    {"スタート", "つづきから", "進行\nリセット", "街をなおす", "チュートリアル", "きせかえ", "記録と\nヘルプ", "オプション",
     "おわる", "セーブ", "もどる", "ゲーム\n終了"},
    {"Start", "Continue", "Reset\nProgress", "Rebuild\nTown", "Tutorial", "Outfits", "Records\n& Help", "Options", "Quit",
     "Save", "Back", "Quit\nGame"},
    {"开始", "继续", "重置进度", "修复城镇", "教程", "换装", "记录与\n帮助", "设置", "退出", "保存", "返回", "退出游戏"},
    {"開始", "繼續", "重置進度", "修復城鎮", "教學", "換裝", "紀錄與\n說明", "設定", "離開", "儲存", "返回", "結束遊戲"},
};

// Each input has one name, the same on the help pages, the tutorial cards,
// the key configuration picture and the options' key list, and where our
// words name it they give its default key and pad button beside it: Kick
// (G / pad 5), Item (Space / pad 6), Start (Enter / pad 7), Answer 1-4
// (A S D F / pads 2 1 4 3) and the arrows (arrow keys / the pad's directions).
// A game controller names pad buttons 2 1 4 3 5 6 7 Y X B A LB RB START.
// Later mentions on the same page or card use the name alone. Key lists are
// joined by no-break spaces (\u00a0), and the pictures keep each name with
// its keys on one line: the texts write them exactly as this table does.
const char* const kInputNames[4][kInputCount] = {
    {"← → ↑ ↓（矢印キー／パッドの方向）", "キック（G／パッド5）", "アイテム（スペース／パッド6）", "スタート（Enter／パッド7）",
     "回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）"},
    {"← → ↑ ↓ (arrow keys / pad directions)", "Kick (G / pad\u00a05)", "Item (Space / pad\u00a06)",
     "Start (Enter / pad\u00a07)", "Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03)"},
    {"← → ↑ ↓（方向键／手柄方向）", "踢击（G／手柄5）", "道具（空格／手柄6）", "开始（Enter／手柄7）",
     "回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）"},
    {"← → ↑ ↓（方向鍵／手把方向）", "踢擊（G／手把5）", "道具（空白鍵／手把6）", "開始（Enter／手把7）",
     "回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）"},
};

// The size of one tutorial panel.
constexpr double kCardW = 400, kCardH = 250;

// Tutorial panels by step (1..48). Steps that only show a card are marked in kCardSteps.
const char* const kTutorial[4][49] = {
    {nullptr,
     "練\u2060習の通りへようこそ！ここをク\u2060リ\u2060ッ\u2060クするか、スタート（Enter／パッド7）\u2060を押\u2060し\u2060て\u2060ね。このあとのカ\u2060ー\u2060ドでス\u2060タ\u2060ー\u2060トを押すと、練\u2060習の通りを出\u2060る\u2060よ。",
     "カードごとに1\u2060つ\u2060の\u2060動\u2060きをお\u2060ぼ\u2060え\u2060よ\u2060う。くつのマークのカードはス\u2060ラ\u2060イ\u2060デ\u2060ィ\u2060ン\u2060グ\u2060キ\u2060ッ\u2060クで次へ：キック（G／パッド5）と↓を同\u2060時\u2060に押\u2060そ\u2060う！",
     "← →で移動、2回押すとダッシュ。↑でジャンプ、↓でしゃがむ。",
     "ダッシュキック：→を2回押して押\u2060し\u2060っ\u2060ぱ\u2060な\u2060しで走\u2060り\u2060な\u2060が\u2060ら、キック（G／パッド5）をで\u2060き\u2060る\u2060だ\u2060け速\u2060く2回押\u2060そ\u2060う！ふつうのキックが出たら、2回目がおそい。アイテムを落としたら、そ\u2060の\u2060上まで歩いて↓を押\u2060し\u2060た\u2060ま\u2060ま、手にもどるまで待とう。",
     "アイテムを使おう：アイテム（スペース／パッド6）を2回押して押\u2060し\u2060っ\u2060ぱ\u2060な\u2060し、↑\u2060か\u2060↓も押\u2060し\u2060た\u2060ま\u2060まね\u2060ら\u2060お\u2060う。カ\u2060ー\u2060ドがか\u2060わ\u2060る\u2060ま\u2060で両\u2060方押\u2060し\u2060た\u2060ま\u2060ま！",
     "空中で！まずダッシュ：↑を長\u2060め\u2060に押\u2060し\u2060てジ\u2060ャ\u2060ン\u2060プし、は\u2060な\u2060し\u2060て空中のうちに←\u2060か\u2060→を2回。次に↑を押\u2060し\u2060た\u2060ま\u2060ま、アイテム（スペース／パッド6）を2回押\u2060し\u2060て押\u2060し\u2060っ\u2060ぱ\u2060な\u2060し。↑をは\u2060な\u2060し\u2060て←\u2060か\u2060→を2回押\u2060し\u2060て押\u2060し\u2060っ\u2060ぱ\u2060な\u2060しでね\u2060ら\u2060い、また↑を押す。3つともカ\u2060ー\u2060ドがか\u2060わ\u2060る\u2060ま\u2060で押\u2060し\u2060た\u2060ま\u2060ま！",
     "アイテムを使いながら空\u2060中\u2060ダ\u2060ッ\u2060シ\u2060ュ：↑を押\u2060し\u2060てジ\u2060ャ\u2060ン\u2060プし、そ\u2060の\u2060ま\u2060まアイテム（スペース／パッド6）を2回押\u2060し\u2060て押\u2060し\u2060っ\u2060ぱ\u2060な\u2060し。↑をは\u2060な\u2060し\u2060て←\u2060か\u2060→を2回押\u2060し\u2060て押\u2060し\u2060っ\u2060ぱ\u2060な\u2060し、ま\u2060た↑を押す。3つともカ\u2060ー\u2060ドがか\u2060わ\u2060る\u2060ま\u2060で押\u2060し\u2060た\u2060ま\u2060ま！",
     "クイズだ！回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）で答え、正解でなげられる。数字は1けたずつ：1\u2060〜\u20603\u2060→\u2060回\u2060答\u20601、4\u2060〜\u20606\u2060→\u2060回\u2060答\u20602、7\u2060〜\u20609\u2060→\u2060回\u2060答\u20603、0\u2060→\u2060回\u2060答\u20604。",
     "問題を待つとチャージがたまり、ま\u2060ち\u2060が\u2060っ\u2060た答えが消えていく。数字の問題なら、満\u2060タンで答えの数字が出る。正しい答えだけが残るか数字が出たら、回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）のどれを押しても正解になる。1つ押してな\u2060げ\u2060よ\u2060う。",
     "正解でなげられる。まちがえたら次の問題まで待とう。",
     "回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）で問題に答え、答えを終わらせたボタンはカードがかわるまで押\u2060し\u2060た\u2060ま\u2060ま。チャージが満\u2060タンで数字が出ていたら、ど\u2060の\u2060ボ\u2060タ\u2060ンでも1回で終わる。出ていなければ、上のけたから1けたずつ組のボタンで：1\u2060〜\u20603\u2060→\u2060回\u2060答\u20601、4\u2060〜\u20606\u2060→\u2060回\u2060答\u20602、7\u2060〜\u20609\u2060→\u2060回\u2060答\u20603、0\u2060→\u2060回\u2060答\u20604。",
     "カード14で、あばれものが街のどちらかの側からやってくる。小さな白いひし形が来る方向をしめす（上の青緑の矢印は家の方向）。後ろにいたら、キック（G／パッド5）を少し長く押し、は\u2060な\u2060さずに向きと反対の矢印を2\u2060回押してふりむこう。",
     "次はあばれものだ。ダ\u2060ッ\u2060シ\u2060ュ\u2060キ\u2060ッ\u2060ク\u2060でたおそう：矢印を2\u2060回押して押\u2060し\u2060っ\u2060ぱ\u2060な\u2060しで走\u2060り\u2060な\u2060が\u2060ら、キック（G／パッド5）をで\u2060き\u2060る\u2060だ\u2060け速\u2060く2\u2060回押\u2060す。ライフがなくなると練\u2060習はおわってタイトルへ。チ\u2060ュ\u2060ー\u2060ト\u2060リ\u2060ア\u2060ルをまた選べばカ\u2060ー\u2060ド\u20601から。",
     "あばれものが来た！ダ\u2060ッ\u2060シ\u2060ュ\u2060キ\u2060ッ\u2060クでたおし、食べものに近づいてそちらを向き、スライディング（↓を2\u2060回押して押\u2060し\u2060っ\u2060ぱ\u2060な\u2060し）。",
     "右上はライフゲージ。食べもので回復するよ。",
     "パワーゲージは戦うほどたまる。",
     "アフターバーナー：↑を長\u2060め\u2060に押\u2060し\u2060てジ\u2060ャ\u2060ン\u2060プし、は\u2060な\u2060し\u2060て空中のうちに前\u2060（向いている方）を2回押\u2060し\u2060て押\u2060し\u2060っ\u2060ぱ\u2060な\u2060し。次にキック（G／パッド5）も押\u2060し\u2060た\u2060ま\u2060ま、また↑を押して空中にと\u2060ど\u2060ま\u2060ろ\u2060う。3つともカ\u2060ー\u2060ドがか\u2060わ\u2060る\u2060ま\u2060で押\u2060し\u2060た\u2060ま\u2060ま、か\u2060わ\u2060っ\u2060たらは\u2060な\u2060そ\u2060う：炎はライフをへらすよ（へりすぎたら先には\u2060な\u2060そ\u2060う。それまでの\u2060分はのこる）。",
     "パワーゲージが満\u2060タンならパ\u2060ワ\u2060ー\u2060必\u2060殺\u2060技が使える。",
     "パワー必殺\u2060技：向いているのと反\u2060対の方向（後ろ）をずっと押\u2060し\u2060た\u2060ま\u2060ま、回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）\u2060で問題に正しく答えよう！満\u2060タンで数字が出ていれば、ボタン1回で答えられる。だめなら次の問題でもう一度。",
     "↓でしゃがむ。ただし、上の矢印がさす家ではしゃがまないで：練\u2060習がお\u2060わ\u2060っ\u2060て\u2060し\u2060ま\u2060う。",
     "スライディング：↓を2回押して押しっぱなし。",
     "ほふく：まず後ろに転がる（向きと反対に2\u2060回押す）。それから↓を押\u2060し\u2060た\u2060ま\u2060ま。はなさずにいると、次\u2060の\u2060カ\u2060ー\u2060ドもす\u2060す\u2060む\u2060よ。",
     "↓を押\u2060し\u2060た\u2060ま\u2060ま、地面にしばらくふせていよう。",
     "低い動きは高い攻撃をかわせる。アイテムが落ちていたら（場所は下のオレンジの矢印がしめす）、そ\u2060の\u2060上で↓を押\u2060し\u2060た\u2060ま\u2060まひろおう。",
     "アイテムを置く：↓を押\u2060し\u2060た\u2060ま\u2060ましゃがみ、キック（G／パッド5）を2回押\u2060そ\u2060う。↓はカ\u2060ー\u2060ドがか\u2060わ\u2060る\u2060ま\u2060で押\u2060し\u2060た\u2060ま\u2060ま。手にアイテムがなければ（通りに落ちていれば）、下のオレンジの矢印の先でアイテムの上に立ち、↓を押し\u2060た\u2060ま\u2060まひろってから。",
     "置いたアイテムの真上に立って↓を押\u2060し\u2060た\u2060ま\u2060まし\u2060ゃ\u2060が\u2060み、手にもどるまで待とう。キック（G／パッド5）を2\u2060回押して押\u2060し\u2060っ\u2060ぱ\u2060な\u2060しでアイテムを変えよう。↓はその間も押\u2060し\u2060た\u2060ま\u2060ま。",
     "アイテムを置いたまま、←\u00a0→で遠くへ行こう。カ\u2060ー\u2060ドがか\u2060わ\u2060る\u2060ま\u2060で歩\u2060い\u2060て\u2060ね！",
     "なげたアイテムは落\u2060ち\u2060た\u2060場\u2060所にのこる。",
     "画面下の矢印がアイテムの場所をしめす。",
     "アイテムがないときは素手で戦う。",
     "どこからでも呼びもどせる：↓を押\u2060し\u2060た\u2060ま\u2060ま、キック（G／パッド5）\u2060を2回押して押しっぱなし（カ\u2060ー\u2060ド\u20603\u20606で練習するよ）。",
     "コインだ！10枚分のコインが右に落ちて、さくのそばの低い所（さくの向こう）に6秒ほどとどまり、しずむと新しいのが落ちてくる。動かずに1枚落ちるのを見たら、→を0.5秒押\u2060し\u2060て、す\u2060ぐに↓を押\u2060し\u2060た\u2060ま\u2060まに：しゃがむとコインの上で止まってひろえる。だめなら→\u2060か\u2060←を軽く押してコインに近づき、もう一度↓を押\u2060し\u2060た\u2060ま\u2060まに。上\u2060の\u2060矢\u2060印がさす家でしゃがむと練習はおわるよ。",
     "コインを銀行にあずけよう：緑のコ\u2060イ\u2060ン\u2060銀\u2060行は、さくのそば、上の矢印（家をさす）が→を向いて1030ぐらいになる所にある。矢印が→で1030より小さいか、←で280より小さいか、消えている（家にいる）ときは←へ、それ以外は→へ歩こう。銀行のすぐ横（上ではなく）でそちらを向き、コインが入るまで↓を押\u2060し\u2060た\u2060ま\u2060ま（歩いても向きは変わらない：後ろにあるなら通りすぎよう）。",
     "あずけたコインできせかえの服が買える。アイテムがまだ遠くにあれば、次\u2060の\u2060カ\u2060ー\u2060ドはす\u2060ぐにす\u2060す\u2060む。",
     "もう一度アイテムを遠くに置いていこう。",
     "呼びもどす：↓を押\u2060し\u2060た\u2060ま\u2060ましゃ\u2060が\u2060み、キック（G／パッド5）\u2060を2回押して押しっぱなし。もどるまで両方押\u2060しつづけよう。",
     "画面上の矢印は家\u2060の\u2060方\u2060向をしめす。",
     "ステージの終わりに家へ走りこむとクリア。",
     "画面下の時計に注意しよう。",
     "上のゲージはス\u2060テ\u2060ー\u2060ジ\u2060の\u2060進\u2060み\u2060具\u2060合。",
     "いっぱいになると次の\u2060波がくる。",
     "大きなあばれものは何\u2060回もたたこう。",
     "問題に答えつづけて、なげるチャンスを作ろう。",
     "動きをつなげて大きなコンボをねらおう。",
     "コンボ：後ろに転がり（向\u2060き\u2060と\u2060反\u2060対に2回押して押しっぱなし）、すぐ↑とキック（G／パッド5）を同時に押す。3つともカードがかわるまで押しっぱなし、かわったらは\u2060な\u2060そ\u2060う：炎はライフをへらすよ。",
     "ねころぶ：後ろに転\u2060が\u2060っ\u2060た\u2060ら（向きと反対に2\u2060回）すぐ、↓をで\u2060き\u2060る\u2060だ\u2060け速\u2060く2\u2060回押\u2060し\u2060て、カ\u2060ー\u2060ドがか\u2060わ\u2060る\u2060ま\u2060で押\u2060し\u2060っ\u2060ぱ\u2060な\u2060し。",
     "準備完了！楽しくあそんで、しっかり勉強しよう！",
     "レッスンはここまで。また最初から始まるよ。"},
    {nullptr,
     "Welcome to the practice street! Click here or press Start (Enter / pad\u00a07). On the later cards, Start leaves the practice street.",
     "Each card teaches one move. A card with a boot turns with a low sliding kick: press Kick (G / pad\u00a05) and ↓ together.",
     "Move with ← and →, tap twice to dash. ↑ jumps, ↓ crouches.",
     "Dash kick: run (tap → twice and keep it held), then tap Kick (G / pad\u00a05) twice as fast as you can! A plain kick means your second Kick came too late. If your item falls, walk onto it and hold ↓ until it is back in your hand.",
     "Tap Item (Space / pad\u00a06) twice and hold it to use your item, and hold ↑ or ↓ with it to aim; keep both held until the card turns.",
     "In the air! First dash: hold ↑ to jump, let it go and, still in the air, tap ←\u00a0or\u00a0→ twice. Then hold ↑ again and, still holding it, tap Item (Space / pad\u00a06) twice and hold it; let ↑ go, tap ←\u00a0or\u00a0→ twice and hold it to aim, and hold ↑ again. Keep all three held until the card turns.",
     "Dash through the air while using your item: hold ↑ to jump and, still holding it, tap Item (Space / pad\u00a06) twice and hold it; let ↑ go, tap ←\u00a0or\u00a0→ twice and hold it, and hold ↑ again. Keep all three held until the card turns.",
     "A quiz question! Pick the answer with Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03); key in a number digit by digit, each with its group's key: 1-3\u00a0Answer\u00a01, 4-6\u00a0Answer\u00a02, 7-9\u00a0Answer\u00a03, 0\u00a0Answer\u00a04. A right answer lets you throw.",
     "The charge fills while a question waits, striking out wrong answers; a number question shows its whole number once the charge is full. When only the right answer is left, or the number shows, any key answers it right: press one of Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03) and throw.",
     "Right answers give you a throw. After a wrong one, wait for the next question.",
     "Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03) answers the question: keep the key that finishes it held until the card turns. Charge full and the number shown? Then any one key finishes it. If not, key the number one digit at a time, each with its group's key: 1-3\u00a0Answer\u00a01, 4-6\u00a0Answer\u00a02, 7-9\u00a0Answer\u00a03, 0\u00a0Answer\u00a04.",
     "On card 14 a troublemaker comes; a small white diamond shows which way (the teal arrow at the top points home). Behind you? Turn: hold Kick (G / pad\u00a05) a moment, then, still holding it, tap the arrow away from where you face twice.",
     "The next card brings a troublemaker. Dash kick it: run at it (tap the arrow twice and keep it held), then tap Kick (G / pad\u00a05) twice as fast as you can. Out of life? The practice ends on the title; choose Tutorial there to start again from card 1.",
     "Here comes one! Dash kick it down, then walk up to its food, face it and slide into it: tap ↓ twice and keep it held.",
     "Your life gauge is at the top right. Food heals you.",
     "The power gauge fills up as you fight.",
     "Afterburner: hold ↑ to jump, let it go and, still in the air, tap forward (the way you face) twice and hold it; then hold Kick (G / pad\u00a05) too, and hold ↑ again to stay up. Keep all three held until the card turns (a few seconds), then let go: the flame burns your life (if it runs low, let go early: what you did still counts).",
     "With a full power gauge you can unleash a power special.",
     "Power special: hold the arrow pointing behind you (away from where you face) and, still holding it, answer a question right with Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03)! If a full charge shows a number, one key answers it. Missed? Try again on the next question.",
     "Press ↓ to crouch. Not at home, though (where the arrow at the top points): crouching there ends the practice.",
     "Slide: tap ↓ twice and keep it held.",
     "Crawl: roll backward (tap away from where you face twice), then hold ↓. Keep it held to stay low: that turns the next card too.",
     "Keep ↓ held and stay low on the ground for a moment.",
     "Low moves slip under high attacks. If your item lies somewhere (the orange arrow at the bottom points to it), walk onto it and hold ↓ to pick it up.",
     "Put your item down: hold ↓ to crouch and tap Kick (G / pad\u00a05) twice; keep ↓ held until the card turns. If your hand is empty (your item lies on the street), follow the orange arrow at the bottom to it and hold ↓ on it first.",
     "Walk onto your item and hold ↓ until it is in your hand. Keeping ↓ held, tap Kick (G / pad\u00a05) twice and hold it to change the item.",
     "Leave your item lying and walk away from it with ←\u00a0or\u00a0→ until the card turns!",
     "A thrown item stays where it lands.",
     "The arrow at the bottom shows where it is.",
     "Without your item you fight with bare hands.",
     "You can call it back from anywhere: hold ↓ and tap Kick (G / pad\u00a05) twice and hold it (card 36 practises it).",
     "Coins! A coin worth ten falls to your right and lies low by the fence, behind the pickets, for about 6 seconds; then it sinks and a new one falls. Stand still and watch for one to land; then hold → half a second and at once hold\u00a0↓: crouching stops you on the coin and picks it up. Missed? Tap → or ← toward it and hold ↓ again. Crouching at home (where the top arrow points) ends the practice.",
     "Bank the coins at the green coin bank by the fence: it stands where the top arrow (it points home) points → and reads about 1030. Walk ← if the arrow points → and reads less, or points ← and reads under 280, or is gone (you are home); otherwise walk\u00a0→. Stand right beside the bank (not on it), facing it, and hold ↓ until the coins fly in (walking never turns you: if it is behind you, walk past it).",
     "Banked coins buy new clothes on the outfit screen. If your item still lies far away, the next card turns by itself.",
     "Leave your item far away once more.",
     "Call it back: hold ↓ to crouch, tap Kick (G / pad\u00a05) twice and hold it; keep both held until it returns.",
     "The arrow at the top points to your home.",
     "Run home at the end of a stage to clear it.",
     "Keep an eye on the clock at the bottom.",
     "The top gauge shows how far the stage has come.",
     "When it is full, the next wave begins.",
     "Big troublemakers need many hits.",
     "Keep answering questions to keep your throws coming.",
     "Link moves together for big combos.",
     "Combo: roll backward (tap away from where you face twice and keep it held), then at once hold ↑ and Kick (G / pad\u00a05) together; keep all three held until the card turns, then let go: the flame burns your life.",
     "Lie down: roll backward (tap away from where you face twice), then at once tap ↓ twice as fast as you can and keep it held until the card turns.",
     "You are ready! Have fun and study hard!",
     "That is the whole lesson. It starts again from the beginning."},
    {nullptr,
     "欢迎来到练习街！点击这里或按开始（Enter／手柄7）。之后的卡片上再按开始，就会离开练习街。",
     "每张卡片教你一个动作。有靴子标记的卡片用滑步低踢翻\u2060页：同时按踢击（G／手柄5）和↓！",
     "用← →移动，连\u2060按两次冲刺。↑跳跃，↓蹲下。",
     "冲刺踢：踢击（G／手柄5）要在奔跑中（连\u2060按两次→并\u2060按\u2060住）尽快连\u2060按两次！只踢出普通的一脚，就是第二下踢击按得太\u2060慢\u2060了。道具掉了的话，走到它上面按\u2060住\u2060↓，直到它回到手中。",
     "使用道具：连\u2060按两次道具（空格／手柄6）并\u2060按\u2060住，同时按\u2060住\u2060↑或↓瞄准；两个键一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060页。",
     "空中练习！先冲刺：按\u2060住\u2060↑跳起，松开后趁还在空中连\u2060按两次←或→。然后再按\u2060住\u2060↑，同时连\u2060按两次道具（空格／手柄6）并\u2060按\u2060住；松\u2060开\u2060↑，连\u2060按两次←或→并\u2060按\u2060住来\u2060瞄\u2060准，再按\u2060住\u2060↑。三\u2060个\u2060键一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060页。",
     "边使用道具边空中冲刺：按\u2060住\u2060↑\u2060跳\u2060起，↑不要松开。道具（空格／手柄6）连\u2060按两次并\u2060按\u2060住；然后松\u2060开\u2060↑，连\u2060按两次←\u2060或\u2060→并\u2060按\u2060住，再按\u2060住\u2060↑。三\u2060个\u2060键一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060页。",
     "出题了！回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）用来作答。数字逐位输入：1\u2060～\u20603\u2060按\u2060回\u2060答\u20601，4\u2060～\u20606\u2060按\u2060回\u2060答\u20602，7\u2060～\u20609\u2060按\u2060回\u2060答\u20603，0\u2060按\u2060回\u2060答\u20604。答\u2060对\u2060就\u2060能\u2060投\u2060掷。",
     "等待题目时蓄力会增加，错误答案会逐个消失；数字题蓄满时会显示出答案的数字。只剩正确答案或显示出数字时，按哪个键都算答对。回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）按一个，然后投掷。",
     "答对才能投掷。答错了就\u2060等\u2060下\u2060一\u2060题。",
     "回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）用\u2060来回答问题，完成答案的那一键一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060页。蓄满后已经显\u2060示\u2060出数字的话，随便按一个键就\u2060答\u2060完\u2060了；否则从最高位起逐位输入：1\u2060～\u20603\u2060按\u2060回\u2060答\u20601，4\u2060～\u20606\u2060按\u2060回\u2060答\u20602，7\u2060～\u20609\u2060按\u2060回\u2060答\u20603，0\u2060按\u2060回\u2060答\u20604。",
     "第14张卡片时，捣乱者会从街道的某一边出现，小小的白色菱形会指出它在哪一边（上方的青绿色箭头指的是家）。它在背\u2060后\u2060的\u2060话，先按住踢击（G／手柄5）一会儿，不要松开，再朝背后连\u2060按两次方向键转身。",
     "下一张卡片，捣乱者就会出现。用冲刺踢打\u2060倒\u2060它：朝它连\u2060按两次方向键并\u2060按\u2060住来奔跑，然后尽快连\u2060按两次踢击（G／手柄5）。生\u2060命\u2060耗\u2060尽的话，练习结束，回到标题画面；在那里再选教程，就从第1张卡片开始。",
     "捣乱者来了！用冲刺踢打倒它，再走近它掉的食物，面向食物滑铲过去吃掉（连\u2060按两次↓并\u2060按\u2060住）。",
     "右上方是生命槽。吃食物可以恢复。",
     "战斗时能量槽会逐\u2060渐\u2060积\u2060满。",
     "加力冲刺：按\u2060住\u2060↑跳起，松开后趁还在空中连\u2060按两次前方向（面朝的方向）并\u2060按\u2060住；接着按住踢击（G／手柄5），再按\u2060住\u2060↑留在空中。三\u2060个\u2060键一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060页，然后松开：火焰会消耗生命（生命太低就先松开，已做的仍然算数）。",
     "能量槽满了就能使出能\u2060量\u2060必\u2060杀\u2060技。",
     "能量必杀技：按住背后的方向键（与面朝的方向相反），按着它用回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）答对一道题！蓄满显示出数字时，按\u2060一\u2060个\u2060键\u2060就\u2060答\u2060完。没成功就在\u2060下\u2060一\u2060题\u2060再\u2060试。",
     "按↓蹲下。但不要在家（上方箭头所指的地方）蹲下：那会结束练习。",
     "滑铲：连\u2060按两次↓并\u2060按\u2060住。",
     "匍匐：先向后翻滚（朝\u2060背\u2060后连\u2060按两次），然后按\u2060住\u2060↓。一\u2060直\u2060按\u2060住\u2060↓\u2060趴\u2060着，下\u2060一\u2060张\u2060卡\u2060片也会跟着翻\u2060过\u2060去。",
     "按\u2060住\u2060↓，在地面上趴\u2060一\u2060会\u2060儿。",
     "低姿态动作可以躲过高\u2060处\u2060的\u2060攻\u2060击。道具掉在地上的话（下方的橙色箭头指向它），走到它上面按\u2060住\u2060↓捡起来。",
     "放下道具：按\u2060住\u2060↓蹲下，连\u2060按两次踢击（G／手柄5）；一\u2060直\u2060按\u2060住↓，直\u2060到\u2060卡\u2060片\u2060翻\u2060页。手里没有道具（掉在街上）\u2060的\u2060话，先跟着下方的橙色箭头走到道\u2060具\u2060上，按\u2060住\u2060↓\u2060捡\u2060起\u2060来。",
     "走到道具上按\u2060住\u2060↓蹲下，等它回到手中；↓不要松开，再连\u2060按两次踢击（G／手柄5）并\u2060按\u2060住来更换道具。",
     "把道具留在地上，用← →一直走远，直\u2060到\u2060卡\u2060片\u2060翻\u2060页！",
     "扔出的道具会留在落\u2060地\u2060的\u2060地\u2060方。",
     "下方的箭头显示道\u2060具\u2060的\u2060位\u2060置。",
     "没有道具时就赤\u2060手\u2060空\u2060拳\u2060战\u2060斗。",
     "在哪里都能把它召回：按\u2060住\u2060↓，连\u2060按两次踢击（G／手柄5）并\u2060按\u2060住（第36张卡片练习）。",
     "金币！值十枚的金币落在你的右边，停在栅栏旁的低处（栅栏后面）约6秒，然后沉下去，再落下一枚新的。站着别动，看\u2060着一枚落地；然后按住→半秒，紧接着按\u2060住\u2060↓：蹲下会让你停在金币上并捡\u2060起\u2060它。没捡到？朝它轻按一下→或←，再按\u2060住\u2060↓。在家里（上方箭头指的地方）蹲下会结束练习。",
     "存金币：绿色的金币银行在栅栏旁，就在上方箭头（指向家）指向→、数字约为1030的地方。箭头指向→且小于1030、指向←且小于280，或者箭头不见了（你\u2060在\u2060家）时，往\u2060←\u2060走；其他情况往\u2060→\u2060走。站在银行紧旁边（不是上面）面\u2060向\u2060它，按\u2060住\u2060↓直到金币飞进去（走路不会转身：银行在背后的话，就走过它）。",
     "存下的金币可以在换装画面买新衣服。道具还留在远\u2060处\u2060的\u2060话，下一张卡片会自己翻\u2060过\u2060去。",
     "再一次把道具远远地留\u2060在\u2060地\u2060上。",
     "召回：按\u2060住\u2060↓蹲下，连\u2060按两次踢击（G／手柄5）并\u2060按\u2060住；两个键都按住，直到道具回来。",
     "上方的箭头指向你的家。",
     "关卡结束时跑回家就\u2060能\u2060过\u2060关。",
     "留意画面下方的时钟。",
     "上方的槽显示关\u2060卡\u2060的\u2060进\u2060度。",
     "槽满了，下一波就\u2060会\u2060开\u2060始。",
     "大个子捣乱者要\u2060多\u2060打\u2060几\u2060下。",
     "不断答题，才\u2060能\u2060不\u2060断\u2060投\u2060掷。",
     "把动作连起来打\u2060出\u2060大\u2060连\u2060击。",
     "连击：向后翻滚（朝背后连\u2060按两次并\u2060按\u2060住），立刻同时按\u2060住\u2060↑\u2060和踢击（G／手柄5）；三\u2060个\u2060键一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060页，然后松开：火焰会消\u2060耗\u2060生\u2060命。",
     "躺下：向后翻滚（朝背后连\u2060按两次），立刻尽快连\u2060按两次↓并一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060页。",
     "准备好了！开心玩，认真学！",
     "课程到此结束，将\u2060从\u2060头\u2060再\u2060来\u2060一\u2060遍。"},
    {nullptr,
     "歡迎來到練習街！點擊這裡或按開始（Enter／手把7）。之後的卡片上再按開始，就會離開練習街。",
     "每張卡片教你一個動作。有靴子標記的卡片用滑步低踢翻\u2060頁：同時按踢擊（G／手把5）和↓！",
     "用← →移動，連\u2060按兩次衝刺。↑跳躍，↓蹲下。",
     "衝刺踢：踢擊（G／手把5）要在奔跑中（連\u2060按兩次→並\u2060按\u2060住）盡快連\u2060按兩次！只踢出普通的一腳，就是第二下踢擊按得太\u2060慢\u2060了。道具掉了的話，走到它上面按\u2060住\u2060↓，直到它回到手中。",
     "使用道具：連\u2060按兩次道具（空白鍵／手把6）並\u2060按\u2060住，同時按\u2060住\u2060↑或↓瞄準；兩個鍵一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁。",
     "空中練習！先衝刺：按\u2060住\u2060↑跳起，鬆開後趁還在空中連\u2060按兩次←或→。然後再按\u2060住\u2060↑，同時連\u2060按兩次道具（空白鍵／手把6）並\u2060按\u2060住；鬆\u2060開\u2060↑，連\u2060按兩次←或→並\u2060按\u2060住來\u2060瞄\u2060準，再按\u2060住\u2060↑。三\u2060個\u2060鍵一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁。",
     "邊使用道具邊空中衝刺：按\u2060住\u2060↑\u2060跳\u2060起，↑不要鬆開。道具（空白鍵／手把6）連\u2060按兩次並\u2060按\u2060住；然後鬆\u2060開\u2060↑，連\u2060按兩次←\u2060或\u2060→並\u2060按\u2060住，再按\u2060住\u2060↑。三\u2060個\u2060鍵一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁。",
     "出題了！回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）用來作答。數字逐位輸入：1\u2060～\u20603\u2060按\u2060回\u2060答\u20601，4\u2060～\u20606\u2060按\u2060回\u2060答\u20602，7\u2060～\u20609\u2060按\u2060回\u2060答\u20603，0\u2060按\u2060回\u2060答\u20604。答\u2060對\u2060就\u2060能\u2060投\u2060擲。",
     "等待題目時蓄力會增加，錯誤答案會逐個消失；數字題蓄滿時會顯示出答案的數字。只剩正確答案或顯示出數字時，按哪個鍵都算答對。回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）按一個，然後投擲。",
     "答對才能投擲。答錯了就\u2060等\u2060下\u2060一\u2060題。",
     "回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）用\u2060來回答問題，完成答案的那一鍵一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁。蓄滿後已經顯\u2060示\u2060出數字的話，隨便按一個鍵就\u2060答\u2060完\u2060了；否則從最高位起逐位輸入：1\u2060～\u20603\u2060按\u2060回\u2060答\u20601，4\u2060～\u20606\u2060按\u2060回\u2060答\u20602，7\u2060～\u20609\u2060按\u2060回\u2060答\u20603，0\u2060按\u2060回\u2060答\u20604。",
     "第14張卡片時，搗亂者會從街道的某一邊出現，小小的白色菱形會指出它在哪一邊（上方的青綠色箭頭指的是家）。它在背\u2060後\u2060的\u2060話，先按住踢擊（G／手把5）一會兒，不要鬆開，再朝背後連\u2060按兩次方向鍵轉身。",
     "下一張卡片，搗亂者就會出現。用衝刺踢打\u2060倒\u2060它：朝它連\u2060按兩次方向鍵並\u2060按\u2060住來奔跑，然後盡快連\u2060按兩次踢擊（G／手把5）。生\u2060命\u2060耗\u2060盡的話，練習結束，回到標題畫面；在那裡再選教學，就從第1張卡片開始。",
     "搗亂者來了！用衝刺踢打倒它，再走近它掉的食物，面向食物滑鏟過去吃掉（連\u2060按兩次↓並\u2060按\u2060住）。",
     "右上方是生命槽。吃食物可以恢復。",
     "戰鬥時能量槽會逐\u2060漸\u2060積\u2060滿。",
     "加力衝刺：按\u2060住\u2060↑跳起，鬆開後趁還在空中連\u2060按兩次前方向（面朝的方向）並\u2060按\u2060住；接著按住踢擊（G／手把5），再按\u2060住\u2060↑留在空中。三\u2060個\u2060鍵一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁，然後鬆開：火焰會消耗生命（生命太低就先鬆開，已做的仍然算數）。",
     "能量槽滿了就能使出能\u2060量\u2060必\u2060殺\u2060技。",
     "能量必殺\u2060技：按住背後的方向鍵（與面朝的方向相反），按著它用回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）答對一道題！蓄滿顯示出數字時，按\u2060一\u2060個\u2060鍵\u2060就\u2060答\u2060完。沒成功就在\u2060下\u2060一\u2060題\u2060再\u2060試。",
     "按↓蹲下。但不要在家（上方箭頭所指的地方）蹲下：那會結束練習。",
     "滑鏟：連\u2060按兩次↓並\u2060按\u2060住。",
     "匍匐：先向後翻滾（朝\u2060背\u2060後連\u2060按兩次），然後按\u2060住\u2060↓。一\u2060直\u2060按\u2060住\u2060↓\u2060趴\u2060著，下\u2060一\u2060張\u2060卡\u2060片也會跟著翻\u2060過\u2060去。",
     "按\u2060住\u2060↓，在地面上趴\u2060一\u2060會\u2060兒。",
     "低姿態動作可以躲過高\u2060處\u2060的\u2060攻\u2060擊。道具掉在地上的話（下方的橙色箭頭指向它），走到它上面按\u2060住\u2060↓撿起來。",
     "放下道具：按\u2060住\u2060↓蹲下，連\u2060按兩次踢擊（G／手把5）；一\u2060直\u2060按\u2060住↓，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁。手裡沒有道具（掉在街上）\u2060的\u2060話，先跟著下方的橙色箭頭走到道\u2060具\u2060上，按\u2060住\u2060↓\u2060撿\u2060起\u2060來。",
     "走到道具上按\u2060住\u2060↓蹲下，等它回到手中；↓不要鬆開，再連\u2060按兩次踢擊（G／手把5）並\u2060按\u2060住來更換道具。",
     "把道具留在地上，用← →一直走遠，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁！",
     "扔出的道具會留在落\u2060地\u2060的\u2060地\u2060方。",
     "下方的箭頭顯示道\u2060具\u2060的\u2060位\u2060置。",
     "沒有道具時就赤\u2060手\u2060空\u2060拳\u2060戰\u2060鬥。",
     "在哪裡都能把它召回：按\u2060住\u2060↓，連\u2060按兩次踢擊（G／手把5）並\u2060按\u2060住（第36張卡片練習）。",
     "金幣！值十枚的金幣落在你的右邊，停在柵欄旁的低處（柵欄後面）約6秒，然後沉下去，再落下一枚新的。站著別動，看\u2060著一枚落地；然後按住→半秒，緊接著按\u2060住\u2060↓：蹲下會讓你停在金幣上並撿\u2060起\u2060它。沒撿到？朝它輕按一下→或←，再按\u2060住\u2060↓。在家裡（上方箭頭指的地方）蹲下會結束練習。",
     "存金幣：綠色的金幣銀行在柵欄旁，就在上方箭頭（指向家）指向→、數字約為1030的地方。箭頭指向→且小於1030、指向←且小於280，或者箭頭不見了（你\u2060在\u2060家）時，往\u2060←\u2060走；其他情況往\u2060→\u2060走。站在銀行緊旁邊（不是上面）面\u2060向\u2060它，按\u2060住\u2060↓直到金幣飛進去（走路不會轉身：銀行在背後的話，就走過它）。",
     "存下的金幣可以在換裝畫面買新衣服。道具還留在遠\u2060處\u2060的\u2060話，下一張卡片會自己翻\u2060過\u2060去。",
     "再一次把道具遠遠地留\u2060在\u2060地\u2060上。",
     "召回：按\u2060住\u2060↓蹲下，連\u2060按兩次踢擊（G／手把5）並\u2060按\u2060住；兩個鍵都按住，直到道具回來。",
     "上方的箭頭指向你的家。",
     "關卡結束時跑回家就\u2060能\u2060過\u2060關。",
     "留意畫面下方的時鐘。",
     "上方的槽顯示關\u2060卡\u2060的\u2060進\u2060度。",
     "槽滿了，下一波就\u2060會\u2060開\u2060始。",
     "大個子搗亂者要\u2060多\u2060打\u2060幾\u2060下。",
     "不斷答題，才\u2060能\u2060不\u2060斷\u2060投\u2060擲。",
     "把動作連起來打\u2060出\u2060大\u2060連\u2060擊。",
     "連擊：向後翻滾（朝背後連\u2060按兩次並\u2060按\u2060住），立刻同時按\u2060住\u2060↑\u2060和踢擊（G／手把5）；三\u2060個\u2060鍵一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁，然後鬆開：火焰會消\u2060耗\u2060生\u2060命。",
     "躺下：向後翻滾（朝背後連\u2060按兩次），立刻盡快連\u2060按兩次↓並一\u2060直\u2060按\u2060住，直\u2060到\u2060卡\u2060片\u2060翻\u2060頁。",
     "準備好了！開心玩，認真學！",
     "課程到此結束，將\u2060從\u2060頭\u2060再\u2060來\u2060一\u2060遍。"},
};

// The tutorial steps that are read-and-kick cards (the kick icon shows on them).
bool IsCardStep(int step) {
  static const int cards[] = {2, 3, 10, 12, 13, 15, 16, 18, 24, 28, 29, 30, 31, 34, 37, 38, 39, 40, 41, 42, 43, 44, 47};
  for (int c : cards)
    if (c == step) return true;
  return false;
}

// The input that turns a card, in two lines at the card's foot: what to do,
// then the input with its key icons as the lesson's input display shows them
// and its default key and pad button. The read-and-kick cards turn on the low
// sliding kick, the welcome card on Start. The low sliding kick is Kick and
// Down pressed together: Down counts from a few ticks before Kick to the end of
// the kick's wind-up, which a person's "Kick, then Down" misses, and Down held
// long before Kick only crouches; so the words say "together", show the two
// icons joined by a plus, and never say to hold Down.
const char* const kKickHintDo[4] = {"スライディングキックで次へ", "Turn the card with a low sliding kick", "滑步低踢翻\u2060页", "滑步低踢翻\u2060頁"};
const char* const kKickHintInput[4] = {"キック（G／パッド5）と↓を同時に", "Kick (G / pad\u00a05) and ↓ together",
                                       "踢击（G／手柄5）和↓同时按", "踢擊（G／手把5）和↓同時按"};
const char* const kStartHintDo[4] = {"スタートで次へ", "Press Start to go on", "按开始继续", "按開始繼續"};
const char* const kStartHintInput[4] = {"スタート（Enter／パッド7）", "Start (Enter / pad\u00a07)", "开始（Enter／手柄7）",
                                        "開始（Enter／手把7）"};
constexpr int kDownKeyIcon = 1;  // the key icons of the lesson's input display
constexpr int kKickKeyIcon = 9;
constexpr int kPadStartButton = 0;  // the on-screen pad's start button

const char* const kSlotNames[4][11] = {
    {"上", "下", "左", "右", "回答1", "回答2", "回答3", "回答4", "スタート", "アイテム", "キック"},
    {"Up", "Down", "Left", "Right", "Answer 1", "Answer 2", "Answer 3", "Answer 4", "Start", "Item", "Kick"},
    {"上", "下", "左", "右", "回答1", "回答2", "回答3", "回答4", "开始", "道具", "踢击"},
    {"上", "下", "左", "右", "回答1", "回答2", "回答3", "回答4", "開始", "道具", "踢擊"},
};
const char* const kBack[4] = {"もどる", "Back", "返回", "返回"};

const char* const kResultTitle[4] = {"ステージ結果", "Stage Results", "关卡结算", "關卡結算"};
// The tally's rows (screen y of their digits) and what each row counts.
constexpr int kResultRowCount = 8;
constexpr double kResultRowY[kResultRowCount] = {293, 417, 540, 595, 671, 736, 810, 910};
const char* const kResultRows[4][kResultRowCount] = {
    {"", "スコア", "コイン", "スコア÷10", "倒した人形", "周回", "倍率", "ごほうび"},
    {"", "Score", "Coins", "Score ÷ 10", "Dolls down", "Laps", "Multiplier", "Award"},
    {"", "得分", "金币", "得分÷10", "撞倒人偶", "圈数", "倍率", "奖金"},
    {"", "得分", "金幣", "得分÷10", "撞倒人偶", "圈數", "倍率", "獎金"},
};
const char* const kScoreBonus[4] = {"スコアボーナス", "Score bonus", "得分奖励", "得分獎勵"};
const char* const kScorePenalty[4] = {"スコアペナルティ", "Score penalty", "得分扣减", "得分扣減"};

// Gauge labels. The Chinese bonus and penalty labels are shared by both
// scripts, and the Japanese quiz label also serves Traditional Chinese, so
// those words are ones that read the same in both.
enum LabelSet { kLabelJp = 0, kLabelEn = 1, kLabelKt = 2 };
const char* const kGaugeBonus[3] = {"ボーナス", "Bonus", "加分"};
const char* const kGaugePenalty[3] = {"ペナルティ", "Penalty", "扣分"};
const char* const kQuizHead[3] = {"問題", "QUIZ", "题目"};
const char* const kQuizRight[3] = {"正解", "Right", "正确"};
const char* const kQuizAsked[3] = {"出題", "Asked", "出题"};
int LabelFont(int set) { return set == kLabelKt ? kSc : set == kLabelEn ? kEn : kJp; }

// ---- painters ----

// The key icon k of the lesson's input display, size px square, top-left at (x, y).
void PutKeyIcon(cairo_t* cr, int k, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, size / 60, size / 60);
  PaintKeyIcon(cr, 0, k, 60, 60);
  cairo_restore(cr);
}

// The on-screen pad's start button, size px square, top-left at (x, y).
void PutStartIcon(cairo_t* cr, double x, double y, double size) {
  cairo_save(cr);
  cairo_translate(cr, x, y - size * 0.15);
  cairo_scale(cr, size / 80, size / 80);
  PaintPadExtra(cr, 0, kPadStartButton, 80, 80);
  cairo_restore(cr);
}

// The card's words as its panel lays them out: the hint's two lines take the
// card's foot; the words fill what is above, in the largest size (26 at most)
// at which they fit with every input's name and keys on one line, in Chinese
// and Japanese broken between phrases if any size lets them, else between
// words, else wherever the rules allow. Where a key list would then leave a
// short line before it in mid-sentence, or the last line would be short, a
// size or three smaller that brings the words up beside them reads better.
// In Chinese and Japanese that is the largest size at which they read
// evenly, with the phrases whole if they may be at that size, else broken
// between words.
constexpr double kShortLineShare = 0.75;
TextLayout CardWords(int lang, int step) {
  const bool hinted = IsCardStep(step) || step == 1;
  const double hintTop = kCardH - 70;
  const double textBottom = hinted ? hintTop - 4 : kCardH - 18;
  constexpr double kLargest = 26, kSmallest = 14;
  const auto layoutAt = [&](double size, Breaks breaks) {
    return TextLayout({lang, size, true}, kTutorial[lang][step], kCardW - 92, breaks);
  };
  const auto fits = [&](const TextLayout& layout) {
    const double size = layout.font().size;
    const double last = 48 + size + (layout.LineCount() - 1) * size * 1.35;
    return last + size * 0.3 <= textBottom && layout.Fits() && layout.KeysWhole();
  };
  const auto even = [](const TextLayout& layout) {
    return !layout.ShortLineBeforeKeys(kShortLineShare) && !layout.ShortLastLine();
  };
  const double first = lang == kEn ? kLargest - 1 : kLargest;
  // the largest size at which the words fit broken so (0: none), and its layout
  std::optional<TextLayout> best;
  const auto largestFitting = [&](Breaks breaks) {
    for (double size = first; size >= kSmallest; size -= 1) {
      TextLayout layout = layoutAt(size, breaks);
      if (fits(layout)) {
        best.emplace(std::move(layout));
        return size;
      }
    }
    return 0.0;
  };
  Breaks breaks = Breaks::kBetweenPhrases;
  double largest = largestFitting(breaks);
  while (largest == 0 && breaks != Breaks::kAnywhere) {
    breaks = breaks == Breaks::kBetweenPhrases ? Breaks::kBetweenWords : Breaks::kAnywhere;
    largest = largestFitting(breaks);
  }
  if (!best) return layoutAt(kSmallest, Breaks::kAnywhere);  // nothing fits: the smallest
  if (even(*best)) return std::move(*best);
  if (!BreaksByWords(lang) || breaks != Breaks::kBetweenPhrases) {
    for (double size = largest - 1; size >= std::max(kSmallest, largest - kEvenLinesShrink); size -= 1) {
      TextLayout smaller = layoutAt(size, breaks);
      if (fits(smaller) && even(smaller)) return smaller;
    }
    return std::move(*best);
  }
  // Chinese and Japanese: the largest size at which the lines read evenly,
  // with the phrases whole if they may be at that size, else the words
  TextLayout phrases = std::move(*best);
  const double words = largestFitting(Breaks::kBetweenWords);
  best.emplace(std::move(phrases));
  for (double size = words; size >= kSmallest; size -= 1) {
    for (Breaks b : {Breaks::kBetweenPhrases, Breaks::kBetweenWords}) {
      if (b == Breaks::kBetweenPhrases && size >= largest) continue;
      TextLayout smaller = layoutAt(size, b);
      if (fits(smaller) && even(smaller)) return smaller;
    }
  }
  return std::move(*best);
}

// The hint's lines at the card's foot, left of the kick icon: what to do,
// then the input right of its key icons.
constexpr double kHintLeft = 22, kHintRight = kCardW - 70, kHintIcon = 30;
constexpr double kHintPlus = 14;  // the plus between the kick and Down icons
double HintInputLeft(bool card) { return kHintLeft + (card ? 2 * kHintIcon + kHintPlus + 6 : kHintIcon + 6); }
TextLayout HintWhat(int lang, bool card) {
  return FitText(lang, card ? kKickHintDo[lang] : kStartHintDo[lang], 18, kHintRight - kHintLeft);
}
TextLayout HintInput(int lang, bool card) {
  return FitText(lang, card ? kKickHintInput[lang] : kStartHintInput[lang], 17, kHintRight - HintInputLeft(card));
}

void PaintTutorialPanel(cairo_t* cr, int lang, int step, double w, double h) {
  bool card = IsCardStep(step);
  Card(cr, 6, 6, w - 12, h - 12, card ? kBlue : kOrange, 0);
  if (step < 1 || step > 48) return;  // panels 0 and 49 are never shown
  char num[8];
  std::snprintf(num, sizeof num, "%d", step);
  RoundButton(cr, 34, 34, 22, card ? kBlue : kOrange);
  OutlinedText(cr, num, 34, 35, 22, kWhite, 4);
  const bool hinted = card || step == 1;
  const double hintTop = h - 70;
  const TextLayout words = CardWords(lang, step);
  const double size = words.font().size;
  words.Draw(cr, 66, 48 + size, size * 1.35, 0, kInk);
  if (hinted) {
    // The kick icon bobs over the lower right corner; the hint sits left of it:
    // what to do, then the input's icons and its key and pad button.
    const double left = kHintLeft, right = kHintRight, icon = kHintIcon;
    cairo_move_to(cr, left, hintTop);
    cairo_line_to(cr, right, hintTop);
    SetColour(cr, kGrey, 0.6);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    HintWhat(lang, card).Draw(cr, left, hintTop + 24, 0, 0, kDark);
    const double iconY = h - 12 - icon;
    if (card) {
      // Kick + Down: the two keys pressed together.
      PutKeyIcon(cr, kKickKeyIcon, left, iconY, icon);
      OutlinedText(cr, "+", left + icon + kHintPlus / 2, iconY + icon / 2, 20, kDark, 0);
      PutKeyIcon(cr, kDownKeyIcon, left + icon + kHintPlus, iconY, icon);
    } else {
      PutStartIcon(cr, left, iconY, icon);
    }
    HintInput(lang, card).Draw(cr, HintInputLeft(card), h - 20, 0, 0, kDark);
  }
}

void PaintKeyConfig(cairo_t* cr, int lang, int, double w, double h) {
  // the pad's body
  RoundRect(cr, 60, 60, w - 120, h - 80, 130);
  FillInk(cr, Rgb{0.84, 0.88, 0.95}, 6);
  // The slots' spots (box, slot) as the screen's click map lays them out, and
  // where the game writes the slot's key name over it (its pad name 34 px
  // lower), both as top left corners of the name pictures.
  struct Spot { double x1, y1, x2, y2; int slot; double nameX, nameY; };
  static const Spot spots[11] = {
      {110, 10, 290, 90, 10, 175, 26},   {510, 10, 690, 90, 9, 575, 26},    {150, 100, 250, 200, 0, 175, 126},
      {100, 200, 200, 300, 2, 125, 226}, {200, 200, 300, 300, 3, 225, 226}, {150, 300, 250, 400, 1, 175, 326},
      {330, 210, 470, 290, 8, 375, 226}, {550, 100, 650, 200, 4, 575, 126}, {500, 200, 600, 300, 5, 525, 226},
      {600, 200, 700, 300, 6, 625, 226}, {550, 300, 650, 400, 7, 575, 326}};
  constexpr double kInset = 4;       // a cell inside its spot, so the waiting frame rings it
  constexpr double kLabelRoom = 20;  // height a slot label needs above the key name
  for (const Spot& s : spots) {
    double x = s.x1 + kInset, y = s.y1 + kInset, bw = s.x2 - s.x1 - 2 * kInset, bh = s.y2 - s.y1 - 2 * kInset;
    // A spot that leaves less room above its key name (Start, Item, Kick)
    // has its cell reach 2 px above the spot, so the waiting frame runs just
    // inside its top border, and its name fills the band between the frame
    // and the key name: every slot's name sits over its key name and inside
    // the frame.
    const bool shortSpot = s.nameY - y < kLabelRoom;
    if (shortSpot) {
      bh += kInset + 2;
      y = s.y1 - 2;
    }
    RoundRect(cr, x, y, bw, bh, 18);
    Rgb c = s.slot >= 4 && s.slot <= 7 ? kButtonColours[s.slot - 4] : s.slot == 9 ? kOrange : s.slot == 10 ? kPurple
                                                                                              : kDark;
    // the game writes each slot's key and pad names in cream over its cell,
    // so the cells are deep shades of their colours
    FillInk(cr, s.slot < 4 || s.slot == 8 ? c : Darker(c, 0.55), 3);
    // The slot's name over its key name, starting past the rounded corner so
    // the border stays clear of it; the marker left of the key name.
    FitText(lang, kSlotNames[lang][s.slot], 13, bw - 26).Draw(cr, x + 13, shortSpot ? s.nameY - 1.5 : y + 17, 0, 0,
                                                             kWhite);
    const double mx = (x + s.nameX) / 2, my = s.nameY + 12;
    if (s.slot < 4) {
      static const double ang[4] = {-M_PI / 2, M_PI / 2, M_PI, 0};
      BlockArrow(cr, mx - 7 * std::cos(ang[s.slot]), my - 7 * std::sin(ang[s.slot]), 14, 5, 11, ang[s.slot]);
      FillInk(cr, kWhite, 1.2);
    } else if (s.slot == 8) {
      // Start: the light play sign of the pad's start button, as light on
      // its dark cell as the other cells' markers are on theirs
      cairo_new_path(cr);
      cairo_move_to(cr, mx - 6, my - 8);
      cairo_line_to(cr, mx + 9, my);
      cairo_line_to(cr, mx - 6, my + 8);
      cairo_close_path(cr);
      FillInk(cr, kWhite, 1.5);
    } else {
      Circle(cr, mx, my, 7);
      FillInk(cr, c, 1.5);
    }
  }
  // the top-left cell leaves the screen
  RoundRect(cr, 8, 8, 84, 84, 16);
  FillInk(cr, kCoral, 3);
  BlockArrow(cr, 66, 38, 40, 10, 26, M_PI);
  FillInk(cr, kWhite, 2);
  FitText(lang, kBack[lang], 18, 76).Draw(cr, 50, 80, 0, 1, kWhite, 3);
  (void)h;
}

// variant = label set * 10 + kind (0 bonus, 1 penalty, 2 quiz panel). The
// HUD shows label entry 0 ("gauge_m") while the loadout's percentage cuts the
// score (0 or more) and entry 1 ("gauge_p") while it raises it.
// The HUD draws its counters over these on a curve that sinks toward the
// screen's edges, so the spots below are where the digits actually land:
// the loadout percentage sits in the pill's left half (pill x 27-97, y 34-82),
// the right and asked counts at panel (16-86, 171-223) and (34-104, 230-283),
// the big right percentage at panel (117-293, 42-143) in English and
// (159-335, 99-237) otherwise.
void PaintGaugeLabel(cairo_t* cr, int variant, int, double w, double h) {
  int set = variant / 10, kind = variant % 10, font = LabelFont(set);
  if (kind < 2) {
    // a body behind the digits, the word on a tab above them; the tab as
    // wide as its word, so that in English (where the big percentage stands
    // higher) it ends short of the percentage's digits at their largest swell
    const char* text = kind == 0 ? kGaugeBonus[set] : kGaugePenalty[set];
    const Rgb colour = kind == 0 ? kGreen : kCoral;
    RoundRect(cr, 14, 30, 98, 56, 22);
    FillInk(cr, colour, 4, 0.85);
    const TextLayout word = FitText(font, text, 20, 110);
    const double tabW = std::max(98.0, word.Width() + 24);
    RoundRect(cr, 18, 4, tabW, 28, 12);
    FillInk(cr, colour, 3);
    word.Draw(cr, 18 + tabW / 2, 25, 0, 1, kWhite, 4);
    (void)w;
    (void)h;
    return;
  }
  // The quiz panel behind the answer counters: header, the two row labels
  // beside their counts and the percent sign after the big number. The big
  // number swells to 1.42 times its size when it changes (reaching about 62 px
  // further on each side of its two-digit spot; a 100 keeps to that room):
  // the header tab, as wide as its word, and the row labels end short of it.
  RoundRect(cr, 6, 6, w - 12, h - 12, 22);
  FillInk(cr, kDark, 4, 0.45);
  const TextLayout head = FitText(font, kQuizHead[set], set == kLabelEn ? 20 : 24, 104);
  const double headW = std::max(64.0, head.Width() + 24);
  RoundRect(cr, 14, 12, headW, 38, 16);
  FillInk(cr, kPurple, 3);
  head.Draw(cr, 14 + headW / 2, 40, 0, 1, kWhite, 4);
  FitText(font, kQuizRight[set], 22, 120).Draw(cr, 92, 206, 0, 0, kCream, 4);
  FitText(font, kQuizAsked[set], 22, 120).Draw(cr, 110, 266, 0, 0, kCream, 4);
  // The percent sign right after the big number and wholly inside the panel
  // (its fill ends 6 px from the right edge): beside the lower number of the
  // other languages there is less room, so the sign is smaller there.
  if (set == kLabelEn) {
    FitText(font, "%", 56, 80).Draw(cr, 300, 140, 0, 0, kWhite, 6);
  } else {
    FitText(font, "%", 40, 80).Draw(cr, 338, 234, 0, 0, kWhite, 5);
  }
}

// The results board: a dark board whose rows name the tallied values, with a
// header strip on top that holds the first row (the loadout percentage, named
// by the bonus or penalty label the tally draws beside it) and the title
// banner. The tally draws the board with its top left corner at screen
// (centre - 430, 216) and each value's digits centred on the board at the rows
// below (board y = screen y - 216).
//
// The HUD stays where it is around the board, so the board keeps out of its
// way: the header starts below the coin counter under the score (its digits
// reach screen y 243 at their largest swell) and the heal emblem (241), and
// right of the quiz panel (which ends at screen x 648 and y 326, with its big
// count and "%" inside it); the body widens only below the quiz panel, and
// ends above the bottom panel of the clock (980). The title banner sits in
// the header right of the percentage's digits.
namespace result_board {
constexpr double kLeft = 24, kRight = 836;  // the body's sides (screen 554 and 1366)
constexpr double kHeaderLeft = 136;        // screen 666
constexpr double kHeaderTop = 38;          // screen 254
constexpr double kBodyTop = 120;           // screen 336
constexpr double kBottom = 752;            // screen 968
constexpr double kCorner = 28, kNotch = 18;
constexpr double kCentre = 430;  // the digits' column
// The title banner, right of the percentage's digits (which reach 62 px either
// side of the centre at their largest).
constexpr double kBannerLeft = 514, kBannerTop = 46, kBannerBottom = 114;
}  // namespace result_board

// The board's outline: the header strip over the wider body, one path, so
// the translucent fill covers every point once.
void ResultBoardPath(cairo_t* cr) {
  using namespace result_board;
  const double R = kCorner, r = kNotch;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, kHeaderLeft + R, kHeaderTop);
  cairo_arc(cr, kRight - R, kHeaderTop + R, R, -M_PI / 2, 0);
  cairo_arc(cr, kRight - R, kBottom - R, R, 0, M_PI / 2);
  cairo_arc(cr, kLeft + R, kBottom - R, R, M_PI / 2, M_PI);
  cairo_arc(cr, kLeft + R, kBodyTop + R, R, M_PI, 3 * M_PI / 2);
  // the inner corner where the body meets the header's left side
  cairo_arc_negative(cr, kHeaderLeft - r, kBodyTop - r, r, M_PI / 2, 0);
  cairo_arc(cr, kHeaderLeft + R, kHeaderTop + R, R, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void PaintResultBoard(cairo_t* cr, int lang, int, double w, double h) {
  using namespace result_board;
  ResultBoardPath(cr);
  FillInk(cr, kInk, 4, 0.82);
  const Rgb rowColour = Lighter(kInk, 0.12);
  for (int row = 0; row < kResultRowCount; ++row) {
    const double y = kResultRowY[row] - 216;
    if (row == 0) {
      // the percentage's own spot between its label and the banner
      RoundRect(cr, kCentre - 72, y - 22, 144, 44, 20);
      FillInk(cr, rowColour, 0, 0.9);
      continue;
    }
    RoundRect(cr, kLeft + 20, y - 24, kRight - kLeft - 40, 48, 20);
    FillInk(cr, rowColour, 0, 0.9);
    FitText(lang, kResultRows[lang][row], 28, 200).Draw(cr, kLeft + 40, y + 10, 0, 0, kWhite);
  }
  const double bw = kRight - 14 - kBannerLeft, bh = kBannerBottom - kBannerTop, mid = kBannerTop + bh / 2;
  RoundRect(cr, kBannerLeft, kBannerTop, bw, bh, bh / 2);
  FillInk(cr, kOrange, 4);
  Star(cr, kBannerLeft + 30, mid, 16, 7, 5, 0);
  FillInk(cr, kYellow, 2.5);
  Star(cr, kBannerLeft + bw - 30, mid, 16, 7, 5, 0);
  FillInk(cr, kYellow, 2.5);
  FitText(lang, kResultTitle[lang], 38, bw - 104).Draw(cr, kBannerLeft + bw / 2, mid + 12, 0, 1, kWhite, 6);
  (void)w;
  (void)h;
}

// The label beside an arrow that leaves a screen: an upward arrow and "Back".
void PaintBackLabel(cairo_t* cr, int lang, int, double w, double h) {
  RoundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
  FillInk(cr, kCoral, 3);
  BlockArrow(cr, 26, h - 9, 24, 7, 14, -M_PI / 2);
  FillInk(cr, kWhite, 1.5);
  FitText(lang, kBack[lang], 24, w - 64).Draw(cr, 44, h / 2 + 8, 0, 0, kWhite, 4);
}

// The penalty (upper half) or bonus (lower half) label of the results' first
// row: the tally shows the upper one while the loadout's percentage cuts the
// score (0 or more) and the lower one while it raises it. The tally draws it
// with its left edge at the board's (screen x centre - 430), where the quiz
// panel still reaches, and its top at screen y 286, 70 px below the board's
// top; so the label itself starts on the board's header (picture x 144 =
// screen 674) and ends short of the percentage's digits. Those are centred
// at screen y 293 on their spot, which ends 22 px lower: the label takes the
// top of its picture and ends level with the spot, its words on the digits'
// baseline. There it lies beside the straight stretch of the header's left
// side, below its rounded top corner and above the inner corner where the
// body widens.
void PaintResultBonus(cairo_t* cr, int lang, int cell, double w, double) {
  const char* text = cell == 0 ? kScorePenalty[lang] : kScoreBonus[lang];
  constexpr double kLabelLeft = 144, kTop = 2.5;
  constexpr double kBottom = kResultRowY[0] + 22 - 286;  // the percentage's spot ends here
  const double lw = w - 4 - kLabelLeft, mid = (kTop + kBottom) / 2;
  RoundRect(cr, kLabelLeft, kTop, lw, kBottom - kTop, (kBottom - kTop) / 2);
  FillInk(cr, cell == 0 ? kCoral : kGreen, 3);
  const TextLayout words = FitText(lang, text, 20, lw - 18);
  words.Draw(cr, kLabelLeft + lw / 2, mid + (words.Ascent() - words.Descent()) / 2, 0, 1, kWhite, 3);
}

std::vector<FrameSheet> BuildLocalizedSheets() {
  // names are built once and kept for the table's whole life (a deque never
  // moves its elements, so the pointers into them stay good)
  static std::deque<std::string> names;
  std::vector<FrameSheet> sheets;
  auto add = [&](std::string name, int w, int h, int cols, int rows, int variant, PaintFn paint, const char* shows) {
    names.push_back("ktp/" + name);
    sheets.push_back({names.back().c_str(), 0, 0, w, h, cols, rows, variant, paint, shows});
  };
  static const char* const pages[4] = {"espl001_", "espl002_", "espl006_", "espl007_"};
  for (int lang = 0; lang < 4; ++lang) {
    std::string code = LangCode(lang);
    for (int p = 0; p < 4; ++p)
      add(pages[p] + code, int(kHelpW), int(kHelpH), 1, 1, lang * 10 + p, PaintHelpPage, "help page, centre (581, 300)");
    add("sientext_" + code, int(kCardW) * 5, int(kCardH) * 10, 5, 10, lang, PaintTutorialPanel,
        "tutorial panels 0-49, 400 x 250 each");
    add("keycfg_" + code, 800, 400, 1, 1, lang, PaintKeyConfig, "key configuration pad, 100 px click cells");
    add("back_" + code, 150, 44, 1, 1, lang, PaintBackLabel, "back label beside the arrows that leave a screen");
    add("result_genka_" + code, 300, 100, 1, 2, lang, PaintResultBonus, "score penalty / bonus labels");
    add("result_" + code, 860, 790, 1, 1, lang, PaintResultBoard, "results board: title and row names");
  }
  struct Label { const char* name; int set; };
  static const Label sets[3] = {{"jp", kLabelJp}, {"en", kLabelEn}, {"ktht", kLabelKt}};
  for (const Label& l : sets) {
    add(std::string("gauge_m_") + l.name, 200, 100, 1, 1, l.set * 10 + 1, PaintGaugeLabel, "penalty label");
    add(std::string("gauge_p_") + l.name, 200, 100, 1, 1, l.set * 10 + 0, PaintGaugeLabel, "bonus label");
  }
  add("gauge_L_jp", 400, 300, 1, 1, kLabelJp * 10 + 2, PaintGaugeLabel, "quiz counter panel (jp, ht)");
  add("gauge_L_en", 400, 300, 1, 1, kLabelEn * 10 + 2, PaintGaugeLabel, "quiz counter panel (en)");
  add("gauge_L_kt", 400, 300, 1, 1, kLabelKt * 10 + 2, PaintGaugeLabel, "quiz counter panel (kt)");
  return sheets;
}

}  // namespace

const char* MenuLabel(int lang, int k) { return kMenuLabels[lang & 3][k >= 0 && k < 12 ? k : 0]; }

const char* TutorialCardText(int lang, int step) { return step >= 1 && step <= 48 ? kTutorial[lang & 3][step] : nullptr; }

bool TutorialCardTurnsOnKick(int step) { return IsCardStep(step); }

const char* KickHintText(int lang, int part) { return part == 0 ? kKickHintDo[lang & 3] : kKickHintInput[lang & 3]; }

const char* InputNameWithKeys(int lang, int k) { return kInputNames[lang & 3][k >= 0 && k < kInputCount ? k : 0]; }

TextLayout TutorialCardLayout(int lang, int step) {
  if (step < 1 || step > 48) return TextLayout({lang & 3, 26, true}, "");
  return CardWords(lang & 3, step);
}

const std::vector<FrameSheet>& LocalizedSheets() {
  static const std::vector<FrameSheet> sheets = BuildLocalizedSheets();
  return sheets;
}

static void WriteLocalized(const Options& opt) { WriteSheets(opt, LocalizedSheets()); }
DATAGEN_STEP("21-frame-localized", WriteLocalized);

}  // namespace datagen::frame
