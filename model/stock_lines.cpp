/*
 * Holds the stock lines as constant arrays of portrait key and text, one array per variant, and
 * gathers them into the five StockLines tables. Each variant becomes a span over its array; the
 * arrays have static storage, so the spans stay valid for the whole run. A variant may be a single
 * line or a short exchange between the two speakers, queued in array order.
 */
#include "model/stock_lines.h"

namespace {

constexpr StockLine kFirstIntro0[] = {
    {"orvel01", "さて、まずはこいつから片付けるとしよう。"},
};
constexpr StockLine kFirstIntro1[] = {
    {"orvel01", "手始めに、この組み合わせをじっくり考えてみよう。"},
};
constexpr StockLine kFirstIntro2[] = {
    {"orvel01", "今日はどこまで進めるか楽しみだ。まずはこれだな。"},
};

constexpr StockLine kLaterIntro0[] = {
    {"orvel01", "では次に移ろう。これなどはどうかね。"},
};
constexpr StockLine kLaterIntro1[] = {
    {"orvel01", "それから、こいつについてだが。"},
};
// A variant can be an exchange of several speakers, here three lines.
constexpr StockLine kLaterIntro2[] = {
    {"orvel01", "ええと、ほかに何があったかな……。"},
    {"karvo01", "昨日お話しした件ではありませんか。"},
    {"orvel01", "おお、そうだった。あれのことだ。"},
};

constexpr StockLine kQuietMorning0[] = {
    {"orvel03", "さあ、お待ちかねの推理の時間がやってきたぞ！"},
    {"karvo02", "誰に向かって言っているんですか。気味が悪いですよ。"},
    {"orvel04", "……実のところ、何ひとつ思いつかなかった。"},
    {"karvo04", "しっかりしてください。"},
};
constexpr StockLine kQuietMorning1[] = {
    {"orvel02", "昨日は収穫なしか。よし、今日からは本気を出すぞ。"},
    {"karvo04", "その決意が口先だけでなければいいのですが。"},
};
constexpr StockLine kQuietMorning2[] = {
    {"orvel01", "カルヴォ君、今日の収穫はどうだね？"},
    {"karvo02", "私に聞かないでください。そちらの収穫はどうです？"},
    {"orvel03", "隠すな隠すな。出し惜しみはよくないぞ。"},
    {"karvo02", "何も隠していません。推理はあなたの仕事でしょう。"},
};
constexpr StockLine kQuietMorning3[] = {
    {"orvel05", "……そうか！　わかったぞ！"},
    {"karvo01", "何か良い推理が浮かんだのですか？"},
    {"orvel05", "昨日のコーヒーは砂糖が足りなかった。だから頭が回らなかったのだ。"},
    {"karvo04", "その顔で甘党ですか。笑わせないでください。"},
};

constexpr StockLine kEventfulMorning0[] = {
    {"orvel01", "昨日の成果はこんなところか。今日も油断は禁物だ。"},
};
constexpr StockLine kEventfulMorning1[] = {
    {"orvel01", "以上だ。我ながら自分の鋭さが恐ろしくなるな。"},
};
constexpr StockLine kEventfulMorning2[] = {
    {"orvel01", "さて、次の推理は何だね？"},
    {"karvo02", "それを私に聞かれても困ります。"},
    {"orvel02", "もう終わりか。ならば君も少しは仕事をしたまえ。"},
    {"karvo02", "…………。"},
};

constexpr StockLine kAlreadyTried0[] = {
    {"orvel01", "この組み合わせなら、すでに考えたはずだ。"},
};
constexpr StockLine kAlreadyTried1[] = {
    {"orvel01", "むむ、これは以前に推理しなかったか？"},
};
constexpr StockLine kAlreadyTried2[] = {
    {"karvo01", "それはもう試したのではありませんか？"},
    {"orvel01", "おや、言われてみればそうかもしれん。"},
};

}  // namespace

namespace StockLines {

// Callers index these tables at random, so any drawn index must stay below the table's size.
const std::array<StockVariant, 3> firstIntro = {kFirstIntro0, kFirstIntro1, kFirstIntro2};
const std::array<StockVariant, 3> laterIntro = {kLaterIntro0, kLaterIntro1, kLaterIntro2};
// quietMorning alone has four variants, so a draw over it must reach index 3 to use the last one.
const std::array<StockVariant, 4> quietMorning = {kQuietMorning0, kQuietMorning1, kQuietMorning2,
                                                  kQuietMorning3};
const std::array<StockVariant, 3> eventfulMorning = {kEventfulMorning0, kEventfulMorning1,
                                                     kEventfulMorning2};
const std::array<StockVariant, 3> alreadyTried = {kAlreadyTried0, kAlreadyTried1, kAlreadyTried2};

}  // namespace StockLines
