// The help pages the records and help scene shows, once per language
// ("espl001_", "espl002_", "espl006_", "espl007_" + "jp", "en", "kt", "ht"):
// their words in Japanese, English, Simplified and Traditional Chinese, and
// their painter. Page 1 tells the goal, the keys and the moves (turning
// round, the dash kick, the low moves, the pause icons) beside the player
// figure, page 2 the quiz and its sample files, page 3 names every figure of
// the stage's screen on a drawing of it, page 4 what keeps the figure alive
// (food, the item, the power special), how a stage ends and what the results
// count.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/datagen/frame_painters.h"
#include "tools/datagen/world_art.h"

namespace datagen::frame {

namespace {

struct HelpPage {
  const char* title;
  const char* lines[kHelpPageLines];
};
// pages 1, 2, 6, 7: how to play (the goal, the keys and the moves), the
// quiz, the stage's screen (the legend's entries, by the numbers on the
// drawing) and staying alive, going home and the results
const HelpPage kHelpPages[4][4] = {
    {{"あそびかた",
      {"通りのステージを1つずつクリアしよう。あばれものをたおし、落としたコインを銀\u2060行にあずけ、クイズに正解して投げる。終えて結果を見るときは家に帰り、ゲートで↓を押しつづける（4ページ）。タイトルの「チュートリアル」では、動きを1つずつカードで練\u2060習できる。",
       "← → ↑ ↓（矢印キー／パッドの方向）：あるく、ジャンプ、しゃがむ。向いている方の矢印を2回押して押したままでダッ\u2060シュ（反対の矢印なら後ろに転がる）。歩きやダッ\u2060シュでは向きは変わらない。ふり向くには、キック（G／パッド5）を押したまま、向きと反対の矢印を2回押す。",
       "低い技は高い攻撃の下をくぐる：スライディング（↓を2回押して押したまま）か、キックと↓を同時に押すス\u2060ラ\u2060イ\u2060デ\u2060ィ\u2060ン\u2060グ\u2060キ\u2060ッ\u2060ク。",
       "キック（G／パッド5）：キック。ダッ\u2060シュキック：あばれものに向かって走り（矢印を2回押して押したまま）、キックをできるだけ速く2回押す。",
       "アイテム（スペース／パッド6）：2回押して押したままでアイテムを使う。メニューでは決定。",
       "回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）：クイズに答える（2ページ）。",
       "スタート（Enter／パッド7）：ポーズ（アイテムは先にはなす：押したままだとすぐ▶が選ばれる）。アイコンは、▶がゲームにもどる、歯車がオプション、音符が音楽と動画（スタートを押したままでキーが出る。アイテムでもどる）、ドアがこの\u2060回をすぐに終える（結果は出ない）。",
       "コントローラーではパッド2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07がY\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START"}},
     {"クイズ",
      {"あそんでいると問題が出る。回答1〜4（A\u00a0S\u00a0D\u00a0F／パッド2\u00a01\u00a04\u00a03）で答えよう。正解するとすぐに投げる。",
       "数字の答えは上のけたから1けたずつ、その数字のある組のキーで入れる：回答\u20601は1・2・3、回答\u20602は4・5・6、回答\u20603は7・8・9、回答\u20604は\u20600（25なら回答1、次に回答2）。数字の下の表は、キーのバッジとその数字。数字の前のえんぴつは入力中、緑の丸は正解、赤い\u2060×はまちがい。",
       "問題は約5秒（アイテムを撃っているあいだは約9秒）でチャージが満タンになる。たまるにつれて、まちがった答えを1つずつ消していく。満タンになると正しい答えだけが残り（数字の答えは全部が出る）、どのキーでも答えになるが数えない。そのあいだ次の問題は出ない。ポーズ中もチャージはたまる：ポーズの中で答えよう（数えられる。投げるのはプレイ中だけ）。▶のあとでは遅い。",
       "まちがえるとクイズが4秒止まる（オプションの「Penalty stop (sec)」）。そのあと次の問題が出る。計算\u2060問題は問題ファイルがないときか、決めた割合で出る。「Q(arithmetic) time limit」（はじめは「No」）は問題をかくすだけで、答えることはできる。",
       "問題はゲームの横の「questions」フォルダーのファイルから出る。テキストファイル（問題の行、次に答えの行）と、絵や声のファイルのフォルダー（ファイル名が答え）がそれぞれ1つのカテゴリー。オプションでいちばん下の項目より下へ進むとクイズのページ：ファイル名で並ぶカテゴリーの重みで出る回数を決める（0なら出ない）。",
       "ゲームには4つの言語のサンプルがついていて、重みを0にするまで出る。英語：Words、Verbs、Animal、Cities、Number、shapes（絵）、voices（声）。日本語：英単語、漢字の読み、世界の首都、反対語、数の問題。簡体字の中国語：英语单词、各国首都、反义词、数字题。繁体字の中国語：英文單字、各國首都、反義詞、數字題。",
       "結果のスコアペナルティ（4ページ。最大30％）は、問題が少ないほど（300問より多ければ0）、計算がやさしいほど大きく、強くなるきせかえアイテム1つごとに5％増える。タイトルと結果の左上のクイズパネルの「正解」「出題」と％は正解の数・出題数・正\u2060解\u2060率、「ペナルティ」はこのスコアペナルティ。"}},
     {"ステージの画面",
      {"スコア", "持っているコイン（あずけた直後は銀\u2060行のお金）", "ステージの番号（STAGE\u00a001、02…）",
       "ステージの残り：あばれものの数かボスの体\u2060力。空になるとSTAGE\u00a0CLEAR!!",
       "体\u2060力：ハートのバーと、羽のついた丸の上の数字。0になるとノックアウト", "回復のたくわえ：5ずつ体\u2060力をもどし、なくした手足をはやす。食べもので増える",
       "パワー：いなずまのバーと、ハートのバーの下の数字。コインや食べものをひろうたびに3増え、100でパワー必殺技", "なくした手足のマークと、もどるまでのバー",
       "青緑の矢印：家（ゲート）への向きと距離", "オレンジの矢印：投げた・落としたアイテムの向きと距離",
       "パータイムの時計：早くクリアするほどボーナスが多い", "通りにいる時間", "周回：通りはひとつながり。1周ぐるりと回るごとにごほうび10",
       "クイズ：問題と答え、キーは回答1〜4（2ページ）"}},
     {"生きのこる・家に帰る",
      {"生きのこるには反撃しよう：アイテム（スペース／パッド6）を2回押して押したままで撃ちつづけ、あばれものが後ろに回ったらふり向き（1ページ）、問題にはできるだけ早く答える。正解するたびに投げる。しゃがんだり逃げたりしても助からない。",
       "食べもの（湯気の立つ骨つき肉）は、たおしたあばれものが落とし、さくのそばの低い所に6秒ほどとどまってからしずむ。その上まで歩いて↓を押したままにすると食べる：回復のたくわえ（羽のついた丸の下の数字）が増え、体\u2060力がもどる。たくわえが満タンなら、パワーが3増えるだけ。",
       "アイテム：攻撃を受けて手から落ちたら、下のオレンジの矢印がその場所をしめす。その上まで歩いて、手にもどるまで↓を押したまま。置くには、↓を押したままキック（G／パッド5）を2回押す。どこからでも呼びもどすには、↓を押したままキックを2回押して押したまま、もどるまで待つ（家ではしないこと：家で↓を押しつづけると終わる）。",
       "パワー必殺技：パワーのバーが満タン（100）のとき、向いているのと反対の矢印を押したまま、問題に正しく答える。",
       "むらさきのバーが空になるとSTAGE\u00a0CLEAR!!でタイムボーナスが入り、次のステージが始まる。帰るときはアイテムをはなし（押したままだと撃ちつづけてゲートからおし出される）、青緑の矢印の向きへ歩く。矢印は家より画面の3分の1ほど手前で消えるので、そのまま歩きつづける。星のついた青緑のビルの前、星と白い↓の黒っぽい看板のあいだで↓を押しつづけ（看板をこえると何も起きない）、画面が暗くなるまで（3秒ぐらい）待つと結果が出る。攻撃でずれたら、もどってもう一度↓。タイトルの「つづきから」で続きをあそべる。最後のボスをたおすと終わり。",
       "体\u2060力が0になるとノックアウト：ごほうびは0（倍\u2060率00）、持っていたコインはなくなる。銀\u2060行にあずけたコインは残り、次は新しいゲーム。そのときアイテムは押したままにしないこと：結果が飛ばされて次のゲームが始まる。",
       "結果：ごほうび＝倍\u2060率（1、ノックアウトで0）×（スコア÷10＋コイン＋周回×10−たおした人形×5）、0より少なくならず、銀\u2060行に入る。人形は通りを歩く小さな人たちで、強い着地や爆発の近くでたおれる。スコアペナルティNはスコアをN％へらす（30なら168が117に。ボーナスなら増やす）。",
       "コインをあずけるには：緑のコイン銀\u2060行はさくのそば、青緑の矢印が→を向いて1030ぐらいになる所にある。矢印が→で1030より小さいか、←で280より小さいか、消えている（家にいる）ときは←へ、それ以外は→へ歩こう。すぐ\u2060横でそちらを向き、コインが入るまで↓を押\u2060し\u2060た\u2060ま\u2060ま（後ろにあるなら通りすぎよう）。銀行のお金はきせかえ画面で使う。"}}},
    {{"How to Play",
      {"Clear the street stage after stage: beat the troublemakers, bank the coins they drop, and answer quiz questions to throw. To end the run and see your results, go home and hold ↓ at the gate (page 4). Tutorial on the title teaches each move on a card of its own.",
       "← → ↑ ↓ (arrow keys / pad directions): walk, jump, crouch. Tap the arrow you face twice and keep it held to dash (the other way, you roll back). Walking and dashing never turn you round: to turn, hold Kick (G / pad\u00a05) and, still holding it, tap the arrow away from where you face twice.",
       "Low moves slip under high attacks: slide (tap ↓ twice and keep it held), or press Kick together with ↓ for a low sliding kick.",
       "Kick (G / pad\u00a05): kick. Dash kick: run at a troublemaker (tap the arrow twice and keep it held), then tap Kick twice as fast as you can.",
       "Item (Space / pad\u00a06): tap it twice and hold it to use your item; OK in menus.",
       "Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03): answer the quiz (page 2).",
       "Start (Enter / pad\u00a07): pause (let go of Item first: held, it picks ▶ at once). Its icons: ▶ back to play; the gear: options; the note: your music and movies (hold Start to see their keys; Item comes back); the door: end the run at once, with no results.",
       "On a controller, pads 2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07 are Y\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START."}},
     {"Quiz",
      {"Questions pop up while you play. Pick the answer with Answer\u00a01-4 (A\u00a0S\u00a0D\u00a0F / pad\u00a02\u00a01\u00a04\u00a03). A right answer makes you throw at once.",
       "A number is keyed in one digit at a time, the first digit first, each with the key of its group: Answer\u00a01 is 1, 2 or 3; Answer\u00a02 is 4, 5 or 6; Answer\u00a03 is 7, 8 or 9; Answer\u00a04 is 0 (for 25, Answer\u00a01, then Answer\u00a02). The legend under the number shows each key's badge with its digits; before the number, a pencil means keying in, a green ring right, a red cross wrong.",
       "A question's charge fills in about 5 seconds (about 9 while your item fires), striking out the wrong answers one by one. Once it is full, only the right answer is left (a number shows whole) and any key answers it, but it is not counted; no new question comes meanwhile. The charge fills in the pause too, so answer while paused: it counts, but you throw only in play.",
       "A wrong answer stops the quiz for 4 seconds (\"Penalty stop (sec)\" in the options); then the next question comes. Arithmetic comes when there are no question files, or by the share you set; its \"Q(arithmetic) time limit\" (\"No\" at first) only hides the problem: you can still answer.",
       "Questions come from the \"questions\" folder beside the game: each text file (a question line, then its answer line) and each folder of pictures or voice files (the file name is the answer) is one category. In the options, go down past the last item to the quiz page: there each category's weight (named by its file name) sets how often it comes (0: never).",
       "The game comes with sample files in four languages, each asked until you set its weight to 0: English Words, Verbs, Animal, Cities, Number, shapes (pictures) and voices; Japanese 英単語, 漢字の読み, 世界の首都, 反対語, 数の問題; Simplified Chinese 英语单词, 各国首都, 反义词, 数字题; Traditional Chinese 英文單字, 各國首都, 反義詞, 數字題.",
       "The score penalty of the results (page 4), up to 30\u00a0%, grows the fewer questions you have (none over 300) and the easier the arithmetic; each outfit item that makes you stronger adds 5\u00a0%. The quiz panel at the top left of the title and results counts Right answers, Asked questions, the % right and this Penalty."}},
     {"The Stage Screen",
      {"Score", "Coins you carry; just after banking, your bank money", "Stage number: STAGE\u00a001, 02 …",
       "What is left of the stage: troublemakers or the boss's strength. Empty: STAGE\u00a0CLEAR!!",
       "Hit points: the heart's bar and the number above the winged circle. At 0 you are knocked out",
       "Heal store: heals you 5 at a time and grows lost arms and legs back. Food fills it",
       "Power: the lightning bar and the number under the heart's bar. Each coin or food picked up adds 3; 100 pays for a power special",
       "A lost arm or leg: its mark, and a bar that fills as it grows back",
       "Teal arrow: the way home to the gate, and how far", "Orange arrow: your item on the ground, and how far",
       "Par clock: clear sooner for a bigger bonus", "Time on the street",
       "Laps: each run all the way round the street (it wraps) adds 10 to the award", "Quiz: the question and its answers, keys 1-4 (page 2)"}},
     {"Staying Alive & Going Home",
      {"To stay alive, fight back: tap Item (Space / pad\u00a06) twice and keep it held, so your item keeps firing; turn to face the troublemakers whenever they get behind you (page 1); and answer each question as soon as you can: every right answer throws at them. Crouching or running away does not save you.",
       "Food, a steaming drumstick, drops from beaten troublemakers and lies low by the fence for about 6 seconds, then sinks. Walk onto it and hold ↓ to eat it: it fills your heal store (under the winged circle), which heals you; with the store full, only power rises (+3).",
       "Your item: if a hit knocks it from your hand, the orange arrow at the bottom points to it: walk onto it and hold ↓ until it is in your hand. To put it down, hold ↓ and tap Kick (G / pad\u00a05) twice. To call it back from anywhere, hold ↓, tap Kick twice and hold it until it is back. (Not at home: holding ↓ there ends the run.)",
       "Power special: with the power bar full (100), hold the arrow pointing behind you and, still holding it, answer a question right.",
       "STAGE\u00a0CLEAR!! adds a time bonus and the next stage begins. To leave, let go of Item (held, it fires and pushes you off the gate) and walk the way the teal arrow points, on past where it goes away (a third of a screen before home). Hold ↓ in front of the teal building with the star, between the star and the dark sign with a white ↓ (past the sign nothing happens), until the screen darkens (about 3 seconds): the results follow, and Continue on the title plays on. If a hit moves you off, step back and hold ↓ again.",
       "Knocked out (hit points at 0): the award is 0 (Multiplier 00), the coins you carried are lost (banked ones are safe) and the next start is a new game. Let go of Item then: held, it skips the results and starts the next game.",
       "Results: Award = Multiplier (1) × (Score ÷ 10 + Coins + 10 per lap − 5 per doll down), at least 0, banked. Dolls, the little people on the street, fall at a heavy landing or blast. Score penalty N takes N\u00a0% off the score (with 30, 168 becomes 117); a Bonus adds.",
       "To bank coins: the green coin bank stands by the fence where the teal arrow points → and reads about 1030. Walk ← if the arrow points → and reads less, or points ← and reads under 280, or is gone (you are home); otherwise walk\u00a0→. Crouch right beside the bank, facing it, until the coins fly in (if it is behind you, walk past it). Spend bank money on the Outfits screen."}}},
    {{"玩法",
      {"一关一关地清理街道：打倒捣乱者，把他们掉落的金\u2060币存进银\u2060行，答对问题就能投掷。想结束并查看结算时，回家并在大门前按住↓（第4页）。标题的“教程”用一张张卡片逐一教每个动作。",
       "← → ↑ ↓（方向键／手柄方向）：行走、跳跃、蹲下。连按两次面朝方向的方向键并按住是冲刺（反方向则向后翻滚）。行走和冲刺都不会转身：要转身，先按住踢击（G／手柄5），不要松开，再朝背后连按两次方向键。",
       "低姿态动作能躲过高处的攻击：滑铲（连按两次↓并按住），或把踢击和↓同时按，是滑步低踢。",
       "踢击（G／手柄5）：踢腿。冲刺踢：朝捣乱者奔跑（连按两次方向键并按住），然后尽快连按两次踢击。",
       "道具（空格／手柄6）：连按两次并按住来使用道具；在菜单中是确定。",
       "回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）：回答问题（第2页）。",
       "开始（Enter／手柄7）：暂停（先松开道具键：按着它会立刻选中▶）。图标：▶回到游戏；齿轮是设置；音符是音乐和影片（按住开始会显示按键，按道具返回）；门是立刻结束这一局，没有结算。",
       "控制器上，手柄2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07是Y\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START"}},
     {"答题",
      {"游戏中会出现问题，用回答1～4（A\u00a0S\u00a0D\u00a0F／手柄2\u00a01\u00a04\u00a03）作答。答对了会立刻投掷。",
       "数字答案从最高位起一位一位地输入，每一位按它所在那组的键：回答1是1、2或3，回答2是4、5或6，回答3是7、8或9，回答4是0（25就先按回答1，再按回答2）。数字下方的图例是每\u2060个键的徽章和它代表的数字；数字前的铅笔表示正在输入，绿\u2060圈表示答对，红\u2060叉表示答错。",
       "问题的蓄力约5秒蓄满（道具一直攻击时约9秒），并把错误答案一个个划掉。蓄满后只剩正确答案（数字答案会整个显示），按任意键都算答对，但不计入统计；期间不会出新题。暂停时蓄力也会增加：就在暂停中作答（会计入，只是在游戏中才会投掷），别等按▶之后。",
       "答错后答题会停4秒（设置中的“Penalty stop (sec)”），然后出下一题。没有题目文件时，或按你设定的比例，会出算\u2060术\u2060题；“Q(arithmetic) time limit”（默认“No”）只会把题目藏起来，仍然可以作答。",
       "题目来自游戏旁边“questions”文件夹里的文件：每\u2060个文本文件（一行问题，下一行答案）和每\u2060个图片或语音文件夹（文件名就是答案）各是一个类别。在设置中往下越过最后一项就是答题页：用类别（以文件名显示）的权\u2060重决定它出现的多少（0则不出）。",
       "游戏附带四种语言的示例文件，在把权\u2060重设为0之前都会出题。英语：Words、Verbs、Animal、Cities、Number、shapes（图片）、voices（语音）；日语：英単語、漢字の読み、世界の首都、反対語、数の問題；简体中文：英语单词、各国首都、反义词、数字题；繁体中文：英文單字、各國首都、反義詞、數字題。",
       "结算的得分扣\u2060减（第4页）最多30％：题目越少（超过300题为0）、算术越简单就越多，每件让你变强的换\u2060装道具再加5％。标题和结算画面左上的答题面板中，“正确”是答对数，“出题”是出题数，％是正\u2060确\u2060率，“扣分”就是这个得分扣\u2060减。"}},
     {"关卡画面",
      {"得分", "携带的金\u2060币（刚存钱后显示银\u2060行存款）", "关卡编号（STAGE\u00a001、02…）",
       "本关剩余：捣乱者的数量或头目的体\u2060力。空了就STAGE\u00a0CLEAR!!", "体\u2060力：心形的条和带翅膀的圆上方的数字。到0就会被击倒",
       "回复储备：每次回复5点体\u2060力，并让失去的手脚长回来。吃食物会增加", "力量：闪电条和心形条下方的数字。每捡一枚金\u2060币或一份食物加3，100可用一次必杀技",
       "失去的手脚：它的标记，和长回来前逐渐变满的条", "蓝绿色箭头：回家（大门）的方向和距离",
       "橙色箭头：投出或掉落的道具的方向和距离", "标准时间钟：越早过关，奖励越多", "在街上的时间",
       "圈数：街道首尾相连，每绕完整一圈奖\u2060金加10", "答题：问题和答案，按回答1～4（第2页）"}},
     {"生存与回家",
      {"要活下去就要反击：连按两次道具（空格／手柄6）并按住，让道具一直攻击；捣乱者跑到背后就转身（第1页）；尽快回答每道题，每答对一题就会投掷。蹲下或逃跑都救不了你。",
       "食物（冒着热气的鸡腿）由被打倒的捣乱者掉落，落在栅栏旁的低处，约6秒后沉下去。走到它上面按住↓就能吃掉：回复储备（带翅膀的圆下方的数字）会增加，为你回复体\u2060力。储备满了时，只会看到力量加3。",
       "道具：被打中而脱手时，下方的橙色箭头会指向它：走到它上面按住↓，直到它回到手中。要放下，就按住↓，连按两次踢击（G／手柄5）。要从任何地方召回，就按住↓，连按两次踢击并按住，直到它回来（别在家里做：在家按住↓会结束这一局）。",
       "能量必杀技：力量条满了（100）时，按住背后的方向键（与面朝的方向相反），按着它答对一道题。",
       "紫色条空了就会STAGE\u00a0CLEAR!!并得到时间奖励，然后开始下一关。要离开就先松开道具键（按着会一直攻击，把你推离大门），朝蓝绿色箭头指的方向走；箭头在离家约三分之一个画面处消失，继续走。在带星星的蓝绿色楼前、星星和印着白色↓的深色牌子之间按住↓（过了牌子就没有反应），一直按到画面变暗（约3秒），就会结算。被打偏了就退回来再按住↓。标题的“继续”可以接着玩。打倒最终头目后，结算之后是结局。",
       "被击倒（体\u2060力为0）：奖\u2060金为0（倍\u2060率00），携带的金\u2060币会失去。存进银\u2060行的金\u2060币不会少，下次开始是新游戏。此时要松开道具键：一直按着会跳过结算并开始下一局。",
       "结算：奖\u2060金＝倍\u2060率×（得分÷10＋金\u2060币＋每圈10－每\u2060个撞倒人偶5），最少为0，存入银\u2060行。回家或打倒最终头目时倍\u2060率为1，被击倒为0。人偶是在街上走的小人，重重落地或爆炸会撞倒附近的人偶。得分扣\u2060减N就是得分减少N％（扣\u2060减30时，168变成117；加分则增加）。",
       "存金\u2060币：绿色的金\u2060币银\u2060行在栅栏旁，就在蓝绿色箭头指向→、数字约为1030的地方。箭头指向→且小于1030、指向←且小于280，或者箭头不见了（你在家）时，往←走；其他情况往→走。站在它紧旁边面向它，按住↓直到金\u2060币飞进去（银\u2060行在背后的话，就走过它）。银\u2060行的钱可在换\u2060装画面使用。"}}},
    {{"玩法",
      {"一關一關地清理街道：打倒搗亂者，把他們掉落的金\u2060幣存進銀\u2060行，答對問題就能投擲。想結束並查看結算時，回家並在大門前按住↓（第4頁）。標題的「教學」用一張張卡片逐一教每個動作。",
       "← → ↑ ↓（方向鍵／手把方向）：行走、跳躍、蹲下。連按兩次面朝方向的方向鍵並按住是衝刺（反方向則向後翻滾）。行走和衝刺都不會轉身：要轉身，先按住踢擊（G／手把5），不要鬆開，再朝背後連按兩次方向鍵。",
       "低姿態動作能躲過高處的攻擊：滑鏟（連按兩次↓並按住），或把踢擊和↓同時按，是滑步低踢。",
       "踢擊（G／手把5）：踢腿。衝刺踢：朝搗亂者奔跑（連按兩次方向鍵並按住），然後盡快連按兩次踢擊。",
       "道具（空白鍵／手把6）：連按兩次並按住來使用道具；在選單中是確定。",
       "回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）：回答問題（第2頁）。",
       "開始（Enter／手把7）：暫停（先鬆開道具鍵：按著它會立刻選中▶）。圖示：▶回到遊戲；齒輪是設定；音符是音樂和影片（按住開始會顯示按鍵，按道具返回）；門是立刻結束這一局，沒有結算。",
       "控制器上，手把2\u00a01\u00a04\u00a03\u00a05\u00a06\u00a07是Y\u00a0X\u00a0B\u00a0A\u00a0LB\u00a0RB\u00a0START"}},
     {"答題",
      {"遊戲中會出現問題，用回答1～4（A\u00a0S\u00a0D\u00a0F／手把2\u00a01\u00a04\u00a03）作答。答對了會立刻投擲。",
       "數字答案從最高位起一位一位地輸入，每一位按它所在那組的鍵：回答1是1、2或3，回答2是4、5或6，回答3是7、8或9，回答4是0（25就先按回答1，再按回答2）。數字下方的圖例是每\u2060個鍵的徽章和它代表的數字；數字前的鉛筆表示正在輸入，綠\u2060圈表示答對，紅\u2060叉表示答錯。",
       "問題的蓄力約5秒蓄滿（道具一直攻擊時約9秒），並把錯誤答案一個個劃掉。蓄滿後只剩正確答案（數字答案會整個顯示），按任意鍵都算答對，但不計入統計；期間不會出新題。暫停時蓄力也會增加：就在暫停中作答（會計入，只是在遊戲中才會投擲），別等按▶之後。",
       "答錯後答題會停4秒（設定中的「Penalty stop (sec)」），然後出下一題。沒有題目檔案時，或按你設定的比例，會出算\u2060術\u2060題；「Q(arithmetic) time limit」（預設「No」）只會把題目藏起來，仍然可以作答。",
       "題目來自遊戲旁邊「questions」資料夾裡的檔案：每\u2060個文字檔（一行問題，下一行答案）和每\u2060個圖片或語音資料夾（檔名就是答案）各是一個類別。在設定中往下越過最後一項就是答題頁：用類別（以檔名顯示）的權\u2060重決定它出現的多少（0則不出）。",
       "遊戲附帶四種語言的範例檔案，在把權\u2060重設為0之前都會出題。英語：Words、Verbs、Animal、Cities、Number、shapes（圖片）、voices（語音）；日語：英単語、漢字の読み、世界の首都、反対語、数の問題；簡體中文：英语单词、各国首都、反义词、数字题；繁體中文：英文單字、各國首都、反義詞、數字題。",
       "結算的得分扣\u2060減（第4頁）最多30％：題目越少（超過300題為0）、算術越簡單就越多，每件讓你變強的換\u2060裝道具再加5％。標題和結算畫面左上的答題面板中，「正解」是答對數，「出題」是出題數，％是正\u2060確\u2060率，「扣分」就是這個得分扣\u2060減。"}},
     {"關卡畫面",
      {"得分", "攜帶的金\u2060幣（剛存錢後顯示銀\u2060行存款）", "關卡編號（STAGE\u00a001、02…）",
       "本關剩餘：搗亂者的數量或頭目的體\u2060力。空了就STAGE\u00a0CLEAR!!", "體\u2060力：心形的條和帶翅膀的圓上方的數字。到0就會被擊倒",
       "回復儲備：每次回復5點體\u2060力，並讓失去的手腳長回來。吃食物會增加", "力量：閃電條和心形條下方的數字。每撿一枚金\u2060幣或一份食物加3，100可用一次必殺技",
       "失去的手腳：它的標記，和長回來前逐漸變滿的條", "藍綠色箭頭：回家（大門）的方向和距離",
       "橙色箭頭：投出或掉落的道具的方向和距離", "標準時間鐘：越早過關，獎勵越多", "在街上的時間",
       "圈數：街道首尾相連，每繞完整一圈獎\u2060金加10", "答題：問題和答案，按回答1～4（第2頁）"}},
     {"生存與回家",
      {"要活下去就要反擊：連按兩次道具（空白鍵／手把6）並按住，讓道具一直攻擊；搗亂者跑到背後就轉身（第1頁）；盡快回答每道題，每答對一題就會投擲。蹲下或逃跑都救不了你。",
       "食物（冒著熱氣的雞腿）由被打倒的搗亂者掉落，落在柵欄旁的低處，約6秒後沉下去。走到它上面按住↓就能吃掉：回復儲備（帶翅膀的圓下方的數字）會增加，為你回復體\u2060力。儲備滿了時，只會看到力量加3。",
       "道具：被打中而脫手時，下方的橙色箭頭會指向它：走到它上面按住↓，直到它回到手中。要放下，就按住↓，連按兩次踢擊（G／手把5）。要從任何地方召回，就按住↓，連按兩次踢擊並按住，直到它回來（別在家裡做：在家按住↓會結束這一局）。",
       "能量必殺技：力量條滿了（100）時，按住背後的方向鍵（與面朝的方向相反），按著它答對一道題。",
       "紫色條空了就會STAGE\u00a0CLEAR!!並得到時間獎勵，然後開始下一關。要離開就先鬆開道具鍵（按著會一直攻擊，把你推離大門），朝藍綠色箭頭指的方向走；箭頭在離家約三分之一個畫面處消失，繼續走。在帶星星的藍綠色樓前、星星和印著白色↓的深色牌子之間按住↓（過了牌子就沒有反應），一直按到畫面變暗（約3秒），就會結算。被打偏了就退回來再按住↓。標題的「繼續」可以接著玩。打倒最終頭目後，結算之後是結局。",
       "被擊倒（體\u2060力為0）：獎\u2060金為0（倍\u2060率00），攜帶的金\u2060幣會失去。存進銀\u2060行的金\u2060幣不會少，下次開始是新遊戲。此時要鬆開道具鍵：一直按著會跳過結算並開始下一局。",
       "結算：獎\u2060金＝倍\u2060率×（得分÷10＋金\u2060幣＋每圈10－每\u2060個撞倒人偶5），最少為0，存入銀\u2060行。回家或打倒最終頭目時倍\u2060率為1，被擊倒為0。人偶是在街上走的小人，重重落地或爆炸會撞倒附近的人偶。得分扣\u2060減N就是得分減少N％（扣\u2060減30時，168變成117；加分則增加）。",
       "存金\u2060幣：綠色的金\u2060幣銀\u2060行在柵欄旁，就在藍綠色箭頭指向→、數字約為1030的地方。箭頭指向→且小於1030、指向←且小於280，或者箭頭不見了（你在家）時，往←走；其他情況往→走。站在它緊旁邊面向它，按住↓直到金\u2060幣飛進去（銀\u2060行在背後的話，就走過它）。銀\u2060行的錢可在換\u2060裝畫面使用。"}}},
};

// The page that names the figures of the stage's screen.
constexpr int kScreenPage = 2;

// The height of a page's title band.
constexpr double kBand = 70;

// How far from the help card's left edge the player figure reaches on the
// first help page (the figure stands 455 px left of the screen's centre,
// about 126 px into the card).
constexpr double kHelpFigureRight = 250;

// Where a page's paragraphs stand: their stars' column, their left edge, their
// width and the last baseline's lowest place.
struct TextArea {
  double star, left, width, top, bottom;
};
TextArea AreaOf(int page) {
  const double left = page == 0 ? kHelpFigureRight : 0;
  return {left + 40, left + 64, kHelpW - 100 - left, kBand + 14, kHelpH - 24};
}

// A page's lines in the largest size from `largest` down to `smallest` at
// which `at(size, breaks, &fit)` lays them out to fit: in Chinese and
// Japanese between phrases if any size lets them, else between words, else
// wherever the rules allow; where nothing fits, the smallest size broken
// anywhere, with *fits false. Where `even` finds the lines uneven, a size or
// three smaller that fits and reads evenly is taken instead.
template <class LayOut, class Even>
std::vector<TextLayout> LargestFitting(double largest, double smallest, LayOut at, Even even, bool* fits) {
  for (Breaks breaks : {Breaks::kBetweenPhrases, Breaks::kBetweenWords, Breaks::kAnywhere}) {
    for (double size = largest; size >= smallest; size -= 1) {
      bool fit = false;
      std::vector<TextLayout> lines = at(size, breaks, &fit);
      if (!fit) continue;
      if (fits) *fits = true;
      for (double smaller = size - 1; !even(lines) && smaller >= std::max(smallest, size - kEvenLinesShrink);
           smaller -= 1) {
        std::vector<TextLayout> evener = at(smaller, breaks, &fit);
        if (fit && even(evener)) return evener;
      }
      return lines;
    }
  }
  bool fit = false;
  if (fits) *fits = false;
  return at(smallest, Breaks::kAnywhere, &fit);
}

// The lines of a page, each a paragraph with its star, as the page sets them:
// in the largest size (30 at most) at which they all fit the card, each broken
// to the width of the words with every input's name and keys whole, and no
// last line of a character or two where a size or three smaller avoids it.
constexpr double kLineHeight = 1.32, kParagraphGap = 0.55;
std::vector<TextLayout> HelpLines(int lang, int page, bool* fits = nullptr) {
  const HelpPage& p = kHelpPages[lang][page];
  const TextArea area = AreaOf(page);
  const auto linesAt = [&](double size, Breaks breaks, bool* fit) {
    std::vector<TextLayout> lines;
    double y = area.top + size;
    bool allFit = true;
    for (int i = 0; i < kHelpPageLines && p.lines[i]; ++i) {
      lines.emplace_back(Font{lang, size, true}, p.lines[i], area.width, breaks);
      y += lines.back().LineCount() * size * kLineHeight + size * kParagraphGap;
      allFit = allFit && lines.back().Fits() && lines.back().KeysWhole();
    }
    *fit = y - size * kLineHeight - size * kParagraphGap <= area.bottom && allFit;
    return lines;
  };
  const auto even = [](const std::vector<TextLayout>& lines) {
    return std::none_of(lines.begin(), lines.end(), [](const TextLayout& l) { return l.ShortLastLine(); });
  };
  return LargestFitting(30, 16, linesAt, even, fits);
}

// ---- the stage's screen, drawn at half size ----
//
// The page shows the top of the stage's screen (screen y 0-336) and its foot
// (screen y 896-1080) at half size, with the legend between them. Each figure
// carries a number badge at the place the HUD draws it; the legend's entries
// are numbered the same.
namespace screen {
constexpr double kScale = 0.5;
constexpr double kLeft = (kHelpW - 1920 * kScale) / 2;  // the drawing's left edge on the page
constexpr double kTop = 8;                                // the top strip's top on the page
constexpr double kTopCut = 336;                           // screen y where the top strip ends
constexpr double kFootCut = 896;                          // screen y where the foot strip begins
constexpr double kFootTop = kHelpH - 8 - (1080 - kFootCut) * kScale;
constexpr double kCentre = 960;  // the screen's centre column
// The legend's area between the strips.
constexpr double kLegendTop = kTop + kTopCut * kScale + 8, kLegendBottom = kFootTop - 8;
constexpr double kLegendLeft = 22, kLegendRight = kHelpW - 22, kColumnGap = 24;
constexpr double kBadgeR = 12;
constexpr int kEntries = 14;

// A point of the top strip or of the foot strip, in page pixels.
double X(double sx) { return kLeft + sx * kScale; }
double TopY(double sy) { return kTop + sy * kScale; }
double FootY(double sy) { return kFootTop + (sy - kFootCut) * kScale; }

// A picture painter drawn with its anchor (ax, ay) at page point (x, y), scaled.
void PutPicture(cairo_t* cr, PaintFn paint, int variant, int cell, double w, double h, double x, double y, double ax,
                double ay, double angle = 0, bool mirror = false) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, kScale * (mirror ? -1 : 1), kScale);
  cairo_translate(cr, -ax, -ay);
  paint(cr, variant, cell, w, h);
  cairo_restore(cr);
}

void PutWorldPicture(cairo_t* cr, void (*paint)(cairo_t*, const world::Cell&), const world::Cell& c, double x, double y,
                     double ax, double ay, double angle = 0) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  cairo_scale(cr, kScale, kScale);
  cairo_translate(cr, -ax, -ay);
  paint(cr, c);
  cairo_restore(cr);
}

// A HUD number as the HUD draws it: its digits centred on sx, on a baseline
// that sinks and tilts toward the screen's edges; set 0 full, 1 small, 2 tiny.
void PutNumber(cairo_t* cr, const char* digits, int set, double sx, double sy, bool foot) {
  static const double kW[3] = {88, 35, 29}, kH[3] = {120, 48, 40};
  const int n = int(std::char_traits<char>::length(digits));
  const double e = kW[set], bend = 0.0003 * sy;
  for (int j = 0; j < n; ++j) {
    const double x = sx - (j + 1) * e + (n + 1) * e / 2;  // digit j counted from the ones
    const double u = (kCentre - x) * (bend + 1);
    const double y = sy + std::fabs(u * u / 200 * 0.042);
    const world::Cell cell{400, set, digits[n - 1 - j] - '0', int(kW[set]), int(kH[set])};
    PutWorldPicture(cr, world::PaintHudDigit, cell, X(x), foot ? FootY(y) : TopY(y), kW[set] / 2, kH[set] / 2,
                    -u * 0.0004);
  }
}

// A number badge: which legend entry a figure is.
void Badge(cairo_t* cr, int number, double x, double y) {
  Circle(cr, x, y, kBadgeR);
  FillInk(cr, kCoral, 2.5);
  char text[12];
  std::snprintf(text, sizeof text, "%d", number);
  OutlinedText(cr, text, x, y + 0.5, number >= 10 ? 14 : 16, kWhite, 0);
}

// A strip of the screen: a rounded window onto a sky with the street's roofs.
void StripBack(cairo_t* cr, double y0, double y1, bool foot) {
  RoundRect(cr, kLeft, y0, 1920 * kScale, y1 - y0, 14);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, y0, 0, y1);
  const Rgb a = foot ? Rgb{0.62, 0.78, 0.92} : Rgb{0.45, 0.68, 0.93};
  const Rgb b = foot ? Rgb{0.80, 0.70, 0.62} : Rgb{0.70, 0.84, 0.97};
  cairo_pattern_add_color_stop_rgb(sky, 0, a.r, a.g, a.b);
  cairo_pattern_add_color_stop_rgb(sky, 1, b.r, b.g, b.b);
  cairo_set_source(cr, sky);
  cairo_fill(cr);
  cairo_pattern_destroy(sky);
  if (foot) {
    // the street's edge under the clock panel
    cairo_rectangle(cr, kLeft, y1 - 26, 1920 * kScale, 26);
    SetColour(cr, Rgb{0.36, 0.34, 0.40});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  RoundRect(cr, kLeft, y0, 1920 * kScale, y1 - y0, 14);
  SetColour(cr, kInk);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

// The quiz at the top left: a question and its four answers, the charge
// having struck out one wrong answer (the answers a little closer together
// than on the screen, to keep within the strip).
void PutQuiz(cairo_t* cr, int lang) {
  static const char* const kQuestion[4] = {"「りんご」を英語で", "\"Apple\" in Japanese", "“苹果”的英文", "「蘋果」的英文"};
  static const char* const kAnswers[4][4] = {{"apple", "cat", "dog", "milk"},
                                             {"ringo", "neko", "inu", "mizu"},
                                             {"apple", "cat", "dog", "milk"},
                                             {"apple", "cat", "dog", "milk"}};
  const double qx = X(240), qy = TopY(60);
  const TextLayout q = FitText(lang, kQuestion[lang], 16, 170);
  const double qw = q.Width() + 16;
  RoundRect(cr, qx - 10, qy - 12, qw + 20, 24, 12);
  FillInk(cr, kTeal, 2);
  q.Draw(cr, qx, qy + 5.5, 0, 0, kWhite, 3);
  for (int i = 0; i < 4; ++i) {
    const double ay = TopY(165 + 45 * i);
    const bool struck = i == 2;
    const TextLayout a = FitText(kEn, kAnswers[lang][i], 16, 120);
    if (!struck) {
      RoundRect(cr, qx + 2, ay - 11, a.Width() + 16, 22, 11);
      FillInk(cr, Lighter(kButtonColours[i], 0.15), 2);
      a.Draw(cr, qx + 10, ay + 5.5, 0, 0, kWhite, 3);
    }
    RoundButton(cr, qx - 8, ay, 10, kButtonColours[i]);
    char d[2] = {char('1' + i), 0};
    OutlinedText(cr, d, qx - 8, ay + 0.5, 12, kWhite, 2.5);
  }
}

void PaintScreenPage(cairo_t* cr, int lang, double w, double h) {
  RoundRect(cr, 3, 3, w - 6, h - 6, 22);
  FillInk(cr, kCream, 5);
  const double topBottom = TopY(kTopCut);
  StripBack(cr, kTop, topBottom, false);
  StripBack(cr, kFootTop, kHelpH - 8, true);
  // the top strip, each figure where the stage HUD draws it
  cairo_save(cr);
  RoundRect(cr, kLeft, kTop, 1920 * kScale, topBottom - kTop, 14);
  cairo_clip(cr);
  PutQuiz(cr, lang);
  const double c = kCentre;
  PutPicture(cr, PaintOrnament, 0, 0, 40, 40, X(c - 157), TopY(45), 20, 20, -0.087);
  PutPicture(cr, PaintOrnament, 0, 0, 40, 40, X(c + 157), TopY(45), 20, 20, 0.087);
  PutPicture(cr, PaintStageGauge, 0, 26, 176, 50, X(c - 38), TopY(39), 88, 25);
  PutNumber(cr, "02", 1, 1057, 38, false);
  PutWorldPicture(cr, world::PaintHudMark, {400, 15, 1, 56, 56}, X(c - 255), TopY(129), 28, 28);
  PutNumber(cr, "0488", 0, c, 129, false);
  PutWorldPicture(cr, world::PaintHudMark, {400, 15, 3, 56, 56}, X(c - 105), TopY(214), 28, 28);
  PutNumber(cr, "035", 2, c, 214, false);
  PutPicture(cr, PaintHudEmblem, 0, 0, 180, 190, X(c + 468), TopY(182), 90, 95);
  PutPicture(cr, PaintLifeGauge, 0, 15, 240, 60, X(c + 574), TopY(107), 30, 30);
  PutPicture(cr, PaintPowerGauge, 0, 9, 180, 60, X(c + 767), TopY(165), 30, 30);
  PutNumber(cr, "109", 1, 1431, 39, false);
  PutNumber(cr, "045", 1, 1631, 39, false);
  PutNumber(cr, "130", 1, 1434, 202, false);
  // the limb bars, the front arm's regrowing with its mark
  static const double kBars[4][3] = {{1585, 182, 0.28}, {1579, 202, 0.28}, {1685, 315, 0.32}, {1678, 335, 0.32}};
  cairo_save(cr);
  for (int k = 0; k < 4; ++k) {
    cairo_save(cr);
    cairo_translate(cr, X(kBars[k][0]), TopY(kBars[k][1]));
    cairo_rotate(cr, kBars[k][2]);
    cairo_scale(cr, kScale, kScale);
    cairo_translate(cr, -15, -8 - 16 * (k == 0 ? 16 : 0));
    cairo_rectangle(cr, 0, 16 * (k == 0 ? 16 : 0), 33, 16);
    cairo_clip(cr);
    world::PaintLimbBars(cr, {400, 4, -1, 33, 656});
    cairo_restore(cr);
  }
  cairo_restore(cr);
  PutPicture(cr, PaintLimbMark, 0, 0, 24, 24, X(1625), TopY(240), 12, 12);
  // the way home, pointing left
  PutPicture(cr, PaintMarkerArrow, 0, 0, 200, 30, X(c), TopY(310), 200, 15);
  PutNumber(cr, "808", 1, c, 300, false);
  cairo_restore(cr);
  // the foot strip: the thrown item's arrow (pointing right) and the clock panel
  cairo_save(cr);
  RoundRect(cr, kLeft, kFootTop, 1920 * kScale, kHelpH - 8 - kFootTop, 14);
  cairo_clip(cr);
  // (the HUD mirrors it about its anchor 70 px left of the picture, so it
  // reaches from 70 to 270 px right of the centre)
  PutPicture(cr, PaintMarkerArrow, 1, 0, 200, 30, X(c + 270), FootY(940), 0, 15, 0, true);
  PutNumber(cr, "57", 1, c, 930, true);
  PutWorldPicture(cr, world::PaintBottomPanel, {400, 14, -1, 410, 80}, X(c), FootY(1020), 205, 40);
  PutPicture(cr, PaintTimerGauge, 0, 14, 60, 60, X(c - 132), FootY(1029), 30, 30, -0.15);
  PutNumber(cr, "01", 2, c - 70, 1021, true);
  PutNumber(cr, "37", 2, c + 13, 1021, true);
  PutNumber(cr, "02", 2, c + 132, 1021, true);
  PutPicture(cr, PaintOrnament, 0, 0, 40, 40, X(c - 186), FootY(1036), 20, 20, -0.13);
  PutPicture(cr, PaintOrnament, 0, 0, 40, 40, X(c + 186), FootY(1036), 20, 20, 0.13);
  cairo_restore(cr);
  // the badges beside their figures
  struct Place {
    double sx, sy;
    bool foot;
  };
  static const Place kBadges[kEntries] = {
      {c - 320, 90, false},   // score
      {c - 170, 214, false},  // coins
      {1125, 36, false},      // stage number
      {c - 235, 36, false},   // the stage gauge
      {1365, 70, false},      // hit points and the heart's bar
      {1330, 250, false},     // heal store
      {1880, 225, false},     // power
      {1745, 300, false},     // limbs
      {c - 240, 310, false},  // the way home
      {c + 300, 940, true},   // the thrown item
      {c - 200, 985, true},   // par clock
      {c - 30, 975, true},    // time
      {c + 175, 975, true},   // laps
      {150, 60, false},       // quiz
  };
  for (int i = 0; i < kEntries; ++i)
    Badge(cr, i + 1, X(kBadges[i].sx), kBadges[i].foot ? FootY(kBadges[i].sy) : TopY(kBadges[i].sy));
  // the page's title and number at the foot strip's left, where the screen is bare
  const TextLayout title = FitText(lang, kHelpPages[lang][kScreenPage].title, 30, X(c - 260) - X(0) - 30);
  title.Draw(cr, X(0) + 18, FootY(1000) + 10, 0, 0, kWhite, 6);
  RoundButton(cr, X(1920) - 34, FootY(990), 22, kYellow);
  OutlinedText(cr, "3", X(1920) - 34, FootY(990) + 1, 26, kWhite, 4);
}

}  // namespace screen

// The legend's entries as the screen page sets them: in two columns, the
// first entries down the left one and the rest down the right one, split
// where the taller column is lowest; each entry right of its badge, in the
// largest size (22 at most) at which both columns fit between the strips.
constexpr double kLegendLine = 1.18, kLegendGap = 0.42;
double LegendColumnWidth() {
  using namespace screen;
  return (kLegendRight - kLegendLeft - kColumnGap) / 2 - 2 * kBadgeR - 8;
}
double EntryHeight(const TextLayout& entry) {
  const double size = entry.font().size;
  return std::max(1, entry.LineCount()) * size * kLegendLine + size * kLegendGap;
}
// The first entry of the right column, and the taller column's height.
int LegendSplit(const std::vector<TextLayout>& lines, double* height = nullptr) {
  int best = int(lines.size() + 1) / 2;
  double bestHeight = 1e9;
  for (size_t k = 1; k < lines.size(); ++k) {
    double left = 0, right = 0;
    for (size_t i = 0; i < lines.size(); ++i) (i < k ? left : right) += EntryHeight(lines[i]);
    if (std::max(left, right) < bestHeight) {
      bestHeight = std::max(left, right);
      best = int(k);
    }
  }
  if (height) *height = bestHeight;
  return best;
}
std::vector<TextLayout> LegendLines(int lang, bool* fits = nullptr) {
  using namespace screen;
  const HelpPage& p = kHelpPages[lang][kScreenPage];
  const auto at = [&](double size, Breaks breaks, bool* fit) {
    std::vector<TextLayout> lines;
    bool allFit = true;
    for (int i = 0; i < kEntries && p.lines[i]; ++i) {
      lines.emplace_back(Font{lang, size, true}, p.lines[i], LegendColumnWidth(), breaks);
      allFit = allFit && lines.back().Fits();
    }
    double height = 0;
    LegendSplit(lines, &height);
    *fit = allFit && height - size * kLegendGap <= kLegendBottom - kLegendTop;
    return lines;
  };
  // (the entries are short: their last lines are left as they fall)
  return LargestFitting(22, 16, at, [](const std::vector<TextLayout>&) { return true; }, fits);
}

void DrawLegend(cairo_t* cr, int lang) {
  using namespace screen;
  const std::vector<TextLayout> lines = LegendLines(lang);
  const int split = LegendSplit(lines);
  const double columnW = (kLegendRight - kLegendLeft - kColumnGap) / 2;
  double y[2] = {kLegendTop, kLegendTop};
  for (size_t i = 0; i < lines.size(); ++i) {
    const int col = int(i) < split ? 0 : 1;
    const double size = lines[i].font().size, x = kLegendLeft + col * (columnW + kColumnGap);
    Badge(cr, int(i) + 1, x + kBadgeR, y[col] + size * 0.62);
    lines[i].Draw(cr, x + 2 * kBadgeR + 8, y[col] + size, size * kLegendLine, 0, kInk);
    y[col] += EntryHeight(lines[i]);
  }
}

// The quiz page's band shows the charge at work, left to right: a question's
// four answers; the charge half full with wrong answers struck out (only
// their keys stay); the charge full with the right answer alone over the four
// keys lit, any of which answers it.
constexpr double kChargePanelW = 196, kChargeGap = 34;
constexpr double kChargeLeft = kHelpW - 92 - 3 * kChargePanelW - 2 * kChargeGap;
void DrawChargeSteps(cairo_t* cr) {
  static const double kPill[4] = {92, 70, 110, 80};  // the answers' widths
  constexpr int kRight = 1;                         // the right answer's row
  for (int step = 0; step < 3; ++step) {
    const double x0 = kChargeLeft + step * (kChargePanelW + kChargeGap), y0 = 12;
    RoundRect(cr, x0, y0, kChargePanelW, kBand - 18, 10);
    FillInk(cr, kCream, 2.5);
    for (int i = 0; i < 4; ++i) {
      const double y = y0 + 9 + i * 10.5;
      const bool struck = (step == 1 && (i == 0 || i == 3)) || (step == 2 && i != kRight);
      if (step == 2) break;
      RoundButton(cr, x0 + 14, y, 5, kButtonColours[i]);
      if (!struck) {
        RoundRect(cr, x0 + 24, y - 4.5, kPill[i], 9, 4.5);
        FillInk(cr, Lighter(kButtonColours[i], 0.2), 1.5);
      }
    }
    if (step == 2) {
      // the right answer alone, over the four keys that all answer it
      const double y = y0 + 16;
      RoundButton(cr, x0 + 14, y, 5, kButtonColours[kRight]);
      RoundRect(cr, x0 + 24, y - 4.5, kPill[kRight], 9, 4.5);
      FillInk(cr, Lighter(kButtonColours[kRight], 0.2), 1.5);
      cairo_save(cr);
      cairo_translate(cr, x0 + 30, y0 + 26);
      cairo_scale(cr, 0.55, 0.55);
      PaintAllFour(cr, 0, 0, 45, 45);
      cairo_restore(cr);
    }
    // the charge
    const double barX = x0 + kChargePanelW - 52, barY = y0 + (kBand - 18) / 2 - 4, fill = step == 0 ? 0.1 : step == 1 ? 0.6 : 1.0;
    RoundRect(cr, barX, barY, 42, 8, 4);
    FillInk(cr, kDark, 1.5);
    RoundRect(cr, barX + 1.5, barY + 1.5, 39 * fill, 5, 2.5);
    SetColour(cr, step == 2 ? kOrange : kYellow);
    cairo_fill(cr);
    if (step < 2) {
      BlockArrow(cr, x0 + kChargePanelW + 6, y0 + (kBand - 18) / 2, kChargeGap - 12, 6, 14, 0);
      FillInk(cr, kWhite, 1.5);
    }
  }
}

// The last page's band shows the way out, left to right: the teal arrow
// home to the building with the star; ↓ held there, the building sunk and
// the gate open behind it; the results board.
constexpr double kExitPanelW = 136, kExitGap = 30;
constexpr double kExitLeft = kHelpW - 92 - 3 * kExitPanelW - 2 * kExitGap;
void DrawExitSteps(cairo_t* cr) {
  const double y0 = 12, ph = kBand - 18, ground = y0 + ph - 8;
  // the home building, sunk by drop pixels, clipped at the ground
  const auto building = [&](double cx, double drop) {
    cairo_save(cr);
    cairo_rectangle(cr, cx - 30, y0, 60, ground - y0);
    cairo_clip(cr);
    RoundRect(cr, cx - 17, ground - 38 + drop, 34, 40, 4);
    FillInk(cr, kTeal, 2);
    Circle(cr, cx, ground - 26 + drop, 8);
    FillInk(cr, kGold, 1.5);
    Star(cr, cx, ground - 25.5 + drop, 5, 2.2, 5, 0);
    FillInk(cr, kOrange, 0);
    cairo_restore(cr);
  };
  for (int step = 0; step < 3; ++step) {
    const double x0 = kExitLeft + step * (kExitPanelW + kExitGap);
    RoundRect(cr, x0, y0, kExitPanelW, ph, 10);
    FillInk(cr, step == 2 ? kDark : kSky, 2.5);
    if (step < 2) {
      cairo_rectangle(cr, x0 + 2, ground, kExitPanelW - 4, y0 + ph - ground - 2);
      SetColour(cr, kGrey);
      cairo_fill(cr);
    }
    if (step == 0) {
      building(x0 + 32, 0);
      cairo_save(cr);
      cairo_translate(cr, x0 + 56, y0 + 12);
      cairo_scale(cr, 0.36, 0.5);
      PaintMarkerArrow(cr, 0, 0, 200, 30);
      cairo_restore(cr);
    } else if (step == 1) {
      const double cx = x0 + 40;
      cairo_save(cr);
      cairo_translate(cr, cx - 430 * 0.072 / 2, ground - 624 * 0.072);
      cairo_scale(cr, 0.072, 0.072);
      PaintGateBack(cr, 0, 0, 430, 640);
      cairo_restore(cr);
      building(cx, 22);
      cairo_save(cr);
      cairo_translate(cr, x0 + 82, y0 + 6);
      cairo_scale(cr, 40.0 / 60, 40.0 / 60);
      PaintKeyIcon(cr, 0, 1, 60, 60);  // ↓
      cairo_restore(cr);
    } else {
      RoundRect(cr, x0 + 34, y0 + 5, kExitPanelW - 68, 9, 4.5);
      FillInk(cr, kOrange, 1.5);
      for (int i = 0; i < 4; ++i) {
        RoundRect(cr, x0 + 14, y0 + 18 + i * 7.5, kExitPanelW - 28, 5, 2.5);
        SetColour(cr, Lighter(kInk, 0.3));
        cairo_fill(cr);
      }
    }
    if (step < 2) {
      BlockArrow(cr, x0 + kExitPanelW + 5, y0 + ph / 2, kExitGap - 10, 6, 14, 0);
      FillInk(cr, kWhite, 1.5);
    }
  }
}

// The first page's band shows the pause icons the Start line names, left to
// right as the pause shows them: back to play, the options, the music and
// movies, and the door that ends the run.
constexpr double kPauseIconSize = 46, kPauseIconGap = 10;
constexpr double kPauseIconsLeft = kHelpW - 92 - 4 * kPauseIconSize - 3 * kPauseIconGap;
void DrawPauseIcons(cairo_t* cr) {
  static const int kCells[4] = {4, 0, 1, 5};  // the option buttons' cells: resume, options, media, quit
  for (int i = 0; i < 4; ++i) {
    cairo_save(cr);
    cairo_translate(cr, kPauseIconsLeft + i * (kPauseIconSize + kPauseIconGap), (kBand + 6 - kPauseIconSize) / 2);
    cairo_scale(cr, kPauseIconSize / 80, kPauseIconSize / 80);
    PaintOptionButton(cr, 0, kCells[i], 80, 80);
    cairo_restore(cr);
  }
}

void PaintTextPage(cairo_t* cr, int lang, int page, double w, double h) {
  static const Rgb bands[4] = {kTeal, kBlue, kOrange, kPurple};
  const HelpPage& p = kHelpPages[lang][page];
  // The first page shares the screen with the player figure, which stands over
  // the card's left part: its words start to the right of the figure.
  const TextArea area = AreaOf(page);
  Card(cr, 6, 6, w - 12, h - 12, bands[page], kBand);
  const double titleRight = page == 0 ? kPauseIconsLeft - 16 : page == 1 ? kChargeLeft - 20 : page == 3 ? kExitLeft - 16 : w - 100;
  FitText(lang, p.title, 44, titleRight - (area.left - 4)).Draw(cr, area.left - 4, 56, 0, 0, kWhite, 7);
  if (page == 0) DrawPauseIcons(cr);
  if (page == 1) DrawChargeSteps(cr);
  if (page == 3) DrawExitSteps(cr);
  static const char* const pageNo[4] = {"1", "2", "3", "4"};
  RoundButton(cr, w - 52, 40, 26, kYellow);
  OutlinedText(cr, pageNo[page], w - 52, 42, 30, kWhite, 4);
  const std::vector<TextLayout> lines = HelpLines(lang, page);
  double y = area.top + (lines.empty() ? 0 : lines[0].font().size);
  for (size_t i = 0; i < lines.size(); ++i) {
    const double size = lines[i].font().size;
    Star(cr, area.star, y - size * 0.35, 12, 5.5, 5, 0);
    FillInk(cr, kButtonColours[i % 4], 2);
    lines[i].Draw(cr, area.left, y, size * kLineHeight, 0, kInk);
    y += lines[i].LineCount() * size * kLineHeight + size * kParagraphGap;
  }
}

}  // namespace

// variant = language * 10 + page slot (0..3 for pages 1, 2, 6, 7)
void PaintHelpPage(cairo_t* cr, int variant, int, double w, double h) {
  const int lang = variant / 10, page = variant % 10;
  if (page == kScreenPage) {
    screen::PaintScreenPage(cr, lang, w, h);
    DrawLegend(cr, lang);
  } else {
    PaintTextPage(cr, lang, page, w, h);
  }
}

const char* HelpPageLine(int lang, int page, int line) {
  if (page < 0 || page > 3 || line < 0 || line >= kHelpPageLines) return nullptr;
  return kHelpPages[lang & 3][page].lines[line];
}

std::string HelpPageText(int lang, int page) {
  static const std::string kWordJoiner = "\u2060";
  std::string text;
  for (int line = 0; line < kHelpPageLines && HelpPageLine(lang, page, line); ++line) text += HelpPageLine(lang, page, line);
  for (std::size_t at = text.find(kWordJoiner); at != std::string::npos; at = text.find(kWordJoiner, at))
    text.erase(at, kWordJoiner.size());
  return text;
}

TextLayout HelpLineLayout(int lang, int page, int line) {
  if (!HelpPageLine(lang, page, line)) return TextLayout({lang & 3, 30, true}, "");
  std::vector<TextLayout> lines = page == kScreenPage ? LegendLines(lang & 3) : HelpLines(lang & 3, page);
  return std::move(lines[size_t(line)]);
}

bool HelpPageFits(int lang, int page) {
  if (page < 0 || page > 3) return false;
  bool fits = false;
  if (page == kScreenPage) LegendLines(lang & 3, &fits);
  else HelpLines(lang & 3, page, &fits);
  return fits;
}

}  // namespace datagen::frame
